// The icon button: what a screen reader says (and a tooltip only where the screen asks for one),
// the icon drawn at its size in its colour, and a tap that runs its handler once.
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

namespace {

class IconToolButtonView : public testsupport::ScreenTest {};

// Whether any pixel of `image` is `colour` (opaque).
bool holdsColour(const QImage& image, const QColor& colour)
{
    // Goes through the pixels until one matches. Half-transparent edge pixels are passed over,
    // since smoothing makes their colour unreliable; an empty image gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && pixel.rgb() == colour.rgb())
                return true;
        }
    return false;
}

// Builds the button twice, with different sizes and colours, so that neither value can be a
// constant inside the button.
TEST_F(IconToolButtonView, SaysItsTipDrawsItsIconAndRunsItsHandlerOncePerTap)
{
    struct Case {
        int size;
        QColor colour;
    };
    for (const Case& c : {Case{18, QColor(0xd3, 0x2f, 0x2f)}, Case{24, QColor(0x19, 0x76, 0xd2)}}) {
        SCOPED_TRACE(c.size);
        int taps = 0;
        // Filled in by the page builder below, hence the capture by reference and the null check
        // after it.
        QToolButton* button = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* row = new QHBoxLayout(page);
            button = kit::iconToolButton(
                MaterialIcon::close, c.size, c.colour, QStringLiteral("closeThing"), QStringLiteral("Close"), [&taps] { ++taps; },
                page);
            row->addWidget(button, 0, Qt::AlignCenter);
            return page;
        });
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), QStringLiteral("closeThing"));
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Close"));
        EXPECT_TRUE(button->toolTip().isEmpty()) << "no tooltip unless the screen gives one";
        // Returns the button it was given, so the call can wrap the creation. It takes no text:
        // the tooltip comes out as the same "Close" that the button already speaks.
        EXPECT_EQ(kit::withToolTip(button), button);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Close"));
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(button->iconSize(), QSize(c.size, c.size));
        // At a pixel ratio of 2 the 18 icon is drawn on 36 pixels, which leaves solid pixels
        // inside the thin strokes to compare.
        const QImage drawn = button->icon().pixmap(QSize(c.size, c.size), 2.0).toImage();
        EXPECT_TRUE(holdsColour(drawn, c.colour)) << "the glyph is drawn in the colour given";
        EXPECT_FALSE(holdsColour(drawn, QColor(Qt::black))) << "and in no other solid colour";
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(taps, 1);
        // The second click tells one run per tap from a handler that runs only the first time.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(taps, 2);
    }
}

} // namespace
