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

// Ties working rows (alias aa) to the customers of the credit-account selection (the text of
// its macro WHERE): "LEFT JOIN (<customers>) ns ON ns.nasabah_id=`aa`.cif ". The collections
// of managers and financial statements write a customer's number without separators (cleaned),
// the others as the core holds it: with `cleaned` a row matches its customer in either form.
QString selectionCustomerJoin(const QString &database, const QString &selection, bool cleaned);
// The customer numbers of the business debtors of the D02 working table, which holds them as
// the core does, each also without separators: "SELECT cif AS nasabah_id ... UNION ...". A
// manager's or statement's row belongs to a business debtor when its cif is among them.
QString businessDebtorNumbers(const QString &database);
// "LEFT JOIN (<businessDebtorNumbers>) ns ON ns.nasabah_id=`aa`.cif ": the managers and
// statements of the business debtors of D02.
QString businessDebtorJoin(const QString &database);

// Opens the query as the export's per-segment query of the table, narrowed by the statement.
void openSegmentQuery(platform::db::Query &query, const QString &namaTable, const SegmentStatement &statement);

// The statement of Save Point for the working table.
SegmentStatement savePointSegmentStatement(const QString &namaTable, const SegmentQueryInput &input);
// "SELECT aa.* FROM <table> aa <join> <where> <order>"
QString segmentSelect(const QString &namaTable, const SegmentStatement &statement);

} // namespace report
