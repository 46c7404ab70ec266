// The owner's dashboard page, built from the parts the desk and the phone each give: an owner with
// no dashboard menu sees "no access" and none of the parts is made; otherwise the parts stand in
// one scrolling column in the page's order, the analytics band between the figures and the charts.
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "dashboard/owner_dashboard_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using OwnerPage = dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController>;

TEST_F(OwnerPage, ShowsNoAccessOrTheColumnOfItsPartsInOrder)
{
    controller = std::make_shared<BusinessDashboardDesktopController>(BusinessDashboardDesktopController::TaskPermission{},
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    // Whether the owner has dashboard menus, as the session's flag says it.
    for (const bool menus : {false, true}) {
        SCOPED_TRACE(menus ? "dashboard menus" : "no dashboard menu");
        controller->sideMenusAvailable.set(menus ? QStringLiteral("true") : QStringLiteral("false"));
        QWidget page;
        auto* into = new QVBoxLayout(&page);
        QStringList made;
        const auto part = [&made](const char* name) {
            return [&made, name] {
                made << QString::fromLatin1(name);
                auto* shown = new QLabel(QString::fromLatin1(name));
                shown->setObjectName(QString::fromLatin1(name));
                return static_cast<QWidget*>(shown);
            };
        };
        dashboard_ui::buildOwnerPage(controller, &page, into,
                                     {QStringLiteral("ownerScroll"), QMargins(1, 2, 3, 4), part("head"), part("figures"), 0xe6e1,
                                      QStringLiteral("What the charts show."), part("charts")});
        ASSERT_EQ(into->count(), 1);
        if (!menus) {
            EXPECT_EQ(into->itemAt(0)->widget()->objectName(), QStringLiteral("dashboardNoAccess"));
            EXPECT_TRUE(made.isEmpty()) << made.join(',').toStdString();
            continue;
        }
        EXPECT_EQ(made, QStringList({QStringLiteral("head"), QStringLiteral("figures"), QStringLiteral("charts")}));
        auto* area = qobject_cast<QScrollArea*>(into->itemAt(0)->widget());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->objectName(), QStringLiteral("ownerScroll"));
        auto* column = qobject_cast<QVBoxLayout*>(area->widget()->layout());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->contentsMargins(), QMargins(1, 2, 3, 4));
        // The parts' places in the column, the band's subtitle standing between the figures and the charts.
        QStringList order;
        for (int i = 0; i < column->count(); ++i) {
            QWidget* w = column->itemAt(i)->widget();
            if (!w)
                continue;
            if (made.contains(w->objectName()))
                order << w->objectName();
            else
                for (const QLabel* label : w->findChildren<QLabel*>())
                    if (label->text() == QStringLiteral("What the charts show."))
                        order << QStringLiteral("band");
        }
        EXPECT_EQ(order, QStringList({QStringLiteral("head"), QStringLiteral("figures"), QStringLiteral("band"),
                                      QStringLiteral("charts")}));
        // Nothing follows the charts but the stretch.
        EXPECT_EQ(column->itemAt(column->count() - 1)->widget(), nullptr);
    }
}

} // namespace
