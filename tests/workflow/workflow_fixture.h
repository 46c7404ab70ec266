// The order board under test: the real listing controller over HTTP to the fake back end on
// loopback, a signed-in user and a default business in a private box, a virtual clock, and a
// recording screen that answers permissions and dialogs as each test says.
#pragma once

#include "app/core/secure/secure_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"
#include "framework/clock.h"
#include "l10n/english.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>

#include <set>
#include <string>

namespace workflowtest {

// Each answer comes from a plain field that a test sets beforehand, and each call worth checking
// leaves a count or an entry. The coroutine overrides contain no co_await, so a dialog is answered
// within the call that opens it.
struct RecordingScreen final : OrderWorkflowScreenPort {
    // Empty by default, so a permission is refused until the test inserts its task id. The
    // business passed along is ignored.
    std::set<QString> granted;
    std::map<QString, QString> refusalTexts;
    std::vector<jsonio::JsonMap> closedWith;
    // While unset, the payment dialog returns no answer at all, which differs from returning an
    // empty map. copyAnswer works the same way, with unset distinct from false.
    std::optional<jsonio::JsonMap> deliveredAnswer;
    int deliveredAsked = 0;
    std::optional<bool> copyAnswer;
    int printRuns = 0;
    bool printSucceeds = true;
    std::vector<ReceiptStation> printed;
    std::vector<RefundWizardArguments> refundsOpened;
    bool refundAnswer = false;
    bool largeScreen = true;

    bool hasTaskPermission(const QString& taskId, const Business&) const override { return granted.count(taskId) > 0; }
    QString taskRefusalText(const QString& taskId, const Business&) const override
    {
        const auto found = refusalTexts.find(taskId);
        return found == refusalTexts.end() ? QString() : found->second;
    }
    void closeScreen(const jsonio::JsonMap& result) override { closedWith.push_back(result); }
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order) override
    {
        ++deliveredAsked;
        co_return deliveredAnswer;
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return copyAnswer; }
    // Grows by one entry with each printRuns increment, so entry n belongs to run n. An unset
    // optional is recorded as such and stays distinguishable from false.
    std::vector<std::optional<bool>> printOnDeliverPassed;
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool> printOnDeliver) override
    {
        ++printRuns;
        printOnDeliverPassed.push_back(printOnDeliver);
        co_return;
    }
    QCoro::Task<bool> printReceipt(ReceiptStation station, Order) override
    {
        // The station is recorded before the result is given, so a print told to fail through
        // printSucceeds still appears in printed.
        printed.push_back(station);
        co_return printSucceeds;
    }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments arguments) override
    {
        refundsOpened.push_back(std::move(arguments));
        co_return refundAnswer;
    }
    QString currentRoute() const override { return QStringLiteral("/orders/detail"); }
    bool isLargeScreenBuild() const override { return largeScreen; }
};

// The board as a host builds it.
class TestBoard final : public OrderWorkflowListingMixin {
public:
    using OrderWorkflowListingMixin::OrderWorkflowListingMixin;
    int counterUpdates = 0;

protected:
    // Replaces the board's own counter update with a count, so a test can tell how often the board
    // asked for one.
    void updateNotificationCounter() override { ++counterUpdates; }
};

class WorkflowTest : public areatest::AreaTest {
protected:
    // The order matters: the clock and an emptied store come first, then the session, then the
    // default business, and the board last, so that it is built with a user and a business already
    // in place. A failed ASSERT returns from here with board still null, and GoogleTest still runs
    // TearDown.
    void SetUp() override
    {
        AreaTest::SetUp();
        l10n::installTranslations();
        fw::Clock::install(clock);
        HiveServiceProbe::reset();
        ASSERT_TRUE(boxDir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, boxDir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
        BusinessContext::resetForTests();
        signIn(QStringLiteral("SUPER_ADMIN"));
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = businessId;
        business.businessType = QStringLiteral("RESTAURANT");
        SharedPrefQuery::storeDefaultBusiness(business);
        board = std::make_shared<TestBoard>(screen);
        // The callback captures this and counts just the order workflow events. The subscription
        // must therefore end before the fixture does, which TearDown sees to as its first step.
        refreshes = DashboardRefreshBus::listen([this](DashboardRefreshEvent e) {
            if (e == DashboardRefreshEvent::orderWorkflow)
                ++workflowRefreshes;
        });
    }
    // Undoes SetUp from the outside in: the listener goes before the board, so nothing is counted
    // while the board is released, and the board goes before the store and clock are reset. The
    // base class is torn down last.
    void TearDown() override
    {
        refreshes.cancel();
        board.reset();
        HiveServiceProbe::reset();
        fw::Clock::install(nullptr);
        AreaTest::TearDown();
    }

    // Can be called again inside a test to change role or id; the remaining user fields stay the
    // same.
    void signIn(const QString& role, const QString& id = QStringLiteral("u1"))
    {
        User user;
        user.id = id;
        user.name = QStringLiteral("Sam");
        user.role = role;
        user.email = QStringLiteral("sam@example.com");
        user.phoneNo = QStringLiteral("0300");
        Session::storeLoggedInUser(user);
    }

    QStringList errorToasts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }

    // Now on the virtual clock, as the back end writes it.
    std::string isoAt(int secondsAgo) const
    {
        // With the clock at its starting noon, isoAt(60) gives 2026-03-10T11:59:00.000Z. A
        // negative argument gives a time in the future.
        return clock->now().addSecs(-secondsAgo).toUTC().toString(Qt::ISODateWithMs).toStdString();
    }

    // A point-of-sale summary row as the back end lists it.
    std::string posRow(int number, const std::string& state = "ACCEPTED", int secondsAgo = 60) const
    {
        // The number serves twice: posRow(7) has the id "pos-7" and the unquoted orderNo 7, so
        // rows in one listing need different numbers. The state is pasted in unescaped and must
        // not contain quotes or backslashes.
        return R"({"id":"pos-)" + std::to_string(number) + R"(","orderNo":)" + std::to_string(number)
            + R"(,"status":"confirmed","workflowState":")" + state + R"(","businessId":"b1","placedAt":")" + isoAt(secondsAgo)
            + R"("})";
    }

    // Starting at noon UTC leaves twelve hours on both sides before a row's offset crosses into
    // another UTC day.
    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    QTemporaryDir boxDir;
    InMemorySecureStore secure;
    // Shared with the board, so a test can change an answer after the board has been built.
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    std::shared_ptr<TestBoard> board;
    fw::Subscription refreshes;
    int workflowRefreshes = 0;
};

// The "page" query value of a recorded request (1 when absent).
inline int pageOf(const testsupport::RecordedRequest& request)
{
    // The recorded target has no scheme or host, so a placeholder is put in front to make it a
    // full URL. A target of /orders?page=3 then yields 3.
    const QUrlQuery query(QUrl(QString::fromStdString("http://x" + request.target)).query());
    const QString page = query.queryItemValue(QStringLiteral("page"));
    // A page value that is present but not a number comes out as 0, not 1, because toInt returns 0
    // on failure.
    return page.isEmpty() ? 1 : page.toInt();
}

} // namespace workflowtest
