/*
 * Checks the shared widget layer without the base form. The data grid and lookup combo are bound
 * to a query on a scratch table. The tests cover grid banding, painting and column sizing, the
 * gauge's text and fixed room, the required-field colour, the folder picker's start folder, the
 * input box's width, and character-case and typing-limit rules. Painting is checked by grabbing
 * widgets to images and reducing each cell to its main and darkest colour with paintedIn. Modal
 * dialogs are answered from a zero-delay timer or by swapping the folder handler.
 */
#include "TestDb.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/PathDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>

#include <gtest/gtest.h>

using namespace platform;
using namespace Qt::StringLiterals;

// Each test gets a fresh scratch database and connection. The query puts a '*' row before the five
// offices, so it yields six rows. &WHERE is a macro that setMacro can fill before a refresh, and
// it filters only the office part after UNION ALL.
class Widgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::connectTo(con, db.name());
        db.exec(u"CREATE TABLE kantor (kode_kantor CHAR(4), nama_kantor VARCHAR(40))"_s);
        db.exec(u"INSERT INTO kantor VALUES ('001','Pusat'),('002','Cabang Kota'),('003','Cabang Desa'),('004','Kas'),('005','Lima')"_s);
        q.setConnection(&con);
        q.setSql(u"SELECT '*' AS kode_kantor, 'Konsolidasi' AS nama_kantor UNION ALL "
                 u"SELECT kode_kantor, nama_kantor FROM kantor &WHERE ORDER BY kode_kantor"_s);
    }

    testsupport::ScratchDatabase db;
    db::Connection con;
    db::Query q;
};

TEST_F(Widgets, GridAndQueryShareTheCurrentRow)
{
    ui::DataGrid grid;
    grid.setQuery(&q);
    grid.setColumns({{u"kode_kantor"_s, u"Kode"_s, 70}, {u"nama_kantor"_s, u"Nama"_s, 0}});
    q.open();
    // Six rows, the '*' row plus five offices; opening the query makes the first row current.
    ASSERT_EQ(grid.model()->rowCount(), 6);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // recNo counts from 1 and grid rows from 0, so recNo 4 is row 3. Selecting row 5 makes recNo
    // 6, the office named Lima.
    q.setRecNo(4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    grid.setCurrentIndex(grid.model()->index(5, 1));
    EXPECT_EQ(q.recNo(), 6);
    EXPECT_EQ(q.fieldByName(u"nama_kantor"_s).asString(), u"Lima"_s);

    // The filter sits after UNION ALL, so the '*' row stays: '*', 004 and 005 remain, three rows.
    q.setMacro(u"WHERE"_s, u"WHERE kode_kantor > '003'"_s);
    q.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.currentIndex().row(), q.currentRow());
    EXPECT_EQ(grid.columnWidth(0), 70) << "widths survive a refresh";
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), u"Nama"_s);

    // Columns that all carry a width still leave the title row its height.
    ui::DataGrid sized;
    sized.setQuery(&q);
    sized.setColumns({{u"kode_kantor"_s, u"Kode"_s, 70}, {u"nama_kantor"_s, u"Nama"_s, 120}});
    EXPECT_GT(sized.horizontalHeader()->sizeHint().height(), 10);
    EXPECT_EQ(sized.columnWidth(0), 70);
}

TEST_F(Widgets, BandedRowsFollowTheColourSettings)
{
    ui::DataGrid grid;
    grid.setQuery(&q);
    q.open();
    const QColor sky(166, 202, 240);
    EXPECT_EQ(ui::GridColours::fromWindowsColour(u"15780518"_s), sky);
    EXPECT_EQ(ui::GridColours::fromWindowsColour(u"255"_s), QColor(255, 0, 0));
    EXPECT_FALSE(ui::GridColours::fromWindowsColour(u"merah"_s).isValid());

    // Interval n bands every nth row counted from 1. So 2 gives 0-based rows 1, 3 and 5, 3 gives 2
    // and 5, and 1 bands all. 0, a non-number or a negative bands none.
    const struct {
        const char *interval;
        QList<int> banded; // 0-based rows
    } cases[] = {{"2", {1, 3, 5}}, {"3", {2, 5}}, {"1", {0, 1, 2, 3, 4, 5}}, {"0", {}}, {"dua", {}}, {"-2", {}}};
    for (const auto &c : cases) {
        // Only the last setting, the band interval, varies between cases; the banded rows take the
        // colour converted from the second setting.
        grid.setColours(ui::GridColours::fromSettings(u"0"_s, u"15780518"_s, u"16777215"_s, u"16711680"_s,
                                                      QString::fromLatin1(c.interval)));
        for (int row = 0; row < 6; ++row) {
            // Unbanded rows return no background at all, so the view's default paints them.
            const QVariant bg = grid.model()->data(grid.model()->index(row, 0), Qt::BackgroundRole);
            EXPECT_EQ(bg.isValid(), c.banded.contains(row)) << "interval " << c.interval << " row " << row;
            if (bg.isValid()) {
                EXPECT_EQ(bg.value<QColor>(), sky);
            }
        }
    }
    // The inactive highlight, used while the grid lacks focus, is checked as pure blue.
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 255));
}

TEST_F(Widgets, LookupComboMovesTheQuery)
{
    ui::LookupCombo combo;
    // kode_kantor is the key that setKeyValue and keyValue use; nama_kantor is the text shown.
    combo.setListSource(&q, u"kode_kantor"_s, u"nama_kantor"_s);
    QSignalSpy clicked(&combo, &ui::LookupCombo::clicked);
    q.open();
    ASSERT_EQ(combo.count(), 6);
    // A key set by the program moves the query to that row and shows its text, but does not emit
    // clicked.
    combo.setKeyValue(u"003"_s);
    EXPECT_EQ(combo.currentText(), u"Cabang Desa"_s);
    EXPECT_EQ(q.fieldByName(u"kode_kantor"_s).asString(), u"003"_s);
    EXPECT_EQ(clicked.count(), 0);

    combo.setKeyValue(u"*"_s);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(combo.keyValue(), u"*"_s);

    // A user's pick is modelled by setting the index and emitting activated; only this path emits
    // clicked, and it also moves the query.
    combo.setCurrentIndex(4); // as a user's pick does
    Q_EMIT combo.activated(4);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(q.fieldByName(u"kode_kantor"_s).asString(), u"004"_s);

    // After a refresh the combo finds the same key again. A key not in the list sets the index to
    // -1 and the key to empty.
    q.refresh();
    EXPECT_EQ(combo.keyValue(), u"004"_s) << "the choice survives a re-read";
    combo.setKeyValue(u"999"_s);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.keyValue().isEmpty());
}

TEST(Gauge, ShowsPercentAndSuffix)
{
    // Trace: 3 of 8 is 37.5 percent and shows as 37, so the percentage is truncated, and the
    // suffix takes the bare percent sign's place. addProgress stops at the maximum of 8, and a
    // maximum of 0 shows 0%.
    ui::Gauge g;
    EXPECT_EQ(g.text(), u"0%"_s);
    g.setMaxValue(8);
    g.setProgress(3);
    g.setSuffix(u"% tavo_kredit"_s);
    EXPECT_EQ(g.text(), u"37% tavo_kredit"_s);
    g.addProgress(10);
    EXPECT_EQ(g.progress(), 8);
    EXPECT_EQ(g.text(), u"100% tavo_kredit"_s);
    g.setMaxValue(0);
    EXPECT_EQ(g.text(), u"0% tavo_kredit"_s);
}

// The colour most of the area is painted in, and the darkest one in it (the text).
struct Painted
{
    QColor background, darkest;
};

// Counts every pixel of the inclusive area by colour and takes the most frequent as the
// background. darkest starts at white and keeps the lowest lightness seen, so an area with nothing
// darker reports white.
Painted paintedIn(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    QColor darkest = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++counts[c.rgb()];
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    }
    // On a tie the colour with the lower RGB value wins, because max_element returns the first
    // largest in the map's key order.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    return {QColor::fromRgb(most->first), darkest};
}

TEST_F(Widgets, ADisabledGridDrawsEveryRowAlikeInTextThatCanBeRead)
{
    ui::DataGrid grid;
    grid.setQuery(&q);
    grid.setColumns({{u"kode_kantor"_s, u"Kode"_s, 70}, {u"nama_kantor"_s, u"Nama"_s, 160}});
    q.open();
    grid.setColours(ui::GridColours::fromSettings(u"0"_s, u"15780518"_s, u"16777215"_s, u"16711680"_s, u"2"_s));
    grid.resize(320, 260);
    grid.show();
    // recNo 3 makes row 2 current, so in the enabled grid row 1 is banded and row 2 highlighted,
    // and both differ from row 0.
    q.setRecNo(3);

    const auto rows = [&] {
        const QImage image = grid.viewport()->grab().toImage();
        QList<Painted> out;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            out << paintedIn(image, grid.visualRect(grid.model()->index(row, 1)).adjusted(1, 1, -1, -1));
        return out;
    };
    // Enabled, the bands and the current row stand out.
    const QList<Painted> enabled = rows();
    ASSERT_EQ(enabled.size(), 6);
    EXPECT_NE(enabled[0].background, enabled[1].background);
    EXPECT_NE(enabled[0].background, enabled[2].background);

    grid.setEnabled(false);
    const QList<Painted> disabled = rows();
    // When disabled, every row shares one background, the text stays dark, and background and text
    // differ in lightness by more than 120.
    for (int row = 0; row < disabled.size(); ++row) {
        EXPECT_EQ(disabled[row].background, disabled[0].background) << "row " << row;
        EXPECT_LT(disabled[row].darkest.lightness(), 100) << "row " << row;
        EXPECT_GT(disabled[row].background.lightness() - disabled[row].darkest.lightness(), 120) << "row " << row;
    }

    grid.setEnabled(true);
    EXPECT_NE(rows()[1].background, rows()[0].background) << "the bands come back";
}

TEST_F(Widgets, GridColumnsNeverCutTheirTitlesAndTheLastFillsTheRest)
{
    // Both columns get this long title, so its width decides the minimum of each section.
    const QString longTitle = u"Posisis Laporan Keuangan Tahunan"_s;
    const struct {
        const char *name;
        int gridWidth;
        int firstWidth, lastWidth;
        bool boldTitles;
    } cases[] = {
        {"room to spare: the last column fills it", 700, 80, 60, false},
        {"others fill the grid: the last keeps its width", 300, 280, 150, false},
        {"titles wider than the widths given", 900, 10, 10, false},
        {"bold titles need more room", 900, 10, 10, true},
    };
    // In case 1, 80 plus 60 leaves room and the last column stretches. In case 2 the first column
    // nearly fills 300, so the last keeps at least 150. Cases 3 and 4 give widths smaller than the
    // title, and the title must win, in bold too.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::DataGrid grid;
        if (c.boldTitles) {
            QFont bold = grid.horizontalHeader()->font();
            bold.setBold(true);
            grid.horizontalHeader()->setFont(bold);
        }
        grid.setQuery(&q);
        grid.setColumns({{u"kode_kantor"_s, longTitle, c.firstWidth}, {u"nama_kantor"_s, longTitle, c.lastWidth}});
        q.open();
        grid.resize(c.gridWidth, 200);
        grid.show();
        QCoreApplication::processEvents();

        const QFontMetrics titles(grid.horizontalHeader()->font());
        QHeaderView *header = grid.horizontalHeader();
        for (int column : {0, 1}) {
            // Each section is at least the title's advance plus 4 pixels, and never below its
            // designed width.
            EXPECT_GE(header->sectionSize(column), titles.horizontalAdvance(longTitle) + 4) << "column " << column;
            EXPECT_GE(header->sectionSize(column), column == 0 ? c.firstWidth : c.lastWidth) << "column " << column;
        }
        const int room = grid.viewport()->width();
        // Only when the first section and the last column's own need fit inside the viewport must
        // the two sections fill it exactly.
        if (header->sectionSize(0) + qMax(c.lastWidth, header->sectionSizeHint(1)) < room) {
            EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), room);
        }
        // The widths the window was given stay what the caption overrides compare with.
        EXPECT_EQ(grid.columns()[0].width, c.firstWidth);
        EXPECT_EQ(grid.columns()[1].width, c.lastWidth);
    }
}

TEST(Gauge, KeepsItsRoomWhileHidden)
{
    // The gauge sits between two buttons. Showing or hiding it must neither move them nor resize
    // the window, so it keeps its space while hidden.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *above = new QPushButton(u"Export All"_s);
    auto *gauge = new ui::Gauge;
    auto *below = new QPushButton(u"Close"_s);
    layout->addWidget(above);
    layout->addWidget(gauge);
    layout->addWidget(below);
    gauge->hide();
    window.show();
    QCoreApplication::processEvents();
    const QSize size = window.size();
    const QRect aboveAt = above->geometry(), belowAt = below->geometry();

    gauge->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(above->geometry(), aboveAt);
    EXPECT_EQ(below->geometry(), belowAt);
    gauge->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(below->geometry(), belowAt);
}

TEST(RequiredColour, ReadOnlyAndDisabledFieldsKeepDarkTextOnTheYellow)
{
    const struct {
        const char *state;
        bool readOnly, enabled;
    } cases[] = {{"editable", false, true}, {"read-only", true, true}, {"disabled", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        QLineEdit edit(u"IDR 123"_s);
        edit.setReadOnly(c.readOnly);
        edit.setEnabled(c.enabled);
        // paintBase fills the edit with the required colour; each state is then grabbed and
        // measured.
        ui::paintBase(&edit, ui::requiredColor());
        edit.resize(160, 28);
        edit.show();
        // Inset by 4 pixels so the frame is not counted. The background must be exactly the
        // required colour, and the text's lightness must stay below 80.
        const Painted painted = paintedIn(edit.grab().toImage(), QRect(QPoint(4, 4), edit.size() - QSize(8, 8)));
        EXPECT_EQ(painted.background, ui::requiredColor());
        EXPECT_LT(painted.darkest.lightness(), 80);
    }
}

TEST(PathDialog, OpensOnAFolderThatExists)
{
    // The temporary tree holds an existing folder and a plain file, so a path under the file can
    // never be made into a folder.
    QTemporaryDir top;
    const QString base = top.path();
    QFile file(base + u"/berkas"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const struct {
        const char *name;
        QString path;
        QString opensOn;
        bool made;
    } cases[] = {
        {"an existing folder", base, base, false},
        {"a missing default is made on first use", base + u"/Documents/TavoClient/inisialisasi"_s,
         base + u"/Documents/TavoClient/inisialisasi"_s, true},
        {"one that cannot be made: the nearest folder above", base + u"/berkas/inisialisasi"_s, base, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString opened;
        // The handler replaces the real picker. It records the folder the picker would open on and
        // returns empty, which Execute treats as cancelled. The previous handler is restored after
        // each case.
        const auto previous = ui::setFolderHandler([&](const QString &, const QString &start) {
            opened = start;
            return QString();
        });
        ui::PathDialog dialog;
        dialog.Path = c.path;
        EXPECT_FALSE(dialog.Execute());
        ui::setFolderHandler(previous);
        EXPECT_EQ(opened, c.opensOn);
        // Only the missing default path is created; the path under the file is not.
        EXPECT_EQ(QFileInfo(c.path).isDir(), c.made || c.path == base);
        EXPECT_EQ(dialog.Path, c.path) << "a cancelled pick keeps the path";
    }

    // A folder picked earlier and deleted since is not made again: the picker opens above it.
    ui::PathDialog dialog;
    // The first Execute succeeds because its handler returns the start folder, lama. Once lama is
    // deleted, the next Execute opens on the parent and does not create lama again.
    dialog.Path = base + u"/lama"_s;
    QDir(base).mkdir(u"lama"_s);
    const auto previous = ui::setFolderHandler([&](const QString &, const QString &start) { return start; });
    EXPECT_TRUE(dialog.Execute());
    QDir(base + u"/lama"_s).removeRecursively();
    QString opened;
    ui::setFolderHandler([&](const QString &, const QString &start) {
        opened = start;
        return QString();
    });
    dialog.Execute();
    ui::setFolderHandler(previous);
    EXPECT_EQ(opened, base);
    EXPECT_FALSE(QFileInfo::exists(base + u"/lama"_s));
}

TEST(InputBox, IsWideEnoughForItsWholeTitle)
{
    for (const QString &caption : {u"Max Record Per File"_s, u"Jumlah Maksimal Record dalam Satu File Laporan"_s}) {
        SCOPED_TRACE(caption.toStdString());
        int width = 0;
        QString shownValue;
        // inputQuery runs a modal loop, so the zero-delay timer queued here fires inside it. It
        // measures the dialog, records the default it shows, replaces the value and accepts.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            width = dialog->width();
            shownValue = dialog->textValue();
            dialog->setTextValue(u"250"_s);
            dialog->accept();
        });
        // Accepting returns the replaced text; the dialog first showed the default passed in.
        EXPECT_EQ(ui::inputQuery(caption, u"Jumlah Max"_s, u"100"_s), std::optional<QString>(u"250"_s));
        EXPECT_EQ(shownValue, u"100"_s);
        // The caption in a title bar's bold type, beside room for the bar's icon and buttons.
        QFont title = QApplication::font();
        title.setBold(true);
        EXPECT_GE(width, QFontMetrics(title).horizontalAdvance(caption) + 120);
    }
}

TEST(TypingRules, OnlyWhatIsTypedIsTurnedAndLimited)
{
    struct Case
    {
        const char *name;
        ui::CharCase charCase;
        int limit;
        const char16_t *filled; // set by the program
        bool selectAll;
        const char16_t *typed;
        const char16_t *pasted; // nullptr: nothing pasted
        const char16_t *expected;
    };
    // The rules act only on input: setText keeps its case and length, even beyond the limit. Typed
    // text is converted and cut at the limit, and a selection is replaced first, so selected
    // abcdefg plus k gives K. Paste trace: 'id:' leaves room for 5 of 8 characters, so abc-def
    // becomes ABC-D.
    const Case cases[] = {
        {"filled text keeps its case and length", ui::CharCase::Upper, 5, u"budi@Contoh.id", false, u"", nullptr,
         u"budi@Contoh.id"},
        {"typed letters arrive in capitals", ui::CharCase::Upper, 0, u"budi@Contoh.id", false, u"x", nullptr,
         u"budi@Contoh.idX"},
        {"or in small letters", ui::CharCase::Lower, 0, u"", false, u"DB.Bank", nullptr, u"db.bank"},
        {"nothing is typed beyond the limit", ui::CharCase::Normal, 3, u"", false, u"abcd", nullptr, u"abc"},
        {"a value already too long takes no more", ui::CharCase::Upper, 5, u"abcdefg", false, u"h", nullptr,
         u"abcdefg"},
        {"typing over a selection replaces it", ui::CharCase::Upper, 5, u"abcdefg", true, u"k", nullptr, u"K"},
        {"a paste is turned and cut to the room left", ui::CharCase::Upper, 8, u"id:", false, u"", u"abc-def",
         u"id:ABC-D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        ui::setCharCase(&edit, c.charCase);
        ui::setTypingLimit(&edit, c.limit);
        edit.setText(QString::fromUtf16(c.filled));
        if (c.selectAll)
            edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf16(c.typed));
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
            QTest::keySequence(&edit, QKeySequence::Paste);
        }
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.expected));
        // The limit reads back as it was set, after every kind of input.
        EXPECT_EQ(ui::typingLimit(&edit), c.limit);
    }
}

TEST(TypingRules, APasteFromTheMenuOrADropIsTurnedAndLimitedLikeTyping)
{
    // Text dragged from elsewhere and dropped at the edit's end.
    const auto drop = [](QLineEdit &edit, const QString &text) {
        QMimeData data;
        data.setText(text);
        // Two pixels before the right edge, so the drop lands after the existing text.
        const QPoint end(edit.width() - 2, edit.height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &enter);
        QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &event);
        EXPECT_TRUE(event.isAccepted());
    };
    // "Paste" chosen in the edit's own context menu.
    const auto pasteFromMenu = [](QLineEdit &edit, const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), edit.mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(&edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction *> actions = menu->actions();
        // The menu's Paste action is found by the translated text QLineEdit gives it.
        const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *a) {
            return a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"));
        });
        ASSERT_NE(paste, actions.cend());
        (*paste)->trigger();
        menu->close();
    };
    struct Case
    {
        const char *name;
        std::function<void(QLineEdit &, const QString &)> insert;
        const char16_t *filled;
        bool selectAll;
        const char16_t *expected;
    };
    // With a limit of 14, 'Jl. Mawar' (9 characters) leaves room for 5, so abc-def-ghi arrives as
    // ABC-D; over a full selection all 11 characters fit.
    const Case cases[] = {
        {"menu paste after filled text", pasteFromMenu, u"Jl. Mawar", false, u"Jl. MawarABC-D"},
        {"menu paste over a selection", pasteFromMenu, u"Jl. Mawar", true, u"ABC-DEF-GHI"},
        {"drop", drop, u"Jl. Mawar", false, u"Jl. MawarABC-D"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QLineEdit edit(&window);
        edit.resize(200, 24);
        window.show();
        ui::setCharCase(&edit, ui::CharCase::Upper);
        ui::setTypingLimit(&edit, 14);
        edit.setText(QString::fromUtf16(c.filled));
        if (c.selectAll)
            edit.selectAll();
        c.insert(edit, u"abc-def-ghi"_s);
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.expected));
    }
}

TEST(TypingRules, AnUpperCaseListShowsEveryItemInCapitals)
{
    QComboBox combo;
    combo.addItem(u"KONEKSI_01 Empty"_s);
    // Upper case applies to the item already in the list and to items added, inserted or renamed
    // afterwards.
    ui::setCharCase(&combo, ui::CharCase::Upper);
    combo.addItem(u"cabang bogor"_s);
    combo.insertItem(0, u"Pusat"_s);
    combo.setItemText(2, u"kas"_s);
    EXPECT_EQ(combo.itemText(0), u"PUSAT"_s);
    EXPECT_EQ(combo.itemText(1), u"KONEKSI_01 EMPTY"_s);
    EXPECT_EQ(combo.itemText(2), u"KAS"_s);
}
