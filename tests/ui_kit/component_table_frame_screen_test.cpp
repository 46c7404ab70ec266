// The component table's frame reads whole on screen: it lies inside the table, its line runs
// along the bottom as it does along the top, and every row shows whole above it, under rows of
// one line, under rows that carry detail lines, and under the sideways bar of a row too wide for
// its room. The picture is the table as the page draws it.
#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using kit::ComponentColumn;
using kit::ComponentTable;

grid::GridCell textCell(const QString& column, const QString& text, QStringList details = {})
{
    grid::TextCell cell;
    cell.text = text;
    cell.maxLines = 2;
    cell.details = std::move(details);
    return {column, cell};
}

// How far a pixel is from the frame's colour, channel by channel.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The share of the pixels of row `y` between the rounded corners that are the frame's line.
double lineShare(const QImage& image, int y, QRgb line, int corner)
{
    if (y < 0 || y >= image.height())
        return 0;
    int on = 0;
    int all = 0;
    for (int x = corner; x < image.width() - corner; ++x, ++all)
        if (distance(image.pixel(x, y), line) <= 24)
            ++on;
    return all ? double(on) / all : 0;
}

class ComponentTableFrame : public testsupport::ScreenTest {};

TEST_F(ComponentTableFrame, TheBottomLineReadsWholeUnderEveryKindOfRow)
{
    struct Case {
        const char* name;
        int pageWidth;
        bool details;
    };
    const Case cases[] = {
        {"rows of one line", 900, false},
        {"rows with detail lines", 900, true},
        {"a row wider than its room", 260, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ComponentTable* table = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(24, 24, 24, 24);
            kit::ComponentTableSetup setup;
            setup.name = QStringLiteral("framedTable");
            setup.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 0, 2},
                             {QStringLiteral("unit"), QStringLiteral("Unit"), 100},
                             {QStringLiteral("qty"), QStringLiteral("Qty"), 70}};
            setup.onAction = [](int) {};
            table = new ComponentTable(std::move(setup), page);
            table->setMaximumWidth(k.pageWidth);
            const QStringList details = k.details ? QStringList{QStringLiteral("• 1 x Cheese"), QStringLiteral("• 2 x Sauce")}
                                                  : QStringList{};
            std::vector<std::vector<grid::GridCell>> rows;
            for (const char* name : {"Flour", "Butter", "Sugar"})
                rows.push_back({textCell(QStringLiteral("name"), QString::fromLatin1(name), details),
                                textCell(QStringLiteral("unit"), QStringLiteral("Kilogram")),
                                textCell(QStringLiteral("qty"), QStringLiteral("2"))});
            table->setRows(std::move(rows));
            column->addWidget(table);
            column->addStretch(1);
            return page;
        });
        for (int i = 0; i < 4; ++i)
            settle();
        ASSERT_NE(table, nullptr);
        auto* frame = table->findChild<QWidget*>(QStringLiteral("tableFrame"));
        ASSERT_NE(frame, nullptr);
        const QRect drawn(frame->mapTo(table, QPoint(0, 0)), frame->size());
        EXPECT_TRUE(table->rect().contains(drawn)) << "the frame lies inside the table: " << drawn.bottom() << " of "
                                                   << table->height();

        // Every row shows whole above the line: none runs on under the frame.
        auto* view = table->area()->findChild<grid::DataTableView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "the last row is cut by " << view->verticalScrollBar()->maximum();

        const QImage image = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb line = TableSurfaceColors::headerBorder().rgb();
        const int corner = qRound(customSizeScaler(8)) + 2;
        // Measured on the frame's own picture, so the page's margins do not count.
        const QImage framed = image.copy(drawn);
        EXPECT_GT(lineShare(framed, 0, line, corner), 0.95) << "the top line, for comparison";
        EXPECT_GT(lineShare(framed, framed.height() - 1, line, corner), 0.95) << "the bottom line runs whole";
        screenshot(QStringLiteral("component_table_frame_") + QString::number(&k - cases), table);
    }
}

} // namespace
