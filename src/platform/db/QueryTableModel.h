#pragma once

#include "Query.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

namespace platform::db {

// Shows the rows of a Query in a QTableView, read-only. Without columns set it shows every
// field under its own name; with columns it shows those fields with their titles and widths.
class QueryTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString title;
        int width = 0; // pixels; 0 leaves the view's default
    };

    explicit QueryTableModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    // The field shown in a model column (-1 when the query lacks it).
    int fieldOf(int column) const;

    // Extra roles per row (banded colours, ...); an invalid QVariant leaves the default.
    std::function<QVariant(int row, int role)> rowStyle;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void reload();

    QPointer<Query> m_query;
    QList<Column> m_columns;
    QList<int> m_fieldIndex;
};

} // namespace platform::db
