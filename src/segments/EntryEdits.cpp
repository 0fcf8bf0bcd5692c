#include "EntryEdits.h"

#include "Columns.h"
#include "LoanReadings.h"

#include "SegmentActions.h"
#include "Tfr_EntryFormTAVODebitur.h"
#include "Tfr_EntryFormTAVOF01.h"
#include "Tfr_FormTAVO.h"

#include "frame/DbRoutines.h"
#include "frame/LoanRecalc.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Instances.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>

using namespace Qt::StringLiterals;
using platform::db::formatGeneral;
using platform::db::quoted;
using report::Segment;

namespace segments {

namespace {

bool listHasRows(const Tfr_FormTAVO &list)
{
    if (list.gridQuery->isOpen() && !list.gridQuery->isEmpty())
        return true;
    ShowMsg(2, u"Maaf, Tdak ada data...!"_s);
    return false;
}

// The dialog of that name when one is alive, else a new one; freed by the caller in every case.
template <class Dialog>
std::unique_ptr<Dialog> entryDialog(const char *instanceName)
{
    if (auto *alive = platform::ui::findInstance<Dialog>(latin(instanceName)))
        return std::unique_ptr<Dialog>(alive);
    return std::make_unique<Dialog>();
}

// Reads the row into the dialog's MyQTemp.
const platform::db::Query &loadRow(Tfr_EntryFormTAVO &dialog, const QString &where)
{
    dialog.MyQTemp->setMacro(u"WHERE"_s, where);
    dialog.MyQTemp->reopen();
    return *dialog.MyQTemp;
}

// A column's value as the server holds it, as SQL text: NULL stays NULL.
QString storedValue(const platform::db::Field &f)
{
    using platform::db::FieldKind;
    if (f.isNull())
        return u"null"_s;
    const bool number = f.kind() == FieldKind::Integer || f.kind() == FieldKind::Float;
    return number ? f.rawText() : quoted(f.rawText());
}

// An edit's text for a text column of the row: a NULL the user left empty stays NULL.
QString keptText(const platform::db::Query &row, const char *column, const QLineEdit *edit)
{
    const QString value = edit->text();
    if (value.isEmpty() && !row.isEmpty() && row.fieldByName(latin(column)).isNull())
        return u"null"_s;
    return quoted(value);
}

// A date picker filled from the row's date column: the date it shows, the column as it is.
void fillDate(QDateEdit *picker, const platform::db::Query &row, const char *column, const QDate &shown)
{
    showStoredDate(picker, shown, storedValue(row.fieldByName(latin(column))));
}

// Code edits take their columns' widths as typing limits.
void limitCodes(Tfr_EntryFormTAVO &dialog, std::initializer_list<std::pair<QLineEdit *, const char *>> edits)
{
    for (const auto &[edit, column] : edits)
        dialog.limitToColumn(edit, column);
}

// A code edit filled from the row and checked at once, which shows its name (or warns about a
// code the list lacks) before the dialog is on screen.
void fillCode(Tfr_EntryFormTAVO &dialog, const char *codeEdit, const QString &value)
{
    RefCodeField *field = dialog.refField(latin(codeEdit));
    field->code->setText(value);
    dialog.codeExit(*field);
}

// "`column` = value" pieces of an UPDATE, in order.
class Assignments
{
public:
    Assignments &add(const char *piece, const QString &value)
    {
        m_parts << latin(piece) + value;
        return *this;
    }
    QString joined() const { return m_parts.join(u","_s); }

private:
    QStringList m_parts;
};

// The collectibility of the loan in the core's nominative list at the date ("1" when it has
// none).
QString collectibility(const QString &acct, const QDate &reportDate)
{
    const QString kolek = core::nominative(u"kolek_bi"_s, acct, reportDate);
    return IsBlank(kolek) ? u"1"_s : kolek;
}

QDate reportDate()
{
    return LookupDate(DatabaseName + u".sistem"_s, u"jenis"_s, u"TGL_TAVO"_s, u"tanggal"_s).date();
}

// A reference-code edit of a dialog and the working-table column it shows.
struct CodeColumn
{
    const char *edit;
    const char *column;
};

constexpr CodeColumn kD01Codes[] = {
    {"tavo_kode_gelar", "kode_status_gelar"},     {"tavo_kode_pekerjaan", "kode_pekerjaan"},
    {"tavo_kode_hub_ljk", "kode_hub_ljk"},        {"tavo_kode_gol_debitur", "kode_golongan_debitur"},
    {"tavo_kode_sektor_ekonomi", "kode_bidang_usaha"}, {"tavo_kode_negara", "kode_negara"},
    {"Tavo_kode_kab", "kode_kab_kota"},
};
constexpr CodeColumn kF01Codes[] = {
    {"tavo_sifat_kredit", "kode_sifat_kredit"},
    {"tavo_jenis_kredit", "kode_jenis_kredit"},
    {"tavo_kode_skim", "kode_skim"},
    {"tavo_kategori_debitur", "kode_kategori_debitur"},
    {"tavo_jenis_penggunaan", "kode_jenis_penggunaan"},
    {"tavo_orientasi_penggunaan", "kode_orientasi_penggunaan"},
    {"tavo_sektor_ekonomi", "kode_sektor_ekonomi"},
    {"tavo_dati2", "kode_kab_kota"},
};
constexpr CodeColumn kD02Codes[] = {
    {"tavo_kode_group", "nama_group_debitur"},    {"tavo_kode_jenis_usaha", "kode_jenis_badan_usaha"},
    {"tavo_kode_hub_ljk", "kode_hub_ljk"},        {"tavo_kode_gol_debitur", "kode_golongan_debitur"},
    {"tavo_kode_sektor_ekonomi", "kode_bidang_usaha"}, {"tavo_kode_negara", "kode_negara_domisili"},
    {"Tavo_kode_kab", "kode_sandi_dati2"},
};

// What the two debtor edits fill alike: the customer number with its check, the codes of page
// one with theirs, the postcode, the lending-limit choices, the address and the e-mail.
void fillDebtor(Tfr_EntryFormTAVODebitur &d, const platform::db::Query &row, const char *identityColumn,
                std::span<const CodeColumn> codes)
{
    d.limitToColumn(d.nomor_cif, "cif");
    d.limitToColumn(d.no_identitas, identityColumn);
    for (const CodeColumn &c : codes)
        d.limitToColumn(d.codeEdit(c.edit), c.column);
    d.nomor_cif->setText(columnText(row, "cif"));
    d.nomor_cifExit();
    for (const CodeColumn &c : codes)
        fillCode(d, c.edit, columnText(row, c.column));
    d.tavo_kode_pos->setText(columnText(row, "kode_pos"));
    chooseStoredCode(d.cb_melanggar_BMPK, columnText(row, "melanggar_bmpk"));
    chooseStoredCode(d.cb_melampaui_BMPK, columnText(row, "melampaui_bmpk"));
    d.tavo_alamat->setText(columnText(row, "alamat"));
    d.tavo_email->setText(columnText(row, "alamat_email"));
}

// Shows the filled dialog; true when the user saved.
bool confirmed(Tfr_EntryFormTAVO &dialog)
{
    // The checks run while filling mark the dialog changed; only the user's changes count.
    dialog.Tag = 0;
    dialog.ShowModal();
    return dialog.Tag == 2;
}

void saveF01(Tfr_EntryFormTAVOF01 &dialog);

// The dialog has closed by now: a row the server refused is not in the list the user goes back
// to, and the user has to hear that the correction was not saved.
void writeBack(const QString &statement, const QString &row)
{
    if (!ExecSqlLogged(statement))
        ShowRefusedMsg(u"Data "_s + row, u"disimpan"_s);
}

} // namespace

void editD01(Tfr_FormTAVO &list)
{
    if (!listHasRows(list))
        return;
    std::unique_ptr<Tfr_EntryFormTAVOD01> dialog = entryDialog<Tfr_EntryFormTAVOD01>("fr_EntryFormTAVOD01");
    Tfr_EntryFormTAVOD01 &d = *dialog;
    const platform::db::Query &row =
        loadRow(d, u"WHERE cif="_s + quoted(list.gridQuery->fieldByName(u"cif"_s).asString()));
    fillDebtor(d, row, "nik_passport", kD01Codes);
    d.npwp->setText(columnText(row, "npwp"));
    d.tavo_nama_pasangan->setText(columnText(row, "nama_pasangan"));
    d.no_id_pasangan->setText(columnText(row, "nik_passport_pasangan"));
    fillDate(d.tgl_lahir_pasangan, row, "tanggal_lahir_pasangan", columnDate(row, "tanggal_lahir_pasangan"));
    d.jml_tanggungan->setText(columnText(row, "jumlah_tanggungan"));
    chooseStoredCode(d.cb_janji_pisah_harta, columnText(row, "perjanjian_pisah_harta"));

    if (!confirmed(d))
        return;
    const QString cif = quoted(d.nomor_cif->text());
    const auto kept = [&row](const char *column, const QLineEdit *edit) { return keptText(row, column, edit); };
    Assignments set;
    set.add(" SET `cif` = ", cif)
        .add(" `nik_passport` = ", quoted(d.no_identitas->text()))
        .add(" `nama_lengkap` = ", quoted(d.nama_cif->text()))
        .add(" `kode_status_gelar` = ", kept("kode_status_gelar", d.codeEdit("tavo_kode_gelar")))
        .add(" `npwp` = ", kept("npwp", d.npwp))
        .add(" `alamat` = ", kept("alamat", d.tavo_alamat))
        .add(" `kode_kab_kota` = ", kept("kode_kab_kota", d.codeEdit("Tavo_kode_kab")))
        .add(" `kode_pos` = ", kept("kode_pos", d.tavo_kode_pos))
        .add(" `alamat_email` = ", kept("alamat_email", d.tavo_email))
        .add(" `kode_negara` = ", kept("kode_negara", d.codeEdit("tavo_kode_negara")))
        .add(" `kode_pekerjaan` = ", kept("kode_pekerjaan", d.codeEdit("tavo_kode_pekerjaan")))
        .add(" `kode_bidang_usaha` = ", kept("kode_bidang_usaha", d.codeEdit("tavo_kode_sektor_ekonomi")))
        .add(" `jumlah_tanggungan` = ", kept("jumlah_tanggungan", d.jml_tanggungan))
        .add(" `kode_hub_ljk` = ", kept("kode_hub_ljk", d.codeEdit("tavo_kode_hub_ljk")))
        .add(" `kode_golongan_debitur` = ", kept("kode_golongan_debitur", d.codeEdit("tavo_kode_gol_debitur")))
        .add(" `nik_passport_pasangan` = ", kept("nik_passport_pasangan", d.no_id_pasangan))
        .add(" `nama_pasangan` = ", kept("nama_pasangan", d.tavo_nama_pasangan))
        .add(" `tanggal_lahir_pasangan` = ", pickedDate(d.tgl_lahir_pasangan))
        .add(" `perjanjian_pisah_harta` = ", quoted(choiceCode(d.cb_janji_pisah_harta)))
        .add(" `melanggar_bmpk` = ", quoted(choiceCode(d.cb_melanggar_BMPK)))
        .add(" `melampaui_bmpk` = ", quoted(choiceCode(d.cb_melampaui_BMPK)));
    writeBack(u"UPDATE "_s + DatabaseName + u".`tavo_debitur_individu` "_s + set.joined() + u" WHERE `cif` = "_s
                  + cif + u";"_s,
              u"No CIF="_s + d.nomor_cif->text());
    list.gridQuery->reopen();
}

void editD02(Tfr_FormTAVO &list)
{
    if (!listHasRows(list))
        return;
    std::unique_ptr<Tfr_EntryFormTAVOD02> dialog = entryDialog<Tfr_EntryFormTAVOD02>("fr_EntryFormTAVOD02");
    Tfr_EntryFormTAVOD02 &d = *dialog;
    const platform::db::Query &row =
        loadRow(d, u"WHERE cif="_s + quoted(list.gridQuery->fieldByName(u"cif"_s).asString()));
    fillDebtor(d, row, "no_identitas_badan_usaha", kD02Codes);
    d.tavo_peringkat_rating->setText(columnText(row, "peringkat_rating"));
    const QDate rated = columnDate(row, "tanggal_pemeringkatan");
    fillDate(d.tavo_tgl_pemeringkat, row, "tanggal_pemeringkatan", platform::db::isNullDate(rated) ? SystemDate : rated);
    fillCode(d, "tavo_kode_lembaga_pemeringkat", columnText(row, "lembaga_pemeringkat_rating"));
    chooseStoredCode(d.cb_tavo_go_public, columnText(row, "go_public"));

    if (!confirmed(d))
        return;
    const QString cif = quoted(d.nomor_cif->text());
    const auto kept = [&row](const char *column, const QLineEdit *edit) { return keptText(row, column, edit); };
    Assignments set;
    set.add(" SET `cif` = ", cif)
        .add(" `no_identitas_badan_usaha` = ", quoted(d.no_identitas->text()))
        .add(" `nama_badan_usaha` = ", quoted(d.nama_cif->text()))
        .add(" `nama_group_debitur` = ", kept("nama_group_debitur", d.codeEdit("tavo_kode_group")))
        .add(" `alamat` = ", kept("alamat", d.tavo_alamat))
        .add(" `kode_sandi_dati2` = ", kept("kode_sandi_dati2", d.codeEdit("Tavo_kode_kab")))
        .add(" `kode_pos` = ", kept("kode_pos", d.tavo_kode_pos))
        .add(" `alamat_email` = ", kept("alamat_email", d.tavo_email))
        .add(" `kode_negara_domisili` = ", kept("kode_negara_domisili", d.codeEdit("tavo_kode_negara")))
        .add(" `kode_jenis_badan_usaha` = ", kept("kode_jenis_badan_usaha", d.codeEdit("tavo_kode_jenis_usaha")))
        .add(" `kode_bidang_usaha` = ", kept("kode_bidang_usaha", d.codeEdit("tavo_kode_sektor_ekonomi")))
        .add(" `kode_hub_ljk` = ", kept("kode_hub_ljk", d.codeEdit("tavo_kode_hub_ljk")))
        .add(" `kode_golongan_debitur` = ", kept("kode_golongan_debitur", d.codeEdit("tavo_kode_gol_debitur")))
        .add(" `melanggar_bmpk` = ", quoted(choiceCode(d.cb_melanggar_BMPK)))
        .add(" `melampaui_bmpk` = ", quoted(choiceCode(d.cb_melampaui_BMPK)))
        .add(" peringkat_rating = ", kept("peringkat_rating", d.tavo_peringkat_rating))
        .add(" tanggal_pemeringkatan = ", pickedDate(d.tavo_tgl_pemeringkat))
        .add(" lembaga_pemeringkat_rating = ",
             kept("lembaga_pemeringkat_rating", d.codeEdit("tavo_kode_lembaga_pemeringkat")))
        .add(" go_public = ", quoted(choiceCode(d.cb_tavo_go_public)));
    writeBack(u"UPDATE "_s + DatabaseName + u".`tavo_debitur_badan_usaha` "_s + set.joined() + u" WHERE `cif` = "_s
                  + cif + u";"_s,
              u"No CIF="_s + d.nomor_cif->text());
    list.gridQuery->reopen();
}

void editF01(Tfr_FormTAVO &list)
{
    if (!listHasRows(list))
        return;
    std::unique_ptr<Tfr_EntryFormTAVOF01> dialog = entryDialog<Tfr_EntryFormTAVOF01>("fr_EntryFormTAVOF01");
    Tfr_EntryFormTAVOF01 &d = *dialog;
    const platform::db::Query &row =
        loadRow(d, u"WHERE no_rekening="_s + quoted(list.gridQuery->fieldByName(u"no_rekening"_s).asString()));
    for (const CodeColumn &c : kF01Codes)
        d.limitToColumn(d.codeEdit(c.edit), c.column);
    limitCodes(d, {{d.tavo_kode_valuta, "kode_valuta"},
                   {d.codeEdit("tavo_jenis_suku_bunga"), "jenis_suku_bunga"},
                   {d.codeEdit("tavo_take_over_dari"), "takeover_dari"},
                   {d.codeEdit("tavo_sumber_dana"), "sumber_dana"},
                   {d.codeEdit("tavo_kode_sebab_macet"), "kode_sebab_macet"},
                   {d.codeEdit("tavo_kode_cara_restrukturisasi"), "kode_cara_restrukturisasi_awal"},
                   {d.codeEdit("tavo_kode_kondisi"), "kode_kondisi"},
                   {d.tavo_keterangan, "keterangan"}});

    d.nm_nasabah->setText(
        LookupText(DatabaseName + u".nasabah"_s, u"NASABAH_ID"_s, columnText(row, "cif"), u"NAMA_NASABAH"_s));
    d.no_rekening->setText(columnText(row, "no_rekening"));
    for (const CodeColumn &c : kF01Codes)
        fillCode(d, c.edit, columnText(row, c.column));
    // A row without a currency keeps the dialog's "IDR".
    if (!IsBlank(columnText(row, "kode_valuta")))
        d.tavo_kode_valuta->setText(columnText(row, "kode_valuta"));
    fillCode(d, "tavo_jenis_suku_bunga", columnText(row, "jenis_suku_bunga"));
    fillCode(d, "tavo_program_pemerintah", columnText(row, "kredit_program_pemerintah"));
    fillCode(d, "tavo_take_over_dari", columnText(row, "takeover_dari"));
    const QString sumberDana = columnText(row, "sumber_dana");
    fillCode(d, "tavo_sumber_dana", IsBlank(sumberDana) ? ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s) : sumberDana);

    const QString acct = quoted(d.no_rekening->text());
    F01EditKolektibilitas = collectibility(acct, reportDate());
    const int kolek = platform::os::toInt(F01EditKolektibilitas);
    d.cb_tavo_kolektiblitas->setCurrentIndex(kolek >= 1 && kolek <= 5 ? kolek - 1 : -1);
    d.cb_tavo_kolektiblitas->setEnabled(false);
    d.cb_tavo_kolektiblitasExit();

    // Each date picker shows the working date where its code is blank; the date written is the
    // row's own until the user picks one.
    const QString cause = columnText(row, "kode_sebab_macet");
    fillCode(d, "tavo_kode_sebab_macet", cause);
    fillDate(d.tavo_tgl_macet, row, "tanggal_macet", IsBlank(cause) ? SystemDate : columnDate(row, "tanggal_macet"));

    const double restructurings = row.fieldByName(u"frekuensi_restrukturisasi"_s).asFloat();
    d.tavo_frek_restrukturisasi->setValue(restructurings);
    d.tavo_frek_restrukturisasiChange();
    const bool restructured = restructurings > 0;
    for (auto [picker, column] : {std::pair{d.tavo_tgl_restrukturisasi_awal, "tanggal_restrukturisasi_awal"},
                                  std::pair{d.tavo_tgl_restrukturisasi_akhir, "tanggal_restrukturisasi_akhir"}})
        fillDate(picker, row, column, restructured ? columnDate(row, column) : SystemDate);
    fillCode(d, "tavo_kode_cara_restrukturisasi",
             restructured ? columnText(row, "kode_cara_restrukturisasi_awal") : QString());

    const QString condition = columnText(row, "kode_kondisi");
    fillCode(d, "tavo_kode_kondisi", condition);
    fillDate(d.tavo_tgl_kondisi, row, "tanggal_kondisi", IsBlank(condition) ? SystemDate : columnDate(row, "tanggal_kondisi"));
    d.tavo_keterangan->setText(columnText(row, "keterangan"));

    if (!confirmed(d))
        return;
    saveF01(d);
    list.gridQuery->reopen();
}

namespace {

// The F01 upsert, column by column in table order: the value on insert and, unless the column
// is left out, the assignment on update.
class Upsert
{
public:
    void set(const char *column, const QString &value) { add(column, value, value); }
    void add(const char *column, const QString &insert, const std::optional<QString> &update)
    {
        const QString name = u'`' + latin(column) + u'`';
        m_names << name;
        m_values << insert;
        if (update)
            m_assignments << name + u'=' + *update;
    }
    QString statement(const QString &table) const
    {
        return u"INSERT INTO "_s + table + u" ("_s + m_names.join(u", "_s) + u") "_s + u"VALUES ("_s
             + m_values.join(u", "_s) + u") "_s + u"ON DUPLICATE KEY UPDATE "_s + m_assignments.join(u", "_s);
    }

private:
    QStringList m_names, m_values, m_assignments;
};

void saveF01(Tfr_EntryFormTAVOF01 &d)
{
    const platform::db::Query &row = *d.MyQTemp;
    const QString account = d.no_rekening->text();
    const QString acct = quoted(account);

    const QString extension = QueryValue(u"SELECT MAX(perpanjangan_ke) AS perpanjangan FROM "_s + DatabaseName
                                         + u".kre_perpanjangan_ptab "_s + u"WHERE no_rekening = "_s + acct + u" "_s
                                         + u"GROUP BY no_rekening "_s);
    F01EditBaruPerpanjangan = IsBlank(extension) ? u"0"_s : extension;
    const QDate reported = reportDate();
    const QDate monthEnd = core::monthEnd(reported);
    F01EditPencairan = core::monthDisbursements(acct, reported);
    F01EditDenda = core::amount(core::coreFunction(u"get_total_denda"_s, acct, reported));
    F01EditBakiDebet = GetLoanBalance(account, monthEnd);
    F01EditKolektibilitas = collectibility(acct, reported);
    F01EditTunggakanPokok = std::max(0.0, core::amount(core::coreFunction(u"get_tunggakan_pokok_value"_s, acct, reported)));
    F01EditTunggakanBunga = std::max(0.0, core::amount(core::coreFunction(u"get_tunggakan_bunga_value"_s, acct, reported)));
    F01EditJumlahHariTunggakan = std::max(0, core::wholeNumber(core::coreFunction(u"get_tunggakan_hari"_s, acct, reported)));
    F01EditFrekuensiTunggakan = core::wholeNumber(core::coreFunction(u"get_ft_tunggakan_bi"_s, acct, reported));
    F01EditKodeKantorCabang = columnText(row, "kode_kantor_cabang");

    // The row's own values go back as they are, NULL included.
    const auto stored = [&](const char *column) { return storedValue(row.fieldByName(latin(column))); };
    const auto code = [&](const char *column, const char *edit) { return keptText(row, column, d.codeEdit(edit)); };
    const QString null = u"null"_s;
    const bool loss = F01EditKolektibilitas == u"5"_s;
    const bool restructured = !IsBlank(d.codeEdit("tavo_kode_cara_restrukturisasi")->text());

    // The insert matters only when the row went away while the dialog was open; the update
    // keeps the row's contract numbers and first plafond.
    Upsert u;
    u.set("flag_detail", u"'D'"_s);
    u.add("no_rekening", stored("no_rekening"), std::nullopt);
    u.set("cif", stored("cif"));
    u.set("kode_sifat_kredit", code("kode_sifat_kredit", "tavo_sifat_kredit"));
    u.set("kode_jenis_kredit", code("kode_jenis_kredit", "tavo_jenis_kredit"));
    u.set("kode_skim", code("kode_skim", "tavo_kode_skim"));
    u.add("no_akad_awal", stored("no_rekening"), stored("no_akad_awal"));
    u.set("tanggal_akad_awal", stored("tanggal_akad_awal"));
    u.add("no_akad_akhir", stored("no_rekening"), stored("no_akad_akhir"));
    u.set("tanggal_akad_akhir", stored("tanggal_akad_akhir"));
    u.set("baru_perpanjangan", quoted(F01EditBaruPerpanjangan));
    for (const char *column : {"tanggal_awal_kredit", "tanggal_mulai", "tanggal_jatuh_tempo"})
        u.set(column, stored(column));
    u.set("kode_kategori_debitur", code("kode_kategori_debitur", "tavo_kategori_debitur"));
    u.set("kode_jenis_penggunaan", code("kode_jenis_penggunaan", "tavo_jenis_penggunaan"));
    u.set("kode_orientasi_penggunaan", code("kode_orientasi_penggunaan", "tavo_orientasi_penggunaan"));
    u.set("kode_sektor_ekonomi", code("kode_sektor_ekonomi", "tavo_sektor_ekonomi"));
    u.set("kode_kab_kota", code("kode_kab_kota", "tavo_dati2"));
    u.set("nilai_proyek", d.codeEdit("tavo_jenis_penggunaan")->text() == u"3"_s ? u"0"_s : stored("plafon"));
    u.set("kode_valuta", quoted(d.tavo_kode_valuta->text()));
    u.set("prosentase_suku_bunga", stored("prosentase_suku_bunga"));
    u.set("jenis_suku_bunga", code("jenis_suku_bunga", "tavo_jenis_suku_bunga"));
    u.set("kredit_program_pemerintah", code("kredit_program_pemerintah", "tavo_program_pemerintah"));
    u.set("takeover_dari", code("takeover_dari", "tavo_take_over_dari"));
    u.set("sumber_dana", code("sumber_dana", "tavo_sumber_dana"));
    u.add("plafon_awal", stored("plafon"), stored("plafon_awal"));
    u.set("plafon", stored("plafon"));
    u.set("realisasi_atau_pencairan_bulan_berjalan", formatGeneral(F01EditPencairan));
    u.set("denda", formatGeneral(F01EditDenda));
    u.set("baki_debet", formatGeneral(F01EditBakiDebet));
    u.set("nilai_dalam_mata_uang_asal", u"0"_s);
    u.set("kode_kolektibilitas", quoted(F01EditKolektibilitas));
    // The loss date and cause belong to collectibility 5 only.
    u.set("tanggal_macet", loss ? pickedDate(d.tavo_tgl_macet) : null);
    u.set("kode_sebab_macet", loss ? code("kode_sebab_macet", "tavo_kode_sebab_macet") : null);
    u.set("tunggakan_pokok", formatGeneral(F01EditTunggakanPokok));
    u.set("tunggakan_bunga", formatGeneral(F01EditTunggakanBunga));
    u.set("jumlah_hari_tunggakan", QString::number(F01EditJumlahHariTunggakan));
    u.set("frekuensi_tunggakan", QString::number(F01EditFrekuensiTunggakan));
    u.set("frekuensi_restrukturisasi", QString::number(std::llround(d.tavo_frek_restrukturisasi->value())));
    u.set("tanggal_restrukturisasi_awal", restructured ? pickedDate(d.tavo_tgl_restrukturisasi_awal) : null);
    u.set("tanggal_restrukturisasi_akhir", restructured ? pickedDate(d.tavo_tgl_restrukturisasi_akhir) : null);
    u.set("kode_cara_restrukturisasi_awal",
          restructured ? code("kode_cara_restrukturisasi_awal", "tavo_kode_cara_restrukturisasi") : null);
    u.set("kode_kondisi", code("kode_kondisi", "tavo_kode_kondisi"));
    u.set("tanggal_kondisi", d.codeEdit("tavo_kode_kondisi")->text() == u"00"_s ? null : pickedDate(d.tavo_tgl_kondisi));
    u.set("keterangan", keptText(row, "keterangan", d.tavo_keterangan));
    u.set("kode_kantor_cabang", quoted(F01EditKodeKantorCabang));
    u.add("operasi_data", u"'C'"_s, std::nullopt);
    writeBack(u.statement(DatabaseName + u".`tavo_kredit`"_s), u"No Rekening="_s + account);
}

} // namespace

void registerEntryEdits()
{
    segmentActions(Segment::D01).edit = editD01;
    segmentActions(Segment::D02).edit = editD02;
    segmentActions(Segment::F01).edit = editF01;
}

} // namespace segments
