#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace report {

// The segments whose collection dates the main form keeps, in the order of its
// LastCollectionDate slots and of the sistem keys TGL_TAVO_D01 ... TGL_TAVO_S01.
enum class Segment : int { D01, D02, F01, A01, P01, M01, K01, S01 };
inline constexpr int SegmentCount = 8;

// "D01" ...
QString segmentCode(Segment segment);
// The segment of a code as stored in tavo_ref_kode_form (upper or lower case, blanks around).
std::optional<Segment> segmentOfCode(QStringView code);
// The sistem key of the segment's last collection: "TGL_TAVO_D01" ...
QString collectionDateKey(Segment segment);

// The segment's working table: "tavo_debitur_individu" ... "tavo_summary_fasilitas".
QString workingTable(Segment segment);
// The segment whose working table is nama_table of a segment-list row, compared exactly: the
// archive operations recognise their eight segments this way. F02, F06 and any other table
// give nothing.
std::optional<Segment> segmentOfTable(QStringView namaTable);

} // namespace report
