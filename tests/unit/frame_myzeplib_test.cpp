#include "FrameSupport.h"

#include "frame/MyZepLib.h"
#include "platform/crypto/Cipher.h"

#include "tavo_version.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::MessageSound;

TEST(MyZepLib, IniKeysStoredEmptyReadAsMissing)
{
    testsupport::ProgramDirectory dir;
    const QString ini = dir.iniFile();
    EXPECT_TRUE(IniWriteString(ini, u"Configuration"_s, u"KoneksiDefault"_s, QString()));
    EXPECT_TRUE(IniWriteString(ini, u"Configuration"_s, u"User"_s, u"budi"_s));
    EXPECT_EQ(IniReadString(ini, u"Configuration"_s, u"KoneksiDefault"_s, u"0"_s), u"0"_s);
    EXPECT_EQ(IniReadString(ini, u"configuration"_s, u"user"_s, u"x"_s), u"budi"_s);
    EXPECT_TRUE(IniDeleteKey(ini, u"Configuration"_s, u"User"_s));
    EXPECT_EQ(IniReadString(ini, u"Configuration"_s, u"User"_s, u"x"_s), u"x"_s);
    EXPECT_TRUE(IniEraseSection(ini, u"Configuration"_s));
    EXPECT_FALSE(IniWriteString(dir.file(u"no/dir.ini"_s), u"S"_s, u"K"_s, u"v"_s));
}

TEST(MyZepLib, TextRoutinesAtTheirEdges)
{
    EXPECT_EQ(PosText(u"b"_s, u"abcb"_s), 2);
    EXPECT_EQ(PosText(u"B"_s, u"abc"_s), 0);
    EXPECT_EQ(PosText(QString(), u"abc"_s), 0);
    EXPECT_EQ(PosText(u"a"_s, QString()), 0);

    const struct {
        const char *text;
        int from, count;
        const char *out;
    } mids[] = {{"abcdef", 2, 3, "bcd"}, {"abcdef", 5, 9, "ef"}, {"abcdef", 2, 0, "b"},
                {"abcdef", 2, -4, "b"},  {"abcdef", 7, 2, ""},   {"abcdef", 1, 6, "abcdef"}};
    for (const auto &c : mids)
        EXPECT_EQ(CopyMid(QString::fromLatin1(c.text), c.from, c.count), QString::fromLatin1(c.out))
            << c.text << " " << c.from << " " << c.count;

    EXPECT_EQ(CopyFrom(u"abcdef"_s, 4), u"def"_s);
    EXPECT_EQ(CopyFrom(u"abc"_s, 9), QString());
    EXPECT_EQ(LeftPart(u"abc"_s, 2), u"ab"_s);
    EXPECT_EQ(LeftPart(u"abc"_s, 10), u"abc"_s);
    EXPECT_EQ(RepeatChar(u'-', 3), u"---"_s);
    EXPECT_EQ(RepeatChar(u'-', 0), QString());
    EXPECT_EQ(ZeroPad(7, 2), u"07"_s);
    EXPECT_EQ(ZeroPad(123, 2), u"123"_s);
    EXPECT_EQ(ZeroPad(25, 2), u"25"_s);
    EXPECT_TRUE(IsBlank(u" \t\r\n"_s));
    EXPECT_FALSE(IsBlank(u" x "_s));
    EXPECT_EQ(ReplaceEachChar(u"1.0.10.0"_s, u"."_s, QString()), u"10100"_s);
}

TEST(MyZepLib, FieldsOfADelimitedLine)
{
    EXPECT_EQ(CountFields(QString(), u"|"_s), 1);
    EXPECT_EQ(CountFields(u"a|b|"_s, u"|"_s), 3);
    for (int index : {3, 4, 0, -1})
        EXPECT_EQ(GetField(u"a|b|c"_s, index, u"|"_s), u"c"_s) << index;
    EXPECT_EQ(GetField(u"a|  b  |c"_s, 2, u"|"_s), u"b"_s);
    EXPECT_EQ(GetField(u"a|b|  c  "_s, 3, u"|"_s), u"  c  "_s);
    EXPECT_EQ(GetField(u"  whole  "_s, 1, u"|"_s), u"  whole  "_s);
    EXPECT_EQ(GetField(u"a|b|"_s, 3, u"|"_s), QString());
}

TEST(MyZepLib, DatesAndIndonesianNames)
{
    EXPECT_EQ(SqlDate(QDate(1899, 12, 30)), u"'1899-12-30'"_s);
    EXPECT_EQ(SqlDate(QDate()), u"'1899-12-30'"_s);
    EXPECT_EQ(SqlDate(QDate(2024, 2, 1)), u"'2024-02-01'"_s);
    EXPECT_EQ(SqlDateTime(QDateTime(QDate(2024, 2, 1), QTime(7, 5, 9))), u"'2024-02-01 07:05:09'"_s);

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
    EXPECT_EQ(GetAppPath(), dir.path());
    EXPECT_EQ(GetAppVersion(), QStringLiteral(TAVO_VERSION));
    EXPECT_EQ(GetAppVersion().count(u'.'), 3);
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
        SCOPED_TRACE((c.a + u" / "_s + c.b).toStdString());
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order);
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order);
    }
}

TEST(MyZepLib, CipherRoundTripsAndLeavesBlankTextAlone)
{
    for (const QString &blank : {QString(), u"   "_s}) {
        EXPECT_EQ(EncryptText(blank), blank);
        EXPECT_EQ(DecryptText(blank), blank);
    }
    const QString stored = EncryptText(u"s3cret'\\"_s);
    EXPECT_NE(stored, u"s3cret'\\"_s);
    EXPECT_EQ(DecryptText(stored), u"s3cret'\\"_s);
    EXPECT_THROW(DecryptText(u"not hex"_s), platform::crypto::CipherError);
}

TEST(MyZepLib, CipherKeyWordComesFromTheSetting)
{
    const QString underDefault = EncryptText(u"root"_s);
    qputenv("TAVO_CIPHER_KEY", "qwerty");
    EXPECT_EQ(CipherKeyWord(), u"qwerty"_s);
    EXPECT_THROW(DecryptText(underDefault), platform::crypto::CipherError);
    const QString underSetting = EncryptText(u"root"_s);
    EXPECT_EQ(DecryptText(underSetting), u"root"_s);
    qunsetenv("TAVO_CIPHER_KEY");
    EXPECT_EQ(DecryptText(underDefault), u"root"_s);
}

TEST(MyZepLib, Md5HexHashesOneBytePerCharacter)
{
    EXPECT_EQ(Md5Hex(u"admin"_s), u"21232f297a57a5a743894a0e4a801fc3"_s);
    EXPECT_EQ(Md5Hex(u"caf\u00E9"_s), Md5Hex(u"caf?"_s));
    EXPECT_EQ(Md5Hex(u"\u20AC1"_s), Md5Hex(u"?1"_s));
}

TEST(MyZepLib, ShowMsgKinds)
{
    testsupport::MessageRecorder msgs;
    EXPECT_TRUE(ShowMsg(1, u"satu"_s));
    EXPECT_TRUE(ShowMsg(2, u"dua"_s));
    EXPECT_FALSE(ShowMsg(3, u"tiga ?"_s)); // nobody answers: the default button, No
    msgs.answerYes();
    EXPECT_TRUE(ShowMsg(3, u"empat ?"_s));
    msgs.answerNo();
    EXPECT_FALSE(ShowMsg(3, u"lima ?"_s));
    EXPECT_FALSE(ShowMsg(0, u"nol"_s));
    EXPECT_FALSE(ShowMsg(4, u"empat"_s));

    ASSERT_EQ(msgs.messages().size(), 5);
    EXPECT_EQ(msgs.lines(), (QStringList{u"Informasi: satu"_s, u"Perhatian: dua"_s, u"Konfirmasi: tiga ?"_s,
                                         u"Konfirmasi: empat ?"_s, u"Konfirmasi: lima ?"_s}));
    const auto &m = msgs.messages();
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
    EXPECT_TRUE(AppendLineToFile(dir.file(u"logbin.txt"_s), u"Gagal \u201Csimpan\u201D"_s));
    EXPECT_TRUE(AppendLineToFile(dir.file(u"logbin.txt"_s), QString()));
    QFile f(dir.file(u"logbin.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gagal \x93simpan\x94\r\n\r\n"));
    EXPECT_FALSE(AppendLineToFile(dir.file(u"missing/logbin.txt"_s), u"x"_s));
}
