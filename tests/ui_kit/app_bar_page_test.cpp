// The page under the standard top bar: the page's name, the bar along its whole top with the
// title, the screen's body taking the height the bar leaves, and the back arrow reaching the
// screen's action, at phone and desktop sizes.
#include "app/custom_widgets/app_bars/app_bar_page.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>

namespace app_bar_page_test {

class AppBarPageTest : public testsupport::ScreenTest {};

struct PageRow {
    const char* name;
    const char* title;
    QSize size;
};

TEST_F(AppBarPageTest, TheBarSpansTheTopAndTheBodyTakesTheRest)
{
    const PageRow rows[] = {
        {"TrackRiderMapView", "Track Rider", QSize(390, 844)},
        {"RiderInAppMapView", "Navigation", QSize(1280, 800)},
    };
    for (const PageRow& row : rows) {
        SCOPED_TRACE(row.name);
        int backs = 0;
        QWidget* body = nullptr;
        CustomAppBarCustom* bar = nullptr;
        QWidget* page = showPage([&] {
            kit::AppBarPage shell = kit::appBarPage(QString::fromUtf8(row.name), QString::fromUtf8(row.title), [&] { ++backs; });
            body = new QWidget;
            body->setObjectName(QStringLiteral("pageBody"));
            shell.column->addWidget(body, 1);
            shell.page->setFixedSize(row.size);
            bar = shell.page->findChild<CustomAppBarCustom*>();
            return shell.page;
        });
        settle();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromUtf8(row.name));
        ASSERT_NE(bar->titleText(), nullptr);
        EXPECT_EQ(bar->titleText()->shownText(), QString::fromUtf8(row.title));
        EXPECT_EQ(bar->geometry(), QRect(0, 0, row.size.width(), bar->height()));
        EXPECT_GT(bar->height(), 0);
        EXPECT_EQ(body->geometry(), QRect(0, bar->height(), row.size.width(), row.size.height() - bar->height()));

        click(QStringLiteral("appBarBack"));
        EXPECT_EQ(backs, 1);
    }
}

} // namespace app_bar_page_test
