/*
 * Tests the archive naming of ArchivePeriod and ArchiveTable, and the runner that executes the
 * ArchiveScript lines together and asks whether to retry on failure. ArchiveScript, ArchiveRetry
 * and ArchiveRetryCount are globals, so the fixture clears the script before and after each test.
 * A fixed clock stamps the logbin.txt entries, and a message recorder captures questions and
 * supplies the user's answers. A failed run is rolled back, written to logbin.txt in the program
 * directory and reported with the server's error.
 */
#include "FrameSupport.h"
#include "SmallDisk.h"
#include "TestDb.h"

#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "report/ArchiveNames.h"
#include "report/ArchiveScriptRunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ArchiveNames, RegularReportAndCorrection)
{
    const ArchivePeriod regular{QDate(2024, 5, 31), false, u"1"_s};
    // A regular period's code is the month and year as MMYYYY.
    EXPECT_EQ(regular.kodeArsip(), u"052024"_s);
    EXPECT_EQ(regular.koreksiKe(), u"0"_s);
    EXPECT_EQ(regular.restorePointTable(u"test"_s, u"F01"_s), u"test.tavo_F01_052024"_s);

    const ArchivePeriod second{QDate(2024, 12, 31), true, u"2"_s};
    // A correction puts K_ and its number in front: K_ + 2 + 12 + 2024 gives K_2122024.
    EXPECT_EQ(second.kodeArsip(), u"K_2122024"_s);
    EXPECT_EQ(second.koreksiKe(), u"2"_s);
    EXPECT_EQ(second.restorePointTable(u"test"_s, u"D01"_s), u"test.tavo_D01_K_2122024"_s);

    // The archive table is the segment's tavo_ table with the _arsip suffix, in the named
    // database.
    EXPECT_EQ(ArchiveTable(u"zuv_online"_s, u"K01"_s), u"zuv_online.tavo_K01_arsip"_s);
}

TEST(ArchiveNames, TheMonthAndCorrectionOfABackupLogRow)
{
    struct Case
    {
        const char *kodeArsip;
        bool correction;
        const char *number;
        const char *restorePoint;
    };
    const Case cases[] = {
        {"042024", false, "1", "tavo_D01_042024"},
        {"K_1042024", true, "1", "tavo_D01_K_1042024"},
        {"K_12042024", true, "12", "tavo_D01_K_12042024"},
        {"K_x042024", false, "1", "tavo_D01_042024"}, // no number: read as the regular month
    };
    for (const Case &c : cases) {
        // In each case the period comes from the date passed in, while the code only decides
        // whether this is a correction and its number.
        const ArchivePeriod p = ArchivePeriod::fromBackupLog(QString::fromLatin1(c.kodeArsip), QDate(2024, 4, 30));
        EXPECT_EQ(p.period, QDate(2024, 4, 30));
        EXPECT_EQ(p.correction, c.correction) << c.kodeArsip;
        EXPECT_EQ(p.correctionNumber, QString::fromLatin1(c.number)) << c.kodeArsip;
        EXPECT_EQ(p.restorePointName(u"D01"_s), QString::fromLatin1(c.restorePoint)) << c.kodeArsip;
        // Regular codes are not compared, since K_x042024 would come back as 042024.
        if (c.correction) {
            EXPECT_EQ(p.kodeArsip(), QString::fromLatin1(c.kodeArsip));
        }
    }
}

class ArchiveScript_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec(u"CREATE TABLE t (id INT PRIMARY KEY, v VARCHAR(10))"_s);
        db.exec(u"INSERT INTO t VALUES (1, 'a')"_s);
        // ArchiveScript is global, so it is cleared on both sides of every test.
        ArchiveScript.clear();
    }
    void TearDown() override { ArchiveScript.clear(); }

    testsupport::ScratchDatabase db;
    testsupport::ProgramDirectory dir;
    testsupport::ScratchDataModule dm{db, u"operator"_s};
    testsupport::MessageRecorder messages;
    // The fixed time appears in each logbin.txt block checked below.
    testsupport::FixedClock clock{QDateTime(QDate(2024, 2, 1), QTime(14, 5, 37))};
};

TEST_F(ArchiveScript_, CommitsAWholeScript)
{
    // The leading comment line does not stop the script, and both statements commit.
    ArchiveScript << u"#operator"_s << u"INSERT INTO t VALUES (2, 'b');"_s << u"UPDATE t SET v='z' WHERE id=1;"_s;
    ExecuteScriptWithRetry(u"fr_TAVO"_s);
    EXPECT_FALSE(ArchiveRetry);
    EXPECT_EQ(ArchiveRetryCount, 0);
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(v ORDER BY id) FROM t"_s), u"z,b"_s);
    EXPECT_TRUE(messages.lines().isEmpty());
    // Afterwards no transaction is left open, and the command is back in autocommit.
    EXPECT_FALSE(dm.dm().MyCon2.inTransaction());
    EXPECT_TRUE(dm.dm().MyCommand1.autoCommit());
    // A successful run writes nothing to logbin.txt.
    EXPECT_EQ(dir.read(u"logbin.txt"_s), QString());
}

TEST_F(ArchiveScript_, FailureRollsBackLogsAndAsksUntilDeclined)
{
    ArchiveScript << u"INSERT INTO t VALUES (2, 'b');"_s << u"UPDATE t SET v='z' WHERE id=1;"_s
                  << u"INSERT INTO tidak_ada VALUES (1);"_s;
    messages.answerYes();
    ExecuteScriptWithRetry(u"fr_TAVO"_s);

    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(v ORDER BY id) FROM t"_s), u"a"_s) << "both attempts rolled back";
    // Each question says why the script failed: whether a retry can help depends on it.
    const QString cause = u"\nTable '"_s + db.name() + u".tidak_ada' doesn't exist"_s;
    // Two questions are asked, for Retry 0 and Retry 1, and ArchiveRetryCount ends at 2 with no
    // retry pending.
    EXPECT_EQ(messages.lines(), (QStringList{u"Konfirmasi: Proses Simpan Gagal...!, Coba lagi (Retry 0) ?"_s + cause,
                                             u"Konfirmasi: Proses Simpan Gagal...!, Coba lagi (Retry 1) ?"_s + cause}));
    EXPECT_FALSE(ArchiveRetry);
    EXPECT_EQ(ArchiveRetryCount, 2);
    EXPECT_FALSE(dm.dm().MyCon2.inTransaction());
    EXPECT_TRUE(dm.dm().MyCommand1.autoCommit());

    const QString script = u"INSERT INTO t VALUES (2, 'b');\nUPDATE t SET v='z' WHERE id=1;\nINSERT INTO tidak_ada VALUES (1);"_s;
    const QString error = u"Table '"_s + db.name() + u".tidak_ada' doesn't exist"_s;
    // Each failed attempt appends a block: user and form, the server's error, the stamp with the
    // month in words and the retry number, then the script's lines joined by newlines.
    const QString block0 = u"/* operator :: fr_TAVO :: \r\n"_s + error + u"01 Pebruari 2024 14:05:37 :: Retry Time = 0 */\r\n"_s
                         + script + u"\r\n"_s;
    const QString block1 = u"/* operator :: fr_TAVO :: \r\n"_s + error + u"01 Pebruari 2024 14:05:37 :: Retry Time = 1 */\r\n"_s
                         + script + u"\r\n"_s;
    EXPECT_EQ(dir.read(u"logbin.txt"_s), block0 + block1);
}

TEST_F(ArchiveScript_, AWarningSendsTheUserToLogbinTxtOnlyWhenTheFailureWasWrittenThere)
{
    // The test needs a small mounted disk to run out of room on, and skips when none can be
    // mounted.
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.refusal().toStdString();
    // Each run uses a fresh SegmentScripts, a one-statement failing script and a declined retry.
    // It returns the last message, which is the warning from warnLeftOut.
    const auto runFailing = [&] {
        report::SegmentScripts scripts(u"fr_TAVO"_s);
        ArchiveScript << u"INSERT INTO tidak_ada VALUES (1);"_s;
        messages.clear();
        messages.answerNo();
        EXPECT_FALSE(scripts.run(u"F01"_s));
        scripts.warnLeftOut(u"Save Point"_s, u"disimpan"_s);
        return messages.lines().last();
    };
    const QString refusal = u"Perhatian: Maaf, Save Point belum berhasil seluruhnya...! Segment yang gagal disimpan : "_s
                            u"F01 (Table '"_s + db.name() + u".tidak_ada' doesn't exist)."_s;
    // The first failure was written to logbin.txt, so the warning points the user there.
    EXPECT_EQ(runFailing(), refusal + u" Kesalahannya tercatat di logbin.txt"_s);

    // The program's folder on a disk that has no room left for the log's next block.
    const QString onDisk = QDir(disk.path()).filePath(u"logbin.txt"_s);
    ASSERT_TRUE(QFile::copy(dir.file(u"logbin.txt"_s), onDisk));
    ASSERT_TRUE(QFile::remove(dir.file(u"logbin.txt"_s)));
    // A link at the usual path makes the program write its next block on the small disk.
    ASSERT_TRUE(QFile::link(onDisk, dir.file(u"logbin.txt"_s)));
    {
        // Its last page full too, so the next block needs a page the disk does not have.
        QFile log(onDisk);
        ASSERT_TRUE(log.open(QIODevice::Append));
        log.write(QByteArray(testsupport::SmallDisk::roomOf(onDisk) - log.size(), ' '));
    }
    // With no room left, the second failure cannot be logged, and the warning says so instead.
    disk.fillLeaving(0);
    EXPECT_EQ(runFailing(), refusal + u" Kesalahannya gagal dicatat di logbin.txt"_s);
}
