/*
 * Checks the INI layer: parsing and lookup in IniDocument, and the file functions that read,
 * write, delete and erase. Those edits must leave the rest of the file byte for byte as it was.
 * Sections and keys match regardless of case and surrounding spaces, and values are trimmed unless
 * quoted. Edits keep CRLF line ends and the file's order. A file that cannot be read whole is not
 * written, and the errno is reported. The byte helpers below let tests compare exact file
 * contents.
 */
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace platform::ini;
using namespace Qt::StringLiterals;

namespace {
// A file that cannot be opened reads as empty bytes.
QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// ASSERT_TRUE inside a void helper only returns from the helper; the calling test goes on.
void writeAll(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(IniFile, MatchesSectionsAndKeysWithoutRegardToCaseAndTrimsValues)
{
    // Mixes a comment, a quoted value, an empty value and a line without '=' in one text, with
    // CRLF line ends.
    const IniDocument doc = IniDocument::parse(u"; comment\r\n[Configuration]\r\n  Host = server1  \r\n"
                                               u"Quoted=\"  a b \"\r\nEmpty=\r\nnoequals\r\n[KONEKSI_01]\r\nName=Pusat\r\n"_s);
    EXPECT_EQ(doc.value(u"configuration"_s, u"HOST"_s), u"server1"_s);
    // Spaces around the section name are ignored, and the quotes keep the value's inner spaces.
    EXPECT_EQ(doc.value(u" CONFIGURATION "_s, u"quoted"_s), u"  a b "_s);
    EXPECT_EQ(doc.value(u"Configuration"_s, u"Empty"_s), QString());
    EXPECT_FALSE(doc.value(u"Configuration"_s, u"Missing"_s).has_value());
    EXPECT_FALSE(doc.value(u"Nowhere"_s, u"Host"_s).has_value());
    EXPECT_EQ(doc.value(u"koneksi_01"_s, u"name"_s), u"Pusat"_s);
    EXPECT_EQ(doc.sections(), (QStringList{u"Configuration"_s, u"KONEKSI_01"_s}));
    // keys() keeps file order and leaves out "noequals", which has no '='.
    EXPECT_EQ(doc.keys(u"configuration"_s), (QStringList{u"Host"_s, u"Quoted"_s, u"Empty"_s}));
}

TEST(IniFile, WritingChangesOnlyTheKeyAndKeepsEverythingElse)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"tavo.ini"_s);
    writeAll(file, "; kept\r\n[Configuration]\r\nUser=budi\r\nhost=a\r\n\r\n[Other]\r\nX=1\r\n");

    // The lower-case "host" is rewritten in place with its own spelling. The new key goes after
    // the section's last key, before its blank line. The unknown section is appended at the end of
    // the file.
    EXPECT_TRUE(writeString(file, u"CONFIGURATION"_s, u"Host"_s, u"b"_s));
    EXPECT_TRUE(writeString(file, u"configuration"_s, u"Version"_s, u"1.0.0.0"_s));
    EXPECT_TRUE(writeString(file, u"KONEKSI_02"_s, u"Name"_s, u"Cabang"_s));
    EXPECT_EQ(readAll(file), QByteArray("; kept\r\n[Configuration]\r\nUser=budi\r\nhost=b\r\nVersion=1.0.0.0\r\n\r\n"
                                        "[Other]\r\nX=1\r\n[KONEKSI_02]\r\nName=Cabang\r\n"));

    // Deleting drops just that line. Erasing removes the header and its keys, while the blank line
    // before it stays with the preceding section.
    EXPECT_TRUE(deleteKey(file, u"configuration"_s, u"USER"_s));
    EXPECT_TRUE(eraseSection(file, u"other"_s));
    EXPECT_EQ(readAll(file), QByteArray("; kept\r\n[Configuration]\r\nhost=b\r\nVersion=1.0.0.0\r\n\r\n"
                                        "[KONEKSI_02]\r\nName=Cabang\r\n"));
    EXPECT_EQ(readSections(file), (QStringList{u"Configuration"_s, u"KONEKSI_02"_s}));
}

TEST(IniFile, AValueCannotSpillIntoLinesOfItsOwn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"x.ini"_s);
    // CR and LF in a value each become a space, so "a\r\n[Evil]" reads back as "a  [Evil]" and no
    // new section appears.
    EXPECT_TRUE(writeString(file, u"S"_s, u"Name"_s, u"a\r\n[Evil]\r\nk=v"_s));
    EXPECT_EQ(readSections(file), QStringList{u"S"_s});
    EXPECT_EQ(readString(file, u"S"_s, u"Name"_s), u"a  [Evil]  k=v"_s);
}

TEST(IniFile, MissingFilesAndFailures)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"none.ini"_s);
    EXPECT_EQ(readString(missing, u"S"_s, u"K"_s, u"dflt"_s), u"dflt"_s);
    // Deleting from or erasing in a missing file counts as done and does not create the file.
    EXPECT_TRUE(deleteKey(missing, u"S"_s, u"K"_s));
    EXPECT_TRUE(eraseSection(missing, u"S"_s));
    EXPECT_FALSE(QFile::exists(missing));

    EXPECT_FALSE(writeString(dir.filePath(u"no/such/dir/x.ini"_s), u"S"_s, u"K"_s, u"v"_s));
    // A file that cannot be read whole is not written over; the caller hears why.
    int error = 0;
    // Given a directory, the read fails with EISDIR, reported through the optional errno pointer,
    // and nothing is written.
    EXPECT_FALSE(writeString(dir.path(), u"S"_s, u"K"_s, u"v"_s, &error)); // a directory is no file
    EXPECT_EQ(error, EISDIR);
    bool ok = true;
    error = 0;
    // load reports the failure through ok and error and still returns an empty document.
    EXPECT_TRUE(IniDocument::load(dir.path(), &ok, &error).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, EISDIR);
}

TEST(IniFile, ReadsFilesWrittenOnAWindowsWorkstation)
{
    QTemporaryDir dir;
    const QString ansi = dir.filePath(u"ansi.ini"_s), bom = dir.filePath(u"bom.ini"_s);
    // Without a BOM the bytes are read as Windows-1252, where 0x80 is the euro sign; with a UTF-8
    // BOM they are read as UTF-8.
    writeAll(ansi, "[S]\r\nName=Caf\xE9 \x80\r\n");
    writeAll(bom, "\xEF\xBB\xBF[S]\r\nName=Caf\xC3\xA9\r\n");
    EXPECT_EQ(readString(ansi, u"S"_s, u"Name"_s), u"Caf\u00E9 \u20AC"_s);
    EXPECT_EQ(readString(bom, u"s"_s, u"name"_s), u"Caf\u00E9"_s);
}
