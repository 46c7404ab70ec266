// The platform users' row actions against the fake back end: which rows offer what, a delete
// asked first and sent once, a business owner's businesses read and handed to the picker; and the
// default-business picker's search and its refusal of an inactive business.
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendor_modules/shared/business_listing_for_default_selection_controller.h"
#include "app/modules/vendor_modules/shared/platform_users_controller.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <QtWidgets/QWidget>

namespace platform_user_actions_test {

using testsupport::ScriptedReply;

struct AnsweringDialogs final : ControllerDialogs {
    bool yes = true;
    QStringList asked;
    int successes = 0;
    QCoro::Task<bool> confirm(QString, QString message, QString confirmText) override
    {
        asked << message + QStringLiteral(" / ") + confirmText;
        co_return yes;
    }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        ++successes;
        asked << message;
        co_return false;
    }
};

User person(const QString& id, const QString& role, QStringList businesses = {})
{
    User u;
    u.id = id;
    u.name = QStringLiteral("Person ") + id;
    u.role = role;
    u.allowedBusinessIds = std::move(businesses);
    return u;
}

Business named(const QString& id, const QString& name, const QString& status = QStringLiteral("01"))
{
    Business b;
    b.id = id;
    b.name = name;
    b.status = status;
    return b;
}

std::string businessReply(const char* id, const char* name)
{
    return std::string(R"({"success":true,"data":{"id":")") + id + R"(","name":")" + name + R"(","status":"01"}})";
}

class PlatformUserActions : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        signInAs(QStringLiteral("SYSTEM_ADMIN"));
        // The picker's texts come from the English table.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }

    void TearDown() override
    {
        fw::Translations::instance().clear(); // the other tests of this binary run without the text tables
        RemoteFixture::TearDown();
    }

    void signInAs(const QString& role)
    {
        User me = person(QStringLiteral("admin-1"), role);
        session->user = me;
        Session::storeLoggedInUser(me);
    }

    std::shared_ptr<PlatformUsersController> open()
    {
        auto c = std::make_shared<PlatformUsersController>(dialogs, [this](std::vector<Business> shown) -> QCoro::Task<void> {
            picked.push_back(std::move(shown));
            co_return;
        });
        auto view = std::make_unique<QWidget>();
        c->attachView(view.get());
        view->show();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->isReady() && !c->users.loading.value(); }));
        views.push_back(std::move(view));
        return c;
    }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::vector<std::vector<Business>> picked;
    std::vector<std::unique_ptr<QWidget>> views;
};

TEST_F(PlatformUserActions, ABusinessOwnerOffersTheirBusinessesAndOnlyOthersMayBeDeleted)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    auto c = open();
    const struct {
        const char* id;
        const char* role;
        bool businesses;
        bool deletes;
    } rows[] = {
        {"o-1", "SUPER_ADMIN", true, false},
        {"c-1", "CUSTOMER", false, true},
        {"k-1", "CASHIER", false, true},
        {"a-2", "SYSTEM_ADMIN", false, false},
        // The administrator's own row, whatever its role reads.
        {"admin-1", "CASHIER", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        const User u = person(QString::fromLatin1(r.id), QString::fromLatin1(r.role));
        EXPECT_EQ(c->offersBusinesses(u), r.businesses);
        EXPECT_EQ(c->offersDelete(u), r.deletes);
    }
}

TEST_F(PlatformUserActions, ADeleteIsAskedFirstAndSentOnceThenThePageIsReadAgain)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    auto c = open();
    const size_t readsBefore = backend.requestsTo("GET", "/api/v1/users").size();
    const User cashier = person(QStringLiteral("k/1"), QStringLiteral("CASHIER"));

    dialogs->yes = false;
    testsupport::await(c->deleteUserInfo(cashier));
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("Are you sure you want to delete this? / Yes, Delete")});
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/v1/users/k%2F1").empty()) << "declined: nothing is sent";

    dialogs->yes = true;
    backend.on("DELETE", "/api/v1/users/k%2F1",
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"OWNER_NOT_DELETED","message":"Not here."}})"));
    testsupport::await(c->deleteUserInfo(cashier));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Not here.")) << "the back end's refusal is told";
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), readsBefore) << "a refused delete reads nothing again";

    backend.on("DELETE", "/api/v1/users/k%2F1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"k/1"}})"));
    testsupport::await(c->deleteUserInfo(cashier));
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/users/k%2F1").size(), 2u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), readsBefore + 1);

    // Neither a business owner nor someone signed in below the administrator deletes anyone.
    testsupport::await(c->deleteUserInfo(person(QStringLiteral("o/1"), QStringLiteral("SUPER_ADMIN"))));
    signInAs(QStringLiteral("SUPPORT_STAFF"));
    testsupport::await(c->deleteUserInfo(cashier));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Operation not allowed"));
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/users/k%2F1").size(), 2u);
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/v1/users/o%2F1").empty());
    EXPECT_EQ(dialogs->asked.size(), 3);
}

TEST_F(PlatformUserActions, AnOwnersBusinessesThatCameBackAreShownInTheirOrder)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    backend.on("GET", "/api/v1/businesses/b-2", ScriptedReply::json(200, businessReply("b-2", "Second Grill")));
    backend.on("GET", "/api/v1/businesses/b-1", ScriptedReply::json(200, businessReply("b-1", "First Grill")));
    backend.on("GET", "/api/v1/businesses/gone",
               ScriptedReply::json(404, R"({"success":false,"error":{"code":"NOT_FOUND","message":"No such business."}})"));
    auto c = open();
    const struct {
        const char* name;
        QStringList ids;
        std::vector<QString> shown; // none: the picker is not opened
        size_t reads;
    } rows[] = {
        {"two of three came back", {QStringLiteral("b-2"), QStringLiteral("gone"), QStringLiteral("b-1")},
         {QStringLiteral("Second Grill"), QStringLiteral("First Grill")}, 3},
        {"an id twice is read once", {QStringLiteral("b-1"), QStringLiteral(" b-1 ")}, {QStringLiteral("First Grill")}, 1},
        {"none came back", {QStringLiteral("gone")}, {}, 1},
        {"no businesses at all", {}, {}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        picked.clear();
        testsupport::await(c->viewAllBusinesses(person(QStringLiteral("o-1"), QStringLiteral("SUPER_ADMIN"), r.ids)));
        size_t reads = 0;
        for (const auto& request : backend.requests())
            reads += request.method == "GET" && request.target.rfind("/api/v1/businesses/", 0) == 0 ? 1 : 0;
        EXPECT_EQ(reads, r.reads);
        if (r.shown.empty()) {
            EXPECT_TRUE(picked.empty());
            continue;
        }
        ASSERT_EQ(picked.size(), 1u);
        std::vector<QString> names;
        for (const Business& b : picked.front())
            names.push_back(b.name);
        EXPECT_EQ(names, r.shown);
    }
}

TEST_F(PlatformUserActions, ThePickerSearchesByNameAndKeepsOnlyAChoiceTheServerTook)
{
    BusinessListingForDefaultSelectionController picker(
        dialogs, {named(QStringLiteral("b-1"), QStringLiteral("Demo Grill House")),
                  named(QStringLiteral("b-2"), QStringLiteral("Closed Cafe"), QStringLiteral("Inactive")),
                  named(QStringLiteral("b-3"), QStringLiteral("Grill Two"))});
    const struct {
        const char* query;
        std::vector<QString> ids;
    } searches[] = {
        {"", {QStringLiteral("b-1"), QStringLiteral("b-2"), QStringLiteral("b-3")}},
        {"grill", {QStringLiteral("b-1"), QStringLiteral("b-3")}},
        {"CAFE", {QStringLiteral("b-2")}},
        {"pizza", {}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.query);
        picker.search.text.set(QString::fromLatin1(s.query));
        std::vector<QString> ids;
        for (const Business& b : picker.shown.value())
            ids.push_back(b.id);
        EXPECT_EQ(ids, s.ids);
    }

    testsupport::await(picker.choose(picker.all()[1]));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("This business is inactive and cannot be selected as default."));
    EXPECT_EQ(dialogs->successes, 0);
    EXPECT_TRUE(backend.requestsTo("PUT", "/api/v1/users/admin-1").empty()) << "nothing changes for an inactive business";

    // A business the server does not let this user take: its refusal is told, no success is shown
    // and the stored default stays as it was.
    backend.on("PUT", "/api/v1/users/admin-1",
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"NOT_YOUR_BUSINESS",)"
                                        R"("message":"That business is not one of yours."}})"));
    testsupport::await(picker.choose(picker.all()[0]));
    EXPECT_EQ(dialogs->successes, 0);
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
    EXPECT_EQ(toasts.back().message, QStringLiteral("That business is not one of yours."));
    ASSERT_FALSE(SharedPrefQuery::readDefaultBusiness().has_value() && SharedPrefQuery::readDefaultBusiness()->id == "b-1")
        << "a refused choice is not kept";

    backend.on("PUT", "/api/v1/users/admin-1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"admin-1"}})"));
    testsupport::await(picker.choose(picker.all()[0]));
    EXPECT_EQ(dialogs->successes, 1);
    ASSERT_TRUE(SharedPrefQuery::readDefaultBusiness().has_value());
    EXPECT_EQ(SharedPrefQuery::readDefaultBusiness()->id, QStringLiteral("b-1")) << "a choice the server took is kept";
    EXPECT_EQ(dialogs->asked.back(), QStringLiteral("Profile change successfully"));
    const auto sent = backend.requestsTo("PUT", "/api/v1/users/admin-1");
    ASSERT_EQ(sent.size(), 2u) << "one request a choice";
    const auto body = boost::json::parse(sent.back().body).as_object();
    EXPECT_EQ(body.at("defaultBusinessId").as_string(), "b-1");
    EXPECT_EQ(body.at("defaultProfileType").as_string(), "business");
}

} // namespace platform_user_actions_test
