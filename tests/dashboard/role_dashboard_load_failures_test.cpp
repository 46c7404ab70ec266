// A staff dashboard's load when its lists fail: the half that was read counts and the failure of
// the other is told (its figures would otherwise pass for the whole); nothing read keeps the
// figures shown and says why; a list stopped at its cap is counted as read, with nothing told.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace role_dashboard_load_failures_test {

// Feeds a staff dashboard's controller one scripted list result per load and checks the prepared
// count, the toasts and the loading flag after each. The source hands out its replies in order,
// whatever kind, person or dates are asked for, and gives an empty result once they run out. The
// fixture opens storage in a temporary folder, then stores the signed-in cook and the default
// business. One controller lives through all the rows, so their order matters: a load that reads
// nothing must keep the figures of the row before.
class ScriptedSource final : public RoleDashboardSource {
public:
    std::deque<Orders> replies;
    QCoro::Task<Orders> orders(RoleOrdersKind, Business, User, QDate, QDate) override
    {
        // Copied before pop_front(), which destroys the element that front() refers to.
        Orders next = replies.empty() ? Orders{} : replies.front();
        if (!replies.empty())
            replies.pop_front();
        co_return next;
    }
    QCoro::Task<CheckIn> checkIn(QString, QString, QString) override { co_return CheckIn{}; }
};

// The creation time comes from the real clock and may fall on yesterday just after midnight; the
// test reads the all-time count, which no day window limits.
Order prepared(const char* id)
{
    Order o;
    o.id = QString::fromLatin1(id);
    o.currentState = QStringLiteral("PREPARING_COMPLETED");
    o.createdDate = QDateTime::currentDateTimeUtc().addSecs(-3600);
    return o;
}

class RoleDashboardLoadFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        // Checks both that the wait produced a result and that the storage opened.
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
        User user;
        user.id = QStringLiteral("usr-cook-001");
        user.role = QStringLiteral("ORDER_PREPARATION");
        Session::storeLoggedInUser(user);
        Business business;
        business.id = QStringLiteral("biz-1");
        SharedPrefQuery::storeDefaultBusiness(business);
    }
    // Runs before dir and secure are destroyed, while the folder and the store that init() was
    // given still exist.
    void TearDown() override { HiveServiceProbe::reset(); }

    QTemporaryDir dir;
    InMemorySecureStore secure;
};

TEST_F(RoleDashboardLoadFailures, AFailedListIsToldAndNothingReadKeepsTheFiguresShown)
{
    struct Row {
        const char* name;
        RoleDashboardSource::Orders reply;
        // The counts run 2, 1, 1, 3. The second load replaces the first two orders instead of
        // adding to them, and the third keeps 1 instead of falling to 0.
        int allTime; // the prepared count after this load
        QStringList toasts;
    };
    RoleDashboardSource::Orders whole;
    whole.orders = {prepared("o-1"), prepared("o-2")};
    RoleDashboardSource::Orders half;
    half.orders = {prepared("o-3")};
    half.failures = {QStringLiteral("The board is down.")};
    // Two failures are reported but the row expects just the first to be told.
    RoleDashboardSource::Orders none;
    none.failures = {QStringLiteral("The board is down."), QStringLiteral("The till is down.")};
    none.allFailed = true;
    RoleDashboardSource::Orders capped;
    capped.orders = {prepared("o-4"), prepared("o-5"), prepared("o-6")};
    capped.truncated = true;
    const std::vector<Row> rows = {
        {"everything read", whole, 2, {}},
        {"the board failed, the till read", half, 1, {QStringLiteral("The board is down.")}},
        {"nothing read", none, 1, {QStringLiteral("The board is down.")}},
        {"the till stopped at its cap", capped, 3, {}},
    };
    auto source = std::make_shared<ScriptedSource>();
    // Queued in row order before the first load; a load that asked for orders twice would use up
    // the next row's reply.
    for (const Row& row : rows)
        source->replies.push_back(row.reply);
    auto c = std::make_shared<PreparingDashboardWebController>(source);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so a toast from an earlier load is not counted again.
        testsupport::CaughtToasts toasts;
        ASSERT_TRUE(testsupport::await(c->loadDashboardData()));
        EXPECT_EQ(c->preparedAllTimeCount.value(), row.allTime);
        EXPECT_EQ(toasts.caught, row.toasts) << toasts.said();
        EXPECT_FALSE(c->isLoading.value());
    }
    c->close();
}

} // namespace role_dashboard_load_failures_test
