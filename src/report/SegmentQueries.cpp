#include "SegmentQueries.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace report {

namespace {

QString monthEndLiteral(const QDate &period)
{
    return SqlDate(QDate(period.year(), period.month(), period.daysInMonth()));
}

// Debtors are tied to the selection through their customer number, and told apart by the
// core's debtor type: 0 individual, 1 business.
QString debtorJoin(const SegmentQueryInput &in)
{
    return selectionCustomerJoin(in.database, in.selection, false)
         + u" INNER JOIN nasabah nbh ON nbh.nasabah_id=`aa`.cif "_s;
}

QString loanJoin(const SegmentQueryInput &in)
{
    return u"LEFT JOIN (SELECT DISTINCT no_rekening FROM "_s + in.database + u".kredit "_s + in.selection
         + u") kr ON kr.no_rekening=`aa`.no_rekening "_s;
}

// A supplement report leaves out the loans the period's F01 archive already holds.
QString archivedLoans(const SegmentQueryInput &in)
{
    return u"  SELECT DISTINCT no_rekening "_s + u"  FROM "_s + in.database + u".`tavo_f01_arsip` "_s
         + u"  WHERE tgl_laporan="_s + monthEndLiteral(in.period) + u")"_s;
}

QString archiveClause(const SegmentQueryInput &in)
{
    return in.dtl ? u"  AND kr.no_rekening NOT IN ("_s + archivedLoans(in) : QString();
}

QString loanWhere(const SegmentQueryInput &in)
{
    return u"WHERE kr.no_rekening=`aa`.no_rekening"_s + u" AND tanggal_akad_awal <= "_s
         + monthEndLiteral(in.period) + archiveClause(in);
}

// Collateral rows without a register number, an account or a customer are not reportable.
QString collateralWhere(const SegmentQueryInput &in)
{
    return u"WHERE kr.no_rekening=`aa`.no_rekening AND aa.kode_register_agunan<>\"\" and aa.no_rekening<>\"\" "
           u"and aa.cif<>\"\" "_s
         + archiveClause(in);
}

// The customer numbers of `column` in `rows` ("db.table WHERE ...") as a one-column set,
// nasabah_id: each number as stored and, for the rows that hold it so, without separators.
QString numbersInBothForms(const QString &column, const QString &rows)
{
    return u"SELECT "_s + column + u" AS nasabah_id FROM "_s + rows + u"UNION SELECT "_s + StripSeparatorsSql(column)
         + u" FROM "_s + rows;
}

// Every segment's records come in one order, whatever order the table holds its rows in, so
// that the same rows give the same files: an order ends in the table's key, which no two rows
// share.
const QString kGuarantorOrder = u"ORDER BY aa.no_identitas_penjamin, aa.no_rekening, aa.cif"_s;
const QString kManagerOrder = u"ORDER BY aa.nomor_identitas, aa.cif"_s;
const QString kCifOrder = u"ORDER BY aa.cif"_s;
const QString kAccountOrder = u"ORDER BY aa.no_rekening"_s;
const QString kCollateralOrder = u"ORDER BY aa.kode_register_agunan, aa.no_rekening, aa.cif"_s;
const QString kStatementOrder = u"ORDER BY aa.cif, aa.posisi_laporan_keuangan_tahunan"_s;
const QString kJointAccountOrder = u"ORDER BY aa.no_rekening, aa.cif"_s;

} // namespace

QString selectionCustomerJoin(const QString &database, const QString &selection, bool cleaned)
{
    const QString loans = database + u".kredit "_s + selection;
    const QString customers =
        cleaned ? numbersInBothForms(u"nasabah_id"_s, loans + u' ') : u"SELECT DISTINCT nasabah_id FROM "_s + loans;
    return u"LEFT JOIN ("_s + customers + u") ns ON ns.nasabah_id=`aa`.cif "_s;
}

QString businessDebtorNumbers(const QString &database)
{
    return numbersInBothForms(u"cif"_s, database + u".tavo_debitur_badan_usaha "_s);
}

QString businessDebtorJoin(const QString &database)
{
    return u"LEFT JOIN ("_s + businessDebtorNumbers(database) + u") ns ON ns.nasabah_id=`aa`.cif "_s;
}

SegmentStatement exportSegmentStatement(const QString &namaTable, const SegmentQueryInput &in)
{
    if (namaTable == u"tavo_debitur_individu")
        return {debtorJoin(in), u"WHERE ns.nasabah_id=`aa`.cif  and nbh.jenis_debitur=0 "_s, kCifOrder};
    if (namaTable == u"tavo_debitur_badan_usaha")
        return {debtorJoin(in), u"WHERE ns.nasabah_id=`aa`.cif  and nbh.jenis_debitur=1 "_s, kCifOrder};
    if (namaTable == u"tavo_kredit")
        return {loanJoin(in), loanWhere(in), kAccountOrder};
    if (namaTable == u"tavo_agunan")
        return {loanJoin(in), collateralWhere(in), kCollateralOrder};
    if (namaTable == u"tavo_penjamin")
        return {loanJoin(in), u"WHERE kr.no_rekening=`aa`.no_rekening"_s + archiveClause(in), kGuarantorOrder};
    if (namaTable == u"tavo_pengurus")
        return {businessDebtorJoin(in.database), u"WHERE ns.nasabah_id=`aa`.cif"_s, kManagerOrder};
    if (namaTable == u"tavo_laporan_keuangan_debitur")
        return {businessDebtorJoin(in.database), u"WHERE ns.nasabah_id=`aa`.cif"_s, kStatementOrder};
    // Joint accounts and other facilities are reported whole.
    if (namaTable == u"tavo_kredit_join_account")
        return {QString(), QString(), kJointAccountOrder};
    if (namaTable == u"tavo_fasilitas_lainnya")
        return {QString(), QString(), kAccountOrder};
    return {};
}

SegmentStatement excelSegmentStatement(const QString &namaTable, const SegmentQueryInput &in)
{
    if (namaTable == u"tavo_debitur_individu")
        return {debtorJoin(in), u"WHERE ns.nasabah_id=`aa`.cif and nbh.jenis_debitur=0 "_s, kCifOrder};
    return exportSegmentStatement(namaTable, in);
}

QString exportSegmentSql(const QString &namaTable)
{
    return u"SELECT aa.* FROM "_s + namaTable + u" aa"_s + u" "_s + u"&JOIN "_s + u"&WHERE "_s + u"&ORDER "_s;
}

void openSegmentQuery(platform::db::Query &query, const QString &namaTable, const SegmentStatement &statement)
{
    query.setSql(exportSegmentSql(namaTable));
    query.setMacro(u"JOIN"_s, statement.join);
    query.setMacro(u"WHERE"_s, statement.where);
    query.setMacro(u"ORDER"_s, statement.order);
    query.open();
}

SegmentStatement savePointSegmentStatement(const QString &namaTable, const SegmentQueryInput &in)
{
    // Guarantors and the summary are saved whole, narrowed only by a supplement's archive test.
    const QString unarchivedAccounts =
        in.dtl ? u"WHERE no_rekening NOT IN (  SELECT DISTINCT no_rekening   FROM "_s + in.database
                     + u".`tavo_f01_arsip` "_s + u"  WHERE tgl_laporan="_s + monthEndLiteral(in.period) + u")"_s
               : QString();
    if (namaTable == u"tavo_debitur_badan_usaha")
        return {debtorJoin(in), u"WHERE ns.nasabah_id=`aa`.cif and nbh.jenis_debitur=1 "_s, kCifOrder};
    if (namaTable == u"tavo_penjamin")
        return {QString(), unarchivedAccounts, kGuarantorOrder};
    if (namaTable == u"tavo_pengurus")
        return {QString(), QString(), kManagerOrder};
    if (namaTable == u"tavo_laporan_keuangan_debitur")
        return {QString(), QString(), kStatementOrder};
    if (namaTable == u"tavo_summary_fasilitas")
        return {QString(), unarchivedAccounts, kAccountOrder};
    // Individual debtors, loans and collateral are saved as they are exported; F02 and F06 whole.
    return exportSegmentStatement(namaTable, in);
}

QString segmentSelect(const QString &namaTable, const SegmentStatement &statement)
{
    return u"SELECT aa.* FROM "_s + namaTable + u" aa"_s + u" "_s + statement.join + u" "_s + statement.where
         + u" "_s + statement.order;
}

} // namespace report
