#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// One cell of a sheet as the workbook stores it.
struct SheetCell
{
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    QString value;  // the text, or the number as stored
    QString format; // the number format code of the cell's style ("General" when none)
};

// The first sheet of a workbook file, unpacked from its zip container and read from its XML.
struct Sheet
{
    QString name;
    std::vector<std::vector<SheetCell>> rows; // by row, then column, from A1; gaps are Empty
    QString pageMargins;                      // "left right top bottom header footer"
    QStringList fonts;                        // "name size" of every font of the styles

    const SheetCell &cell(int row, int column) const;
    // The cells of a row as text (numbers as stored, empty cells as "").
    QStringList texts(int row) const;
    int rowCount() const { return int(rows.size()); }
};

// Fails the calling test (ADD_FAILURE) and gives an empty sheet when the file is not a workbook.
Sheet readSheet(const QString &fileName);

} // namespace testsupport
