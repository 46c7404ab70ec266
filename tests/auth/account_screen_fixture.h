// The account screens (PIN create and change, account deletion) through the route table, in the
// program's window and page frame, with the real REST core and session services against the fake
// back end on loopback, the real dialogs and the toast card. A user "usr-1" is signed in; with a
// business profile the page frame shows the business shell around the page.
#pragma once

#include "app/core/navigation/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/connectivity_flag.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/core/services/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/shared_pref_query.h"
#include "app/core/utils/user_session.h"
#include "app/custom_widgets/layout/web_shell_page_frame.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/routes/app_pages.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>

#include <boost/json.hpp>

namespace authtest {

class AccountScreenTest : public testsupport::ScreenTest {
protected:
    static inline const char* const kUserPath = "/api/v1/users/usr-1";

    void SetUp() override
    {
        m_wasLarge = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(*m_store, m_dir.path() + QStringLiteral("/box")));
        UserSession::resetForTests();
        UserSession::install();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        m_previousRuntimeFolder = V1SharedSessionEpoch::runtimeFolder();
        V1SharedSessionEpoch::setRuntimeFolder(m_dir.path() + QStringLiteral("/session"));
        remote::switches() = remote::RemoteSwitches{};
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        UrlContants::resetLegacyCacheForTests();
        remote::V1DioClient::instance().reset();
        V1AuthTokenService::instance().setStore(m_store);
        V1AuthTokenService::instance().resetForTests();
        isConnectionAvailable().set(true);
        wireAppServices();
        wireLoginFlowServices();
        AppPages::install(navigator().routes());
        host().setPageFrame(&webShellPageFrame);
        installToastCard(host());

        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Ayla Noor");
        user.email = QStringLiteral("ayla@example.test");
        user.role = QStringLiteral("OWNER");
        user.status = QStringLiteral("01");
        UserSession::storeLoggedInUser(user);
        ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                                                                QStringLiteral("2099-01-01T00:00:00.000Z"),
                                                                                QStringLiteral("2099-02-01T00:00:00.000Z"))));
    }
    void TearDown() override
    {
        // No derivation of a test may end after its box is gone.
        QThreadPool::globalInstance()->waitForDone(10000);
        settle();
        setDark(false);
        remote::V1DioClient::instance().reset();
        V1AuthTokenService::instance().resetForTests();
        V1SharedSessionEpoch::setRuntimeFolder(m_previousRuntimeFolder);
        UserSession::resetForTests();
        HiveService::resetForTesting();
        fw::Translations::instance().clear();
        AppPlateform::isWebOrDesktopPlateform = m_wasLarge;
    }

    // The program's theme in the light or dark mode, as the settings switch it.
    void setDark(bool dark)
    {
        AppSettings::isDarkMode().set(dark);
        applyAppTheme(true, dark);
        settle();
    }

    // The user works in a business: the page frame shows the business shell around the pages.
    void withBusinessProfile()
    {
        Business business = Business::empty();
        business.id = QStringLiteral("biz-1");
        business.name = QStringLiteral("Saffron House");
        business.status = QStringLiteral("01");
        SharedPrefQuery::setBusinessAsDefault(business);
    }

    // Opens `path` above a page of its own, so that closing it has somewhere to go back to.
    fw::TypedRouteResult<fw::ArgMap> openAbovePage(const QString& path)
    {
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        auto opened = navigator().toNamed<fw::ArgMap>(path);
        settle();
        return opened;
    }

    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(host().toastWidget());
        return host().toastVisible() && card ? card->messageLines().join(u' ') : QString();
    }

    // Waits for replies and derivations while settling the page.
    template <typename Predicate>
    bool settleUntil(Predicate predicate)
    {
        return testsupport::waitUntil([&] {
            settle();
            return predicate();
        });
    }

    std::vector<testsupport::RecordedRequest> userUpdates() { return backend().requestsTo("PUT", kUserPath); }
    static boost::json::value bodyOf(const testsupport::RecordedRequest& request) { return boost::json::parse(request.body); }

    std::shared_ptr<InMemorySecureStore> m_store = std::make_shared<InMemorySecureStore>();
    QTemporaryDir m_dir;

private:
    QString m_previousRuntimeFolder;
    bool m_wasLarge = false;
};

} // namespace authtest
