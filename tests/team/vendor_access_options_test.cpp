// The operator tools menu: the options it offers, the business it hands every tool and takes back
// from a tool's result, and the product form settings shown as a pop-up each time it is chosen.
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/modules/vendor_modules/shared/vendor_access_options_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <optional>

namespace vendor_access_options_test {

// The name is derived from the id, so named("b1") is called "Business b1". The tests compare ids
// alone, which makes the id the part that must differ between two businesses.
Business named(const QString& id)
{
    Business b;
    b.id = id;
    b.name = QStringLiteral("Business ") + id;
    return b;
}

// The std::any must hold a Business itself under the key "business", because the stub tool pages
// read it back with that key and that exact type.
fw::ArgMap withBusiness(const Business& business)
{
    return fw::ArgMap{{QStringLiteral("business"), std::any(business)}};
}

// Awaits a route's result so that the test can read what the screen closed with.
QCoro::Task<std::any> resultOf(fw::RouteResult opened)
{
    // The route result is a by-value parameter, so it lives in the coroutine's frame and stays
    // valid while the task is suspended, even after the caller's temporary is gone.
    std::any result = co_await std::move(opened);
    co_return result;
}

// Tool screens are replaced by stub pages that record their path and the business they received.
// The menu controller is built directly by open(), not by the "/menu" page, so a test supplies its
// arguments there.
class VendorAccessOptions : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        User me;
        me.id = QStringLiteral("admin-1");
        me.role = QStringLiteral("SYSTEM_ADMIN");
        session->user = me;
        Session::storeLoggedInUser(me);
        nav.routes().add({.path = "/home", .page = [](const fw::RouteContext&) { return new QLabel("home"); }});
        nav.routes().add({.path = "/menu", .page = [](const fw::RouteContext&) { return new QLabel("menu"); }});
        // The page builder runs long after this loop has moved on, so it copies `path`; capturing
        // it by reference would dangle.
        for (const QString& path : {Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD, Routes::BUSINESS_LISTING_FOR_APPROVAL,
                                    Routes::PRODUCT_LISTING_FOR_APPROVAL, Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP})
            nav.routes().add({.path = path, .page = [this, path](const fw::RouteContext& ctx) {
                                  opened.push_back({path, fw::argValue<Business>(ctx.arguments, QStringLiteral("business"))});
                                  return new QLabel(path);
                              }});
        // The root is a static pointer to a member of this fixture, which is why TearDown clears
        // it before the fixture is destroyed.
        fw::Navigator::setRoot(&nav);
        // "/home" sits at the bottom of the stack, so the tests can tell that every page above it
        // was closed by checking the current route.
        nav.toNamed("/home");
    }
    void TearDown() override
    {
        fw::Navigator::setRoot(nullptr);
        RemoteFixture::TearDown();
    }

    // Builds a controller on the fixture's navigator, with a pop-up callback that just counts its
    // calls, and waits until it is ready. The wait uses EXPECT because ASSERT cannot return from a
    // function that yields a value.
    std::shared_ptr<VendorAccessOptionsController> open(std::any arguments)
    {
        auto c = std::make_shared<VendorAccessOptionsController>(&nav, std::move(arguments), [this]() -> QCoro::Task<void> {
            ++popups;
            co_return;
        });
        c->attachView(&view);
        view.show();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->isReady(); }));
        return c;
    }

    // Chooses the option with `id` and, when it opened a tool, closes that tool with `result`.
    void choose(VendorAccessOptionsController& c, const QString& id, std::optional<std::any> result)
    {
        // The count taken here tells whether the choice opened a route. Without that check, an
        // option that opens none, such as "06", would make nav.back close whatever page lies
        // beneath.
        const size_t before = opened.size();
        CustomAllocationItem option;
        // Only the id is filled in, so these tests also require the controller to pick the tool by
        // id alone.
        option.id = id;
        fw::spawn(c.onSelectedOption(option), QStringLiteral("test.option"));
        // An empty optional leaves an opened tool on the stack, while an optional holding an empty
        // std::any closes it without a result.
        if (opened.size() > before && result) {
            nav.back(*result);
            // Gives queued work a turn, so that the waiting option handler can take the result in
            // before the next choice is made.
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    fw::Registry registry;
    // Must stay below `registry`, whose address it takes: members are built in declaration order
    // and destroyed in reverse.
    fw::Navigator nav{&registry};
    QWidget view;
    // The second part is empty when the arguments held no business, which differs from a business
    // whose id is empty.
    std::vector<std::pair<QString, std::optional<Business>>> opened;
    int popups = 0;
};

TEST_F(VendorAccessOptions, OffersTheFiveToolsInOrderEachLeadingToItsScreen)
{
    auto c = open({});
    struct Row {
        QString id, title, description, route;
    };
    const QString allocate = QStringLiteral("Click to allocate dashboard side options");
    const std::vector<Row> rows{
        {"01", "Upload Bulk Products", "Click to upload the products from excel file", Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD},
        {"02", "All Businesses", allocate, Routes::BUSINESS_LISTING_FOR_APPROVAL},
        {"03", "All Products", allocate, Routes::PRODUCT_LISTING_FOR_APPROVAL},
        {"05", "All Users", allocate, Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP},
        {"06", "Products Configurations", allocate, QString()},
    };
    // Stops the test on a size mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(c->options.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id.toStdString());
        const CustomAllocationItem& option = c->options[i];
        EXPECT_EQ(option.id, rows[i].id);
        EXPECT_EQ(option.title, rows[i].title);
        EXPECT_EQ(option.description, rows[i].description);
        EXPECT_TRUE(option.icon.startsWith(QStringLiteral("assets/common/svgs/")));
        const size_t before = opened.size();
        choose(*c, option.id, std::any{});
        // An empty route marks the pop-up option: `opened` must not grow, and the single call is
        // counted in `popups` after the loop.
        if (rows[i].route.isEmpty()) {
            EXPECT_EQ(opened.size(), before) << "the settings are a pop-up, not a route";
        } else {
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_EQ(opened.back().first, rows[i].route);
        }
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/home")) << "every tool was closed again";

    // "04" was withdrawn: choosing it, or any unknown id, does nothing.
    for (const QString& id : {QStringLiteral("04"), QStringLiteral("")}) {
        choose(*c, id, std::nullopt);
        // Four is what the loop above left behind, from "01", "02", "03" and "05"; "06" added no
        // route.
        EXPECT_EQ(opened.size(), 4u);
        EXPECT_EQ(popups, 1);
    }
    EXPECT_EQ(c->options[0].toString(),
              QStringLiteral("CustomAllocationItem{id: 01, icon: assets/common/svgs/ic_buisness_type1.svg, title: Upload "
                             "Bulk Products, description: Click to upload the products from excel file}"));
}

// The business given to the menu goes to the tools; a tool's result that names a business
// replaces it for the next tool and for the screen that opened the menu; other results keep it.
TEST_F(VendorAccessOptions, PassesTheBusinessOnAndTakesBackWhatAToolReturns)
{
    // One row drives two tools in turn. With b1 given and b2 returned, the first tool sees b1,
    // then the second tool and the opener both see b2.
    struct Case {
        const char* name;
        std::any arguments;
        std::any toolResult;
        QString firstSeen; // the business id the first tool got ("" for an empty business)
        QString nextSeen;  // the one the next tool got, and the back action returned
    };
    const std::vector<Case> cases{
        {"no arguments, no result", std::any{}, std::any{}, "", ""},
        {"business, tool closes without result", std::any(withBusiness(named("b1"))), std::any{}, "b1", "b1"},
        {"business, result without business", std::any(withBusiness(named("b1"))),
         std::any(fw::ArgMap{{QStringLiteral("result"), std::any(true)}}), "b1", "b1"},
        {"business, tool returns another", std::any(withBusiness(named("b1"))), std::any(withBusiness(named("b2"))), "b1",
         "b2"},
        {"empty menu, tool returns one", std::any{}, std::any(withBusiness(named("b3"))), "", "b3"},
        {"arguments without business", std::any(fw::ArgMap{{QStringLiteral("isFromSignUp"), std::any(true)}}),
         std::any{}, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Emptied for each case so that indexes 0 and 1 below are this case's first and second
        // tool.
        opened.clear();
        // Puts the menu page on the stack before the controller exists, so that the back action
        // has a route to close and this task receives its result.
        auto menu = resultOf(nav.toNamed("/menu")); // runs up to its first wait at once
        auto c = open(k.arguments);
        choose(*c, VendorAccessOptionsController::kUploadBulkProducts, k.toolResult);
        // The second tool closes with an empty result, so the business it was given must still be
        // the one handed back.
        choose(*c, VendorAccessOptionsController::kAllUsers, std::any{});
        ASSERT_EQ(opened.size(), 2u);
        ASSERT_TRUE(opened[0].second.has_value()) << "every tool receives a business, even an empty one";
        EXPECT_EQ(opened[0].second->id, k.firstSeen);
        ASSERT_TRUE(opened[1].second.has_value());
        EXPECT_EQ(opened[1].second->id, k.nextSeen);

        // Both tools are closed by now, leaving "/menu" on top. Going back completes the `menu`
        // task, which is therefore awaited only afterwards.
        testsupport::await(c->handleBackClicked());
        const std::optional<std::any> returned = testsupport::await(std::move(menu));
        ASSERT_TRUE(returned.has_value());
        const auto back = fw::argValue<Business>(*returned, QStringLiteral("business"));
        ASSERT_TRUE(back.has_value()) << "the opener always gets a business back";
        EXPECT_EQ(back->id, k.nextSeen);
        EXPECT_EQ(nav.currentRoute(), QStringLiteral("/home"));
    }
}

TEST_F(VendorAccessOptions, ReadsTheSignUpFlagFromItsArguments)
{
    // A missing flag counts as false, whether there are no arguments at all or a map without the
    // key.
    const std::vector<std::pair<std::any, bool>> cases{
        {std::any{}, false},
        {std::any(fw::ArgMap{}), false},
        {std::any(fw::ArgMap{{QStringLiteral("isFromSignUp"), std::any(true)}}), true},
        {std::any(fw::ArgMap{{QStringLiteral("isFromSignUp"), std::any(false)}}), false},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(open(arguments)->isFromSignUp.value(), expected);
}

} // namespace vendor_access_options_test
