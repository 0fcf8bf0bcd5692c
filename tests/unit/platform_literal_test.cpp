/*
 * Checks how SQL text is built. Strings become literals with doubled quotes, and dates become
 * literals in which invalid dates fall to day zero. Numbers use the General format. MacroText
 * replaces &NAME macros only outside quoted text and comments.
 */
#include "platform/db/Literal.h"
#include "platform/db/MacroText.h"

#include <gtest/gtest.h>

using namespace platform::db;
using namespace Qt::StringLiterals;

TEST(Literal, QuotedDoublesEveryQuoteAndLeavesBackslashes)
{
    // Only single quotes are doubled; backslashes stay as they are, and empty text gives ''.
    EXPECT_EQ(quoted(u"O'Neil"_s), u"'O''Neil'"_s);
    EXPECT_EQ(quoted(u"C:\\dir\\"_s), u"'C:\\dir\\'"_s);
    EXPECT_EQ(quoted(QString()), u"''"_s);
}

TEST(Literal, DatesAndDayZero)
{
    EXPECT_EQ(dateLiteral(QDate(2024, 2, 1)), u"'2024-02-01'"_s);
    EXPECT_EQ(dateLiteral(nullDate()), u"'1899-12-30'"_s);
    EXPECT_EQ(dateLiteral(QDate()), u"'1899-12-30'"_s);
    EXPECT_EQ(dateTimeLiteral(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 7))), u"'2024-12-31 23:05:07'"_s);
}

TEST(Literal, GeneralNumberFormat)
{
    // 0.1+0.2 rounds to "0.3", and whole numbers up to 123456789012345 print in full. 1e20 and
    // 0.000001 switch to E notation with no plus sign or zero padding.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},           {1, "1"},          {-2.5, "-2.5"},     {1234567.89, "1234567.89"},
        {0.1 + 0.2, "0.3"}, {1e14, "100000000000000"}, {123456789012345.0, "123456789012345"},
        {1e20, "1E20"},     {0.000001, "1E-6"}, {150000000.0, "150000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatGeneral(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(MacroText, ReplacesNamesOutsideQuotesAndComments)
{
    MacroText m;
    m.setValue(u"where"_s, u"WHERE a=1"_s);
    m.setValue(u"ORDER"_s, u"ORDER BY a"_s);
    // Names match without regard to case. A name must match whole, so &WHERE2 is an unknown macro
    // and expands to nothing.
    EXPECT_EQ(m.expand(u"SELECT * FROM t\n&WHERE\n&WHERE2\n&Order"_s), u"SELECT * FROM t\nWHERE a=1\n\nORDER BY a"_s);
    // Text in single, double or back quotes is left as it is.
    EXPECT_EQ(m.expand(u"SELECT '&WHERE', \"&where\", `&where` FROM t &where"_s),
              u"SELECT '&WHERE', \"&where\", `&where` FROM t WHERE a=1"_s);
    EXPECT_EQ(m.expand(u"#user&where\n SELECT 1 /* &where */ &where"_s), u"#user&where\n SELECT 1 /* &where */ WHERE a=1"_s);
    // && is not a macro, and a doubled quote inside a string keeps the string open.
    EXPECT_EQ(m.expand(u"SELECT a && b, 'it''s &where' FROM t"_s), u"SELECT a && b, 'it''s &where' FROM t"_s);
    // Each name is listed once, upper-cased, in order of first use, and quoted text is skipped.
    EXPECT_EQ(MacroText::namesIn(u"a &JOIN &where 'x&y' &JOIN"_s), (QStringList{u"JOIN"_s, u"WHERE"_s}));
}
