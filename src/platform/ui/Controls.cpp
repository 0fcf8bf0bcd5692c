#include "Controls.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {
constexpr const char *kTag = "Tag";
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
