// The platform's administrator works in a business of his choice, on the real program against the
// local back end: from the platform console he opens the switch screen (the console's menus hold no
// entry of a business, and the account menus give "Switch Profile" to a business's owner alone), sees
// every business of the platform newest first, chooses one and lands on its dashboard, which reads its
// figures and its day for him; the back end then holds that business as his default profile. From
// that dashboard he switches again to another business, lands on its dashboard, and the back end
// holds the new one. A refusal of any read on the way fails the journey.
#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/local_backend.h"

#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace system_admin_switch_profile_journey {

using namespace std::chrono_literals;

class SystemAdminSwitchProfileJourney : public journey::ProgramJourney {
protected:
    // The platform's businesses as the back end lists them to its administrator, newest first.
    QStringList platformBusinessesNewestFirst()
    {
        e2e::SecondTill admin(m_backend.apiRoot());
        EXPECT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
        const auto [status, reply] = admin.call("GET", QStringLiteral("businesses?page=1&limit=100"));
        EXPECT_EQ(status, 200);
        std::vector<std::pair<std::string, QString>> byDate;
        boost::system::error_code error;
        if (const auto* list = reply.find_pointer("/data", error); list && list->is_array())
            for (const auto& b : list->as_array())
                byDate.emplace_back(std::string(b.at("createdDate").as_string()), QString::fromStdString(std::string(b.at("id").as_string())));
        std::stable_sort(byDate.begin(), byDate.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList ids;
        for (const auto& [date, id] : byDate)
            ids << id;
        return ids;
    }
    // The administrator's record as the back end holds it: its default profile's type and business.
    std::pair<QString, QString> storedDefault()
    {
        e2e::SecondTill admin(m_backend.apiRoot());
        EXPECT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
        const auto [status, reply] = admin.call("GET", QStringLiteral("users/usr-sysadmin-004"));
        EXPECT_EQ(status, 200);
        const auto& data = reply.at("data").as_object();
        const auto text = [&](const char* key) {
            const auto* v = data.if_contains(key);
            return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
        };
        return {text("defaultProfileType"), text("defaultBusinessId")};
    }

    // The requests the back end answered, one a line.
    std::string requests() { return m_backend.lines().filter(QStringLiteral("REQ ")).join(u'\n').toStdString(); }
    ChangeUserProfileView* switchScreen() { return dynamic_cast<ChangeUserProfileView*>(shown(QStringLiteral("changeUserProfileView"))); }
    QListView* switchList() { return switchScreen() ? switchScreen()->list() : nullptr; }
    // The businesses the switch screen lists, in order.
    QStringList listedIds()
    {
        QStringList ids;
        QListView* list = switchList();
        if (!list || !list->model())
            return ids;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (const Business* b = BusinessRowDelegate::businessAt(list->model()->index(r, 0)))
                ids << b->id;
        return ids;
    }
    void clickListed(const QString& id)
    {
        QListView* list = switchList();
        ASSERT_NE(list, nullptr);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex index = list->model()->index(r, 0);
            if (const Business* b = BusinessRowDelegate::businessAt(index); b && b->id == id) {
                list->scrollTo(index);
                settle();
                const QRect card = BusinessRowDelegate::cardRect(list->visualRect(index));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no row " << id.toStdString();
    }
};

TEST_F(SystemAdminSwitchProfileJourney, TheAdministratorChoosesABusinessLandsOnItsDashboardAndTheBackEndKeepsIt)
{
    const QStringList platform = platformBusinessesNewestFirst();
    ASSERT_GE(platform.size(), 3) << "the demo platform holds several businesses";
    ASSERT_EQ(storedDefault(), (std::pair{QStringLiteral("USER"), QString()})) << "he starts in no business";

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    // The console's menus hold no business entries; its way into a business is the switch screen.
    (void)navigator().toNamed(Routes::CHANGE_USER_PROFILE);
    ASSERT_TRUE(settleUntil([&] { return switchScreen() && listedIds() == platform; }))
        << listedIds().join(u',').toStdString() << " / " << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/businesses 200"))) << "every business of the platform\n" << requests();
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ GET /api/v1/users/my-businesses")));
    // The list is kept as the businesses he may work in, as anyone's fetched list is.
    QStringList kept;
    for (const Business& b : BusinessContext::storedBusinessesOfUser())
        kept << b.id;
    EXPECT_EQ(kept, platform);
    screenshot(QStringLiteral("journey_sysadmin_switch_profile"));

    // The large window switches at the tap: the business's dashboard opens.
    const QString chosen = QStringLiteral("biz-demo-002");
    ASSERT_TRUE(platform.contains(chosen));
    clickListed(chosen);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::BUSINESS_DASHBOARD_WEB && BusinessContext::getDefaultBusiness().id == chosen
            && backendSaw(QStringLiteral("REQ GET /api/v1/admin-dashboard/summary 200"));
    })) << route().toStdString() << " / " << toastText().toStdString() << "\n" << requests();
    ASSERT_TRUE(settleUntil([&] { return storedDefault() == std::pair{QStringLiteral("business"), chosen}; }))
        << storedDefault().first.toStdString() << " " << storedDefault().second.toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("profileMenuTrigger")) != nullptr; }));
    settle(500ms);
    screenshot(QStringLiteral("journey_sysadmin_business_dashboard"));

    // Again from the business's dashboard: the switch screen lists the platform, with the chosen
    // business selected; another business opens its own dashboard.
    (void)navigator().toNamed(Routes::CHANGE_USER_PROFILE);
    ASSERT_TRUE(settleUntil([&] { return switchScreen() && listedIds() == platform; }))
        << listedIds().join(u',').toStdString() << " / " << toastText().toStdString();
    const auto controller = fw::Registry::instance().find<ChangeUserProfileController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->selectedProfileId.value(), chosen) << "the business he works in is the selected one";
    const QString next = QStringLiteral("biz-demo-001");
    clickListed(next);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::BUSINESS_DASHBOARD_WEB && BusinessContext::getDefaultBusiness().id == next
            && !m_window->overlayHost().loaderVisible();
    })) << route().toStdString() << " / " << toastText().toStdString() << "\n" << requests();
    ASSERT_TRUE(settleUntil([&] { return storedDefault() == std::pair{QStringLiteral("business"), next}; }))
        << storedDefault().first.toStdString() << " " << storedDefault().second.toStdString();
    EXPECT_EQ(navigator().stack().size(), 1u) << "the dashboard opens with the earlier routes removed";
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("profileMenuTrigger")) != nullptr; }));
    settle(500ms);
    screenshot(QStringLiteral("journey_sysadmin_switched_again"));
}

} // namespace system_admin_switch_profile_journey

