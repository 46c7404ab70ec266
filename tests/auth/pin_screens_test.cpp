// The PIN create and change screens through their routes: what a person types, what reaches the
// back end, the toasts, the success dialog and the result the screen closes with; the old PIN's
// check runs off the UI thread.
#include "app/core/constants/translation_keys.h"
#include "app/core/constants/routes.h"
#include "app/core/session/pin_hash.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/settings/change_pin_code/shared/controllers/change_pin_code_controller.h"
#include "auth/account_screen_fixture.h"
#include "framework/work_pool.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>

namespace {

using authtest::AccountScreenTest;

// The reply carries no pinCode, so a PIN found in the vault after a save comes from what was typed
// and not from the returned user.
const char* const kPinSaved = R"({"success":true,"data":{"id":"usr-1","name":"Ayla Noor"}})";

class PinScreens : public AccountScreenTest {
protected:
    // Takes the field's name and adds the suffix of its line edit: "newPinField" finds
    // "newPinFieldInput". The tests use the result unchecked, so a PIN screen must be open.
    QLineEdit* editor(const QString& field) { return find<QLineEdit>(field + QStringLiteral("Input")); }
    CustomButtonNew* saveButton() { return dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("pinCodeSaveButton"))); }
    QString dialogMessage()
    {
        // A dynamic_cast of null gives null, so a missing dialog and a widget of another type both
        // end as an empty string, and the comparison fails instead of crashing.
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("dialogMessage")));
        return message ? message->text() : QString();
    }
    QStringList shownTexts()
    {
        QStringList texts;
        // isVisible is also false when a parent is hidden, so texts on covered-up, hidden pages
        // are left out. The order is that of the widget tree, not of the screen.
        for (QWidget* w : window()->findChildren<QWidget*>())
            if (auto* t = dynamic_cast<CustomText*>(w); t && t->isVisible())
                texts << t->shownText();
        return texts;
    }
    bool dialogShown()
    {
        // Looks through all buttons of this name, since a hidden one may come before the one on
        // show.
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("dialogPrimaryButton")))
            if (w->isVisible())
                return true;
        return false;
    }
};

// The rows also fix the order of the checks: empty fields first, then the length of the new PIN,
// then that of the confirmation, and the comparison last. With "12345" and "123456" the two differ
// as well, yet the toast is about the new PIN's length.
TEST_F(PinScreens, CreateRefusesWithItsToastSendsNothingAndKeepsWhatWasTyped)
{
    // A successful answer is scripted though no request is expected, so one that slipped out would
    // go through and be counted at the end.
    backend().on("PUT", kUserPath, testsupport::ScriptedReply::json(200, kPinSaved));
    struct Row {
        const char* name;
        const char* newPin;
        const char* confirmPin;
        QString toast;
    };
    const Row rows[] = {
        {"both empty", "", "", TranslationKeys::input_and_then_proceed()},
        {"confirmation empty", "123456", "", TranslationKeys::input_and_then_proceed()},
        {"five-digit new PIN", "12345", "123456", QStringLiteral("Please enter valid pin code")},
        {"five-digit confirmation", "123456", "12345", QStringLiteral("Please enter valid confirm pin code")},
        {"the two differ", "123456", "654321", QStringLiteral("New and Confirm pin codes dit not match")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first two rows expect the same toast, so one left over from the first would let the
        // second pass without showing its own.
        host().hideToast();
        auto opened = openAbovePage(Routes::PATH_USER_CREATE_PIN);
        ASSERT_EQ(navigator().currentRoute(), Routes::PATH_USER_CREATE_PIN);
        type(QStringLiteral("newPinFieldInput"), QString::fromLatin1(row.newPin));
        type(QStringLiteral("confirmPinFieldInput"), QString::fromLatin1(row.confirmPin));
        click(QStringLiteral("pinCodeSaveButton"));
        settle();
        EXPECT_EQ(toastText(), row.toast);
        EXPECT_EQ(editor(QStringLiteral("newPinField"))->text(), QString::fromLatin1(row.newPin));
        EXPECT_EQ(editor(QStringLiteral("confirmPinField"))->text(), QString::fromLatin1(row.confirmPin));
        EXPECT_EQ(navigator().currentRoute(), Routes::PATH_USER_CREATE_PIN);
        // opened becomes ready when the screen closes with a result, so this says that the refusal
        // left the screen open.
        EXPECT_FALSE(opened.isReady());
    }
    // Looked at once after the loop, which covers the requests of all the rows.
    EXPECT_TRUE(userUpdates().empty());
}

TEST_F(PinScreens, CreateShowsAMaskedFormAndOkOnTheSuccessDialogClosesWithTheResult)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, kPinSaved);
    // The delay keeps the request in flight while the state of the Save button is checked after
    // the click.
    slow.delay = std::chrono::milliseconds(300);
    backend().on("PUT", kUserPath, slow);
    auto opened = openAbovePage(Routes::PATH_USER_CREATE_PIN);
    const QStringList texts = shownTexts();
    for (const char* expected :
         {"Create Pin Code", "In order to create your pin code, please add new pin code, and confirm pin code", "New Pin Code",
          "Confirm New Pin Code"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join(u'|').toStdString();
    EXPECT_EQ(saveButton()->label(), QStringLiteral("Save"));
    EXPECT_TRUE(saveButton()->isActive()) << "Save is enabled before anything is typed";

    // Masked: the cells look the same whatever the digits.
    QWidget* field = find<QWidget>(QStringLiteral("newPinField"));
    type(QStringLiteral("newPinFieldInput"), QStringLiteral("987650"));
    const QImage masked = field->grab().toImage();
    // Cleared first because the field holds six digits at most: the second PIN could otherwise be
    // kept out, and the two pictures would match for the wrong reason.
    editor(QStringLiteral("newPinField"))->clear();
    type(QStringLiteral("newPinFieldInput"), QStringLiteral("123418"));
    EXPECT_EQ(field->grab().toImage(), masked);
    editor(QStringLiteral("newPinField"))->clear();
    // The letter and the space are dropped, leaving 1234567, and the limit of six then cuts off
    // the 7.
    type(QStringLiteral("newPinFieldInput"), QStringLiteral("12a3456 7"));
    type(QStringLiteral("confirmPinFieldInput"), QStringLiteral("123456"));
    EXPECT_EQ(editor(QStringLiteral("newPinField"))->text(), QStringLiteral("123456")) << "digits only, six at most";
    EXPECT_EQ(editor(QStringLiteral("newPinField"))->echoMode(), QLineEdit::Password) << "the PIN is masked";

    click(QStringLiteral("pinCodeSaveButton"));
    EXPECT_FALSE(saveButton()->isLoading()) << "Save is never shown busy";
    EXPECT_TRUE(saveButton()->isActive()) << "Save stays enabled while the request runs";
    // A refused save shows a toast instead of the dialog, so its text is printed when the wait
    // fails.
    ASSERT_TRUE(settleUntil([&] { return dialogShown(); })) << toastText().toStdString();
    const auto sent = userUpdates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bodyOf(sent[0]), (boost::json::object{{"pinCode", "123456"}})) << "nothing but the new PIN";
    // Checked while the dialog is still open, so that moving the storing of the PIN to the OK
    // button would fail here.
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("123456")))
        << "kept as soon as the back end accepted it, before OK";
    EXPECT_EQ(dialogMessage(), QStringLiteral("Pin code created successfully"));
    EXPECT_FALSE(opened.isReady()) << "the screen waits for OK";

    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(settleUntil([&] { return opened.isReady(); }));
    const fw::RouteOutcome<fw::ArgMap> result = opened.outcome();
    ASSERT_TRUE(result.hasValue());
    // Asserted before the lookup because at() throws when the key is absent.
    ASSERT_EQ(result.value->count(QStringLiteral("result")), 1u);
    EXPECT_EQ(std::any_cast<bool>(result.value->at(QStringLiteral("result"))), true);
    // This is the route reported once the PIN screen has closed and the page beneath is on top
    // again.
    EXPECT_EQ(navigator().currentRoute(), Routes::PAGE_NOT_FOUND);
}

TEST_F(PinScreens, AWrongOldPinIsRefusedBeforeTheEmptyFieldsWhileTheWindowKeepsTurning)
{
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111")); // the full work factor
    openAbovePage(Routes::PATH_USER_CHANGE_PIN);
    // The new PIN and its confirmation stay empty on purpose: both refusals then apply, and the
    // toast shows which check comes first.
    type(QStringLiteral("oldPinFieldInput"), QStringLiteral("222222"));

    // A 0-ms timer stands for the window's painting: it fires only while the event loop turns.
    int turnsBeforeTheAnswer = 0;
    QTimer turn;
    turn.setInterval(0);
    // Turns are counted only while no toast is up, so those after the answer cannot make the count
    // positive. The lambda refers to a local counter declared before the timer, which therefore
    // outlives it.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (toastText().isEmpty())
            ++turnsBeforeTheAnswer;
    });
    turn.start();
    click(QStringLiteral("pinCodeSaveButton"));
    // Nothing settles between the click and this line, so a check run inside the click handler
    // would already have shown its toast.
    EXPECT_TRUE(toastText().isEmpty()) << "the click returned before the check ended";
    EXPECT_TRUE(saveButton()->isActive() && !saveButton()->isLoading()) << "Save stays enabled during the check";
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    turn.stop();

    EXPECT_GT(turnsBeforeTheAnswer, 0) << "the event loop kept turning during the check";
    EXPECT_EQ(toastText(), ChangePinCodeController::kOldPinWrong) << "not the empty-field message";
    // Looks at requests of any kind, not just user updates.
    EXPECT_TRUE(backend().requests().empty());
}

// The old PIN is right and the new ones agree, so only the closing of the screen keeps the change
// from going through.
TEST_F(PinScreens, BackWhileTheOldPinIsCheckedClosesWithAnEmptyMapAndTheCheckTouchesNothing)
{
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    // With this answer in place, a check that carried on after Back would save, open the dialog
    // and replace the stored hash, and the expectations at the end would notice each of these.
    backend().on("PUT", kUserPath, testsupport::ScriptedReply::json(200, kPinSaved));
    auto opened = openAbovePage(Routes::PATH_USER_CHANGE_PIN);
    type(QStringLiteral("oldPinFieldInput"), QStringLiteral("111111"));
    type(QStringLiteral("newPinFieldInput"), QStringLiteral("333333"));
    type(QStringLiteral("confirmPinFieldInput"), QStringLiteral("333333"));
    click(QStringLiteral("pinCodeSaveButton"));
    // Back has to be pressed while the check runs, or the test proves nothing. Hence an assertion,
    // and no settling after the click.
    ASSERT_TRUE(toastText().isEmpty() && !dialogShown()) << "the check is still running";
    click(QStringLiteral("pinCodeBackButton"));
    ASSERT_TRUE(settleUntil([&] { return opened.isReady(); }));
    const fw::RouteOutcome<fw::ArgMap> result = opened.outcome();
    ASSERT_TRUE(result.hasValue());
    // Closing with Back still yields a value, but a map without the "result" key that OK puts
    // there.
    EXPECT_TRUE(result.value->empty());

    // The check ends after its screen: nothing is sent, shown or changed.
    ASSERT_TRUE(fw::workPool().waitForDone(10000));
    // An idle pool only means that the hash is derived; its continuation still has to run on the
    // event loop. Five rounds of 50 ms give a late request or dialog time to appear.
    for (int i = 0; i < 5; ++i)
        settle(std::chrono::milliseconds(50));
    EXPECT_TRUE(backend().requests().empty());
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(toastText().isEmpty()) << toastText().toStdString();
    EXPECT_EQ(navigator().currentRoute(), Routes::PAGE_NOT_FOUND);
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("111111")));
}

// The rows build on one another and must keep their order: 111111 is saved again, then replaced by
// 444444, which the last row has to give as its old PIN before 555555 is stored.
TEST_F(PinScreens, ChangeToTheSamePinIsSavedAndTheNextChangeChecksAgainstIt)
{
    backend().on("PUT", kUserPath, testsupport::ScriptedReply::json(200, kPinSaved));
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    struct Row {
        const char* name;
        const char* oldPin;
        const char* newPin;
    };
    for (const Row& row : {Row{"the same PIN again", "111111", "111111"}, Row{"a new PIN", "111111", "444444"},
                           Row{"checked against the new one", "444444", "555555"}}) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's request, so that the count of one below is this row's own.
        backend().clearRequests();
        auto opened = openAbovePage(Routes::PATH_USER_CHANGE_PIN);
        type(QStringLiteral("oldPinFieldInput"), QString::fromLatin1(row.oldPin));
        type(QStringLiteral("newPinFieldInput"), QString::fromLatin1(row.newPin));
        type(QStringLiteral("confirmPinFieldInput"), QString::fromLatin1(row.newPin));
        click(QStringLiteral("pinCodeSaveButton"));
        ASSERT_TRUE(settleUntil([&] { return dialogShown(); })) << toastText().toStdString();
        EXPECT_EQ(dialogMessage(), QStringLiteral("Pin code updated successfully"));
        const auto sent = userUpdates();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(bodyOf(sent[0]), (boost::json::object{{"pinCode", row.newPin}}));
        click(QStringLiteral("dialogPrimaryButton"));
        ASSERT_TRUE(settleUntil([&] { return opened.isReady(); }));
        EXPECT_TRUE(opened.outcome().hasValue());
    }
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("555555")));
}

TEST_F(PinScreens, Screenshots)
{
    withBusinessProfile();
    testsupport::ScriptedReply hold = testsupport::ScriptedReply::json(200, kPinSaved);
    // Holds the reply back so that the picture taken after the click on Save can show the screen
    // before the success dialog.
    hold.delay = std::chrono::milliseconds(200);
    backend().on("PUT", kUserPath, hold);
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    for (const bool dark : {false, true}) {
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        setDark(dark);
        auto created = openAbovePage(Routes::PATH_USER_CREATE_PIN);
        screenshot(QStringLiteral("pin_create_empty_") + mode);
        type(QStringLiteral("newPinFieldInput"), QStringLiteral("1234"));
        screenshot(QStringLiteral("pin_create_typing_") + mode);
        // Typing adds to the field, so 1234 becomes 123456, a full PIN. The confirmation then
        // fails on the mismatch and not on the length.
        type(QStringLiteral("newPinFieldInput"), QStringLiteral("56"));
        type(QStringLiteral("confirmPinFieldInput"), QStringLiteral("654321"));
        click(QStringLiteral("pinCodeSaveButton"));
        screenshot(QStringLiteral("pin_create_mismatch_toast_") + mode);
        // Keeps the mismatch toast out of the pictures of the change screen.
        host().hideToast();

        openAbovePage(Routes::PATH_USER_CHANGE_PIN);
        type(QStringLiteral("oldPinFieldInput"), QStringLiteral("111111"));
        type(QStringLiteral("newPinFieldInput"), QStringLiteral("333333"));
        type(QStringLiteral("confirmPinFieldInput"), QStringLiteral("333333"));
        click(QStringLiteral("pinCodeSaveButton"));
        // Taken without waiting for the dialog, since the state before the answer is the one
        // wanted.
        screenshot(QStringLiteral("pin_change_checking_") + mode);
        ASSERT_TRUE(settleUntil([&] { return dialogShown(); })) << toastText().toStdString();
        // settleUntil stops as soon as the dialog is visible; the extra time keeps the picture
        // from being of its first moment.
        settle(std::chrono::milliseconds(400));
        screenshot(QStringLiteral("pin_change_success_dialog_") + mode);
        click(QStringLiteral("dialogPrimaryButton"));
        settle();
        // The change just saved stored 333333, so the old PIN typed in the dark round would be
        // refused without this reset.
        PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    }
    // A phone-sized window of the mobile build, the page alone (no business profile).
    SharedPrefQuery::setDefaultState(QString());
    setDark(false);
    // Set, like the window size, before the route is opened, so the page is built for the phone
    // from the start.
    AppPlateform::isWebOrDesktopPlateform = false;
    window()->setFixedSize(390, 760);
    openAbovePage(Routes::PATH_USER_CHANGE_PIN);
    // Three of six digits show filled and empty cells in one picture.
    type(QStringLiteral("oldPinFieldInput"), QStringLiteral("111"));
    screenshot(QStringLiteral("pin_change_phone_light"));
}

} // namespace
