/*
 * Loads a restaurant's public vouchers, works out how many uses each has left, and lets one be
 * chosen from the list or by typed code. The list is published first and the counts follow from a
 * second request. Both ways of choosing end in returnSelectedVoucher, which checks the dates and
 * the minimum spend before setting the chosen voucher.
 */
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/base/server_time.h"

#include "app/core/promo/promo_apply_core.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

ApplyVoucherMobController::ApplyVoucherMobController(QString business, int64_t cartTotal)
{
    initVoucherContext(std::move(business), cartTotal);
}

// Only stores the values; the vouchers are not reloaded, so a change of business needs a new
// fetch.
void ApplyVoucherMobController::initVoucherContext(QString business, int64_t cartTotal)
{
    businessId = std::move(business);
    cartTotalAmount = cartTotal;
}

QCoro::Task<void> ApplyVoucherMobController::fetchPublicPromoCodes()
{
    isLoading.set(true);
    boost::json::object filters;
    filters["isPublic"] = true;
    // The token is checked after the wait and before any member is touched, as the screen may have
    // closed meanwhile.
    auto life = lifeToken();
    auto request = PromoCodeApi::listAll(businessId, false, jsonio::JsonMap(std::move(filters)));
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return;
    // A failed load ends the loading state and leaves the voucher list as it was. A cancelled
    // request is not logged, as it is no error.
    if (!reply.isSuccess()) {
        isLoading.set(false);
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            qCWarning(lcBusiness).noquote() << QStringLiteral("Error fetching promo codes: ") + reply.error()->message();
        co_return;
    }
    std::vector<PromoCode> codes(reply.data()->items.begin(), reply.data()->items.end());
    // The stable sort keeps vouchers with the same creation date in the order the back end sent
    // them.
    std::stable_sort(codes.begin(), codes.end(),
                     [](const PromoCode& a, const PromoCode& b) { return a.createdDate > b.createdDate; });
    vouchers.set(std::move(codes));
    // Loading ends before the counts are fetched, so the vouchers can be shown without waiting for
    // them.
    isLoading.set(false);
    co_await populateVoucherRemainingCounts();
}

// Joins the usage totals to the loaded vouchers, so it must run after the list has been set.
QCoro::Task<void> ApplyVoucherMobController::populateVoucherRemainingCounts()
{
    QStringList codes;
    for (const PromoCode& v : vouchers)
        if (const QString c = v.code.trimmed(); !c.isEmpty())
            codes << c;
    auto life = lifeToken();
    auto request = PromoCodeApi::getUsageTotalsBatch(businessId, codes);
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return;
    // Keyed by trimmed lower-case code, so that a total for save10 matches a voucher written
    // SAVE10.
    QHash<QString, int64_t> used;
    if (reply.isSuccess())
        for (const PromoTotals& t : *reply.data())
            used.insert(t.promoCode.trimmed().toLower(), t.totalUsageCount);
    else
        qCWarning(lcBusiness).noquote() << QStringLiteral("Error fetching promo code uses: ") + reply.error()->message();
    // Keyed by the code exactly as the voucher carries it, unlike the map above; readers must look
    // it up with the unchanged code. If the totals failed to load, every limited voucher counts as
    // unused.
    QHash<QString, int64_t> left;
    for (const PromoCode& v : vouchers) {
        const int64_t limit = v.totalOrderUsingPromo;
        // With a limit of 100, 30 uses leave 70, and 120 uses give -20, which is raised to 0. A
        // limit of 0 or less is stored as 0, so 0 alone does not tell a used-up voucher from an
        // unlimited one.
        left.insert(v.code, limit <= 0 ? 0 : std::clamp<int64_t>(limit - used.value(v.code.trimmed().toLower(), 0), 0, limit));
    }
    remainingUses.set(std::move(left));
}

bool ApplyVoucherMobController::isActive(const PromoCode& voucher)
{
    return PromoApplyCore::voucherStatus(voucher.startedDate, voucher.endDate) == QLatin1String("01");
}

// The dates are judged before the amount, so a voucher failing both gives the date as its reason.
QString ApplyVoucherMobController::validateVoucherSelection(const PromoCode& voucher) const
{
    // A voucher outside its dates, ended or not begun yet, is not active.
    if (!isActive(voucher))
        return QStringLiteral("This voucher is not active");
    // A minimum of -1 means there is none. The total may equal the minimum: with 1500 required,
    // 1500 passes and 1499 is refused.
    if (voucher.minOrderAmount != -1 && cartTotalAmount < voucher.minOrderAmount)
        return QStringLiteral("Minimum order amount is ") + AppUtils::getAmountWithCurrency(QString::number(voucher.minOrderAmount));
    return {};
}

// Sets the observable only after the checks pass; a refusal leaves an earlier choice untouched.
bool ApplyVoucherMobController::returnSelectedVoucher(const PromoCode& voucher)
{
    const QString refusal = validateVoucherSelection(voucher);
    if (!refusal.isEmpty()) {
        SnackBarHelper::error(refusal);
        return false;
    }
    chosen.set(voucher);
    return true;
}

// Looks only in the vouchers already loaded and sends no request. A match still goes through the
// same checks as a voucher picked from the list.
bool ApplyVoucherMobController::applyVoucherFromField(const QString& typed)
{
    const QString code = typed.trimmed();
    if (code.isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Invalid voucher code entered"));
        return false;
    }
    const auto found =
        std::find_if(vouchers.begin(), vouchers.end(), [&](const PromoCode& v) { return v.code.toLower() == code.toLower(); });
    if (found == vouchers.end()) {
        SnackBarHelper::error(QStringLiteral("This voucher code does not exist"));
        return false;
    }
    return returnSelectedVoucher(*found);
}

QString ApplyVoucherMobController::getVoucherDiscountText(const PromoCode& voucher)
{
    return PromoCode::getDiscountText(voucher);
}

// Empty when the voucher has no minimum, marked by -1, so the screen has nothing to show.
QString ApplyVoucherMobController::minSpendText(const PromoCode& voucher)
{
    if (voucher.minOrderAmount == -1)
        return {};
    return QStringLiteral("Min. spend ") + AppUtils::getAmountWithCurrency(QString::number(voucher.minOrderAmount));
}

// The wording turns only once the end has passed; at exactly the end time it still says Expires
// on.
QString ApplyVoucherMobController::expiryText(const PromoCode& voucher)
{
    // Judged on the server's time (the device's clock corrected by the offset read from the
    // server), never the device's own clock or zone.
    const bool expired = voucher.endDate < server_time::now();
    return (expired ? QStringLiteral("Expired on ") : QStringLiteral("Expires on "))
        + BusinessDateTime::formatDateTime(voucher.endDate, QStringLiteral("MMM dd, yyyy"));
}
