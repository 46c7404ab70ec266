#include "app/core/custom_controllers/option_data_controllers.h"

#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session_view.h"
#include "app/core/session/session.h"
#include "app/core/utils/find_or_register.h"
#include "app/models/user.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace option_data {


// A record read from its stored map; a map the record cannot be built from reads as nothing.
template <typename T>
T recordFromMap(const boost::json::object& map)
{
    if constexpr (std::is_same_v<T, Business>)
        return app_prefs::storedRecord<Business>(map, AppConfigStore::businessDefaults());
    else
        return app_prefs::storedRecord<T>(map);
}

template <typename T>
T loadRecord(const QString& key, T fallback)
{
    auto stored = app_prefs::getObject(key, [](const boost::json::object& m) { return recordFromMap<T>(m); });
    return stored ? std::move(*stored) : std::move(fallback);
}

template <typename T>
void saveRecord(const QString& key, const T& record)
{
    app_prefs::putObject(key, record, [](const T& r) { return r.toMap(); });
}

// Reads the record stored under `key` into `field` (`fallback` when none is stored or it cannot be
// read), then stores each later value; the loading itself writes nothing back.
template <typename T>
void keepStored(fw::SubscriptionBag& bag, fw::Rx<T>& field, const QString& key, T fallback)
{
    field.set(loadRecord<T>(key, std::move(fallback)));
    bag += field.subscribe([key](const T& value) { saveRecord(key, value); });
}

// The same for a flag (false when none is stored).
void keepStoredFlag(fw::SubscriptionBag& bag, fw::Rx<bool>& field, const QString& key)
{
    field.set(AppSharedPreferences::getBool(key, false));
    bag += field.subscribe([key](const bool& value) { AppSharedPreferences::putBool(key, value); });
}

std::shared_ptr<StorefrontAddressBackend> addressBackend()
{
    return fw::Registry::instance().find<StorefrontAddressBackend>();
}

} // namespace option_data

// ---- business form ----

void BusinessCrudOptController::onInit()
{
    option_data::keepStored(m_listeners, selectedBusiness, kBusinessKey, Business::empty(AppConfigStore::businessDefaults()));
    option_data::keepStoredFlag(m_listeners, isCreate, kIsCreateKey);
}

// ---- product form ----

void ProductCrudOptController::onInit()
{
    option_data::keepStoredFlag(m_listeners, isCreate, kIsCreateKey);
    option_data::keepStored(m_listeners, selectedProduct, kProductKey, Product::empty());
    option_data::keepStored(m_listeners, selectedBusiness, kBusinessKey, Business::empty(AppConfigStore::businessDefaults()));
}

// ---- storefront ----

QString CustomSfrOrderDetailController::owner()
{
    // Nobody signed in: an empty owner, so a guest's keys begin with "@" as the session cache
    // and the location screens write them, and an address they keep is read back here.
    const User* user = session_view::signedInUser();
    return user ? user->id.trimmed() : QString();
}

jsonio::Object CustomSfrOrderDetailController::blankAreaInfo()
{
    jsonio::Object area;
    for (const char* key : {"id", "name", "cityCode", "estimatedDeliveryTime", "deliveryTimeType"})
        area[key] = "";
    area["deliveryCharges"] = 0;
    return area;
}

void CustomSfrOrderDetailController::onInit()
{
    // Everything is read before its listener attaches, so loading writes nothing back.
    shippingAddresses.set(app_prefs::getListObject(
        listKey(), [](const boost::json::object& m) { return option_data::recordFromMap<ShippingAddress>(m); }));
    selectedShippingAddress.set(option_data::loadRecord<ShippingAddress>(selectedKey(), ShippingAddress::empty()));
    option_data::keepStored(m_listeners, selectedBusiness, kBusinessKey, Business::empty(AppConfigStore::businessDefaults()));
    selectedAreaInfo.set(
        jsonio::JsonMap(prefs_json::parseObject(AppSharedPreferences::getString(kAreaInfoKey)).value_or(blankAreaInfo())));
    option_data::keepStored(m_listeners, selectedBusinessTiming, kTimingKey, BusinessTimingStatus{});

    m_listeners += selectedShippingAddress.subscribe([this](const ShippingAddress& a) { onSelectedAddress(a); });
    m_listeners += shippingAddresses.subscribe([](const std::vector<ShippingAddress>& list) {
        app_prefs::putListObject(listKey(), list, [](const ShippingAddress& a) { return a.toMap(); });
    });
    m_listeners += selectedAreaInfo.subscribe(
        [](const jsonio::JsonMap& area) { prefs_json::putObject(kAreaInfoKey, area.get()); });
    m_listeners += Session::userLoginInState().subscribe([this, life = lifeToken()](const bool& signedIn) {
        if (!signedIn || !life)
            return;
        fw::spawn(
            [this, life]() -> QCoro::Task<void> {
                auto task = fw::guarded(life, getUserDeliveryAreas(true));
                co_await std::move(task);
            },
            QStringLiteral("storefront.addresses.afterSignIn"));
    });
}

void CustomSfrOrderDetailController::onSelectedAddress(const ShippingAddress& address)
{
    option_data::saveRecord(selectedKey(), address);
    const auto backend = option_data::addressBackend();
    const auto syncLast = [&backend](const ShippingAddress& a) {
        if (backend && !a.id.isEmpty())
            fw::spawn(backend->syncLastSelectedAddressToServer(a), QStringLiteral("storefront.addresses.syncLast"));
    };

    const User* user = session_view::signedInUser();
    const bool signedIn = Session::userLoginInState().value() && user && !user->id.trimmed().isEmpty();
    if (!signedIn) {
        syncLast(address);
        shippingAddresses.set({address});
        return;
    }
    const auto& list = shippingAddresses.value();
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const ShippingAddress& a) { return !a.id.isEmpty() && a.id == address.id; });
    if (found != list.end() && m_creating.contains(address.id)) {
        // Chosen again while the back end is still creating it: the creation records the choice
        // under the id it is given; the program's own key is never sent as one.
        if (!(*found == address))
            shippingAddresses.replace(size_t(found - list.begin()), address);
        return;
    }
    if (found == list.end()) {
        if (const std::optional<ShippingAddress> saved = savedAddressFor(address)) {
            // A screen still holding an address under the key it was created from: the saved
            // address is the choice, and nothing is created again. Taken after the announcement of
            // this value has ended, so every listener ends on the saved one.
            const fw::LifeToken life = lifeToken();
            const ShippingAddress chosen = *saved;
            fw::afterFrame(nullptr, [this, life, chosen] {
                if (life)
                    selectedShippingAddress.set(chosen);
            });
            return;
        }
    }
    if (found != list.end()) {
        shippingAddresses.replace(size_t(found - list.begin()), address);
        syncLast(address);
        fw::spawn(persistAddress(address), QStringLiteral("storefront.addresses.persist"));
        return;
    }
    shippingAddresses.append(address);
    // A new address is recorded as the last choice once the back end has given it its id: the
    // key it carries until then is the program's own, which the back end rightly refuses.
    if (!address.id.isEmpty())
        fw::spawn(saveNewAddress(address), QStringLiteral("storefront.addresses.create"));
}

std::optional<ShippingAddress> CustomSfrOrderDetailController::savedAddressFor(const ShippingAddress& address) const
{
    const QString createdAs = m_createdAs.value(address.id);
    if (createdAs.isEmpty())
        return std::nullopt;
    const auto& list = shippingAddresses.value();
    const auto at = std::find_if(list.begin(), list.end(), [&](const ShippingAddress& a) { return a.id == createdAs; });
    if (at != list.end())
        return *at;
    return std::nullopt;
}

QCoro::Task<void> CustomSfrOrderDetailController::persistAddress(ShippingAddress address)
{
    const auto backend = option_data::addressBackend();
    if (!backend)
        co_return;
    try {
        auto task = backend->updateAddress(address.id, address, address.linkedWithId);
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << "CustomSfrOrderDetailController persist address: " + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> CustomSfrOrderDetailController::saveNewAddress(ShippingAddress address)
{
    const auto backend = option_data::addressBackend();
    if (!backend)
        co_return;
    const fw::LifeToken life = lifeToken();
    const QString localId = address.id;
    m_creating.insert(localId);
    // A form that saved the address itself hands over the back end's id before this list has
    // read it again: the owner's list is read first, and only an address it lacks is created.
    auto reading = backend->listAll(address.linkedWithId);
    std::optional<std::vector<ShippingAddress>> stored = co_await std::move(reading);
    if (!life)
        co_return;
    const bool known = stored && std::any_of(stored->begin(), stored->end(), [&](const ShippingAddress& a) { return a.id == localId; });
    if (known)
        m_creating.remove(localId);
    ShippingAddress saved = address;
    if (!known) {
        std::optional<ShippingAddress> created;
        try {
            auto creating = backend->createAddress(address, address.linkedWithId);
            created = co_await std::move(creating);
        } catch (const std::exception& e) {
            qCDebug(lcBusiness).noquote() << "CustomSfrOrderDetailController create address: " + QString::fromUtf8(e.what());
        }
        if (!life)
            co_return;
        m_creating.remove(localId);
        if (!created || created->id.trimmed().isEmpty())
            co_return;
        // The address as the customer made it, under the back end's id.
        saved.id = created->id;
        m_createdAs.insert(localId, saved.id);
        const auto& list = shippingAddresses.value();
        const auto at = std::find_if(list.begin(), list.end(), [&](const ShippingAddress& a) { return a.id == localId; });
        if (at != list.end())
            shippingAddresses.replace(size_t(at - list.begin()), saved);
        else
            shippingAddresses.append(saved);
    }
    // Still the customer's choice: recorded as the last one under its saved id (taken again
    // under the new id, which records it).
    if (selectedShippingAddress.value().id != localId)
        co_return;
    if (known) {
        auto recording = backend->syncLastSelectedAddressToServer(saved);
        co_await std::move(recording);
    } else {
        selectedShippingAddress.set(saved);
    }
}

QCoro::Task<std::vector<ShippingAddress>> CustomSfrOrderDetailController::getUserDeliveryAreas(bool refresh)
{
    const auto backend = option_data::addressBackend();
    if (refresh && backend) {
        const User* user = session_view::signedInUser();
        const bool ownList = session_view::defaultProfileState() == QLatin1String("user");
        // A business's own addresses are kept by its owner and administrators: another member of
        // staff has none to read, and the back end rightly refuses them the list.
        const bool keepsTheBusinesses =
            user && (user->role.trimmed() == QLatin1String("SUPER_ADMIN") || user->role.trimmed() == QLatin1String("ADMIN"));
        const QString ownerId = ownList ? (user ? user->id.trimmed() : QString())
                                        : (keepsTheBusinesses ? session_view::defaultBusinessId() : QString());
        if (!ownerId.isEmpty()) {
            const fw::LifeToken life = lifeToken();
            auto refreshProfile = backend->refreshLoggedInUserProfile();
            co_await std::move(refreshProfile);
            auto load = backend->listAll(ownerId);
            std::optional<std::vector<ShippingAddress>> loaded = co_await std::move(load);
            if (!life)
                co_return {};
            if (loaded) {
                shippingAddresses.set(std::move(*loaded));
                auto apply = applyServerLastSelected();
                co_await std::move(apply);
                if (!life)
                    co_return {};
            }
        }
    }
    std::vector<ShippingAddress> current = shippingAddresses.value();
    co_return current;
}

QCoro::Task<void> CustomSfrOrderDetailController::applyServerLastSelected()
{
    const auto backend = option_data::addressBackend();
    if (!backend || shippingAddresses.empty())
        co_return;
    const fw::LifeToken life = lifeToken();
    auto resolve = backend->resolveLastSelectedFromServer(shippingAddresses.value());
    std::optional<ShippingAddress> last = co_await std::move(resolve);
    if (!life || !last)
        co_return;
    if (last->id != selectedShippingAddress.value().id)
        selectedShippingAddress.set(std::move(*last));
}

// ---- lookup ----

std::shared_ptr<CustomBaseController> CustomBaseController::instance()
{
    return findOrRegister<CustomBaseController>(fw::Registry::PutOptions{.permanent = true});
}

std::shared_ptr<CustomSfrOrderDetailController> CustomBaseController::shippingAddressController()
{
    return findOrRegister<CustomSfrOrderDetailController>();
}

std::shared_ptr<ProductCrudOptController> CustomBaseController::productCrudOptController()
{
    return findOrRegister<ProductCrudOptController>();
}

std::shared_ptr<BusinessCrudOptController> CustomBaseController::businessCrudOptController()
{
    return findOrRegister<BusinessCrudOptController>();
}
