// The inactive-business and inactive-user notices, the block page and the reason prompt.
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_settings.h"
#include "app/shell/frame/inactive_business_dialogs.h"
#include "app/custom_widgets/dialogs/inactive_panel.h"
#include "app/custom_widgets/dialogs/alert_dialog.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/dialogs/inactive_user_dialogs.h"
#include "app/shell/frame/status_notice_dialogs.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtCore/QLocale>
#include <gtest/gtest.h>

namespace inactive_notices_test {

using std::chrono::seconds;

// Takes the place of the session's sign-out: it counts the call and finishes at once, so a click
// can be checked without ending any session.
struct CountingSignOut final : SessionSignOut {
    int count = 0;
    QCoro::Task<void> signOut(QWidget*) override
    {
        ++count;
        co_return;
    }
};

// The same for switching profiles. It opens nothing, so the page that was clicked stays in place
// for the next check.
struct CountingSwitcher final : ProfileSwitcher {
    int count = 0;
    void openSwitchProfileFlow() override { ++count; }
};

// An inactive business on top of the empty defaults: status "02" is the value the block page test
// uses for a business that is not active. The id is the same on every call, so a test that needs
// two businesses must change one of them.
Business business(const QString& name, const QString& storedReason = {}, std::optional<QDateTime> markedAt = std::nullopt)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.name = name;
    b.status = QStringLiteral("02");
    b.inactiveReason = storedReason;
    b.inactiveMarkedAt = markedAt;
    return b;
}

// Notices are dialogs above a page, so each test starts with one plain page on the navigator's
// stack. Checks on the stack's size count that page.
class InactiveNotices : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The tests compare full English sentences, so the texts are cleared and installed anew,
        // whatever an earlier test left in this shared table.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        showPage([] { return new QLabel(QStringLiteral("Floor plan")); });
    }

    // Reads a text by object name from either of the two widget types that carry texts here. A
    // missing widget and an empty text both give an empty string, so use shown() to check that
    // something is absent.
    QString label(const QString& name)
    {
        QWidget* w = find<QWidget>(name);
        if (auto* plain = qobject_cast<QLabel*>(w))
            return plain->text();
        auto* block = dynamic_cast<dialog_parts::TextBlock*>(w); // the panel's spaced texts
        return block ? block->text() : QString();
    }
    // Looks through all widgets of that name and accepts any visible one, because a hidden widget
    // of the same name may come first in the search. The cast is needed only to call window() from
    // a const method.
    bool shown(const QString& name) const
    {
        for (QWidget* w : const_cast<InactiveNotices*>(this)->window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    // Gives a value only when the dialog is closed and its result is there. Comparing it with an
    // exit thus checks three things at once: that the notice closed, that it delivered a result,
    // and which one.
    static std::optional<NoticeExit> exitOf(const fw::DialogHandle& handle, const fw::TypedRouteResult<NoticeExit>& result)
    {
        if (handle.isOpen() || !result.isReady() || !result.outcome().hasValue())
            return std::nullopt;
        return *result.outcome().value;
    }

    StatusNoticeDialogs notices;
};

TEST_F(InactiveNotices, AStackedNoticesCountdownClosesOnlyItself)
{
    // The lower notice has the shorter time, so it must run out while another dialog covers it.
    // Equal times, or the shorter one on top, would not tell the two countdowns apart.
    BusinessDeactivationNotice lower;
    lower.business = business(QStringLiteral("Corner Cafe"));
    lower.seconds = 3;
    const fw::DialogHandle business = notices.showBusinessDeactivation(lower);
    // The result is taken while the notice is open, so the exit can still be read after the
    // countdown has closed it.
    const auto businessExit = business.outcome<NoticeExit>();
    UserDeactivationNotice upper;
    upper.userName = QStringLiteral("Ana Ruiz");
    upper.seconds = 10;
    const fw::DialogHandle user = notices.showUserDeactivation(upper);
    const auto userExit = user.outcome<NoticeExit>();
    settle();
    screenshot(QStringLiteral("inactive_notices_stacked"));

    // Two of the lower notice's three seconds: still open. The third second below ends it.
    settle(seconds(2));
    EXPECT_TRUE(business.isOpen());
    settle(seconds(1));
    EXPECT_EQ(exitOf(business, businessExit), NoticeExit::SignOut);
    ASSERT_TRUE(user.isOpen()); // the notice above keeps counting
    // The lower notice left the stack from beneath; the one on top must stay where it is.
    EXPECT_EQ(navigator().top()->id, user.id());
    // Ten seconds minus the three that have passed. A countdown that paused or restarted when the
    // other notice closed would show another number.
    EXPECT_EQ(label(QStringLiteral("noticeCountdown")), QStringLiteral("You will be signed out automatically in 7 seconds."));
    settle(seconds(7));
    EXPECT_EQ(exitOf(user, userExit), NoticeExit::SignOut);
}

TEST_F(InactiveNotices, ANoticeOutlivesThePageThatRaisedItAndStillEndsInSignOut)
{
    showPage([] { return new QLabel(QStringLiteral("Table 12")); });
    // Taken before the notice is shown, since afterwards the top of the stack is the notice
    // itself.
    const fw::RouteId opener = navigator().top()->id;
    BusinessDeactivationNotice notice;
    notice.business = business(QStringLiteral("Corner Cafe"));
    notice.seconds = 2;
    const fw::DialogHandle handle = notices.showBusinessDeactivation(notice);
    const auto exit = handle.outcome<NoticeExit>();
    settle();
    // Closes by id a page that is not on top. Were the notice tied to that page, it would go with
    // it and no sign-out would follow.
    ASSERT_TRUE(navigator().close(opener)); // the page under the notice goes
    settle(seconds(1));
    EXPECT_TRUE(handle.isOpen());
    // One of two seconds is left. The sentence has no singular form, so "1 seconds" is the
    // expected text.
    EXPECT_EQ(label(QStringLiteral("noticeCountdown")), QStringLiteral("Your session will end automatically in 1 seconds."));
    settle(seconds(1));
    EXPECT_EQ(exitOf(handle, exit), NoticeExit::SignOut);
}

TEST_F(InactiveNotices, BusinessNoticeShowsTheReasonAndTimeItHas)
{
    // 09:05 UTC is 02:05 PM on the business's clock (UTC+5), whatever zone the device keeps.
    const QDateTime marked(QDate(2026, 3, 4), QTime(9, 5), Qt::UTC);
    // The two reasons come from different places: eventReason is passed with the notice,
    // storedReason sits in the business itself.
    struct Row {
        const char* eventReason;
        const char* storedReason;
        bool markedAt;
        const char* reasonShown; // null: no reason tile
    };
    // A reason that isn't blank after trimming wins, and the event's comes before the stored one.
    // With both blank, as in the last two rows, the whole tile is left out and not shown empty.
    // Reason and time vary independently, so each tile is seen with and without the other.
    const Row rows[] = {
        {"  Unpaid invoice ", "Stored", true, "Unpaid invoice"},
        {"   ", "Stored reason", false, "Stored reason"}, // a blank event reason falls back to the stored one
        {"", "", true, nullptr},
        {"", " ", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.eventReason);
        BusinessDeactivationNotice notice;
        notice.business = business(QStringLiteral("Corner Cafe"), QString::fromUtf8(row.storedReason),
                                   row.markedAt ? std::optional(marked) : std::nullopt);
        notice.reason = QString::fromUtf8(row.eventReason);
        notice.seconds = 30;
        const fw::DialogHandle handle = notices.showBusinessDeactivation(notice);
        settle();
        EXPECT_EQ(label(QStringLiteral("noticeTitle")), QStringLiteral("Business marked inactive"));
        EXPECT_EQ(label(QStringLiteral("noticeBusinessName")), QStringLiteral("Corner Cafe"));
        // Checks the tile itself and not its text, as label() can't tell a missing tile from an
        // empty one.
        EXPECT_EQ(shown(QStringLiteral("noticeReason")), row.reasonShown != nullptr);
        if (row.reasonShown) {
            EXPECT_EQ(label(QStringLiteral("noticeReasonValue")), QString::fromUtf8(row.reasonShown));
        }
        EXPECT_EQ(shown(QStringLiteral("noticeMarkedAt")), row.markedAt);
        // The expected text goes through toLocalTime(), so it moves with the zone of the machine:
        // 09:05 UTC is expected as 09:05 AM on a device kept in UTC and as 02:05 PM on one at
        // UTC+5.
        if (row.markedAt) {
            // On the device's own clock.
            EXPECT_EQ(label(QStringLiteral("noticeMarkedAtValue")),
                      QLocale(QLocale::English).toString(marked.toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP")));
        }
        // The notice was not told of another active business, so it must not offer a switch.
        EXPECT_FALSE(shown(QStringLiteral("noticeSwitchButton")));
        // The row is a reference into the array, so comparing addresses picks out the first round;
        // one picture is enough.
        if (&row == &rows[0])
            screenshot(QStringLiteral("inactive_business_notice"));
        press(Qt::Key_Escape); // not closed by Escape
        EXPECT_TRUE(handle.isOpen());
        // Closed by hand, because the next row shows a notice with the same object names and must
        // not find the widgets of this one.
        handle.close();
        settle();
    }
}

TEST_F(InactiveNotices, BusinessNoticeButtonsEndItOnceWithTheirOwnExit)
{
    // Runs the same notice twice, once per button, as pressing either one ends it.
    for (const bool switching : {false, true}) {
        SCOPED_TRACE(switching);
        BusinessDeactivationNotice notice;
        notice.business = business(QStringLiteral("Corner Cafe"));
        notice.hasOtherActiveBusinesses = true;
        notice.seconds = 5;
        const fw::DialogHandle handle = notices.showBusinessDeactivation(notice);
        const auto exit = handle.outcome<NoticeExit>();
        settle(seconds(2));
        // Five seconds minus the two that have passed. The click below thus comes while the
        // countdown still has time left.
        EXPECT_EQ(label(QStringLiteral("noticeCountdown")), QStringLiteral("Your session will end automatically in 3 seconds."));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("noticeSwitchButton"))->text(), QStringLiteral("Switch Profile"));
        if (switching)
            screenshot(QStringLiteral("inactive_business_notice_switch"));
        // No key of its own: Enter neither signs out nor switches while no button has the focus.
        press(Qt::Key_Return);
        // Qt reports the keypad's Enter as a key of its own, so both are tried.
        press(Qt::Key_Enter);
        settle();
        EXPECT_TRUE(handle.isOpen()) << "Enter does not sign out";
        click(switching ? QStringLiteral("noticeSwitchButton") : QStringLiteral("noticeLogoutButton"));
        EXPECT_EQ(exitOf(handle, exit), switching ? NoticeExit::Switch : NoticeExit::SignOut);
        // Longer than the three seconds that were left. A countdown still running after the click
        // would have run out by now.
        settle(seconds(10)); // the countdown went with it
        // Only the fixture's page is left: the notice is gone and the button opened nothing more
        // by itself.
        EXPECT_EQ(navigator().stack().size(), 1u);
    }
}

TEST_F(InactiveNotices, UserNoticeCountsDownToItsOwnSignOut)
{
    // These are settings of the whole program. They are emptied so that the text shown here
    // doesn't depend on a support contact set elsewhere.
    AppSettings::supportEmail = QString();
    AppSettings::supportWhatsapp = QString();
    UserDeactivationNotice notice;
    notice.userName = QStringLiteral("  Ana Ruiz ");
    notice.role = QStringLiteral("CASHIER");
    notice.reason = QStringLiteral(" Audit ");
    notice.seconds = 5;
    const fw::DialogHandle handle = notices.showUserDeactivation(notice);
    const auto exit = handle.outcome<NoticeExit>();
    settle();
    // The name and the reason are passed with blanks around them and must be shown without.
    EXPECT_EQ(label(QStringLiteral("noticeUserName")), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(label(QStringLiteral("noticeBody")), TranslationKeys::textUserInactiveBusinessBody());
    EXPECT_EQ(label(QStringLiteral("noticeReasonValue")), QStringLiteral("Audit"));
    // A plain alert dialog, not the kit's dialog frame: the content sits 24 from the card's edges
    // on every side (the icon at the top, the button at the bottom and both sides), the card at
    // least 280 wide and 40 or more from the window's sides, centred.
    auto* frame = dynamic_cast<AlertDialogCard*>(find(QStringLiteral("alertDialog")));
    ASSERT_NE(frame, nullptr);
    // The card is only a part of the frame widget, so its place is mapped to the window before the
    // margins are measured.
    const QRect card = frame->cardRect();
    EXPECT_GE(card.width(), qRound(customSizeScaler(280)));
    const QRect onWindow(frame->mapTo(window(), card.topLeft()), card.size());
    EXPECT_GE(onWindow.left(), qRound(customSizeScaler(40)));
    // QRect::right() is the last column inside the rectangle, hence the extra 1. With a window 800
    // wide and a card 400 wide starting at 200, right() is 599 and the free room is 800 - 599 - 1
    // = 200, the same as on the left.
    EXPECT_GE(window()->width() - onWindow.right() - 1, qRound(customSizeScaler(40)));
    // The tolerance of 2 allows for rounding when the sizes are odd.
    EXPECT_NEAR(onWindow.center().x(), window()->width() / 2, 2);
    QWidget* icon = find(QStringLiteral("noticeIcon"));
    QWidget* button = find(QStringLiteral("noticeLogoutButton"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(button, nullptr);
    // Icon and button are mapped into the frame, the same coordinates that cardRect() uses, so the
    // differences below are true distances to the card's edges.
    const QRect iconBox(icon->mapTo(frame, QPoint(0, 0)), icon->size());
    const QRect buttonBox(button->mapTo(frame, QPoint(0, 0)), button->size());
    const int inset = qRound(customSizeScaler(24));
    EXPECT_EQ(iconBox.top() - card.top(), inset);
    EXPECT_EQ(buttonBox.left() - card.left(), inset);
    // Both right edges are counted the same way, so the offset by 1 cancels out here, and likewise
    // for the bottom edges below.
    EXPECT_EQ(card.right() - buttonBox.right(), inset);
    EXPECT_EQ(card.bottom() - buttonBox.bottom(), inset);
    // The kit's button in its default look, as tall as its content.
    EXPECT_EQ(button->height(), button->sizeHint().height());
    screenshot(QStringLiteral("inactive_user_notice"));
    // Follows each second of the five: after the first the text says 4, after the fourth it says
    // 1. The notice must still be open then.
    for (int left = 4; left >= 1; --left) {
        settle(seconds(1));
        EXPECT_EQ(label(QStringLiteral("noticeCountdown")),
                  QStringLiteral("You will be signed out automatically in %1 seconds.").arg(left));
    }
    // Pressed with one second left: Escape neither closes the notice nor stops the countdown,
    // which ends in the sign-out right after.
    press(Qt::Key_Escape);
    EXPECT_TRUE(handle.isOpen());
    settle(seconds(1));
    EXPECT_EQ(exitOf(handle, exit), NoticeExit::SignOut);
}

TEST(UserInactiveTexts, BodyAndDescriptionForRoleAndContacts)
{
    // Plain TEST, without the fixture's SetUp, so the texts have to be installed here.
    fw::Translations::instance().clear();
    l10n::installTranslations();
    const QString admin = TranslationKeys::textUserInactiveSuperAdminBody();
    const QString staff = TranslationKeys::textUserInactiveBusinessBody();
    struct Row {
        const char* role;
        const char* email;
        const char* whatsapp;
        const char* configuredEmail;
        QString body;
    };
    // Blanks and letter case in the role don't matter. For a super admin, the address given comes
    // first and the configured one steps in when it is empty, trimmed as well. A number without an
    // email follows after a single line break, an email after an empty line. Other roles, and an
    // empty one, get the staff text and no contacts even when contacts are given.
    const Row rows[] = {
        {" super_admin ", "a@example.org", "", "", admin + QStringLiteral("\n\nEmail: a@example.org")},
        {"SUPER_ADMIN", " ", "+1 555", "", admin + QStringLiteral("\nWhatsApp: +1 555")},
        {"SUPER_ADMIN", "", "", "", admin},
        {"SUPER_ADMIN", "", "", " env@example.org ", admin + QStringLiteral("\n\nEmail: env@example.org")},
        {"CASHIER", "a@example.org", "+1 555", "", staff},
        {"", "", "", "", staff},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        const SupportContacts configured{QString::fromUtf8(row.configuredEmail), QString()};
        const QString role = QString::fromUtf8(row.role);
        EXPECT_EQ(UserInactiveDialogs::loginBodyForRole(role, QString::fromUtf8(row.email), QString::fromUtf8(row.whatsapp),
                                                        configured),
                  row.body);
        // Expected the same in every row, whatever the role: only the body differs.
        EXPECT_EQ(UserInactiveDialogs::loginTitleForRole(role), QStringLiteral("Account deactivated"));
    }
    // A blank reason adds nothing, not even an empty "Reason:" line; the next check shows that a
    // real one is trimmed and set apart by an empty line.
    EXPECT_EQ(UserInactiveDialogs::loginBlockedDescription(QStringLiteral("  "), QStringLiteral("CASHIER"), {}, {}, {}), staff);
    EXPECT_EQ(UserInactiveDialogs::loginBlockedDescription(QStringLiteral(" Left "), QStringLiteral("CASHIER"), {}, {}, {}),
              staff + QStringLiteral("\n\nReason: Left"));
}

TEST(InactiveBlockLayout, InsetsAndWidthFollowTheWindow)
{
    // Insets and widths are expected scaled, while the window widths in the rows are raw numbers.
    const auto s = [](qreal v) { return customSizeScaler(v); };
    struct Row {
        qreal window;
        qreal inset;
        qreal maxWidth;
        qreal width;
    };
    // The layout changes at a window width of 720, and 719 and 720 sit on either side of it. At a
    // scale of 1: 700 - 40 = 660 is capped at 640; 720 - 80 = 640 stays below the cap of 760; 1280
    // - 80 = 1200 is capped at 760; 300 - 40 = 260 is raised to 320, which is wider than the
    // window itself.
    const Row rows[] = {
        {700, s(20), s(640), std::min(700 - 2 * s(20), s(640))},
        {719, s(20), s(640), std::min(719 - 2 * s(20), s(640))},
        {720, s(40), s(760), 720 - 2 * s(40)},
        {1280, s(40), s(760), s(760)},
        {300, s(20), s(640), s(320)}, // never below 320
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        const InactiveBlockLayout layout = BusinessInactiveDialogs::blockLayout(row.window);
        EXPECT_DOUBLE_EQ(layout.sideInset, row.inset);
        EXPECT_DOUBLE_EQ(layout.maxWidth, row.maxWidth);
        EXPECT_DOUBLE_EQ(layout.panelWidth, row.width);
        EXPECT_DOUBLE_EQ(layout.topInset, s(28));
    }
}

TEST_F(InactiveNotices, BlockPageSignsOutThroughTheSessionAndOffersSwitchForAnotherActiveBusiness)
{
    // The folder and the credentials are declared first because the test box opened on them is
    // used until the reset further down; both must outlive it.
    QTemporaryDir dir;
    InMemorySecureStore credentials;
    ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
    Session::resetForTests();
    // The test keeps its own pointer to each counter, so the counts can be read after the page has
    // used them.
    auto signOut = std::make_shared<CountingSignOut>();
    testsupport::Registered<SessionSignOut, CountingSignOut> registeredSignOut(signOut);
    auto switcher = std::make_shared<CountingSwitcher>();
    testsupport::Registered<ProfileSwitcher, CountingSwitcher> registeredSwitcher(switcher);
    // The page is reached through a route, with the business passed as a named argument.
    navigator().routes().add({.path = QStringLiteral("/business-inactive-block"),
                              .title = QStringLiteral("Blocked"),
                              .page = businessInactiveBlockPage});
    const Business blocked = business(QStringLiteral("Harbour Grill"), QStringLiteral("Closed by owner"));
    Business other = business(QStringLiteral("Corner Cafe"));
    // Both businesses come from the same helper with the same id. Without a different one, the
    // second could not be told from the blocked business.
    other.id = QStringLiteral("b2");
    for (const bool otherActive : {false, true}) {
        SCOPED_TRACE(otherActive);
        other.status = otherActive ? QStringLiteral("01") : QStringLiteral("02");
        // The list is stored before the page is opened. It is the only thing that changes between
        // the two rounds, so the switch button's presence must follow from the status stored
        // there.
        BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser, {blocked, other});
        // Replaces the whole stack, so the second round does not look at the page of the first.
        // That round has another active business and leaves the page with both buttons for the
        // clicks below.
        navigator().offAllNamed(QStringLiteral("/business-inactive-block"), fw::ArgMap{{QStringLiteral("business"), blocked}});
        settle();
        EXPECT_EQ(label(QStringLiteral("noticeBusinessName")), QStringLiteral("Harbour Grill"));
        EXPECT_EQ(label(QStringLiteral("inactiveNote")), TranslationKeys::textBusinessInactiveLoginBlockNote());
        EXPECT_EQ(label(QStringLiteral("noticeReasonValue")), QStringLiteral("Closed by owner"));
        EXPECT_EQ(shown(QStringLiteral("noticeSwitchButton")), otherActive);
    }
    // The card itself is the layout's width (760 at most); the shadow's room lies outside it.
    settle();
    // Hidden blocks are passed over, as the search may also find one that is no longer shown. The
    // expected width comes from the block's own width, so the check holds for any window size.
    for (QWidget* block : window()->findChildren<QWidget*>(QStringLiteral("businessInactiveBlock"))) {
        if (!block->isVisible())
            continue;
        auto* card = dynamic_cast<InactivePanel*>(block->findChild<QWidget*>(QStringLiteral("inactivePanel")));
        ASSERT_NE(card, nullptr);
        // The panel widget is wider than the visible card by the shadow's room on both sides, so
        // it is taken off twice.
        EXPECT_EQ(card->width() - 2 * InactivePanel::shadowRoom(),
                  qRound(BusinessInactiveDialogs::blockLayout(block->width()).panelWidth))
            << "in a page " << block->width() << " wide";
    }
    screenshot(QStringLiteral("inactive_block_page"));
    // Enter on the page, or on the focused logout button, does not sign out: only a click does.
    press(Qt::Key_Return);
    // Sent to the button itself, where a push button might well take Enter as a click. Both
    // counters must still be 0 afterwards.
    press(Qt::Key_Return, QStringLiteral("noticeLogoutButton"));
    settle();
    EXPECT_EQ(signOut->count, 0);
    EXPECT_EQ(switcher->count, 0);
    click(QStringLiteral("noticeSwitchButton"));
    EXPECT_EQ(switcher->count, 1);
    click(QStringLiteral("noticeLogoutButton"));
    EXPECT_EQ(signOut->count, 1);
    // Done while the temporary folder still exists, before the locals are destroyed.
    HiveServiceProbe::reset();

    int switches = 0;
    // The scaffold is built directly here, with callbacks in place of the registered services, so
    // the switch button must call the function it was given.
    QWidget* scaffold = BusinessInactiveDialogs::buildLoginBlockScaffold(
        business(QStringLiteral("Harbour Grill")), [] {}, [&] { ++switches; });
    // The function hands over a widget that is already built, so it fits a single showing only.
    showPage([scaffold] { return scaffold; });
    // Below the limit of 720, so the narrow layout with its cap of 640 applies.
    window()->setFixedSize(700, 800);
    settle();
    auto* panel = dynamic_cast<InactivePanel*>(find(QStringLiteral("inactivePanel")));
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->width() - 2 * InactivePanel::shadowRoom(), qRound(customSizeScaler(640))) << "the card";
    screenshot(QStringLiteral("inactive_block_page_700"));
    click(QStringLiteral("noticeSwitchButton"));
    EXPECT_EQ(switches, 1);
}

// The panel's texts stand their lines apart as their line heights say (title 1.25, name 1.3, note
// 1.5, tile value 1.45 times their size), wrapped over several lines too, and both actions are 54
// high whatever the texts above them take.
TEST_F(InactiveNotices, PanelTextsKeepTheirLineHeightsAndTheActionsTheirHeight)
{
    // Name and reason are made long so that they need several lines; with one line, a wrong
    // distance between lines could go unseen.
    const QString longName = QStringLiteral("The Harbour Grill and Seafood Kitchen of the Old Town Market Square");
    const QString longReason =
        QStringLiteral("Unpaid subscription invoices for three months in a row, after two reminders sent by email");
    Business blocked = business(longName, longReason, QDateTime(QDate(2026, 3, 4), QTime(9, 5), Qt::UTC));
    QWidget* scaffold = BusinessInactiveDialogs::buildLoginBlockScaffold(blocked, [] {}, [] {});
    showPage([scaffold] { return scaffold; });
    // 720 is the smallest width with the wide layout. The size is fixed after the page is shown,
    // so settle() has to run before anything is measured.
    window()->setFixedSize(720, 900);
    settle();
    const struct {
        const char* name;
        qreal lineHeight;
    } texts[] = {{"noticeTitle", 1.25}, {"noticeBusinessName", 1.3}, {"inactiveNote", 1.5}, {"noticeReasonValue", 1.45},
                 {"noticeMarkedAtValue", 1.45}};
    bool wrapped = false;
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        auto* block = dynamic_cast<dialog_parts::TextBlock*>(find(QString::fromLatin1(t.name)));
        ASSERT_NE(block, nullptr) << "a text spaced by its line height";
        const qsizetype lines = block->shownLines().size();
        ASSERT_GE(lines, 1);
        wrapped = wrapped || lines > 1;
        // The line height multiplies the font's pixel size, but a line is never lower than the
        // font itself, and the result is rounded up. For example, 20 pixels at 1.25 give 25; with
        // a font height of 27.2 the pitch becomes 28, and three lines take 84.
        const int pitch = int(std::ceil(std::max(block->font().pixelSize() * t.lineHeight, QFontMetricsF(block->font()).height())));
        EXPECT_EQ(block->height(), lines * pitch);
    }
    // Makes sure the loop met at least one text of several lines; otherwise the heights would say
    // nothing about the spacing.
    EXPECT_TRUE(wrapped) << "the long name, reason and note wrap";
    for (const char* button : {"noticeLogoutButton", "noticeSwitchButton"}) {
        SCOPED_TRACE(button);
        // Both buttons must keep their full height although the wrapped texts above them take more
        // room.
        EXPECT_EQ(find(QString::fromLatin1(button))->height(), qRound(customSizeScaler(54)));
    }
    screenshot(QStringLiteral("inactive_block_page_long_texts"));
}

TEST(InactiveReason, AcceptsTenCharactersAfterTrimming)
{
    struct Row {
        const char* text;
        const char* accepted; // null: refused
    };
    // The limit counts what is left after trimming and includes ten itself. The second row is 15
    // characters long but only 9 without its blanks, so it is refused.
    const Row rows[] = {
        {"1234567890", "1234567890"},
        {"   123456789   ", nullptr},
        {"  closed for renovation \n", "closed for renovation"},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<QString> got = BusinessInactiveDialogs::acceptedReason(QString::fromUtf8(row.text));
        EXPECT_EQ(got.has_value(), row.accepted != nullptr);
        // Both sides are checked first, so a mismatch reported by the line above doesn't lead to
        // reading an empty result.
        if (got && row.accepted) {
            EXPECT_EQ(*got, QString::fromUtf8(row.accepted));
        }
    }
}

TEST_F(InactiveNotices, ReasonPromptStaysOpenForAShortReasonAndGivesTheTrimmedOne)
{
    const fw::DialogHandle handle = BusinessInactiveDialogs::promptInactiveReason();
    const auto result = handle.outcome<QString>();
    settle();
    // Eleven characters typed, but "too short" has only nine after trimming, so the button must
    // leave the prompt open.
    type(QStringLiteral("inactiveReasonInput"), QStringLiteral("  too short"));
    click(QStringLiteral("compactPrimaryButton"));
    EXPECT_TRUE(handle.isOpen());
    screenshot(QStringLiteral("inactive_reason_prompt"));
    // Enter starts a new line in the field; it does not press Continue.
    press(Qt::Key_Return, QStringLiteral("inactiveReasonInput"));
    EXPECT_TRUE(handle.isOpen());
    // Typed on after the earlier text and the line break. The field now holds "  too short", a new
    // line and "now "; trimming takes the outer blanks only and leaves 13 characters, enough to be
    // accepted.
    type(QStringLiteral("inactiveReasonInput"), QStringLiteral("now "));
    click(QStringLiteral("compactPrimaryButton"));
    ASSERT_FALSE(handle.isOpen());
    ASSERT_TRUE(result.isReady());
    ASSERT_TRUE(result.outcome().hasValue());
    EXPECT_EQ(*result.outcome().value, QStringLiteral("too short\nnow"));

    const fw::DialogHandle cancelled = BusinessInactiveDialogs::promptInactiveReason();
    const auto none = cancelled.outcome<QString>();
    settle();
    click(QStringLiteral("compactSecondaryButton"));
    // Cancelling also completes the result, but without a value. A caller can thus tell a
    // cancelled prompt from an entered reason.
    ASSERT_TRUE(none.isReady());
    EXPECT_FALSE(none.outcome().hasValue());
}

// The reason prompt's card: the hero, an 18 gap, the field, an 18 gap and the two buttons, one
// right under the other with no further room between them.
TEST_F(InactiveNotices, ReasonPromptCardHoldsItsPartsWith18GapsOnly)
{
    const fw::DialogHandle handle = BusinessInactiveDialogs::promptInactiveReason();
    settle();
    QWidget* card = find(QStringLiteral("compactDialogCard"));
    ASSERT_NE(card, nullptr);
    QLayout* column = card->layout();
    ASSERT_NE(column, nullptr);
    // The gaps are items of their own in the column, which makes five and not three. The checks
    // below go by position, so the count is settled first.
    ASSERT_EQ(column->count(), 5) << "hero, gap, field, gap, buttons";
    const int gap = qRound(customSizeScaler(18));
    const struct {
        int item;
        const char* name; // empty: a gap
    } rows[] = {{0, "compactHero"}, {1, ""}, {2, ""}, {3, ""}, {4, "compactActionRow"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        // A layout item that is a mere spacer has no widget, so this also requires the gaps to be
        // real widgets with a height to measure.
        QWidget* part = column->itemAt(row.item)->widget();
        ASSERT_NE(part, nullptr);
        if (*row.name) {
            EXPECT_EQ(part->objectName(), QString::fromLatin1(row.name));
        }
        if (row.item == 1 || row.item == 3) {
            EXPECT_EQ(part->height(), gap);
        }
        if (row.item > 0) {
            const QWidget* above = column->itemAt(row.item - 1)->widget();
            // QRect::bottom() is the last row inside the rectangle: a part at 0 with a height of
            // 100 has its bottom at 99, and the next must start at 100. Any spacing or margin of
            // the layout itself would show as a larger number.
            EXPECT_EQ(part->geometry().top(), above->geometry().bottom() + 1) << "no room beyond the given gaps";
        }
    }
    // The input lies somewhere inside the middle item and need not be that item itself, so it is
    // searched for among the children.
    EXPECT_NE(column->itemAt(2)->widget()->findChild<QWidget*>(QStringLiteral("inactiveReasonInput")), nullptr)
        << "the field sits between the two gaps";
    // No button is pressed in this test, so the prompt is closed by hand and given time to go
    // before the fixture ends.
    handle.close();
    settle();
}

} // namespace inactive_notices_test
