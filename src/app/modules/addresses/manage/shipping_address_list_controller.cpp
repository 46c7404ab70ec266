#include "app/modules/addresses/manage/shipping_address_list_controller.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/services/delivery_address_cache.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcShippingAddresses, "morvessa.addresses")

namespace {

QCoro::Task<std::any> openOnRootNavigator(QString path, fw::ArgMap arguments)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::any{};
    auto opened = navigator->toNamed(path, std::any(std::move(arguments)));
    co_return co_await std::move(opened);
}

} // namespace

ShippingAddressListController::ShippingAddressListController(std::shared_ptr<ControllerDialogs> dialogs, RouteOpener opener)
    : m_dialogs(std::move(dialogs)),
      m_opener(opener ? std::move(opener) : RouteOpener(&openOnRootNavigator))
{}

QCoro::Task<bool> ShippingAddressListController::openFormAt(QString path, ShippingAddress address, bool create, fw::ArgMap extra)
{
    fw::ArgMap arguments = std::move(extra);
    arguments[QStringLiteral("isCreate")] = create;
    arguments[QStringLiteral("shippingAddress")] = std::move(address);
    auto opening = m_opener(std::move(path), std::move(arguments));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    if (const auto saved = fw::argValue<bool>(result, QStringLiteral("result")))
        co_return *saved;
    if (const auto* reply = std::any_cast<jsonio::JsonMap>(&result))
        co_return jsonio::readExactlyTrue(jsonio::find(reply->get(), "result"));
    co_return false;
}

void ShippingAddressListController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(), QStringLiteral("addresses.load"));
}

QString ShippingAddressListController::linkedProfileId()
{
    if (SharedPrefQuery::getDefaultState() == QLatin1String("user"))
        return Session::getLoggedInUser().id.trimmed();
    return session_view::defaultBusinessId();
}

QCoro::Task<void> ShippingAddressListController::fetchDataFromServer()
{
    // A newer load (a refresh, a save) supersedes this one: the last one started is shown.
    auto ticket = m_guard.next();
    // A business's addresses are its owner's and administrators': the rest of its staff are
    // told so, and nothing is asked for them.
    if (!RoleBasedPermissions::keepsProfileAddresses()) {
        isLoading.set(false);
        loadError.set(QStringLiteral("Operation not allowed"));
        co_return;
    }
    const QString owner = linkedProfileId();
    isLoading.set(true);
    auto request = ShippingAddressApi::listAll(owner);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    if (reply.isFailure()) {
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        qCWarning(lcShippingAddresses).noquote() << "Error fetching shipping addresses:" << reply.error()->userMessage();
        // The list shown stays the last one that loaded; the failure is said, never shown as "none".
        loadError.set(reply.error()->userMessage());
        co_return;
    }
    std::vector<ShippingAddress> rows(reply.data()->items.begin(), reply.data()->items.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ShippingAddress& a, const ShippingAddress& b) { return a.createdDate > b.createdDate; });
    DeliveryAddressCache::setUserDeliveryAreas(rows);
    loadError.set(QString());
    m_all = std::move(rows);
    // The search in the field still holds after a reload.
    applySearch();
}

void ShippingAddressListController::filterList(const QString& query)
{
    const QString needle = query.toLower();
    std::vector<ShippingAddress> shown;
    for (const ShippingAddress& a : m_all)
        if (needle.isEmpty() || a.fullName.toLower().contains(needle) || a.contactNo.toLower().contains(needle))
            shown.push_back(a);
    shippingAddressList.set(std::move(shown));
}

void ShippingAddressListController::applySearch()
{
    filterList(searchText.text.value());
}

QCoro::Task<void> ShippingAddressListController::addNewDeliveryAddresss()
{
    // A blank address: the form fills in the profile's own name and number.
    auto opening = openForm(ShippingAddress::empty(), true);
    if (co_await fw::guarded(lifeToken(), std::move(opening)))
        co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

QCoro::Task<void> ShippingAddressListController::onEditClick(ShippingAddress address)
{
    // List rows are summaries, and a save sends every field: editing a summary would clear on
    // the server what it leaves out. So the whole record is read first, and nothing is edited
    // when it cannot be.
    auto reading = ShippingAddressApi::getById(address.id);
    const auto read = co_await fw::guarded(lifeToken(), std::move(reading));
    if (read.isFailure()) {
        fw::toastError(read.error()->userMessage());
        co_return;
    }
    ShippingAddress full = *read.data();
    auto opening = openForm(std::move(full), false);
    if (co_await fw::guarded(lifeToken(), std::move(opening)))
        co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

QCoro::Task<void> ShippingAddressListController::onDeleteClick(ShippingAddress address)
{
    auto asking = dialogs().confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this Shipping Address?"),
                                     QStringLiteral("Yes, Delete"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    auto removing = ShippingAddressApi::remove(address.id);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(removing));
    if (reply.isFailure()) {
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(reply.error()->userMessage());
        co_return;
    }
    co_await fw::guarded(lifeToken(), dialogs().success(QStringLiteral("Success"), QStringLiteral("Shipping Address deleted successfully"),
                                                         QStringLiteral("OK")));
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

ManageShippingAddressMorvessaController::ManageShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                                 RouteOpener opener)
    : ShippingAddressListController(std::move(dialogs), std::move(opener))
{}

QCoro::Task<bool> ManageShippingAddressMorvessaController::openForm(ShippingAddress address, bool create)
{
    // The form prefills a new address from the profile and saves it under the profile.
    fw::ArgMap extra;
    if (create)
        extra[QStringLiteral("isRequiredToSaveOnServer")] = true;
    return openFormAt(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA, std::move(address), create, std::move(extra));
}

ManageShippingAddressDolvaneController::ManageShippingAddressDolvaneController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                               RouteOpener opener)
    : ShippingAddressListController(std::move(dialogs), std::move(opener))
{}

QCoro::Task<bool> ManageShippingAddressDolvaneController::openForm(ShippingAddress address, bool create)
{
    // The form saves on its own; a new address is not told to, as this brand's form decides that.
    return openFormAt(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE, std::move(address), create);
}
