#pragma once

#include "report/Segment.h"

#include <QString>
#include <QStringList>

#include <span>

// What the seven segment list windows differ in. Every window works the same way; only this
// data changes from segment to segment.
namespace segments {

// How a list ties its working rows to the credit-account selection.
enum class SelectionJoin {
    Customer,     // the row's cif is a debtor of the selection
    Account,      // the row's no_rekening is an account of the selection
    BusinessOnly, // K01 outside the initial report: every debtor of the D02 working table
};

// The debtor type the list keeps the selection to while it is open.
enum class DebtorType { Any, Individual, Business };

struct GridColumn
{
    const char *title;
    const char *field;
    int width; // pixels
};

// A literal followed by the value of a field of the current row (none when field is null).
struct TextPiece
{
    const char *text;
    const char *field;
};

// One segment's list window.
struct SegmentList
{
    report::Segment segment;
    const char *instanceName;  // "fr_FormTAVOD01"
    const char *caption;
    const char *table;         // the working table
    const char *archiveTable;  // "tavo_d01_arsip"
    const char *gridQueryName; // "MyQNasabah", "MyQKredit", ...
    const char *key;           // the search key
    // The working table's columns in table order (the report record's fields, then
    // kode_kantor_cabang and operasi_data; F01 ends with last_update).
    std::span<const char *const> columns;
    std::span<const GridColumn> grid;
    SelectionJoin join;
    DebtorType debtorType;        // the selection's WHERE2 while the list is open
    bool contractDateClause;      // only facilities contracted by the end of the period
    bool dtlClause;               // "Filter DTL" leaves out accounts in the month's F01 archive
    bool narrowsSelection;        // the chosen office narrows the selection too
    bool editEnabled;             // Edit opens an entry dialog
    bool hasTotals;               // the F01 balance totals below the grid
    // Delete: the user_log text after "Hapus No CIF=" + cif, and the key columns that name the
    // row to delete in the working table.
    std::span<const TextPiece> deleteLogTail;
    std::span<const char *const> deleteKeys;
    // The collection writes the customer number without separators (M01, K01), while the core,
    // the selection and D02 hold it with them: the list matches it in either form.
    bool cleanedCif;
};

const SegmentList &segmentList(report::Segment segment);
// The seven list segments in report order (S01 has no list).
std::span<const report::Segment> listSegments();

// "`flag_detail`, `cif`, ..." in table order.
QString columnList(const SegmentList &list);

} // namespace segments
