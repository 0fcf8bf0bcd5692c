#pragma once

#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/LookupCombo.h"
#include "report/Tfr_TAVO.h"
#include "segments/Tfr_FormTAVO.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

// A bank made by hand for the collection tests: three offices (the head office 00, branch 01
// with its cash office 03), one debtor, the period May 2024 with F01 last collected for April,
// and loans that each test adds with their transactions. The core's arrears functions read
// their answers from the table test_arrears, so a case states the arrears it needs.
namespace collectiontest {

using namespace Qt::StringLiterals;

inline const QDate kPeriod(2024, 5, 31);

// A transaction of the core: date, kode_trans, my_kode_trans (its class is the hundreds), amounts.
struct Trans
{
    const char *date;
    const char *kode;
    int myKode;
    double pokok = 0, bunga = 0, denda = 0;
};

// What the core's arrears functions answer for an account.
struct Arrears
{
    double pokok = 0, bunga = 0;
    int hari = 0, ft = 0;
};

inline const QString kBank =
    u"INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) VALUES "
    u"('00', '00', '001', 'KANTOR PUSAT'), ('01', '01', '002', 'CABANG SATU'), ('03', '01', '002', 'KAS TIGA');"
    u"INSERT INTO nasabah (nasabah_id, jenis_debitur, nama_nasabah) VALUES ('N1', '0', 'BUDI SETIAWAN');"
    u"INSERT INTO parameter (id, value) VALUES ('TAVO_LAP_INISIALISASI', 'TIDAK'), ('TAVO_LEVEL_ADMIN', 'TIDAK');"
    u"CREATE TABLE test_arrears (no_rekening VARCHAR(25) PRIMARY KEY, pokok DECIMAL(20,2), bunga DECIMAL(20,2), "
    u"  hari INT, ft INT);"
    u"CREATE OR REPLACE FUNCTION get_tunggakan_pokok_value(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2) "
    u"  READS SQL DATA RETURN (SELECT pokok FROM test_arrears WHERE no_rekening = p_rek);"
    u"CREATE OR REPLACE FUNCTION get_tunggakan_bunga_value(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2) "
    u"  READS SQL DATA RETURN (SELECT bunga FROM test_arrears WHERE no_rekening = p_rek);"
    u"CREATE OR REPLACE FUNCTION get_tunggakan_hari(p_rek VARCHAR(25), p_tgl DATE) RETURNS INT "
    u"  READS SQL DATA RETURN (SELECT hari FROM test_arrears WHERE no_rekening = p_rek);"
    u"CREATE OR REPLACE FUNCTION get_ft_tunggakan_bi(p_rek VARCHAR(25), p_tgl DATE) RETURNS INT "
    u"  READS SQL DATA RETURN (SELECT ft FROM test_arrears WHERE no_rekening = p_rek)"_s;

class Collection : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"collect"_s);
        testsupport::installSchema(*shared);
        shared->exec(kBank);
    }
    static void TearDownTestSuite() { shared.reset(); }

    Collection()
    {
        for (const char *t : {"kredit", "kretrans", "kre_perpanjangan_ptab", "tavo_kredit", "tavo_f01_arsip",
                              "test_arrears", "zeph_logbin"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        db.exec(u"INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_TAVO', '2024-05-31'), "
                u"('TGL_TAVO_F01', '2024-04-30'), ('TGL_MIGRASI', '2024-05-10') "
                u"ON DUPLICATE KEY UPDATE tanggal = VALUES(tanggal)"_s);
        SystemDate = QDate(2024, 6, 3);
    }
    ~Collection() override
    {
        form.reset();
        main.reset();
    }

    // A verified loan of office 01 for 1,200,000 disbursed on 2024-01-10 over 12 months,
    // outstanding as far as the core's loan master knows, unless `assignments` say otherwise;
    // `trans` replace the disbursement.
    void loan(const QString &acct, const QString &assignments = {}, std::initializer_list<Trans> trans = {},
              const Arrears &arrears = {})
    {
        db.exec(u"INSERT INTO kredit SET no_rekening='"_s + acct
                + u"', nasabah_id='N1', kode_kantor='01', type_kredit='100', tgl_realisasi='2024-01-10', "
                  u"tgl_jatuh_tempo='2025-01-10', jml_pinjaman=1200000, jml_angsuran=12, suku_bunga_per_tahun=12, "
                  u"bi_jenis_penggunaan='1', verifikasi='1', pokok_saldo_akhir=1200000"_s);
        if (!assignments.isEmpty())
            db.exec(u"UPDATE kredit SET "_s + assignments + u" WHERE no_rekening='"_s + acct + u'\'');
        std::vector<Trans> rows(trans);
        if (rows.empty())
            rows.push_back({"2024-01-10", "100", 100, 1200000});
        for (const Trans &t : rows)
            db.exec(u"INSERT INTO kretrans (no_rekening, tgl_trans, kode_trans, my_kode_trans, pokok, bunga, denda) "
                    u"VALUES ('%1','%2','%3',%4,%5,%6,%7)"_s.arg(acct, QLatin1StringView(t.date), QLatin1StringView(t.kode))
                        .arg(t.myKode)
                        .arg(t.pokok, 0, 'f', 2)
                        .arg(t.bunga, 0, 'f', 2)
                        .arg(t.denda, 0, 'f', 2));
        db.exec(u"INSERT INTO test_arrears VALUES ('%1', %2, %3, %4, %5)"_s.arg(acct)
                    .arg(arrears.pokok, 0, 'f', 2)
                    .arg(arrears.bunga, 0, 'f', 2)
                    .arg(arrears.hari)
                    .arg(arrears.ft));
    }

    // The main form as the user finds it after the login (the selection built), and the list of
    // segment S opened on it. `prepare` may set the main form's options before the selection is
    // built.
    template <report::Segment S>
    Tfr_FormTAVO &openList(const std::function<void(Tfr_TAVO &)> &prepare = {})
    {
        form.reset();
        main = std::make_unique<Tfr_TAVO>();
        if (prepare)
            prepare(*main);
        main->FormShow();
        main->FormActivate();
        form = std::make_unique<Tfr_FormTAVOSegment<S>>(*main);
        form->FormActivate();
        return *form;
    }
    Tfr_FormTAVO &openF01(const std::function<void(Tfr_TAVO &)> &prepare = {})
    {
        return openList<report::Segment::F01>(prepare);
    }
    void chooseOffice(const QString &kodeKantor)
    {
        form->cb_kantor->setKeyValue(kodeKantor);
        form->cb_kantorClick();
    }

    // Columns of a working row joined by "|", NULL shown as "null"; empty when there is no row.
    QString row(const QString &acct, const QStringList &columns)
    {
        QStringList shown;
        for (const QString &c : columns)
            shown << u"IFNULL("_s + c + u",'null')"_s;
        return db.value(u"SELECT CONCAT_WS('|',"_s + shown.join(u',') + u") FROM tavo_kredit WHERE no_rekening='"_s
                        + acct + u'\'');
    }
    QString sistem(const QString &jenis)
    {
        return db.value(u"SELECT tanggal FROM sistem WHERE jenis='"_s + jenis + u'\'');
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(8, 0))};
    testsupport::ScratchDataModule module{db, u"staf"_s};
    std::unique_ptr<Tfr_TAVO> main;
    std::unique_ptr<Tfr_FormTAVO> form;
};

// Every column of a segment's working rows joined by "|" (NULL as "null"), one line per row in
// `order`.
inline QString workingRows(testsupport::ScratchDatabase &db, report::Segment segment, const QString &order)
{
    const segments::SegmentList &list = segments::segmentList(segment);
    QStringList shown;
    for (const char *c : list.columns)
        shown << u"IFNULL(`"_s + QString::fromLatin1(c) + u"`,'null')"_s;
    platform::db::Query q(&db.admin());
    q.setSql(u"SELECT CONCAT_WS('|',"_s + shown.join(u',') + u") FROM "_s + QString::fromLatin1(list.table)
             + u" ORDER BY "_s + order);
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.field(0).asString();
    return rows.join(u'\n');
}

// The demo bank's May 2024 (60 loans), with April reported and archived, installed once for a
// suite: its SetUpTestSuite calls installDemo and registers the collections it runs.
class DemoBank : public ::testing::Test
{
protected:
    static void installDemo(const QString &stem)
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(stem);
        testsupport::installDemoBank(*shared, 60, 1, kPeriod);
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Opens segment S's list on the main form and runs its Import to its closing message, as
    // the staff do; the main form is active again afterwards. The suite registers the
    // collections it runs.
    template <report::Segment S>
    void collect(Tfr_TAVO &main)
    {
        Tfr_FormTAVOSegment<S> list(main);
        list.FormActivate();
        msgs.clear();
        msgs.answerYes();
        list.bt_import->click();
        ASSERT_EQ(msgs.lines().size(), 2);
        EXPECT_TRUE(msgs.lines()[1].endsWith(u"telah selesai...!"_s)) << msgs.lines()[1].toStdString();
        main.FormActivate();
    }
    // The seven collections of the month, in the order the buttons allow.
    void collectAll(Tfr_TAVO &main)
    {
        collect<report::Segment::F01>(main);
        collect<report::Segment::D01>(main);
        collect<report::Segment::D02>(main);
        collect<report::Segment::A01>(main);
        collect<report::Segment::P01>(main);
        collect<report::Segment::M01>(main);
        collect<report::Segment::K01>(main);
    }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 12), QTime(8, 0))};
    testsupport::ScratchDataModule module{db, u"staf"_s};
};

} // namespace collectiontest
