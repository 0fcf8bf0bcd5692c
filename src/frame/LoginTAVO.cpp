/*
 * Runs the login window, which stays the program's top window for the whole session. The
 * constructor builds the widgets and calls FormCreate, which reads the skin and connection
 * settings from the program INI, prunes retired INI entries and makes sure the dm_bpr1 data module
 * exists. Login then goes bt_okClick, connectDatabase on dm_bpr1->MyCon2, user lookup with block
 * and expiry checks, password check (wrongPassword on failure), working-date dialog, and
 * finishLogin, which opens the main window modally. State passes through program-wide globals such
 * as ConnectionIndex, DatabaseName, LoginUser and SystemDate. The refusals and the end of a
 * session reach terminateProgram, either directly or through close() and FormClose.
 */
#include "LoginTAVO.h"

#include "DbRoutines.h"
#include "GetSystemDate.h"
#include "MainReportHooks.h"
#include "MyZepLib.h"
#include "ProgramIni.h"
#include "ProgramSetting.h"
#include "ZephmarkVAR.h"
#include "dm_bpr.h"

#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/os/Convert.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Instances.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::named;

namespace {

// INI section for program-wide settings, as opposed to the per-connection sections that
// ConnectionSection names.
const QString kConfiguration = u"Configuration"_s;
const QString kLogoZuvra = u"logoZUVRA.jpg"_s;
const QString kLogoBpr = u"logo_bpr.jpg"_s;
// Pixel edge of the logo label; loaded pictures are scaled to fit it, and the drawn fallback is
// made at this size.
constexpr int kLogoSize = 112;

// Shown when the installation brings no logo picture of its own: a blue tile with the
// product's initial over a small bar chart, the report the program produces.
QPixmap defaultLogo(int size)
{
    // Transparent fill first, so the corners outside the rounded tile show the window behind the
    // logo.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(38, 92, 168));
    g.setColorAt(1, QColor(14, 48, 104));
    QPainterPath tile;
    // Inset by 2 px so the 1.5 px outline drawn next is not clipped; at size 112 the corner radius
    // is 112 × 0.18 ≈ 20 px.
    tile.addRoundedRect(QRectF(2, 2, size - 4, size - 4), size * 0.18, size * 0.18);
    p.fillPath(tile, g);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.drawPath(tile);

    // Bars stand on a baseline at 80 % of the height. At 112 px each bar is 11.2 px wide and
    // starts 1.45 widths (16.24 px) after the previous one, so they run from x ≈ 26.9 to 86.8.
    // Their heights are the fractions below times the size, e.g. 0.34 × 112 ≈ 38 px.
    const qreal base = size * 0.80;
    const qreal barWidth = size * 0.10;
    const qreal heights[] = {0.16, 0.26, 0.20, 0.34};
    for (int i = 0; i < 4; ++i) {
        const qreal x = size * 0.24 + i * barWidth * 1.45;
        p.fillRect(QRectF(x, base - size * heights[i], barWidth, size * heights[i]), QColor(255, 204, 64));
    }
    QFont f(u"DejaVu Sans"_s);
    f.setBold(true);
    f.setPixelSize(int(size * 0.42));
    p.setFont(f);
    p.setPen(Qt::white);
    // The letter is centred in the band from 6 % to 58 % of the height, above the bars.
    p.drawText(QRectF(0, size * 0.06, size, size * 0.52), Qt::AlignCenter, u"T"_s);
    return pm;
}

// A file that cannot be read gives a null pixmap, which is returned as is so FormCreate falls back
// to defaultLogo. Otherwise the aspect ratio is kept, e.g. 400×200 becomes 112×56.
QPixmap logoFrom(const QString &fileName)
{
    QPixmap pm(fileName);
    if (pm.isNull())
        return pm;
    return pm.scaled(kLogoSize, kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void showConnectFailure(const QString &text)
{
    platform::ui::MessageRequest r;
    r.icon = platform::ui::MessageIcon::Warning;
    r.caption = u"Perhatian"_s;
    r.text = text;
    platform::ui::showMessage(r);
}

// Suffix for every WriteUserLog line of this form: working date, local IP and upper-cased OS user.
// The leading space separates it from the user name before it.
QString loginDetails()
{
    return u" Tanggal System : "_s + IndonesianLongDate(SystemDate) + u" IP : "_s + GetLocalIP() + u" OS User : "_s
         + TrimText(GetOSUserName()).toUpper();
}

} // namespace

// Widgets are built first and FormCreate runs after them, because it fills Version, lbl_footer,
// ProgramIcon and cb_db. Signals are connected only afterwards.
Tfr_LoginBPR::Tfr_LoginBPR(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_LoginBPR"_s);
    setWindowTitle(u"Login"_s);

    // The hidden header, Ctrl+F3.
    sPanel0 = named<QFrame>(this, "sPanel0");
    sPanel0->setFrameShape(QFrame::StyledPanel);
    sPanel0->setAutoFillBackground(true);
    lbl_header = named<QLabel>(sPanel0, "lbl_header");
    lbl_header->setText(u"Login"_s);
    QFont headerFont = lbl_header->font();
    headerFont.setBold(true);
    lbl_header->setFont(headerFont);
    sSpeedButton1 = named<QToolButton>(sPanel0, "sSpeedButton1");
    sSpeedButton1->setText(u"\u00d7"_s);
    sSpeedButton1->setAutoRaise(true);
    auto *headerLayout = new QHBoxLayout(sPanel0);
    headerLayout->setContentsMargins(8, 2, 2, 2);
    headerLayout->addWidget(lbl_header);
    headerLayout->addStretch();
    headerLayout->addWidget(sSpeedButton1);
    // Hidden until Ctrl+F3 (FormKeyDown); its × button hides it again.
    sPanel0->hide();

    // The product side.
    ProgramIcon = named<QLabel>(this, "ProgramIcon");
    ProgramIcon->setFixedSize(kLogoSize, kLogoSize);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProductName = named<QLabel>(this, "ProductName");
    ProductName->setText(u"TAVO"_s);
    ProductName->setAlignment(Qt::AlignCenter);
    QFont productFont = ProductName->font();
    productFont.setPointSize(22);
    productFont.setBold(true);
    productFont.setLetterSpacing(QFont::PercentageSpacing, 115);
    ProductName->setFont(productFont);
    ProductName->setStyleSheet(u"color: #0e3068;"_s);
    Version = named<QLabel>(this, "Version");
    Version->setAlignment(Qt::AlignCenter);
    lbl_footer = named<QLabel>(this, "lbl_footer");
    lbl_footer->setAlignment(Qt::AlignCenter);
    lbl_footer->setText(u"Sistem Pelaporan Debitur\nBank Perkreditan Rakyat"_s);
    QFont footerFont = lbl_footer->font();
    footerFont.setPointSizeF(footerFont.pointSizeF() * 0.85);
    lbl_footer->setFont(footerFont);
    lbl_footer->setStyleSheet(u"color: #33476b;"_s);

    // The fields.
    sPanel3 = named<QFrame>(this, "sPanel3");
    sPanel3->setFrameShape(QFrame::StyledPanel);
    sPanel3->setAutoFillBackground(true);
    QPalette panelPalette = sPanel3->palette();
    panelPalette.setColor(QPalette::Window, QColor(236, 243, 252));
    sPanel3->setPalette(panelPalette);
    lbl_user = named<QLabel>(sPanel3, "lbl_user");
    lbl_user->setText(u"User ID"_s);
    log_user = named<QLineEdit>(sPanel3, "log_user");
    platform::ui::setCharCase(log_user, platform::ui::CharCase::Lower);
    lbl_password = named<QLabel>(sPanel3, "lbl_password");
    lbl_password->setText(u"Password"_s);
    log_password = named<QLineEdit>(sPanel3, "log_password");
    log_password->setEchoMode(QLineEdit::Password);
    log_password->setToolTip(u"Password Case Sensitif"_s);
    lbl_db = named<QLabel>(sPanel3, "lbl_db");
    lbl_db->setText(u"Koneksi"_s);
    cb_db = named<QComboBox>(sPanel3, "cb_db");
    cb_db->setMinimumWidth(190);
    // Host and port are never typed here: showSelectedConnection fills them from the INI. They
    // still take part in the default-button test, and bt_okClick writes the host back to the INI.
    log_server = named<QLineEdit>(sPanel3, "log_server");
    log_server->setReadOnly(true);
    log_server->hide();
    log_port = named<QLineEdit>(sPanel3, "log_port");
    log_port->setReadOnly(true);
    log_port->hide();
    auto *fields = new QFormLayout(sPanel3);
    fields->setContentsMargins(14, 14, 14, 14);
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);
    fields->addRow(lbl_user, log_user);
    fields->addRow(lbl_password, log_password);
    fields->addRow(lbl_db, cb_db);

    const auto button = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *b = named<QPushButton>(this, name);
        b->setText(text);
        b->setToolTip(text);
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    bt_ok = button("bt_ok", u"Login"_s, QStyle::SP_DialogApplyButton);
    bt_cancel = button("bt_cancel", u"Cancel"_s, QStyle::SP_DialogCancelButton);
    bt_cek_update = button("bt_cek_update", u"Check Update"_s, QStyle::SP_BrowserReload);
    bt_config = button("bt_config", u"Setting"_s, QStyle::SP_FileDialogDetailedView);
    // Shown only after Ctrl+F6 (FormKeyDown).
    bt_config->hide();

    auto *product = new QVBoxLayout;
    product->setSpacing(4);
    product->addWidget(ProgramIcon, 0, Qt::AlignHCenter);
    product->addSpacing(4);
    product->addWidget(ProductName);
    product->addWidget(Version);
    product->addStretch();
    product->addSpacing(14);
    product->addWidget(lbl_footer);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_config);
    buttons->addWidget(bt_cek_update);
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);

    auto *form = new QVBoxLayout;
    auto *welcome = new QLabel(u"Silakan masuk dengan user dan password anda"_s, this);
    welcome->setStyleSheet(u"color: #0e3068;"_s);
    form->addWidget(welcome);
    form->addWidget(sPanel3);
    form->addStretch();
    form->addLayout(buttons);

    auto *body = new QHBoxLayout;
    body->setSpacing(20);
    body->addLayout(product);
    body->addLayout(form, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 14);
    layout->addWidget(sPanel0);
    layout->addLayout(body);
    // The window follows its contents: the hidden header and Setting button make it grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    sPanel3->setMinimumWidth(340);
    form->setSpacing(10);

    // Runs before the connects below, so the field texts it sets do not reach log_passwordChange.
    FormCreate();

    connect(cb_db, &QComboBox::currentIndexChanged, this, platform::ui::guard(this, &Tfr_LoginBPR::cb_dbChange));
    for (QLineEdit *edit : {log_server, log_port, log_user, log_password})
        connect(edit, &QLineEdit::textChanged, this, platform::ui::guard(this, &Tfr_LoginBPR::log_passwordChange));
    connect(bt_ok, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_LoginBPR::bt_okClick));
    connect(bt_cancel, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_LoginBPR::bt_cancelClick));
    connect(bt_cek_update, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_LoginBPR::bt_cek_updateClick));
    connect(bt_config, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_LoginBPR::bt_configClick));
    connect(sSpeedButton1, &QToolButton::clicked, this, platform::ui::guard(this, &Tfr_LoginBPR::sSpeedButton1Click));
    // Called once by hand to set the Login button's default state for the texts FormCreate already
    // put in.
    log_passwordChange();
}

void Tfr_LoginBPR::FormCreate()
{
    Tfr_template::FormCreate();

    Version->setText(u"Versi "_s + GetAppVersion());
    // The first logo file found decides the footer, in the same order as the logo choice below, so
    // kLogoZuvra wins when both exist. With neither file, the constructor's footer text stays.
    if (QFile::exists(AppPath + kLogoZuvra))
        lbl_footer->setText(u"Tavonesa Software\nPelaporan Debitur untuk BPR"_s);
    else if (QFile::exists(AppPath + kLogoBpr))
        lbl_footer->setText(u"Pelaporan Debitur\ndidukung oleh Tavonesa"_s);

    // The skin counts as active only when the INI holds exactly "1"; a missing key gives the
    // default "1".
    sSkinManager1.SkinName = IniReadString(IniFileName, kConfiguration, u"Skin"_s, u"WLM (internal)"_s);
    sSkinManager1.Active = IniReadString(IniFileName, kConfiguration, u"SkinAktif"_s, u"1"_s) == u"1"_s;

    // true: this is the only call that erases unnamed sections and retired keys.
    rebuildConnectionList(true);
    FailedLoginCount.clear();

    QPixmap logo;
    if (QFile::exists(AppPath + kLogoZuvra))
        logo = logoFrom(AppPath + kLogoZuvra);
    else if (QFile::exists(AppPath + kLogoBpr))
        logo = logoFrom(AppPath + kLogoBpr);
    // No file, or a file that could not be read, gives the drawn tile.
    ProgramIcon->setPixmap(logo.isNull() ? defaultLogo(kLogoSize) : logo);

    const QString title = platform::ui::applicationTitle() + u" Ver."_s + GetAppVersion();
    platform::ui::setApplicationTitle(title);
    setWindowTitle(title);

    // Records where the program runs from, on every start.
    IniWriteString(IniFileName, kConfiguration, u"Location"_s, AppPath);
    ReadGridColours();

    // The data module is made once, owned by the application so it outlives this form. It must
    // exist before the MonitorDB line below and before any login step uses dm_bpr1.
    if (!platform::ui::findInstance(u"dm_bpr1"_s))
        new Tdm_bpr1(qApp);
    if (IniReadString(IniFileName, kConfiguration, u"MonitorDB"_s, u"0"_s) == u"1"_s)
        dm_bpr1->setMonitorActive(true);
}

void Tfr_LoginBPR::rebuildConnectionList(bool atStartUp)
{
    // Read before the start-up clean-up. A blank value keeps the first entry; anything that is not
    // a number in range is handled below.
    const QString stored = TrimText(IniReadString(IniFileName, kConfiguration, u"KoneksiDefault"_s, u"0"_s)).toLower();

    if (atStartUp) {
        for (int n = 1; n <= kMaxConnectionSections; ++n) {
            // Section names are zero-based while n counts from 1. The first section is kept even
            // without a Name, and only the sections after it are erased when nameless.
            const QString s = ConnectionSection(n - 1);
            if (n > 1 && IniReadString(IniFileName, s, u"Name"_s, QString()).isEmpty())
                IniEraseSection(IniFileName, s);
            for (const QString &key : {u"DbKWEN"_s, u"DbKWEN_SYS"_s, u"ZEPH_SYS"_s})
                IniDeleteKey(IniFileName, s, key);
        }
        for (const QString &key : {u"DbKWEN"_s, u"DbKWEN_SYS"_s, u"ZEPH_SYS"_s, u"DatabaseName"_s, u"Host"_s})
            IniDeleteKey(IniFileName, kConfiguration, key);
        IniEraseSection(IniFileName, u"SID"_s);
    }

    // Clearing and refilling would otherwise fire cb_dbChange for every intermediate index; the
    // fields are filled once, at the end.
    const QSignalBlocker block(cb_db);
    cb_db->clear();
    cb_db->addItems(ConnectionNames(kMaxConnectionSections));
    cb_db->setCurrentIndex(0);
    if (!IsBlank(stored)) {
        // Out-of-range or unreadable values keep index 0. For example, "5" with three entries, or
        // "abc" (which gives -1), leave the first connection selected.
        const int position = platform::os::toIntDef(stored, -1);
        if (position >= 0 && position < cb_db->count())
            cb_db->setCurrentIndex(position);
    }
    showSelectedConnection();
}

// The combo index is also the section index, so the list order must match ConnectionSection.
// Missing keys give localhost, MySQL's usual port 3306, and the operating-system user name.
void Tfr_LoginBPR::showSelectedConnection()
{
    const QString s = ConnectionSection(cb_db->currentIndex());
    log_server->setText(IniReadString(IniFileName, s, u"Host"_s, u"localhost"_s));
    log_port->setText(IniReadString(IniFileName, s, u"Port"_s, u"3306"_s));
    log_user->setText(IniReadString(IniFileName, s, u"User"_s, GetWindowsUser()));
}

void Tfr_LoginBPR::FormActivate()
{
    Tfr_template::FormActivate();
    // The user field is normally pre-filled from the INI, so focus usually lands on the password.
    // The user field gets it only when the password is not empty but the user is.
    if (log_password->text().isEmpty())
        log_password->setFocus();
    else if (log_user->text().isEmpty())
        log_user->setFocus();
}

// Closing this form ends the program, whether the close comes from Cancel, a declined date dialog
// or the end of finishLogin.
void Tfr_LoginBPR::FormClose(TCloseAction &Action)
{
    Tfr_template::FormClose(Action);
    terminateProgram();
}

void Tfr_LoginBPR::terminateProgram()
{
    // Read by callers through programEnded() while the quit is still pending.
    m_programEnded = true;
    // Queued: the running handler finishes first, then the message loop ends.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void Tfr_LoginBPR::FormKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // Only Control is tested, so Ctrl+Shift+F6 toggles as well. Handled keys are zeroed; any other
    // key is left as it came.
    if (!Shift.testFlag(Qt::ControlModifier))
        return;
    if (Key == Qt::Key_F6) {
        bt_config->setVisible(bt_config->isHidden());
        Key = 0;
    } else if (Key == Qt::Key_F3) {
        sPanel0->setVisible(sPanel0->isHidden());
        Key = 0;
    }
}

void Tfr_LoginBPR::sSpeedButton1Click()
{
    sPanel0->hide();
}

void Tfr_LoginBPR::cb_dbChange()
{
    showSelectedConnection();
}

void Tfr_LoginBPR::log_passwordChange()
{
    // Login becomes the default (Enter) button only when all four fields are non-blank; this runs
    // on every text change of any of them.
    bt_ok->setDefault(!IsBlank(log_server->text()) && !IsBlank(log_port->text()) && !IsBlank(log_user->text())
                      && !IsBlank(log_password->text()));
}

void Tfr_LoginBPR::bt_cancelClick()
{
    close();
}

bool Tfr_LoginBPR::connectDatabase(bool detailed)
{
    // m_connectedIndex starts at -1, so the first attempt never closes anything. A repeat attempt
    // on the same connection reuses the open link.
    platform::db::Connection &con = dm_bpr1->MyCon2;
    // Still connected from an earlier attempt through another stored connection: that server
    // is not the one chosen now.
    if (con.connected() && m_connectedIndex != ConnectionIndex)
        con.close();
    try {
        if (!con.connected())
            con.open();
    } catch (const platform::db::DbError &e) {
        // The server's or the client library's own words say which it was: a server down, a
        // password refused, a database that does not exist.
        showConnectFailure((detailed ? u"Maaf, tidak dapat terhubung ke database !\n"_s
                                           u"Periksa kembali seting user dan password database anda !"_s
                                     : u"Maaf, tidak dapat terhubung ke database !"_s)
                           + u'\n' + e.message());
        return false;
    }
    // Covers an open() that returned without raising DbError yet left no connection.
    if (!con.connected()) {
        showConnectFailure(u"Maaf, tidak dapat terhubung ke database !"_s);
        return false;
    }
    // Recorded only on success, so a failed attempt forces a fresh open next time.
    m_connectedIndex = ConnectionIndex;
    return true;
}

void Tfr_LoginBPR::bt_okClick()
{
    // A blank password needs a yes to the question; a no returns with nothing changed.
    if (IsBlank(log_password->text()) && !ShowMsg(3, u"Password masih kosong, lanjutkan ?"_s))
        return;

    const int p = cb_db->currentIndex();
    const QString s = ConnectionSection(p);
    // Set before connectDatabase, which compares it with the last connected index to decide
    // whether to reconnect.
    ConnectionIndex = p;
    DatabaseName = IniReadString(IniFileName, s, u"DatabaseName"_s, u"zuv_online"_s);
    DatabaseTemp = IniReadString(IniFileName, s, u"DatabaseTemp"_s, u"test"_s);
    if (!connectDatabase(true))
        return;

    LoginUser = TrimText(log_user->text());
    // The host is written back to the section only for connections marked Online "Y".
    if (IniReadString(IniFileName, s, u"Online"_s, u"N"_s) == u"Y"_s)
        IniWriteString(IniFileName, s, u"Host"_s, log_server->text());
    // Later SQL that names no database, and stored functions, resolve in the chosen database.
    dm_bpr1->MyCon2.setCurrentDatabase(DatabaseName);

    // These INI writes happen once the connection succeeds, before the user name or password is
    // checked.
    IniWriteString(IniFileName, kConfiguration, u"User"_s, log_user->text());
    IniWriteString(IniFileName, kConfiguration, u"Host"_s, log_server->text());
    LastVersion = GetAppVersion();
    IniWriteString(IniFileName, kConfiguration, u"Version"_s, LastVersion);
    IniWriteString(IniFileName, kConfiguration, u"KoneksiDefault"_s, QString::number(p));
    IniWriteString(IniFileName, s, u"User"_s, log_user->text());

    // The trimmed password is compared as its MD5 hex digest. Only a count of exactly "1" is
    // right, so no row, or two rows with the same user and hash, count as wrong.
    const QString hash = Md5Hex(TrimText(log_password->text()));
    const bool passwordRight = QueryValue(u"SELECT COUNT(*) AS hasil FROM "_s + DatabaseName + u".user WHERE user="_s
                                          + quoted(LoginUser) + u" AND password="_s + quoted(hash))
                            == u"1"_s;

    platform::db::Query &user = dm_bpr1->MyQueryTemp;
    user.close();
    user.setSql(u"SELECT user_id, password, nama, level, kd_cabang, flg_block, tgl_expired, initial,    user_id_induk, "
                u"reg_id_gcm, email, kode_perk_kas, kode_perk_kas_utama FROM "_s
                + DatabaseName + u".user "_s + u"WHERE user="_s + quoted(LoginUser));
    user.open();
    // An unknown user name ends the program rather than allowing another try.
    if (user.isEmpty()) {
        ShowMsg(2, u"Maaf User Name tidak ditemukan...!"_s);
        terminateProgram();
        return;
    }

    LoginUserId = user.fieldByName(u"user_id"_s).asString();
    UserOffice = user.fieldByName(u"kd_cabang"_s).asString();
    // The branch code comes from the user's office and is needed by LastEodDate below.
    BranchCode = QueryValue(u"SELECT kode_cabang FROM "_s + DatabaseName + u".app_kode_kantor "_s
                            + u"WHERE kode_kantor="_s + quoted(UserOffice));

    if (user.fieldByName(u"flg_block"_s).asString() == u"Y"_s) {
        ShowMsg(2, u"Maaf, User anda sudah di Blokir, \nanda tidak berhak menggunakan Aplikasi ini...!"_s);
        terminateProgram();
        return;
    }

    // The expiry is judged on the day after the branch's last daily closing, before the user
    // has confirmed any working date.
    SystemDate = LastEodDate(BranchCode).addDays(1);
    // Example: if the branch last closed the day before tgl_expired, the working date equals
    // tgl_expired and the user is refused.
    if (SystemDate >= user.fieldByName(u"tgl_expired"_s).asDate()) {
        ShowMsg(2, u"Maaf, User anda telah expired, \nanda tidak berhak lagi menggunakan Aplikasi ini...!"_s);
        terminateProgram();
        return;
    }

    ReadParameter(u"OTORISASI_ANDROID"_s, u"TIDAK"_s);

    // Checked after the block and expiry tests, so a blocked or expired user is refused without
    // adding to the wrong-password count.
    if (!passwordRight) {
        wrongPassword();
        return;
    }

    auto *dateDialog = new Tfr_GetSystemDate(this);
    dateDialog->ShowModal();
    // Tag 2 is the only result that continues. The dialog is deleted after its Tag is read, and
    // any other result closes the form and so ends the program.
    const int tag = dateDialog->Tag;
    delete dateDialog;
    if (tag != 2) {
        close();
        return;
    }
    finishLogin();
}

void Tfr_LoginBPR::wrongPassword()
{
    // Wrong passwords count per user name: a colleague's typing must not block the administrator.
    const quint8 count = ++FailedLoginCount[LoginUser.toLower()];
    // Both fields are cleared, so each retry needs the user name typed again.
    log_user->clear();
    log_password->clear();
    QString message = u"Maaf, user dan password yang anda masukkan salah...!\n"
                      u"Periksa kembali penulisan user dan password anda !\n"_s;
    // Trace: the first failure gives the plain message and a log line "ke : 1"; the second adds
    // the warning; the third sets flg_block and ends the program.
    if (count == 2)
        message += u"Anda sudah melakukan kesalahan 2 kali...\nUntuk ke 3 kali User ID anda akan kami block...\n"
                   u"Terima kasih..."_s;

    if (count >= 3) {
        // ExecSqlLogged reports whether the update ran, and the message and the log line follow
        // that result.
        const bool blocked = ExecSqlLogged(u"UPDATE "_s + DatabaseName + u".user "_s + u"SET flg_block = \"Y\" "_s
                                           + u"WHERE user="_s + quoted(LoginUser));
        if (blocked) {
            message = u"Maaf User ID anda kami block...!\nKejadian ini telah kami catat di log\n"
                      u"Harap hubungi Administrator\nTerima kasih..."_s;
            WriteUserLog(u"fr_LoginBPR"_s, true, u"Login Failed > 2, Block User : "_s + LoginUser + loginDetails());
        } else {
            // The user stays unblocked: saying otherwise would hide that the lock did not hold.
            message = u"Maaf, user dan password yang anda masukkan salah 3 kali...!\n"_s
                    + RefusalText(u"User ID "_s + LoginUser, u"di-block"_s) + u"\nHarap hubungi Administrator"_s;
            WriteUserLog(u"fr_LoginBPR"_s, true, u"Login Failed > 2, Block User Gagal : "_s + LoginUser + loginDetails());
        }
        ShowMsg(2, message);
        terminateProgram();
        return;
    }

    WriteUserLog(u"fr_LoginBPR"_s, true,
                 u"Login Failed, ke : "_s + QString::number(count) + u" : "_s + LoginUser + loginDetails());
    ShowMsg(2, message);
    log_password->setFocus();
}

void Tfr_LoginBPR::finishLogin()
{
    // Reset first so an earlier login's value cannot remain. It stays null when no password row
    // reaches the working date.
    PasswordExpiry = QDate();
    const QString expiry = QueryValue(u"select tgl_expired from "_s + DatabaseName + u".user_password where "_s
                                      + u"user="_s + quoted(LoginUser) + u" and tgl_expired>="_s + SqlDate(SystemDate));
    if (!expiry.isEmpty())
        PasswordExpiry = QDate::fromString(expiry, u"MM/dd/yyyy"_s);

    if (ReadParameter(u"LOCK_SYSTEM"_s, u"TIDAK"_s) == u"YA"_s) {
        ShowMsg(2, u"Maaf, Untuk sementara system tidak dapat diakses...!\n"_s
                       + ReadParameter(u"LOCK_SYSTEM_MESSAGE"_s, u"Sedang Proses Maintenance Database"_s));
        // A non-administrator returns here with the login form still open and visible.
        if (!IsAdminUser(LoginUser))
            return;
        // The administrator goes on either way; the other users stay out until the lock is off.
        if (ShowMsg(3, u"Non Aktifkan LOCK SYSTEM Sekarang ?"_s) && !WriteParameter(u"LOCK_SYSTEM"_s, u"TIDAK"_s))
            ShowRefusedMsg(u"LOCK SYSTEM"_s, u"dinonaktifkan"_s);
    }

    MainReportHooks &hooks = mainReportHooks();
    // When the program is older than the stored version, an update-mode main window runs the
    // updater hook, is deleted, and the login stops.
    if (ReadParameter(u"CEK_LAST_VERSION_TAVO"_s, u"YA"_s) == u"YA"_s) {
        LastVersion = ReadParameter(u"LAST_VERSION_TAVO"_s, u"1.0.0.0"_s);
        if (CompareVersions(GetAppVersion(), LastVersion) < 0) {
            ShowMsg(2, u"Harap Update System ke Versi "_s + LastVersion + u"...!"_s);
            Tfr_template *main = createMainWindow(MainWindowUse::UpdateRun);
            if (main && hooks.runUpdater)
                hooks.runUpdater(main);
            delete main;
            return;
        }
    }
    // With the check off, LastVersion still equals the program version written in bt_okClick, so
    // nothing is written. With the check on, a newer program raises the stored version to its own.
    if (CompareVersions(GetAppVersion(), LastVersion) > 0)
        WriteParameter(u"LAST_VERSION_TAVO"_s, GetAppVersion());

    ReadParameter(u"MAX_LIMIT_ROW"_s, u"25"_s);
    // Marks the user's row with flag 1 and the local IP, matched by user_id rather than by name.
    ExecSqlLogged(u"update "_s + DatabaseName + u".user "_s + u" set flag=1, ip_address="_s + quoted(GetLocalIP())
                  + u" where user_id="_s + quoted(LoginUserId));

    platform::db::Query &setup = dm_bpr1->MyQueryTemp;
    setup.close();
    // Empty parts are left out: with telp empty and fax "123", telp_fax is ", Fax. 123"; with both
    // empty it is "".
    setup.setSql(u"SELECT nama, alamat, kota,  CONCAT(if(telp=\"\",\"\",concat(\"Telp. \",telp)), "
                 u"if(fax=\"\",\"\",concat(\", Fax. \",fax))) AS telp_fax FROM "_s
                 + DatabaseName + u".setup LIMIT 1"_s);
    setup.open();
    // With no setup row, the company globals keep whatever values they held.
    if (!setup.isEmpty()) {
        CompanyName = setup.fieldByName(u"nama"_s).asString();
        CompanyAddress = setup.fieldByName(u"alamat"_s).asString();
        CompanyCity = setup.fieldByName(u"kota"_s).asString();
        CompanyPhone = setup.fieldByName(u"telp_fax"_s).asString();
    }
    setup.close();

    log_password->clear();
    hide();
    WriteUserLog(u"fr_LoginBPR"_s, true, u"Login Sukses : "_s + LoginUser + loginDetails());
    // Fields and buttons stay disabled while the main window runs, since this form only waits for
    // it.
    sPanel3->setEnabled(false);
    bt_ok->setEnabled(false);
    bt_cancel->setEnabled(false);

    Tfr_template *main = createMainWindow(MainWindowUse::Work);
    if (main) {
        main->setWindowTitle(platform::ui::applicationTitle() + u" - "_s + CompanyName + u" ("_s + DatabaseName
                             + u")"_s);
        // Blocks until the main window closes; the window is then deleted here.
        main->ShowModal();
        delete main;
    }

    // The skin settings are saved only after a session that reached the main window.
    IniWriteString(IniFileName, kConfiguration, u"Skin"_s, sSkinManager1.SkinName);
    IniWriteString(IniFileName, kConfiguration, u"SkinAktif"_s, sSkinManager1.Active ? u"1"_s : u"0"_s);
    close();
}

Tfr_template *Tfr_LoginBPR::createMainWindow(MainWindowUse use)
{
    // delete on a null pointer does nothing, so this is harmless when no such window exists.
    delete platform::ui::findInstance<Tfr_template>(u"fr_TAVO"_s);
    const MainReportHooks &hooks = mainReportHooks();
    // Gives null when no create hook is registered; both callers check for that.
    return hooks.create ? hooks.create(use) : nullptr;
}

void Tfr_LoginBPR::bt_cek_updateClick()
{
    const int p = cb_db->currentIndex();
    // A placeholder user name, since no one has logged in yet.
    LoginUser = u"x"_s;
    ConnectionIndex = p;
    DatabaseName = IniReadString(IniFileName, ConnectionSection(p), u"DatabaseName"_s, u"zuv_online"_s);
    // false gives the short failure message without the user-and-password hint. The current
    // database is not switched here.
    if (!connectDatabase(false))
        return;
    if (const MainReportHooks &hooks = mainReportHooks(); hooks.checkUpdate)
        hooks.checkUpdate();
}

void Tfr_LoginBPR::bt_configClick()
{
    // A settings dialog that is already open is not opened twice.
    if (!platform::ui::findInstance(u"fr_ProgramSetting"_s)) {
        auto *settings = new Tfr_ProgramSetting(this);
        settings->ShowModal();
        delete settings;
    }
    // Runs in both cases, without the start-up clean-up, re-reading KoneksiDefault and the stored
    // connections.
    rebuildConnectionList(false);
}
