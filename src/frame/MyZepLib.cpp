/*
 * Gathers the plain routines the windows call: INI access, text handling with 1-based positions,
 * SQL date literals and Indonesian date names, version ordering, facts about the machine, the
 * credential cipher and password digests, and message boxes. Most routines hand their work to the
 * platform layer and add only the conventions callers rely on. Examples are a Default for a
 * missing INI value, 0 for a text not found, and day zero for an invalid date. No routine keeps
 * state between calls; the cipher word is looked up in the environment on each call.
 */
#include "MyZepLib.h"

#include "platform/crypto/Cipher.h"
#include "platform/db/Literal.h"
#include "platform/ini/IniFile.h"
#include "platform/net/LocalAddress.h"
#include "platform/os/AnsiText.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

bool isTrimmable(QChar c)
{
    // Unlike QString::trimmed, every code up to 32 counts, control characters included, and
    // nothing above 32 does, not even a non-breaking space.
    return c.unicode() <= 32;
}

// Indexed by the month minus one, since QDate::month gives 1 for January.
const QString kMonths[12] = {u"Januari"_s, u"Pebruari"_s, u"Maret"_s,     u"April"_s,   u"Mei"_s,      u"Juni"_s,
                             u"Juli"_s,    u"Agustus"_s,  u"September"_s, u"Oktober"_s, u"November"_s, u"Desember"_s};
// Sunday first.
const QString kDays[7] = {u"Minggu"_s, u"Senin"_s, u"Selasa"_s, u"Rabu"_s, u"Kamis"_s, u"Jum'at"_s, u"Sabtu"_s};

QDate orDayZero(const QDate &d)
{
    // An invalid date becomes the platform's day zero, so the SQL and name routines below always
    // get a date with a month and a weekday.
    return d.isValid() ? d : platform::db::nullDate();
}

} // namespace

QString IniReadString(const QString &FileName, const QString &Section, const QString &Key, const QString &Default)
{
    const QString v = platform::ini::readString(FileName, Section, Key);
    // An empty stored value is treated as missing, so a key written as empty reads back as
    // Default.
    return v.isEmpty() ? Default : v;
}

bool IniWriteString(const QString &FileName, const QString &Section, const QString &Key, const QString &Value)
{
    return platform::ini::writeString(FileName, Section, Key, Value);
}

bool IniDeleteKey(const QString &FileName, const QString &Section, const QString &Key)
{
    return platform::ini::deleteKey(FileName, Section, Key);
}

bool IniEraseSection(const QString &FileName, const QString &Section)
{
    return platform::ini::eraseSection(FileName, Section);
}

int PosText(const QString &SubText, const QString &Text)
{
    if (SubText.isEmpty() || Text.isEmpty())
        return 0;
    // indexOf gives -1 when the text is absent, so the 1-based result is 0 for a text not found;
    // "c" in "abc" gives 3.
    return int(Text.indexOf(SubText)) + 1;
}

QString CopyMid(const QString &Text, int From, int Count)
{
    // rest counts the characters from From to the end. For "abcdef", From 3 and Count 2 give rest
    // 4, n 2 and "cd"; with Count 10, n stops at rest and the result is "cdef".
    const int rest = int(Text.size()) - From + 1;
    const int n = rest < Count ? rest : std::max(Count, 1);
    // A From beyond the last character gives an empty result.
    if (n <= 0 || From > Text.size())
        return {};
    return Text.mid(std::max(From, 1) - 1, n);
}

QString CopyFrom(const QString &Text, int From)
{
    // A From below 1 counts as 1, so the whole text comes back; a From past the end gives empty.
    return Text.mid(std::max(From, 1) - 1);
}

QString LeftPart(const QString &Text, int Count)
{
    return Text.left(std::max(Count, 0));
}

QString RepeatChar(QChar Ch, int Count)
{
    return Count < 1 ? QString() : QString(Count, Ch);
}

QString ZeroPad(qint64 Value, int Width)
{
    QString s = QString::number(Value);
    if (s.size() < Width)
        s.prepend(QString(Width - s.size(), u'0'));
    return s;
}

QString TrimText(const QString &Text)
{
    qsizetype b = 0, e = Text.size();
    // Two indices close in from the ends, and one mid call copies what lies between; text made
    // only of trimmable characters gives an empty string.
    while (b < e && isTrimmable(Text[b]))
        ++b;
    while (e > b && isTrimmable(Text[e - 1]))
        --e;
    return Text.mid(b, e - b);
}

bool IsBlank(const QString &Text)
{
    return TrimText(Text).isEmpty();
}

QString ReplaceEachChar(const QString &Text, const QString &Pattern, const QString &Replacement)
{
    // An empty Pattern returns Text unchanged; otherwise every occurrence of the whole Pattern,
    // not each of its characters, is replaced.
    if (Pattern.isEmpty())
        return Text;
    QString out = Text;
    out.replace(Pattern, Replacement);
    return out;
}

int CountFields(const QString &Text, const QString &Delimiter)
{
    // Counts the delimiters plus one, so empty text gives 1 and "a;b;" gives 3.
    if (Delimiter.isEmpty())
        return 1;
    return int(Text.count(Delimiter)) + 1;
}

QString GetField(const QString &Text, int Index, const QString &Delimiter)
{
    if (Delimiter.isEmpty())
        return Text;
    // split keeps empty fields, so fields holds CountFields entries. For "a; b ;c" with ";", Index
    // 2 gives fields[1] " b ", trimmed to "b".
    const QStringList fields = Text.split(Delimiter);
    // An Index equal to fields.size() also takes this branch: Index 3 of "a;b;c" gives "c".
    if (Index < 1 || Index >= fields.size())
        return fields.back();
    return TrimText(fields[Index - 1]);
}

QString SqlDate(const QDate &Date)
{
    return platform::db::dateLiteral(orDayZero(Date));
}

QString SqlDate(const QDateTime &Date)
{
    return SqlDate(Date.date());
}

QString SqlDateTime(const QDateTime &DateTime)
{
    return platform::db::dateTimeLiteral(DateTime);
}

QString IndonesianMonthName(const QDate &Date)
{
    return kMonths[orDayZero(Date).month() - 1];
}

QString IndonesianDayName(const QDate &Date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. Modulo 7 turns Sunday into 0, the first
    // entry, and a Monday gives index 1, "Senin".
    return kDays[orDayZero(Date).dayOfWeek() % 7];
}

QString IndonesianLongDate(const QDate &Date)
{
    const QDate d = orDayZero(Date);
    // ZeroPad keeps the day and the year to at least two and four digits, giving "05 Maret 2024"
    // for 5 March 2024.
    return ZeroPad(d.day(), 2) + u' ' + IndonesianMonthName(d) + u' ' + ZeroPad(d.year(), 4);
}

QString IndonesianLongDate(const QDateTime &Date)
{
    return IndonesianLongDate(Date.date());
}

QString LogStamp(const QDateTime &At)
{
    return IndonesianLongDate(At) + u' ' + At.time().toString(u"HH:mm:ss"_s);
}

QString GetAppPath()
{
    return platform::os::programDirectory();
}

QString GetAppVersion()
{
    return platform::os::programVersion();
}

namespace {

// One or more runs of ASCII digits joined by single dots.
bool isDottedVersion(const QString &text)
{
    // digitSeen turns true after a digit and is reset by each dot, so a dot must follow a digit
    // and the text must end on one. "1.2" passes; "1..2", ".1", "1." and empty text fail.
    bool digitSeen = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digitSeen = true;
        else if (c == u'.' && digitSeen)
            digitSeen = false;
        else
            return false;
    }
    return digitSeen;
}

// Whole numbers of any length compare by their digits once leading zeros are gone.
int compareNumbers(QStringView a, QStringView b)
{
    // Leading zeros go but one digit stays, so "000" becomes "0"; digit strings of any length
    // compare this way without converting to a number.
    while (a.size() > 1 && a.front() == u'0')
        a = a.sliced(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.sliced(1);
    // Without leading zeros the longer number is the larger, so "10" beats "9"; equal lengths
    // compare digit by digit.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int sign(int n)
{
    return (n > 0) - (n < 0);
}

} // namespace

int CompareVersions(const QString &A, const QString &B)
{
    // When either side is not a dotted version, both compare as plain text, so "1.0b" against
    // "1.0" gives the sign of QString::compare.
    if (!isDottedVersion(A) || !isDottedVersion(B))
        return sign(A.compare(B));
    const QStringList a = A.split(u'.');
    const QStringList b = B.split(u'.');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const int c = compareNumbers(i < a.size() ? QStringView(a[i]) : u"0", i < b.size() ? QStringView(b[i]) : u"0");
        if (c != 0)
            return sign(c);
    }
    return 0;
}

QString GetOSUserName()
{
    return platform::os::loginUserName();
}

QString GetWindowsUser()
{
    const QString name = platform::os::loginUserName();
    return name.isEmpty() ? u"Unknown"_s : name;
}

QString GetLocalIP()
{
    return platform::net::localAddress();
}

bool IsInternetConnected()
{
    return platform::net::hasDefaultRoute();
}

void ClearUrlCache() {}

bool IsCtrlDown()
{
    return platform::ui::isCtrlDown();
}

QString CipherKeyWord()
{
    const QByteArray fromSetting = qgetenv("TAVO_CIPHER_KEY");
    // The environment value is used whenever it is set and non-empty; it is read as UTF-8 on each
    // call.
    return fromSetting.isEmpty() ? u"zephar"_s : QString::fromUtf8(fromSetting);
}

QString EncryptText(const QString &Text)
{
    if (IsBlank(Text))
        return Text;
    return platform::crypto::encryptHex(Text, CipherKeyWord());
}

QString DecryptText(const QString &Text)
{
    if (IsBlank(Text))
        return Text;
    return platform::crypto::decryptHex(Text, CipherKeyWord());
}

QString Md5Hex(const QString &Text)
{
    QByteArray bytes;
    bytes.reserve(Text.size());
    // Each character gives exactly one byte, so the digest covers Text.size() bytes, and every
    // non-ASCII character hashes as '?'.
    for (QChar c : Text)
        bytes += c.unicode() < 128 ? char(c.unicode()) : '?';
    return platform::crypto::md5Hex(bytes);
}

bool ShowMsg(int Kind, const QString &Text)
{
    using namespace platform::ui;
    MessageRequest r;
    r.text = Text;
    // Kinds 1 and 2 break to the shared call after the switch, which uses the request's default
    // buttons and counts only an Ok answer as True. Kind 3 returns from inside the switch.
    switch (Kind) {
    case 1:
        r.caption = u"Informasi"_s;
        r.icon = MessageIcon::Information;
        r.sound = MessageSound::Exclamation;
        break;
    case 2:
        r.caption = u"Perhatian"_s;
        r.icon = MessageIcon::Warning;
        r.sound = MessageSound::Hand;
        break;
    case 3:
        r.caption = u"Konfirmasi"_s;
        r.icon = MessageIcon::Question;
        r.sound = MessageSound::Default;
        r.buttons = MessageButtons::YesNo;
        r.defaultAnswer = MessageAnswer::No;
        return showMessage(r) == MessageAnswer::Yes;
    default:
        return false;
    }
    return showMessage(r) == MessageAnswer::Ok;
}

bool AppendLineToFile(const QString &FileName, const QString &Line)
{
    return platform::os::appendLine(FileName, Line);
}
