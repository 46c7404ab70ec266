// A promo code's usage figures: the dialog opens at once on placeholders and asks the back end
// for the figures; they replace the placeholders when they come, and the dialog takes the height
// they need instead of scrolling them inside the placeholders' height; a failed read closes the
// dialog with the failure's message, and a reply that comes after the dialog was closed is
// dropped without a word.
#include "app/models/promo_code.h"
#include "app/modules/promos/web/promo_usage_stats_dialog.h"
#include "framework/async.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <future>
#include <iostream>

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

    bool settledUntil(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }

    // A reply the back end holds until the test lets it go (at the latest when the test ends).
    struct HeldReply {
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        bool released = false;
        void release()
        {
            if (!released) {
                released = true;
                gate.set_value();
            }
        }
        ~HeldReply() { release(); }
    };

    // Opens the dialog for SAVE10 of business b1, its figures held back by `held`; `ended` turns
    // true once the dialog's run is over (closed, and its figures read or their request ended).
    void openHeld(HeldReply& held, ScriptedReply reply, bool* ended = nullptr)
    {
        RemoteFixture::backend.onRequest("GET", kStatsPath, [opened = held.opened, reply](const testsupport::RecordedRequest&) {
            opened.wait();
            return reply;
        });
        PromoCode promo = PromoCode::empty(QTimeZone::utc());
        promo.code = QStringLiteral("SAVE10");
        fw::spawn(
            [promo, ended]() -> QCoro::Task<void> {
                co_await promo_stats::showPromoUsageStats(promo, QStringLiteral("b1"));
                if (ended)
                    *ended = true;
            },
            QStringLiteral("test.usage"));
        settle();
    }

    // The sheet shows its whole body: nothing of it lies under the scroll area's edge.
    static void expectWholeBodyShown(const char* when)
    {
        SCOPED_TRACE(when);
        const auto scrolls = visible(QStringLiteral("promoUsageStatsFiguresScroll"));
        ASSERT_EQ(scrolls.size(), 1u);
        auto* scroll = qobject_cast<QScrollArea*>(scrolls.front());
        ASSERT_NE(scroll, nullptr);
        QWidget* body = scroll->widget();
        const int needed = body->hasHeightForWidth() ? body->heightForWidth(scroll->viewport()->width()) : body->sizeHint().height();
        EXPECT_GE(scroll->viewport()->height(), needed);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    }

    static int sheetHeight()
    {
        const auto sheets = visible(QStringLiteral("promoUsageStats"));
        return sheets.size() == 1u ? sheets.front()->height() : -1;
    }
};

TEST_F(PromoUsageStatsDialog, OpensOnPlaceholdersAndShowsTheFiguresWhenTheyCome)
{
    HeldReply held;
    openHeld(held, ScriptedReply::json(200, R"({"success":true,"data":{"totalCustomers":3,"totalOrders":7,"totalSavingsGiven":700,
        "avgDiscount":100,"totalRevenue":9100,"avgOrderValue":1300,"usageLimit":10,"remainingUses":3,
        "firstUsedAt":"2026-11-02T10:00:00Z","lastUsedAt":"2026-12-30T18:30:00Z"}})"));
    ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoStatsCardShimmer")).size() == 6; }))
        << "the dialog waits for its figures before it opens";
    EXPECT_EQ(visible(QStringLiteral("promoStatsDetailsShimmer")).size(), 1u);
    EXPECT_TRUE(visible(QStringLiteral("promoStatsOrdersValue")).empty());
    expectWholeBodyShown("on placeholders");
    const int loadingHeight = sheetHeight();
    EXPECT_GT(loadingHeight, 0);
    screenshot(QStringLiteral("promo_usage_loading"));

    held.release();
    ASSERT_TRUE(settledUntil([&] { return !visible(QStringLiteral("promoStatsOrdersValue")).empty(); }));
    // The figures take the room they need: the sheet measures itself again, nothing scrolls.
    ASSERT_TRUE(settledUntil([&] {
        const auto scrolls = visible(QStringLiteral("promoUsageStatsFiguresScroll"));
        return scrolls.size() == 1u && qobject_cast<QScrollArea*>(scrolls.front())->verticalScrollBar()->maximum() == 0;
    })) << "the figures scroll inside a sheet that kept its placeholders' height (" << loadingHeight << ")";
    expectWholeBodyShown("with the figures");
    EXPECT_GT(sheetHeight(), 0);
    std::cout << "sheet height on placeholders " << loadingHeight << ", with the figures " << sheetHeight() << std::endl;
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
        HeldReply held;
        openHeld(held, ScriptedReply::json(
            500, R"({"success":false,"error":{"code":"STATS_DOWN","message":"The figures are not available."}})"));
        ASSERT_TRUE(settledUntil([&] { return !visible(QStringLiteral("promoStatsCardShimmer")).empty(); }));
        EXPECT_TRUE(toasts.caught.isEmpty()) << "nothing is said before the reply";
        held.release();
        ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoStatsCardShimmer")).empty(); }))
            << "the dialog stays after the failure";
        EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("The figures are not available.")});
    }
    // Closed before its figures come: they are dropped, and nothing is said.
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    HeldReply late;
    bool ended = false;
    openHeld(late, ScriptedReply::json(500, R"({"success":false,"error":{"code":"STATS_DOWN","message":"Too late."}})"), &ended);
    ASSERT_TRUE(settledUntil([&] { return !visible(QStringLiteral("promoUsageStatsSecondary")).empty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return RemoteFixture::backend.requestsTo("GET", kStatsPath).size() == 2u; }));
    qobject_cast<QAbstractButton*>(visible(QStringLiteral("promoUsageStatsSecondary")).front())->click();
    ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoStatsCardShimmer")).empty(); }));
    // The dialog's run ends with the dialog, while the back end still holds the figures: their
    // request ended, and nothing they could say is read.
    ASSERT_TRUE(settledUntil([&] { return ended; }));
    EXPECT_FALSE(late.released);
    late.release(); // the reply goes out only now, to a request that is over
    settle();
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
}

} // namespace promo_usage_stats_dialog_test
