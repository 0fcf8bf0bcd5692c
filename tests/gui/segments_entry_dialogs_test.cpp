/*
 * GUI tests for the edit dialogs behind the D01, D02 and F01 segment lists and for the
 * reference-code picker they open. EntryDialogs builds one scratch database per suite from the
 * schema, kCore and kLongCore; each test empties the working tables and parameter, reloads
 * kWorkingRows, sets SystemDate to 2024-06-12, registers the segment forms and shows a main form.
 * open() builds a list through the form factory and moves its grid to a key; the list's Edit then
 * shows the dialog modally while a ModalScript callback plays the user. Results are read back
 * whole with fullRow. SweepOfTheDemoBank runs the seven collections over a demo database and saves
 * every D01, D02 and F01 row untouched.
 */
#include "CollectionFixture.h"
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/DbRoutines.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Instances.h"
#include "report/SegmentForms.h"
#include "report/Tfr_TAVO.h"
#include "segments/EntryEdits.h"
#include "segments/SegmentActions.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_EntryFormTAVODebitur.h"
#include "segments/Tfr_EntryFormTAVOF01.h"
#include "segments/Tfr_FormTAVO.h"
#include "segments/Tfr_MasterRefTAVO.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::ui::tagOf;
using report::Segment;

namespace {

// The working date of the EntryDialogs tests; dialogs show it for dates a row holds NULL, and the
// figures are for May 2024.
const QDate kWorkingDate(2024, 6, 12);

// Customers, and loans that put them into the credit-account selection of May 2024. L-100 is
// two instalments behind (51 days, collectibility 2), took 500,000 more in May and owes a
// penalty of 50,000; L-200 has paid nothing since June 2023 (collectibility 5).
const QString kCore =
    u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_TAVO', '2024-05-31');"
    u"INSERT INTO nasabah (nasabah_id, jenis_debitur, nama_nasabah, no_id, npwp) VALUES "
    u"('C-001', '0', 'BUDI SANTOSO', '3201-0101-8001', ''), ('C-002', '0', 'SITI AMINAH', '', ''), "
    u"('B-001', '1', 'PT SUMBER REJEKI', '', '01.234.567.8-901.000');"
    u"INSERT INTO kredit (no_rekening, nasabah_id, kode_kantor, type_kredit, tgl_realisasi, tgl_jatuh_tempo, "
    u"jml_pinjaman, jml_angsuran, suku_bunga_per_tahun, verifikasi, pokok_saldo_akhir) VALUES "
    u"('L-100', 'C-001', '01', '100', '2024-01-10', '2025-01-10', 12000000, 12, 12, '1', 10500000), "
    u"('L-200', 'C-002', '01', '100', '2023-06-10', '2024-06-10', 12000000, 12, 12, '1', 12000000), "
    u"('L-300', 'B-001', '01', '100', '2024-01-10', '2025-01-10', 50000000, 12, 12, '1', 50000000), "
    u"('L-999', 'C-999', '01', '100', '2024-01-10', '2025-01-10', 1000000, 12, 12, '1', 1000000);"
    u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok, bunga, denda) VALUES "
    u"('L-100', '2024-01-10', '100', 100, 12000000, 0, 0), ('L-100', '2024-02-10', '300', 300, 1000000, 120000, 0), "
    u"('L-100', '2024-03-10', '300', 300, 1000000, 120000, 0), ('L-100', '2024-05-15', '600', 600, 0, 0, 50000), "
    u"('L-100', '2024-05-20', '100', 100, 500000, 0, 0), ('L-100', '2024-06-03', '100', 100, 700000, 0, 0), "
    u"('L-200', '2023-06-10', '100', 100, 12000000, 0, 0);"
    u"INSERT INTO kre_perpanjangan_ptab (no_rekening, perpanjangan_ke) VALUES ('L-100', 1), ('L-100', 2)"_s;

// Working rows that differ from the core: C-001 holds OLD-NIK and OLD NAME, C-999 has no core
// customer, B-001 has no rating date and go_public 'N', L-100 holds baki_debet 0 and
// baru_perpanjangan 0 so a recompute shows, and L-200 is restructured once with both dates. The
// unnamed VALUES lists follow each table's column order.
const QString kWorkingRows =
    u"INSERT INTO tavo_debitur_individu VALUES ('D', 'C-001', '1', 'OLD-NIK', 'BUDI', 'OLD NAME', '04', 'L', "
    u"'BANDUNG', '1980-01-01', '123456789012345', 'JL. MAWAR 1', 'CIBEUNYING', 'COBLONG', '0102', '40111', '022123', "
    u"'0812', 'budi@contoh.id', 'ID', '013', 'TOKO', '009000', 'PASAR', 5000000, '1', 2, '9900', '9000', '1', "
    u"'3201', 'ANI', '1985-03-04', 'T', 'N', 'Y', 'IBU', '001', 'N'), "
    u"('D', 'C-002', '1', 'X', 'SITI', 'SITI', '04', 'P', '', '1990-01-01', '', '', '', '', '0102', '', '', '', '', "
    u"'ID', '013', '', '009000', '', 0, '1', 0, '9900', '9000', '2', '', '', '1900-01-01', 'T', 'T', 'T', '', "
    u"'001', 'C'), "
    u"('D', 'C-999', '1', 'Y', 'HILANG', 'HILANG', '04', 'L', '', '1990-01-01', '', '', '', '', '0102', '', '', "
    u"'', '', 'ID', '013', '', '009000', '', 0, '1', 0, '9900', '9000', '2', '', '', '1900-01-01', 'T', 'T', 'T', "
    u"'', '001', 'C');"
    u"INSERT INTO tavo_debitur_badan_usaha VALUES ('D', 'B-001', 'OLD', 'OLD PT', '02', 'BANDUNG', 'AK-1', "
    u"'2010-02-03', 'AK-2', '2015-04-05', '022555', '0813', 'pt@contoh.id', 'JL. RAYA 5', 'KEL', 'KEC', '0105', "
    u"'40222', 'ID', '001110', '9900', 'T', 'T', 'N', 'S21', 'AA', '13', NULL, '0004', '002', 'U');"
    u"INSERT INTO tavo_kredit (flag_detail, no_rekening, cif, kode_sifat_kredit, kode_jenis_kredit, kode_skim, "
    u"no_akad_awal, tanggal_akad_awal, no_akad_akhir, tanggal_akad_akhir, baru_perpanjangan, tanggal_awal_kredit, "
    u"tanggal_mulai, tanggal_jatuh_tempo, kode_kategori_debitur, kode_jenis_penggunaan, kode_orientasi_penggunaan, "
    u"kode_sektor_ekonomi, kode_kab_kota, nilai_proyek, kode_valuta, prosentase_suku_bunga, jenis_suku_bunga, "
    u"kredit_program_pemerintah, takeover_dari, sumber_dana, plafon_awal, plafon, "
    u"realisasi_atau_pencairan_bulan_berjalan, denda, baki_debet, nilai_dalam_mata_uang_asal, kode_kolektibilitas, "
    u"tanggal_macet, kode_sebab_macet, tunggakan_pokok, tunggakan_bunga, jumlah_hari_tunggakan, frekuensi_tunggakan, "
    u"frekuensi_restrukturisasi, tanggal_restrukturisasi_awal, tanggal_restrukturisasi_akhir, "
    u"kode_cara_restrukturisasi_awal, kode_kondisi, tanggal_kondisi, keterangan, kode_kantor_cabang, operasi_data) "
    u"VALUES ('D', 'L-100', 'C-001', '9', '05', '00', 'AKAD-1', '2024-01-10', 'AKAD-2', '2024-01-10', 0, "
    u"'2024-01-10', '2024-01-10', '2025-01-10', '99', '1', '3', '009000', '0102', 0, '', 12, '9', '001', '', '', "
    u"11000000, 12000000, 0, 0, 0, 0, '1', NULL, NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL, '00', NULL, 'LAMA', '001', "
    u"'N'), "
    u"('D', 'L-200', 'C-002', '9', '05', '00', 'L-200', '2023-06-10', 'L-200', '2023-06-10', 0, '2023-06-10', "
    u"'2023-06-10', '2024-06-10', '99', '3', '3', '009000', '0102', 0, 'IDR', 12, '9', '001', '', '600001', "
    u"12000000, 12000000, 0, 0, 12000000, 0, '5', NULL, NULL, 0, 0, 0, 0, 1, '2024-02-01', '2024-03-01', NULL, "
    u"'', NULL, '', '001', 'C')"_s;

// Debtors and a loan whose working rows hold values as long as their columns allow, in mixed
// case and with separators. The loan repeats L-100 under another number, so the F01 edit
// recomputes the values its row already holds.
const QString kRt01 = u"Rt-Individu-00000001"_s;
const QString kRt02 = u"Rt-BadanUsaha-000002"_s;
const QString kRk = u"Rk-Kredit/0001.2024-aBcDe"_s;
// These are SQL expressions, not values, and are spliced unquoted into statements; RPAD repeats
// the pad text up to the length, so both names are 150 characters, the address 300, and the e-mail
// 142 plus the 8 of '@Bank.id', 150.
const QString kName01 = u"RPAD('Budi Santoso-Wijaya, S.E.', 150, ' aB.c-')"_s;
const QString kName02 = u"RPAD('PT Sumber-Rejeki Abadi, Tbk.', 150, ' xY.z/')"_s;
const QString kAddress = u"RPAD('Jl. Mawar No. 1/2, RT-01/RW-02', 300, ' Kp. bAru-')"_s;
const QString kEmail = u"CONCAT(RPAD('Budi.Santoso_', 142, 'aB'), '@Bank.id')"_s;

// More customers with loans: the two long-keyed debtors with loan kRk, whose transactions and
// extensions are copied from L-100 so it recomputes to the same figures, and C-LONG and B-LONG,
// whose identity and tax numbers are wider than the working columns. arg() fills %1 to %5 with
// kRt01, kRt02, kRk, kName01 and kName02.
const QString kLongCore =
    u"INSERT INTO nasabah (nasabah_id, jenis_debitur, nama_nasabah, jenis_id, no_id, npwp) VALUES "
    u"('%1', '0', %4, '1', '3201-0101-8001-0001', ''), ('%2', '1', %5, '', '', '43.885.908.4-002.000'), "
    u"('C-LONG', '0', 'PASPOR PANJANG', '2', 'PASPOR-1234567890123456789012', ''), "
    u"('B-LONG', '1', 'PT NPWP PANJANG', '', '', '0123456789012345678901234');"
    u"INSERT INTO kredit (no_rekening, nasabah_id, kode_kantor, type_kredit, tgl_realisasi, tgl_jatuh_tempo, "
    u"jml_pinjaman, jml_angsuran, suku_bunga_per_tahun, verifikasi, pokok_saldo_akhir) VALUES "
    u"('%3', '%1', '01', '100', '2024-01-10', '2025-01-10', 12000000, 12, 12, '1', 10500000), "
    u"('L-302', '%2', '01', '100', '2024-01-10', '2025-01-10', 50000000, 12, 12, '1', 50000000), "
    u"('L-401', 'C-LONG', '01', '100', '2024-01-10', '2025-01-10', 1000000, 12, 12, '1', 1000000), "
    u"('L-402', 'B-LONG', '01', '100', '2024-01-10', '2025-01-10', 1000000, 12, 12, '1', 1000000);"
    u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok, bunga, denda) "
    u"SELECT '%3', tgl_trans, kode_trans, my_kode_trans, pokok, bunga, denda FROM kretrans WHERE no_rekening='L-100';"
    u"INSERT INTO kre_perpanjangan_ptab (no_rekening, perpanjangan_ke) VALUES ('%3', 1), ('%3', 2)"_s
        .arg(kRt01, kRt02, kRk, kName01, kName02);

// Column lists in each table's order, separated by ", " because fullRow splits on exactly that;
// the untouched-save test also names its INSERT columns with them.
const char *const kD01Columns =
    "flag_detail, cif, jenis_identitas, nik_passport, nama, nama_lengkap, kode_status_gelar, jenis_kelamin, "
    "tempat_lahir, tanggal_lahir, npwp, alamat, kelurahan, kecamatan, kode_kab_kota, kode_pos, telepon, no_hp, "
    "alamat_email, kode_negara, kode_pekerjaan, tempat_bekerja, kode_bidang_usaha, alamat_perkerjaan, "
    "penghasilan_kotor, kode_sumber_penghasilan, jumlah_tanggungan, kode_hub_ljk, kode_golongan_debitur, "
    "status_perkawinan, nik_passport_pasangan, nama_pasangan, tanggal_lahir_pasangan, perjanjian_pisah_harta, "
    "melanggar_bmpk, melampaui_bmpk, nama_gadis_ibu_kandung, kode_kantor_cabang, operasi_data";
const char *const kD02Columns =
    "flag_detail, cif, no_identitas_badan_usaha, nama_badan_usaha, kode_jenis_badan_usaha, tempat_pendirian, "
    "no_akte_pendirian, tanggal_akte_pendirian, no_akte_perubahan_terakhir, tanggal_akte_perubahan_terakhir, "
    "telepon, telp_seluler, alamat_email, alamat, kelurahan, kecamatan, kode_sandi_dati2, kode_pos, "
    "kode_negara_domisili, kode_bidang_usaha, kode_hub_ljk, melanggar_bmpk, melampaui_bmpk, go_public, "
    "kode_golongan_debitur, peringkat_rating, lembaga_pemeringkat_rating, tanggal_pemeringkatan, "
    "nama_group_debitur, kode_kantor_cabang, operasi_data";
const char *const kF01Columns =
    "flag_detail, no_rekening, cif, kode_sifat_kredit, kode_jenis_kredit, kode_skim, no_akad_awal, "
    "tanggal_akad_awal, no_akad_akhir, tanggal_akad_akhir, baru_perpanjangan, tanggal_awal_kredit, tanggal_mulai, "
    "tanggal_jatuh_tempo, kode_kategori_debitur, kode_jenis_penggunaan, kode_orientasi_penggunaan, "
    "kode_sektor_ekonomi, kode_kab_kota, nilai_proyek, kode_valuta, prosentase_suku_bunga, jenis_suku_bunga, "
    "kredit_program_pemerintah, takeover_dari, sumber_dana, plafon_awal, plafon, "
    "realisasi_atau_pencairan_bulan_berjalan, denda, baki_debet, nilai_dalam_mata_uang_asal, kode_kolektibilitas, "
    "tanggal_macet, kode_sebab_macet, tunggakan_pokok, tunggakan_bunga, jumlah_hari_tunggakan, frekuensi_tunggakan, "
    "frekuensi_restrukturisasi, tanggal_restrukturisasi_awal, tanggal_restrukturisasi_akhir, "
    "kode_cara_restrukturisasi_awal, kode_kondisi, tanggal_kondisi, keterangan, kode_kantor_cabang, operasi_data";

// Collects the sandi of every record in query order and puts the record number back afterwards, so
// the walk does not move the caller's current row.
QStringList codesOf(platform::db::Query &q)
{
    QStringList out;
    const int recNo = q.recNo();
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(u"sandi"_s).asString();
    q.setRecNo(recNo);
    return out;
}

// Moves the focus the way Tab does, so the control that had it is left.
void leave(QWidget *from, QWidget *to)
{
    // Focusing `from` first makes it the control being left, so its exit check runs when `to`
    // takes the focus.
    from->setFocus(Qt::TabFocusReason);
    to->setFocus(Qt::TabFocusReason);
}

void activate(QDialog &d)
{
    // Qt delivers focus events only within the active window, so tests that rely on leaving a
    // field activate the dialog first.
    QApplication::setActiveWindow(&d);
}

// Base fixture: the members set up the program's environment (program directory, message recorder,
// fixed clock, data module, modal script) before the constructor body resets the rows and shows
// the main form.
class EntryDialogs : public ::testing::Test
{
protected:
    // Builds the schema and both core data sets once per suite; derived suites rebuild it through
    // this inherited function.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"entry"_s);
        testsupport::installSchema(*shared);
        shared->exec(kCore);
        shared->exec(kLongCore);
    }
    static void TearDownTestSuite() { shared.reset(); }

    EntryDialogs()
    {
        // Empties the three working tables and parameter and reloads kWorkingRows, so every test
        // starts from the same rows with no stored setting; F01's open is expected to leave
        // TAVO_KODE_LJK in parameter.
        for (const char *t : {"tavo_debitur_individu", "tavo_debitur_badan_usaha", "tavo_kredit", "parameter"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        db.exec(kWorkingRows);
        // The program's working date, shown by the dialogs for dates missing from a row.
        SystemDate = kWorkingDate;
        // Registers the forms that report::segmentFormFactory builds for each segment.
        segments::registerSegmentForms();
        main = std::make_unique<Tfr_TAVO>();
        main->FormShow();
    }
    ~EntryDialogs() override
    {
        // Resets the actions of every listed segment so no form registration carries into the next
        // test.
        for (Segment s : segments::listSegments())
            segments::segmentActions(s) = {};
    }

    // Builds the segment's list through the factory and takes ownership as a Tfr_FormTAVO; after
    // FormActivate the grid is located on `key` in the list's key column, and a failed locate is
    // reported with the key without stopping the test.
    std::unique_ptr<Tfr_FormTAVO> open(Segment s, const QString &key)
    {
        std::unique_ptr<Tfr_template> w(report::segmentFormFactory(s)(*main, nullptr));
        std::unique_ptr<Tfr_FormTAVO> form(qobject_cast<Tfr_FormTAVO *>(w.release()));
        form->FormActivate();
        EXPECT_TRUE(form->gridQuery->locate(QString::fromLatin1(form->list().key), key)) << key.toStdString();
        return form;
    }
    // Every column, NULL written as "~", joined by "|".
    QString fullRow(const char *table, const char *columns, const QString &where)
    {
        // Each column is wrapped in IFNULL with '~' so NULL stays visible and CONCAT_WS keeps
        // every position; `columns` must be separated by ", " as the k*Columns constants are.
        QStringList parts;
        for (const QString &c : QString::fromLatin1(columns).split(u", "_s))
            parts << u"IFNULL("_s + c + u", '~')"_s;
        return db.value(u"SELECT CONCAT_WS('|', "_s + parts.join(u", "_s) + u") FROM "_s + QString::fromLatin1(table)
                        + u" WHERE "_s + where);
    }

    // Shared by the tests of one suite; `db` below is each test's reference to it.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::FixedClock clock{QDateTime(kWorkingDate, QTime(8, 0))};
    testsupport::ScratchDataModule module{db, u"staf"_s};
    testsupport::ModalScript modal;
    // Declared last, so it is destroyed before every other member.
    std::unique_ptr<Tfr_TAVO> main;
};

// ---------------------------------------------------------------------------------------------
// The reference-code picker

class Picker : public EntryDialogs
{
protected:
    // Points the picker at the condition codes, qualified with the scratch database's name, before
    // FormCreate and FormActivate run.
    Picker()
    {
        picker.nm_table->setText(db.name() + u".tavo_ref_kode_kondisi"_s);
        picker.FormCreate();
        picker.FormActivate();
    }
    // The codes the picker lists now, in its order.
    QStringList listed() { return codesOf(*picker.MyQMasterReferensi); }
    QString current() { return picker.MyQMasterReferensi->fieldByName(u"sandi"_s).asString(); }
    // The grid gets the focus again before each key because the key handler moves the focus to the
    // search box.
    void typeInGrid(const QString &text)
    {
        for (QChar c : text) {
            picker.DBGrid1->setFocus();
            picker.DBGrid1KeyPress(c);
        }
    }

    Tfr_MasterRefTAVO picker;
};

// All fifteen condition codes in number order, what the unfiltered picker lists.
const QStringList kAllConditions = {u"00"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s,
                                    u"08"_s, u"09"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s};

TEST_F(Picker, ListsTheWholeTableInNumberOrderAndNarrowsAsTheUserTypes)
{
    EXPECT_EQ(picker.objectName(), u"fr_MasterRefTAVO"_s);
    EXPECT_EQ(picker.windowTitle(), u"Master Referensi TAVO"_s);
    // Unfiltered, the picker lists the whole table sorted by code.
    EXPECT_EQ(listed(), kAllConditions);
    QStringList titles;
    for (const auto &c : picker.DBGrid1->columns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{u"ID"_s, u"Sandi"_s, u"Keterangan"_s}));
    // Before any typing, the search button is the default, so Enter searches.
    EXPECT_TRUE(picker.bt_search->isDefault());

    // Typed in the list, the letters go to the search box, which keeps the focus; code or name
    // may hold the text, in any case.
    picker.show();
    // Shown and active so the focus checks below see real focus.
    activate(picker);
    typeInGrid(u"LUNAS"_s);
    EXPECT_EQ(picker.Edit1->text(), u"LUNAS"_s);
    EXPECT_EQ(picker.focusWidget(), picker.Edit1);
    EXPECT_EQ(picker.Edit1->cursorPosition(), 5);
    // LUNAS is matched in code or name regardless of case, leaving four rows.
    EXPECT_EQ(listed(), (QStringList{u"02"_s, u"05"_s, u"06"_s, u"12"_s}));
    // Once the list is narrowed, the default button is Pilih, so Enter picks.
    EXPECT_TRUE(picker.bt_pilih->isDefault());
    EXPECT_FALSE(picker.bt_search->isDefault());

    // Setting the text filters at once: codes 01 and 10 to 14 hold a 1.
    picker.Edit1->setText(u"1"_s);
    EXPECT_EQ(listed(), (QStringList{u"01"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s}));

    // Backspace takes the last character off; on an empty box it leaves it empty.
    QChar backspace(8);
    // Character 8 is backspace: the first removes the lone "1" and restores the full list, the
    // second finds the box empty and changes nothing.
    picker.DBGrid1->setFocus();
    picker.DBGrid1KeyPress(backspace);
    EXPECT_EQ(picker.Edit1->text(), QString());
    EXPECT_EQ(listed(), kAllConditions);
    picker.DBGrid1KeyPress(backspace);
    EXPECT_EQ(picker.Edit1->text(), QString());
    EXPECT_EQ(listed(), kAllConditions);

    // Anything else typed in the list does nothing.
    QChar dash(u'-');
    picker.DBGrid1KeyPress(dash);
    EXPECT_EQ(picker.Edit1->text(), QString());
    EXPECT_TRUE(msgs.messages().isEmpty());
}

TEST_F(Picker, ShowsItsTitlesAndTheNamesOfTheCategoriesWhole)
{
    // Switches the same picker to the debtor categories, whose names are long, and runs FormCreate
    // and FormActivate again to load them.
    picker.nm_table->setText(db.name() + u".tavo_ref_kategori_debitur"_s);
    picker.FormCreate();
    picker.FormActivate();
    picker.show();
    testsupport::settle();
    // No text of the picker is cut off once the layout has settled.
    EXPECT_EQ(testsupport::cutTexts(picker), QStringList());
    const QFontMetrics cells(picker.DBGrid1->font());
    const QAbstractItemModel &rows = *picker.DBGrid1->model();
    ASSERT_GT(rows.rowCount(), 0);
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString name = rows.index(row, 2).data().toString();
        // Each category name must fit its column with 8 pixels to spare.
        EXPECT_LE(cells.horizontalAdvance(name) + 8, picker.DBGrid1->columnWidth(2)) << name.toStdString();
    }
}

TEST_F(Picker, SearchTextIsAValueNeverSql)
{
    // A quote, an SQL-looking phrase and a backslash each match nothing, so the typed text never
    // changes the statement itself.
    for (const QString &typed : {u"'"_s, u"x' OR '1'='1"_s, u"\\"_s}) {
        picker.Edit1->setText(typed);
        EXPECT_EQ(listed(), QStringList()) << typed.toStdString();
    }
    // "%" and "_" are the pattern's own wildcards.
    picker.Edit1->setText(u"_"_s);
    // '_' matches any one character, so every code matches and the full list returns.
    EXPECT_EQ(listed(), kAllConditions);
}

TEST_F(Picker, ArrowsMoveTheRowFromTheSearchBoxAndCtrlDeleteIsSwallowed)
{
    picker.show();
    activate(picker);
    picker.Edit1->setFocus();
    // Down twice from the first row reaches 02 and Up goes back to 01, while the focus stays in
    // the search box.
    QTest::keyClick(picker.Edit1, Qt::Key_Down);
    QTest::keyClick(picker.Edit1, Qt::Key_Down);
    EXPECT_EQ(current(), u"02"_s);
    QTest::keyClick(picker.Edit1, Qt::Key_Up);
    EXPECT_EQ(current(), u"01"_s);
    EXPECT_EQ(picker.focusWidget(), picker.Edit1);
    // The grid's row index is zero-based, so row 1 is code 01.
    EXPECT_EQ(picker.DBGrid1->currentIndex().row(), 1);
    EXPECT_TRUE(picker.bt_pilih->isDefault());

    // Keys typed into the real list reach the search box too.
    picker.DBGrid1->setFocus();
    // Keys sent to the focused grid land in the search box; only condition 01 matches "dibatal".
    for (char c : std::string("dibatal"))
        QTest::keyClick(picker.focusWidget(), c);
    EXPECT_EQ(picker.Edit1->text(), u"dibatal"_s);
    EXPECT_EQ(listed(), QStringList{u"01"_s});

    // DBGrid1KeyDown takes the key by reference: Ctrl+Delete is set to 0 so the grid never acts on
    // it, plain Delete passes unchanged, and the list keeps its one row.
    int key = Qt::Key_Delete;
    picker.DBGrid1KeyDown(key, Qt::ControlModifier);
    EXPECT_EQ(key, 0);
    key = Qt::Key_Delete;
    picker.DBGrid1KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, int(Qt::Key_Delete));
    EXPECT_EQ(listed(), QStringList{u"01"_s});
}

TEST_F(Picker, PilihPicksTheCurrentRowAndAnEmptyListPicksNothing)
{
    // Runs while the picker is modal: with a search that matches nothing, Pilih leaves Tag 0 and
    // the picker open.
    modal.then([&](QDialog &) {
        picker.Edit1->setText(u"tidak ada sama sekali"_s);
        picker.bt_pilihClick();
        EXPECT_EQ(picker.Tag, 0);
        EXPECT_TRUE(picker.isVisible());

        picker.Edit1->setText(u"lunas"_s);
        // The 'lunas' filter lists 02, 05, 06 and 12; record number 2 is 05, and double-clicking
        // it picks it and closes the picker.
        picker.MyQMasterReferensi->setRecNo(2);
        picker.DBGrid1->doubleClicked(picker.DBGrid1->currentIndex());
        EXPECT_FALSE(picker.isVisible());
    });
    picker.ShowModal();
    // Tag 2 is how the picker reports a pick, and its query stays on the picked row.
    EXPECT_EQ(picker.Tag, 2);
    EXPECT_EQ(current(), u"05"_s);
}

// ---------------------------------------------------------------------------------------------
// Reference-code fields and the dialog frame, in the D01 dialog

TEST_F(EntryDialogs, ACodeIsCheckedWhenTheFieldIsLeft)
{
    Tfr_EntryFormTAVOD01 d;
    // The title field, found by the name of its reference table.
    RefCodeField &gelar = *d.refField(u"tavo_kode_gelar"_s);
    gelar.code->setText(u"04"_s);
    gelar.nameBox->setText(u"lama"_s);
    // Tag 0 means unchanged; leaving a code field sets 1, and 2 is treated as saved elsewhere in
    // these tests.
    d.Tag = 0;
    d.show();
    // Shown and active so the leave() calls below produce real focus changes.
    activate(d);

    // Passing through without a change marks the dialog changed and shows the code's name.
    leave(gelar.code, d.npwp);
    // Code 04 is found, so its name replaces the placeholder 'lama' and the dialog is marked
    // changed though the code did not change.
    EXPECT_EQ(gelar.nameBox->text(), u"S-1"_s);
    EXPECT_EQ(d.Tag, 1);
    EXPECT_TRUE(msgs.messages().isEmpty());

    // A code the list lacks is said; the focus goes back, the name and the Tag stay. A quote in
    // it is only a character of the value.
    for (const QString &unknown : {u"77"_s, u"0'"_s}) {
        // Neither 77 nor 0' is in the list: each gets one warning, the focus goes back to the
        // code, and the quote does not disturb the lookup.
        d.Tag = 0;
        msgs.clear();
        gelar.code->setText(unknown);
        leave(gelar.code, d.npwp);
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Kode tersebut tidak ada"_s});
        EXPECT_EQ(d.focusWidget(), gelar.code);
        EXPECT_EQ(gelar.nameBox->text(), u"S-1"_s);
        EXPECT_EQ(d.Tag, 0);
    }

    // A cleared code keeps the old name and still marks the dialog changed.
    msgs.clear();
    // An empty code is not looked up: no warning, the old name stays, and the dialog is still
    // marked changed.
    gelar.code->clear();
    leave(gelar.code, d.npwp);
    EXPECT_TRUE(msgs.messages().isEmpty());
    EXPECT_EQ(gelar.nameBox->text(), u"S-1"_s);
    EXPECT_EQ(d.Tag, 1);

    // Losing the focus to another window is not leaving the field.
    d.Tag = 0;
    gelar.code->setText(u"77"_s);
    gelar.code->setFocus();
    // Another window takes activation without a leave, so the unknown 77 is not checked.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(msgs.messages().isEmpty());
    EXPECT_EQ(d.Tag, 0);
}

TEST_F(EntryDialogs, TheLookupFillsTheFieldFromThePickedRowWithoutCheckingIt)
{
    // The scripts below run inside the picker opened by this field's lookup.
    Tfr_EntryFormTAVOD01 d;
    RefCodeField &kab = *d.refField(u"Tavo_kode_kab"_s);
    kab.code->setText(u"0102"_s);
    kab.nameBox->setText(u"Kab. Bogor"_s);

    // Checks the picker got the field's table, then picks the first match for garut, code 0106.
    modal.then([&](QDialog &dlg) {
        auto &p = dynamic_cast<Tfr_MasterRefTAVO &>(dlg);
        EXPECT_EQ(p.nm_table->text(), db.name() + u".tavo_ref_dati"_s);
        p.FormActivate();
        p.Edit1->setText(u"garut"_s);
        p.bt_pilihClick();
    });
    d.lookupClick(u"Tavo_kode_kab"_s);
    // The picked row fills code and name directly, with no separate check, and marks the dialog
    // changed.
    EXPECT_EQ(kab.code->text(), u"0106"_s);
    EXPECT_EQ(kab.nameBox->text(), u"Kab. Garut"_s);
    EXPECT_EQ(d.Tag, 1);
    // The picker is destroyed once the lookup returns.
    EXPECT_EQ(platform::ui::findInstance(u"fr_MasterRefTAVO"_s), nullptr);

    // Closed without a pick: nothing changes.
    d.Tag = 0;
    // A second lookup through the field's own button; closing without a pick leaves code, name and
    // Tag as they were.
    modal.then([](QDialog &dlg) {
        auto &p = dynamic_cast<Tfr_MasterRefTAVO &>(dlg);
        p.FormActivate();
        p.bt_closeClick();
    });
    kab.button->click();
    EXPECT_EQ(kab.code->text(), u"0106"_s);
    EXPECT_EQ(kab.nameBox->text(), u"Kab. Garut"_s);
    EXPECT_EQ(d.Tag, 0);
    // Both lookups opened the same picker form, one after the other.
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_MasterRefTAVO"_s, u"fr_MasterRefTAVO"_s}));
    EXPECT_TRUE(msgs.messages().isEmpty());
}

TEST_F(EntryDialogs, SaveNeedsTheRequiredFieldsAndCloseAsksWhenSomethingChanged)
{
    // A new D01 dialog with no row: empty fields and combos on their default items.
    Tfr_EntryFormTAVOD01 d;
    EXPECT_EQ(d.windowTitle(), u"Segmen D01 - Entry  Debitur Perorangan"_s);
    EXPECT_EQ(d.sPageControl1->tabText(0), u"Page 1"_s);
    EXPECT_EQ(d.sPageControl1->tabText(1), u"Page 2"_s);
    EXPECT_EQ(d.bt_save->text(), u"&Save"_s);
    EXPECT_EQ(d.bt_cancel->text(), u"&Cancel"_s);
    EXPECT_EQ(d.cb_melanggar_BMPK->currentText(), u"T=Tidak Melanggar BMPK"_s);
    EXPECT_EQ(d.cb_janji_pisah_harta->currentText(), u"T = Tidak"_s);
    EXPECT_EQ(d.jml_tanggungan->text(), u"0"_s);
    // Page 2 is selected before showing, so the check below proves ShowModal opens on page 1.
    d.sPageControl1->setCurrentIndex(1);
    modal.then([&](QDialog &) {
        // Always opened on its first page.
        EXPECT_EQ(d.sPageControl1->currentWidget(), d.sTabSheet1);
        // Tag 1 marks the empty dialog changed, so Save refuses and Cancel must ask before
        // closing; only the queued Yes lets the second Cancel close it.
        d.Tag = 1;
        d.bt_saveClick();
        EXPECT_TRUE(d.isVisible());
        d.bt_cancelClick(); // answered No
        EXPECT_TRUE(d.isVisible());
        msgs.answerYes();
        d.bt_cancelClick();
        EXPECT_FALSE(d.isVisible());
    });
    d.ShowModal();
    // Three lines: the refusal, then one confirmation per Cancel.
    ASSERT_EQ(msgs.lines().size(), 3);
    // All missing required fields are listed in one warning, one per line.
    EXPECT_EQ(msgs.lines()[0], u"Perhatian: Nomor CIF masih kosong !\nNo. Identitas masih kosong !\n"
                               u"Kode Gelar Debitur masih kosong !\nKode Pekerjaan Debitur masih kosong !\n"
                               u"Kode Hub LJK dengan Debitur masih kosong !\nKode Golongan Debitur masih kosong !\n"
                               u"Kode Bidang Usaha Debitur masih kosong !\nKode Negara Domisili Debitur masih kosong !\n"
                               u"Kode Kota Kab masih kosong !\n"_s);
    EXPECT_EQ(msgs.lines()[1], u"Konfirmasi: Batalkan perubahan data ?"_s);
    // Cancelling does not reset the changed mark.
    EXPECT_EQ(d.Tag, 1);
}

// ---------------------------------------------------------------------------------------------
// D01 and D02 editing

TEST_F(EntryDialogs, D01EditShowsTheRowAndWritesBackTheEditedColumns)
{
    // C-001's row differs from the core (OLD NAME, OLD-NIK), which shows where each dialog value
    // comes from.
    auto list = open(Segment::D01, u"C-001"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOD01 &>(dlg);
        EXPECT_EQ(d.Tag, 0);
        EXPECT_TRUE(msgs.messages().isEmpty());
        // The debtor's name and identity as the row holds them, not as the core holds them now.
        EXPECT_EQ(d.nomor_cif->text(), u"C-001"_s);
        EXPECT_EQ(d.nama_cif->text(), u"OLD NAME"_s);
        EXPECT_EQ(d.no_identitas->text(), u"OLD-NIK"_s);
        // Tag 1 on a control marks it required for Save; the row's own identity is not required.
        EXPECT_EQ(tagOf(d.no_identitas), 0);
        EXPECT_EQ(d.refField(u"tavo_kode_gelar"_s)->nameBox->text(), u"S-1"_s);
        EXPECT_EQ(d.refField(u"tavo_kode_pekerjaan"_s)->nameBox->text(), u"Wiraswasta"_s);
        EXPECT_EQ(d.refField(u"Tavo_kode_kab"_s)->nameBox->text(), u"Kab. Bogor"_s);
        EXPECT_EQ(platform::ui::typingLimit(d.codeEdit("tavo_kode_gol_debitur")), 11);
        EXPECT_EQ(platform::ui::typingLimit(d.no_identitas), 25);
        EXPECT_EQ(d.cb_melanggar_BMPK->currentText(), u"N=Tidak Relevan"_s);
        EXPECT_EQ(d.cb_melampaui_BMPK->currentText(), u"Y=Melampaui BMPK"_s);
        EXPECT_EQ(d.tgl_lahir_pasangan->date(), QDate(1985, 3, 4));
        EXPECT_EQ(d.jml_tanggungan->text(), u"2"_s);
        EXPECT_EQ(d.tavo_email->text(), u"budi@contoh.id"_s);

        d.show();
        activate(d);
        // Passing through the customer number reads nothing from the core.
        leave(d.nomor_cif, d.codeEdit("tavo_kode_gelar"));
        EXPECT_EQ(d.nama_cif->text(), u"OLD NAME"_s);
        // A valid new code fills its name when the field is left.
        d.codeEdit("tavo_kode_gelar")->setText(u"05"_s);
        leave(d.codeEdit("tavo_kode_gelar"), d.codeEdit("tavo_kode_pekerjaan"));
        EXPECT_EQ(d.refField(u"tavo_kode_gelar"_s)->nameBox->text(), u"S-2"_s);
        // Typed letters arrive in capitals.
        d.tavo_nama_pasangan->clear();
        QTest::keyClicks(d.tavo_nama_pasangan, u"ani lestari"_s);
        d.cb_melanggar_BMPK->setCurrentIndex(0);
        d.tgl_lahir_pasangan->setDate(QDate(1986, 7, 8));
        d.jml_tanggungan->setText(u"3"_s);
        // Saved while a code edit has the focus: closing is not leaving the field.
        ASSERT_EQ(d.focusWidget(), d.codeEdit("tavo_kode_pekerjaan"));
        d.bt_save->click();
    });
    list->bt_editClick();
    EXPECT_EQ(modal.shown(), QStringList{u"fr_EntryFormTAVOD01"_s});
    EXPECT_TRUE(msgs.messages().isEmpty());
    // Only the edited columns changed: title 05, dependants 3, the spouse's name in capitals and
    // birth date, and the BMPK choice at index 0, stored as Y; every other column is the row's
    // own.
    EXPECT_EQ(fullRow("tavo_debitur_individu", kD01Columns, u"cif='C-001'"_s),
              u"D|C-001|1|OLD-NIK|BUDI|OLD NAME|05|L|BANDUNG|1980-01-01|123456789012345|JL. MAWAR 1|"
              u"CIBEUNYING|COBLONG|0102|40111|022123|0812|budi@contoh.id|ID|013|TOKO|009000|PASAR|5000000.00|1|3|"
              u"9900|9000|1|3201|ANI LESTARI|1986-07-08|T|Y|Y|IBU|001|N"_s);
    // The dialog is freed after the edit, and saving writes no user_log row.
    EXPECT_EQ(platform::ui::findInstance(u"fr_EntryFormTAVOD01"_s), nullptr);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM user_log"_s), u"0"_s);
}

TEST_F(EntryDialogs, ADebtorTheCoreNoLongerKnowsOrHoldsWithoutIdentityIsEditedFromItsRow)
{
    // C-999 is gone from the core; C-002 has no identity number there.
    for (const char *cif : {"C-999", "C-002"}) {
        // Each debtor opens from its row alone: no warning, and the identity is taken from the row
        // though the core has none or no customer.
        SCOPED_TRACE(cif);
        msgs.clear();
        const QString where = u"cif='"_s + QString::fromLatin1(cif) + u"'"_s;
        // The row before editing; only the postcode may differ afterwards.
        QString expected = fullRow("tavo_debitur_individu", kD01Columns, where);
        auto list = open(Segment::D01, QString::fromLatin1(cif));
        modal.then([&](QDialog &dlg) {
            auto &d = dynamic_cast<Tfr_EntryFormTAVOD01 &>(dlg);
            EXPECT_EQ(msgs.lines(), QStringList());
            EXPECT_FALSE(d.no_identitas->text().isEmpty());
            // The postcode is empty in both rows, so typing fills it.
            QTest::keyClicks(d.tavo_kode_pos, u"16111"_s);
            d.bt_saveClick();
            EXPECT_FALSE(d.isVisible());
        });
        list->bt_editClick();
        EXPECT_EQ(msgs.lines(), QStringList());
        // The postcode the clerk typed, and nothing else.
        expected.replace(u"|0102||"_s, u"|0102|16111|"_s);
        // In kD01Columns order kode_kab_kota 0102 is followed by kode_pos, so the empty postcode
        // shows as "|0102||" before the edit.
        EXPECT_EQ(fullRow("tavo_debitur_individu", kD01Columns, where), expected);
    }
}

TEST_F(EntryDialogs, AnotherCustomerNumberIsCheckedAndTakesTheCoresNameAndIdentity)
{
    // A standalone dialog loaded with C-001's row values through showCustomer.
    Tfr_EntryFormTAVOD01 d;
    d.showCustomer(u"C-001"_s, u"OLD NAME"_s, u"OLD-NIK"_s);
    d.nomor_cif->setText(u"C-999"_s);
    // C-999 has no core customer: the code warning, and the row's name stays.
    d.nomor_cifExit();
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Kode sandi tersebut tidak ada"_s});
    EXPECT_EQ(d.nama_cif->text(), u"OLD NAME"_s);

    msgs.clear();
    d.nomor_cif->setText(u"C-002"_s);
    d.nomor_cifExit();
    // A known other customer replaces name and identity with the core's, here an empty identity.
    EXPECT_EQ(d.nama_cif->text(), u"SITI AMINAH"_s);
    EXPECT_EQ(d.no_identitas->text(), QString());
    // Another customer's identity is the core's, and a Save needs one.
    EXPECT_EQ(tagOf(d.no_identitas), 1);
    d.nomor_cif->setText(u"C-001"_s);
    d.nomor_cifExit();
    // The core's '3201-0101-8001' arrives with its digits only.
    EXPECT_EQ(d.no_identitas->text(), u"320101018001"_s);
    EXPECT_TRUE(msgs.messages().isEmpty());
}

TEST_F(EntryDialogs, ACodeTheRowHoldsButTheListLacksIsSaidWhileFillingAndDoesNotBlockSave)
{
    // A job code absent from the reference list.
    db.exec(u"UPDATE tavo_debitur_individu SET kode_pekerjaan='ZZZ' WHERE cif='C-001'"_s);
    auto list = open(Segment::D01, u"C-001"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOD01 &>(dlg);
        // Filling the dialog warns once about the unknown code and leaves its name empty.
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Kode tersebut tidak ada"_s});
        EXPECT_EQ(d.refField(u"tavo_kode_pekerjaan"_s)->nameBox->text(), QString());
        d.bt_saveClick();
    });
    list->bt_editClick();
    // Save adds no message and writes the row with the code and name unchanged.
    EXPECT_EQ(msgs.lines().size(), 1);
    EXPECT_EQ(db.value(u"SELECT CONCAT(kode_pekerjaan, nama_lengkap) FROM tavo_debitur_individu WHERE cif='C-001'"_s),
              u"ZZZOLD NAME"_s);
}

TEST_F(EntryDialogs, EditOnAnEmptyListOnlyWarns)
{
    db.exec(u"DELETE FROM tavo_debitur_individu"_s);
    db.exec(u"DELETE FROM tavo_debitur_badan_usaha"_s);
    db.exec(u"DELETE FROM tavo_kredit"_s);
    // Each of the three lists is built through the factory on an empty table and double-clicked.
    for (Segment s : {Segment::D01, Segment::D02, Segment::F01}) {
        std::unique_ptr<Tfr_template> w(report::segmentFormFactory(s)(*main, nullptr));
        auto *list = qobject_cast<Tfr_FormTAVO *>(w.get());
        list->FormActivate();
        list->DBGrid1DblClick();
    }
    // One identical warning per segment and no dialog opened.
    EXPECT_EQ(msgs.lines(), QStringList(3, u"Perhatian: Maaf, Tdak ada data...!"_s));
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(EntryDialogs, D02EditWritesTheGroupCodeTheRatingDateAndTheChoices)
{
    auto list = open(Segment::D02, u"B-001"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOD02 &>(dlg);
        EXPECT_TRUE(msgs.messages().isEmpty());
        EXPECT_EQ(d.windowTitle(), u"Segmen D02 - Entry  Debitur Badan Usaha"_s);
        // The company's name and tax number as the row holds them.
        EXPECT_EQ(d.nama_cif->text(), u"OLD PT"_s);
        EXPECT_EQ(d.no_identitas->text(), u"OLD"_s);
        EXPECT_EQ(d.codeEdit("tavo_kode_group")->text(), u"0004"_s);
        EXPECT_EQ(d.refField(u"tavo_kode_group"_s)->nameBox->text(), u"Grup Sumber Rejeki"_s);
        EXPECT_EQ(platform::ui::typingLimit(d.codeEdit("tavo_kode_group")), 150);
        EXPECT_EQ(d.refField(u"tavo_kode_lembaga_pemeringkat"_s)->nameBox->text(), u"PEFINDO"_s);
        // The rating institution is optional here.
        EXPECT_EQ(tagOf(d.codeEdit("tavo_kode_lembaga_pemeringkat")), 0);
        // No rating date in the row: the working date is shown.
        EXPECT_EQ(d.tavo_tgl_pemeringkat->date(), kWorkingDate);
        // A stored "N" the list lacks: the second item is shown.
        EXPECT_EQ(d.cb_tavo_go_public->currentText(), u"T=Tidak Go Public"_s);

        d.codeEdit("tavo_kode_group")->setText(u"0002"_s);
        // codeExit checks the new group code as leaving the field would.
        d.codeExit(u"tavo_kode_group"_s);
        d.tavo_peringkat_rating->clear();
        // Typed rating letters arrive in capitals, stored as BBB.
        QTest::keyClicks(d.tavo_peringkat_rating, u"bbb"_s);
        d.cb_melampaui_BMPK->setCurrentIndex(0);
        d.bt_saveClick();
    });
    // Only touched controls are written: the rating date stays NULL though the dialog showed the
    // working date, go_public keeps 'N' though the combo showed another item, and melampaui_BMPK
    // at index 0 becomes Y.
    list->bt_editClick();
    // The rating date and the go-public code the user did not touch stay as they were.
    EXPECT_EQ(fullRow("tavo_debitur_badan_usaha", kD02Columns, u"cif='B-001'"_s),
              u"D|B-001|OLD|OLD PT|02|BANDUNG|AK-1|2010-02-03|AK-2|2015-04-05|022555|0813|"
              u"pt@contoh.id|JL. RAYA 5|KEL|KEC|0105|40222|ID|001110|9900|T|Y|N|S21|BBB|13|~|0002|002|U"_s);

    // A date and a choice the user picks are written.
    list = open(Segment::D02, u"B-001"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOD02 &>(dlg);
        d.tavo_tgl_pemeringkat->setDate(QDate(2024, 5, 2));
        d.cb_tavo_go_public->setCurrentIndex(0);
        d.bt_saveClick();
    });
    // This time the date and the go-public item are set by the user, so both reach the row.
    list->bt_editClick();
    EXPECT_EQ(db.value(u"SELECT CONCAT(go_public, '|', tanggal_pemeringkatan) FROM tavo_debitur_badan_usaha "
                       u"WHERE cif='B-001'"_s),
              u"Y|2024-05-02"_s);
}

TEST_F(EntryDialogs, EveryPageOfTheDebtorDialogsShowsItsLabelsAndNamesWhole)
{
    // One debtor dialog per case, opened from its list.
    const struct {
        Segment segment;
        const char *cif;
    } cases[] = {{Segment::D01, "C-001"}, {Segment::D02, "B-001"}};
    for (const auto &c : cases) {
        auto list = open(c.segment, QString::fromLatin1(c.cif));
        modal.then([&](QDialog &dlg) {
            auto &d = dynamic_cast<Tfr_EntryFormTAVO &>(dlg);
            SCOPED_TRACE(d.objectName().toStdString());
            for (int page = 0; page < d.sPageControl1->count(); ++page) {
                // Each page is brought forward and laid out before looking for cut-off text.
                d.sPageControl1->setCurrentIndex(page);
                testsupport::settle();
                EXPECT_EQ(testsupport::cutTexts(d), QStringList()) << "page " << page + 1;
            }
            // Nothing changed, so Cancel closes without asking.
            d.bt_cancelClick();
        });
        list->bt_editClick();
    }
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_EntryFormTAVOD01"_s, u"fr_EntryFormTAVOD02"_s}));
}

TEST_F(EntryDialogs, CancellingAfterAChangeAsksAndWritesNothing)
{
    // The row before the dialog opens; nothing may be written.
    const QString before = fullRow("tavo_debitur_badan_usaha", kD02Columns, u"cif='B-001'"_s);
    auto list = open(Segment::D02, u"B-001"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOD02 &>(dlg);
        d.codeEdit("tavo_kode_group")->setText(u"0002"_s);
        d.codeExit(u"tavo_kode_group"_s);
        // Escape acts as Cancel and asks, because the group code changed.
        QTest::keyClick(d.codeEdit("tavo_kode_group"), Qt::Key_Escape); // answered No
        EXPECT_TRUE(d.isVisible());
        msgs.answerYes();
        d.bt_cancel->click();
        EXPECT_FALSE(d.isVisible());
    });
    list->bt_editClick();
    // Both attempts asked the same question.
    EXPECT_EQ(msgs.texts(), (QStringList{u"Batalkan perubahan data ?"_s, u"Batalkan perubahan data ?"_s}));
    EXPECT_EQ(fullRow("tavo_debitur_badan_usaha", kD02Columns, u"cif='B-001'"_s), before);
}

// ---------------------------------------------------------------------------------------------
// F01 editing

class F01Editing : public EntryDialogs
{
protected:
    // May figures: the 20 May drawing gives 500,000 while 3 June falls outside; 15 May gives the
    // 50,000 penalty; pokok_saldo_akhir gives 10,500,000; two extension rows give 2; the April and
    // May instalments are unpaid, two of the 1,000,000 and 120,000 paid in February and March, so
    // 2,000,000 and 240,000, and 10 April to 31 May is 51 days.
    static QString l100After()
    {
        // Recomputed for May 2024: 500,000 taken in May (not the June one), the penalty, the
        // balance at the month end, two instalments behind for 51 days (collectibility 2),
        // extension 2, the source of funds from the parameter, the dates of a loan never
        // restructured; the contract numbers and first plafond of the row stay.
        return u"D|L-100|C-001|9|05|00|AKAD-1|2024-01-10|AKAD-2|2024-01-10|2|2024-01-10|2024-01-10|2025-01-10|99|1|3|"
               u"009000|0102|12000000.00|IDR|12.0000|9|001||718305|11000000.00|12000000.00|500000.00|50000.00|"
               u"10500000.00|0.00|2|~|~|2000000.00|240000.00|51|2|0|1900-01-01|1900-01-01|~|00|~|LAMA|001|N"_s;
    }
};

TEST_F(F01Editing, OpeningFillsTheDialogFromTheRowAndTheCore)
{
    // L-100's dialog with the core's customer name; nothing is recomputed before Save.
    auto list = open(Segment::F01, u"L-100"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOF01 &>(dlg);
        EXPECT_EQ(d.windowTitle(), u"Segmen F01 - Entry  Data Kredit"_s);
        EXPECT_TRUE(msgs.messages().isEmpty());
        EXPECT_EQ(d.Tag, 0);
        EXPECT_EQ(d.no_rekening->text(), u"L-100"_s);
        EXPECT_EQ(d.nm_nasabah->text(), u"BUDI SANTOSO"_s);
        EXPECT_EQ(d.refField(u"tavo_dati2"_s)->nameBox->text(), u"Kab. Bogor"_s);
        EXPECT_EQ(platform::ui::typingLimit(d.codeEdit("tavo_sektor_ekonomi")), 6);
        EXPECT_EQ(platform::ui::typingLimit(d.codeEdit("tavo_take_over_dari")), 6);
        // Blank in the row: the currency stays "IDR", the source of funds comes from the setting.
        EXPECT_EQ(d.tavo_kode_valuta->text(), u"IDR"_s);
        // The row's source of funds is blank, so TAVO_KODE_LJK supplies it; parameter was emptied,
        // so opening the dialog stored the value checked below.
        EXPECT_EQ(d.codeEdit("tavo_sumber_dana")->text(), u"718305"_s);
        EXPECT_EQ(d.refField(u"tavo_sumber_dana"_s)->nameBox->text(), u"BPR Pelapor - Dana Sendiri"_s);
        EXPECT_EQ(db.value(u"SELECT value FROM parameter WHERE id='TAVO_KODE_LJK'"_s), u"718305"_s);
        // The collectibility the core gives for the report month, fixed.
        EXPECT_EQ(d.cb_tavo_kolektiblitas->currentText(), u"2"_s);
        // The core's collectibility for May, 2, is shown and cannot be changed; with it no loss
        // date is asked for.
        EXPECT_FALSE(d.cb_tavo_kolektiblitas->isEnabled());
        EXPECT_TRUE(d.tavo_tgl_macet->isHidden());
        EXPECT_TRUE(d.Labeltglmacet->isHidden());
        EXPECT_EQ(tagOf(d.codeEdit("tavo_kode_sebab_macet")), 0);
        // No loss cause, no restructuring, a condition: the dates on the working date.
        EXPECT_EQ(d.tavo_tgl_macet->date(), kWorkingDate);
        EXPECT_EQ(d.tavo_tgl_restrukturisasi_awal->date(), kWorkingDate);
        EXPECT_EQ(d.tavo_tgl_restrukturisasi_akhir->date(), kWorkingDate);
        EXPECT_EQ(tagOf(d.codeEdit("tavo_kode_cara_restrukturisasi")), 0);
        EXPECT_EQ(d.refField(u"tavo_kode_kondisi"_s)->nameBox->text(), u"Fasilitas Aktif"_s);
        EXPECT_EQ(d.tavo_keterangan->text(), u"LAMA"_s);
        d.bt_cancelClick();
    });
    // A sentinel: a recompute on Save would overwrite F01EditBakiDebet.
    F01EditBakiDebet = -1;
    list->bt_editClick();
    EXPECT_EQ(modal.shown(), QStringList{u"fr_EntryFormTAVOF01"_s});
    // Cancelled: nothing recomputed, nothing written.
    EXPECT_EQ(F01EditBakiDebet, -1);
    // The row keeps its 0 balance and 0 extensions, so Cancel wrote nothing.
    EXPECT_EQ(db.value(u"SELECT CONCAT(baki_debet, '|', baru_perpanjangan) FROM tavo_kredit WHERE no_rekening='L-100'"_s),
              u"0.00|0"_s);
}

TEST_F(F01Editing, TheDialogShowsEveryLabelAndCodeNameWholeAndFitsASmallScreen)
{
    auto list = open(Segment::F01, u"L-100"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOF01 &>(dlg);
        testsupport::settle();
        EXPECT_EQ(d.refField(u"tavo_kategori_debitur"_s)->nameBox->text(),
                  u"Bukan Debitur Usaha Mikro, Kecil, dan Menengah"_s);
        EXPECT_EQ(testsupport::cutTexts(d), QStringList());
        // The whole dialog fits a screen 768 pixels high, beside a title bar and a task bar.
        EXPECT_LE(d.height(), 768 - 80);

        // The longest name of each list up to eighty characters shows whole; a longer one shows
        // whole in the box's tip.
        for (RefCodeField *f : d.refFields()) {
            // Fills each code field's name box with its list's longest name of at most 80
            // characters; none may be cut off.
            const QString longest = db.value(u"SELECT nama FROM "_s + f->table
                                             + u" WHERE CHAR_LENGTH(nama) <= 80 ORDER BY CHAR_LENGTH(nama) DESC LIMIT 1"_s);
            f->nameBox->setText(longest);
        }
        EXPECT_EQ(testsupport::cutTexts(d), QStringList());
        const QString longest = db.value(u"SELECT nama FROM tavo_ref_kode_cara_restrukturisasi "
                                         u"ORDER BY CHAR_LENGTH(nama) DESC LIMIT 1"_s);
        // The restructuring list holds a longer name, which the box shows in its tip.
        ASSERT_GT(longest.size(), 80);
        RefCodeField *method = d.refField(u"tavo_kode_cara_restrukturisasi"_s);
        method->nameBox->setText(longest);
        EXPECT_EQ(method->nameBox->toolTip(), longest);
        // Tag 0 so Cancel closes without asking.
        d.Tag = 0;
        d.bt_cancelClick();
    });
    list->bt_editClick();
    EXPECT_EQ(modal.shown(), QStringList{u"fr_EntryFormTAVOF01"_s});
}

TEST_F(F01Editing, SaveRecomputesTheMonthAndWritesTheWholeRow)
{
    auto list = open(Segment::F01, u"L-100"_s);
    // Saves straight away, so every recomputed value reaches the row.
    modal.then([](QDialog &dlg) { dynamic_cast<Tfr_EntryFormTAVOF01 &>(dlg).bt_saveClick(); });
    list->bt_editClick();
    EXPECT_TRUE(msgs.messages().isEmpty());
    EXPECT_EQ(fullRow("tavo_kredit", kF01Columns, u"no_rekening='L-100'"_s), l100After());
    // The recomputed balance, arrears days and office are also left in these globals.
    EXPECT_EQ(F01EditBakiDebet, 10500000);
    EXPECT_EQ(F01EditJumlahHariTunggakan, 51);
    EXPECT_EQ(F01EditKodeKantorCabang, u"001"_s);
    // The list shows the new balance.
    EXPECT_EQ(list->gridQuery->fieldByName(u"baki_debet"_s).asFloat(), 10500000);

    // A row that went away while the dialog was open comes back as a new one.
    modal.then([&](QDialog &dlg) {
        // Deleting the row while the dialog is open makes Save insert it again.
        db.exec(u"DELETE FROM tavo_kredit WHERE no_rekening='L-100'"_s);
        dynamic_cast<Tfr_EntryFormTAVOF01 &>(dlg).bt_saveClick();
    });
    list->bt_editClick();
    // The inserted row differs from l100After: both contract numbers become the loan number,
    // plafon_awal becomes 12,000,000, and the final mark N becomes C.
    QString inserted = l100After();
    inserted.replace(u"AKAD-1"_s, u"L-100"_s).replace(u"AKAD-2"_s, u"L-100"_s);
    inserted.replace(u"|11000000.00|12000000.00|"_s, u"|12000000.00|12000000.00|"_s);
    inserted.chop(1);
    EXPECT_EQ(fullRow("tavo_kredit", kF01Columns, u"no_rekening='L-100'"_s), inserted + u"C"_s);
}

TEST_F(F01Editing, ALossNeedsItsCauseAndARestructuringItsMethod)
{
    // L-200 has collectibility 5, one restructuring and an empty condition in its row.
    auto list = open(Segment::F01, u"L-200"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOF01 &>(dlg);
        EXPECT_EQ(d.cb_tavo_kolektiblitas->currentText(), u"5"_s);
        EXPECT_FALSE(d.tavo_tgl_macet->isHidden());
        // Collectibility 5 requires a loss cause, and restructuring frequency 1 requires a method.
        EXPECT_EQ(tagOf(d.codeEdit("tavo_kode_sebab_macet")), 1);
        EXPECT_EQ(tagOf(d.codeEdit("tavo_kode_cara_restrukturisasi")), 1);
        EXPECT_EQ(d.tavo_tgl_restrukturisasi_awal->date(), QDate(2024, 2, 1));
        EXPECT_EQ(d.tavo_tgl_restrukturisasi_akhir->date(), QDate(2024, 3, 1));
        EXPECT_EQ(d.tavo_kode_valuta->text(), u"IDR"_s);
        EXPECT_EQ(d.codeEdit("tavo_sumber_dana")->text(), u"600001"_s);

        // All three required codes are empty, so Save lists them and stays open.
        d.bt_saveClick();
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Kode Sebab Macet masih kosong !\n"
                                            u"Kode Cara Restrukturisasi masih kosong !\nKode Kondisi masih kosong !\n"_s});
        EXPECT_TRUE(d.isVisible());

        d.codeEdit("tavo_kode_sebab_macet")->setText(u"08"_s);
        d.codeExit(u"tavo_kode_sebab_macet"_s);
        d.tavo_tgl_macet->setDate(QDate(2024, 4, 30));
        d.codeEdit("tavo_kode_kondisi")->setText(u"03"_s);
        d.codeExit(u"tavo_kode_kondisi"_s);
        d.tavo_tgl_kondisi->setDate(QDate(2024, 5, 2));
        // The method is chosen in the picker, located on code 02.
        modal.then([](QDialog &p) {
            auto &picker = dynamic_cast<Tfr_MasterRefTAVO &>(p);
            picker.FormActivate();
            picker.MyQMasterReferensi->locate(u"sandi"_s, u"02"_s);
            picker.bt_pilihClick();
        });
        d.refField(u"tavo_kode_cara_restrukturisasi"_s)->button->click();
        EXPECT_EQ(d.refField(u"tavo_kode_cara_restrukturisasi"_s)->nameBox->text(),
                  u"Perpanjangan jangka waktu kredit"_s);
        msgs.clear();
        d.bt_saveClick();
        EXPECT_TRUE(msgs.messages().isEmpty());
    });
    list->bt_editClick();
    // Arrears of 326 days: nothing paid since the June 2023 drawdown, and 10 July 2023 to 31 May
    // 2024 is 326 days; the restructuring count and dates stay as the row held them.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('|', kode_kolektibilitas, tanggal_macet, kode_sebab_macet, "
                       u"frekuensi_restrukturisasi, tanggal_restrukturisasi_awal, tanggal_restrukturisasi_akhir, "
                       u"kode_cara_restrukturisasi_awal, kode_kondisi, tanggal_kondisi, nilai_proyek, "
                       u"jumlah_hari_tunggakan, baki_debet) FROM tavo_kredit WHERE no_rekening='L-200'"_s),
              u"5|2024-04-30|08|1|2024-02-01|2024-03-01|02|03|2024-05-02|0.00|326|12000000.00"_s);
}

TEST_F(F01Editing, TheRulesFollowTheCollectibilityTheCountAndTheUse)
{
    // A standalone dialog on defaults: collectibility 1, itself required.
    Tfr_EntryFormTAVOF01 d;
    RefCodeField &cause = *d.refField(u"tavo_kode_sebab_macet"_s);
    EXPECT_EQ(d.cb_tavo_kolektiblitas->currentText(), u"1"_s);
    EXPECT_EQ(tagOf(d.cb_tavo_kolektiblitas), 1);

    // Index 4 is collectibility 5: the cause becomes required and the loss date and its label
    // appear.
    d.cb_tavo_kolektiblitas->setCurrentIndex(4);
    d.cb_tavo_kolektiblitasExit();
    EXPECT_EQ(tagOf(cause.code), 1);
    EXPECT_FALSE(d.tavo_tgl_macet->isHidden());
    EXPECT_FALSE(d.Labeltglmacet->isHidden());
    cause.code->setText(u"08"_s);
    cause.nameBox->setText(u"Itikad Tidak Baik"_s);
    // At index 3 the cause is emptied, optional and hidden again.
    d.cb_tavo_kolektiblitas->setCurrentIndex(3);
    d.cb_tavo_kolektiblitasExit();
    EXPECT_EQ(tagOf(cause.code), 0);
    EXPECT_TRUE(d.tavo_tgl_macet->isHidden());
    EXPECT_EQ(cause.code->text(), QString());
    EXPECT_EQ(cause.nameBox->text(), QString());

    // The count's rule follows every change and empties nothing.
    QLineEdit *method = d.codeEdit("tavo_kode_cara_restrukturisasi");
    // The method stays filled while the frequency turns its requirement on at 1 and off at 0.
    method->setText(u"02"_s);
    d.tavo_frek_restrukturisasi->setValue(1);
    EXPECT_EQ(tagOf(method), 1);
    d.tavo_frek_restrukturisasi->setValue(0);
    EXPECT_EQ(tagOf(method), 0);
    EXPECT_EQ(method->text(), u"02"_s);
    // Reset so the codeExit calls below show whether they mark the dialog changed.
    d.Tag = 0;

    // Use "3" leaves the project value optional; any other use requires the credit's nature.
    // A use code that is not in the list stops before the rule.
    QLineEdit *use = d.codeEdit("tavo_jenis_penggunaan");
    QLineEdit *nature = d.codeEdit("tavo_sifat_kredit");
    // The project value starts required and the nature optional, so each rule's effect can be
    // seen.
    platform::ui::setTag(d.tavo_nilai_proyek, 1);
    platform::ui::setTag(nature, 0);
    use->setText(u"8"_s);
    // Code 8 is not in the use list: codeExit returns false, leaves both requirements and leaves
    // the dialog unchanged.
    EXPECT_FALSE(d.codeExit(u"tavo_jenis_penggunaan"_s));
    EXPECT_EQ(tagOf(nature), 0);
    EXPECT_EQ(d.Tag, 0);
    use->setText(u"3"_s);
    // Use 3 passes: the project value becomes optional, the nature stays optional, and the dialog
    // is changed.
    EXPECT_TRUE(d.codeExit(u"tavo_jenis_penggunaan"_s));
    EXPECT_EQ(tagOf(d.tavo_nilai_proyek), 0);
    EXPECT_EQ(tagOf(nature), 0);
    EXPECT_EQ(d.Tag, 1);
    use->setText(u"1"_s);
    d.show();
    activate(d);
    // Use 1 through a real leave: the nature becomes required and the use's name is filled.
    leave(use, d.codeEdit("tavo_orientasi_penggunaan"));
    EXPECT_EQ(tagOf(nature), 1);
    EXPECT_EQ(d.refField(u"tavo_jenis_penggunaan"_s)->nameBox->text(), u"Modal Kerja"_s);
}

// ---------------------------------------------------------------------------------------------
// Save of a row the user did not touch

TEST_F(EntryDialogs, SaveOfAnUntouchedRowLeavesItAsItWas)
{
    // Each case inserts a fresh row, opens it, saves without touching anything and expects exactly
    // the same row back.
    struct Case
    {
        Segment segment;
        QString key;
        const char *table;
        const char *columns;
        const char *keyColumn;
        QString values;
    };
    // Long mixed-case text with separators, "N" in the three-way choices and in go-public, no
    // rating date, no spouse's birth date, a condition and a restructuring without their dates.
    const Case cases[] = {
        {Segment::D01, kRt01, "tavo_debitur_individu", kD01Columns, "cif",
         u"'D', '%1', '1', '3201010180010001', 'Budi Santoso Wijaya', %2, '04', 'L', 'Bandung', '1980-01-01', "
         u"'012345678901000', %3, 'Cibeunying', 'Coblong', '0102', '40111', '022-123', '0812-1', %4, 'ID', '013', "
         u"'Toko Maju', '009000', 'Pasar', 5000000, '1', 2, '9900', '9000', '1', 'Ab-1234.5678/9012,3456-78', "
         u"RPAD('Ani Lestari', 150, ' dEwI'), NULL, 'T', 'N', 'N', 'Ibu', '001', 'U'"_s
             .arg(kRt01, kName01, kAddress, kEmail)},
        {Segment::D02, kRt02, "tavo_debitur_badan_usaha", kD02Columns, "cif",
         u"'D', '%1', '438859084002000', %2, '02', 'Bandung', 'AK-1/2010', '2010-02-03', 'AK-2/2015', "
         u"'2015-04-05', '022-555', '0813-2', %3, %4, 'Kel', 'Kec', '0105', '40222', 'ID', '001110', '9900', 'N', "
         u"'N', 'N', 'S21', 'aB-1+c', '13', NULL, '0004', '002', 'N'"_s.arg(kRt02, kName02, kEmail, kAddress)},
        {Segment::F01, kRk, "tavo_kredit", kF01Columns, "no_rekening",
         u"'D', '%1', '%2', '9', '05', '00', RPAD('Akad/Awal-01.2024', 50, '.x-Y'), '2024-01-10', "
         u"RPAD('Akad/Akhir-02.2024', 50, '.x-Y'), '2024-01-10', 2, '2024-01-10', '2024-01-10', '2025-01-10', "
         u"'99', '1', '3', '009000', '0102', 12000000, 'IDR', 12, '9', '001', '600002', '600001', 11000000, "
         u"12000000, 500000, 50000, 10500000, 0, '2', NULL, NULL, 2000000, 240000, 51, 2, 1, '2024-02-01', NULL, "
         u"'02', '01', NULL, RPAD('Restrukturisasi ke-1: Perpanjangan / Jangka waktu', 300, ' dAn'), '001', 'N'"_s
             .arg(kRk, kRt01)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // The values are spliced into VALUES as SQL, so the k* expressions are evaluated by the
        // server.
        db.exec(u"INSERT INTO "_s + QString::fromLatin1(c.table) + u" ("_s + QString::fromLatin1(c.columns)
                + u") VALUES ("_s + c.values + u")"_s);
        const QString where = QString::fromLatin1(c.keyColumn) + u"='"_s + c.key + u"'"_s;
        const QString before = fullRow(c.table, c.columns, where);
        // An empty result would mean the insert failed and the comparison proved nothing.
        ASSERT_FALSE(before.isEmpty());
        msgs.clear();
        auto list = open(c.segment, c.key);
        modal.then([&](QDialog &dlg) {
            EXPECT_EQ(msgs.lines(), QStringList());
            auto &d = dynamic_cast<Tfr_EntryFormTAVO &>(dlg);
            d.bt_save->click();
            EXPECT_FALSE(d.isVisible());
        });
        list->bt_editClick();
        EXPECT_EQ(msgs.lines(), QStringList());
        // The save logged no failure.
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
        EXPECT_EQ(fullRow(c.table, c.columns, where), before);
    }
}

TEST_F(EntryDialogs, ASaveTheServerRefusesIsToldAndTheRowStaysAsItWas)
{
    struct Case
    {
        Segment segment;
        const char *key;
        const char *table;
        const char *columns;
        const char *keyColumn;
        const char *warning;
    };
    const Case cases[] = {
        {Segment::D01, "C-001", "tavo_debitur_individu", kD01Columns, "cif",
         "Perhatian: Maaf, Data No CIF=C-001 gagal disimpan...! Kesalahannya tercatat di zeph_logbin"},
        {Segment::D02, "B-001", "tavo_debitur_badan_usaha", kD02Columns, "cif",
         "Perhatian: Maaf, Data No CIF=B-001 gagal disimpan...! Kesalahannya tercatat di zeph_logbin"},
        {Segment::F01, "L-100", "tavo_kredit", kF01Columns, "no_rekening",
         "Perhatian: Maaf, Data No Rekening=L-100 gagal disimpan...! Kesalahannya tercatat di zeph_logbin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const QString where = QString::fromLatin1(c.keyColumn) + u"='"_s + QString::fromLatin1(c.key) + u"'"_s;
        const QString before = fullRow(c.table, c.columns, where);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        // A trigger fails every UPDATE of the table with message 'ditolak', so the dialog's save
        // meets a server error.
        db.exec(u"CREATE TRIGGER tolak_simpan BEFORE UPDATE ON "_s + table
                + u" FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
        msgs.clear();
        auto list = open(c.segment, QString::fromLatin1(c.key));
        modal.then([](QDialog &dlg) { dynamic_cast<Tfr_EntryFormTAVO &>(dlg).bt_saveClick(); });
        list->bt_editClick();
        // Dropped right after the edit so the next case can write.
        db.exec(u"DROP TRIGGER tolak_simpan"_s);

        EXPECT_EQ(msgs.lines(), QStringList{QString::fromLatin1(c.warning)});
        // Exactly one log entry carries the server's message.
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE error_msg='ditolak'"_s), u"1"_s);
        EXPECT_EQ(fullRow(c.table, c.columns, where), before);
    }
}

TEST_F(EntryDialogs, AThirtyCharacterCoreIdentityNoLongerBlocksTheEdit)
{
    // The core's identity numbers are wider than the working columns; the rows hold what was
    // reported.
    for (const auto &[key, table, columns, copyOf] :
         {std::tuple{"C-LONG", "tavo_debitur_individu", kD01Columns, "C-001"},
          std::tuple{"B-LONG", "tavo_debitur_badan_usaha", kD02Columns, "B-001"}}) {
        SCOPED_TRACE(key);
        const QString cif = QString::fromLatin1(key);
        // Copies C-001's or B-001's row under the long key by reusing the column list with cif
        // replaced by the new key as a literal.
        QStringList copied = QString::fromLatin1(columns).split(u", "_s);
        const QString names = copied.join(u", "_s);
        copied.replace(copied.indexOf(u"cif"_s), u"'"_s + cif + u"'"_s);
        db.exec(u"INSERT INTO "_s + QString::fromLatin1(table) + u" ("_s + names + u") SELECT "_s + copied.join(u", "_s)
                + u" FROM "_s + QString::fromLatin1(table) + u" WHERE cif='"_s + QString::fromLatin1(copyOf) + u"'"_s);
        const QString before = fullRow(table, columns, u"cif='"_s + cif + u"'"_s);
        msgs.clear();
        // Keys starting with C are individuals, the others businesses.
        auto list = open(cif.startsWith(u'C') ? Segment::D01 : Segment::D02, cif);
        modal.then([](QDialog &dlg) { dynamic_cast<Tfr_EntryFormTAVO &>(dlg).bt_saveClick(); });
        list->bt_editClick();
        // No warning and the row unchanged, although the core's identity would not fit the column.
        EXPECT_EQ(msgs.lines(), QStringList());
        EXPECT_EQ(fullRow(table, columns, u"cif='"_s + cif + u"'"_s), before);
    }
}

// Strict writes: what the user typed reaches the row whole or not at all.
TEST_F(EntryDialogs, AValueItsColumnCannotTakeIsRefusedAtSaveNamingTheField)
{
    struct Case
    {
        Segment segment;
        const char *key;
        const char *table;
        const char *columns;
        const char *keyColumn;
        const char *field;
        QString typed;
        const char *warning;
    };
    const Case cases[] = {
        // Letters in a number field.
        {Segment::D01, "C-001", "tavo_debitur_individu", kD01Columns, "cif", "jml_tanggungan", u"3X"_s,
         "Perhatian: Maaf, Data No CIF=C-001 gagal disimpan...! Jumlah Tanggungan harus berupa angka. "
         "Kesalahannya tercatat di zeph_logbin"},
        // Longer than the column, in fields without a typing limit (pasted, say).
        {Segment::D02, "B-001", "tavo_debitur_badan_usaha", kD02Columns, "cif", "tavo_kode_lembaga_pemeringkat",
         u"ABCDEFGHIJ"_s,
         "Perhatian: Maaf, Data No CIF=B-001 gagal disimpan...! Kode Lembaga pemeringkat terlalu panjang. "
         "Kesalahannya tercatat di zeph_logbin"},
        {Segment::F01, "L-100", "tavo_kredit", kF01Columns, "no_rekening", "tavo_program_pemerintah", u"ABCDEFG"_s,
         "Perhatian: Maaf, Data No Rekening=L-100 gagal disimpan...! Kredit Prog. Pemerintah terlalu panjang. "
         "Kesalahannya tercatat di zeph_logbin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const QString where = QString::fromLatin1(c.keyColumn) + u"='"_s + QString::fromLatin1(c.key) + u"'"_s;
        const QString before = fullRow(c.table, c.columns, where);
        db.exec(u"DELETE FROM zeph_logbin"_s);
        msgs.clear();
        auto list = open(c.segment, QString::fromLatin1(c.key));
        modal.then([&](QDialog &dlg) {
            auto &d = dynamic_cast<Tfr_EntryFormTAVO &>(dlg);
            // The field is found by object name among the dialog's line edits.
            auto *field = d.findChild<QLineEdit *>(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr);
            activate(d);
            // Set directly, past any typing limit, then Save takes the focus as a click would.
            field->setText(c.typed);
            d.bt_save->setFocus();
            d.bt_save->click();
            // The refusal names the field's label and the reason between the usual failure text
            // and the log hint.
            EXPECT_EQ(msgs.lines(), QStringList{QString::fromLatin1(c.warning)});
            // Still open, with the typing, on the field refused.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_TRUE(d.sPageControl1->currentWidget()->isAncestorOf(field));
            EXPECT_EQ(d.focusWidget(), field);
            // Tag 2 would mean saved; it is then reset so Cancel closes without asking.
            EXPECT_NE(d.Tag, 2);
            d.Tag = 0;
            d.bt_cancelClick();
        });
        list->bt_editClick();
        EXPECT_EQ(fullRow(c.table, c.columns, where), before);
        // One log entry per refused save.
        EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"1"_s);
        // The rest of the program keeps the permissive mode.
        EXPECT_FALSE(QueryValue(u"SELECT @@SESSION.sql_mode"_s).contains(u"STRICT"_s));
    }
}

TEST_F(EntryDialogs, ASaveOfADebtorDeletedMeanwhileIsToldAndWritesNothing)
{
    auto list = open(Segment::D01, u"C-002"_s);
    modal.then([&](QDialog &dlg) {
        auto &d = dynamic_cast<Tfr_EntryFormTAVOD01 &>(dlg);
        // The row vanishes while the dialog is open; unlike an F01 loan, the debtor is not
        // inserted again.
        db.exec(u"DELETE FROM tavo_debitur_individu WHERE cif='C-002'"_s);
        d.bt_saveClick();
        EXPECT_TRUE(d.isVisible());
        d.bt_cancelClick();
    });
    list->bt_editClick();
    // A single warning naming C-002, and no row comes back.
    EXPECT_EQ(msgs.lines(),
              QStringList{u"Perhatian: Maaf, Data No CIF=C-002 sudah tidak ada, perubahan tidak disimpan...!"_s});
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE cif='C-002'"_s), u"0"_s);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Save untouched, over every row of the demo bank

class SweepOfTheDemoBank : public collectiontest::DemoBank
{
protected:
    // Installs the demo bank once; the test itself runs the collections.
    static void SetUpTestSuite() { installDemo(u"sweep"_s); }

    // The same June 2024 working date as the debtor demo tests, set before the forms are
    // registered and the main form is shown.
    SweepOfTheDemoBank()
    {
        SystemDate = QDate(2024, 6, 12);
        segments::registerSegmentForms();
        main = std::make_unique<Tfr_TAVO>();
        main->FormShow();
        main->FormActivate();
    }
    ~SweepOfTheDemoBank() override
    {
        // The main form is dropped before the actions are cleared.
        main.reset();
        for (Segment s : segments::listSegments())
            segments::segmentActions(s) = {};
    }

    std::unique_ptr<Tfr_FormTAVO> list(Segment s)
    {
        std::unique_ptr<Tfr_template> w(report::segmentFormFactory(s)(*main, nullptr));
        std::unique_ptr<Tfr_FormTAVO> form(qobject_cast<Tfr_FormTAVO *>(w.release()));
        form->FormActivate();
        return form;
    }
    // Runs the segment's Import with a Yes answer; the last message must report completion, and
    // all messages are printed on failure.
    void collect(Segment s)
    {
        auto form = list(s);
        msgs.clear();
        msgs.answerYes();
        form->bt_import->click();
        EXPECT_TRUE(msgs.texts().last().contains(u"telah selesai"_s)) << msgs.lines().join(u'\n').toStdString();
        main->FormActivate();
    }
    // Every column but last_update, NULL as "~", keyed by the row's key.
    std::map<QString, QString> rows(Segment s)
    {
        // Every column except last_update, each name backtick-quoted.
        const segments::SegmentList &l = segments::segmentList(s);
        QStringList shown;
        for (const char *c : l.columns)
            if (QLatin1StringView(c) != "last_update"_L1)
                shown << u"IFNULL(`"_s + QString::fromLatin1(c) + u"`,'~')"_s;
        // Reads through the scratch database's admin connection, one entry per value of the list's
        // key column.
        platform::db::Query q(&db.admin());
        q.setSql(u"SELECT `"_s + QString::fromLatin1(l.key) + u"`, CONCAT_WS('|',"_s + shown.join(u',') + u") FROM "_s
                 + QString::fromLatin1(l.table));
        q.open();
        std::map<QString, QString> out;
        for (q.first(); !q.eof(); q.next())
            out[q.field(0).asString()] = q.field(1).asString();
        return out;
    }

    testsupport::ModalScript modal;
    std::unique_ptr<Tfr_TAVO> main;
};

TEST_F(SweepOfTheDemoBank, AfterTheSevenCollectionsEveryRowSavedUntouchedStaysAsItWas)
{
    // All seven collections run first, F01 included, so every working table is filled from the
    // demo.
    for (Segment s : {Segment::F01, Segment::D01, Segment::D02, Segment::A01, Segment::P01, Segment::M01, Segment::K01})
        collect(s);
    ASSERT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
    // What the sweep meets.
    const auto count = [&](const char *where) { return db.value(QString::fromLatin1(where)).toInt(); };
    // Checks the demo gives the sweep its hard cases: titled names, each identity type and a blank
    // one, a 30-character identity, lowercase e-mails, separated tax numbers, conditions 02, 03
    // and 05, restructured and extended loans, and a missing condition date.
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_debitur_individu d JOIN nasabah n ON n.nasabah_id = d.cif "
                    "WHERE d.nama_lengkap <> n.nama_nasabah"), 0); // titled names
    for (const char *type : {"1", "2", "3"})
        EXPECT_GT(count(qPrintable(u"SELECT COUNT(*) FROM tavo_debitur_individu WHERE jenis_identitas = '"_s
                                   + QString::fromLatin1(type) + u'\'')), 0) << type;
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_debitur_individu d JOIN nasabah n ON n.nasabah_id = d.cif "
                    "WHERE TRIM(n.jenis_id) = ''"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_debitur_individu d JOIN nasabah n ON n.nasabah_id = d.cif "
                    "WHERE CHAR_LENGTH(n.no_id) = 30"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_debitur_individu WHERE alamat_email LIKE '%@%' "
                    "AND alamat_email = BINARY LOWER(alamat_email)"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_debitur_badan_usaha d JOIN nasabah n ON n.nasabah_id = d.cif "
                    "WHERE n.npwp LIKE '%.%-%'"), 0); // separated tax numbers
    for (const char *condition : {"'02'", "'03'", "'05'"})
        EXPECT_GT(count(qPrintable(u"SELECT COUNT(*) FROM tavo_kredit WHERE kode_kondisi = "_s
                                   + QString::fromLatin1(condition))), 0) << condition;
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_kredit WHERE frekuensi_restrukturisasi > 0"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_kredit WHERE baru_perpanjangan > 0"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM tavo_kredit WHERE tanggal_kondisi IS NULL"), 0);
    // The core moves on after the collection; the rows keep what was collected.
    db.exec(u"UPDATE nasabah SET nama_nasabah = CONCAT('BARU ', nama_nasabah), nama_nasabah_sid = '', "
            u"no_id = REVERSE(no_id), npwp = REVERSE(npwp)"_s);

    // The core changed after collecting, so a save that took names, identities or tax numbers from
    // the core would change the rows.
    for (Segment s : {Segment::D01, Segment::D02, Segment::F01}) {
        const std::map<QString, QString> before = rows(s);
        auto form = list(s);
        const QString key = QString::fromLatin1(form->list().key);
        // Keys are gathered before any edit so the walk does not depend on where each edit leaves
        // the grid.
        QStringList keys;
        for (form->gridQuery->first(); !form->gridQuery->eof(); form->gridQuery->next())
            keys << form->gridQuery->fieldByName(key).asString();
        ASSERT_GT(keys.size(), 0);
        int saved = 0;
        for (const QString &k : keys) {
            SCOPED_TRACE(k.toStdString());
            msgs.clear();
            ASSERT_TRUE(form->gridQuery->locate(key, k));
            modal.then([&](QDialog &dlg) {
                auto &d = dynamic_cast<Tfr_EntryFormTAVO &>(dlg);
                d.bt_save->click();
                // Counts the saves that went through, Tag 2.
                saved += d.Tag == 2;
            });
            form->bt_editClick();
            // The only refusal: a required code the row holds blank, which the user has to
            // fill in (the D02 collection copies the core's blanks).
            for (const QString &line : msgs.lines())
                EXPECT_TRUE(line.startsWith(u"Perhatian: Kode "_s) && line.endsWith(u" masih kosong !\n"_s))
                    << line.toStdString();
        }
        // More than half must save; the others may only be refused for a blank required code.
        EXPECT_GT(saved, keys.size() / 2) << saved << " of " << keys.size();
        const std::map<QString, QString> after = rows(s);
        // Every row, saved or not, must be unchanged, and no row may appear or vanish.
        for (const auto &[k, row] : before)
            EXPECT_EQ(after.at(k), row) << k.toStdString();
        EXPECT_EQ(after.size(), before.size());
    }
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s), u"0"_s);
}

} // namespace
