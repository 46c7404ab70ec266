// The rules screen as a person uses it: the event list beside the role editor, chips that follow
// the controller, the type switch, the narrow layout's cards, and the look in light and dark.
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "framework/route_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/order_notifications/shared/controllers/business_orders_notification_permissions_base_controller.h"
#include "app/modules/order_notifications/shared/views/business_orders_notification_permissions_content.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace notification_rules_screen_test {

using Controller = BusinessOrdersNotificationPermissionsBaseController;

// Counts the questions and answers each with no, so a save ends at its confirmation and these
// tests need no back end.
struct AskedDialogs final : ControllerDialogs {
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return false;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Holds the real controller over the built-in default rules, with an owner signed in through the
// fake session. Tests act on widgets by object name and compare the screen with the controller's
// state.
class RulesScreen : public testsupport::ScreenTest {
protected:
    RulesScreen()
    {
        User owner;
        owner.id = QStringLiteral("u1");
        owner.role = QStringLiteral("SUPER_ADMIN");
        session->user = owner;
        session->profileState = QStringLiteral("business");
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        controller = std::make_shared<Controller>(dialogs, business, [](const Business&) {});
    }
    ~RulesScreen() override
    {
        // Theme mode and colours are process-wide, and one test switches to dark. Resetting both
        // keeps that look out of later tests.
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }

    // Builds the content inside a page and attaches the controller to it. A width of 0 leaves the
    // size to the window; any other value fixes it, which is how the narrow layout is reached. The
    // returned pointer is assigned by the page builder and belongs to the page.
    BusinessOrdersNotificationPermissionsContent* open(int width = 0)
    {
        BusinessOrdersNotificationPermissionsContent* content = nullptr;
        showPage([&] {
            content = new BusinessOrdersNotificationPermissionsContent(controller, false);
            if (width)
                content->setFixedWidth(width);
            controller->attachView(content);
            return content;
        });
        // Two rounds, so that work queued during the first also gets its turn before a test looks
        // at the widgets.
        settle();
        settle();
        return content;
    }
    // The number sits in a label named after the metric plus "Value": "rolesMetric" reads
    // "rolesMetricValue". The label must exist, as the result of the lookup is used unchecked.
    QString metric(const char* name) { return find<QLabel>(QString::fromLatin1(name) + QStringLiteral("Value"))->text(); }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<AskedDialogs> dialogs = std::make_shared<AskedDialogs>();
    std::shared_ptr<Controller> controller;
};

TEST_F(RulesScreen, WideLayoutEditsTheSelectedEventsRoles)
{
    open();
    ASSERT_TRUE(find<QListView>(QStringLiteral("eventList")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("roleEditorTitle"))->text(), QStringLiteral("New Order Received"));
    // The count covers the events of the online channel, which is selected at the start; the
    // built-in rules hold 17 of them.
    EXPECT_EQ(metric("eventsMetric"), QStringLiteral("17"));
    // Each metric and the channel's title carry their icon; the header's save button its own, at
    // the kit's action height so its words are not pressed against its edges.
    for (const char* name : {"eventsMetricIcon", "rolesMetricIcon", "channelIcon"}) {
        auto* icon = find<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_FALSE(icon->pixmap().isNull()) << name;
    }
    auto* save = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("rulesHeaderSave")));
    ASSERT_NE(save, nullptr);
    // If the look sets no height, value_or(0) makes this hold for any button.
    EXPECT_GE(save->height(), actionButtonLook(true).buttonHeight.value_or(0));
    // Kept as a baseline, so the check after the click is for one more role and does not depend on
    // how many the defaults allocate.
    const QString before = metric("rolesMetric");
    auto* chip = find<QPushButton>(QStringLiteral("roleChip_CASHIER"));
    ASSERT_TRUE(chip);
    EXPECT_FALSE(chip->isChecked());
    click(QStringLiteral("roleChip_CASHIER"));
    settle();
    // Looked up again, because the pointer taken before the click may not survive a refresh of the
    // editor.
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("roleChip_CASHIER"))->isChecked());
    EXPECT_EQ(metric("rolesMetric").toInt(), before.toInt() + 1);
    EXPECT_TRUE(controller->isRoleSelected(OrderChannel::online, QStringLiteral("PENDING"), QStringLiteral("CASHIER")));
    screenshot(QStringLiteral("order_notification_rules_wide_light"));

    ThemeState::instance().setMode(ThemeMode::Dark);
    // Colours are cleared after the mode has changed, so the next lookups work from the dark
    // theme.
    AppColors::clear();
    settle();
    settle();
    screenshot(QStringLiteral("order_notification_rules_wide_dark"));

    click(QStringLiteral("posSegment"));
    settle();
    settle();
    EXPECT_EQ(controller->selectedOrderType.value(), OrderChannel::offline);
    // Switching the channel also moves the selection: the editor now shows an event of the offline
    // list, not the online one it had before.
    EXPECT_EQ(find<QLabel>(QStringLiteral("roleEditorTitle"))->text(), QStringLiteral("Order Confirmed"));

    click(QStringLiteral("rulesHeaderSave"));
    settle();
    EXPECT_EQ(dialogs->asked, 1);
}

TEST_F(RulesScreen, NarrowLayoutOpensOneCardWithItsChips)
{
    // At 820 pixels the content uses event cards and a save button at the bottom in place of the
    // list and the side editor.
    open(820);
    ASSERT_TRUE(find<QPushButton>(QStringLiteral("eventCardHeader_PENDING")));
    ASSERT_TRUE(find<QWidget>(QStringLiteral("rulesBottomSave")));
    // Opens the card for PENDING, whose role chips are looked up next.
    click(QStringLiteral("eventCardHeader_PENDING"));
    settle();
    settle();
    auto* owner = find<QPushButton>(QStringLiteral("roleChip_SUPER_ADMIN"));
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->isChecked());
    // The owner's chip starts checked from the defaults, so this click takes the role away, the
    // opposite direction to the wide layout's test.
    click(QStringLiteral("roleChip_SUPER_ADMIN"));
    settle();
    EXPECT_FALSE(controller->isRoleSelected(OrderChannel::online, QStringLiteral("PENDING"), QStringLiteral("SUPER_ADMIN")));
    screenshot(QStringLiteral("order_notification_rules_narrow_light"));
}

// The phone layout's page: the program's top bar titled Order Notifications over the content,
// whose back arrow leaves for the screen that opened it.
TEST_F(RulesScreen, ThePhonePageStandsUnderTheProgramsBarWhoseBackLeavesIt)
{
    // Switches the process-wide platform flag for this test. The old value is stored by the member
    // initialiser, which runs before the constructor's body changes the flag, and the destructor
    // restores it.
    struct PhoneBuild {
        bool was = AppPlateform::isWebOrDesktopPlateform;
        PhoneBuild() { AppPlateform::isWebOrDesktopPlateform = false; }
        ~PhoneBuild() { AppPlateform::isWebOrDesktopPlateform = was; }
    } phone;
    navigator().routes().add({.path = QStringLiteral("/opener"), .page = [](const fw::RouteContext&) { return new QLabel("opener"); }});
    // The page is made by a static function that receives no controller, so the route's binding
    // puts the fixture's controller into the registry of that route.
    navigator().routes().add({.path = QStringLiteral("/business/orders/notifications"),
                              .page = &BusinessOrdersNotificationPermissionsContent::page,
                              .bindings = {[this](const fw::RouteContext& ctx) { ctx.registry().put(controller); }}});
    // Opened first so that the back arrow has a page to return to.
    navigator().toNamed(QStringLiteral("/opener"));
    navigator().toNamed(QStringLiteral("/business/orders/notifications"));
    settle();
    settle();
    auto* bar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("customAppBar")));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->titleText(), nullptr);
    EXPECT_EQ(bar->titleText()->shownText(), QStringLiteral("Order Notifications"));
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("BusinessOrdersNotificationPermissionsView")), nullptr);
    click(QStringLiteral("appBarBack"));
    // Leaving the page takes turns of the event loop, so each poll lets it run before reading the
    // route. On failure the message shows where the navigator ended up.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        settle();
        return navigator().currentRoute() == QStringLiteral("/opener");
    })) << navigator().currentRoute().toStdString();
}

} // namespace notification_rules_screen_test
