// The main area selection's controller over a real settings box: the choices kept read back into
// the fields, what each choice clears, Continue and Back with and without the back button (what
// is kept in the box, whether the dashboard opens, what is said), and the cities and sub areas
// its source offers.
#include "app/core/constants/translation_keys.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/modules/select_main_area/controllers/select_main_area_controller.h"
#include "app/core/session/session.h"
#include "core/session_fixture.h"
#include "framework/completer.h"

#include <QtWidgets/QWidget>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace select_main_area_test {

struct ListedAreas final : MainAreaSource {
    std::vector<DropDown> cityList{{QStringLiteral("LHE"), QStringLiteral("Lahore")},
                                   {QStringLiteral("KHI"), QStringLiteral("Karachi")}};
    QString failure;
    QStringList subAreasAskedFor;
    int subAreasAnswered = 0;
    // Lists held back, as a slow back end would, until release() lets every one waiting go.
    struct Hold {
        std::vector<std::shared_ptr<fw::Completer<bool>>> waiting;
        fw::Completion<bool> wait()
        {
            waiting.push_back(std::make_shared<fw::Completer<bool>>());
            return waiting.back()->completion();
        }
        void release()
        {
            for (const auto& w : std::exchange(waiting, {}))
                w->complete(true);
        }
        // Lets the list asked for last go first, as a back end answering out of order would.
        void releaseNewest()
        {
            waiting.back()->complete(true);
            waiting.pop_back();
        }
    };
    // When set, every list waits for the hold's release.
    std::shared_ptr<Hold> hold;
    QCoro::Task<MainAreaOptions> cities() override
    {
        if (hold)
            co_await hold->wait();
        co_return MainAreaOptions{failure.isEmpty() ? cityList : std::vector<DropDown>{}, failure};
    }
    QCoro::Task<MainAreaOptions> subAreas(DropDown city) override
    {
        subAreasAskedFor << city.id;
        if (hold)
            co_await hold->wait();
        ++subAreasAnswered;
        co_return MainAreaOptions{{{city.id + QStringLiteral("-1"), city.label + QStringLiteral(" North")}}, QString()};
    }
};

const DropDown kLahore{QStringLiteral("LHE"), QStringLiteral("Lahore")};
const DropDown kKarachi{QStringLiteral("KHI"), QStringLiteral("Karachi")};
const DropDown kFiveKm{QStringLiteral("005"), QStringLiteral("5 kilometers")};
const DropDown kGulberg{QStringLiteral("LHE-GUL"), QStringLiteral("Gulberg")};

QStringList labelsOf(const std::vector<DropDown>& list)
{
    QStringList out;
    for (const DropDown& d : list)
        out << d.label;
    return out;
}

class SelectMainAreaTest : public sessiontest::SessionOverBox {
protected:
    std::shared_ptr<SelectMainAreaController> open(bool showBackButton, bool awaitCities = true)
    {
        auto c = std::make_shared<SelectMainAreaController>(source, showBackButton);
        c->openCustomerDashboard = [this] { ++dashboards; };
        views.push_back(std::make_unique<QWidget>());
        c->attachView(views.back().get());
        views.back()->show();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->isReady(); }));
        // The cities (and any sub areas a restored main area asked for) arrive after the ready hook.
        if (awaitCities)
            testsupport::waitUntil([&] { return !c->cityOptions.value().empty() || !c->optionsError.value().isEmpty(); });
        return c;
    }
    static QString storedId(const QString& key) { return SelectMainAreaController::storedChoice(key).id; }
    static void store(const QString& key, const DropDown& d) { app_prefs::putObject(key, d, [](const DropDown& x) { return x.toMap(); }); }

    std::shared_ptr<ListedAreas> source = std::make_shared<ListedAreas>();
    std::vector<std::unique_ptr<QWidget>> views;
    int dashboards = 0;
};

TEST_F(SelectMainAreaTest, StoredChoicesComeBackIntoTheFieldsAndUnreadableOnesReadAsNone)
{
    {
        auto c = open(false);
        EXPECT_EQ(c->cityField.text.value(), QString());
        EXPECT_TRUE(c->mainAreaOptions.value().empty()); // nothing to offer until a city is chosen
        EXPECT_EQ(labelsOf(c->cityOptions.value()), (QStringList{QStringLiteral("Lahore"), QStringLiteral("Karachi")}));
    }
    store(SelectMainAreaController::kSelectedCityKey, kLahore);
    store(SelectMainAreaController::kSelectedMainAreaKey, kFiveKm);
    store(SelectMainAreaController::kSelectedSubAreaKey, kGulberg);
    {
        auto c = open(false);
        EXPECT_EQ(c->cityField.text.value(), QStringLiteral("Lahore"));
        EXPECT_EQ(c->mainAreaField.text.value(), QStringLiteral("5 kilometers"));
        EXPECT_EQ(c->subAreaField.text.value(), QStringLiteral("Gulberg"));
        ASSERT_EQ(c->mainAreaOptions.value().size(), 15u);
        EXPECT_EQ(c->mainAreaOptions.value().front().label, QStringLiteral("1 kilometer"));
        EXPECT_EQ(c->mainAreaOptions.value().back().label, QStringLiteral("15 kilometers"));
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->subAreaOptions.value().size() == 1; }));
        EXPECT_EQ(c->subAreaOptions.value().front().label, QStringLiteral("Lahore North"));
    }
    const char* unreadable[] = {"", "not json", "[1,2]", "\"Lahore\"", "{\"id\":5}"};
    for (const char* text : unreadable) {
        AppSharedPreferences::putString(SelectMainAreaController::kSelectedCityKey, QString::fromLatin1(text));
        EXPECT_EQ(storedId(SelectMainAreaController::kSelectedCityKey), QString()) << text;
    }
}

TEST_F(SelectMainAreaTest, ChoosingAnotherCityClearsTheAreasAndTheSameCityClearsNothing)
{
    auto c = open(true);
    c->handleCitySelection(kLahore);
    c->handleMainAreaSelection(kFiveKm);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->subAreaOptions.value().empty(); }));
    c->handleSubAreaSelection(kGulberg);

    c->handleCitySelection(kLahore);
    EXPECT_EQ(c->mainAreaField.text.value(), QStringLiteral("5 kilometers"));
    EXPECT_EQ(c->subAreaField.text.value(), QStringLiteral("Gulberg"));
    EXPECT_FALSE(c->subAreaOptions.value().empty());
    EXPECT_EQ(c->mainAreaOptions.value().size(), 15u);

    c->handleCitySelection(kKarachi);
    EXPECT_EQ(c->cityField.text.value(), QStringLiteral("Karachi"));
    EXPECT_EQ(c->mainAreaField.text.value(), QString());
    EXPECT_EQ(c->subAreaField.text.value(), QString());
    EXPECT_TRUE(c->subAreaOptions.value().empty());
    EXPECT_EQ(c->mainAreaOptions.value().size(), 15u);

    // Choosing the distance offers the new city's sub areas.
    c->handleMainAreaSelection(kFiveKm);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->subAreaOptions.value().empty(); }));
    EXPECT_EQ(c->subAreaOptions.value().front().label, QStringLiteral("Karachi North"));
}

TEST_F(SelectMainAreaTest, ContinueAndBackKeepTheChoicesOnlyWhenAllThreeAreMade)
{
    struct Case {
        const char* name;
        bool showBackButton;
        bool back; // Back instead of Continue
        bool chooseSubArea;
        const char* toast;
        int dashboards;
        bool stored;
    };
    const Case cases[] = {
        {"Continue with all three: kept, dashboard", false, false, true, "", 1, true},
        {"Continue without a sub area: said, nothing kept", false, false, false, "Please input and then proceed", 0, false},
        {"Back with the back button: nothing kept, nothing said", true, true, true, "", 0, false},
        {"Back without it, all chosen: kept, dashboard", false, true, true, "", 1, true},
        {"Back without it, a choice missing: said, nothing kept", false, true, false,
         "Please select areas and then proceed", 0, false},
    };
    for (const Case& row : cases) {
        for (const QString& key : {SelectMainAreaController::kSelectedCityKey, SelectMainAreaController::kSelectedMainAreaKey,
                                   SelectMainAreaController::kSelectedSubAreaKey})
            AppSharedPreferences::remove(key);
        toasts.clear();
        dashboards = 0;
        auto c = open(row.showBackButton);
        c->handleCitySelection(kLahore);
        c->handleMainAreaSelection(kFiveKm);
        if (row.chooseSubArea)
            c->handleSubAreaSelection(kGulberg);
        if (row.back)
            testsupport::await(c->handleBackClicked());
        else
            testsupport::await(c->handleNextClick());
        // The Continue refusal is the translation table's text for its key.
        const QString expected = QString::fromLatin1(row.toast) == QLatin1String("Please input and then proceed")
                                     ? TranslationKeys::input_and_then_proceed()
                                     : QString::fromLatin1(row.toast);
        EXPECT_EQ(toastTexts(fw::ToastKind::Error).join(u'|'), expected) << row.name;
        EXPECT_EQ(dashboards, row.dashboards) << row.name;
        EXPECT_EQ(storedId(SelectMainAreaController::kSelectedCityKey), row.stored ? QStringLiteral("LHE") : QString()) << row.name;
        EXPECT_EQ(storedId(SelectMainAreaController::kSelectedMainAreaKey), row.stored ? QStringLiteral("005") : QString())
            << row.name;
        EXPECT_EQ(storedId(SelectMainAreaController::kSelectedSubAreaKey), row.stored ? QStringLiteral("LHE-GUL") : QString())
            << row.name;
        if (row.stored) {
            // Kept as the choice's own map, and the screen emptied before the dashboard.
            const auto kept = prefs_json::parseObject(AppSharedPreferences::getString(SelectMainAreaController::kSelectedSubAreaKey));
            ASSERT_TRUE(kept.has_value()) << row.name;
            EXPECT_EQ(kept->at("label").as_string(), "Gulberg") << row.name;
            EXPECT_EQ(c->cityField.text.value(), QString()) << row.name;
            EXPECT_EQ(c->selectedCity().id, QString()) << row.name;
        }
    }
}

TEST_F(SelectMainAreaTest, AListStillBeingReadOffersNothingUntilItArrivesAndAnotherCityEndsTheWaitForTheFirstsAreas)
{
    source->hold = std::make_shared<ListedAreas::Hold>();
    auto c = open(true, false);
    EXPECT_TRUE(c->cityOptions.value().empty());
    EXPECT_TRUE(c->optionsError.value().isEmpty());
    source->hold->release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->cityOptions.value().empty(); }));
    EXPECT_EQ(labelsOf(c->cityOptions.value()), (QStringList{QStringLiteral("Lahore"), QStringLiteral("Karachi")}));

    c->handleCitySelection(kLahore);
    c->handleMainAreaSelection(kFiveKm);
    // Lahore's areas no longer apply once Karachi is chosen: Karachi's list comes first and
    // Lahore's late one lands on nothing.
    c->handleCitySelection(kKarachi);
    c->handleMainAreaSelection(kFiveKm);
    EXPECT_EQ(source->subAreasAskedFor, (QStringList{QStringLiteral("LHE"), QStringLiteral("KHI")}));
    EXPECT_TRUE(c->subAreaOptions.value().empty());
    source->hold->releaseNewest();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->subAreaOptions.value().empty(); }));
    source->hold->release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return source->subAreasAnswered == 2; }));
    ASSERT_EQ(c->subAreaOptions.value().size(), 1u);
    EXPECT_EQ(c->subAreaOptions.value().front().label, QStringLiteral("Karachi North"));
}

TEST_F(SelectMainAreaTest, CitiesThatCannotBeReadAreSaidAndNothingIsOffered)
{
    source->failure = QStringLiteral("Please sign in to continue");
    auto c = open(false);
    EXPECT_EQ(c->optionsError.value(), QStringLiteral("Please sign in to continue"));
    EXPECT_TRUE(c->cityOptions.value().empty());
}

TEST_F(SelectMainAreaTest, TheBackEndsListsGiveTheCitiesOfEveryCountryAndACitysAreas)
{
    using testsupport::ScriptedReply;
    backend.on("GET", "/api/v1/geography/countries",
               ScriptedReply::json(200, R"({"data":[{"id":"PK","iso2":"PK","name":"Pakistan"},{"id":"AE","iso2":"AE","name":"UAE"}]})"));
    backend.on("GET", "/api/v1/geography/cities?countryCode=PK",
               ScriptedReply::json(200, R"({"data":[{"id":"LHE","code":"LHE","name":"Lahore"}]})"));
    backend.on("GET", "/api/v1/geography/cities?countryCode=AE",
               ScriptedReply::json(200, R"({"data":[{"id":"DXB","code":"DXB","name":"Dubai"}]})"));
    backend.on("GET", "/api/v1/geography/areas?cityCode=LHE",
               ScriptedReply::json(200, R"({"data":[{"id":"LHE-GUL","code":"LHE-GUL","name":"Gulberg"}]})"));
    auto geography = makeGeographyMainAreaSource();

    // The screen needs no sign-in: a guest's list is asked for too, and the back end's refusal
    // is said (in the refusal's own text), never as no cities.
    Session::userLoginInState().set(false);
    backend.on("GET", "/api/v1/geography/countries", ScriptedReply::json(403, R"({"message":"Sign-in required here"})"));
    const MainAreaOptions guest = testsupport::await(geography->cities()).value();
    EXPECT_TRUE(guest.options.empty());
    EXPECT_EQ(guest.error, QStringLiteral("You do not have permission to perform this action."));
    ASSERT_EQ(backend.requests().size(), 1u);

    backend.on("GET", "/api/v1/geography/countries",
               ScriptedReply::json(200, R"({"data":[{"id":"PK","iso2":"PK","name":"Pakistan"},{"id":"AE","iso2":"AE","name":"UAE"}]})"));
    Session::userLoginInState().set(true);
    const MainAreaOptions cities = testsupport::await(geography->cities()).value();
    EXPECT_EQ(cities.error, QString());
    ASSERT_EQ(cities.options.size(), 2u);
    EXPECT_EQ(cities.options[0].id, QStringLiteral("LHE"));
    EXPECT_EQ(cities.options[0].label, QStringLiteral("Lahore"));
    EXPECT_EQ(cities.options[0].description, QStringLiteral("Pakistan"));
    EXPECT_EQ(cities.options[1].label, QStringLiteral("Dubai"));
    const MainAreaOptions areas = testsupport::await(geography->subAreas(kLahore)).value();
    ASSERT_EQ(areas.options.size(), 1u);
    EXPECT_EQ(areas.options[0].id, QStringLiteral("LHE-GUL"));
    EXPECT_EQ(areas.options[0].label, QStringLiteral("Gulberg"));

    // A failed list is said, never offered as no cities.
    backend.on("GET", "/api/v1/geography/cities?countryCode=AE", ScriptedReply::json(500, R"({"message":"down"})"));
    const MainAreaOptions failed = testsupport::await(geography->cities()).value();
    EXPECT_FALSE(failed.error.isEmpty());
}

} // namespace select_main_area_test
