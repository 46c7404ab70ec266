#include "app/core/services/address_selection_service.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/session_backend.h"
#include "app/core/utils/user_session.h"

#include <QtCore/QDebug>

#include <boost/json.hpp>

AddressSelectionService& AddressSelectionService::instance()
{
    static AddressSelectionService service;
    return service;
}

QCoro::Task<void> AddressSelectionService::syncLastSelectedAddressToServer(ShippingAddress address)
{
    if (!UserSession::userLoginInState().value())
        co_return;
    User user = UserSession::getLoggedInUser();
    if (user.id.isEmpty() || address.id.isEmpty())
        co_return;
    user.lastSelectedShippingAddressId = address.id;
    UserSession::storeLoggedInUser(user);
    boost::json::object fields;
    fields["lastSelectedShippingAddressId"] = jsonio::toJsonString(address.id);
    const QString userId = user.id;
    const auto result = co_await session_backend::updateUser(fields, userId, false);
    if (result.isFailure())
        qDebug().noquote() << QStringLiteral("AddressSelectionService.syncLastSelectedAddressToServer: ")
                + result.error()->toString();
}
