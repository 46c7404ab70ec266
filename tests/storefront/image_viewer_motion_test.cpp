// The image viewer's motion: a picture zooms between its fitted size and four times that about the
// point under the wheel and pans only as far as it overflows; the carousel slides the short way
// round (forwards from the last to the first), centres the page on show at 94 per cent of the
// width with its neighbours beside it, and a press on it holds the paging until released.
#include "app/core/constants/routes.h"
#include "app/modules/customer_account/controllers/image_viewer_mob_controller.h"
#include "app/modules/customer_account/customer_account_feature.h"
#include "app/modules/customer_account/widgets/picture_carousel.h"
#include "app/modules/customer_account/widgets/zoomable_picture.h"
#include "app/shell/feature.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace image_viewer_motion {

using namespace std::chrono_literals;

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

TEST(ZoomablePictureTest, ZoomStaysBetweenFittedAndFourTimesAboutThePointUnderTheWheel)
{
    ZoomablePicture view(picture(400, 200));
    view.resize(400, 400);
    // Fitted whole: the full width, centred in height.
    EXPECT_EQ(view.pictureRect(), QRectF(0, 100, 400, 200));
    const struct {
        const char* name;
        std::vector<double> factors;
        double zoom;
    } rows[] = {
        {"one step in", {2.0}, 2.0},
        {"past the most", {3.0, 3.0}, 4.0},
        {"out below the fitted size", {0.5}, 1.0},
        {"in and back out", {2.0, 0.5}, 1.0},
        {"nonsense factors change nothing", {0.0, -2.0, std::nan("")}, 1.0},
    };
    for (const auto& row : rows) {
        view.resetZoom();
        for (const double f : row.factors)
            view.zoomBy(f, QPointF(200, 200));
        EXPECT_DOUBLE_EQ(view.zoom(), row.zoom) << row.name;
    }
    // The point under the wheel stays under it while it fits; the picture never leaves a gap on
    // a side it overflows.
    view.resetZoom();
    view.zoomBy(2.0, QPointF(300, 200));
    const QRectF zoomed = view.pictureRect();
    EXPECT_DOUBLE_EQ(zoomed.width(), 800.0);
    EXPECT_DOUBLE_EQ(zoomed.left() + (300 - 0) / 400.0 * zoomed.width(), 300.0) << "the anchor's spot of the picture";
    view.zoomBy(1.0, QPointF(0, 0));
    EXPECT_LE(view.pictureRect().left(), 0.0);
    EXPECT_GE(view.pictureRect().right(), 400.0);
    EXPECT_DOUBLE_EQ(view.pan().y(), 0.0) << "400 high at twice: no overflow in height to pan into";
}

TEST(ZoomablePictureTest, ADragPansAZoomedPictureAndADoubleClickFitsItAgain)
{
    ZoomablePicture view(picture(400, 400));
    view.resize(400, 400);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&view, QPoint(300, 200));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(view.pan(), QPointF()) << "a fitted picture does not move";
    view.zoomBy(2.0, QPointF(200, 200));
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&view, QPoint(260, 150));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(260, 150));
    EXPECT_EQ(view.pan(), QPointF(60, -50));
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&view, QPoint(900, 200));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(900, 200));
    EXPECT_DOUBLE_EQ(view.pan().x(), 200.0) << "no further than the picture overflows";
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    EXPECT_EQ(view.pan(), QPointF());
}

TEST(PictureCarouselTest, PagesAreCountedTheShortWayRoundAndNeighboursAreBarelySmaller)
{
    const struct {
        int index;
        double position;
        int count;
        double distance;
    } rows[] = {
        {0, 0, 3, 0}, {1, 0, 3, 1}, {2, 0, 3, -1}, {0, 2, 3, 1}, {0, 2.5, 3, 0.5}, {4, 0, 5, -1}, {2, 0, 5, 2},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(PictureCarousel::distanceOf(row.index, row.position, row.count), row.distance)
            << row.index << " from " << row.position << " of " << row.count;
    EXPECT_DOUBLE_EQ(PictureCarousel::scaleAt(0), 1.0);
    EXPECT_LT(PictureCarousel::scaleAt(1), 1.0);
    EXPECT_GT(PictureCarousel::scaleAt(1), 0.99) << "the ease-out of 0.98";
    EXPECT_LT(PictureCarousel::scaleAt(2), PictureCarousel::scaleAt(1));
}

class ViewerMotion : public testsupport::ScreenTest {};

TEST_F(ViewerMotion, TheCarouselSlidesForwardsRoundTheEndAndCentresThePageOnShow)
{
    std::vector<QWidget*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(new QWidget);
        pages.back()->setObjectName(QStringLiteral("page%1").arg(i));
    }
    int held = 0;
    int released = 0;
    std::vector<int> steps;
    PictureCarousel::Hooks hooks;
    hooks.held = [&](bool on) { ++(on ? held : released); };
    hooks.step = [&](int by) { steps.push_back(by); };
    PictureCarousel carousel(pages, 2, hooks);
    carousel.resize(500, 300);
    carousel.show();
    EXPECT_DOUBLE_EQ(carousel.position(), 2.0);
    EXPECT_EQ(pages[2]->geometry(), QRect(15, 30, 470, 240)) << "centred at 94 per cent of the width and 80 of the height";
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_NEAR(pages[1]->geometry().center().x(), 250 - 470, 1) << "the neighbour a page to the left, its edge peeking";
    EXPECT_NEAR(pages[0]->geometry().center().x(), 250 + 470, 1) << "round the end: the first to the right of the last";
    carousel.showPage(0);
    EXPECT_DOUBLE_EQ(carousel.position(), 3.0) << "from the last to the first: forwards";
    EXPECT_EQ(carousel.current(), 0);
    EXPECT_EQ(pages[0]->geometry(), QRect(15, 30, 470, 240));
    carousel.showPage(2);
    EXPECT_DOUBLE_EQ(carousel.position(), 2.0) << "and back again the short way";

    // A press holds, a release lets go; a drag of a fifth of the width pages on or back.
    QTest::mousePress(&carousel, Qt::LeftButton, {}, QPoint(250, 150));
    QTest::mouseRelease(&carousel, Qt::LeftButton, {}, QPoint(260, 150));
    QTest::mousePress(&carousel, Qt::LeftButton, {}, QPoint(400, 150));
    QTest::mouseRelease(&carousel, Qt::LeftButton, {}, QPoint(250, 150));
    QTest::mousePress(&carousel, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseRelease(&carousel, Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(held, 3);
    EXPECT_EQ(released, 3);
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));
}

// On the viewer itself: held, it stops paging on by itself; let go, it goes on; the dots and the
// carousel follow the page.
TEST_F(ViewerMotion, HoldingTheViewerStopsItsPagingUntilLetGo)
{
    for (const AppPages::PageRow& row : customerAccountFeature().routes())
        navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
    fw::ArgMap args{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList{QString(), QString(), QString()}},
                    {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), 1}};
    (void)navigator().toNamed(Routes::IMAGE_VIEWER_MOB, std::any(args));
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::IMAGE_VIEWER_MOB);
    auto* carousel = dynamic_cast<PictureCarousel*>(find(QStringLiteral("imageViewerCarousel")));
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->current(), 1);
    QTest::mousePress(carousel, Qt::LeftButton, {}, carousel->rect().center());
    settle(6500ms);
    EXPECT_EQ(carousel->current(), 1) << "held: no paging";
    QTest::mouseRelease(carousel, Qt::LeftButton, {}, carousel->rect().center());
    settle(3100ms);
    EXPECT_EQ(carousel->current(), 2) << "let go: on again";
    screenshot(QStringLiteral("image_viewer_carousel"));
    // Dragged on by hand past the last: the first follows.
    const QPoint middle = carousel->rect().center();
    const QPoint quarter(carousel->width() / 4, 0);
    QTest::mousePress(carousel, Qt::LeftButton, {}, middle + quarter);
    QTest::mouseRelease(carousel, Qt::LeftButton, {}, middle - quarter);
    settle(900ms);
    EXPECT_EQ(carousel->current(), 0) << "after the last the first";
}

} // namespace image_viewer_motion
