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

#include <algorithm>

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
// copy cannot be read, the replacement fails on it and says so.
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

// One segment of a restore: its working table and the copy (a table, with its condition)
// whose rows replace the working rows of their keys.
struct RestoredSegment
{
    QString kodeForm;
    QString working;
    QString copy;
    QString columns; // the working table's, in its order: what the copy gives back
    QString key;
};

// The working rows of the keys the copy holds give way to the copy's rows. Data statements
// only: all segments go in one transaction.
report::ScriptPart replacement(const RestoredSegment &s)
{
    report::ScriptPart part{s.kodeForm, {}};
    // A key the copy holds as NULL (a guarantor reported without an identity number) gives way
    // too: IN never matches NULL, and the working row would be doubled.
    if (!s.key.isEmpty())
        part.statements << u"DELETE FROM "_s + s.working + u" WHERE "_s + s.key + u" IN (SELECT "_s + s.key + u" FROM "_s
                               + s.copy + u") OR ("_s + s.key + u" IS NULL AND EXISTS (SELECT 1 FROM (SELECT "_s
                               + s.key + u" FROM "_s + s.copy + u") AS restored WHERE restored."_s + s.key
                               + u" IS NULL));"_s;
    part.statements << u"INSERT INTO "_s + s.working + u" SELECT "_s + s.columns + u" FROM "_s + s.copy + u";"_s;
    return part;
}

// What a restore that did nothing says after the segments it names.
const QString kNothingChanged = u"\nTidak ada data yang diubah, Periode Laporan tidak diubah...!"_s;

// The one ending of both restores. Every segment's working rows are replaced, and the period
// moved to the restored month, in one transaction: a statement that fails, whichever segment it
// belongs to, leaves every working table and the period as they were, and the warning names
// the segment and the cause. Only after the commit does the window start again on the restored
// month as after a login.
void replaceAndFinish(report::LongRun &run, const QString &name, report::SegmentScripts &scripts,
                      const std::vector<RestoredSegment> &segments, const QDate &month)
{
    Tfr_TAVO &form = run.form();
    const QString what = name + u' ' + monthName(month);
    if (scripts.warnNothingDone(what, u"direstore"_s, kNothingChanged)) {
        form.sGaugeJenisLaporan->hide();
        return;
    }
    std::vector<report::ScriptPart> parts;
    parts.reserve(segments.size() + 1);
    for (const RestoredSegment &s : segments)
        parts.push_back(replacement(s));
    parts.push_back({u"Periode Laporan"_s,
                     {u"UPDATE "_s + DatabaseName + u".sistem SET tanggal="_s + SqlDate(monthEnd(month))
                      + u"WHERE jenis=\"TGL_TAVO\";"_s}});
    const bool restored = scripts.runTogether(parts);
    form.sGaugeJenisLaporan->hide();
    if (!restored) {
        scripts.warnNothingDone(what, u"direstore"_s, kNothingChanged);
        return;
    }
    form.startOnStoredPeriod();
    run.finished();
    ShowMsg(1, u"Restore Data Hasil Pengiriman berhasil..., Periode Laporan menjadi "_s + monthName(month));
}

// The working table's columns in its order; the archive holds them after its own two. No rows
// are needed to read their names.
QString columnsOf(platform::db::Query &q, const QString &table)
{
    q.setSql(u"SELECT * FROM "_s + table + u" LIMIT 0"_s);
    q.reopen();
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i)
        names << q.field(i).name();
    return names.join(u", "_s);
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

    // Every segment is looked at before anything changes: a month the archive does not hold
    // whole is not restored at all.
    report::SegmentScripts scripts(objectName());
    std::vector<RestoredSegment> segments;
    for (const report::ListedSegment &segment : report::listedSegments(*this)) {
        if (!report::segmentOfTable(segment.namaTable))
            continue;
        const QString t = db + u'.' + segment.namaTable;
        const QString copy = ArchiveTable(db, segment.kodeForm) + archived;
        if (copyLacksTheSegment(copy, t))
            scripts.leaveOut(segment.kodeForm, u"tidak ada di arsip"_s);
        segments.push_back({segment.kodeForm, t, copy, columnsOf(*MyQField, t), restoreKey(segment.namaTable)});
    }

    // The restore points first, each in a script of its own: their DROP and CREATE commit
    // whatever went before them, so no working row may change in the same script. A restore
    // point that could not be filled is not left standing for the month, and the working rows
    // are not touched then.
    if (!scripts.anyLeftOut()) {
        report::forEachListedSegment(run, false, [&](const report::ListedSegment &segment) {
            const auto restoring = std::find_if(segments.cbegin(), segments.cend(), [&](const RestoredSegment &s) {
                return s.kodeForm == segment.kodeForm;
            });
            if (scripts.anyLeftOut() || restoring == segments.cend())
                return;
            const RestoredSegment &s = *restoring;
            const QString rp = restored->restorePointTable(db, s.kodeForm);
            ArchiveScript << u"DROP TABLE IF EXISTS "_s + rp + u";"_s
                          << u"CREATE TABLE "_s + rp + u" LIKE "_s + s.working + u";"_s
                          << u"INSERT INTO "_s + rp + u" SELECT "_s + s.columns + u" FROM "_s + s.copy + u";"_s;
            if (!scripts.run(s.kodeForm))
                ExecSqlLogged(u"DROP TABLE IF EXISTS "_s + rp);
        });
    }
    replaceAndFinish(run, u"Restore Data"_s, scripts, segments, restored->period);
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
    const std::vector<report::ListedSegment> listed = report::listedSegments(*this);
    if (listed.empty() || !restorePointExists(listed.front().kodeForm)) {
        ShowMsg(2, u"Table Restore Point tidak ditemukan...!"_s);
        return;
    }

    // Every segment is looked at before anything changes.
    report::SegmentScripts scripts(objectName());
    std::vector<RestoredSegment> segments;
    const auto checked = [&](const report::ListedSegment &segment) {
        const bool archived = report::segmentOfTable(segment.namaTable).has_value();
        // Restore Data keeps restore points of the eight archived segments only; another
        // segment (F02, F06) is restored when a restore point of its own exists.
        if (!restorePointExists(segment.kodeForm)) {
            if (archived)
                scripts.leaveOut(segment.kodeForm, u"Restore Point tidak ditemukan"_s);
            return;
        }
        const QString t = db + u'.' + segment.namaTable;
        const QString rp = restored->restorePointTable(db, segment.kodeForm);
        if (copyLacksTheSegment(rp, t))
            scripts.leaveOut(segment.kodeForm, u"Restore Point kosong"_s);
        segments.push_back({segment.kodeForm, t, rp, u"*"_s, restoreKey(segment.namaTable)});
    };
    report::forEachListedSegment(run, false, checked);
    // The window shows the period the working tables now hold, as after Restore Data.
    replaceAndFinish(run, u"Restore Point"_s, scripts, segments, restored->period);
}
