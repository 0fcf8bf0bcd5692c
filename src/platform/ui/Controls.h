#pragma once

#include <QColor>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QKeyEvent;

// Small pieces every window uses: controls created under their component name, the Tag that
// the windows keep on each control, and the amount edit.
namespace platform::ui {

// Creates a control whose objectName is its component name, so the two cannot drift apart.
template <class T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The control's Tag (0 unless set): 1 marks a required field, and dialogs report their
// outcome in it.
int tagOf(const QObject *object);
void setTag(QObject *object, int tag);

// The colour of a required field.
inline QColor requiredColor() { return QColor(255, 255, 0); }
// Paints the control's input area, with text that can be read on it whether the control is
// enabled, read-only or disabled.
void paintBase(QWidget *widget, const QColor &color);

// What the user types into an edit: letters arrive in the edit's case, and no more than its
// typing limit of characters can be typed, pasted or dropped (0: no limit). Text the program sets is
// neither turned nor cut (unlike QLineEdit::maxLength, which cuts it), so a value read from the
// database is shown whole and in its own case; a window that must keep to a limit checks it.
enum class CharCase { Normal, Upper, Lower };
void setCharCase(QLineEdit *edit, CharCase charCase);
void setTypingLimit(QLineEdit *edit, int limit);
// A drop-down list that shows every item in the case, however it was added.
void setCharCase(QComboBox *combo, CharCase charCase);
int typingLimit(const QLineEdit *edit);

// The character a key press types, as the windows' key handlers take it: Enter 13, Esc 27,
// Backspace 8, otherwise the key's text. A key that types nothing gives a null character: Tab
// and Backtab, Delete, the arrows, function keys, Ctrl combinations and every key without
// text, so a key filter never stands in the way of moving, deleting and editing.
QChar typedChar(const QKeyEvent *e);

// Runs handler when the focus leaves the control for another control of the same window: on
// Tab and Enter, on a click elsewhere in the window, also when nothing was changed. Losing the
// focus to another window (a message box, a modal dialog) or because the window closes does
// not count.
void onExit(QWidget *control, std::function<void()> handler);

// True while a Ctrl key is held down.
bool isCtrlDown();

// An amount: right-aligned, two decimals, "," between thousands, no arrows.
class CurrencyEdit : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);
};

} // namespace platform::ui
