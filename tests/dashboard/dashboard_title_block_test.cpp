// The owner's desktop dashboard's title block: the business's name from the controller, else the
// default business's, without the blanks around it; the badge's letter from that name, else the
// user's, else "B"; the phone line, led by its icon, only when a phone is known.
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace dashboard_title_block_test {

class DashboardTitleBlock : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController>,
                            public testsupport::ScreenFixture {
protected:
    // Gives the first visible label with this object name, or null. A label that exists but is
    // hidden counts as missing, so the test doesn't depend on whether the view hides a line or
    // never creates it.
    QLabel* shown(const QString& name)
    {
        for (QLabel* l : window()->findChildren<QLabel*>(name))
            if (l->isVisible())
                return l;
        return nullptr;
    }
};

TEST_F(DashboardTitleBlock, NamesTheBusinessWithItsFallbacksAndShowsThePhoneOnlyWhenKnown)
{
    struct Row {
        // Only labels the row in failure messages; it is not a business name.
        const char* name;
        const char* controllerName;
        const char* storedName;
        const char* controllerPhone;
        const char* storedPhone;
        const char* userName;
        const char* shownName;
        const char* badge;
        const char* shownPhone; // null: no phone line
    };
    // In the second row the controller's name is two blanks, so "  karachi Grill " is used:
    // trimmed for the title, its case kept, while the badge turns "k" into "K". In the third both
    // names are blank, so the title is a dash, yet the badge skips the dash and takes "A" from
    // "asha".
    const Row rows[] = {
        {"the controller's name and phone", "Lahore Grill", "Karachi Grill", "0300 1112223", "0321 0000000", "Asha",
         "Lahore Grill", "L", "0300 1112223"},
        {"blank controller values: the stored business's, trimmed", "  ", "  karachi Grill ", "", " 0321 4445556 ", "Asha",
         "karachi Grill", "K", "0321 4445556"},
        {"no name anywhere: the user's initial", "", " ", "", "", "asha", "—", "A", nullptr},
        {"no name and no user name", "", "", "", "", "", "—", "B", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The session is filled before the controller and the view are built, so both start from
        // this row's stored business and user.
        Business stored = businessNamed("b1", r.storedName);
        stored.phoneNo = QString::fromUtf8(r.storedPhone);
        session->business = stored;
        session->user->name = QString::fromUtf8(r.userName);
        controller = std::make_shared<BusinessDashboardDesktopController>([](const QString&) { return true; },
                                                                          []() -> QCoro::Task<bool> { co_return true; });
        showPage([&] { return new BusinessDashboardDesktopView(controller); });
        // Lets the page finish its first round of work before the controller's values are set, so
        // the labels have to follow a change made while they are already on screen.
        settle();
        // What the controller holds now, as a reload sets it.
        controller->businessName.set(QString::fromUtf8(r.controllerName));
        controller->businessPhone.set(QString::fromUtf8(r.controllerPhone));
        settle();
        // Stops the test here if the name label is missing, as the next line dereferences it.
        ASSERT_NE(shown(QStringLiteral("dashboardBusinessName")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("dashboardBusinessName"))->text(), QString::fromUtf8(r.shownName));
        EXPECT_EQ(shown(QStringLiteral("dashboardBadge"))->text(), QString::fromUtf8(r.badge));
        QLabel* phone = shown(QStringLiteral("dashboardBusinessPhone"));
        QLabel* icon = shown(QStringLiteral("dashboardBusinessPhoneIcon"));
        // Without a phone the icon must go too, or it would stand alone on an empty line.
        if (!r.shownPhone) {
            EXPECT_EQ(phone, nullptr);
            EXPECT_EQ(icon, nullptr);
        } else {
            ASSERT_NE(phone, nullptr);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(phone->text(), QString::fromUtf8(r.shownPhone));
            EXPECT_FALSE(icon->pixmap().isNull());
            // Both positions are mapped to the screen, because x() is relative to a widget's
            // parent and the two labels need not share one.
            EXPECT_LT(icon->mapToGlobal(QPoint()).x(), phone->mapToGlobal(QPoint()).x()) << "the icon leads the phone";
        }
        if (r.shownPhone)
            screenshot(QStringLiteral("dashboard_title_block_phone"));
        // An empty page takes the dashboard's place before the controller is closed and this
        // reference to it dropped, so each row starts with a new controller and view.
        showPage([] { return new QWidget; });
        settle();
        controller->close();
        controller.reset();
    }
}

} // namespace dashboard_title_block_test
