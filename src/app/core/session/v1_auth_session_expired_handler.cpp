/*
 * Brings a session that cannot continue to an end and tells the user. The handler drops calls that
 * have nothing to end or that repeat a recent one, then runs the installed sign-out or, without
 * one or without a screen, revokes and clears the tokens through V1AuthTokenService. If that
 * throws, it clears the tokens without asking the back end. The installed callbacks and the burst
 * guard live in one process-wide State.
 */
#include "app/core/session/v1_auth_session_expired_handler.h"

#include "app/core/session/v1_auth_token_service.h"
#include "data/remote/remote_env.h"
#include "framework/clock.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"

namespace {
struct State {
    bool inProgress = false;
    std::optional<fw::Millis> lastStart;
    std::function<QCoro::Task<void>(QWidget*)> signOut;
    std::function<void()> markSignedOut;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

bool V1AuthSessionExpiredHandler::isTerminalAuthCode(const QString& code)
{
    // Case and outer spaces do not matter: " unauthorized " is terminal. An empty code is not, so
    // a failure that carries no code does not end the session through this test.
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty())
        return false;
    static const QStringList terminal = {
        QStringLiteral("AUTH_TOKEN_EXPIRED"),
        QStringLiteral("AUTH_TOKEN_INVALID"),
        QStringLiteral("AUTH_TOKEN_MISSING"),
        QStringLiteral("AUTH_REFRESH_INVALID"),
        QStringLiteral("AUTH_REFRESH_EXPIRED"),
        QStringLiteral("AUTH_REFRESH_REUSED"),
        QStringLiteral("AUTH_ACCOUNT_DISABLED"),
        QStringLiteral("AUTH_SESSION_USER_MISMATCH"),
        QStringLiteral("AUTH_SESSION_PROOF_REQUIRED"),
        QStringLiteral("AUTH_SESSION_PROOF_INVALID"),
        QStringLiteral("AUTH_TOKEN_REVOKED"),
        QStringLiteral("AUTH_SESSION_CLEARED"),
        QStringLiteral("UNAUTHORIZED"),
    };
    return terminal.contains(c);
}

void V1AuthSessionExpiredHandler::setSignOut(std::function<QCoro::Task<void>(QWidget*)> signOut)
{
    state().signOut = std::move(signOut);
}

void V1AuthSessionExpiredHandler::setMarkSignedOut(std::function<void()> mark)
{
    state().markSignedOut = std::move(mark);
}

void V1AuthSessionExpiredHandler::resetForTests()
{
    // The installed callbacks stay; only the burst guard is cleared.
    state().inProgress = false;
    state().lastStart.reset();
}

QCoro::Task<void> V1AuthSessionExpiredHandler::handle(QString reason, QString errorCode)
{
    auto& s = state();
    if (!remote::switches().apiAuthEnabled)
        co_return;
    auto& tokens = V1AuthTokenService::instance();
    // With no user and no tokens there is no session left to end, so a late failure shows no
    // second message.
    if (remote::currentUserId().isEmpty() && tokens.accessToken().isEmpty() && tokens.refreshToken().isEmpty())
        co_return;
    // One handling per burst: calls while one runs, and within the window after one started,
    // are dropped without a word.
    if (s.inProgress)
        co_return;
    const fw::Millis now = fw::Clock::instance().elapsed();
    // The window is counted from the start of a handling, not its end: after a start at 10000 ms,
    // a call at 12999 is dropped and one at 13000 goes on.
    if (s.lastStart && now - *s.lastStart < kBurstWindow)
        co_return;
    // Set before the first suspension, so calls arriving while the sign-out is awaited see it.
    s.inProgress = true;
    s.lastStart = now;
    QString line = QStringLiteral("[V1Auth] Session expired handler (") + reason;
    if (!errorCode.isEmpty())
        line += QStringLiteral(", code=") + errorCode;
    line += QLatin1Char(')');
    qCDebug(lcAuth).noquote() << line;
    std::optional<QString> failure;
    try {
        if (s.markSignedOut)
            s.markSignedOut();
        // Before the screens are up there is nowhere to navigate: the tokens are revoked and
        // cleared quietly. Once they are, the session's full sign-out runs over the top route.
        fw::Navigator* navigator = fw::Navigator::root();
        const auto top = navigator ? navigator->top() : std::nullopt;
        if (top && s.signOut) {
            auto signingOut = s.signOut(navigator->widget(top->id));
            co_await std::move(signingOut);
        } else {
            co_await tokens.revokeAndClear();
        }
        fw::toastError(kExpiredMessage, QStringLiteral("Error"));
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (failure) {
        qCWarning(lcAuth).noquote() << "[V1Auth] Session expired handler error:" << *failure;
        try {
            fw::spawn(tokens.clear(), QStringLiteral("v1auth.expiredClear"));
            // Repeated because the failure may have come before the first call took effect.
            if (s.markSignedOut)
                s.markSignedOut();
        } catch (...) {
            // Reset here too, or every later call would be dropped as if a handling were still
            // running.
            s.inProgress = false;
            throw;
        }
    }
    s.inProgress = false;
}
