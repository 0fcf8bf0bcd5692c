/*
 * Lets the user pick and confirm the business date of the run. The constructor lays out a date
 * picker, a caption label and an OK button, then calls FormCreate, which sets today's date and
 * fills the caption through tglChange. Each later date change rewrites the caption with the day's
 * name, long date, weekend notices and any holiday text. bt_okClick then checks that date against
 * the weekend parameters, the holiday calendar, the server's date and the last EOD and EOM
 * closings. If the date passes, it sets Tag 2 and SystemDate and closes the window. A refused date
 * leaves the dialog open and Tag unchanged.
 */
#include "GetSystemDate.h"

#include "DbRoutines.h"
#include "ErrorMessages.h"
#include "MyZepLib.h"
#include "ZephmarkVAR.h"

#include "platform/db/Literal.h"
#include "platform/os/Clock.h"
#include "platform/os/Convert.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::named;

namespace {

QString holidayText(const QDate &day)
{
    // The day is turned into an SQL literal by SqlDate. A day with no hari_libur row gives
    // whatever QueryValue returns for no row, which callers test with IsBlank.
    return QueryValue(u"SELECT keterangan FROM "_s + DatabaseName + u".hari_libur "_s + u"WHERE tgl="_s + SqlDate(day));
}

// The server's business date from its "yyyy-mm-dd" text (the separators are not read).
QDate serverDate(const QString &s)
{
    const QDate d(platform::os::toIntDef(CopyMid(s, 1, 4), 0), platform::os::toIntDef(CopyMid(s, 6, 2), 0),
                  platform::os::toIntDef(CopyMid(s, 9, 2), 0));
    // A part that is not a number reads as 0, which makes an invalid date. The function then
    // throws StoredDateError instead of returning a date that was never meant.
    if (!d.isValid())
        throw StoredDateError(s, u"yyyy-MM-dd"_s, u"Tanggal server (fungsi "_s + DatabaseName + u".get_tgl)"_s,
                              u"Harap hubungi Administrator untuk memeriksa tanggal server"_s);
    return d;
}

bool isOn(const QString &switchText)
{
    // Only the trimmed text "YA" turns a switch on. Empty or any other text leaves it off.
    return TrimText(switchText) == u"YA"_s;
}

} // namespace

Tfr_GetSystemDate::Tfr_GetSystemDate(QWidget *parent) : Tfr_template(parent)
{
    setObjectName(u"fr_GetSystemDate"_s);
    setWindowTitle(u"Tanggal System"_s);

    lbl_tgl = named<QLabel>(this, "lbl_tgl");
    lbl_tgl->setText(u"Tanggal"_s);
    tgl = named<QDateEdit>(this, "tgl");
    tgl->setDisplayFormat(u"dd/MM/yyyy"_s);
    tgl->setCalendarPopup(true);
    tgl->setMinimumWidth(130);
    ket_tgl = named<QLabel>(this, "ket_tgl");
    ket_tgl->setAlignment(Qt::AlignCenter);
    ket_tgl->setWordWrap(true);
    ket_tgl->setMinimumHeight(64);
    QFont f = ket_tgl->font();
    f.setBold(true);
    ket_tgl->setFont(f);
    bt_ok = named<QPushButton>(this, "bt_ok");
    bt_ok->setText(u"OK"_s);
    bt_ok->setDefault(true);
    bt_ok->setMinimumWidth(90);

    auto *picker = new QHBoxLayout;
    picker->addStretch();
    picker->addWidget(lbl_tgl);
    picker->addWidget(tgl);
    picker->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(10);
    layout->addLayout(picker);
    layout->addWidget(ket_tgl, 1);
    layout->addWidget(bt_ok, 0, Qt::AlignHCenter);
    setFixedSize(300, 200);

    FormCreate();
    // These connections are made after FormCreate, so the date set there emits no handled
    // dateChanged. That is why FormCreate calls tglChange itself.
    connect(tgl, &QDateEdit::dateChanged, this, platform::ui::guard(this, &Tfr_GetSystemDate::tglChange));
    connect(bt_ok, &QPushButton::clicked, this, platform::ui::guard(this, &Tfr_GetSystemDate::bt_okClick));
}

void Tfr_GetSystemDate::FormCreate()
{
    Tfr_template::FormCreate();
    tgl->setDate(platform::os::today());
    platform::ui::guarded([this] { tglChange(); });
}

void Tfr_GetSystemDate::tglChange()
{
    const QDate day = tgl->date();
    QString text = IndonesianDayName(day) + u'\n' + IndonesianLongDate(day);
    // The defaults differ: Saturday is marked as a day off only when the parameter is explicitly
    // "TIDAK", while Sunday is marked unless the parameter says otherwise.
    if (ReadParameter(u"SYS_TRANSAKSI_SABTU"_s, u"YA"_s) == u"TIDAK"_s && day.dayOfWeek() == Qt::Saturday)
        text += u"\nHARI SABTU LIBUR KERJA"_s;
    if (ReadParameter(u"SYS_TRANSAKSI_MINGGU"_s, u"TIDAK"_s) == u"TIDAK"_s && day.dayOfWeek() == Qt::Sunday)
        text += u"\nHARI MINGGU LIBUR KERJA"_s;
    // The holiday line is looked up only when hari_libur exists in the schema. A database without
    // that table still gets a caption, not a failed query.
    if (QueryValue(u"select count(*) as hasil from information_schema.tables where  table_schema="_s
                   + quoted(DatabaseName) + u" and table_name="_s + quoted(u"hari_libur"_s))
        != u"0"_s) {
        const QString holiday = holidayText(day);
        if (!IsBlank(holiday))
            text += u'\n' + holiday.toUpper();
    }
    ket_tgl->setText(text);
}

void Tfr_GetSystemDate::bt_okClick()
{
    bt_ok->setFocus();
    const QDate day = tgl->date();
    const QString longDate = IndonesianLongDate(day);

    // Each refusal returns before the server date or the closing dates are read.
    if (GetParam(u"SYS"_s, u"SYS_TRANSAKSI_SABTU"_s, u"YA"_s) == u"TIDAK"_s && day.dayOfWeek() == Qt::Saturday) {
        ShowMsg(2, u"Tanggal "_s + longDate + u" merupakan hari sabtu...!"_s);
        return;
    }
    if (GetParam(u"SYS"_s, u"SYS_TRANSAKSI_MINGGU"_s, u"TIDAK"_s) == u"TIDAK"_s && day.dayOfWeek() == Qt::Sunday) {
        ShowMsg(2, u"Tanggal "_s + longDate + u" merupakan hari minggu...!"_s);
        return;
    }
    if (IsHoliday(day)) {
        ShowMsg(2, u"Tanggal "_s + longDate + u" merupakan hari libur "_s + holidayText(day) + u"...!"_s);
        return;
    }

    const QDate server = serverDate(QueryValue(u"SELECT CONCAT("_s + DatabaseName + u".`get_tgl`(),\"\")"_s));
    const QDate eod = LastEodDate(BranchCode);
    const QDate eom = LastEomDate(BranchCode);
    const QString eomSwitch = GetParam(u"SYS"_s, u"SYS_AKTIF_EOM_OTOMATIS"_s, u"TIDAK"_s);

    // The month before the picked day must be closed before anyone works in the new one.
    const QDate monthBefore = QDate(day.year(), day.month(), 1).addDays(-1);
    // For a day picked in the middle of a month, monthBefore is the last day of the month before.
    // The login is blocked only if the last EOM is older than that day and the automatic-EOM
    // switch is on.
    if (eom < monthBefore && isOn(eomSwitch)) {
        ShowMsg(2, u"Maaf, System belum melakukan Proses EOM Periode : "_s + IndonesianMonthName(monthBefore) + u'-'
                       + QString::number(monthBefore.year()) + u"...!"_s + u'\n'
                       + u"HARAP tunggu notifikasi selanjutnya...!"_s);
        WriteUserLog(u"fr_GetSystemDate"_s, true,
                     u"Login Before EOM "_s + IndonesianLongDate(monthBefore) + u" Tanggal Server "_s
                         + IndonesianLongDate(server));
        return;
    }

    const bool closingCheck = isOn(GetParam(u"SYS"_s, u"SYS_AKTIF_TUTUP_TRANSAKSI"_s, QString()));
    const QDate nextWorkingDay = eod.addDays(1);
    // This only warns and logs, with no return. A user who picks the day after the last EOD while
    // the server is already later can still confirm that day.
    if (server > day && day == nextWorkingDay && closingCheck) {
        ShowMsg(2, u"Tanggal berbeda dengan Tanggal SERVER ("_s + IndonesianLongDate(server) + u")...!"_s + u'\n'
                       + u"Jika anda User TELLER, HARAP tidak melakukan transaksi sebelum proses EOD selesai...!"_s);
        WriteUserLog(u"fr_GetSystemDate"_s, true,
                     u"Login Before EOD "_s + longDate + u" Tanggal Server "_s + IndonesianLongDate(server));
    }

    // With the closing check on, a day after the next working day is refused. An earlier day, a
    // backdate, is reported and logged but then accepted.
    if (closingCheck && day != nextWorkingDay) {
        const QString closings = u"Tanggal EOD Terakhir Tanggal "_s + IndonesianLongDate(eod) + u'\n'
                               + u"Tanggal EOM Terakhir Tanggal "_s + IndonesianLongDate(eom);
        if (day > nextWorkingDay) {
            ShowMsg(2, u"Tanggal melebihi periode akuntansi...!\n"_s + closings);
            return;
        }
        ShowMsg(2, u"Tanggal diluar periode akuntansi...!\n"_s + closings);
        WriteUserLog(u"fr_GetSystemDate"_s, true,
                     u"Login Otorisasi Backdate Tgl System "_s + longDate + u"User ID Otorisator "_s);
    } else {
        WriteUserLog(u"fr_GetSystemDate"_s, true,
                     u"Login Tgl System Sukses : "_s + LoginUser + u" Tgl System : "_s + longDate + u" IP : "_s
                         + GetLocalIP() + u" OS User : "_s + GetOSUserName().toUpper());
    }

    // Tag 2 is the dialog's confirm result. SystemDate is set before close so the caller can read
    // both after ShowModal.
    Tag = 2;
    SystemDate = day;
    close();
}
