/*
 * Builds the K01 collection's steps. For each debtor of the selection, the debtor's financial
 * statements are queried on the form's MyQueryform1, and the row for the first statement is
 * upserted. That row holds the stripped cif, the position, the K01 amount columns and the office's
 * sandi_cabang.
 */
#include "K01Collection.h"

#include "Columns.h"
#include "SegmentSteps.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <vector>

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace segments {

namespace {

// The statement's amounts: the record's columns after the debtor and the position, named as
// in the core table.
std::span<const char *const> amountColumns()
{
    // The 27 columns from the fourth onward; the loop below numbers their assignments 3 to 29, so
    // kode_kantor_cabang gets 30.
    return segmentList(report::Segment::K01).columns.subspan(3, 27);
}

void collectDebtor(CollectionRun &run)
{
    const QString nasabahId = run.selection().fieldByName(u"nasabah_id"_s).asString();
    QStringList amounts;
    for (const char *c : amountColumns())
        amounts << u'`' + latin(c) + u'`';
    platform::db::Query &statement = *run.form().MyQueryform1;
    // A position of 0 becomes the month before the period as YYYYMM: a period in March gives
    // February of the same year, and one in January gives December of the year before.
    statement.setSql(u"SELECT `nasabah_id`,  IF(`posisi_laporan_keuangan_tahunan`=0,DATE_FORMAT("_s + SqlDate(run.period())
                     + u"-INTERVAL 1 MONTH, "_s + u"\"%Y%m\""_s
                     + u"),posisi_laporan_keuangan_tahunan) AS `posisi_laporan_keuangan_tahunan`, "_s
                     + amounts.join(u", "_s) + u", `kode_kantor` "_s + u"FROM "_s + DatabaseName
                     + u".`nasabah_laporan_keuangan` "_s + u"WHERE nasabah_id="_s + quoted(nasabahId));
    statement.reopen();
    // The first statement in the server's order; without one the row is written all the same.
    statement.first();

    std::vector<UpsertValue> row;
    row.push_back({"flag_detail", u"'D'"_s});
    // The cif is written without separators, while the statement query uses the debtor id as
    // selected.
    row.push_back({"cif", quoted(StripSeparators(nasabahId)), 1});
    row.push_back({"posisi_laporan_keuangan_tahunan",
                   quoted(statement.fieldByName(u"posisi_laporan_keuangan_tahunan"_s).asString()), 2});
    // Assignment numbers follow the row's column order; flag_detail and operasi_data get none and
    // are only inserted.
    int assignment = 3;
    for (const char *c : amountColumns())
        row.push_back({c, platform::db::formatGeneral(statement.fieldByName(latin(c)).asFloat()),
                       assignment++});
    row.push_back({"kode_kantor_cabang",
                   quoted(LookupText(DatabaseName + u".app_kode_kantor"_s, u"kode_kantor"_s,
                                     statement.fieldByName(u"kode_kantor"_s).asString(), u"sandi_cabang"_s)),
                   assignment});
    row.push_back({"operasi_data", u"'C'"_s});
    run.upsert(row);
}

} // namespace

CollectionSteps k01Collection()
{
    CollectionSteps steps;
    steps.office = OfficeScope::All;
    steps.collect = collectDebtor;
    // Every row of the debtor is marked at once, whatever its position.
    markRowsOfBusinessDebtors(steps, [](const platform::db::Query &row) {
        // Marks by cif alone, so every position of the debtor shares one mark.
        return u"WHERE cif="_s + quoted(row.fieldByName(u"cif"_s).asString());
    });
    return steps;
}

} // namespace segments
