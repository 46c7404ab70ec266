// The pages the table opens today, through the table, in the program's window.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/app_entry.h"
#include "app/routes/app_pages.h"
#include "app/shell/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RoutePages : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        AppPages::install(navigator().routes(), programFeatures());
    }
    void TearDown() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        HiveServiceProbe::reset();
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
};

TEST_F(RoutePages, UnknownPathAndTheInactiveBlockOpenTheirPagesInBothThemes)
{
    User user = User::empty();
    user.id = QStringLiteral("usr-1");
    user.role = QStringLiteral("ADMIN");
    Session::storeLoggedInUser(user);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    business.name = QStringLiteral("Karahi Corner");
    business.status = QStringLiteral("02");

    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");

        navigator().offAllNamed(QStringLiteral("/orders/unheard-of"));
        settle();
        EXPECT_EQ(navigator().top()->pattern, Routes::PAGE_NOT_FOUND);
        screenshot(QStringLiteral("routes_not_found") + suffix);

        navigator().offAllNamed(Routes::PATH_BUSINESS_INACTIVE_BLOCK, fw::ArgMap{{QStringLiteral("business"), business}});
        settle();
        EXPECT_EQ(navigator().currentRoute(), Routes::PATH_BUSINESS_INACTIVE_BLOCK);
        EXPECT_NE(find<QWidget>(QStringLiteral("businessInactiveBlockPage")), nullptr);
        screenshot(QStringLiteral("routes_business_inactive_block") + suffix);
    }
}

} // namespace
