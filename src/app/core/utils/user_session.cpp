#include "app/core/utils/user_session.h"

#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "app/core/config/config_readers.h"
#include "app/base/json/json_read.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/services/v1_auth_session_expired_handler.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/session_backend.h"
#include "app/core/utils/shared_pref_query.h"
#include "app/core/utils/user_session_util.h"
#include "app/core/business/category_listing.h"
#include "app/models/drop_down.h"
#include "app/models/product.h"
#include "app/models/shipping_address.h"
#include "app/models/unit.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/shifts/shift_api.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "l10n/app_translation.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <algorithm>

namespace {

// The instance lives in the service registry, permanently (never owned by the route that
// happens to be building when it is first used). Shared, so that a coroutine of an instance that
// a sign-out replaces can keep it alive until it finishes: it then works on the old instance's
// lists, as any other holder of the old one does.
void registerUserSession(std::shared_ptr<UserSession> session)
{
    auto& registry = fw::Registry::instance();
    registry.remove<UserSession>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::PutOptions options;
    options.permanent = true;
    registry.put<UserSession>(std::move(session), options);
}

template <typename Service>
std::shared_ptr<Service> userSessionService()
{
    return fw::Registry::instance().find<Service>();
}

template <typename T>
auto reader()
{
    return [](const boost::json::object& map) {
        jsonio::ReadStatus status;
        T record = T::fromMap(map, status);
        if (!status.ok())
            throw std::runtime_error("unreadable record");
        return record;
    };
}

QString defaultBusinessIdNow()
{
    return UserSession::getDefaultBusiness().id;
}

QString loggedInUserIdNow()
{
    return UserSession::getLoggedInUser().id;
}

} // namespace

UserSession& UserSession::getInstance()
{
    if (auto session = userSessionService<UserSession>())
        return *session;
    registerUserSession(std::shared_ptr<UserSession>(new UserSession()));
    return *userSessionService<UserSession>();
}

fw::Rx<bool>& UserSession::userLoginInState()
{
    static fw::Rx<bool> state(false);
    return state;
}

User UserSession::getLoggedInUser()
{
    return app_prefs::getObject(kLoggedInUser, reader<User>()).value_or(User::empty());
}

Business UserSession::getDefaultBusiness()
{
    return SharedPrefQuery::readDefaultBusiness().value_or(Business::empty());
}

void UserSession::storeLoggedInUser(const User& user)
{
    AppSharedPreferences::putString(kLoggedInUser, prefs_json::serialize(user.toStoredMap()));
}

std::vector<Business> UserSession::storedBusinessesOfUser()
{
    return app_prefs::getListObject(kBusinessesOfUser, reader<Business>());
}

void UserSession::storeBusinessList(const QString& key, const std::vector<Business>& businesses)
{
    app_prefs::putListObject(key, businesses, [](const Business& b) { return b.toMap(); });
}

// ---- businesses -------------------------------------------------------------------------------

void UserSession::setAllBusinessesAgainstUser(std::vector<Business> list)
{
    businessesAgainstUser = std::move(list);
    storeBusinessList(kBusinessesOfUser, businessesAgainstUser);
}

QCoro::Task<std::vector<Business>> UserSession::checkAndVerifyBusiness()
{
    const auto keepAlive = shared_from_this();
    auto result = co_await UsersApi::myBusinesses();
    if (result.isSuccess()) {
        std::vector<Business> list = result.data().value_or(std::vector<Business>{});
        setAllBusinessesAgainstUser(std::move(list));
        SharedPrefQuery::getDefaultState();
    }
    co_return std::vector<Business>(businessesAgainstUser); // a copy: co_return of a member moves it
}

QCoro::Task<std::vector<Business>> UserSession::fetchBusinessFromServerAgainstSelectedUser(bool force)
{
    const auto keepAlive = shared_from_this();
    if (force) {
        businessesAgainstUser.clear();
    } else {
        if (!businessesAgainstUser.empty())
            co_return std::vector<Business>(businessesAgainstUser); // a copy: co_return of a member moves it
        std::vector<Business> stored = storedBusinessesOfUser();
        if (!stored.empty()) {
            businessesAgainstUser = std::move(stored);
            co_return std::vector<Business>(businessesAgainstUser); // a copy: co_return of a member moves it
        }
    }
    SharedPrefQuery::getDefaultState();
    std::vector<Business> fetched = co_await checkAndVerifyBusiness();
    businessesAgainstUser = std::move(fetched);
    co_return std::vector<Business>(businessesAgainstUser); // a copy: co_return of a member moves it
}

void UserSession::setAllBusinesses(const std::vector<Business>& list)
{
    storeBusinessList(kAllCompanies, list);
    businessById.clear();
    businessesByCategoryId.clear();
    businessesByOrgaCode.clear();
    for (const Business& b : list) {
        businessById.insert_or_assign(b.id, b);
        businessesByOrgaCode[b.orgaCode.trimmed()].push_back(b);
        for (const QString& categoryId : b.categoryIds)
            businessesByCategoryId[categoryId].push_back(b);
    }
}

std::vector<Business> UserSession::getAllBusinessByCategoryId(const QString& categoryId)
{
    if (businessesByCategoryId.empty())
        setAllBusinesses(app_prefs::getListObject(kAllCompanies, reader<Business>()));
    if (categoryId == QLatin1String("all")) {
        // Each business once, in the order of first appearance; the last copy seen wins.
        std::vector<Business> out;
        std::map<QString, size_t> index;
        for (const auto& [_, list] : businessesByCategoryId) {
            for (const Business& b : list) {
                auto it = index.find(b.id);
                if (it == index.end()) {
                    index.emplace(b.id, out.size());
                    out.push_back(b);
                } else {
                    out[it->second] = b;
                }
            }
        }
        return out;
    }
    auto it = businessesByCategoryId.find(categoryId);
    return it == businessesByCategoryId.end() ? std::vector<Business>{} : it->second;
}

Business UserSession::businessForWorkflowListing(const QString& businessId) const
{
    const QString id = businessId.trimmed();
    const Business def = getDefaultBusiness();
    if (id.isEmpty() || def.id.trimmed() == id)
        return def;
    for (const Business& b : businessesAgainstUser)
        if (b.id.trimmed() == id)
            return b;
    for (const Business& b : storedBusinessesOfUser())
        if (b.id.trimmed() == id)
            return b;
    boost::json::object map;
    map["id"] = jsonio::toJsonString(id);
    jsonio::ReadStatus status;
    return Business::fromMap(map, status);
}

QString UserSession::resolveWorkflowBusinessId(const QString& businessId) const
{
    if (const QString id = businessId.trimmed(); !id.isEmpty())
        return id;
    if (const QString id = defaultBusinessIdNow().trimmed(); !id.isEmpty())
        return id;
    if (!businessesAgainstUser.empty())
        if (const QString id = businessesAgainstUser.front().id.trimmed(); !id.isEmpty())
            return id;
    const auto stored = storedBusinessesOfUser();
    if (!stored.empty())
        return stored.front().id.trimmed();
    return QString();
}

// ---- catalogue --------------------------------------------------------------------------------

void UserSession::setAllProducts(const std::vector<Product>& products)
{
    app_prefs::putListObject(defaultBusinessIdNow() + kProductsSuffix, products, [](const Product& p) { return p.toMap(); });
}

std::vector<Product> UserSession::getAllProducts() const
{
    return app_prefs::getListObject(defaultBusinessIdNow() + kProductsSuffix, reader<Product>());
}

QCoro::Task<std::vector<Category>> UserSession::getAllCategoriesList(QString businessType, std::optional<QString> businessId,
                                                                     bool fetchCustomCategories,
                                                                     std::shared_ptr<const Business> knownBusiness,
                                                                     bool useSystemConfig)
{
    const QString id = businessId ? *businessId : defaultBusinessIdNow();
    std::vector<Category> list =
        co_await CategoryListing::getListOfCategories(id, businessType, fetchCustomCategories, knownBusiness, useSystemConfig);
    co_return list;
}

QCoro::Task<std::vector<SubCategory>> UserSession::getAllSubCategoriesList(QString businessId)
{
    const Business def = getDefaultBusiness();
    if (def.id.trimmed() == businessId.trimmed() && !def.businessSubCategories.empty())
        co_return Category::sortedBusinessSubCategoriesFrom(def);
    std::vector<SubCategory> list = co_await CategoryListing::getBusinessSubCategories(businessId);
    co_return list;
}

std::vector<Unit> UserSession::getAllUnitsList(jsonio::ReadStatus& status) const
{
    return config::configUnits(appConfig, status);
}

// ---- shifts -----------------------------------------------------------------------------------

std::vector<Shift> UserSession::storedShifts() const
{
    return app_prefs::getListObject(defaultBusinessIdNow() + kShiftsSuffix, reader<Shift>());
}

void UserSession::setAllShifts(const std::vector<Shift>& list)
{
    app_prefs::putListObject(defaultBusinessIdNow() + kShiftsSuffix, list, [](const Shift& s) { return s.toMap(); });
}

QCoro::Task<std::vector<Shift>> UserSession::getAllShifts(bool force)
{
    const auto keepAlive = shared_from_this();
    shifts = storedShifts();
    const QString businessId = defaultBusinessIdNow().trimmed();
    if ((shifts.empty() || force) && !businessId.isEmpty()) {
        auto result = co_await ShiftApi::listAll(businessId);
        // A reply that arrives after the default business changed belongs to the old business:
        // it neither replaces the list nor is stored under the new business's key.
        if (result.isSuccess() && result.data() && defaultBusinessIdNow().trimmed() == businessId) {
            std::vector<Shift> fetched = std::move(*result.data());
            std::stable_sort(fetched.begin(), fetched.end(),
                             [](const Shift& a, const Shift& b) { return a.createdDate > b.createdDate; });
            shifts = std::move(fetched);
            setAllShifts(shifts);
        }
    }
    co_return std::vector<Shift>(shifts); // a copy: co_return of a member moves it
}

// ---- delivery addresses -----------------------------------------------------------------------

void UserSession::setUserDeliveryAreas(const std::vector<ShippingAddress>& addresses)
{
    if (const auto storefront = userSessionService<SessionShippingAddresses>())
        storefront->setShippingAddresses(addresses);
    app_prefs::putListObject(loggedInUserIdNow() + kDeliveryAreasSuffix, addresses,
                             [](const ShippingAddress& a) { return a.toMap(); });
}

void UserSession::selectedUserDeliveryArea(const ShippingAddress& address)
{
    app_prefs::putObject(loggedInUserIdNow() + kSelectedDeliveryAreaSuffix, address,
                         [](const ShippingAddress& a) { return a.toMap(); });
    if (!address.id.isEmpty())
        fw::spawn(AddressSelectionService::instance().syncLastSelectedAddressToServer(address),
                  QStringLiteral("syncLastSelectedAddressToServer"));
}

void UserSession::setSelectedAreaInfo(const jsonio::JsonMap& areaInfo)
{
    AppSharedPreferences::putString(kAreaInfo, prefs_json::serialize(areaInfo.get()));
}

// ---- device and tokens --------------------------------------------------------------------------

QString UserSession::getOrCreateDeviceId()
{
    QString id = AppSharedPreferences::getString(kDeviceId);
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        AppSharedPreferences::putString(kDeviceId, id);
    }
    return id;
}

QString UserSession::refreshToken()
{
    return V1AuthTokenService::instance().refreshToken();
}

QCoro::Task<void> UserSession::clearV1AuthTokens()
{
    co_await V1AuthTokenService::instance().clear();
}

QCoro::Task<void> UserSession::updateFirebaseToken()
{
    // Push messaging exists only on mobile builds; the desktop has no push token to register.
    if (!AppPlateform::isMobilePlateform)
        co_return;
    qCDebug(lcSession) << "updateFirebaseToken: no push messaging service in this build";
}

// ---- ending a session ---------------------------------------------------------------------------

void UserSession::replaceInstanceKeepingConfig()
{
    AppConfig copy;
    {
        jsonio::ReadStatus status;
        AppConfig read = AppConfig::fromMap(getInstance().appConfig.toMap(), status);
        copy = status.ok() ? std::move(read) : getInstance().appConfig;
    }
    std::shared_ptr<UserSession> fresh(new UserSession());
    fresh->appConfig = std::move(copy);
    registerUserSession(std::move(fresh));
}

namespace {

// How long the sign-out waits for the back end, all three calls together: a till whose network
// drops packets must still sign out at once. The calls go on after it; their answers are unused.
constexpr std::chrono::seconds kSignOutBackEndLimit{5};

// The sign-out's calls to the back end, in their order: the two session calls carry the
// session's own token, so both go before the refresh token is revoked. Nothing here changes what
// is held locally, so a late answer cannot touch a session signed in since.
QCoro::Task<void> signOutOnTheBackEnd(QString userId, QString refreshToken)
{
    if (!userId.isEmpty()) {
        co_await UserSessionUtil::markUserAsLoggedOut(userId);
        try {
            const QString deviceId = UserSession::getOrCreateDeviceId();
            auto result = co_await session_backend::logoutDevice(userId, deviceId);
            (void)result; // a refused sign-out of the device changes nothing here
        } catch (const std::exception& e) {
            qCDebug(lcSession).noquote() << QStringLiteral(
                                                "clearAllSessionAndLogout: logoutDevice failed (continuing with clearSession): ")
                    + QString::fromUtf8(e.what());
        }
    }
    if (!refreshToken.isEmpty()) {
        auto revoked = co_await AuthApi::instance().logout(refreshToken);
        (void)revoked; // the local tokens are cleared whatever the back end answered
    }
}

} // namespace

QCoro::Task<void> UserSession::clearAllSessionAndLogout(QWidget* context)
{
    const QString userId = getLoggedInUser().id;
    const QString refreshToken = V1AuthTokenService::instance().refreshToken().trimmed();
    auto backEnd = signOutOnTheBackEnd(userId, refreshToken);
    const bool answered = co_await fw::withTimeout(std::move(backEnd), kSignOutBackEndLimit, QStringLiteral("sign-out"));
    if (!answered)
        qCWarning(lcSession) << "clearAllSessionAndLogout: the back end did not answer in time; signing out locally";
    co_await V1AuthTokenService::instance().clear();
    fw::spawn(clearSession(context), QStringLiteral("clearSession"));
}

QCoro::Task<void> UserSession::clearSession(QWidget* context)
{
    // Each service is held for the length of its step, so a replacement while it runs cannot
    // destroy it under its own coroutine.
    if (const auto listeners = userSessionService<SessionRealtimeListeners>())
        co_await listeners->disposeRealtimeListeners();
    // The external account sign-in has nothing to sign out of in this build.
    co_await clearV1AuthTokens();
    replaceInstanceKeepingConfig();
    if (const auto holders = userSessionService<SessionOrderHolders>())
        holders->resetOrderHolders();
    getInstance().setAllBusinessesAgainstUser({});
    SharedPrefQuery::setDefaultState(QString());
    SharedPrefQuery::storeDefaultUser(User::empty());
    SharedPrefQuery::storeDefaultBusiness(Business::empty());
    AppSharedPreferences::putString(kLoggedInUser, prefs_json::serialize(User::empty().toStoredMap()));
    const DropDown none(QString(), QString(), QString(), std::make_shared<const jsonio::Value>(boost::json::object{}));
    const QString noneText = prefs_json::serialize(none.toMap());
    for (const QString& key : {kSelectedCity, kSelectedMainArea, kSelectedSubArea})
        AppSharedPreferences::putString(key, noneText);
    AppSharedPreferences::putString(kLastSyncedFcmToken, QString());
    AppSharedPreferences::putString(kLastSyncedFcmUserId, QString());
    userLoginInState().set(false);
    if (const auto loginScreen = userSessionService<SessionLoginScreen>())
        co_await loginScreen->goToLoginScreen(context);
}

QCoro::Task<void> UserSession::clearPersistedAuthState()
{
    const QString userId = getLoggedInUser().id;
    if (!userId.isEmpty())
        fw::spawn(UserSessionUtil::markUserAsLoggedOut(userId), QStringLiteral("markUserAsLoggedOut"));
    co_await V1AuthTokenService::instance().revokeAndClear();
    co_await clearV1AuthTokens();
    replaceInstanceKeepingConfig();
    AppSharedPreferences::putListString(kBusinessesOfUser, {});
    AppSharedPreferences::putString(kLoggedInUser, prefs_json::serialize(User::empty().toStoredMap()));
    // The signed-out state holds in memory either way; a failed commit stays queued and is
    // retried, and the storage-failing state tells the user. Say it here too, since a start
    // before the retry succeeds would find the old user.
    if (!co_await HiveService::flush())
        qCWarning(lcSession) << "UserSession: the sign-out is not on disk yet; saving is retried";
    userLoginInState().set(false);
}

void UserSession::install()
{
    // The session values the REST layer reads (a second install keeps the first registration).
    struct StoredSession final : remote::SessionSource {
        QString defaultBusinessId() const override { return HiveService::isInitialized() ? getDefaultBusiness().id : QString(); }
        QString loggedInUserId() const override { return HiveService::isInitialized() ? getLoggedInUser().id : QString(); }
        QString defaultBusinessName() const override { return HiveService::isInitialized() ? getDefaultBusiness().name : QString(); }
    };
    fw::Registry::instance().put<remote::SessionSource>(std::make_shared<StoredSession>(), {QString(), true});
    V1AuthSessionExpiredHandler::setSignOut([](QWidget* context) { return clearAllSessionAndLogout(context); });
    V1AuthSessionExpiredHandler::setMarkSignedOut([] { userLoginInState().set(false); });
    AppConfigSession::setSessionSink([](const AppConfig& config) { getInstance().appConfig = config; });
}

void UserSession::resetForTests()
{
    registerUserSession(std::shared_ptr<UserSession>(new UserSession()));
    userLoginInState().set(false);
}
