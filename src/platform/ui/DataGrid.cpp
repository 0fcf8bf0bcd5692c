/*
 * A read-only table view over a Query, built on a QueryTableModel that this class owns. Row
 * selection and the query's current record follow each other; m_syncing stops each side's change
 * from echoing back. m_widths holds the column widths that were set or dragged. applyWidths and
 * fillLastColumn resize sections on their own, and m_applying marks those resizes so they are not
 * recorded as user widths. Banding and selection colours come from GridColours, which parses
 * Windows colour values given as decimal text.
 */
#include "DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace platform::ui {

QColor GridColours::fromWindowsColour(const QString &value)
{
    bool ok = false;
    const qint64 v = value.trimmed().toLongLong(&ok);
    // Text that is not a number, or a value outside 0..0xFFFFFF, gives an invalid QColor, which
    // setColours and rowStyle skip. "16711680" (0xFF0000) gives blue 255.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return {};
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

GridColours GridColours::fromSettings(const QString &oddFront, const QString &oddBg, const QString &selectedFront,
                                      const QString &selectedBg, const QString &rowInterval)
{
    GridColours c;
    c.oddFront = fromWindowsColour(oddFront);
    c.oddBg = fromWindowsColour(oddBg);
    c.selectedFront = fromWindowsColour(selectedFront);
    c.selectedBg = fromWindowsColour(selectedBg);
    bool ok = false;
    const int n = rowInterval.trimmed().toInt(&ok);
    // "0", "-2" or "x" all turn banding off.
    c.rowInterval = ok && n > 0 ? n : 0;
    return c;
}

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // The header's own stretch shrinks the last column to almost nothing once the others fill
    // the grid; fillLastColumn stretches it without cutting its title.
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // The grid's own resizes are skipped here, so m_widths keeps the requested widths rather
        // than the title-widened or filled ones.
        if (m_applying)
            return;
        // Columns that have no set width are not recorded.
        if (column < m_widths.size())
            m_widths[column] = size;
        fillLastColumn();
    });

    // Disabled, every row is drawn alike (no bands, no highlighted row) in text dark enough to
    // read on the disabled background.
    QPalette p = palette();
    const QColor text(64, 64, 64);
    p.setColor(QPalette::Disabled, QPalette::Text, text);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, text);
    // When disabled, the highlight equals the base colour, so the selected row cannot be seen.
    p.setColor(QPalette::Disabled, QPalette::Highlight, p.color(QPalette::Disabled, QPalette::Base));
    setPalette(p);
}

void DataGrid::setQuery(platform::db::Query *query)
{
    // Only the model created here is deleted; the Query itself is not.
    delete m_model;
    m_model = new platform::db::QueryTableModel(query, this);
    m_model->rowStyle = [this](int row, int role) -> QVariant {
        // With rowInterval 3, the rows at 0-based 2, 5 and 8 are banded. An empty variant leaves
        // the model's own styling.
        if (!isEnabled() || m_colours.rowInterval <= 0 || (row + 1) % m_colours.rowInterval != 0)
            return {};
        if (role == Qt::ForegroundRole && m_colours.oddFront.isValid())
            return m_colours.oddFront;
        if (role == Qt::BackgroundRole && m_colours.oddBg.isValid())
            return m_colours.oddBg;
        return {};
    };
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The selection model changes with setModel, so the row connection below must be made
        // after it.
        applyWidths(); // a reset header forgets its section sizes
        followQuery();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid() || !this->query())
            return;
        // The query's record number is 1-based, so row 4 becomes record 5. m_syncing keeps the
        // query's currentChanged from running followQuery on the way back.
        m_syncing = true;
        this->query()->setRecNo(current.row() + 1);
        m_syncing = false;
    });
    connect(query, &platform::db::Query::currentChanged, this, [this] { followQuery(); });
    followQuery();
}

void DataGrid::followQuery()
{
    platform::db::Query *q = query();
    // A closed or empty query leaves the selection as it is.
    if (m_syncing || !q || !q->isOpen() || q->isEmpty())
        return;
    m_syncing = true;
    // The current column is kept. qMax turns the -1 column of an invalid index into 0.
    const QModelIndex index = m_model->index(q->currentRow(), qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    m_syncing = false;
}

void DataGrid::setColumns(const QList<platform::db::QueryTableModel::Column> &columns)
{
    // The widths are stored before the model takes the columns, so applyWidths already sees the
    // new ones.
    m_widths.clear();
    for (const auto &c : columns)
        m_widths << c.width;
    m_model->setColumns(columns);
    applyWidths();
}

QList<platform::db::QueryTableModel::Column> DataGrid::columns() const
{
    if (!m_model)
        return {};
    QList<platform::db::QueryTableModel::Column> out = m_model->columns();
    for (int i = 0; i < out.size(); ++i)
        out[i].width = i < m_widths.size() && m_widths[i] > 0 ? m_widths[i] : columnWidth(i);
    return out;
}

void DataGrid::setColumnTitle(int column, const QString &title)
{
    // Going through columns() keeps widths the user has dragged.
    QList<platform::db::QueryTableModel::Column> cols = columns();
    if (column < 0 || column >= cols.size())
        return;
    cols[column].title = title;
    setColumns(cols);
}

int DataGrid::titleWidth(int column) const
{
    return qMax(0, horizontalHeader()->sectionSizeHint(column));
}

int DataGrid::fullWidth() const
{
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Row numbers of up to five digits.
    if (!verticalHeader()->isHidden())
        width += qMax(verticalHeader()->sizeHint().width(), fontMetrics().horizontalAdvance(u"00000"_s) + 8);
    // A column with no width counts at the header's default width, and never narrower than its
    // title.
    for (int i = 0; i < m_widths.size(); ++i)
        width += qMax(m_widths[i] > 0 ? m_widths[i] : horizontalHeader()->defaultSectionSize(), titleWidth(i));
    return width;
}

void DataGrid::applyWidths()
{
    m_applying = true;
    const int count = horizontalHeader()->count();
    for (int i = 0; i < m_widths.size() && i < count; ++i) {
        const int width = m_widths[i] > 0 ? m_widths[i] : horizontalHeader()->defaultSectionSize();
        setColumnWidth(i, qMax(width, titleWidth(i)));
    }
    m_applying = false;
    fillLastColumn();
}

void DataGrid::fillLastColumn()
{
    QHeaderView *header = horizontalHeader();
    int last = -1;
    // The last column is found in visual order, because sections may have been moved; its logical
    // index is kept.
    for (int visual = header->count() - 1; visual >= 0 && last < 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            last = header->logicalIndex(visual);
    if (last < 0)
        return;
    int others = 0;
    for (int i = 0; i < header->count(); ++i)
        if (i != last && !header->isSectionHidden(i))
            others += header->sectionSize(i);
    const int own = last < m_widths.size() && m_widths[last] > 0 ? m_widths[last] : header->defaultSectionSize();
    // With a viewport of 600, other columns totalling 450, an own width of 100 and a title width
    // of 80, the result is 150. With a viewport of 500, the own width of 100 wins and the grid
    // scrolls.
    const int width = qMax(qMax(own, titleWidth(last)), viewport()->width() - others);
    // resizeSection emits sectionResized, so skipping an unchanged width avoids a needless round
    // through the handler.
    if (header->sectionSize(last) == width)
        return;
    m_applying = true;
    header->resizeSection(last, width);
    m_applying = false;
}

bool DataGrid::viewportEvent(QEvent *e)
{
    // The base handler runs first, so the viewport already has its new width.
    const bool handled = QTableView::viewportEvent(e);
    if (e->type() == QEvent::Resize)
        fillLastColumn();
    return handled;
}

void DataGrid::setColours(const GridColours &colours)
{
    m_colours = colours;
    // The selected rows keep their colours when the grid does not have the focus.
    QPalette p = palette();
    // Disabled colours are left as the constructor set them.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        if (colours.selectedBg.isValid())
            p.setColor(g, QPalette::Highlight, colours.selectedBg);
        if (colours.selectedFront.isValid())
            p.setColor(g, QPalette::HighlightedText, colours.selectedFront);
    }
    setPalette(p);
    // rowStyle reads m_colours at paint time, so a repaint shows the new banding.
    viewport()->update();
}

} // namespace platform::ui
