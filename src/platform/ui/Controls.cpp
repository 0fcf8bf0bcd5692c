#include "Controls.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {
constexpr const char *kTag = "Tag";

QString inCase(const QString &text, CharCase charCase)
{
    switch (charCase) {
    case CharCase::Upper: return text.toUpper();
    case CharCase::Lower: return text.toLower();
    case CharCase::Normal: break;
    }
    return text;
}

// Text a key press would insert into a line edit (the edit's own test for typed input).
bool insertsText(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c.isPrint() || c.category() == QChar::Other_Format || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1);
}

// The case and typing limit of one edit. Only what the user puts in passes through here (keys, an
// input method, a paste by key, menu or middle button, a drop); setText does not.
class TypingRules final : public QObject
{
public:
    static TypingRules *find(const QLineEdit *edit)
    {
        return dynamic_cast<TypingRules *>(edit->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    }
    static TypingRules &of(QLineEdit *edit)
    {
        TypingRules *rules = find(edit);
        return rules ? *rules : *new TypingRules(edit);
    }

    CharCase charCase = CharCase::Normal;
    int limit = 0;

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (m_edit->isReadOnly() || (charCase == CharCase::Normal && limit == 0))
            return false;
        if (e->type() == QEvent::KeyPress) {
            const auto *ke = static_cast<QKeyEvent *>(e);
            if (ke->matches(QKeySequence::Paste)) {
                paste(QClipboard::Clipboard);
                return true;
            }
            if (!insertsText(ke))
                return false;
            const QString typed = fitted(ke->text());
            if (typed == ke->text())
                return false;
            if (!typed.isEmpty())
                m_edit->insert(typed);
            return true;
        }
        if (e->type() == QEvent::InputMethod) {
            const auto *ime = static_cast<QInputMethodEvent *>(e);
            const QString commit = fitted(ime->commitString());
            if (commit == ime->commitString())
                return false;
            QInputMethodEvent adjusted(ime->preeditString(), ime->attributes());
            adjusted.setCommitString(commit, ime->replacementStart(), ime->replacementLength());
            QCoreApplication::sendEvent(m_edit, &adjusted);
            return true;
        }
        if (e->type() == QEvent::ContextMenu)
            return showMenu(static_cast<const QContextMenuEvent *>(e)->globalPos());
        if (e->type() == QEvent::Drop)
            return drop(static_cast<QDropEvent *>(e));
        // The X11 selection pasted with the middle button, as QLineEdit would on the release.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard() && QGuiApplication::clipboard()->supportsSelection()) {
            m_edit->deselect();
            paste(QClipboard::Selection);
            return true;
        }
        return false;
    }

private:
    static inline const QString kName = u"typingRules"_s;

    explicit TypingRules(QLineEdit *edit) : QObject(edit), m_edit(edit)
    {
        setObjectName(kName);
        edit->installEventFilter(this);
    }

    // The text in the edit's case, cut to the room the limit leaves beside the text kept (by
    // default what is not selected: typing replaces the selection).
    QString fitted(const QString &text, std::optional<qsizetype> kept = std::nullopt) const
    {
        QString out = inCase(text, charCase);
        if (limit > 0)
            out.truncate(std::max<qsizetype>(
                0, limit - kept.value_or(m_edit->text().size() - m_edit->selectedText().size())));
        return out;
    }
    void type(const QString &text)
    {
        const QString fit = fitted(text);
        if (!fit.isEmpty() || m_edit->hasSelectedText())
            m_edit->insert(fit);
    }
    void paste(QClipboard::Mode mode)
    {
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            type(clipboard->text(mode));
    }
    // The edit's own menu, whose Paste goes through the rules like Ctrl+V.
    bool showMenu(const QPoint &at)
    {
        QMenu *menu = m_edit->createStandardContextMenu();
        if (!menu)
            return false;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The item's text as QLineEdit makes it ("&Paste" and the shortcut).
        const QString pasteItem = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction *action : menu->actions()) {
            if (!action->text().startsWith(pasteItem))
                continue;
            QObject::disconnect(action, &QAction::triggered, m_edit, nullptr);
            QObject::connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
        menu->popup(at);
        return true;
    }
    // Text dragged in from elsewhere goes in beside the whole text; text moved within the edit
    // is its own already.
    bool drop(QDropEvent *e)
    {
        if (e->source() == m_edit || !e->mimeData() || !e->mimeData()->hasText())
            return false;
        const QString text = e->mimeData()->text();
        const QString fit = fitted(text, m_edit->text().size());
        if (fit == text)
            return false;
        QMimeData data;
        data.setText(fit);
        QDropEvent adjusted(e->position(), e->possibleActions(), &data, e->buttons(), e->modifiers());
        adjusted.setDropAction(e->dropAction());
        QCoreApplication::sendEvent(m_edit, &adjusted);
        e->setDropAction(adjusted.dropAction());
        e->setAccepted(adjusted.isAccepted());
        return true;
    }

    QLineEdit *m_edit;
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
    TypingRules::of(edit).charCase = charCase;
}

void setTypingLimit(QLineEdit *edit, int limit)
{
    TypingRules::of(edit).limit = std::max(0, limit);
}

void setCharCase(QComboBox *combo, CharCase charCase)
{
    const auto turn = [combo, charCase](int first, int last) {
        for (int i = first; i <= last; ++i) {
            const QString text = combo->itemText(i);
            if (const QString turned = inCase(text, charCase); turned != text)
                combo->setItemText(i, turned);
        }
    };
    turn(0, combo->count() - 1);
    QAbstractItemModel *model = combo->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo,
                     [turn](const QModelIndex &, int first, int last) { turn(first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, combo,
                     [turn](const QModelIndex &from, const QModelIndex &to) { turn(from.row(), to.row()); });
}

int typingLimit(const QLineEdit *edit)
{
    const TypingRules *rules = TypingRules::find(edit);
    return rules ? rules->limit : 0;
}

QChar typedChar(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return QChar();
    default: break;
    }
    // Some platforms give Delete (127) and Ctrl combinations (below 32) a control character
    // as their text; none of them types anything.
    const QString text = e->text();
    if (text.isEmpty() || text.front().unicode() < 32 || text.front().unicode() == 127)
        return QChar();
    return text.front();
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
    // The text stays readable on the colour in every state: a read-only or disabled field
    // would otherwise draw light grey on yellow.
    const QColor text = color.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
    p.setColor(QPalette::Text, text);
    // A drop-down list without an edit draws its box in the button colour.
    if (qobject_cast<QComboBox *>(widget)) {
        p.setColor(QPalette::Button, color);
        p.setColor(QPalette::ButtonText, text);
    }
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
