// The promo form as both sizes show it: title, description, code, the limits, the validity, the
// discount type and amount, the two switches and, for a promo limited to products, the products
// with a discount each. The desk shows it in its right panel, the phone on a screen of its own.
#pragma once

#include <QtCore/QString>

#include <functional>

class CreateUpdatePromoFormMixin;
class QWidget;

namespace promo_widgets {

struct PromoFormViewSetup {
    QString title;
    std::function<void()> back; // none: no back arrow
    std::function<void()> save;
    std::function<void()> clear; // none: no Clear at the end of the title's bar
    std::function<void()> selectProducts;
    int columnWidth = 420;
    QString dateFormat; // how the two dates are shown; empty: the kit's own
};

QWidget* promoFormView(CreateUpdatePromoFormMixin* f, PromoFormViewSetup setup, QWidget* parent);

} // namespace promo_widgets
