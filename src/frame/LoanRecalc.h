#pragma once

#include <QDate>
#include <QString>

// Brings a loan's row of the core loan master `kredit` up to date from its transactions
// (`kretrans`, and the fee amortisations in `provisi_trans` and `adm_trans`) before the loan is
// reported. These are the only routines that change the core loan master. Every change runs
// through ExecSqlLogged (a failing one is logged and the next step still runs, so the row can
// end partly recomputed, and the routine then gives false); every read through QueryValue or
// dm_bpr1->MyQuery3, whose errors, and a read value that is no number, go to the caller as
// platform::db::DbError.

// Principal and interest balances, status, payoff date, accrued interest, collectibility (at
// SystemDate), and, for a loan with a disbursement, the unamortised fees and the written-off,
// foreclosed and penalty balances. A loan with repayments and write-off or foreclosure rows is
// handed to RecalcWriteOff / RecalcForeclosed on the way. True when every change landed.
bool RecalcLoanAccount(const QString &NoRekening);
// The written-off columns: amount, first write-off date, flag, and collectibility 1 with the
// last recovery as payoff date once recoveries cover the amount, else 4 without payoff date.
// Nothing changes for a loan without written-off principal. True when every change landed.
bool RecalcWriteOff(const QString &NoRekening);
// The same for collateral taken over (kode_trans 385) and sold or redeemed (710, 711).
bool RecalcForeclosed(const QString &NoRekening);

// A loan's outstanding principal, written-off balance and foreclosed-collateral balance at a
// date, from the core's stored functions (resolved in the connection's current database);
// 0 when they give nothing.
double GetLoanBalance(const QString &NoRekening, const QDate &Date);
double GetWriteOffBalance(const QString &NoRekening, const QDate &Date);
double GetForeclosedBalance(const QString &NoRekening, const QDate &Date);
