/*
 * Checks the operating-system layer: Windows-1252 text and CRLF line appending, and FileWriter
 * when a disk fills in each open mode. It also covers the hex cipher and MD5, picking the local
 * address from a routing table, strict integer and month-first date conversion, and recognising a
 * full disk from a file's error. The full-disk FileWriter test needs a disk mounted by
 * testsupport::SmallDisk and skips itself when none can be mounted. The system-error test relies
 * on /dev/full and /dev/null.
 */
#include "platform/crypto/Cipher.h"
#include "platform/net/LocalAddress.h"
#include "platform/os/AnsiText.h"
#include "platform/os/Convert.h"
#include "platform/os/Error.h"
#include "platform/os/FileWriter.h"

#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::StringLiterals;

TEST(AnsiText, Windows1252BothWaysWithQuestionMarksForTheRest)
{
    // Characters with a Windows-1252 byte map to it; the CJK character and the emoji each become a
    // single '?', though the emoji is two UTF-16 units.
    EXPECT_EQ(platform::os::toWindows1252(u"Rp 1.000 \u20AC caf\u00E9 \u201Cx\u201D \u4E2D \U0001F600"_s),
              QByteArray("Rp 1.000 \x80 caf\xE9 \x93x\x94 ? ?"));
    // 0x81 has no character in Windows-1252 and comes back as U+0081.
    EXPECT_EQ(platform::os::fromWindows1252("\x80\xE9\x93\x81"), u"\u20AC\u00E9\u201C\u0081"_s);
}

TEST(AnsiText, AppendLineAddsCrLfAndFailsWithoutAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"log.txt"_s);
    EXPECT_TRUE(platform::os::appendLine(file, u"satu"_s));
    EXPECT_TRUE(platform::os::appendLine(file, u"d\u00FCa"_s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ü is the single byte 0xFC. The literal is split so that \xFC is not read together with the
    // next "a" as one hex escape.
    EXPECT_EQ(f.readAll(), QByteArray("satu\r\nd\xFC" "a\r\n"));
    EXPECT_FALSE(platform::os::appendLine(dir.filePath(u"missing/log.txt"_s), u"x"_s));
}

TEST(FileWriter, AFullDiskKeepsItsCauseAndLeavesNoUnfinishedFile)
{
    using Mode = platform::os::FileWriter::Mode;
    struct Case
    {
        const char *name;
        Mode mode;
        QByteArray after; // the file once the write failed; empty: gone
    };
    // What each mode leaves after a failed write: a new file is removed, a replacement keeps the
    // old content whole, an append keeps what the file held.
    const Case cases[] = {
        {"made anew: removed", Mode::Truncate, {}},
        {"replaced: the old file stays whole", Mode::Replace, "lama\r\n"},
        {"appended: what it held stays", Mode::Append, "lama\r\n"},
    };
    // Without the right to mount, the test is skipped and the reason shown.
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.refusal().toStdString();
    const QString name = QDir(disk.path()).filePath(u"laporan.txt"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file from the previous case and lain.bin are removed so each case starts on an
        // emptier disk.
        QFile::remove(name);
        QFile::remove(QDir(disk.path()).filePath(u"lain.bin"_s));
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("lama\r\n");
        old.close();
        // 8 KiB are left, while the loop below tries 2000 lines of 102 bytes, about 200 KB.
        disk.fillLeaving(8 * 1024);

        // Line by line, as the report files are written: the buffer meets the full disk late.
        platform::os::FileWriter file;
        ASSERT_TRUE(file.open(name, c.mode));
        bool written = true;
        // Writes stop at the first failure. The failure may instead surface only at commit, when
        // the buffer is flushed, so the expectation accepts either.
        for (int i = 0; i < 2000 && written; ++i)
            written = file.write(QByteArray(100, 'x') + "\r\n");
        EXPECT_FALSE(written && file.commit());
        // The cause survives as ENOSPC with the system's text, and the writer is closed
        // afterwards.
        EXPECT_EQ(file.error(), ENOSPC);
        EXPECT_EQ(file.errorString(), u"No space left on device"_s);
        EXPECT_TRUE(platform::Error(u"x"_s, file.error()).diskFull());
        EXPECT_FALSE(file.isOpen());

        // lain.bin is set aside so only what the writer left is checked.
        QStringList left = QDir(disk.path()).entryList(QDir::Files);
        left.removeOne(u"lain.bin"_s);
        if (c.after.isEmpty()) {
            EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(left, QStringList{u"laporan.txt"_s});
        QFile back(name);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_TRUE(back.readAll().startsWith(c.after));
        // A replacement must be exactly the old size. An append only has to begin with the old
        // content.
        if (c.mode == Mode::Replace) {
            EXPECT_EQ(back.size(), c.after.size());
        }
    }
}

TEST(FileWriter, WritesWholeFilesAndReplacesInPlace)
{
    using Mode = platform::os::FileWriter::Mode;
    QTemporaryDir dir;
    const QString name = dir.filePath(u"a.ini"_s);
    // 200 KiB, so writes must go past the buffer.
    const QByteArray big(200 * 1024, 'y'); // more than the buffer holds at once
    // Truncate makes the file, Append adds to it and Replace writes it anew. Only the last round's
    // content remains, and no second file is left beside it.
    for (const Mode mode : {Mode::Truncate, Mode::Append, Mode::Replace}) {
        platform::os::FileWriter file;
        ASSERT_TRUE(file.open(name, mode));
        EXPECT_TRUE(file.write("a\r\n") && file.write(big) && file.write("b\r\n") && file.commit());
    }
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "a\r\n" + big + "b\r\n");
    f.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"a.ini"_s});

    // A replacement keeps the file's mode, and a file that cannot be made says why.
    ASSERT_TRUE(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions kept = QFile::permissions(name);
    platform::os::FileWriter file;
    ASSERT_TRUE(file.open(name, Mode::Replace));
    EXPECT_TRUE(file.write("c") && file.commit());
    EXPECT_EQ(QFile::permissions(name), kept);
    // Opening in a missing folder fails, and error() reports ENOENT.
    EXPECT_FALSE(file.open(dir.filePath(u"tidak/ada.txt"_s), Mode::Truncate));
    EXPECT_EQ(file.error(), ENOENT);
}

TEST(Cipher, RoundTripsAndRejectsWhatItDidNotWrite)
{
    const QString key = u"abcdef"_s;
    const QString a = platform::crypto::encryptHex(u"root \u00E9"_s, key);
    const QString b = platform::crypto::encryptHex(u"root \u00E9"_s, key);
    // Output is upper-case hex, yet lower-case input decrypts too.
    EXPECT_NE(a, b); // a fresh nonce each time
    for (QChar c : a)
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << a.toStdString();
    EXPECT_EQ(platform::crypto::decryptHex(a, key), u"root \u00E9"_s);
    EXPECT_EQ(platform::crypto::decryptHex(b.toLower(), key), u"root \u00E9"_s);

    // A wrong key, non-hex text, a shortened ciphertext and a changed hex digit each throw
    // CipherError rather than giving text.
    EXPECT_THROW(platform::crypto::decryptHex(a, u"ghijkl"_s), platform::crypto::CipherError);
    EXPECT_THROW(platform::crypto::decryptHex(u"root"_s, key), platform::crypto::CipherError);
    EXPECT_THROW(platform::crypto::decryptHex(a.left(a.size() - 2), key), platform::crypto::CipherError);
    QString flipped = a;
    flipped[30] = flipped[30] == u'0' ? u'1' : u'0';
    EXPECT_THROW(platform::crypto::decryptHex(flipped, key), platform::crypto::CipherError);
}

TEST(Cipher, Md5OfKnownValues)
{
    // Standard MD5 digests of the empty string and "abc", in lower-case hex.
    EXPECT_EQ(platform::crypto::md5Hex(""), u"d41d8cd98f00b204e9800998ecf8427e"_s);
    EXPECT_EQ(platform::crypto::md5Hex("abc"), u"900150983cd24fb0d6963f7d28e17f72"_s);
}

TEST(LocalAddress, FirstAdapterWithAGatewayElseTheLast)
{
    // Only wlan0 has a row whose Destination is 00000000 with a non-zero Gateway; eth0's rows lead
    // to specific networks.
    const QString table = u"Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
                          u"eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"
                          u"eth0\t0000000A\t0100000A\t0003\t0\t0\t0\t000000FF\n"
                          u"wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\n"_s;
    EXPECT_EQ(platform::net::gatewayInterfaces(table), QSet<QString>{u"wlan0"_s});

    const QList<platform::net::Adapter> adapters{{u"eth0"_s, u"10.0.0.5"_s},
                                                 {u"wlan0"_s, u"192.168.1.7"_s},
                                                 {u"docker0"_s, u"172.17.0.1"_s}};
    // The first adapter whose name has a gateway wins. With no gateways the last adapter is taken,
    // and with no adapters 127.0.0.1.
    EXPECT_EQ(platform::net::pickAddress(adapters, platform::net::gatewayInterfaces(table)), u"192.168.1.7"_s);
    EXPECT_EQ(platform::net::pickAddress(adapters, {}), u"172.17.0.1"_s);
    EXPECT_EQ(platform::net::pickAddress({}, {}), u"127.0.0.1"_s);
    // On the machine running the test only non-emptiness is checked.
    EXPECT_FALSE(platform::net::localAddress().isEmpty());
}

TEST(Convert, IntegersAsTheUserTypesThem)
{
    EXPECT_EQ(platform::os::toInt(u"42"_s), 42);
    EXPECT_EQ(platform::os::toInt(u"  -7"_s), -7);
    // Leading spaces are allowed, but empty text, trailing spaces, decimals and values beyond int
    // are refused.
    for (const char *bad : {"", " ", "4x", "12 ", "1.5", "99999999999"})
        EXPECT_THROW(platform::os::toInt(QString::fromLatin1(bad)), platform::os::ConversionError) << bad;
    try {
        platform::os::toInt(u"abc"_s);
    } catch (const platform::os::ConversionError &e) {
        // The message is English here; ErrorText in the frame gives it Indonesian wording.
        EXPECT_EQ(e.message(), u"'abc' is not a valid integer value"_s);
    }
    // toIntDef returns the default instead of throwing.
    EXPECT_EQ(platform::os::toIntDef(u"x"_s, 3306), 3306);
}

TEST(Convert, DatesMonthFirstAsTheShortFormatWritesThem)
{
    // Month comes first, and day and month may have one digit. The year needs four digits, and
    // 02/30 is refused as impossible.
    EXPECT_EQ(platform::os::toDate(u"01/31/2024"_s), QDate(2024, 1, 31));
    EXPECT_EQ(platform::os::toDate(u"1/1/2013"_s), QDate(2013, 1, 1));
    for (const char *bad : {"", "31/01/2024", "2024-01-31", "02/30/2024", "1/1/13", "tanggal"})
        EXPECT_THROW(platform::os::toDate(QString::fromLatin1(bad)), platform::os::ConversionError) << bad;
    try {
        platform::os::toDate(u"13/01/2024"_s);
    } catch (const platform::os::ConversionError &e) {
        EXPECT_EQ(e.message(), u"'13/01/2024' is not a valid date"_s);
    }
}

TEST(SystemError, AWriteToAFullDiskIsKnownAsOne)
{
    // /dev/full takes every write as a disk with no room left.
    QFile full(u"/dev/full"_s);
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    // QFile buffers the write; flush pushes it to the device, where the failure arises.
    full.write(QByteArray(64 * 1024, 'x'));
    full.flush();
    // systemErrorOf gives the errno behind the file's last failure.
    EXPECT_EQ(platform::systemErrorOf(full), ENOSPC);
    EXPECT_TRUE(platform::Error(u"File gagal ditulis"_s, platform::systemErrorOf(full)).diskFull());

    QFile missing(u"/tidak/ada/file.txt"_s);
    EXPECT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_EQ(platform::systemErrorOf(missing), ENOENT);
    EXPECT_FALSE(platform::isDiskFullError(platform::systemErrorOf(missing)));
    // A file never opened carries no error, so 0.
    EXPECT_EQ(platform::systemErrorOf(QFile(u"/dev/null"_s)), 0);
}
