#include "EntryEdits.h"

#include "Columns.h"
#include "F01Collection.h"
#include "LoanReadings.h"

#include "SegmentActions.h"
#include "Tfr_EntryFormTAVODebitur.h"
#include "Tfr_EntryFormTAVOF01.h"
#include "Tfr_FormTAVO.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Instances.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>

#include <cmath>
#include <functional>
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
    showStoredDate(picker, shown, columnLiteral(row, column));
}

// A code edit filled from the row and checked at once, which shows its name (or warns about a
// code the list lacks) before the dialog is on screen.
void fillCode(Tfr_EntryFormTAVO &dialog, const char *codeEdit, const QString &value)
{
    RefCodeField *field = dialog.refField(latin(codeEdit));
    field->code->setText(value);
    dialog.codeExit(*field);
}

// The columns a Save writes, in order: each with its value on insert and its assignment on
// update (none for a column the update leaves alone), and the control that shows it, so a
// value the server refuses is told by the field's name.
class RowValues
{
public:
    RowValues &set(const char *column, const QString &value, QWidget *control = nullptr)
    {
        return add(column, value, value, control);
    }
    RowValues &add(const char *column, const QString &inserted, const std::optional<QString> &updated,
                   QWidget *control = nullptr)
    {
        const QString name = u'`' + latin(column) + u'`';
        m_names << name;
        m_values << inserted;
        if (updated)
            m_assignments << name + u" = "_s + *updated;
        if (control)
            m_controls.insert(latin(column), control);
        return *this;
    }
    QString update(const QString &table, const QString &where) const
    {
        return u"UPDATE "_s + table + u" SET "_s + m_assignments.join(u", "_s) + u" WHERE "_s + where + u";"_s;
    }
    QString upsert(const QString &table) const
    {
        return u"INSERT INTO "_s + table + u" ("_s + m_names.join(u", "_s) + u") VALUES ("_s + m_values.join(u", "_s)
             + u") ON DUPLICATE KEY UPDATE "_s + m_assignments.join(u", "_s);
    }
    QWidget *controlOf(const QString &column) const { return m_controls.value(column); }

private:
    QStringList m_names, m_values, m_assignments;
    QHash<QString, QWidget *> m_controls;
};

// Runs a Save's statement while the dialog is still open, in strict mode. True when the row was
// written. Otherwise nothing was, the user has been told why (the field whose value the server
// would not take gets the focus), and the dialog keeps everything typed. An UPDATE that found
// no row wrote nothing either: the row was deleted while the dialog was open.
bool writeRow(Tfr_EntryFormTAVO &dialog, const QString &statement, const RowValues &values, const QString &row,
              bool mustFindRow)
{
    const UserSqlResult written = ExecUserSql(statement);
    if (!written.done) {
        QWidget *field = values.controlOf(written.refusedColumn);
        QString cause;
        if (!written.refusedProblem.isEmpty())
            cause = (field ? dialog.fieldName(field) : written.refusedColumn) + u' ' + written.refusedProblem;
        ShowRefusedMsg(u"Data "_s + row, u"disimpan"_s, {}, RefusalLog::ZephLogbin, cause);
        dialog.focusField(field);
        return false;
    }
    if (mustFindRow && written.matchedRows == 0) {
        ShowMsg(2, u"Maaf, Data "_s + row + u" sudah tidak ada, perubahan tidak disimpan...!"_s);
        return false;
    }
    return true;
}

// Shows the filled dialog; true when the user saved (the row is written by then).
bool confirmed(Tfr_EntryFormTAVO &dialog, std::function<bool()> write)
{
    dialog.writeRow = std::move(write);
    // The checks run while filling mark the dialog changed; only the user's changes count.
    dialog.Tag = 0;
    dialog.ShowModal();
    dialog.writeRow = nullptr;
    return dialog.Tag == 2;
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
constexpr CodeColumn kD02Codes[] = {
    {"tavo_kode_group", "nama_group_debitur"},    {"tavo_kode_jenis_usaha", "kode_jenis_badan_usaha"},
    {"tavo_kode_hub_ljk", "kode_hub_ljk"},        {"tavo_kode_gol_debitur", "kode_golongan_debitur"},
    {"tavo_kode_sektor_ekonomi", "kode_bidang_usaha"}, {"tavo_kode_negara", "kode_negara_domisili"},
    {"Tavo_kode_kab", "kode_sandi_dati2"},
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

// What sets the D01 and D02 edits apart.
struct DebtorEdit
{
    const char *instanceName;
    const char *table;
    const char *nameColumn;     // shown in nama_cif
    const char *identityColumn; // shown in no_identitas
    std::span<const CodeColumn> codes;
};

constexpr DebtorEdit kD01Edit{"fr_EntryFormTAVOD01", "tavo_debitur_individu", "nama_lengkap", "nik_passport", kD01Codes};
constexpr DebtorEdit kD02Edit{"fr_EntryFormTAVOD02", "tavo_debitur_badan_usaha", "nama_badan_usaha",
                              "no_identitas_badan_usaha", kD02Codes};

// The edit of a debtor: the dialog shows the stored row (the customer's name and identity as
// the row holds them, not as the core holds them now), the segment fills its own fields with
// fillOwn, and Save writes the shared columns and those the segment adds with setOwn.
template <class Dialog>
void editDebtor(Tfr_FormTAVO &list, const DebtorEdit &edit,
                const std::function<void(Dialog &, const platform::db::Query &)> &fillOwn,
                const std::function<void(Dialog &, const platform::db::Query &, RowValues &)> &setOwn)
{
    if (!listHasRows(list))
        return;
    std::unique_ptr<Dialog> dialog = entryDialog<Dialog>(edit.instanceName);
    Dialog &d = *dialog;
    const platform::db::Query &row =
        loadRow(d, u"WHERE cif="_s + quoted(list.gridQuery->fieldByName(u"cif"_s).asString()));
    d.limitToColumn(d.nomor_cif, "cif");
    d.limitToColumn(d.no_identitas, edit.identityColumn);
    for (const CodeColumn &c : edit.codes)
        d.limitToColumn(d.codeEdit(c.edit), c.column);
    d.showCustomer(columnText(row, "cif"), columnText(row, edit.nameColumn), columnText(row, edit.identityColumn));
    for (const CodeColumn &c : edit.codes)
        fillCode(d, c.edit, columnText(row, c.column));
    d.tavo_kode_pos->setText(columnText(row, "kode_pos"));
    chooseStoredCode(d.cb_melanggar_BMPK, columnText(row, "melanggar_bmpk"));
    chooseStoredCode(d.cb_melampaui_BMPK, columnText(row, "melampaui_bmpk"));
    d.tavo_alamat->setText(columnText(row, "alamat"));
    d.tavo_email->setText(columnText(row, "alamat_email"));
    fillOwn(d, row);

    const bool saved = confirmed(d, [&] {
        const auto kept = [&row](const char *column, QLineEdit *e) { return keptText(row, column, e); };
        const QString cif = quoted(d.nomor_cif->text());
        RowValues set;
        set.set("cif", cif, d.nomor_cif)
            .set(edit.identityColumn, kept(edit.identityColumn, d.no_identitas), d.no_identitas)
            .set(edit.nameColumn, kept(edit.nameColumn, d.nama_cif), d.nama_cif)
            .set("alamat", kept("alamat", d.tavo_alamat), d.tavo_alamat)
            .set("kode_pos", kept("kode_pos", d.tavo_kode_pos), d.tavo_kode_pos)
            .set("alamat_email", kept("alamat_email", d.tavo_email), d.tavo_email);
        for (const CodeColumn &c : edit.codes)
            set.set(c.column, kept(c.column, d.codeEdit(c.edit)), d.codeEdit(c.edit));
        set.set("melanggar_bmpk", quoted(choiceCode(d.cb_melanggar_BMPK)), d.cb_melanggar_BMPK)
            .set("melampaui_bmpk", quoted(choiceCode(d.cb_melampaui_BMPK)), d.cb_melampaui_BMPK);
        setOwn(d, row, set);
        return writeRow(d, set.update(DatabaseName + u".`"_s + latin(edit.table) + u'`', u"`cif` = "_s + cif), set,
                        u"No CIF="_s + d.nomor_cif->text(), true);
    });
    if (saved)
        list.gridQuery->reopen();
}

} // namespace

void editD01(Tfr_FormTAVO &list)
{
    editDebtor<Tfr_EntryFormTAVOD01>(
        list, kD01Edit,
        [](Tfr_EntryFormTAVOD01 &d, const platform::db::Query &row) {
            d.npwp->setText(columnText(row, "npwp"));
            d.tavo_nama_pasangan->setText(columnText(row, "nama_pasangan"));
            d.no_id_pasangan->setText(columnText(row, "nik_passport_pasangan"));
            fillDate(d.tgl_lahir_pasangan, row, "tanggal_lahir_pasangan", columnDate(row, "tanggal_lahir_pasangan"));
            d.jml_tanggungan->setText(columnText(row, "jumlah_tanggungan"));
            chooseStoredCode(d.cb_janji_pisah_harta, columnText(row, "perjanjian_pisah_harta"));
        },
        [](Tfr_EntryFormTAVOD01 &d, const platform::db::Query &row, RowValues &set) {
            set.set("npwp", keptText(row, "npwp", d.npwp), d.npwp)
                .set("jumlah_tanggungan", keptText(row, "jumlah_tanggungan", d.jml_tanggungan), d.jml_tanggungan)
                .set("nik_passport_pasangan", keptText(row, "nik_passport_pasangan", d.no_id_pasangan), d.no_id_pasangan)
                .set("nama_pasangan", keptText(row, "nama_pasangan", d.tavo_nama_pasangan), d.tavo_nama_pasangan)
                .set("tanggal_lahir_pasangan", pickedDate(d.tgl_lahir_pasangan), d.tgl_lahir_pasangan)
                .set("perjanjian_pisah_harta", quoted(choiceCode(d.cb_janji_pisah_harta)), d.cb_janji_pisah_harta);
        });
}

void editD02(Tfr_FormTAVO &list)
{
    editDebtor<Tfr_EntryFormTAVOD02>(
        list, kD02Edit,
        [](Tfr_EntryFormTAVOD02 &d, const platform::db::Query &row) {
            d.tavo_peringkat_rating->setText(columnText(row, "peringkat_rating"));
            const QDate rated = columnDate(row, "tanggal_pemeringkatan");
            fillDate(d.tavo_tgl_pemeringkat, row, "tanggal_pemeringkatan",
                     platform::db::isNullDate(rated) ? SystemDate : rated);
            fillCode(d, "tavo_kode_lembaga_pemeringkat", columnText(row, "lembaga_pemeringkat_rating"));
            chooseStoredCode(d.cb_tavo_go_public, columnText(row, "go_public"));
        },
        [](Tfr_EntryFormTAVOD02 &d, const platform::db::Query &row, RowValues &set) {
            QLineEdit *lembaga = d.codeEdit("tavo_kode_lembaga_pemeringkat");
            set.set("peringkat_rating", keptText(row, "peringkat_rating", d.tavo_peringkat_rating),
                    d.tavo_peringkat_rating)
                .set("tanggal_pemeringkatan", pickedDate(d.tavo_tgl_pemeringkat), d.tavo_tgl_pemeringkat)
                .set("lembaga_pemeringkat_rating", keptText(row, "lembaga_pemeringkat_rating", lembaga), lembaga)
                .set("go_public", quoted(choiceCode(d.cb_tavo_go_public)), d.cb_tavo_go_public);
        });
}

namespace {

// The loan's figures for the month the main form shows, by the F01 collection's own
// derivation.
core::F01Figures f01Figures(const Tfr_FormTAVO &list, const QString &account)
{
    const F01Month month = f01Month(list.mainForm());
    return core::deriveF01(core::loanMaster(account), month.reportDate, month.rule);
}

bool saveF01(Tfr_EntryFormTAVOF01 &d, const Tfr_FormTAVO &list);

} // namespace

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
    for (auto [edit, column] : {std::pair{d.tavo_kode_valuta, "kode_valuta"},
                                std::pair{d.codeEdit("tavo_jenis_suku_bunga"), "jenis_suku_bunga"},
                                std::pair{d.codeEdit("tavo_take_over_dari"), "takeover_dari"},
                                std::pair{d.codeEdit("tavo_sumber_dana"), "sumber_dana"},
                                std::pair{d.codeEdit("tavo_kode_sebab_macet"), "kode_sebab_macet"},
                                std::pair{d.codeEdit("tavo_kode_cara_restrukturisasi"), "kode_cara_restrukturisasi_awal"},
                                std::pair{d.codeEdit("tavo_kode_kondisi"), "kode_kondisi"},
                                std::pair{d.tavo_keterangan, "keterangan"}})
        d.limitToColumn(edit, column);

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

    // The collectibility Save will write, which decides whether the loss fields count.
    F01EditKolektibilitas = f01Figures(list, d.no_rekening->text()).collectibility;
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
    fillCode(d, "tavo_kode_cara_restrukturisasi", columnText(row, "kode_cara_restrukturisasi_awal"));

    const QString condition = columnText(row, "kode_kondisi");
    fillCode(d, "tavo_kode_kondisi", condition);
    fillDate(d.tavo_tgl_kondisi, row, "tanggal_kondisi", IsBlank(condition) ? SystemDate : columnDate(row, "tanggal_kondisi"));
    d.tavo_keterangan->setText(columnText(row, "keterangan"));

    if (confirmed(d, [&] { return saveF01(d, list); }))
        list.gridQuery->reopen();
}

namespace {

bool saveF01(Tfr_EntryFormTAVOF01 &d, const Tfr_FormTAVO &list)
{
    const platform::db::Query &row = *d.MyQTemp;
    const QString account = d.no_rekening->text();
    const core::F01Figures loan = f01Figures(list, account);
    F01EditBaruPerpanjangan = QString::number(loan.extensions);
    F01EditPencairan = loan.disbursed;
    F01EditDenda = loan.penalty;
    F01EditBakiDebet = loan.balance;
    F01EditKolektibilitas = loan.collectibility;
    F01EditTunggakanPokok = loan.principalArrears;
    F01EditTunggakanBunga = loan.interestArrears;
    F01EditJumlahHariTunggakan = loan.days;
    F01EditFrekuensiTunggakan = loan.frequency;
    F01EditKodeKantorCabang = columnText(row, "kode_kantor_cabang");

    // The row's own values go back as they are, NULL included.
    const auto stored = [&](const char *column) { return columnLiteral(row, column); };
    const auto code = [&](const char *column, const char *edit) { return keptText(row, column, d.codeEdit(edit)); };
    const QString null = u"null"_s;
    const bool loss = loan.collectibility == u"5"_s;
    // A loan never restructured has the dates every F01 write gives it.
    const int restructurings = int(std::llround(d.tavo_frek_restrukturisasi->value()));
    const auto restructuringDate = [&](const QDateEdit *picker) {
        return restructurings > 0 ? pickedDate(picker) : core::noRestructuringDate();
    };
    // No method is NULL, or the blank the row already holds.
    QLineEdit *method = d.codeEdit("tavo_kode_cara_restrukturisasi");
    const QString methodValue = !IsBlank(method->text())                                    ? quoted(method->text())
                              : IsBlank(columnText(row, "kode_cara_restrukturisasi_awal")) ? stored("kode_cara_restrukturisasi_awal")
                                                                                            : null;
    QLineEdit *use = d.codeEdit("tavo_jenis_penggunaan");
    QLineEdit *condition = d.codeEdit("tavo_kode_kondisi");

    // The insert matters only when the row went away while the dialog was open; the update
    // keeps the row's contract numbers and first plafond.
    RowValues u;
    u.set("flag_detail", u"'D'"_s);
    u.add("no_rekening", stored("no_rekening"), std::nullopt, d.no_rekening);
    u.set("cif", stored("cif"));
    for (const CodeColumn &c : std::span(kF01Codes).first(3))
        u.set(c.column, code(c.column, c.edit), d.codeEdit(c.edit));
    u.add("no_akad_awal", stored("no_rekening"), stored("no_akad_awal"));
    u.set("tanggal_akad_awal", stored("tanggal_akad_awal"));
    u.add("no_akad_akhir", stored("no_rekening"), stored("no_akad_akhir"));
    u.set("tanggal_akad_akhir", stored("tanggal_akad_akhir"));
    u.set("baru_perpanjangan", QString::number(loan.extensions));
    for (const char *column : {"tanggal_awal_kredit", "tanggal_mulai", "tanggal_jatuh_tempo"})
        u.set(column, stored(column));
    for (const CodeColumn &c : std::span(kF01Codes).subspan(3))
        u.set(c.column, code(c.column, c.edit), d.codeEdit(c.edit));
    u.set("nilai_proyek", formatGeneral(core::projectValue(use->text(), row.fieldByName(u"plafon"_s).asFloat())), use);
    u.set("kode_valuta", quoted(d.tavo_kode_valuta->text()), d.tavo_kode_valuta);
    u.set("prosentase_suku_bunga", stored("prosentase_suku_bunga"));
    for (auto [column, edit] : {std::pair{"jenis_suku_bunga", "tavo_jenis_suku_bunga"},
                                std::pair{"kredit_program_pemerintah", "tavo_program_pemerintah"},
                                std::pair{"takeover_dari", "tavo_take_over_dari"},
                                std::pair{"sumber_dana", "tavo_sumber_dana"}})
        u.set(column, code(column, edit), d.codeEdit(edit));
    u.add("plafon_awal", stored("plafon"), stored("plafon_awal"));
    u.set("plafon", stored("plafon"));
    u.set("realisasi_atau_pencairan_bulan_berjalan", formatGeneral(loan.disbursed));
    u.set("denda", formatGeneral(loan.penalty));
    u.set("baki_debet", formatGeneral(loan.balance));
    u.set("nilai_dalam_mata_uang_asal", u"0"_s);
    u.set("kode_kolektibilitas", quoted(loan.collectibility), d.cb_tavo_kolektiblitas);
    // The loss date and cause belong to collectibility 5 only.
    u.set("tanggal_macet", loss ? pickedDate(d.tavo_tgl_macet) : null, d.tavo_tgl_macet);
    u.set("kode_sebab_macet", loss ? code("kode_sebab_macet", "tavo_kode_sebab_macet") : null,
          d.codeEdit("tavo_kode_sebab_macet"));
    u.set("tunggakan_pokok", formatGeneral(loan.principalArrears));
    u.set("tunggakan_bunga", formatGeneral(loan.interestArrears));
    u.set("jumlah_hari_tunggakan", QString::number(loan.days));
    u.set("frekuensi_tunggakan", QString::number(loan.frequency));
    u.set("frekuensi_restrukturisasi", QString::number(restructurings), d.tavo_frek_restrukturisasi);
    u.set("tanggal_restrukturisasi_awal", restructuringDate(d.tavo_tgl_restrukturisasi_awal),
          d.tavo_tgl_restrukturisasi_awal);
    u.set("tanggal_restrukturisasi_akhir", restructuringDate(d.tavo_tgl_restrukturisasi_akhir),
          d.tavo_tgl_restrukturisasi_akhir);
    u.set("kode_cara_restrukturisasi_awal", methodValue, method);
    u.set("kode_kondisi", code("kode_kondisi", "tavo_kode_kondisi"), condition);
    u.set("tanggal_kondisi", condition->text() == u"00"_s ? null : pickedDate(d.tavo_tgl_kondisi), d.tavo_tgl_kondisi);
    u.set("keterangan", keptText(row, "keterangan", d.tavo_keterangan), d.tavo_keterangan);
    u.set("kode_kantor_cabang", stored("kode_kantor_cabang"));
    u.add("operasi_data", u"'C'"_s, std::nullopt);
    return writeRow(d, u.upsert(DatabaseName + u".`tavo_kredit`"_s), u, u"No Rekening="_s + account, false);
}

} // namespace

void registerEntryEdits()
{
    segmentActions(Segment::D01).edit = editD01;
    segmentActions(Segment::D02).edit = editD02;
    segmentActions(Segment::F01).edit = editF01;
}

} // namespace segments
