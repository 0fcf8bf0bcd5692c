#include "LoanRecalc.h"

#include "DbRoutines.h"
#include "MyZepLib.h"
#include "ZephmarkVAR.h"
#include "dm_bpr.h"

#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <optional>

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace {

QString table(const QString &name)
{
    return DatabaseName + u'.' + name;
}

// The transaction class: the hundreds of my_kode_trans.
QString inClass(int k)
{
    return u"(FLOOR(my_kode_trans/100)="_s + QString::number(k) + u')';
}

// A value read as text: empty (no row, NULL) counts as 0; anything else that is no number
// raises the data-access layer's error.
double number(const QString &text)
{
    return platform::db::convert::toFloat(text.toUtf8(), u"hasil"_s);
}

QString num(double value)
{
    return platform::db::formatGeneral(value);
}

// " FROM db.Table WHERE Condition AND no_rekening=Acct"; Acct is already quoted.
QString over(const QString &Table, const QString &Condition, const QString &Acct)
{
    return u" FROM "_s + table(Table) + u" WHERE "_s + Condition + u" AND no_rekening="_s + Acct;
}

double countOf(int k, const QString &Acct)
{
    return number(QueryValue(u"SELECT COUNT(*) AS hasil"_s + over(u"kretrans"_s, inClass(k), Acct)));
}

double sumOf(const QString &Column, const QString &Table, const QString &Condition, const QString &Acct)
{
    return number(QueryValue(u"SELECT SUM("_s + Column + u") AS hasil"_s + over(Table, Condition, Acct)));
}

// Column summed over the transactions meeting Plus less its sum over those meeting Minus. The
// server does the arithmetic, in the columns' exact decimals.
double netOf(const QString &Column, const QString &Plus, const QString &Minus, const QString &Acct)
{
    return number(QueryValue(u"SELECT SUM(CASE WHEN "_s + Plus + u" THEN "_s + Column + u" WHEN "_s + Minus
                             + u" THEN -"_s + Column + u" ELSE 0 END) AS hasil"_s
                             + over(u"kretrans"_s, u'(' + Plus + u" OR "_s + Minus + u')', Acct)));
}

// The date of a MIN/MAX query on the shared MyQuery3, which stays open with it. An aggregate
// over no rows still gives one row, holding NULL: that counts as no date.
std::optional<QDate> dateOf(const QString &Sql)
{
    if (!dm_bpr1)
        throw platform::db::DbError(0, u"Data module dm_bpr1 belum dibuat"_s);
    platform::db::Query &q = dm_bpr1->MyQuery3;
    q.setSql(Sql);
    q.open();
    if (q.isEmpty() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asDate();
}

bool setKredit(const QString &Acct, const QString &Assignments)
{
    return ExecSqlLogged(u"UPDATE "_s + table(u"kredit"_s) + u" SET "_s + Assignments + u" WHERE no_rekening="_s + Acct);
}

// Written-off principal and foreclosed collateral share one rule: the amount taken out (Taken)
// is settled once what came back (Returned) covers it; then the loan is current again
// (collectibility 1) and paid off on the last return, otherwise it stays at 4 without a
// payoff date. The other members name the columns of the loan's kind; RemainingInterest is
// empty where no interest balance is kept.
struct TakenOut
{
    QString Taken, Returned;
    QString Amount, FirstDate, Flag, Remaining, RemainingInterest;
};

bool recalcTakenOut(const QString &Acct, const TakenOut &k)
{
    const double b = sumOf(u"pokok"_s, u"kretrans"_s, k.Taken, Acct);
    if (b <= 0)
        return true;
    const std::optional<QDate> first
        = dateOf(u"SELECT MIN(tgl_trans) as "_s + k.FirstDate + over(u"kretrans"_s, k.Taken, Acct));
    const QString f = first ? u", "_s + k.FirstDate + u'=' + SqlDate(*first) : QString();
    const double e = netOf(u"pokok"_s, k.Taken, k.Returned, Acct);
    QString remaining = u", "_s + k.Remaining + u'=' + num(e);
    if (!k.RemainingInterest.isEmpty())
        remaining += u", "_s + k.RemainingInterest + u'=' + num(netOf(u"bunga"_s, k.Taken, k.Returned, Acct));
    const std::optional<QDate> last
        = dateOf(u"SELECT MAX(tgl_trans) as tgl_lunas"_s + over(u"kretrans"_s, k.Returned, Acct));
    const QString settlement = !last || e > 0 ? u", kolektibilitas=4, tgl_lunas=null"_s
                                              : u", kolektibilitas=1, tgl_lunas="_s + SqlDate(*last);
    return setKredit(Acct, u' ' + k.Amount + u'=' + num(b) + f + u", "_s + k.Flag + u"=1"_s + settlement + remaining);
}

} // namespace

bool RecalcLoanAccount(const QString &NoRekening)
{
    const QString acct = quoted(NoRekening);
    // Every step runs whatever an earlier one left; the result says whether all of them landed.
    bool whole = true;
    const auto set = [&acct, &whole](const QString &Assignments) { whole = setKredit(acct, Assignments) && whole; };
    const double a = countOf(1, acct);
    const double c = countOf(3, acct);
    const double e = netOf(u"pokok"_s, inClass(1), inClass(3), acct);
    const QString verified
        = QueryValue(u"SELECT verifikasi AS hasil FROM "_s + table(u"kredit"_s) + u" WHERE no_rekening="_s + acct);

    if (c > 0) {
        const double h = countOf(8, acct);
        const double m = countOf(7, acct);
        if (h > 0 || m > 0) {
            set(u" tgl_lunas=null"_s);
            if (h > 0)
                whole = RecalcWriteOff(NoRekening) && whole;
            if (m > 0)
                whole = RecalcForeclosed(NoRekening) && whole;
        } else {
            const std::optional<QDate> t
                = dateOf(u"SELECT MAX(tgl_trans) as tgl_lunas FROM "_s + table(u"kretrans"_s) + u" "_s
                         + u"WHERE (FLOOR(my_kode_trans/100)=3) AND (pokok > 0) AND no_rekening="_s + acct);
            if (t && e == 0 && verified == u"1"_s && a > 0 && c > 0)
                set(u" tgl_lunas="_s + SqlDate(*t));
        }
    }

    const double l = netOf(u"bunga"_s, inClass(1), inClass(3), acct);
    // The core shows no interest balance unless the bank has switched it on.
    const double i = GetParam(u"KRE"_s, u"KRE_SETTING_MUNCUL_SALDO_AKHIR_BUNGA"_s, QString()) == u"YA"_s ? l : 0;
    const QString status = e != 0 ? u"1"_s : verified == u"1"_s ? u"2"_s : u"0"_s;
    set(u" pokok_saldo_akhir="_s + num(e) + u",  bunga_saldo_akhir="_s + num(i) + u",  status="_s + status);
    if (e > 0 && verified == u"1"_s && a > 0)
        set(u" tgl_lunas=null"_s);

    set(u" saldo_bunga_yad="_s + num(netOf(u"bunga"_s, inClass(4), inClass(5), acct)));

    const QString k = QueryValue(u"SELECT "_s + DatabaseName + u".`get_kolek_bi`("_s + acct + u", "_s
                                 + SqlDate(SystemDate) + u')');
    if (!IsBlank(k))
        set(u" kolektibilitas="_s + num(number(k)));

    if (a <= 0)
        return whole;

    // The fees are taken from the row itself, inside the statement.
    set(u" saldo_akhir_provisi=ifnull(provisi,0)-"_s
        + num(sumOf(u"amortisasi"_s, u"provisi_trans"_s, inClass(2), acct)));
    set(u" saldo_akhir_adm=ifnull(adm_lainnya,0)-"_s
        + num(sumOf(u"amortisasi_adm"_s, u"adm_trans"_s, inClass(2), acct)));
    // Recoveries coded 930 do not reduce this balance.
    set(u" saldo_akhir_debius="_s
        + num(netOf(u"pokok"_s, inClass(8), inClass(9) + u" AND (kode_trans<>'930')"_s, acct)));
    // Only my_kode_trans 700 counts here, not the whole of its class.
    const QString takenOver = u"(my_kode_trans=700) AND (kode_trans='385')"_s;
    const QString givenBack = u"(my_kode_trans=700) AND (kode_trans IN ('710','711'))"_s;
    set(u" saldo_akhir_ayda_pokok="_s + num(netOf(u"pokok"_s, takenOver, givenBack, acct)));
    set(u" saldo_akhir_ayda_bunga="_s + num(netOf(u"bunga"_s, takenOver, givenBack, acct)));
    set(u" saldo_akhir_denda="_s + num(netOf(u"denda"_s, u"(my_kode_trans=600)"_s, inClass(3), acct)));
    return whole;
}

bool RecalcWriteOff(const QString &NoRekening)
{
    return recalcTakenOut(quoted(NoRekening), {inClass(8), inClass(9), u"saldo_debius"_s, u"tgl_debius"_s,
                                               u"debius"_s, u"saldo_akhir_debius"_s, QString()});
}

bool RecalcForeclosed(const QString &NoRekening)
{
    return recalcTakenOut(quoted(NoRekening),
                          {inClass(7) + u" AND (kode_trans='385')"_s, inClass(7) + u" AND (kode_trans IN ('710','711'))"_s,
                           u"saldo_ayda_pokok"_s, u"tgl_ayda"_s, u"ayda"_s, u"saldo_akhir_ayda_pokok"_s,
                           u"saldo_akhir_ayda_bunga"_s});
}

double GetLoanBalance(const QString &NoRekening, const QDate &Date)
{
    return number(QueryValue(u"select `KreGetSaldoAkhir`("_s + quoted(NoRekening) + u","_s + SqlDate(Date) + u')'));
}

double GetWriteOffBalance(const QString &NoRekening, const QDate &Date)
{
    return number(
        QueryValue(u"select `KreGetSaldoAkhirDebius`("_s + quoted(NoRekening) + u","_s + SqlDate(Date) + u')'));
}

double GetForeclosedBalance(const QString &NoRekening, const QDate &Date)
{
    return number(QueryValue(u"select `KreGetSaldoAkhirAyda`("_s + quoted(NoRekening) + u","_s + SqlDate(Date) + u')'));
}
