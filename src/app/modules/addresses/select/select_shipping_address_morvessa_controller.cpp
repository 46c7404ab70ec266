/*
 * Lets one saved address be chosen for an order, on top of the base address list. onReady starts
 * the load, a tap or a newly saved address sets `selection`, and handleSelection turns that
 * selection into the whole record, checks it against `selectedBusiness` and hands it to the opener
 * or closes the route. `selection` is the state these steps share.
 */
#include "app/modules/addresses/select/select_shipping_address_morvessa_controller.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

SelectShippingAddressMorvessaController::SelectShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                                 std::any arguments, Options options,
                                                                                 AddForm addForm, Close close)
    : ShippingAddressListController(std::move(dialogs)),
      selectedBusiness(Business::empty(BusinessConfigDefaults::builtIn())),
      showFormsOnPop(options.showFormsOnPop),
      m_addForm(std::move(addForm)),
      m_close(std::move(close))
{
    // A pop-up's opener names the restaurant; a page reads it from its arguments.
    if (showFormsOnPop) {
        // A pop-up opened without a restaurant keeps the empty Business from the initialiser list;
        // the arguments are not consulted for it.
        if (options.selectedBusiness)
            selectedBusiness = *options.selectedBusiness;
    } else if (auto business = fw::argValue<Business>(arguments, QStringLiteral("selectedBusiness"))) {
        selectedBusiness = *business;
    }
}

void SelectShippingAddressMorvessaController::onReady()
{
    // Names BaseController's version directly, so an onReady of the list class in between would
    // not run; the load is started here instead.
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(false), QStringLiteral("addresses.select.load"));
}

QCoro::Task<void> SelectShippingAddressMorvessaController::fetchDataFromServer(bool selectFirstItem)
{
    // Nobody to read addresses for: nothing is asked.
    if (linkedProfileId().isEmpty())
        co_return;
    co_await fw::guarded(lifeToken(), ShippingAddressListController::fetchDataFromServer());
    if (selectFirstItem && !shippingAddressList.value().empty())
        selection.set(shippingAddressList.value().front());
}

void SelectShippingAddressMorvessaController::select(const ShippingAddress& address)
{
    selection.set(address);
}

bool SelectShippingAddressMorvessaController::isSelected(const ShippingAddress& address) const
{
    // The selection starts with an empty id, so without the first test an address that has no id
    // would match it ("" equals "") and show as chosen.
    return !address.id.isEmpty() && address.id == selection.value().id;
}

QCoro::Task<bool> SelectShippingAddressMorvessaController::openForm(ShippingAddress address, bool create)
{
    Q_UNUSED(create);
    if (!m_addForm)
        co_return false;
    auto opening = m_addForm(std::move(address));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    bool saved = fw::argValue<bool>(result, QStringLiteral("result")).value_or(false);
    // The form may also close with a JSON map. Its `result` then has to be exactly true, and this
    // reading replaces the one above.
    if (const auto* reply = std::any_cast<jsonio::JsonMap>(&result))
        saved = jsonio::readExactlyTrue(jsonio::find(reply->get(), "result"));
    if (!saved)
        co_return false;
    // The list loads again (the list's add does that on true) with the new address, the newest,
    // chosen.
    if (auto added = fw::argValue<ShippingAddress>(result, QStringLiteral("shippingAddress")); added && !added->id.isEmpty())
        selection.set(*added);
    co_return true;
}

QCoro::Task<void> SelectShippingAddressMorvessaController::handleSelection()
{
    if (selection.value().id.isEmpty()) {
        fw::toastError(QStringLiteral("Please select an option and then proceed"));
        co_return;
    }
    // The list holds summaries; the whole record is what the order takes (a failed read has
    // said so, and the summary is checked).
    auto hydrating = ListingDetailHydrator::ensureFullShippingAddress(selection.value());
    ShippingAddress chosen = co_await fw::guarded(lifeToken(), std::move(hydrating));
    // The coordinates go before the check, so both the delivery check and the address handed back
    // are without them when the restaurant charges its standard price.
    if (selectedBusiness.useStandardDeliveryCharges) {
        chosen.latitude.clear();
        chosen.longitude.clear();
    }
    // Set before the check's answer is known: after a refusal the whole record stays selected, and
    // another press starts from it.
    selection.set(chosen);
    auto checking = AddressSelectionService::instance().validateDeliveryForBusiness(chosen, selectedBusiness);
    const AddressSelectionResult checked = co_await fw::guarded(lifeToken(), std::move(checking));
    if (!checked.deliverable) {
        fw::toastError(QStringLiteral("The restaurant does not deliver to selected address"));
        co_return;
    }
    fw::ArgMap result;
    result[QStringLiteral("shippingAddress")] = chosen;
    result[QStringLiteral("objectSelectedAreaInfo")] = checked.deliveryArea;
    if (m_close) {
        m_close(std::move(result));
        co_return;
    }
    co_await fw::guarded(lifeToken(), handleBackClicked(std::move(result)));
}
