// The shared base of the sign-in screens' controllers: staff sign-in by user ID with a password
// or a 6-digit PIN, sign-in again by fingerprint, the session's finalisation (tokens, app
// configuration, the desktop update gate) and the first screen for each kind of user.
// The screens (fields, buttons) are their subclasses' views; this needs only the login ID, the
// secret and the password-or-PIN choice from them.
#pragma once

#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

using LoginFlowControllerBase = BaseController;

class BaseLoginFlowController : public LoginFlowControllerBase {
public:
    static inline const QString kAdminDashboard = Routes::SYSTEM_ADMIN_DASHBOARD;
    static inline const QString kSessionNotReady = QStringLiteral("Could not start your session. Please sign in again.");
    static inline const QString kNoBusinessAccess =
        QStringLiteral("No business access assigned yet. Contact your system administrator.");
    static inline const QString kInvalidPin = QStringLiteral("Please enter valid pin code");
    static inline const QString kInvalidFingerprint = QStringLiteral("Invalid Fingerprint, Please login using credentials");
    static inline const QString kLoggedIn = QStringLiteral("Successfully logged in");
    // This program signs in by user ID only: the Google button says so, in the words of the screen
    // it sits on.
    static inline const QString kGoogleUnavailable =
        QStringLiteral("Google sign-in is not available in this build. Use your user ID and password, or a supported device.");
    static inline const QString kGoogleUnavailableDesktop =
        QStringLiteral("Google sign-in is not available in this build. Use phone and PIN, or use a supported browser, "
                       "Android, or iOS app.");

    // The sign-in calls go through `users`, handed in by the screen's binding; `updates` is the
    // desktop build's update check, asked before a signed-in user goes on when it is there.
    explicit BaseLoginFlowController(std::shared_ptr<LoginUsersApi> users, std::shared_ptr<DesktopUpdateGate> updates = nullptr);

    fw::Rx<bool> isLoading{false};
    fw::Rx<User> user{User::empty()};
    std::vector<Business> loginBusinesses;
    bool isNavigating = false;
    bool fromCheckoutProcess = false;
    std::function<void()> onLoginOrSignUpProcessCompleted;

    // Reads the route arguments (an fw::ArgMap; anything else is ignored).
    virtual void applyCommonLoginArguments(const std::any& arguments);
    static std::vector<Business> parseLoginBusinessesFromArguments(const std::any& arguments);

    QCoro::Task<void> performStaffLogin(QString loginId, QString secret, bool usePassword);
    QCoro::Task<void> handleFingerprintLogin();
    // The Google button: no Google sign-in takes place; an information toast says what to use.
    QCoro::Task<void> handleLoginWithGoogle();

    QCoro::Task<bool> applyStaffLoginResult(remote::ApiResult<LoginReply> reply);
    QCoro::Task<void> proceedWithNavigation();
    QCoro::Task<bool> finalizeLoginSession(User signingIn);
    QCoro::Task<void> handleSuperAdminNavigation(QWidget* context, std::vector<Business> businesses);
    virtual QCoro::Task<void> navigateForCustomerWithoutHomeBusiness(QWidget* context, User signedIn);
    // Queues the post-login work (the signed-in mark, then the platform's own sync) and returns;
    // errors inside never reach the user. The work outlives the controller.
    void runPostLoginSyncInBackground(const QString& userId, const QString& homeBusinessId);

    static bool isFingerprintInfoValid(const QString& stored);
    static void handleInvalidFingerprint();

protected:
    // What the Google button says on this controller's screen.
    virtual QString googleSignInUnavailableText() const { return kGoogleUnavailable; }
    // The navigator's current page, the context dialogs and sign-outs open over (may be null).
    static QWidget* navigationContext();
    // The platform's own post-login step as a callable that does not hold this controller (the
    // step runs after the sign-in screen may be gone); empty: nothing.
    virtual std::function<QCoro::Task<void>()> platformPostLoginSyncStep() const;

private:
    QCoro::Task<void> fingerprintConfirmed(QString storedUserId);
    static QCoro::Task<void> postLoginWork(QString userId, QString homeBusinessId,
                                           std::function<QCoro::Task<void>()> platformSync);

private:
    std::shared_ptr<LoginUsersApi> m_users;
    std::shared_ptr<DesktopUpdateGate> m_updates;
};
