/*
 * Exercises the platform::db layer against a scratch server database. It covers Query with its
 * &NAME macros, typed Field reads, navigation and locate, and Command scripts inside a
 * Transaction. It also covers reconnection after a lost connection, errors through the handler and
 * DbError, literal quoting, the statement monitor and the QueryTableModel view. Each test gets a
 * fresh database and a kredit table of three rows. One row is fully filled, one is NULL apart from
 * its key, and one holds edge values such as a zero date, a lowercase code, a negative count and
 * empty text.
 */
#include "TestDb.h"

#include "platform/db/Command.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"

#include <gtest/gtest.h>

using namespace platform::db;
using namespace Qt::StringLiterals;

class DbLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every Query and Command in the tests runs on con, while db.exec goes through the scratch
        // database's own connection.
        testsupport::connectTo(con, db.name());
        db.exec(u"CREATE TABLE kredit (no_rekening VARCHAR(20) PRIMARY KEY, kode CHAR(3), tgl DATE, waktu DATETIME, "
                u"jml INT, saldo DECIMAL(18,2), rate DOUBLE, ket VARCHAR(50) NULL)"_s);
        db.exec(u"INSERT INTO kredit VALUES "
                u"('001', 'A1', '2024-02-29', '2024-02-29 13:45:10', 7, 1500000.50, 0.125, 'satu'),"
                u"('002', 'B2', NULL, NULL, NULL, NULL, NULL, NULL),"
                u"('003', 'a3', '0000-00-00', '2024-01-01 00:00:00', -3, 0, 2, '')"_s);
    }

    testsupport::ScratchDatabase db;
    Connection con;
};

TEST_F(DbLayer, MacrosAreReplacedAndReopenedWithNewText)
{
    Query q(&con);
    // &WHERE and &ORDER are macro placeholders, and the unset ORDER macro expands to nothing. Of
    // the three rows only 001 has jml above zero: 002 is NULL and 003 is -3.
    q.setSql(u"SELECT no_rekening FROM kredit\n&WHERE\n&ORDER"_s);
    q.setMacro(u"WHERE"_s, u"WHERE jml > 0"_s);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(u"no_rekening"_s).asString(), u"001"_s);

    q.setMacro(u"WHERE"_s, u"WHERE no_rekening <> '001'"_s);
    // Macro names match regardless of case, as field names do at the fieldByName call below.
    q.setMacro(u"order"_s, u"ORDER BY no_rekening DESC"_s);
    // refresh picks up the changed macro text; excluding 001 and ordering by no_rekening DESC puts
    // 003 first.
    q.refresh();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(u"NO_REKENING"_s).asString(), u"003"_s);

    // An empty macro leaves an empty line in place of &WHERE, as the expanded text checked below
    // shows.
    q.setMacro(u"WHERE"_s, QString());
    q.reopen();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.expandedSql(), u"SELECT no_rekening FROM kredit\n\nORDER BY no_rekening DESC"_s);
}

TEST_F(DbLayer, FieldKindsAndValues)
{
    Query q(&con);
    q.setSql(u"SELECT * FROM kredit ORDER BY no_rekening"_s);
    q.open();
    // DECIMAL and DOUBLE both read as Float, and dates read as month/day/year. asString drops
    // trailing zeros, so 1500000.50 shows as 1500000.5.
    const struct {
        const char *field;
        FieldKind kind;
        const char *text;
    } cases[] = {
        {"no_rekening", FieldKind::Text, "001"},       {"kode", FieldKind::Text, "A1"},
        {"tgl", FieldKind::Date, "02/29/2024"},        {"waktu", FieldKind::DateTime, "02/29/2024 13:45:10"},
        {"jml", FieldKind::Integer, "7"},              {"saldo", FieldKind::Float, "1500000.5"},
        {"rate", FieldKind::Float, "0.125"},           {"ket", FieldKind::Text, "satu"},
    };
    for (const auto &c : cases) {
        const Field &f = q.fieldByName(QString::fromLatin1(c.field));
        EXPECT_EQ(f.kind(), c.kind) << c.field;
        EXPECT_EQ(f.asString(), QString::fromLatin1(c.text)) << c.field;
    }
    EXPECT_EQ(q.fieldByName(u"tgl"_s).asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.fieldByName(u"waktu"_s).asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(q.fieldByName(u"jml"_s).asInteger(), 7);
    EXPECT_DOUBLE_EQ(q.fieldByName(u"saldo"_s).asFloat(), 1500000.5);
    // What the user reads when a handler ends on them: the value or the column, in the program's words.
    const auto messageOf = [](const auto &read) {
        try {
            read();
        } catch (const DbError &e) {
            return e.message();
        }
        return u"<nothing raised>"_s;
    };
    // Reading text as a number, naming an absent column and indexing past the columns all raise
    // with the value or the column in the message, while findField answers nullptr instead.
    EXPECT_EQ(messageOf([&] { q.fieldByName(u"ket"_s).asFloat(); }), u"'satu' bukan angka yang sah (kolom ket)"_s);
    EXPECT_EQ(messageOf([&] { q.fieldByName(u"tidak_ada"_s); }), u"Kolom 'tidak_ada' tidak ada di hasil query"_s);
    EXPECT_EQ(messageOf([&] { q.field(99); }), u"Kolom ke-99 tidak ada di hasil query"_s);
    EXPECT_EQ(q.findField(u"tidak_ada"_s), nullptr);
}

TEST_F(DbLayer, NullIsNotEmptyText)
{
    Query q(&con);
    q.setSql(u"SELECT * FROM kredit WHERE no_rekening IN ('002','003') ORDER BY no_rekening"_s);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Row 002 is NULL in every column but its key; each reads as a null Field whose text is a null
    // QString.
    for (const char *name : {"tgl", "waktu", "jml", "saldo", "rate", "ket"}) {
        const Field &f = q.fieldByName(QString::fromLatin1(name));
        EXPECT_TRUE(f.isNull()) << name;
        EXPECT_EQ(f.asString(), QString()) << name;
    }
    // NULL dates and numbers fall back to nullDate() and 0.0 rather than raising.
    EXPECT_EQ(q.fieldByName(u"tgl"_s).asDate(), nullDate());
    EXPECT_EQ(q.fieldByName(u"saldo"_s).asFloat(), 0.0);
    // Row 003 is the contrast: its empty ket is not NULL.
    q.next();
    EXPECT_FALSE(q.fieldByName(u"ket"_s).isNull());
    EXPECT_EQ(q.fieldByName(u"ket"_s).asString(), QString());
    EXPECT_EQ(q.fieldByName(u"tgl"_s).asDate(), nullDate()) << "a zero date reads as day zero";
}

TEST_F(DbLayer, TwoStatementTextGivesTheLastResult)
{
    Query q(&con);
    // The text opens with a comment line and holds two statements. The result is the last
    // statement's, so the fields are per and n.
    q.setSql(u"#operator\r\n SELECT '2024-03-31' INTO @pv_per_tgl; SELECT @pv_per_tgl AS per, COUNT(*) AS n FROM kredit"_s);
    q.open();
    ASSERT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.fieldByName(u"per"_s).asString(), u"2024-03-31"_s);
    EXPECT_EQ(q.fieldByName(u"n"_s).asInteger(), 3);
    // The connection is usable after the multi-statement text.
    Query again(&con);
    // The variable set by the first statement is still there, so both statements ran in this same
    // session.
    again.setSql(u"SELECT @pv_per_tgl"_s);
    again.open();
    EXPECT_EQ(again.field(0).asString(), u"2024-03-31"_s);
}

TEST_F(DbLayer, NavigationAndLocate)
{
    Query q(&con);
    q.setSql(u"SELECT no_rekening, kode FROM kredit ORDER BY no_rekening"_s);
    q.open();
    // recNo counts from 1, and an opened query stands on its first row.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.eof());
    int seen = 0;
    // Stepping past the last row sets eof but leaves recNo at 3, so prior then moves to 002.
    for (q.first(); !q.eof(); q.next())
        ++seen;
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.fieldByName(u"no_rekening"_s).asString(), u"002"_s);

    // A1 is found at row 1 although the current row is 002, so the search begins at the first row.
    // With both flags set, lowercase 'a' finds A1 as well.
    EXPECT_TRUE(q.locate(u"kode"_s, u"A"_s, true, true));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_TRUE(q.locate(u"kode"_s, u"A"_s.toLower(), true, true));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_TRUE(q.locate(u"kode"_s, u"a3"_s, false, false));
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_FALSE(q.locate(u"kode"_s, u"B3"_s, true, true));
    EXPECT_EQ(q.recNo(), 3) << "a failed locate leaves the current row";
    // With the second flag cleared, 'b' finds nothing although B2 begins with B.
    EXPECT_FALSE(q.locate(u"kode"_s, u"b"_s, true, false));

    // An empty result opens at eof with recNo 0, and fieldByName still answers with a null Field
    // rather than raising.
    Query empty(&con);
    empty.setSql(u"SELECT * FROM kredit WHERE 1=0"_s);
    empty.open();
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_TRUE(empty.fieldByName(u"kode"_s).isNull());
}

TEST_F(DbLayer, FailingScriptRollsBackInsideTransaction)
{
    Command cmd(&con);
    // With autoCommit off, the command leaves committing to the Transaction, so the script's
    // statements are undone together.
    cmd.setAutoCommit(false);
    {
        Transaction tx(con);
        EXPECT_TRUE(con.inTransaction());
        cmd.setSql(u"INSERT INTO kredit (no_rekening) VALUES ('101');\n"
                   u"UPDATE kredit SET kode='ZZ' WHERE no_rekening='001';\n"
                   u"INSERT INTO tabel_tidak_ada VALUES (1);\n"
                   u"INSERT INTO kredit (no_rekening) VALUES ('102');"_s);
        try {
            cmd.execute();
            FAIL() << "the third statement must fail";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), 1146u);
            EXPECT_FALSE(e.connectionLost());
        }
    }
    // Leaving the block without commit rolls the transaction back: no 101 row, and 001's kode is
    // still A1.
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM kredit"_s), u"3"_s);
    EXPECT_EQ(db.value(u"SELECT kode FROM kredit WHERE no_rekening='001'"_s), u"A1"_s);

    Transaction tx(con);
    // execute returns 2, the UPDATE's two rows, not the 3 of the whole script, so the count is the
    // last statement's.
    EXPECT_EQ(cmd.execute(u"INSERT INTO kredit (no_rekening) VALUES ('101');\nUPDATE kredit SET kode='X' WHERE no_rekening IN ('001','002');"_s), 2u);
    // The other connection sees the inserted 101 row only after commit, giving 4.
    tx.commit();
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM kredit"_s), u"4"_s);
}

TEST_F(DbLayer, LostConnectionIsReconnectedAndTheCallStillFails)
{
    int lost = 0, before = 0, after = 0;
    QList<unsigned> errors;
    // The hooks are set on a closed connection, so open is the first connect and leaves before and
    // after at 1.
    con.close();
    con.beforeConnect = [&](Connection &) { ++before; };
    con.afterConnect = [&](Connection &) { ++after; };
    con.connectionLost = [&](Connection &, Connection::RetryMode &mode) {
        ++lost;
        EXPECT_EQ(mode, Connection::RetryMode::Reconnect);
    };
    con.errorHandler = [&](const DbError &e) { errors << e.code(); };
    con.open();
    con.setCurrentDatabase(db.name());
    const unsigned long victim = con.threadId();

    // Kills con's server thread through the scratch database's separate connection.
    db.exec(u"KILL CONNECTION "_s + QString::number(victim));

    Query q(&con);
    q.setSql(u"SELECT COUNT(*) FROM kredit"_s);
    try {
        // The call reports connectionLost once in Reconnect mode and reconnects, which runs both
        // connect hooks a second time. It still raises to the caller.
        q.open();
        FAIL() << "the interrupted call must report its error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.connectionLost());
    }
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(con.connected());
    // A new server thread id shows a fresh connection.
    EXPECT_NE(con.threadId(), victim);
    q.open(); // unqualified names resolve in the same database after the reconnect
    EXPECT_EQ(q.field(0).asInteger(), 3);
}

TEST_F(DbLayer, ServerErrorsCarryTheirNumberAndReachTheHandler)
{
    QStringList seen;
    // The handler receives each error, and the exception is still thrown to the caller.
    con.errorHandler = [&](const DbError &e) { seen << e.message(); };
    Query q(&con);
    q.setSql(u"SELECT * FROM tidak_ada"_s);
    try {
        q.open();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), 1146u);
        EXPECT_TRUE(e.message().contains(u"tidak_ada"_s));
    }
    ASSERT_EQ(seen.size(), 1);
    // A second row with key 001 breaks the primary key and raises too.
    EXPECT_THROW(Command(&con).execute(u"INSERT INTO kredit (no_rekening) VALUES ('001')"_s), DbError);

    Connection refused;
    refused.server = u"127.0.0.1"_s;
    refused.port = 1; // nothing listens there
    // Bounds the wait on the refused port.
    refused.connectTimeout = 5;
    EXPECT_THROW(refused.open(), DbError);
    EXPECT_FALSE(refused.connected());
}

TEST_F(DbLayer, QuotingRoundTripsAwkwardText)
{
    // Quotes, a trailing backslash, comment markers, a line break and non-ASCII text must survive
    // quoted() both as an inserted value and as a WHERE comparison.
    const QString values[] = {u"O'Neil"_s, u"ends with \\"_s, u"\\' OR 1=1 -- "_s, u"'; DROP TABLE kredit; --"_s,
                              u"line\r\nbreak | pipe"_s, u"Rp 1.000 – café"_s};
    int i = 0;
    for (const QString &v : values) {
        const QString key = u"Q"_s + QString::number(i++);
        Command(&con).execute(u"INSERT INTO kredit (no_rekening, ket) VALUES ("_s + quoted(key) + u", "_s + quoted(v) + u")"_s);
        Query q(&con);
        q.setSql(u"SELECT ket FROM kredit WHERE ket = "_s + quoted(v));
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << v.toStdString();
        EXPECT_EQ(q.field(0).asString(), v);
    }
    // 3 original rows plus 6 inserted gives 9: kredit still exists, and each text became exactly
    // one row.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM kredit"_s), QString::number(3 + i));
}

TEST_F(DbLayer, MonitorSeesEveryStatement)
{
    QStringList seen;
    // The monitor receives the text after macro expansion, one entry per statement, from Query and
    // Command alike.
    con.monitor = [&](const QString &sql) { seen << sql; };
    Query q(&con);
    q.setSql(u"SELECT 1 &X"_s);
    q.setMacro(u"X"_s, u"FROM DUAL"_s);
    q.open();
    Command(&con).execute(u"DO 1"_s);
    EXPECT_EQ(seen, (QStringList{u"SELECT 1 FROM DUAL"_s, u"DO 1"_s}));
}

TEST_F(DbLayer, TableModelShowsTheQuery)
{
    Query q(&con);
    q.setSql(u"SELECT no_rekening, saldo, tgl FROM kredit ORDER BY no_rekening"_s);
    // The model follows the query: it has no rows before open, and its rows vanish again on close.
    QueryTableModel model(&q);
    model.setColumns({{u"no_rekening"_s, u"No. Rekening"_s, 120}, {u"saldo"_s, u"Saldo"_s, 90}, {u"tgl"_s, u"Tanggal"_s, 0}});
    EXPECT_EQ(model.rowCount(), 0);
    q.open();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u"No. Rekening"_s);
    // Cells show the same text as Field::asString, numeric columns are right-aligned and no cell
    // is editable.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), u"1500000.5"_s);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), u"02/29/2024"_s);
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    q.close();
    EXPECT_EQ(model.rowCount(), 0);
}
