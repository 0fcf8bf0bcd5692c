/*
 * Tests for ExportFieldRules, which turns one database row of a named table into pipe-separated
 * export fields and reads such fields back. Each test builds the rules from a table name and a
 * typed column layout, feeds rows as byte values with NULL flags, and compares the output of
 * fields(), record(), fieldCount() or readBack(). columnsOf and valuesOf turn a Layout and a
 * name-keyed Given map into the rules' inputs in layout order, and check compares only the named
 * fields by column position. Loan rows start from ordinaryLoan and are changed through loanWith;
 * writtenAndReadBack writes a row and reads it back through a map-backed KeyForm.
 */
#include "report/ExportFieldRules.h"

#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Qt::StringLiterals;
using platform::db::FieldInfo;
using platform::db::FieldKind;
using report::ExportFieldRules;
using report::ExportValue;

// Lets gtest print a QString in a failed expectation as quoted UTF-8 text instead of raw object
// bytes.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// One- and two-letter kinds keep the layouts in table form; the kind decides the conversion, e.g.
// a D value "2024-01-15" is exported as "20240115" and a DT value "2024-05-31 07:08:09" as
// "05/31/2024 07:08:09".
constexpr FieldKind T = FieldKind::Text, I = FieldKind::Integer, F = FieldKind::Float, D = FieldKind::Date,
                    DT = FieldKind::DateTime;

// One column of a layout: its name as the rules will match it, and its kind.
struct Col
{
    const char *name;
    FieldKind kind;
};
using Layout = std::vector<Col>;

// A row by column name; a column not named is NULL, and so is one given nullptr.
using Given = std::map<std::string, const char *>;
using Expected = std::map<std::string, const char *>;

// One scenario: its name for SCOPED_TRACE, a partial row, and the only fields to compare; fields
// not listed are not checked.
struct Case
{
    const char *what;
    Given row;
    Expected fields;
};

// Builds the rules' column list in layout order, with the name read as Latin-1 and the middle
// FieldInfo member left default.
std::vector<FieldInfo> columnsOf(const Layout &layout)
{
    std::vector<FieldInfo> columns;
    for (const Col &c : layout)
        columns.push_back(FieldInfo{QString::fromLatin1(c.name), {}, c.kind});
    return columns;
}

// Gives one ExportValue per layout column, in layout order, so the values line up with columnsOf;
// names in the map that are not in the layout are ignored. A non-null value is a view over the C
// string up to its terminating zero, so the Given map must outlive the returned values.
std::vector<ExportValue> valuesOf(const Layout &layout, const Given &given)
{
    std::vector<ExportValue> values;
    for (const Col &c : layout) {
        const auto it = given.find(c.name);
        // Both a left-out column and a nullptr value become NULL with empty bytes.
        if (it == given.end() || !it->second)
            values.push_back({{}, true});
        else
            values.push_back({QByteArrayView(it->second), false});
    }
    return values;
}

// Expected fields are named by column; the layouts keep any left-out column last, so a
// column's field has the column's position.
void check(const char *table, const Layout &layout, const std::vector<Case> &cases)
{
    // The rules are built once per table and reused for every case, so the table name alone picks
    // the segment's rules.
    const ExportFieldRules rules(QString::fromLatin1(table), columnsOf(layout));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList fields = rules.fields(valuesOf(layout, c.row));
        for (const auto &[name, text] : c.fields) {
            size_t index = 0;
            // Linear search for the expected name; a name missing from the layout ends at
            // layout.size(), which is never below fields.size() here, so the assert below fails
            // for it. Example: naming last_update for kF01Layout gives index 48 while the record
            // has 48 fields.
            while (index < layout.size() && name != layout[index].name)
                ++index;
            // ASSERT_LT returns from check, so the remaining cases of this call are skipped after
            // a failure.
            ASSERT_LT(index, size_t(fields.size())) << name;
            EXPECT_EQ(fields[qsizetype(index)], QString::fromUtf8(text)) << name;
        }
    }
}

// Column order of the credit facility table: 49 columns with last_update last, so the 48 exported
// fields keep the positions of the first 48 columns and check can match by index.
const Layout kF01Layout = {
    {"flag_detail", T},
    {"no_rekening", T},
    {"cif", T},
    {"kode_sifat_kredit", T},
    {"kode_jenis_kredit", T},
    {"kode_skim", T},
    {"no_akad_awal", T},
    {"tanggal_akad_awal", D},
    {"no_akad_akhir", T},
    {"tanggal_akad_akhir", D},
    {"baru_perpanjangan", I},
    {"tanggal_awal_kredit", D},
    {"tanggal_mulai", D},
    {"tanggal_jatuh_tempo", D},
    {"kode_kategori_debitur", T},
    {"kode_jenis_penggunaan", T},
    {"kode_orientasi_penggunaan", T},
    {"kode_sektor_ekonomi", T},
    {"kode_kab_kota", T},
    {"nilai_proyek", F},
    {"kode_valuta", T},
    {"prosentase_suku_bunga", F},
    {"jenis_suku_bunga", T},
    {"kredit_program_pemerintah", T},
    {"takeover_dari", T},
    {"sumber_dana", T},
    {"plafon_awal", F},
    {"plafon", F},
    {"realisasi_atau_pencairan_bulan_berjalan", F},
    {"denda", F},
    {"baki_debet", F},
    {"nilai_dalam_mata_uang_asal", F},
    {"kode_kolektibilitas", T},
    {"tanggal_macet", D},
    {"kode_sebab_macet", T},
    {"tunggakan_pokok", F},
    {"tunggakan_bunga", F},
    {"jumlah_hari_tunggakan", F},
    {"frekuensi_tunggakan", F},
    {"frekuensi_restrukturisasi", F},
    {"tanggal_restrukturisasi_awal", D},
    {"tanggal_restrukturisasi_akhir", D},
    {"kode_cara_restrukturisasi_awal", T},
    {"kode_kondisi", T},
    {"tanggal_kondisi", D},
    {"keterangan", T},
    {"kode_kantor_cabang", T},
    {"operasi_data", T},
    {"last_update", DT},
};

// An ordinary outstanding loan as the collection writes it.
Given ordinaryLoan()
{
    // Every kF01Layout column is given; the two restructuring dates are NULL, some text columns
    // are empty strings rather than NULL, and tanggal_macet holds "1900-01-01", which the export
    // writes as empty.
    return {
        {"flag_detail", "D"},
        {"no_rekening", "001.02-0003/24"},
        {"cif", "0001 234"},
        {"kode_sifat_kredit", "9"},
        {"kode_jenis_kredit", "05"},
        {"kode_skim", "00"},
        {"no_akad_awal", "001.02-0003/24"},
        {"tanggal_akad_awal", "2024-01-15"},
        {"no_akad_akhir", "001.02-0003/24"},
        {"tanggal_akad_akhir", "2024-01-15"},
        {"baru_perpanjangan", "0"},
        {"tanggal_awal_kredit", "2024-01-15"},
        {"tanggal_mulai", "2024-01-15"},
        {"tanggal_jatuh_tempo", "2026-01-15"},
        {"kode_kategori_debitur", "99"},
        {"kode_jenis_penggunaan", "1"},
        {"kode_orientasi_penggunaan", "3"},
        {"kode_sektor_ekonomi", "009000"},
        {"kode_kab_kota", "0102"},
        {"nilai_proyek", "25000000.00"},
        {"kode_valuta", "IDR"},
        {"prosentase_suku_bunga", "18.7500"},
        {"jenis_suku_bunga", "9"},
        {"kredit_program_pemerintah", "001"},
        {"takeover_dari", ""},
        {"sumber_dana", "718305"},
        {"plafon_awal", "25000000.00"},
        {"plafon", "25000000.00"},
        {"realisasi_atau_pencairan_bulan_berjalan", "0.00"},
        {"denda", "12500.50"},
        {"baki_debet", "20833333.33"},
        {"nilai_dalam_mata_uang_asal", "0.00"},
        {"kode_kolektibilitas", "1"},
        {"tanggal_macet", "1900-01-01"},
        {"kode_sebab_macet", "99"},
        {"tunggakan_pokok", "0.00"},
        {"tunggakan_bunga", "0.00"},
        {"jumlah_hari_tunggakan", "0"},
        {"frekuensi_tunggakan", "0"},
        {"frekuensi_restrukturisasi", "0"},
        {"tanggal_restrukturisasi_awal", nullptr},
        {"tanggal_restrukturisasi_akhir", nullptr},
        {"kode_cara_restrukturisasi_awal", ""},
        {"kode_kondisi", "00"},
        {"tanggal_kondisi", "2024-01-15"},
        {"keterangan", ""},
        {"kode_kantor_cabang", "001"},
        {"operasi_data", "C"},
        {"last_update", "2024-05-31 17:02:11"},
    };
}

// Overrides entries of ordinaryLoan; a nullptr value makes that column NULL.
Given loanWith(std::initializer_list<std::pair<const std::string, const char *>> changes)
{
    Given row = ordinaryLoan();
    for (const auto &[name, value] : changes)
        row[name] = value;
    return row;
}

} // namespace

// Individual debtors: a NULL tanggal_lahir becomes "18991230", but tanggal_lahir_pasangan given as
// NULL, "1899-12-30" or "0000-00-00" becomes empty. A blank or NULL kode_bidang_usaha becomes
// "000001". cif, telepon and no_hp lose dots, dashes, slashes, spaces and line breaks but keep
// parentheses, while nik_passport is left as is. F values use the general format ("12.00" gives
// "12"), and a NULL F value is empty.
TEST(ExportFieldRules, IndividualDebtors)
{
    const Layout layout = {
        {"flag_detail", T},  {"cif", T},
        {"nik_passport", T}, {"nama", T},
        {"tanggal_lahir", D}, {"telepon", T},
        {"no_hp", T},        {"kode_bidang_usaha", T},
        {"penghasilan_kotor", F}, {"jumlah_tanggungan", F},
        {"tanggal_lahir_pasangan", D}, {"kode_kantor_cabang", T},
    };
    check("tavo_debitur_individu", layout,
          {
              {"spouse birth date NULL, debtor birth date NULL",
               {{"tanggal_lahir_pasangan", nullptr}, {"tanggal_lahir", nullptr}},
               {{"tanggal_lahir_pasangan", ""}, {"tanggal_lahir", "18991230"}}},
              {"spouse birth date day zero", {{"tanggal_lahir_pasangan", "1899-12-30"}}, {{"tanggal_lahir_pasangan", ""}}},
              {"spouse birth date zero date", {{"tanggal_lahir_pasangan", "0000-00-00"}}, {{"tanggal_lahir_pasangan", ""}}},
              {"dates set",
               {{"tanggal_lahir_pasangan", "1980-02-29"}, {"tanggal_lahir", "2001-07-04"}},
               {{"tanggal_lahir_pasangan", "19800229"}, {"tanggal_lahir", "20010704"}}},
              {"business field of spaces", {{"kode_bidang_usaha", "   "}}, {{"kode_bidang_usaha", "000001"}}},
              {"business field NULL", {}, {{"kode_bidang_usaha", "000001"}}},
              {"business field set", {{"kode_bidang_usaha", "009000"}}, {{"kode_bidang_usaha", "009000"}}},
              {"numbers cleaned",
               {{"cif", "01.234-56/7 8"}, {"telepon", "(0361) 123-456"}, {"no_hp", "0812 3456\r\n7890"}},
               {{"cif", "012345678"}, {"telepon", "(0361)123456"}, {"no_hp", "081234567890"}}},
              {"identity number not cleaned in this segment", {{"nik_passport", "51.71-01"}}, {{"nik_passport", "51.71-01"}}},
              {"separator and line break as blanks", {{"nama", "I Made|Wayan\r\nBagus"}}, {{"nama", "I Made Wayan  Bagus"}}},
              {"numbers in general format",
               {{"penghasilan_kotor", "1500000.50"}, {"jumlah_tanggungan", "3"}},
               {{"penghasilan_kotor", "1500000.5"}, {"jumlah_tanggungan", "3"}}},
              {"whole decimal and NULL number",
               {{"penghasilan_kotor", "12.00"}, {"jumlah_tanggungan", nullptr}},
               {{"penghasilan_kotor", "12"}, {"jumlah_tanggungan", ""}}},
              {"text NULL", {{"nama", nullptr}, {"kode_kantor_cabang", "001"}}, {{"nama", ""}, {"kode_kantor_cabang", "001"}}},
          });
}

// Business debtors: cif and telepon are cleaned but telp_seluler is not, a NULL date is
// "18991230", and unlike individual debtors a blank kode_bidang_usaha stays blank.
TEST(ExportFieldRules, BusinessDebtors)
{
    const Layout layout = {
        {"flag_detail", T}, {"cif", T}, {"no_identitas_badan_usaha", T}, {"tanggal_akte_pendirian", D},
        {"telepon", T},     {"telp_seluler", T}, {"kode_bidang_usaha", T},
    };
    check("tavo_debitur_badan_usaha", layout,
          {
              {"cif and telephone cleaned, mobile not",
               {{"cif", "02.001"}, {"telepon", "0361-22 33"}, {"telp_seluler", "0812-345 678"}},
               {{"cif", "02001"}, {"telepon", "03612233"}, {"telp_seluler", "0812-345 678"}}},
              {"dates, NULL as day zero",
               {{"tanggal_akte_pendirian", nullptr}},
               {{"tanggal_akte_pendirian", "18991230"}}},
              {"blank business field stays blank", {{"kode_bidang_usaha", "  "}}, {{"kode_bidang_usaha", "  "}}},
          });
}

// Credit facility field rules, traced on ordinaryLoan. prosentase_suku_bunga keeps only its whole
// part ("18.7500" gives "18", not 19). A zero nilai_dalam_mata_uang_asal, a "1900-01-01"
// tanggal_macet, a tanggal_kondisi under kode_kondisi 00, and restructuring dates while
// frekuensi_restrukturisasi is 0 are all written empty. Condition 07 forces collectibility 1 and
// zeroes the amounts and days. Arrears of exactly 1.00 + 2.00 = 3 zero jumlah_hari_tunggakan,
// while 1.50 + 2.00 = 3.5 keeps 45.
TEST(ExportFieldRules, CreditFacilities)
{
    check("tavo_kredit", kF01Layout,
          {
              {"ordinary loan",
               ordinaryLoan(),
               {{"no_rekening", "00102000324"},
                {"cif", "0001234"},
                {"no_akad_awal", "00102000324"},
                {"tanggal_jatuh_tempo", "20260115"},
                {"tanggal_macet", ""},
                {"kode_sebab_macet", "99"},
                {"tanggal_kondisi", ""},
                {"prosentase_suku_bunga", "18"},
                {"nilai_dalam_mata_uang_asal", ""},
                {"tanggal_restrukturisasi_awal", ""},
                {"denda", "12500.5"},
                {"baki_debet", "20833333.33"}}},
              {"migrated (condition 07)",
               loanWith({{"kode_kondisi", "07"},
                         {"kode_kolektibilitas", "5"},
                         {"tanggal_macet", "2024-02-10"},
                         {"kode_sebab_macet", "01"},
                         {"baki_debet", "1000000.00"},
                         {"tunggakan_pokok", "500000.00"},
                         {"tunggakan_bunga", "25000.00"},
                         {"jumlah_hari_tunggakan", "45"},
                         {"tanggal_kondisi", "2024-05-20"}}),
               {{"kode_kolektibilitas", "1"},
                {"kode_sebab_macet", ""},
                {"tanggal_macet", ""},
                {"baki_debet", "0"},
                {"tunggakan_pokok", "0"},
                {"tunggakan_bunga", "0"},
                {"jumlah_hari_tunggakan", "0"},
                {"tanggal_kondisi", "20240520"}}},
              {"arrears summing to 3",
               loanWith({{"tunggakan_pokok", "1.00"}, {"tunggakan_bunga", "2.00"}, {"jumlah_hari_tunggakan", "45"}}),
               {{"jumlah_hari_tunggakan", "0"}, {"tunggakan_pokok", "1"}, {"tunggakan_bunga", "2"}}},
              {"no arrears, days kept",
               loanWith({{"jumlah_hari_tunggakan", "45"}}),
               {{"jumlah_hari_tunggakan", "45"}}},
              {"arrears other than 3",
               loanWith({{"tunggakan_pokok", "1.50"}, {"tunggakan_bunga", "2.00"}, {"jumlah_hari_tunggakan", "45"}}),
               {{"jumlah_hari_tunggakan", "45"}}},
              {"collectibility 4 with a default date",
               loanWith({{"kode_kolektibilitas", "4"}, {"tanggal_macet", "2024-02-10"}}),
               {{"tanggal_macet", ""}, {"kode_kolektibilitas", "4"}}},
              {"collectibility 5 with a default date",
               loanWith({{"kode_kolektibilitas", "5"}, {"tanggal_macet", "2024-02-10"}}),
               {{"tanggal_macet", "20240210"}}},
              {"restructuring count 0 with stored dates",
               loanWith({{"tanggal_restrukturisasi_awal", "2023-03-01"}, {"tanggal_restrukturisasi_akhir", "2023-09-01"}}),
               {{"tanggal_restrukturisasi_awal", ""}, {"tanggal_restrukturisasi_akhir", ""}}},
              {"restructured once",
               loanWith({{"frekuensi_restrukturisasi", "1"},
                         {"tanggal_restrukturisasi_awal", "2023-03-01"},
                         {"tanggal_restrukturisasi_akhir", nullptr}}),
               {{"tanggal_restrukturisasi_awal", "20230301"}, {"tanggal_restrukturisasi_akhir", "18991230"}}},
              {"paid off: condition date written",
               loanWith({{"kode_kondisi", "02"}, {"tanggal_kondisi", "2024-05-03"}}),
               {{"tanggal_kondisi", "20240503"}}},
              {"credit kind 99 has no maturity",
               loanWith({{"kode_jenis_kredit", "99"}}),
               {{"tanggal_jatuh_tempo", ""}}},
              {"use code 3 has no project value",
               loanWith({{"kode_jenis_penggunaan", "3"}}),
               {{"nilai_proyek", ""}}},
              {"foreign currency value",
               loanWith({{"nilai_dalam_mata_uang_asal", "1250.25"}}),
               {{"nilai_dalam_mata_uang_asal", "1250.25"}}},
              {"interest rate NULL",
               loanWith({{"prosentase_suku_bunga", nullptr}}),
               {{"prosentase_suku_bunga", "0"}}},
              {"remark with separator and line breaks as blanks",
               loanWith({{"keterangan", "\na|b\r\nc\r"}}),
               {{"keterangan", " a b  c "}}},
          });
}

// fieldCount leaves out last_update, 49 - 1 = 48, and record joins those 48 fields with 47
// separators, with F amounts such as "25000000.00" written as "25000000".
TEST(ExportFieldRules, CreditFacilityRecordLeavesOutLastUpdate)
{
    const ExportFieldRules rules(u"tavo_kredit"_s, columnsOf(kF01Layout));
    EXPECT_EQ(rules.fieldCount(), int(kF01Layout.size()) - 1);
    const QString record = rules.record(valuesOf(kF01Layout, ordinaryLoan()));
    EXPECT_EQ(record,
              u"D|00102000324|0001234|9|05|00|00102000324|20240115|00102000324|20240115|0|20240115|20240115|"
              u"20260115|99|1|3|009000|0102|25000000|IDR|18|9|001||718305|25000000|25000000|0|12500.5|"
              u"20833333.33||1||99|0|0|0|0|0||||00|||001|C"_s);
    EXPECT_EQ(record.count(u'|'), int(kF01Layout.size()) - 2);
}

// kode_kolektibilitas and kode_jenis_penggunaan are compared as numbers by the credit rules, so a
// letter in either makes record throw DbError instead of writing a field.
TEST(ExportFieldRules, CreditFacilityValueThatIsNoNumberEndsTheExport)
{
    const ExportFieldRules rules(u"tavo_kredit"_s, columnsOf(kF01Layout));
    EXPECT_THROW(rules.record(valuesOf(kF01Layout, loanWith({{"kode_kolektibilitas", "X"}}))), platform::db::DbError);
    EXPECT_THROW(rules.record(valuesOf(kF01Layout, loanWith({{"kode_jenis_penggunaan", "A"}}))), platform::db::DbError);
}

// Collateral: an independent value of 0 empties that value, the appraiser name and the valuation
// date, while a nonzero value keeps all three, with the value as a whole number. The pari passu
// share is kept only when status_paripasu is exactly "Y"; "y" empties it. The register code,
// account and cif are cleaned but the owner name is not, and a NULL binding date is "18991230"
// while a NULL nilai_agunan is empty.
TEST(ExportFieldRules, Collateral)
{
    const Layout layout = {
        {"flag_detail", T},
        {"kode_register_agunan", T},
        {"no_rekening", T},
        {"cif", T},
        {"nama_pemilik_agunan", T},
        {"tanggal_pengikatan", D},
        {"nilai_agunan", F},
        {"nilai_agunan_penilai_independen", F},
        {"nama_penilai_independen", T},
        {"tanggal_penilaian_independen", D},
        {"status_paripasu", T},
        {"prosentase_paripasu", F},
    };
    check("tavo_agunan", layout,
          {
              {"not independently valued",
               {{"nilai_agunan_penilai_independen", "0.00"},
                {"nama_penilai_independen", "KJPP Bali"},
                {"tanggal_penilaian_independen", "2024-01-02"}},
               {{"nilai_agunan_penilai_independen", ""},
                {"nama_penilai_independen", ""},
                {"tanggal_penilaian_independen", ""}}},
              {"independently valued",
               {{"nilai_agunan_penilai_independen", "150000000.00"},
                {"nama_penilai_independen", "KJPP Bali"},
                {"tanggal_penilaian_independen", "2024-01-02"}},
               {{"nilai_agunan_penilai_independen", "150000000"},
                {"nama_penilai_independen", "KJPP Bali"},
                {"tanggal_penilaian_independen", "20240102"}}},
              {"lower-case paripasu flag", {{"status_paripasu", "y"}, {"prosentase_paripasu", "50.0000"}},
               {{"prosentase_paripasu", ""}}},
              {"paripasu", {{"status_paripasu", "Y"}, {"prosentase_paripasu", "50.0000"}},
               {{"prosentase_paripasu", "50"}}},
              {"keys cleaned, owner not",
               {{"kode_register_agunan", "AG-001/2024"}, {"no_rekening", "001.02"}, {"cif", "12 34"},
                {"nama_pemilik_agunan", "I. Made, S.E."}},
               {{"kode_register_agunan", "AG0012024"}, {"no_rekening", "00102"}, {"cif", "1234"},
                {"nama_pemilik_agunan", "I. Made, S.E."}}},
              {"binding date NULL", {}, {{"tanggal_pengikatan", "18991230"}, {"nilai_agunan", ""}}},
          });
}

// Three small segments: a guarantor share of "0.0000" is empty and "25.5000" becomes "25.5";
// pangsa_kepemilikan is a T column, so "25.50" passes unchanged; a negative amount "-250.00"
// becomes "-250".
TEST(ExportFieldRules, GuarantorsManagersAndStatements)
{
    check("tavo_penjamin",
          {{"flag_detail", T}, {"no_identitas_penjamin", T}, {"no_rekening", T}, {"cif", T},
           {"nama_sesuai_identitas", T}, {"prosentase_penjamin", F}},
          {
              {"cleaned identity, no share",
               {{"no_identitas_penjamin", "5171.0101-8/9"}, {"nama_sesuai_identitas", "A.B. Cd"},
                {"prosentase_penjamin", "0.0000"}},
               {{"no_identitas_penjamin", "5171010189"}, {"nama_sesuai_identitas", "A.B. Cd"},
                {"prosentase_penjamin", ""}}},
              {"share", {{"prosentase_penjamin", "25.5000"}}, {{"prosentase_penjamin", "25.5"}}},
          });
    check("tavo_pengurus",
          {{"flag_detail", T}, {"nomor_identitas", T}, {"cif", T}, {"nama_pengurus", T}, {"pangsa_kepemilikan", T}},
          {
              {"identity and cif cleaned",
               {{"nomor_identitas", "5171.01-01"}, {"cif", "02.001"}, {"nama_pengurus", "Ir. I Ketut"},
                {"pangsa_kepemilikan", "25.50"}},
               {{"nomor_identitas", "51710101"}, {"cif", "02001"}, {"nama_pengurus", "Ir. I Ketut"},
                {"pangsa_kepemilikan", "25.50"}}},
          });
    check("tavo_laporan_keuangan_debitur",
          {{"flag_detail", T}, {"cif", T}, {"posisi_laporan_keuangan_tahunan", T}, {"aset", F}, {"ekuitas", F}},
          {
              {"cif cleaned, amounts general",
               {{"cif", "02.001"}, {"posisi_laporan_keuangan_tahunan", "202312"}, {"aset", "1234567.80"},
                {"ekuitas", "-250.00"}},
               {{"cif", "02001"}, {"posisi_laporan_keuangan_tahunan", "202312"}, {"aset", "1234567.8"},
                {"ekuitas", "-250"}}},
          });
}

// One layout and row through four tables: the join-account table cleans keys and writes numbers in
// general format, tavo_fasilitas_lainnya only changes dates, and any other name rounds numbers to
// whole values and keeps last_update as a field.
TEST(ExportFieldRules, JointAccountsOtherFacilitiesAndOtherTables)
{
    const Layout layout = {
        {"flag_detail", T}, {"no_rekening", T}, {"cif", T}, {"no_akad_akhir", T}, {"tanggal_mulai", D},
        {"prosentase_suku_bunga", F}, {"baki_debet", F}, {"last_update", DT},
    };
    const Given row = {{"flag_detail", "D"}, {"no_rekening", "01.02"}, {"cif", "9-9"}, {"no_akad_akhir", "K/1"},
                       {"tanggal_mulai", nullptr}, {"prosentase_suku_bunga", "12.75"}, {"baki_debet", "-2.5"},
                       {"last_update", "2024-05-31 07:08:09"}};
    check("tavo_kredit_join_account", layout,
          {{"keys cleaned, numbers general",
            row,
            {{"no_rekening", "0102"}, {"cif", "99"}, {"no_akad_akhir", "K1"}, {"tanggal_mulai", "18991230"},
             {"prosentase_suku_bunga", "12.75"}, {"baki_debet", "-2.5"}, {"last_update", "05/31/2024 07:08:09"}}}});
    check("tavo_fasilitas_lainnya", layout,
          {{"only dates have a rule",
            row,
            {{"no_rekening", "01.02"}, {"tanggal_mulai", "18991230"}, {"prosentase_suku_bunga", "12.75"}}}});
    // The segment is told by its table's exact name: an upper-case name is some other table.
    for (const char *table : {"tavo_lain", "TAVO_KREDIT"}) {
        // Rounding goes half away from zero (12.75 gives 13, -2.5 gives -3), -0.40 gives "0"
        // without a sign, and a NULL number is "0" here, unlike the empty field in the named
        // segments.
        check(table, layout,
              {{"numbers whole, nothing cleaned, nothing left out",
                row,
                {{"no_rekening", "01.02"}, {"prosentase_suku_bunga", "13"}, {"baki_debet", "-3"},
                 {"last_update", "05/31/2024 07:08:09"}}},
               {"rounding keeps no negative zero", {{"baki_debet", "-0.40"}}, {{"baki_debet", "0"}}},
               {"NULL number is 0", {{"baki_debet", nullptr}}, {{"baki_debet", "0"}}}});
    }
}

// Column names are matched without regard to case: KODE_KONDISI 07 zeroes Baki_Debet "9.5",
// No_Rekening "1.2" is cleaned to "12", and LAST_UPDATE is left out, so four fields remain.
TEST(ExportFieldRules, ColumnNamesMatchWithoutRegardToCase)
{
    const Layout layout = {{"FLAG_DETAIL", T}, {"No_Rekening", T}, {"KODE_KONDISI", T}, {"Baki_Debet", F},
                           {"LAST_UPDATE", DT}};
    const ExportFieldRules rules(u"tavo_kredit"_s, columnsOf(layout));
    const QStringList fields = rules.fields(valuesOf(
        layout, {{"FLAG_DETAIL", "D"}, {"No_Rekening", "1.2"}, {"KODE_KONDISI", "07"}, {"Baki_Debet", "9.5"},
                 {"LAST_UPDATE", "2024-05-31 00:00:00"}}));
    EXPECT_EQ(fields, (QStringList{u"D"_s, u"12"_s, u"07"_s, u"0"_s}));
}

// How record joins fields: empty fields still get their separators, and a '|' or each CR and LF
// inside a value becomes a blank.
TEST(ExportFieldRules, RecordSeparatorsFollowTheBlankRule)
{
    // No column besides flag_detail has a rule in tavo_lain, so the values pass through unchanged.
    const Layout layout = {{"flag_detail", T}, {"a", T}, {"b", T}, {"c", T}};
    const ExportFieldRules rules(u"tavo_lain"_s, columnsOf(layout));
    const struct {
        Given row;
        const char16_t *record;
    } cases[] = {
        {{{"flag_detail", "D"}, {"a", ""}, {"b", " "}, {"c", "x"}}, u"D|| |x"},
        {{{"flag_detail", "D"}}, u"D|||"},
        // A separator or line break inside a value adds no field and no line.
        {{{"flag_detail", "D"}, {"a", "x|y"}, {"b", "1\r\n2"}}, u"D|x y|1  2|"},
        // While the record is blank no separator goes in front of a value.
        {{{"flag_detail", " "}, {"a", nullptr}, {"b", "x"}, {"c", "y"}}, u" x|y"},
    };
    // Trace of the last case: " " stays blank after the NULL a, so "x" is appended with no
    // separator giving " x", and only then does "|y" follow.
    for (const auto &c : cases)
        EXPECT_EQ(rules.record(valuesOf(layout, c.row)), QString::fromUtf16(c.record));
}

namespace {

// A row written as its record and read back: each column's value by name, NULL as "null". The
// cleaned keys the form list holds are found in that form.
struct ReadBack
{
    // Each read-back value under its column's name, with NULL stored as "null" so it can be told
    // apart from an empty text.
    std::map<std::string, QString> values;
    // Cleaned keys for which the KeyForm gave no stored form, as readBack reports them.
    QStringList unknown;
};

// Writes the row with fields(), reads it back with readBack(), and files each value under
// layout[i].name; this relies on readBack returning one value per exported column in layout order,
// so for tavo_kredit last_update gets no entry.
ReadBack writtenAndReadBack(const char *table, const Layout &layout, const Given &row,
                            const std::map<QString, QString> &forms = {})
{
    const ExportFieldRules rules(QString::fromLatin1(table), columnsOf(layout));
    // Ignores the key kind and answers by cleaned text alone; a text not in forms gives nullopt,
    // which readBack adds to unknown. The lambda holds forms by reference, and forms outlives the
    // readBack call.
    const report::KeyForm keyForm = [&forms](report::KeyKind, const QString &cleaned) -> std::optional<QString> {
        const auto it = forms.find(cleaned);
        return it == forms.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    ReadBack back;
    const std::vector<report::ReadBackValue> values =
        rules.readBack(rules.fields(valuesOf(layout, row)), keyForm, &back.unknown);
    for (size_t i = 0; i < values.size(); ++i)
        back.values[layout[i].name] = values[i].isNull ? u"null"_s : values[i].text;
    return back;
}

} // namespace

// Reading back: a cleaned cif found in the forms map comes back in its stored form, while a
// cleaned telepon has no lookup and stays cleaned. Text keeps its blanks, and F values come back
// in general format. A written "18991230" birth date stays as it is, but an empty spouse birth
// date comes back as "1899-12-30" and a spouse date "1900-01-01" round-trips as "19000101". A cif
// with no stored form, "99", is listed in unknown.
TEST(ExportFieldRules, ARecordReadBackGivesWhatTheCollectionsStore)
{
    const Layout d01 = {{"flag_detail", T}, {"cif", T}, {"alamat", T}, {"telepon", T}, {"penghasilan_kotor", F},
                        {"tanggal_lahir", D}, {"tanggal_lahir_pasangan", D}};
    ReadBack back = writtenAndReadBack("tavo_debitur_individu", d01,
                                       {{"flag_detail", "D"}, {"cif", "01.0003"}, {"alamat", " JL. A  "},
                                        {"telepon", "0251-8"}, {"penghasilan_kotor", "12.50"}},
                                       {{u"010003"_s, u"01.0003"_s}});
    EXPECT_EQ(back.values["cif"], u"01.0003"_s);
    EXPECT_EQ(back.values["alamat"], u" JL. A  "_s) << "a text keeps its blanks";
    EXPECT_EQ(back.values["telepon"], u"02518"_s) << "no key: it stays cleaned";
    EXPECT_EQ(back.values["penghasilan_kotor"], u"12.5"_s);
    EXPECT_EQ(back.values["tanggal_lahir"], u"18991230"_s);
    EXPECT_EQ(back.values["tanggal_lahir_pasangan"], u"1899-12-30"_s) << "a spouse without a birth date";
    EXPECT_TRUE(back.unknown.isEmpty());
    back = writtenAndReadBack("tavo_debitur_individu", d01, {{"cif", "9-9"}, {"tanggal_lahir_pasangan", "1900-01-01"}});
    EXPECT_EQ(back.values["tanggal_lahir_pasangan"], u"19000101"_s) << "no spouse";
    EXPECT_EQ(back.values["cif"], u"99"_s);
    EXPECT_EQ(back.unknown, QStringList{u"99"_s});

    // The ordinary loan: no loss, condition 00, never restructured, nothing in another currency.
    back = writtenAndReadBack("tavo_kredit", kF01Layout, ordinaryLoan(),
                              {{u"001020003/24"_s.remove(u'/'), u"001.02-0003/24"_s}});
    EXPECT_EQ(back.values.size(), kF01Layout.size() - 1) << "last_update is no field";
    for (const char *key : {"no_rekening", "no_akad_awal", "no_akad_akhir"})
        EXPECT_EQ(back.values[key], u"001.02-0003/24"_s) << key;
    EXPECT_EQ(back.unknown, QStringList{u"0001234"_s});
    // Fields written empty come back by their rule: tanggal_macet and tanggal_kondisi as NULL,
    // restructuring dates as "1900-01-01", and the empty foreign-currency value as "0".
    const std::map<std::string, QString> loan = {
        {"tanggal_macet", u"null"_s},
        {"kode_sebab_macet", u"99"_s},
        {"tanggal_kondisi", u"null"_s},
        {"tanggal_restrukturisasi_awal", u"1900-01-01"_s},
        {"tanggal_restrukturisasi_akhir", u"1900-01-01"_s},
        {"nilai_dalam_mata_uang_asal", u"0"_s},
        {"tanggal_jatuh_tempo", u"20260115"_s},
        {"prosentase_suku_bunga", u"18"_s},
        {"kode_cara_restrukturisasi_awal", u""_s},
    };
    for (const auto &[name, value] : loan)
        EXPECT_EQ(back.values[name], value) << name;
    // Condition 07 reads kode_sebab_macet back as NULL, credit kind 99 reads the maturity date
    // back as NULL, and use code 3 reads the project value back as "0".
    back = writtenAndReadBack("tavo_kredit", kF01Layout,
                              loanWith({{"kode_kondisi", "07"}, {"kode_jenis_kredit", "99"},
                                        {"kode_jenis_penggunaan", "3"}}));
    EXPECT_EQ(back.values["kode_sebab_macet"], u"null"_s) << "migrated";
    EXPECT_EQ(back.values["tanggal_jatuh_tempo"], u"null"_s) << "kind 99";
    EXPECT_EQ(back.values["nilai_proyek"], u"0"_s) << "use 3";
    EXPECT_EQ(back.values["tanggal_kondisi"], u"20240115"_s) << "a migrated loan's date is written";

    // Collateral: without an independent valuation the appraiser is "NA"; with one, an
    // appraiser left empty stays empty. No pari passu share unless the flag says so.
    const Layout a01 = {{"flag_detail", T}, {"nilai_agunan_penilai_independen", F}, {"nama_penilai_independen", T},
                        {"tanggal_penilaian_independen", D}, {"status_paripasu", T}, {"prosentase_paripasu", F}};
    // Without an independent value the appraiser comes back as "NA" and the valuation date as
    // "1900-01-01", and without the "Y" flag the pari passu share is NULL.
    back = writtenAndReadBack("tavo_agunan", a01,
                              {{"nilai_agunan_penilai_independen", "0.00"}, {"nama_penilai_independen", "KJPP"},
                               {"tanggal_penilaian_independen", "2024-01-02"}, {"status_paripasu", "T"}});
    EXPECT_EQ(back.values["nilai_agunan_penilai_independen"], u"0"_s);
    EXPECT_EQ(back.values["nama_penilai_independen"], u"NA"_s);
    EXPECT_EQ(back.values["tanggal_penilaian_independen"], u"1900-01-01"_s);
    EXPECT_EQ(back.values["prosentase_paripasu"], u"null"_s);
    // With an independent value the empty appraiser name stays empty, and with the "Y" flag a
    // share of "0.0000" comes back as "0" rather than NULL.
    back = writtenAndReadBack("tavo_agunan", a01,
                              {{"nilai_agunan_penilai_independen", "5.00"}, {"nama_penilai_independen", ""},
                               {"status_paripasu", "Y"}, {"prosentase_paripasu", "0.0000"}});
    EXPECT_EQ(back.values["nama_penilai_independen"], u""_s);
    EXPECT_EQ(back.values["prosentase_paripasu"], u"0"_s);
}
