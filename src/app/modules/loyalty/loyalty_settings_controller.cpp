/*
 * Loads, shows and saves loyalty settings, either one business's or the platform's template, with
 * isGlobal choosing the API calls and the permission checks. Values go in a circle: bind writes a
 * reply into the form fields as text, bodyFromForm turns the fields back into a request, and the
 * reply to a save is bound again. A save does nothing until a load has succeeded, so a form that
 * was never filled can't overwrite stored settings. During each request a busy flag is up, and
 * Lowered takes it down.
 */
#include "app/modules/loyalty/loyalty_settings_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "data/remote/v1/customers/loyalty_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/form_bindings.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

// The field's trimmed text as a whole number (an optional sign, digits only), else `fallback`:
// "12.5", "1,000" and letters give the fallback, never a rounded number.
int64_t wholeOr(const fw::FormField& field, int64_t fallback)
{
    const QString t = field.text.value().trimmed();
    const QString digits = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    // A sign alone leaves no digits and gives the fallback.
    if (digits.isEmpty()
        || std::any_of(digits.begin(), digits.end(), [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); }))
        return fallback;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // A number too long for 64 bits passes the digit check but fails here, and gives the fallback
    // as well.
    return ok ? v : fallback;
}

bool isOn(const fw::FormField& field)
{
    // Any text at all counts as on, even "false", so a switch field has to be filled through
    // fw::switchText, as bind does.
    return !field.text.value().isEmpty();
}

// Puts a busy flag down when its step ends, however it ends (an error passed on included), unless
// the screen has gone meanwhile.
struct Lowered {
    fw::Rx<bool>& flag;
    fw::LifeToken life;
    ~Lowered()
    {
        // `flag` refers to a member of the controller, so it may be touched only while the
        // controller lives.
        if (life.alive())
            flag.set(false);
    }
};

} // namespace

LoyaltySettingsController::LoyaltySettingsController(Business business, QString role, bool isGlobal)
    : isGlobal(isGlobal),
      m_business(std::move(business)),
      m_role(std::move(role))
{}

LoyaltySettingsController::~LoyaltySettingsController() = default;

bool LoyaltySettingsController::canEditExpiry() const
{
    // The role is compared exactly. For the template it doesn't matter, as that screen has its own
    // permission checks in load and save.
    return isGlobal || m_role == QLatin1String("SUPER_ADMIN");
}

void LoyaltySettingsController::onReady()
{
    BaseController::onReady();
    fw::spawn(load(), QStringLiteral("loyaltySettings.load"));
}

void LoyaltySettingsController::bind(const LoyaltyBusinessSettings& s)
{
    enabled.input(fw::switchText(s.rules.enabled));
    excludeDeliveryFee.input(fw::switchText(s.rules.excludeDeliveryFee));
    excludeWhenCouponApplied.input(fw::switchText(s.rules.excludeWhenCouponApplied));
    excludeDiscountedAmount.input(fw::switchText(s.rules.excludeDiscountedAmount));
    spendPerPoint.input(QString::number(s.rules.earnRate.spendPerPoint));
    minOrderAmount.input(QString::number(s.rules.earnRate.minOrderAmount));
    pointsPerRupee.input(QString::number(s.rules.redeemRate.pointsPerRupee));
    minPointsToRedeem.input(QString::number(s.rules.redeemRate.minPointsToRedeem));
    maxRedeemPerOrder.input(QString::number(s.rules.redeemRate.maxRedeemPerOrder));
    maxRedeemPctOfSubtotal.input(QString::number(s.rules.redeemRate.maxRedeemPctOfSubtotal));
    expiryDays.input(QString::number(s.expiryDays));
}

boost::json::object LoyaltySettingsController::bodyFromForm() const
{
    boost::json::object body;
    if (isGlobal)
        body["id"] = "global";
    body["businessId"] = "";
    body["enabled"] = isOn(enabled);
    // A field that is cleared or not a whole number is sent as its default, not left out: an empty
    // spendPerPoint goes out as 100, and so does "12.5".
    body["earnRate"] =
        boost::json::object{{"spendPerPoint", wholeOr(spendPerPoint, 100)}, {"minOrderAmount", wholeOr(minOrderAmount, 0)}};
    body["redeemRate"] = boost::json::object{{"pointsPerRupee", wholeOr(pointsPerRupee, 10)},
                                             {"minPointsToRedeem", wholeOr(minPointsToRedeem, 10)},
                                             {"maxRedeemPerOrder", wholeOr(maxRedeemPerOrder, 500)},
                                             {"maxRedeemPctOfSubtotal", wholeOr(maxRedeemPctOfSubtotal, 50)}};
    body["expiryDays"] = wholeOr(expiryDays, 365);
    body["excludeDeliveryFee"] = isOn(excludeDeliveryFee);
    body["excludeWhenCouponApplied"] = isOn(excludeWhenCouponApplied);
    body["excludeDiscountedAmount"] = isOn(excludeDiscountedAmount);
    return body;
}

QCoro::Task<void> LoyaltySettingsController::load()
{
    // The platform's template is read by the members of the team given its console menu; anyone
    // else who reaches the screen by its path is told so, and nothing is asked.
    if (isGlobal && !PlatformRolePermissions::hasMenuAccess(QStringLiteral("MANAGE_LOYALTY_SETTINGS"))) {
        // Lowered by hand, because this path returns before the guard below exists.
        isLoading.set(false);
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        co_return;
    }
    auto life = lifeToken();
    isLoading.set(true);
    // Nothing reads this object; its destructor does the work. Without it the flag would stay up
    // after a failure or an exception.
    const Lowered lowered{isLoading, life};
    auto reading = isGlobal ? LoyaltyApi::getGlobalSettings() : LoyaltyApi::getBusinessSettings(m_business.id);
    const auto reply = co_await std::move(reading);
    if (!life.alive())
        co_return;
    if (reply.isSuccess()) {
        // The fields are filled before `loaded` goes up, since `loaded` is what lets save send
        // them. After a first load that fails, it stays down and saving stays blocked.
        bind(LoyaltyBusinessSettings::fromMap(reply.data()->get()));
        loaded.set(true);
    } else
        fw::toastError(reply.error()->userMessage());
}

QCoro::Task<void> LoyaltySettingsController::save()
{
    // A second press during a save ends here. There is no wait between this check and raising the
    // flag, so two presses on the same thread can't both get through.
    if (isSaving.value() || !loaded.value())
        co_return;
    if (isGlobal && !PlatformRolePermissions::allowTaskOrRefuse(QStringLiteral("SA_LOYALTY_MANAGE")))
        co_return;
    auto life = lifeToken();
    isSaving.set(true);
    const Lowered lowered{isSaving, life};
    // The body is built before the wait, so the request holds the form as it stood when the save
    // began.
    auto saving = isGlobal ? LoyaltyApi::updateGlobalSettings(jsonio::JsonMap(bodyFromForm()))
                           : LoyaltyApi::updateBusinessSettings(m_business.id, jsonio::JsonMap(bodyFromForm()));
    const auto reply = co_await std::move(saving);
    if (!life.alive())
        co_return;
    if (reply.isFailure()) {
        // The fields keep what was typed, so the user can correct it and save again.
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    // Shows the values the back end returned in place of those typed, so a cleared field that went
    // out as its default no longer looks empty.
    bind(LoyaltyBusinessSettings::fromMap(reply.data()->get()));
    fw::toastSuccess(QStringLiteral("Loyalty settings saved"));
}
