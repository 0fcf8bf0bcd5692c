/*
 * Drives the connection-settings form, the connection editor it opens and the login form through
 * their buttons, then checks the program INI, the message log and the widgets. The Settings
 * fixture gives each test a fresh program folder and INI, a recorder that captures every message
 * box and answers confirmations, and a script that hands each modal dialog to a queued callback.
 * One scratch database on the test server is shared by the whole suite so that saves with the
 * connection test checked have a real server to reach. Tests seed connections with store() and
 * fill the editor with fillEditor(). They read results back through ini().
 */
#include "FrameSupport.h"
#include "SmallDisk.h"
#include "TestDb.h"
#include "WindowChecks.h"

#include "frame/LoginTAVO.h"
#include "frame/MyZepLib.h"
#include "frame/ProgramSetting.h"
#include "frame/SettingKoneksi.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ColorBox.h"
#include "platform/ui/ErrorHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Fixture built anew for each test, so every test starts with its own folder, message log and
// modal script; only the scratch database lives across tests.
class Settings : public ::testing::Test
{
protected:
    // Running this from the destructor means it also runs after a test that stopped on a failed
    // ASSERT.
    ~Settings() override { ResetLoginState(); }

    // Returns "-" when the key is absent. That lets tests tell a missing key ("-") from one
    // written empty (an empty QString).
    QString ini(const QString &section, const QString &key)
    {
        return platform::ini::readString(dir.iniFile(), section, key, u"-"_s);
    }
    // Writes a whole connection section whose values are derived from the number, so moved
    // sections can be recognised. For example, number 3 gives section KONEKSI_03, Port "3303",
    // user "user3", password "pw3", DatabaseName "db3" and Id "ID3", all marked Online "Y".
    void store(int number, const QString &name, const QString &host)
    {
        const QString s = u"KONEKSI_"_s + ZeroPad(number, 2);
        // User name and password are stored encrypted, as the form stores them; readers must pass
        // them through DecryptText before comparing.
        for (const auto &[key, value] : {std::pair{u"Name"_s, name}, {u"Host"_s, host}, {u"Port"_s, u"330"_s + QString::number(number)},
                                         {u"UserName"_s, EncryptText(u"user"_s + QString::number(number))},
                                         {u"Password"_s, EncryptText(u"pw"_s + QString::number(number))},
                                         {u"DatabaseName"_s, u"db"_s + QString::number(number)}, {u"Id"_s, u"ID"_s + QString::number(number)},
                                         {u"Online"_s, u"Y"_s}})
            IniWriteString(dir.iniFile(), s, key, value);
    }
    // The editor's fields as a user fills them for a connection to the test server.
    static void fillEditor(Tfr_SettingKoneksi &e, const QString &name, bool test)
    {
        const testsupport::ServerAddress a = testsupport::serverAddress();
        e.con_name->clear();
        // Only the name is typed key by key, so the editor's key filter runs on it and turns it to
        // capitals. The other fields are set directly and keep the case given.
        QTest::keyClicks(e.con_name, name);
        e.db_host->setText(a.host);
        e.db_port->setText(QString::number(a.port));
        e.db_name_tavo->setText(scratch->name());
        e.db_name_core->setText(u"core"_s);
        e.db_host_id->setText(u"HO"_s);
        e.db_username->setText(a.user);
        e.db_password->setText(a.password);
        // Decides whether bt_save first connects to the server: true needs the test server
        // reachable with these credentials.
        e.chk_test_koneksi->setChecked(test);
    }

    // One database for the whole suite, created before the first test and dropped after the last.
    static void SetUpTestSuite() { scratch = std::make_unique<testsupport::ScratchDatabase>(u"settings"_s); }
    static void TearDownTestSuite() { scratch.reset(); }
    static inline std::unique_ptr<testsupport::ScratchDatabase> scratch;

    // Program folder holding the INI that the forms read and write; update.ini is read from the
    // same folder.
    testsupport::ProgramDirectory dir;
    // Collects every message shown, answers confirmations with No unless answerYes() was called,
    // and can be cleared between steps.
    testsupport::MessageRecorder msgs;
    // Each then() queues a callback for the next modal dialog in order, so a dialog opened by a
    // button click is driven while the click is still running.
    testsupport::ModalScript modal;
};

} // namespace

// With no connection in the INI the list shows a placeholder entry for slot 1. A new connection
// therefore goes to KONEKSI_02, and KONEKSI_01 is never written.
TEST_F(Settings, NewAfterThePlaceholderWritesTheSecondSection)
{
    Tfr_ProgramSetting form;
    ASSERT_EQ(form.cb_backup_db->count(), 1);
    EXPECT_EQ(form.cb_backup_db->itemText(0), u"KONEKSI_01 EMPTY"_s);
    EXPECT_EQ(form.con_host->text(), u"localhost"_s);
    EXPECT_EQ(form.con_db->text(), u"zuv_online"_s);
    EXPECT_EQ(form.con_host_id->text(), u"HO"_s);

    QStringList filled;
    // The callback records the editor's prefilled values before changing them, so the check below
    // sees the defaults for a new connection, with Tag 0.
    modal.then([&](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        filled = {e.EditedSection, e.con_name->text(), e.db_host->text(), e.db_port->text(), e.db_name_tavo->text(),
                  e.db_host_id->text(), QString::number(e.Tag)};
        fillEditor(e, u"cabang bogor"_s, false);
        e.db_password->clear();
        e.bt_save->click();
    });
    // Returns only after the editor callback has saved and closed the dialog.
    form.bt_new->click();
    EXPECT_EQ(filled, (QStringList{u"KONEKSI_02"_s, u"new connection"_s, u"localhost"_s, u"3306"_s, u"zuv_online"_s,
                                   u"HO"_s, u"0"_s}));
    EXPECT_TRUE(msgs.lines().isEmpty());
    EXPECT_EQ(form.cb_backup_db->count(), 2);
    EXPECT_EQ(form.cb_backup_db->itemText(0), u"KONEKSI_01 EMPTY"_s);
    // The name typed as "cabang bogor" is listed, and stored, in capitals, and the new entry
    // becomes the current one. The form's fields then show its database names.
    EXPECT_EQ(form.cb_backup_db->currentText(), u"CABANG BOGOR"_s);
    EXPECT_EQ(form.con_db->text(), scratch->name());
    EXPECT_EQ(form.con_db_report->text(), u"core"_s);

    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Name"_s), u"CABANG BOGOR"_s);
    EXPECT_EQ(DecryptText(ini(u"KONEKSI_02"_s, u"UserName"_s)), testsupport::serverAddress().user);
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Password"_s), u"-"_s); // no password typed: none written
    // Saved with the test box unchecked, the section is marked Online "N", unlike store()'s "Y".
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Online"_s), u"N"_s);
    // The placeholder stays only in the list: no KONEKSI_01 section appears in the file.
    EXPECT_EQ(platform::ini::readSections(dir.iniFile()).contains(u"KONEKSI_01"_s), false);

    // Cancelled, nothing is written.
    modal.then([](QDialog &d) { static_cast<Tfr_SettingKoneksi &>(d).bt_cancel->click(); });
    // The next free section would be KONEKSI_03; checking that it has no Name shows that
    // cancelling writes nothing.
    form.bt_new->click();
    EXPECT_EQ(ini(u"KONEKSI_03"_s, u"Name"_s), u"-"_s);
    EXPECT_EQ(form.cb_backup_db->count(), 2);
}

// Seeds five connections so that the new one becomes the sixth.
TEST_F(Settings, NewBeyondMaxKoneksiIsWrittenButNotListedAgain)
{
    for (int n = 1; n <= 5; ++n)
        store(n, u"K"_s + QString::number(n), u"h"_s);
    {
        Tfr_ProgramSetting form;
        modal.then([](QDialog &d) {
            auto &e = static_cast<Tfr_SettingKoneksi &>(d);
            fillEditor(e, u"keenam"_s, false);
            e.bt_save->click();
        });
        form.bt_new->click();
        // The open form appends the sixth entry to its list right after the save.
        EXPECT_EQ(form.cb_backup_db->count(), 6);
    }
    EXPECT_EQ(ini(u"KONEKSI_06"_s, u"Name"_s), u"KEENAM"_s);
    // With no MaxKoneksi key in the file, a freshly built form lists only five connections,
    // although KONEKSI_06 is in the file.
    Tfr_ProgramSetting again;
    EXPECT_EQ(again.cb_backup_db->count(), 5);
}

// A MaxKoneksi that is not an integer must stop the form with a message that names the key, the
// section, the INI path and the bad value.
TEST_F(Settings, AMaxKoneksiThatIsNoNumberIsNamedWithItsFile)
{
    IniWriteString(dir.iniFile(), u"Configuration"_s, u"MaxKoneksi"_s, u"lima"_s);
    // guarded routes the error raised while building the form to the message recorder, so it does
    // not end the test.
    platform::ui::guarded([] { Tfr_ProgramSetting form; });
    EXPECT_EQ(msgs.texts(), QStringList{u"Kunci MaxKoneksi bagian [Configuration] file "_s + dir.iniFile()
                                        + u": 'lima' bukan bilangan bulat yang sah. Isi dengan jumlah koneksi yang "
                                          u"ditampilkan, angka saja, misalnya 5."_s});
}

// Deleting a middle connection must shift each later section up one number, with all its keys, and
// leave the vacated sections blank.
TEST_F(Settings, DeletingTheSecondOfThreeMovesEveryLaterSectionUp)
{
    store(1, u"PUSAT"_s, u"10.0.0.1"_s);
    store(2, u"CABANG"_s, u"10.0.0.2"_s);
    store(3, u"KAS"_s, u"10.0.0.3"_s);
    // An extra key that store() does not write, used to show that a whole section moves, not just
    // known keys.
    IniWriteString(dir.iniFile(), u"KONEKSI_03"_s, u"User"_s, u"siti"_s);

    Tfr_ProgramSetting form;
    form.cb_backup_db->setCurrentIndex(1);
    EXPECT_EQ(form.con_host->text(), u"10.0.0.2"_s);
    // No answerYes() was set, so the confirmation is answered No and the file must be unchanged.
    form.bt_delete->click(); // No
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Yakin menghapus koneksi CABANG ?"_s});
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Name"_s), u"CABANG"_s);

    msgs.answerYes();
    form.bt_delete->click();
    // KAS now sits in KONEKSI_02 with its own host, port "3303" and password "pw3", and the extra
    // User key has come along.
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Name"_s), u"KAS"_s);
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Host"_s), u"10.0.0.3"_s);
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Port"_s), u"3303"_s);
    EXPECT_EQ(DecryptText(ini(u"KONEKSI_02"_s, u"Password"_s)), u"pw3"_s);
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"User"_s), u"siti"_s);
    // The old last section and KONEKSI_25 are both left with 15 keys, each blank, rather than
    // removed.
    for (const QString &s : {u"KONEKSI_03"_s, u"KONEKSI_25"_s}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(platform::ini::readKeys(dir.iniFile(), s).size(), 15);
        EXPECT_EQ(ini(s, u"Name"_s), QString());
        EXPECT_EQ(ini(s, u"Host"_s), QString());
    }
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Name"_s), u"PUSAT"_s);
    EXPECT_EQ(form.cb_backup_db->count(), 2);
    EXPECT_EQ(form.cb_backup_db->itemText(1), u"KAS"_s);
    // After a delete the list goes back to its first entry, and the fields show that connection.
    EXPECT_EQ(form.cb_backup_db->currentIndex(), 0);
    EXPECT_EQ(form.con_host->text(), u"10.0.0.1"_s);

    // The first and only one leaves the placeholder.
    msgs.answerYes(2);
    form.bt_delete->click();
    form.bt_delete->click();
    EXPECT_EQ(form.cb_backup_db->count(), 1);
    EXPECT_EQ(form.cb_backup_db->itemText(0), u"KONEKSI_01 EMPTY"_s);
    EXPECT_EQ(form.con_host->text(), u"localhost"_s);
}

// KoneksiDefault holds a list position, so deleting a connection must renumber it to keep pointing
// at the same connection.
TEST_F(Settings, TheLoginsDefaultStaysOnItsConnectionWhenAnotherIsDeleted)
{
    const struct
    {
        const char *what;
        QString stored;   // KoneksiDefault before
        int deleted;      // list position deleted
        QString after;    // KoneksiDefault after
        QString selected; // what the login then selects
    } cases[] = {
        {"an earlier one deleted: it moves up with its connection", u"2"_s, 0, u"1"_s, u"KAS"_s},
        {"a later one deleted: it stays", u"0"_s, 1, u"0"_s, u"PUSAT"_s},
        {"the default itself deleted: the first", u"1"_s, 1, u"0"_s, u"PUSAT"_s},
        {"a default that names no position is left alone", u"satu"_s, 0, u"satu"_s, u"CABANG"_s},
    };
    // The same store() calls rewrite sections 1 to 3 each round, so every case starts from the
    // same three connections.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        store(1, u"PUSAT"_s, u"10.0.0.1"_s);
        store(2, u"CABANG"_s, u"10.0.0.2"_s);
        store(3, u"KAS"_s, u"10.0.0.3"_s);
        IniWriteString(dir.iniFile(), u"Configuration"_s, u"KoneksiDefault"_s, c.stored);
        {
            Tfr_ProgramSetting form;
            form.cb_backup_db->setCurrentIndex(c.deleted);
            msgs.answerYes();
            form.bt_delete->click();
        }
        EXPECT_EQ(ini(u"Configuration"_s, u"KoneksiDefault"_s), c.after);
        // The login is built from the INI as the delete left it, so its selection shows what
        // KoneksiDefault now means.
        Tfr_LoginBPR login;
        EXPECT_EQ(login.cb_db->currentText(), c.selected);
        delete dm_bpr1;
    }
}

// The editor treats an empty user name or password as "keep the stored one", both for the
// connection test and for what it writes.
TEST_F(Settings, EditingWithEmptyUserAndPasswordKeepsTheStoredOnesAndTestsWithThem)
{
    const testsupport::ServerAddress a = testsupport::serverAddress();
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"Name"_s, u"PUSAT"_s);
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"UserName"_s, EncryptText(a.user));
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"Password"_s, EncryptText(a.password));
    // Kept in their stored form, so the checks below can prove the values were not written again
    // in another form.
    const QString storedUser = ini(u"KONEKSI_01"_s, u"UserName"_s);
    const QString storedPassword = ini(u"KONEKSI_01"_s, u"Password"_s);

    Tfr_ProgramSetting form;
    QStringList filled;
    modal.then([&](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        // Editing fills every field from the section with empty defaults.
        filled = {e.con_name->text(), e.db_host->text(), e.db_port->text(), e.db_name_tavo->text(), e.db_host_id->text(),
                  e.db_username->text()};
        fillEditor(e, u"pusat baru"_s, true);
        e.db_username->clear();
        e.db_password->clear();
        // With the test box checked, the save first connects. It succeeds only because the empty
        // fields were replaced by the stored credentials of the test server.
        e.bt_save->click(); // the test connects with the stored user and password
        EXPECT_FALSE(e.isVisible());
    });
    form.bt_edit->click();
    EXPECT_EQ(filled, (QStringList{u"PUSAT"_s, QString(), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(msgs.lines(), QStringList{u"Informasi: Koneksi berhasil...!"_s});
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Name"_s), u"PUSAT BARU"_s);
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Host"_s), a.host);
    // Both encrypted values are compared as stored, so neither was rewritten.
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"UserName"_s), storedUser);
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Password"_s), storedPassword);
    EXPECT_EQ(form.cb_backup_db->currentText(), u"PUSAT BARU"_s);
    EXPECT_EQ(form.con_db->text(), scratch->name());

    // A typed user name replaces the stored one; the password stays unless one is typed.
    modal.then([&](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        fillEditor(e, u"pusat"_s, false);
        e.db_username->setText(u"lain"_s);
        e.db_password->clear();
        e.bt_save->click();
    });
    form.bt_edit->click();
    // A typed user name is encrypted and stored; the untouched password field leaves the stored
    // password as it was.
    EXPECT_EQ(DecryptText(ini(u"KONEKSI_01"_s, u"UserName"_s)), u"lain"_s);
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Password"_s), storedPassword);
}

// Drives the editor directly, without the settings form, to check required fields, the test
// button, a failed connect and cancelling.
TEST_F(Settings, TheEditorRequiresItsFieldsAndReportsTheTest)
{
    Tfr_SettingKoneksi editor;
    editor.EditedSection = u"KONEKSI_01"_s;
    fillEditor(editor, u"x"_s, true);
    // Tag is the editor's result: 0 here, 1 after a successful test, 2 after a save that closes
    // it.
    editor.Tag = 0;
    editor.show();

    // Each required field, the VPN address and the credentials not.
    for (QLineEdit *required : {editor.con_name, editor.db_host, editor.db_port, editor.db_name_tavo, editor.db_name_core,
                                editor.db_host_id}) {
        SCOPED_TRACE(required->objectName().toStdString());
        const QString kept = required->text();
        // A single space counts as empty, so fields holding only whitespace fail the required
        // check.
        required->setText(u" "_s);
        msgs.clear();
        editor.bt_save->click();
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Semua field harap di isi dengan benar...!"_s});
        EXPECT_TRUE(editor.isVisible());
        required->setText(kept);
    }

    msgs.clear();
    // A successful test shows the success message and sets Tag to 1 without closing the editor.
    editor.bt_test->click();
    EXPECT_EQ(msgs.lines(), QStringList{u"Informasi: Koneksi berhasil...!"_s});
    EXPECT_EQ(editor.Tag, 1);

    // Nothing listens on port 1: the connect error is shown by the error handler, the editor
    // stays open with its Tag.
    msgs.clear();
    editor.db_host->setText(u"127.0.0.1"_s);
    editor.db_port->setText(u"1"_s);
    // The save tries the connection, because the test box is still checked, and its failure keeps
    // the editor open.
    editor.bt_save->click();
    ASSERT_EQ(msgs.messages().size(), 1);
    EXPECT_EQ(msgs.messages()[0].icon, platform::ui::MessageIcon::Error);
    // In the program's words first, then the client library's.
    EXPECT_TRUE(msgs.messages()[0].text.startsWith(u"Tidak dapat terhubung ke server database: Can't connect"_s))
        << msgs.messages()[0].text.toStdString();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Tag, 1);

    // Closing with changes asks first; No keeps it open.
    msgs.clear();
    // The fields differ from what the editor was opened with, so cancelling asks first. The
    // recorder's default No keeps the editor visible.
    editor.bt_cancel->click();
    EXPECT_EQ(msgs.lines(), QStringList{u"Konfirmasi: Batalkan perubahan data ?"_s});
    EXPECT_TRUE(editor.isVisible());

    // Without the connection test, saving goes straight through: no message, Tag 2, and the editor
    // closes.
    editor.chk_test_koneksi->setChecked(false);
    msgs.clear();
    editor.bt_save->click();
    EXPECT_TRUE(msgs.lines().isEmpty());
    EXPECT_EQ(editor.Tag, 2);
    EXPECT_FALSE(editor.isVisible());
}

// The port must be a whole number from 1 to 65535. Any other value must be refused before anything
// reaches the INI, whether the editor was opened by New or by Edit.
TEST_F(Settings, APortThatIsNoWholeNumberFrom1To65535IsRefusedAtSaveAndNothingIsStored)
{
    store(1, u"PUSAT"_s, u"10.0.0.1"_s);
    const QString iniName = QFileInfo(dir.iniFile()).fileName();
    // The INI's exact bytes before the attempts; comparing against them after each refusal shows
    // that no key at all was written.
    const QString held = dir.read(iniName);
    const struct
    {
        const char *what;
        QString port;
    } cases[] = {
        {"letters pasted in", u"abc"_s},
        {"zero: the client library would use its default port", u"0"_s},
        {"one past the highest port", u"65536"_s},
        {"far above the highest port", u"99999"_s},
        {"negative", u"-1"_s},
        {"a decimal point", u"3306.5"_s},
    };
    const struct
    {
        const char *what;
        // Pointer to member, so one loop can press either button on each freshly built form.
        QPushButton *Tfr_ProgramSetting::*button;
    } buttons[] = {{"New", &Tfr_ProgramSetting::bt_new}, {"Edit", &Tfr_ProgramSetting::bt_edit}};
    for (const auto &b : buttons) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(b.what) + ": " + c.what);
            Tfr_ProgramSetting form;
            msgs.clear();
            bool stayedOpen = false;
            int tagBefore = -1;
            int tagAfter = -1;
            modal.then([&](QDialog &d) {
                auto &e = static_cast<Tfr_SettingKoneksi &>(d);
                fillEditor(e, u"cabang"_s, false);
                e.db_port->setText(c.port);
                tagBefore = e.Tag;
                e.bt_save->click();
                stayedOpen = e.isVisible();
                tagAfter = e.Tag;
            });
            (form.*b.button)->click();
            EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Port '"_s + c.port
                                                + u"' tidak sah, harap isi dengan bilangan bulat 1 s/d 65535...!"_s});
            EXPECT_TRUE(stayedOpen);
            // A refused save leaves Tag as it was before the click.
            EXPECT_EQ(tagAfter, tagBefore);
            EXPECT_EQ(dir.read(iniName), held);
            EXPECT_EQ(form.cb_backup_db->count(), 1);
            EXPECT_EQ(form.cb_backup_db->itemText(0), u"PUSAT"_s);
        }
    }

    // The lowest and the highest port, and the test server's, are stored as typed.
    for (const QString &port : {u"1"_s, u"65535"_s, u"3307"_s}) {
        SCOPED_TRACE(port.toStdString());
        Tfr_ProgramSetting form;
        msgs.clear();
        modal.then([&](QDialog &d) {
            auto &e = static_cast<Tfr_SettingKoneksi &>(d);
            fillEditor(e, u"pusat"_s, false);
            e.db_port->setText(port);
            e.bt_save->click();
        });
        form.bt_edit->click();
        EXPECT_TRUE(msgs.lines().isEmpty());
        EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Port"_s), port);
        EXPECT_EQ(form.con_port->text(), port);
    }
}

// The test button checks the port before connecting, so a bad port leaves the earlier test
// connection as it was.
TEST_F(Settings, TheTestRefusesAPortThatIsNoWholeNumberFrom1To65535WithoutConnecting)
{
    Tfr_SettingKoneksi editor;
    editor.EditedSection = u"KONEKSI_01"_s;
    fillEditor(editor, u"x"_s, true);
    editor.show();
    editor.bt_test->click();
    // A live connection first, so that "still connected" afterwards shows no new connect was
    // tried.
    ASSERT_TRUE(editor.MyConTest.connected());

    // Cut to 16 bits, 99999 would be port 34463; 0 would be the client library's default. The
    // test connection is left as it was: no connect is tried.
    for (const QString &port : {u"99999"_s, u"0"_s}) {
        SCOPED_TRACE(port.toStdString());
        editor.db_port->setText(port);
        msgs.clear();
        editor.bt_test->click();
        EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Port '"_s + port
                                            + u"' tidak sah, harap isi dengan bilangan bulat 1 s/d 65535...!"_s});
        EXPECT_TRUE(editor.MyConTest.connected());
        EXPECT_TRUE(editor.isVisible());
        // Tag stays 1 from the first successful test.
        EXPECT_EQ(editor.Tag, 1);
    }
}

// Each editor field applies its own filter to typed keys.
TEST_F(Settings, TheEditorKeepsEachFieldInItsCase)
{
    Tfr_SettingKoneksi editor;
    editor.show();
    QTest::keyClicks(editor.con_name, u"Pusat"_s);
    QTest::keyClicks(editor.db_host, u"DB.Bank"_s);
    QTest::keyClicks(editor.db_ip_vpn, u"vpn.bank"_s);
    // The port field drops the letter and keeps the digits, giving "3306".
    QTest::keyClicks(editor.db_port, u"33a06"_s);
    QTest::keyClicks(editor.db_username, u"Root"_s);
    EXPECT_EQ(editor.con_name->text(), u"PUSAT"_s);
    EXPECT_EQ(editor.db_host->text(), u"db.bank"_s);
    EXPECT_EQ(editor.db_ip_vpn->text(), u"VPN.BANK"_s);
    EXPECT_EQ(editor.db_port->text(), u"3306"_s);
    EXPECT_EQ(editor.db_username->text(), u"Root"_s);
    // The user name keeps its case and is masked like a password.
    EXPECT_EQ(editor.db_username->echoMode(), QLineEdit::Password);
}

// The case filters act only on typed keys. Loaded values are shown and written back as stored, and
// only the list shows names in capitals.
TEST_F(Settings, StoredValuesKeepTheirCaseAndTheListShowsNamesInCapitals)
{
    store(1, u"Pusat Kota"_s, u"DB.Bank.Local"_s);
    IniWriteString(dir.iniFile(), u"KONEKSI_01"_s, u"DatabaseName"_s, u"Zuv_Online"_s);
    Tfr_ProgramSetting form;
    EXPECT_EQ(form.cb_backup_db->itemText(0), u"PUSAT KOTA"_s);

    // Saved untouched, the editor writes back what it was given.
    QStringList shown;
    modal.then([&](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        // The editor shows the stored mixed-case values, not the capitals of the list entry.
        shown = {e.con_name->text(), e.db_host->text(), e.db_name_tavo->text()};
        e.chk_test_koneksi->setChecked(false);
        e.bt_save->click();
    });
    form.bt_edit->click();
    EXPECT_EQ(shown, (QStringList{u"Pusat Kota"_s, u"DB.Bank.Local"_s, u"Zuv_Online"_s}));
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Name"_s), u"Pusat Kota"_s);
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Host"_s), u"DB.Bank.Local"_s);
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"DatabaseName"_s), u"Zuv_Online"_s);
    EXPECT_EQ(form.cb_backup_db->itemText(0), u"PUSAT KOTA"_s);
}

// Both filtered fields must still let editing and focus keys through while they drop disallowed
// characters.
TEST_F(Settings, KeyFiltersLetTabAndDeleteThrough)
{
    Tfr_ProgramSetting form;
    Tfr_SettingKoneksi editor;
    struct Case
    {
        const char *field;
        QLineEdit *edit;
    };
    // One field from the editor and one from the settings form, each shown in its own window.
    const Case cases[] = {{"db_port", editor.db_port}, {"ColorGridRow", form.ColorGridRow}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QWidget *window = c.edit->window();
        window->show();
        // Key events reach the field only when its window is active and the field has focus, hence
        // the ASSERT on the focus widget.
        QApplication::setActiveWindow(window);
        c.edit->setText(u"3306"_s);
        c.edit->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.edit);

        // Delete as X11 sends it, with DEL as its text; the arrows move the caret.
        c.edit->setCursorPosition(0);
        // Sent straight to the field rather than through QTest so that the event carries the DEL
        // character as its text, which the filter must not treat as a typed character.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
        QApplication::sendEvent(c.edit, &del);
        EXPECT_EQ(c.edit->text(), u"306"_s);
        // Right moves the caret past "3", so Delete removes the "0" that follows it: "306" becomes
        // "36".
        QTest::keyClick(c.edit, Qt::Key_Right);
        QTest::keyClick(c.edit, Qt::Key_Delete);
        EXPECT_EQ(c.edit->text(), u"36"_s);
        // Typed characters are still filtered.
        QTest::keyClicks(c.edit, u"x1"_s);
        EXPECT_EQ(c.edit->text(), u"316"_s);

        // Tab must leave the field for another widget rather than be swallowed by the filter.
        QTest::keyClick(c.edit, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), c.edit);
        window->hide();
    }
}

// A long connection name and host must fit in full in both windows; cutTexts returns the texts
// that do not, so it must be empty.
TEST_F(Settings, TheSettingsAndTheEditorShowEveryTextWhole)
{
    store(1, u"KANTOR PUSAT (zuv_online)"_s, u"192.168.100.200"_s);
    Tfr_ProgramSetting form;
    form.show();
    testsupport::settle();
    // Checked after settle(), once the shown form has been laid out.
    EXPECT_EQ(testsupport::cutTexts(form), QStringList());

    Tfr_SettingKoneksi editor;
    editor.EditedSection = u"KONEKSI_01"_s;
    fillEditor(editor, u"KANTOR PUSAT (zuv_online)"_s, true);
    editor.show();
    testsupport::settle();
    EXPECT_EQ(testsupport::cutTexts(editor), QStringList());
}

// OK writes the colours, the row interval and the update settings to the Configuration section and
// to update.ini, and updates the globals of the same names. Cancel writes nothing.
TEST_F(Settings, SaveWritesTheColoursAndUpdateSettings)
{
    IniWriteString(dir.iniFile(), u"Configuration"_s, u"ColorGridOddBg"_s, u"123456"_s);
    IniWriteString(dir.iniFile(), u"Configuration"_s, u"WebHost"_s, u"update.bank"_s);
    Tfr_ProgramSetting form;
    // 123456 matches no listed colour, so the box keeps the value and shows the custom entry.
    EXPECT_EQ(form.ColorGridOddBg->colorValue(), 123456); // not listed: the custom colour
    EXPECT_EQ(form.ColorGridOddBg->currentText(), u"Warna Lain..."_s);
    EXPECT_EQ(form.ColorGridOddFront->colorValue(), 0);
    EXPECT_EQ(form.ColorGridOddFront->currentText(), u"Hitam"_s);
    EXPECT_EQ(form.ColorGridSelectedBg->currentText(), u"Biru"_s);
    EXPECT_EQ(form.ColorGridRow->text(), u"2"_s);
    EXPECT_EQ(form.nm_versi->text(), GetAppVersion());
    EXPECT_EQ(form.nm_domain->text(), u"update.bank"_s);
    EXPECT_EQ(form.nm_file_setup->text(), u"SendariaOnlineSetup.zip"_s);

    // 15780518 is 0xF0CAA6, the value listed as Biru Langit, so the box selects that name.
    form.ColorGridOddBg->setColorValue(15780518);
    EXPECT_EQ(form.ColorGridOddBg->currentText(), u"Biru Langit"_s);
    // 0x00FF00 is 65280 in decimal, the form in which the colour is written to the INI and to the
    // global.
    form.ColorGridMaxFront->setColorValue(0x00FF00);
    form.ColorGridRow->setText(u"3"_s);
    form.nm_file_setup->setText(u"TavoSetup.zip"_s);
    form.nm_ip_sms->setText(u"10.1.1.1"_s);
    form.show();
    form.bt_ok->click();

    // Tag 2 and a hidden form mark a completed OK.
    EXPECT_EQ(form.Tag, 2);
    EXPECT_FALSE(form.isVisible());
    const QString cfg = u"Configuration"_s;
    EXPECT_EQ(ini(cfg, u"ColorGridOddBg"_s), u"15780518"_s);
    EXPECT_EQ(ini(cfg, u"ColorGridMaxFront"_s), u"65280"_s);
    EXPECT_EQ(ini(cfg, u"ColorGridOddFront"_s), u"0"_s);
    EXPECT_EQ(ini(cfg, u"ColorGridRow"_s), u"3"_s);
    EXPECT_EQ(ini(cfg, u"FileSetup"_s), u"TavoSetup.zip"_s);
    EXPECT_EQ(ini(cfg, u"ServerPusat"_s), u"10.1.1.1"_s);
    // The globals are updated along with the file, so other code sees the new values without
    // rereading the INI.
    EXPECT_EQ(ColorGridMaxFront, u"65280"_s);
    EXPECT_EQ(ColorGridRow, u"3"_s);
    // The updater's section: the program's own name.
    EXPECT_EQ(dir.read(u"update.ini"_s), u"["_s + QFileInfo(dir.iniFile()).completeBaseName()
                                             + u"]\r\n1=TavoSetup.zip\r\nJumlahFiles=1\r\nVersion="_s + GetAppVersion()
                                             + u"\r\n"_s);

    // Cancel writes nothing.
    Tfr_ProgramSetting other;
    other.nm_domain->setText(u"lain"_s);
    other.bt_cancel->click();
    EXPECT_EQ(ini(cfg, u"WebHost"_s), u"update.bank"_s);
}

// Each of the six colour boxes must offer the custom entry, then the same twenty named colours
// with their values in the same order.
TEST_F(Settings, TheColourListsNameEveryColourInIndonesian)
{
    // In list order, after the custom entry, with the Windows colour value each name stands for.
    const std::pair<QString, int> listed[] = {
        {u"Hitam"_s, 0x000000},       {u"Merah Marun"_s, 0x000080},         {u"Hijau"_s, 0x008000},
        {u"Hijau Zaitun"_s, 0x008080}, {u"Biru Dongker"_s, 0x800000},       {u"Ungu"_s, 0x800080},
        {u"Hijau Toska"_s, 0x808000}, {u"Abu-abu"_s, 0x808080},             {u"Perak"_s, 0xC0C0C0},
        {u"Merah"_s, 0x0000FF},       {u"Hijau Muda"_s, 0x00FF00},          {u"Kuning"_s, 0x00FFFF},
        {u"Biru"_s, 0xFF0000},        {u"Merah Muda Keunguan"_s, 0xFF00FF}, {u"Biru Muda"_s, 0xFFFF00},
        {u"Putih"_s, 0xFFFFFF},       {u"Hijau Pucat"_s, 0xC0DCC0},         {u"Biru Langit"_s, 0xF0CAA6},
        {u"Krem"_s, 0xF0FBFF},        {u"Abu-abu Sedang"_s, 0xA4A0A0},
    };
    QSet<QString> names{u"Warna Lain..."_s};
    for (const auto &[name, value] : listed)
        names.insert(name);
    // Twenty names plus the custom entry make 21 only if no two names are equal.
    EXPECT_EQ(names.size(), 21) << "two entries share a name";

    Tfr_ProgramSetting form;
    for (platform::ui::ColorBox *box : {form.ColorGridOddFront, form.ColorGridOddBg, form.ColorGridSelectedFront,
                                        form.ColorGridSelectedBg, form.ColorGridMinFront, form.ColorGridMaxFront}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_EQ(box->count(), 21);
        EXPECT_EQ(box->itemText(0), u"Warna Lain..."_s);
        for (int i = 1; i < box->count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(box->itemText(i), listed[i - 1].first);
            // Each item's data holds the colour value that setColorValue matches and colorValue
            // returns.
            EXPECT_EQ(box->itemData(i).toInt(), listed[i - 1].second);
        }
    }

    // A listed colour is selected under its name; one that is not, under the custom entry.
    form.ColorGridMinFront->setColorValue(0xFF00FF);
    EXPECT_EQ(form.ColorGridMinFront->currentText(), u"Merah Muda Keunguan"_s);
    form.ColorGridMinFront->setColorValue(0x123456);
    EXPECT_EQ(form.ColorGridMinFront->currentText(), u"Warna Lain..."_s);
    EXPECT_EQ(form.ColorGridMinFront->colorValue(), 0x123456);
}

// With the INI replaced by a folder, each kind of save must report its failure with the system's
// cause and leave the list as the file holds it.
TEST_F(Settings, AProgramIniThatTakesNoWritesIsToldAndTheListKeepsWhatTheFileHolds)
{
    store(1, u"PUSAT"_s, u"10.0.0.1"_s);
    store(2, u"CABANG"_s, u"10.0.0.2"_s);
    Tfr_ProgramSetting form;
    ASSERT_EQ(form.cb_backup_db->count(), 2);
    // A folder in the program INI's place, once the list is read: it reads as empty and takes no
    // write (unlike a read-only file, even for root).
    const QString file = dir.iniFile();
    // The real INI is moved aside and brought back at the end, so its content can be checked as
    // untouched.
    ASSERT_TRUE(QFile::rename(file, file + u".asli"_s));
    ASSERT_TRUE(QDir().mkdir(file));
    // The system's cause follows, as for a full disk.
    const QString notSaved = u" gagal disimpan ke file "_s + QDir::toNativeSeparators(file) + u"...! Is a directory."_s;

    modal.then([](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        fillEditor(e, u"kas"_s, false);
        e.bt_save->click();
    });
    form.bt_new->click();
    // The failed new connection is reported with the name in capitals, and the list gains no
    // entry.
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Koneksi KAS"_s + notSaved});
    EXPECT_EQ(form.cb_backup_db->count(), 2);

    msgs.clear();
    modal.then([](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        fillEditor(e, u"pusat baru"_s, false);
        e.bt_save->click();
    });
    form.bt_edit->click();
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Koneksi PUSAT BARU"_s + notSaved});
    // The failed edit leaves the list entry under its old name.
    EXPECT_EQ(form.cb_backup_db->itemText(0), u"PUSAT"_s);

    msgs.clear();
    msgs.answerYes();
    form.bt_delete->click();
    // The delete is confirmed first, then reported as failed, and the list keeps both entries.
    EXPECT_EQ(msgs.lines(), (QStringList{u"Konfirmasi: Yakin menghapus koneksi PUSAT ?"_s,
                                         u"Perhatian: Maaf, Penghapusan koneksi PUSAT"_s + notSaved}));
    EXPECT_EQ(form.cb_backup_db->count(), 2);

    // The update control file lies elsewhere and takes its keys.
    msgs.clear();
    form.bt_ok->click();
    // OK reports that the INI was not saved, but update.ini, which is in the folder and not the
    // INI path, is still written.
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Setting"_s + notSaved});
    EXPECT_TRUE(dir.read(u"update.ini"_s).contains(u"JumlahFiles=1"_s));

    ASSERT_TRUE(QDir().rmdir(file));
    ASSERT_TRUE(QFile::rename(file + u".asli"_s, file));
    EXPECT_EQ(ini(u"KONEKSI_01"_s, u"Name"_s), u"PUSAT"_s);
    EXPECT_EQ(ini(u"KONEKSI_02"_s, u"Name"_s), u"CABANG"_s);
    // The restored INI holds exactly the two seeded connections: nothing leaked into it.
    EXPECT_EQ(ini(u"KONEKSI_03"_s, u"Name"_s), u"-"_s);
}

// A save to an INI on a full disk must be reported as a full disk and must neither damage the file
// nor replace the link to it.
TEST_F(Settings, AProgramIniOnAFullDiskIsToldAsAFullDiskAndKeepsWhatItHeld)
{
    store(1, u"PUSAT"_s, u"10.0.0.1"_s);
    // The program INI lies on a disk with no room left (the program's folder links to it).
    testsupport::SmallDisk disk;
    // Mounting a small disk can be refused on the host; the test is then skipped with the reason
    // the helper gives.
    if (!disk.mounted())
        GTEST_SKIP() << disk.refusal().toStdString();
    const QString file = dir.iniFile();
    const QString onDisk = QDir(disk.path()).filePath(u"tavo.ini"_s);
    ASSERT_TRUE(QFile::copy(file, onDisk));
    ASSERT_TRUE(QFile::remove(file));
    // The program folder's INI becomes a symbolic link to the copy on the small disk, and the copy
    // is read through the link.
    ASSERT_TRUE(QFile::link(onDisk, file));
    const QString held = dir.read(u"tavo.ini"_s);
    // From here no write to the small disk can succeed.
    disk.fillLeaving(0);

    Tfr_ProgramSetting form;
    form.nm_domain->setText(u"penuh.bank"_s);
    form.bt_ok->click();
    EXPECT_EQ(msgs.lines(), QStringList{u"Perhatian: Maaf, Setting gagal disimpan ke file "_s
                                        + QDir::toNativeSeparators(file)
                                        + u"...! Disk penuh (No space left on device)."_s});
    // Read through the link, the INI still holds exactly what it held before the failed save.
    EXPECT_EQ(dir.read(u"tavo.ini"_s), held);
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    // No other file is left on the small disk by the failed save.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), (QStringList{u"lain.bin"_s, u"tavo.ini"_s}));
}

// The row interval field accepts digits, one decimal point and a minus sign only at the start.
TEST_F(Settings, TheRowIntervalTakesOneSignAtTheStartAndOnePoint)
{
    Tfr_ProgramSetting form;
    form.show();
    form.ColorGridRow->clear();
    form.ColorGridRow->setFocus();
    // Traced: "1" kept, "-" dropped as not at the start, "a" dropped, "." kept, "2" kept, the
    // second "." dropped, "x" dropped, "3" kept, giving "1.23".
    QTest::keyClicks(form.ColorGridRow, u"1-a.2.x3"_s);
    EXPECT_EQ(form.ColorGridRow->text(), u"1.23"_s);
    form.ColorGridRow->setCursorPosition(0);
    // With the caret at 0 the first "-" is taken and the second refused, since a sign is already
    // there.
    QTest::keyClicks(form.ColorGridRow, u"--"_s);
    EXPECT_EQ(form.ColorGridRow->text(), u"-1.23"_s);
    QTest::keyClick(form.ColorGridRow, Qt::Key_End);
    // Backspace is let through and removes the last digit.
    QTest::keyClick(form.ColorGridRow, Qt::Key_Backspace);
    EXPECT_EQ(form.ColorGridRow->text(), u"-1.2"_s);
}

// The login's configuration button opens the settings form modally, and after it closes the login
// must list the connections anew.
TEST_F(Settings, TheLoginRebuildsItsListAfterTheSettings)
{
    auto login = std::make_unique<Tfr_LoginBPR>();
    EXPECT_EQ(login->cb_db->count(), 1);
    // The two callbacks run in the order the dialogs open: first the settings form, whose New
    // opens the editor, then the editor.
    modal.then([](QDialog &d) { static_cast<Tfr_ProgramSetting &>(d).bt_new->click(); });
    modal.then([](QDialog &d) {
        auto &e = static_cast<Tfr_SettingKoneksi &>(d);
        fillEditor(e, u"cabang"_s, false);
        e.bt_save->click();
    });
    login->bt_config->click();
    // shown() lists the dialogs by object name, proving the editor was opened from inside the
    // settings form.
    EXPECT_EQ(modal.shown(), (QStringList{u"fr_ProgramSetting"_s, u"fr_SettingKoneksi"_s}));
    ASSERT_EQ(login->cb_db->count(), 2);
    // The login's placeholder for slot 1 is written "Empty", unlike the settings list's "EMPTY".
    EXPECT_EQ(login->cb_db->itemText(0), u"KONEKSI_01 Empty"_s);
    EXPECT_EQ(login->cb_db->itemText(1), u"CABANG"_s);
    login.reset();
    delete dm_bpr1;
}
