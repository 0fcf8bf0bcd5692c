/*
 * A settings window over the program INI for the grid colours, the update names and the list of
 * stored database connections. The constructor builds the widgets, FormCreate fills them from the
 * colour globals and the INI, and only then are the list and buttons connected. Choosing a list
 * entry shows, read-only, the section at that same position. New and Edit open the connection
 * editor and write its fields into that section, Delete shifts the later sections up, and Save
 * writes the Configuration keys and the local update control file. Each batch of writes goes
 * through IniWrites, so the user hears when the file refused them, and the list changes only once
 * the file has taken them.
 */
#include "ProgramSetting.h"

#include "DbRoutines.h"
#include "ErrorMessages.h"
#include "MyZepLib.h"
#include "ProgramIni.h"
#include "SettingKoneksi.h"
#include "ZephmarkVAR.h"

#include "platform/ini/IniFile.h"
#include "platform/os/Convert.h"
#include "platform/ui/ColorBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;
using platform::ui::ColorBox;
using platform::ui::named;

namespace {

const QString kConfiguration = u"Configuration"_s;

// The order of kColourKeys matches the box arrays in the constructor, FormCreate and bt_okClick,
// which pair entries by index. Each fallback repeats the default ReadGridColours uses for the same
// key.
struct ColourKey
{
    const char *name;
    const char16_t *label;
    const char16_t *fallback;
};

// The colour keys of the program INI, with the labels the window shows them under.
constexpr ColourKey kColourKeys[] = {
    {"ColorGridOddFront", u"Font Baris Ganjil", u"0"},
    {"ColorGridOddBg", u"Latar Baris Ganjil", u"15780518"},
    {"ColorGridSelectedFront", u"Font Baris Terpilih", u"16777215"},
    {"ColorGridSelectedBg", u"Latar Baris Terpilih", u"16711680"},
    {"ColorGridMinFront", u"Font Nilai Minus", u"32768"},
    {"ColorGridMaxFront", u"Font Nilai Maksimum", u"255"},
};

// The colour lists' entries in the users' words, each by the colour value it lists.
const QString kOtherColour = u"Warna Lain..."_s;
const QList<ColorBox::ColorName> kColourNames = {
    {0x000000, u"Hitam"_s},            {0x000080, u"Merah Marun"_s},
    {0x008000, u"Hijau"_s},            {0x008080, u"Hijau Zaitun"_s},
    {0x800000, u"Biru Dongker"_s},     {0x800080, u"Ungu"_s},
    {0x808000, u"Hijau Toska"_s},      {0x808080, u"Abu-abu"_s},
    {0xC0C0C0, u"Perak"_s},            {0x0000FF, u"Merah"_s},
    {0x00FF00, u"Hijau Muda"_s},       {0x00FFFF, u"Kuning"_s},
    {0xFF0000, u"Biru"_s},             {0xFF00FF, u"Merah Muda Keunguan"_s},
    {0xFFFF00, u"Biru Muda"_s},        {0xFFFFFF, u"Putih"_s},
    {0xC0DCC0, u"Hijau Pucat"_s},      {0xF0CAA6, u"Biru Langit"_s},
    {0xF0FBFF, u"Krem"_s},             {0xA4A0A0, u"Abu-abu Sedang"_s},
};

QString keyName(const ColourKey &k)
{
    return QString::fromLatin1(k.name);
}

// Keys written into one INI file, remembering whether each write landed: the INI routines give
// False for a file they cannot read or write back, and what the user meant to keep is then not
// kept.
class IniWrites
{
public:
    explicit IniWrites(QString fileName) : m_fileName(std::move(fileName)) {}
    // A failed write does not stop the ones after it: every key is still tried, and only the first
    // failure's error number is kept for the message.
    void operator()(const QString &section, const QString &key, const QString &value)
    {
        int error = 0;
        if (platform::ini::writeString(m_fileName, section, key, value, &error))
            return;
        m_written = false;
        if (!m_error)
            m_error = error;
    }
    // True when every write landed; otherwise the user hears that `what` was not kept, and why
    // when the system said (a full disk).
    bool confirm(const QString &what) const
    {
        // m_error stays 0 when the system gave no number, and the message then carries no reason.
        if (!m_written)
            ShowRefusedMsg(what, u"disimpan ke file "_s + QDir::toNativeSeparators(m_fileName), {}, RefusalLog::None,
                           m_error ? SystemErrorText(m_error) : QString());
        return m_written;
    }

private:
    QString m_fileName;
    // Starts true, so an IniWrites that wrote nothing confirms without a message.
    bool m_written = true;
    int m_error = 0; // the system's error number of the first write that failed
};

} // namespace

Tfr_ProgramSetting::Tfr_ProgramSetting(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_ProgramSetting"_s);
    setWindowTitle(u"Program Setting"_s);

    auto *colours = new QGroupBox(u"Warna Grid"_s, this);
    auto *colourForm = new QFormLayout(colours);
    ColorBox **boxes[] = {&ColorGridOddFront, &ColorGridOddBg, &ColorGridSelectedFront, &ColorGridSelectedBg,
                          &ColorGridMinFront, &ColorGridMaxFront};
    // Fills the member colour boxes, which share their names with the colour globals, in
    // kColourKeys order; each row takes its key's label.
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = named<ColorBox>(colours, kColourKeys[i].name);
        (*boxes[i])->setNames(kOtherColour, kColourNames);
        colourForm->addRow(QString::fromUtf16(kColourKeys[i].label), *boxes[i]);
    }
    ColorGridRow = named<QLineEdit>(colours, "ColorGridRow");
    ColorGridRow->setMaximumWidth(60);
    // The filter lets eventFilter vet each typed character through ColorGridRowKeyPress.
    ColorGridRow->installEventFilter(this);
    colourForm->addRow(u"Interval Baris"_s, ColorGridRow);

    auto *update = new QGroupBox(u"Update"_s, this);
    auto *updateForm = new QFormLayout(update);
    const auto edit = [this](QWidget *parent, const char *name) { return named<QLineEdit>(parent, name); };
    nm_versi = edit(update, "nm_versi");
    // Read-only because it shows GetAppVersion, and Save writes it into the update control file as
    // Version.
    nm_versi->setReadOnly(true);
    nm_domain = edit(update, "nm_domain");
    nm_file_setup = edit(update, "nm_file_setup");
    nm_ip_sms = edit(update, "nm_ip_sms");
    for (QLineEdit *e : {nm_versi, nm_domain, nm_file_setup, nm_ip_sms})
        e->setMinimumWidth(210);
    updateForm->addRow(u"Sendaria Version "_s, nm_versi);
    updateForm->addRow(u"Nama Domain Update"_s, nm_domain);
    updateForm->addRow(u"Nama File Setup"_s, nm_file_setup);
    updateForm->addRow(u"IP SMS Center"_s, nm_ip_sms);

    auto *connections = new QGroupBox(u"Koneksi Database"_s, this);
    auto *connectionForm = new QFormLayout(connections);
    cb_backup_db = named<QComboBox>(connections, "cb_backup_db");
    cb_backup_db->setToolTip(u"Nama Koneksi"_s);
    platform::ui::setCharCase(cb_backup_db, platform::ui::CharCase::Upper);
    connectionForm->addRow(u"Koneksi"_s, cb_backup_db);
    // These fields only mirror the chosen section; they change through New and Edit, which write
    // the INI first.
    const auto shown = [&](const char *name, const QString &label) {
        QLineEdit *e = edit(connections, name);
        e->setReadOnly(true);
        connectionForm->addRow(label, e);
        return e;
    };
    con_host = shown("con_host", u"Host Server"_s);
    con_port = shown("con_port", u"Port"_s);
    con_db = shown("con_db", u"Database Tavo"_s);
    con_db_report = shown("con_db_report", u"Database Core"_s);
    con_host_id = shown("con_host_id", u"Host ID"_s);
    con_ip_vpn = shown("con_ip_vpn", u"Host IP VPN"_s);
    bt_new = named<QPushButton>(connections, "bt_new");
    bt_new->setText(u"New"_s);
    bt_edit = named<QPushButton>(connections, "bt_edit");
    bt_edit->setText(u"Edit"_s);
    bt_delete = named<QPushButton>(connections, "bt_delete");
    bt_delete->setText(u"Delete"_s);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(bt_new);
    listButtons->addWidget(bt_edit);
    listButtons->addWidget(bt_delete);
    connectionForm->addRow(QString(), listButtons);

    bt_ok = named<QPushButton>(this, "bt_ok");
    bt_ok->setText(u"Save"_s);
    bt_cancel = named<QPushButton>(this, "bt_cancel");
    bt_cancel->setText(u"Cancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);

    auto *left = new QVBoxLayout;
    left->addWidget(colours);
    left->addWidget(update);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(connections, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(body);
    layout->addLayout(buttons);
    connections->setMinimumWidth(380);
    // The window keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // FormCreate runs before the connects below, so filling the list calls cb_backup_dbChange
    // once, directly, and no handler fires early.
    FormCreate();

    connect(cb_backup_db, &QComboBox::currentIndexChanged, this,
            platform::ui::guard(this, &Tfr_ProgramSetting::cb_backup_dbChange));
    connect(bt_new, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_ProgramSetting::bt_newClick));
    connect(bt_edit, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_ProgramSetting::bt_editClick));
    connect(bt_delete, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_ProgramSetting::bt_deleteClick));
    connect(bt_ok, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_ProgramSetting::bt_okClick));
    connect(bt_cancel, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_ProgramSetting::bt_cancelClick));
}

void Tfr_ProgramSetting::FormCreate()
{
    Tfr_template::FormCreate();

    // The ::-qualified names are the colour text globals; the unqualified names are this window's
    // colour boxes of the same names.
    const QString *values[] = {&::ColorGridOddFront,  &::ColorGridOddBg,    &::ColorGridSelectedFront,
                               &::ColorGridSelectedBg, &::ColorGridMinFront, &::ColorGridMaxFront};
    ColorBox *boxes[] = {ColorGridOddFront, ColorGridOddBg, ColorGridSelectedFront, ColorGridSelectedBg,
                         ColorGridMinFront, ColorGridMaxFront};
    // A colour that is no number shows its default, so this window can put it right.
    for (int i = 0; i < 6; ++i)
        boxes[i]->setColorValue(
            platform::os::toIntDef(*values[i], platform::os::toInt(QString::fromUtf16(kColourKeys[i].fallback))));
    // The row interval is shown as stored, with no number check.
    ColorGridRow->setText(::ColorGridRow);

    nm_versi->setText(GetAppVersion());
    nm_domain->setText(IniReadString(IniFileName, kConfiguration, u"WebHost"_s, QString()));
    nm_file_setup->setText(IniReadString(IniFileName, kConfiguration, u"FileSetup"_s, u"SendariaOnlineSetup.zip"_s));
    nm_ip_sms->setText(IniReadString(IniFileName, kConfiguration, u"ServerPusat"_s, QString()));

    // clear, addItems and setCurrentIndex may each emit currentIndexChanged; with the signals
    // blocked, the read-only fields are filled once by the direct call below.
    const QSignalBlocker block(cb_backup_db);
    cb_backup_db->clear();
    // maxKoneksi raises StoredValueError when MaxKoneksi is no number, and the window is then not
    // filled past this point.
    cb_backup_db->addItems(ConnectionNames(maxKoneksi()));
    cb_backup_db->setCurrentIndex(0);
    cb_backup_dbChange();
}

int Tfr_ProgramSetting::maxKoneksi() const
{
    // MaxKoneksi defaults to 5 when it is missing or empty; StoredInt turns other text into a
    // number or raises with the key's name and the remedy.
    return StoredInt(IniReadString(IniFileName, kConfiguration, u"MaxKoneksi"_s, u"5"_s),
                     IniKeyName(IniFileName, kConfiguration, u"MaxKoneksi"_s),
                     u"Isi dengan jumlah koneksi yang ditampilkan, angka saja, misalnya 5"_s);
}

void Tfr_ProgramSetting::cb_backup_dbChange()
{
    // List position and section number correspond because ConnectionNames ends at the first gap,
    // so position 2 reads KONEKSI_03.
    const QString s = ConnectionSection(cb_backup_db->currentIndex());
    // These defaults stand in for missing or empty keys and match the ones a new connection starts
    // with in editConnection.
    con_host->setText(IniReadString(IniFileName, s, u"Host"_s, u"localhost"_s));
    con_port->setText(IniReadString(IniFileName, s, u"Port"_s, u"3306"_s));
    con_db->setText(IniReadString(IniFileName, s, u"DatabaseName"_s, u"zuv_online"_s));
    con_db_report->setText(IniReadString(IniFileName, s, u"DatabaseCore"_s, QString()));
    con_host_id->setText(IniReadString(IniFileName, s, u"Id"_s, u"HO"_s));
    con_ip_vpn->setText(IniReadString(IniFileName, s, u"HostVPN"_s, QString()));
}

bool Tfr_ProgramSetting::editConnection(const QString &section, bool newSection)
{
    const auto stored = [&](const QString &key, const QString &fallback) {
        // Only a new section gets the defaults; an existing one shows a missing key as empty, so
        // saving adds no value the section never held.
        return IniReadString(IniFileName, section, key, newSection ? fallback : QString());
    };
    // The editor is parented to this window but is deleted right after its modal run, once its
    // fields have been read.
    auto *editor = new Tfr_SettingKoneksi(this);
    editor->EditedSection = section;
    editor->con_name->setText(stored(u"Name"_s, u"new connection"_s));
    editor->db_host->setText(stored(u"Host"_s, u"localhost"_s));
    editor->db_port->setText(stored(u"Port"_s, u"3306"_s));
    // The user name and password are never shown; the editor starts with both empty.
    editor->db_username->clear();
    editor->db_password->clear();
    editor->db_name_tavo->setText(stored(u"DatabaseName"_s, u"zuv_online"_s));
    editor->db_name_core->setText(stored(u"DatabaseCore"_s, QString()));
    editor->db_host_id->setText(stored(u"Id"_s, u"HO"_s));
    editor->db_ip_vpn->setText(stored(u"HostVPN"_s, QString()));
    editor->chk_online->setChecked(IniReadString(IniFileName, section, u"Online"_s, QString()) == u"Y"_s);
    // Tag is reset so that only the editor's own confirmation, Tag 2, counts as saving.
    editor->Tag = 0;
    editor->ShowModal();

    bool confirmed = editor->Tag == 2;
    if (confirmed) {
        IniWrites ini(IniFileName);
        const auto write = [&](const QString &key, const QString &value) { ini(section, key, value); };
        write(u"Name"_s, editor->con_name->text());
        write(u"Host"_s, editor->db_host->text());
        write(u"Port"_s, editor->db_port->text());
        // Left empty when editing, the stored user name and password stay.
        if (newSection || !IsBlank(editor->db_username->text()))
            write(u"UserName"_s, EncryptText(editor->db_username->text()));
        // A blank password is never written, for a new section as for an existing one, so the
        // stored password is either kept or stays absent.
        if (!IsBlank(editor->db_password->text()))
            write(u"Password"_s, EncryptText(editor->db_password->text()));
        write(u"DatabaseName"_s, editor->db_name_tavo->text());
        write(u"DatabaseCore"_s, editor->db_name_core->text());
        write(u"Id"_s, editor->db_host_id->text());
        write(u"HostVPN"_s, editor->db_ip_vpn->text());
        write(u"Online"_s, editor->chk_online->isChecked() ? u"Y"_s : u"N"_s);
        // The list shows what the file holds.
        confirmed = ini.confirm(u"Koneksi "_s + editor->con_name->text());
    }
    // Deleted only after every field has been read, including the name used in the refusal
    // message.
    delete editor;
    return confirmed;
}

void Tfr_ProgramSetting::bt_newClick()
{
    // The new connection goes to the section just after the last listed one: with three entries,
    // that is position 3 and KONEKSI_04.
    const int position = cb_backup_db->count();
    const QString section = ConnectionSection(position);
    if (!editConnection(section, true))
        return;
    // The entry shows the Name read back from the file, the same text FormCreate would list.
    cb_backup_db->insertItem(position, IniReadString(IniFileName, section, u"Name"_s, QString()));
    cb_backup_db->setCurrentIndex(position);
    cb_backup_dbChange();
}

void Tfr_ProgramSetting::bt_editClick()
{
    const int position = cb_backup_db->currentIndex();
    // The index is -1 when the list is empty.
    if (position < 0)
        return;
    const QString section = ConnectionSection(position);
    if (!editConnection(section, false))
        return;
    cb_backup_db->setItemText(position, IniReadString(IniFileName, section, u"Name"_s, QString()));
    cb_backup_dbChange();
}

void Tfr_ProgramSetting::bt_deleteClick()
{
    const int i = cb_backup_db->currentIndex();
    if (i < 0)
        return;
    // Read before the question, so an unusable MaxKoneksi raises before anything is asked or
    // written.
    const int max = maxKoneksi();
    if (!ShowMsg(3, u"Yakin menghapus koneksi "_s + cb_backup_db->currentText() + u" ?"_s))
        return;

    // Every later section moves up one, so the numbering stays without a gap.
    IniWrites ini(IniFileName);
    // Ascending order reads each source before a later step overwrites it. Deleting position 1
    // with max 5 copies KONEKSI_03 to 02, 04 to 03, 05 to 04 and 06 to 05.
    for (int s = i + 1; s <= max; ++s) {
        const QString target = ConnectionSection(s - 1);
        const QString source = ConnectionSection(s);
        for (const QString &key : ConnectionKeys())
            ini(target, key, IniReadString(IniFileName, source, key, QString()));
    }
    // Writing empty values makes each key of the last section read as missing, since IniReadString
    // treats an empty value as absent.
    for (const QString &key : ConnectionKeys())
        ini(ConnectionSection(kMaxConnectionSections - 1), key, QString());
    // The login's default is a list position: it follows its connection up the list, or goes to
    // the first when that connection itself is deleted, so the login does not silently offer
    // another server and user.
    const int stored = platform::os::toIntDef(
        TrimText(IniReadString(IniFileName, kConfiguration, u"KoneksiDefault"_s, u"0"_s)), -1);
    // When position 1 is deleted, a default of 3 becomes 2, 1 becomes 0 and 0 stays. Text that is
    // no number reads as -1 and is left alone.
    if (stored >= i)
        ini(kConfiguration, u"KoneksiDefault"_s, QString::number(stored > i ? stored - 1 : 0));
    // When a write was refused, the list is left unchanged.
    if (!ini.confirm(u"Penghapusan koneksi "_s + cb_backup_db->currentText()))
        return;

    // Blocked so that removeItem and setCurrentIndex do not call cb_backup_dbChange before the
    // direct call below.
    const QSignalBlocker block(cb_backup_db);
    cb_backup_db->removeItem(i);
    if (cb_backup_db->count() == 0)
        cb_backup_db->addItem(u"KONEKSI_01 Empty"_s);
    // The entry above the deleted one is chosen, or the first entry when position 0 was deleted.
    cb_backup_db->setCurrentIndex(i > 0 ? i - 1 : 0);
    cb_backup_dbChange();
}

void Tfr_ProgramSetting::bt_okClick()
{
    const ColorBox *boxes[] = {ColorGridOddFront, ColorGridOddBg, ColorGridSelectedFront, ColorGridSelectedBg,
                               ColorGridMinFront, ColorGridMaxFront};
    IniWrites settings(IniFileName);
    // Colour values are written as decimal numbers, the form ReadGridColours and FormCreate read.
    for (int i = 0; i < 6; ++i)
        settings(kConfiguration, keyName(kColourKeys[i]), QString::number(boxes[i]->colorValue()));
    settings(kConfiguration, u"ColorGridRow"_s, ColorGridRow->text());

    // Rereads the file, so the globals take the saved colours, or the file's former value for any
    // key it refused.
    ReadGridColours();

    settings(kConfiguration, u"WebHost"_s, nm_domain->text());
    settings(kConfiguration, u"FileSetup"_s, nm_file_setup->text());
    settings(kConfiguration, u"ServerPusat"_s, nm_ip_sms->text());
    // The result is not used: the update control file is still written when these writes failed.
    settings.confirm(u"Setting"_s);

    // In the section the updater reads: when the server's control file cannot be fetched, the
    // local one names the setup file.
    const QString updateIni = UpdateControlFile();
    const QString section = UpdateControlSection();
    IniWrites update(updateIni);
    // Key "1" names the single setup file that JumlahFiles counts.
    update(section, u"1"_s, nm_file_setup->text());
    update(section, u"JumlahFiles"_s, u"1"_s);
    update(section, u"Version"_s, nm_versi->text());
    update.confirm(u"Setting Update"_s);

    // Tag 2 tells whoever opened the window that Save was pressed.
    Tag = 2;
    close();
}

void Tfr_ProgramSetting::bt_cancelClick()
{
    close();
}

// Rejecting a key means setting it to a null QChar, which eventFilter then swallows.
void Tfr_ProgramSetting::ColorGridRowKeyPress(QChar &Key)
{
    const QChar decimal = u'.';
    // Any character beyond Latin-1 is refused outright.
    if (Key.unicode() > 255) {
        Key = QChar();
        return;
    }
    // Only backspace (code 8), the minus sign, the dot and the digits pass.
    const bool passes = Key == QChar(8) || Key == u'-' || Key == decimal || (Key >= u'0' && Key <= u'9');
    // A second dot or minus is refused, and so is a minus anywhere but at the start. With "12" and
    // the cursor after it, '-' is refused, while '.' gives "12.".
    if (!passes)
        Key = QChar();
    else if ((Key == decimal || Key == u'-') && ColorGridRow->text().contains(Key))
        Key = QChar();
    else if (Key == u'-' && ColorGridRow->cursorPosition() != 0)
        Key = QChar();
}

bool Tfr_ProgramSetting::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == ColorGridRow && e->type() == QEvent::KeyPress) {
        // Only typed characters are filtered; moving and deleting keys pass. Enter and Esc
        // never get here: the window takes them first.
        QChar key = platform::ui::typedChar(static_cast<QKeyEvent *>(e));
        if (!key.isNull()) {
            // guarded runs the handler under the window's error handling; a key left null
            // afterwards means it was refused.
            platform::ui::guarded([&] { ColorGridRowKeyPress(key); });
            // Returning true drops the key press, so the line edit never sees it.
            if (key.isNull())
                return true;
        }
    }
    // Other events and accepted keys go on to the base window's filter.
    return Tfr_template::eventFilter(watched, e);
}
