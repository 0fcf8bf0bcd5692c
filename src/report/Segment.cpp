/*
 * Maps each Segment to its form code and working table through two arrays indexed by the enum's
 * value, and maps a code or a table back by walking them in order. Code lookup trims and ignores
 * case; table lookup is exact.
 */
#include "Segment.h"

using namespace Qt::StringLiterals;

namespace report {

namespace {
// Both arrays follow the enum's order, so an entry's index is the Segment it belongs to.
constexpr QStringView kCodes[SegmentCount] = {u"D01", u"D02", u"F01", u"A01", u"P01", u"M01", u"K01", u"S01"};
constexpr QStringView kTables[SegmentCount] = {
    u"tavo_debitur_individu", u"tavo_debitur_badan_usaha", u"tavo_kredit",
    u"tavo_agunan",           u"tavo_penjamin",            u"tavo_pengurus",
    u"tavo_laporan_keuangan_debitur", u"tavo_summary_fasilitas",
};
} // namespace

QString segmentCode(Segment segment)
{
    return kCodes[int(segment)].toString();
}

std::optional<Segment> segmentOfCode(QStringView code)
{
    const QStringView trimmed = code.trimmed();
    // For example " p01 " trims to "p01", matches "P01" at index 4 and gives Segment::P01.
    for (int i = 0; i < SegmentCount; ++i)
        if (trimmed.compare(kCodes[i], Qt::CaseInsensitive) == 0)
            return Segment(i);
    return std::nullopt;
}

QString collectionDateKey(Segment segment)
{
    return u"TGL_TAVO_"_s + segmentCode(segment);
}

QString workingTable(Segment segment)
{
    return kTables[int(segment)].toString();
}

std::optional<Segment> segmentOfTable(QStringView namaTable)
{
    for (int i = 0; i < SegmentCount; ++i)
        if (namaTable == kTables[i])
            return Segment(i);
    return std::nullopt;
}

} // namespace report
