/*
 * Puts a row of placeholder tab pills into a page that may be narrower than the row, then judges
 * it by what it paints. The fixture returns the loader as a scroll area; its drawing helpers turn
 * the row's middle line into column ranges, which the parameterised test compares with computed
 * pill positions. Lengths are multiplied by customSizeScaler on the expecting side too, so the
 * checks hold at whatever scale is in force. A last test reads one pixel before and after a switch
 * to the dark theme.
 */
#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace shimmer_tab_loader_test {

class ShimmerTabLoaderTest : public testsupport::ScreenTest {
protected:
    // The loader in a page narrower than its row.
    QScrollArea* show(std::optional<int> count)
    {
        QWidget* loader = nullptr;
        // The builder stores the widget through a reference to the local, so the pointer is read
        // only after showPage has run the builder and a frame has settled.
        showPage([&loader, count] {
            auto* page = new QWidget;
            page->setFixedWidth(400);
            auto* column = new QVBoxLayout(page);
            // Without a count the no-argument overload runs, which puts the loader's own default
            // under test.
            loader = count ? buildShimmerTabLoader(*count, page) : buildShimmerTabLoader();
            column->addWidget(loader);
            column->addStretch();
            return page;
        });
        settle();
        return qobject_cast<QScrollArea*>(loader);
    }

    // What the row itself draws, over nothing.
    static QImage drawn(QWidget* row)
    {
        QImage image(row->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty flags leave out the window background and the child widgets, so an opaque pixel
        // can come only from the row's own painting.
        row->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    // The drawn runs along the row's middle line: [first, last] columns of each opaque stretch.
    static std::vector<std::pair<int, int>> drawnRuns(QWidget* row)
    {
        const QImage image = drawn(row);
        std::vector<std::pair<int, int>> runs;
        const int y = image.height() / 2;
        for (int x = 0; x < image.width(); ++x) {
            // Pixels less than about half covered count as gap, so soft edges neither join two
            // pills nor widen one by much.
            if (image.pixelColor(x, y).alpha() < 128)
                continue;
            // Opaque columns 0 to 99 and 102 to 201 give the runs {0, 99} and {102, 201}.
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.push_back({x, x});
        }
        return runs;
    }
};

struct LoaderRow {
    const char* name;
    std::optional<int> listItem;
    int pills;
};

class ShimmerTabLoaderShape : public ShimmerTabLoaderTest, public ::testing::WithParamInterface<LoaderRow> {};

TEST_P(ShimmerTabLoaderShape, DrawsOnePillPerTabInARowThatScrollsSideways)
{
    const LoaderRow row = GetParam();
    QScrollArea* strip = show(row.listItem);
    ASSERT_NE(strip, nullptr);
    auto* tabs = dynamic_cast<ShimmerTabRow*>(find<QWidget>(QStringLiteral("shimmerTabRow")));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->pillCount(), row.pills);

    // Pills of 100 x 30 with a gap of 2 after each, and 10 of padding after the last.
    const qreal pillWidth = customSizeScaler(100), gap = customSizeScaler(2);
    EXPECT_EQ(tabs->height(), int(std::ceil(customSizeScaler(30))));
    // At a scale of 1, five pills make 5 x 102 + 10 = 520, wider than the 400 page, while two make
    // 214 and fit.
    EXPECT_NEAR(tabs->width(), row.pills * (pillWidth + gap) + customSizeScaler(10), 1.0);
    const auto runs = drawnRuns(tabs);
    ASSERT_EQ(runs.size(), size_t(row.pills)) << "one drawn pill per tab, apart from its neighbours";
    for (int i = 0; i < row.pills; ++i) {
        EXPECT_NEAR(runs[size_t(i)].first, i * (pillWidth + gap), 1.0) << "pill " << i;
        // The run's last column is inclusive, hence the + 1: columns 0 to 99 are 100 wide.
        EXPECT_NEAR(runs[size_t(i)].second + 1 - runs[size_t(i)].first, pillWidth, 1.0) << "pill " << i;
    }
    // The pills are fully rounded: a corner pixel stays clear.
    EXPECT_LT(drawn(tabs).pixelColor(0, 0).alpha(), 64);

    // Wider than the strip: the row scrolls sideways, the strip is as high as the row.
    EXPECT_EQ(strip->height(), tabs->height());
    QScrollBar* bar = strip->horizontalScrollBar();
    // A row that fits has nothing to scroll, so the wheel is tried only on a row wider than its
    // viewport.
    if (tabs->width() > strip->viewport()->width()) {
        QWheelEvent wheel(QPointF(5, 5), strip->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(strip->viewport(), &wheel);
        EXPECT_EQ(bar->value(), 120) << "the wheel's vertical turn moves the row sideways";
    }
}

INSTANTIATE_TEST_SUITE_P(, ShimmerTabLoaderShape,
                         ::testing::Values(LoaderRow{"Default", std::nullopt, 10}, LoaderRow{"Two", 2, 2},
                                           LoaderRow{"Five", 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShimmerTabLoaderTest, PillsTakeTheDarkShimmerAfterAThemeSwitch)
{
    show(3);
    auto* tabs = dynamic_cast<ShimmerTabRow*>(find<QWidget>(QStringLiteral("shimmerTabRow")));
    ASSERT_NE(tabs, nullptr);
    // The pill's left end lies outside the band's middle: it shows the base colour.
    const QPoint edge(int(customSizeScaler(15)), tabs->height() / 2);
    // Compared without alpha, as rgb() returns an opaque value on both sides.
    EXPECT_EQ(tabs->grab().toImage().pixelColor(edge).rgb(), QColor(0xE5E7EB).rgb());
    ThemeState::instance().setMode(ThemeMode::Dark);
    applyAppTheme(true, true);
    settle();
    EXPECT_EQ(tabs->grab().toImage().pixelColor(edge).rgb(), QColor(0x374151).rgb());
    screenshot(QStringLiteral("shimmer_tab_loader_dark"));
}

} // namespace shimmer_tab_loader_test
