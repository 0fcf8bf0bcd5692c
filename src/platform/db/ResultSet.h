#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

namespace platform::db {

enum class FieldKind { Text, Integer, Float, Date, DateTime };

struct FieldInfo
{
    QString name;
    QString table;
    FieldKind kind = FieldKind::Text;
    int serverType = 0;          // the client library's column type number
    unsigned long length = 0;    // display width reported by the server
    unsigned decimals = 0;
};

// Every row of one result, held as the server sent it (text protocol) in one block of memory,
// so a large result costs its bytes plus eight per cell.
class ResultSet
{
public:
    std::vector<FieldInfo> fields;

    int fieldCount() const { return int(fields.size()); }
    int rowCount() const { return m_rows; }
    bool isNull(int row, int col) const { return cell(row, col).length < 0; }
    QByteArrayView raw(int row, int col) const
    {
        const Cell &c = cell(row, col);
        return c.length < 0 ? QByteArrayView() : QByteArrayView(m_arena.data() + c.offset, c.length);
    }

    void reserve(int rows, qsizetype bytes);
    void appendRow(char **values, const unsigned long *lengths);

private:
    struct Cell
    {
        quint32 offset;
        qint32 length; // -1: NULL
    };
    const Cell &cell(int row, int col) const { return m_cells[size_t(row) * fields.size() + size_t(col)]; }

    std::string m_arena;
    std::vector<Cell> m_cells;
    int m_rows = 0;
};

} // namespace platform::db
