/*
 * Describes each of the seven segment list windows as one entry of the kLists table and looks
 * entries up by segment. An entry ties a segment to its window name, caption, working and archive
 * tables, grid query name, search key, column order, grid columns, selection rules, and the texts
 * and keys of Delete. segmentList searches the table and throws for a segment without an entry.
 * listSegments gives the seven in report order, and columnList turns an entry's column names into
 * a backquoted SQL list in the same order.
 */
#include "SegmentList.h"

#include "Columns.h"

#include <stdexcept>

using namespace Qt::StringLiterals;
using report::Segment;

namespace segments {

namespace {

// The order of each column array is the order columnList writes, so inserting or moving a name
// changes every SQL column list built from it.
constexpr const char *kD01Columns[] = {
    "flag_detail", "cif", "jenis_identitas", "nik_passport", "nama", "nama_lengkap", "kode_status_gelar",
    "jenis_kelamin", "tempat_lahir", "tanggal_lahir", "npwp", "alamat", "kelurahan", "kecamatan",
    "kode_kab_kota", "kode_pos", "telepon", "no_hp", "alamat_email", "kode_negara", "kode_pekerjaan",
    "tempat_bekerja", "kode_bidang_usaha", "alamat_perkerjaan", "penghasilan_kotor", "kode_sumber_penghasilan",
    "jumlah_tanggungan", "kode_hub_ljk", "kode_golongan_debitur", "status_perkawinan", "nik_passport_pasangan",
    "nama_pasangan", "tanggal_lahir_pasangan", "perjanjian_pisah_harta", "melanggar_bmpk", "melampaui_bmpk",
    "nama_gadis_ibu_kandung", "kode_kantor_cabang", "operasi_data",
};

constexpr const char *kD02Columns[] = {
    "flag_detail", "cif", "no_identitas_badan_usaha", "nama_badan_usaha", "kode_jenis_badan_usaha",
    "tempat_pendirian", "no_akte_pendirian", "tanggal_akte_pendirian", "no_akte_perubahan_terakhir",
    "tanggal_akte_perubahan_terakhir", "telepon", "telp_seluler", "alamat_email", "alamat", "kelurahan",
    "kecamatan", "kode_sandi_dati2", "kode_pos", "kode_negara_domisili", "kode_bidang_usaha", "kode_hub_ljk",
    "melanggar_bmpk", "melampaui_bmpk", "go_public", "kode_golongan_debitur", "peringkat_rating",
    "lembaga_pemeringkat_rating", "tanggal_pemeringkatan", "nama_group_debitur", "kode_kantor_cabang",
    "operasi_data",
};

constexpr const char *kF01Columns[] = {
    "flag_detail", "no_rekening", "cif", "kode_sifat_kredit", "kode_jenis_kredit", "kode_skim", "no_akad_awal",
    "tanggal_akad_awal", "no_akad_akhir", "tanggal_akad_akhir", "baru_perpanjangan", "tanggal_awal_kredit",
    "tanggal_mulai", "tanggal_jatuh_tempo", "kode_kategori_debitur", "kode_jenis_penggunaan",
    "kode_orientasi_penggunaan", "kode_sektor_ekonomi", "kode_kab_kota", "nilai_proyek", "kode_valuta",
    "prosentase_suku_bunga", "jenis_suku_bunga", "kredit_program_pemerintah", "takeover_dari", "sumber_dana",
    "plafon_awal", "plafon", "realisasi_atau_pencairan_bulan_berjalan", "denda", "baki_debet",
    "nilai_dalam_mata_uang_asal", "kode_kolektibilitas", "tanggal_macet", "kode_sebab_macet", "tunggakan_pokok",
    "tunggakan_bunga", "jumlah_hari_tunggakan", "frekuensi_tunggakan", "frekuensi_restrukturisasi",
    "tanggal_restrukturisasi_awal", "tanggal_restrukturisasi_akhir", "kode_cara_restrukturisasi_awal",
    "kode_kondisi", "tanggal_kondisi", "keterangan", "kode_kantor_cabang", "operasi_data", "last_update",
};

constexpr const char *kA01Columns[] = {
    "flag_detail", "kode_register_agunan", "no_rekening", "cif", "kode_jenis_segment_fasilitas",
    "kode_status_agunan", "kode_jenis_agunan", "peringkat_agunan", "kode_lembaga_pemeringkat",
    "kode_jenis_pengikatan", "tanggal_pengikatan", "nama_pemilik_agunan", "bukti_kepemilikan", "alamat_agunan",
    "kode_kab_kota", "nilai_agunan", "nilai_agunan_menurut_ljk", "tanggal_penilaian_ljk",
    "nilai_agunan_penilai_independen", "nama_penilai_independen", "tanggal_penilaian_independen",
    "status_paripasu", "prosentase_paripasu", "status_kredit_join", "diasuransikan", "keterangan",
    "kode_kantor_cabang", "operasi_data",
};

constexpr const char *kP01Columns[] = {
    "flag_detail", "no_identitas_penjamin", "no_rekening", "cif", "kode_jenis_segment_fasilitas",
    "jenis_identitas", "nama_sesuai_identitas", "nama_lengkap", "kode_golongan_penjamin", "alamat_penjamin",
    "prosentase_penjamin", "keterangan", "kode_kantor_cabang", "operasi_data",
};

constexpr const char *kM01Columns[] = {
    "flag_detail", "nomor_identitas", "cif", "jenis_identitas", "nama_pengurus", "jenis_kelamin", "alamat",
    "kelurahan", "kecamatan", "kode_sandi_kab", "kode_sandi_jabatan", "pangsa_kepemilikan", "status_pengurus",
    "kode_kantor_cabang", "operasi_data",
};

constexpr const char *kK01Columns[] = {
    "flag_detail", "cif", "posisi_laporan_keuangan_tahunan", "aset", "aset_lancar", "kas_dan_setara_kas",
    "piutang_usaha_lancar", "investasi_lainnya_lancar", "aset_lancar_lainya", "aset_tidak_lancar",
    "piutang_usaha_tidak_lancar", "investasi_lainnya_tidak_lancar", "aset_tidak_lancar_lainnya", "liabilitas",
    "liabilitas_jangka_pendek", "pinjaman_jangka_pendek", "utang_usaha_jangka_pendek",
    "liabilitas_jangka_pendek_lainnya", "liabilitas_jangka_panjang", "pinjaman_jangka_panjang",
    "utang_usaha_jangka_panjang", "liabilitas_jangka_panjang_lainnya", "ekuitas", "pendapatan_usaha",
    "beban_pokok_pendapatan", "laba_rugi_bruto", "pendapatan_lain_lain", "beban_lain_lain",
    "laba_rugi_sebelum_pajak", "laba_rugi_periode_berjalan", "kode_kantor_cabang", "operasi_data",
};

// Each grid entry is a title, a field and a width in pixels. D01's five widths add up to 770.
constexpr GridColumn kD01Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90}, {"No. CIF", "cif", 120},        {"No. Identitas", "nik_passport", 150},
    {"Nama Lengkap", "nama_lengkap", 260},      {"NPWP", "npwp", 150},
};
constexpr GridColumn kD02Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90},
    {"No. CIF", "cif", 120},
    {"No. Identitas", "no_identitas_badan_usaha", 160},
    {"Nama Badan Usaha", "nama_badan_usaha", 300},
};
// F01 shows balances (plafon, baki_debet) next to the keys; it is also the one list with totals
// below the grid.
constexpr GridColumn kF01Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90}, {"No. CIF", "cif", 110},  {"No Rekening", "no_rekening", 140},
    {"Tanggal Mulai", "tanggal_mulai", 110},    {"Plafon", "plafon", 140}, {"Baki Debet", "baki_debet", 140},
};
constexpr GridColumn kA01Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90}, {"No. CIF", "cif", 110},
    {"No Rekening", "no_rekening", 140},        {"Agunan ID", "kode_register_agunan", 120},
    {"Nama Pemilik", "nama_pemilik_agunan", 200}, {"Alamat Agunan", "alamat_agunan", 260},
};
constexpr GridColumn kP01Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90}, {"No. CIF", "cif", 110},
    {"No Rekening", "no_rekening", 140},        {"Nama Penjamin", "nama_lengkap", 220},
    {"Alamat Penjamin", "alamat_penjamin", 280},
};
constexpr GridColumn kM01Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90},
    {"No. CIF", "cif", 120},
    {"No. Identitas", "nomor_identitas", 160},
    {"Nama Pengurus", "nama_pengurus", 280},
};
constexpr GridColumn kK01Grid[] = {
    {"Sandi Kantor", "kode_kantor_cabang", 90},
    {"No. CIF", "cif", 120},
    {"Posisis Laporan Keuangan Tahunan", "posisi_laporan_keuangan_tahunan", 240},
};

constexpr TextPiece kD01Log[] = {{" Nama Nasabah=", "nama_lengkap"}, {" No Identitas=", "nik_passport"}};
// D01 and D02 name the row by cif alone, so a delete reaches every working row with that customer
// number.
constexpr const char *kD01Delete[] = {"cif"};
constexpr TextPiece kD02Log[] = {{" Nama Nasabah=", "nama_badan_usaha"},
                                 {" No Identitas=", "no_identitas_badan_usaha"}};
constexpr const char *kD02Delete[] = {"cif"};
constexpr TextPiece kF01Log[] = {{" No Rekening=", "no_rekening"}};
// F01 names the row by account number alone.
constexpr const char *kF01Delete[] = {"no_rekening"};
constexpr TextPiece kA01Log[] = {{" No Rekening=", "no_rekening"}, {" Agunan ID =", "kode_register_agunan"}};
// A01 names the row by account, customer and collateral register code together, so one collateral
// can go while the account's others stay.
constexpr const char *kA01Delete[] = {"no_rekening", "cif", "kode_register_agunan"};
// An account may have several guarantors: the log names the one that went.
constexpr TextPiece kP01Log[] = {{" No Rekening=", "no_rekening"},
                                 {" Nama Penjamin=", "nama_lengkap"},
                                 {" No Identitas Penjamin=", "no_identitas_penjamin"}};
// The whole key: no collection brings back a guarantor deleted by mistake.
constexpr const char *kP01Delete[] = {"no_rekening", "cif", "no_identitas_penjamin"};
constexpr TextPiece kM01Log[] = {{" Nama Pengurus=", "nama_pengurus"}, {" No Identitas=", "nomor_identitas"}};
// M01 names one manager of a debtor by customer number and identity number, matching the one row
// per identity number and debtor that its collection writes.
constexpr const char *kM01Delete[] = {"cif", "nomor_identitas"};
constexpr TextPiece kK01Log[] = {{" Posis Laporan Keuangan Tahun=", "posisi_laporan_keuangan_tahunan"}};
// K01 names one financial report by customer number and report position.
constexpr const char *kK01Delete[] = {"cif", "posisi_laporan_keuangan_tahunan"};

// clang-format off
const SegmentList kLists[] = {
    {Segment::D01, "fr_FormTAVOD01", "Segmen D01 - Debitur Perorangan", "tavo_debitur_individu", "tavo_d01_arsip",
     "MyQNasabah", "cif", kD01Columns, kD01Grid, SelectionJoin::Customer, DebtorType::Individual,
     false, false, true, true, false, kD01Log, kD01Delete, false},
    {Segment::D02, "fr_FormTAVOD02", "Segmen D02 - Debitur Badan Usaha", "tavo_debitur_badan_usaha", "tavo_d02_arsip",
     "MyQNasabah", "cif", kD02Columns, kD02Grid, SelectionJoin::Customer, DebtorType::Business,
     false, false, false, true, false, kD02Log, kD02Delete, false},
    {Segment::F01, "fr_FormTAVOF01", "Segmen F01 - Data Kredit", "tavo_kredit", "tavo_f01_arsip",
     "MyQKredit", "no_rekening", kF01Columns, kF01Grid, SelectionJoin::Account, DebtorType::Any,
     true, true, true, true, true, kF01Log, kF01Delete, false},
    {Segment::A01, "fr_FormTAVOA01", "Segmen A01 - Data Agunan", "tavo_agunan", "tavo_a01_arsip",
     "MyQAgunan", "no_rekening", kA01Columns, kA01Grid, SelectionJoin::Account, DebtorType::Any,
     false, true, true, false, false, kA01Log, kA01Delete, false},
    {Segment::P01, "fr_FormTAVOP01", "Segmen P01 - Data Penjamin", "tavo_penjamin", "tavo_p01_arsip",
     "MyQPenjamin", "no_rekening", kP01Columns, kP01Grid, SelectionJoin::Account, DebtorType::Any,
     false, true, false, false, false, kP01Log, kP01Delete, false},
    {Segment::M01, "fr_FormTAVOM01", "Segmen M01 - Data Pengurus", "tavo_pengurus", "tavo_m01_arsip",
     "MyQNasabah", "cif", kM01Columns, kM01Grid, SelectionJoin::Customer, DebtorType::Business,
     false, false, false, false, false, kM01Log, kM01Delete, true},
    {Segment::K01, "fr_FormTAVOK01", "Segmen K01 - Data Laporan Keuangan", "tavo_laporan_keuangan_debitur",
     "tavo_k01_arsip", "MyQNasabah", "cif", kK01Columns, kK01Grid, SelectionJoin::BusinessOnly, DebtorType::Business,
     false, false, false, false, false, kK01Log, kK01Delete, true},
};
// clang-format on

constexpr Segment kListSegments[] = {Segment::D01, Segment::D02, Segment::F01, Segment::A01,
                                     Segment::P01, Segment::M01, Segment::K01};

} // namespace

// In each kLists entry, the five flags after the debtor type are contractDateClause, dtlClause,
// narrowsSelection, editEnabled and hasTotals. F01 alone sets all five, Edit is enabled only for
// D01, D02 and F01, and the final flag, cleanedCif, is set only for M01 and K01.
const SegmentList &segmentList(Segment segment)
{
    // A linear search over the seven entries. The first entry with the segment wins.
    for (const SegmentList &list : kLists)
        if (list.segment == segment)
            return list;
    // A segment with no entry in kLists raises std::out_of_range, so callers should pass only
    // segments from listSegments.
    throw std::out_of_range("segment without a list window");
}

std::span<const Segment> listSegments()
{
    // The span views a static array, so it stays valid for the whole run.
    return kListSegments;
}

QString columnList(const SegmentList &list)
{
    QStringList names;
    // Each name is wrapped in backquotes. P01's list begins "`flag_detail`,
    // `no_identitas_penjamin`, `no_rekening`".
    for (const char *c : list.columns)
        names << u'`' + latin(c) + u'`';
    // Names are joined with a comma and a blank, with nothing after the last one.
    return names.join(u", "_s);
}

} // namespace segments
