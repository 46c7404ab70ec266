// The business's promo codes as the till chooses one: the promo picker, by discount type.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/promo_code.h"
#include "framework/controller.h"

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;
namespace fw {
class Navigator;
}

Feature promosFeature();

namespace PromoPicker {
// "10%" for a percentage code, "Rs. 200" for a fixed one.
QString discountText(const PromoCode& promo);
// The picker over the business's promo codes of the "Fixed" and "Percentage" tabs, expired ones
// included (the till applies its own rules to the code chosen), with "Add New Promo".
kit::Pick<PromoCode> setup(fw::Navigator* navigator, QString businessId);
// The picker in a pop-up: answers the chosen code; nothing on Cancel.
QCoro::Task<std::optional<PromoCode>> pick(fw::Navigator* navigator, QString businessId);
// The picker as a page of its own, as the phone's checkout opens it: the chosen code, or nothing
// when the page was left by back or Cancel.
QCoro::Task<std::optional<PromoCode>> pickOnPage(fw::Navigator* navigator);
} // namespace PromoPicker

// The promo picker's page: the business it lists and the page's way out.
class SelectPromoCodeController : public fw::Controller {
public:
    static inline const QString kResultKey = QStringLiteral("result");
    static inline const QString kPromoCodeKey = QStringLiteral("promoCode");

    explicit SelectPromoCodeController(QString businessId) : businessId(businessId.trimmed()) {}

    const QString businessId;
    std::function<void(std::optional<PromoCode>)> close;
};
