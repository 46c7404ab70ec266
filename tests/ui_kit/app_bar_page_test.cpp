// The page under the standard top bar: the page's name, the bar along its whole top with the
// title, the screen's body taking the height the bar leaves, and the back arrow reaching the
// screen's action, at phone and desktop sizes.
#include "app/custom_widgets/app_bars/app_bar_page.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace app_bar_page_test {

class AppBarPageTest : public testsupport::ScreenTest {
protected:
    // The page `name` titled `title` at `size`, a plain body under its bar; `backs` counts the
    // back arrow's presses.
    QWidget* open(const QString& name, const QString& title, QSize size, int& backs)
    {
        return showPage([=, &backs] {
            kit::AppBarPage shell = kit::appBarPage(name, title, [&backs] { ++backs; });
            auto* body = new QWidget;
            body->setObjectName(QStringLiteral("pageBody"));
            shell.column->addWidget(body, 1);
            shell.page->setFixedSize(size);
            return shell.page;
        });
    }
};

TEST_F(AppBarPageTest, TheBarSpansTheTopAndTheBodyTakesTheRest)
{
    // The customer's tracking page at phone size, the rider's navigation at desktop size.
    const std::tuple<QString, QString, QSize> pages[] = {
        {QStringLiteral("TrackRiderMapView"), QStringLiteral("Track Rider"), QSize(390, 844)},
        {QStringLiteral("RiderInAppMapView"), QStringLiteral("Navigation"), QSize(1280, 800)},
    };
    for (const auto& [name, title, size] : pages) {
        SCOPED_TRACE(name.toStdString());
        int backs = 0;
        QWidget* page = open(name, title, size, backs);
        settle();
        ASSERT_NE(page, nullptr);
        auto* bar = page->findChild<CustomAppBarCustom*>();
        auto* body = page->findChild<QWidget*>(QStringLiteral("pageBody"));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(page->objectName(), name);
        ASSERT_NE(bar->titleText(), nullptr);
        EXPECT_EQ(bar->titleText()->shownText(), title);
        EXPECT_GT(bar->height(), 0);
        EXPECT_EQ(bar->geometry(), QRect(0, 0, size.width(), bar->height()));
        EXPECT_EQ(body->geometry(), QRect(0, bar->height(), size.width(), size.height() - bar->height()));

        click(QStringLiteral("appBarBack"));
        EXPECT_EQ(backs, 1);
    }
}

} // namespace app_bar_page_test
