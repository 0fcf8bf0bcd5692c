#include "TestDb.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/LookupCombo.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using namespace Qt::StringLiterals;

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
    ASSERT_EQ(grid.model()->rowCount(), 6);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    q.setRecNo(4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    grid.setCurrentIndex(grid.model()->index(5, 1));
    EXPECT_EQ(q.recNo(), 6);
    EXPECT_EQ(q.fieldByName(u"nama_kantor"_s).asString(), u"Lima"_s);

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

    const struct {
        const char *interval;
        QList<int> banded; // 0-based rows
    } cases[] = {{"2", {1, 3, 5}}, {"3", {2, 5}}, {"1", {0, 1, 2, 3, 4, 5}}, {"0", {}}, {"dua", {}}, {"-2", {}}};
    for (const auto &c : cases) {
        grid.setColours(ui::GridColours::fromSettings(u"0"_s, u"15780518"_s, u"16777215"_s, u"16711680"_s,
                                                      QString::fromLatin1(c.interval)));
        for (int row = 0; row < 6; ++row) {
            const QVariant bg = grid.model()->data(grid.model()->index(row, 0), Qt::BackgroundRole);
            EXPECT_EQ(bg.isValid(), c.banded.contains(row)) << "interval " << c.interval << " row " << row;
            if (bg.isValid()) {
                EXPECT_EQ(bg.value<QColor>(), sky);
            }
        }
    }
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 255));
}

TEST_F(Widgets, LookupComboMovesTheQuery)
{
    ui::LookupCombo combo;
    combo.setListSource(&q, u"kode_kantor"_s, u"nama_kantor"_s);
    QSignalSpy clicked(&combo, &ui::LookupCombo::clicked);
    q.open();
    ASSERT_EQ(combo.count(), 6);
    combo.setKeyValue(u"003"_s);
    EXPECT_EQ(combo.currentText(), u"Cabang Desa"_s);
    EXPECT_EQ(q.fieldByName(u"kode_kantor"_s).asString(), u"003"_s);
    EXPECT_EQ(clicked.count(), 0);

    combo.setKeyValue(u"*"_s);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(combo.keyValue(), u"*"_s);

    combo.setCurrentIndex(4); // as a user's pick does
    Q_EMIT combo.activated(4);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(q.fieldByName(u"kode_kantor"_s).asString(), u"004"_s);

    q.refresh();
    EXPECT_EQ(combo.keyValue(), u"004"_s) << "the choice survives a re-read";
    combo.setKeyValue(u"999"_s);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.keyValue().isEmpty());
}

TEST(Gauge, ShowsPercentAndSuffix)
{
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

TEST_F(Widgets, DisabledGridGreysBandedRowsToo)
{
    ui::DataGrid grid;
    grid.setQuery(&q);
    q.open();
    grid.setColours(ui::GridColours::fromSettings(u"0"_s, u"15780518"_s, u"16777215"_s, u"16711680"_s, u"2"_s));
    const QModelIndex banded = grid.model()->index(1, 0);
    EXPECT_TRUE(grid.model()->data(banded, Qt::ForegroundRole).isValid());
    grid.setEnabled(false);
    EXPECT_FALSE(grid.model()->data(banded, Qt::ForegroundRole).isValid());
    EXPECT_TRUE(grid.model()->data(banded, Qt::BackgroundRole).isValid());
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
        EXPECT_EQ(ui::typingLimit(&edit), c.limit);
    }
}

TEST(TypingRules, AnUpperCaseListShowsEveryItemInCapitals)
{
    QComboBox combo;
    combo.addItem(u"KONEKSI_01 Empty"_s);
    ui::setCharCase(&combo, ui::CharCase::Upper);
    combo.addItem(u"cabang bogor"_s);
    combo.insertItem(0, u"Pusat"_s);
    combo.setItemText(2, u"kas"_s);
    EXPECT_EQ(combo.itemText(0), u"PUSAT"_s);
    EXPECT_EQ(combo.itemText(1), u"KONEKSI_01 EMPTY"_s);
    EXPECT_EQ(combo.itemText(2), u"KAS"_s);
}
