/*
 * Builds the D01 and D02 debtor entry dialogs on the shared entry frame, each with two pages. The
 * common base adds the customer-number row with the customer's name and identity, the postcode and
 * the two lending-limit choices, and remembers which customer is shown. showCustomer fills that
 * row as the working row holds it. Leaving the customer number looks the customer up in
 * DatabaseName's nasabah table, fills the name and the identity from the dialog's identity column,
 * and makes the identity required. Each constructor lays out its pages in order with the shared
 * helpers and calls FormCreate last.
 */
#include "Tfr_EntryFormTAVODebitur.h"

#include "Columns.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::named;
using segments::ColumnWidth;
using segments::RefFieldSpec;

namespace {

// These are the five required reference fields both dialogs share, each bound to its tavo_ref_
// list. Both constructors add them in this order after their own reference fields.
constexpr RefFieldSpec kHubLjk{"tavo_kode_hub_ljk",   "tavo_nm_hub_ljk",       "Hubungan Dengan LJK",
                               "Kode Hub LJK dengan Debitur", "tavo_ref_hubungan_ljk", true};
constexpr RefFieldSpec kGolDebitur{"tavo_kode_gol_debitur", "tavo_nm_gol_debitur", "Golongan Debitur",
                                   "Kode Golongan Debitur", "tavo_ref_gol_debitur",  true};
constexpr RefFieldSpec kSektorEkonomi{"tavo_kode_sektor_ekonomi",  "tavo_nm_sektor_ekonomi",  "Bidang Usaha Tempat Debitur",
                                      "Kode Bidang Usaha Debitur", "tavo_ref_sektor_ekonomi", true};
constexpr RefFieldSpec kNegara{"tavo_kode_negara",             "tavo_nm_negara",  "Negara Domisili Debitur",
                               "Kode Negara Domisili Debitur", "tavo_ref_negara", true};
// These object names begin with a capital T. refField compares names exactly, so callers must use
// "Tavo_kode_kab" as written.
constexpr RefFieldSpec kKotaKab{"Tavo_kode_kab", "Tavo_nm_kode_kab", "Kota Kab", "Kode Kota Kab", "tavo_ref_dati", true};

// These are the string widths of D01's working columns, which limitToColumn turns into typing
// limits: npwp at 15, alamat at 300. A column not listed gets no limit.
constexpr ColumnWidth kD01Widths[] = {
    {"cif", 20},           {"nik_passport", 25},          {"nama_lengkap", 150},         {"kode_status_gelar", 2},
    {"npwp", 15},          {"alamat", 300},               {"kode_kab_kota", 4},          {"kode_pos", 5},
    {"alamat_email", 150}, {"kode_negara", 2},            {"kode_pekerjaan", 3},         {"kode_bidang_usaha", 6},
    {"kode_hub_ljk", 4},   {"kode_golongan_debitur", 11}, {"nik_passport_pasangan", 25}, {"nama_pasangan", 150},
    {"perjanjian_pisah_harta", 1}, {"melanggar_bmpk", 1}, {"melampaui_bmpk", 1},
};

// The same table for D02. Its nama_badan_usaha width (150) also limits the customer name box,
// because addCustomerNumber picks that column when the identity column is npwp.
constexpr ColumnWidth kD02Widths[] = {
    {"cif", 20},
    {"no_identitas_badan_usaha", 15},
    {"nama_badan_usaha", 150},
    {"kode_jenis_badan_usaha", 4},
    {"alamat_email", 150},
    {"alamat", 300},
    {"kode_sandi_dati2", 4},
    {"kode_pos", 5},
    {"kode_negara_domisili", 2},
    {"kode_bidang_usaha", 6},
    {"kode_hub_ljk", 4},
    {"melanggar_bmpk", 1},
    {"melampaui_bmpk", 1},
    {"go_public", 1},
    {"kode_golongan_debitur", 11},
    {"peringkat_rating", 6},
    {"lembaga_pemeringkat_rating", 3},
    {"nama_group_debitur", 150},
};

} // namespace

// twoPages is always true here. identityColumn names the nasabah column read as the customer's
// identity: "no_id" for D01, "npwp" for D02.
Tfr_EntryFormTAVODebitur::Tfr_EntryFormTAVODebitur(report::Segment segment, const char *instanceName,
                                                   const char *caption, const char *groupCaption,
                                                   std::span<const ColumnWidth> widths, const char *identityColumn,
                                                   QWidget *parent)
    : Tfr_EntryFormTAVO(segment, instanceName, caption, groupCaption, widths, true, parent),
      m_identityColumn(segments::latin(identityColumn))
{
}

void Tfr_EntryFormTAVODebitur::addCustomerNumber(segments::FieldRows &rows)
{
    QWidget *page = rows.grid->parentWidget();
    // The number cannot be typed into, so only code sets it. It is required (Tag 1), and leaving
    // it still runs nomor_cifExit.
    nomor_cif = upperCase(named<QLineEdit>(page, "nomor_cif"));
    nomor_cif->setReadOnly(true);
    nomor_cif->setToolTip(u"Nomor CIF"_s);
    platform::ui::setTag(nomor_cif, 1);
    nama_cif = named<QLineEdit>(page, "nama_cif");
    nama_cif->setReadOnly(true);
    nama_cif->setFocusPolicy(Qt::NoFocus);
    nama_cif->setToolTip(u"Nama Nasabah"_s);
    // The name box is limited to the dialog's own name column: nama_badan_usaha when the identity
    // column is npwp, otherwise nama_lengkap.
    limitToColumn(nama_cif, m_identityColumn == u"npwp"_s ? "nama_badan_usaha" : "nama_lengkap");
    auto *label = new QLabel(u"Nomor CIF"_s, page);
    label->setBuddy(nomor_cif);
    rows.grid->addWidget(label, rows.row, 0);
    // The number spans columns 1 and 2, where reference rows put the code and button, so the name
    // lines up with their name boxes in column 3.
    rows.grid->addWidget(nomor_cif, rows.row, 1, 1, 2);
    rows.grid->addWidget(nama_cif, rows.row, 3);
    ++rows.row;

    no_identitas = upperCase(addEdit(rows, "no_identitas", "No. Identitas", "No. Identitas"));
    no_identitas->setReadOnly(true);
    // Like the number, the identity can only be filled by code and starts as required (Tag 1).
    platform::ui::setTag(no_identitas, 1);

    platform::ui::onExit(nomor_cif, [this] { platform::ui::guarded([this] { nomor_cifExit(); }); });
    // Any change of the number sets Tag 1, including the setText in fillCustomer.
    connect(nomor_cif, &QLineEdit::textChanged, this, [this] { platform::ui::guarded([this] { nomor_cifChange(); }); });
}

void Tfr_EntryFormTAVODebitur::addLendingLimitChoices(segments::FieldRows &rows)
{
    // The postcode is typed in capitals and limited to kode_pos's width, 5 in both width tables.
    tavo_kode_pos = addColumnEdit(rows, "tavo_kode_pos", "Kode Pos", "kode_pos");
    cb_melanggar_BMPK = addChoice(rows, "cb_melanggar_BMPK", "Melanggar BMPK",
                                  {u"Y=Melanggar BMPK"_s, u"T=Tidak Melanggar BMPK"_s, u"N=Tidak Relevan"_s}, 1);
    cb_melampaui_BMPK = addChoice(rows, "cb_melampaui_BMPK", "Melampaui BMPK",
                                  {u"Y=Melampaui BMPK"_s, u"T=Tidak Melampaui BMPK"_s, u"N=Tidak Relevan"_s}, 1);
}

void Tfr_EntryFormTAVODebitur::fillCustomer(const QString &number, const QString &name, const QString &identity)
{
    nomor_cif->setText(number);
    nama_cif->setText(name);
    no_identitas->setText(identity);
    // m_shownCustomer remembers whose name and identity are on show, so nomor_cifExit skips the
    // lookup while the number is unchanged.
    m_shownCustomer = number;
}

void Tfr_EntryFormTAVODebitur::showCustomer(const QString &number, const QString &name, const QString &identity)
{
    fillCustomer(number, name, identity);
    // An identity shown from the row is not demanded; only a customer found by the lookup makes it
    // required again.
    setRequired(no_identitas, false);
}

void Tfr_EntryFormTAVODebitur::nomor_cifExit()
{
    // The row's own customer keeps the name and identity the row holds: an untouched Save
    // writes back what was reported, whatever the core holds now.
    const QString number = nomor_cif->text();
    if (IsBlank(number) || number == m_shownCustomer)
        return;
    const QString customers = DatabaseName + u".nasabah"_s;
    // COUNT comes back as text, so an unknown customer compares equal to "0".
    if (QueryValue(u"SELECT COUNT(*) AS hasil FROM "_s + customers + u" WHERE NASABAH_ID="_s + quoted(number))
        == u"0"_s) {
        // For an unknown number, the name, the identity and m_shownCustomer keep showing the
        // previous customer.
        ShowMsg(2, u"Kode sandi tersebut tidak ada"_s);
        if (isVisible() && nomor_cif->isVisible() && nomor_cif->isEnabled())
            nomor_cif->setFocus();
        return;
    }
    // The identity without separators, as the collection writes it.
    fillCustomer(number, LookupText(customers, u"NASABAH_ID"_s, number, u"NAMA_NASABAH"_s),
                 StripSeparators(LookupText(customers, u"NASABAH_ID"_s, number, m_identityColumn)));
    // A looked-up customer's identity becomes required again: Tag 1 and the required colour.
    setRequired(no_identitas, true);
}

void Tfr_EntryFormTAVODebitur::nomor_cifChange()
{
    // Tag 1 marks the dialog as changed.
    Tag = 1;
}

Tfr_EntryFormTAVOD01::Tfr_EntryFormTAVOD01(QWidget *parent)
    : Tfr_EntryFormTAVODebitur(report::Segment::D01, "fr_EntryFormTAVOD01", "Segmen D01 - Entry  Debitur Perorangan",
                               "Data Debitur Perorangan", kD01Widths, "no_id", parent)
{
    segments::FieldRows page1 = rowsOf(sTabSheet1);
    addCustomerNumber(page1);
    addRefField(page1, {"tavo_kode_gelar", "tavo_nm_gelar", "Status / Gelar Debitur", "Kode Gelar Debitur",
                        "tavo_ref_gelar", true});
    addRefField(page1, {"tavo_kode_pekerjaan", "tavo_nm_pekerjaan", "Pekerjaan Debitur", "Kode Pekerjaan Debitur",
                        "tavo_ref_pekerjaan", true});
    for (const RefFieldSpec &spec : {kHubLjk, kGolDebitur, kSektorEkonomi, kNegara, kKotaKab})
        addRefField(page1, spec);
    npwp = addColumnEdit(page1, "npwp", "NPWP", "npwp");
    addLendingLimitChoices(page1);
    // The stretch below the last row keeps the rows packed at the top of the page; page 2 does the
    // same.
    page1.grid->setRowStretch(page1.row, 1);

    segments::FieldRows page2 = rowsOf(sTabSheet2);
    tavo_alamat = addColumnEdit(page2, "tavo_alamat", "Alamat", "alamat");
    tavo_nama_pasangan = addColumnEdit(page2, "tavo_nama_pasangan", "Nama Pasangan", "nama_pasangan");
    no_id_pasangan = addColumnEdit(page2, "no_id_pasangan", "No Identitas Pasangan", "nik_passport_pasangan");
    tgl_lahir_pasangan = addDate(page2, "tgl_lahir_pasangan", "Tanggal Lahir Pasangan");
    // This uses addEdit rather than addColumnEdit, since kD01Widths has no jml_tanggungan column
    // to limit it. The edit starts at "0".
    jml_tanggungan = upperCase(addEdit(page2, "jml_tanggungan", "Jumlah Tanggungan"));
    jml_tanggungan->setText(u"0"_s);
    cb_janji_pisah_harta = addChoice(page2, "cb_janji_pisah_harta", "Perjanjian Pisah Harta",
                                     {u"Y = Ya"_s, u"T = Tidak"_s}, 1);
    tavo_email = addColumnEdit(page2, "tavo_email", "Email", "alamat_email");
    page2.grid->setRowStretch(page2.row, 1);

    // FormCreate runs last, once every control on both pages exists.
    FormCreate();
}

Tfr_EntryFormTAVOD02::Tfr_EntryFormTAVOD02(QWidget *parent)
    : Tfr_EntryFormTAVODebitur(report::Segment::D02, "fr_EntryFormTAVOD02", "Segmen D02 - Entry  Debitur Badan Usaha",
                               "Data Debitur Badan Usaha", kD02Widths, "npwp", parent)
{
    segments::FieldRows page1 = rowsOf(sTabSheet1);
    addCustomerNumber(page1);
    addRefField(page1, {"tavo_kode_group", "tavo_nm_group", "Group Debitur", "Kode Group Debitur",
                        "tavo_ref_kode_grup_usaha_debitur", true});
    addRefField(page1, {"tavo_kode_jenis_usaha", "tavo_nm_jenis_usaha", "Jenis Usaha Debitur",
                        "Kode Jenis Usaha Debitur", "tavo_ref_jenis_usaha", true});
    for (const RefFieldSpec &spec : {kHubLjk, kGolDebitur, kSektorEkonomi, kNegara, kKotaKab})
        addRefField(page1, spec);
    addLendingLimitChoices(page1);
    page1.grid->setRowStretch(page1.row, 1);

    segments::FieldRows page2 = rowsOf(sTabSheet2);
    tavo_alamat = addColumnEdit(page2, "tavo_alamat", "Alamat", "alamat");
    tavo_email = addColumnEdit(page2, "tavo_email", "Email", "alamat_email");
    tavo_peringkat_rating =
        addColumnEdit(page2, "tavo_peringkat_rating", "Peringkat / Rating", "peringkat_rating", "Peringkat / Rating");
    tavo_tgl_pemeringkat = addDate(page2, "tavo_tgl_pemeringkat", "Tanggal Pemeringkatan");
    // This is the one reference field in either dialog added with required false, so its code edit
    // gets Tag 0.
    addRefField(page2, {"tavo_kode_lembaga_pemeringkat", "tavo_nm_lembaga_pemeringkat", "Lembaga Pemeringkat / Rating",
                        "Kode Lembaga pemeringkat", "tavo_ref_lembaga_pemeringkat", false});
    // This preselects "T=Tidak Go Public", whose code is "T".
    cb_tavo_go_public = addChoice(page2, "cb_tavo_go_public", "Go Public", {u"Y=Go Public"_s, u"T=Tidak Go Public"_s}, 1);
    page2.grid->setRowStretch(page2.row, 1);

    FormCreate();
}
