// A page shown in a pop-up in the phone layout's window (under 600 wide) is a card 24 narrower
// than the window and at most 90 % of its height, at the bottom centre, rising over 300 ms,
// whatever share of a wide window it asks for; from 600 on it is the side panel or card it asks
// to be.
#include "app/custom_widgets/dialogs/screen_popup.h"

#include <gtest/gtest.h>

namespace screen_popup_phone_test {

TEST(ScreenPopupOnThePhone, ACard24NarrowerThanTheWindowAtTheBottomBelow600)
{
    // Without a root view the size scaler leaves lengths as they are: the 24 stays 24.
    struct Row {
        const char* name;
        qreal windowWidth;
        ScreenPopupOptions options;
        qreal width;
        bool sidePanel;
        bool bottomCentre;
        std::optional<qreal> maxHeight;
        int duration;
    };
    const Row rows[] = {
        {"phone, panel asked", 412, {}, 388, false, true, 774, 300},
        {"phone, share asked", 412, {.desktopWebPopupWidthFraction = 0.68}, 388, false, true, 774, 300},
        {"phone, height share asked", 412, {.desktopWebPopupMaxHeightFraction = 0.5}, 388, false, true, 774, 300},
        {"phone, card asked", 412, {.showCenter = true}, 388, false, true, 774, 300},
        {"just under 600", 599, {}, 575, false, true, 774, 300},
        {"600 wide, a panel again", 600, {}, 180, true, false, std::nullopt, 250},
        {"desktop", 1280, {}, 384, true, false, std::nullopt, 250},
        {"desktop, card asked", 1280, {.showCenter = true}, 384, false, false, std::nullopt, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScreenPopupGeometry g = screenPopupGeometry(QSizeF(row.windowWidth, 860), row.options);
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
