/*
 * Adapts an open Query to a read-only model for a table view. Rows and cell text come straight
 * from the query's in-memory result. Columns either mirror every field or follow a chosen list
 * that m_fieldIndex maps to field positions. That mapping is rebuilt inside a model reset whenever
 * the column list changes and whenever the query opens, refreshes or closes, so views drop
 * anything they cached.
 */
#include "QueryTableModel.h"

namespace platform::db {

QueryTableModel::QueryTableModel(Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
    // Query emits opened after a refresh too, so fields looked up by name are found again even if
    // a changed text lists them in another order.
    connect(query, &Query::opened, this, &QueryTableModel::reload);
    connect(query, &Query::closed, this, &QueryTableModel::reload);
    reload();
}

void QueryTableModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_fieldIndex.clear();
    for (const Column &c : m_columns)
        m_fieldIndex << (m_query && m_query->isOpen() ? m_query->fieldIndex(c.field) : -1);
    endResetModel();
}

void QueryTableModel::reload()
{
    beginResetModel();
    m_fieldIndex.clear();
    for (const Column &c : m_columns)
        m_fieldIndex << (m_query && m_query->isOpen() ? m_query->fieldIndex(c.field) : -1);
    endResetModel();
}

int QueryTableModel::fieldOf(int column) const
{
    // With no column list, model column n is simply field n.
    if (m_columns.isEmpty())
        return column;
    // Example: columns "Name","Qty" over a query whose fields are Qty,Name give m_fieldIndex
    // {1,0}, so fieldOf(0) is 1.
    return column >= 0 && column < m_fieldIndex.size() ? m_fieldIndex[column] : -1;
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->isOpen())
        return 0;
    return m_query->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_columns.isEmpty())
        return int(m_columns.size());
    return m_query && m_query->isOpen() ? m_query->fieldCount() : 0;
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_query || !m_query->isOpen())
        return {};
    const int col = fieldOf(index.column());
    // rowStyle is asked before the -1 check, so a column with no field still gets row colours;
    // display and edit never go through it, so it cannot replace a cell's text.
    if (rowStyle && role != Qt::DisplayRole && role != Qt::EditRole) {
        const QVariant v = rowStyle(index.row(), role);
        if (v.isValid())
            return v;
    }
    if (col < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_query->cellText(index.row(), col);
    case Qt::TextAlignmentRole: {
        // The kind is read at the mapped field, not at the model column, since the two differ once
        // columns are set.
        const FieldKind k = m_query->rows().fields[size_t(col)].kind;
        if (k == FieldKind::Integer || k == FieldKind::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Row headers number the rows from 1.
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (!m_columns.isEmpty())
            return section < m_columns.size() ? m_columns[section].title : QVariant();
        if (m_query && m_query->isOpen() && section < m_query->fieldCount())
            return m_query->rows().fields[size_t(section)].name;
    }
    // No size hint: a header takes its height from the hints, and a hint without one would
    // leave the title row zero pixels high. The grid applies the widths itself.
    return {};
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but never edited.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

} // namespace platform::db
