// The product table's name cell in a narrow window: a name that does not fit one line goes on to a
// second at a word break, and only what still does not fit is elided, so "Classic Beef Burger"
// beside the open side menu reads whole instead of "Classic B…".
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFont>

#include <vector>

#include <gtest/gtest.h>

namespace product_table_names_test {

// The face the table draws its names in. A default QFont is whatever the platform resolves, and
// that changes once the program's own faces are registered (by whichever test ran before), so
// the widths the cases are built on would differ with the order the tests run in.
QFont tableFont()
{
    EXPECT_TRUE(loadCustomFont()) << "the program's font (Inter) could not be loaded";
    return TextStyle{QColor(), 500, 13}.font();
}

TEST(ProductTableNames, WrapAtAWordAndElideOnlyTheSecondLine)
{
    const QFontMetricsF metrics(tableFont());
    const auto fits = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)) + 1; };
    struct Row {
        const char* name;
        qreal width;
        const char* first;  // the first line
        const char* second; // the second line; nullptr: one line only
        bool elided;        // the last line shown ends in "…"
    };
    const Row rows[] = {
        {"Masala Tea", fits("Masala Tea"), "Masala Tea", nullptr, false},
        {"Classic Beef Burger", fits("Classic Beef"), "Classic Beef", "Burger", false},
        {"Classic Beef Burger Deluxe Meal Box", fits("Classic Beef"), "Classic Beef", "", true},
        {"Supercalifragilistic pizza", fits("Super"), "", nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString shown = pos_table::nameLines(QString::fromUtf8(row.name), metrics, row.width);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), row.second ? 2 : 1);
        if (*row.first) {
            EXPECT_EQ(lines.front(), QString::fromUtf8(row.first));
        }
        if (row.second && *row.second) {
            EXPECT_EQ(lines.back(), QString::fromUtf8(row.second));
        }
        EXPECT_EQ(lines.back().endsWith(QChar(0x2026)), row.elided);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), row.width) << line.toStdString();
    }
}

TEST(ProductTableNames, RunOnOverTheLinesTheRowHoldsBeforeEliding)
{
    const QFontMetricsF metrics(tableFont());
    const qreal width = metrics.horizontalAdvance(QStringLiteral("Classic")) + 1;
    const struct {
        const char* name;
        int maxLines;
        std::vector<const char*> shown; // a line ending in "…" is compared by its start
    } rows[] = {
        {"Classic Beef Burger", 3, {"Classic", "Beef", "Burger"}},
        {"Classic Beef Burger", 2, {"Classic", "Beef Bu\u2026"}},
        {"Classic Beef Burger Deluxe", 3, {"Classic", "Beef", "Burger \u2026"}},
        {"Tea", 3, {"Tea"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList lines =
            pos_table::nameLines(QString::fromUtf8(row.name), metrics, width, row.maxLines).split(QLatin1Char('\n'));
        ASSERT_EQ(size_t(lines.size()), row.shown.size()) << lines.join(QLatin1Char('|')).toStdString();
        for (size_t i = 0; i < row.shown.size(); ++i) {
            const QString line = lines[qsizetype(i)];
            const QString expected = QString::fromUtf8(row.shown[i]);
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
            if (!expected.endsWith(QChar(0x2026)))
                EXPECT_EQ(line, expected);
            else
                EXPECT_TRUE(line.endsWith(QChar(0x2026)) && line.startsWith(expected.left(3))) << line.toStdString();
        }
    }
}

} // namespace product_table_names_test
