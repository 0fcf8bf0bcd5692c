#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/GetSystemDate.h"
#include "frame/LoginTAVO.h"
#include "frame/MainReportHooks.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/ui/MessageBox.h"
#include "report/MainReportSetup.h"
#include "report/Tfr_TAVO.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_FormTAVO.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageRequest;

namespace {

// The staff of the demo bank close May 2024 and open June, through the windows.
class OneMonth : public ::testing::Test
{
protected:
    OneMonth()
    {
        testsupport::installDemoBank(db, 40, 1, QDate(2024, 5, 31));
        // The connection the user picks, with restore points in a database of this test's own.
        const testsupport::ServerAddress a = testsupport::serverAddress();
        const QString ini = dir.iniFile();
        const QString s = u"KONEKSI_01"_s;
        IniWriteString(ini, s, u"Name"_s, u"KANTOR PUSAT"_s);
        IniWriteString(ini, s, u"Host"_s, a.host);
        IniWriteString(ini, s, u"Port"_s, QString::number(a.port));
        IniWriteString(ini, s, u"UserName"_s, EncryptText(a.user));
        IniWriteString(ini, s, u"Password"_s, EncryptText(a.password));
        IniWriteString(ini, s, u"DatabaseName"_s, db.name());
        IniWriteString(ini, s, u"DatabaseTemp"_s, temp.name());

        segments::registerSegmentForms();
        report::installMainReportHooks();

        // The user reads every message and answers Yes to every question; a failed archive
        // script is not tried again.
        m_previousSink = platform::ui::setMessageSink([this](const MessageRequest &r) {
            messages << r.caption + u": "_s + r.text;
            if (r.buttons != MessageButtons::YesNo)
                return MessageAnswer::Ok;
            return r.text.startsWith(u"Proses Simpan Gagal"_s) ? MessageAnswer::No : MessageAnswer::Yes;
        });
    }
    ~OneMonth() override
    {
        platform::ui::setMessageSink(std::move(m_previousSink));
        delete login.data();
        delete dm_bpr1;
        mainReportHooks() = MainReportHooks();
        ResetLoginState();
    }

    // Messages shown since the last call.
    QStringList takeMessages() { return std::exchange(messages, {}); }

    // Opens the segment's list window from the main window and runs its Import.
    void collect(Tfr_TAVO &main, QPushButton *segmentButton)
    {
        modal.then([](QDialog &d) {
            auto &list = static_cast<Tfr_FormTAVO &>(d);
            list.bt_import->click();
            list.bt_close->click();
        });
        segmentButton->click();
        // The main window is active again once the list closes.
        main.FormActivate();
    }

    testsupport::ScratchDatabase db{u"e2e"_s};
    testsupport::ScratchDatabase temp{u"e2etmp"_s};
    testsupport::ProgramDirectory dir;
    testsupport::ModalScript modal;
    testsupport::InputScript inputs;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(8, 30))};
    QTemporaryDir folder;
    QPointer<Tfr_LoginBPR> login;
    QStringList messages;
    platform::ui::MessageSink m_previousSink;
};

} // namespace

TEST_F(OneMonth, CollectExportArchiveAndMoveToTheNextMonth)
{
    login = new Tfr_LoginBPR;
    login->show();
    modal.then([](QDialog &d) { static_cast<Tfr_GetSystemDate &>(d).bt_ok->click(); });

    bool mainShown = false;
    modal.then([&](QDialog &d) {
        mainShown = true;
        auto &main = static_cast<Tfr_TAVO &>(d);
        EXPECT_EQ(main.period(), QDate(2024, 5, 31));
        takeMessages();

        // May: collect the credit facilities, export every segment, archive what was sent.
        collect(main, main.bt_F01);
        EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO_F01'"_s), u"2024-05-31"_s);
        takeMessages();

        inputs.answerFolder(folder.path());
        main.bt_proses->click();
        EXPECT_EQ(takeMessages().last(),
                  u"Informasi: Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip "
                  u"laporan"_s);
        ASSERT_TRUE(main.bt_save->isEnabled());
        main.bt_save->click();
        EXPECT_EQ(takeMessages(), (QStringList{u"Konfirmasi: Data Hasil Export akan diarsipkan, lanjutkan ?"_s,
                                               u"Informasi: Data Hasil Export sudah berhasil diarsipkan..."_s}));
        ASSERT_TRUE(main.bt_update_status->isEnabled());
        main.bt_update_status->click();
        EXPECT_EQ(takeMessages(), (QStringList{u"Konfirmasi: Data Hasil Pengiriman akan dibackup, lanjutkan ?"_s,
                                               u"Informasi: Data Hasil Export sudah berhasil diarsipkan..."_s}));
        ASSERT_TRUE(main.bt_ganti_bulan->isEnabled());
        main.bt_ganti_bulan->click();
        EXPECT_EQ(takeMessages(), (QStringList{u"Konfirmasi: Jalankan Proses Ganti Bulan Data manjadi Juni-2024 ?"_s,
                                               u"Informasi: Proses Ganti Bulan sudah dijalankan..."_s}));
        EXPECT_EQ(main.period(), QDate(2024, 6, 30));
        // The window is active again once the message closes.
        main.FormActivate();

        // June: the credit facilities again, marked against May's archive.
        // The working rows keep May's marks until June's run: set them apart to see June's.
        db.exec(u"UPDATE tavo_kredit SET operasi_data='-'"_s);
        collect(main, main.bt_F01);
        EXPECT_EQ(takeMessages(),
                  (QStringList{u"Konfirmasi: Jalankan Proses Pengumpulan Data TAVO pada segment F01, Per 30 Juni 2024 "
                               u"000 - Konsolidasi  ?"_s,
                               u"Informasi: Proses Segment F01 000 - Konsolidasi telah selesai...!"_s}));
        EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO_F01'"_s), u"2024-06-30"_s);
        EXPECT_TRUE(main.bt_D01->isEnabled());
        main.bt_close->click();
    });

    login->log_user->setText(u"staf"_s);
    login->log_password->setText(u"staf123"_s);
    login->bt_ok->click();
    ASSERT_TRUE(mainShown) << messages.join(u'\n').toStdString();
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_GetSystemDate"_s, u"fr_TAVO"_s, u"fr_FormTAVOF01"_s,
                                          u"fr_FormTAVOF01"_s}));
    EXPECT_TRUE(login->programEnded());

    // The period is June's end, and the archive holds May as it was sent.
    EXPECT_EQ(db.value(u"SELECT tanggal FROM sistem WHERE jenis='TGL_TAVO'"_s), u"2024-06-30"_s);
    EXPECT_EQ(db.value(u"SELECT CONCAT(kode_arsip, ' ', tgl_laporan) FROM tavo_backup_log "
                       u"WHERE tgl_laporan='2024-05-31'"_s),
              u"052024 2024-05-31"_s);
    EXPECT_EQ(temp.value(u"SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=DATABASE()"_s), u"0"_s);

    // June's loans are marked against May's archive: "U" for a loan May sent, "C" for one
    // disbursed in June; the loans paid off in May are no longer collected.
    const auto june = [&](const QString &where) {
        return db.value(u"SELECT COUNT(*) FROM tavo_kredit t JOIN kredit k USING (no_rekening) "
                        u"LEFT JOIN tavo_f01_arsip a ON a.no_rekening=t.no_rekening AND a.tgl_laporan='2024-05-31' "
                        u"WHERE "_s + where).toInt();
    };
    EXPECT_GT(june(u"a.no_rekening IS NOT NULL AND t.operasi_data='U'"_s), 0);
    EXPECT_EQ(june(u"a.no_rekening IS NOT NULL AND t.operasi_data NOT IN ('U', '-')"_s), 0);
    EXPECT_EQ(june(u"a.no_rekening IS NULL AND k.tgl_realisasi >= '2024-06-01' AND t.operasi_data='C'"_s), 1);
    EXPECT_EQ(june(u"t.operasi_data='-' AND NOT k.tgl_lunas < '2024-06-01'"_s), 0);
    EXPECT_EQ(june(u"t.operasi_data='-'"_s), june(u"k.tgl_lunas < '2024-06-01'"_s));

    // May's file set: every header counts the records of its file and of its segment, and the
    // F01 records are the accounts of May's archive (the files write account numbers without
    // separators).
    std::map<QString, int> perSegment;
    std::map<QString, QStringList> headers;
    QStringList exported;
    for (const QString &name : QDir(folder.path()).entryList({u"*.txt"_s}, QDir::Files)) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        const QStringList header = lines.takeFirst().split(u'|');
        ASSERT_EQ(header.size(), 8) << name.toStdString();
        EXPECT_EQ(header[6].toInt(), lines.size()) << name.toStdString();
        perSegment[header[5]] += int(lines.size());
        headers[name] = header;
        if (header[5] == u"F01")
            for (const QString &line : lines)
                exported << line.section(u'|', 1, 1);
    }
    for (const auto &[name, header] : headers)
        EXPECT_EQ(header[7].toInt(), perSegment[header[5]]) << name.toStdString();
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM tavo_header WHERE tahun=2024 AND bulan=5"_s),
              QString::number(headers.size()));
    exported.sort();
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(REPLACE(REPLACE(no_rekening, '.', ''), '-', '') ORDER BY no_rekening) "
                       u"FROM tavo_f01_arsip WHERE tgl_laporan='2024-05-31' AND koreksi_ke=0"_s),
              exported.join(u','));
}
