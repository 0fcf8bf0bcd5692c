#include "ResultSet.h"

#include "DbError.h"

#include <limits>

namespace platform::db {

void ResultSet::reserve(int rows, qsizetype bytes)
{
    m_cells.reserve(size_t(rows) * fields.size());
    m_arena.reserve(size_t(bytes));
}

void ResultSet::appendRow(char **values, const unsigned long *lengths)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!values[i]) {
            m_cells.push_back({0, -1});
            continue;
        }
        if (m_arena.size() + lengths[i] > std::numeric_limits<quint32>::max())
            throw DbError(0, QStringLiteral("Hasil query terlalu besar (lebih dari 4 GB)"));
        m_cells.push_back({quint32(m_arena.size()), qint32(lengths[i])});
        m_arena.append(values[i], lengths[i]);
    }
    ++m_rows;
}

} // namespace platform::db
