/*
 * Tests QueryExport, which writes an open Query to a spreadsheet file. Optional header lines come
 * first, then a caption row of field names, then one row per record with numbers, dates and text
 * each typed and formatted. The fixture fills a four-row table of full values, NULLs, the
 * program's day zero and a zero date from the server. It points the exporter at the query and at a
 * file in a temporary directory, and sets three header lines. Each test opens its own SQL through
 * open(). Failures are raised as XlsxError, saying what failed and where, and leave no file
 * behind.
 */
#include "TestDb.h"
#include "WorkbookReader.h"

#include "platform/db/Query.h"
#include "platform/xlsx/QueryExport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <optional>

using namespace Qt::StringLiterals;
using testsupport::SheetCell;

namespace {

class QueryWorkbook : public ::testing::Test
{
protected:
    QueryWorkbook()
    {
        testsupport::connectTo(con, db.name());
        db.exec(u"CREATE TABLE t (id INT, nik VARCHAR(30), saldo DECIMAL(20,2), tgl DATE, waktu DATETIME, "
                u"ket VARCHAR(50))"_s);
        db.exec(u"INSERT INTO t VALUES "
                u"(1, '32.01-0101/0001', 1234567.25, '2024-05-31', '2024-05-31 13:45:30', 'Bank \"Maju\" | Jaya'),"
                u"(2, NULL, NULL, NULL, NULL, NULL),"
                u"(-3, '007', 0, '1899-12-30', '1900-01-01 00:00:00', 'ÄŠ <&>'),"
                u"(4, '', 99999999999999.99, '0000-00-00', NULL, '')"_s);
        // The exporter keeps a pointer and reads whatever state query has when exportToFile runs,
        // so query is declared before it and outlives it.
        exporter.dataSet = &query;
        exporter.fileName = dir.filePath(u"t.xls"_s);
        exporter.header = QStringList{u"Bank Contoh"_s, u"Bank Contoh (zuv)"_s, u"Konsolidasi"_s};
    }

    void open(const QString &sql)
    {
        query.setSql(sql);
        query.open();
    }

    testsupport::ScratchDatabase db;
    platform::db::Connection con;
    platform::db::Query query{&con};
    platform::xlsx::QueryExport exporter;
    QTemporaryDir dir;
};

TEST_F(QueryWorkbook, HeaderCaptionsAndTypedRows)
{
    open(u"SELECT * FROM t ORDER BY id DESC"_s);
    QList<std::pair<int, int>> progress;
    exporter.progress = [&](int written, int total) { progress.append({written, total}); };
    exporter.exportToFile();

    // Office Open XML content, whatever the name's extension.
    const testsupport::Sheet sheet = testsupport::readSheet(exporter.fileName);
    EXPECT_EQ(sheet.name, u"sheet1"_s);
    ASSERT_EQ(sheet.rowCount(), 3 + 1 + 4);
    EXPECT_EQ(sheet.texts(0), QStringList{u"Bank Contoh"_s});
    EXPECT_EQ(sheet.texts(1), QStringList{u"Bank Contoh (zuv)"_s});
    EXPECT_EQ(sheet.texts(2), QStringList{u"Konsolidasi"_s});
    EXPECT_EQ(sheet.texts(3), (QStringList{u"id"_s, u"nik"_s, u"saldo"_s, u"tgl"_s, u"waktu"_s, u"ket"_s}));
    // The saldo caption is stored as text, not as a number.
    EXPECT_EQ(sheet.cell(3, 2).kind, SheetCell::Text);

    struct Expected
    {
        int row, column;
        SheetCell::Kind kind;
        QString value, format;
    };
    // Dates are day counts with 1900-01-01 as day 1, as the last record shows, so 2024-05-31 is
    // 45443. A time is a fraction of 86400 seconds: 13:45:30 is 49530 s, or 0.5732638889.
    const QString date = u"m/d/yyyy"_s, dateTime = u"m/d/yyyy h:mm:ss"_s, integer = u"#,##0"_s,
                  floating = u"#,##0.00"_s;
    // Rows count from 0 here: 0 to 2 are header lines, 3 holds the captions and 4 to 7 the
    // records.
    const Expected cells[] = {
        // Rows in the query's order: 4, 2, 1, -3.
        {4, 0, SheetCell::Number, u"4"_s, integer},
        {4, 2, SheetCell::Number, u"99999999999999.99"_s, floating},
        // A zero date is the program's day zero, which a sheet cannot show as a date.
        {4, 3, SheetCell::Text, u"1899-12-30"_s, u"General"_s},
        {4, 4, SheetCell::Empty, QString(), QString()},
        // NULL leaves the cell empty.
        {5, 1, SheetCell::Empty, QString(), QString()},
        {5, 2, SheetCell::Empty, QString(), QString()},
        {5, 3, SheetCell::Empty, QString(), QString()},
        {5, 5, SheetCell::Empty, QString(), QString()},
        // Identity numbers keep their separators; texts are kept as they are.
        {6, 1, SheetCell::Text, u"32.01-0101/0001"_s, u"General"_s},
        {6, 2, SheetCell::Number, u"1234567.25"_s, floating},
        {6, 3, SheetCell::Number, u"45443"_s, date},
        {6, 4, SheetCell::Number, u"45443.5732638889"_s, dateTime},
        {6, 5, SheetCell::Text, u"Bank \"Maju\" | Jaya"_s, u"General"_s},
        {7, 0, SheetCell::Number, u"-3"_s, integer},
        {7, 1, SheetCell::Text, u"007"_s, u"General"_s},
        {7, 2, SheetCell::Number, u"0"_s, floating},
        {7, 3, SheetCell::Text, u"1899-12-30"_s, u"General"_s},
        {7, 4, SheetCell::Number, u"1"_s, dateTime},
        {7, 5, SheetCell::Text, u"ÄŠ <&>"_s, u"General"_s},
    };
    for (const Expected &e : cells) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << " column " << e.column);
        const SheetCell &c = sheet.cell(e.row, e.column);
        EXPECT_EQ(c.kind, e.kind);
        if (e.kind == SheetCell::Number) {
            // Numbers are compared within 1e-9, since the stored text of a fraction may differ in
            // its last digits.
            EXPECT_NEAR(c.value.toDouble(), e.value.toDouble(), 1e-9) << c.value.toStdString();
        } else {
            EXPECT_EQ(c.value, e.value);
        }
        // Empty cells carry no format to check.
        if (e.kind != SheetCell::Empty) {
            EXPECT_EQ(c.format, e.format);
        }
    }

    // Progress is reported once before the first record and once after each, always with the total
    // of 4.
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(sheet.pageMargins, u"0.7 0.7 0.75 0.75 0.3 0.3"_s);
    EXPECT_TRUE(sheet.fonts.contains(u"Calibri 11"_s)) << sheet.fonts.join(u", "_s).toStdString();
}

TEST_F(QueryWorkbook, AnEmptyQueryGivesTheCaptionRowAndReplacesAnOlderFile)
{
    // A file already at the target name must be replaced by the export.
    QFile old(exporter.fileName);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();

    open(u"SELECT id, tgl FROM t WHERE id > 100"_s);
    // With no header lines, the caption row is the sheet's first row.
    exporter.header.clear();
    exporter.exportToFile();

    const testsupport::Sheet sheet = testsupport::readSheet(exporter.fileName);
    ASSERT_EQ(sheet.rowCount(), 1);
    EXPECT_EQ(sheet.texts(0), (QStringList{u"id"_s, u"tgl"_s}));
}

TEST_F(QueryWorkbook, FailuresRaiseSayingWhatFailedAndMakeNoFile)
{
    using Kind = platform::xlsx::XlsxError::Kind;
    using Cause = platform::xlsx::XlsxError::Cause;
    // Returns the XlsxError thrown by the export, or nothing when the export succeeds.
    const auto failure = [&]() -> std::optional<platform::xlsx::XlsxError> {
        try {
            exporter.exportToFile();
        } catch (const platform::xlsx::XlsxError &e) {
            return e;
        }
        return std::nullopt;
    };

    open(u"SELECT * FROM t"_s);
    // The directory does not exist, and the exporter neither creates it nor leaves anything
    // behind.
    exporter.fileName = dir.filePath(u"missing/t.xls"_s);
    std::optional<platform::xlsx::XlsxError> e = failure();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), Kind::NotCreated);
    EXPECT_EQ(e->cause(), Cause::FileNotWritten);
    EXPECT_EQ(e->systemError(), ENOENT);
    EXPECT_EQ(e->fileName(), exporter.fileName);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"missing"_s)));

    // A text longer than a cell holds, in the first record's first column.
    exporter.fileName = dir.filePath(u"t.xls"_s);
    // 40000 characters exceed the 32767 a spreadsheet cell can hold. With three header lines and
    // the caption row, the first record lands on row 5 counting from 1.
    open(u"SELECT REPEAT('x', 40000) AS ket"_s);
    e = failure();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), Kind::CellRefused);
    EXPECT_EQ(e->cause(), Cause::TextTooLong);
    EXPECT_EQ(e->row(), 5);
    EXPECT_EQ(e->column(), 1);
    EXPECT_FALSE(QFile::exists(exporter.fileName));

    // A closed query is refused, and again no file appears.
    query.close();
    e = failure();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), Kind::DataSetClosed);
    EXPECT_FALSE(QFile::exists(exporter.fileName));
}

} // namespace
