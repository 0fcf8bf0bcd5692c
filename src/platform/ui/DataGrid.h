#pragma once

#include "platform/db/QueryTableModel.h"

#include <QColor>
#include <QTableView>

namespace platform::ui {

// Banded rows and selection colours of the data grids, from Windows colour values (0x00BBGGRR)
// written as decimal text.
struct GridColours
{
    QColor oddFront, oddBg, selectedFront, selectedBg;
    int rowInterval = 0; // every n-th row is banded; 0: no banding

    // Settings that are no whole numbers (or an interval below 1) leave that part at the
    // view's defaults instead of stopping the painting.
    static GridColours fromSettings(const QString &oddFront, const QString &oddBg, const QString &selectedFront,
                                    const QString &selectedBg, const QString &rowInterval);
    static QColor fromWindowsColour(const QString &value);
};

// A read-only grid over a Query whose current row follows the query's and the other way round:
// the row the user picks is the row code reads from the query.
//
// A column is never narrower than its title, and the last column fills the room the others
// leave without ever shrinking below its own width. A disabled grid (while a long run works on
// it) shows every row alike, in dark text.
class DataGrid final : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setQuery(platform::db::Query *query);
    platform::db::Query *query() const { return m_model ? m_model->query() : nullptr; }
    platform::db::QueryTableModel *tableModel() const { return m_model; }

    void setColumns(const QList<platform::db::QueryTableModel::Column> &columns);
    // The columns with the widths they were given (or dragged to); the last column may be shown
    // wider, filling the grid.
    QList<platform::db::QueryTableModel::Column> columns() const;
    void setColumnTitle(int column, const QString &title);
    void setColours(const GridColours &colours);
    const GridColours &colours() const { return m_colours; }

    // The width a column needs to show its whole title.
    int titleWidth(int column) const;
    // The width that shows every column whole at its own width, with the row numbers, the
    // frame and a vertical scroll bar: a window opens at least this wide.
    int fullWidth() const;

protected:
    bool viewportEvent(QEvent *e) override;

private:
    void followQuery();
    void applyWidths();
    void fillLastColumn();

    platform::db::QueryTableModel *m_model = nullptr;
    GridColours m_colours;
    QList<int> m_widths;
    bool m_syncing = false;
    bool m_applying = false;
};

} // namespace platform::ui
