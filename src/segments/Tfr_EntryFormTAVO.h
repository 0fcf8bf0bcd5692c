#pragma once

#include "frame/Form_Template.h"
#include "report/Segment.h"

#include <QList>

#include <functional>
#include <span>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Tfr_EntryFormTAVO;

namespace platform::db {
class Query;
}

namespace segments {

// One reference-code field of an entry dialog.
struct RefFieldSpec
{
    const char *code;    // the code edit; its lookup button is "bt_" + code
    const char *nameBox; // the read-only box that shows the code's name
    const char *label;
    const char *hint;    // the field's name in tooltips and in the required-field message
    const char *table;   // the code list, a tavo_ref_ table, without the database
    bool required;
};

// The string width of one of MyQTemp's fields (its column's width).
struct ColumnWidth
{
    const char *column;
    int width;
};

// A dialog's controls laid out in rows of a grid: label, control, and what goes beside it.
struct FieldRows
{
    QGridLayout *grid;
    int row = 0;
    QHBoxLayout *line = nullptr; // the last row's controls when they keep their natural widths
};

} // namespace segments

// A reference-code field: code edit, lookup button and name box on one line, bound to one code
// list. Leaving the code edit checks the code and shows its name; the button opens the
// reference-code picker.
class RefCodeField final : public QObject
{
    Q_OBJECT
public:
    RefCodeField(const segments::RefFieldSpec &spec, Tfr_EntryFormTAVO &form, QWidget *parent);

    QLabel *label = nullptr;
    QLineEdit *code = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *nameBox = nullptr;
    const QString table;

    // The code check run when the code edit is left. A code missing from the list is said and
    // stops the check (false); otherwise a filled code shows its name, and the dialog counts as
    // changed, also for a blank or unchanged code.
    bool Exit();
    // The lookup: a picked code and its name fill the field (not checked again) and the dialog
    // counts as changed; closing the picker changes nothing.
    void Click();

private:
    Tfr_EntryFormTAVO &m_form;
};

// The frame the entry dialogs share: the group box with its pages, the reference-code fields,
// Save (required-field check, the edit handler's write, then Tag 2), Cancel and the close
// question, and the query MyQTemp over the segment's working table (macro WHERE) from which the
// edit handler fills the dialog. The dialog itself never reads or writes a working row.
class Tfr_EntryFormTAVO : public Tfr_template
{
    Q_OBJECT
public:
    QGroupBox *GroupEdit = nullptr;
    QTabWidget *sPageControl1 = nullptr;
    QWidget *sTabSheet1 = nullptr;
    QWidget *sTabSheet2 = nullptr; // only in the debtor dialogs
    QPushButton *bt_save = nullptr;
    QPushButton *bt_cancel = nullptr;
    platform::db::Query *MyQTemp = nullptr;

    const QList<RefCodeField *> &refFields() const { return m_refFields; }
    // The reference-code field of a code edit, and the edit itself; nullptr for another name.
    RefCodeField *refField(const QString &codeEdit) const;
    QLineEdit *codeEdit(const char *name) const;
    // The code check as leaving the code edit runs it; a dialog may add its own rule to it.
    virtual bool codeExit(RefCodeField &field);
    bool codeExit(const QString &codeEdit);
    void lookupClick(const QString &codeEdit);

    // The width of MyQTemp's text field of the column (0 when it has none).
    int fieldWidth(const QString &column) const;
    // The column's width as the most the user can type into the edit. A longer value filled
    // in stays whole; the server refuses it at Save rather than storing it cut.
    void limitToColumn(QLineEdit *edit, const char *column) const;

    // What Save does once the required fields are filled: the edit handler writes the row while
    // the dialog is still open. False keeps the dialog open with everything typed: nothing was
    // written and the user has been told why.
    std::function<bool()> writeRow;
    // The field as the user knows it: its hint, else its label, else its component name.
    QString fieldName(const QWidget *control) const;
    // Shows the page of the control and gives it the focus (nothing for nullptr).
    void focusField(QWidget *control);
    // A control becomes required or optional and is painted to match.
    void setRequired(QWidget *control, bool required);

    void bt_saveClick();
    void bt_cancelClick();
    void FormShow() override;

protected:
    Tfr_EntryFormTAVO(report::Segment segment, const char *instanceName, const char *caption, const char *groupCaption,
                      std::span<const segments::ColumnWidth> widths, bool twoPages, QWidget *parent);

    segments::FieldRows rowsOf(QWidget *page);
    RefCodeField *addRefField(segments::FieldRows &rows, const segments::RefFieldSpec &spec);
    QLineEdit *addEdit(segments::FieldRows &rows, const char *name, const char *label, const char *hint = nullptr);
    // An edit of a text column in capitals, as long as the column allows.
    QLineEdit *addColumnEdit(segments::FieldRows &rows, const char *name, const char *label, const char *column,
                             const char *hint = nullptr);
    QComboBox *addChoice(segments::FieldRows &rows, const char *name, const char *label, const QStringList &items,
                         int preselected);
    QDateEdit *newDate(QWidget *parent, const char *name, const char *hint = nullptr);
    QDateEdit *addDate(segments::FieldRows &rows, const char *name, const char *label, const char *hint = nullptr);
    // The label and the control on a row of their own; a control that does not fill the row
    // keeps its natural width.
    QLabel *addLabel(segments::FieldRows &rows, const char *label, QWidget *control, bool fill = true);
    // The label and the control after those of the last row (one added with fill false): short
    // fields that follow each other share a row, so the dialog fits a small screen.
    QLabel *addBeside(segments::FieldRows &rows, const char *label, QWidget *control);

private:
    QList<RefCodeField *> m_refFields;
    std::span<const segments::ColumnWidth> m_widths;
};

// Letters typed into the edit arrive in capitals; text filled in keeps its case.
QLineEdit *upperCase(QLineEdit *edit);

// A drop-down list of codes ("Y=...", "T=...", "N=...") filled from the row: the item of the
// stored code is chosen, the second item when none has it. Until the user changes the choice,
// choiceCode gives the stored code as it was, so a code the list lacks is not rewritten.
void chooseStoredCode(QComboBox *choice, const QString &stored);
// The code the list stands for: the stored one, or the first character of the chosen item.
QString choiceCode(const QComboBox *choice);
// A date picker filled from a date column shows `shown` (the working date, say, when the row
// has none). Until the user changes the date, pickedDate gives `stored`, the column's value as
// SQL text (null included), so no date the user never chose is written; then the picked date.
void showStoredDate(QDateEdit *picker, const QDate &shown, const QString &stored);
QString pickedDate(const QDateEdit *picker);
