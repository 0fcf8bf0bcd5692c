#pragma once

#include <QColor>
#include <QComboBox>

// A drop-down list of colours: a custom entry that opens the colour dialog, then the sixteen
// standard colours and the four extended ones of Windows, each with its swatch. Values are
// Windows colour values (0x00BBGGRR), the form the program INI stores them in. The entries carry
// the colours' English names until the list's user gives them names in its users' language.
namespace platform::ui {

QColor fromWindowsColor(int value);
int toWindowsColor(const QColor &color);

class ColorBox final : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorBox(QWidget *parent = nullptr);

    struct ColorName
    {
        int value;
        QString name;
    };
    // Names the custom entry and each listed colour by its value; values and order stay, and a
    // listed colour that is not named keeps its name.
    void setNames(const QString &custom, const QList<ColorName> &names);

    // A value that is not listed becomes the custom entry's colour and is selected.
    void setColorValue(int value);
    int colorValue() const;
    QColor selected() const { return fromWindowsColor(colorValue()); }

private:
    void pickCustom();
    void setCustom(int value);
    int m_lastIndex = -1;
};

} // namespace platform::ui
