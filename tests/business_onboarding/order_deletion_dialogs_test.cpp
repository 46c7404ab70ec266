// The two dialogs of the order deletion as a person meets them: the password confirmation keeps
// itself open on a refused password and hands back an accepted one (by Confirm or by Enter; the
// refusal's toast is asserted by the deletion journey in the real window), and
// the progress dialog of a failed run reads "Deletion Failed" and hands its summary back on OK.
#include "app/custom_widgets/dialogs/deletion_progress_parts.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/order_deletion_progress_dialog.h"
#include "app/custom_widgets/dialogs/password_confirm_dialog.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace order_deletion_dialogs_test {

// Drives the password confirmation and the deletion progress dialog with simulated typing, clicks
// and key presses, then reads what each opener gets back. An opener holds a route result that
// becomes ready once its dialog closes, so a test acts first, settles the screen while it waits,
// and reads the outcome last. The password check and the deletion are small coroutines defined
// here, so a test decides which answer a dialog meets. The last test opens no dialog: it draws a
// log on a page and counts coloured pixels.
class OrderDeletionDialogs : public testsupport::ScreenTest {
protected:
    // Settles the screen on each poll before asking the route, because closing takes pending
    // events to be handled first. Callers assert the result, since they read outcome() straight
    // afterwards.
    template <typename T>
    bool readyAfterSettling(const fw::TypedRouteResult<T>& opened)
    {
        return testsupport::waitUntil([&] {
            settle();
            return opened.isReady();
        });
    }
};

// Returns an empty string for acceptance and the refusal text otherwise. The comparison is exact,
// so "Secret1 " is refused. The list is reached through a raw pointer and must outlive the
// coroutine.
QCoro::Task<QString> acceptOnly(QStringList* asked, QString password)
{
    // Recorded before the verdict, so refused attempts are counted too.
    asked->append(password);
    co_return password == QStringLiteral("Secret1") ? QString() : QStringLiteral("Incorrect password");
}

TEST_F(OrderDeletionDialogs, ARefusedPasswordKeepsTheDialogAndTheAcceptedOneClosesItByEnter)
{
    QStringList asked;
    PasswordConfirmSetup setup;
    setup.title = QStringLiteral("Delete Order");
    setup.message = QStringLiteral("Enter password to delete this order");
    // This lambda is no coroutine itself: it hands the pointer and the password to acceptOnly,
    // whose coroutine frame keeps its own parameters. Nothing that runs later depends on the
    // lambda's captures.
    setup.check = [&asked](QString password) { return acceptOnly(&asked, std::move(password)); };
    auto opened = openPasswordConfirmDialog(std::move(setup));
    settle();
    // The trailing blank is what makes this attempt fail.
    type(QStringLiteral("passwordConfirmFieldInput"), QStringLiteral("Secret1 "));
    click(QStringLiteral("passwordConfirmPrimary"));
    // The click only starts the check, so the test waits until one password has been recorded
    // before it looks at the dialog.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return asked.size() == 1;
    })) << asked.join(',').toStdString();
    EXPECT_NE(find(QStringLiteral("passwordConfirmPrimary")), nullptr) << "the dialog stays open";
    screenshot(QStringLiteral("order_deletion_password_refused"));
    // Typing has to replace the refused text: the check is expected to receive "Secret1" next, not
    // both entries joined.
    type(QStringLiteral("passwordConfirmFieldInput"), QStringLiteral("Secret1"));
    // The key goes to the input field rather than the button, which covers the second way to
    // confirm.
    press(Qt::Key_Return, QStringLiteral("passwordConfirmFieldInput"));
    ASSERT_TRUE(readyAfterSettling(opened)) << asked.join(',').toStdString();
    const fw::RouteOutcome<QString> outcome = opened.outcome();
    ASSERT_TRUE(outcome.hasValue());
    EXPECT_EQ(*outcome.value, QStringLiteral("Secret1"));
    // Typed as is: the trailing blank was sent and refused, never trimmed away.
    EXPECT_EQ(asked, (QStringList{"Secret1 ", "Secret1"}));
}

TEST_F(OrderDeletionDialogs, CancelRunsNothing)
{
    QStringList asked;
    PasswordConfirmSetup setup;
    setup.title = QStringLiteral("Restore Order");
    setup.check = [&asked](QString password) { return acceptOnly(&asked, std::move(password)); };
    auto opened = openPasswordConfirmDialog(std::move(setup));
    settle();
    // A password the check would accept is typed on purpose, so the empty list at the end shows
    // that Cancel skips the check and not merely that there was nothing to check.
    type(QStringLiteral("passwordConfirmFieldInput"), QStringLiteral("Secret1"));
    click(QStringLiteral("passwordConfirmSecondary"));
    ASSERT_TRUE(readyAfterSettling(opened));
    // The route still becomes ready on Cancel, but without a value; that is how an opener tells it
    // from an accepted password.
    EXPECT_FALSE(opened.outcome().hasValue());
    EXPECT_TRUE(asked.isEmpty());
}

// Reports one step and then refuses, so the run has progress behind it when it fails. The
// signature matches what OrderDeletionRun calls for each order.
QCoro::Task<DeletionResult> notFound(QString, QString, OrderDeletionRun::Progress progress)
{
    progress(QStringLiteral("🔵 Step 1: Creating backup..."));
    co_return DeletionResult::refusal(QStringLiteral("Order not found"), QStringLiteral("ORDER_NOT_FOUND"));
}

TEST_F(OrderDeletionDialogs, AFailedRunReadsFailedAndOkHandsBackItsSummary)
{
    // One order with its one business gives a single call to notFound, hence the one failure
    // expected in the status and in the summary.
    auto run = std::make_shared<OrderDeletionRun>(QStringList{"pos-1"}, QStringList{"biz-1"}, QStringLiteral("Order # 000042"), &notFound);
    auto opened = showOrderDeletionProgress(run);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // The heading may not exist yet on an early poll, so the pointer is tested before its text
        // is read.
        auto* heading = find<QLabel>(QStringLiteral("orderDeletionProgressHeading"));
        return heading && heading->text() == QStringLiteral("Deletion Failed");
    }));
    auto* outcomeLine = find<QLabel>(QStringLiteral("orderDeletionProgressOutcome"));
    ASSERT_NE(outcomeLine, nullptr);
    EXPECT_EQ(outcomeLine->text(), QStringLiteral("Order not found"));
    // Looked up as a plain QWidget by name and then cast; the cast gives null if the named widget
    // is of another type, which the next assertion catches.
    auto* status = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("orderDeletionProgressStatus")));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Completed with 1 failure(s)"));
    // The band heads the dialog alone: neither a title row nor a close icon stands above it.
    QStringList names;
    // allWidgets() also lists hidden widgets, so a missing name means the widget does not exist,
    // not just that it is out of sight. Finding the band in the same list shows that the dialog
    // was there when the names were taken.
    for (QWidget* widget : QApplication::allWidgets())
        names << widget->objectName();
    EXPECT_TRUE(names.contains(QStringLiteral("orderDeletionProgressBand")));
    EXPECT_FALSE(names.contains(QStringLiteral("orderDeletionProgressClose")));
    EXPECT_FALSE(names.contains(QStringLiteral("orderDeletionProgressTitle")));
    screenshot(QStringLiteral("order_deletion_progress_failed"));
    click(QStringLiteral("orderDeletionProgressPrimary"));
    ASSERT_TRUE(readyAfterSettling(opened));
    const auto outcome = opened.outcome();
    // Two layers are checked before the double dereference below: the route must carry a value,
    // and that value is itself an optional summary.
    ASSERT_TRUE(outcome.hasValue() && outcome.value->has_value());
    const OrderDeletionSummary& summary = **outcome.value;
    EXPECT_FALSE(summary.success);
    EXPECT_EQ(summary.failCount, 1);
    EXPECT_EQ(summary.message, QStringLiteral("Order not found"));
}

// The step lines' yellow and green circles are drawn in their colours, not as plain grey and
// black symbols.
TEST_F(OrderDeletionDialogs, TheStepsCirclesShowInTheirColours)
{
    QWidget* page = showPage([] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        deletion_progress_parts::addBandStatusAndLog(column, QStringLiteral("stepsProbe"), deletion_progress_parts::deleting(QStringLiteral("Deleting")),
                                                     QStringLiteral("Order # 000042"), QStringLiteral("Working"),
                                                     {QStringLiteral("🟡 Step 2: Removing order from notifications..."),
                                                      QStringLiteral("🟢 Step 3: Deleting order...")});
        return box;
    });
    ASSERT_NE(page, nullptr);
    settle();
    // The log's name is the "stepsProbe" prefix given above with "Log" added.
    auto* log = find<QListWidget>(QStringLiteral("stepsProbeLog"));
    ASSERT_NE(log, nullptr);
    // Grabbing the viewport alone keeps the band and the status line, which have colours of their
    // own, out of the count.
    const QImage shot = log->viewport()->grab().toImage();
    int yellow = 0;
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Yellow needs strong red and green with little blue: (250, 200, 50) counts, while a
            // grey of (210, 210, 210) fails on blue. Green must lead both other channels by more
            // than 40, as (60, 180, 80) does. Yellow is tried first and a pixel is counted once.
            if (c.red() > 200 && c.green() > 150 && c.blue() < 90)
                ++yellow;
            else if (c.green() > 140 && c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                ++green;
        }
    // Requiring more than 20 pixels keeps a few blended edge pixels from passing for a circle.
    EXPECT_GT(yellow, 20) << "the yellow circle";
    EXPECT_GT(green, 20) << "the green circle";
}

} // namespace order_deletion_dialogs_test
