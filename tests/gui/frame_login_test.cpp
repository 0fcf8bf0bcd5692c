/*
 * Tests of the login window Tfr_LoginBPR against a scratch database and a clock fixed at 3 June
 * 2024, 08:15. Each test refills the user, password-history, office, parameter and setup tables,
 * stores one connection in the program's ini file, types credentials, and checks the message
 * boxes, the modal dialogs shown, the login globals, the rows written and the ini left behind.
 * MessageRecorder captures every box and gives it its planned answer. Each modal.then callback
 * takes the next modal dialog in turn. mainReportHooks().create replaces the main window with a
 * bare Tfr_template, counted in mainCreated, unless a test installs the report's own hooks.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/DbRoutines.h"
#include "frame/GetSystemDate.h"
#include "frame/LoginTAVO.h"
#include "frame/MainReportHooks.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Instances.h"
#include "report/MainReportSetup.h"
#include "report/Tfr_TAVO.h"
#include "report/Updater.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace {

// The application title set by the fixture. Both the login caption and the main caption are
// expected to be this, followed by " Ver." and the program version.
const QString kTitle = u"TAVO :: Tavonesa"_s;

// The bank's users: the last daily closing of branch 01 was 31 May 2024, so the login judges
// expiry on 1 June 2024; the workstation's clock says 3 June 2024.
class Login : public ::testing::Test
{
protected:
    // The schema is installed once per suite, in a database of its own. Each test then empties and
    // refills only the tables the login touches, which is cheaper than rebuilding the schema for
    // every case.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"login"_s);
        testsupport::installSchema(*shared);
    }
    // Dropping the ScratchDatabase drops the suite's database after the last test.
    static void TearDownTestSuite() { shared.reset(); }

    // Rows left by earlier tests are deleted first, so no case sees another's blocks, logs or
    // parameters. For example, the wrong-password test sets budi's flg_block to 'Y'.
    Login()
    {
        // The list covers the tables the fixture fills and those the login writes to: user_log,
        // zeph_logbin, `user` for flags and blocks, and parameter for its defaults.
        for (const char *table : {"`user`", "user_password", "user_log", "parameter", "zeph_logbin", "app_kode_kantor",
                                  "setup", "hari_libur"})
            db.exec(u"DELETE FROM "_s + QString::fromLatin1(table));
        // There is one user per case, with passwords stored as MD5 of the plain text. The user
        // 'lewat' expires on 2024-06-01 and is rejected as expired when judged on that day. The
        // user 'kosong' has no expiry date and is rejected the same way. 'blokir' is already
        // blocked, and 'siti' serves the refused-block test.
        db.exec(u"INSERT INTO `user` (`user`, `password`, `nama`, `level`, `kd_cabang`, `flg_block`, `tgl_expired`) VALUES "
                u"('budi', MD5('rahasia'), 'BUDI', '2', '01', 'N', '2030-01-01'),"
                u"('admin', MD5('admin123'), 'ADMIN', '1', '00', 'N', '2030-01-01'),"
                u"('siti', MD5('siti'), 'SITI', '2', '01', 'N', '2030-01-01'),"
                u"('blokir', MD5('blokir'), 'BLOKIR', '2', '01', 'Y', '2030-01-01'),"
                u"('lewat', MD5('lewat'), 'LEWAT', '2', '01', 'N', '2024-06-01'),"
                u"('kosong', MD5('kosong'), 'KOSONG', '2', '01', 'N', NULL)"_s);
        // budi has two password-history rows with the same hash. The successful login expects
        // PasswordExpiry to be 2024-12-31, the later of the two dates, not 2024-01-31.
        db.exec(u"INSERT INTO user_password (`user`, `password`, `tgl_expired`) VALUES "
                u"('budi', MD5('rahasia'), '2024-01-31'), ('budi', MD5('rahasia'), '2024-12-31')"_s);
        // Offices 00 and 01 are each their own branch. For budi (kd_cabang 01), UserOffice and
        // BranchCode are both expected to be 01.
        db.exec(u"INSERT INTO app_kode_kantor (kode_kantor, kode_cabang) VALUES ('00','00'), ('01','01')"_s);
        // The daily closing of 31/05/2024 sets the judging date, which is the day after: 1 June
        // 2024. That date appears in every failed-login log line, and it is the SystemDate left
        // when the working-date dialog is not confirmed. The workstation clock, by contrast, says
        // 3 June.
        db.exec(u"INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI01','31/05/2024'),"
                u"('SYS_TANGGAL_TUTUP_TRANSAKSI00','31/05/2024'),"
                u"('SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01','30/04/2024'),"
                u"('SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN00','30/04/2024')"_s);
        // The name in setup becomes CompanyName, and it appears in the main window's caption.
        db.exec(u"INSERT INTO setup (nama, alamat, kota, telp, fax) VALUES "
                u"('PT BPR CONTOH', 'JL. MAWAR 1', 'BOGOR', '0251-1', '')"_s);

        // KONEKSI_01 gets the real server password, so a login can connect.
        // ConnectFailuresLeaveTheFormWaiting overwrites this section with a wrong password.
        storeConnection(1, u"KANTOR PUSAT"_s, testsupport::serverAddress().password);
        platform::ui::setApplicationTitle(kTitle);
        // A bare Tfr_template named fr_TAVO stands in as the main window. A successful login
        // therefore shows up in modal.shown() without the report being built, and mainCreated
        // counts each request the login makes for a main window.
        mainReportHooks().create = [this](MainWindowUse) {
            auto *form = new Tfr_template;
            form->setObjectName(u"fr_TAVO"_s);
            form->FormCreate();
            ++mainCreated;
            return form;
        };
    }

    // login.data() is null when a test has already deleted the form, and deleting null does
    // nothing. The hooks and login globals are reset so the next test's login starts from
    // defaults.
    ~Login() override
    {
        delete login.data();
        delete dm_bpr1;
        mainReportHooks() = MainReportHooks();
        ResetLoginState();
        platform::ui::setApplicationTitle(QString());
    }

    // Writes section KONEKSI_NN; for example, ZeroPad(1, 2) gives KONEKSI_01. Host and port come
    // from the test server. User name and password are enciphered with EncryptText, and the
    // database is this suite's. Calling again with the same number overwrites the same keys.
    void storeConnection(int number, const QString &name, const QString &password)
    {
        const testsupport::ServerAddress a = testsupport::serverAddress();
        const QString s = u"KONEKSI_"_s + ZeroPad(number, 2);
        const QString ini = dir.iniFile();
        IniWriteString(ini, s, u"Name"_s, name);
        IniWriteString(ini, s, u"Host"_s, a.host);
        IniWriteString(ini, s, u"Port"_s, QString::number(a.port));
        IniWriteString(ini, s, u"UserName"_s, EncryptText(a.user));
        IniWriteString(ini, s, u"Password"_s, EncryptText(password));
        IniWriteString(ini, s, u"DatabaseName"_s, db.name());
    }

    // Every case opens a fresh form and keeps it in the QPointer. The QPointer becomes null once
    // the form is deleted, so the destructor never deletes it twice.
    Tfr_LoginBPR &open()
    {
        login = new Tfr_LoginBPR;
        return *login;
    }

    // Types the user and password and presses Login.
    void attempt(const QString &user, const QString &password)
    {
        login->log_user->setText(user);
        login->log_password->setText(password);
        // The tests check the outcome as soon as this returns. The whole login therefore runs
        // inside the click: its boxes are answered by msgs and its modal dialogs by the queued
        // callbacks.
        login->bt_ok->click();
    }

    // The working-date dialog confirms the day its picker opens on.
    void confirmWorkingDate()
    {
        // This must be queued before the attempt that opens the date dialog. Without it, that
        // dialog closes unconfirmed and the program ends, as
        // AWorkingDateNotConfirmedEndsTheProgram shows.
        modal.then([](QDialog &d) { static_cast<Tfr_GetSystemDate &>(d).bt_ok->click(); });
    }

    QString value(const QString &sql) { return db.value(sql); }
    // The default "-" tells a missing key apart from an empty one. A later check relies on this to
    // show that nothing was written before a connect succeeded.
    QString ini(const QString &section, const QString &key) { return IniReadString(dir.iniFile(), section, key, u"-"_s); }
    // Each user_log row is returned as user|menu|text in log_id order, so the sequence of login
    // events can be compared exactly.
    QStringList userLog()
    {
        QStringList rows;
        platform::db::ExecResult r = db.admin().execute(u"SELECT CONCAT(`user`,'|',kd_menu,'|',ket) FROM user_log ORDER BY log_id"_s);
        for (int i = 0; i < r.rows.rowCount(); ++i)
            rows << QString::fromUtf8(r.rows.raw(i, 0).toByteArray());
        return rows;
    }
    // Builds the tail of a login log line: the date as the log writes it, then the local IP, then
    // the trimmed OS user in upper case. For example: " Tanggal System : 01 Juni 2024 IP : … OS
    // User : …".
    static QString details(const QString &date)
    {
        return u" Tanggal System : "_s + date + u" IP : "_s + GetLocalIP() + u" OS User : "_s
             + TrimText(GetOSUserName()).toUpper();
    }

    // All tests share one database through this static. db refers to it, so it is only valid
    // between SetUpTestSuite and TearDownTestSuite.
    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::MessageRecorder msgs;
    testsupport::ModalScript modal;
    // The error file's timestamp, "03 Juni 2024 08:15:00", and the default working date both come
    // from this clock.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 6, 3), QTime(8, 15, 0))};
    QPointer<Tfr_LoginBPR> login;
    // Incremented by the create hook. It stays 0 in every path where the login never reaches a
    // main window.
    int mainCreated = 0;
};

// QApplication::sendEvent delivers synchronously to w. A key event that w ignores goes on to its
// parents, so keys sent to a child field reach the form's own handling.
void pressCtrl(QWidget *w, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(w, &up);
}

} // namespace

TEST_F(Login, ASuccessfulLoginOpensTheMainWindowAndEndsTheProgramWhenItCloses)
{
    Tfr_LoginBPR &form = open();
    // The form sets its caption and the shared application title to the same versioned text.
    // Message boxes and the main window build on that title.
    EXPECT_EQ(form.windowTitle(), kTitle + u" Ver."_s + GetAppVersion());
    EXPECT_EQ(platform::ui::applicationTitle(), kTitle + u" Ver."_s + GetAppVersion());
    // Qt's display name stays unset: the desktop would append it to every window's caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    form.show();
    confirmWorkingDate();
    QString mainCaption;
    // While the main window runs, the login must be hidden and its controls disabled, so the user
    // cannot log in twice.
    modal.then([&](QDialog &d) {
        mainCaption = d.windowTitle();
        EXPECT_FALSE(login->isVisible());
        EXPECT_FALSE(login->bt_ok->isEnabled());
        EXPECT_FALSE(login->sPanel3->isEnabled());
        d.close();
    });
    attempt(u"budi"_s, u"rahasia"_s);

    EXPECT_TRUE(msgs.lines().isEmpty()) << msgs.lines().join(u'\n').toStdString();
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_GetSystemDate"_s, u"fr_TAVO"_s}));
    // The caption is title + " Ver." + version + " - " + company name + " (" + database name +
    // ")".
    EXPECT_EQ(mainCaption, kTitle + u" Ver."_s + GetAppVersion() + u" - PT BPR CONTOH ("_s + db.name() + u")"_s);
    // The main window is freed when it closes, so no instance named fr_TAVO remains.
    EXPECT_EQ(platform::ui::findInstance(u"fr_TAVO"_s), nullptr); // freed when it closed
    EXPECT_TRUE(form.programEnded());

    EXPECT_EQ(LoginUser, u"budi"_s);
    EXPECT_EQ(LoginUserId, value(u"SELECT user_id FROM `user` WHERE `user`='budi'"_s));
    EXPECT_EQ(UserOffice, u"01"_s);
    EXPECT_EQ(BranchCode, u"01"_s);
    // The date dialog opens on the clock's day, 3 June, and confirming it keeps that day.
    EXPECT_EQ(SystemDate, QDate(2024, 6, 3));
    EXPECT_EQ(DatabaseName, db.name());
    // storeConnection writes no DatabaseTemp key, and the login is expected to leave DatabaseTemp
    // as "test".
    EXPECT_EQ(DatabaseTemp, u"test"_s);
    EXPECT_EQ(CompanyName, u"PT BPR CONTOH"_s);
    EXPECT_EQ(form.PasswordExpiry, QDate(2024, 12, 31));
    // The successful login marks the user row with flag 1 and the workstation's IP.
    EXPECT_EQ(value(u"SELECT CONCAT(flag,'|',ip_address) FROM `user` WHERE `user`='budi'"_s), u"1|"_s + GetLocalIP());
    // Two log rows in order: the confirmed working date, then the login, both dated 3 June.
    EXPECT_EQ(userLog(), (QStringList{u"budi|fr_GetSystemDate|Login Tgl System Sukses : budi Tgl System : 03 Juni 2024 IP : "_s
                                          + GetLocalIP() + u" OS User : "_s + GetOSUserName().toUpper(),
                                      u"budi|fr_LoginBPR|Login Sukses : budi"_s + details(u"03 Juni 2024"_s)}));
    // The parameters the login reads are stored with their defaults.
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(id,'=',`value`) ORDER BY id) FROM parameter WHERE id IN "
                    u"('OTORISASI_ANDROID','LOCK_SYSTEM','CEK_LAST_VERSION_TAVO','LAST_VERSION_TAVO','MAX_LIMIT_ROW')"_s),
              u"CEK_LAST_VERSION_TAVO=YA,LAST_VERSION_TAVO=1.0.0.0,LOCK_SYSTEM=TIDAK,MAX_LIMIT_ROW=25,OTORISASI_ANDROID=TIDAK"_s);

    const QString cfg = u"Configuration"_s;
    EXPECT_EQ(ini(cfg, u"User"_s), u"budi"_s);
    EXPECT_EQ(ini(cfg, u"Host"_s), testsupport::serverAddress().host);
    EXPECT_EQ(ini(cfg, u"Version"_s), GetAppVersion());
    // KoneksiDefault stores the index of the chosen entry in cb_db. Here the only connection is
    // index 0.
    EXPECT_EQ(ini(cfg, u"KoneksiDefault"_s), u"0"_s);
    EXPECT_EQ(ini(cfg, u"Skin"_s), u"WLM (internal)"_s);
    EXPECT_EQ(ini(cfg, u"SkinAktif"_s), u"1"_s);
    // Location records the program directory the login ran from.
    EXPECT_EQ(ini(cfg, u"Location"_s), dir.path());
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"User"_s), u"budi"_s);
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Host"_s), testsupport::serverAddress().host);
}

// None of these users gets as far as the password check. So FailedLoginCount stays empty, no
// dialog opens, nothing is logged, and each case ends the program.
TEST_F(Login, UnknownBlockedAndExpiredUsersEndTheProgramWhateverThePassword)
{
    const struct
    {
        QString user;
        QString message;
    } cases[] = {
        {u"tidakada"_s, u"Maaf User Name tidak ditemukan...!"_s},
        {u"blokir"_s, u"Maaf, User anda sudah di Blokir, \nanda tidak berhak menggunakan Aplikasi ini...!"_s},
        // Expiry is judged on the day after the last closing (1 June), not on the working date.
        {u"lewat"_s, u"Maaf, User anda telah expired, \nanda tidak berhak lagi menggunakan Aplikasi ini...!"_s},
        {u"kosong"_s, u"Maaf, User anda telah expired, \nanda tidak berhak lagi menggunakan Aplikasi ini...!"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        msgs.clear();
        // A fresh form per case, deleted at the end of the loop, because the previous case ended
        // its program.
        Tfr_LoginBPR &form = open();
        attempt(c.user, u"salah"_s);
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: "_s + c.message});
        EXPECT_TRUE(form.programEnded());
        EXPECT_TRUE(form.FailedLoginCount.isEmpty());
        delete login.data();
    }
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_TRUE(userLog().isEmpty());
    // Only the pre-blocked user is blocked; rejecting these users blocks nobody.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM `user` WHERE flg_block='Y'"_s), u"1"_s);
}

TEST_F(Login, WrongPasswordsCountPerUserNameAndTheThirdBlocksThatUser)
{
    Tfr_LoginBPR &form = open();
    form.show();
    const QString wrong = u"Perhatian: Maaf, user dan password yang anda masukkan salah...!\n"
                          u"Periksa kembali penulisan user dan password anda !\n"_s;
    const QString second = wrong + u"Anda sudah melakukan kesalahan 2 kali...\nUntuk ke 3 kali User ID anda akan kami "
                                   u"block...\nTerima kasih..."_s;

    // Two slips of one user and one of another: nobody is blocked, whoever typed last.
    attempt(u"budi"_s, u"salah"_s);
    // After a wrong password, both fields are cleared and focus goes to the password field.
    EXPECT_EQ(form.log_user->text(), QString());
    EXPECT_EQ(form.log_password->text(), QString());
    EXPECT_EQ(form.focusWidget(), form.log_password);
    attempt(u"budi"_s, u"salah"_s);
    attempt(u"admin"_s, u"salah"_s);
    // The count is kept per user name. budi's second slip adds the warning about a block on the
    // third, while admin's first slip gets the plain message.
    EXPECT_EQ(msgs.lines(), (QStringList{wrong, second, wrong}));
    EXPECT_FALSE(form.programEnded());
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(`user` ORDER BY `user`) FROM `user` WHERE flg_block='Y'"_s), u"blokir"_s);

    // The third wrong password of one user blocks that user, and only that one.
    msgs.clear();
    // "BUDI" counts as budi's third slip, so names are matched without regard to case. The log
    // line for the block keeps the case as it was typed.
    attempt(u"BUDI"_s, u"salah"_s);
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf User ID anda kami block...!\nKejadian ini telah kami catat di log\n"
                                        u"Harap hubungi Administrator\nTerima kasih..."_s});
    EXPECT_TRUE(form.programEnded());
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(`user` ORDER BY `user`) FROM `user` WHERE flg_block='Y'"_s), u"blokir,budi"_s);
    // Each failure is logged with that user's running count. All are dated 1 June, the judging
    // date, because the working-date dialog is never reached.
    EXPECT_EQ(userLog(), (QStringList{u"budi|fr_LoginBPR|Login Failed, ke : 1 : budi"_s + details(u"01 Juni 2024"_s),
                                      u"budi|fr_LoginBPR|Login Failed, ke : 2 : budi"_s + details(u"01 Juni 2024"_s),
                                      u"admin|fr_LoginBPR|Login Failed, ke : 1 : admin"_s + details(u"01 Juni 2024"_s),
                                      u"BUDI|fr_LoginBPR|Login Failed > 2, Block User : BUDI"_s
                                          + details(u"01 Juni 2024"_s)}));
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_F(Login, ABlockTheServerRefusesIsToldAsAFailure)
{
    // SIGNAL SQLSTATE '45000' makes every UPDATE of `user` fail, so the third slip's attempt to
    // block siti is refused by the server.
    db.exec(u"CREATE TRIGGER tolak_blokir BEFORE UPDATE ON `user` FOR EACH ROW "
            u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
    Tfr_LoginBPR &form = open();
    for (int i = 0; i < 3; ++i)
        attempt(u"siti"_s, u"salah"_s);
    // The trigger must be dropped: the suite's database outlives this test, and the constructor
    // only deletes rows.
    db.exec(u"DROP TRIGGER tolak_blokir"_s);

    // Even when the block fails, the program ends. The message points to zeph_logbin for the
    // server's error, and flg_block stays 'N'.
    EXPECT_EQ(msgs.lines().last(), u"Perhatian: Maaf, user dan password yang anda masukkan salah 3 kali...!\n"
                                   u"Maaf, User ID siti gagal di-block...! Kesalahannya tercatat di zeph_logbin\n"
                                   u"Harap hubungi Administrator"_s);
    EXPECT_TRUE(form.programEnded());
    EXPECT_EQ(value(u"SELECT flg_block FROM `user` WHERE `user`='siti'"_s), u"N"_s);
    EXPECT_EQ(userLog().last(), u"siti|fr_LoginBPR|Login Failed > 2, Block User Gagal : siti"_s + details(u"01 Juni 2024"_s));
}

TEST_F(Login, AnEmptyPasswordIsQuestionedFirst)
{
    Tfr_LoginBPR &form = open();
    // Spaces count as an empty password. The question comes before any connect, and with no
    // planned answer it is taken as No. So nothing connects, and the user name stays typed.
    attempt(u"budi"_s, u"  "_s);
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Password masih kosong, lanjutkan ?"_s});
    EXPECT_FALSE(dm_bpr1->MyCon2.connected());
    EXPECT_EQ(form.log_user->text(), u"budi"_s);

    msgs.clear();
    msgs.answerYes();
    // Answered Yes, the login goes on with the blank password, which counts as budi's first wrong
    // password.
    form.bt_ok->click();
    ASSERT_EQ(msgs.lines().size(), 2);
    EXPECT_TRUE(msgs.texts()[1].startsWith(u"Maaf, user dan password yang anda masukkan salah...!"_s));
    EXPECT_EQ(form.FailedLoginCount.value(u"budi"_s), 1);
}

TEST_F(Login, ConnectFailuresLeaveTheFormWaiting)
{
    // A wrong database password makes the server refuse the connection itself, before the login
    // looks up any user.
    storeConnection(1, u"KANTOR PUSAT"_s, u"bukan-password"_s);
    Tfr_LoginBPR &form = open();
    attempt(u"budi"_s, u"rahasia"_s);
    ASSERT_EQ(msgs.messages().size(), 1);
    // The server's own words follow, so a refused password is not mistaken for a server down.
    EXPECT_TRUE(msgs.lines()[0].startsWith(u"Perhatian: Maaf, tidak dapat terhubung ke database !\n"
                                           u"Periksa kembali seting user dan password database anda !\n"
                                           u"Access denied for user"_s))
        << msgs.lines()[0].toStdString();
    EXPECT_EQ(msgs.messages()[0].icon, platform::ui::MessageIcon::Warning);
    EXPECT_FALSE(form.programEnded());
    EXPECT_FALSE(dm_bpr1->MyCon2.connected());
    EXPECT_EQ(form.log_user->text(), u"budi"_s);
    // The failure is also appended to Mirel.err in the program directory, stamped with the fixed
    // clock's date and time.
    EXPECT_TRUE(dir.read(u"Mirel.err"_s).endsWith(u"03 Juni 2024 08:15:00\r\n"_s));
    EXPECT_EQ(ini(u"Configuration"_s, u"User"_s), u"-"_s); // nothing written before a connect

    // Check Update says the same without the hint about the database user.
    msgs.clear();
    form.bt_cek_update->click();
    ASSERT_EQ(msgs.lines().size(), 1);
    EXPECT_TRUE(msgs.lines()[0].startsWith(u"Perhatian: Maaf, tidak dapat terhubung ke database !\nAccess denied for user"_s))
        << msgs.lines()[0].toStdString();
    EXPECT_EQ(mainCreated, 0);

    // A stored user name that cannot be deciphered is no database error: the error handler shows it.
    msgs.clear();
    // A value EncryptText did not produce cannot be deciphered. Instead of a database warning, the
    // error handler shows an Error box naming the key, section and file.
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"UserName"_s, u"XYZ"_s);
    attempt(u"budi"_s, u"rahasia"_s);
    ASSERT_EQ(msgs.messages().size(), 1);
    EXPECT_EQ(msgs.messages()[0].icon, platform::ui::MessageIcon::Error);
    EXPECT_EQ(msgs.messages()[0].caption, form.windowTitle());
    EXPECT_EQ(msgs.texts()[0], u"Kunci UserName bagian [KONEKSI_01] file "_s + dir.iniFile()
                                   + u": Teks sandi tidak valid. Isi ulang user dan password koneksi ini melalui "
                                     u"tombol Setting (Ctrl+F6) di jendela login."_s);
    EXPECT_FALSE(form.programEnded());

    // A port that is no number names its key rather than sending the login to port 3306.
    msgs.clear();
    storeConnection(1, u"KANTOR PUSAT"_s, testsupport::serverAddress().password);
    // The port "33o6" contains the letter o. The login names the key instead of connecting to a
    // default port.
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"Port"_s, u"33o6"_s);
    attempt(u"budi"_s, u"rahasia"_s);
    EXPECT_EQ(msgs.texts(), QStringList{u"Kunci Port bagian [KONEKSI_01] file "_s + dir.iniFile()
                                        + u": '33o6' bukan bilangan bulat yang sah. Perbaiki melalui tombol Setting "
                                          u"(Ctrl+F6) di jendela login, isi Port dengan angka, misalnya 3306."_s});
    EXPECT_FALSE(dm_bpr1->MyCon2.connected());
    EXPECT_FALSE(form.programEnded());

    // Nor does a number the client library would take for another port: 0 for its default, a
    // larger one cut to 16 bits (the test server's port plus 65536 would reach the test server).
    for (const QString &port : {u"0"_s, u"-1"_s, QString::number(testsupport::serverAddress().port + 65536)}) {
        SCOPED_TRACE(port.toStdString());
        msgs.clear();
        IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"Port"_s, port);
        attempt(u"budi"_s, u"rahasia"_s);
        EXPECT_EQ(msgs.texts(), QStringList{u"Kunci Port bagian [KONEKSI_01] file "_s + dir.iniFile() + u": '"_s + port
                                            + u"' bukan port yang sah (1 s/d 65535). Perbaiki melalui tombol Setting "
                                              u"(Ctrl+F6) di jendela login, isi Port dengan angka, misalnya 3306."_s});
        EXPECT_FALSE(dm_bpr1->MyCon2.connected());
        EXPECT_FALSE(form.programEnded());
    }
}

TEST_F(Login, TheMaintenanceLockStopsUsersAndAsksAdministrators)
{
    db.exec(u"INSERT INTO parameter VALUES ('LOCK_SYSTEM','YA')"_s);
    const QString lock = u"Perhatian: Maaf, Untuk sementara system tidak dapat diakses...!\nSedang Proses Maintenance Database"_s;

    Tfr_LoginBPR &form = open();
    confirmWorkingDate();
    attempt(u"budi"_s, u"rahasia"_s);
    EXPECT_EQ(msgs.lines(), QStringList{lock});
    EXPECT_EQ(modal.shown(), QStringList{u"fr_GetSystemDate"_s});
    EXPECT_FALSE(form.programEnded());
    EXPECT_TRUE(dm_bpr1->MyCon2.connected());
    EXPECT_TRUE(form.bt_ok->isEnabled());
    EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='LOCK_SYSTEM_MESSAGE'"_s),
              u"Sedang Proses Maintenance Database"_s);

    // An administrator may lift it, and goes on either way; a lift the server refuses is told.
    struct Case
    {
        const char *name;
        bool lift, refused;
        const char *stored;
    };
    const Case cases[] = {
        {"kept", false, false, "YA"}, {"lifted", true, false, "TIDAK"}, {"lift refused", true, true, "YA"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts locked again, because the "lifted" case leaves LOCK_SYSTEM at TIDAK.
        db.exec(u"UPDATE parameter SET value='YA' WHERE id='LOCK_SYSTEM'"_s);
        if (c.refused)
            db.exec(u"CREATE TRIGGER tolak_parameter BEFORE UPDATE ON parameter FOR EACH ROW "
                    u"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'"_s);
        msgs.clear();
        // Planned answers go to every box in turn: the lock message takes the first.
        c.lift ? msgs.answerYes(2) : msgs.answerNo(2);
        confirmWorkingDate();
        attempt(u"admin"_s, u"admin123"_s);
        // The trigger is dropped before the checks, so the value queries and later rounds are not
        // refused.
        if (c.refused)
            db.exec(u"DROP TRIGGER tolak_parameter"_s);
        QStringList expected{lock, u"Konfirmasi: Non Aktifkan LOCK SYSTEM Sekarang ?"_s};
        if (c.refused)
            expected << u"Perhatian: Maaf, LOCK SYSTEM gagal dinonaktifkan...! Kesalahannya tercatat di zeph_logbin"_s;
        EXPECT_EQ(msgs.lines(), expected);
        EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='LOCK_SYSTEM'"_s), QString::fromLatin1(c.stored));
        // An administrator reaches the main window whether the lock was kept, lifted or refused.
        EXPECT_EQ(modal.shown().last(), u"fr_TAVO"_s);
        EXPECT_TRUE(login->programEnded());
        // The round ended the form's program, so the next round needs a new form.
        delete login.data();
        open();
    }
}

TEST_F(Login, TheRequiredVersionIsComparedPartByPartAsNumbers)
{
    const struct
    {
        QString program, required;
        bool update;
        QString storedAfter;
    } cases[] = {
        {u"1.0.9.0"_s, u"1.0.10.0"_s, true, u"1.0.10.0"_s},
        {u"1.0.10.0"_s, u"1.0.9.0"_s, false, u"1.0.10.0"_s},
        {u"1.0.9.0"_s, u"1.0.9.0"_s, false, u"1.0.9.0"_s},
        {u"1.0.9.0"_s, u"1.0.9"_s, false, u"1.0.9"_s},
        {u"1.0.9.0"_s, u"1.0.8.5"_s, false, u"1.0.9.0"_s},
    };
    QList<QObject *> updated;
    // Records the main window handed to the updater instead of running it. Each case expects at
    // most one handover.
    mainReportHooks().runUpdater = [&](Tfr_template *main) { updated << main; };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.program + u" / "_s + c.required).toStdString());
        // setProgramVersion returns the version it replaces, and that version is restored at the
        // end of each case.
        const QString previous = platform::os::setProgramVersion(c.program);
        db.exec(u"REPLACE INTO parameter VALUES ('LAST_VERSION_TAVO', "_s + quoted(c.required) + u")"_s);
        msgs.clear();
        updated.clear();
        // The number of dialogs shown before this case, so each case compares only the dialogs it
        // opened.
        const int shownBefore = int(modal.shown().size());
        Tfr_LoginBPR &form = open();
        confirmWorkingDate();
        attempt(u"budi"_s, u"rahasia"_s);
        if (c.update) {
            EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Harap Update System ke Versi "_s + c.required + u"...!"_s});
            EXPECT_EQ(updated.size(), 1);
            EXPECT_EQ(platform::ui::findInstance(u"fr_TAVO"_s), nullptr);
            EXPECT_EQ(modal.shown().mid(shownBefore), QStringList{u"fr_GetSystemDate"_s});
            EXPECT_FALSE(form.programEnded());
            // When an update is required, the main window is not kept and the login form stays
            // open for another attempt.
            EXPECT_TRUE(form.bt_ok->isEnabled()); // the form waits
        } else {
            EXPECT_TRUE(msgs.lines().isEmpty());
            EXPECT_TRUE(updated.isEmpty());
            EXPECT_EQ(modal.shown().last(), u"fr_TAVO"_s);
        }
        EXPECT_EQ(value(u"SELECT `value` FROM parameter WHERE id='LAST_VERSION_TAVO'"_s), c.storedAfter);
        platform::os::setProgramVersion(previous);
        delete login.data();
    }
}

TEST_F(Login, TheRequiredUpdateAsksAnAdministratorNothingAboutAdminMode)
{
    report::installMainReportHooks();
    report::updaterHooks().isOnline = [] { return false; };
    // The scope guards restore the updater hooks and the program version even if an ASSERT leaves
    // the test early.
    const auto restore = qScopeGuard([] { report::updaterHooks() = {}; });
    const QString previous = platform::os::setProgramVersion(u"1.0.9.0"_s);
    const auto version = qScopeGuard([&] { platform::os::setProgramVersion(previous); });
    db.exec(u"REPLACE INTO parameter VALUES ('LAST_VERSION_TAVO', '1.0.10.0')"_s);

    // The window is made for the update alone: nobody works in it.
    msgs.answerYes(2);
    Tfr_LoginBPR &form = open();
    confirmWorkingDate();
    attempt(u"admin"_s, u"admin123"_s);
    EXPECT_EQ(msgs.lines(), (QStringList{u"Perhatian: Harap Update System ke Versi 1.0.10.0...!"_s,
                                         u"Perhatian: Tidak connect ke internet...!"_s}));
    EXPECT_EQ(platform::ui::findInstance(u"fr_TAVO"_s), nullptr);
    EXPECT_FALSE(form.programEnded());
    EXPECT_TRUE(form.bt_ok->isEnabled());
}

TEST_F(Login, AWorkingDateNotConfirmedEndsTheProgram)
{
    Tfr_LoginBPR &form = open();
    attempt(u"budi"_s, u"rahasia"_s); // the dialog is closed untouched
    EXPECT_EQ(modal.shown(), QStringList{u"fr_GetSystemDate"_s});
    EXPECT_TRUE(form.programEnded());
    EXPECT_EQ(mainCreated, 0);
    // With the dialog closed unconfirmed, SystemDate keeps the judging date, 1 June, not the
    // clock's 3 June.
    EXPECT_EQ(SystemDate, QDate(2024, 6, 1));
    EXPECT_TRUE(userLog().isEmpty());
}

TEST_F(Login, StartUpListsTheStoredConnectionsAndTidiesTheIni)
{
    const QString file = dir.iniFile();
    IniEraseSection(file, u"KONEKSI_01"_s);
    // A key that is not a connection setting. KONEKSI_01 is expected to end with no keys at all
    // and to be listed as "KONEKSI_01 Empty".
    IniWriteString(file, u"KONEKSI_01"_s, u"DbKWEN"_s, u"x"_s);
    IniWriteString(file, u"KONEKSI_02"_s, u"Name"_s, u"CABANG"_s);
    IniWriteString(file, u"KONEKSI_02"_s, u"Host"_s, u"10.0.0.2"_s);
    IniWriteString(file, u"KONEKSI_02"_s, u"Port"_s, u"3310"_s);
    IniWriteString(file, u"KONEKSI_02"_s, u"User"_s, u"siti"_s);
    IniWriteString(file, u"KONEKSI_02"_s, u"ZEPH_SYS"_s, u"x"_s);
    IniWriteString(file, u"KONEKSI_03"_s, u"Host"_s, u"10.0.0.3"_s); // no name: erased
    IniWriteString(file, u"KONEKSI_05"_s, u"Name"_s, u"SETELAH CELAH"_s); // after a gap: kept, not listed
    // Stale keys in Configuration. After start-up, only KoneksiDefault and Location are expected
    // to remain there.
    for (const char *key : {"DbKWEN", "DbKWEN_SYS", "ZEPH_SYS", "DatabaseName", "Host"})
        IniWriteString(file, u"Configuration"_s, QString::fromLatin1(key), u"x"_s);
    IniWriteString(file, u"SID"_s, u"a"_s, u"b"_s);

    const struct
    {
        const char *stored;
        int selected;
    } defaults[] = {{"1", 1}, {" 1 ", 1}, {"2", 0}, {"-1", 0}, {"satu", 0}, {"", 0}};
    for (const auto &d : defaults) {
        SCOPED_TRACE(d.stored);
        IniWriteString(file, u"Configuration"_s, u"KoneksiDefault"_s, QString::fromLatin1(d.stored));
        Tfr_LoginBPR &form = open();
        ASSERT_EQ(form.cb_db->count(), 2);
        EXPECT_EQ(form.cb_db->itemText(0), u"KONEKSI_01 Empty"_s);
        EXPECT_EQ(form.cb_db->itemText(1), u"CABANG"_s);
        EXPECT_EQ(form.cb_db->currentIndex(), d.selected);
        if (d.selected == 1) {
            EXPECT_EQ(form.log_server->text(), u"10.0.0.2"_s);
            EXPECT_EQ(form.log_port->text(), u"3310"_s);
            EXPECT_EQ(form.log_user->text(), u"siti"_s);
        } else {
            // Index 0 is the empty placeholder, so the fields show localhost, port 3306 and the
            // lower-cased Windows user.
            EXPECT_EQ(form.log_server->text(), u"localhost"_s);
            EXPECT_EQ(form.log_port->text(), u"3306"_s);
            EXPECT_EQ(form.log_user->text(), GetWindowsUser().toLower());
        }
        delete login.data();
    }

    const QStringList sections = platform::ini::readSections(file);
    EXPECT_FALSE(sections.contains(u"KONEKSI_03"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(sections.contains(u"SID"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(sections.contains(u"KONEKSI_05"_s, Qt::CaseInsensitive));
    EXPECT_EQ(platform::ini::readKeys(file, u"KONEKSI_01"_s), QStringList());
    EXPECT_FALSE(platform::ini::readKeys(file, u"KONEKSI_02"_s).contains(u"ZEPH_SYS"_s));
    EXPECT_EQ(platform::ini::readKeys(file, u"Configuration"_s),
              (QStringList{u"KoneksiDefault"_s, u"Location"_s}));

    // Choosing a connection shows its server and last user.
    Tfr_LoginBPR &form = open();
    // Changing the selection refills the server, port and user fields from that connection's
    // section.
    form.cb_db->setCurrentIndex(1);
    EXPECT_EQ(form.log_server->text(), u"10.0.0.2"_s);
    EXPECT_EQ(form.log_user->text(), u"siti"_s);
}

TEST_F(Login, ThePlaceholderConnectsWithTheDefaults)
{
    IniEraseSection(dir.iniFile(), u"KONEKSI_01"_s);
    Tfr_LoginBPR &form = open();
    EXPECT_EQ(form.cb_db->currentText(), u"KONEKSI_01 Empty"_s);
    // With the placeholder selected, Check Update connects to localhost:3306 as root, with an
    // empty password and no database. LoginUser becomes "x" and DatabaseName becomes "zuv_online".
    form.bt_cek_update->click();
    EXPECT_EQ(LoginUser, u"x"_s);
    EXPECT_EQ(DatabaseName, u"zuv_online"_s);
    const platform::db::Connection &c = dm_bpr1->MyCon2;
    EXPECT_EQ(c.server, u"localhost"_s);
    EXPECT_EQ(c.port, 3306u);
    EXPECT_EQ(c.username, u"root"_s);
    EXPECT_EQ(c.password, QString());
    EXPECT_EQ(c.database, QString());
}

TEST_F(Login, CheckUpdateConnectsAndHandsOverToTheUpdater)
{
    // The report layer's Check Update leaves a hidden window of its own while its run waits.
    QPointer<Tfr_template> updateWindow;
    // Imitates the report's Check Update, which leaves a hidden fr_TAVO window behind. The later
    // login must not reuse that window.
    mainReportHooks().checkUpdate = [&] {
        updateWindow = new Tfr_template;
        updateWindow->setObjectName(u"fr_TAVO"_s);
        updateWindow->FormCreate();
    };
    Tfr_LoginBPR &form = open();
    form.bt_cek_update->click();
    EXPECT_TRUE(msgs.lines().isEmpty());
    EXPECT_TRUE(dm_bpr1->MyCon2.connected());
    // Before any login, Check Update sets LoginUser to "x" but uses the stored connection's
    // database.
    EXPECT_EQ(LoginUser, u"x"_s);
    EXPECT_EQ(DatabaseName, db.name());
    ASSERT_FALSE(updateWindow.isNull());
    EXPECT_EQ(mainCreated, 0);
    EXPECT_TRUE(modal.shown().isEmpty());

    // A login before that run has ended makes the main window for the user who logged in.
    bool fresh = false;
    confirmWorkingDate();
    // Compares addresses: the main window that opens must be a new one, not the update window.
    modal.then([&](QDialog &d) { fresh = &d != updateWindow.data(); });
    attempt(u"budi"_s, u"rahasia"_s);
    EXPECT_EQ(LoginUser, u"budi"_s);
    EXPECT_EQ(mainCreated, 1);
    EXPECT_EQ(modal.shown().last(), u"fr_TAVO"_s);
    EXPECT_TRUE(fresh);
    // The login removed the leftover update window.
    EXPECT_TRUE(updateWindow.isNull());
}

TEST_F(Login, AnAdministratorWhoLogsInAfterCheckUpdateIsAskedForAdminMode)
{
    report::installMainReportHooks();
    report::updaterHooks().isOnline = [] { return false; };
    const auto restore = qScopeGuard([] { report::updaterHooks() = {}; });

    // Check Update, then a login, first after its run has ended, then while it still waits.
    for (const bool runEnded : {true, false}) {
        SCOPED_TRACE(runEnded ? "after the update run" : "before the update run");
        msgs.clear();
        Tfr_LoginBPR &form = open();
        form.bt_cek_update->click();
        QPointer<Tfr_TAVO> updateWindow = platform::ui::findInstance<Tfr_TAVO>(u"fr_TAVO"_s);
        ASSERT_FALSE(updateWindow.isNull());
        EXPECT_FALSE(updateWindow->isVisible());
        if (runEnded) {
            // An interval of 0 lets the updater's timer fire on the next event pass. The loop then
            // processes events and deferred deletes, up to 100 rounds, until the window has
            // deleted itself.
            updateWindow->TimerUpdater->setInterval(0);
            for (int i = 0; i < 100 && !updateWindow.isNull(); ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            EXPECT_TRUE(updateWindow.isNull()) << "Check Update left its window behind";
            EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Tidak connect ke internet...!"_s});
        }

        QString recordedUser, windowUser;
        confirmWorkingDate();
        modal.then([&](QDialog &d) {
            recordedUser = LoginUser;
            // The test expects the main window's first ArchiveScript entry to be "#admin" for an
            // administrator who chose admin mode.
            windowUser = ArchiveScript.value(0);
            EXPECT_EQ(&d, fr_TAVO);
        });
        msgs.clear();
        attempt(u"admin"_s, u"admin123"_s);
        EXPECT_TRUE(msgs.texts().contains(u"Masuk dalam Mode : Admin ?"_s)) << msgs.lines().join(u'\n').toStdString();
        EXPECT_EQ(recordedUser, u"admin"_s);
        EXPECT_EQ(windowUser, u"#admin"_s);
        // In both rounds, the update window is gone once the administrator's main window has
        // closed.
        EXPECT_TRUE(updateWindow.isNull());
        EXPECT_EQ(platform::ui::findInstance(u"fr_TAVO"_s), nullptr);
        delete login.data();
    }
}

TEST_F(Login, AnOnlineConnectionGetsItsHostRewritten)
{
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"Online"_s, u"Y"_s);
    Tfr_LoginBPR &form = open();
    // The trailing space is trimmed, and the host is written back to KONEKSI_01 because the
    // connection is marked Online.
    form.log_server->setText(u"127.0.0.1 "_s);
    confirmWorkingDate();
    attempt(u"budi"_s, u"rahasia"_s);
    EXPECT_EQ(platform::ini::readString(dir.iniFile(), u"KONEKSI_01"_s, u"Host"_s), u"127.0.0.1"_s);
    EXPECT_TRUE(form.programEnded());
}

TEST_F(Login, EveryTextShowsWhole)
{
    Tfr_LoginBPR &form = open();
    form.show();
    // Lets layout and painting finish before cutTexts checks that no label or button text is
    // clipped.
    testsupport::settle();
    EXPECT_EQ(testsupport::cutTexts(form), QStringList());
}

TEST_F(Login, HiddenKeysAndTheDefaultButton)
{
    Tfr_LoginBPR &form = open();
    form.show();
    EXPECT_TRUE(form.bt_config->isHidden());
    // Ctrl+F6 toggles the hidden Setting button, whichever widget has focus, including the button
    // itself.
    pressCtrl(form.log_user, Qt::Key_F6);
    EXPECT_FALSE(form.bt_config->isHidden());
    form.bt_config->setFocus();
    pressCtrl(form.bt_config, Qt::Key_F6);
    EXPECT_TRUE(form.bt_config->isHidden());
    pressCtrl(form.focusWidget(), Qt::Key_F6);
    EXPECT_FALSE(form.bt_config->isHidden());

    EXPECT_TRUE(form.sPanel0->isHidden());
    // Ctrl+F3 toggles sPanel0, and sSpeedButton1 hides the panel again.
    pressCtrl(form.focusWidget(), Qt::Key_F3);
    EXPECT_FALSE(form.sPanel0->isHidden());
    pressCtrl(form.focusWidget(), Qt::Key_F3);
    EXPECT_TRUE(form.sPanel0->isHidden());
    pressCtrl(form.focusWidget(), Qt::Key_F3);
    form.sSpeedButton1->click();
    EXPECT_TRUE(form.sPanel0->isHidden());

    form.log_user->setText(u"budi"_s);
    // Login becomes the default button only when both the user and the password are non-blank. A
    // user of one space counts as blank.
    EXPECT_FALSE(form.bt_ok->isDefault());
    form.log_password->setText(u"x"_s);
    EXPECT_TRUE(form.bt_ok->isDefault());
    form.log_user->setText(u" "_s);
    EXPECT_FALSE(form.bt_ok->isDefault());
}

TEST_F(Login, TheLogoAndFooterComeFromTheProgramDirectory)
{
    Tfr_LoginBPR &plain = open();
    const QString designFooter = plain.lbl_footer->text();
    // Without logo files, the form shows its built-in emblem and its design-time footer.
    EXPECT_FALSE(plain.ProgramIcon->pixmap().isNull()); // the built-in emblem
    EXPECT_EQ(plain.Version->text(), u"Versi "_s + GetAppVersion());
    delete login.data();

    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // logo_bpr.jpg in the program directory replaces both the emblem and the footer. JPEG is
    // lossy, so the colour is checked against a threshold instead of an exact value.
    ASSERT_TRUE(red.save(dir.file(u"logo_bpr.jpg"_s), "JPG"));
    Tfr_LoginBPR &bank = open();
    const QString bankFooter = bank.lbl_footer->text();
    EXPECT_NE(bankFooter, designFooter);
    EXPECT_GT(bank.ProgramIcon->pixmap().toImage().pixelColor(10, 5).red(), 200);
    delete login.data();

    QImage blue(40, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // With logoZUVRA.jpg also present, that file's image is shown, with a footer different from
    // both earlier ones.
    ASSERT_TRUE(blue.save(dir.file(u"logoZUVRA.jpg"_s), "JPG"));
    Tfr_LoginBPR &maker = open();
    EXPECT_NE(maker.lbl_footer->text(), designFooter);
    EXPECT_NE(maker.lbl_footer->text(), bankFooter);
    EXPECT_GT(maker.ProgramIcon->pixmap().toImage().pixelColor(10, 5).blue(), 200);
}

TEST_F(Login, ClosingTheFormEndsTheProgram)
{
    Tfr_LoginBPR &form = open();
    form.show();
    // Cancel hides the form and ends the program without any connect.
    form.bt_cancel->click();
    EXPECT_TRUE(form.programEnded());
    EXPECT_FALSE(form.isVisible());
}
