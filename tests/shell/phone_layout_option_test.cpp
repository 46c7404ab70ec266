// The start option that runs this desktop build in the phone layout: what the command line asks
// for, and what the program's own start then sets (the flags a phone build reads, the desktop
// services kept) so the navigation picks the phone screens.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/core/constants/routes.h"
#include "app/shell/app_startup.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the phone option in two separate halves: argument lists go through phoneLayoutRequested,
// and a plain bool goes through the real runCoreStartup, after which the platform flags and the
// chosen route are read. The start writes flags that are static and shared by the whole process.
// StartRun therefore saves them when it is constructed and puts them back when it is destroyed, so
// one must be created before each start.
struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    bool phone;
};

class LayoutArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(LayoutArguments, ChooseThePhoneLayoutOnlyWhenAskedForIt)
{
    EXPECT_EQ(phoneLayoutRequested(GetParam().arguments), GetParam().phone);
}

// The last argument names each instance after its row, and GoogleTest accepts only unique names of
// letters, digits and underscores, hence "phone_then_large".
INSTANTIATE_TEST_SUITE_P(
    Options, LayoutArguments,
    testing::Values(
        ArgumentsCase{"none", {QStringLiteral("morvessa")}, false},
        ArgumentsCase{"phone", {QStringLiteral("morvessa"), QStringLiteral("--layout=phone")}, true},
        ArgumentsCase{"large", {QStringLiteral("morvessa"), QStringLiteral("--layout=large")}, false},
        // The last of several wins, as with any repeated option.
        ArgumentsCase{"phone_then_large",
                      {QStringLiteral("morvessa"), QStringLiteral("--layout=phone"), QStringLiteral("--layout=large")},
                      false},
        ArgumentsCase{"unknown_value", {QStringLiteral("morvessa"), QStringLiteral("--layout=tablet")}, false},
        ArgumentsCase{
            "other_options_only", {QStringLiteral("morvessa"), QStringLiteral("--phone"), QStringLiteral("layout=phone")}, false},
        ArgumentsCase{"case_matters", {QStringLiteral("morvessa"), QStringLiteral("--layout=Phone")}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of the program's own start, with the flags and switches it sets put back afterwards.
struct StartRun {
    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    QString rootBefore = UrlContants::BASE_URL();
    // The flags are read as the object is constructed, so they hold the values from before run()
    // changes them.
    const bool largeBefore = AppPlateform::isWebOrDesktopPlateform;
    const bool desktopBefore = AppPlateform::isDesktopPlateform;
    const bool linuxBefore = AppPlateform::isLinuxPlateform;
    const bool forceBefore = AppSettings::forceDesktopWebLikeUi;

    // False both when the start gives no result in time and when it reports a failure.
    bool run(bool phone)
    {
        // Clears what an earlier start in this process left behind, so that this one goes through
        // its own initialisation.
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        StartupOptions options;
        options.secureStore = secure;
        options.boxFolder = dir.path();
        // An empty environment and a file that is not created in the temporary folder keep the
        // settings of the machine out of the test.
        options.settingsSources = operator_settings::Sources{QProcessEnvironment(), {dir.filePath(QStringLiteral("none.json"))}};
        options.phoneLayout = phone;
        const auto result = testsupport::await(runCoreStartup(options));
        return result && result->ok;
    }
    ~StartRun()
    {
        // The body of the destructor runs before the members are destroyed, so the storage is
        // reset while its temporary folder still exists.
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        // Detaches the shared token service from this run's in-memory store before the run gives
        // up its own hold on it.
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(rootBefore);
        AppPlateform::isWebOrDesktopPlateform = largeBefore;
        AppPlateform::isDesktopPlateform = desktopBefore;
        AppPlateform::isLinuxPlateform = linuxBefore;
        AppSettings::forceDesktopWebLikeUi = forceBefore;
    }
};

TEST(PhoneLayoutStart, ThePhoneOptionClearsTheLargeScreenModeAndKeepsTheDesktopServices)
{
    // `largeFlag` is the raw platform flag, `largeScreen` what the screen helpers make of it; the
    // two are checked separately.
    struct Case {
        bool phone;
        bool largeFlag;
        bool largeScreen;
        QString pointOfSale;
    };
    // Both starts happen in one process. The large one runs first and its StartRun is destroyed at
    // the end of the iteration, so the phone start does not inherit its flags.
    for (const Case& c : {Case{false, true, true, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB},
                          Case{true, false, false, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING}}) {
        SCOPED_TRACE(c.phone ? "phone" : "large");
        // Its destructor also runs when an ASSERT leaves the test early, so the flags are put back
        // then too.
        StartRun start;
        ASSERT_TRUE(start.run(c.phone));
        EXPECT_EQ(AppPlateform::isWebOrDesktopPlateform, c.largeFlag);
        // The box, offline mode and updates ask the desktop flag: it stays on both layouts.
        EXPECT_TRUE(AppPlateform::isDesktopPlateform);
        EXPECT_FALSE(AppPlateform::isMobilePlateform) << "no push messages or phone plug-ins on this build";
        EXPECT_EQ(ScreenSizeUtils::isDesktopWebLikeMode(), c.largeScreen);
        EXPECT_EQ(ScreenSizeUtils::isWebDesktop(), c.largeScreen);
        // Both routes are offered and the layout decides: the first for the phone, the one ending
        // in _WEB for the large screen.
        EXPECT_EQ(NavHandlingUtils::routeFor(Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING,
                                             Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB),
                  c.pointOfSale);
        EXPECT_TRUE(HiveService::isInitialized());
    }
}

} // namespace
