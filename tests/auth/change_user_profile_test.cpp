/*
 * Drives the business-profile controller end to end: it fetches the user's businesses over HTTP
 * from a scripted back end, filters and selects among them, and switches the default business. A
 * test first arranges what the session holds, then loads the list, and only then selects or
 * switches, because the rows handed to the controller are looked up in what it loaded. Results are
 * read from several sides at once: the controller's observable values, the requests the back end
 * recorded, the stored default business, the route stack and the toasts. Delayed replies hold a
 * fetch or a save open, so that a second call can be made while the first still runs.
 */
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/auth_middleware.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "auth/auth_fixture.h"
#include "support/fake_session_view.h"
#include "framework/async.h"
#include "app/core/session/business_context.h"

namespace {

using authtest::AuthFixture;

// The rows come in neither date order, so a list shown as received would fail: by createdDate the
// order is b-new (2026), b-off (2025), b-old (2024). Status "01" can be switched to, while "02" is
// refused as inactive but still listed.
const char* const kMyBusinesses = R"({"data":[
    {"id":"b-old","name":"Harbour Grill","status":"01","createdDate":"2024-01-10T09:00:00Z"},
    {"id":"b-new","name":"Saffron House","status":"01","createdDate":"2026-05-02T09:00:00Z"},
    {"id":"b-off","name":"Old Mill Cafe","status":"02","createdDate":"2025-03-15T09:00:00Z"}]})";

class ChangeProfile : public AuthFixture {
protected:
    // The base set-up has to come first: it opens the box and installs the session that signedIn
    // then writes the user to. Tests that need another role or a slower or failing reply set it
    // again over these defaults.
    void SetUp() override
    {
        AuthFixture::SetUp();
        signedIn(QStringLiteral("usr-1"));
        backend.on("GET", "/api/v1/users/my-businesses", testsupport::ScriptedReply::json(200, kMyBusinesses));
        backend.on("PUT", "/api/v1/users/usr-1", testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1"}})"));
    }
    // Keeps the list's order, so comparing the result checks the sorting as well as the content.
    static QStringList idsOf(const fw::RxList<Business>& list)
    {
        QStringList out;
        for (const Business& b : list)
            out << b.id;
        return out;
    }
    // Searches the full list and not the shown rows, so a business hidden by a filter is still
    // found. An unknown id marks the test as failed but does not stop it: the caller goes on with
    // an empty business.
    Business loaded(const char* id) const
    {
        for (const Business& b : controller->profiles)
            if (b.id == QLatin1String(id))
                return b;
        ADD_FAILURE() << "not loaded: " << id;
        return Business::empty(BusinessConfigDefaults::builtIn());
    }
    // A failed assertion here leaves only this helper; the test that called it carries on and
    // reports its own failures too.
    void load() { ASSERT_TRUE(testsupport::await(controller->fetchDataFromServer())); }

    // Built with the fixture object, before SetUp runs, and given the scripted dialogs, which the
    // base class has already created by then.
    std::shared_ptr<ChangeUserProfileController> controller = std::make_shared<ChangeUserProfileController>(dialogs);
};

TEST_F(ChangeProfile, ListsNewestFirstSelectsTheStoredDefaultAndKeepsTheList)
{
    Business current = Business::empty(BusinessConfigDefaults::builtIn());
    current.id = QStringLiteral("b-old");
    SharedPrefQuery::setBusinessAsDefault(current);
    // Loading is already true before any fetch has started, so a page opened early does not pass
    // for one with an empty list.
    EXPECT_TRUE(controller->isLoading.value());
    load();
    EXPECT_FALSE(controller->isLoading.value());
    EXPECT_EQ(idsOf(controller->profiles), (QStringList{"b-new", "b-off", "b-old"}));
    EXPECT_EQ(idsOf(controller->shownProfiles), idsOf(controller->profiles));
    EXPECT_EQ(controller->selectedProfileId.value(), QStringLiteral("b-old"));
    EXPECT_EQ(BusinessContext::storedBusinessesOfUser().size(), 3u);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ChangeProfile, ASystemAdministratorListsEveryBusinessOfThePlatform)
{
    auto view = std::make_shared<testsupport::FakeSessionView>();
    // Signing in again replaces the OWNER record from SetUp, and the fake view carries the same
    // user, so both sources agree on the role.
    view->user = signedIn(QStringLiteral("usr-1"), QStringLiteral("SYSTEM_ADMIN"));
    fw::Registry::instance().put<SessionView>(view);
    // Both addresses answer with the same rows, so the resulting list can't tell which was asked;
    // the recorded requests do.
    backend.on("GET", "/api/v1/businesses", testsupport::ScriptedReply::json(200, kMyBusinesses));
    load();
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/users/my-businesses").empty());
    EXPECT_FALSE(backend.requestsTo("GET", "/api/v1/businesses").empty());
    EXPECT_EQ(idsOf(controller->profiles), (QStringList{"b-new", "b-off", "b-old"}));
    // Stored like anyone's fetched list, newest first, in the box and in the session.
    QStringList stored;
    for (const Business& b : BusinessContext::storedBusinessesOfUser())
        stored << b.id;
    EXPECT_EQ(stored, (QStringList{"b-new", "b-off", "b-old"}));
    EXPECT_EQ(idsOf(BusinessContext::instance().businessesAgainstUser), stored);
    // So a page that needs a business, opened before he chose one, takes him to the newest active
    // business of the list, as it does anyone with businesses.
    const std::optional<fw::Redirect> landing =
        AuthMiddleware(QStringLiteral("SomeBusinessView"), true, true).redirect(QStringLiteral("/some/business/page"));
    ASSERT_TRUE(landing.has_value());
    EXPECT_EQ(landing->path, AuthMiddleware::businessLanding());
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-new"));
}

TEST_F(ChangeProfile, AFailedFetchIsShownAndKeepsTheListAndASecondFetchMeanwhileIsIgnored)
{
    load();
    testsupport::ScriptedReply failing =
        testsupport::ScriptedReply::json(503, R"({"error":{"code":"SERVICE_DOWN","message":"Businesses are unavailable."}})");
    // The delay keeps the first fetch waiting for its reply while the second is started; the
    // second is then ready at once, without the event loop running.
    failing.delay = std::chrono::milliseconds(200);
    backend.on("GET", "/api/v1/users/my-businesses", failing);
    backend.clearRequests();
    auto first = fw::SharedTask<void>(controller->fetchDataFromServer());
    auto second = fw::SharedTask<void>(controller->fetchDataFromServer());
    EXPECT_TRUE(second.isReady());
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isReady(); }));
    // Counted over every address since clearRequests, so a stray call elsewhere would show here
    // too. The later load brings the total to 2, which proves the guard is released after a
    // failure.
    EXPECT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Businesses are unavailable.")});
    EXPECT_EQ(idsOf(controller->profiles), (QStringList{"b-new", "b-off", "b-old"})) << "a failure is not an empty list";
    EXPECT_FALSE(controller->isLoading.value());
    load();
    EXPECT_EQ(backend.requests().size(), 2u) << "the next fetch runs again";
}

TEST_F(ChangeProfile, SearchIsACaseInsensitiveContainsOnTheName)
{
    load();
    const struct {
        const char* text;
        QStringList shown;
    } rows[] = {{"", {"b-new", "b-off", "b-old"}},
                {"HOUSE", {"b-new"}},
                {"o", {"b-new", "b-off", "b-old"}},
                {"mill c", {"b-off"}},
                {"pizza", {}}};
    // "o" finds "Old Mill Cafe" only through its capital O, and "mill c" matches across the space
    // between two words. Empty text shows every row, and "pizza" leaves none.
    for (const auto& row : rows) {
        controller->filterList(QString::fromLatin1(row.text));
        EXPECT_EQ(idsOf(controller->shownProfiles), row.shown) << row.text;
    }
    // Choosing a row clears the search text but leaves the shown rows; a refetch shows them all.
    controller->searchController.text.set(QStringLiteral("mill"));
    controller->filterList(QStringLiteral("mill"));
    controller->updateRecord(loaded("b-off"));
    EXPECT_EQ(controller->searchController.text.value(), QString());
    EXPECT_EQ(idsOf(controller->shownProfiles), QStringList{"b-off"});
    EXPECT_EQ(controller->selectedProfileId.value(), QStringLiteral("b-off"));
}

TEST_F(ChangeProfile, ASwitchSelectsThenMarksItselfThenSavesThenMovesOn)
{
    load();
    (void)navigator.offAllNamed(QStringLiteral("/home"));
    QStringList steps;
    auto selection = controller->selectedProfileId.subscribe([&](const QString& id) { steps << QStringLiteral("select ") + id; });
    auto switching =
        controller->isSwitching.subscribe([&](bool on) { steps << (on ? QStringLiteral("switching") : QStringLiteral("done")); });
    // Notes at the moment of the route event whether the save had already reached the back end,
    // which the final state could not show. Other routes are skipped.
    auto moves = navigator.observe([&](const fw::RouteEvent& e) {
        if (e.route.name != QLatin1String("/dashboard"))
            return;
        const bool saved = !backend.requestsTo("PUT", "/api/v1/users/usr-1").empty();
        steps << QStringLiteral("route ") + e.route.name
                + (saved ? QStringLiteral(" after save") : QStringLiteral(" before save"));
    });
    ASSERT_TRUE(testsupport::await(controller->switchProfileFromItem(loaded("b-new"), false)));
    settle();

    EXPECT_EQ(steps, (QStringList{"select b-new", "switching", "route /dashboard after save", "done"}))
        << steps.join(u',').toStdString();
    const auto put = backend.requestsTo("PUT", "/api/v1/users/usr-1");
    ASSERT_EQ(put.size(), 1u);
    // The whole body is compared, so an extra field in the update would fail as well as a missing
    // one.
    EXPECT_EQ(bodyOf(put[0]), (boost::json::object{{"defaultProfileType", "business"}, {"defaultBusinessId", "b-new"}}));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-new"));
    EXPECT_EQ(stackText(), QStringLiteral("/dashboard")) << "every earlier route removed";
    EXPECT_EQ(loaderShown, 1);
    EXPECT_GE(loaderHidden, 1);
}

TEST_F(ChangeProfile, OnTheBusinessDashboardTheSwitchReloadsItInPlace)
{
    load();
    (void)navigator.offAllNamed(QStringLiteral("/dashboard"));
    ASSERT_TRUE(testsupport::await(controller->switchProfileFromItem(loaded("b-new"), false)));
    settle();
    // The stack reads "/dashboard" whether the page was kept or opened anew; only refreshScreen
    // raises this counter, so 1 means the existing page was reloaded.
    EXPECT_EQ(dashboardReloads, 1);
    EXPECT_EQ(stackText(), QStringLiteral("/dashboard"));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-new"));
}

TEST_F(ChangeProfile, WithTheSuccessDialogItsButtonMovesOn)
{
    load();
    (void)navigator.offAllNamed(QStringLiteral("/home"));
    // Choosing a row only selects it; handleDefaultSelection then switches to whatever is selected
    // and shows the success dialog, which the script answers as pressed.
    controller->updateRecord(loaded("b-new"));
    ASSERT_TRUE(testsupport::await(controller->handleDefaultSelection()));
    settle();
    EXPECT_EQ(dialogs->shown, QStringList{QStringLiteral("success: Profile change successfully")});
    EXPECT_EQ(stackText(), QStringLiteral("/dashboard"));
    EXPECT_FALSE(controller->isSwitching.value());
}

TEST_F(ChangeProfile, InactiveOrMissingSelectionsAndASwitchWhileOneRunsChangeNothing)
{
    Business current = Business::empty(BusinessConfigDefaults::builtIn());
    current.id = QStringLiteral("b-old");
    SharedPrefQuery::setBusinessAsDefault(current);
    load();
    (void)navigator.offAllNamed(QStringLiteral("/home"));
    const QString refused = TranslationKeys::textBusinessInactiveCannotSelect();

    // An id without a row in the list ends the call silently, unlike an inactive business, which
    // brings a toast.
    controller->selectedProfileId.set(QStringLiteral("usr-1")); // the user's own profile: no row
    ASSERT_TRUE(testsupport::await(controller->handleDefaultSelection()));
    EXPECT_TRUE(toasts.empty());

    controller->updateRecord(loaded("b-off"));
    ASSERT_TRUE(testsupport::await(controller->handleDefaultSelection()));
    ASSERT_TRUE(testsupport::await(controller->switchProfileFromItem(loaded("b-off"), false)));
    // One refusal from each way in: the selected row and the row passed directly.
    EXPECT_EQ(toastTexts(), (QStringList{refused, refused}));
    EXPECT_FALSE(controller->isSwitching.value());

    // A tap while a switch runs.
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1"}})");
    slow.delay = std::chrono::milliseconds(200);
    backend.on("PUT", "/api/v1/users/usr-1", slow);
    auto running = fw::SharedTask<void>(controller->switchProfileFromItem(loaded("b-new"), false));
    // The second tap has to wait for this flag, so that it falls inside the running switch, whose
    // save is held for 200 ms.
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->isSwitching.value(); }));
    ASSERT_TRUE(testsupport::await(controller->switchProfileFromItem(loaded("b-old"), false)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return running.isReady(); }));
    settle();
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/users/usr-1").size(), 1u);
    // Had the tap on b-old gone through, there would be a second PUT and b-old could be the
    // default.
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-new"));
    EXPECT_EQ(controller->selectedProfileId.value(), QStringLiteral("b-new"));

    // Two taps within one frame: the first switch runs, the second changes nothing.
    backend.clearRequests();
    // Here nothing waits for isSwitching between the two calls. The targets are swapped against
    // the case above: the default is b-new now, so ending on b-old proves that the first call took
    // effect and the second did not.
    auto first = fw::SharedTask<void>(controller->switchProfileFromItem(loaded("b-old"), false));
    auto second = fw::SharedTask<void>(controller->switchProfileFromItem(loaded("b-new"), false));
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isReady() && second.isReady(); }));
    settle();
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/users/usr-1").size(), 1u);
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b-old"));
    EXPECT_EQ(controller->selectedProfileId.value(), QStringLiteral("b-old"));
}

} // namespace
