/*
 * Builds the F01 collection's steps: before the loans, the list's three totals are reset; then,
 * for each selected loan, the loan is recomputed in the core, its figures are derived for the main
 * form's month and its tavo_kredit row is upserted; finally, rows left under an empty account
 * number are deleted and each grid row is marked. Each loan is handled by collectLoan before
 * writeRow. collectLoan reopens the form's MyQTempKredit on that loan's account, and writeRow
 * reads the contract fields from that query, so the two must run in that order for every loan. The
 * marking pass reads only the grid row and the core, never the derived figures.
 */
#include "F01Collection.h"

#include "Columns.h"
#include "LoanReadings.h"

#include "frame/DbRoutines.h"
#include "frame/LoanRecalc.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"
#include "platform/ui/Controls.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QDateEdit>


using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace segments {

namespace {

// Turns an amount into the text of an SQL number literal for an upsert value.
QString num(double value)
{
    return platform::db::formatGeneral(value);
}

QString table(const QString &name)
{
    // Qualifies a table name with the core database, as the lookups and queries here need.
    return DatabaseName + u'.' + name;
}

void addTo(platform::ui::CurrencyEdit *total, double amount)
{
    // A total the form does not have is skipped, so a list without one of the three still
    // collects.
    if (total)
        total->setValue(total->value() + amount);
}

void writeRow(CollectionRun &run, const core::F01Figures &loan)
{
    // Reads the loan's contract from MyQTempKredit, which collectLoan has just reopened on this
    // account; called for any other loan, it would mix one loan's contract with another's figures.
    const platform::db::Query &k = *run.form().MyQTempKredit;
    const auto field = [&k](const char *name) -> const platform::db::Field & {
        return k.fieldByName(latin(name));
    };
    const QString noRekening = quoted(field("NO_REKENING").asString());
    const QString cif = quoted(field("NASABAH_ID").asString());
    const QString realisasi = SqlDate(field("TGL_REALISASI").asDate());
    const QString jatuhTempo = SqlDate(field("TGL_JATUH_TEMPO").asDate());
    const double jmlPinjaman = field("JML_PINJAMAN").asFloat();
    const QString pinjaman = num(jmlPinjaman);
    // For use code "3", a plafond of 50,000,000 gives a project value of 0; any other code gives
    // 50,000,000.
    const QString proyek = num(core::projectValue(loan.useCode, jmlPinjaman));
    const QString sukuBunga = num(field("SUKU_BUNGA_PER_TAHUN").asFloat());
    // The reporting institution's code, read from the TAVO_KODE_LJK parameter and quoted as a
    // string literal.
    const QString sumberDana = quoted(ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s));
    // A loan restructured zero times (or a negative count) gets the fixed no-restructuring date in
    // both restructuring columns; otherwise both carry the realisation date.
    const QString restrukturisasi = loan.restructured <= 0 ? core::noRestructuringDate() : realisasi;
    // A loss is dated and explained by the table's defaults on insert.
    const bool loss = loan.collectibility == u"5"_s;

    // The codes users correct (nature, kind, scheme, category, orientation, sector, district,
    // currency, kind of rate, programme, take-over, method of restructuring, remark) and the
    // mark are never assigned.
    const UpsertValue row[] = {
        {"flag_detail", u"'D'"_s, 1},
        {"no_rekening", noRekening},
        {"cif", cif, 2},
        {"kode_sifat_kredit", u"'9'"_s},
        {"kode_jenis_kredit", u"'05'"_s},
        {"kode_skim", u"'00'"_s},
        {"no_akad_awal", noRekening, 3},
        {"tanggal_akad_awal", realisasi, 4},
        {"no_akad_akhir", noRekening, 5},
        {"tanggal_akad_akhir", realisasi, 6},
        {"baru_perpanjangan", QString::number(loan.extensions), 7},
        {"tanggal_awal_kredit", realisasi, 8},
        {"tanggal_mulai", realisasi, 9},
        {"tanggal_jatuh_tempo", jatuhTempo, 10},
        {"kode_kategori_debitur", u"'99'"_s},
        {"kode_jenis_penggunaan", quoted(loan.useCode), 33},
        {"kode_orientasi_penggunaan", u"'3'"_s},
        {"kode_sektor_ekonomi", u"'009000'"_s},
        {"kode_kab_kota", u"'0102'"_s},
        {"nilai_proyek", proyek, 11},
        {"kode_valuta", u"'IDR'"_s},
        {"prosentase_suku_bunga", sukuBunga, 12},
        {"jenis_suku_bunga", u"'9'"_s},
        {"kredit_program_pemerintah", u"'001'"_s},
        {"takeover_dari", u"''"_s},
        {"sumber_dana", sumberDana, 13},
        {"plafon_awal", pinjaman, 14},
        {"plafon", pinjaman, 15},
        {"realisasi_atau_pencairan_bulan_berjalan", num(loan.disbursed), 16},
        {"denda", num(loan.penalty), 17},
        {"baki_debet", num(loan.balance), 18},
        {"nilai_dalam_mata_uang_asal", u"0"_s, 19},
        {"kode_kolektibilitas", quoted(loan.collectibility), 20},
        {"tanggal_macet", u"null"_s, 21, loss ? u"'1900-01-01'"_s : u"null"_s, loss},
        {"kode_sebab_macet", u"null"_s, 22, loss ? u"'99'"_s : u"null"_s, loss},
        {"tunggakan_pokok", num(loan.principalArrears), 23},
        {"tunggakan_bunga", num(loan.interestArrears), 24},
        {"jumlah_hari_tunggakan", QString::number(loan.days), 25},
        {"frekuensi_tunggakan", QString::number(loan.frequency), 26},
        {"frekuensi_restrukturisasi", QString::number(loan.restructured), 27},
        {"tanggal_restrukturisasi_awal", restrukturisasi, 29},
        {"tanggal_restrukturisasi_akhir", restrukturisasi, 30},
        {"kode_cara_restrukturisasi_awal", u"null"_s},
        {"kode_kondisi", quoted(loan.condition), 31},
        {"tanggal_kondisi", loan.conditionDate, 32},
        {"keterangan", u"''"_s},
        {"kode_kantor_cabang", quoted(loan.office), 34},
        {"operasi_data", u"'C'"_s},
    };

    // Columns with a number in the row are assigned again when the row exists; those without one
    // are only inserted. A second run in the month therefore refreshes the derived figures but
    // keeps the user-corrected codes.
    run.upsert(row);
}

// Handles one loan of the selection: recompute, reopen the contract query, derive the figures, add
// to the totals, write the row.
void collectLoan(CollectionRun &run)
{
    Tfr_FormTAVO &form = run.form();
    // The selection's flags and dates as read before this loan's recomputation.
    const core::LoanMaster master = core::loanMaster(run.selection());
    // A write-off flag takes precedence over a foreclosure flag; a loan with neither is recomputed
    // as an ordinary account.
    const bool recomputed = master.writtenOff   ? RecalcWriteOff(master.account)
                          : master.foreclosed ? RecalcForeclosed(master.account)
                                              : RecalcLoanAccount(master.account);
    // A failed recomputation is only counted; the loan is still derived and written from what the
    // core holds.
    if (!recomputed)
        run.countUnrecomputedLoan();

    platform::db::Query &kredit = *form.MyQTempKredit;
    // Restricts the contract query to this account before writeRow reads it.
    kredit.setMacro(u"WHERE"_s, u"WHERE no_rekening="_s + quoted(master.account));
    kredit.reopen();

    // Taken from the main form for each loan, so the date and rule are the same ones the F01 edit
    // uses for that month.
    const F01Month month = f01Month(run.mainForm());
    const core::F01Figures loan = core::deriveF01(master, month.reportDate, month.rule);
    // The nominative total always grows by the balance before the write-off and foreclosure rules;
    // the other two grow only when deriveF01 applied those rules.
    addTo(form.jml_nominatif, loan.nominative);
    if (loan.writtenOffTotal)
        addTo(form.jml_nominatif_debius, *loan.writtenOffTotal);
    if (loan.foreclosedTotal)
        addTo(form.jml_nominatif_ayda, *loan.foreclosedTotal);
    writeRow(run, loan);
}

// Marks one grid row from its stored balance and condition, recomputed for write-offs and
// foreclosures at the end of the period's month.
void markLoan(CollectionRun &run)
{
    const platform::db::Query &row = run.grid();
    const QString noRekening = row.fieldByName(u"no_rekening"_s).asString();
    const QString acct = quoted(noRekening);
    const QDate start = core::monthStart(run.period());
    const QDate end = core::monthEnd(run.period());

    double balance = row.fieldByName(u"baki_debet"_s).asFloat();
    const QString condition = row.fieldByName(u"kode_kondisi"_s).asString();
    // Condition 03 takes the written-off balance and 05 the foreclosed balance at month end; 07
    // counts as zero. Any other condition keeps the row's baki_debet.
    if (condition == u"03"_s)
        balance = GetWriteOffBalance(noRekening, end);
    else if (condition == u"05"_s)
        balance = GetForeclosedBalance(noRekening, end);
    else if (condition == u"07"_s)
        balance = 0;

    QDate payoff;
    if (condition == u"07"_s) {
        // A condition-07 facility is dated by the stored TGL_MIGRASI instead of a payoff date.
        payoff = LookupDate(table(u"sistem"_s), u"jenis"_s, u"TGL_MIGRASI"_s, u"tanggal"_s).date();
    } else {
        // With no tgl_lunas, the date becomes 01/01/1900. That lies before any period start, so
        // the loan never counts as paid off in the month.
        const QString v = QueryValue(u"SELECT DATE_FORMAT(tgl_lunas,\"%m/%d/%Y\") AS tgl_lunas FROM "_s
                                     + table(u"kredit"_s) + u" "_s + u"WHERE no_rekening="_s + acct);
        payoff = core::monthDayYear(IsBlank(v) ? u"01/01/1900"_s : v);
    }

    const QString where = u"WHERE no_rekening="_s + acct;
    // A zero balance or a write-off is marked "U" whether or not an archived copy exists.
    if (balance == 0 || condition == u"03"_s)
        run.setMark(u"U"_s, where);

    // A settled facility is still compared in the month it was paid off or fell due.
    const bool compared = balance > 0
                       || (balance == 0
                           && (payoff >= start || row.fieldByName(u"tanggal_jatuh_tempo"_s).asDate() >= start));
    // An uncompared row, or one without an archived copy, keeps only the mark given above.
    if (!compared || !run.openArchivedCopy(where))
        return;
    // Example: a zero balance paid off on the 15th of the period's month is marked "U" with
    // denda=0. One paid off the month before, but maturing in this month, is compared without
    // resetting denda.
    const bool paidOffThisMonth = balance == 0 && payoff >= start && payoff <= end;
    run.setMark(u"U"_s, where, paidOffThisMonth ? u", denda=0 "_s : QString());
}

} // namespace

// In admin mode the report date is the period picked on the form; otherwise it is the TGL_TAVO
// stored in sistem. The initial report mode takes precedence over the "Filter DTL" checkbox.
F01Month f01Month(const Tfr_TAVO &main)
{
    const QDate reportDate = main.adminMode()
                               ? main.per_tgl->date()
                               : LookupDate(table(u"sistem"_s), u"jenis"_s, u"TGL_TAVO"_s, u"tanggal"_s).date();
    const core::LoanRule rule = main.InitialReportMode     ? core::LoanRule::InitialReport
                              : main.chk_DTL->isChecked() ? core::LoanRule::Dtl
                                                           : core::LoanRule::Ordinary;
    return {reportDate, rule};
}

CollectionSteps f01Collection()
{
    CollectionSteps steps;
    // Runs for the office chosen on the form, unlike K01 and M01, which always run for all
    // offices.
    steps.office = OfficeScope::Chosen;
    // The totals are the month's, not a sum over every run since the list was opened.
    steps.begin = [](CollectionRun &run) {
        Tfr_FormTAVO &form = run.form();
        // Missing totals are skipped here too, as in addTo.
        for (platform::ui::CurrencyEdit *total : {form.jml_nominatif, form.jml_nominatif_debius, form.jml_nominatif_ayda})
            if (total)
                total->setValue(0);
    };
    steps.collect = collectLoan;
    // A selected loan without a row in kredit was written under an empty account number.
    steps.afterCollect = [](CollectionRun &run) {
        run.execute(u"DELETE FROM "_s + DatabaseName + u".tavo_kredit WHERE no_rekening=\"\""_s);
    };
    steps.mark = markLoan;
    steps.activatesMainForm = true;
    return steps;
}

} // namespace segments
