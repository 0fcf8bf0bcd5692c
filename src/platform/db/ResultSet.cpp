/*
 * Copies each row the client library hands over into the result's own blocks. Each cell keeps a
 * 32-bit reference: the block number in its high 12 bits, the offset in its low 20.
 */
#include "ResultSet.h"

#include "DbError.h"

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace platform::db {

quint32 ResultSet::store(const char *data, size_t length)
{
    // A new block starts when the value does not fit in what is left of the last one; that block's
    // unused tail stays empty.
    if (m_chunks.empty() || m_capacity - m_used < length) {
        if (m_chunks.size() >= kMaxChunks)
            throw DbError(0, u"Hasil query terlalu besar (lebih dari 4 GB)"_s);
        // A value longer than a block gets a block of its own, which it fills.
        m_capacity = length > kChunkSize ? length : kChunkSize;
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(m_capacity));
        m_used = 0;
    }
    // Example: block 2, offset 5000 gives (2 << 20) | 5000 = 2102152.
    const quint32 ref = quint32((m_chunks.size() - 1) << kOffsetBits) | quint32(m_used);
    if (length)
        std::memcpy(m_chunks.back().get() + m_used, data, length);
    m_used += length;
    return ref;
}

void ResultSet::appendRow(char **values, const unsigned long *lengths)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!values[i]) {
            // A NULL takes no bytes, only a cell with length -1.
            m_cells.push_back({0, -1});
            continue;
        }
        if (lengths[i] > unsigned(std::numeric_limits<qint32>::max()))
            throw DbError(0, u"Nilai kolom terlalu besar"_s);
        m_cells.push_back({store(values[i], lengths[i]), qint32(lengths[i])});
    }
    ++m_rows;
}

} // namespace platform::db
