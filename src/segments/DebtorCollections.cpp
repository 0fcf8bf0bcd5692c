/*
 * Builds the D01 and D02 collection steps. For each selection row, the collect step loads the
 * customer into the form's MyQTempNasabah, turns its columns into SQL text for the debtor table,
 * and passes them to the run's upsert. The mark step then compares the grid's current row by cif.
 * Both collectors read MyQTempNasabah exactly as readCustomer leaves it, so readCustomer must come
 * first. Individuals also read the identity-card address into MyQueryform1.
 */
#include "DebtorCollections.h"

#include "Columns.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Query;
using platform::db::quoted;

namespace segments {

namespace {

// Reads the selection row's customer of one kind ("0" individual, "1" business) from the core
// customer view into the list's MyQTempNasabah. False when the view holds no such customer: a
// loan of the other kind, or a customer the core has removed.
bool readCustomer(CollectionRun &run, const QString &jenisDebitur)
{
    Query &view = *run.form().MyQTempNasabah;
    // The macro replaces the view's WHERE clause: the kind goes in double quotes and the customer
    // id through quoted, so only one customer of that kind can match.
    view.setMacro(u"WHERE"_s, u"WHERE jenis_debitur=\""_s + jenisDebitur + u"\" AND nasabah_id="_s
                                  + quoted(run.selection().fieldByName(u"nasabah_id"_s).asString()));
    view.reopen();
    view.first();
    // Checked after first(): an empty view makes the collector return without writing anything for
    // this selection row.
    return !view.isEmpty();
}

QString date(const Query &q, const char *name)
{
    // A NULL, zero or missing date reaches SqlDate as day zero, because that is what columnDate
    // returns for all three.
    return SqlDate(columnDate(q, name));
}

QString number(const Query &q, const char *name)
{
    // The number is written unquoted, so it reaches the statement as a numeric literal.
    return platform::db::formatGeneral(q.fieldByName(latin(name)).asFloat());
}

QString orDefault(const QString &value, const QString &fallback)
{
    // IsBlank decides, not isEmpty; for example, a blank jenis_id becomes "1".
    return IsBlank(value) ? fallback : value;
}

// The report's office code of the customer's office; empty when the office is not listed.
QString officeCode(const Query &view)
{
    // Looks up the view's kode_kantor in app_kode_kantor and returns that row's sandi_cabang.
    return LookupText(u"app_kode_kantor"_s, u"kode_kantor"_s, columnText(view, "kode_kantor"), u"sandi_cabang"_s);
}

// A written column of a debtor row and its value as SQL text; no value: left out of the statement.
struct DebtorValue
{
    const char *column;
    // Only a null QString counts as no value, such as the business row's telp_seluler. A quoted
    // empty text is still written.
    QString value;
};

// The debtor tables' upsert: an existing row gets every written column again, except the record
// flag, the key and the mark.
void writeDebtor(CollectionRun &run, std::initializer_list<DebtorValue> row)
{
    // One entry per written column, in the order the row lists them.
    std::vector<UpsertValue> values;
    values.reserve(row.size());
    int assignment = 0;
    for (const DebtorValue &d : row) {
        UpsertValue v;
        v.column = d.column;
        v.inserted = d.value;
        // An omitted column is neither inserted nor assigned on update.
        v.omitted = d.value.isNull();
        const QLatin1StringView column(d.column);
        // The columns that are not omitted, other than the three excluded ones, are numbered from
        // 1 in row order. For an individual, jenis_identitas gets 1 and nik_passport gets 2,
        // because flag_detail and cif come before them unnumbered. The excluded and omitted
        // columns keep the value UpsertValue starts with.
        if (!v.omitted && column != "flag_detail"_L1 && column != "cif"_L1 && column != "operasi_data"_L1)
            v.assignment = ++assignment;
        values.push_back(std::move(v));
    }
    run.upsert(values);
}

void markDebtor(CollectionRun &run)
{
    // Matches on the cif of the grid's current row, not the selection's.
    run.markByComparison(u"WHERE cif="_s + quoted(run.grid().fieldByName(u"cif"_s).asString()));
}

// The customer's addresses: the identity card's (ktp_), the mailing (surat_), the work (kerja_)
// and another (lain_) one.
QString addressColumns()
{
    // Yields 45 columns: nasabah_id, then four groups of eleven parts each.
    QStringList columns{u"`nasabah_id`"_s};
    for (const char *group : {"ktp", "surat", "kerja", "lain"}) {
        for (const char *part : {"alamat", "rt", "rw", "desa", "kecamatan", "kota_kab", "propinsi", "telpon", "hp",
                                 "fax", "kodepos"}) {
            // The other address group names its postal column lain_kode_pos, while the other three
            // groups use _kodepos.
            const bool other = qstrcmp(group, "lain") == 0 && qstrcmp(part, "kodepos") == 0;
            columns << u"`%1_%2`"_s.arg(QLatin1StringView(group), QLatin1StringView(other ? "kode_pos" : part));
        }
    }
    return columns.join(u", "_s);
}

void collectIndividual(CollectionRun &run)
{
    if (!readCustomer(run, u"0"_s))
        return;
    const Query &v = *run.form().MyQTempNasabah;
    const QString nasabahId = run.selection().fieldByName(u"nasabah_id"_s).asString();

    Query &alamat = *run.form().MyQueryform1;
    // Built once, on the first individual collected, and reused for every later one.
    static const QString columns = addressColumns();
    alamat.setSql(u"SELECT "_s + columns + u" FROM "_s + DatabaseName + u".`nasabah_alamat` "_s
                  + u"WHERE nasabah_id="_s + quoted(nasabahId));
    alamat.reopen();
    // A customer with no address row leaves empty texts here, so every address below falls back to
    // the customer row.
    alamat.first();
    // The identity card's address where it is filled in, else the customer row's.
    const auto address = [&](const char *card, const char *customer) {
        // For example, an empty ktp_desa gives the customer row's desa.
        return orDefault(columnText(alamat, card), columnText(v, customer));
    };

    const QString jenisId = columnText(v, "jenis_id");
    const QString npwp = columnText(v, "npwp");
    const QString maritalStatus = columnText(v, "status_marital");
    const QString spouse = columnText(v, "nama_suami_atau_istri");

    const auto q = [](const QString &value) { return quoted(value); };
    // Codes left blank get the report defaults shown: N for hub LJK, S14 for the debtor group, T
    // for the three yes/no flags and NA for the workplace. Any gender other than L is written as
    // P. Menikah maps to 1, Single to 2 and anything else to 3. With no spouse name, the spouse's
    // birth date is fixed at 1900-01-01.
    writeDebtor(run, {
        {"flag_detail", u"'D'"_s},
        {"cif", q(nasabahId)},
        {"jenis_identitas", q(orDefault(jenisId, u"1"_s))},
        // Only an identity card number is reported; other documents leave it empty.
        {"nik_passport", q(jenisId == u"1"_s ? StripSeparators(columnText(v, "no_id")) : QString())},
        {"nama", q(columnText(v, "nama_nasabah"))},
        {"nama_lengkap", q(orDefault(columnText(v, "nama_nasabah_sid"), columnText(v, "nama_nasabah")))},
        {"kode_status_gelar", q(columnText(v, "tavo_kode_gelar"))},
        {"jenis_kelamin", q(columnText(v, "jenis_kelamin") == u"L"_s ? u"L"_s : u"P"_s)},
        {"tempat_lahir", q(columnText(v, "tempatlahir"))},
        {"tanggal_lahir", date(v, "tgllahir")},
        // The core's placeholder for a debtor without a tax number.
        {"npwp", q(npwp == u"12.345.678.9.123.456"_s ? QString() : LeftPart(StripSeparators(npwp), 15))},
        {"alamat", q(address("ktp_alamat", "alamat"))},
        {"kelurahan", q(LeftPart(address("ktp_desa", "desa"), 50))},
        {"kecamatan", q(LeftPart(address("ktp_kecamatan", "kecamatan"), 50))},
        {"kode_kab_kota", q(address("ktp_kota_kab", "kota_kab"))},
        {"kode_pos", q(address("ktp_kodepos", "kodepos"))},
        {"telepon", q(LeftPart(address("ktp_telpon", "telpon"), 15))},
        {"no_hp", q(LeftPart(address("ktp_hp", "hp"), 15))},
        {"alamat_email", q(columnText(v, "email"))},
        {"kode_negara", u"'ID'"_s},
        {"kode_pekerjaan", q(columnText(v, "tavo_kode_pekerjaan"))},
        {"tempat_bekerja", q(orDefault(columnText(v, "tempat_bekerja"), u"NA"_s))},
        {"kode_bidang_usaha", q(columnText(v, "tavo_kode_bidang_usaha"))},
        {"alamat_perkerjaan", q(columnText(alamat, "kerja_alamat"))},
        {"penghasilan_kotor", number(v, "penghasilan_utama")},
        {"kode_sumber_penghasilan", q(columnText(v, "kode_sumber_penghasilan"))},
        {"jumlah_tanggungan", number(v, "jumlah_tanggungan")},
        {"kode_hub_ljk", q(orDefault(columnText(v, "tavo_kode_hub_ljk"), u"N"_s))},
        {"kode_golongan_debitur", q(orDefault(columnText(v, "tavo_kode_gol_debitur"), u"S14"_s))},
        {"status_perkawinan", q(maritalStatus == u"Menikah"_s ? u"1"_s : maritalStatus == u"Single"_s ? u"2"_s : u"3"_s)},
        {"nik_passport_pasangan", q(StripSeparators(columnText(v, "no_identitas_suami_atau_istri")))},
        {"nama_pasangan", q(spouse)},
        {"tanggal_lahir_pasangan", IsBlank(spouse) ? u"'1900-01-01'"_s : date(v, "tgl_lahir_suami_atau_istri")},
        {"perjanjian_pisah_harta", q(orDefault(columnText(v, "janji_pisah_harta"), u"T"_s))},
        {"melanggar_bmpk", q(orDefault(columnText(v, "langgar_bmpk"), u"T"_s))},
        {"melampaui_bmpk", q(orDefault(columnText(v, "lampaui_bmpk"), u"T"_s))},
        {"nama_gadis_ibu_kandung", q(columnText(v, "nama_ibu_kandung"))},
        {"kode_kantor_cabang", q(officeCode(v))},
        {"operasi_data", u"'C'"_s},
    });
}

void collectBusiness(CollectionRun &run)
{
    // Kind "1" means a customer held as an individual returns false here and is skipped.
    if (!readCustomer(run, u"1"_s))
        return;
    const Query &v = *run.form().MyQTempNasabah;
    // Quotes the column text exactly as the view holds it; this collection applies no defaults for
    // blank codes.
    const auto t = [&v](const char *name) { return quoted(columnText(v, name)); };

    // The telephone is the area code and number joined with no separator, and the address is
    // alamat and alamat2 joined the same way.
    writeDebtor(run, {
        {"flag_detail", u"'D'"_s},
        {"cif", quoted(run.selection().fieldByName(u"nasabah_id"_s).asString())},
        {"no_identitas_badan_usaha", quoted(StripSeparators(columnText(v, "npwp")))},
        {"nama_badan_usaha", t("nama_nasabah")},
        {"kode_jenis_badan_usaha", t("status_gelar")},
        {"tempat_pendirian", t("tempat_badan_usaha")},
        {"no_akte_pendirian", t("no_akte_awal")},
        {"tanggal_akte_pendirian", date(v, "tgl_akte_awal")},
        {"no_akte_perubahan_terakhir", t("no_akte_perubahan_terakhir")},
        {"tanggal_akte_perubahan_terakhir", date(v, "tgl_akte_perubahan_terakhir")},
        {"telepon", quoted(columnText(v, "kode_area") + columnText(v, "telpon"))},
        // The mobile number comes only from report files read back.
        {"telp_seluler", QString()},
        {"alamat_email", t("email")},
        {"alamat", quoted(columnText(v, "alamat") + columnText(v, "alamat2"))},
        {"kelurahan", t("desa")},
        {"kecamatan", t("kecamatan")},
        {"kode_sandi_dati2", t("kota_kab")},
        {"kode_pos", t("kodepos")},
        {"kode_negara_domisili", t("tavo_kode_negara")},
        {"kode_bidang_usaha", t("tavo_kode_bidang_usaha")},
        {"kode_hub_ljk", t("tavo_kode_hub_ljk")},
        {"melanggar_bmpk", t("langgar_bmpk")},
        {"melampaui_bmpk", t("lampaui_bmpk")},
        {"go_public", t("go_public")},
        {"kode_golongan_debitur", t("tavo_kode_gol_debitur")},
        {"peringkat_rating", t("rating_debitur")},
        {"lembaga_pemeringkat_rating", t("lembaga_rating")},
        {"tanggal_pemeringkatan", date(v, "tgl_pemeringkat")},
        {"nama_group_debitur", t("group_debitur")},
        {"kode_kantor_cabang", quoted(officeCode(v))},
        {"operasi_data", u"'C'"_s},
    });
}

} // namespace

CollectionSteps d01Collection()
{
    CollectionSteps steps;
    // D01 runs for the chosen office only.
    steps.office = OfficeScope::Chosen;
    steps.collect = collectIndividual;
    steps.mark = markDebtor;
    return steps;
}

CollectionSteps d02Collection()
{
    CollectionSteps steps;
    // D02 runs over all offices.
    steps.office = OfficeScope::All;
    steps.collect = collectBusiness;
    steps.mark = markDebtor;
    // Only the D02 steps set this flag.
    steps.activatesMainForm = true;
    return steps;
}

} // namespace segments
