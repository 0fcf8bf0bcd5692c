/*
 * Builds the M01 collection's steps. For each debtor of the selection, every manager or owner row
 * of nasabah_pengurus_pemilik is upserted, one row per person, with the debtor's stripped cif and
 * the office's sandi_cabang. Rows are marked by identity number and cif together.
 */
#include "M01Collection.h"

#include "Columns.h"
#include "SegmentSteps.h"

#include "frame/DbRoutines.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace segments {

namespace {

void collectDebtor(CollectionRun &run)
{
    const QString nasabahId = run.selection().fieldByName(u"nasabah_id"_s).asString();
    platform::db::Query &managers = *run.form().MyQueryform1;
    managers.setSql(u"SELECT `nomor_identitas`, `nasabah_id`, `jenis_identitas`, `nama_pengurus`, "_s
                    u"  `jenis_kelamin`, `alamat`, `kelurahan`, `kecamatan`, `kode_sandi_kab`, "_s
                    u"  `kode_sandi_prov`, `kode_sandi_jabatan`, `pangsa_kepemilikan`, "_s
                    u"  `status_pengurus`, `kode_kantor`, `telpon`, `hp`, `email`, `kode_pos` FROM "_s
                    + DatabaseName + u".`nasabah_pengurus_pemilik` "_s + u"WHERE nasabah_id="_s + quoted(nasabahId));
    managers.reopen();
    // Stripped once per debtor, since every person of the debtor shares it.
    const QString cif = quoted(StripSeparators(nasabahId));
    // A debtor without manager rows writes nothing, unlike K01, which always writes a row.
    for (managers.first(); !managers.eof(); managers.next()) {
        const auto text = [&managers](const char *name) {
            return quoted(managers.fieldByName(latin(name)).asString());
        };
        // Each person's office is looked up separately, so people of one debtor can carry
        // different office codes.
        const QString office = quoted(LookupText(DatabaseName + u".app_kode_kantor"_s, u"kode_kantor"_s,
                                                 managers.fieldByName(u"kode_kantor"_s).asString(), u"sandi_cabang"_s));
        // Every column but the record kind and the flag is written again.
        const UpsertValue row[] = {
            {"flag_detail", u"'D'"_s},
            {"nomor_identitas", quoted(StripSeparators(managers.fieldByName(u"nomor_identitas"_s).asString())), 1},
            {"cif", cif, 2},
            {"jenis_identitas", text("jenis_identitas"), 3},
            {"nama_pengurus", text("nama_pengurus"), 4},
            {"jenis_kelamin", text("jenis_kelamin"), 5},
            {"alamat", text("alamat"), 6},
            {"kelurahan", text("kelurahan"), 7},
            {"kecamatan", text("kecamatan"), 8},
            {"kode_sandi_kab", text("kode_sandi_kab"), 9},
            {"kode_sandi_jabatan", text("kode_sandi_jabatan"), 10},
            {"pangsa_kepemilikan", text("pangsa_kepemilikan"), 11},
            {"status_pengurus", text("status_pengurus"), 12},
            {"kode_kantor_cabang", office, 13},
            {"operasi_data", u"'C'"_s},
        };
        run.upsert(row);
        // Lets the application handle pending events after each person, so the window still
        // responds during a long debtor.
        QCoreApplication::processEvents();
    }
}

} // namespace

CollectionSteps m01Collection()
{
    CollectionSteps steps;
    steps.office = OfficeScope::All;
    steps.collect = collectDebtor;
    markRowsOfBusinessDebtors(steps, [](const platform::db::Query &row) {
        // A person is identified by identity number within the debtor, so one person listed under
        // two debtors gets two rows.
        return keyCondition(row, {"nomor_identitas", "cif"});
    });
    return steps;
}

} // namespace segments
