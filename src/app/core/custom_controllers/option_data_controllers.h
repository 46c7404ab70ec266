// The records that screens hand to each other and must find again after a rebuild or a restart:
// the product and the business a form creates or edits (with their "is create" flags), and the
// storefront's restaurant, delivery area, opening status, saved addresses and chosen address.
// Each controller mirrors every value into the encrypted key-value box the moment it changes and
// reads it back when it starts. They are reached through CustomBaseController, which finds or
// registers them.
//
// The product and the business form keep their "is create" flags under separate keys, so one
// form's last choice never decides what the other opens as.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/models/business_timing.h"
#include "app/models/product.h"
#include "app/models/shipping_address.h"
#include "framework/controller.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "framework/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <boost/json/object.hpp>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class BusinessCrudOptController : public fw::Controller {
public:
    static inline const QString kBusinessKey = QStringLiteral("businessCreateUpdate");
    // Shared with the product form's flag: whichever changed last is what both read at start.
    static inline const QString kIsCreateKey = QStringLiteral("isCreate");

    fw::Rx<Business> selectedBusiness{Business::empty(BusinessConfigDefaults::builtIn())};
    fw::Rx<bool> isCreate{true};

protected:
    void onInit() override;

private:
    fw::SubscriptionBag m_listeners;
};

class ProductCrudOptController : public fw::Controller {
public:
    static inline const QString kProductKey = QStringLiteral("productCreateUpdate");
    static inline const QString kBusinessKey = QStringLiteral("businessForProductCrud");
    static inline const QString kIsCreateKey = QStringLiteral("isCreate");

    fw::Rx<Product> selectedProduct{Product::empty()};
    fw::Rx<Business> selectedBusiness{Business::empty(BusinessConfigDefaults::builtIn())};
    fw::Rx<bool> isCreate{true};

protected:
    void onInit() override;

private:
    fw::SubscriptionBag m_listeners;
};

// The back-end side of the storefront's addresses: the customer's saved addresses and the
// last address they chose. Registered by the start-up over the shipping-address area and the
// address selection service; without one the controller keeps its values locally only.
class StorefrontAddressBackend {
public:
    virtual ~StorefrontAddressBackend() = default;
    // The address as the back end saved it (its id is the back end's); none when refused.
    virtual QCoro::Task<std::optional<ShippingAddress>> createAddress(ShippingAddress address, QString linkedWithId) = 0;
    virtual QCoro::Task<void> updateAddress(QString id, ShippingAddress address, QString linkedWithId) = 0;
    // Every saved address of the owner; none when the load failed.
    virtual QCoro::Task<std::optional<std::vector<ShippingAddress>>> listAll(QString ownerId) = 0;
    virtual QCoro::Task<void> refreshLoggedInUserProfile() = 0;
    // The address of the list that the signed-in user chose last, if any.
    virtual QCoro::Task<std::optional<ShippingAddress>> resolveLastSelectedFromServer(std::vector<ShippingAddress> addresses) = 0;
    virtual QCoro::Task<void> syncLastSelectedAddressToServer(ShippingAddress address) = 0;
};

class CustomSfrOrderDetailController : public fw::Controller {
public:
    static inline const QString kListSuffix = QStringLiteral("@listUserDeliveryAreas");
    static inline const QString kSelectedSuffix = QStringLiteral("@selectedUserDeliveryArea");
    static inline const QString kTimingKey = QStringLiteral("selectedBusinessTimings");
    static inline const QString kBusinessKey = QStringLiteral("selectedBusiness");
    static inline const QString kAreaInfoKey = QStringLiteral("objectSelectedAreaInfo");

    fw::RxList<ShippingAddress> shippingAddresses;
    fw::Rx<ShippingAddress> selectedShippingAddress{ShippingAddress::empty()};
    fw::Rx<BusinessTimingStatus> selectedBusinessTiming;
    fw::Rx<Business> selectedBusiness{Business::empty(BusinessConfigDefaults::builtIn())};
    fw::Rx<jsonio::JsonMap> selectedAreaInfo{blankAreaInfo()};

    // The current list after an optional reload from the back end (no request without refresh).
    QCoro::Task<std::vector<ShippingAddress>> getUserDeliveryAreas(bool refresh);

    // The signed-in user's id, empty while nobody is signed in; worked out again at every read
    // and write.
    static QString owner();
    static QString listKey() { return owner() + kListSuffix; }
    static QString selectedKey() { return owner() + kSelectedSuffix; }
    static jsonio::Object blankAreaInfo();

protected:
    void onInit() override;

private:
    void onSelectedAddress(const ShippingAddress& address);
    QCoro::Task<void> persistAddress(ShippingAddress address);
    QCoro::Task<void> saveNewAddress(ShippingAddress address);
    QCoro::Task<void> applyServerLastSelected();
    // The saved address the back end created from the program's own key a chosen one carries;
    // none for any other address.
    std::optional<ShippingAddress> savedAddressFor(const ShippingAddress& address) const;

    fw::SubscriptionBag m_listeners;
    // The program's own keys of the addresses this list had created, with the back end's ids.
    QHash<QString, QString> m_createdAs;
    // The program's own keys of addresses whose creation is on its way.
    QSet<QString> m_creating;
};

// Finds the three controllers, or registers a new one that restores its values from the box.
class CustomBaseController : public fw::Controller {
public:
    static std::shared_ptr<CustomBaseController> instance();

    std::shared_ptr<CustomSfrOrderDetailController> shippingAddressController();
    std::shared_ptr<ProductCrudOptController> productCrudOptController();
    std::shared_ptr<BusinessCrudOptController> businessCrudOptController();
};
