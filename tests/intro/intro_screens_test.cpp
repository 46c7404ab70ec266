// The intro screens through their routes, on the virtual clock: the splash hands over to the
// country selection once, the picker changes the selection, the onboarding builds its slides
// from the configuration and leads on to sign-in and sign-up.
#include "app/base/json/json_read.h"
#include "app/core/constants/assets_constants.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/constants/routes.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/country_code_picker.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/intro/mobile/views/app_intro_onboarding_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_select_country_s2_view.h"
#include "app/modules/intro/mobile/views/app_intro_splash_screen_s1_view.h"
#include "app/custom_widgets/images/intro_picture.h"
#include "app/modules/intro/mobile/widgets/onboarding_slider.h"
#include "app/modules/intro/shared/bindings/app_intro_bindings.h"
#include "app/modules/intro/shared/controllers/app_intro_onboarding_s2_controller.h"
#include "app/modules/intro/shared/controllers/app_intro_select_country_s2_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <boost/json.hpp>

using namespace std::chrono_literals;

namespace {

// The names run from the route opened first to the one on top. Popups are left out, so an open
// country picker does not change the list, and a test that cares about it has to ask the
// navigator's top route.
QStringList introRouteNames(const fw::Navigator& navigator)
{
    QStringList names;
    for (const fw::RouteInfo& route : navigator.stack())
        if (!route.isPopup())
            names << route.name;
    return names;
}

// Each test starts with fresh translations and a route table of its own. The intro pages are the
// real ones with their real bindings; the screens after them are empty widgets, which is enough to
// check where a button leads.
class IntroScreens : public testsupport::ScreenTest {
protected:
    IntroScreens()
    {
        // Clearing comes before installing, so texts left by an earlier test cannot mix with the
        // ones installed here.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        // The three intro routes as the route table holds them, and plain stand-ins for the
        // screens they lead to.
        fw::RouteTable& table = navigator().routes();
        table.add({Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1,
                   QStringLiteral("Welcome"),
                   &AppIntroSplashScreenS1View::page,
                   {&AppIntroSplashScreenS1Binding::dependencies},
                   {}});
        table.add({Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2,
                   QStringLiteral("Select Country"),
                   &AppIntroSelectCountryS2View::page,
                   {&AppIntroSelectCountryS2Binding::dependencies},
                   {}});
        table.add({Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2,
                   QStringLiteral("Onboarding"),
                   &AppIntroOnboardingS2View::page,
                   {&AppIntroOnboardingS2Binding::dependencies},
                   {}});
        for (const QString& path : {Routes::LOGIN_OPTIONS_MOB, Routes::LOGNIN_STEP0_OPTIONS_WEB, Routes::SIGNUP_USER_DETAILS_MOB})
            table.add({path, path, [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
    }
    // Translations, theme mode and colours are held outside the fixture and outlive it. They are
    // put back to light and empty here so that a dark run does not colour the next test.
    ~IntroScreens() override
    {
        fw::Translations::instance().clear();
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }

    // A widget of the screen by name, as its own type (the views carry no meta-object of their own).
    template <typename T>
    T* as(const QString& name)
    {
        // Gives null both when no widget has the name and when the widget is of another type, so a
        // caller has one pointer to check.
        return dynamic_cast<T*>(find(name));
    }
    // A portrait phone.
    void phoneWindow() { window()->setFixedSize(390, 844); }
    // The mode changes first and the colours are cleared after it, then the screen settles.
    // Colours should be read after this call, as a value taken before it belongs to the earlier
    // mode.
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        settle();
    }
    // The text has to be a JSON array, since parse and as_array throw on anything else. Only the
    // onboarding data of a copy of the current configuration is replaced, so the other settings
    // stay as they were. The tests call it before the onboarding opens, as the slides are built
    // from what the configuration holds then.
    void setOnboardingData(const char* json)
    {
        {
            AppConfig config = AppConfigStore::current();
            config.onBoardingData = jsonio::JsonList(boost::json::parse(json).as_array());
            AppConfigSync::adopt(config);
        }
    }
    // The cast is needed because navigator() is not callable on a const fixture; the stack is only
    // read.
    QStringList routes() const { return introRouteNames(const_cast<IntroScreens*>(this)->navigator()); }
    // Opens the country selection, then the onboarding on top, as the intro does.
    void openOnboarding()
    {
        navigator().toNamed(Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2);
        settle();
        click(QStringLiteral("continueButton"));
        // Half a second of virtual time lets the new page finish coming in before a test clicks on
        // it or measures it. The slider's own clock may already be running during this time.
        settle(500ms);
    }
};

TEST_F(IntroScreens, SplashHandsOverToTheCountrySelectionOnceAfterSixSeconds)
{
    navigator().toNamed(Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1);
    settle();
    // The two waits split the six seconds at 5900 ms: the splash must still be there just before
    // the mark and be gone 100 ms later. One wait of six seconds would also accept a hand-over
    // that comes too early.
    settle(5900ms);
    EXPECT_EQ(routes(), QStringList{Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1});

    settle(100ms);
    EXPECT_EQ(routes(), QStringList{Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2}) << "the splash is replaced";

    // Long after, still the one country selection: the hand-over happened once.
    settle(30s);
    EXPECT_EQ(routes(), QStringList{Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2});
}

TEST_F(IntroScreens, ASplashLeftEarlyNeverReplacesTheRouteOnTop)
{
    navigator().toNamed(Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1);
    settle(2s);
    // The splash is left after 2 seconds and the wait then runs to 12, well past the sixth second,
    // when a timer still alive would have put the country selection over the sign-in screen.
    navigator().offAllNamed(Routes::LOGIN_OPTIONS_MOB);
    settle(10s);
    EXPECT_EQ(routes(), QStringList{Routes::LOGIN_OPTIONS_MOB});
}

TEST_F(IntroScreens, PickingACountryShowsItsFlagAndNameInTheBoxAtOnce)
{
    phoneWindow();
    navigator().toNamed(Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2);
    settle();
    auto controller = registry().find<AppIntroSelectCountryS2Controller>();
    ASSERT_TRUE(controller);
    // The selection before any pick, so that the change to Germany further down is a real change.
    EXPECT_EQ(controller->countryName.value(), QStringLiteral("Pakistan"));
    EXPECT_EQ(controller->countryFlag.value(), kit::flagEmoji(QStringLiteral("PK")));

    click(QStringLiteral("countryBox"));
    settle(500ms);
    type(QStringLiteral("countrySearchField"), QStringLiteral("germ"));
    auto* list = find<QListWidget>(QStringLiteral("countryList"));
    ASSERT_TRUE(list);
    // Fatal, because item(0) is null in an empty list and the lines below use it.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Germany"));
    screenshot(QStringLiteral("intro_country_picker_search"));

    // visualItemRect gives coordinates of the list's viewport, so the click has to go to the
    // viewport and not to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    settle(500ms);
    EXPECT_EQ(controller->countryName.value(), QStringLiteral("Germany"));
    EXPECT_EQ(controller->countryFlag.value(), kit::flagEmoji(QStringLiteral("DE")));
    EXPECT_EQ(routes(), QStringList{Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2});
    // The route names skip popups, so the line above would hold even with the picker still open;
    // the top route is what shows that it closed.
    EXPECT_TRUE(navigator().top() && !navigator().top()->isPopup()) << "the picker closed";
    screenshot(QStringLiteral("intro_country_germany"));
}

TEST_F(IntroScreens, ContinueOpensTheOnboardingOverTheCountrySelection)
{
    openOnboarding();
    // The extra parentheses keep the comma inside the braces from being taken as a separator
    // between the macro's arguments.
    EXPECT_EQ(routes(), (QStringList{Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2, Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2}));
}

TEST_F(IntroScreens, LogInLeavesTheSignInScreenAsTheOnlyRoute)
{
    openOnboarding();
    click(QStringLiteral("loginButton"));
    settle(500ms);
    // The sign-in screen has two routes, and the expected one is chosen by the same helper the app
    // offers, so the test does not fix which of them applies. The list holds one name, which means
    // the intro routes are gone and back cannot return to them.
    EXPECT_EQ(routes(), QStringList{NavHandlingUtils::routeFor(Routes::LOGIN_OPTIONS_MOB, Routes::LOGNIN_STEP0_OPTIONS_WEB)});
}

TEST_F(IntroScreens, SignUpOpensTheUserStepOverTheIntroAndBackReturnsToTheOnboarding)
{
    openOnboarding();
    click(QStringLiteral("signupButton"));
    settle(500ms);
    EXPECT_EQ(routes(),
              (QStringList{Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2, Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2,
                           Routes::SIGNUP_USER_DETAILS_MOB}));
    const std::optional<fw::RouteInfo> top = navigator().top();
    ASSERT_TRUE(top);
    // The pointer form of any_cast returns null when the arguments are of another type, where the
    // reference form would throw. The pointer refers into the local copy of the route, so that
    // copy has to stay alive while the arguments are read.
    const auto* arguments = std::any_cast<jsonio::Object>(&top->arguments);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(boost::json::serialize(*arguments), R"({"navigateToBusiness":false})");

    navigator().back();
    settle(500ms);
    EXPECT_EQ(navigator().currentRoute(), Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2);
}

// The columns stack their parts with only the gaps the screens give: the title right under the
// slide's picture and the description 15 under the title; the splash text right under the logo.
TEST_F(IntroScreens, ColumnsKeepOnlyTheirOwnGaps)
{
    navigator().toNamed(Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1);
    settle();
    QWidget* logo = find(QStringLiteral("introSplashLogo"));
    QWidget* text = find(QStringLiteral("introSplashText"));
    ASSERT_TRUE(logo && text);
    // QRect's bottom() is the last row inside the rectangle, hence the 1. A logo at y 100 with a
    // height of 50 has its bottom at 149, and text touching it starts at 150.
    EXPECT_EQ(text->y(), logo->geometry().bottom() + 1);

    openOnboarding();
    QWidget* page = find(QStringLiteral("onboardingPage0"));
    ASSERT_TRUE(page);
    // The parts are looked up inside the first page and not in the whole window, so a part of the
    // same name on another slide cannot be measured by mistake.
    auto* picture = page->findChild<QWidget*>(QStringLiteral("onboardingPicture"));
    auto* title = page->findChild<QWidget*>(QStringLiteral("onboardingTitle"));
    auto* description = page->findChild<QWidget*>(QStringLiteral("onboardingDescription"));
    ASSERT_TRUE(picture && title && description);
    EXPECT_EQ(title->y(), picture->geometry().bottom() + 1);
    // The gap of 15 is a design size; it goes through the screen's scaling and is rounded to whole
    // pixels before it is compared.
    EXPECT_EQ(description->y() - (title->geometry().bottom() + 1), int(std::lround(customSizeScaler(15))));

    // The slides fill the screen from its top edge down to the footer's first button.
    QWidget* screen = find(QStringLiteral("appIntroOnboarding"));
    QWidget* slider = find(QStringLiteral("onboardingSlider"));
    QWidget* login = find(QStringLiteral("loginButton"));
    ASSERT_TRUE(screen && slider && login);
    // The widgets may have different parents, so their positions are first mapped to the screen
    // widget and compared there.
    EXPECT_EQ(slider->mapTo(screen, QPoint(0, 0)).y(), 0) << "no space above the slider";
    EXPECT_EQ(slider->mapTo(screen, QPoint(0, slider->height())).y(), login->mapTo(screen, QPoint(0, 0)).y());
}

TEST_F(IntroScreens, WithoutOnboardingEntriesTheSliderIsEmptyAndTheButtonsStillWork)
{
    setOnboardingData("[]");
    openOnboarding();
    auto* slider = as<OnboardingSlider>(QStringLiteral("onboardingSlider"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->count(), 0);
    // Ten seconds cover three of the slider's steps. With no slides there is no next index to move
    // to, and the screen still has to answer the click that follows.
    settle(10s);
    click(QStringLiteral("signupButton"));
    settle(500ms);
    EXPECT_EQ(navigator().currentRoute(), Routes::SIGNUP_USER_DETAILS_MOB);
}

TEST_F(IntroScreens, TheSliderAdvancesEveryThreeSecondsWrapsAndHoldsStillWhilePressed)
{
    openOnboarding();
    auto* slider = as<OnboardingSlider>(QStringLiteral("onboardingSlider"));
    ASSERT_TRUE(slider);
    ASSERT_EQ(slider->count(), 3) << "the built-in configuration has three entries";
    EXPECT_EQ(slider->currentIndex(), 0);
    // The first step comes within three seconds of the screen showing; from then on, one every
    // three seconds.
    for (int waited = 0; waited < 3000 && slider->currentIndex() == 0; waited += 100)
        settle(100ms);
    ASSERT_EQ(slider->currentIndex(), 1);
    settle(2900ms);
    EXPECT_EQ(slider->currentIndex(), 1);
    settle(100ms);
    EXPECT_EQ(slider->currentIndex(), 2);
    settle(3s);
    EXPECT_EQ(slider->currentIndex(), 0) << "after the last slide comes the first";

    QWidget* page = find(QStringLiteral("onboardingPage0"));
    ASSERT_TRUE(page);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, page->rect().center());
    settle(10s);
    EXPECT_EQ(slider->currentIndex(), 0) << "held while pressed";
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, page->rect().center());
    settle(3s);
    EXPECT_EQ(slider->currentIndex(), 1);
}

// ---- the slides, from the configuration's entries ---------------------------------------------

struct SlideCase {
    const char* name;
    const char* entries;
    std::vector<OnboardingSlide> slides;
};

class OnboardingSlides : public ::testing::TestWithParam<SlideCase> {};

TEST_P(OnboardingSlides, AreBuiltFromTheEntriesInOrder)
{
    // The controller is made directly, with no screen or binding, because building the slides
    // needs only the entries passed in.
    AppIntroOnboardingS2Controller controller;
    // A rebuild replaces what an earlier one built.
    controller.assignImages(jsonio::JsonList(boost::json::parse(R"([{"title":"old"},{"title":"older"}])").as_array()));
    controller.assignImages(jsonio::JsonList(boost::json::parse(GetParam().entries).as_array()));
    EXPECT_EQ(controller.slides.value(), GetParam().slides);
}

// Read when the cases are built, after start-up: a copy made while static objects are still being
// initialised could run before the module's own constants exist.
QString kPic1() { return AssetsConstants::ic_onboarding_1; }
QString kPic2() { return AssetsConstants::ic_onboarding_2; }
QString kPic3() { return AssetsConstants::ic_onboarding_3; }

// The picture follows the entry's place, counted round the three pictures: the fourth entry has
// index 3, and 3 modulo 3 gives the first picture, even though its icon names the third. A title
// of 7 is not turned into the text "7" but reads as empty, as does a null description. An entry
// that is not a map still takes up a place, so it yields a slide with the third picture and no
// texts. GoogleTest allows only letters, digits and underscores in the case names.
INSTANTIATE_TEST_SUITE_P(
    Intro, OnboardingSlides,
    ::testing::Values(SlideCase{"NoEntriesNoSlides", "[]", {}},
                      SlideCase{
                          "FourthEntryShowsTheFirstPicture",
                          R"([{"title":"A","description":"a"},{"title":"B","description":"b"},{"title":"C","description":"c"},
                      {"title":"D","description":"d","icon":"assets/morvessa/images/ic_onboarding_3.png"}])",
                          {{kPic1(), "A", "a"}, {kPic2(), "B", "b"}, {kPic3(), "C", "c"}, {kPic1(), "D", "d"}}},
                      SlideCase{"MissingOrNonTextFieldsShowEmpty",
                                R"([{"description":"only text"},{"title":7,"description":null},"not a map"])",
                                {{kPic1(), "", "only text"}, {kPic2(), "", ""}, {kPic3(), "", ""}}}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

// ---- the country search ------------------------------------------------------------------------

struct SearchCase {
    const char* name;
    const char* query;
    // Holds ISO codes, compared as an ordered list, so both a wrong match and a wrong order fail.
    QStringList expected; // empty: nothing found
};

class CountrySearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(CountrySearch, FindsCountriesByAnyPartOfTheirName)
{
    QStringList found;
    // The query is decoded as UTF-8 because one of the cases holds an accented letter.
    for (const IntroCountry& country : AppIntroSelectCountryS2Controller::searchCountries(QString::fromUtf8(GetParam().query)))
        found << country.isoCode;
    EXPECT_EQ(found, GetParam().expected);
}

// Spaces around the query, case and accents make no difference to a match. The four results for
// "guinea" are in the order of the countries' names, not of their codes: Equatorial Guinea (GQ)
// comes before Guinea (GN), then Guinea-Bissau (GW) and Papua New Guinea (PG).
INSTANTIATE_TEST_SUITE_P(Intro, CountrySearch,
                         ::testing::Values(SearchCase{"PartOfTheName", "germ", {"DE"}},
                                           SearchCase{"CaseAndSpaceIgnored", "  PAKISTAN ", {"PK"}},
                                           SearchCase{"AccentsIgnored", "Réunion", {"RE"}},
                                           SearchCase{"SeveralInNameOrder", "guinea", {"GQ", "GN", "GW", "PG"}},
                                           SearchCase{"NoMatch", "atlantis", {}}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(CountryList, HoldsTheCountriesOfTheWorldWithTheirFlagsAndNoRegions)
{
    const auto& all = AppIntroSelectCountryS2Controller::worldCountries();
    // An empty query filters nothing: the search returns the complete list in the same order.
    EXPECT_EQ(AppIntroSelectCountryS2Controller::searchCountries(QString()), all);
    QStringList codes;
    for (const IntroCountry& country : all) {
        codes << country.isoCode;
        EXPECT_EQ(country.flag, kit::flagEmoji(country.isoCode)) << country.isoCode.toStdString();
    }
    for (const char* code : {"PK", "DE", "US", "AE", "JP", "BR"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    for (const char* code : {"EU", "UN", "QO", "001", "419"})
        EXPECT_FALSE(codes.contains(QLatin1String(code))) << code;
}

} // namespace

// ---- how the screens look, light and dark ------------------------------------------------------

namespace {

// The screen fixture already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second test base. The parameter is true for dark.
class IntroLooks : public IntroScreens, public ::testing::WithParamInterface<bool> {};

// The colour of the page at a point of the window (in a grab of it).
QColor introPixel(QWidget* window, QPoint at)
{
    return window->grab().toImage().pixelColor(at);
}

TEST_P(IntroLooks, EachScreenOnThePageBackgroundOfTheTheme)
{
    const bool dark = GetParam();
    const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
    // The entries name no icons, since the pictures come from the places. They also fix the texts,
    // so the title check below does not depend on the built-in configuration.
    setOnboardingData(R"([
        {"title":"Exclusive Deals","description":"Save on every order with offers from the restaurants you love."},
        {"title":"Fast Delivery","description":"Hot food at your door, tracked from the kitchen to your street."},
        {"title":"Dine-in & Takeaway","description":"Book a table or pick up on the way: your meal, your way."}])");
    phoneWindow();
    setDark(dark);
    // Read after the mode is set and kept as a copy, so it is the colour of the theme under test
    // that the pixels are compared with.
    const QColor page = AppColors::instance().pageBackground;

    navigator().toNamed(Routes::APP_INTRO_SPLASH_SCREEN_APP_INTRO_S1);
    settle();
    EXPECT_EQ(as<CustomText>(QStringLiteral("introSplashText"))->shownText(), QStringLiteral("Your everyday super app"));
    EXPECT_TRUE(as<IntroPicture>(QStringLiteral("introSplashLogo"))->isLoaded());
    EXPECT_EQ(introPixel(window(), QPoint(5, 5)), page);
    screenshot(QStringLiteral("intro_splash_") + mode);

    settle(6s);
    ASSERT_EQ(navigator().currentRoute(), Routes::APP_INTRO_SELECT_COUNTRY_APP_INTRO_S2);
    for (const char* name : {"introBackground", "introLogo", "introPicture1", "introPicture2", "introPicture3"})
        EXPECT_TRUE(as<IntroPicture>(QLatin1String(name))->isLoaded()) << name;
    EXPECT_EQ(as<CustomText>(QStringLiteral("selectCountryHeading"))->shownText(), QStringLiteral("Select Country/region"));
    // This point lies 14 pixels above the lower edge of the 844 pixel high window, so it depends
    // on the fixed phone size set above.
    EXPECT_EQ(introPixel(window(), QPoint(5, 830)), page) << "below the header, the page background";
    screenshot(QStringLiteral("intro_select_country_") + mode);

    click(QStringLiteral("countryBox"));
    settle(500ms);
    screenshot(QStringLiteral("intro_country_picker_") + mode);
    // Closes the picker without a choice; the continue button belongs to the page underneath it.
    navigator().back();
    settle(500ms);

    click(QStringLiteral("continueButton"));
    settle(500ms);
    ASSERT_EQ(navigator().currentRoute(), Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2);
    EXPECT_EQ(as<CustomText>(QStringLiteral("onboardingTitle"))->shownText(), QStringLiteral("Exclusive Deals"));
    EXPECT_EQ(introPixel(window(), QPoint(5, 5)), page);
    screenshot(QStringLiteral("intro_onboarding_1_") + mode);
    // The slider moves on every three seconds, so each wait of that length brings the next slide
    // for its picture.
    settle(3s);
    screenshot(QStringLiteral("intro_onboarding_2_") + mode);
    settle(3s);
    screenshot(QStringLiteral("intro_onboarding_3_") + mode);
}

INSTANTIATE_TEST_SUITE_P(Intro, IntroLooks, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

} // namespace
