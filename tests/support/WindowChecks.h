#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <ostream>

class QWidget;

// Failed assertions on places and sizes show them.
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.width() << 'x' << r.height() << '+' << r.x() << '+' << r.y();
}
inline void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << 'x' << s.height();
}

// Checks on how a shown window looks: nothing cut, nothing moved.
namespace testsupport {

// Lets the window lay itself out (and paint) as the event loop would.
void settle();

// Every text of the window that its room cuts, as "control: text (needs n px, has m)": labels,
// buttons, check boxes, group box titles, combo boxes, display fields (read-only or disabled
// edits, dates, amounts) and the columns of grids (a title wider than its column, or a column the grid
// does not show whole as the window opens). Only what is visible counts.
QStringList cutTexts(const QWidget &window);

// Where each push button of the window is (window coordinates), by objectName.
using Places = std::map<QString, QRect>;
Places buttonPlaces(const QWidget &window);

} // namespace testsupport
