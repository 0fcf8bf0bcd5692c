/*
 * Builds the credit-facility entry dialog and enforces its three run-time required-field rules.
 * The constructor passes the segment, instance name, caption and the kF01Widths column table to
 * Tfr_EntryFormTAVO. It then lays out the account number and customer name, then a "TAVO" group
 * box whose fields are placed in tab order from the RefFieldSpec tables and individual widgets. It
 * connects the collectibility and restructuring-count handlers, and calls FormCreate last, once
 * every field exists. The use-of-credit rule needs no connection: the codeExit override steers
 * that one reference field to tavo_jenis_penggunaanExit, and every other field goes to the base
 * check.
 */
#include "Tfr_EntryFormTAVOF01.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::guarded;
using platform::ui::named;
using segments::ColumnWidth;
using segments::RefFieldSpec;

namespace {

// One entry per working-table column with its width, handed to the base constructor. The names
// "no_rekening" and "keterangan" are the ones limitToColumn is given below, so a change to those
// entries changes what the two fields accept.
constexpr ColumnWidth kF01Widths[] = {
    {"flag_detail", 1},
    {"no_rekening", 25},
    {"cif", 20},
    {"kode_sifat_kredit", 1},
    {"kode_jenis_kredit", 4},
    {"kode_skim", 3},
    {"no_akad_awal", 50},
    {"no_akad_akhir", 50},
    {"kode_kategori_debitur", 2},
    {"kode_jenis_penggunaan", 1},
    {"kode_orientasi_penggunaan", 1},
    {"kode_sektor_ekonomi", 6},
    {"kode_kab_kota", 4},
    {"kode_valuta", 3},
    {"jenis_suku_bunga", 1},
    {"kredit_program_pemerintah", 3},
    {"takeover_dari", 6},
    {"sumber_dana", 6},
    {"kode_kolektibilitas", 1},
    {"kode_sebab_macet", 2},
    {"kode_cara_restrukturisasi_awal", 2},
    {"kode_kondisi", 2},
    {"keterangan", 300},
    {"kode_kantor_cabang", 3},
    {"operasi_data", 1},
};

// The fields before the currency code, those between the project value and the collectibility,
// and the three after it, in tab order.
constexpr RefFieldSpec kCodesBeforeCurrency[] = {
    {"tavo_sifat_kredit", "tavo_nm_sifat_kredit", "Sifat Kredit/Pembiayaan", "Kode Sifat Kredit/Pembiayaan",
     "tavo_ref_sifat_kredit", true},
    {"tavo_jenis_kredit", "tavo_nm_jenis_kredit", "Kode Jenis Kredit", "Kode Jenis Kredit", "tavo_ref_jenis_kredit",
     true},
    {"tavo_kode_skim", "tavo_nm_skim", "Kode Skim", "Kode Skim", "tavo_ref_kode_skim", true},
    {"tavo_kategori_debitur", "tavo_nm_kategori_debitur", "Kategori Debitur", "Kode Kategori Debitur",
     "tavo_ref_kategori_debitur", true},
    {"tavo_jenis_penggunaan", "tavo_nm_jenis_penggunaan", "Jenis Penggunaan", "Kode Jenis Penggunaan",
     "tavo_ref_jenis_penggunaan", true},
    {"tavo_orientasi_penggunaan", "tavo_nm_orientasi_penggunaan", "Orientasi Penggunaan", "Kode Orientasi Penggunaan",
     "tavo_ref_kode_orientasi", true},
    {"tavo_sektor_ekonomi", "tavo_nm_sektor_ekonomi", "Sektor Ekonomi", "Kode Sektor Ekonomi",
     "tavo_ref_sektor_ekonomi", true},
    {"tavo_dati2", "tavo_nm_dati2", "Kode Dati 2 Penggunaan", "Kode Dati 2 Penggunaan", "tavo_ref_dati", true},
};
// Both institution fields, take-over and funding source, look up the same reference table
// tavo_ref_kode_ljk. Their six-character typing limit is set after addRefField has created their
// code edits.
constexpr RefFieldSpec kCodesBeforeCollectibility[] = {
    {"tavo_jenis_suku_bunga", "tavo_nm_jenis_suku_bunga", "Jenis Suku Bunga", "Kode Jenis Suku Bunga",
     "tavo_ref_jenis_suku_bunga", true},
    {"tavo_program_pemerintah", "tavo_nm_program_pemerintah", "Kredit Prog. Pemerintah", "Kredit Prog. Pemerintah",
     "tavo_ref_kredit_pemeritah", true},
    {"tavo_take_over_dari", "tavo_nm_take_over_dari", "Take Over Dari", "Take Over Dari", "tavo_ref_kode_ljk", false},
    {"tavo_sumber_dana", "tavo_nm_sumber_dana", "Sumber Dana", "Sumber Dana", "tavo_ref_kode_ljk", true},
};
// The loss-cause, restructuring-method and condition specs are kept out of the arrays because each
// is added at its own place in the tab order, between widgets the arrays cannot hold. Two of them
// also have their required state toggled by the handlers below.
constexpr RefFieldSpec kSebabMacet{"tavo_kode_sebab_macet", "tavo_nm_sebab_macet", "Kode Sebab Macet",
                                   "Kode Sebab Macet",      "tavo_ref_kode_sebab_macet", false};
constexpr RefFieldSpec kCaraRestrukturisasi{"tavo_kode_cara_restrukturisasi",
                                            "tavo_nm_cara_restrukturisasi",
                                            "Kode Cara Restrukturisasi",
                                            "Kode Cara Restrukturisasi",
                                            "tavo_ref_kode_cara_restrukturisasi",
                                            false};
constexpr RefFieldSpec kKondisi{"tavo_kode_kondisi", "tavo_nm_kondisi", "Kode Kondisi", "Kode Kondisi",
                                "tavo_ref_kode_kondisi", true};

} // namespace

Tfr_EntryFormTAVOF01::Tfr_EntryFormTAVOF01(QWidget *parent)
    : Tfr_EntryFormTAVO(report::Segment::F01, "fr_EntryFormTAVOF01", "Segmen F01 - Entry  Data Kredit", "Data Kredit",
                        kF01Widths, false, parent)
{
    // The top rows are placed by hand. The label goes in column 0, the account number spans
    // columns 1–2, the name goes in column 3, and then the running row is advanced so the group
    // box lands on the next row.
    segments::FieldRows top = rowsOf(sTabSheet1);
    no_rekening = named<QLineEdit>(sTabSheet1, "no_rekening");
    no_rekening->setEnabled(false);
    no_rekening->setToolTip(u"No Rekening"_s);
    platform::ui::setTag(no_rekening, 1);
    limitToColumn(no_rekening, "no_rekening");
    nm_nasabah = named<QLineEdit>(sTabSheet1, "nm_nasabah");
    nm_nasabah->setEnabled(false);
    nm_nasabah->setFocusPolicy(Qt::NoFocus);
    nm_nasabah->setToolTip(u"Nama Nasabah"_s);
    platform::ui::setTag(nm_nasabah, 1);
    top.grid->addWidget(new QLabel(u"No Rekening"_s, sTabSheet1), top.row, 0);
    top.grid->addWidget(no_rekening, top.row, 1, 1, 2);
    top.grid->addWidget(nm_nasabah, top.row, 3);
    ++top.row;

    // The group box spans all four columns of the top grid and gets its own FieldRows, so every
    // field below is placed inside it rather than on the tab sheet.
    auto *sGroupBox1 = named<QGroupBox>(sTabSheet1, "sGroupBox1");
    sGroupBox1->setTitle(u"TAVO"_s);
    top.grid->addWidget(sGroupBox1, top.row, 0, 1, 4);
    segments::FieldRows rows = rowsOf(sGroupBox1);

    for (const RefFieldSpec &spec : kCodesBeforeCurrency)
        addRefField(rows, spec);
    // The currency is fixed at "IDR" and cannot be typed into. The typing limit of 3 matches the
    // width of kode_valuta in kF01Widths.
    tavo_kode_valuta = named<QLineEdit>(sGroupBox1, "tavo_kode_valuta");
    tavo_kode_valuta->setToolTip(u"Kode Valuta"_s);
    addLabel(rows, "Kode Valuta", tavo_kode_valuta, false);
    tavo_kode_valuta->setReadOnly(true);
    platform::ui::setTypingLimit(tavo_kode_valuta, 3);
    tavo_kode_valuta->setText(u"IDR"_s);
    tavo_kode_valuta->setMaximumWidth(110);
    platform::ui::setTag(tavo_kode_valuta, 1);
    tavo_nilai_proyek = named<platform::ui::CurrencyEdit>(sGroupBox1, "tavo_nilai_proyek");
    tavo_nilai_proyek->setMinimumWidth(150);
    addBeside(rows, "Nilai Proyek", tavo_nilai_proyek);
    for (const RefFieldSpec &spec : kCodesBeforeCollectibility)
        addRefField(rows, spec);
    // Institution codes are six characters at most.
    platform::ui::setTypingLimit(codeEdit("tavo_take_over_dari"), 6);
    platform::ui::setTypingLimit(codeEdit("tavo_sumber_dana"), 6);

    // The choices are "1" to "5" with index 0 selected at start, so the handler's index 4 is
    // collectibility "5".
    cb_tavo_kolektiblitas = addChoice(rows, "cb_tavo_kolektiblitas", "Kode Kolektibilitas",
                                      {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}, 0);
    cb_tavo_kolektiblitas->setToolTip(u"Kode Kolektibilitas"_s);
    platform::ui::setTag(cb_tavo_kolektiblitas, 1);
    // The loss date's label is kept in Labeltglmacet so that cb_tavo_kolektiblitasExit can hide
    // and show the label and the date together.
    tavo_tgl_macet = newDate(sGroupBox1, "tavo_tgl_macet", "Tanggal Macet");
    Labeltglmacet = addBeside(rows, "Tanggal Macet", tavo_tgl_macet);
    Labeltglmacet->setObjectName(u"Labeltglmacet"_s);
    addRefField(rows, kSebabMacet);
    tavo_frek_restrukturisasi = named<platform::ui::CurrencyEdit>(sGroupBox1, "tavo_frek_restrukturisasi");
    // No decimals, because the field holds a count of restructurings, not an amount.
    tavo_frek_restrukturisasi->setDecimals(0);
    tavo_frek_restrukturisasi->setToolTip(u"Frekuensi Restrukturisasi"_s);
    tavo_frek_restrukturisasi->setMinimumWidth(110);
    addLabel(rows, "Frekuensi Restrukturisasi", tavo_frek_restrukturisasi, false);
    tavo_tgl_restrukturisasi_awal = newDate(sGroupBox1, "tavo_tgl_restrukturisasi_awal", "Tanggal Restrukturisasi Awal");
    addBeside(rows, "Tgl Restrukturisasi Awal", tavo_tgl_restrukturisasi_awal);
    tavo_tgl_restrukturisasi_akhir = newDate(sGroupBox1, "tavo_tgl_restrukturisasi_akhir", "Tanggal Restrukturisasi Akhir");
    addBeside(rows, "Tgl Restrukturisasi Akhir", tavo_tgl_restrukturisasi_akhir);
    addRefField(rows, kCaraRestrukturisasi);
    addRefField(rows, kKondisi);
    tavo_tgl_kondisi = addDate(rows, "tavo_tgl_kondisi", "Tanggal Kondisi", "Tanggal Kondisi");
    tavo_keterangan = addEdit(rows, "tavo_keterangan", "Keterangan", "Keterangan TAVO");
    limitToColumn(tavo_keterangan, "keterangan");

    // The collectibility rule runs when focus leaves the combo. The restructuring rule runs on
    // every value change and again on exit. Each handler is wrapped in guarded so that an error
    // inside it is handled there.
    platform::ui::onExit(cb_tavo_kolektiblitas, [this] { guarded([this] { cb_tavo_kolektiblitasExit(); }); });
    connect(tavo_frek_restrukturisasi, &QDoubleSpinBox::valueChanged, this,
            [this] { guarded([this] { tavo_frek_restrukturisasiChange(); }); });
    platform::ui::onExit(tavo_frek_restrukturisasi, [this] { guarded([this] { tavo_frek_restrukturisasiChange(); }); });

    // Called only after every field above is created and connected.
    FormCreate();
}

// Worked example: choosing "5" gives index 4, so loss is true; the loss cause becomes required and
// the date and its label are shown. Choosing "3" gives index 2, so the cause is no longer
// required, the date is hidden, and the cause's code and name are emptied so that no earlier cause
// stays in the dialog.
void Tfr_EntryFormTAVOF01::cb_tavo_kolektiblitasExit()
{
    RefCodeField *cause = refField(u"tavo_kode_sebab_macet"_s);
    const bool loss = cb_tavo_kolektiblitas->currentIndex() == 4;
    setRequired(cause->code, loss);
    tavo_tgl_macet->setVisible(loss);
    Labeltglmacet->setVisible(loss);
    if (!loss) {
        cause->code->clear();
        cause->nameBox->clear();
    }
}

// A count of 2 makes the restructuring-method code required; setting the count back to 0 releases
// it again.
void Tfr_EntryFormTAVOF01::tavo_frek_restrukturisasiChange()
{
    setRequired(codeEdit("tavo_kode_cara_restrukturisasi"), tavo_frek_restrukturisasi->value() > 0);
}

// The base code check runs first; when it fails, the use rule is not applied and false goes back
// to the caller. For use "3" the project value is made optional. For any other code the nature of
// the credit is made required. Neither branch undoes what the other one set.
bool Tfr_EntryFormTAVOF01::tavo_jenis_penggunaanExit()
{
    if (!Tfr_EntryFormTAVO::codeExit(*refField(u"tavo_jenis_penggunaan"_s)))
        return false;
    if (codeEdit("tavo_jenis_penggunaan")->text() == u"3"_s)
        setRequired(tavo_nilai_proyek, false);
    else
        setRequired(codeEdit("tavo_sifat_kredit"), true);
    Tag = 1;
    return true;
}

// Only the use-of-credit field is sent to its own handler. That handler already calls the base
// check itself, so the base check runs once for it. Every other field goes straight to the base
// check.
bool Tfr_EntryFormTAVOF01::codeExit(RefCodeField &field)
{
    if (field.code == codeEdit("tavo_jenis_penggunaan"))
        return tavo_jenis_penggunaanExit();
    return Tfr_EntryFormTAVO::codeExit(field);
}
