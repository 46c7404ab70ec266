#include "session/session_fixture.h"

#include "framework/async.h"
#include "framework/navigator.h"

#include <QtWidgets/QWidget>

namespace {

QStringList& handlerLogLines()
{
    static QStringList lines;
    return lines;
}

void recordHandlerLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("[V1Auth] Session expired handler (")))
        handlerLogLines() << message;
}

QCoro::Task<void> countedSignOut(int* count, QWidget** context, QWidget* given)
{
    ++*count;
    *context = given;
    co_await fw::sleepFor(fw::Millis(500));
    co_await V1AuthTokenService::instance().clearAndAwaitStorage();
}

class SessionExpired : public sessiontest::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        handlerLogLines().clear();
        m_previousHandler = qInstallMessageHandler(recordHandlerLog);
        navigator.routes().add({QStringLiteral("/home"),
                                QStringLiteral("Home"),
                                [](const fw::RouteContext&) -> QWidget* { return new QWidget; },
                                {},
                                {}});
        (void)navigator.toNamed(QStringLiteral("/home"));
        fw::Navigator::setRoot(&navigator);
        V1AuthSessionExpiredHandler::setSignOut(
            [this](QWidget* context) { return countedSignOut(&signOuts, &signOutContext, context); });
        V1AuthSessionExpiredHandler::setMarkSignedOut([this] { ++markedSignedOut; });
    }
    void TearDown() override
    {
        fw::Navigator::setRoot(nullptr);
        qInstallMessageHandler(m_previousHandler);
        SessionFixture::TearDown();
    }
    int expiryToasts() const
    {
        return int(std::count_if(toasts.begin(), toasts.end(), [](const remotetest::Toast& t) {
            return t.kind == fw::ToastKind::Error && t.message == V1AuthSessionExpiredHandler::kExpiredMessage;
        }));
    }
    void expireFiveTimes()
    {
        for (int i = 0; i < 5; ++i)
            fw::spawn(V1AuthSessionExpiredHandler::handle(QStringLiteral("auth_error_no_refresh"),
                                                          QStringLiteral("AUTH_TOKEN_REVOKED")));
    }

    fw::Navigator navigator;
    int signOuts = 0;
    int markedSignedOut = 0;
    QWidget* signOutContext = nullptr;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(SessionExpired, ABurstEndsTheSessionOnceAndALaterExpiryIsHandledAgain)
{
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
    expireFiveTimes();
    settle(fw::Millis(100));
    expireFiveTimes(); // while the first handling runs
    settle(fw::Millis(500));
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(expiryToasts(), 1);
    EXPECT_EQ(markedSignedOut, 1);
    EXPECT_EQ(handlerLogLines(),
              QStringList{QStringLiteral("[V1Auth] Session expired handler (auth_error_no_refresh, code=AUTH_TOKEN_REVOKED)")});
    EXPECT_EQ(signOutContext, navigator.widget(navigator.top()->id)) << "the sign-out runs over the top route";
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());

    // Signed in again: an expiry just inside the window after the first start is still dropped,
    // one 4 seconds after it is handled again.
    holdTokens(QStringLiteral("acc-2"), QStringLiteral("ref-2"));
    settle(fw::Millis(2300)); // 2.9 s after the first handling started
    expireFiveTimes();
    settle();
    EXPECT_EQ(signOuts, 1);
    settle(fw::Millis(1100)); // 4.0 s
    expireFiveTimes();
    settle(fw::Millis(500));
    EXPECT_EQ(signOuts, 2);
    EXPECT_EQ(expiryToasts(), 2);
}

TEST_F(SessionExpired, WhenThereIsNothingToEndOrNoScreenItActsAccordingly)
{
    const struct {
        const char* name;
        bool authEnabled;
        bool signedIn;
        bool tokens;
        bool screens;
        int expectedSignOuts;
        int expectedToasts;
        bool tokensLeft;
    } rows[] = {
        {"token handling switched off: no effect at all", false, true, true, true, 0, 0, true},
        {"nobody signed in and no tokens: nothing to end", true, false, false, true, 0, 0, false},
        {"tokens but nobody signed in: ended", true, false, true, true, 1, 1, false},
        {"no screen yet: tokens revoked and cleared without navigation", true, true, true, false, 0, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        V1AuthSessionExpiredHandler::resetForTests();
        signOuts = 0;
        toasts.clear();
        remote::switches().apiAuthEnabled = row.authEnabled;
        userId = row.signedIn ? QStringLiteral("u1") : QString();
        fw::Navigator::setRoot(row.screens ? &navigator : nullptr);
        holdTokens(row.tokens ? QStringLiteral("acc") : QString(), row.tokens ? QStringLiteral("ref") : QString());
        auto handling = V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_exception"));
        settle(fw::Millis(500));
        EXPECT_TRUE(testsupport::await(std::move(handling)));
        EXPECT_EQ(signOuts, row.expectedSignOuts);
        EXPECT_EQ(expiryToasts(), row.expectedToasts);
        EXPECT_EQ(!V1AuthTokenService::instance().refreshToken().isEmpty(), row.tokensLeft);
    }
    EXPECT_EQ(handlerLogLines().value(0), QStringLiteral("[V1Auth] Session expired handler (refresh_exception)"));
    remote::switches().apiAuthEnabled = true;
}

QCoro::Task<void> failingSignOut()
{
    co_await fw::sleepFor(fw::Millis(10));
    throw std::runtime_error("sign-out failed");
}

TEST_F(SessionExpired, AFailedSignOutStillClearsTheTokensAndMarksTheUserSignedOutWithoutAToast)
{
    V1AuthSessionExpiredHandler::setSignOut([](QWidget*) { return failingSignOut(); });
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
    auto handling =
        V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_api_failed"), QStringLiteral("AUTH_TOKEN_INVALID"));
    settle(fw::Millis(10));
    settle();
    EXPECT_TRUE(testsupport::await(std::move(handling)));
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());
    EXPECT_TRUE(store->entries.isEmpty());
    EXPECT_EQ(markedSignedOut, 2);
    EXPECT_EQ(expiryToasts(), 0);
}

TEST(TerminalAuthCodes, AreRecognisedTrimmedAndInAnyCase)
{
    const struct {
        const char* code;
        bool terminal;
    } rows[] = {{" auth_token_revoked ", true},
                {"AUTH_TOKEN_EXPIRED", true},
                {"AUTH_TOKEN_INVALID", true},
                {"AUTH_TOKEN_MISSING", true},
                {"AUTH_REFRESH_INVALID", true},
                {"AUTH_REFRESH_EXPIRED", true},
                {"AUTH_REFRESH_REUSED", true},
                {"AUTH_ACCOUNT_DISABLED", true},
                {"AUTH_SESSION_USER_MISMATCH", true},
                {"AUTH_SESSION_PROOF_REQUIRED", true},
                {"auth_session_proof_invalid", true},
                {"Unauthorized", true},
                {"AUTH_SESSION_CLEARED", true},
                {"AUTH_FORBIDDEN", false},
                {"TOKEN_EXPIRED", false},
                {"", false},
                {"   ", false},
                {"NETWORK_ERROR", false},
                {"AUTH_TOKEN", false}};
    for (const auto& row : rows)
        EXPECT_EQ(V1AuthSessionExpiredHandler::isTerminalAuthCode(QString::fromUtf8(row.code)), row.terminal) << row.code;
}

} // namespace
