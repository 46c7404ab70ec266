// The platform users' row actions against the fake back end: which rows offer what, a delete
// asked first and sent once, a business owner's businesses read and handed to the picker; and the
// default-business picker's search and its refusal of an inactive business; the add and update
// form: what it asks for, the phone checked before a new user is sent, the default business it
// needs, and an edit sent with the phone left as it was.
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
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QWidget>

#include <boost/json.hpp>

namespace platform_user_actions_test {

using testsupport::ScriptedReply;

// Answers the controllers' dialogs at once from preset values and keeps a record of the texts, so
// a test can check both what was asked and that nothing was.
struct AnsweringDialogs final : ControllerDialogs {
    // Read when the question is asked, so a test can switch between declining and agreeing from
    // one call to the next.
    bool yes = true;
    bool successAnswer = false;
    // Both kinds of dialog land in this one list, in order: a question as "message / button", a
    // success as its bare message. Its size therefore counts questions and successes together.
    QStringList asked;
    // Counts the success dialogs alone, for tests that must tell them from questions.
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
        co_return successAnswer;
    }
};

// The name is derived from the id, so it is never empty in a form opened on this user. Phone,
// status and shift stay at their defaults until a test sets them.
User person(const QString& id, const QString& role, QStringList businesses = {})
{
    User u;
    u.id = id;
    u.name = QStringLiteral("Person ") + id;
    u.role = role;
    u.allowedBusinessIds = std::move(businesses);
    return u;
}

// The status defaults to "01", the value the tests use for a business that may be chosen; the
// picker test passes "Inactive" for one that may not.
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
    // Starting from a std::string makes each + a string concatenation, which two plain literals
    // would not allow. The arguments are not escaped, so they must hold no quotes or backslashes.
    return std::string(R"({"success":true,"data":{"id":")") + id + R"(","name":")" + name + R"(","status":"01"}})";
}

class PlatformUserActions : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // The store is opened before the session is installed and the tokens and user are put in
        // place.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        // Both tokens get an expiry time in the future, so the tests start from a session that has
        // not run out.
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

    // Sets the user in two places, the session view and the stored login, which must agree. A test
    // may call it again midway to go on under another role; the id stays admin-1, which the
    // own-row and picker checks rely on.
    void signInAs(const QString& role)
    {
        User me = person(QStringLiteral("admin-1"), role);
        session->user = me;
        Session::storeLoggedInUser(me);
    }

    // Builds the controller on a shown widget and returns once its first list read is over. The
    // test must script GET /api/v1/users before calling this, since showing the page reads the
    // list.
    std::shared_ptr<PlatformUsersController> open()
    {
        auto c = std::make_shared<PlatformUsersController>(
            dialogs,
            [this](std::vector<Business> shown) -> QCoro::Task<void> {
                // Each opening of the picker adds one entry, so an empty list means it was never
                // opened.
                picked.push_back(std::move(shown));
                // The co_return makes the lambda a coroutine, which the Task return type needs
                // even though nothing is awaited.
                co_return;
            },
            [this] { return defaultBusiness; });
        // The default business is looked up through the fixture at each call, not fixed when the
        // controller is built.
        auto view = std::make_unique<QWidget>();
        c->attachView(view.get());
        view->show();
        // Waiting for the load to end as well as for readiness matters to the counts: a first read
        // still under way would be added to those a test measures later.
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->isReady() && !c->users.loading.value(); }));
        // The fixture keeps the widget, because the controller was attached to a plain pointer and
        // goes on being used after this function returns.
        views.push_back(std::move(view));
        return c;
    }

    // Must stay declared ahead of the registration below, which is initialised from it: members
    // are built in the order of their declaration.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::vector<std::vector<Business>> picked;
    std::vector<std::unique_ptr<QWidget>> views;
    // Its id is what a new user's request must carry as defaultBusinessId; one test empties it
    // before opening the page.
    Business defaultBusiness = named(QStringLiteral("biz-1"), QStringLiteral("Demo Kitchen"));
};

TEST_F(PlatformUserActions, ABusinessOwnerOffersTheirBusinessesAndOnlyOthersMayBeDeleted)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    auto c = open();
    // Each row gives a user and the two answers expected for it.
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
    // The rows k-1 and admin-1 have the same role and differ only in id, so the refusal for the
    // second can come only from its being the signed-in user's own row.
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
    // Taken after the page has opened, so the later comparisons count only the reads caused by
    // deletes.
    const size_t readsBefore = backend.requestsTo("GET", "/api/v1/users").size();
    // The slash in the id shows that it is percent-encoded: it must reach the path as k%2F1, not
    // split it into two segments.
    const User cashier = person(QStringLiteral("k/1"), QStringLiteral("CASHIER"));

    dialogs->yes = false;
    testsupport::await(c->deleteUserInfo(cashier));
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("Are you sure you want to delete this? / Yes, Delete")});
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/v1/users/k%2F1").empty()) << "declined: nothing is sent";

    dialogs->yes = true;
    // The first agreed delete is refused, which lets the test see the error path before the same
    // route is scripted to succeed.
    backend.on("DELETE", "/api/v1/users/k%2F1",
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"OWNER_NOT_DELETED","message":"Not here."}})"));
    testsupport::await(c->deleteUserInfo(cashier));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Not here.")) << "the back end's refusal is told";
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), readsBefore) << "a refused delete reads nothing again";

    // The route is scripted anew, so the next delete of the same user is accepted.
    backend.on("DELETE", "/api/v1/users/k%2F1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"k/1"}})"));
    // Puts the user in the form first; otherwise the return to create mode checked below would
    // prove nothing.
    c->updateUser(cashier);
    ASSERT_FALSE(c->isCreateMode.value());
    testsupport::await(c->deleteUserInfo(cashier));
    // The two requests are the refused delete and the accepted one; the declined question added
    // none.
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/users/k%2F1").size(), 2u);
    EXPECT_TRUE(c->isCreateMode.value()) << "a user deleted is no longer in the form";
    EXPECT_TRUE(c->nameField.text.value().isEmpty());
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), readsBefore + 1);

    // Neither a business owner nor someone signed in below the administrator deletes anyone.
    testsupport::await(c->deleteUserInfo(person(QStringLiteral("o/1"), QStringLiteral("SUPER_ADMIN"))));
    // The role is changed under the open controller, so the permission must be judged at the call
    // and not when the page was opened.
    signInAs(QStringLiteral("SUPPORT_STAFF"));
    testsupport::await(c->deleteUserInfo(cashier));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Operation not allowed"));
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/users/k%2F1").size(), 2u);
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/v1/users/o%2F1").empty());
    // Three questions for three deletes: declined, refused by the back end, accepted. The last two
    // calls were turned down before any question was put.
    EXPECT_EQ(dialogs->asked.size(), 3);
}

// The search box: asked once, 300 ms after the last keystroke, from page 1 and trimmed; another
// tab empties the box, drops the pending search and reads its first page without it; the tab in
// force chosen again reads nothing; a user opened in the form empties the box without a read, and
// the next read goes without the search.
TEST_F(PlatformUserActions, ASearchWaitsForThePauseAndATabOrAnEditEmptiesTheBox)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    auto c = open();
    // From here time moves only by the advance calls, which lets the test stop one millisecond
    // short of the pause.
    fw::ScopedVirtualClock clock;
    // Asks the back end afresh at each call, so the size and the last entry are current whenever
    // they are used.
    const auto reads = [&] { return backend.requestsTo("GET", "/api/v1/users"); };
    const auto lastQuery = [&] {
        // The recorded target holds only a path and query; a scheme and host in front turn it into
        // a full URL that QUrl can take apart.
        return QUrlQuery(QUrl(QString::fromStdString("http://x" + reads().back().target)).query());
    };
    // Waits for the exact count and for the load to end, so one read too many fails here just as a
    // missing one does.
    const auto settle = [&](size_t count) {
        EXPECT_TRUE(testsupport::waitUntil([&] { return reads().size() == count && !c->users.loading.value(); }))
            << reads().size() << " reads, " << count << " awaited";
    };
    const size_t before = reads().size();

    // Two keystrokes 200 ms apart: the first search would be due at 300 ms, but the second
    // restarts the wait. At 499 ms nothing has gone out, and at 500 ms a single read carries the
    // trimmed text.
    c->onSearchChanged(QStringLiteral("Pa"));
    clock->advance(std::chrono::milliseconds(200));
    c->onSearchChanged(QStringLiteral(" Packer "));
    clock->advance(std::chrono::milliseconds(299));
    // Lets queued events run before the count is checked, so a search already started would have
    // its chance to show.
    QCoreApplication::processEvents();
    EXPECT_EQ(reads().size(), before) << "searched before the pause";
    clock->advance(std::chrono::milliseconds(1));
    settle(before + 1);
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("search")), QStringLiteral("Packer"));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page")), QStringLiteral("1"));

    // Leaves a search pending when the tab changes. The tab's own read is the only one expected,
    // and it asks for the role CUSTOMER.
    c->onSearchChanged(QStringLiteral("Ayesha"));
    c->onTabChosen(QStringLiteral("INDIVIDUAL_USERS"));
    EXPECT_TRUE(c->searchText.value().isEmpty()) << "the box keeps the old tab's search";
    settle(before + 2);
    EXPECT_FALSE(lastQuery().hasQueryItem(QStringLiteral("search")));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("role")), QStringLiteral("CUSTOMER"));
    // Moves past the 300 ms the abandoned search would have needed, then picks the current tab
    // again, so one count covers both cases.
    clock->advance(std::chrono::milliseconds(400));
    c->onTabChosen(QStringLiteral("INDIVIDUAL_USERS"));
    QCoreApplication::processEvents();
    EXPECT_EQ(reads().size(), before + 2) << "a dropped search or the same tab read the list";

    // Blank input still triggers a read after the pause, but the parameter is left out altogether
    // instead of being sent empty.
    c->onSearchChanged(QStringLiteral("   "));
    clock->advance(std::chrono::milliseconds(300));
    settle(before + 3);
    EXPECT_FALSE(lastQuery().hasQueryItem(QStringLiteral("search"))) << "spaces are no search";

    // This search is let through first, so the list really is filtered when the user is opened in
    // the form.
    c->onSearchChanged(QStringLiteral("Ali"));
    clock->advance(std::chrono::milliseconds(300));
    settle(before + 4);
    c->updateUser(person(QStringLiteral("k-1"), QStringLiteral("CASHIER")));
    EXPECT_TRUE(c->searchText.value().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(reads().size(), before + 4) << "opening a user reads nothing";
    // Reloading by hand shows what the next read would carry: the search is gone while the chosen
    // tab's role is still in force.
    testsupport::await(c->users.reload());
    EXPECT_FALSE(lastQuery().hasQueryItem(QStringLiteral("search")));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("role")), QStringLiteral("CUSTOMER"));
}

TEST_F(PlatformUserActions, AnOwnersBusinessesThatCameBackAreShownInTheirOrder)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    backend.on("GET", "/api/v1/businesses/b-2", ScriptedReply::json(200, businessReply("b-2", "Second Grill")));
    backend.on("GET", "/api/v1/businesses/b-1", ScriptedReply::json(200, businessReply("b-1", "First Grill")));
    // An id that no longer leads to a business. It must be skipped without holding back the
    // others.
    backend.on("GET", "/api/v1/businesses/gone",
               ScriptedReply::json(404, R"({"success":false,"error":{"code":"NOT_FOUND","message":"No such business."}})"));
    auto c = open();
    // The first row lists b-2 ahead of b-1, so the expected names follow the user's own list and
    // not the order of the ids. In the second row " b-1 " is trimmed and recognised as a repeat,
    // which leaves one read.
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
        // Requests and picker openings are cleared for each row, so the counts below belong to
        // that row alone; the scripted replies stay in use.
        backend.clearRequests();
        picked.clear();
        testsupport::await(c->viewAllBusinesses(person(QStringLiteral("o-1"), QStringLiteral("SUPER_ADMIN"), r.ids)));
        size_t reads = 0;
        // rfind with position 0 tests for a prefix. The slash at its end limits the count to reads
        // of single businesses.
        for (const auto& request : backend.requests())
            reads += request.method == "GET" && request.target.rfind("/api/v1/businesses/", 0) == 0 ? 1 : 0;
        EXPECT_EQ(reads, r.reads);
        // With nothing to show there is no first entry to look at, so the row ends here.
        if (r.shown.empty()) {
            EXPECT_TRUE(picked.empty());
            continue;
        }
        // Fatal on purpose: the loop below reads the first entry, which has to exist.
        ASSERT_EQ(picked.size(), 1u);
        std::vector<QString> names;
        for (const Business& b : picked.front())
            names.push_back(b.name);
        EXPECT_EQ(names, r.shown);
    }
}

TEST_F(PlatformUserActions, ThePickerSearchesByNameAndKeepsOnlyAChoiceTheServerTook)
{
    // Takes its businesses directly and is used without a view. The second is inactive, so both
    // the search and the choice meet one.
    BusinessListingForDefaultSelectionController picker(
        dialogs, {named(QStringLiteral("b-1"), QStringLiteral("Demo Grill House")),
                  named(QStringLiteral("b-2"), QStringLiteral("Closed Cafe"), QStringLiteral("Inactive")),
                  named(QStringLiteral("b-3"), QStringLiteral("Grill Two"))});
    // Matching ignores case and position: "grill" finds "Demo Grill House" as well as "Grill Two".
    // "CAFE" finds the inactive business, so the status does not hide it from the list.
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
        // The filtered list is read straight after the text is set, with no wait: this search has
        // no typing pause like that of the user list.
        for (const Business& b : picker.shown.value())
            ids.push_back(b.id);
        EXPECT_EQ(ids, s.ids);
    }

    // The last search left nothing shown, yet all() still has the three businesses in their given
    // order; index 1 is the inactive b-2.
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
    // Passes when no default is stored or when another one is. The && keeps the id from being read
    // if there is none.
    ASSERT_FALSE(SharedPrefQuery::readDefaultBusiness().has_value() && SharedPrefQuery::readDefaultBusiness()->id == "b-1")
        << "a refused choice is not kept";

    backend.on("PUT", "/api/v1/users/admin-1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"admin-1"}})"));
    testsupport::await(picker.choose(picker.all()[0]));
    EXPECT_EQ(dialogs->successes, 1);
    // Fatal, because the next line reads the id out of the optional.
    ASSERT_TRUE(SharedPrefQuery::readDefaultBusiness().has_value());
    EXPECT_EQ(SharedPrefQuery::readDefaultBusiness()->id, QStringLiteral("b-1")) << "a choice the server took is kept";
    EXPECT_EQ(dialogs->asked.back(), QStringLiteral("Profile change successfully"));
    const auto sent = backend.requestsTo("PUT", "/api/v1/users/admin-1");
    // One request for the refused choice and one for the accepted one; the inactive business sent
    // none.
    ASSERT_EQ(sent.size(), 2u) << "one request a choice";
    const auto body = boost::json::parse(sent.back().body).as_object();
    // The choice also switches the profile type to business, in the same request as the id.
    EXPECT_EQ(body.at("defaultBusinessId").as_string(), "b-1");
    EXPECT_EQ(body.at("defaultProfileType").as_string(), "business");
}

// ---- the add and update form ----------------------------------------------------------------

void fill(PlatformUsersController& c, const char* name, const char* phone, const char* role, const char* status, const char* shift)
{
    // Name and phone go through input(), as typed text does, while role, status and shift are set
    // directly to their codes.
    c.nameField.input(QString::fromUtf8(name));
    c.phoneField.input(QString::fromUtf8(phone));
    c.roleField.text.set(QString::fromUtf8(role));
    c.statusField.text.set(QString::fromUtf8(status));
    c.shiftField.text.set(QString::fromUtf8(shift));
}

TEST_F(PlatformUserActions, TheFormOffersTheRolesTheSignedInRoleMayGive)
{
    // Labels are compared in order, so a reordered list fails too. The administrator's own role is
    // not among them, and the last check shows that an unknown role is offered nothing.
    QStringList labels;
    for (const auto& choice : PlatformUsersController::roleChoicesFor(QStringLiteral("SYSTEM_ADMIN")))
        labels << choice.label;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Super Admin"), QStringLiteral("Franchise Admin"), QStringLiteral("Manager"),
                                   QStringLiteral("Cashier"), QStringLiteral("Order Taker"), QStringLiteral("Order Preparing"),
                                   QStringLiteral("Order Packaging"), QStringLiteral("Delivery Person"), QStringLiteral("Customer")}));
    EXPECT_TRUE(PlatformUsersController::roleChoicesFor(QStringLiteral("NO_SUCH_ROLE")).empty());
}

TEST_F(PlatformUserActions, ANewUserIsSentOnlyWhenTheFormHoldsAndThePhoneSignsNobodyIn)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    backend.on("POST", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":{"id":"u-9","name":"Sana"}})"));
    auto c = open();
    // Fetches the add requests afresh at each use, so the same lambda can show first that none
    // went out and later that one did.
    const auto posts = [&] { return backend.requestsTo("POST", "/api/v1/users"); };

    // Nothing filled: every field is asked for.
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(false));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Please input and then proceed"));
    // The fields show their messages on the next frame.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !c->roleField.error.value().isEmpty(); }));
    // The wait above is on the role's message alone; by then the name's message must be there too.
    EXPECT_EQ(c->nameField.error.value(), QStringLiteral("This field is required"));
    EXPECT_EQ(c->roleField.error.value(), QStringLiteral("This field is required"));

    // A phone that cannot be a number stops the save before anything is asked of the back end.
    fill(*c, "Sana", "12", "CASHIER", "01", "02");
    // The expected value is an optional holding false: the save ran and was turned down. An empty
    // optional would mean the task had not finished, and must not pass for a refusal.
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(false));
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/users/auth/check-phone").empty());

    // A phone someone signs in with: refused, nothing added.
    backend.on("POST", "/api/v1/users/auth/check-phone",
               ScriptedReply::json(200, R"({"success":true,"data":{"Users":[{"id":"u-1"}],"Businesses":[]}})"));
    // From here the phone is well formed, so the answer of the phone check decides.
    fill(*c, "Sana", "3004445566", "CASHIER", "01", "02");
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(false));
    EXPECT_EQ(toasts.back().message, QStringLiteral("User already exist"));
    EXPECT_TRUE(posts().empty());
    // Save must be available again after a refusal, or the user could not correct the phone and
    // retry.
    EXPECT_TRUE(c->isSaveEnabled.value());

    // A phone only a business uses does not block: the user joins the default business.
    backend.on("POST", "/api/v1/users/auth/check-phone",
               ScriptedReply::json(200, R"({"success":true,"data":{"Users":[],"Businesses":[{"id":"biz-9"}]}})"));
    // Counted just before the save that succeeds, so the final check sees only the read that
    // follows it.
    const size_t reads = backend.requestsTo("GET", "/api/v1/users").size();
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(true));
    // Fatal, since the body of the first request is read next.
    ASSERT_EQ(posts().size(), 1u);
    const auto sent = boost::json::parse(posts()[0].body).as_object();
    EXPECT_EQ(sent.at("name").as_string(), "Sana");
    EXPECT_EQ(sent.at("role").as_string(), "CASHIER");
    EXPECT_EQ(sent.at("shiftCode").as_string(), "02");
    EXPECT_EQ(sent.at("status").as_string(), "01");
    // The form takes the number without its country code: 3004445566 typed is sent as
    // +923004445566.
    EXPECT_EQ(sent.at("phoneNo").as_string(), "+923004445566");
    EXPECT_EQ(sent.at("defaultBusinessId").as_string(), "biz-1");
    // A user being added has no id yet; the reply is what brings one.
    EXPECT_FALSE(sent.contains("id"));
    EXPECT_EQ(dialogs->asked.back(), QStringLiteral("New user has been added successfully"));
    // Continue empties the form and reads the page again.
    EXPECT_TRUE(c->nameField.text.value().isEmpty());
    EXPECT_TRUE(c->isCreateMode.value());
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), reads + 1);
}

// A new user or a change the back end refuses: its words are shown, the form keeps what was typed
// and can be sent again, and nothing is told as saved nor read again.
TEST_F(PlatformUserActions, ARefusedSaveSaysWhyAndLeavesTheFormToSendAgain)
{
    // Adding and editing share the checks below; a row says which of the two it is and where its
    // request goes.
    struct Row {
        const char* name;
        bool editing;
        const char* method;
        const char* path;
    };
    const Row rows[] = {
        {"new user", false, "POST", "/api/v1/users"},
        {"changed user", true, "PUT", "/api/v1/users/k%2F1"},
    };
    // The back end's record is not cleared between rows. One request per route still holds because
    // the rows use different routes, and the list reads are compared with a count taken inside the
    // loop.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
        backend.on("POST", "/api/v1/users/auth/check-phone",
                   ScriptedReply::json(200, R"({"success":true,"data":{"Users":[],"Businesses":[]}})"));
        // Scripts the refusal for this row's own route, while the phone check above lets the
        // number through, so the save itself is what fails.
        backend.on(row.method, row.path,
                   ScriptedReply::json(409, R"({"success":false,"error":{"code":"REFUSED","message":"Not this one."}})"));
        auto c = open();
        if (row.editing) {
            // Phone, status and shift are filled in so that the form passes its own checks and the
            // request really goes out.
            User cashier = person(QStringLiteral("k/1"), QStringLiteral("CASHIER"), {QStringLiteral("biz-1")});
            cashier.phoneNo = QStringLiteral("+923001110002");
            cashier.status = QStringLiteral("01");
            cashier.shiftCode = QStringLiteral("01");
            c->updateUser(cashier);
        } else {
            fill(*c, "Sana", "3004445566", "CASHIER", "01", "02");
        }
        // These three values are noted after the form is filled and before the save, so a change
        // in them can come only from the refused save.
        const QString typedName = c->nameField.text.value();
        const size_t reads = backend.requestsTo("GET", "/api/v1/users").size();
        const int successes = dialogs->successes;

        EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(false));
        EXPECT_EQ(backend.requestsTo(row.method, row.path).size(), 1u);
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
        EXPECT_EQ(toasts.back().message, QStringLiteral("Not this one."));
        EXPECT_TRUE(c->isSaveEnabled.value());
        // The mode must stay as it was: true for the new user, false for the edited one. A switch
        // to create mode would turn the retry of an edit into an added user.
        EXPECT_EQ(c->isCreateMode.value(), !row.editing);
        EXPECT_EQ(c->nameField.text.value(), typedName);
        // Compared with the earlier count, because the dialogs object is shared by both rows.
        EXPECT_EQ(dialogs->successes, successes);
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), reads);
    }
}

// Without a default business the form asks nothing first: the phone is checked and the user is
// sent as the default business gives it, with an empty home business.
TEST_F(PlatformUserActions, WithoutADefaultBusinessTheFormStillChecksThePhoneAndSends)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    backend.on("POST", "/api/v1/users/auth/check-phone",
               ScriptedReply::json(200, R"({"success":true,"data":{"Users":[],"Businesses":[]}})"));
    backend.on("POST", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":{"id":"u-9"}})"));
    // A default-constructed business has an empty id, and that is what the request must carry.
    defaultBusiness = Business{};
    auto c = open();
    fill(*c, "Sana", "3004445566", "CASHIER", "01", "02");
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(true));
    // Comparing the whole list shows that the success message is the only dialog of the save.
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("New user has been added successfully")}) << "no question before";
    // Nor is the business picker opened to make up for the lack of a default.
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/users/auth/check-phone").size(), 1u);
    const auto posted = backend.requestsTo("POST", "/api/v1/users");
    ASSERT_EQ(posted.size(), 1u);
    // The key must be present with an empty value: at() throws if it is left out.
    EXPECT_EQ(boost::json::parse(posted[0].body).as_object().at("defaultBusinessId").as_string(), "");
}

TEST_F(PlatformUserActions, EditingShowsTheUserLocksThePhoneAndSendsTheChangesAndClearReturnsToANewUser)
{
    backend.on("GET", "/api/v1/users", ScriptedReply::json(200, R"({"success":true,"data":[]})"));
    backend.on("PUT", "/api/v1/users/k%2F1", ScriptedReply::json(200, R"({"success":true,"data":{"id":"k/1"}})"));
    auto c = open();
    User cashier = person(QStringLiteral("k/1"), QStringLiteral("CASHIER"), {QStringLiteral("biz-1")});
    // Stored with the country code, the number appears in the form without it: +923001110002
    // becomes 3001110002.
    cashier.phoneNo = QStringLiteral("+923001110002");
    cashier.status = QStringLiteral("01");
    cashier.shiftCode = QStringLiteral("01");
    c->updateUser(cashier);
    EXPECT_FALSE(c->isCreateMode.value());
    // The phone is fixed while editing, which goes with the edit making no phone check; clearing
    // the form unlocks it again.
    EXPECT_FALSE(c->phoneField.enabled.value());
    EXPECT_EQ(c->phoneField.text.value(), QStringLiteral("3001110002"));
    // Role and shift fields hold the stored codes, not the labels shown to the user.
    EXPECT_EQ(c->roleField.text.value(), QStringLiteral("CASHIER"));
    EXPECT_EQ(c->shiftField.text.value(), QStringLiteral("01"));

    // Only the shift is changed, yet the request must also carry the role: an edit sends unchanged
    // fields as well.
    c->shiftField.text.set(QStringLiteral("03"));
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(true));
    const auto puts = backend.requestsTo("PUT", "/api/v1/users/k%2F1");
    ASSERT_EQ(puts.size(), 1u);
    const auto sent = boost::json::parse(puts[0].body).as_object();
    EXPECT_EQ(sent.at("shiftCode").as_string(), "03");
    EXPECT_EQ(sent.at("role").as_string(), "CASHIER");
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/users/auth/check-phone").empty()) << "an edit checks no phone";
    EXPECT_EQ(dialogs->asked.back(), QStringLiteral("Employee Updated Successfully"));
    // A successful save has already left edit mode, which is why the user is opened again for the
    // next part.
    EXPECT_TRUE(c->isCreateMode.value());

    // Clear after a refused Save: every field is empty and none keeps its message.
    c->updateUser(cashier);
    // Emptying two required fields makes the save fail in the form itself, before any request.
    c->nameField.text.set(QString());
    c->shiftField.text.set(QString());
    EXPECT_EQ(testsupport::await(c->checkFromCollection()), std::optional<bool>(false));
    // Messages appear only on a later frame. Without this wait the form could be cleared before it
    // had any, and the checks after it would prove nothing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->nameField.error.value().isEmpty(); }));
    EXPECT_FALSE(c->shiftField.error.value().isEmpty());
    c->clearUserData();
    EXPECT_TRUE(c->phoneField.enabled.value());
    // Checks the five fields directly after clearing; the second loop repeats the check of the
    // messages once pending events have run.
    for (fw::FormField* f : {&c->nameField, &c->phoneField, &c->roleField, &c->statusField, &c->shiftField}) {
        EXPECT_TRUE(f->text.value().isEmpty()) << f->text.value().toStdString();
        EXPECT_TRUE(f->error.value().isEmpty()) << f->error.value().toStdString();
    }
    QCoreApplication::processEvents(); // nothing judged again after the frame brings a message back
    for (fw::FormField* f : {&c->nameField, &c->phoneField, &c->roleField, &c->statusField, &c->shiftField})
        EXPECT_TRUE(f->error.value().isEmpty()) << f->error.value().toStdString();
    // The one request is from the successful edit earlier in this test.
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/users/k%2F1").size(), 1u) << "the refused Save sent nothing";
}

} // namespace platform_user_actions_test

