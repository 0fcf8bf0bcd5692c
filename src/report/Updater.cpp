#include "Updater.h"

#include "Tfr_Progress.h"
#include "Tfr_TAVO.h"

#include "frame/DbRoutines.h"
#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "frame/ProgramIni.h"
#include "frame/ZephmarkVAR.h"
#include "platform/crypto/Signature.h"
#include "platform/ini/IniFile.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Convert.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Instances.h"
#include "platform/ui/TrayBalloon.h"
#include "platform/zip/ZipReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace report {

UpdaterHooks &updaterHooks()
{
    static UpdaterHooks hooks;
    return hooks;
}

QString updatePublicKey()
{
    const QByteArray fromEnvironment = qgetenv("TAVO_UPDATE_PUBLIC_KEY");
    if (!fromEnvironment.trimmed().isEmpty())
        return QString::fromUtf8(fromEnvironment);
    return IniReadString(IniFileName, u"Configuration"_s, u"UpdatePublicKey"_s, QString());
}

qint64 updateMaxSize()
{
    constexpr qint64 mebibyte = 1024 * 1024;
    bool ok = false;
    const qint64 mb = IniReadString(IniFileName, u"Configuration"_s, u"UpdateMaxSizeMB"_s, QString())
                          .trimmed()
                          .toLongLong(&ok);
    if (!ok || mb <= 0 || mb > std::numeric_limits<qint64>::max() / mebibyte)
        return 1024 * mebibyte;
    return mb * mebibyte;
}

int updateStallTimeoutMs()
{
    const int hook = updaterHooks().stallTimeoutMs;
    return hook > 0 ? hook : platform::net::HttpClient::DefaultStallTimeoutMs;
}

QByteArray releaseStatement(const QString &version, const QString &archive)
{
    const QByteArray digest = platform::crypto::fileSha256Hex(archive);
    if (digest.isEmpty())
        return {};
    return version.toUtf8() + '\n' + digest + "  " + QFileInfo(archive).fileName().toUtf8() + '\n';
}

} // namespace report

namespace {

const QString kConfiguration = u"Configuration"_s;
const QString kNoVersion = u"1.0.0.0"_s;
const QString kCrLf = u"\r\n"_s;

// Bounds of the small downloads, far above any real control file or signature.
constexpr qint64 kControlFileMaxSize = 1024 * 1024;
constexpr qint64 kSignatureMaxSize = 64 * 1024;

bool online()
{
    const auto &hook = report::updaterHooks().isOnline;
    return hook ? hook() : IsInternetConnected();
}

QString updateServer()
{
    const auto &hook = report::updaterHooks().serverAddress;
    if (hook)
        return hook();
    const QString server = ReadParameter(u"IP_SERVER_UPDATE"_s, QString());
    if (GetLocalIP() == server)
        return ReadParameter(u"IP_SERVER_UPDATE_LOKAL"_s, QString());
    return server;
}

void endApplication()
{
    const auto &hook = report::updaterHooks().terminate;
    if (hook)
        hook();
    else
        // Not quit(): that first offers every window its close question, and a No there would
        // keep the program running beside its own setup.
        QCoreApplication::exit(0);
}

// An entry of the control file names a file under a folder ("setup.zip" or "folder\setup.zip")
// and comes from the network: a name that would climb out of the folder names nothing.
struct EntryPath
{
    QString path;   // "/"-separated, relative; empty when unusable
    QString folder; // its first folder, empty for a plain file name
};

EntryPath entryPath(const QString &entry)
{
    EntryPath e;
    e.path = platform::zip::safeEntryPath(entry);
    const qsizetype slash = e.path.indexOf(u'/');
    if (slash > 0)
        e.folder = e.path.left(slash);
    return e;
}

QString withOldExtension(const QString &path)
{
    const QFileInfo f(path);
    const QString dir = f.path() == u"."_s ? QString() : f.path() + u'/';
    const QString name = f.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dir + (dot < 0 ? name : name.left(dot)) + u".old"_s;
}

enum class Trust { Verified, NoKey, BadSignature };

Trust verifyArchive(const QString &archive, const QString &version)
{
    const QString key = report::updatePublicKey();
    if (IsBlank(key))
        return Trust::NoKey;
    QByteArray signature;
    QFile sig(archive + u".sig"_s);
    if (sig.open(QIODevice::ReadOnly) && sig.size() <= kSignatureMaxSize)
        signature = sig.read(kSignatureMaxSize);
    const QByteArray statement = report::releaseStatement(version, archive);
    if (statement.isEmpty())
        return Trust::BadSignature;
    try {
        return platform::crypto::verifySignature(statement, signature, key.toUtf8()) ? Trust::Verified
                                                                                     : Trust::BadSignature;
    } catch (const platform::crypto::KeyError &) {
        return Trust::NoKey;
    }
}

// What ends a run when a download fails: a server that cannot be reached or does not answer
// will not serve the next file either.
bool serverUnreachable(const platform::net::DownloadError &e)
{
    using Kind = platform::net::DownloadError::Kind;
    return e.kind() == Kind::NoServer || e.kind() == Kind::NoAnswer;
}

// One run of the updater over the main window's tray icon, HTTP client and zip reader. Its
// progress goes to the tray's balloons; a failure is told in a message box, with its cause,
// since the user waits for the update (or must have it) and a tray may show nothing.
class UpdateRun
{
public:
    explicit UpdateRun(Tfr_TAVO &form) : m_form(form)
    {
        const QFileInfo ini(IniFileName);
        m_iniDir = ini.absolutePath() + u'/';
        m_section = UpdateControlSection();
        m_iniName = ini.fileName();
        m_controlFile = UpdateControlFile();
        // The window keeps painting while a download waits for the network.
        m_pump = QObject::connect(m_form.HTTP1, &platform::net::HttpClient::waiting, &m_form,
                                  [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    }
    ~UpdateRun() { QObject::disconnect(m_pump); }
    UpdateRun(const UpdateRun &) = delete;
    UpdateRun &operator=(const UpdateRun &) = delete;

    void run();

private:
    void balloon(const QString &text)
    {
        platform::ui::showBalloon(m_form.TrayIcon1, {u"Update Status :"_s, text, 60000});
    }
    // A failure that ends the run: the message box, and the version the INI held before.
    void fail(const QString &text)
    {
        restoreVersion();
        ShowMsg(2, text + kCrLf + u"Update dibatalkan, silahkan ulangi kembali...!"_s);
    }
    void failDownload(const QString &name, const platform::net::DownloadError &e)
    {
        fail(u"Maaf, Proses Download file "_s + name + u" gagal...!"_s + kCrLf + ErrorText(e));
    }
    // Nothing was installed: the INI keeps the version it held, so the next run downloads again
    // (when that was the latest version itself, its local copy has just failed, and the version
    // that makes the next run fetch it afresh is written).
    void restoreVersion()
    {
        IniWriteString(IniFileName, kConfiguration, u"Version"_s,
                       CompareVersions(m_installedBefore, m_lastVer) == 0 ? kNoVersion : m_installedBefore);
    }
    QString control(const QString &key, const QString &fallback) const
    {
        return IniReadString(m_controlFile, m_section, key, fallback);
    }
    // A key of the control file whose value is no number or date stops the run naming the key
    // and the file, which the update server sends.
    QString controlKeyName(const QString &key) const { return IniKeyName(m_controlFile, m_section, key); }
    static QString controlRemedy()
    {
        return u"File ini dikirim oleh server update, harap hubungi Administrator untuk memperbaikinya"_s;
    }
    void download(const QString &url, const QString &file, qint64 maxSize)
    {
        m_form.HTTP1->FollowRedirects = true;
        m_form.HTTP1->LocalFile = file;
        m_form.HTTP1->MaxSize = maxSize;
        m_form.HTTP1->StallTimeoutMs = report::updateStallTimeoutMs();
        m_form.HTTP1->Get(url);
    }
    // The control file the server sent takes the local one's place only when it is one: a page
    // of a proxy or a login portal served in its place, or an empty reply, would be read as a
    // control file without keys. One that is none is told as m_controlFailure and removed.
    void takeControlFile(const QString &received)
    {
        if (platform::ini::IniDocument::load(received).hasSection(m_section)) {
            if (std::rename(QFile::encodeName(received).constData(), QFile::encodeName(m_controlFile).constData()) == 0)
                return;
            m_controlFailure = u"File "_s + QDir::toNativeSeparators(m_controlFile) + u" tidak dapat diganti: "_s
                             + SystemErrorText(errno);
        } else {
            m_controlFailure = u"File update"_s + m_iniName + u" dari server bukan file kontrol update (tidak berisi "_s
                               u"bagian ["_s + m_section + u"])"_s;
        }
        QFile::remove(received);
    }
    void makeFolders(const EntryPath &entry, bool programFolder);
    bool goAhead(const QString &installed);
    // False when a download failed (and the user has been told).
    bool downloadLoop(int n, bool zuvra, const QString &server);
    void installFrom(const QString &name, bool exists);

    Tfr_TAVO &m_form;
    QMetaObject::Connection m_pump;
    QString m_iniDir, m_section, m_iniName, m_controlFile;
    QString m_address;
    QString m_archiveName;
    QString m_lastVer;
    QString m_installedBefore;
    QString m_controlFailure; // why the server's control file was not taken, when it was not
};

void UpdateRun::run()
{
    m_form.TimerUpdater->stop();
    if (!online()) {
        ShowMsg(2, u"Tidak connect ke internet...!"_s);
        return;
    }
    ClearUrlCache();
    const QString setting = ReadParameter(u"SETTING_UPDATE"_s, QString());
    balloon(u"Checking New Version..."_s);
    balloon(u"Setting Using : "_s + setting);

    const bool zuvra = setting == u"ZUVRA"_s;
    QString server;
    if (zuvra) {
        server = updateServer();
        m_address = u"http://"_s + server + u"/upload/updater/update"_s + m_iniName;
    }
    m_lastVer = ReadParameter(u"LAST_VERSION_TAVO"_s, u"1.0.0.1"_s);
    const QString installed = IniReadString(IniFileName, kConfiguration, u"Version"_s, kNoVersion);
    m_installedBefore = installed;

    balloon(u"Download file "_s + m_address + u"..."_s);
    const QString received = m_controlFile + u".baru"_s;
    try {
        download(m_address, received, kControlFileMaxSize);
        takeControlFile(received);
    } catch (const platform::net::DownloadError &e) {
        // A server that cannot be reached ends the run only when there is something to
        // download: the latest version downloaded by an earlier run is offered from its local
        // copy, which needs no server.
        if (serverUnreachable(e) && CompareVersions(m_lastVer, installed) != 0) {
            failDownload(u"update"_s + m_iniName, e);
            return;
        }
        // The local update.ini of an earlier run is read instead.
        m_controlFailure = ErrorText(e);
        m_address = u"http://"_s + IniReadString(IniFileName, kConfiguration, u"WebHost"_s, QString())
            + u"/upload/updater/update"_s + m_iniName;
    }

    AppVersion = GetAppVersion();
    if (!goAhead(installed))
        return;

    const int n = StoredInt(control(u"JumlahFiles"_s, u"1"_s), controlKeyName(u"JumlahFiles"_s), controlRemedy());
    const QString first = control(QString::number(n), u"0"_s);
    balloon(u"Proses download file "_s + first + u", harap tunggu sampai selesai download..."_s);
    const EntryPath firstPath = entryPath(first);
    makeFolders(firstPath, false);

    QString name;
    bool exists = false;
    if (CompareVersions(m_lastVer, installed) != 0) {
        if (!downloadLoop(n, zuvra, server))
            return;
        name = m_iniDir + u"update/"_s + m_archiveName;
        exists = !m_archiveName.isEmpty() && QFileInfo(name).isFile();
    } else {
        name = m_iniDir + u"update/"_s + (firstPath.path.isEmpty() ? first : firstPath.path);
        exists = !firstPath.path.isEmpty() && QFileInfo(name).isFile();
    }
    installFrom(name, exists);
}

bool UpdateRun::goAhead(const QString &installed)
{
    const bool current = CompareVersions(AppVersion, m_lastVer) >= 0;
    if (current && !m_form.ExplicitUpdate) {
        balloon(u"Anda sudah menggunakan Versi Terbaru..."_s);
        return false;
    }
    if (current && !ShowMsg(3, u"Anda sudah menggunakan Versi Terbaru, tetap lanjutkan update ?"_s)) {
        m_form.ExplicitUpdate = false;
        return false;
    }
    m_form.ExplicitUpdate = true;
    // Without a control file the run would read every key's default: an update mandatory since
    // 2013 that has nothing to download. The reason the server's did not arrive is the one to tell.
    if (!m_controlFailure.isEmpty() && !platform::ini::IniDocument::load(m_controlFile).hasSection(m_section)) {
        fail(u"Maaf, Proses Download file update"_s + m_iniName + u" gagal...!"_s + kCrLf + m_controlFailure);
        return false;
    }
    QDate deadline;
    try {
        deadline = platform::os::toDate(control(u"TglExpired"_s, u"01/01/2013"_s));
    } catch (const platform::os::ConversionError &e) {
        throw StoredValueError(e, controlKeyName(u"TglExpired"_s), controlRemedy());
    }
    if (CompareVersions(m_lastVer, installed) == 0) {
        balloon(u"Versi Terbaru sudah berhasil didownload..."_s);
        return true;
    }
    if (ShowMsg(3, u"Versi Terbaru telah tersedia, Download Update sekarang ?"_s))
        return true;
    if (SystemDate < deadline)
        return false;
    ShowMsg(1, u"Anda diwajibkan update program saat ini juga...!"_s);
    return true;
}

void UpdateRun::makeFolders(const EntryPath &entry, bool programFolder)
{
    const QDir dir(m_iniDir);
    dir.mkpath(entry.folder.isEmpty() ? u"Backup"_s : u"Backup/"_s + entry.folder);
    if (!programFolder)
        dir.mkpath(u"update"_s);
    else if (!entry.folder.isEmpty())
        dir.mkpath(entry.folder);
}

bool UpdateRun::downloadLoop(int n, bool zuvra, const QString &server)
{
    const QString updateDir = m_iniDir + u"update/"_s;
    // The last download's failure, and the file it was for: an archive left by an earlier run
    // under the same name is not this download.
    std::optional<platform::net::DownloadError> failure;
    QString failedName;
    for (QString entry = control(QString::number(n), u"0"_s); entry != u"0"_s;
         entry = control(QString::number(n), u"0"_s)) {
        const EntryPath path = entryPath(entry);
        makeFolders(path, true);
        if (!path.path.isEmpty()) {
            // The old download is put aside and then cleared away.
            const QString old = m_iniDir + u"Backup/"_s + withOldExtension(path.path);
            QFile::rename(updateDir + path.path, old);
            if (QFileInfo::exists(old))
                QFile::remove(old);
        }

        m_archiveName = ReadParameter(u"FILE_APLIKASI_TAVO"_s, u"TAVOSetup"_s)
            + ReplaceEachChar(m_lastVer, u"."_s, QString()) + u".zip"_s;
        if (zuvra)
            m_address = u"http://"_s + server + u"/upload/updater/"_s + m_archiveName;

        if (ReadParameter(u"UPDATE_VIA"_s, u"HTTP"_s) == u"HTTP"_s) {
            const QString target = updateDir + m_archiveName;
            balloon(u"Proses download file "_s + m_address + u" to "_s + target);
            // The detached signature travels beside the archive; a stale one must not vouch
            // for a new download.
            QFile::remove(target + u".sig"_s);
            failure.reset();
            try {
                download(m_address, target, report::updateMaxSize());
            } catch (const platform::net::DownloadError &e) {
                balloon(u"Proses Download file "_s + m_archiveName + u" gagal...!"_s);
                failure = e;
                failedName = m_archiveName;
            }
            if (!failure) {
                try {
                    download(m_address + u".sig"_s, target + u".sig"_s, kSignatureMaxSize);
                } catch (const platform::net::DownloadError &e) {
                    failure = e;
                    failedName = m_archiveName + u".sig"_s;
                }
            }
            if (!failure)
                balloon(u"Proses Download file "_s + m_archiveName + u" selesai..."_s);
            if (failure && serverUnreachable(*failure))
                break;
        }
        ++n;
        QCoreApplication::processEvents();
    }
    if (failure) {
        failDownload(failedName, *failure);
        return false;
    }
    return true;
}

void UpdateRun::installFrom(const QString &name, bool exists)
{
    if (!exists) {
        restoreVersion();
        ShowMsg(2, u"File "_s + name + u" tidak ada..., silahkan ulangi kembali"_s);
        return;
    }

    // The setup program is code from the network: it runs only out of an archive signed with
    // the bank's update key for this very version. Otherwise the next run downloads again.
    switch (verifyArchive(name, m_lastVer)) {
    case Trust::Verified: break;
    case Trust::NoKey:
        restoreVersion();
        ShowMsg(2, u"Kunci verifikasi update belum di-setting atau tidak valid...!"_s + kCrLf
                       + u"Update dibatalkan, harap hubungi Administrator...!"_s);
        return;
    case Trust::BadSignature:
        fail(u"File "_s + name + u" tidak dapat diverifikasi, tanda tangan digital tidak sah...!"_s);
        return;
    }

    balloon(u"Proses Extract file "_s + name);
    m_form.ZipForge1.BaseDir = m_iniDir + u"update/"_s;
    m_form.ZipForge1.FileName = name;
    QStringList written;
    try {
        written = m_form.ZipForge1.ExtractAll();
    } catch (const platform::zip::ZipError &e) {
        fail(u"Maaf, File "_s + name + u" tidak dapat di-extract...!"_s + kCrLf + ErrorText(e));
        return;
    }
    balloon(u"Proses Extract file "_s + name + u" selesai..."_s);

    // The Linux setup program is the archive's file named FILE_APLIKASI_TAVO, without ".exe".
    // Only a setup program just unpacked from the archive verified above is started, never one
    // an earlier archive left in the folder.
    const QString setupName = ReadParameter(u"FILE_APLIKASI_TAVO"_s, u"TAVOSetup"_s);
    const QString setup = QDir::cleanPath(m_iniDir + u"update/"_s + setupName);
    if (std::none_of(written.cbegin(), written.cend(),
                     [&](const QString &path) { return QDir::cleanPath(path) == setup; })) {
        fail(u"Maaf, File "_s + name + u" tidak berisi program Setup "_s + setupName + u"...!"_s);
        return;
    }
    // Unpacked whole: a later run offers this setup again without downloading it.
    IniWriteString(IniFileName, kConfiguration, u"Version"_s, m_lastVer);
    const QString program = QFileInfo(platform::os::programFilePath()).fileName();
    if (!ShowMsg(3, u"System akan menutup semua Aplikasi "_s + program + u" yang masih aktif"_s + kCrLf
                        + u"dan menjalankan Setup Aplikasi "_s + program + u" Versi "_s + m_lastVer + kCrLf
                        + u"dan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?"_s))
        return;
    if (!ShowMsg(3, u"Program akan menutup semua aplikasi yang terkait"_s + kCrLf
                        + u"dan menjalankan Setup Program dengan Versi yang baru"_s + kCrLf
                        + u"dan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?"_s))
        return;
    // An archive packed on Windows keeps no permission bits; the shell would run it all the same.
    QFile::setPermissions(setup, QFile::permissions(setup) | QFile::ExeOwner | QFile::ExeUser);
    QProcess starter;
    starter.setProgram(setup);
    if (!starter.startDetached()) {
        fail(u"Maaf, Program Setup "_s + setup + u" tidak dapat dijalankan...!"_s + kCrLf + u"("_s
             + starter.errorString() + u')');
        return;
    }
    endApplication();
}

} // namespace

void Tfr_TAVO::TimerUpdaterTimer()
{
    // Whatever else stops the run (a deadline that is no date, the database) is told as the
    // update left unfinished.
    platform::ui::guarded([this] { UpdateRun(*this).run(); }, u"Update Program"_s);
}

void Tfr_TAVO::HTTP1StartTransfer()
{
    if (!platform::ui::findInstance(u"fr_Progress"_s))
        fr_Progress = new Tfr_Progress;
    if (!fr_Progress)
        return;
    fr_Progress->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fr_Progress->show();
    fr_Progress->sGauge1->setRange(0, 100);
    fr_Progress->sGauge1->setProgress(0);
}

void Tfr_TAVO::HTTP1Transfer(int PercentDone)
{
    if (fr_Progress)
        fr_Progress->sGauge1->setProgress(PercentDone);
    // The window repaints while the download holds the program; clicks wait for its end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfr_TAVO::HTTP1EndTransfer()
{
    if (fr_Progress) {
        fr_Progress->close();
        delete fr_Progress;
    }
    fr_Progress = nullptr;
}
