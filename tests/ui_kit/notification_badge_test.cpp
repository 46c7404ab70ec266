// The count badge: hidden below 1, a circle up to 99, a wider "99+" pill from 100 on.
#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QHBoxLayout>

namespace {

// The rows sit on both sides of the two edges where the badge changes, 0 to 1 and 99 to 100, so a
// comparison that is off by one fails here.
TEST(NotificationBadgeCount, TextAndShapeFollowTheCount)
{
    struct Row {
        int count;
        const char* text;
        qreal badgeWidth; // design length; 0: nothing shown
    };
    for (const Row row : {Row{-3, "", 0}, Row{0, "", 0}, Row{1, "1", 20}, Row{7, "7", 20}, Row{99, "99", 20},
                          Row{100, "99+", 30}, Row{250, "99+", 30}}) {
        SCOPED_TRACE(row.count);
        NotificationBadge badge(row.count);
        EXPECT_EQ(badge.text(), QString::fromLatin1(row.text));
        // Zero is a marker from the table, not a measured width. Such rows stop after the empty
        // size hint, since there is no shape left to measure.
        if (row.badgeWidth == 0) {
            EXPECT_EQ(badge.sizeHint(), QSize(0, 0));
            continue;
        }
        EXPECT_DOUBLE_EQ(badge.badgeRect().width(), customSizeScaler(row.badgeWidth));
        EXPECT_DOUBLE_EQ(badge.badgeRect().height(), customSizeScaler(20));
        // The hint adds 5 design units on each side of the shape and rounds once, after the sum.
        // If the scaler returned its input, count 7 would give 20 + 2 * 5 = 30 and count 100 would
        // give 40.
        EXPECT_EQ(badge.sizeHint().width(), qRound(customSizeScaler(row.badgeWidth) + 2 * customSizeScaler(5)));
    }
}

class NotificationBadgeView : public testsupport::ScreenTest {};

TEST_F(NotificationBadgeView, Gallery)
{
    for (const bool dark : {false, true}) {
        // The mode is set before the page is built, so the badges are created under the theme that
        // the screenshot is named after.
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        applyAppTheme(true, dark);
        auto* page = showPage([] {
            auto* p = new QWidget;
            auto* row = new QHBoxLayout(p);
            for (int count : {0, 7, 99, 100, 250})
                row->addWidget(customNotificationIcon(count));
            row->addStretch();
            return p;
        });
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(screenshot(dark ? "ui_kit_badges_dark" : "ui_kit_badges_light").isEmpty());
    }
}

} // namespace
