// The canvas every painted skeleton stands on, and the paint helpers they share: a skeleton is
// repainted by the kit ticker and on a theme switch, paints antialiased at the sweep's phase with
// the dirty part it is handed, and keeps its least height in step with its width when it asks
// to; a frame lies inside its box, is filled or left clear, and a card's blocks shimmer on top.
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace {

// A skeleton that records what its paints were handed; with `tall`, its least height is twice
// its width.
class RecordingCanvas : public ShimmerCanvas {
public:
    explicit RecordingCanvas(bool tall, QWidget* parent = nullptr)
        : ShimmerCanvas(QStringLiteral("recordingCanvas"), parent),
          m_tall(tall)
    {
    }

    int paints = 0;
    // Starts at -1 to stand for no paint so far.
    double lastPhase = -1;
    QRectF lastDirty;
    bool antialiased = false;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override
    {
        ++paints;
        lastPhase = phase;
        lastDirty = dirty;
        // Read from the painter as it arrives, so it shows what the base class set up before
        // calling this.
        antialiased = painter.testRenderHint(QPainter::Antialiasing);
        // One square-cornered block over the whole canvas, so a pixel taken anywhere, such as (5,
        // 5), has a shimmer colour.
        shimmer::block(painter, QRectF(rect()), 0, phase);
    }
    int leastHeightAt(int width) const override { return m_tall ? 2 * width : ShimmerCanvas::leastHeightAt(width); }

private:
    bool m_tall;
};

class ShimmerCanvasView : public testsupport::ScreenTest {
protected:
    void TearDown() override
    {
        // All three settings are shared by the process. The colours are cleared after the mode is
        // set, the order the theme switch test uses too.
        fw::setAnimationsEnabled(false);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }

    RecordingCanvas* showCanvas(bool tall)
    {
        RecordingCanvas* canvas = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            canvas = new RecordingCanvas(tall, page);
            // The canvas that does not ask for a height must still have this 40 after being
            // resized; the tall one replaces it.
            canvas->setMinimumHeight(40);
            column->addWidget(canvas);
            column->addStretch();
            return page;
        });
        // Lets the page be laid out and painted, so callers can read the recorded values straight
        // away.
        settle();
        return canvas;
    }
};

TEST_F(ShimmerCanvasView, PaintsAntialiasedAtTheStillPhaseAndAgainOnAThemeSwitch)
{
    RecordingCanvas* canvas = showCanvas(false);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->objectName(), QStringLiteral("recordingCanvas"));
    ASSERT_GT(canvas->paints, 0);
    EXPECT_TRUE(canvas->antialiased);
    EXPECT_DOUBLE_EQ(canvas->lastPhase, shimmer::kStillPhase) << "animations are off in tests";

    // repaint() paints before it returns, so the recorded part can be compared without settling.
    canvas->repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(canvas->lastDirty, QRectF(0, 0, 10, 10));

    const QColor light = canvas->grab().toImage().pixelColor(5, 5);
    // Counted after the grab, since grab() itself paints the canvas and would raise the count. For
    // the same reason the second grab waits until the count has been checked.
    const int before = canvas->paints;
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    EXPECT_GT(canvas->paints, before) << "a theme switch repaints without a resize or a tick";
    EXPECT_LT(canvas->grab().toImage().pixelColor(5, 5).lightness(), light.lightness());
}

TEST_F(ShimmerCanvasView, MovesWithTheKitTickerWhileShown)
{
    // Switched on before the canvas is shown, so it is already moving when it first appears.
    fw::setAnimationsEnabled(true);
    RecordingCanvas* canvas = showCanvas(false);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(kitticker::shownCount(), 1);
    EXPECT_TRUE(kitticker::running());
    const int before = canvas->paints;
    const double phase = canvas->lastPhase;
    settle(std::chrono::milliseconds(300));
    EXPECT_GT(canvas->paints, before);
    // Only a difference is asked for, so the check does not depend on where in its sweep the
    // canvas was.
    EXPECT_NE(canvas->lastPhase, phase);
    // A hidden skeleton has to leave the ticker's count, or it would still be counted as something
    // to repaint.
    canvas->hide();
    settle();
    EXPECT_EQ(kitticker::shownCount(), 0);
}

TEST_F(ShimmerCanvasView, LeastHeightFollowsTheWidthOnlyWhenTheSkeletonAsks)
{
    for (const bool tall : {true, false}) {
        SCOPED_TRACE(tall ? "height follows width" : "height as set");
        RecordingCanvas* canvas = showCanvas(tall);
        ASSERT_NE(canvas, nullptr);
        for (const int width : {120, 300}) {
            // The height of 50 is less than the tall canvas needs: a width of 120 asks for 240 and
            // 300 asks for 600. Nothing settles before the check, so the resize itself must update
            // the least height.
            canvas->resize(width, 50);
            EXPECT_EQ(canvas->minimumHeight(), tall ? 2 * width : 40);
        }
    }
}

QImage canvasImage()
{
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    // White is neither the line's nor the fill's colour, so an untouched pixel can be told apart.
    image.fill(Qt::white);
    return image;
}

TEST(ShimmerPaintHelpers, AFrameLiesInsideItsBoxFilledOrClear)
{
    const QColor line(0, 0, 255);
    const QColor fill(255, 0, 0);
    // The box covers columns 10 to 89 and rows 10 to 49; its edges at 90 and 50 are the first
    // pixels outside.
    const QRectF box(10, 10, 80, 40);
    struct Case {
        QColor fill;
        QColor middle;
    };
    for (const Case& c : {Case{fill, fill}, Case{QColor(Qt::transparent), QColor(Qt::white)}}) {
        QImage image = canvasImage();
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&image);
            shimmer::frame(painter, box, 0, c.fill, line, 4);
        }
        EXPECT_EQ(image.pixelColor(50, 30), c.middle);
        EXPECT_EQ(image.pixelColor(11, 30), line) << "the line's 4 pixels lie within the box";
        // The line takes columns 10 to 13. Centred on the box's edge it would take 8 to 11
        // instead, missing this pixel and colouring column 9.
        EXPECT_EQ(image.pixelColor(13, 30), line);
        EXPECT_EQ(image.pixelColor(9, 30), QColor(Qt::white)) << "nothing outside the box";
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(50, 49), line);
    }
}

TEST(ShimmerPaintHelpers, ACardDrawsItsFrameThenItsShimmeringBlocks)
{
    // The frame fills the whole image; the blocks span columns 20 to 49 and 60 to 79, which leaves
    // the gap sampled at 55.
    SkeletonCard card{QRectF(0, 0, 100, 60), 0, {{QRectF(20, 20, 30, 10), 0}, {QRectF(60, 20, 20, 10), 0}}};
    QImage image = canvasImage();
    {
        QPainter painter(&image);
        shimmer::framedCard(painter, card, QColor(255, 0, 0), QColor(0, 0, 255), 2, shimmer::kStillPhase);
    }
    const shimmer::Colors colours = shimmer::colors();
    for (const SkeletonBlock& block : card.blocks) {
        const QColor middle = image.pixelColor(block.rect.center().toPoint());
        // Within the sweep's colours, never the card's fill.
        EXPECT_GE(middle.lightness(), std::min(colours.base.lightness(), colours.highlight.lightness()) - 1);
        // Minimum and maximum spare the test from knowing which of the two colours is lighter; the
        // 1 allows for rounding.
        EXPECT_LE(middle.lightness(), std::max(colours.base.lightness(), colours.highlight.lightness()) + 1);
        // Pure red has a middling lightness of its own, so the range above might not rule it out.
        EXPECT_NE(middle, QColor(255, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(55, 25), QColor(255, 0, 0)) << "between the blocks the card's fill";
    EXPECT_EQ(image.pixelColor(0, 30), QColor(0, 0, 255));
}

TEST(ShimmerPaintHelpers, RoundedPathKeepsItsBoxAndCutsItsCorners)
{
    const QRectF box(5, 5, 40, 20);
    const QPainterPath round = shimmer::rounded(box, 8);
    EXPECT_EQ(round.boundingRect(), box);
    // The arc's centre is at (13, 13). This point is 7.5 from it both ways, about 10.6 in all,
    // beyond the radius of 8. With radius 0 the same point is inside.
    EXPECT_FALSE(round.contains(QPointF(5.5, 5.5)));
    EXPECT_TRUE(round.contains(box.center()));
    EXPECT_TRUE(shimmer::rounded(box, 0).contains(QPointF(5.5, 5.5)));
}

} // namespace
