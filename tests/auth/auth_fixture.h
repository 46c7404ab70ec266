// The sign-in and account controllers over the real REST core and session services, a fake back
// end on loopback, an encrypted box in a private folder, a root navigator with stand-in pages and
// dialogs answered by the test.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/controller.h"
#include "framework/navigator.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "session/session_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtWidgets/QWidget>

#include <boost/json.hpp>

namespace authtest {

// Dialogs answered by the test; each records what it showed and can look at the state of the
// program at the moment it opens.
struct ScriptedDialogs final : ControllerDialogs {
    bool confirmAnswer = true;
    bool successPressed = true;
    QStringList shown; // "confirm: <message>" or "success: <message>"
    std::function<void()> onSuccessShown;

    QCoro::Task<bool> confirm(QString, QString message, QString) override
    {
        shown << QStringLiteral("confirm: ") + message;
        co_return confirmAnswer;
    }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        shown << QStringLiteral("success: ") + message;
        if (onSuccessShown)
            onSuccessShown();
        co_return successPressed;
    }
};

// The business dashboard's stand-in: a controller of the dashboard route that counts its
// reloads in place.
struct ReloadCountingDashboard final : fw::Controller, Refreshable {
    int* reloads;
    explicit ReloadCountingDashboard(int* counter) : reloads(counter) {}
    QCoro::Task<void> refreshScreen() override
    {
        ++*reloads;
        co_return;
    }
};

class AuthFixture : public sessiontest::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        l10n::installTranslations(); // messages read as the person sees them
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        m_largeScreen = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        const fw::PageFactory blank = [](const fw::RouteContext&) -> QWidget* { return new QWidget; };
        for (const char* path : {"/home", "/screen", "/signin", "/app/dashboard/admin"})
            navigator.routes().add({QString::fromLatin1(path), QString(), blank, {}, {}});
        int* reloads = &dashboardReloads;
        navigator.routes().add(
            {QStringLiteral("/dashboard"),
             QString(),
             blank,
             {[reloads](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<ReloadCountingDashboard>(reloads)); }},
             {}});
        fw::Navigator::setRoot(&navigator);
        fw::Registry::instance().put<LoginUsersApi>(std::make_shared<UsersApiLoginPort>());
        fw::Registry::instance().put<ControllerDialogs>(dialogs);
        holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), sessiontest::iso(sessiontest::kNow.addSecs(3600)),
                   sessiontest::iso(sessiontest::kNow.addDays(30)));
    }
    void TearDown() override
    {
        fw::Navigator::setRoot(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_largeScreen;
        AppConfigSession::setSessionSink({});
        HiveServiceProbe::reset();
        fw::Translations::instance().clear();
        SessionFixture::TearDown();
    }

    // A signed-in user record as the device keeps it.
    static User signedIn(const QString& id, const QString& role = QStringLiteral("OWNER"))
    {
        User user = User::empty();
        user.id = id;
        user.name = QStringLiteral("Ayla Noor");
        user.role = role;
        user.status = QStringLiteral("01");
        Session::storeLoggedInUser(user);
        return user;
    }

    QString stackText() const
    {
        QStringList names;
        for (const auto& route : navigator.stack())
            names << route.name;
        return names.join(u' ');
    }

    QStringList toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            out << t.message;
        return out;
    }

    static boost::json::value bodyOf(const testsupport::RecordedRequest& request) { return boost::json::parse(request.body); }

    int dashboardReloads = 0;
    fw::Navigator navigator;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();

private:
    bool m_largeScreen = false;
};

} // namespace authtest
