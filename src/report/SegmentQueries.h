#pragma once

#include <QDate>
#include <QString>

namespace platform::db {
class Query;
}

// Each segment's rows as the month's report takes them: "SELECT aa.* FROM <working table> aa"
// narrowed by a join, a condition and an order that tie the rows to the credit-account
// selection. Export All (and the spreadsheet export) and Save Point narrow differently: Save
// Point keeps every guarantor, manager and financial statement row, and S01, F02 and F06 too.
namespace report {

struct SegmentStatement
{
    QString join;
    QString where;
    QString order;
};

struct SegmentQueryInput
{
    QString selection; // the selection's macro WHERE text (starts with "WHERE")
    QString database;  // DatabaseName
    QDate period;      // per_tgl; only its month counts
    bool dtl = false;  // chk_DTL ticked: leave out loans the period's F01 archive already holds
};

// The statement of Export All for the working table (matched exactly). Each segment's rows come
// in a fixed order that ends in the table's key. Tables it does not know keep all three parts
// empty and so give every row, in no fixed order.
SegmentStatement exportSegmentStatement(const QString &namaTable, const SegmentQueryInput &input);
// The statement of the spreadsheet export: Export All's, written with one blank less in the
// individual debtors' condition.
SegmentStatement excelSegmentStatement(const QString &namaTable, const SegmentQueryInput &input);
// The text of the export's per-segment query, with the macros &JOIN, &WHERE and &ORDER.
QString exportSegmentSql(const QString &namaTable);

// Opens the query as the export's per-segment query of the table, narrowed by the statement.
void openSegmentQuery(platform::db::Query &query, const QString &namaTable, const SegmentStatement &statement);

// The statement of Save Point for the working table.
SegmentStatement savePointSegmentStatement(const QString &namaTable, const SegmentQueryInput &input);
// "SELECT aa.* FROM <table> aa <join> <where> <order>"
QString segmentSelect(const QString &namaTable, const SegmentStatement &statement);

} // namespace report
