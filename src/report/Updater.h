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
    // The application ends once the setup program has started.
    std::function<void()> terminate;
};

UpdaterHooks &updaterHooks();

// The public key that update archives must be signed with: the environment variable
// TAVO_UPDATE_PUBLIC_KEY, else Configuration/UpdatePublicKey of the program INI (PEM text, or
// the base64 of the key's DER form on one line). Empty when neither is set: nothing is then
// installed.
QString updatePublicKey();

} // namespace report
