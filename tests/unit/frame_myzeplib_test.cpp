/*
 * Checks the program-level helpers of MyZepLib and ErrorMessages through their visible results.
 * The areas covered are INI access, substring and field routines at out-of-range arguments, SQL
 * and Indonesian date text, version ordering, the text cipher and its key setting, MD5 of text,
 * recorded message boxes and Windows-1252 log lines. The last test covers the Indonesian wording
 * ErrorText gives to errors raised by the database, conversion, workbook, download and zip layers.
 * Tests that touch files or the program path work inside a testsupport::ProgramDirectory. Dialogs
 * are captured and answered by a testsupport::MessageRecorder instead of being shown.
 */
#include "FrameSupport.h"

#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "platform/db/DbError.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Convert.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/xlsx/QueryExport.h"
#include "platform/zip/ZipReader.h"
#include "platform/crypto/Cipher.h"

#include "tavo_version.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;
using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::MessageSound;

TEST(MyZepLib, IniKeysStoredEmptyReadAsMissing)
{
    // ProgramDirectory supplies the folder GetAppPath reports while it lives (see
    // ProgramPathAndVersion), and iniFile() is a path inside it.
    testsupport::ProgramDirectory dir;
    const QString ini = dir.iniFile();
    // Writing an empty value succeeds, but the read below treats the key as absent and returns the
    // default "0", so a blank setting cannot be told from a missing one.
    EXPECT_TRUE(IniWriteString(ini, u"Configuration"_s, u"KoneksiDefault"_s, QString()));
    EXPECT_TRUE(IniWriteString(ini, u"Configuration"_s, u"User"_s, u"budi"_s));
    EXPECT_EQ(IniReadString(ini, u"Configuration"_s, u"KoneksiDefault"_s, u"0"_s), u"0"_s);
    // Section and key names match without regard to case: "configuration"/"user" find the key
    // written as "Configuration"/"User".
    EXPECT_EQ(IniReadString(ini, u"configuration"_s, u"user"_s, u"x"_s), u"budi"_s);
    EXPECT_TRUE(IniDeleteKey(ini, u"Configuration"_s, u"User"_s));
    // Once the key is deleted the read falls back to its default "x".
    EXPECT_EQ(IniReadString(ini, u"Configuration"_s, u"User"_s, u"x"_s), u"x"_s);
    EXPECT_TRUE(IniEraseSection(ini, u"Configuration"_s));
    // Writing into a folder that does not exist returns false.
    EXPECT_FALSE(IniWriteString(dir.file(u"no/dir.ini"_s), u"S"_s, u"K"_s, u"v"_s));
}

TEST(MyZepLib, TextRoutinesAtTheirEdges)
{
    // PosText is 1-based and finds the first match: "b" in "abcb" is at 2, not 4. It is
    // case-sensitive, and an empty needle or empty text gives 0, meaning not found.
    EXPECT_EQ(PosText(u"b"_s, u"abcb"_s), 2);
    EXPECT_EQ(PosText(u"B"_s, u"abc"_s), 0);
    EXPECT_EQ(PosText(QString(), u"abc"_s), 0);
    EXPECT_EQ(PosText(u"a"_s, QString()), 0);

    // Each row is text, 1-based start, count and expected slice. A count past the end is clipped
    // ({5, 9} gives "ef"). A zero or negative count still yields one character ({2, 0} and {2, -4}
    // give "b"). A start past the end gives empty text.
    const struct {
        const char *text;
        int from, count;
        const char *out;
    } mids[] = {{"abcdef", 2, 3, "bcd"}, {"abcdef", 5, 9, "ef"}, {"abcdef", 2, 0, "b"},
                {"abcdef", 2, -4, "b"},  {"abcdef", 7, 2, ""},   {"abcdef", 1, 6, "abcdef"}};
    for (const auto &c : mids)
        EXPECT_EQ(CopyMid(QString::fromLatin1(c.text), c.from, c.count), QString::fromLatin1(c.out))
            << c.text << " " << c.from << " " << c.count;

    // CopyFrom is 1-based as well: from 4 in "abcdef" is "def", and a start past the end gives
    // empty text.
    EXPECT_EQ(CopyFrom(u"abcdef"_s, 4), u"def"_s);
    EXPECT_EQ(CopyFrom(u"abc"_s, 9), QString());
    EXPECT_EQ(LeftPart(u"abc"_s, 2), u"ab"_s);
    EXPECT_EQ(LeftPart(u"abc"_s, 10), u"abc"_s);
    EXPECT_EQ(RepeatChar(u'-', 3), u"---"_s);
    EXPECT_EQ(RepeatChar(u'-', 0), QString());
    // ZeroPad pads up to the width but never cuts, so 123 at width 2 stays "123".
    EXPECT_EQ(ZeroPad(7, 2), u"07"_s);
    EXPECT_EQ(ZeroPad(123, 2), u"123"_s);
    EXPECT_EQ(ZeroPad(25, 2), u"25"_s);
    EXPECT_TRUE(IsBlank(u" \t\r\n"_s));
    EXPECT_FALSE(IsBlank(u" x "_s));
    EXPECT_EQ(ReplaceEachChar(u"1.0.10.0"_s, u"."_s, QString()), u"10100"_s);
}

TEST(MyZepLib, FieldsOfADelimitedLine)
{
    // The count is delimiters plus one, so an empty line is one field and a trailing delimiter
    // adds an empty last field (3 for "a|b|").
    EXPECT_EQ(CountFields(QString(), u"|"_s), 1);
    EXPECT_EQ(CountFields(u"a|b|"_s, u"|"_s), 3);
    // Index 3 and beyond, 0 and negatives all yield the last field "c" of a three-field line.
    for (int index : {3, 4, 0, -1})
        EXPECT_EQ(GetField(u"a|b|c"_s, index, u"|"_s), u"c"_s) << index;
    // Inner fields lose their surrounding spaces, but the last field keeps them, as does a line
    // with no delimiter at all.
    EXPECT_EQ(GetField(u"a|  b  |c"_s, 2, u"|"_s), u"b"_s);
    EXPECT_EQ(GetField(u"a|b|  c  "_s, 3, u"|"_s), u"  c  "_s);
    EXPECT_EQ(GetField(u"  whole  "_s, 1, u"|"_s), u"  whole  "_s);
    // When the last field is empty, asking for it gives empty text rather than an earlier field.
    EXPECT_EQ(GetField(u"a|b|"_s, 3, u"|"_s), QString());
}

TEST(MyZepLib, DatesAndIndonesianNames)
{
    // An invalid QDate prints as the day-zero date 1899-12-30, exactly like that date itself.
    EXPECT_EQ(SqlDate(QDate(1899, 12, 30)), u"'1899-12-30'"_s);
    EXPECT_EQ(SqlDate(QDate()), u"'1899-12-30'"_s);
    EXPECT_EQ(SqlDate(QDate(2024, 2, 1)), u"'2024-02-01'"_s);
    EXPECT_EQ(SqlDateTime(QDateTime(QDate(2024, 2, 1), QTime(7, 5, 9))), u"'2024-02-01 07:05:09'"_s);

    // The day keeps its leading zero and February is spelled "Pebruari".
    EXPECT_EQ(IndonesianLongDate(QDate(2024, 2, 1)), u"01 Pebruari 2024"_s);
    EXPECT_EQ(IndonesianLongDate(QDate(2023, 12, 31)), u"31 Desember 2023"_s);
    EXPECT_EQ(IndonesianMonthName(QDate(2024, 2, 29)), u"Pebruari"_s);
    EXPECT_EQ(IndonesianDayName(QDate(2024, 2, 2)), u"Jum'at"_s);  // a Friday
    EXPECT_EQ(IndonesianDayName(QDate(2024, 2, 4)), u"Minggu"_s);  // a Sunday
    EXPECT_EQ(IndonesianDayName(QDate(2024, 2, 3)), u"Sabtu"_s);
}

TEST(MyZepLib, ProgramPathAndVersion)
{
    testsupport::ProgramDirectory dir;
    // GetAppPath reports the ProgramDirectory folder while that object exists.
    EXPECT_EQ(GetAppPath(), dir.path());
    // The version comes from TAVO_VERSION and must have four dotted parts, hence three dots.
    EXPECT_EQ(GetAppVersion(), QStringLiteral(TAVO_VERSION));
    EXPECT_EQ(GetAppVersion().count(u'.'), 3);
    // Only that the user name is non-empty is checked, so the test runs under any account.
    EXPECT_FALSE(GetWindowsUser().isEmpty());
}

TEST(MyZepLib, VersionsOrderPartByPartAsNumbers)
{
    const struct
    {
        QString a, b;
        int order; // of a against b
    } cases[] = {
        {u"1.0.9.0"_s, u"1.0.10.0"_s, -1},
        {u"1.0.10.0"_s, u"1.0.9.9"_s, 1},
        {u"2.0.0.0"_s, u"1.99.99.99"_s, 1},
        {u"1.0.2.5"_s, u"1.0.2.5"_s, 0},
        {u"1.0.02.05"_s, u"1.0.2.5"_s, 0},
        // Missing parts count as 0.
        {u"1.0.2"_s, u"1.0.2.0"_s, 0},
        {u"1"_s, u"1.0.0.0"_s, 0},
        {u"1.0.2"_s, u"1.0.2.1"_s, -1},
        // Parts beyond any machine integer still compare by value.
        {u"1.0.99999999999999999999999.0"_s, u"1.0.100000000000000000000000.0"_s, -1},
        // Not versions: plain text, as ever.
        {u"1.0.9.0-beta"_s, u"1.0.10.0"_s, 1},
        {u"versi 1"_s, u"versi 1"_s, 0},
        {QString(), u"1.0.0.0"_s, -1},
        {u"1..2"_s, u"1.10"_s, -1},
        {u"1.0."_s, u"1.0"_s, 1},
        {u" 1.0.9.0"_s, u"1.0.10.0"_s, -1},
    };
    for (const auto &c : cases) {
        // Labels any failure with the pair being compared.
        SCOPED_TRACE((c.a + u" / "_s + c.b).toStdString());
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order);
        // Swapping the arguments must negate the result, so every case checks both directions.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order);
    }
}

TEST(MyZepLib, CipherRoundTripsAndLeavesBlankTextAlone)
{
    // Null and whitespace-only text pass through both directions unchanged.
    for (const QString &blank : {QString(), u"   "_s}) {
        EXPECT_EQ(EncryptText(blank), blank);
        EXPECT_EQ(DecryptText(blank), blank);
    }
    // The plain text holds a quote and a backslash, showing such characters survive the round
    // trip.
    const QString stored = EncryptText(u"s3cret'\\"_s);
    EXPECT_NE(stored, u"s3cret'\\"_s);
    EXPECT_EQ(DecryptText(stored), u"s3cret'\\"_s);
    // Text that is not hex cannot be cipher output, so decrypting it throws CipherError instead of
    // returning text.
    EXPECT_THROW(DecryptText(u"not hex"_s), platform::crypto::CipherError);
}

TEST(MyZepLib, CipherKeyWordComesFromTheSetting)
{
    // Encrypted before the variable is set, so under the default key word.
    const QString underDefault = EncryptText(u"root"_s);
    qputenv("TAVO_CIPHER_KEY", "qwerty");
    EXPECT_EQ(CipherKeyWord(), u"qwerty"_s);
    // Text encrypted under the default key throws CipherError under another key rather than
    // yielding wrong text.
    EXPECT_THROW(DecryptText(underDefault), platform::crypto::CipherError);
    const QString underSetting = EncryptText(u"root"_s);
    EXPECT_EQ(DecryptText(underSetting), u"root"_s);
    // Once the variable is unset the default key applies again and the first ciphertext decrypts,
    // so the key word is not fixed at first use. The steps must run in this order.
    qunsetenv("TAVO_CIPHER_KEY");
    EXPECT_EQ(DecryptText(underDefault), u"root"_s);
}

TEST(MyZepLib, Md5HexHashesOneBytePerCharacter)
{
    // Expected value is the standard MD5 of the ASCII bytes of "admin".
    EXPECT_EQ(Md5Hex(u"admin"_s), u"21232f297a57a5a743894a0e4a801fc3"_s);
    // Both é and € hash exactly like '?', so each character contributes one byte and these
    // non-ASCII characters collapse to the same one.
    EXPECT_EQ(Md5Hex(u"caf\u00E9"_s), Md5Hex(u"caf?"_s));
    EXPECT_EQ(Md5Hex(u"\u20AC1"_s), Md5Hex(u"?1"_s));
}

TEST(MyZepLib, ShowMsgKinds)
{
    // The recorder captures every dialog ShowMsg raises. Until told to answer, none is given, so
    // the dialog's default button decides.
    testsupport::MessageRecorder msgs;
    // Kinds 1 and 2 are notices and return true; kind 3 asks and returns whether Yes was chosen.
    EXPECT_TRUE(ShowMsg(1, u"satu"_s));
    EXPECT_TRUE(ShowMsg(2, u"dua"_s));
    EXPECT_FALSE(ShowMsg(3, u"tiga ?"_s)); // nobody answers: the default button, No
    msgs.answerYes();
    EXPECT_TRUE(ShowMsg(3, u"empat ?"_s));
    msgs.answerNo();
    EXPECT_FALSE(ShowMsg(3, u"lima ?"_s));
    // Kinds 0 and 4 return false and show nothing, which is why only five messages are recorded.
    EXPECT_FALSE(ShowMsg(0, u"nol"_s));
    EXPECT_FALSE(ShowMsg(4, u"empat"_s));

    ASSERT_EQ(msgs.messages().size(), 5);
    // Each line is the title of its kind (Informasi, Perhatian, Konfirmasi), a colon, then the
    // text.
    EXPECT_EQ(msgs.lines(), (QStringList{u"Informasi: satu"_s, u"Perhatian: dua"_s, u"Konfirmasi: tiga ?"_s,
                                         u"Konfirmasi: empat ?"_s, u"Konfirmasi: lima ?"_s}));
    const auto &m = msgs.messages();
    // Each kind pairs its own icon with its own sound; the question also gets Yes/No buttons with
    // No as default.
    EXPECT_EQ(m[0].icon, MessageIcon::Information);
    EXPECT_EQ(m[0].sound, MessageSound::Exclamation);
    EXPECT_EQ(m[1].icon, MessageIcon::Warning);
    EXPECT_EQ(m[1].sound, MessageSound::Hand);
    EXPECT_EQ(m[2].icon, MessageIcon::Question);
    EXPECT_EQ(m[2].buttons, MessageButtons::YesNo);
    EXPECT_EQ(m[2].defaultAnswer, MessageAnswer::No);
    EXPECT_EQ(m[2].sound, MessageSound::Default);
}

TEST(MyZepLib, AppendLineToFileWritesWindows1252WithCrLf)
{
    testsupport::ProgramDirectory dir;
    // The curly quotes exist in Windows-1252 as 0x93 and 0x94, so each is written as that single
    // byte.
    EXPECT_TRUE(AppendLineToFile(dir.file(u"logbin.txt"_s), u"Gagal \u201Csimpan\u201D"_s));
    // An empty line still adds its CRLF, giving the second \r\n pair.
    EXPECT_TRUE(AppendLineToFile(dir.file(u"logbin.txt"_s), QString()));
    QFile f(dir.file(u"logbin.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gagal \x93simpan\x94\r\n\r\n"));
    // Appending into a missing folder returns false.
    EXPECT_FALSE(AppendLineToFile(dir.file(u"missing/logbin.txt"_s), u"x"_s));
}

TEST(ErrorMessages, TheLayersErrorsInTheProgramsWordsWithTheirOwnTextAfter)
{
    using platform::net::DownloadError;
    using platform::xlsx::XlsxError;
    using platform::zip::ZipError;
    // The platform's own text for ENOSPC, so the expected full-disk messages match whatever
    // wording qt_error_string gives.
    const QString noRoom = qt_error_string(ENOSPC);
    // Each case raises one error through a callable and names the exact text ErrorText must make
    // of it. A lost connection, a failed connect and a full disk get an Indonesian prefix before
    // the layer's own message. A refused statement keeps its message alone.
    const struct
    {
        const char *what;
        std::function<void()> raise;
        QString text;
    } cases[] = {
        {"a lost connection", [] { throw platform::db::DbError(2013, u"Lost connection to server during query"_s, true); },
         u"Koneksi ke server database terputus: Lost connection to server during query"_s},
        {"a statement refused", [] { throw platform::db::DbError(1146, u"Table 'x' doesn't exist"_s); },
         u"Table 'x' doesn't exist"_s},
        {"a connection that cannot be made",
         [] { throw platform::db::DbError::connectFailure(2002, u"Can't connect to server on '10.0.0.1' (115)"_s); },
         u"Tidak dapat terhubung ke server database: Can't connect to server on '10.0.0.1' (115)"_s},
        {"a full disk", [] { throw platform::Error(u"File /data/a.txt gagal ditulis: "_s + qt_error_string(ENOSPC), ENOSPC); },
         u"Disk penuh: File /data/a.txt gagal ditulis: "_s + noRoom},
        {"a number that is none", [] { platform::os::toInt(u"1.000"_s); }, u"'1.000' bukan bilangan bulat yang sah"_s},
        {"a date that is none", [] { platform::os::toDate(u"31/12/2024"_s); },
         u"'31/12/2024' bukan tanggal yang sah (bulan/tanggal/tahun)"_s},
        {"a date that should have had another form",
         [] {
             using platform::os::ConversionError;
             // An error that expected the yyyy-MM-dd form names that form's order,
             // tahun-bulan-tanggal, instead of the month-first order toDate uses.
             throw ConversionError(ConversionError::Expected::Date, u"2024-13-01"_s, u"x"_s, u"yyyy-MM-dd"_s);
         },
         u"'2024-13-01' bukan tanggal yang sah (tahun-bulan-tanggal)"_s},
        {"a stored setting that is no number",
         [] { StoredInt(u"1.000"_s, u"Setting Jumlah (parameter JUMLAH)"_s, u"Isi dengan angka saja"_s); },
         u"Setting Jumlah (parameter JUMLAH): '1.000' bukan bilangan bulat yang sah. Isi dengan angka saja"_s},
        {"something thrown that is no exception", [] { throw platform::ui::UnknownError(); },
         u"Terjadi kesalahan yang tidak dikenal"_s},
        {"a workbook on a full disk",
         [] {
             // A workbook unsaved for lack of room names the file and puts the system's text in
             // parentheses.
             throw XlsxError(XlsxError::Kind::NotSaved, u"/data/F01.1.xls"_s, u"x"_s, XlsxError::Cause::FileNotWritten,
                             u"Error creating output xlsx file."_s, ENOSPC);
         },
         u"Workbook /data/F01.1.xls gagal disimpan: disk penuh ("_s + noRoom + u')'},
        {"a cell too long",
         [] {
             // at(5, 3) attaches row and column, which lead the message; limits such as 32.767 use
             // a dot for thousands.
             throw XlsxError(XlsxError::Kind::CellRefused, u"/data/F01.1.xls"_s, u"x"_s, XlsxError::Cause::TextTooLong)
                 .at(5, 3);
         },
         u"Baris 5 kolom 3 workbook /data/F01.1.xls tidak dapat ditulis: teks lebih panjang dari 32.767 karakter, "
         u"batas satu sel"_s},
        {"a sheet too small",
         [] { throw XlsxError(XlsxError::Kind::TooLarge, u"/data/F01.1.xls"_s, u"x"_s).at(2000000, 50); },
         u"Data untuk workbook /data/F01.1.xls tidak muat dalam satu sheet: 2.000.000 baris, 50 kolom (paling "
         u"banyak 1.048.576 baris dan 16.384 kolom)"_s},
        {"a silent server",
         [] {
             // withFigure gives the wait in milliseconds, so 20000 shows as 20 seconds; only host
             // and port of the URL appear.
             throw DownloadError(DownloadError::Kind::NoAnswer, u"http://10.0.0.1:8080/upload/x.zip"_s, u"x"_s)
                 .withFigure(20000);
         },
         u"Server 10.0.0.1:8080 tidak menjawab dalam 20 detik"_s},
        {"a download on a full disk",
         [] {
             // The download's full-disk failure gets the Disk penuh prefix, with the detail in
             // parentheses.
             throw DownloadError(DownloadError::Kind::NotWritten, u"http://h/x.zip"_s, u"x"_s, ENOSPC)
                 .withDetail(qt_error_string(ENOSPC));
         },
         u"Disk penuh: File download tidak dapat disimpan ("_s + noRoom + u')'},
        {"an unpacked file on a full disk",
         [] { throw ZipError(ZipError::Kind::NotWritten, u"/app/update/TAVOSetup"_s, qt_error_string(ENOSPC), u"x"_s, ENOSPC); },
         u"Disk penuh: File /app/update/TAVOSetup tidak dapat ditulis ("_s + noRoom + u')'},
    };
    // A case that raises nothing fails on its own. Anything raised is caught as std::exception, so
    // each of these error types has to derive from it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception &e) {
            EXPECT_EQ(ErrorText(e), c.text);
        }
    }

    // A stored setting that is a number is read as one.
    EXPECT_EQ(StoredInt(u"250"_s, u"Setting Jumlah"_s, QString()), 250);

    // A run the error stops is named, and told as unfinished.
    EXPECT_EQ(StoppedRunText(u"Export All"_s, platform::db::DbError(2013, u"Lost connection to server during query"_s, true)),
              u"Proses Export All terhenti dan belum selesai...!\n"
              u"Koneksi ke server database terputus: Lost connection to server during query."_s);
}
