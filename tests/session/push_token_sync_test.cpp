#include "app/core/secure/secure_store.h"
#include "app/core/navigation/fcm_token_sync.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace {

struct CountingPushTokenUpdater final : PushTokenUpdater {
    int updates = 0;
    QCoro::Task<void> updateFirebaseToken() override
    {
        ++updates;
        co_return;
    }
};

class PushTokenSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        m_mobile = AppPlateform::isMobilePlateform;
        fw::Registry::instance().put<PushTokenUpdater>(updater);
        for (const char* path : {"/app/restaurants/listing", "/app/orders", "/welcome", "/signin"})
            navigator.routes().add(
                {QString::fromLatin1(path), QString(), [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
        fw::Navigator::setRoot(&navigator);
    }
    void TearDown() override
    {
        fw::Navigator::setRoot(nullptr);
        AppPlateform::isMobilePlateform = m_mobile;
        HiveServiceProbe::reset();
    }
    void signIn()
    {
        User u = User::empty();
        u.id = QStringLiteral("usr-1");
        Session::storeLoggedInUser(u);
    }
    int updatesAfter(const std::function<void()>& step)
    {
        const int before = updater->updates;
        step();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return updater->updates - before;
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
    std::shared_ptr<CountingPushTokenUpdater> updater = std::make_shared<CountingPushTokenUpdater>();
    fw::Navigator navigator;
    FcmTokenRouteObserver observer{navigator};

private:
    bool m_mobile = false;
};

TEST_F(PushTokenSync, RouteChangesSyncOnlyOnMobileForASignedInUserOutsideTheSignInScreens)
{
    const struct {
        const char* name;
        bool mobile;
        bool signedIn;
        const char* route;
        int expected;
    } rows[] = {
        {"desktop build: never", false, true, "/app/restaurants/listing", 0},
        {"mobile, signed in, storefront: one update", true, true, "/app/restaurants/listing", 1},
        {"mobile, signed in, welcome: excluded", true, true, "/welcome", 0},
        {"mobile, signed in, sign-in: excluded", true, true, "/signin", 0},
        {"mobile, nobody signed in: never", true, false, "/app/orders", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AppPlateform::isMobilePlateform = row.mobile;
        if (row.signedIn)
            signIn();
        else
            Session::storeLoggedInUser(User::empty());
        const QString route = QString::fromLatin1(row.route);
        EXPECT_EQ(updatesAfter([&] { (void)navigator.offAllNamed(route); }), row.expected) << "replaced";
        EXPECT_EQ(updatesAfter([&] { (void)navigator.toNamed(route); }), row.expected) << "pushed";
        EXPECT_EQ(updatesAfter([&] { navigator.back(); }), row.expected) << "popped back to it";
    }
}

TEST_F(PushTokenSync, AnUnnamedDialogReportsTheCurrentRouteAfterTheFrame)
{
    AppPlateform::isMobilePlateform = true;
    signIn();
    (void)navigator.offAllNamed(QStringLiteral("/app/orders"));
    QCoreApplication::processEvents();
    EXPECT_EQ(updatesAfter([&] { navigator.openDialog([](const fw::RouteContext&) -> QWidget* { return new QWidget; }); }), 1);
    EXPECT_EQ(FcmTokenRouteObserver::visibleRouteName(navigator.top()), std::nullopt);
    (void)navigator.offAllNamed(QStringLiteral("/signin"));
    EXPECT_EQ(updatesAfter([&] { navigator.openDialog([](const fw::RouteContext&) -> QWidget* { return new QWidget; }); }), 0);
}

TEST_F(PushTokenSync, AppResumeSyncsOnMobileWhateverTheRoute)
{
    signIn();
    (void)navigator.offAllNamed(QStringLiteral("/signin"));
    AppPlateform::isMobilePlateform = false;
    EXPECT_EQ(updatesAfter([] { FcmTokenSyncService::onAppResumed(); }), 0);
    AppPlateform::isMobilePlateform = true;
    EXPECT_EQ(updatesAfter([] { FcmTokenSyncService::onAppResumed(); }), 1);
}

} // namespace
