/*
 * Keeps the order's loyalty redemption, the balance and the earn preview in step with the
 * customer, the points input and the cart totals. Choosing a customer resets everything, loads
 * settings and wallet, then enables the input; typing updates the cart and asks the host to
 * recompute. Each recalculation leads back to a sync, which starts another one only if the loyalty
 * discount moved, and so the loop ends. Coroutines here can outlive the object or be overtaken, so
 * they check `m_alive`, and where needed a counter, after waiting and before touching members.
 */
#include "app/modules/pos/shared/controllers/pos_loyalty_mixin.h"

#include "app/base/json/json_read.h"
#include "app/core/loyalty/loyalty_calculator.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/models/customer_info.h"
#include "app/models/order.h"

#include <algorithm>

namespace {

// `type` must be given in upper case, since only the order's value is normalised: " fixed "
// matches "FIXED".
bool cartTypeIs(const Order& order, const char* type)
{
    return order.cart.discountType.trimmed().toUpper() == QLatin1String(type);
}

// Both parameters are taken by value, so the coroutine holds its own share of the source and its
// own id even if the mixin is destroyed while the request runs.
QCoro::Task<std::optional<LoyaltyBusinessSettings>> fetchSettings(std::shared_ptr<PosLoyaltySource> source, QString businessId)
{
    // A failed read is no settings; the refresh then says so.
    try {
        auto request = source->businessSettings(businessId);
        std::optional<LoyaltyBusinessSettings> settings = co_await std::move(request);
        co_return settings;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace

PosLoyaltyMixin::PosLoyaltyMixin(PosLoyaltyHost& host, std::shared_ptr<PosLoyaltySource> source)
    : m_host(host),
      m_source(std::move(source))
{}

PosLoyaltyMixin::~PosLoyaltyMixin() = default;

bool PosLoyaltyMixin::isLoyaltyProgramActive() const
{
    return m_host.loyaltyProgramEnabled();
}

bool PosLoyaltyMixin::couponApplied(const Order& order)
{
    return cartTypeIs(order, "PROMO_CODE") && !order.cart.promoCode.code.trimmed().isEmpty();
}

int64_t PosLoyaltyMixin::manualDiscountOnly(const Order& order)
{
    // The cart keeps the manual or promo part apart from the loyalty discount, so the points
    // redeem against the same amount however often the totals were recomputed.
    const Cart& cart = order.cart;
    const int64_t part = std::clamp<int64_t>(cart.discountBeforeLoyalty, 0, PosCartCalculations::kClampMax);
    // A fixed discount cannot exceed the products: a part of 700 on products of 500 counts as 500,
    // and a negative products total gives 0. The percentage and promo parts below are returned
    // without this cap.
    if (cartTypeIs(order, "FIXED"))
        return std::min(part, std::max<int64_t>(cart.productsTotalAmount, 0));
    if (cartTypeIs(order, "PERCENTAGE") || cartTypeIs(order, "PROMO_CODE"))
        return part;
    return 0;
}

// Settings that carry no business id of their own match whichever business is asked for.
bool PosLoyaltyMixin::settingsCachedFor(const QString& businessId) const
{
    return m_settings && (m_settings->businessId.isEmpty() || m_settings->businessId == businessId);
}

void PosLoyaltyMixin::resetCustomerState()
{
    loyaltyUiEnabled.set(false);
    // A newer refresh owns the loading flag: an older one it supersedes never clears it.
    loyaltyLoading.set(false);
    loyaltyAvailablePoints.set(0);
    loyaltyEarnPreview.set(0);
    loyaltyStatusText.set(QString());
    clearPosLoyaltyFromCart();
}

QCoro::Task<> PosLoyaltyMixin::refreshPosLoyaltyForCustomer(CustomerInfo customer)
{
    // Raising the counter overtakes any refresh still waiting, even if this one ends early for a
    // walk-in or a switched-off program.
    const uint64_t generation = ++m_customerGeneration;
    const std::weak_ptr<bool> alive = m_alive;
    // `alive` is tested first because reading `m_customerGeneration` would touch a destroyed
    // object once the mixin is gone.
    const auto current = [&] { return !alive.expired() && generation == m_customerGeneration; };

    resetCustomerState();
    if (!isLoyaltyProgramActive()) {
        loyaltyStatusText.set(kProgramOff);
        co_return;
    }
    const QString customerId = customer.id.trimmed();
    // The counter's walk-in is nobody in particular: it holds no points.
    if (customerId.isEmpty() || customer.walkInCounterCustomer || customer.defaultWalkInCounterCustomer) {
        loyaltyStatusText.set(kSelectCustomer);
        co_return;
    }
    loyaltyLoading.set(true);
    const QString businessId = m_host.loyaltyBusinessId().trimmed();

    std::optional<LoyaltyBusinessSettings> settings;
    std::optional<LoyaltyWallet> wallet;
    // The combined call brings settings and wallet in one answer, and is used only when settings
    // are neither cached nor already on their way. Otherwise, or when it returns nothing, the
    // settings come from `ensureLoyaltySettingsLoaded` and the wallet is read separately.
    const bool requestInFlight = m_settingsRequest.valid() && !m_settingsRequest.isReady();
    if (!settingsCachedFor(businessId) && !requestInFlight) {
        auto request = m_source->context(businessId, customerId);
        std::optional<LoyaltyContext> context = co_await std::move(request);
        if (!current())
            co_return; // another customer was chosen meanwhile: this answer is not theirs
        if (context) {
            m_settings = context->settings;
            settings = context->settings;
            wallet = context->wallet;
        }
    }
    if (!settings) {
        auto load = ensureLoyaltySettingsLoaded();
        settings = co_await std::move(load);
        if (!current())
            co_return;
    }
    // The reset left `loyaltyUiEnabled` false, so leaving here keeps the input out of use. The
    // loading flag has to be cleared on this exit, as on the other exits of a refresh that is
    // still current.
    if (!settings || !settings->rules.enabled) {
        loyaltyStatusText.set(settings ? kDisabled : kSettingsFailed);
        loyaltyLoading.set(false);
        co_return;
    }
    if (!wallet) {
        auto request = m_source->wallet(businessId, customerId);
        LoyaltyWalletRead read = co_await std::move(request);
        if (!current())
            co_return;
        if (!read.wallet) {
            loyaltyStatusText.set(read.failure);
            loyaltyLoading.set(false);
            co_return;
        }
        wallet = read.wallet;
    }
    // A placed sale opened for modification gave its points already: they are still this
    // customer's to redeem on it, and its redemption is put back as it was placed (the cashier
    // may change it), so the change does not silently charge the customer for the points.
    const int64_t held = std::max<int64_t>(m_host.loyaltyPointsHeldBySale(customerId), 0);
    // With 100 points in the wallet and 30 held by the sale, 130 can be redeemed.
    loyaltyAvailablePoints.set(wallet->available + held);
    // Must come before the held points are written to the input: `updateLoyaltyPreview` returns at
    // once while loyalty is not enabled, and the redemption would not reach the cart.
    loyaltyUiEnabled.set(true);
    if (held > 0 && !m_heldPointsOffered && m_points) {
        // Set once and not reset by a customer change, so a later refresh does not overwrite what
        // the cashier has typed with the held points.
        m_heldPointsOffered = true;
        loyaltyLoading.set(false);
        m_points->text.set(QString::number(held)); // the preview and the totals follow the input
        co_return;
    }
    updateLoyaltyPreview();
    loyaltyLoading.set(false);
}

QCoro::Task<std::optional<LoyaltyBusinessSettings>> PosLoyaltyMixin::ensureLoyaltySettingsLoaded()
{
    const QString businessId = m_host.loyaltyBusinessId().trimmed();
    if (businessId.isEmpty())
        co_return std::nullopt;
    if (settingsCachedFor(businessId)) {
        std::optional<LoyaltyBusinessSettings> cached = m_settings;
        co_return cached;
    }
    // Every caller for the same business awaits the one request in flight.
    const bool joinable = m_settingsRequest.valid() && !m_settingsRequest.isReady() && m_settingsRequestBusinessId == businessId;
    if (!joinable) {
        m_settingsRequestBusinessId = businessId;
        m_settingsRequest = fw::SharedTask<std::optional<LoyaltyBusinessSettings>>(fetchSettings(m_source, businessId));
        ++m_settingsRequestSerial;
    }
    // Taken before the wait, so that afterwards a caller can tell whether the stored request is
    // still the one it awaited.
    const uint64_t serial = m_settingsRequestSerial;
    const std::weak_ptr<bool> alive = m_alive;
    auto shared = m_settingsRequest.get();
    std::optional<LoyaltyBusinessSettings> settings = co_await std::move(shared);
    if (alive.expired())
        co_return std::nullopt;
    // A failed read leaves earlier settings in place.
    if (settings)
        m_settings = settings;
    // A request started meanwhile for another business has raised the serial and must not be
    // dropped by this older caller. Clearing the finished one lets the next caller ask again after
    // a failure.
    if (serial == m_settingsRequestSerial)
        m_settingsRequest = fw::SharedTask<std::optional<LoyaltyBusinessSettings>>();
    co_return settings;
}

void PosLoyaltyMixin::initPosLoyaltyFields(const QString& fieldPrefix)
{
    // A second call changes nothing, so the field, its subscription and the key made from the
    // first prefix remain.
    if (m_points)
        return;
    m_points = std::make_unique<fw::FormField>();
    m_fieldKey = fieldPrefix + QStringLiteral("loyaltyPts");
    m_pointsTyped = m_points->text.subscribe([this](const QString&) {
        if (!m_clearingInput)
            onLoyaltyPointsChanged();
    });
}

void PosLoyaltyMixin::onLoyaltyPointsChanged()
{
    // The preview goes first because it writes the new loyalty discount into the cart, which the
    // host's recalculation then has to include.
    updateLoyaltyPreview();
    m_host.setUpOrderCalculations();
}

void PosLoyaltyMixin::refreshPosLoyaltyPreview()
{
    updateLoyaltyPreview();
}

QCoro::Task<> PosLoyaltyMixin::syncLoyaltyWithCartTotals()
{
    if (!isLoyaltyProgramActive())
        co_return;
    // A caller that comes while a sync runs shares it.
    auto run = m_sync.run([this] { return syncImpl(); });
    co_await std::move(run);
}

QCoro::Task<> PosLoyaltyMixin::syncImpl()
{
    const std::weak_ptr<bool> alive = m_alive;
    auto load = ensureLoyaltySettingsLoaded();
    co_await std::move(load);
    if (alive.expired())
        co_return;
    Cart& cart = m_host.loyaltyOrder().cart;
    // Read after the wait and with no suspension before the comparison, so a difference below
    // comes from this run's preview: 0 before and 50 after triggers a recalculation, 50 and 50
    // does not.
    const int64_t before = cart.loyaltyDiscountAmount;
    // Without an enabled customer only the earn preview is refreshed, and the redemption in the
    // cart is left alone.
    if (loyaltyUiEnabled.value() && posLoyaltyFieldsReady())
        updateLoyaltyPreview();
    else
        updateEarnPreviewOnly();
    // The totals were computed with the old loyalty discount: compute them again so the
    // discount and grand total placed with the order include the one the cart now carries. The
    // host's recalculation asks for a sync again; it joins this one, so this runs once.
    if (m_host.loyaltyOrder().cart.loyaltyDiscountAmount != before)
        m_host.setUpOrderCalculations();
}

void PosLoyaltyMixin::syncLoyaltyAfterOrderCalculations()
{
    // Recalculations during the bootstrap start no sync; `endPosValuesBootstrap` makes up for them
    // with a single one. The flag is not a counter, so the first end closes nested begins too.
    if (!m_bootstrapping)
        fw::spawn(syncLoyaltyWithCartTotals(), QStringLiteral("pos.loyalty.sync"));
}

void PosLoyaltyMixin::beginPosValuesBootstrap()
{
    m_bootstrapping = true;
}

void PosLoyaltyMixin::endPosValuesBootstrap()
{
    m_bootstrapping = false;
    fw::spawn(syncLoyaltyWithCartTotals(), QStringLiteral("pos.loyalty.sync"));
}

// Takes the redemption out of the cart and the input together, so a later preview does not read
// the old number back in. It does not start a recalculation itself.
void PosLoyaltyMixin::clearPosLoyaltyFromCart()
{
    Cart& cart = m_host.loyaltyOrder().cart;
    cart.loyaltyPointsToRedeem = 0;
    cart.loyaltyDiscountAmount = 0;
    if (m_points) {
        // While this flag is up the input's subscriber does nothing. Otherwise emptying the text
        // would re-enter `updateLoyaltyPreview` and have the host recompute in the middle of the
        // clearing.
        m_clearingInput = true;
        m_points->text.set(QString());
        m_clearingInput = false;
    }
    loyaltyEarnPreview.set(0);
}

int64_t PosLoyaltyMixin::earnPreviewFor(const LoyaltySettings& rules) const
{
    const Order& order = m_host.loyaltyOrder();
    // The loyalty discount is not among these inputs, so redeeming points does not change the
    // points shown as earned.
    const int64_t base = LoyaltyCalculator::computeEarnBase(couponApplied(order), order.cart.deliveryCharges,
                                                            manualDiscountOnly(order), order.cart.productsTotalAmount, rules);
    return LoyaltyCalculator::computeEarnPoints(base, rules);
}

void PosLoyaltyMixin::updateLoyaltyPreview()
{
    if (!m_settings || !loyaltyUiEnabled.value() || !m_points)
        return;
    const LoyaltySettings rules = m_settings->rules;
    // Empty or unreadable input counts as 0 points, which removes a redemption written earlier.
    const int64_t typed = jsonio::parseWholeNumber(m_points->text.value().trimmed()).value_or(0);
    Order& order = m_host.loyaltyOrder();
    if (rules.excludeWhenCouponApplied && couponApplied(order)) {
        clearPosLoyaltyFromCart();
        loyaltyStatusText.set(kBlockedByPromo);
        return;
    }
    // The cart receives the points `computeRedeem` grants, which can differ from the typed number;
    // the input's text is not corrected.
    const auto [discount, points] = LoyaltyCalculator::computeRedeem(order.cart.productsTotalAmount, manualDiscountOnly(order),
                                                                     typed, rules, loyaltyAvailablePoints.value());
    order.cart.loyaltyPointsToRedeem = points;
    order.cart.loyaltyDiscountAmount = discount;
    const int64_t earn = earnPreviewFor(rules);
    loyaltyEarnPreview.set(earn);
    // Three cases: points granted, points typed but none granted, and nothing typed. Only the
    // second text contains words that `PosLoyaltyCardState::isBlockedOrError` looks for, so the
    // card shows it in full and replaces the other two with an invitation.
    if (points >= 1)
        loyaltyStatusText.set(QStringLiteral("Redeem %1 pts → %2 discount · Earn ~%3 pts").arg(points).arg(discount).arg(earn));
    else if (typed >= 1)
        loyaltyStatusText.set(
            QStringLiteral("Cannot redeem %1 pts (min %2 or limits)").arg(typed).arg(rules.redeemRate.minPointsToRedeem));
    else
        loyaltyStatusText.set(
            QStringLiteral("%1 pts available · Earn ~%2 pts on this order").arg(loyaltyAvailablePoints.value()).arg(earn));
}

void PosLoyaltyMixin::updateEarnPreviewOnly()
{
    const Order& order = m_host.loyaltyOrder();
    // Unlike `updateLoyaltyPreview`, this runs without an enabled customer, so it has to check for
    // itself that the rules are enabled. A coupon that excludes loyalty brings the preview to 0
    // without touching the cart or the status.
    if (!m_settings || !m_settings->rules.enabled || (m_settings->rules.excludeWhenCouponApplied && couponApplied(order))) {
        loyaltyEarnPreview.set(0);
        return;
    }
    loyaltyEarnPreview.set(earnPreviewFor(m_settings->rules));
}
