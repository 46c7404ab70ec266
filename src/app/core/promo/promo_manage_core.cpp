/*
 * Turns promo codes into display text for the management screens, so a row carries strings and no
 * raw amounts or dates. Rows and columns are vectors of pairs, which keeps their order where a
 * sorted map would not. The status column depends on the current time, so a row shows the state at
 * the moment it was built.
 */
#include "app/core/promo/promo_manage_core.h"

#include "app/core/promo/promo_apply_core.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/promo_code.h"

#include <algorithm>

namespace {

// An invalid date is passed on as no date, which leaves the text for a missing date to the
// formatter.
QString promoDateText(const QDateTime& date)
{
    const std::optional<QDateTime> known = date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
    return BusinessDateTime::formatDateTime(known, QStringLiteral("dd-MM-yyyy"));
}

} // namespace

// Only -1 is special: a limit of 0 is shown as "0".
QString PromoManageCore::limitText(int64_t value)
{
    return value == -1 ? QStringLiteral("Not Set") : QString::number(value);
}

std::vector<PromoTabData> PromoManageCore::defaultTabs()
{
    // These codes are not the status codes of voucherStatus: "03" is the expired tab here but a
    // promo not yet started there.
    return {{QStringLiteral("00"), QStringLiteral("All")},
            {QStringLiteral("01"), QStringLiteral("Fixed")},
            {QStringLiteral("02"), QStringLiteral("Percentage")},
            {QStringLiteral("03"), QStringLiteral("Expired")}};
}

PromoManageCore::Rows PromoManageCore::buildTableRowMap(const std::vector<PromoCode>& promos)
{
    Rows rows;
    for (const PromoCode& promo : promos) {
        Row row{
            {QStringLiteral("code"), promo.code},
            {QStringLiteral("description"), promo.description},
            {QStringLiteral("discount"),
             QString::number(promo.discount) + (promo.discountTypeCode == QLatin1String("02") ? QStringLiteral("%") : QString())},
            {QStringLiteral("startDate"), promoDateText(promo.startedDate)},
            {QStringLiteral("expiryDate"), promoDateText(promo.endDate)},
            {QStringLiteral("maxNumberOfOrders"), QString::number(promo.totalOrderUsingPromo)},
            {QStringLiteral("minOrderAmount"), limitText(promo.minOrderAmount)},
            {QStringLiteral("maxOrderCountForSameUser"), limitText(promo.maxOrderCountForSameUser)},
            {QStringLiteral("status"), PromoApplyCore::voucherStatus(promo.startedDate, promo.endDate)}};
        // For ids A, B, A the result is A with the third promo's row, then B.
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == promo.id; });
        if (same != rows.end())
            same->second = std::move(row);
        else
            rows.emplace_back(promo.id, std::move(row));
    }
    return rows;
}
