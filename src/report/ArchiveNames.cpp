#include "ArchiveNames.h"

using namespace Qt::StringLiterals;

namespace {
QString monthYear(const QDate &d)
{
    return d.toString(u"MMyyyy"_s);
}
} // namespace

QString ArchivePeriod::kodeArsip() const
{
    return (correction ? u"K_"_s + correctionNumber : QString()) + monthYear(period);
}

QString ArchivePeriod::koreksiKe() const
{
    return correction ? correctionNumber : u"0"_s;
}

QString ArchivePeriod::restorePointTable(const QString &databaseTemp, const QString &kodeForm) const
{
    return databaseTemp + u".tavo_"_s + kodeForm + (correction ? u"_K_"_s + correctionNumber : u"_"_s)
         + monthYear(period);
}

QString ArchiveTable(const QString &databaseName, const QString &kodeForm)
{
    return databaseName + u".tavo_"_s + kodeForm + u"_arsip"_s;
}
