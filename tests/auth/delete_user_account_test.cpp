/*
 * Runs the account deletion controller without its screen, against a scripted back end and dialogs
 * that answer by themselves. Each test awaits confirmAccountDelete and then reads the traces it
 * left: requests, toasts, the stored session, the PIN record and the route stack. The session, the
 * PIN record and the registry are reached through static calls, so SetUp puts the signed-in user
 * and the sign-in step in place before a test body runs.
 */
#include "app/modules/delete_user_account/shared/controllers/delete_user_account_controller.h"
#include "auth/auth_fixture.h"
#include "app/core/session/pin_hash.h"
#include "app/core/session/session.h"

namespace {

using authtest::AuthFixture;

// The sign-out's last step as the program takes it: the sign-in screen as the only route.
struct SignInAsOnlyRoute final : SessionLoginScreen {
    // Not owned: the navigator has to outlive this object, which the registry shares.
    fw::Navigator* navigator;
    explicit SignInAsOnlyRoute(fw::Navigator* n) : navigator(n) {}
    QCoro::Task<void> goToLoginScreen(QWidget*) override
    {
        (void)navigator->offAllNamed(QStringLiteral("/signin"));
        // Makes the function a coroutine although it waits for nothing; without it the body would
        // have to return a task itself.
        co_return;
    }
};

class DeleteAccount : public AuthFixture {
protected:
    void SetUp() override
    {
        AuthFixture::SetUp();
        User user = signedIn(QStringLiteral("usr-1"));
        user.allowedBusinessIds = QStringList{QStringLiteral("b-1")}; // a stale access list the request must not carry
        Session::storeLoggedInUser(user);
        (void)navigator.offAllNamed(QStringLiteral("/screen"));
        fw::Registry::instance().put<SessionLoginScreen>(std::make_shared<SignInAsOnlyRoute>(&navigator));
    }
    std::vector<testsupport::RecordedRequest> updates() const { return backend.requestsTo("PUT", "/api/v1/users/usr-1"); }

    // Built together with the test object, before SetUp runs, from the dialogs the base class
    // already holds.
    DeleteUserAccountController controller{dialogs};
};

TEST_F(DeleteAccount, CancelSendsNothing)
{
    // The other tests leave this answer alone and still reach the request, so it stands at yes
    // unless changed.
    dialogs->confirmAnswer = false;
    ASSERT_TRUE(testsupport::await(controller.confirmAccountDelete()));
    EXPECT_EQ(dialogs->shown, QStringList{QStringLiteral("confirm: Are you sure you want to delete your Account?")});
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
}

TEST_F(DeleteAccount, ARefusalIsShownAndTheUserStaysSignedInAsBefore)
{
    backend.on(
        "PUT", "/api/v1/users/usr-1",
        testsupport::ScriptedReply::json(403, R"({"error":{"code":"FORBIDDEN_ACTION","message":"Owners cannot leave yet."}})"));
    // Puts a PIN record in place first; without one, the check that it outlives the refusal would
    // have nothing to find.
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("123456"));
    ASSERT_TRUE(testsupport::await(controller.confirmAccountDelete()));
    EXPECT_TRUE(PinVault::hasRecord(QStringLiteral("usr-1"))) << "still signed in: the PIN change still needs it";
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Owners cannot leave yet.")});
    EXPECT_EQ(updates().size(), 1u);
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
    EXPECT_EQ(Session::getLoggedInUser().status, QStringLiteral("01"));
    EXPECT_EQ(stackText(), QStringLiteral("/screen"));
}

// The stored record holds no PIN: sent whole, its empty "pinCode" would blank the person's PIN at
// a back end that takes it, and the local back end refuses the whole update for it.
TEST_F(DeleteAccount, OnConfirmOnlyTheStatusIsSentNeverTheStoredRecordAndThePersonIsSignedOut)
{
    backend.on("PUT", "/api/v1/users/usr-1", testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1","status":"07"}})"));
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("123456"));
    ASSERT_TRUE(testsupport::await(controller.confirmAccountDelete()));
    settle();
    const auto sent = updates();
    ASSERT_EQ(sent.size(), 1u);
    // An exact match of the body: the access list stored in SetUp would show up here if the whole
    // record were sent.
    EXPECT_EQ(bodyOf(sent[0]), (boost::json::object{{"status", "07"}}));
    EXPECT_EQ(Session::getLoggedInUser().id, QString()) << "the session is cleared";
    EXPECT_FALSE(PinVault::hasRecord(QStringLiteral("usr-1"))) << "the PIN hash of the deleted account stays behind";
    EXPECT_EQ(stackText(), QStringLiteral("/signin"));
}

} // namespace
