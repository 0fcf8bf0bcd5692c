#include "FrameSupport.h"
#include "HttpServer.h"
#include "Schema.h"
#include "TestDb.h"
#include "UpdateSupport.h"

#include "frame/MainReportHooks.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Convert.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Instances.h"
#include "platform/ui/TrayBalloon.h"
#include "platform/zip/ZipReader.h"
#include "report/MainReportSetup.h"
#include "report/Tfr_Progress.h"
#include "report/Tfr_TAVO.h"
#include "report/Updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kControlPath = u"/upload/updater/updatetavo.ini"_s;
const QString kArchive = u"TAVOSetup1025.zip"_s;
const QString kArchivePath = u"/upload/updater/TAVOSetup1025.zip"_s;
const QString kCrLf = u"\r\n"_s;

// The setup program's stand-in: it leaves a mark beside the update folder.
const QByteArray kSetupScript = "#!/bin/sh\necho jalan > \"$(dirname \"$0\")/../setup-ran\"\n";

QString setupQuestion(const QString &version)
{
    const QString program = QFileInfo(platform::os::programFilePath()).fileName();
    return u"Konfirmasi: System akan menutup semua Aplikasi "_s + program + u" yang masih aktif"_s + kCrLf
        + u"dan menjalankan Setup Aplikasi "_s + program + u" Versi "_s + version + kCrLf
        + u"dan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?"_s;
}

const QString kSecondQuestion = u"Konfirmasi: Program akan menutup semua aplikasi yang terkait"_s + kCrLf
    + u"dan menjalankan Setup Program dengan Versi yang baru"_s + kCrLf
    + u"dan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?"_s;

class Updater : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"updater"_s);
        testsupport::installSchema(*shared);
    }
    static void TearDownTestSuite() { shared.reset(); }

    Updater()
    {
        db.exec(u"DELETE FROM parameter WHERE id IN ('SETTING_UPDATE', 'IP_SERVER_UPDATE', 'IP_SERVER_UPDATE_LOKAL', "
                u"'UPDATE_VIA', 'LAST_VERSION_TAVO', 'FILE_APLIKASI_TAVO')"_s);
        parameter(u"SETTING_UPDATE"_s, u"ZUVRA"_s);
        parameter(u"LAST_VERSION_TAVO"_s, u"1.0.2.5"_s);
        m_previousKey = qgetenv("TAVO_UPDATE_PUBLIC_KEY");
        qunsetenv("TAVO_UPDATE_PUBLIC_KEY");
        m_previousVersion = platform::os::setProgramVersion(u"1.0.2.0"_s);
        m_previousBalloons = platform::ui::setBalloonSink([this](const platform::ui::Balloon &b) {
            balloonTitles << b.title + u" "_s + QString::number(b.msecs);
            balloons << b.text;
        });
        report::UpdaterHooks &hooks = report::updaterHooks();
        hooks.isOnline = [this] { return online; };
        hooks.serverAddress = [this] { return server.hostPort(); };
        hooks.terminate = [this] { ++terminated; };

        module = std::make_unique<testsupport::ScratchDataModule>(db);
        form = std::make_unique<Tfr_TAVO>();
        SystemDate = QDate(2024, 6, 3);
        ini(u"Version"_s, u"1.0.2.0"_s);
        ini(u"UpdatePublicKey"_s, key.publicKeyBase64());
        control(u"06/30/2024"_s, {{u"JumlahFiles"_s, u"1"_s}, {u"1"_s, kArchive}});
        publish(archive({{u"TAVOSetup"_s, kSetupScript, 0755}, {u"data/kode.txt"_s, "kode", 0644}}));
    }
    ~Updater() override
    {
        form.reset();
        module.reset();
        report::updaterHooks() = {};
        platform::ui::setBalloonSink(std::move(m_previousBalloons));
        platform::os::setProgramVersion(m_previousVersion);
        if (!m_previousKey.isNull())
            qputenv("TAVO_UPDATE_PUBLIC_KEY", m_previousKey);
    }

    void parameter(const QString &id, const QString &value)
    {
        db.exec(u"REPLACE INTO parameter (id, `value`) VALUES ("_s + platform::db::quoted(id) + u", "_s
                + platform::db::quoted(value) + u")"_s);
    }
    void ini(const QString &key, const QString &value) { IniWriteString(dir.iniFile(), u"Configuration"_s, key, value); }
    QString ini(const QString &key) { return IniReadString(dir.iniFile(), u"Configuration"_s, key, u"<none>"_s); }
    // The control file on the server, in the program's section.
    void control(const QString &expires, const QList<std::pair<QString, QString>> &keys)
    {
        QString text = u"[tavo]\r\nTglExpired="_s + expires + kCrLf;
        for (const auto &[k, v] : keys)
            text += k + u'=' + v + kCrLf;
        server.put(kControlPath, text.toUtf8());
    }
    static QByteArray archive(const QList<testsupport::ZipEntry> &entries) { return testsupport::makeZip(entries); }
    // An archive and its signature on the server, under the latest version's name; signed by
    // default as that release, or as the release (version, name) the publisher once made of it.
    void publish(const QByteArray &zip, const QString &version = u"1.0.2.5"_s, const QString &name = kArchive)
    {
        server.put(kArchivePath, zip);
        server.put(kArchivePath + u".sig"_s, key.sign(testsupport::releaseStatement(version, name, zip)));
    }
    QString updateFile(const QString &name) const { return dir.file(u"update/"_s + name); }
    static void write(const QString &fileName, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(fileName).path());
        QFile f(fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // A setup expected to run is waited for; one that must not run is given a moment to show.
    bool setupRan(int waitMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < waitMs) {
            if (QFileInfo::exists(dir.file(u"setup-ran"_s)))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    void run() { form->TimerUpdaterTimer(); }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::HttpFileServer server;
    testsupport::SigningKey key;
    std::unique_ptr<testsupport::ScratchDataModule> module;
    std::unique_ptr<Tfr_TAVO> form;
    QStringList balloons;
    QStringList balloonTitles;
    bool online = true;
    int terminated = 0;

private:
    QByteArray m_previousKey;
    QString m_previousVersion;
    platform::ui::BalloonSink m_previousBalloons;
};

} // namespace

TEST_F(Updater, AnOlderProgramDownloadsChecksUnpacksAndStartsTheSetup)
{
    // The progress window lives exactly as long as each transfer, and keeps its size while its
    // gauge moves.
    QStringList progress;
    QList<QSize> sizes;
    QObject::connect(form->HTTP1, &platform::net::HttpClient::transfer, [&](int percent) {
        auto *p = platform::ui::findInstance<Tfr_Progress>(u"fr_Progress"_s);
        progress << (p && p == fr_Progress && p->isVisible() && p->sGauge1->progress() == percent
                             && p->windowTitle() == u"Proses"_s
                         ? u"shown"_s
                         : u"missing"_s);
        if (p) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            sizes << p->size();
        }
    });
    form->TimerUpdater->start();
    msgs.answerYes(3);
    run();

    EXPECT_FALSE(form->TimerUpdater->isActive());
    const QString iniDir = dir.path();
    const QString address = u"http://"_s + server.hostPort() + u"/upload/updater/"_s;
    EXPECT_EQ(balloons, (QStringList{
                            u"Checking New Version..."_s,
                            u"Setting Using : ZUVRA"_s,
                            u"Download file "_s + address + u"updatetavo.ini..."_s,
                            u"Proses download file TAVOSetup1025.zip, harap tunggu sampai selesai download..."_s,
                            u"Proses download file "_s + address + kArchive + u" to "_s + iniDir + u"update/"_s + kArchive,
                            u"Proses Download file TAVOSetup1025.zip selesai..."_s,
                            u"Proses Extract file "_s + iniDir + u"update/"_s + kArchive,
                            u"Proses Extract file "_s + iniDir + u"update/"_s + kArchive + u" selesai..."_s,
                        }));
    EXPECT_EQ(balloonTitles.first(), u"Update Status : 60000"_s);
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s,
                                         setupQuestion(u"1.0.2.5"_s), kSecondQuestion}));
    EXPECT_EQ(server.requests(), (QStringList{kControlPath, kArchivePath, kArchivePath + u".sig"_s}));
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_FALSE(progress.contains(u"missing"_s)) << progress.join(u' ').toStdString();
    EXPECT_EQ(sizes.count(sizes.first()), sizes.size());
    EXPECT_EQ(fr_Progress, nullptr);
    EXPECT_EQ(platform::ui::findInstance(u"fr_Progress"_s), nullptr);

    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);
    EXPECT_EQ(AppVersion, u"1.0.2.0"_s);
    EXPECT_TRUE(form->ExplicitUpdate);
    EXPECT_TRUE(QFileInfo::exists(dir.file(u"update.ini"_s)));
    EXPECT_EQ(dir.read(u"update/data/kode.txt"_s), u"kode"_s);
    EXPECT_TRUE(setupRan());
    EXPECT_EQ(terminated, 1);
}

TEST_F(Updater, VersionsCompareAsNumbersAndACurrentProgramAsksOnlyWhenExplicit)
{
    parameter(u"LAST_VERSION_TAVO"_s, u"1.0.9.0"_s);
    platform::os::setProgramVersion(u"1.0.10.0"_s);
    run();
    EXPECT_EQ(balloons.last(), u"Anda sudah menggunakan Versi Terbaru..."_s);
    EXPECT_TRUE(msgs.lines().isEmpty());
    EXPECT_FALSE(form->ExplicitUpdate);

    form->ExplicitUpdate = true;
    msgs.answerNo();
    run();
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Anda sudah menggunakan Versi Terbaru, tetap lanjutkan update ?"_s});
    EXPECT_FALSE(form->ExplicitUpdate);
    EXPECT_EQ(server.requests(), (QStringList{kControlPath, kControlPath}));
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);

    // Yes goes on as for an older program; later runs count as explicit.
    msgs.clear();
    form->ExplicitUpdate = true;
    msgs.answerYes();
    msgs.answerNo();
    run();
    EXPECT_EQ(msgs.texts().mid(0, 2), (QStringList{u"Anda sudah menggunakan Versi Terbaru, tetap lanjutkan update ?"_s,
                                                   u"Versi Terbaru telah tersedia, Download Update sekarang ?"_s}));
    EXPECT_TRUE(form->ExplicitUpdate);

    // A two-digit part is newer than a one-digit one: the update is offered unasked.
    msgs.clear();
    form->ExplicitUpdate = false;
    parameter(u"LAST_VERSION_TAVO"_s, u"1.0.10.0"_s);
    platform::os::setProgramVersion(u"1.0.9.0"_s);
    msgs.answerNo();
    run();
    EXPECT_EQ(msgs.texts(), QStringList{u"Versi Terbaru telah tersedia, Download Update sekarang ?"_s});
}

TEST_F(Updater, DecliningBeforeTheDeadlineStopsFromTheDeadlineOnTheUpdateIsMandatory)
{
    const struct
    {
        QDate workingDate;
        bool goesOn;
    } cases[] = {
        {QDate(2024, 6, 29), false},
        {QDate(2024, 6, 30), true},
        {QDate(2024, 7, 1), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.workingDate.toString(Qt::ISODate).toStdString());
        SystemDate = c.workingDate;
        ini(u"Version"_s, u"1.0.2.0"_s);
        msgs.clear();
        server.clearRequests();
        msgs.answerNo(3);
        run();
        QStringList expected{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s};
        if (c.goesOn)
            expected << u"Informasi: Anda diwajibkan update program saat ini juga...!"_s << setupQuestion(u"1.0.2.5"_s);
        EXPECT_EQ(msgs.lines(), expected);
        EXPECT_EQ(server.requests().contains(kArchivePath), c.goesOn);
        EXPECT_EQ(ini(u"Version"_s), c.goesOn ? u"1.0.2.5"_s : u"1.0.2.0"_s);
    }
    EXPECT_EQ(terminated, 0);
}

TEST_F(Updater, TheVersionAlreadyDownloadedIsUnpackedAndOfferedAgainWithoutADownload)
{
    ini(u"Version"_s, u"1.0.2.5"_s);
    const QByteArray zip = archive({{u"TAVOSetup"_s, kSetupScript, 0755}});
    write(updateFile(u"lama.zip"_s), zip);
    write(updateFile(u"lama.zip.sig"_s), key.sign(testsupport::releaseStatement(u"1.0.2.5"_s, u"lama.zip"_s, zip)));
    control(u"06/30/2024"_s, {{u"1"_s, u"lama.zip"_s}});

    msgs.answerNo();
    run();
    EXPECT_EQ(server.requests(), QStringList{kControlPath});
    EXPECT_TRUE(balloons.contains(u"Versi Terbaru sudah berhasil didownload..."_s));
    EXPECT_EQ(balloons.last(), u"Proses Extract file "_s + updateFile(u"lama.zip"_s) + u" selesai..."_s);
    EXPECT_EQ(msgs.lines(), QStringList{setupQuestion(u"1.0.2.5"_s)});
    EXPECT_TRUE(QFileInfo(updateFile(u"TAVOSetup"_s)).isExecutable());
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);
    EXPECT_EQ(terminated, 0);
}

TEST_F(Updater, TheVersionAlreadyDownloadedIsOfferedAgainWhileTheUpdateServerIsDown)
{
    // The first run downloads and unpacks the latest version; the user puts its setup off.
    msgs.answerYes();
    msgs.answerNo();
    run();
    ASSERT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);

    // The update server cannot be reached when the user comes back to it: nothing is left to
    // download, so the setup is offered from the local copy and the version stays.
    report::updaterHooks().serverAddress = [] { return testsupport::HttpFileServer::unusedAddress(); };
    balloons.clear();
    msgs.clear();
    msgs.answerNo();
    run();
    EXPECT_TRUE(balloons.contains(u"Versi Terbaru sudah berhasil didownload..."_s));
    EXPECT_EQ(msgs.lines(), QStringList{setupQuestion(u"1.0.2.5"_s)});
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);
    EXPECT_FALSE(setupRan(300));
    EXPECT_EQ(terminated, 0);
}

TEST_F(Updater, EveryEntryFromJumlahFilesOnClearsItsOldDownloadAndFetchesTheArchive)
{
    control(u"06/30/2024"_s, {{u"JumlahFiles"_s, u"2"_s},
                              {u"1"_s, u"diabaikan.zip"_s},
                              {u"2"_s, u"TAVO.zip"_s},
                              {u"3"_s, u"laporan\\format.txt"_s},
                              {u"5"_s, u"tidak.zip"_s}});
    for (const QString &old : {u"TAVO.zip"_s, u"laporan/format.txt"_s, u"diabaikan.zip"_s})
        write(updateFile(old), "lama");
    msgs.answerYes();
    msgs.answerNo();
    run();

    EXPECT_EQ(server.requests(), (QStringList{kControlPath, kArchivePath, kArchivePath + u".sig"_s, kArchivePath,
                                              kArchivePath + u".sig"_s}));
    EXPECT_EQ(balloons.count(u"Proses Download file TAVOSetup1025.zip selesai..."_s), 2);
    EXPECT_TRUE(balloons.contains(u"Proses download file TAVO.zip, harap tunggu sampai selesai download..."_s));
    // Moved to Backup as .old and cleared away there.
    for (const QString &gone : {u"update/TAVO.zip"_s, u"update/laporan/format.txt"_s, u"Backup/TAVO.old"_s,
                                u"Backup/laporan/format.old"_s})
        EXPECT_FALSE(QFileInfo::exists(dir.file(gone))) << gone.toStdString();
    EXPECT_TRUE(QFileInfo::exists(updateFile(u"diabaikan.zip"_s)));
    EXPECT_TRUE(QFileInfo(dir.file(u"Backup/laporan"_s)).isDir());
    EXPECT_TRUE(QFileInfo(dir.file(u"laporan"_s)).isDir());
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);
}

TEST_F(Updater, AnEntryLeavingTheProgramFolderTouchesNothingOutsideIt)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(u"data.txt"_s);
    write(victim, "milik orang lain");
    const QString climb = QDir(dir.path() + u"update"_s).relativeFilePath(victim).replace(u'/', u'\\');
    ASSERT_TRUE(climb.startsWith(u"..\\"_s));
    control(u"06/30/2024"_s, {{u"1"_s, climb}});
    msgs.answerYes();
    msgs.answerNo();
    run();
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_TRUE(server.requests().contains(kArchivePath));
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);
}

TEST_F(Updater, EveryFailureIsToldInAMessageOfItsOwnAndRunsNothing)
{
    report::updaterHooks().stallTimeoutMs = 1000;
    const QString down = testsupport::HttpFileServer::unusedAddress();
    const QString update = u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s;
    const QString cancelled = kCrLf + u"Update dibatalkan, silahkan ulangi kembali...!"_s;
    const QString archiveUrl = u"http://"_s + server.hostPort() + kArchivePath;
    const testsupport::SigningKey other;
    // Noise does not deflate: the archive stays above one mebibyte.
    QByteArray noise(3 << 19, '\0');
    QRandomGenerator(14).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QByteArray large = archive({{u"TAVOSetup"_s, kSetupScript, 0755}, {u"data/besar.bin"_s, noise, 0644}});
    const QByteArray setupless = archive({{u"data/kode.txt"_s, "kode", 0644}});

    const struct
    {
        const char *what;
        std::function<void()> arrange;
        bool asked;       // the download was offered before the failure
        QString message;  // the message box, up to the server's or the library's own words
        QString followedBy;
    } cases[] = {
        {"server down", [&] { report::updaterHooks().serverAddress = [&] { return down; }; }, false,
         u"Perhatian: Maaf, Proses Download file updatetavo.ini gagal...!"_s + kCrLf + u"Server "_s + down
             + u" tidak dapat dihubungi ("_s,
         cancelled},
        {"server silent", [&] { server.silence(kControlPath); }, false,
         u"Perhatian: Maaf, Proses Download file updatetavo.ini gagal...!"_s + kCrLf + u"Server "_s + server.hostPort()
             + u" tidak menjawab dalam 1 detik"_s + cancelled,
         QString()},
        {"server silent after the control file", [&] { server.silence(kArchivePath); }, true,
         u"Perhatian: Maaf, Proses Download file TAVOSetup1025.zip gagal...!"_s + kCrLf + u"Server "_s
             + server.hostPort() + u" tidak menjawab dalam 1 detik"_s + cancelled,
         QString()},
        {"archive too large",
         [&] {
             ini(u"UpdateMaxSizeMB"_s, u"1"_s);
             publish(large);
         },
         true,
         u"Perhatian: Maaf, Proses Download file TAVOSetup1025.zip gagal...!"_s + kCrLf + u"File "_s + archiveUrl
             + u" lebih besar dari batas 1 MB"_s + cancelled,
         QString()},
        {"archive not on the server", [&] { server.remove(kArchivePath); }, true,
         u"Perhatian: Maaf, Proses Download file TAVOSetup1025.zip gagal...!"_s + kCrLf
             + u"Server menolak permintaan "_s + archiveUrl + u" (kode 404: file tidak ada di server)"_s + cancelled,
         QString()},
        {"signature refused",
         [&] {
             const QByteArray zip = archive({{u"TAVOSetup"_s, kSetupScript, 0755}});
             server.put(kArchivePath, zip);
             server.put(kArchivePath + u".sig"_s, other.sign(testsupport::releaseStatement(u"1.0.2.5"_s, kArchive, zip)));
         },
         true,
         u"Perhatian: File "_s + updateFile(kArchive) + u" tidak dapat diverifikasi, tanda tangan digital tidak sah...!"_s
             + cancelled,
         QString()},
        {"no setup in the archive", [&] { publish(setupless); }, true,
         u"Perhatian: Maaf, File "_s + updateFile(kArchive) + u" tidak berisi program Setup TAVOSetup...!"_s + cancelled,
         QString()},
        {"a setup that will not start", [&] { publish(archive({{u"TAVOSetup"_s, "\x01\x02 bukan program", 0755}})); },
         true,
         u"Perhatian: Maaf, Program Setup "_s + updateFile(u"TAVOSetup"_s) + u" tidak dapat dijalankan...!"_s + kCrLf
             + u"("_s,
         cancelled},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path() + u"update"_s).removeRecursively();
        QFile::remove(dir.file(u"setup-ran"_s));
        report::updaterHooks().serverAddress = [this] { return server.hostPort(); };
        ini(u"UpdateMaxSizeMB"_s, QString());
        control(u"06/30/2024"_s, {{u"JumlahFiles"_s, u"1"_s}, {u"1"_s, kArchive}});
        publish(archive({{u"TAVOSetup"_s, kSetupScript, 0755}}));
        c.arrange();
        ini(u"Version"_s, u"1.0.2.0"_s);
        msgs.clear();
        msgs.answerYes(3);

        // The message loop keeps running while a download waits, so the windows keep painting.
        int ticks = 0;
        QTimer loop;
        loop.setInterval(50);
        QObject::connect(&loop, &QTimer::timeout, [&] { ++ticks; });
        loop.start();
        QElapsedTimer waited;
        waited.start();
        run();
        loop.stop();
        // A silent server is given up after the bound of one second, long before it would let go.
        EXPECT_LT(waited.elapsed(), 10000);
        if (c.message.contains(u"tidak menjawab"_s)) {
            EXPECT_GE(ticks, 5);
        }

        QStringList lines = msgs.lines();
        if (c.asked) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.takeFirst(), update);
        }
        if (c.asked && QString::fromLatin1(c.what) == u"a setup that will not start"_s) {
            ASSERT_GE(lines.size(), 2);
            lines = lines.mid(2); // the two questions before the start
        }
        ASSERT_EQ(lines.size(), 1) << msgs.lines().join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(c.message)) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(c.followedBy)) << lines[0].toStdString();
        EXPECT_EQ(msgs.messages().last().icon, platform::ui::MessageIcon::Warning);
        EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
        EXPECT_FALSE(QFileInfo::exists(dir.file(u"setup-ran"_s)));
        EXPECT_EQ(terminated, 0);
        // An archive that did not arrive whole leaves no file.
        if (!c.asked || QString::fromLatin1(c.what).startsWith(u"archive"_s)) {
            EXPECT_FALSE(QFileInfo::exists(updateFile(kArchive)));
        }
    }
    EXPECT_FALSE(setupRan(300));
}

TEST_F(Updater, AControlFileThatIsNoneDoesNotReplaceTheLocalOneAndIsToldWhenNoneIsLeft)
{
    const QString cancelled = kCrLf + u"Update dibatalkan, silahkan ulangi kembali...!"_s;
    // The control file of an earlier run, and a login page served in the server's place.
    const QByteArray local = "[tavo]\r\nTglExpired=06/30/2024\r\nJumlahFiles=1\r\n1=" + kArchive.toLatin1() + "\r\n";
    write(dir.file(u"update.ini"_s), local);
    server.put(kControlPath, "<html><body>Silakan login ke jaringan</body></html>");
    msgs.answerYes();
    msgs.answerNo();
    run();
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s,
                                         setupQuestion(u"1.0.2.5"_s)}));
    EXPECT_EQ(dir.read(u"update.ini"_s), QString::fromLatin1(local));
    EXPECT_FALSE(QFileInfo::exists(dir.file(u"update.ini.baru"_s)));

    // With no control file left to read, the run stops on why the server's was not taken.
    struct Case
    {
        const char *what;
        std::function<void()> serve;
        QString cause;
    };
    const Case cases[] = {
        {"a page in its place",
         [&] { server.put(kControlPath, "<html><body>Silakan login ke jaringan</body></html>"); },
         u"File updatetavo.ini dari server bukan file kontrol update (tidak berisi bagian [tavo])"_s},
        {"an empty reply", [&] { server.put(kControlPath, QByteArray()); },
         u"File updatetavo.ini dari server bukan file kontrol update (tidak berisi bagian [tavo])"_s},
        {"not on the server", [&] { server.remove(kControlPath); },
         u"Server menolak permintaan http://"_s + server.hostPort() + kControlPath
             + u" (kode 404: file tidak ada di server)"_s},
    };
    for (const Case &c : cases) {
        QFile::remove(dir.file(u"update.ini"_s));
        QDir(dir.path() + u"update"_s).removeRecursively();
        c.serve();
        ini(u"Version"_s, u"1.0.2.0"_s);
        msgs.clear();
        msgs.answerYes(3);
        run();
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Proses Download file updatetavo.ini gagal...!"_s + kCrLf
                                            + c.cause + cancelled})
            << c.what;
        EXPECT_FALSE(QFileInfo::exists(dir.file(u"update.ini"_s))) << c.what;
        EXPECT_FALSE(QFileInfo::exists(updateFile(kArchive))) << c.what;
        EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s) << c.what;
    }
    EXPECT_FALSE(setupRan(300));
    EXPECT_EQ(terminated, 0);
}

TEST_F(Updater, ADownloadFailedIsToldAsSuchThoughAnOlderArchiveOfTheNameIsLeft)
{
    // The last run's archive and signature, of another release, are still in the folder.
    const QByteArray old = archive({{u"TAVOSetup"_s, kSetupScript, 0755}});
    write(updateFile(kArchive), old);
    write(updateFile(kArchive + u".sig"_s), key.sign(testsupport::releaseStatement(u"1.0.2.5"_s, kArchive, old)));
    server.remove(kArchivePath);
    msgs.answerYes(3);
    run();
    EXPECT_EQ(msgs.texts().last(), u"Maaf, Proses Download file TAVOSetup1025.zip gagal...!"_s + kCrLf
                                       + u"Server menolak permintaan http://"_s + server.hostPort() + kArchivePath
                                       + u" (kode 404: file tidak ada di server)"_s + kCrLf
                                       + u"Update dibatalkan, silahkan ulangi kembali...!"_s);
    // A download that failed is never said to be done.
    EXPECT_EQ(balloons.last(), u"Proses Download file TAVOSetup1025.zip gagal...!"_s);
    EXPECT_FALSE(balloons.contains(u"Proses Download file TAVOSetup1025.zip selesai..."_s));
    EXPECT_FALSE(setupRan(300));
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);

    // No server of the parameters: the control file is asked of no address and the local copy
    // of the last run is read; the archive is then fetched from the WebHost control-file address.
    balloons.clear();
    msgs.clear();
    server.clearRequests();
    parameter(u"SETTING_UPDATE"_s, u"LAIN"_s);
    ini(u"WebHost"_s, server.hostPort());
    msgs.answerYes();
    run();
    const QString webAddress = u"http://"_s + server.hostPort() + u"/upload/updater/updatetavo.ini"_s;
    EXPECT_TRUE(balloons.contains(u"Download file ..."_s));
    EXPECT_TRUE(balloons.contains(u"Proses download file "_s + webAddress + u" to "_s + updateFile(kArchive)));
    EXPECT_EQ(server.requests().first(), kControlPath);
    // What it serves there has no signature beside it.
    EXPECT_TRUE(msgs.texts().last().startsWith(u"Maaf, Proses Download file TAVOSetup1025.zip.sig gagal...!"_s))
        << msgs.texts().last().toStdString();
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
}

TEST_F(Updater, OnlyAnArchiveSignedWithTheConfiguredKeyIsUnpackedAndRun)
{
    const testsupport::SigningKey other;
    const QByteArray zip = archive({{u"TAVOSetup"_s, kSetupScript, 0755}});
    const QByteArray release = testsupport::releaseStatement(u"1.0.2.5"_s, kArchive, zip);
    const QString refused = u"Perhatian: File "_s + updateFile(kArchive)
        + u" tidak dapat diverifikasi, tanda tangan digital tidak sah...!"_s + kCrLf
        + u"Update dibatalkan, silahkan ulangi kembali...!"_s;
    const QString noKey = u"Perhatian: Kunci verifikasi update belum di-setting atau tidak valid...!"_s + kCrLf
        + u"Update dibatalkan, harap hubungi Administrator...!"_s;
    const struct
    {
        const char *what;
        QByteArray signature; // null: none on the server
        QString iniKey;
        QByteArray envKey;
        QString message; // empty: accepted
    } cases[] = {
        {"signed by another key", other.sign(release), key.publicKeyBase64(), {}, refused},
        {"signature of other bytes", key.sign(testsupport::releaseStatement(u"1.0.2.5"_s, kArchive, zip + "x")),
         key.publicKeyBase64(), {}, refused},
        {"a signature larger than any", QByteArray(65 * 1024, 'x'), key.publicKeyBase64(), {},
         u"Perhatian: Maaf, Proses Download file TAVOSetup1025.zip.sig gagal...!"_s + kCrLf + u"File http://"_s
             + server.hostPort() + kArchivePath + u".sig lebih besar dari batas 64 KB"_s + kCrLf
             + u"Update dibatalkan, silahkan ulangi kembali...!"_s},
        {"no key", key.sign(release), QString(), {}, noKey},
        {"a key that is none", key.sign(release), u"Ym9rb25n"_s, {}, noKey},
        {"key from the environment", key.sign(release), QString(), key.publicKeyPem(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path() + u"update"_s).removeRecursively();
        server.put(kArchivePath, zip);
        if (c.signature.isNull())
            server.remove(kArchivePath + u".sig"_s);
        else
            server.put(kArchivePath + u".sig"_s, c.signature);
        ini(u"UpdatePublicKey"_s, c.iniKey);
        if (!c.envKey.isEmpty())
            qputenv("TAVO_UPDATE_PUBLIC_KEY", c.envKey);
        ini(u"Version"_s, u"1.0.2.0"_s);
        msgs.clear();
        msgs.answerYes(c.message.isEmpty() ? 3 : 1);
        run();
        qunsetenv("TAVO_UPDATE_PUBLIC_KEY");
        if (c.message.isEmpty()) {
            EXPECT_EQ(msgs.lines().size(), 3);
            EXPECT_EQ(ini(u"Version"_s), u"1.0.2.5"_s);
            EXPECT_TRUE(setupRan());
            EXPECT_EQ(terminated, 1);
        } else {
            EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s,
                                                 c.message}));
            EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
            EXPECT_FALSE(QFileInfo::exists(updateFile(u"TAVOSetup"_s)));
            EXPECT_EQ(terminated, 0);
        }
    }
}

TEST_F(Updater, AnArchiveTheUnpackerRefusesIsToldInTheProgramsWords)
{
    const struct
    {
        const char *what;
        QByteArray zip;
        QString cause;
    } cases[] = {
        {"an entry leaving the update folder",
         archive({{u"TAVOSetup"_s, kSetupScript, 0755}, {u"../tavo"_s, "bukan program", 0755}}),
         u"Arsip berisi file \"../tavo\" yang akan ditulis di luar folder tujuan, arsip ditolak seluruhnya"_s},
        {"no zip archive", "PK bukan arsip", u"File "_s + updateFile(kArchive) + u" bukan arsip zip yang utuh ("_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path() + u"update"_s).removeRecursively();
        publish(c.zip);
        ini(u"Version"_s, u"1.0.2.0"_s);
        msgs.clear();
        msgs.answerYes(3);
        run();
        EXPECT_TRUE(msgs.texts().last().startsWith(u"Maaf, File "_s + updateFile(kArchive)
                                                   + u" tidak dapat di-extract...!"_s + kCrLf + c.cause))
            << msgs.texts().last().toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.file(u"tavo"_s)));
        EXPECT_FALSE(QFileInfo::exists(updateFile(u"TAVOSetup"_s)));
        EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
        EXPECT_EQ(terminated, 0);
    }
}

TEST_F(Updater, OfflineOnlySaysSoAndTheServerItselfUsesItsLocalAddress)
{
    online = false;
    run();
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Tidak connect ke internet...!"_s});
    EXPECT_TRUE(balloons.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());

    online = true;
    balloons.clear();
    report::updaterHooks().serverAddress = nullptr;
    parameter(u"IP_SERVER_UPDATE"_s, GetLocalIP());
    parameter(u"IP_SERVER_UPDATE_LOKAL"_s, server.hostPort());
    parameter(u"LAST_VERSION_TAVO"_s, u"1.0.2.0"_s);
    run();
    EXPECT_EQ(balloons.mid(2), (QStringList{u"Download file http://"_s + server.hostPort() + kControlPath + u"..."_s,
                                            u"Anda sudah menggunakan Versi Terbaru..."_s}));

    balloons.clear();
    parameter(u"IP_SERVER_UPDATE"_s, u"127.0.0.1:1"_s);
    run();
    EXPECT_EQ(balloons[2], u"Download file http://127.0.0.1:1/upload/updater/updatetavo.ini..."_s);
}

TEST_F(Updater, AControlFileValueThatIsNoDateOrNumberEndsTheRunNamingItsKey)
{
    const struct
    {
        QString expires, files;
        QString said; // what the message says after the key is named
    } cases[] = {
        {u"31/12/2024"_s, u"1"_s, u"TglExpired bagian [tavo] file "_s + dir.file(u"update.ini"_s)
                                     + u": '31/12/2024' bukan tanggal yang sah (bulan/tanggal/tahun)"_s},
        {u"06/30/2024"_s, u"satu"_s, u"JumlahFiles bagian [tavo] file "_s + dir.file(u"update.ini"_s)
                                        + u": 'satu' bukan bilangan bulat yang sah"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        control(c.expires, {{u"JumlahFiles"_s, c.files}, {u"1"_s, kArchive}});
        msgs.clear();
        msgs.answerYes();
        run();
        ASSERT_EQ(msgs.messages().size(), c.files == u"1"_s ? 1 : 2);
        EXPECT_EQ(msgs.messages().last().icon, platform::ui::MessageIcon::Error);
        EXPECT_EQ(msgs.texts().last(), u"Proses Update Program terhenti dan belum selesai...!\nKunci "_s + c.said
                                           + u". File ini dikirim oleh server update, harap hubungi Administrator "
                                             u"untuk memperbaikinya."_s);
        EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
        EXPECT_EQ(server.requests().filter(kArchivePath), QStringList()) << "nothing is downloaded";
    }
}

TEST_F(Updater, AnOlderSignedArchiveServedAsTheLatestIsRefusedBeforeAnythingIsUnpacked)
{
    const QByteArray old = archive({{u"TAVOSetup"_s, kSetupScript, 0755}, {u"data/kode.txt"_s, "lama", 0644}});
    const QString refused = u"Perhatian: File "_s + updateFile(kArchive)
        + u" tidak dapat diverifikasi, tanda tangan digital tidak sah...!"_s + kCrLf
        + u"Update dibatalkan, silahkan ulangi kembali...!"_s;
    const struct
    {
        const char *what;
        QString latest;      // LAST_VERSION_TAVO
        QString signedAs;    // the release the archive was signed as
        QString signedName;
    } cases[] = {
        {"the release before", u"1.0.2.5"_s, u"1.0.2.0"_s, u"TAVOSetup1020.zip"_s},
        // 1.0.1.10 and 1.0.11.0 both name their archive TAVOSetup10110.zip.
        {"an older release of the same archive name", u"1.0.11.0"_s, u"1.0.1.10"_s, u"TAVOSetup10110.zip"_s},
        {"another program's setup of this version", u"1.0.2.5"_s, u"1.0.2.5"_s, u"LAINSetup1025.zip"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path() + u"update"_s).removeRecursively();
        ini(u"Version"_s, u"1.0.2.0"_s);
        msgs.clear();
        parameter(u"LAST_VERSION_TAVO"_s, c.latest);
        const QString name = u"TAVOSetup"_s + QString(c.latest).remove(u'.') + u".zip"_s;
        const QString path = u"/upload/updater/"_s + name;
        server.put(path, old);
        server.put(path + u".sig"_s, key.sign(testsupport::releaseStatement(c.signedAs, c.signedName, old)));
        msgs.answerYes(3);
        run();

        EXPECT_EQ(msgs.lines().last(), QString(refused).replace(kArchive, name));
        EXPECT_EQ(QDir(dir.path() + u"update"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{name, name + u".sig"_s}));
        EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
    }
    // The bytes alone, signed as they once were, vouch for no release.
    parameter(u"LAST_VERSION_TAVO"_s, u"1.0.2.5"_s);
    ini(u"Version"_s, u"1.0.2.0"_s);
    server.put(kArchivePath, old);
    server.put(kArchivePath + u".sig"_s, key.sign(old));
    msgs.clear();
    msgs.answerYes(3);
    run();
    EXPECT_EQ(msgs.lines().last(), refused);
    EXPECT_FALSE(QFileInfo::exists(updateFile(u"TAVOSetup"_s)));

    EXPECT_FALSE(setupRan(300));
    EXPECT_EQ(terminated, 0);
}

TEST_F(Updater, ASetupProgramLeftByAnEarlierArchiveIsNeverStarted)
{
    write(updateFile(u"TAVOSetup"_s), kSetupScript);
    QFile::setPermissions(updateFile(u"TAVOSetup"_s), QFile::permissions(updateFile(u"TAVOSetup"_s)) | QFile::ExeOwner);
    publish(archive({{u"data/kode.txt"_s, "kode", 0644}}));
    msgs.answerYes(3);
    run();

    EXPECT_EQ(dir.read(u"update/data/kode.txt"_s), u"kode"_s);
    EXPECT_EQ(ini(u"Version"_s), u"1.0.2.0"_s);
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s,
                                         u"Perhatian: Maaf, File "_s + updateFile(kArchive)
                                             + u" tidak berisi program Setup TAVOSetup...!"_s + kCrLf
                                             + u"Update dibatalkan, silahkan ulangi kembali...!"_s}));
    EXPECT_FALSE(setupRan(300));
    EXPECT_EQ(terminated, 0);
}

TEST_F(Updater, TheArchivesBoundIsASettingInMebibytes)
{
    const struct
    {
        QString setting;
        qint64 bound;
    } settings[] = {
        {QString(), qint64(1) << 30},
        {u"abc"_s, qint64(1) << 30},
        {u"0"_s, qint64(1) << 30},
        {u"1"_s, qint64(1) << 20},
    };
    for (const auto &c : settings) {
        ini(u"UpdateMaxSizeMB"_s, c.setting);
        EXPECT_EQ(report::updateMaxSize(), c.bound) << c.setting.toStdString();
    }
}

TEST_F(Updater, TheProgramEndsAfterStartingTheSetupWhatANoToTheCloseQuestionWouldSay)
{
    report::updaterHooks().terminate = nullptr;
    msgs.answerYes(3); // the download and the two setup questions; any later question gets No

    // The main window is open modally as the login shows it, and the run is one of its timer ticks.
    bool stuck = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, form.get(), [&] {
        form->TimerUpdater->setInterval(0);
        form->TimerUpdater->start();
        form->ShowModal();
    });
    watchdog.start(20000);
    const int result = QCoreApplication::exec();
    watchdog.stop();

    EXPECT_FALSE(stuck);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(setupRan());
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s,
                                         setupQuestion(u"1.0.2.5"_s), kSecondQuestion}));
}

TEST_F(Updater, CheckUpdateRunsOnAWindowOfItsOwnThatGoesWithTheRun)
{
    report::installMainReportHooks();
    form.reset();
    mainReportHooks().checkUpdate();
    QPointer<Tfr_TAVO> update = platform::ui::findInstance<Tfr_TAVO>(u"fr_TAVO"_s);
    ASSERT_FALSE(update.isNull());
    EXPECT_FALSE(update->isVisible());
    EXPECT_TRUE(update->ExplicitUpdate);
    EXPECT_TRUE(update->TimerUpdater->isActive());
    EXPECT_EQ(update->TimerUpdater->interval(), 3000);

    msgs.answerNo();
    update->TimerUpdater->setInterval(0);
    for (int i = 0; i < 100 && !update.isNull(); ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(update.isNull());
    EXPECT_EQ(fr_TAVO, nullptr);
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s});

    // The login's required update runs at once, on the window the login made.
    form = std::make_unique<Tfr_TAVO>();
    msgs.clear();
    msgs.answerNo();
    mainReportHooks().runUpdater(form.get());
    EXPECT_FALSE(form->TimerUpdater->isActive());
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Versi Terbaru telah tersedia, Download Update sekarang ?"_s});
    mainReportHooks() = MainReportHooks();
}
