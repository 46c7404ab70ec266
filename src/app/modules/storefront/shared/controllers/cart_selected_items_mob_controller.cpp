#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"

#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"

CartSelectedItemsMobController::CartSelectedItemsMobController(std::shared_ptr<StorefrontSignIn> signIn)
    : m_signIn(std::move(signIn))
{
    setValues();
}

void CartSelectedItemsMobController::setValues()
{
    StorefrontCart cart;
    const storefront::CartTotals t = cart.recompute();
    std::vector<Product> shown;
    for (const Product* p : cart.productLines())
        shown.push_back(*p);
    lines.set(std::move(shown));
    businessName.set(OnlineOrderUtil::getInstance().onlineBusiness.name);
    subTotalText.set(storefront::amountText(t.products));
    taxAmountText.set(storefront::taxAmountText(t.tax, t.rate));
    deliveryChargesText.set(storefront::amountText(t.delivery));
    const Cart& held = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
    const bool voucher = held.discountType == QLatin1String("PROMO_CODE");
    discountText.set(voucher ? AppUtils::getDiscountAmountWithCurrencyAndPercentage(held) : storefront::amountText(t.discount));
    voucherCode.set(voucher ? held.promoCode.code : QString());
    totalText.set(storefront::amountText(t.grandTotal));
    itemCount.set(t.items);
}

void CartSelectedItemsMobController::handlePlusClick(const QString& lineId)
{
    StorefrontCart().changeQuantity(lineId, +1);
    setValues();
}

void CartSelectedItemsMobController::handleMinusClick(const QString& lineId)
{
    StorefrontCart().changeQuantity(lineId, -1);
    setValues();
}

void CartSelectedItemsMobController::handleDeleteClick(const QString& lineId)
{
    StorefrontCart().removeLine(lineId);
    setValues();
}

bool CartSelectedItemsMobController::isAnyItemSelected() const
{
    return !StorefrontCart().productLines().empty();
}

bool CartSelectedItemsMobController::proceedToCheckout()
{
    if (!isAnyItemSelected()) {
        SnackBarHelper::error(QStringLiteral("Please select products and then proceed"));
        return false;
    }
    if (Session::getLoggedInUser().id.isEmpty()) {
        if (!m_signIn) {
            SnackBarHelper::info(QStringLiteral("Please sign in to place your order"), QStringLiteral("Sign in"));
            return false;
        }
        auto life = lifeToken();
        m_signIn->open([this, life] {
            if (life.alive())
                onLoginOrSignUpProcessCompleted();
        });
        return false;
    }
    return true;
}

void CartSelectedItemsMobController::onLoginOrSignUpProcessCompleted()
{
    const User user = Session::getLoggedInUser();
    if (user.id.isEmpty())
        return;
    OnlineOrderUtil::getInstance().orderInProgress.update([&user](OnlineOrderUtil::OrderBox& box) {
        box.order.receiverInfo = ReceiverInfo{user.id, user.name, user.phoneNo, user.imageUrl};
        box.order.billingAddress = BillingAddress{user.name, user.name, user.address};
    });
    setValues();
}

bool CartSelectedItemsMobController::applyVoucher(const PromoCode& voucher)
{
    const std::optional<QString> refusal = StorefrontCart().applyVoucher(voucher);
    setValues();
    if (refusal) {
        SnackBarHelper::error(*refusal);
        return false;
    }
    SnackBarHelper::success(QStringLiteral("Voucher applied"));
    return true;
}

void CartSelectedItemsMobController::removeVoucher()
{
    OnlineOrderUtil::getInstance().removeVoucherIfCartModified();
    StorefrontCart().recompute();
    setValues();
}

QString CartSelectedItemsMobController::businessId() const
{
    return OnlineOrderUtil::getInstance().onlineBusiness.id;
}

int64_t CartSelectedItemsMobController::productsTotal() const
{
    return OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.productsTotalAmount;
}
