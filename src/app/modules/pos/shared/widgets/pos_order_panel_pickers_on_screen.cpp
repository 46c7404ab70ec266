#include "app/modules/pos/shared/widgets/pos_order_panel_pickers_on_screen.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_plateform.h"
#include "app/models/business.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/customers/customers_feature.h"
#include "app/modules/promos/promos_feature.h"
#include "app/modules/table_picker/table_picker_feature.h"
#include "app/core/constants/translation_keys.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

QCoro::Task<std::optional<PosTablePick>> PosOrderPanelPickersOnScreen::pickTable(QString boundTableId, QString holdBindingId)
{
    auto picking = TablePicker::pick(fw::Navigator::root(), session_view::defaultBusinessId(), boundTableId, holdBindingId);
    const std::optional<TablePickResult> picked = co_await std::move(picking);
    if (!picked)
        co_return std::nullopt;
    co_return PosTablePick{picked->table, picked->guests, picked->tableIds};
}

QCoro::Task<std::optional<CustomerInfo>> PosOrderPanelPickersOnScreen::pickCustomer()
{
    auto picking = CustomerPicker::pick(fw::Navigator::root(), session_view::defaultBusinessId());
    const std::optional<CustomerInfo> picked = co_await std::move(picking);
    co_return picked;
}

QCoro::Task<std::optional<ShippingAddress>> PosOrderPanelPickersOnScreen::pickShippingAddress(ReceiverInfo receiver,
                                                                                              ShippingAddress address)
{
    // The addresses are read and saved under the receiver's id: without one they would be read
    // from, and saved under, no customer at all.
    if (receiver.id.trimmed().isEmpty()) {
        fw::toastError(TranslationKeys::textSelectCustomerAndProceed());
        co_return std::nullopt;
    }
    auto picking = ReceiverAddressPicker::pick(fw::Navigator::root(), std::move(receiver), std::move(address));
    const std::optional<ShippingAddress> picked = co_await std::move(picking);
    co_return picked;
}

QCoro::Task<std::optional<PromoCode>> PosOrderPanelPickersOnScreen::pickPromo()
{
    const Business* business = session_view::defaultBusiness();
    if (!business)
        co_return std::nullopt;
    // The list is for those who manage promos and for the cashiers who may apply a code.
    const QString view = QStringLiteral("PROMO_VIEW");
    if (!RoleBasedPermissions::hasTaskPermission(view, *business)
        && !RoleBasedPermissions::hasTaskPermission(QStringLiteral("POS_PROMO_APPLY"), *business)) {
        fw::toastError(RoleBasedPermissions::getTaskErrorMessage(view, *business).value_or(QStringLiteral("Operation not allowed")));
        co_return std::nullopt;
    }
    // The phone's checkout opens the picker as a page of its own, the large screen's till as a pop-up.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        auto onPage = PromoPicker::pickOnPage(fw::Navigator::root());
        const std::optional<PromoCode> picked = co_await std::move(onPage);
        co_return picked;
    }
    auto picking = PromoPicker::pick(fw::Navigator::root(), business->id);
    const std::optional<PromoCode> picked = co_await std::move(picking);
    co_return picked;
}
