#include "ArchiveNames.h"
#include "ArchiveScriptRunner.h"
#include "SegmentQueries.h"
#include "Tfr_TAVO.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QCheckBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

void Tfr_TAVO::bt_saveClick()
{
    if (!ShowMsg(3, u"Data Hasil Export akan diarsipkan, lanjutkan ?"_s))
        return;
    InitialReportMode = isS01Visible();
    bt_save->setEnabled(false);
    buildSelection(report::SelectionBuilder::SavePoint);

    MyQFormLapBul->reopen();
    sGaugeJenisLaporan->setMaxValue(MyQFormLapBul->recordCount());
    sGaugeJenisLaporan->setProgress(0);
    sGaugeJenisLaporan->show();

    const ArchivePeriod archive = archivePeriod();
    const report::SegmentQueryInput input{MyQKreditTAVO->macro(u"WHERE"_s), DatabaseName, period(),
                                          chk_DTL->isChecked()};
    // Each segment is saved in a script of its own: a segment that fails, and whose retry is
    // declined, leaves the others saved.
    for (MyQFormLapBul->first(); !MyQFormLapBul->eof(); MyQFormLapBul->next()) {
        const QString namaTable = MyQFormLapBul->fieldByName(u"nama_table"_s).asString();
        const QString kodeForm = MyQFormLapBul->fieldByName(u"kode_form"_s).asString();
        sGaugeJenisLaporan->setSuffix(u"% "_s + namaTable);
        const QString restorePoint = archive.restorePointTable(DatabaseTemp, kodeForm);
        ArchiveScript << u"DROP TABLE IF EXISTS "_s + restorePoint + u";"_s
                      << u"CREATE TABLE "_s + restorePoint + u" "_s
                             + report::segmentSelect(namaTable, report::savePointSegmentStatement(namaTable, input))
                             + u";"_s;
        ExecuteScriptWithRetry(objectName());
        ArchiveScript.clear();
        sGaugeJenisLaporan->addProgress();
    }

    bt_update_status->setEnabled(true);
    ShowMsg(1, u"Data Hasil Export sudah berhasil diarsipkan..."_s);
    sGaugeJenisLaporan->hide();
}

void Tfr_TAVO::bt_update_statusClick()
{
    if (!ShowMsg(3, u"Data Hasil Pengiriman akan dibackup, lanjutkan ?"_s))
        return;
    bt_update_status->setEnabled(false);
    MyQFormLapBul->reopen();
    sGaugeJenisLaporan->setMaxValue(MyQFormLapBul->recordCount());
    sGaugeJenisLaporan->setProgress(0);
    sGaugeJenisLaporan->show();

    const ArchivePeriod archive = archivePeriod();
    const QString kodeArsip = archive.kodeArsip();
    const QString reported = SqlDate(period());
    const QString koreksiKe = archive.koreksiKe();
    for (MyQFormLapBul->first(); !MyQFormLapBul->eof(); MyQFormLapBul->next()) {
        const QString namaTable = MyQFormLapBul->fieldByName(u"nama_table"_s).asString();
        const QString kodeForm = MyQFormLapBul->fieldByName(u"kode_form"_s).asString();
        sGaugeJenisLaporan->setSuffix(u"% "_s + namaTable);
        const QString restorePoint = archive.restorePointTable(DatabaseTemp, kodeForm);
        // Archiving a month again replaces its copy; in one transaction, so a missing restore
        // point leaves the earlier copy as it was.
        // The eight segments that keep an archive; F02 and F06 have restore points only.
        if (report::segmentOfTable(namaTable)) {
            const QString archiveTable = ArchiveTable(DatabaseName, kodeForm);
            ArchiveScript << u"DELETE FROM "_s + archiveTable + u" WHERE tgl_laporan="_s + reported
                                 + u" AND koreksi_ke="_s + koreksiKe + u";"_s
                          << u"INSERT INTO "_s + archiveTable + u" SELECT "_s + reported + u" AS tgl_laporan ,"_s
                                 + koreksiKe + u" AS koreksi_ke,"_s + restorePoint + u".* FROM "_s + restorePoint
                                 + u";"_s;
        }
        ArchiveScript << u"DROP TABLE IF EXISTS "_s + restorePoint + u";"_s;
        ExecuteScriptWithRetry(objectName());
        ArchiveScript.clear();
        sGaugeJenisLaporan->addProgress();
    }

    if (ExecSqlLogged(u"INSERT INTO "_s + DatabaseName + u".tavo_backup_log "_s + u"SET `kode_arsip`="_s
                      + platform::db::quoted(kodeArsip) + u", `tgl_laporan`="_s + reported + u", `created_by`="_s
                      + LoginUserId + u", `last_created`=NOW() "_s)) {
        ShowMsg(1, u"Data Hasil Export sudah berhasil diarsipkan..."_s);
        sGaugeJenisLaporan->hide();
        bt_ganti_bulan->setEnabled(true);
    }
}

void Tfr_TAVO::bt_ganti_bulanClick()
{
    // Any archived copy of the month, regular or correction, lets the period move on.
    const QDate p = period();
    if (QueryValue(u"SELECT COUNT(*) FROM "_s + DatabaseName + u".`tavo_backup_log` "_s + u"WHERE tgl_laporan="_s
                   + SqlDate(p))
        == u"0"_s) {
        ShowMsg(2, u"Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan="_s + IndonesianMonthName(p)
                       + u" Tahun="_s + QString::number(p.year()) + u"...!"_s + u"\r\n"_s
                       + u" Step-Step untuk Update Status Kirim Data"_s + u"\r\n"_s + u" 1. Klik Button Export ALL "_s
                       + u"\r\n"_s + u" 2. Klik Button Save Point "_s + u"\r\n"_s
                       + u" 3. Klik Button Update Status"_s);
        return;
    }
    const QDate next = QDate(p.year(), p.month(), 1).addMonths(1);
    if (!ShowMsg(3, u"Jalankan Proses Ganti Bulan Data manjadi "_s + IndonesianMonthName(next) + u"-"_s
                        + QString::number(next.year()) + u" ?"_s))
        return;
    if (!ExecSqlLogged(u"UPDATE "_s + DatabaseName + u".sistem SET tanggal="_s
                       + SqlDate(QDate(next.year(), next.month(), next.daysInMonth())) + u"WHERE jenis=\"TGL_TAVO\""_s))
        return;
    FormCreate();
    // The segment lists and collections walk the selection: it follows the new period at once,
    // as it would when the program starts again.
    InitialReportMode = isS01Visible();
    buildSelection(report::SelectionBuilder::FormShow);
    ShowMsg(1, u"Proses Ganti Bulan sudah dijalankan..."_s);
}
