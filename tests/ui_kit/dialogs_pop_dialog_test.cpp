// The PopDialog family on a live screen: what each named dialog shows, what its buttons run and
// in which order, how it closes (by its own handle, never the top route), the keyboard, the
// frame's width, the error details and the theme switch while open.
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/theme/custom_font_style.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screen_class_scope.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace pop_dialog_test {

using dialog_parts::TextBlock;
using pop_dialog::ActionButton;

// What the callbacks of one dialog saw: which ran, and whether the dialog was still open then.
struct Calls {
    // Names are kept in the order the callbacks ran, repeats included, so comparing the list with
    // a single name proves that this callback ran exactly once and no other ran.
    QStringList ran;
    // The callbacks must be built before the dialog exists, so they cannot capture its handle.
    // They read this shared slot instead, which opened() fills in once the dialog has been
    // created.
    std::shared_ptr<fw::DialogHandle> handle = std::make_shared<fw::DialogHandle>();
    // Latches to true: once one callback has seen the dialog open, a later callback that finds it
    // closed does not reset it.
    bool openDuringCallback = false;
    // The returned function captures this object's address, not a copy. The Calls must therefore
    // outlive every dialog that may still run the callback, and must not be copied or moved once
    // record() has been used.
    std::function<void()> record(const QString& name)
    {
        return [this, name] {
            ran << name;
            openDuringCallback = openDuringCallback || handle->isOpen();
        };
    }
};

using testsupport::ScreenClassScope;

// Both small classes have `large` off and differ in largeScreenPlatform alone. The tests expect
// the same width rule and bottom position from the two, so what counts is how large the screen is
// shown, not which platform was built.
constexpr ScreenClass kPhoneLayout{.largeScreenPlatform = false, .large = false, .mobileBuild = false};
constexpr ScreenClass kLargeBuildShownSmall{.largeScreenPlatform = true, .large = false, .mobileBuild = false};

// Each test starts with English texts and a plain page already on the navigator, so a dialog has
// something to cover and a test can tell whether that page survived it.
class PopDialogTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The expected labels such as "OK" and "Cancel" are the English ones, so the translations
        // have to be in place before any dialog is opened.
        l10n::installTranslations();
        showPage([] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* label = new QLabel(QStringLiteral("Orders of table 12"));
            label->setObjectName(QStringLiteral("ordersLabel"));
            column->addWidget(label);
            column->addStretch(1);
            return page;
        });
    }
    // The translations live in one instance shared by the whole process. Clearing them keeps one
    // test's English from reaching the next test.
    void TearDown() override { fw::Translations::instance().clear(); }

    // The kit's widgets carry no Q_OBJECT: found as widgets, then cast.
    template <typename T>
    T* widget(const QString& objectName)
    {
        // The cast gives null when the widget found is of another class, which is why the tests
        // assert on the result before they use it.
        return dynamic_cast<T*>(find(objectName));
    }

    // Takes a dialog that has just been opened with callbacks from `calls`, ties the two together
    // and waits for it to appear. The handle is stored before settling, so a callback that runs
    // from then on already reads the right dialog. Reusing one Calls for a second dialog makes it
    // follow the newer one.
    fw::DialogHandle opened(fw::DialogHandle handle, Calls& calls)
    {
        *calls.handle = handle;
        settle();
        return handle;
    }
};

using Opener = std::function<fw::DialogHandle(Calls&)>;

// One named dialog and what it must look like. The row holds a function that opens the dialog, not
// an open dialog, because the table is built before main() runs, when there is no application or
// navigator yet.
struct NamedRow {
    const char* name;
    Opener open;
    const char* frame;
    QString title;
    QString primary;
    QString secondary; // empty: no secondary button
    // Expected look of the primary button: red when true, the theme's primary colour when false.
    // It is the test's expectation and is not passed to the dialog.
    bool destructive;
    bool dismissible;
    // Tile and accent are separate because they can differ: a destructive confirmation keeps the
    // Confirmation tile while its accent turns to Error.
    PopDialogVariant tile;
    PopDialogVariant accent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamedRow. Without it a failure would print the raw bytes of the row instead of its name.
void PrintTo(const NamedRow& row, std::ostream* os)
{
    *os << row.name;
}

// The expected values follow the opener in the order of NamedRow's fields. Where an opener passes
// {} for a label or a title, the row expects the dialog's own default, so ConfirmationDefaults
// checks "Confirmation", "OK" and "Cancel" without naming them in the call.
const NamedRow kNamedRows[] = {
    {"ConfirmationDefaults", [](Calls& c) { return PopDialog::confirmationDialog({}, c.record("positive"), {}, {}); },
     "confirmationDialog", "Confirmation", "OK", "Cancel", false, true, PopDialogVariant::Confirmation,
     PopDialogVariant::Confirmation},
    {"ConfirmationDeleteIsDestructive",
     [](Calls& c) {
         // The call has no flag for being destructive: the label "Delete product" alone makes it
         // so. From that follow three expectations in this row: a red primary button, the Error
         // accent and a barrier that does not close the dialog.
         return PopDialog::confirmationDialog(QStringLiteral("Remove the dish from the menu?"), c.record("positive"),
                                              QStringLiteral("Delete product"), QStringLiteral("Delete"));
     },
     "confirmationDialog", "Delete", "Delete product", "Cancel", true, false, PopDialogVariant::Confirmation,
     PopDialogVariant::Error},
    {"SuccessWithoutNegativeHasOneButton",
     [](Calls& c) { return PopDialog::successDialog(QStringLiteral("Order saved"), c.record("positive"), {}); }, "successDialog",
     "Success", "OK", "", false, false, PopDialogVariant::Success, PopDialogVariant::Success},
    {"SuccessWithNegative",
     [](Calls& c) {
         // Every optional text is given here, so the row shows that each replaces its default:
         // "Saved" instead of "Success", "Print" instead of "OK", and "Close" on the second
         // button.
         return PopDialog::successDialog(QStringLiteral("Order saved"), c.record("positive"), QStringLiteral("Print"),
                                         {.negativeButtonText = QStringLiteral("Close"),
                                          .onNegativeTap = c.record("negative"),
                                          .title = QStringLiteral("Saved")});
     },
     "successDialog", "Saved", "Print", "Close", false, false, PopDialogVariant::Success, PopDialogVariant::Success},
    {"ErrorRetryIsTheOneButton",
     [](Calls& c) {
         // The label and callback are passed as the negative ones, yet the row expects "Retry" on
         // the primary button and no secondary button. An error dialog has one button, and it
         // takes the primary place.
         return PopDialog::errorDialog(QStringLiteral("No connection"), {},
                                       {.negativeButtonText = QStringLiteral("Retry"), .onNegativeTap = c.record("negative")});
     },
     "errorDialog", "Error", "Retry", "", false, true, PopDialogVariant::Error, PopDialogVariant::Error},
    {"InformationWithPositive",
     [](Calls& c) {
         // With a positive label there are two buttons: "Open" becomes the primary one, and the
         // default "OK" moves to the secondary one.
         return PopDialog::infoDialog(QStringLiteral("The menu was updated"), c.record("positive"), QStringLiteral("Open"), {},
                                      {.onNegativeTap = c.record("negative")});
     },
     "informationDialog", "Information", "Open", "OK", false, true, PopDialogVariant::Info, PopDialogVariant::Info},
    {"InformationWithoutPositive",
     [](Calls& c) {
         // A positive callback without a positive label brings no button of its own. The dialog
         // then has a single "OK" in the primary place, and kActionRows shows that it runs the
         // negative callback.
         return PopDialog::infoDialog(QStringLiteral("The menu was updated"), c.record("positive"), {},
                                      QStringLiteral("Heads up"), {.onNegativeTap = c.record("negative")});
     },
     "informationDialog", "Heads up", "OK", "", false, true, PopDialogVariant::Info, PopDialogVariant::Info},
    {"LogoutIsAlwaysDestructive",
     [](Calls& c) {
         // "Sign out" is not a destructive label by isDestructiveLabel(), as the label test below
         // shows. The red button expected here therefore comes from the dialog's kind, not from
         // its text. Unlike a destructive confirmation, this dialog may still be dismissed by its
         // barrier.
         return PopDialog::logoutDialog(QStringLiteral("Sign out of this till?"), c.record("positive"),
                                        QStringLiteral("Sign out"), QStringLiteral("Logout"),
                                        {.onNegativeTap = c.record("negative")});
     },
     "logoutDialog", "Logout", "Sign out", "Cancel", true, true, PopDialogVariant::Logout, PopDialogVariant::Logout},
};

class NamedDialogs : public PopDialogTest, public ::testing::WithParamInterface<NamedRow> {};

// Runs once for each row. The checks go from the look to the focus, then Escape, then the barrier.
// The barrier has to come last because it closes the dismissible dialogs, and nothing could be
// checked on them after that.
TEST_P(NamedDialogs, ShowTheirDefaultsStayOnEscapeAndCloseByTheBarrierOnlyWhenDismissible)
{
    const NamedRow& row = GetParam();
    Calls calls;
    const fw::DialogHandle handle = opened(row.open(calls), calls);
    ASSERT_TRUE(handle.isOpen());

    auto* frame = widget<PopDialogFrame>(QString::fromLatin1(row.frame));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->accent(), row.accent);
    EXPECT_EQ(widget<TextBlock>(QStringLiteral("dialogTitle"))->text(), row.title);
    EXPECT_EQ(widget<pop_dialog::IconTile>(QStringLiteral("dialogIconTile"))->variant(), row.tile);

    auto* primary = widget<ActionButton>(QStringLiteral("dialogPrimaryButton"));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->text(), row.primary);
    EXPECT_FALSE(primary->isDefault()) << "no button is pressed by Enter";
    // 0xDC2626 is the fill of a destructive button. It is a different red from the 0xEF4444 that
    // the frame's accent takes.
    EXPECT_EQ(primary->currentFill(), row.destructive ? QColor::fromRgb(0xDC2626) : AppColors::primary());
    // Searched under this frame with findChild, which returns null when there is no such child.
    // That makes a missing button an ordinary result to test, which the rows with one button need.
    auto* secondary = dynamic_cast<ActionButton*>(frame->findChild<QWidget*>(QStringLiteral("dialogSecondaryButton")));
    if (row.secondary.isEmpty()) {
        EXPECT_EQ(secondary, nullptr);
    } else {
        ASSERT_NE(secondary, nullptr);
        EXPECT_EQ(secondary->text(), row.secondary);
        EXPECT_FALSE(secondary->destructive()); // only the primary button turns red
    }
    // Focus starts on the primary button, so Enter is the primary action.
    EXPECT_EQ(QApplication::focusWidget(), primary);
    // The barrier over the page: the palette's foreground at 30 %.
    QWidget* barrier = fw::OverlayHostProbe::barrierOf(host(), handle.id());
    // The barrier is looked up by the dialog's own id while the dialog is open, and is used for
    // the click further down, once Escape has been shown to leave it in place.
    ASSERT_NE(barrier, nullptr);

    press(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(handle.isOpen()) << "Escape never closes a named dialog";
    EXPECT_TRUE(calls.ran.isEmpty()) << "Escape runs no callback";

    // Only a dismissible dialog's barrier closes it, without a callback.
    QTest::mouseClick(barrier, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    settle();
    EXPECT_EQ(handle.isOpen(), !row.dismissible);
    EXPECT_TRUE(calls.ran.isEmpty()) << "the barrier runs no callback";
    // The fixture shows a single page, so the front of the stack is that page. In rows that cannot
    // be dismissed the dialog is still open at this point, and the current route must name the
    // page all the same: a pop-up does not count as the current route.
    EXPECT_EQ(navigator().currentRoute(), navigator().stack().front().name) << "the page under it stays";
}

// GoogleTest builds the test's name from the row's name, so each must be unique in its table and
// hold letters, digits or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(PopDialog, NamedDialogs, ::testing::ValuesIn(kNamedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One button press on one dialog and what must follow from it.
struct ActionRow {
    const char* name;
    Opener open;
    const char* button;
    const char* callback; // which callback runs; empty: none
    // The result tells which button was pressed, not which callback ran. The error dialog's button
    // sits in the primary place and runs the negative callback, and its result is still Primary.
    DialogChoice choice;
    // False suits most rows, where the dialog is gone before its callback starts. The one row that
    // sets it is the information dialog's positive button.
    bool runsWhileOpen = false; // the callback runs before the dialog closes
};

void PrintTo(const ActionRow& row, std::ostream* os)
{
    *os << row.name;
}

// kActionRows copies these openers while it is being initialised. Objects at namespace scope in
// one source file are initialised from top to bottom, so the openers must stay above the table, or
// it would copy empty functions.
Opener confirmation = [](Calls& c) {
    return PopDialog::confirmationDialog(QStringLiteral("Close the table?"), c.record("positive"), QStringLiteral("Close"), {},
                                         {.onNegativeTap = c.record("negative")});
};
// A negative callback with no label is enough to bring up the second button, which the
// SuccessSecondary row presses. Without the callback too, as in kNamedRows, the success dialog has
// one button.
Opener success = [](Calls& c) {
    return PopDialog::successDialog(QStringLiteral("Saved"), c.record("positive"), {}, {.onNegativeTap = c.record("negative")});
};
Opener errorRetry = [](Calls& c) {
    return PopDialog::errorDialog(QStringLiteral("Failed"), {},
                                  {.negativeButtonText = QStringLiteral("Retry"), .onNegativeTap = c.record("negative")});
};
// Differs from infoPlain in the label "Open" alone. That label decides whether the positive
// callback gets a button.
Opener infoPositive = [](Calls& c) {
    return PopDialog::infoDialog(QStringLiteral("Updated"), c.record("positive"), QStringLiteral("Open"), {},
                                 {.onNegativeTap = c.record("negative")});
};
// Both callbacks are recorded though one button is shown, so the test would notice if pressing it
// ran the positive one.
Opener infoPlain = [](Calls& c) {
    return PopDialog::infoDialog(QStringLiteral("Updated"), c.record("positive"), {}, {},
                                 {.onNegativeTap = c.record("negative")});
};
Opener logout = [](Calls& c) {
    return PopDialog::logoutDialog(QStringLiteral("Sign out?"), c.record("positive"), QStringLiteral("Yes, Logout"),
                                   QStringLiteral("Logout"), {.onNegativeTap = c.record("negative")});
};

const ActionRow kActionRows[] = {
    {"ConfirmationPrimary", confirmation, "dialogPrimaryButton", "positive", DialogChoice::Primary},
    {"ConfirmationSecondary", confirmation, "dialogSecondaryButton", "negative", DialogChoice::Secondary},
    {"SuccessPrimary", success, "dialogPrimaryButton", "positive", DialogChoice::Primary},
    {"SuccessSecondary", success, "dialogSecondaryButton", "negative", DialogChoice::Secondary},
    {"ErrorButtonRunsTheNegativeCallback", errorRetry, "dialogPrimaryButton", "negative", DialogChoice::Primary},
    {"InformationPositiveRunsWhileOpenThenCloses", infoPositive, "dialogPrimaryButton", "positive", DialogChoice::Primary, true},
    {"InformationSecondary", infoPositive, "dialogSecondaryButton", "negative", DialogChoice::Secondary},
    {"InformationPlainButtonRunsTheNegativeCallback", infoPlain, "dialogPrimaryButton", "negative", DialogChoice::Primary},
    {"LogoutPrimary", logout, "dialogPrimaryButton", "positive", DialogChoice::Primary},
    {"LogoutSecondary", logout, "dialogSecondaryButton", "negative", DialogChoice::Secondary},
};

class DialogActions : public PopDialogTest, public ::testing::WithParamInterface<ActionRow> {};

// The callback, its timing, the closing and the result are checked together, because a dialog
// could get each of them right alone and still run them in the wrong order.
TEST_P(DialogActions, ButtonClosesItsDialogAndRunsOneCallbackInItsOrderWithATypedResult)
{
    const ActionRow& row = GetParam();
    Calls calls;
    const fw::DialogHandle handle = opened(row.open(calls), calls);
    click(QString::fromLatin1(row.button));

    // Comparing the whole list, rather than looking for the name in it, also fails when the
    // callback runs twice or when both callbacks run.
    EXPECT_EQ(calls.ran, QStringList{QString::fromLatin1(row.callback)});
    // A false flag would also be left by a callback that did not run at all. The check above has
    // ruled that out, so here it means that the callback found its dialog closed.
    EXPECT_EQ(calls.openDuringCallback, row.runsWhileOpen)
        << (row.runsWhileOpen ? "the callback runs while the dialog is open" : "the dialog closes before its callback runs");
    EXPECT_FALSE(handle.isOpen());
    // The outcome is read with the type the dialog was closed with, and after the closing, when it
    // is settled. It must hold a value before it is dereferenced, hence the assertion in between.
    const fw::RouteOutcome<DialogChoice> outcome = handle.outcome<DialogChoice>().outcome();
    ASSERT_TRUE(outcome.hasValue());
    EXPECT_EQ(*outcome.value, row.choice);
}

INSTANTIATE_TEST_SUITE_P(PopDialog, DialogActions, ::testing::ValuesIn(kActionRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopDialogTest, CloseIconAndBarrierCloseWithoutACallbackOrAValue)
{
    // One record serves all three dialogs. The list is not reset between them, so the check after
    // the second dialog covers the close icon as well as the barrier.
    Calls calls;
    fw::DialogHandle handle = opened(confirmation(calls), calls);
    click(QStringLiteral("dialogCloseButton"));
    EXPECT_FALSE(handle.isOpen());
    // Closed is the end of a dialog that was left without a choice. The buttons in kActionRows
    // leave a DialogChoice instead, so a caller can tell the two apart.
    EXPECT_EQ(handle.outcome<DialogChoice>().outcome().end, fw::RouteEnd::Closed);

    // A tap on a dismissible dialog's barrier closes it the same way.
    handle = opened(confirmation(calls), calls);
    QWidget* barrier = fw::OverlayHostProbe::barrierOf(host(), handle.id());
    ASSERT_NE(barrier, nullptr);
    // The point lies 8 pixels in from the barrier's top left corner, well away from the centred
    // card, so the click lands on the barrier and not on the dialog.
    QTest::mouseClick(barrier, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    settle();
    EXPECT_FALSE(handle.isOpen());
    EXPECT_TRUE(calls.ran.isEmpty());

    // A destructive confirmation's barrier does not close it.
    handle = opened(PopDialog::confirmationDialog(QStringLiteral("Delete the order?"), calls.record("positive"),
                                                  QStringLiteral("Delete"), {}),
                    calls);
    // The label "Delete" makes this confirmation destructive. The same click that closed the
    // dialog before it must leave this one open, so that a stray tap cannot answer it or sweep it
    // away.
    QTest::mouseClick(fw::OverlayHostProbe::barrierOf(host(), handle.id()), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    settle();
    EXPECT_TRUE(handle.isOpen());
}

// Enter confirms nothing, not even with the focus on the primary button: a destructive "Yes,
// Delete" or "Yes, Logout" is pressed only by a click (or Space on the focused button).
TEST_F(PopDialogTest, EnterPressesNoButton)
{
    Calls calls;
    const fw::DialogHandle handle = opened(confirmation(calls), calls);
    // The secondary button is tried as well as the primary one, because a dialog could hold Enter
    // back on one button and let it through on the other.
    const std::pair<const char*, QString> focus[] = {{"primary button", QStringLiteral("dialogPrimaryButton")},
                                                     {"secondary button", QStringLiteral("dialogSecondaryButton")}};
    for (const auto& [name, object] : focus) {
        SCOPED_TRACE(name);
        find(object)->setFocus(Qt::TabFocusReason);
        // Return and the keypad's Enter are different keys in Qt, so a handler that blocks one may
        // still let the other through.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            press(key);
        settle();
        EXPECT_TRUE(calls.ran.isEmpty()) << calls.ran.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(handle.isOpen());
    }
    // The counter-check: Space on the same button does run its callback and close the dialog. This
    // shows that the keys do reach the focused button, so the silence after Enter means that Enter
    // is ignored.
    find(QStringLiteral("dialogPrimaryButton"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(calls.ran, QStringList{QStringLiteral("positive")});
    EXPECT_FALSE(handle.isOpen());
}

TEST_F(PopDialogTest, TabStaysInsideTheDialogFromThePrimaryButton)
{
    Calls calls;
    opened(confirmation(calls), calls);
    // The first entry is the widget that has the focus when the dialog opens, before any key is
    // pressed, so the list also checks the starting point.
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The dialog has three stops, so three presses come back to the start: primary, secondary,
    // close icon, primary. Coming round to the first one is what shows that the focus does not
    // leave for the page below.
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited,
              (QStringList{QStringLiteral("dialogPrimaryButton"), QStringLiteral("dialogSecondaryButton"),
                           QStringLiteral("dialogCloseButton"), QStringLiteral("dialogPrimaryButton")}));
}

TEST_F(PopDialogTest, InformationCallbackOpensAPageThatStaysOpen)
{
    // The route has to be registered before the button is clicked, since the callback goes to it
    // by its path.
    navigator().routes().add(
        {.path = QStringLiteral("/orders/history"), .title = QStringLiteral("History"), .page = [](const fw::RouteInfo&) {
             auto* page = new QLabel(QStringLiteral("History"));
             page->setObjectName(QStringLiteral("historyPage"));
             return page;
         }});
    // This dialog runs its positive callback while it is still open, so the new page is placed
    // above the dialog. If the dialog then closed whatever is on top, it would take the history
    // page away and stay open itself. The checks below tell these two outcomes apart.
    const fw::DialogHandle handle = PopDialog::infoDialog(QStringLiteral("Three orders were moved to history."),
                                                          [this] { navigator().toNamed(QStringLiteral("/orders/history")); },
                                                          QStringLiteral("View history"), {});
    settle();
    click(QStringLiteral("dialogPrimaryButton"));
    settle(std::chrono::milliseconds(500));

    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/orders/history"));
    ASSERT_TRUE(navigator().top().has_value());
    // The top route must be the page itself. A dialog left above it would be a pop-up and fail
    // here, even though the current route's name would still be right.
    EXPECT_FALSE(navigator().top()->isPopup());
    EXPECT_TRUE(find(QStringLiteral("historyPage"))->isVisible());
}

TEST_F(PopDialogTest, EachDialogClosesOnlyItselfAndStackedOnesDoNotDarkenTwice)
{
    // Each dialog needs its own record, because a Calls holds one handle and the second dialog
    // would overwrite the first.
    Calls lowerCalls;
    Calls upperCalls;
    const fw::DialogHandle lower = opened(confirmation(lowerCalls), lowerCalls);
    const fw::DialogHandle upper = opened(errorRetry(upperCalls), upperCalls);
    // The dialog opened over another pop-up gets a clear barrier.
    EXPECT_EQ(navigator().popupOptions(lower.id())->barrierColor.alpha(), 77);
    // The usual barrier is black-box checked as an alpha: 0.30 of 255 is 76.5, rounded to 77. The
    // upper dialog gets 0, since a second 77 over the first would make the page darker with each
    // dialog stacked on it.
    EXPECT_EQ(navigator().popupOptions(upper.id())->barrierColor.alpha(), 0);

    // The lower one closes by its own handle; the one on top stays.
    EXPECT_TRUE(lower.close());
    settle();
    EXPECT_FALSE(lower.isOpen());
    EXPECT_TRUE(upper.isOpen());
    // close() reports whether it closed something. The second call returns false and must not fall
    // through to the dialog that is still open.
    EXPECT_FALSE(lower.close()) << "closing twice is a no-op";
    EXPECT_TRUE(upper.isOpen());

    // Once none is open, the next dialog dims the page again.
    upper.close();
    settle();
    Calls nextCalls;
    // The clear barrier depends on what is open at the moment of opening, not on how many dialogs
    // there have been. With both closed, this one is the first again and gets 77.
    const fw::DialogHandle next = opened(confirmation(nextCalls), nextCalls);
    EXPECT_EQ(navigator().popupOptions(next.id())->barrierColor.alpha(), 77);
}

TEST_F(PopDialogTest, FrameIsCentredAndAThirdOfTheWindowWide)
{
    Calls calls;
    opened(confirmation(calls), calls);
    auto* frame = widget<PopDialogFrame>(QStringLiteral("confirmationDialog"));
    ASSERT_NE(frame, nullptr);
    // cardRect() is in the frame's own coordinates, while the checks below are about the window,
    // so the card is moved by the frame's position in the window.
    const QRect card = frame->cardRect().translated(frame->mapTo(window(), QPoint(0, 0)));
    EXPECT_EQ(card.width(), qRound(popDialogCardWidth(kWindowSize.width())));
    EXPECT_NEAR(card.center().x(), kWindowSize.width() / 2, 2);
    // What is centred is the card with its 20 of room above it and none below it.
    const int room = qRound(customSizeScaler(20));
    EXPECT_EQ(card.top() - frame->mapTo(window(), QPoint(0, 0)).y(), room);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the lower edge.
    // For a card 300 high in a window 800 high, the frame is 320 high and starts at 240. The card
    // then runs from 260 to 559, and (260 - 20 + 559 + 1) / 2 is 400, the window's middle.
    EXPECT_NEAR((card.top() - room + card.bottom() + 1) / 2.0, kWindowSize.height() / 2.0, 1);
    EXPECT_EQ(card.left() - frame->mapTo(window(), QPoint(0, 0)).x(), qRound(customSizeScaler(16)));
}

// A frame given its own limits: the card as wide as asked while the window allows, never taller
// than its share of the window (its body scrolls), over a backdrop of its own darkness and name.
// One given nothing keeps the kit's width and 30 % backdrop.
// With a width share the card takes that share of the window, never below the readable 400 (the
// window allowing) nor above its widest: `shareCard` is the card's width then.
struct ShapeRow {
    const char* name;
    QSize window;
    PopDialogShape shape;
    // Height of the dialog's content. 2000 is more than any window in the table, so the height
    // limit has to act, while 200 leaves it idle.
    int tallContent;
    // Read when the shape sets widthShare or windowShare, and ignored otherwise. The other rows
    // work out their expected width in the test.
    int shareCard = 0;
};

class DialogShapes : public PopDialogTest, public ::testing::WithParamInterface<ShapeRow> {};

TEST_P(DialogShapes, CardKeepsItsWidthAndHeightLimitsAndItsBackdrop)
{
    const ShapeRow& row = GetParam();
    // The window gets its size before the dialog opens, so the card's limits are taken from the
    // row's window and not from the fixture's.
    window()->setFixedSize(row.window);
    settle();
    const fw::DialogHandle handle = PopDialog::showBaseDialog(
        true,
        [tall = row.tallContent](const fw::RouteContext&) -> QWidget* {
            auto* body = new QScrollArea;
            auto* inner = new QWidget;
            inner->setFixedHeight(tall);
            body->setWidget(inner);
            // The scroll area must be allowed to shrink, so that the frame can hold to its height
            // limit and the body scrolls. A body that insisted on its content's 2000 could not fit
            // under the limit.
            body->setMinimumHeight(0);
            return body;
        },
        std::nullopt, QStringLiteral("/shaped"), {}, row.shape);
    settle();
    // The frame's object name comes from the route: "/shaped" gives "shapedDialog".
    auto* frame = widget<PopDialogFrame>(QStringLiteral("shapedDialog"));
    ASSERT_NE(frame, nullptr);
    const int card = frame->cardRect().width();
    // The share is tested first because most rows with a widthShare set maxCardWidth too. There it
    // acts as the upper limit of the share and is not the width itself, so the next branch would
    // expect the wrong number.
    if (row.shape.widthShare || row.shape.windowShare) {
        EXPECT_NEAR(card, row.shareCard, 1);
    } else if (row.shape.maxCardWidth) {
        // The frame's margins beside the card are the kit's 16 each side.
        const qreal fitting = row.window.width() - 2 * customSizeScaler(16);
        // In the window 1280 wide, 1248 is left between the margins, so the card gets its full
        // 720. In the one 600 wide, 568 is left, and the card narrows to that.
        EXPECT_NEAR(card, std::min(customSizeScaler(*row.shape.maxCardWidth), fitting), 1);
    } else {
        EXPECT_EQ(card, qRound(popDialogCardWidth(row.window.width())));
    }
    if (row.shape.maxHeightShare) {
        // The limit is rounded down, so the frame may not exceed it by even a part of a pixel:
        // 0.86 of 800 allows 688, and 0.75 of 860 allows 645.
        EXPECT_LE(frame->height(), int(std::floor(row.window.height() * *row.shape.maxHeightShare)));
    }
    const fw::PopupOptions* options = navigator().popupOptions(handle.id());
    ASSERT_NE(options, nullptr);
    // An opacity of 0.40 gives an alpha of 102, and 0.45 gives 115. A row without one is held to
    // the kit's 0.30, which gives 77.
    EXPECT_EQ(options->barrierColor.alpha(), qRound(255 * row.shape.barrierOpacity.value_or(0.30)));
    QWidget* barrier = fw::OverlayHostProbe::barrierOf(host(), handle.id());
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->accessibleName(), row.shape.barrierLabel);
}

// How the last numbers come about: 0.35 of 1280 is 448 and stands. 0.35 of 2000 is 700, cut to
// 560. 0.35 of 700 is 245, raised to 400. In a window 390 wide that 400 does not fit, so 358
// remains. The exact share skips the limits of 400 and 560: 0.9 of 412 is 370.8, and 0.95 of 300
// is 285, cut to the 268 between the margins.
const ShapeRow kShapeRows[] = {
    {"WideWindowHoldsTheWholeWidth",
     {1280, 800},
     {.maxCardWidth = 720, .maxHeightShare = 0.86, .barrierOpacity = 0.40, .barrierLabel = QStringLiteral("refund_detail")},
     2000},
    {"NarrowWindowNarrowsTheCard", {600, 700}, {.maxCardWidth = 720, .maxHeightShare = 0.86}, 2000},
    {"KitDefaults", {1280, 800}, {}, 200},
    {"ShareOfAWideWindow", {1280, 800}, {.maxCardWidth = 560, .maxHeightShare = 0.9, .barrierOpacity = 0.45, .widthShare = 0.35}, 2000, 448},
    {"ShareStopsAtTheWidest", {2000, 900}, {.maxCardWidth = 560, .widthShare = 0.35}, 200, 560},
    {"ShareKeptReadable", {700, 800}, {.maxCardWidth = 560, .widthShare = 0.35}, 200, 400},
    {"ShareOfAPhoneWindowFitsIt", {390, 800}, {.maxCardWidth = 560, .widthShare = 0.35}, 200, 390 - 32},
    // An exact share has no readable floor and no widest but the window less the margins.
    {"ExactShareOfAPhoneWindow", {412, 860}, {.maxHeightShare = 0.75, .windowShare = 0.9}, 2000, 371},
    {"ExactShareOfAWideWindow", {1280, 800}, {.windowShare = 0.9}, 200, 1152},
    {"ExactShareStopsAtTheWindowLessItsMargins", {300, 600}, {.windowShare = 0.95}, 200, 300 - 32},
};
INSTANTIATE_TEST_SUITE_P(PopDialog, DialogShapes, ::testing::ValuesIn(kShapeRows),
                         [](const ::testing::TestParamInfo<ShapeRow>& info) { return std::string(info.param.name); });

// The logout dialog's second button: only a label that is not given at all takes "Cancel"; an
// empty one is kept empty, and the button is there in every case.
TEST_F(PopDialogTest, LogoutSecondaryLabelDefaultsOnlyWhenAbsent)
{
    struct Case {
        const char* name;
        // Optional, so that a label left out and a label given as empty stay two different cases.
        // A plain string could not carry that difference into the dialog.
        std::optional<QString> given;
        QString shown;
    };
    const Case cases[] = {
        {"absent", std::nullopt, QStringLiteral("Cancel")},
        {"empty", QString(), QString()},
        {"given", QStringLiteral("Stay signed in"), QStringLiteral("Stay signed in")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        const fw::DialogHandle handle = opened(
            PopDialog::logoutDialog(QStringLiteral("Sign out?"), calls.record("positive"), QStringLiteral("Sign out"),
                                    QStringLiteral("Logout"), {.negativeButtonText = c.given, .onNegativeTap = calls.record("negative")}),
            calls);
        auto* frame = widget<PopDialogFrame>(QStringLiteral("logoutDialog"));
        ASSERT_NE(frame, nullptr);
        auto* secondary = dynamic_cast<ActionButton*>(frame->findChild<QWidget*>(QStringLiteral("dialogSecondaryButton")));
        // The button must exist before its text is compared. In the "empty" case a dialog that
        // dropped the button would otherwise look much like one that shows no label.
        ASSERT_NE(secondary, nullptr);
        EXPECT_EQ(secondary->text(), c.shown);
        // The click is a check and also clears up: it closes this round's dialog, so the next
        // round finds its own frame under the same name.
        click(QStringLiteral("dialogSecondaryButton"));
        EXPECT_FALSE(handle.isOpen());
        EXPECT_EQ(calls.ran, QStringList{QStringLiteral("negative")});
    }
}

// Pointer over the secondary button and the close icon: the border and the glyph fade over the
// hover's 140 ms with the fill, never jumping at half time; the secondary button is as wide as its
// label, with no least width of its own.
TEST_F(PopDialogTest, HoverFadesTheSecondaryBorderAndTheCloseGlyphAllTheWay)
{
    Calls calls;
    opened(PopDialog::logoutDialog(QStringLiteral("Sign out?"), calls.record("positive"), QStringLiteral("Sign out"),
                                   QStringLiteral("Logout"), {.negativeButtonText = QStringLiteral("No"), .onNegativeTap = calls.record("negative")}),
           calls);
    auto* frame = widget<PopDialogFrame>(QStringLiteral("logoutDialog"));
    ASSERT_NE(frame, nullptr);
    auto* secondary = dynamic_cast<ActionButton*>(frame->findChild<QWidget*>(QStringLiteral("dialogSecondaryButton")));
    auto* close = dynamic_cast<pop_dialog::CloseButton*>(frame->findChild<QWidget*>(QStringLiteral("dialogCloseButton")));
    ASSERT_NE(secondary, nullptr);
    ASSERT_NE(close, nullptr);
    const QFontMetricsF metrics(secondary->font());
    // A label as short as "No" is used so that a least width would show. The button's hint must
    // stay under 64, and the next check gives it exactly: the text's width rounded up, plus 18 on
    // each side. A text 17.2 wide would give 18 + 36 = 54.
    EXPECT_LT(secondary->sizeHint().width(), qRound(customSizeScaler(64)));
    EXPECT_EQ(secondary->sizeHint().width(),
              int(std::ceil(metrics.horizontalAdvance(QStringLiteral("No")))) + 2 * int(std::lround(customSizeScaler(18))));

    // Colours are compared channel by channel as fractions, so that each can be checked for being
    // on its way. Comparing whole colours would only tell that something changed.
    const auto channels = [](const QColor& c) { return std::array<float, 4>{c.redF(), c.greenF(), c.blueF(), c.alphaF()}; };
    // What is hovered and how its colour is read. The colour is a function because it has to be
    // read again at each moment of the fade.
    struct Part {
        const char* name;
        QWidget* widget;
        std::function<QColor()> colour;
        QColor rest, hovered;
    };
    const Part parts[] = {
        {"secondary border", secondary, [secondary] { return secondary->currentBorder(); }, QColor(0x94A3B8), QColor(0x64748B)},
        {"close glyph", close, [close] { return close->currentGlyph(); }, QColor(0x334155), QColor(0x0F172A)},
    };
    // Turns animations on for this test alone. As a local object it turns them off again even when
    // an assertion leaves the test early, so later tests do not inherit them. It is created after
    // the dialog has settled, so the opening itself is not affected.
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(part.colour().rgba(), part.rest.rgba());
        // The enter event is sent straight to the widget, so the test does not depend on where the
        // real pointer is or on a window system that reports it.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), part.widget->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(part.widget, &enter);
        auto* fade = part.widget->findChild<QVariantAnimation*>();
        ASSERT_NE(fade, nullptr);
        // Paused so that real time cannot move the fade. From here on setCurrentTime() alone
        // decides how far it is, which keeps the checks exact on a slow machine too.
        fade->pause();
        EXPECT_EQ(fade->duration(), 140);
        std::array<float, 4> before = channels(part.rest);
        // The quarters of the 140 ms. A colour that jumped at half time would still equal the
        // resting one at 35 ms and would fail the first comparison.
        for (int ms : {35, 70, 105}) {
            fade->setCurrentTime(ms);
            const std::array<float, 4> now = channels(part.colour());
            const std::array<float, 4> from = channels(part.rest), to = channels(part.hovered);
            for (size_t i = 0; i < 4; ++i) {
                // A channel with the same value at both ends, such as the alpha of these opaque
                // colours, has no way to go, and the strict comparisons below would fail on it.
                if (from[i] == to[i])
                    continue;
                // Strictly on the way at each quarter, further than at the last one.
                EXPECT_GT(std::abs(now[i] - from[i]), std::abs(before[i] - from[i])) << ms << " ms, channel " << i;
                // The distance from the start must stay short of the full one. The border's red
                // goes from 148 to 100, so at each quarter it has to be less than 48 steps away
                // from 148, and further away than at the quarter before.
                EXPECT_LT(std::abs(now[i] - from[i]), std::abs(to[i] - from[i])) << ms << " ms, channel " << i;
            }
            before = now;
        }
        fade->setCurrentTime(140);
        EXPECT_EQ(part.colour().rgba(), part.hovered.rgba());
    }
}

TEST_F(PopDialogTest, OnAPhoneWindowTheLogoutTextReadsOnWholeWords)
{
    // The phone layout's window: the card spans it, less the margins.
    const ScreenClassScope phone(kPhoneLayout);
    window()->setFixedSize(412, 860);
    settle();
    const QString message = TranslationKeys::textConfirmLogout();
    const QString title = QStringLiteral("Logging out?");
    const fw::DialogHandle handle = PopDialog::logoutDialog(message, {}, TranslationKeys::textYesLogout(), title);
    settle(std::chrono::milliseconds(200));
    auto* frame = widget<PopDialogFrame>(QStringLiteral("logoutDialog"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(window()->rect().contains(frame->geometry())) << "the card stays inside the window";

    const std::pair<const char*, QString> blocks[] = {{"dialogTitle", title}, {"dialogMessage", message}};
    for (const auto& [name, text] : blocks) {
        auto* block = widget<TextBlock>(QString::fromLatin1(name));
        ASSERT_NE(block, nullptr) << name;
        // These are the lines as they were laid out for the block's width, so the checks below are
        // about what is on the screen and not about the text that was set.
        const QStringList lines = block->shownLines();
        // Whole, on at most two lines, each broken between words.
        EXPECT_LE(lines.size(), 2) << name << ": " << lines.join(QLatin1Char('|')).toStdString();
        // Joining the lines with spaces must give the original text back. A word split across two
        // lines would come back with a space inside it, and a shortened text would lack its end.
        EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), text) << name;
        const QStringList words = text.split(QLatin1Char(' '));
        for (const QString& line : lines)
            for (const QString& word : line.simplified().split(QLatin1Char(' ')))
                EXPECT_TRUE(words.contains(word)) << name << ": a word cut as \"" << word.toStdString() << "\"";
    }
    for (const char* button : {"dialogPrimaryButton", "dialogSecondaryButton"}) {
        auto* action = widget<ActionButton>(QString::fromLatin1(button));
        ASSERT_NE(action, nullptr) << button;
        // A button narrower than its size hint would have to cut its label, so this covers the
        // whole text without looking at the painting.
        EXPECT_GE(action->width(), action->sizeHint().width()) << button << " shows its whole label";
    }
    screenshot(QStringLiteral("pop_dialog_logout_phone"));
    handle.close();
    settle();
}

// One width to work out: the window and the card are plain lengths, so these cases need no real
// window and can include sizes that no window would have.
struct WidthRow {
    const char* screen;
    ScreenClass screenClass;
    qreal window;
    qreal card;
};

TEST(PopDialogWidth, ShareOfTheWindowByScreenClassCappedAndNeverBeyondTheWindowOrNegative)
{
    // Without a root view the size scaler leaves lengths as they are: margins are 16.
    const ScreenClass desktop{};
    // On a desktop the card is 0.35 of the window, at most 480: 1280 gives 448, and 2560 gives
    // 896, cut to 480. In the two small classes it is the window less 32, at most 440: 412 gives
    // 380, and 1280 is cut to 440. A desktop window of 20 gives 7 by its share, but 20 - 32 leaves
    // no room, so the card is 0.
    const WidthRow rows[] = {
        {"desktop", desktop, 1280, 448},   {"desktop", desktop, 1371.43, 480}, {"desktop", desktop, 2560, 480},
        {"desktop", desktop, 1024, 358.4}, {"desktop", desktop, 412, 144.2},  {"desktop", desktop, 20, 0},
        {"phone", kPhoneLayout, 412, 380}, {"phone", kPhoneLayout, 360, 328}, {"phone", kPhoneLayout, 1280, 440},
        {"phone", kPhoneLayout, 40, 8},    {"phone", kPhoneLayout, 0, 0},
        {"large build shown small", kLargeBuildShownSmall, 400, 368},
        {"large build shown small", kLargeBuildShownSmall, 800, 440},
    };
    for (const WidthRow& row : rows)
        EXPECT_NEAR(popDialogCardWidth(row.window, row.screenClass), row.card, 0.01) << row.screen << ", window " << row.window;
}

// On a large screen the frame is centred and fades in over 120 ms; in every other class it sits
// at the bottom centre, its card 20 above the window's edge, and slides up over 220 ms.
TEST_F(PopDialogTest, FrameSitsByScreenClassAndComesInItsWay)
{
    struct Row {
        const char* name;
        ScreenClass screen;
        QSize window;
        bool bottom;
        // The length the frame reports for its opening motion. The test compares this number and
        // does not time the motion.
        int motionMs;
    };
    const Row rows[] = {
        {"desktop", ScreenClass{}, {1280, 800}, false, 120},
        {"phone layout", kPhoneLayout, {412, 860}, true, 220},
        {"large build shown small", kLargeBuildShownSmall, {900, 700}, true, 220},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The class is set before the window is resized and the dialog opened, so both take place
        // under it. The scope lasts for one round of the loop, so each row starts without the
        // previous one's class.
        const ScreenClassScope scope(row.screen);
        window()->setFixedSize(row.window);
        settle();
        Calls calls;
        const fw::DialogHandle handle = opened(confirmation(calls), calls);
        settle(std::chrono::milliseconds(300));
        auto* frame = widget<PopDialogFrame>(QStringLiteral("confirmationDialog"));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->bottomAligned(), row.bottom);
        EXPECT_EQ(frame->motionLength().count(), row.motionMs);
        const QRect card = frame->cardRect().translated(frame->mapTo(window(), QPoint(0, 0)));
        EXPECT_NEAR(card.center().x(), row.window.width() / 2.0, 2);
        EXPECT_EQ(card.width(), qRound(popDialogCardWidth(row.window.width(), row.screen)));
        if (row.bottom) {
            // The lower edge is bottom() + 1, as rows count from 0. In the window 860 high a gap
            // of 20 means that the card's last row is 839.
            EXPECT_EQ(window()->height() - (card.bottom() + 1), qRound(customSizeScaler(20)));
        } else {
            EXPECT_NEAR((card.top() - qRound(customSizeScaler(20)) + card.bottom() + 1) / 2.0, row.window.height() / 2.0, 1);
        }
        // Closed at the end of each round because all rows use the same frame name, and the next
        // lookup must not find this one.
        handle.close();
        settle(std::chrono::milliseconds(300));
    }
}

// A frame shaped to sit centred does so in the phone layout too, where the kit's dialogs sit at the
// bottom, and grows in from its opener's scale over its opener's length instead of sliding up.
TEST_F(PopDialogTest, ACentredShapeSitsInTheMiddleOfAPhoneWindow)
{
    const ScreenClassScope scope(kPhoneLayout);
    window()->setFixedSize(412, 860);
    settle();
    // Both the motion and the shape are passed in by the opener here. The named dialogs leave them
    // to the kit, which in this screen class would mean the bottom of the window and 220 ms.
    const fw::DialogHandle handle = PopDialog::showBaseDialog(
        true, [](const fw::RouteContext&) -> QWidget* { return new QLabel(QStringLiteral("Body")); }, std::nullopt,
        QStringLiteral("/centred"), PopDialogMotion{.length = fw::Millis(300), .fromScale = 0.9},
        PopDialogShape{.windowShare = 0.9, .centred = true});
    settle(std::chrono::milliseconds(400));
    auto* frame = widget<PopDialogFrame>(QStringLiteral("centredDialog"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->bottomAligned());
    EXPECT_EQ(frame->motionLength().count(), 300);
    // This dialog is opened without a variant, so it has no accent colour. Code that paints the
    // accent must expect an invalid colour here.
    EXPECT_FALSE(frame->accentColor().isValid());
    const QRect card = frame->cardRect().translated(frame->mapTo(window(), QPoint(0, 0)));
    // An exact share of 0.9 of 412 is 370.8. That is less than the 380 between the margins, so the
    // share stands.
    EXPECT_NEAR(card.width(), 371, 1);
    EXPECT_NEAR(card.center().x(), 412 / 2.0, 2);
    EXPECT_NEAR((card.top() - qRound(customSizeScaler(20)) + card.bottom() + 1) / 2.0, 860 / 2.0, 1);
    handle.close();
    settle(std::chrono::milliseconds(400));
}

TEST(PopDialogWidth, ClampNeverCrossesItsBoundsNorGoesNegative)
{
    struct Row {
        qreal value, minimum, maximum, expected;
    };
    const Row rows[] = {
        {50, 10, 100, 50},   {5, 10, 100, 10}, {500, 10, 100, 100}, // plain clamp
        {50, 300, 100, 100},                                        // crossed bounds: the maximum wins
        {50, 10, -20, 0},                                           // a maximum below zero counts as zero
        {-5, -10, 100, 0},                                          // never negative
    };
    // The results are compared exactly, without a tolerance, because each is one of the values put
    // in or zero. For crossed bounds, 50 is first raised to the minimum 300 and then cut to the
    // maximum 100, which shows that the maximum has the last word.
    for (const Row& row : rows)
        EXPECT_EQ(dialog_parts::clampedLength(row.value, row.minimum, row.maximum), row.expected)
            << row.value << " in [" << row.minimum << ", " << row.maximum << "]";
}

TEST(PopDialogDestructive, LabelsHoldingDeleteRemoveOrLogoutAreDestructive)
{
    // The words count wherever they stand and in any case: "Deleted" holds "Delete", and "LOG OUT"
    // matches with its space. "Sign out" means much the same to a reader but holds none of the
    // words. A dialog that must be red under such a label cannot rely on this function.
    const std::pair<const char*, bool> rows[] = {
        {"Delete product", true}, {"Yes, Logout", true}, {"LOG OUT", true}, {"Remove item", true},
        {"Deleted", true},        {"Sign out", false},   {"OK", false},     {"", false},
    };
    for (const auto& [label, destructive] : rows)
        EXPECT_EQ(isDestructiveLabel(QString::fromLatin1(label)), destructive) << label;
}

TEST_F(PopDialogTest, LongMessagesStopAtTheirLineLimitWithAnEllipsis)
{
    // Twenty copies of a 36-character sentence make 720 characters, far more than four or five
    // lines of the card can hold, so the line limit has to act.
    const QString longText = QStringLiteral("The kitchen printer did not answer. ").repeated(20);
    // Each dialog is paired with its own limit: four lines for a confirmation, five for
    // information.
    const std::pair<std::function<fw::DialogHandle()>, int> rows[] = {
        {[&] { return PopDialog::confirmationDialog(longText, {}, {}, {}); }, 4},
        {[&] { return PopDialog::infoDialog(longText, {}, {}, {}); }, 5},
    };
    for (const auto& [open, lines] : rows) {
        const fw::DialogHandle handle = open();
        settle();
        auto* message = widget<TextBlock>(QStringLiteral("dialogMessage"));
        ASSERT_NE(message, nullptr);
        const QStringList shown = message->shownLines();
        EXPECT_EQ(shown.size(), lines);
        // The ellipsis belongs to the last line allowed and does not take a line of its own, so
        // the count above stays exactly at the limit.
        EXPECT_TRUE(shown.last().endsWith(QChar(0x2026))) << shown.last().toStdString();
        handle.close();
        settle();
    }
}

TEST_F(PopDialogTest, ErrorDetailsOpenUnderViewMoreAndScrollBeyond220)
{
    // No details: no toggle.
    fw::DialogHandle handle = PopDialog::errorDialogExpandable(QStringLiteral("Sync failed"), {}, {});
    settle();
    auto* frame = widget<PopDialogFrame>(QStringLiteral("errorDetailsDialog"));
    ASSERT_NE(frame, nullptr);
    // The toggle is left out altogether when there are no details, rather than hidden, so
    // findChild must return null.
    EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("dialogDetailsToggle")), nullptr);
    handle.close();
    settle();

    QStringList details;
    for (int i = 1; i <= 30; ++i)
        details << QStringLiteral("Order %1: the price of one item changed while offline").arg(i);
    handle = PopDialog::errorDialogExpandable(QStringLiteral("Sync failed"), details, {});
    settle();
    // The toggle and the panel are plain Qt classes and can be found by type directly, without the
    // cast that the kit's own widgets need.
    auto* toggle = find<QPushButton>(QStringLiteral("dialogDetailsToggle"));
    auto* panel = find<QScrollArea>(QStringLiteral("dialogDetailsPanel"));
    ASSERT_TRUE(toggle && panel);
    EXPECT_EQ(toggle->text(), QStringLiteral("View more"));
    // The panel is there from the start with a height of 0. Opening it changes its height, so the
    // pointer taken here stays good for the rest of the test.
    EXPECT_EQ(panel->height(), 0);
    // Fetched again because the earlier pointer belonged to the first dialog, which is closed by
    // now.
    frame = widget<PopDialogFrame>(QStringLiteral("errorDetailsDialog"));
    const int closedHeight = frame->height();

    click(QStringLiteral("dialogDetailsToggle"));
    settle();
    EXPECT_EQ(toggle->text(), QStringLiteral("View less"));
    EXPECT_EQ(panel->height(), 10 + 220) << "at most 220 high below its 10 gap";
    // A scroll range above 0 means that the 30 entries are higher than the 220 shown, so the limit
    // hides nothing for good.
    EXPECT_GT(panel->verticalScrollBar()->maximum(), 0) << "the rest scrolls";
    EXPECT_GT(frame->height(), closedHeight) << "the frame grows with the panel";
    // The card with its 20 of room above it stays in the middle.
    const QRect card = frame->cardRect().translated(frame->mapTo(window(), QPoint(0, 0)));
    EXPECT_NEAR((card.top() - qRound(customSizeScaler(20)) + card.bottom() + 1) / 2.0, kWindowSize.height() / 2.0, 2)
        << "and stays centred";
    screenshot(QStringLiteral("dialogs_error_details_open_light"));

    click(QStringLiteral("dialogDetailsToggle"));
    settle();
    EXPECT_EQ(toggle->text(), QStringLiteral("View more"));
    EXPECT_EQ(panel->height(), 0);
}

TEST_F(PopDialogTest, AnOpenDialogFollowsATheme)
{
    Calls calls;
    opened(confirmation(calls), calls);
    auto* frame = widget<PopDialogFrame>(QStringLiteral("confirmationDialog"));
    ASSERT_NE(frame, nullptr);
    // A point 6 pixels in from the card's lower left corner, where the bare card shows. It is in
    // the frame's own coordinates, as is the picture that grab() takes, so it needs no mapping to
    // the window.
    const QPoint inside = frame->cardRect().bottomLeft() + QPoint(6, -6);
    EXPECT_EQ(frame->grab().toImage().pixelColor(inside), QColor::fromRgb(0xFFFFFF));
    screenshot(QStringLiteral("dialogs_confirmation_light"));

    // The mode is set first and AppColors is cleared after it, the order used wherever these tests
    // change the theme. The dialog is not opened again: the same frame has to show the dark card
    // colour once things have settled.
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    EXPECT_EQ(frame->grab().toImage().pixelColor(inside), QColor::fromRgb(0x1E293B));
    screenshot(QStringLiteral("dialogs_confirmation_dark"));
}

// Each variant's tile: its fill, border and icon colour, the same in light and in dark.
TEST_F(PopDialogTest, EveryVariantTileHasItsColoursInBothModes)
{
    // Read once, before the loop over the modes. The rows built from it thus also expect the
    // theme's primary colour to give the same tile in light and in dark.
    const QColor primary = AppColors::primary();
    const auto at = [](QRgb rgb, qreal opacity) {
        QColor c = QColor::fromRgb(rgb);
        c.setAlphaF(float(opacity));
        return c;
    };
    const auto atP = [&](qreal opacity) {
        QColor c = primary;
        c.setAlphaF(float(opacity));
        return c;
    };
    const struct {
        PopDialogVariant variant;
        QColor accent, fill, border, icon;
    } rows[] = {
        {PopDialogVariant::Success, QColor::fromRgb(0x22C55E), QColor::fromRgb(0xECFDF3), at(0x99FDD0, 0.55),
         QColor::fromRgb(0x15803D)},
        {PopDialogVariant::Confirmation, primary, atP(0.08), atP(0.18), primary},
        {PopDialogVariant::Error, QColor::fromRgb(0xEF4444), QColor::fromRgb(0xFFF5F5), at(0xFFC2AB, 0.55),
         QColor::fromRgb(0xDC2626)},
        {PopDialogVariant::Info, QColor::fromRgb(0x2563EB), at(0xCDE1FF, 0.35), at(0x2563EB, 0.18), QColor::fromRgb(0x1D4ED8)},
        {PopDialogVariant::Logout, primary, atP(0.08), atP(0.18), primary},
    };
    for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
        ThemeState::instance().setMode(mode);
        AppColors::clear();
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(mode == ThemeMode::Dark ? "dark, variant " : "light, variant ")
                         + std::to_string(int(row.variant)));
            const PopDialogVariantLook look = popDialogVariantLook(row.variant);
            EXPECT_EQ(look.accent.rgba(), row.accent.rgba());
            EXPECT_EQ(look.tileFill.rgb(), row.fill.rgb());
            // The alpha is compared with a tolerance because a fraction such as 0.55 cannot be
            // held exactly in a colour's channel. 0.005 is a little more than one step of 1/255,
            // while the colour itself must match exactly.
            EXPECT_NEAR(look.tileFill.alphaF(), row.fill.alphaF(), 0.005);
            EXPECT_EQ(look.tileBorder.rgb(), row.border.rgb());
            EXPECT_NEAR(look.tileBorder.alphaF(), row.border.alphaF(), 0.005);
            EXPECT_EQ(look.icon.rgba(), row.icon.rgba());
        }
    }
}

TEST_F(PopDialogTest, DestructiveConfirmationOverAPageInLightAndDark)
{
    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        const fw::DialogHandle handle =
            PopDialog::confirmationDialog(QStringLiteral("This removes the dish and its photos from every menu."), {},
                                          QStringLiteral("Delete product"), QStringLiteral("Delete product?"));
        settle();
        auto* frame = widget<PopDialogFrame>(QStringLiteral("confirmationDialog"));
        ASSERT_NE(frame, nullptr);
        // The accent here is that of the Error variant, although the dialog is a confirmation. It
        // comes from the label "Delete product", as in kNamedRows, and must be the same in both
        // modes.
        EXPECT_EQ(frame->accentColor(), QColor::fromRgb(0xEF4444)) << "the strip turns red";
        screenshot(dark ? QStringLiteral("dialogs_confirmation_destructive_dark")
                        : QStringLiteral("dialogs_confirmation_destructive_light"));
        // Closed before the mode changes, so the dark round opens a new dialog. How an open one
        // follows a theme is the subject of another test.
        handle.close();
        settle();
    }
}

} // namespace pop_dialog_test

namespace pop_dialog_test {

TEST_F(PopDialogTest, NoProductDialogClosesBeforeTheOwnersActionOpensProductManagement)
{
    // Both paths are registered because routeFor() chooses between the two, and the test leaves
    // that choice to it instead of assuming a layout.
    for (const QString& path : {Routes::MANAGE_PRODUCT, Routes::PRODUCTS_LISTING_WEB})
        navigator().routes().add({.path = path, .title = path, .page = [](const fw::RouteInfo&) { return new QWidget; }});
    // Taken before the dialog opens, so it counts the pages alone and can be compared once the
    // dialog is gone.
    const size_t depth = navigator().stack().size();
    Business business;
    business.name = QStringLiteral("Casa Verde");
    // Declared ahead of the call because the action captures it by reference. The handle is
    // assigned when the call returns, well before the click runs the action and reads it.
    fw::DialogHandle handle;
    int actions = 0;
    // Starts as true so that the check for false cannot pass by default: the action must have run
    // and found the dialog closed.
    bool openDuringAction = true;
    // What a product screen hands in: product management for its business, in place of the page.
    handle = PopDialog::showNoProductAvailableDialog([&] {
        ++actions;
        openDuringAction = handle.isOpen();
        const fw::ArgMap arguments{{QStringLiteral("business"), business}};
        // The navigation is started here and not awaited, so the action returns at once. The
        // checks on the route have to wait for the settle() that follows the click.
        fw::spawn(NavHandlingUtils::goToPage(Routes::MANAGE_PRODUCT, false, Routes::PRODUCTS_LISTING_WEB, arguments, true));
    });
    settle();
    EXPECT_EQ(widget<TextBlock>(QStringLiteral("dialogMessage"))->text(),
              QStringLiteral("We have not found any product, Add your first product?"));
    EXPECT_EQ(widget<ActionButton>(QStringLiteral("dialogPrimaryButton"))->text(), QStringLiteral("Yes, Add"));

    click(QStringLiteral("dialogPrimaryButton"));
    settle();
    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(openDuringAction) << "the page is replaced, not the dialog";
    EXPECT_EQ(navigator().currentRoute(), NavHandlingUtils::routeFor(Routes::MANAGE_PRODUCT, Routes::PRODUCTS_LISTING_WEB));
    // Equal depth means that the page was replaced. Had the new page been put on top, the stack
    // would be one deeper, and going back would lead to the empty product page.
    EXPECT_EQ(navigator().stack().size(), depth) << "in place of the current page";
    // The business travels as a typed argument of the route. Reading it back as a Business gives
    // no value when it is missing, hence the assertion before its name is compared.
    const auto passed = fw::argValue<Business>(navigator().arguments(), QStringLiteral("business"));
    ASSERT_TRUE(passed.has_value());
    EXPECT_EQ(passed->name, QStringLiteral("Casa Verde"));
}

} // namespace pop_dialog_test
