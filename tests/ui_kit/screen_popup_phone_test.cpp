// A page shown in a pop-up in the phone layout's window (under 600 wide) takes the window's whole
// width and rises from the bottom, whatever share of a wide window it asks for; from 600 on it is
// the side panel or card it asks to be.
#include "app/custom_widgets/dialogs/screen_popup.h"

#include <gtest/gtest.h>

namespace screen_popup_phone_test {

TEST(ScreenPopupOnThePhone, TakesTheWholeWidthBelow600)
{
    struct Row {
        const char* name;
        qreal windowWidth;
        ScreenPopupOptions options;
        qreal width;
        bool sidePanel;
    };
    const Row rows[] = {
        {"phone, panel asked", 412, {}, 412, false},
        {"phone, share asked", 412, {.desktopWebPopupWidthFraction = 0.68}, 412, false},
        {"phone, card asked", 412, {.showCenter = true}, 412, false},
        {"just under 600", 599, {}, 599, false},
        {"600 wide, a panel again", 600, {}, 180, true},
        {"desktop", 1280, {}, 384, true},
    };
    for (const Row& row : rows) {
        const ScreenPopupGeometry g = screenPopupGeometry(QSizeF(row.windowWidth, 860), row.options);
        EXPECT_NEAR(g.width, row.width, 0.001) << row.name;
        EXPECT_EQ(g.sidePanel, row.sidePanel) << row.name;
    }
}

} // namespace screen_popup_phone_test
