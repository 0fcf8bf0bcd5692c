#include "Controls.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLocale>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {
constexpr const char *kTag = "Tag";

class CaseValidator final : public QValidator
{
public:
    CaseValidator(CharCase charCase, QObject *parent) : QValidator(parent), m_case(charCase) {}
    State validate(QString &input, int &) const override
    {
        input = m_case == CharCase::Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    CharCase m_case;
};
} // namespace

void setCharCase(QLineEdit *edit, CharCase charCase)
{
    edit->setValidator(charCase == CharCase::Normal ? nullptr : new CaseValidator(charCase, edit));
}

int tagOf(const QObject *object)
{
    return object ? object->property(kTag).toInt() : 0;
}

void setTag(QObject *object, int tag)
{
    object->setProperty(kTag, tag);
}

void paintBase(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, color);
    // A drop-down list without an edit draws its box in the button colour.
    if (qobject_cast<QComboBox *>(widget))
        p.setColor(QPalette::Button, color);
    widget->setPalette(p);
}

bool isCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

CurrencyEdit::CurrencyEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setGroupSeparatorShown(true);
    setDecimals(2);
    setRange(-1e15, 1e15);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace platform::ui
