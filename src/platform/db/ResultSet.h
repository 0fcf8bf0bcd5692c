#pragma once

#include <QByteArrayView>
#include <QString>

#include <deque>
#include <memory>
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

// Every row of one result, held as the server sent it (text protocol) in blocks of 1 MiB, so a
// large result costs its bytes plus eight per cell and never a copy of itself while it grows.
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
        if (c.length < 0)
            return {};
        return QByteArrayView(m_chunks[c.ref >> kOffsetBits].get() + (c.ref & kOffsetMask), c.length);
    }

    void appendRow(char **values, const unsigned long *lengths);

private:
    static constexpr int kOffsetBits = 20;
    static constexpr quint32 kOffsetMask = (1u << kOffsetBits) - 1;
    static constexpr size_t kChunkSize = size_t(1) << kOffsetBits;
    static constexpr size_t kMaxChunks = size_t(1) << (32 - kOffsetBits);

    struct Cell
    {
        quint32 ref;   // block number and offset inside the block
        qint32 length; // -1: NULL
    };
    const Cell &cell(int row, int col) const { return m_cells[size_t(row) * fields.size() + size_t(col)]; }
    quint32 store(const char *data, size_t length);

    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_used = 0;     // bytes used in the last block
    size_t m_capacity = 0; // size of the last block
    std::deque<Cell> m_cells;
    int m_rows = 0;
};

} // namespace platform::db
