// A page shown in a pop-up on a phone (and in the phone layout, which shows a phone's screens) is
// a card 24 narrower than the window and at most 90 % of its height, at the bottom centre, rising
// over 300 ms, whatever share of a wide window it asks for. The desktop build's windows are wide
// at every width: a narrow desktop window still gets the side panel or card it asks to be.
#include "app/custom_widgets/dialogs/screen_popup.h"

#include <gtest/gtest.h>

namespace screen_popup_phone_test {

TEST(ScreenPopupOnThePhone, ACard24NarrowerThanTheWindowAtTheBottomByScreenClassNotWidth)
{
    // Without a root view the size scaler leaves lengths as they are: the 24 stays 24.
    const ScreenClass phone{.largeScreenPlatform = false, .large = false, .mobileBuild = false};
    const ScreenClass desktop{};
    struct Row {
        const char* name;
        ScreenClass screen;
        qreal windowWidth;
        ScreenPopupOptions options;
        qreal width;
        bool sidePanel;
        bool bottomCentre;
        std::optional<qreal> maxHeight;
        int duration;
    };
    const Row rows[] = {
        {"phone, panel asked", phone, 412, {}, 388, false, true, 774, 300},
        {"phone, share asked", phone, 412, {.desktopWebPopupWidthFraction = 0.68}, 388, false, true, 774, 300},
        {"phone, height share asked", phone, 412, {.desktopWebPopupMaxHeightFraction = 0.5}, 388, false, true, 774, 300},
        {"phone, card asked", phone, 412, {.showCenter = true}, 388, false, true, 774, 300},
        {"phone, a wide window", phone, 900, {}, 876, false, true, 774, 300},
        {"desktop, a narrow window", desktop, 412, {}, 123.6, true, false, std::nullopt, 250},
        {"desktop, just under 600", desktop, 599, {}, 179.7, true, false, std::nullopt, 250},
        {"desktop", desktop, 1280, {}, 384, true, false, std::nullopt, 250},
        {"desktop, card asked", desktop, 1280, {.showCenter = true}, 384, false, false, std::nullopt, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScreenPopupGeometry g = screenPopupGeometry(QSizeF(row.windowWidth, 860), row.options, row.screen);
        EXPECT_NEAR(g.width, row.width, 0.001);
        EXPECT_EQ(g.sidePanel, row.sidePanel);
        EXPECT_EQ(g.bottomCentre, row.bottomCentre);
        EXPECT_EQ(g.maxHeight.has_value(), row.maxHeight.has_value());
        if (g.maxHeight && row.maxHeight) {
            EXPECT_NEAR(*g.maxHeight, *row.maxHeight, 0.001);
        }
        EXPECT_EQ(g.duration.count(), row.duration);
    }
}

} // namespace screen_popup_phone_test
