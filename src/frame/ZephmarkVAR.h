#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The login state: program-wide variables filled by the login (and the main report form) and
// read everywhere. Texts start empty and numbers at zero.

extern QString IniFileName;      // full name of the program INI
extern QString AppPath;          // program directory with a trailing separator
extern int ConnectionIndex;      // list position of the chosen stored connection
extern QString DatabaseName;     // qualifies every table name of every statement
extern QString DatabaseCore;
extern QString DatabaseTemp;     // holds the restore-point tables
extern QString LoginUser;
extern QString LoginUserId;
extern QString UserOffice;
extern QString BranchCode;
extern QDate SystemDate;         // the working date; day zero (1899-12-30) until the login sets it
extern QString CompanyName;
extern QString CompanyAddress;
extern QString CompanyCity;
extern QString CompanyPhone;
extern QString LastVersion;
extern QString ColorGridOddFront;
extern QString ColorGridOddBg;
extern QString ColorGridSelectedFront;
extern QString ColorGridSelectedBg;
extern QString ColorGridRow;
extern QString ColorGridMinFront;
extern QString ColorGridMaxFront;
extern QString ArchivePeriodFilter;
extern QString AppVersion;
extern QStringList ArchiveScript;
extern bool ArchiveRetry;
extern quint8 ArchiveRetryCount;
extern bool RowChanged;
extern QString F01EditKolektibilitas;
extern QString F01EditQueryText;
extern QString F01EditBaruPerpanjangan;
extern QString F01EditKodeKantorCabang;
extern double F01EditPencairan;
extern double F01EditDenda;
extern double F01EditBakiDebet;
extern double F01EditTunggakanPokok;
extern double F01EditTunggakanBunga;
extern int F01EditJumlahHariTunggakan;
extern int F01EditFrekuensiTunggakan;

// Back to the state before any login (tests start from it).
void ResetLoginState();
