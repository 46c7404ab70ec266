// A promo code's usage figures: the dialog opens at once on placeholders and asks the back end
// for the figures; they replace the placeholders when they come, a failed read closes the
// dialog with the failure's message, and a reply that comes after the dialog was closed is
// dropped without a word.
#include "app/models/promo_code.h"
#include "app/modules/promos/web/promo_usage_stats_dialog.h"
#include "framework/async.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace promo_usage_stats_dialog_test {

using testsupport::ScriptedReply;

const char* const kStatsPath = "/api/v1/promo-codes/usage-stats";

class PromoUsageStatsDialog : public remotetest::RemoteFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }

    // The visible widgets of that name, however many (none is no failure here).
    static std::vector<QWidget*> visible(const QString& name)
    {
        std::vector<QWidget*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible())
                out.push_back(w);
        return out;
    }

    // Opens the dialog for SAVE10 of business b1 and waits until it shows.
    void open(ScriptedReply reply)
    {
        RemoteFixture::backend.on("GET", kStatsPath, std::move(reply));
        PromoCode promo = PromoCode::empty(QTimeZone::utc());
        promo.code = QStringLiteral("SAVE10");
        fw::spawn(promo_stats::showPromoUsageStats(promo, QStringLiteral("b1")), QStringLiteral("test.usage"));
        settle();
    }

    bool settledUntil(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }

    static ScriptedReply slow(ScriptedReply reply)
    {
        reply.delay = std::chrono::milliseconds(400);
        return reply;
    }
};

TEST_F(PromoUsageStatsDialog, OpensOnPlaceholdersAndShowsTheFiguresWhenTheyCome)
{
    open(slow(ScriptedReply::json(200, R"({"success":true,"data":{"totalCustomers":3,"totalOrders":7,"totalSavingsGiven":700,
        "avgDiscount":100,"totalRevenue":9100,"avgOrderValue":1300,"usageLimit":10,"remainingUses":3}})")));
    ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoStatsCardShimmer")).size() == 6; }))
        << "the dialog waits for its figures before it opens";
    EXPECT_EQ(visible(QStringLiteral("promoStatsDetailsShimmer")).size(), 1u);
    EXPECT_TRUE(visible(QStringLiteral("promoStatsOrdersValue")).empty());
    screenshot(QStringLiteral("promo_usage_loading"));

    ASSERT_TRUE(settledUntil([&] { return !visible(QStringLiteral("promoStatsOrdersValue")).empty(); }));
    EXPECT_EQ(qobject_cast<QLabel*>(visible(QStringLiteral("promoStatsOrdersValue")).front())->text(), QStringLiteral("7"));
    EXPECT_EQ(qobject_cast<QLabel*>(visible(QStringLiteral("promoStatsLimit")).front())->text(),
              QStringLiteral("7 / 10 (3 remaining)"));
    EXPECT_TRUE(visible(QStringLiteral("promoStatsCardShimmer")).empty());
    EXPECT_TRUE(visible(QStringLiteral("promoStatsDetailsShimmer")).empty());
    screenshot(QStringLiteral("promo_usage_loaded"));
    const auto asked = RemoteFixture::backend.requestsTo("GET", kStatsPath);
    ASSERT_EQ(asked.size(), 1u) << "asked once";
    const QUrlQuery query(QUrl(QString::fromStdString("http://x" + asked[0].target)).query());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("businessId")), QStringLiteral("b1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code")), QStringLiteral("SAVE10"));
}

TEST_F(PromoUsageStatsDialog, AFailedReadClosesTheDialogWithItsMessageAndALateOneIsDropped)
{
    {
        testsupport::CaughtToasts toasts;
        open(slow(ScriptedReply::json(
            500, R"({"success":false,"error":{"code":"STATS_DOWN","message":"The figures are not available."}})")));
        ASSERT_TRUE(settledUntil([&] { return !visible(QStringLiteral("promoStatsCardShimmer")).empty(); }));
        ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoStatsCardShimmer")).empty(); }))
            << "the dialog stays after the failure";
        EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("The figures are not available.")});
    }
    // Closed before its figures come: they are dropped, and nothing is said.
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    open(slow(ScriptedReply::json(500, R"({"success":false,"error":{"code":"STATS_DOWN","message":"Too late."}})")));
    ASSERT_TRUE(settledUntil([&] { return !visible(QStringLiteral("promoUsageStatsSecondary")).empty(); }));
    qobject_cast<QAbstractButton*>(visible(QStringLiteral("promoUsageStatsSecondary")).front())->click();
    ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoStatsCardShimmer")).empty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return RemoteFixture::backend.requestsTo("GET", kStatsPath).size() == 2u; }));
    QElapsedTimer waited;
    waited.start();
    testsupport::waitUntil([&] {
        settle();
        return waited.elapsed() > 900; // past the reply's delay
    });
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
}

} // namespace promo_usage_stats_dialog_test
