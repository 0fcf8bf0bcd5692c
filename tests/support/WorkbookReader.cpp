/*
 * Reads the first worksheet of an xlsx file back into a Sheet for assertions. readSheet extracts
 * the archive into a temporary folder, takes the first sheet name from workbook.xml and loads
 * shared strings and styles. It then walks sheet1.xml cell by cell, turning shared string indexes
 * and style indexes into text and number format codes. Problems are recorded as gtest failures
 * instead of exceptions, so a test goes on with whatever was read.
 */
#include "WorkbookReader.h"

#include "platform/zip/ZipReader.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

QByteArray readPart(const QString &folder, const QString &part)
{
    QFile f(folder + u'/' + part);
    // A missing part gives an empty byte array, which the readers take as no entries.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "BC12" gives column 54 (0-based) and row 11.
void cellPosition(QStringView ref, int &row, int &column)
{
    column = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].unicode() - u'A' + 1);
    --column;
    row = ref.mid(i).toInt() - 1;
}

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Each <si> starts one entry and every <t> inside it appends, so rich text runs join into
        // one string; the list index is the number cells refer to.
        if (r.isStartElement() && r.name() == u"si")
            strings << QString();
        else if (r.isStartElement() && r.name() == u"t" && !strings.isEmpty())
            strings.last() += r.readElementText();
    }
    return strings;
}

// The number format code of each cell style, and the fonts.
void readStyles(const QByteArray &xml, QStringList &styleFormats, QStringList &fonts)
{
    // Built-in number format ids a workbook may use without declaring them; declared numFmt
    // elements add to or replace these.
    QHash<int, QString> codes{{0, u"General"_s},   {1, u"0"_s},       {2, u"0.00"_s},
                              {3, u"#,##0"_s},     {4, u"#,##0.00"_s}, {14, u"m/d/yy"_s},
                              {22, u"m/d/yy h:mm"_s}};
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    bool inFont = false;
    QString fontName, fontSize;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == u"numFmt")
                codes[a.value(u"numFmtId"_s).toInt()] = a.value(u"formatCode"_s).toString();
            else if (r.name() == u"cellXfs")
                inCellXfs = true;
            else if (r.name() == u"xf" && inCellXfs)
                styleFormats << codes.value(a.value(u"numFmtId"_s).toInt(), u"?"_s);
            else if (r.name() == u"font")
                inFont = true;
            else if (inFont && r.name() == u"name")
                fontName = a.value(u"val"_s).toString();
            else if (inFont && r.name() == u"sz")
                fontSize = a.value(u"val"_s).toString();
        } else if (r.isEndElement()) {
            if (r.name() == u"cellXfs")
                inCellXfs = false;
            else if (r.name() == u"font") {
                inFont = false;
                // One "name size" entry per font, e.g. "Calibri 11", in the order of the font
                // list.
                fonts << fontName + u' ' + fontSize;
            }
        }
    }
}

} // namespace

const SheetCell &Sheet::cell(int row, int column) const
{
    static const SheetCell empty;
    // Out of range yields one shared empty cell, so callers always get a valid reference.
    if (row < 0 || row >= rowCount() || column < 0 || column >= int(rows[size_t(row)].size()))
        return empty;
    return rows[size_t(row)][size_t(column)];
}

QStringList Sheet::texts(int row) const
{
    QStringList out;
    if (row >= 0 && row < rowCount())
        for (const SheetCell &c : rows[size_t(row)])
            out << c.value;
    return out;
}

Sheet readSheet(const QString &fileName)
{
    Sheet sheet;
    // The extraction folder is removed when dir goes out of scope at return, after every part has
    // been read.
    QTemporaryDir dir;
    platform::zip::ZipReader zip;
    zip.FileName = fileName;
    zip.BaseDir = dir.path();
    try {
        zip.ExtractAll();
    } catch (const platform::Error &e) {
        // A failed extraction is a test failure and the sheet stays empty.
        ADD_FAILURE() << e.message().toStdString();
        return sheet;
    }

    QXmlStreamReader book(readPart(dir.path(), u"xl/workbook.xml"_s));
    // Only the first sheet element's name is taken.
    while (!book.atEnd() && sheet.name.isEmpty()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"sheet")
            sheet.name = book.attributes().value(u"name"_s).toString();
    }
    const QStringList strings = sharedStrings(readPart(dir.path(), u"xl/sharedStrings.xml"_s));
    QStringList styleFormats;
    readStyles(readPart(dir.path(), u"xl/styles.xml"_s), styleFormats, sheet.fonts);

    const QByteArray xml = readPart(dir.path(), u"xl/worksheets/sheet1.xml"_s);
    if (xml.isEmpty())
        ADD_FAILURE() << "no first sheet in " << fileName.toStdString();
    QXmlStreamReader r(xml);
    SheetCell *current = nullptr;
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == u"c") {
                int row = 0, column = 0;
                cellPosition(a.value(u"r"_s), row, column);
                // Rows and cells grow on demand; skipped positions stay default SheetCell entries.
                if (int(sheet.rows.size()) <= row)
                    sheet.rows.resize(size_t(row) + 1);
                auto &cells = sheet.rows[size_t(row)];
                if (int(cells.size()) <= column)
                    cells.resize(size_t(column) + 1);
                current = &cells[size_t(column)];
                // A missing s attribute reads as style 0; an index beyond cellXfs falls back to
                // General.
                current->format = styleFormats.value(a.value(u"s"_s).toInt(), u"General"_s);
                type = a.value(u"t"_s).toString();
            } else if (r.name() == u"v" && current) {
                const QString v = r.readElementText();
                // "s" is a shared string index and "str" a formula's text result; any other type,
                // or none, is stored as a Number with its raw text.
                if (type == u"s") {
                    current->kind = SheetCell::Text;
                    current->value = strings.value(v.toInt());
                } else if (type == u"str") {
                    current->kind = SheetCell::Text;
                    current->value = v;
                } else {
                    current->kind = SheetCell::Number;
                    current->value = v;
                }
            } else if (r.name() == u"t" && current && type == u"inlineStr") {
                current->kind = SheetCell::Text;
                current->value += r.readElementText();
            } else if (r.name() == u"pageMargins") {
                // The six margins in this fixed order, joined by spaces, e.g. "0.7 0.7 0.75 0.75
                // 0.3 0.3".
                for (const char16_t *m : {u"left", u"right", u"top", u"bottom", u"header", u"footer"})
                    sheet.pageMargins += (sheet.pageMargins.isEmpty() ? u""_s : u" "_s)
                                       + a.value(QString::fromUtf16(m)).toString();
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            // Resetting at the cell's end keeps a later <v> or <t> outside any cell from being
            // written into it.
            current = nullptr;
        }
    }
    // An XML error is recorded, but the cells read before it are still returned.
    if (r.hasError())
        ADD_FAILURE() << "sheet XML of " << fileName.toStdString() << ": " << r.errorString().toStdString();
    return sheet;
}

} // namespace testsupport
