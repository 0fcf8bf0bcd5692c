#include "Tfr_TAVO.h"

#include "ArchiveNames.h"
#include "ArchivePicker.h"
#include "ArchiveScriptRunner.h"
#include "Segment.h"
#include "LongRun.h"
#include "SegmentLoop.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The column by which a restore replaces working rows: every working row whose value of it
// occurs among the restored rows gives way to them. For A01, P01 and K01 it is only part of
// the row's key, so all working rows of that value are replaced.
QString restoreKey(const QString &namaTable)
{
    static const QHash<QString, QString> keys = {
        {u"tavo_debitur_individu"_s, u"cif"_s},
        {u"tavo_debitur_badan_usaha"_s, u"cif"_s},
        {u"tavo_pengurus"_s, u"cif"_s},
        {u"tavo_laporan_keuangan_debitur"_s, u"cif"_s},
        {u"tavo_kredit"_s, u"no_rekening"_s},
        {u"tavo_summary_fasilitas"_s, u"no_rekening"_s},
        {u"tavo_kredit_join_account"_s, u"no_rekening"_s},
        {u"tavo_agunan"_s, u"kode_register_agunan"_s},
        {u"tavo_penjamin"_s, u"no_identitas_penjamin"_s},
    };
    return keys.value(namaTable);
}

QDate monthEnd(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// "April-2024"
QString monthName(const QDate &d)
{
    return IndonesianMonthName(d) + u"-"_s + QString::number(d.year());
}

// Asks the question, then lets the user pick the archive copy to restore: its month and its
// correction number. Nothing when the user declines or picks nothing.
std::optional<ArchivePeriod> pickRestoredMonth(Tfr_TAVO &form, const QString &question)
{
    if (!ShowMsg(3, question))
        return std::nullopt;
    const std::optional<report::ArchivePick> pick = report::pickArchive(&form);
    if (!pick)
        return std::nullopt;
    return ArchivePeriod::fromBackupLog(pick->kodeArsip, pick->tglLaporan);
}

// The copy (a table, with its condition) holds no row of the segment while the working table
// holds rows: restoring it would leave another month's rows beside the restored month's. A
// segment empty on both sides (S01 outside the initial report) is restored as it is. When the
// copy cannot be read, the segment's script fails on it and says so.
bool copyLacksTheSegment(const QString &copy, const QString &working)
{
    try {
        return QueryValue(u"SELECT NOT EXISTS (SELECT 1 FROM "_s + copy + u") AND EXISTS (SELECT 1 FROM "_s + working
                          + u")"_s)
            == u"1"_s;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

// Replaces the working rows of the keys the copy holds by the copy's rows, in one script of
// data statements only: a statement that fails rolls the whole replacement back, so a
// segment is restored whole or keeps its rows as they were.
void replaceWorkingRows(report::SegmentScripts &scripts, const QString &kodeForm, const QString &working,
                        const QString &key, const QString &copy, const QString &columns)
{
    // A key the copy holds as NULL (a guarantor reported without an identity number) gives way
    // too: IN never matches NULL, and the working row would be doubled.
    if (!key.isEmpty())
        ArchiveScript << u"DELETE FROM "_s + working + u" WHERE "_s + key + u" IN (SELECT "_s + key + u" FROM "_s + copy
                             + u") OR ("_s + key + u" IS NULL AND EXISTS (SELECT 1 FROM (SELECT "_s + key + u" FROM "_s
                             + copy + u") AS restored WHERE restored."_s + key + u" IS NULL));"_s;
    ArchiveScript << u"INSERT INTO "_s + working + u" SELECT "_s + columns + u" FROM "_s + copy + u";"_s;
    scripts.run(kodeForm);
}

// The one ending of both restores. The period moves to the restored month, and the window
// starts again on it as after a login, only when every segment was restored whole; otherwise
// the user is told which segments were left out and why, and the period and the window stay as
// they are.
void finishRestore(report::LongRun &run, const QString &name, const report::SegmentScripts &scripts,
                   const QDate &month)
{
    Tfr_TAVO &form = run.form();
    form.sGaugeJenisLaporan->hide();
    if (scripts.warnLeftOut(name + u' ' + monthName(month), u"direstore"_s, u"\nPeriode Laporan tidak diubah...!"_s))
        return;
    if (!ExecSqlLogged(u"UPDATE "_s + DatabaseName + u".sistem SET tanggal="_s + SqlDate(monthEnd(month))
                       + u"WHERE jenis=\"TGL_TAVO\""_s)) {
        ShowRefusedMsg(u"Periode Laporan"_s, u"diubah menjadi "_s + monthName(month));
        return;
    }
    form.startOnStoredPeriod();
    run.finished();
    ShowMsg(1, u"Restore Data Hasil Pengiriman berhasil..., Periode Laporan menjadi "_s + monthName(month));
}

} // namespace

void Tfr_TAVO::bt_restore_dataClick()
{
    report::LongRun run(*this, *bt_restore_data);
    if (!run)
        return;
    const std::optional<ArchivePeriod> restored =
        pickRestoredMonth(*this, u"Restore Data Hasil Pengiriman, lanjutkan ?"_s);
    if (!restored)
        return;
    const QString db = DatabaseName;
    const QString archived = u" WHERE tgl_laporan="_s + SqlDate(restored->period) + u" AND koreksi_ke="_s
                           + restored->koreksiKe();

    report::SegmentScripts scripts(objectName());
    report::forEachListedSegment(run, false, [&](const report::ListedSegment &segment) {
        if (!report::segmentOfTable(segment.namaTable))
            return;
        const QString t = db + u'.' + segment.namaTable;
        const QString copy = ArchiveTable(db, segment.kodeForm) + archived;
        const QString rp = restored->restorePointTable(db, segment.kodeForm);
        if (copyLacksTheSegment(copy, t)) {
            scripts.leaveOut(segment.kodeForm, u"tidak ada di arsip"_s);
            return;
        }

        // The archive holds the working table's columns after its own two; no rows are needed
        // to read their names.
        MyQField->setSql(u"SELECT * FROM "_s + t + u" LIMIT 0"_s);
        MyQField->reopen();
        QStringList names;
        for (int i = 0; i < MyQField->fieldCount(); ++i)
            names << MyQField->field(i).name();
        const QString columns = names.join(u", "_s);

        // The restore point first, in a script of its own: its DROP and CREATE commit whatever
        // went before them, so no working row may be changed in the same script. A restore point
        // that could not be filled is not left standing for the month.
        ArchiveScript << u"DROP TABLE IF EXISTS "_s + rp + u";"_s << u"CREATE TABLE "_s + rp + u" LIKE "_s + t + u";"_s
                      << u"INSERT INTO "_s + rp + u" SELECT "_s + columns + u" FROM "_s + copy + u";"_s;
        if (!scripts.run(segment.kodeForm)) {
            ExecSqlLogged(u"DROP TABLE IF EXISTS "_s + rp);
            return;
        }
        replaceWorkingRows(scripts, segment.kodeForm, t, restoreKey(segment.namaTable), copy, columns);
    });
    finishRestore(run, u"Restore Data"_s, scripts, restored->period);
}

void Tfr_TAVO::bt_restore_pointClick()
{
    report::LongRun run(*this, *bt_restore_point);
    if (!run)
        return;
    const std::optional<ArchivePeriod> restored =
        pickRestoredMonth(*this, u"Restore Data dari Restore Point, lanjutkan ?"_s);
    if (!restored)
        return;
    const QString db = DatabaseName;
    const auto restorePointExists = [&](const QString &kodeForm) {
        MyQField->setSql(u"SHOW TABLES FROM "_s + db + u" LIKE "_s
                         + platform::db::quoted(restored->restorePointName(kodeForm)));
        MyQField->reopen();
        return !MyQField->isEmpty();
    };

    // The first segment's restore point stands for the whole set.
    const std::vector<report::ListedSegment> segments = report::listedSegments(*this);
    if (segments.empty() || !restorePointExists(segments.front().kodeForm)) {
        ShowMsg(2, u"Table Restore Point tidak ditemukan...!"_s);
        return;
    }

    report::SegmentScripts scripts(objectName());
    report::forEachListedSegment(run, false, [&](const report::ListedSegment &segment) {
        // Restore Data keeps restore points of the eight archived segments only; another
        // segment (F02, F06) is restored when a restore point of its own exists, rather than
        // failing on every run.
        if (!report::segmentOfTable(segment.namaTable) && !restorePointExists(segment.kodeForm))
            return;
        const QString t = db + u'.' + segment.namaTable;
        const QString rp = restored->restorePointTable(db, segment.kodeForm);
        if (copyLacksTheSegment(rp, t)) {
            scripts.leaveOut(segment.kodeForm, u"Restore Point kosong"_s);
            return;
        }
        replaceWorkingRows(scripts, segment.kodeForm, t, restoreKey(segment.namaTable), rp, u"*"_s);
    });
    // The window shows the period the working tables now hold, as after Restore Data.
    finishRestore(run, u"Restore Point"_s, scripts, restored->period);
}
