#pragma once

#include "Connection.h"
#include "MacroText.h"
#include "ResultSet.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform::db {

class Query;

// A column of an open query, read at the query's current row.
class Field
{
public:
    Field(const Query *query, int index) : m_query(query), m_index(index) {}

    const QString &name() const;
    FieldKind kind() const;
    const FieldInfo &info() const;
    int index() const { return m_index; }

    bool isNull() const;
    // The value as the server sent it (empty for NULL).
    QString rawText() const;
    QByteArrayView raw() const;
    // Text as a data-aware control shows it: dates "MM/dd/yyyy", numbers in the general format.
    QString asString() const;
    // NULL gives 0; text that is no number throws DbError.
    double asFloat() const;
    qint64 asInteger() const;
    // NULL, a zero date and text that is no date give day zero (1899-12-30).
    QDate asDate() const;
    QDateTime asDateTime() const;
    QVariant asVariant() const;

private:
    const Query *m_query;
    int m_index;
};

// A query whose text may hold &MACROS. Opening runs the expanded text and fetches every row into
// memory; a text of several statements shows the last result that has columns.
class Query : public QObject
{
    Q_OBJECT
public:
    explicit Query(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Query() override;

    Connection *connection() const { return m_connection; }
    void setConnection(Connection *connection) { m_connection = connection; }

    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }
    void setMacro(const QString &name, const QString &text) { m_macros.setValue(name, text); }
    QString macro(const QString &name) const { return m_macros.value(name); }
    QString expandedSql() const { return m_macros.expand(m_sql); }

    void open();
    void close();
    // Runs the text again; the current row stays at the same number where it still exists.
    void refresh();
    // Refresh when open, else open: what the forms mean by "reopen".
    void reopen() { isOpen() ? refresh() : open(); }
    bool isOpen() const { return m_open; }

    int recordCount() const { return m_rows.rowCount(); }
    bool isEmpty() const { return m_rows.rowCount() == 0; }
    int fieldCount() const { return int(m_fields.size()); }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const { return isEmpty() ? 0 : m_row + 1; }
    void setRecNo(int recNo);

    const Field &field(int index) const;
    const Field &fieldByName(const QString &name) const;
    const Field *findField(const QString &name) const;
    int fieldIndex(const QString &name) const;

    // Moves to the first row (from the top) whose field matches; stays put when none does.
    bool locate(const QString &fieldName, const QString &value, bool partialKey = false, bool caseInsensitive = false);

    // Cell access for grids.
    const ResultSet &rows() const { return m_rows; }
    int currentRow() const { return m_row; }
    QString cellText(int row, int col) const;
    QVariant cellValue(int row, int col) const;

Q_SIGNALS:
    void opened();            // after open and after refresh
    void closed();
    void currentChanged(int recNo);

private:
    friend class Field;
    void run();
    void moveTo(int row);

    Connection *m_connection;
    QString m_sql;
    MacroText m_macros;
    ResultSet m_rows;
    std::vector<Field> m_fields;
    QHash<QString, int> m_fieldIndex;
    bool m_open = false;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};

// Value conversions shared by fields and grids.
namespace convert {
QString text(const ResultSet &rows, int row, int col);
// The same from a value as the server sent it (isNull: the value is NULL).
QString text(QByteArrayView raw, bool isNull, const FieldInfo &field);
double toFloat(QByteArrayView raw, const QString &fieldName);
qint64 toInteger(QByteArrayView raw, const QString &fieldName);
QDate toDate(QByteArrayView raw);
QDateTime toDateTime(QByteArrayView raw);
QVariant variant(const ResultSet &rows, int row, int col);
} // namespace convert

} // namespace platform::db
