#include "ArchiveNames.h"
#include "ArchiveScriptRunner.h"
#include "LongRun.h"
#include "SegmentLoop.h"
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

namespace {

// The segments whose restore point of the archive period is not a table in DatabaseTemp: Save
// Point was not run for this month and correction, or it left them out.
QStringList missingRestorePoints(const std::vector<report::ListedSegment> &segments, const ArchivePeriod &archive)
{
    QStringList names;
    for (const report::ListedSegment &segment : segments)
        names << platform::db::quoted(archive.restorePointName(segment.kodeForm));
    if (names.isEmpty())
        return {};
    const QStringList found =
        QueryValue(u"SELECT GROUP_CONCAT(table_name SEPARATOR ',') FROM information_schema.TABLES "_s
                   + u"WHERE table_schema="_s + platform::db::quoted(DatabaseTemp)
                   + u" AND table_type='BASE TABLE' AND table_name IN ("_s + names.join(u',') + u')')
            .split(u',', Qt::SkipEmptyParts);
    QStringList missing;
    for (const report::ListedSegment &segment : segments)
        if (!found.contains(archive.restorePointName(segment.kodeForm), Qt::CaseInsensitive))
            missing << segment.kodeForm;
    return missing;
}

} // namespace

void Tfr_TAVO::bt_saveClick()
{
    report::LongRun run(*this, *bt_save);
    if (!run)
        return;
    if (!ShowMsg(3, u"Data Hasil Export akan diarsipkan, lanjutkan ?"_s))
        return;
    InitialReportMode = isS01Visible();
    // Update Status archives what this Save Point keeps: it waits until every segment is kept.
    bt_update_status->setEnabled(false);
    buildSelection(report::SelectionBuilder::SavePoint);

    const ArchivePeriod archive = archivePeriod();
    const report::SegmentQueryInput input{MyQKreditTAVO->macro(u"WHERE"_s), DatabaseName, period(),
                                          chk_DTL->isChecked()};
    // Each segment is saved in a script of its own: a segment that fails, and whose retry is
    // declined, leaves the others saved.
    report::SegmentScripts scripts(objectName());
    report::forEachListedSegment(run, false, [&](const report::ListedSegment &segment) {
        const QString restorePoint = archive.restorePointTable(DatabaseTemp, segment.kodeForm);
        ArchiveScript << u"DROP TABLE IF EXISTS "_s + restorePoint + u";"_s
                      << u"CREATE TABLE "_s + restorePoint + u" "_s
                             + report::segmentSelect(segment.namaTable,
                                                     report::savePointSegmentStatement(segment.namaTable, input))
                             + u";"_s;
        scripts.run(segment.kodeForm);
    });
    sGaugeJenisLaporan->hide();

    if (scripts.warnLeftOut(u"Save Point"_s, u"disimpan"_s))
        return;
    bt_update_status->setEnabled(true);
    run.finished();
    ShowMsg(1, u"Data Hasil Export sudah berhasil diarsipkan..."_s);
}

void Tfr_TAVO::bt_update_statusClick()
{
    report::LongRun run(*this, *bt_update_status);
    if (!run)
        return;
    if (!ShowMsg(3, u"Data Hasil Pengiriman akan dibackup, lanjutkan ?"_s))
        return;

    const ArchivePeriod archive = archivePeriod();
    // Only a whole Save Point of the month and correction on the form is archived: a segment
    // without its restore point would keep an older copy, or none, under a month logged as sent.
    const QStringList missing = missingRestorePoints(report::listedSegments(*this), archive);
    if (!missing.isEmpty()) {
        ShowMsg(2, u"Maaf, Restore Point segment "_s + missing.join(u", "_s) + u" "_s + archive.monthText()
                       + u" tidak ditemukan...!, Jalankan Save Point terlebih dahulu"_s);
        return;
    }

    const QString kodeArsip = archive.kodeArsip();
    const QString reported = SqlDate(period());
    const QString koreksiKe = archive.koreksiKe();
    report::SegmentScripts scripts(objectName());
    report::forEachListedSegment(run, false, [&](const report::ListedSegment &segment) {
        const QString restorePoint = archive.restorePointTable(DatabaseTemp, segment.kodeForm);
        // Archiving a month again replaces its copy; in one transaction, so a failure leaves the
        // earlier copy as it was.
        // The eight segments that keep an archive; F02 and F06 have restore points only.
        if (report::segmentOfTable(segment.namaTable)) {
            const QString archiveTable = ArchiveTable(DatabaseName, segment.kodeForm);
            ArchiveScript << u"DELETE FROM "_s + archiveTable + u" WHERE tgl_laporan="_s + reported
                                 + u" AND koreksi_ke="_s + koreksiKe + u";"_s
                          << u"INSERT INTO "_s + archiveTable + u" SELECT "_s + reported + u" AS tgl_laporan ,"_s
                                 + koreksiKe + u" AS koreksi_ke,"_s + restorePoint + u".* FROM "_s + restorePoint
                                 + u";"_s;
        }
        ArchiveScript << u"DROP TABLE IF EXISTS "_s + restorePoint + u";"_s;
        scripts.run(segment.kodeForm);
    });
    sGaugeJenisLaporan->hide();

    // The month counts as sent, and the period may move on, only with every segment archived.
    if (scripts.warnLeftOut(u"Update Status"_s, u"diarsipkan"_s))
        return;
    // A month archived again keeps one log row, written anew.
    if (!ExecSqlLogged(u"INSERT INTO "_s + DatabaseName + u".tavo_backup_log "_s + u"SET `kode_arsip`="_s
                       + platform::db::quoted(kodeArsip) + u", `tgl_laporan`="_s + reported + u", `created_by`="_s
                       + LoginUserId + u", `last_created`=NOW() "_s + u"ON DUPLICATE KEY UPDATE `tgl_laporan`="_s
                       + reported + u", `created_by`="_s + LoginUserId + u", `last_created`=NOW()"_s)) {
        ShowRefusedMsg(u"Status Kirim Data Pelaporan "_s + archive.monthText(), u"disimpan"_s);
        return;
    }
    bt_ganti_bulan->setEnabled(true);
    run.finished();
    ShowMsg(1, u"Data Hasil Export sudah berhasil diarsipkan..."_s);
}

void Tfr_TAVO::bt_ganti_bulanClick()
{
    report::LongRun run(*this, *bt_ganti_bulan);
    if (!run)
        return;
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
                       + SqlDate(QDate(next.year(), next.month(), next.daysInMonth())) + u"WHERE jenis=\"TGL_TAVO\""_s)) {
        ShowRefusedMsg(u"Proses Ganti Bulan"_s, u"dijalankan"_s);
        return;
    }
    // The new month opens as a login on it would: F01 alone, and no month change until it is sent.
    startOnStoredPeriod();
    run.finished();
    ShowMsg(1, u"Proses Ganti Bulan sudah dijalankan..."_s);
}
