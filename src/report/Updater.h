#pragma once

#include <QString>

#include <functional>

// The self-updater of the main report window (Tfr_TAVO::TimerUpdaterTimer): what it needs from
// the workstation beyond files, the database and the message boxes. Tests replace these hooks;
// an empty hook means the real behaviour.
namespace report {

struct UpdaterHooks
{
    // IsInternetConnected.
    std::function<bool()> isOnline;
    // The update server, host or host:port, that the addresses are formed with. The real one
    // applies the parameters: IP_SERVER_UPDATE_LOKAL on the workstation whose own address is
    // IP_SERVER_UPDATE (the server itself), else IP_SERVER_UPDATE.
    std::function<QString()> serverAddress;
    // The application ends once the setup program has started. The real end leaves every event
    // loop at once, asking no window whether it may close.
    std::function<void()> terminate;
    // How long a download waits for the update server to send anything, in milliseconds; 0 is
    // the HTTP client's own bound (20 s).
    int stallTimeoutMs = 0;
};

UpdaterHooks &updaterHooks();

// The public key that update archives must be signed with: the environment variable
// TAVO_UPDATE_PUBLIC_KEY, else Configuration/UpdatePublicKey of the program INI (PEM text, or
// the base64 of the key's DER form on one line). Empty when neither is set: nothing is then
// installed.
QString updatePublicKey();

// The largest setup archive downloaded, in bytes: Configuration/UpdateMaxSizeMB of the program
// INI in mebibytes, 1024 when missing or not a positive whole number.
qint64 updateMaxSize();

// What the publisher signs for a setup archive, and the updater checks before unpacking it: the
// version the archive is published as, then the line sha256sum prints for the archive file
// ("<sha256 in hex>  <file name>"), each line ended by LF. The version and the name bind the
// signature to this one release, so an older signed archive served under a newer name is
// refused. Empty when the archive cannot be read.
QByteArray releaseStatement(const QString &version, const QString &archive);

// How long each update download waits for a silent server before the run gives up on it.
int updateStallTimeoutMs();

} // namespace report
