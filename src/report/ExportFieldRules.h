#pragma once

#include "platform/db/ResultSet.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace report {

// One value of a working-table row as the server sent it (text protocol).
struct ExportValue
{
    QByteArrayView raw;
    bool isNull = false;
};

// How each column of a segment's working table becomes a field of its detail record. The
// segment is told by the table's name (compared exactly), a column by its name (compared
// without regard to case) and its kind as the server reports it. Which rule decides a column
// depends only on the column, so the rules are matched once per segment; what a rule writes
// may depend on other values of the same row.
class ExportFieldRules final
{
public:
    ExportFieldRules(const QString &tableName, const std::vector<platform::db::FieldInfo> &columns);
    ~ExportFieldRules();

    // The fields of one row in column order; a column left out of the record gives no field.
    // A "|", CR or LF inside a value is written as a blank, so every record keeps its field
    // count and its one line. A value that a rule reads as a number and is no number throws
    // platform::db::DbError.
    QStringList fields(std::span<const ExportValue> row) const;

    // The detail record: the fields joined by "|". A separator goes before a value unless the
    // record so far is blank, so a record starting with the never-blank flag_detail has one
    // "|" before every later value, blank ones included.
    QString record(std::span<const ExportValue> row) const;

    // The number of fields each record has.
    int fieldCount() const;

    struct Rule;
    struct RowRef;

private:
    template<typename Sink>
    void forEachField(std::span<const ExportValue> row, Sink &&sink) const;
    QString write(const RowRef &ref) const;

    std::vector<platform::db::FieldInfo> m_columns;
    std::vector<const Rule *> m_rules;  // per column; nullptr: the general rules
    std::vector<int> m_refs;            // column of each value the rules read, -1 when absent
};

} // namespace report
