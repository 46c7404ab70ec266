// The business's promo codes as the till chooses one: the promo picker, by discount type.
#pragma once

#include "app/models/promo_code.h"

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
// The business's promo codes of the "Fixed" and "Percentage" tabs, expired ones included (the
// till applies its own rules to the code chosen). Answers the chosen code; nothing on Cancel.
QCoro::Task<std::optional<PromoCode>> pick(fw::Navigator* navigator, QString businessId);
} // namespace PromoPicker
