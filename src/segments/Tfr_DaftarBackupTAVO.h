#pragma once

#include "PickerForm.h"

#include "report/ArchivePicker.h"

namespace platform::db {
class Query;
}

// The months and corrections recorded in tavo_backup_log, to pick one from: the restores
// create it, show it modally and read the picked row when its Tag is 2. The search narrows the
// list to the archive codes containing the text. Instance name "fr_DaftarBackupTAVO".
class Tfr_DaftarBackupTAVO final : public PickerForm, public report::ArchiveListPicker
{
    Q_OBJECT
public:
    explicit Tfr_DaftarBackupTAVO(QWidget *parent = nullptr);

    // kode_arsip, tgl_laporan, created_by, last_created, last_updated in kode_arsip order,
    // narrowed by the macro WHERE.
    platform::db::Query *MyQDaftar = nullptr;

    void bt_searchClick() override;
    // Any row of a list that has one.
    void bt_pilihClick() override;

    // The current row of MyQDaftar.
    report::ArchivePick pickedRow() const override;
};
