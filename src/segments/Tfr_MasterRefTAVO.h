#pragma once

#include "frame/Form_Template.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class Query;
}
namespace platform::ui {
class DataGrid;
}

// The reference-code picker: one code list (a tavo_ref_ table: nomor, kode, nama) that the
// user narrows by typing and picks a row from. The caller puts the qualified table name into
// nm_table, runs FormCreate again so the picker takes it, shows the picker modally and, when
// Tag is 2, reads `sandi` and `keterangan` of MyQMasterReferensi's current row. Instance name
// "fr_MasterRefTAVO".
class Tfr_MasterRefTAVO final : public Tfr_template
{
    Q_OBJECT
public:
    explicit Tfr_MasterRefTAVO(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;    // search text
    QPushButton *bt_search = nullptr;
    QLineEdit *nm_table = nullptr; // hidden: DatabaseName + "." + the reference table
    QLineEdit *filter2 = nullptr;  // hidden, unused: no caller narrows the pick further
    platform::ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *bt_pilih = nullptr;
    QPushButton *bt_close = nullptr;
    // id, sandi, keterangan, selectable of the table, in `nomor` order.
    platform::db::Query *MyQMasterReferensi = nullptr;

    void FormCreate() override;
    void FormActivate() override;
    void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QChar &Key) override;

    void Edit1Change();
    void bt_searchClick();
    void bt_pilihClick();
    void bt_closeClick();
    // Up and Down move the list's current row (also from the search box); Ctrl+Delete is
    // swallowed.
    void DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // Letters, digits and blanks typed in the list go to the search box; Backspace takes the
    // last character off.
    void DBGrid1KeyPress(QChar &Key);

private:
    void makePilihDefault();
    void focusSearchBox();

    QLabel *lbl_search = nullptr;
};

// The picked code and its name, or nothing when the user closed the picker without picking.
struct PickedCode
{
    QString sandi;
    QString keterangan;
};
// Runs the picker on one reference table (its name without the database) the way every lookup
// button does: created when absent, bound to the table, shown modally, read and freed.
std::optional<PickedCode> pickReferenceCode(const QString &table);
