#pragma once

#include <QDate>
#include <QString>

namespace platform::db {
class Query;
}

// The credit-account selection every segment shares: the loans of the core table kredit that
// belong to the reporting period. Its macro WHERE picks the period's accounts and is built by
// one of four operations, each with its own treatment of paid-off loans; its macro WHERE2
// belongs to the segment lists, which narrow it further.
namespace report {

enum class SelectionBuilder {
    FormShow,    // the main form's first showing; the collections and lists walk this text
    ExportAll,
    SavePoint,
    ExportExcel,
};

struct SelectionState
{
    QDate period;              // per_tgl; only its month counts
    bool initialReport = false; // InitialReportMode
    bool dtl = false;          // chk_DTL ticked
};

// The query's text, six lines ending in the macros &WHERE and &WHERE2.
QString creditSelectionSql();

// The text of the macro WHERE as the builder writes it. It starts with "WHERE" and names kredit
// columns without a table prefix, so callers may embed it in a sub-select over kredit.
QString creditSelectionWhere(SelectionBuilder builder, const SelectionState &state, const QString &database);

// Sets the macro WHERE, empties WHERE2 for Export All and the spreadsheet export (the other
// builders leave it as they find it), then refreshes the query when open, else opens it.
void buildCreditSelection(platform::db::Query &selection, SelectionBuilder builder, const SelectionState &state,
                          const QString &database);

} // namespace report
