/*
 * Measures each visible text control of a window against the room its style gives it, collecting
 * every shortfall as a line through one Check functor. cutTexts walks all children and hands each
 * to at most one checker by type; the checkers rebuild the style options the widget paints with
 * and ask the widget's style for the content rectangle. Running settle first lets layouts give
 * widgets their final sizes. buttonPlaces records push button geometry so two layouts can be
 * compared.
 */
#include "WindowChecks.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

QString nameOf(const QWidget *w)
{
    // Walks up to the nearest widget with a name of its own, skipping names starting qt_ that Qt
    // gives its internal children; with none found, the class name is used.
    for (const QWidget *o = w; o; o = o->parentWidget())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"_s))
            return o->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

int widest(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    // Multi-line text needs the width of its longest line.
    for (const QString &line : text.split(u'\n'))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// A button's caption as drawn: "&Close" shows "Close".
QString shownCaption(const QString &text)
{
    QString out = text;
    // "&&" is a literal ampersand, so it is parked as \x01 while single mnemonic ampersands are
    // removed: "Save && &Close" shows "Save & Close".
    out.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
    return out;
}

struct Check
{
    // A reference to the caller's list, so every check appends to the same result.
    QStringList &cut;
    void operator()(const QWidget *w, const QString &text, int needed, int room) const
    {
        // Equal need and room passes; only a need over the room is reported.
        if (needed > room)
            cut << nameOf(w) + u": "_s + text + u" (needs "_s + QString::number(needed) + u" px, has "_s
                       + QString::number(room) + u')';
    }
};

void checkLabel(const QLabel *label, const Check &check)
{
    // Wrapped and rich text are skipped, since plain font metrics on the raw text would not
    // measure them.
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
        return;
    // The margin is taken off every side of the contents rectangle.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    check(label, label->text(), widest(label->fontMetrics(), label->text()), room.width());
    const int lines = int(label->text().count(u'\n')) + 1;
    // Example: two lines at a line spacing of 17 need 2*17-1 = 33 px of height.
    check(label, label->text() + u" (height)"_s, lines * label->fontMetrics().lineSpacing() - 1, room.height());
}

void checkButton(const QAbstractButton *button, const Check &check)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    const bool isCheck = qobject_cast<const QCheckBox *>(button) != nullptr;
    // Check boxes are measured against their contents area beside the indicator, push buttons
    // against the area inside their bevel.
    const QRect room = button->style()->subElementRect(isCheck ? QStyle::SE_CheckBoxContents
                                                               : QStyle::SE_PushButtonContents,
                                                       &opt, button);
    int needed = widest(button->fontMetrics(), shownCaption(button->text()));
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    check(button, button->text(), needed, room.width());
}

void checkDisplayField(const QLineEdit *edit, const Check &check)
{
    // Dates and amounts show their whole value; a plain edit being typed in may scroll.
    const bool spinBox = qobject_cast<const QAbstractSpinBox *>(edit->parentWidget()) != nullptr;
    // Edits inside spin boxes, read-only edits and disabled edits count as display fields;
    // editable plain edits and non-Normal echo modes are skipped.
    const bool display = spinBox || edit->isReadOnly() || !edit->isEnabled();
    if (!display || edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    // The frame width is filled in only when the edit draws a frame, so the contents rectangle
    // matches what it paints.
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels free on either side of its text.
    const int room = contents.width() - margins.left() - margins.right() - 4;
    check(edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()), room);
}

void checkCombo(const QComboBox *combo, const Check &check)
{
    if (combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.currentText = combo->currentText();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // Only the edit field part of the combo counts, without its arrow.
    check(combo, combo->currentText(), combo->fontMetrics().horizontalAdvance(combo->currentText()), field.width());
}

void checkGroupTitle(const QGroupBox *box, const Check &check)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = box->alignment();
    const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
    // The title must fit in the frame width less 16 px.
    check(box, box->title(), box->fontMetrics().horizontalAdvance(box->title()), frame.width() - 16);
}

void checkGridTitles(const QTableView *grid, const Check &check)
{
    const QHeaderView *header = grid->horizontalHeader();
    if (!grid->model() || header->isHidden())
        return;
    // A column is cut when its title needs more than its width, or when the grid, as the
    // window opens, shows less than the whole column.
    const int shown = grid->viewport()->width();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QString title = grid->model()->headerData(i, Qt::Horizontal).toString();
        const int left = header->sectionPosition(i);
        // The room is the part of the section inside the viewport: left 300, size 120, viewport
        // 380 gives 80; a section starting beyond the viewport gets a negative room and is
        // reported.
        const int room = qMin(left + header->sectionSize(i), shown) - qMax(left, 0);
        // Needing the larger of size hint and current size means a column narrower than its
        // title's hint is reported.
        check(grid, u"column \""_s + title + u'"', qMax(header->sectionSizeHint(i), header->sectionSize(i)), room);
    }
}

} // namespace

void settle()
{
    // Three rounds, because handling posted events such as layout requests and resizes can post
    // more.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QStringList cutTexts(const QWidget &window)
{
    QStringList cut;
    const Check check{cut};
    const auto all = window.findChildren<QWidget *>();
    for (const QWidget *w : all) {
        // isVisibleTo is relative to the window, so a window not yet shown is still checked for
        // the children that would appear.
        if (!w->isVisibleTo(&window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            checkLabel(label, check);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w);
                 button && (qobject_cast<const QPushButton *>(w) || qobject_cast<const QCheckBox *>(w)))
            checkButton(button, check);
        else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            checkDisplayField(edit, check);
        else if (const auto *combo = qobject_cast<const QComboBox *>(w))
            checkCombo(combo, check);
        else if (const auto *box = qobject_cast<const QGroupBox *>(w))
            checkGroupTitle(box, check);
        else if (const auto *grid = qobject_cast<const QTableView *>(w))
            checkGridTitles(grid, check);
    }
    return cut;
}

Places buttonPlaces(const QWidget &window)
{
    Places places;
    const auto buttons = window.findChildren<QPushButton *>();
    for (const QPushButton *b : buttons)
        if (!b->objectName().isEmpty())
            places[b->objectName()] = QRect(b->mapTo(&window, QPoint(0, 0)), b->size());
    return places;
}

} // namespace testsupport
