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

QString num(double value)
{
    return platform::db::formatGeneral(value);
}

QString table(const QString &name)
{
    return DatabaseName + u'.' + name;
}

void addTo(platform::ui::CurrencyEdit *total, double amount)
{
    if (total)
        total->setValue(total->value() + amount);
}

// Which write-off and foreclosure rule the run follows.
enum class Variant {
    InitialReport, // from the dates of write-off and foreclosure
    Dtl,           // every flagged loan, whatever its dates
    Ordinary,      // from the dates; a foreclosed loan counts its ordinary balance
};

// The working values of one loan.
struct Loan
{
    QDate reportDate;
    double disbursed = 0;
    double penalty = 0;
    QDate lastRepayment;
    double balance = 0;
    QString condition = u"00"_s;
    QString conditionDate = u"null"_s; // an SQL literal
    QString collectibility;
    QString useCode;
    double principalArrears = 0;
    double interestArrears = 0;
    int days = 0;
    int frequency = 0;
    int restructured = 0;
    QString office;
};

void writeRow(CollectionRun &run, const QString &acct, const Loan &loan)
{
    const platform::db::Query &k = *run.form().MyQTempKredit;
    const auto field = [&k](const char *name) -> const platform::db::Field & {
        return k.fieldByName(latin(name));
    };
    const QString noRekening = quoted(field("NO_REKENING").asString());
    const QString cif = quoted(field("NASABAH_ID").asString());
    const QString realisasi = SqlDate(field("TGL_REALISASI").asDate());
    const QString jatuhTempo = SqlDate(field("TGL_JATUH_TEMPO").asDate());
    const QString pinjaman = num(field("JML_PINJAMAN").asFloat());
    const QString sukuBunga = num(field("SUKU_BUNGA_PER_TAHUN").asFloat());
    const QString sumberDana = quoted(ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s));
    const QString restrukturisasi = loan.restructured <= 0 ? u"'1900-01-01'"_s : realisasi;
    // A loss is dated and explained by the table's defaults on insert.
    const bool loss = loan.collectibility == u"5"_s;
    // The method of restructuring is the user's: it is written back as it stands.
    const QString caraRestrukturisasi
        = quoted(QueryValue(u"SELECT kode_cara_restrukturisasi_awal FROM "_s + DatabaseName + u".`tavo_kredit` "_s
                            + u"WHERE no_rekening="_s + acct));

    // The codes users correct (nature, kind, scheme, category, orientation, sector, district,
    // currency, kind of rate, programme, take-over, remark) and the mark are never assigned.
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
        {"baru_perpanjangan", u"'0'"_s, 7},
        {"tanggal_awal_kredit", realisasi, 8},
        {"tanggal_mulai", realisasi, 9},
        {"tanggal_jatuh_tempo", jatuhTempo, 10},
        {"kode_kategori_debitur", u"'99'"_s},
        {"kode_jenis_penggunaan", quoted(loan.useCode), 33},
        {"kode_orientasi_penggunaan", u"'3'"_s},
        {"kode_sektor_ekonomi", u"'009000'"_s},
        {"kode_kab_kota", u"'0102'"_s},
        // Reads the use code the row holds before this statement: it is assigned further on.
        {"nilai_proyek", pinjaman, 11, u"IF(kode_jenis_penggunaan=\"3\",0,"_s + pinjaman + u')'},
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
        {"kode_cara_restrukturisasi_awal", u"null"_s, 28, caraRestrukturisasi},
        {"kode_kondisi", quoted(loan.condition), 31},
        {"tanggal_kondisi", loan.conditionDate, 32},
        {"keterangan", u"''"_s},
        {"kode_kantor_cabang", quoted(loan.office), 34},
        {"operasi_data", u"'C'"_s},
    };

    run.upsert(row);
}

void collectLoan(CollectionRun &run)
{
    Tfr_FormTAVO &form = run.form();
    Tfr_TAVO &main = run.mainForm();
    // The selection's flags and dates as read before this loan's recomputation.
    const platform::db::Query &sel = run.selection();
    const auto field = [&sel](const char *name) -> const platform::db::Field & {
        return sel.fieldByName(latin(name));
    };
    const QString noRekening = field("no_rekening").asString();
    const QString acct = quoted(noRekening);
    const bool debius = field("debius").asInteger() == 1;
    const bool ayda = field("ayda").asInteger() == 1;
    const QDate tglDebius = field("tgl_debius").asDate();
    const QDate tglAyda = field("tgl_ayda").asDate();
    const QString type = field("type_kredit").asString();
    const QDate maturity = field("tgl_jatuh_tempo").asDate();
    const QString kodeKantor = field("kode_kantor").asString();

    const bool recomputed = debius ? RecalcWriteOff(noRekening)
                          : ayda   ? RecalcForeclosed(noRekening)
                                   : RecalcLoanAccount(noRekening);
    if (!recomputed)
        run.countUnrecomputedLoan();

    platform::db::Query &kredit = *form.MyQTempKredit;
    kredit.setMacro(u"WHERE"_s, u"WHERE no_rekening="_s + acct);
    kredit.reopen();

    Loan loan;
    loan.reportDate = main.per_tgl->isEnabled()
                          ? main.per_tgl->date()
                          : LookupDate(table(u"sistem"_s), u"jenis"_s, u"TGL_TAVO"_s, u"tanggal"_s).date();
    const QDate reportDate = loan.reportDate;
    const QDate end = core::monthEnd(loan.reportDate);

    loan.disbursed = core::monthDisbursements(acct, reportDate);
    loan.penalty = core::amount(core::coreFunction(u"get_total_denda"_s, acct, reportDate), u"denda"_s);
    const QString lastRepayment = QueryValue(
        u"SELECT DATE_FORMAT(MAX(tgl_trans),\"%m/%d/%Y\") AS tgl_lunas FROM "_s + table(u"kretrans"_s) + u" "_s
        + u"WHERE my_kode_trans=\"300\" AND pokok > 0 AND tgl_trans <= "_s + SqlDate(end) + u"  AND no_rekening="_s
        + acct);
    loan.lastRepayment = core::monthDayYear(IsBlank(lastRepayment) ? u"01/01/1900"_s : lastRepayment);

    loan.balance = GetLoanBalance(noRekening, end);

    // Paid off: a bullet loan (type 500) only once its maturity month has come.
    if (!debius && !ayda && loan.balance == 0 && (type != u"500"_s || end >= maturity)) {
        loan.condition = u"02"_s;
        loan.conditionDate = SqlDate(loan.lastRepayment);
        loan.penalty = 0;
    }

    loan.collectibility = core::nominative(u"kolek_bi"_s, acct, reportDate);
    if (IsBlank(loan.collectibility))
        loan.collectibility = u"1"_s;
    loan.useCode = core::nominative(u"LEFT(bi_jenis_penggunaan,1)"_s, acct, reportDate);
    if (IsBlank(loan.useCode))
        loan.useCode = u"3"_s;

    addTo(form.jml_nominatif, loan.balance);

    const Variant variant = main.InitialReportMode     ? Variant::InitialReport
                          : main.chk_DTL->isChecked() ? Variant::Dtl
                                                       : Variant::Ordinary;
    const bool dated = variant != Variant::Dtl;
    if (debius && (!dated || loan.reportDate >= tglDebius)) {
        loan.balance = GetWriteOffBalance(noRekening, end);
        addTo(form.jml_nominatif_debius, loan.balance);
        loan.condition = u"03"_s;
        loan.collectibility = u"5"_s;
        loan.conditionDate = SqlDate(tglDebius);
    }
    if (ayda && (!dated || loan.reportDate >= tglAyda)) {
        addTo(form.jml_nominatif_ayda, variant == Variant::Ordinary ? GetLoanBalance(noRekening, end)
                                                                    : GetForeclosedBalance(noRekening, end));
        loan.condition = u"05"_s;
    }

    // Arrears: the total is taken from the values as read, before negatives are cleared.
    loan.principalArrears
        = core::amount(core::coreFunction(u"get_tunggakan_pokok_value"_s, acct, reportDate), u"tunggakan_pokok"_s);
    double total = loan.principalArrears;
    if (loan.principalArrears < 0)
        loan.principalArrears = 0;
    loan.interestArrears = core::amount(core::coreFunction(u"get_tunggakan_bunga_value"_s, acct, reportDate), u"tunggakan_bunga"_s);
    total += loan.interestArrears;
    if (loan.interestArrears < 0)
        loan.interestArrears = 0;
    if ((type == u"300"_s || type == u"500"_s) && loan.interestArrears + total < 0)
        total = 0;
    if (loan.balance == 0 && loan.condition == u"02"_s && loan.interestArrears == 0)
        loan.collectibility = u"1"_s;
    loan.days = core::wholeNumber(core::coreFunction(u"get_tunggakan_hari"_s, acct, reportDate));
    if (loan.days < 0)
        loan.days = 0;
    if (total == 0) {
        loan.principalArrears = 0;
        loan.interestArrears = 0;
        loan.days = 0;
    }

    // Foreclosed collateral settles the loan: nothing is owed on it any more.
    if (ayda) {
        loan.collectibility = u"1"_s;
        loan.principalArrears = 0;
        loan.interestArrears = 0;
        loan.days = 0;
        loan.conditionDate = SqlDate(reportDate);
        loan.penalty = 0;
        loan.balance = 0;
    }

    if ((loan.principalArrears > 0 || loan.interestArrears > 0) && loan.days == 0)
        loan.days = 1;

    loan.frequency = core::wholeNumber(core::coreFunction(u"get_ft_tunggakan_bi"_s, acct, reportDate));
    loan.restructured = core::wholeNumber(core::nominative(u"restruktur_ke"_s, acct, reportDate));
    loan.office = LookupText(table(u"app_kode_kantor"_s), u"kode_kantor"_s, kodeKantor, u"sandi_cabang"_s);

    writeRow(run, acct, loan);
}

void markLoan(CollectionRun &run)
{
    const platform::db::Query &row = run.grid();
    const QString noRekening = row.fieldByName(u"no_rekening"_s).asString();
    const QString acct = quoted(noRekening);
    const QDate start = core::monthStart(run.period());
    const QDate end = core::monthEnd(run.period());

    double balance = row.fieldByName(u"baki_debet"_s).asFloat();
    const QString condition = row.fieldByName(u"kode_kondisi"_s).asString();
    if (condition == u"03"_s)
        balance = GetWriteOffBalance(noRekening, end);
    else if (condition == u"05"_s)
        balance = GetForeclosedBalance(noRekening, end);
    else if (condition == u"07"_s)
        balance = 0;

    QDate payoff;
    if (condition == u"07"_s) {
        payoff = LookupDate(table(u"sistem"_s), u"jenis"_s, u"TGL_MIGRASI"_s, u"tanggal"_s).date();
    } else {
        const QString v = QueryValue(u"SELECT DATE_FORMAT(tgl_lunas,\"%m/%d/%Y\") AS tgl_lunas FROM "_s
                                     + table(u"kredit"_s) + u" "_s + u"WHERE no_rekening="_s + acct);
        payoff = core::monthDayYear(IsBlank(v) ? u"01/01/1900"_s : v);
    }

    const QString where = u"WHERE no_rekening="_s + acct;
    if (balance == 0 || condition == u"03"_s)
        run.setMark(u"U"_s, where);

    // A settled facility is still compared in the month it was paid off or fell due.
    const bool compared = balance > 0
                       || (balance == 0
                           && (payoff >= start || row.fieldByName(u"tanggal_jatuh_tempo"_s).asDate() >= start));
    if (!compared || !run.openArchivedCopy(where))
        return;
    const bool paidOffThisMonth = balance == 0 && payoff >= start && payoff <= end;
    run.setMark(u"U"_s, where, paidOffThisMonth ? u", denda=0 "_s : QString());
}

} // namespace

CollectionSteps f01Collection()
{
    CollectionSteps steps;
    steps.office = OfficeScope::Chosen;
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
