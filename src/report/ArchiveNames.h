#pragma once

#include <QDate>
#include <QString>

// The names of a sent month's archive: its code in tavo_backup_log, the restore-point table
// that Save Point fills and Update Status empties, and the segment's archive table. Every
// caller forms them here, so the three always agree.
struct ArchivePeriod
{
    QDate period;             // the report month (any day of it)
    bool correction = false;  // flg_koreksi
    QString correctionNumber; // text of koreksi_ke

    // "MMyyyy", or "K_" + n + "MMyyyy" for correction n.
    QString kodeArsip() const;
    // koreksi_ke of the archive rows: n for a correction, "0" for the regular report.
    QString koreksiKe() const;
    // The month as the messages name it: "Bulan=Mei Tahun=2024", with " Koreksi Ke=n" for
    // correction n.
    QString monthText() const;
    // "tavo_" + kode_form + ("_K_" + n | "_") + "MMyyyy"
    QString restorePointName(const QString &kodeForm) const;
    // DatabaseTemp + "." + the restore point's name; the restores keep theirs under the same
    // name in DatabaseName.
    QString restorePointTable(const QString &databaseTemp, const QString &kodeForm) const;

    // The month and correction of a tavo_backup_log row: its tgl_laporan, and the correction
    // number its kode_arsip carries after "K_" (none for a regular month's code).
    static ArchivePeriod fromBackupLog(const QString &kodeArsip, const QDate &tglLaporan);
};

// DatabaseName + ".tavo_" + kode_form + "_arsip"
QString ArchiveTable(const QString &databaseName, const QString &kodeForm);
