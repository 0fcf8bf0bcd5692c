/*
 * Tests ImportTextFile, which loads a pipe-separated text file into a table. The first line is a
 * header and is skipped, and each later non-blank line is offered as one row. Unless the call
 * appends, the table is emptied first. One scratch database serves the whole suite, so each test's
 * fixture empties the sample table, tavo_kredit and the zeph_logbin log before it runs. Lines the
 * server refuses are written to zeph_logbin, and when a list is passed their line numbers come
 * back in it. Results are read back through SQL that joins a whole table into one string.
 */
#include "FrameSupport.h"
#include "Schema.h"
#include "TestDb.h"

#include "frame/DbRoutines.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/DbError.h"
#include "platform/os/Error.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A table with a column of every kind the import tells apart; no key, so rows are counted
// as inserted.
const QString kSample = u"CREATE TABLE sample (flag CHAR(1), kode VARCHAR(20), jumlah DECIMAL(12,2), "
                        u"hari INT, tanggal DATE, nama VARCHAR(50))"_s;

class TextImport : public ::testing::Test
{
protected:
    // Runs once before any test's fixture is built, so the reference db below can bind to the
    // database made here; the installed schema holds the tavo_kredit and zeph_logbin tables the
    // tests use.
    static void SetUpTestSuite()
    {
        shared = std::make_unique<testsupport::ScratchDatabase>(u"import"_s);
        testsupport::installSchema(*shared);
        shared->exec(kSample);
    }
    static void TearDownTestSuite() { shared.reset(); }

    // Rows left by an earlier test would survive in the shared database, so every test starts from
    // empty tables and an empty log.
    TextImport()
    {
        db.exec(u"DELETE FROM sample"_s);
        db.exec(u"DELETE FROM tavo_kredit"_s);
        db.exec(u"DELETE FROM zeph_logbin"_s);
    }

    // Writes the bytes as they stand and gives the file's name.
    QString file(const QByteArray &bytes, const QString &name = u"segmen.txt"_s)
    {
        // The QFile closes when it goes out of scope at the return, so the bytes are on disk
        // before the caller hands the name to the import.
        QFile f(dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Qualifies the table with DatabaseName, the same form the logged statements use, as the check
    // on the first logged statement shows.
    QString table(const QString &name = u"sample"_s) const { return DatabaseName + u'.' + name; }
    // CONCAT_WS skips NULL values, so a NULL column would drop out of the string instead of
    // showing. nama is bracketed so its leading and trailing blanks stay visible, and rows are
    // joined in kode order.
    QString rows(const QString &sql = u"SELECT GROUP_CONCAT(CONCAT_WS('/', flag, kode, jumlah, hari, tanggal, "
                                      u"CONCAT('[', nama, ']')) ORDER BY kode SEPARATOR ' ; ') FROM sample"_s)
    {
        return db.value(sql);
    }
    QString logged() { return db.value(u"SELECT COUNT(*) FROM zeph_logbin"_s); }

    static inline std::unique_ptr<testsupport::ScratchDatabase> shared;
    // Bound at construction, which gtest runs after SetUpTestSuite, so shared is already set.
    testsupport::ScratchDatabase &db = *shared;
    testsupport::ProgramDirectory dir;
    testsupport::ScratchDataModule module{db};
};

} // namespace

TEST_F(TextImport, ReplacesTheTableWithTheRecordsAfterTheHeader)
{
    db.exec(u"INSERT INTO sample VALUES ('D', 'OLD', 1, 1, '2024-01-01', 'lama')"_s);
    const QString name = file("H|0103|718305|2024|05|X01|2|2\r\n"
                              "D|A1|1500.5|7|20240515|Budi\r\n"
                              "\r\n"
                              "   \r\n"
                              "D|A2|0|0|20240101|Siti\r\n"
                              "\r\n");
    // Not appending, so the OLD row inserted above is gone afterwards, and the header line yields
    // no record.
    EXPECT_TRUE(ImportTextFile(name, table(), false));
    // The amount 1500.5 is stored as 1500.50 by the DECIMAL(12,2) column, and the compact date
    // 20240515 is stored as 2024-05-15.
    EXPECT_EQ(rows(), u"D/A1/1500.50/7/2024-05-15/[Budi] ; D/A2/0.00/0/2024-01-01/[Siti]"_s);
    EXPECT_EQ(logged(), u"0"_s) << "blank lines are skipped, not inserted";
}

TEST_F(TextImport, BlankFieldsTakeTheirColumnsEmptyValueAndOnlyTheLastFieldKeepsItsBlanks)
{
    // A bare H serves as the header. On the first record every field but the last is trimmed, so '
    // A1  ' stores A1, and the blank amount, number and date take 0.00, 0 and 1900-01-01. The last
    // field 'Budi  ' keeps its trailing blanks. On the second record ' D ' is trimmed, while the
    // last field '  ' stays two blanks.
    const QString name = file("H\r\n"
                              "D|  A1  |   |  |  |Budi  \r\n"
                              " D |A2|  12.5 | 3 | 2024-02-29 |  \r\n");
    EXPECT_TRUE(ImportTextFile(name, table(), false));
    EXPECT_EQ(rows(), u"D/A1/0.00/0/1900-01-01/[Budi  ] ; D/A2/12.50/3/2024-02-29/[  ]"_s);
}

TEST_F(TextImport, AHeaderAloneEmptiesTheTableAndAppendKeepsItsRows)
{
    db.exec(u"INSERT INTO sample VALUES ('D', 'OLD', 1, 1, '2024-01-01', 'lama')"_s);
    const QString header = file("H|0103|718305|2024|05|X01|0|0\r\n", u"kosong.txt"_s);
    const QString more = file("H\r\nD|NEW|2|2|20240202|baru\r\n", u"tambah.txt"_s);

    // Appending skips the emptying, so OLD stays beside NEW.
    EXPECT_TRUE(ImportTextFile(more, table(), true));
    EXPECT_EQ(rows(u"SELECT GROUP_CONCAT(kode ORDER BY kode) FROM sample"_s), u"NEW,OLD"_s);
    // A file with only its header, imported without appending, leaves the table with no rows.
    EXPECT_TRUE(ImportTextFile(header, table(), false));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM sample"_s), u"0"_s);
}

TEST_F(TextImport, LinesTheTableRefusesAreLoggedAndTheOthersInserted)
{
    const QString name = file("H\r\n"
                              "D|A1|1|1|20240101|satu\r\n"
                              "D|A2|1|1|20240101\r\n"                // a field short
                              "D|A3|1|1|20240101|tiga|lebih\r\n"     // a field too many
                              "D|A4|1|1|20240101|empat|\r\n"         // a blank field too many
                              "D|A5|1|1|20240101|O'Brien; DROP\r\n"); // quoted as a value
    QList<int> refused;
    EXPECT_TRUE(ImportTextFile(name, table(), false, &refused));
    EXPECT_EQ(rows(u"SELECT GROUP_CONCAT(CONCAT(kode, '=', nama) ORDER BY kode) FROM sample"_s),
              u"A1=satu,A5=O'Brien; DROP"_s);
    EXPECT_EQ(logged(), u"3"_s);
    EXPECT_EQ(refused, (QList<int>{3, 4, 5}));
    // The first logged statement is A2's: an INSERT ... SELECT of its five fields, each quoted,
    // which the six-column table refuses.
    EXPECT_EQ(db.value(u"SELECT source_bin FROM zeph_logbin ORDER BY logbin_id LIMIT 1"_s),
              u"INSERT INTO "_s + table() + u" SELECT 'D','A2','1','1','20240101'"_s);
}

TEST_F(TextImport, AValueItsColumnCannotTakeRefusesTheLine)
{
    struct Case
    {
        const char *what;
        const char *line;
    };
    // B5_TERLALU_PANJANG_XY has 21 characters against VARCHAR(20). 12345678901234 has 14 digits
    // before the point, where DECIMAL(12,2) allows 10. 20240230 names a day February does not
    // have.
    const Case cases[] = {
        {"letters in an amount", "D|B1|abc|1|20240101|x"},
        {"letters in a whole number", "D|B2|1|tiga|20240101|x"},
        {"a text that is no date", "D|B3|1|1|notadate|x"},
        {"an impossible date", "D|B4|1|1|20240230|x"},
        {"a text longer than its column", "D|B5_TERLALU_PANJANG_XY|1|1|20240101|x"},
        {"an amount too large for its column", "D|B6|12345678901234|1|20240101|x"},
    };
    QByteArray text = "H\r\nD|A1|1.5|1|20240101|baik\r\n";
    for (const Case &c : cases)
        text += QByteArray(c.line) + "\r\n";
    text += "D|A2|2|2|2024-02-29|baik juga\r\n";
    // The session's sql_mode is read first so it can be compared once the import has run.
    const QString mode = QString::fromUtf8(module.dm().MyCon2.execute(u"SELECT @@SESSION.sql_mode"_s).rows.raw(0, 0));

    QList<int> refused;
    EXPECT_TRUE(ImportTextFile(file(text), table(), false, &refused));
    EXPECT_EQ(rows(), u"D/A1/1.50/1/2024-01-01/[baik] ; D/A2/2.00/2/2024-02-29/[baik juga]"_s);
    EXPECT_EQ(refused, (QList<int>{3, 4, 5, 6, 7, 8}));
    const QStringList logged = db.value(u"SELECT GROUP_CONCAT(source_bin ORDER BY logbin_id SEPARATOR '\n') "
                                        u"FROM zeph_logbin"_s)
                                   .split(u'\n');
    // One log row per refused line, in insertion order, each naming its record's B code.
    ASSERT_EQ(logged.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(logged[qsizetype(i)].contains(u"'B"_s + QString::number(i + 1))) << cases[i].what;

    // The rest of the program keeps the session's own, permissive mode.
    EXPECT_EQ(QString::fromUtf8(module.dm().MyCon2.execute(u"SELECT @@SESSION.sql_mode"_s).rows.raw(0, 0)), mode);
    // Outside the import a text in the DECIMAL column is not refused but stored as 0.00.
    EXPECT_TRUE(ExecSqlLogged(u"INSERT INTO "_s + table() + u" (kode, jumlah) VALUES ('C1', 'abc')"_s));
    EXPECT_EQ(db.value(u"SELECT jumlah FROM sample WHERE kode='C1'"_s), u"0.00"_s);
}

TEST_F(TextImport, F01FillsTheRecordsColumnsByNameAndLeavesLastUpdate)
{
    // 48 blank fields, of which only those set below carry values. The blanks take their columns'
    // empty values, so plafon reads 0.00, tanggal_macet 1900-01-01 and kode_skim the empty text.
    QStringList fields;
    for (int i = 1; i <= 48; ++i)
        fields << u""_s;
    fields[0] = u"D"_s;
    fields[1] = u"KR-01"_s;
    fields[2] = u"CIF-01"_s;
    fields[7] = u"20230110"_s;  // tanggal_akad_awal
    fields[30] = u"4000000"_s;  // baki_debet
    fields[45] = u"catatan"_s;  // keterangan
    fields[46] = u"001"_s;
    fields[47] = u"C"_s;
    const QString name = file("H|0103|718305|2024|05|F01|1|1\r\n" + fields.join(u'|').toLatin1() + "\r\n");

    EXPECT_TRUE(ImportTextFile(name, table(u"tavo_kredit"_s), false));
    EXPECT_EQ(logged(), u"0"_s);
    // CONCAT_WS drops NULLs, so the empty slot between the two slashes after 1900-01-01 shows that
    // kode_skim holds an empty text rather than NULL.
    EXPECT_EQ(db.value(u"SELECT CONCAT_WS('/', no_rekening, cif, tanggal_akad_awal, baki_debet, plafon, "
                       u"tanggal_macet, kode_skim, keterangan, kode_kantor_cabang, operasi_data) FROM tavo_kredit"_s),
              u"KR-01/CIF-01/2023-01-10/4000000.00/0.00/1900-01-01//catatan/001/C"_s);
    // The file has no last_update field, so its value is the server's. It can only be checked as
    // non-NULL and within the last hour.
    EXPECT_EQ(db.value(u"SELECT last_update IS NOT NULL AND last_update > NOW() - INTERVAL 1 HOUR FROM tavo_kredit"_s),
              u"1"_s)
        << "last_update keeps its default";
}

TEST_F(TextImport, TextIsWindows1252UnlessAByteOrderMarkSaysOtherwise)
{
    // The two files hold the same name, one as single-byte text without a byte order mark and one
    // as UTF-8 behind the EF BB BF mark. The first import replaces and the second appends, so both
    // rows must read back as identical text.
    file("H\r\nD|W1|1|1|20240101|Jos\xe9 \x80\r\n", u"ansi.txt"_s);
    file("\xEF\xBB\xBFH\r\nD|U1|1|1|20240101|Jos\xc3\xa9 \xe2\x82\xac\r\n", u"utf8.txt"_s);
    EXPECT_TRUE(ImportTextFile(dir.file(u"ansi.txt"_s), table(), false));
    EXPECT_TRUE(ImportTextFile(dir.file(u"utf8.txt"_s), table(), true));
    EXPECT_EQ(rows(u"SELECT GROUP_CONCAT(nama ORDER BY kode) FROM sample"_s), u"José €,José €"_s);
}

TEST_F(TextImport, NothingHappensWithoutAFileName)
{
    db.exec(u"INSERT INTO sample VALUES ('D', 'OLD', 1, 1, '2024-01-01', 'lama')"_s);
    // A name of blanks is rejected with false before the table is touched, so the OLD row
    // survives.
    EXPECT_FALSE(ImportTextFile(u"  "_s, table(), false));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM sample"_s), u"1"_s);
}

TEST_F(TextImport, AFileThatCannotBeReadLeavesTheTableAloneAndIsToldWithTheSystemsCause)
{
    db.exec(u"INSERT INTO sample VALUES ('D', 'OLD', 1, 1, '2024-01-01', 'lama')"_s);
    // A directory named like a text file gives the second failure case.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.txt"_s));
    struct Case
    {
        const char *name;
        int error;
        const char *cause;
    };
    const Case cases[] = {
        {"tidak-ada.txt", ENOENT, "No such file or directory"},
        {"folder.txt", EISDIR, "Is a directory"},
    };
    for (const Case &c : cases) {
        const QString name = dir.file(QString::fromLatin1(c.name));
        // The failure is raised as platform::Error rather than returned. It carries the errno
        // value and a message built from the file name and the system's text for that errno.
        try {
            ImportTextFile(name, table(), false);
            ADD_FAILURE() << c.name << " was read";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.systemError(), c.error) << c.name;
            EXPECT_EQ(e.message(), u"File "_s + name + u" tidak dapat dibuka: "_s + QString::fromLatin1(c.cause));
        }
    }
    // Neither failure reached the table: the OLD row is still its only row.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM sample"_s), u"1"_s);
}

TEST_F(TextImport, ATableTheServerWillNotEmptyKeepsItsRowsAndGetsNoneOfTheFile)
{
    // A table that another table's foreign key refers to cannot be truncated.
    db.exec(u"CREATE TABLE induk (kode VARCHAR(20) PRIMARY KEY, nama VARCHAR(50)) ENGINE=InnoDB;"
            u"CREATE TABLE anak (kode VARCHAR(20), FOREIGN KEY (kode) REFERENCES induk (kode)) ENGINE=InnoDB;"
            u"INSERT INTO induk VALUES ('LAMA', 'bulan lalu')"_s);
    // The guard drops both tables however the test ends, child first because of its foreign key.
    // The fixture empties only its own three tables in the shared database.
    const auto drop = qScopeGuard([this] { db.exec(u"DROP TABLE anak; DROP TABLE induk"_s); });
    // Two fields per record match induk's two columns.
    const QString name = file("H\r\nBARU|bulan ini\r\n");

    // Replacing fails at the TRUNCATE, which the import logs and answers with false instead of
    // raising; no record of the file is inserted.
    EXPECT_FALSE(ImportTextFile(name, table(u"induk"_s), false));
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(kode) FROM induk"_s), u"LAMA"_s);
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM zeph_logbin WHERE source_bin LIKE 'TRUNCATE TABLE%'"_s), u"1"_s);
    // Appending asks for no emptying.
    EXPECT_TRUE(ImportTextFile(name, table(u"induk"_s), true));
    EXPECT_EQ(db.value(u"SELECT GROUP_CONCAT(kode ORDER BY kode) FROM induk"_s), u"BARU,LAMA"_s);

    // A missing table is refused at the same place; appended to, it ends the import at the type
    // query of its first record.
    EXPECT_FALSE(ImportTextFile(name, table(u"tidak_ada"_s), false));
    // The failed TRUNCATE of the missing table is logged like the one on induk, making two log
    // rows.
    EXPECT_EQ(logged(), u"2"_s);
    try {
        ImportTextFile(name, table(u"tidak_ada"_s), true);
        FAIL() << "the type query must fail";
    } catch (const platform::db::DbError &e) {
        // The DbError of the type query propagates out of the import, carrying the server's number
        // for the missing table.
        EXPECT_EQ(e.code(), 1146u);
    }
}
