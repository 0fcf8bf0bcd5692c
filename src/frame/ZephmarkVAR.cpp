/*
 * Defines the login-state variables with their starting values. ResetLoginState puts each one back
 * to that same value. The two lists have to stay in step: a variable added to the definitions but
 * not cleared in the reset keeps its value across a reset.
 */
#include "ZephmarkVAR.h"

#include "platform/db/Literal.h"

QString IniFileName;
QString AppPath;
int ConnectionIndex = 0;
QString DatabaseName;
QString DatabaseCore;
QString DatabaseTemp;
QString LoginUser;
QString LoginUserId;
QString UserOffice;
QString BranchCode;
// The same null date is used here and in the reset, so a check against nullDate tells whether a
// login has set the working date.
QDate SystemDate = platform::db::nullDate();
QString CompanyName;
QString CompanyAddress;
QString CompanyCity;
QString CompanyPhone;
QString LastVersion;
QString ColorGridOddFront;
QString ColorGridOddBg;
QString ColorGridSelectedFront;
QString ColorGridSelectedBg;
QString ColorGridRow;
QString ColorGridMinFront;
QString ColorGridMaxFront;
QString ArchivePeriodFilter;
QString AppVersion;
QStringList ArchiveScript;
bool ArchiveRetry = false;
quint8 ArchiveRetryCount = 0;
bool RowChanged = false;
QString F01EditKolektibilitas;
QString F01EditQueryText;
QString F01EditBaruPerpanjangan;
QString F01EditKodeKantorCabang;
double F01EditPencairan = 0;
double F01EditDenda = 0;
double F01EditBakiDebet = 0;
double F01EditTunggakanPokok = 0;
double F01EditTunggakanBunga = 0;
int F01EditJumlahHariTunggakan = 0;
int F01EditFrekuensiTunggakan = 0;

// Clears every variable in the order of definition, with numbers and flags back to zero or false.
// ConnectionIndex 0 makes the data module read section KONEKSI_01 again.
void ResetLoginState()
{
    IniFileName.clear();
    AppPath.clear();
    ConnectionIndex = 0;
    DatabaseName.clear();
    DatabaseCore.clear();
    DatabaseTemp.clear();
    LoginUser.clear();
    LoginUserId.clear();
    UserOffice.clear();
    BranchCode.clear();
    SystemDate = platform::db::nullDate();
    CompanyName.clear();
    CompanyAddress.clear();
    CompanyCity.clear();
    CompanyPhone.clear();
    LastVersion.clear();
    ColorGridOddFront.clear();
    ColorGridOddBg.clear();
    ColorGridSelectedFront.clear();
    ColorGridSelectedBg.clear();
    ColorGridRow.clear();
    ColorGridMinFront.clear();
    ColorGridMaxFront.clear();
    ArchivePeriodFilter.clear();
    AppVersion.clear();
    ArchiveScript.clear();
    ArchiveRetry = false;
    ArchiveRetryCount = 0;
    RowChanged = false;
    F01EditKolektibilitas.clear();
    F01EditQueryText.clear();
    F01EditBaruPerpanjangan.clear();
    F01EditKodeKantorCabang.clear();
    F01EditPencairan = 0;
    F01EditDenda = 0;
    F01EditBakiDebet = 0;
    F01EditTunggakanPokok = 0;
    F01EditTunggakanBunga = 0;
    F01EditJumlahHariTunggakan = 0;
    F01EditFrekuensiTunggakan = 0;
}
