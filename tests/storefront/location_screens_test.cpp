// The phone layout's location intro and permission-denied screens: what each answer of the
// platform leads to (the next screen, what is kept as the guest's address, what is said), the
// denied screen's tries, its ways out, and the guest address reaching the storefront.
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/location_service.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/location_screens/location_screens_feature.h"
#include "app/modules/location_screens/shared/controllers/location_screens_controllers.h"
#include "app/modules/option_selection/option_selection_feature.h"
#include "app/shell/feature.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <deque>

namespace location_screens_test {

using testsupport::ScriptedReply;
using P = GeoPermission;

// The platform's answers in the order asked, and whether a position is read.
struct ScriptedGeo final : GeoSource {
    // Used up from the front, one for each requestPermission. Once it is empty, every further
    // request is answered denied, so a test that only needs a refusal can leave it unset.
    std::deque<GeoPermission> answers;
    GeoPermission standing = GeoPermission::denied; // what a check without asking says
    // False makes currentPosition come back empty with "no fix" as its error. That is how a test
    // stages a permission that is granted and still leads to no position.
    bool fixes = true;
    bool settingsPage = true;
    int asked = 0;
    int settingsOpened = 0;
    // While set, the platform's question stays open until the test answers it here.
    std::optional<fw::Completion<GeoPermission>> held;

    bool isLocationServiceEnabled() override { return true; }
    GeoPermission checkPermission() override { return standing; }
    // Counts the question before anything can suspend. A test can therefore wait on asked to learn
    // that the request has reached the platform, even while held keeps its answer open.
    QCoro::Task<GeoPermission> requestPermission() override
    {
        ++asked;
        if (held) {
            // Copied into the coroutine's frame before the wait, so the suspended request does not
            // depend on the optional member staying set.
            const fw::Completion<GeoPermission> answer = *held;
            co_return co_await answer;
        }
        // front() on an empty deque is undefined, hence the check before reading and again before
        // popping.
        GeoPermission answer = answers.empty() ? GeoPermission::denied : answers.front();
        if (!answers.empty())
            answers.pop_front();
        co_return answer;
    }
    // Never suspends. The error text is written only for a caller that passed a pointer, and the
    // empty result alone already means that there is no position.
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString* error) override
    {
        std::optional<GeoCoordinates> out;
        if (fixes)
            out = GeoCoordinates{33.7210, 73.0560};
        else if (error)
            *error = QStringLiteral("no fix");
        co_return out;
    }
    bool canOpenAppSettings() const override { return settingsPage; }
    void openAppSettings() override { ++settingsOpened; }
    void openLocationSettings() override {}
};

// A reply with one result. The "locality" component is where the stored city is expected to come
// from; the full text is checked apart from it.
const char* kFound = R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"F-7 Markaz, Islamabad, Pakistan",
    "address_components":[{"long_name":"Islamabad","types":["locality"]},{"long_name":"Pakistan","types":["country"]}]}]}})";
// Still a successful call, only with an empty result list. It exercises a point without an
// address, not a failed request.
const char* kNothing = R"({"success":true,"data":{"status":"ZERO_RESULTS","results":[]}})";

// Sets up a guest on a fake back end: a store in a temporary directory, the API root turned to the
// test server, the routes of two features added by hand, and every toast message collected in
// place of being shown. The destructor undoes the process-wide parts, since they would otherwise
// carry over into the next test.
class LocationScreens : public testsupport::ScreenTest {
protected:
    LocationScreens()
    {
        // Only noted here, because a fatal assertion cannot stop a test from inside a constructor.
        // Tests that need the store begin with ASSERT_TRUE(boxOpen).
        boxOpen = testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata"));
        // Read before the rebind below, as the destructor needs the earlier base to put it back.
        m_root = UrlContants::V1_BASE();
        boxOpen = boxOpen && UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api"));
        remote::V1DioClient::instance().reset();
        for (const Feature& feature : {locationScreensFeature(), optionSelectionFeature()})
            for (const AppPages::PageRow& row : feature.routes())
                navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
        // An empty widget takes the place of the restaurant listing. The tests look only at which
        // route is on the stack, so the listing's own content and requests stay out of them.
        navigator().routes().add({Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, QStringLiteral("Restaurants"),
                                  [](const fw::RouteContext&) {
                                      auto* page = new QWidget;
                                      page->setObjectName(QStringLiteral("restaurantListingStandIn"));
                                      return page;
                                  }});
        // The callback captures this, so it must not outlive the fixture; the sink it replaces is
        // kept for the destructor. Only the kind and the last string are recorded, and the middle
        // string is dropped.
        m_previousSink = fw::setFeedbackSink(
            {[this](fw::ToastKind kind, const QString&, const QString& message) { toasts.emplace_back(kind, message); }, {}, {}});
        // An empty user and a cleared login flag make the customer a guest, which the checks on
        // the guest's address rely on.
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
    }
    ~LocationScreens() override
    {
        fw::setFeedbackSink(m_previousSink);
        // The rebind takes a root ending in "/api", while m_root is the versioned base read from
        // V1_BASE. Dropping its last three characters, the length of "/v1", gives the root back:
        // ".../api/v1" becomes ".../api".
        UrlContants::rebindFromApiRoot(m_root.chopped(3));
        remote::V1DioClient::instance().reset();
        // Runs in the destructor's body, so keys and dir still exist at this point; members are
        // destroyed only after the body has ended.
        HiveServiceProbe::reset();
    }
    // Route patterns from the bottom of the stack to the top, so {intro, denied} means the denied
    // screen lies over the intro. The const_cast is there only because navigator() is not const.
    QStringList stack() const
    {
        QStringList paths;
        for (const fw::RouteInfo& r : const_cast<LocationScreens*>(this)->navigator().stack())
            paths << r.pattern;
        return paths;
    }
    // The stored text as it is, empty when nothing is kept. The tests search it for pieces of its
    // JSON and do not parse it.
    QString storedGuestAddress() const { return AppSharedPreferences::getString(QStringLiteral("@selectedUserDeliveryArea")); }
    // Lets a press's work run to its end: the fake back end answers in real time.
    void settleUntil(const std::function<bool()>& done)
    {
        // A fatal failure in a helper returns from the helper alone. After a timeout the calling
        // test is marked failed but still runs on to its next line.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return done();
        }));
    }

    InMemorySecureStore keys;
    QTemporaryDir dir;
    QString m_root;
    bool boxOpen = false;
    fw::FeedbackSink m_previousSink;
    std::vector<std::pair<fw::ToastKind, QString>> toasts;
};

TEST_F(LocationScreens, TheIntrosContinueLeadsOnByThePlatformsAnswer)
{
    ASSERT_TRUE(boxOpen);
    struct Row {
        const char* name;
        GeoPermission answer;
        bool fixes;
        const char* geocode; // the proxy's reply; null: not asked
        QStringList stackAfter;
        bool stored;
        const char* toast; // empty: none
    };
    const QString intro = Routes::PATH_APP_LOCATION_INTRO;
    const QString denied = Routes::LOCATION_PERMISSION_DENIED_MOB;
    const QString choice = Routes::OPTION_SELECTION_MOB;
    // A stackAfter with one entry says that the intro is gone, so back cannot reach it. Two
    // entries say that the customer can still return to it.
    const Row rows[] = {
        {"granted and found: kept, the first choice with nothing behind", P::whileInUse, true, kFound, {choice}, true, ""},
        {"always counts as granted", P::always, true, kFound, {choice}, true, ""},
        {"granted, no address for the point: the first choice all the same", P::whileInUse, true, kNothing, {choice}, false,
         ""},
        {"refused: the denied screen over the intro", P::denied, true, nullptr, {intro, denied}, false, ""},
        {"refused for good", P::deniedForever, true, nullptr, {intro, denied}, false, ""},
        {"undecided", P::unableToDetermine, true, nullptr, {intro, denied}, false, ""},
        {"granted, the position fails: said, then the denied screen", P::whileInUse, false, nullptr, {intro, denied}, false,
         "Could not get location. Please try again."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture, so what an earlier row stored or said has to be cleared, or
        // it would count for this one.
        AppSharedPreferences::remove(QStringLiteral("@selectedUserDeliveryArea"));
        toasts.clear();
        auto geo = std::make_shared<ScriptedGeo>();
        geo->answers = {row.answer};
        geo->fixes = row.fixes;
        // Declared inside the loop, so each row's registration ends before the next row makes its
        // own.
        testsupport::Registered<GeoSource, ScriptedGeo> registered(geo);
        if (row.geocode)
            backend().on("GET", "/api/v1/geo/reverse-geocode", ScriptedReply::json(200, row.geocode));
        navigator().offAllNamed(intro);
        settle();
        click(QStringLiteral("locationIntroContinue"));
        // Waits for any change of the stack, not for the expected one. A wrong destination then
        // fails in the comparison below, which prints both stacks, and not as a bare timeout.
        settleUntil([&] { return stack() != QStringList{intro}; });
        EXPECT_EQ(stack(), row.stackAfter);
        if (row.stored) {
            EXPECT_TRUE(storedGuestAddress().contains(QStringLiteral("F-7 Markaz, Islamabad, Pakistan")));
            EXPECT_TRUE(storedGuestAddress().contains(QStringLiteral("\"city\":\"Islamabad\"")));
        } else {
            EXPECT_TRUE(storedGuestAddress().isEmpty());
        }
        // The pointer is never null in these rows. An empty text starts with its terminating zero,
        // which reads as false and selects the branch that expects silence.
        if (*row.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].first, fw::ToastKind::Error);
            EXPECT_EQ(toasts[0].second, QString::fromUtf8(row.toast));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
    }
}

TEST_F(LocationScreens, TheDeniedScreenTakesContinueAwayAfterTwoFailedTriesOrOneForGood)
{
    ASSERT_TRUE(boxOpen);
    struct Row {
        const char* name;
        std::vector<GeoPermission> answers; // one a press
        GeoPermission standing;
        bool fixes;
        std::vector<bool> offeredAfter; // whether Continue shows after each press
    };
    // The first and third rows give the same first answer, denied, and differ only in what
    // checkPermission says afterwards. With denied standing Continue survives the first press;
    // with deniedForever standing that one press takes it away.
    const Row rows[] = {
        {"a refusal leaves it, the second takes it", {P::denied, P::denied}, P::denied, true, {true, false}},
        {"denied for good takes it at once", {P::deniedForever}, P::deniedForever, true, {false}},
        {"a refusal the platform now keeps for good takes it", {P::denied}, P::deniedForever, true, {false}},
        {"a granted try without a position counts too, silently", {P::whileInUse, P::whileInUse}, P::whileInUse, false,
         {true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        auto geo = std::make_shared<ScriptedGeo>();
        geo->answers.assign(row.answers.begin(), row.answers.end());
        geo->standing = row.standing;
        geo->fixes = row.fixes;
        testsupport::Registered<GeoSource, ScriptedGeo> registered(geo);
        navigator().offAllNamed(Routes::LOCATION_PERMISSION_DENIED_MOB); // a new opening starts again
        settle();
        ASSERT_TRUE(find<QWidget>(QStringLiteral("locationDeniedRetry"))->isVisible());
        // Each row's list ends at its first false, so the loop never presses a Continue that is
        // already hidden.
        for (size_t i = 0; i < row.offeredAfter.size(); ++i) {
            const int before = geo->asked;
            click(QStringLiteral("locationDeniedContinue"));
            settleUntil([&] { return geo->asked == before + 1; });
            // asked goes up before the answer is returned, so reaching the count does not yet mean
            // that the screen has dealt with the answer. This extra round lets it do so before
            // visibility is read.
            settle();
            auto* retry = find<QWidget>(QStringLiteral("locationDeniedRetry"));
            ASSERT_TRUE(retry);
            EXPECT_EQ(retry->isVisible(), row.offeredAfter[i]) << "after press " << i + 1;
        }
        EXPECT_EQ(stack(), QStringList{Routes::LOCATION_PERMISSION_DENIED_MOB}) << "still on the screen";
        // Unlike the intro, which reports a failed position in a toast, this screen says nothing,
        // not even in the row where permission is granted without a position.
        EXPECT_TRUE(toasts.empty());
    }
    screenshot(QStringLiteral("location_denied_without_retry"));
}

TEST_F(LocationScreens, SettingsGoBackToTheIntroAndTheManualWayOpensTheListAlone)
{
    ASSERT_TRUE(boxOpen);
    // No answers are scripted, so the first press below falls back to denied and opens the denied
    // screen.
    auto geo = std::make_shared<ScriptedGeo>();
    testsupport::Registered<GeoSource, ScriptedGeo> registered(geo);
    navigator().offAllNamed(Routes::PATH_APP_LOCATION_INTRO);
    settle();
    screenshot(QStringLiteral("location_intro_light"));
    click(QStringLiteral("locationIntroContinue"));
    settleUntil([&] { return stack().size() == 2; });
    screenshot(QStringLiteral("location_denied_light"));
    click(QStringLiteral("locationDeniedSettings"));
    settle();
    EXPECT_EQ(geo->settingsOpened, 1);
    EXPECT_EQ(stack(), QStringList{Routes::PATH_APP_LOCATION_INTRO}) << "back on the intro";
    // Its Continue asks again.
    geo->answers = {P::denied};
    click(QStringLiteral("locationIntroContinue"));
    settleUntil([&] { return stack().size() == 2; });
    // One request for each press of the intro's Continue. Opening the settings page and coming
    // back must not ask by itself.
    EXPECT_EQ(geo->asked, 2);
    click(QStringLiteral("locationDeniedManual"));
    settle();
    EXPECT_EQ(stack(), QStringList{Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB});
    EXPECT_TRUE(storedGuestAddress().isEmpty());

    // Where the platform has no settings page (the desktop) the screen does not offer one.
    geo->settingsPage = false;
    // Opened anew after settingsPage was turned off, so the screen is built under the changed
    // platform.
    navigator().offAllNamed(Routes::LOCATION_PERMISSION_DENIED_MOB);
    settle();
    // Collects every match, since the button may be hidden or not built at all. none_of is true
    // for an empty list, so both ways of not offering it pass.
    const auto settingsShown = window()->findChildren<QWidget*>(QStringLiteral("locationDeniedSettings"));
    EXPECT_TRUE(std::none_of(settingsShown.begin(), settingsShown.end(), [](QWidget* w) { return w->isVisible(); }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("locationDeniedManual"))->isVisible());
    applyAppTheme(true, true);
    navigator().offAllNamed(Routes::PATH_APP_LOCATION_INTRO);
    settle();
    screenshot(QStringLiteral("location_intro_dark"));
    navigator().toNamed(Routes::LOCATION_PERMISSION_DENIED_MOB);
    settle();
    screenshot(QStringLiteral("location_denied_dark"));
    // The fixture's destructor does not touch the theme, so the test itself puts the light one
    // back.
    applyAppTheme(true, false);
}

TEST_F(LocationScreens, AScreenLeftWhileThePlatformAsksDoesNothingWithTheAnswer)
{
    ASSERT_TRUE(boxOpen);
    // The geocoder would succeed, so a screen that wrongly acted on the late grant would leave a
    // stored address behind. Without this reply the test could pass merely because the lookup
    // failed.
    backend().on("GET", "/api/v1/geo/reverse-geocode", ScriptedReply::json(200, kFound));
    const QString listing = Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;
    const struct {
        QString path;
        QString button;
    } screens[] = {{Routes::PATH_APP_LOCATION_INTRO, QStringLiteral("locationIntroContinue")},
                   {Routes::LOCATION_PERMISSION_DENIED_MOB, QStringLiteral("locationDeniedContinue")}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.path.toStdString());
        AppSharedPreferences::remove(QStringLiteral("@selectedUserDeliveryArea"));
        toasts.clear();
        fw::Completer<GeoPermission> answer;
        auto geo = std::make_shared<ScriptedGeo>();
        geo->held = answer.completion();
        testsupport::Registered<GeoSource, ScriptedGeo> registered(geo);
        navigator().offAllNamed(screen.path);
        settle();
        click(screen.button);
        // Leaving has to happen while the request is suspended on held. Moving on before asked
        // reaches 1 could mean that the platform was never asked.
        settleUntil([&] { return geo->asked == 1; });
        // The customer goes on by hand before the platform answers; a grant then must neither
        // keep an address nor take the customer anywhere.
        navigator().offAllNamed(listing);
        settle();
        answer.complete(P::whileInUse);
        // Nothing is expected to happen, so there is no event to wait for. Two rounds give a
        // resumed request room to do something wrong before the checks.
        settle();
        settle();
        EXPECT_EQ(stack(), QStringList{listing});
        EXPECT_TRUE(storedGuestAddress().isEmpty());
        EXPECT_TRUE(toasts.empty());
    }
}

TEST_F(LocationScreens, TheGuestAddressReachesARunningStorefrontAndOneStartedLater)
{
    ASSERT_TRUE(boxOpen);
    ShippingAddress found = ShippingAddress::empty();
    found.id = QStringLiteral("tmp-1");
    found.address = QStringLiteral("F-7 Markaz, Islamabad");
    found.latitude = QStringLiteral("33.721");
    found.longitude = QStringLiteral("73.056");

    // Without a storefront nothing is started for it: the address is only kept.
    location_screens::saveGuestAddress(found);
    // Has to come before CustomBaseController::instance() is called below, as from then on this
    // test has a storefront and could no longer show that saving did not start one.
    EXPECT_FALSE(fw::Registry::instance().isRegistered<CustomBaseController>());
    EXPECT_TRUE(storedGuestAddress().contains(QStringLiteral("F-7 Markaz, Islamabad")));
    // A storefront started later reads it back as the guest's chosen address.
    auto later = CustomBaseController::instance()->shippingAddressController();
    EXPECT_EQ(later->selectedShippingAddress.value().address, found.address);

    // A storefront already running shows a new one at once.
    found.address = QStringLiteral("Blue Area, Islamabad");
    // later is still the controller fetched before this save, so the check below shows the running
    // object being updated, not a new one reading the store.
    location_screens::saveGuestAddress(found);
    EXPECT_EQ(later->selectedShippingAddress.value().address, QStringLiteral("Blue Area, Islamabad"));
    EXPECT_TRUE(storedGuestAddress().contains(QStringLiteral("Blue Area, Islamabad")));
}

// The first-run choice on its brand-coloured page: each of the two cards stands out from the page
// around it (its own fill, not the page's), so the whole tappable card is seen, in both themes.
TEST_F(LocationScreens, TheFirstRunChoicesCardsStandOutFromTheirBrandColouredPage)
{
    window()->setFixedSize(390, 844);
    // Runs however the test ends, including the early return of a failed ASSERT_NE, so neither the
    // phone size nor the dark theme stays behind.
    const auto restore = qScopeGuard([this] {
        window()->setFixedSize(kWindowSize);
        applyAppTheme(true, false);
    });
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        applyAppTheme(true, dark);
        navigator().offAllNamed(Routes::OPTION_SELECTION_MOB);
        settle();
        const QImage shot = window()->grab().toImage();
        // Points are in the widget's logical units, while the grabbed image is in device pixels.
        // At a ratio of 2 the point (100, 50) is read from pixel (200, 100).
        const auto at = [&](QPoint p) { return shot.pixelColor(p * shot.devicePixelRatio()); };
        for (const char* name : {"optionOrderFood", "optionPartnerWithUs"}) {
            SCOPED_TRACE(name);
            QWidget* card = window()->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(card, nullptr);
            const QRect box(card->mapTo(window(), QPoint(0, 0)), card->size());
            // Inside the card by its right edge (clear of its tile and texts), and the page just
            // above it.
            const QColor fill = at(QPoint(box.right() - 12, box.center().y()));
            const QColor page = at(QPoint(box.center().x(), box.top() - 4));
            // Sum of the differences in red, green and blue, from 0 to 765. It must exceed 30:
            // white on a page of (245, 245, 245) gives exactly 30 and fails.
            const int distance = std::abs(fill.red() - page.red()) + std::abs(fill.green() - page.green())
                                 + std::abs(fill.blue() - page.blue());
            EXPECT_GT(distance, 30) << "the card's fill " << fill.name().toStdString() << " on the page's "
                                    << page.name().toStdString();
        }
        screenshot(dark ? QStringLiteral("option_selection_phone_dark") : QStringLiteral("option_selection_phone_light"));
    }
}

} // namespace location_screens_test
