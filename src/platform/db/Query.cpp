/*
 * Holds one query's result in memory and walks it as a data set, with a current row, beginning and
 * end flags, and fields read by name or position. run sends expandedSql() to the connection and
 * rebuilds the Field objects and a lower-cased name index. open, refresh and close set the cursor
 * and emit the signals. A Field holds only its query and column index and reads through the
 * query's current row. The convert functions turn the server's raw text into numbers, dates and
 * display strings.
 */
#include "Query.h"

#include "Literal.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace platform::db {

namespace convert {

// Empty text reads as 0. Leading spaces and one '+' are skipped because from_chars accepts
// neither. Anything left after the number is an error, so '12abc' throws.
double toFloat(QByteArrayView raw, const QString &fieldName)
{
    if (raw.isEmpty())
        return 0;
    double v = 0;
    const char *b = raw.data(), *e = raw.data() + raw.size();
    while (b < e && *b == ' ')
        ++b;
    if (b < e && *b == '+')
        ++b;
    const auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e)
        throw DbError(0, u'\'' + QString::fromUtf8(raw) + u"' bukan angka yang sah (kolom "_s + fieldName + u')');
    return v;
}

qint64 toInteger(QByteArrayView raw, const QString &fieldName)
{
    if (raw.isEmpty())
        return 0;
    qint64 v = 0;
    const char *b = raw.data(), *e = raw.data() + raw.size();
    while (b < e && *b == ' ')
        ++b;
    if (b < e && *b == '+')
        ++b;
    const auto [p, ec] = std::from_chars(b, e, v);
    // Example: '42' parses directly. '2.6' stops at the point, so it goes to toFloat and rounds to
    // 3, and '-2.5' rounds to -3.
    if (ec == std::errc() && p == e)
        return v;
    // A DECIMAL or DOUBLE read as an integer is rounded, as a data set's AsInteger does.
    return qint64(std::llround(toFloat(raw, fieldName)));
}

// A non-digit gives -1. As a month, day, hour, minute or second, -1 makes the value invalid, and
// the caller falls back.
static int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QDate toDate(QByteArrayView raw)
{
    // Digits are read at fixed offsets 0-3, 5-6 and 8-9, and the separators are not checked.
    // Shorter text, and zero dates whose month 0 is invalid, read as day zero.
    if (raw.size() < 10)
        return nullDate();
    const char *p = raw.data();
    const int y = digits(p, 4), m = digits(p + 5, 2), d = digits(p + 8, 2);
    const QDate date(y, m, d);
    return date.isValid() ? date : nullDate();
}

QDateTime toDateTime(QByteArrayView raw)
{
    const QDate date = toDate(raw);
    QTime time(0, 0);
    // The time is read only from text of at least 19 characters, at offsets 11, 14 and 17; a
    // date-only value keeps midnight.
    if (raw.size() >= 19) {
        const char *p = raw.data() + 11;
        const int h = digits(p, 2), mi = digits(p + 3, 2), s = digits(p + 6, 2);
        if (h >= 0 && mi >= 0 && s >= 0 && QTime::isValid(h, mi, s))
            time = QTime(h, mi, s);
    }
    return QDateTime(date, time);
}

QString text(const ResultSet &rows, int row, int col)
{
    return text(rows.raw(row, col), rows.isNull(row, col), rows.fields[size_t(col)]);
}

QString text(QByteArrayView raw, bool isNull, const FieldInfo &field)
{
    if (isNull)
        return {};
    switch (field.kind) {
    case FieldKind::Date:
        return toDate(raw).toString(u"MM/dd/yyyy"_s);
    case FieldKind::DateTime: {
        const QDateTime dt = toDateTime(raw);
        // A DATETIME at exactly midnight shows as the date alone, so date-time columns holding
        // plain dates display like Date columns.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(u"MM/dd/yyyy"_s);
        return dt.toString(u"MM/dd/yyyy HH:mm:ss"_s);
    }
    case FieldKind::Float:
        return formatGeneral(toFloat(raw, field.name));
    default:
        return QString::fromUtf8(raw);
    }
}

QVariant variant(const ResultSet &rows, int row, int col)
{
    if (rows.isNull(row, col))
        return {};
    const QByteArrayView raw = rows.raw(row, col);
    const FieldInfo &f = rows.fields[size_t(col)];
    switch (f.kind) {
    case FieldKind::Integer:
        return toInteger(raw, f.name);
    case FieldKind::Float:
        return toFloat(raw, f.name);
    case FieldKind::Date:
        return toDate(raw);
    case FieldKind::DateTime:
        return toDateTime(raw);
    default:
        return QString::fromUtf8(raw);
    }
}

} // namespace convert

const QString &Field::name() const
{
    return info().name;
}

FieldKind Field::kind() const
{
    return info().kind;
}

const FieldInfo &Field::info() const
{
    return m_query->m_rows.fields[size_t(m_index)];
}

// On an empty result every field reads as null. asFloat and asInteger then get an empty view and
// return 0.
bool Field::isNull() const
{
    return m_query->isEmpty() || m_query->m_rows.isNull(m_query->m_row, m_index);
}

QByteArrayView Field::raw() const
{
    return m_query->isEmpty() ? QByteArrayView() : m_query->m_rows.raw(m_query->m_row, m_index);
}

QString Field::rawText() const
{
    return QString::fromUtf8(raw());
}

QString Field::asString() const
{
    return m_query->isEmpty() ? QString() : convert::text(m_query->m_rows, m_query->m_row, m_index);
}

double Field::asFloat() const
{
    return convert::toFloat(raw(), name());
}

qint64 Field::asInteger() const
{
    return convert::toInteger(raw(), name());
}

// Null values and empty results give day zero, not an invalid QDate.
QDate Field::asDate() const
{
    return isNull() ? nullDate() : convert::toDate(raw());
}

QDateTime Field::asDateTime() const
{
    return isNull() ? QDateTime(nullDate(), QTime(0, 0)) : convert::toDateTime(raw());
}

QVariant Field::asVariant() const
{
    return m_query->isEmpty() ? QVariant() : convert::variant(m_query->m_rows, m_query->m_row, m_index);
}

Query::Query(Connection *connection, QObject *parent) : QObject(parent), m_connection(connection)
{
}

Query::~Query() = default;

void Query::run()
{
    if (!m_connection)
        throw DbError(0, QStringLiteral("Query tidak mempunyai koneksi"));
    ExecResult r = m_connection->execute(expandedSql());
    m_rows = std::move(r.rows);
    m_fields.clear();
    m_fieldIndex.clear();
    m_fields.reserve(m_rows.fields.size());
    for (int i = 0; i < m_rows.fieldCount(); ++i)
        m_fields.emplace_back(this, i);
    // Of two columns with one name the first is the one found by name.
    for (int i = m_rows.fieldCount() - 1; i >= 0; --i)
        m_fieldIndex.insert(m_rows.fields[size_t(i)].name.toLower(), i);
    m_open = true;
}

void Query::open()
{
    if (m_open)
        close();
    run();
    m_row = 0;
    m_bof = true;
    // m_row is 0 even on an empty result; m_eof marks that there is no record.
    m_eof = isEmpty();
    Q_EMIT opened();
    Q_EMIT currentChanged(recNo());
}

void Query::refresh()
{
    if (!m_open) {
        open();
        return;
    }
    // refresh keeps the position where it can. At row 7 of a result that now has 5 rows, it lands
    // on row 4, the last.
    const int keep = m_row;
    run();
    m_row = isEmpty() ? 0 : qBound(0, keep, recordCount() - 1);
    m_bof = m_row == 0;
    m_eof = isEmpty();
    Q_EMIT opened();
    Q_EMIT currentChanged(recNo());
}

void Query::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_rows = ResultSet();
    m_fields.clear();
    m_fieldIndex.clear();
    m_row = 0;
    m_eof = m_bof = true;
    Q_EMIT closed();
}

void Query::moveTo(int row)
{
    // currentChanged fires only when the row index changes, so first() on row 0 updates the flags
    // without a signal.
    const bool changed = row != m_row;
    m_row = row;
    if (changed)
        Q_EMIT currentChanged(recNo());
}

void Query::first()
{
    m_bof = true;
    m_eof = isEmpty();
    moveTo(0);
}

void Query::last()
{
    m_eof = true;
    m_bof = isEmpty();
    moveTo(isEmpty() ? 0 : recordCount() - 1);
}

void Query::next()
{
    m_bof = false;
    // At the last row, next leaves m_row where it is and only sets m_eof. A loop that calls next
    // until eof therefore visits every row once.
    if (m_row + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    moveTo(m_row + 1);
}

void Query::prior()
{
    m_eof = false;
    if (m_row <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    moveTo(m_row - 1);
}

void Query::setRecNo(int recNo)
{
    if (isEmpty())
        return;
    m_eof = m_bof = false;
    // recNo is one-based: recNo 1 is row 0. Values outside 1..recordCount are clamped to the first
    // or last row.
    moveTo(qBound(0, recNo - 1, recordCount() - 1));
}

int Query::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

const Field *Query::findField(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &m_fields[size_t(i)];
}

const Field &Query::fieldByName(const QString &name) const
{
    if (const Field *f = findField(name))
        return *f;
    throw DbError(0, u"Kolom '"_s + name + u"' tidak ada di hasil query"_s);
}

const Field &Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(0, u"Kolom ke-"_s + QString::number(index) + u" tidak ada di hasil query"_s);
    return m_fields[size_t(index)];
}

bool Query::locate(const QString &fieldName, const QString &value, bool partialKey, bool caseInsensitive)
{
    // Throws for an unknown field. Cells are compared as display text, so dates must match in
    // MM/dd/yyyy form and floats in the general format.
    const int col = fieldByName(fieldName).index();
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < recordCount(); ++row) {
        const QString cell = convert::text(m_rows, row, col);
        const bool match = partialKey ? cell.startsWith(value, cs) : cell.compare(value, cs) == 0;
        if (match) {
            m_eof = m_bof = false;
            moveTo(row);
            return true;
        }
    }
    return false;
}

QString Query::cellText(int row, int col) const
{
    return convert::text(m_rows, row, col);
}

QVariant Query::cellValue(int row, int col) const
{
    return convert::variant(m_rows, row, col);
}

} // namespace platform::db
