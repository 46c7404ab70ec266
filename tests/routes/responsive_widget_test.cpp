// The page wrapper: which mode the build takes, the design-width bands of small screens, and a
// large-screen page that fills exactly the box it is offered.
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/routes/responsive_widget.h"
#include "support/screenshot.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using AppPages::designWidthFor;

struct Band {
    int from;
    int to;
    int designWidth;
};

// Screen widths in logical pixels, both bounds inclusive, and the width pages are laid out at.
const Band kBands[] = {
    {0, 320, 360},      {321, 340, 370},    {341, 360, 390},    {361, 375, 410},    {376, 384, 430},    {385, 393, 450},
    {394, 400, 470},    {401, 420, 490},    {421, 440, 510},    {441, 480, 530},    {481, 500, 550},    {501, 540, 570},
    {541, 600, 590},    {601, 640, 670},    {641, 720, 690},    {721, 768, 710},    {769, 800, 730},    {801, 834, 750},
    {835, 900, 770},    {901, 960, 790},    {961, 1024, 810},   {1025, 1080, 830},  {1081, 1200, 850},  {1201, 1280, 870},
    {1281, 1366, 890},  {1367, 1440, 910},  {1441, 1500, 930},  {1501, 1600, 950},  {1601, 1680, 970},  {1681, 1800, 990},
    {1801, 1920, 1010}, {1921, 2048, 1030}, {2049, 2560, 1050}, {2561, 2880, 1070}, {2881, 3200, 1090}, {3201, 3840, 1110},
    {3841, 4096, 1130}, {4097, 4320, 1150}, {4321, 5120, 1170}, {5121, 7680, 1190},
};

TEST(DesignWidthBands, EachBandHoldsItsBoundsAndItsMiddle)
{
    for (const Band& band : kBands) {
        SCOPED_TRACE(std::to_string(band.from) + ".." + std::to_string(band.to));
        EXPECT_EQ(designWidthFor(band.from), band.designWidth);
        EXPECT_EQ(designWidthFor(band.to), band.designWidth);
        EXPECT_EQ(designWidthFor((band.from + band.to) / 2.0), band.designWidth);
    }
}

TEST(DesignWidthBands, WidthsOutsideTheBands)
{
    struct Row {
        double width;
        int designWidth;
    };
    const Row rows[] = {
        {320.5, 360},   // between two bands: the narrower one
        {600.99, 590},  // likewise, not the 80-wide step up
        {7681, 1190},   // wider than any band: the widest design width
        {100000, 1190}, //
        {-1, 360},      // nonsense below zero: the narrowest
    };
    for (const Row& row : rows)
        EXPECT_EQ(designWidthFor(row.width), row.designWidth) << row.width;
}

class ResponsiveMode : public ::testing::Test {
protected:
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = saved.large;
        AppPlateform::isDesktopPlateform = saved.desktop;
        AppSettings::forceDesktopWebLikeUi = saved.force;
        AppSettings::useWebViewportResponsiveLayout = saved.viewport;
    }

private:
    struct {
        bool large = AppPlateform::isWebOrDesktopPlateform;
        bool desktop = AppPlateform::isDesktopPlateform;
        bool force = AppSettings::forceDesktopWebLikeUi;
        bool viewport = AppSettings::useWebViewportResponsiveLayout;
    } saved;
};

TEST_F(ResponsiveMode, LargeScreenForLargeScreenBuildsAndDesktopsThatLookLikeThem)
{
    struct Row {
        bool largeScreenBuild;
        bool desktopBuild;
        bool forceDesktopWebLike;
        AppPages::ResponsiveMode mode;
    };
    using M = AppPages::ResponsiveMode;
    const Row rows[] = {
        {true, true, true, M::largeScreen},         {true, true, false, M::largeScreen},
        {false, true, true, M::largeScreen},        {false, true, false, M::smallScreenScaled},
        {false, false, true, M::smallScreenScaled},
    };
    for (const Row& row : rows) {
        AppPlateform::isWebOrDesktopPlateform = row.largeScreenBuild;
        AppPlateform::isDesktopPlateform = row.desktopBuild;
        AppSettings::forceDesktopWebLikeUi = row.forceDesktopWebLike;
        EXPECT_EQ(AppPages::responsiveMode(), row.mode) << row.largeScreenBuild << row.desktopBuild << row.forceDesktopWebLike;
    }
}

// The large-screen mode the guards land by: a desktop always; a web build only when it does not
// follow its viewport.
TEST_F(ResponsiveMode, WebDesktopIsTheDesktopOrAWebBuildWithAFixedViewport)
{
    struct Row {
        bool largeScreenBuild;
        bool desktopBuild;
        bool forceDesktopWebLike;
        bool followViewport;
        bool webDesktop;
    };
    const Row rows[] = {
        {true, true, true, true, true},     // the desktop build
        {false, true, true, true, true},    // a desktop build that is not flagged large-screen
        {false, true, false, true, false},  // ... told not to look like one
        {true, false, true, true, false},   // a web build following its viewport
        {true, false, true, false, true},   // a web build with a fixed viewport
        {false, false, true, false, false}, // a phone
    };
    for (const Row& row : rows) {
        AppPlateform::isWebOrDesktopPlateform = row.largeScreenBuild;
        AppPlateform::isDesktopPlateform = row.desktopBuild;
        AppSettings::forceDesktopWebLikeUi = row.forceDesktopWebLike;
        AppSettings::useWebViewportResponsiveLayout = row.followViewport;
        EXPECT_EQ(ScreenSizeUtils::isWebDesktop(), row.webDesktop)
            << row.largeScreenBuild << row.desktopBuild << row.forceDesktopWebLike << row.followViewport;
    }
}

// A page that wants more room than it gets, painted edge to edge so clipping shows.
class GreedyPage : public QWidget {
public:
    GreedyPage() { setMinimumSize(1500, 1100); }
    QSize sizeHint() const override { return {1600, 1200}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x2563EB));
        painter.setPen(QPen(Qt::white, 6));
        painter.drawLine(rect().topLeft(), rect().bottomRight());
    }
};

// The wrapped page between two fixed columns: it gets exactly the middle, whatever the window,
// and its overflow is cut off at the edge of its box instead of covering the columns or growing
// the window.
TEST(ResponsiveWidget, LargeScreenPageFillsItsBoxAndIsClippedToIt)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto column = [] {
        auto* w = new QWidget;
        w->setFixedWidth(100);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(0xE11D48));
        w->setPalette(p);
        return w;
    };
    auto* page = new GreedyPage;
    QWidget* wrapped = AppPages::responsiveWidget(page);
    row->addWidget(column());
    row->addWidget(wrapped, 1);
    row->addWidget(column());

    for (const QSize size : {QSize(800, 600), QSize(1280, 800), QSize(500, 300)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window.resize(size);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(window.size(), size);
        EXPECT_EQ(wrapped->geometry(), QRect(100, 0, size.width() - 200, size.height()));
        EXPECT_EQ(page->pos(), QPoint(0, 0));
        EXPECT_TRUE(wrapped->rect().contains(page->visibleRegion().boundingRect()));

        const QImage shot = window.grab().toImage();
        // The right column is still its own colour: the page did not paint over it.
        EXPECT_EQ(shot.pixelColor(size.width() - 50, size.height() / 2), QColor(0xE11D48));
        EXPECT_EQ(shot.pixelColor(size.width() / 2, 5), QColor(0x2563EB));
    }
    testsupport::saveScreenshot(&window, QStringLiteral("routes_responsive_page_clipped"));
}

} // namespace
