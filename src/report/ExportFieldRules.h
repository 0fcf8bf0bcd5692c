#pragma once

#include "platform/db/ResultSet.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace report {

// One value of a working-table row as the server sent it (text protocol).
struct ExportValue
{
    QByteArrayView raw;
    bool isNull = false;
};

// The numbers the export writes without their separators and that the working tables join
// on: read back, each takes again the form the collections write it in.
enum class KeyKind {
    Account,    // no_rekening: the core's loan account
    Customer,   // cif: the loan's customer number
    Collateral, // kode_register_agunan: the core's collateral item
    Agreement,  // no_akad_awal, no_akad_akhir: the collections write the account number
};

// The form the collections write a key in, found by its cleaned text; nullopt when none or
// more than one form cleans to it.
using KeyForm = std::function<std::optional<QString>(KeyKind kind, const QString &cleaned)>;

// A value of a working row read back from its field: its text, or NULL.
struct ReadBackValue
{
    QString text;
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
    // The place of a column's field in the record (from 0), compared without regard to case;
    // -1 when the table has no such column or the record leaves it out.
    int fieldOf(QStringView column) const;

    // The keys whose form a record read back looks up.
    std::vector<KeyKind> keyKinds() const;

    // Reading a record of a report file back into the working row it was written from, as far
    // as the file tells, so that the row is written as the same record again. A cleaned key
    // takes the form keyForm finds; one it does not find stays as written and is added to
    // `unknown`. A field a rule wrote empty takes what the collections store in its place where
    // the row read back meets the rule's condition (the spouse's unset birth date, the default
    // date of a loan that is no loss, ...). Any other empty field reads as 0 in a number, 1 January
    // 1900 in a date and as written in a text. Text keeps its blanks, other fields are trimmed.
    // One value per field of the record, fields beyond the record's left out.
    std::vector<ReadBackValue> readBack(const QStringList &fields, const KeyForm &keyForm, QStringList *unknown) const;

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
