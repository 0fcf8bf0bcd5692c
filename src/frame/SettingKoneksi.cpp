/*
 * Builds the connection editor: labelled line edits on a grid, two check boxes and Test, Save and
 * Cancel buttons. Tag carries the outcome to the caller. Any field edit sets it to 1. Save sets it
 * to 2 only after the required fields are filled, the port is accepted and, when chk_test_koneksi
 * is ticked, the test connection opens. Test and Save share acceptedPort and testConnection, so
 * both refuse a bad port with the same warning. Both connect through MyConTest, a connection apart
 * from the data module's, which is closed before each attempt.
 */
#include "SettingKoneksi.h"

#include "MyZepLib.h"
#include "ProgramIni.h"
#include "ZephmarkVAR.h"

#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::CharCase;
using platform::ui::named;

Tfr_SettingKoneksi::Tfr_SettingKoneksi(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_SettingKoneksi"_s);
    setWindowTitle(u"Setting Koneksi Database"_s);
    setEditsData(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(7);
    int row = 0;
    // Creates a named label and line edit, puts them in columns 0 and 1 of the current row and
    // moves to the next row. The order of the calls below is therefore the order on screen. The
    // edit is returned so it can be kept in its member.
    const auto edit = [&](const char *name, const char *labelName, const QString &label, const QString &hint,
                          CharCase charCase) {
        auto *l = named<QLabel>(this, labelName);
        l->setText(label);
        auto *e = named<QLineEdit>(this, name);
        e->setToolTip(hint);
        platform::ui::setCharCase(e, charCase);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        ++row;
        return e;
    };
    con_name = edit("con_name", "lbl_con_name", u"Connection Name"_s, u"Nama Koneksi"_s, CharCase::Upper);
    db_host = edit("db_host", "lbl_db_host", u"Host Server"_s, u"IP Server"_s, CharCase::Lower);
    db_port = edit("db_port", "lbl_db_port", u"Port"_s, u"Port Database Server"_s, CharCase::Lower);
    db_name_tavo = edit("db_name_tavo", "lbl_db_name_tavo", u"Database Tavo"_s, u"Nama Database Mirel"_s, CharCase::Lower);
    db_name_core = edit("db_name_core", "lbl_db_name_core", u"Database Core"_s, u"Nama Database Core"_s, CharCase::Lower);
    db_host_id = edit("db_host_id", "lbl_db_host_id", u"Host ID"_s, u"Server ID"_s, CharCase::Upper);
    db_ip_vpn = edit("db_ip_vpn", "lbl_db_ip_vpn", u"Host IP VPN"_s, u"IP VPN Server"_s, CharCase::Upper);
    db_username = edit("db_username", "lbl_db_username", u"User Name"_s, u"Nama User Database"_s, CharCase::Normal);
    db_username->setEchoMode(QLineEdit::Password);
    db_password = edit("db_password", "lbl_db_password", u"Password"_s, u"Password Database"_s, CharCase::Normal);
    db_password->setEchoMode(QLineEdit::Password);
    useNumericKeys(db_port);

    chk_online = named<QCheckBox>(this, "chk_online");
    chk_online->setText(u"Online"_s);
    chk_test_koneksi = named<QCheckBox>(this, "chk_test_koneksi");
    chk_test_koneksi->setText(u"Test Connection"_s);
    // Ticked from the start, so Save tests the connection before storing it unless the user
    // unticks it.
    chk_test_koneksi->setChecked(true);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chk_online);
    checks->addWidget(chk_test_koneksi);
    checks->addStretch();
    // The check boxes sit in the edit column of the row after the last field.
    grid->addLayout(checks, row, 1);

    bt_test = named<QPushButton>(this, "bt_test");
    bt_test->setText(u"Test"_s);
    bt_save = named<QPushButton>(this, "bt_save");
    bt_save->setText(u"Save"_s);
    bt_cancel = named<QPushButton>(this, "bt_cancel");
    bt_cancel->setText(u"Cancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_test);
    buttons->addStretch();
    buttons->addWidget(bt_save);
    buttons->addWidget(bt_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setFixedSize(400, 400);

    // Compression matches what the data module sets on MyCon2.
    MyConTest.compress = true;

    // Handlers are connected only after FormCreate, so field text it sets does not turn Tag to 1.
    FormCreate();

    for (QLineEdit *e : {con_name, db_host, db_port, db_name_tavo, db_name_core, db_host_id, db_ip_vpn, db_username,
                         db_password})
        connect(e, &QLineEdit::textChanged, this, platform::ui::guard(this, &Tfr_SettingKoneksi::con_nameChange));
    connect(bt_test, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_SettingKoneksi::bt_testClick));
    connect(bt_save, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_SettingKoneksi::bt_saveClick));
    connect(bt_cancel, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_SettingKoneksi::bt_cancelClick));
}

void Tfr_SettingKoneksi::con_nameChange()
{
    // Marks the fields as changed since the caller set Tag to 0; a successful Save then raises it
    // to 2.
    Tag = 1;
}

std::optional<unsigned> Tfr_SettingKoneksi::acceptedPort()
{
    // An empty result means the text is no usable port; the warning quotes the text as entered.
    const std::optional<unsigned> port = PortNumber(db_port->text());
    if (!port)
        ShowMsg(2, u"Port '"_s + db_port->text() + u"' tidak sah, harap isi dengan bilangan bulat 1 s/d 65535...!"_s);
    return port;
}

bool Tfr_SettingKoneksi::testConnection(unsigned port)
{
    // Closing first drops any session from an earlier test, so each attempt uses only the current
    // field values.
    MyConTest.close();
    MyConTest.server = db_host->text();
    MyConTest.database = db_name_tavo->text();
    MyConTest.port = port;
    MyConTest.username = db_username->text();
    MyConTest.password = db_password->text();
    // A blank user or password falls back to the stored one of EditedSection. When nothing is
    // stored, the blank text is sent. For example, re-testing an edited section with the password
    // left empty uses its saved password.
    if (IsBlank(db_username->text()))
        MyConTest.username = StoredConnectionSecret(EditedSection, u"UserName"_s).value_or(db_username->text());
    if (IsBlank(db_password->text()))
        MyConTest.password = StoredConnectionSecret(EditedSection, u"Password"_s).value_or(db_password->text());
    // Shorter than the 60 the data module gives MyCon2, so a wrong host fails sooner here.
    MyConTest.connectTimeout = 30;
    MyConTest.open();
    const bool connected = MyConTest.connected();
    // The outcome is shown whether or not the connection opened.
    ShowMsg(1, connected ? u"Koneksi berhasil...!"_s : u"Koneksi gagal, harap periksa kembali...!"_s);
    return connected;
}

void Tfr_SettingKoneksi::bt_testClick()
{
    if (const std::optional<unsigned> port = acceptedPort())
        testConnection(*port);
}

void Tfr_SettingKoneksi::bt_saveClick()
{
    // The VPN address, user, password and Online box may stay empty; any other blank field stops
    // Save before the port is checked.
    for (QLineEdit *required : {con_name, db_host, db_port, db_name_tavo, db_name_core, db_host_id}) {
        if (IsBlank(required->text())) {
            ShowMsg(2, u"Semua field harap di isi dengan benar...!"_s);
            return;
        }
    }
    // Order: required fields, then port, then the optional test. Tag becomes 2 only if all three
    // pass.
    const std::optional<unsigned> port = acceptedPort();
    if (!port)
        return;
    if (chk_test_koneksi->isChecked() && !testConnection(*port))
        return;
    // Tag 2 tells the caller to write the section after the modal form closes.
    Tag = 2;
    close();
}

void Tfr_SettingKoneksi::bt_cancelClick()
{
    // Leaves Tag at 0 or 1, so the caller writes nothing.
    close();
}
