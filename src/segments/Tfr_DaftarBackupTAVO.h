#pragma once

#include "frame/Form_Template.h"
#include "report/ArchivePicker.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::db {
class Query;
}
namespace platform::ui {
class DataGrid;
}

// The months and corrections recorded in tavo_backup_log, to pick one from: the restores
// create it, show it modally and read the picked row when its Tag is 2. Typing narrows the list
// to the archive codes containing the text; Up and Down move through it and Enter then picks.
class Tfr_DaftarBackupTAVO final : public Tfr_template, public report::ArchiveListPicker
{
    Q_OBJECT
public:
    explicit Tfr_DaftarBackupTAVO(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *bt_search = nullptr;
    platform::ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *bt_pilih = nullptr;
    QPushButton *bt_close = nullptr;
    // kode_arsip, tgl_laporan, created_by, last_created, last_updated in kode_arsip order,
    // narrowed by the macro WHERE.
    platform::db::Query *MyQDaftar = nullptr;

    void FormCreate() override;
    void FormActivate() override;
    void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QChar &Key) override;

    void Edit1Change();
    void bt_searchClick();
    void bt_pilihClick();
    void bt_closeClick();
    // Keys of the grid and the search box; a handled key is set to 0.
    void DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // Typing while the grid has the focus goes to the search box.
    void DBGrid1KeyPress(QChar &Key);

    // The current row of MyQDaftar.
    report::ArchivePick pickedRow() const override;

private:
    void buildLayout();
    void makeDefault(QPushButton *button);

    QLabel *lbl_search = nullptr;
};
