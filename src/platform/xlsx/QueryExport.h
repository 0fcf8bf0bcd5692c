#pragma once

#include "platform/os/Error.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::db {
class Query;
}

// Writes the rows of a query to a spreadsheet workbook (Office Open XML), the way a data set
// exporter of a form library does.
namespace platform::xlsx {

class XlsxError : public Error
{
public:
    enum class Kind {
        DataSetClosed, // the query to export is not open
        TooLarge,      // more rows or columns than a sheet holds
        NotCreated,    // the workbook or its sheet could not be started
        CellRefused,   // a value could not be put in its cell
        NotSaved,      // the finished workbook could not be written to its file
    };
    // What the spreadsheet library gave as the reason.
    enum class Cause { None, OutOfMemory, TemporaryFile, TextTooLong, FileNotWritten, Other };

    XlsxError(Kind kind, const QString &fileName, const QString &message, Cause cause = Cause::None,
              const QString &detail = QString(), int systemError = 0)
        : Error(message, systemError), m_kind(kind), m_fileName(fileName), m_cause(cause), m_detail(detail)
    {
    }
    Kind kind() const noexcept { return m_kind; }
    const QString &fileName() const noexcept { return m_fileName; }
    Cause cause() const noexcept { return m_cause; }
    // The library's own text of the cause.
    const QString &detail() const noexcept { return m_detail; }
    // CellRefused: the cell, from 1. TooLarge: the records and columns of the query.
    int row() const noexcept { return m_row; }
    int column() const noexcept { return m_column; }
    XlsxError &at(int row, int column)
    {
        m_row = row;
        m_column = column;
        return *this;
    }

private:
    Kind m_kind;
    QString m_fileName;
    Cause m_cause;
    QString m_detail;
    int m_row = 0;
    int m_column = 0;
};

// Number formats of the cells, as the spreadsheet's own format codes (which always take "."
// for decimals and "," for thousands, whatever the workstation's settings).
struct CellFormats
{
    QString integer = QStringLiteral("#,##0");
    QString floating = QStringLiteral("#,##0.00");
    QString date = QStringLiteral("m/d/yyyy");
    QString dateTime = QStringLiteral("m/d/yyyy h:mm:ss");
};

// Page margins in inches. The page header and footer keep the spreadsheet's own margin of
// 0.3 inch.
struct PageMargins
{
    double left = 0.7;
    double right = 0.7;
    double top = 0.75;
    double bottom = 0.75;
};

// The exporter as a component of a data module: its settings stay from one export to the
// next, the query and the file are given before each.
class QueryExport
{
public:
    // The open query whose rows are written, from its first row, in its order.
    platform::db::Query *dataSet = nullptr;
    // The workbook written; an existing file of that name is replaced.
    QString fileName;
    QString sheetName = QStringLiteral("sheet1");
    // Lines written above the caption row, one per row in the first column.
    QStringList header;
    CellFormats formats;
    QString fontName = QStringLiteral("Calibri");
    double fontSize = 11; // points
    PageMargins margins;
    // Called with the rows written so far and the rows to write: once before the first row,
    // then after every row. The message loop must not run inside it: the rows are read in place.
    std::function<void(int written, int total)> progress;

    // One sheet: the header lines, a caption row with the field names, then one row per record
    // with every field. Integer and floating-point fields are written as numbers, date and
    // date-time fields as dates (a date before 1900, which a spreadsheet cannot hold, as its
    // text yyyy-MM-dd), everything else as text; NULL as an empty cell. The rows are streamed
    // to the file, so a large query costs little memory beyond its own. Raises XlsxError when
    // the workbook cannot be written or does not fit a sheet; no file is made then (an older
    // file of the name stays as it was), wherever the failure came.
    void exportToFile() const;
};

} // namespace platform::xlsx
