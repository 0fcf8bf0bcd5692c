#include "CreditSelection.h"

#include "frame/MyZepLib.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Zero-balance accounts are taken when paid off recently enough; the builders differ only in
// what "recently enough" means, so the rest of the text is shared.
QString paidOffClause(SelectionBuilder builder, const QString &monthStart)
{
    switch (builder) {
    case SelectionBuilder::FormShow:
        return u"(tgl_lunas >= "_s + monthStart + u")) "_s;
    case SelectionBuilder::ExportAll:
        return u"((tgl_lunas >= "_s + monthStart + u") )) "_s;
    case SelectionBuilder::SavePoint:
    case SelectionBuilder::ExportExcel:
        return u"((tgl_lunas >= "_s + monthStart + u") OR tgl_lunas IS NULL)) "_s;
    }
    return {};
}

} // namespace

QString creditSelectionSql()
{
    return u"SELECT no_rekening, nasabah_id, tgl_realisasi, \n"
           u"    jml_angsuran, tgl_jatuh_tempo, pokok_saldo_akhir, type_kredit,\n"
           u"    tgl_lunas, verifikasi, kode_kantor, debius, ayda, tgl_debius, tgl_ayda\n"
           u"FROM kredit\n"
           u"&WHERE\n"
           u"&WHERE2"_s;
}

QString creditSelectionWhere(SelectionBuilder builder, const SelectionState &state, const QString &database)
{
    const QDate p = state.period;
    const QString monthStart = SqlDate(QDate(p.year(), p.month(), 1));
    const QString monthEnd = SqlDate(QDate(p.year(), p.month(), p.daysInMonth()));

    // A supplement to a month already reported: only written-off and foreclosed accounts that
    // the month's F01 archive does not hold yet.
    if (state.dtl)
        return u"WHERE (     ((ayda=1) AND (saldo_akhir_ayda_pokok > 0))     OR     ((debius=1) AND (saldo_akhir_debius > 0)) ) AND verifikasi = 1   AND tgl_realisasi <= "_s
             + monthEnd + u"  AND no_rekening NOT IN ("_s + u"  SELECT DISTINCT no_rekening "_s + u"  FROM "_s
             + database + u".`tavo_f01_arsip` "_s + u"  WHERE tgl_laporan="_s + monthEnd + u")"_s;

    // The initial report reaches back to every account paid off since the reporting started.
    const QString paidOff =
        state.initialReport ? u"(tgl_lunas >= \"2016-04-01\")) "_s : paidOffClause(builder, monthStart);
    return u"WHERE (     ((ayda=1) AND (saldo_akhir_ayda_pokok > 0))     OR     ((debius=1) AND (saldo_akhir_debius > 0))     OR     ((hapus_tagih=1) AND (saldo_hapus_tagih > 0))     OR     (pokok_saldo_akhir > 0)     OR     ((pokok_saldo_akhir = 0) AND (saldo_akhir_debius=0) AND (saldo_akhir_ayda_pokok=0) AND "_s
         + paidOff + u") AND verifikasi = 1 "_s + u"  AND tgl_realisasi <= "_s + monthEnd;
}

void buildCreditSelection(platform::db::Query &selection, SelectionBuilder builder, const SelectionState &state,
                          const QString &database)
{
    selection.setMacro(u"WHERE"_s, creditSelectionWhere(builder, state, database));
    if (builder == SelectionBuilder::ExportAll || builder == SelectionBuilder::ExportExcel)
        selection.setMacro(u"WHERE2"_s, QString());
    selection.reopen();
}

} // namespace report
