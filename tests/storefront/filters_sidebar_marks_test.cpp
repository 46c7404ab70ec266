// The filter column's groups fold from their titles: each title ends in the kit's fold icon,
// pointing up while its options show and down once folded, never a character of the title.
#include "app/modules/storefront/shared/controllers/filters_sidebar_controller.h"
#include "app/modules/storefront/web/views/filters_sidebar_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "support/drawn_pictographs.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FiltersSidebarMarks : public testsupport::ScreenTest {
protected:
    // True when the group's mark is the icon pointing up, false when the one pointing down;
    // fails the test when it is neither.
    bool pointsUp(const QString& group)
    {
        auto* mark = find<QLabel>(QStringLiteral("filterGroupMark_") + group);
        EXPECT_NE(mark, nullptr) << group.toStdString();
        if (!mark)
            return false;
        const QImage shown = mark->pixmap().toImage();
        const auto drawn = [mark](MaterialIcon icon) {
            return materialicons::pixmap(icon, 20, AppColors::instance().black, mark->devicePixelRatioF()).toImage();
        };
        const bool up = shown == drawn(MaterialIcon::expandLess);
        EXPECT_TRUE(up || shown == drawn(MaterialIcon::expandMore)) << group.toStdString() << ": not a fold icon";
        return up;
    }
};

TEST_F(FiltersSidebarMarks, EachTitleEndsInAFoldIconThatTurnsWithItsGroup)
{
    auto controller = std::make_shared<FiltersSidebarController>();
    showPage([controller] {
        return new FiltersSidebarView(controller, FiltersSidebarView::Form::column, FiltersSidebarView::Actions{});
    });
    window()->resize(1280, 800);
    settle();
    screenshot(QStringLiteral("filters_column_marks_open"));
    const struct {
        const char* group;
        const char* title;
    } titles[] = {{"ID_SORT", "Sort"}, {"ID_DELIVERY_TIME", "Delivery Time"}, {"ID_RATING", "Star Rating"}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.group);
        auto* title = find<QPushButton>(QStringLiteral("filterGroup_") + QString::fromLatin1(t.group));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromLatin1(t.title)) << "the mark is not among the title's words";
        EXPECT_TRUE(pointsUp(QString::fromLatin1(t.group))) << "open at start";
        auto* mark = find<QLabel>(QStringLiteral("filterGroupMark_") + QString::fromLatin1(t.group));
        const QRect at(mark->mapTo(title, QPoint(0, 0)), mark->size());
        EXPECT_TRUE(title->rect().contains(at));
        EXPECT_GT(at.left(), title->fontMetrics().horizontalAdvance(title->text())) << "the mark covers the title";
    }
    EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());

    // Folding Sort turns its mark and hides its rows; the other groups stay open.
    click(QStringLiteral("filterGroup_ID_SORT"));
    settle();
    screenshot(QStringLiteral("filters_column_marks_sort_folded"));
    EXPECT_FALSE(pointsUp(QStringLiteral("ID_SORT")));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("filterOption_ID_SORT_TOP_RATED")), nullptr);
    EXPECT_TRUE(pointsUp(QStringLiteral("ID_RATING")));
    click(QStringLiteral("filterGroup_ID_SORT"));
    settle();
    EXPECT_TRUE(pointsUp(QStringLiteral("ID_SORT")));
    EXPECT_NE(find<QWidget>(QStringLiteral("filterOption_ID_SORT_TOP_RATED")), nullptr);
}

} // namespace
