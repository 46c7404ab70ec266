// The account deletion screen through its route: the confirmation, what reaches the back end,
// a refusal that keeps the person signed in, and the sign-in screen after an accepted request.
#include "app/core/constants/translation_keys.h"
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/text/custom_text.h"
#include "auth/account_screen_fixture.h"
#include "app/core/session/session.h"

namespace {

using authtest::AccountScreenTest;

// Holds the steps the deletion tests share: opening the screen by its route, finding its button
// and dialog, and pressing through to an answer. The widgets are looked up afresh on each call, so
// the helpers still work after the screen has been opened again.
class DeleteAccountScreen : public AccountScreenTest {
protected:
    void openScreen()
    {
        openAbovePage(Routes::DELETE_USER_ACCOUNT);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test still
        // runs on after a wrong route is reported.
        ASSERT_EQ(navigator().currentRoute(), Routes::DELETE_USER_ACCOUNT);
    }
    CustomButtonNew* continueButton()
    {
        // Null when the widget is not found or is of another type. The callers use the result
        // unchecked, so openScreen has to come first.
        return dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("deleteAccountContinueButton")));
    }
    QString dialogMessage()
    {
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("dialogMessage")));
        // With no dialog up this gives an empty text, so the comparison in continueAndAnswer fails
        // with a message instead of crashing.
        return message ? message->text() : QString();
    }
    bool confirmationShown()
    {
        // Being in the widget tree is not enough: a hidden button counts as no confirmation, which
        // lets the cancel test check that the dialog has gone.
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("dialogSecondaryButton")))
            if (w->isVisible())
                return true;
        return false;
    }
    // "Continue", then the confirmation's button (dialogPrimaryButton: "Yes, Delete";
    // dialogSecondaryButton: "Cancel").
    void continueAndAnswer(const QString& button)
    {
        click(QStringLiteral("deleteAccountContinueButton"));
        // The dialog need not be up when click returns, so its text and buttons are looked at only
        // once it shows.
        ASSERT_TRUE(settleUntil([&] { return confirmationShown(); }));
        EXPECT_EQ(dialogMessage(), QStringLiteral("Are you sure you want to delete your Account?"));
        EXPECT_TRUE(continueButton()->isActive() && !continueButton()->isLoading()) << "Continue is never shown busy";
        click(button);
    }
};

TEST_F(DeleteAccountScreen, ShowsItsTextsAndCancelSendsNothing)
{
    openScreen();
    QStringList texts;
    // Gathers visible texts only, so wording on a hidden widget cannot satisfy the checks below.
    for (QWidget* w : window()->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<CustomText*>(w); t && t->isVisible())
            texts << t->shownText();
    EXPECT_TRUE(texts.contains(QStringLiteral("We’re sorry to see you leaving"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(TranslationKeys::textAccountDeletionDescription()));
    EXPECT_EQ(continueButton()->label(), QStringLiteral("Continue"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("deletionSmiliesPicture"))->isVisible());
    // "Continue" sits in the left half of its row.
    const QWidget* view = find<QWidget>(QStringLiteral("deleteUserAccountView"));
    // The button's place is taken in the view's coordinates, since its own position is relative to
    // its parent. QRect::right() is left + width - 1: in a view 800 wide, a button at 0 and 400
    // wide gives 399, within the limit of 401.
    const QRect button(continueButton()->mapTo(view, QPoint(0, 0)), continueButton()->size());
    EXPECT_LE(button.right(), view->width() / 2 + 1);

    continueAndAnswer(QStringLiteral("dialogSecondaryButton"));
    settle();
    EXPECT_FALSE(confirmationShown());
    EXPECT_TRUE(backend().requests().empty());
    EXPECT_EQ(navigator().currentRoute(), Routes::DELETE_USER_ACCOUNT);
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
    EXPECT_FALSE(continueButton()->isLoading()) << "ready for another try";
}

TEST_F(DeleteAccountScreen, ARefusalShowsTheServersMessageAndKeepsThePersonSignedInHere)
{
    backend().on(
        "PUT", kUserPath,
        testsupport::ScriptedReply::json(403, R"({"error":{"code":"FORBIDDEN_ACTION","message":"Owners cannot leave yet."}})"));
    openScreen();
    continueAndAnswer(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), QStringLiteral("Owners cannot leave yet."));
    // One request did go out, so the unchanged route and session below are the outcome of the
    // refusal and not of a request that was never made.
    ASSERT_EQ(userUpdates().size(), 1u);
    EXPECT_EQ(navigator().currentRoute(), Routes::DELETE_USER_ACCOUNT);
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
    EXPECT_EQ(Session::getLoggedInUser().status, QStringLiteral("01")) << "the stored record keeps its status";
    EXPECT_FALSE(continueButton()->isLoading());
}

TEST_F(DeleteAccountScreen, AnAcceptedRequestSignsOutToTheSignInScreen)
{
    backend().on("PUT", kUserPath,
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"usr-1","status":"07"}})"));
    openScreen();
    continueAndAnswer(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::LOGNIN_STEP0_OPTIONS_WEB; }))
        << navigator().currentRoute().toStdString() << " " << toastText().toStdString();
    const auto sent = userUpdates();
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so one more field of the user record would fail the test.
    EXPECT_EQ(bodyOf(sent[0]), (boost::json::object{{"status", "07"}})) << "only the status travels";
    EXPECT_EQ(navigator().stack().size(), 1u) << "nothing of the signed-in pages is left beneath";
    EXPECT_TRUE(Session::getLoggedInUser().id.isEmpty());
    EXPECT_TRUE(V1AuthTokenService::instance().refreshToken().isEmpty());
}

TEST_F(DeleteAccountScreen, Screenshots)
{
    withBusinessProfile();
    backend().on(
        "PUT", kUserPath,
        testsupport::ScriptedReply::json(403, R"({"error":{"code":"FORBIDDEN_ACTION","message":"Owners cannot leave yet."}})"));
    for (const bool dark : {false, true}) {
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        setDark(dark);
        openScreen();
        screenshot(QStringLiteral("delete_account_") + mode);
        click(QStringLiteral("deleteAccountContinueButton"));
        ASSERT_TRUE(settleUntil([&] { return confirmationShown(); }));
        settle(std::chrono::milliseconds(400));
        screenshot(QStringLiteral("delete_account_confirmation_") + mode);
        click(QStringLiteral("dialogPrimaryButton"));
        ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
        screenshot(QStringLiteral("delete_account_refused_") + mode);
        // The next round waits for a toast to appear; one left over from this round would end that
        // wait at once.
        host().hideToast();
    }
    // A phone-sized window of the mobile build, the page alone (no business profile).
    SharedPrefQuery::setDefaultState(QString());
    setDark(false);
    // Set before the page opens, so that it is built under the mobile setting.
    AppPlateform::isWebOrDesktopPlateform = false;
    window()->setFixedSize(390, 760);
    openScreen();
    screenshot(QStringLiteral("delete_account_phone_light"));
}

} // namespace
