/*
 * Reads and names what the program INI (IniFileName) holds: the grid colours copied into the login
 * state, the place of the local update control file, and the numbered connection sections with
 * their keys and listed names. It also turns stored connection values into usable ones by
 * deciphering credentials and checking ports. When a stored value cannot be used, it raises
 * StoredValueError with the key's name and a remedy.
 */
#include "ProgramIni.h"

#include "ErrorMessages.h"
#include "MyZepLib.h"
#include "ZephmarkVAR.h"

#include "platform/crypto/Cipher.h"
#include "platform/os/Convert.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

void ReadGridColours()
{
    const QString cfg = u"Configuration"_s;
    // Each global takes its default when the key is missing or empty; no value is checked here, so
    // a colour that is no number reaches the globals as it stands.
    ColorGridOddFront = IniReadString(IniFileName, cfg, u"ColorGridOddFront"_s, u"0"_s);
    ColorGridOddBg = IniReadString(IniFileName, cfg, u"ColorGridOddBg"_s, u"15780518"_s);
    ColorGridSelectedFront = IniReadString(IniFileName, cfg, u"ColorGridSelectedFront"_s, u"16777215"_s);
    ColorGridSelectedBg = IniReadString(IniFileName, cfg, u"ColorGridSelectedBg"_s, u"16711680"_s);
    ColorGridRow = IniReadString(IniFileName, cfg, u"ColorGridRow"_s, u"2"_s);
    ColorGridMinFront = IniReadString(IniFileName, cfg, u"ColorGridMinFront"_s, u"32768"_s);
    ColorGridMaxFront = IniReadString(IniFileName, cfg, u"ColorGridMaxFront"_s, u"255"_s);
}

QString UpdateControlFile()
{
    // For IniFileName "/opt/tavo/tavo.ini" this gives "/opt/tavo/update.ini", and
    // UpdateControlSection gives "tavo".
    return QFileInfo(IniFileName).absolutePath() + u"/update.ini"_s;
}

QString UpdateControlSection()
{
    return QFileInfo(IniFileName).completeBaseName();
}

QString ConnectionSection(int position)
{
    // Position 0 gives "KONEKSI_01" and position 9 gives "KONEKSI_10".
    return u"KONEKSI_"_s + ZeroPad(position + 1, 2);
}

const QStringList &ConnectionKeys()
{
    // Built once, on the first call. Deleting a connection copies and clears exactly these keys,
    // so a key left out here would not move with its section.
    static const QStringList keys{u"Name"_s,      u"Host"_s,   u"Port"_s,   u"UserName"_s,   u"Password"_s,
                                  u"DatabaseName"_s, u"DatabaseCore"_s, u"DatabaseTemp"_s, u"Id"_s,
                                  u"HostVPN"_s,   u"Online"_s, u"User"_s,   u"DbKWEN"_s,     u"DbKWEN_SYS"_s,
                                  u"ZEPH_SYS"_s};
    return keys;
}

QStringList ConnectionNames(int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        const QString name = IniReadString(IniFileName, ConnectionSection(n - 1), u"Name"_s, QString());
        // With count 5 and names only in sections 01 and 02, the loop stops at 03 and gives two
        // entries.
        if (!name.isEmpty())
            names << name;
        else if (n == 1)
            names << u"KONEKSI_01 Empty"_s;
        else
            break;
    }
    return names;
}

QString IniKeyName(const QString &FileName, const QString &Section, const QString &Key)
{
    return u"Kunci "_s + Key + u" bagian ["_s + Section + u"] file "_s + QDir::toNativeSeparators(FileName);
}

std::optional<QString> StoredConnectionSecret(const QString &Section, const QString &Key)
{
    const QString stored = IniReadString(IniFileName, Section, Key, QString());
    // Blank includes text made only of spaces or control characters.
    if (IsBlank(stored))
        return std::nullopt;
    try {
        return DecryptText(stored);
    } catch (const platform::crypto::CipherError &e) {
        using platform::os::ConversionError;
        // The cipher error becomes a StoredValueError that names this key in the INI, with the
        // remedy of entering the credentials again in the login's Setting window.
        throw StoredValueError(ConversionError(ConversionError::Expected::Other, stored, e.message()),
                               IniKeyName(IniFileName, Section, Key),
                               u"Isi ulang user dan password koneksi ini melalui tombol Setting (Ctrl+F6) di "
                               u"jendela login"_s);
    }
}

std::optional<unsigned> PortNumber(const QString &Text)
{
    // Text that is no whole number reads as 0 and so falls outside the range below, as do "0" and
    // "70000".
    const int port = platform::os::toIntDef(Text, 0);
    if (port < 1 || port > 65535)
        return std::nullopt;
    return unsigned(port);
}

unsigned StoredPort(const QString &Value, const QString &Name, const QString &Remedy)
{
    if (const std::optional<unsigned> port = PortNumber(Value))
        return *port;
    StoredInt(Value, Name, Remedy); // throws for a value that is no number, in its own words
    using platform::os::ConversionError;
    // Reaching this point means the value is a number but no port, such as "0" or "70000".
    throw StoredValueError(ConversionError(ConversionError::Expected::Other, Value,
                                           u"'"_s + Value + u"' bukan port yang sah (1 s/d 65535)"_s),
                           Name, Remedy);
}
