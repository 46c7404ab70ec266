// A packer at the order board against the local back end, by clicks: the order assigned to them
// is opened beside the list and put into packing, then moved to "Delivered"; the copy question
// comes up and the packer presses Cancel. Nothing more reaches the back end: the order's record
// and its change log stay as they were after the packing, and the panel still shows "PACKAGING".
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/online_order_feature.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "e2e/second_till.h"
#include "framework/feedback.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace packer_copy {

// Runs the journey in one process with two clients of one back end: the program's own screens
// inside a ScreenFixture, and a SecondTill that places the sale and later reads the truth back. A
// fixture file with a packer is written first, because the back end starts on it, and the core,
// session and board route follow in that order. The test clicks widgets found by object name,
// while the board's and panel's controllers, taken from the navigator's registry, tell when
// loading has ended. Helper lambdas return false or an empty result on failure, so the assertions
// around them decide the outcome. The end puts the process-wide services back.
template <typename T = QWidget>
T* shownWidget(const QString& name, const char* dialogKind = nullptr)
{
    // Goes over the widgets of every window, so a dialog in a window of its own is found as well
    // as one inside the main window. Hidden widgets of the same name are passed over.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != name || !w->isVisible())
            continue;
        if (dialogKind) {
            // Climbs from the parent upwards, so the widget itself is not tested for the property.
            // An ancestor without "dialogKind" reads as an empty string and does not match.
            bool inside = false;
            for (QWidget* up = w->parentWidget(); up && !inside; up = up->parentWidget())
                inside = up->property("dialogKind").toString() == QLatin1String(dialogKind);
            if (!inside)
                continue;
        }
        // A widget with the right name but another type does not end the search; a later one may
        // still fit.
        if (auto* typed = dynamic_cast<T*>(w))
            return typed;
    }
    return nullptr;
}

// The demo restaurant with a packer, who signs in with the cashier's demo PIN.
QString fixtureWithPacker(const QString& folder)
{
    // Both file failures return an empty path, which the test checks before it starts the back
    // end.
    QFile demo(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!demo.open(QIODevice::ReadOnly))
        return {};
    QJsonObject fixture = QJsonDocument::fromJson(demo.readAll()).object();
    // The array is a copy of what the fixture holds, so the added user counts only once the array
    // is put back under "users" below.
    QJsonArray users = fixture.value(QStringLiteral("users")).toArray();
    // The demo restaurant's own packer, when the seed has one.
    bool seeded = false;
    for (const auto& u : users)
        seeded = seeded || u.toObject().value(QStringLiteral("userId")).toString() == QLatin1String("packer");
    // Appending to the array being walked can invalidate its iterators, so the loop must break
    // right after the append. With a seeded packer nothing is added.
    for (const auto& u : users)
        if (!seeded && u.toObject().value(QStringLiteral("userId")).toString() == QLatin1String("cashier")) {
            // Starts as a copy of the cashier, so fields not overwritten here keep the cashier's
            // values; this is how the PIN carries over.
            QJsonObject packer = u.toObject();
            // The sale in the test names this id under "packagingPersonInfo", so the two must
            // change together.
            packer[QStringLiteral("id")] = QStringLiteral("usr-packer-009");
            packer[QStringLiteral("userId")] = QStringLiteral("packer");
            packer[QStringLiteral("name")] = QStringLiteral("Pat Packer");
            packer[QStringLiteral("email")] = QStringLiteral("packer@demo.invalid");
            packer[QStringLiteral("phoneNo")] = QStringLiteral("+923007770999");
            packer[QStringLiteral("role")] = QStringLiteral("ORDER_PACKAGING");
            users.append(packer);
            break;
        }
    fixture[QStringLiteral("users")] = users;
    const QString path = folder + QStringLiteral("/packer_fixture.json");
    // The file is closed, and so flushed, when this local goes out of scope, before the caller
    // hands the path on.
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QJsonDocument(fixture).toJson());
    return path;
}

TEST(LocalBackendJourney, APackerWhoCancelsTheCopyQuestionLeavesTheOrderAsItWas)
{
    // Declared ahead of the back end so that it is destroyed after it: the fixture file and the
    // core's folder live in here.
    QTemporaryDir dir;
    const QString fixture = fixtureWithPacker(dir.path());
    ASSERT_FALSE(fixture.isEmpty());
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.fixture = fixture});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Read before the core is started against the local back end, so that the last lines can
    // restore the address root.
    const QString rootBefore = UrlContants::BASE_URL();
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    l10n::installTranslations();
    testsupport::ScreenFixture screen;
    // The screens' clock is set to the real time because the sale's "placedAt" is stamped from the
    // real clock too.
    screen.clock().setNow(QDateTime::currentDateTimeUtc());
    testsupport::CaughtToasts toasts;
    // A reference, not a copy: toasts caught later show up in said() and in the final check.
    QStringList& errors = toasts.caught;
    const auto said = [&errors] { return errors.join(QStringLiteral(" | ")).toStdString(); };

    // The owner opens the day and sells an order straight to the packer.
    e2e::SecondTill owner(backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value day{{"businessId", "biz-demo-001"}, {"openingBalance", 500}};
    owner.call("POST", QStringLiteral("business-days/open"), &day);
    // The amounts agree with each other: one burger at 650 plus 104 tax makes 754, and 754 paid
    // leaves 0 change. The workflow state and the packer's id put the order in the packer's hands
    // at once, without steps on the board before it.
    const boost::json::value sale = {
        {"businessId", "biz-demo-001"},
        {"channel", "pos"},
        {"status", "confirmed"},
        {"lines",
         {{{"productId", "prd-001"},
           {"variantKey", ""},
           {"name", "Classic Beef Burger"},
           {"qty", 1},
           {"sellingPrice", 650},
           {"lineTotal", 650},
           {"meta", boost::json::object{}}}}},
        {"totals",
         {{"items", 650}, {"discount", 0}, {"tax", 104}, {"serviceCharge", 0}, {"total", 754}, {"paid", 754}, {"change", 0}}},
        {"payment", {{"method", "CASH"}, {"status", "paid"}, {"txnRef", ""}}},
        {"customer", {{"id", "walk-in-biz-demo-001"}, {"name", "Walk-in"}, {"phone", ""}}},
        {"source", {{"device", "linux"}, {"terminalId", "till-2"}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
        {"notes", ""},
        {"deliveryType", "TAKE_AWAY"},
        {"workflowState", "ASSIGNED_TO_PACKAGING"},
        {"packagingPersonInfo", {{"id", "usr-packer-009"}}},
        {"placedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"clientOrderId", "packer-sale-1"}};
    const auto [placedStatus, placed] = owner.call("POST", QStringLiteral("pos/orders"), &sale, "packer-sale-1");
    ASSERT_EQ(placedStatus, 200) << boost::json::serialize(placed);
    // Two handles on the same order: posId for questions to the back end, the order number for
    // finding it on screen.
    const QString posId = QString::fromStdString(std::string(placed.at("data").at("id").as_string()));
    const int64_t number = placed.at("data").at("orderNo").to_number<int64_t>();
    // Gives the whole record as text, so a change in any field makes two readings differ. A failed
    // read gives an empty string, which is why one reading is asserted non-empty before the
    // journey goes on.
    const auto recordOf = [&] {
        const auto [status, reply] = owner.call("GET", QStringLiteral("pos/orders/") + posId);
        return status == 200 ? boost::json::serialize(reply.at("data")) : std::string();
    };
    // The log is asked for by business, so entries of other orders, or without an order id, are
    // left out of the count. A failed read counts 0, which keeps a wait for 1 polling.
    const auto changesOf = [&] {
        const auto [status, reply] = owner.call("GET", QStringLiteral("workflow/order-changes?businessId=biz-demo-001"));
        int mine = 0;
        if (status == 200)
            for (const auto& c : reply.at("data").as_array())
                if (c.as_object().contains("orderId") && c.at("orderId").as_string() == posId.toStdString())
                    ++mine;
        return mine;
    };
    ASSERT_FALSE(recordOf().empty());

    // The packer signs in and opens the board.
    const auto signedIn = testsupport::await(
        UsersApi::loginWithPin(QStringLiteral("packer"), testsupport::LocalBackend::demoPin(QStringLiteral("packer"))));
    // Tests both that the call came back at all and that the back end accepted the PIN.
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const UsersLoginResult login = *signedIn->data();
    const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(login.user));
    ASSERT_TRUE(session && session->ok);
    // The configuration is loaded for the role the session was given, so it needs the finished
    // session. An await that brings no value counts as false and fails here.
    ASSERT_TRUE(testsupport::await(LoginAppConfigLoader::applyToSession(session->user.role)).value_or(false));
    Session::storeLoggedInUser(session->user);
    DefaultProfileUtils::applySavedDefaultProfile(session->user, login.businesses);
    // Checked after the default profile is applied, so the board opens with the packer's role
    // really in force.
    ASSERT_EQ(Session::getLoggedInUser().role, QStringLiteral("ORDER_PACKAGING"));
    // Of the feature's routes only the board's is added, and it must be there before toNamed asks
    // for it.
    for (const AppPages::PageRow& row : onlineOrderFeature().routes())
        if (row.path == Routes::ORDER_WORKFLOW_WEB)
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    screen.navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
    // Looked up only after the navigation, since the controller belongs to the page just opened.
    auto board = screen.navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    // Each poll settles the screen first, so pending events are handled before the flag is read.
    // This first load may take up to 60 seconds.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !board->isLoading.value();
        },
        std::chrono::seconds(60)))
        << said();

    // The order under its status tile, found by its number, opened beside the list.
    if (shownWidget(QStringLiteral("statusTile_ASSIGNED_TO_PACKAGING")))
        screen.click(QStringLiteral("statusTile_ASSIGNED_TO_PACKAGING"));
    screen.type(QStringLiteral("orderSearchInput"), QString::number(number));
    auto* view = dynamic_cast<OrderWorkflowWebView*>(screen.find<QWidget>(QStringLiteral("orderWorkflowWebView")));
    ASSERT_NE(view, nullptr);
    grid::DataTableView* table = view->tableArea()->table();
    // Stays -1 until a row carries the order's number; the row is matched by number rather than
    // taken as the first, as the list may not be filtered yet.
    int found = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        // rowForTap counts one above the model: the order in model row 0 is asked for as 1, while
        // found keeps 0 for the click below. A null row is skipped.
        for (int r = 0; r < table->model()->rowCount() && found < 0; ++r)
            if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == number)
                found = r;
        return found >= 0;
    })) << said();
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 0)).center());
    // The serial number is compared so that an idle panel without this order does not pass for an
    // opened one. Either control will do, as the panel may offer quick actions instead of the
    // status button.
    const bool opened = testsupport::waitUntil([&] {
        screen.settle();
        return !board->isPanelLoading.value() && board->order.serialNo == number
            && (shownWidget(QStringLiteral("changeStatusButton")) != nullptr
                || shownWidget(QStringLiteral("orderQuickActionsBar")) != nullptr);
    });
    // Taken before the assertion, because a failed ASSERT leaves the test at once.
    if (!opened)
        screen.screenshot(QStringLiteral("journey_packer_no_status_button"));
    ASSERT_TRUE(opened) << said() << " panel loading " << board->isPanelLoading.value() << " order " << board->order.serialNo
                        << " state " << board->order.currentState.toStdString();
    // The panel's controller is registered under a tag ending in the top route's id, for example
    // "order_detail_panel_7" for id 7, so this must be built while the board is on top.
    const QString panelTag = QStringLiteral("order_detail_panel_") + QString::number(screen.navigator().top()->id);
    auto panel = screen.navigator().registry().find<OrderDetailController>(panelTag);
    ASSERT_NE(panel, nullptr);
    // Waits for the named widget inside a dialog of the given kind and clicks its centre; false
    // means it never appeared. The kind keeps a widget of the same name elsewhere from being
    // clicked.
    const auto clickIn = [&](const char* kind, const QString& name) {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name, kind);
            return target != nullptr;
        });
        if (!target)
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
        return true;
    };
    // Waits for the panel to be idle before clicking, and reports true only once the dialog's save
    // button is visible.
    const auto openStatusDialog = [&] {
        if (!testsupport::waitUntil([&] {
                screen.settle();
                return shownWidget(QStringLiteral("changeStatusButton")) != nullptr && !panel->isLoading.value();
            }))
            return false;
        screen.click(QStringLiteral("changeStatusButton"));
        return testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("odDialogSave"), "changeStatus") != nullptr;
        });
    };

    // A status the panel offers as its own button, or else through its status dialog.
    const auto moveTo = [&](const char* status) {
        const QString quick = QStringLiteral("quickAction_") + QString::fromUtf8(status);
        if (!testsupport::waitUntil([&] {
                screen.settle();
                return !panel->isLoading.value()
                    && (shownWidget(quick) != nullptr || shownWidget(QStringLiteral("changeStatusButton")) != nullptr);
            }))
            return false;
        if (QWidget* button = shownWidget(quick)) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            screen.settle();
            return true;
        }
        // The chain stops at the first step that fails, so save is not clicked without a chosen
        // status.
        return openStatusDialog() && clickIn("changeStatus", QStringLiteral("statusChip_") + QString::fromUtf8(status))
            && clickIn("changeStatus", QStringLiteral("odDialogSave"));
    };

    // The packer starts packing: the one change that goes through.
    ASSERT_TRUE(moveTo("PACKAGING")) << said();
    // Waits for screen and back end to agree, with exactly one logged change, so the readings
    // taken next are not from the middle of the update.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return panel->order.currentState == QLatin1String("PACKAGING") && !panel->isLoading.value() && changesOf() == 1;
    })) << said()
        << " state " << panel->order.currentState.toStdString();
    const std::string before = recordOf();
    const QString stateBefore = panel->order.currentState;
    screen.screenshot(QStringLiteral("journey_packer_packing"));

    // "Delivered", then Cancel on the copy question.
    ASSERT_TRUE(moveTo("DELIVERED")) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("deliveredCopyCheck")) != nullptr;
    })) << said();
    screen.screenshot(QStringLiteral("journey_packer_copy_question"));
    // Without a position the click lands on the widget's centre.
    QTest::mouseClick(shownWidget(QStringLiteral("deliveredCopyCancel")), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("deliveredCopyCheck")) == nullptr && !panel->isLoading.value();
    }));
    // Half a second more gives a late request or toast time to show itself; checking at once could
    // pass before it arrived.
    screen.settle(std::chrono::milliseconds(500));

    // Nothing moved: at the back end, in its log and on screen.
    EXPECT_EQ(recordOf(), before);
    // A logged delivery would make this 2, and a failed read 0, so either one fails.
    EXPECT_EQ(changesOf(), 1) << "only the packing was logged";
    EXPECT_EQ(panel->order.currentState, stateBefore);
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The controllers are let go before the services are reset. Those services are shared by the
    // whole process, so what is left in them would reach the next test.
    board.reset();
    panel.reset();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace packer_copy
