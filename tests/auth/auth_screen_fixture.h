// The screens of signing in and of the user's own account through the route table, in the
// program's window, with the real REST core and session services against the fake back end on
// loopback, a real box and the toast card. Each screen test sets the layout (large screen or
// mobile) and whether the program's page frame (with its shells) stands around the pages.
#pragma once

#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/shell/frame/web_shell_page_frame.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/app_entry.h"
#include "app/routes/app_pages.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/translations.h"
#include "framework/work_pool.h"
#include "l10n/english.h"
#include "support/answering_update_gate.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace authtest {

class AuthScreenTest : public testsupport::ScreenTest {
protected:
    struct Setting {
        bool largeScreen = true;
        bool pageFrame = true; // the program's page frame, with the business and console shells
    };

    // Each test class states its layout here; gtest's SetUp then prepares the program around it.
    virtual Setting setting() const { return {}; }

    void SetUp() override
    {
        const Setting s = setting();
        m_wasLarge = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = s.largeScreen;
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(*m_store, m_dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        m_previousRuntimeFolder = V1SharedSessionEpoch::runtimeFolder();
        V1SharedSessionEpochProbe::setRuntimeFolder(m_dir.path() + QStringLiteral("/session"));
        remote::switches() = remote::RemoteSwitches{};
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        remote::V1DioClient::instance().reset();
        V1AuthTokenService::instance().setStore(m_store);
        V1AuthTokenService::instance().resetForTests();
        isConnectionAvailable().set(true);
        wireAppServices();
        wireLoginFlowServices();
        fw::Registry::instance().put<DesktopUpdateGate>(std::make_shared<testsupport::AnsweringUpdateGate>());
        provideControllerDialogs(registry());
        AppPages::install(navigator().routes(), programFeatures());
        if (s.pageFrame)
            host().setPageFrame(&webShellPageFrame);
        installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; });
    }
    void TearDown() override
    {
        // No PIN derivation of a test may end after its box is gone.
        fw::workPool().waitForDone(10000);
        settle();
        setDark(false);
        remote::V1DioClient::instance().reset();
        V1AuthTokenService::instance().resetForTests();
        V1SharedSessionEpochProbe::setRuntimeFolder(m_previousRuntimeFolder);
        Session::resetForTests();
        HiveServiceProbe::reset();
        fw::Translations::instance().clear();
        AppPlateform::isWebOrDesktopPlateform = m_wasLarge;
    }

    // The theme as the settings switch it: the setting, the mode, the colours and the application
    // palette the kit's fields follow.
    void setDark(bool dark)
    {
        AppSettings::isDarkMode().set(dark);
        applyAppTheme(true, dark);
        settle();
    }

    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
        return fw::OverlayHostProbe::toastVisible(host()) && card ? card->message() : QString();
    }
    // Whether any widget of that name is shown now.
    bool shown(const QString& objectName)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(objectName))
            if (w->isVisible())
                return true;
        return false;
    }
    // Every text shown on the page now (labels and buttons), for reading it as a person would.
    QStringList shownTexts()
    {
        QStringList texts;
        for (QLabel* l : window()->findChildren<QLabel*>())
            if (l->isVisible())
                texts << l->text();
        for (QAbstractButton* b : window()->findChildren<QAbstractButton*>())
            if (b->isVisible())
                texts << b->text();
        return texts;
    }
    // Both sign-in calls (password and PIN) the back end has seen.
    std::vector<testsupport::RecordedRequest> signInRequests()
    {
        auto sent = backend().requestsTo("POST", "/api/v1/users/auth/login-with-password");
        auto pins = backend().requestsTo("POST", "/api/v1/users/auth/login-with-pin");
        sent.insert(sent.end(), pins.begin(), pins.end());
        return sent;
    }
    // Settles the page until `predicate` holds, waiting for replies and background work that
    // arrive in real time.
    template <typename Predicate>
    bool settleUntil(Predicate predicate)
    {
        return testsupport::waitUntil([&] {
            settle();
            return predicate();
        });
    }

    std::shared_ptr<InMemorySecureStore> m_store = std::make_shared<InMemorySecureStore>();
    QTemporaryDir m_dir;

private:
    QString m_previousRuntimeFolder;
    bool m_wasLarge = false;
};

} // namespace authtest
