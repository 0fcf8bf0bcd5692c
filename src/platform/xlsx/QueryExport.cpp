/*
 * Writes an open query's rows into a one-sheet xlsx workbook through libxlsxwriter, streaming the
 * rows in constant-memory mode. exportToFile checks the query and the sheet's limits, then
 * reserves a part file beside the target and creates the workbook there. SheetWriter then sets
 * each column's width and format, and exportToFile writes the header lines, the caption row of
 * field names and every record. Last, it closes the workbook and renames it over the target.
 * SheetWriter owns the five cell formats and turns each refused write into an XlsxError naming the
 * cell from 1. A throw before the rename frees the workbook unwritten and unlinks the part file.
 */
#include "QueryExport.h"

#include "platform/db/Query.h"
#include "platform/os/FileWriter.h"

#include <QFile>
#include <QScopeGuard>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform::xlsx {

namespace {

using platform::db::FieldKind;

// A workbook abandoned on an error is freed unwritten: the file is made only when it is closed.
struct WorkbookFree
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

// Folds the library's error codes into the coarser causes XlsxError reports; any code not listed
// becomes Other.
XlsxError::Cause causeOf(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return XlsxError::Cause::OutOfMemory;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return XlsxError::Cause::TemporaryFile;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return XlsxError::Cause::TextTooLong;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return XlsxError::Cause::FileNotWritten;
    default:
        return XlsxError::Cause::Other;
    }
}

// The first date a spreadsheet's 1900 date system can show.
const QDate kFirstSheetDate(1900, 1, 1);

class SheetWriter
{
public:
    SheetWriter(const QueryExport &settings, lxw_workbook *workbook, lxw_worksheet *sheet)
        : m_fileName(settings.fileName), m_sheet(sheet)
    {
        // Each call adds a new workbook format with the same font, size and black colour; an empty
        // code leaves the cell's default number format.
        const auto format = [&](const QString &numberFormat) {
            lxw_format *f = workbook_add_format(workbook);
            format_set_font_name(f, settings.fontName.toUtf8().constData());
            format_set_font_size(f, settings.fontSize);
            format_set_font_color(f, LXW_COLOR_BLACK);
            if (!numberFormat.isEmpty())
                format_set_num_format(f, numberFormat.toUtf8().constData());
            return f;
        };
        // The text format serves text fields and also every header line and caption.
        m_text = format(QString());
        m_integer = format(settings.formats.integer);
        m_floating = format(settings.formats.floating);
        m_date = format(settings.formats.date);
        m_dateTime = format(settings.formats.dateTime);
    }

    // Gives the column default for a kind: the same format cell() uses when it writes that kind.
    lxw_format *formatOf(FieldKind kind) const
    {
        switch (kind) {
        case FieldKind::Integer:
            return m_integer;
        case FieldKind::Float:
            return m_floating;
        case FieldKind::Date:
            return m_date;
        case FieldKind::DateTime:
            return m_dateTime;
        case FieldKind::Text:
            break;
        }
        return m_text;
    }

    void text(lxw_row_t row, lxw_col_t col, const QString &value)
    {
        check(worksheet_write_string(m_sheet, row, col, value.toUtf8().constData(), m_text), row, col);
    }

    void number(lxw_row_t row, lxw_col_t col, double value, lxw_format *format)
    {
        check(worksheet_write_number(m_sheet, row, col, value, format), row, col);
    }

    // From 1900-01-01 on, a value is written as a spreadsheet date; an earlier one, such as
    // 1899-12-31, becomes the text "1899-12-31" in the text format, and its time is dropped.
    void dateTime(lxw_row_t row, lxw_col_t col, const QDateTime &value, lxw_format *format)
    {
        const QDate d = value.date();
        if (d < kFirstSheetDate) {
            text(row, col, d.toString(u"yyyy-MM-dd"_s));
            return;
        }
        const QTime t = value.time();
        // Milliseconds are folded into fractional seconds: 12:00:05.250 gives second 5.25.
        lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
        check(worksheet_write_datetime(m_sheet, row, col, &dt, format), row, col);
    }

    void cell(lxw_row_t row, lxw_col_t col, QByteArrayView raw, const platform::db::FieldInfo &field)
    {
        namespace convert = platform::db::convert;
        switch (field.kind) {
        case FieldKind::Integer:
            number(row, col, double(convert::toInteger(raw, field.name)), m_integer);
            return;
        case FieldKind::Float:
            number(row, col, convert::toFloat(raw, field.name), m_floating);
            return;
        case FieldKind::Date:
            // A date field becomes midnight of its day, so the date-time path, and its rule for
            // dates before 1900, serves both kinds.
            dateTime(row, col, QDateTime(convert::toDate(raw), QTime(0, 0)), m_date);
            return;
        case FieldKind::DateTime:
            dateTime(row, col, convert::toDateTime(raw), m_dateTime);
            return;
        case FieldKind::Text:
            break;
        }
        // Any other kind is written as its raw bytes read as UTF-8 text.
        text(row, col, QString::fromUtf8(raw));
    }

    // The library counts rows and columns from 0, and they are reported from 1: row 0, column 2 is
    // told as row 1, column 3. The .at() call stores the same numbers on the error.
    void check(lxw_error error, lxw_row_t row, lxw_col_t col) const
    {
        if (error != LXW_NO_ERROR)
            throw XlsxError(XlsxError::Kind::CellRefused, m_fileName,
                            u"Cannot write row "_s + QString::number(row + 1) + u", column "_s
                                + QString::number(col + 1) + u" of "_s + m_fileName + u": "_s
                                + QString::fromUtf8(lxw_strerror(error)),
                            causeOf(error), QString::fromUtf8(lxw_strerror(error)))
                .at(int(row) + 1, int(col) + 1);
    }

private:
    QString m_fileName;
    lxw_worksheet *m_sheet;
    lxw_format *m_text = nullptr;
    lxw_format *m_integer = nullptr;
    lxw_format *m_floating = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
};

// Wide enough for the caption and for a typical value of the kind.
double columnWidth(const platform::db::FieldInfo &field)
{
    // The width is the larger of the kind's least width and the caption's length plus two. An
    // Integer field named "amount" gets max(16, 8) = 16; a Text field with a 20-character name
    // gets 22.
    double least = 12;
    switch (field.kind) {
    case FieldKind::Integer:
    case FieldKind::Float:
        least = 16;
        break;
    case FieldKind::Date:
        least = 11;
        break;
    case FieldKind::DateTime:
        least = 20;
        break;
    case FieldKind::Text:
        break;
    }
    return qMax(least, double(field.name.size()) + 2);
}

} // namespace

void QueryExport::exportToFile() const
{
    // With no open query there is nothing to write, and nothing is made on disk.
    if (!dataSet || !dataSet->isOpen())
        throw XlsxError(XlsxError::Kind::DataSetClosed, fileName,
                        u"The data set of the export to "_s + fileName + u" is not open"_s);
    const platform::db::ResultSet &rows = dataSet->rows();
    const int total = dataSet->recordCount();
    const int columns = rows.fieldCount();
    // Header lines, the caption row and every record must fit: 3 header lines and 100 records make
    // 104 rows, checked against the sheet's row limit.
    const qint64 sheetRows = qint64(header.size()) + 1 + total;
    if (sheetRows > LXW_ROW_MAX || columns > LXW_COL_MAX)
        throw XlsxError(XlsxError::Kind::TooLarge, fileName,
                        u"The export to "_s + fileName + u" does not fit in a sheet: "_s + QString::number(total)
                            + u" rows of "_s + QString::number(columns) + u" columns"_s)
            .at(total, columns);

    // A workbook of any size is streamed row by row through a temporary file rather than held
    // in memory whole.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The workbook is written beside its file under a name of its own and takes the file's
    // place only when it is whole: one that a full disk cut off is never left in the folder.
    QByteArray partName = QFile::encodeName(fileName) + ".XXXXXX";
    // mkstemp replaces the six X's with a unique suffix and creates the file, so the name is
    // reserved. The file takes the mode the program gives new files and is closed, since the
    // library opens the path itself.
    const int reserved = ::mkstemp(partName.data());
    if (reserved < 0)
        throw XlsxError(XlsxError::Kind::NotCreated, fileName, u"Cannot create the workbook "_s + fileName,
                        XlsxError::Cause::FileNotWritten, QString(), errno);
    ::fchmod(reserved, mode_t(platform::os::newFileMode()));
    ::close(reserved);
    // From here on, every exit but the successful one removes the part file.
    auto removePart = qScopeGuard([&] { ::unlink(partName.constData()); });
    // Cleared so that the error number kept for a failed workbook_new_opt comes from that call
    // alone.
    errno = 0;
    WorkbookHandle workbook(workbook_new_opt(partName.constData(), &options));
    if (!workbook)
        throw XlsxError(XlsxError::Kind::NotCreated, fileName, u"Cannot create the workbook "_s + fileName,
                        XlsxError::Cause::TemporaryFile, QString(), errno);
    // The library gives null when it refuses the sheet name.
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), sheetName.toUtf8().constData());
    if (!sheet)
        throw XlsxError(XlsxError::Kind::NotCreated, fileName,
                        u"Cannot add the sheet "_s + sheetName + u" to "_s + fileName, XlsxError::Cause::Other,
                        QString(), errno);

    worksheet_set_margins(sheet, margins.left, margins.right, margins.top, margins.bottom);

    // The writer must exist before the column loop, which asks it for each kind's format.
    SheetWriter writer(*this, workbook.get(), sheet);
    for (int c = 0; c < columns; ++c) {
        const platform::db::FieldInfo &field = rows.fields[size_t(c)];
        // The library's column range is inclusive, so first and last both being c sets one column
        // at a time.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(field), writer.formatOf(field.kind));
    }

    lxw_row_t row = 0;
    // Each header line takes the first column of its own row, and row ends on the caption row: two
    // header lines put the captions in row index 2.
    for (const QString &line : header)
        writer.text(row++, 0, line);
    for (int c = 0; c < columns; ++c)
        writer.text(row, lxw_col_t(c), rows.fields[size_t(c)].name);
    ++row;

    // Progress is told (0, total) before any record, so a bar can take its maximum even for an
    // empty query.
    if (progress)
        progress(0, total);
    for (int r = 0; r < total; ++r, ++row) {
        for (int c = 0; c < columns; ++c) {
            // A NULL leaves its cell unwritten, which the sheet shows empty; rows go strictly in
            // order, as constant-memory mode needs.
            if (!rows.isNull(r, c))
                writer.cell(row, lxw_col_t(c), rows.raw(r, c), rows.fields[size_t(c)]);
        }
        if (progress)
            progress(r + 1, total);
    }

    // The library keeps no error number of its own; what the system last said is the cause of a
    // file it could not write (a full disk, a folder that refuses it).
    errno = 0;
    // workbook_close frees the workbook whatever its result, so ownership is released first,
    // leaving WorkbookFree nothing to free a second time.
    const lxw_error closed = workbook_close(workbook.release());
    // Read at once, before any other call can overwrite it.
    const int systemError = errno;
    if (closed != LXW_NO_ERROR)
        throw XlsxError(XlsxError::Kind::NotSaved, fileName,
                        u"Cannot write the workbook "_s + fileName + u": "_s + QString::fromUtf8(lxw_strerror(closed)),
                        causeOf(closed), QString::fromUtf8(lxw_strerror(closed)), systemError);
    // rename replaces an existing file in one step, so the folder holds either the old workbook or
    // the whole new one. The error number is saved before the message is built.
    if (::rename(partName.constData(), QFile::encodeName(fileName).constData()) != 0) {
        const int error = errno;
        throw XlsxError(XlsxError::Kind::NotSaved, fileName,
                        u"Cannot write the workbook "_s + fileName + u": "_s + qt_error_string(error),
                        XlsxError::Cause::FileNotWritten, qt_error_string(error), error);
    }
    // After the rename the part file is the workbook, so it must not be unlinked.
    removePart.dismiss();
}

} // namespace platform::xlsx
