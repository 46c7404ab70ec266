// The owner's dashboard counted on this machine over 100,000 orders of two periods (the chosen
// 30 days and the 30 before them), beside a hand loop over the same records that reads each
// order's date, state and total and sums the delivered sales of both periods per day.
#include "app/base/json/json_read.h"
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <map>

namespace {

constexpr int kOrders = 100000;

const dashboard::AggregationInput& input()
{
    static const dashboard::AggregationInput in = [] {
        dashboard::AggregationInput a;
        const QTimeZone zone = QTimeZone::utc();
        a.current = dashboard::ownerRange(QStringLiteral("1M"), 30, QDate(2026, 6, 30), zone);
        a.previous = dashboard::previousRange(a.current);
        const QDateTime first = a.previous.from;
        const qint64 span = first.msecsTo(a.current.to);
        uint64_t seed = 42;
        const char* methods[] = {"CASH", "CREDIT_CARD", "BANK_TRANSFER"};
        for (int i = 0; i < kOrders; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const qint64 at = static_cast<qint64>((seed >> 17) % static_cast<uint64_t>(span));
            boost::json::object o;
            o["id"] = "o" + std::to_string(i);
            o["createdDate"] = first.addMSecs(at).toString(Qt::ISODateWithMs).toStdString();
            o["currentState"] = (seed >> 5) % 5 == 0 ? "CANCELLED" : "DELIVERED";
            o["paymentMethod"] = methods[(seed >> 9) % 3];
            o["orderType"] = (seed >> 11) % 2 ? "OFFLINE" : "ONLINE";
            o["cart"] = boost::json::object{{"cartGrandTotalAmount", static_cast<int64_t>(200 + (seed >> 23) % 5000)},
                                            {"cartItems", boost::json::array()}};
            a.orders.append(std::move(o));
        }
        return a;
    }();
    return in;
}

void BM_DashboardAggregation(benchmark::State& state)
{
    const dashboard::AggregationInput& in = input();
    for (auto _ : state) {
        dashboard::AggregationResult r = dashboard::aggregateDashboard(in);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_DashboardAggregation)->Unit(benchmark::kMillisecond);

void BM_HandLoopOverTheSameOrders(benchmark::State& state)
{
    const dashboard::AggregationInput& in = input();
    for (auto _ : state) {
        int64_t current = 0;
        int64_t previous = 0;
        std::map<QDate, int64_t> perDay;
        for (const boost::json::object& o : in.orders) {
            const std::optional<QDateTime> at = jsonio::readTimestamp(o.if_contains("createdDate"));
            if (!at)
                continue;
            const auto* state = o.if_contains("currentState");
            const bool delivered = state && state->is_string() && state->get_string() == "DELIVERED";
            const auto& cart = o.at("cart").as_object();
            const int64_t total = delivered ? cart.at("cartGrandTotalAmount").to_number<int64_t>() : 0;
            if (*at >= in.current.from && *at <= in.current.to)
                current += total;
            else if (*at >= in.previous.from && *at < in.previous.to)
                previous += total;
            perDay[at->toLocalTime().date()] += total;
        }
        benchmark::DoNotOptimize(current);
        benchmark::DoNotOptimize(previous);
        benchmark::DoNotOptimize(perDay);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_HandLoopOverTheSameOrders)->Unit(benchmark::kMillisecond);

} // namespace
