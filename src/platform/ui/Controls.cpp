#include "Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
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
class ExitWatch final : public QObject
{
public:
    ExitWatch(QWidget *control, std::function<void()> handler) : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            m_focused = true;
        } else if (e->type() == QEvent::FocusOut && std::exchange(m_focused, false)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            // While the focus moves, the application already names the control that gets it.
            const QWidget *next = QApplication::focusWidget();
            const auto *self = static_cast<QWidget *>(watched);
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next && next != self
                && next->window() == self->window())
                m_handler();
        }
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_focused = false;
};

} // namespace

void onExit(QWidget *control, std::function<void()> handler)
{
    new ExitWatch(control, std::move(handler));
}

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
