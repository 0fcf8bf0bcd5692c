/*
 * A drop-down list whose item data are Windows colour ints (0x00BBGGRR), each entry drawn with a
 * swatch. Entry 0 is the custom colour, and the rest come from kColors. m_lastIndex remembers the
 * last settled choice, so a cancelled colour dialog can return to it. fromWindowsColor and
 * toWindowsColor convert between the int and QColor.
 */
#include "ColorBox.h"

#include "Modal.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {

struct NamedColor
{
    const char16_t *name;
    int value;
};

constexpr NamedColor kColors[] = {
    {u"Black", 0x000000},     {u"Maroon", 0x000080},   {u"Green", 0x008000},   {u"Olive", 0x008080},
    {u"Navy", 0x800000},      {u"Purple", 0x800080},   {u"Teal", 0x808000},    {u"Gray", 0x808080},
    {u"Silver", 0xC0C0C0},    {u"Red", 0x0000FF},      {u"Lime", 0x00FF00},    {u"Yellow", 0x00FFFF},
    {u"Blue", 0xFF0000},      {u"Fuchsia", 0xFF00FF},  {u"Aqua", 0xFFFF00},    {u"White", 0xFFFFFF},
    {u"Money Green", 0xC0DCC0}, {u"Sky Blue", 0xF0CAA6}, {u"Cream", 0xF0FBFF}, {u"Medium Gray", 0xA4A0A0},
};

QIcon swatch(int value)
{
    QPixmap pm(16, 12);
    // drawRect is given width-1 and height-1 so the one-pixel black border stays inside the
    // pixmap.
    pm.fill(fromWindowsColor(value));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

} // namespace

QColor fromWindowsColor(int value)
{
    // The low byte is red: 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int toWindowsColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

ColorBox::ColorBox(QWidget *parent) : QComboBox(parent)
{
    addItem(swatch(0), u"Custom..."_s, 0);
    for (const NamedColor &c : kColors)
        addItem(swatch(c.value), QString::fromUtf16(c.name), c.value);
    // The list opens on the first entry after the custom one.
    setCurrentIndex(1);
    m_lastIndex = 1;
    // activated fires only on a user's choice, so picking entry 0 opens the dialog even when it is
    // already current. m_lastIndex then takes whatever index ended up current after the dialog.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            pickCustom();
        m_lastIndex = currentIndex();
    });
}

void ColorBox::setNames(const QString &custom, const QList<ColorName> &names)
{
    setItemText(0, custom);
    // From 1: the custom entry may hold a listed colour's value.
    for (int i = 1; i < count(); ++i) {
        for (const ColorName &n : names) {
            // Every item with a matching value takes the name. If two names share a value, the
            // later one wins.
            if (itemData(i).toInt() == n.value)
                setItemText(i, n.name);
        }
    }
}

void ColorBox::setColorValue(int value)
{
    // The search starts at 1, so the custom entry's stored value never counts as listed.
    for (int i = 1; i < count(); ++i) {
        if (itemData(i).toInt() == value) {
            setCurrentIndex(i);
            m_lastIndex = i;
            return;
        }
    }
    setCustom(value);
}

int ColorBox::colorValue() const
{
    return currentData().toInt();
}

void ColorBox::setCustom(int value)
{
    // Neither call here emits activated, so setting the custom colour does not reopen the dialog.
    setItemData(0, value);
    setItemIcon(0, swatch(value));
    setCurrentIndex(0);
    m_lastIndex = 0;
}

void ColorBox::pickCustom()
{
    // The dialog opens on the custom entry's current colour.
    QColorDialog dialog(fromWindowsColor(itemData(0).toInt()), window());
    if (showModal(&dialog) == QDialog::Accepted)
        setCustom(toWindowsColor(dialog.selectedColor()));
    else
        setCurrentIndex(m_lastIndex);
}

} // namespace platform::ui
