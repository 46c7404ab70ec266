/*
 * Turns the dashboard reply's two JSON maps, top cards and graphs, into the cards and charts of
 * one AggregationResult. figuresFromMetrics names the section for each slot, sectionOf finds it,
 * and metricsTopCard or chartFromMap builds the record. A section that is missing or is not an
 * object never stops the conversion: it becomes a card of default texts or a chart built from an
 * empty map. Nothing is kept between calls.
 */
#include "app/modules/dashboard/mobile/admin_dashboard_metrics.h"

#include "app/base/decimal.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"

#include <boost/json.hpp>

namespace dashboard {

namespace {

// Missing section, missing key and JSON null all give the fallback, so callers cannot tell them
// apart from the result. metricsTopCard therefore looks at a null value itself.
QString metricsText(const boost::json::object* section, std::string_view key, const QString& fallback)
{
    const boost::json::value* v = section ? section->if_contains(key) : nullptr;
    if (!v || v->is_null())
        return fallback;
    // Text passes through unformatted, so "12" sent as a string stays as sent while the number 12
    // goes through formatKpiValue.
    if (v->is_string())
        return QString::fromUtf8(v->get_string().data(), static_cast<qsizetype>(v->get_string().size()));
    if (v->is_int64())
        return formatKpiValue(Decimal::fromInt(v->get_int64()));
    if (v->is_uint64())
        return formatKpiValue(Decimal::fromInt(static_cast<int64_t>(v->get_uint64())));
    // A double that Decimal cannot take is formatted as a default Decimal instead of using the
    // fallback.
    if (v->is_double())
        return formatKpiValue(Decimal::fromDouble(v->get_double()).value_or(Decimal()));
    if (v->is_bool())
        return v->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    // Only an object or an array gets this far.
    return fallback;
}

const boost::json::object* sectionOf(const boost::json::object& map, std::string_view key)
{
    const boost::json::value* v = map.if_contains(key);
    return v && v->is_object() ? &v->get_object() : nullptr;
}

Chart metricsChart(const boost::json::object& graphs, std::string_view key)
{
    const boost::json::object* section = sectionOf(graphs, key);
    // A section that is no map counts as an empty one: nothing to draw.
    return chartFromMap(section ? *section : boost::json::object());
}

} // namespace

TopCard metricsTopCard(const boost::json::object* section, const QString& iconAsset)
{
    TopCard card;
    // Set even for a null section, so a section the reply lacks still gives a present card, with
    // blank title and value and a duration of "0".
    card.present = true;
    card.iconAsset = iconAsset;
    card.title = metricsText(section, "title", QString());
    card.value = metricsText(section, "value", QString());
    card.growthPercent = metricsText(section, "growthPercent", QString());
    card.trend = metricsText(section, "trend", QString());
    card.duration = metricsText(section, "duration", QStringLiteral("0"));
    card.growthColor = metricsText(section, "growthColor", TopCard().growthColor); // the card's own default
    // A figure sent as null could not be worked out (a profit with products of no known cost).
    if (const auto* value = section ? section->if_contains("value") : nullptr; value && value->is_null()) {
        // Runs only for an explicit null. With "value": null the card reads "Not known" and any
        // growth sent beside it is dropped, whereas a section without the key keeps an empty
        // value.
        card.value = QStringLiteral("Not known");
        card.growthPercent.clear();
        card.trend = QStringLiteral("no_data");
    }
    return card;
}

AggregationResult figuresFromMetrics(const AdminDashboardMetricsPayload& payload)
{
    const QString credit = QStringLiteral("assets/common/images/ic_credit_top_card.png");
    AggregationResult f;
    f.newUsers =
        metricsTopCard(sectionOf(payload.topCards, "users"), QStringLiteral("assets/common/images/ic_new_user_top_card.png"));
    f.sales = metricsTopCard(sectionOf(payload.topCards, "sales"), QStringLiteral("assets/common/images/ic_sale_top_card.png"));
    f.expense =
        metricsTopCard(sectionOf(payload.topCards, "expense"), QStringLiteral("assets/common/images/ic_expense_top_card.png"));
    f.profit = metricsTopCard(sectionOf(payload.topCards, "profit"), credit);
    f.waste = metricsTopCard(sectionOf(payload.topCards, "waste"), credit);
    // Section names and record fields differ here: "newUsers" among the graphs fills newCustomers,
    // while the card newUsers comes from "users" among the top cards.
    f.newCustomers = metricsChart(payload.graphs, "newUsers");
    f.expenseChart = metricsChart(payload.graphs, "expense");
    f.wasteChart = metricsChart(payload.graphs, "waste");
    f.orders = metricsChart(payload.graphs, "salesSource");
    f.newAndRepeatOrders = metricsChart(payload.graphs, "newRepeat");
    f.cashNonCash = metricsChart(payload.graphs, "cashNonCash");
    f.topProducts = metricsChart(payload.graphs, "topProducts");
    return f;
}

} // namespace dashboard
