/*
 * Builds the names under which a report month is archived, all from one month and correction: the
 * log code, the correction number, the message text, the restore-point table and the archive
 * table. fromBackupLog goes back the other way, from a log row's code and date to an
 * ArchivePeriod.
 */
#include "ArchiveNames.h"

#include "frame/MyZepLib.h"

using namespace Qt::StringLiterals;

namespace {
QString monthYear(const QDate &d)
{
    // May 2024 gives "052024".
    return d.toString(u"MMyyyy"_s);
}
} // namespace

QString ArchivePeriod::kodeArsip() const
{
    // Correction 2 of May 2024 gives "K_2052024"; the regular report gives "052024".
    return (correction ? u"K_"_s + correctionNumber : QString()) + monthYear(period);
}

QString ArchivePeriod::koreksiKe() const
{
    return correction ? correctionNumber : u"0"_s;
}

QString ArchivePeriod::monthText() const
{
    return u"Bulan="_s + IndonesianMonthName(period) + u" Tahun="_s + QString::number(period.year())
         + (correction ? u" Koreksi Ke="_s + correctionNumber : QString());
}

QString ArchivePeriod::restorePointName(const QString &kodeForm) const
{
    // kode_form F01 gives "tavo_F01_K_2052024" for correction 2, or "tavo_F01_052024" for the
    // regular report.
    return u"tavo_"_s + kodeForm + (correction ? u"_K_"_s + correctionNumber : u"_"_s) + monthYear(period);
}

QString ArchivePeriod::restorePointTable(const QString &databaseTemp, const QString &kodeForm) const
{
    return databaseTemp + u'.' + restorePointName(kodeForm);
}

ArchivePeriod ArchivePeriod::fromBackupLog(const QString &kodeArsip, const QDate &tglLaporan)
{
    // Starts as the regular report; the "1" is only kept when a valid correction number is found.
    ArchivePeriod p{tglLaporan, false, u"1"_s};
    const QString code = kodeArsip.trimmed();
    if (code.startsWith(u"K_"_s) && code.size() > 8) {
        bool number = false;
        // Takes what lies between "K_" and the six MMyyyy digits: "K_12052024" gives 12. A
        // non-number or zero leaves the period regular.
        const int n = code.mid(2, code.size() - 8).toInt(&number);
        if (number && n > 0) {
            p.correction = true;
            p.correctionNumber = QString::number(n);
        }
    }
    return p;
}

QString ArchiveTable(const QString &databaseName, const QString &kodeForm)
{
    return databaseName + u".tavo_"_s + kodeForm + u"_arsip"_s;
}
