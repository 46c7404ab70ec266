// UserSession: the process-wide session cache. Who is signed in and which business is the
// default one are read from the encrypted box on every call; the signed-in user's businesses,
// the synced app configuration and the default business's shifts are also kept in memory.
// It owns the two ways of ending a session: the full sign-out and the quiet reset of start-up.
#pragma once

#include "app/models/config/app_config.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;
struct Category;
struct Product;
struct ShippingAddress;
struct SubCategory;
struct Unit;

// What the session cache reaches in subsystems that register themselves in the service
// registry (fw::Registry) when they exist. A service that is not registered is not there, and
// its step is skipped.

// The customer's and the order board's realtime listeners.
class SessionRealtimeListeners {
public:
    virtual ~SessionRealtimeListeners() = default;
    // Stops both listeners (the second one also disconnects the realtime client).
    virtual QCoro::Task<void> disposeRealtimeListeners() = 0;
};

// The order holders of the point of sale and of the customer's online order.
class SessionOrderHolders {
public:
    virtual ~SessionOrderHolders() = default;
    // Clears the order in progress at the point of sale and replaces the customer's online order
    // holder with a fresh one.
    virtual void resetOrderHolders() = 0;
};

// Where a sign-out ends: the start-up registers one that opens the sign-in screen.
class SessionLoginScreen {
public:
    virtual ~SessionLoginScreen() = default;
    // Opens the sign-in screen over the given context (null: the navigator's current one).
    virtual QCoro::Task<void> goToLoginScreen(QWidget* context) = 0;
};

// The storefront order controller's observable list of the user's delivery addresses.
class SessionShippingAddresses {
public:
    virtual ~SessionShippingAddresses() = default;
    virtual void setShippingAddresses(const std::vector<ShippingAddress>& addresses) = 0;
};

class UserSession : public std::enable_shared_from_this<UserSession> {
public:
    // Box keys owned by the session cache.
    static inline const QString kLoggedInUser = QStringLiteral("LoggedInUser");
    static inline const QString kBusinessesOfUser = QStringLiteral("listOfBusinessesAgainstSelectedUser");
    static inline const QString kAllCompanies = QStringLiteral("listAllCompanies");
    static inline const QString kDeviceId = QStringLiteral("deviceId");
    static inline const QString kFirebaseToken = QStringLiteral("firebaseToken");
    static inline const QString kLastSyncedFcmToken = QStringLiteral("lastSyncedFcmToken");
    static inline const QString kLastSyncedFcmUserId = QStringLiteral("lastSyncedFcmUserId");
    static inline const QString kSelectedCity = QStringLiteral("selectedCity");
    static inline const QString kSelectedMainArea = QStringLiteral("selectedMainArea");
    static inline const QString kSelectedSubArea = QStringLiteral("selectedSubArea");
    static inline const QString kShiftsSuffix = QStringLiteral("@listShifts");
    static inline const QString kProductsSuffix = QStringLiteral("@listAllProducts");
    static inline const QString kDeliveryAreasSuffix = QStringLiteral("@listUserDeliveryAreas");
    static inline const QString kSelectedDeliveryAreaSuffix = QStringLiteral("@selectedUserDeliveryArea");
    static inline const QString kAreaInfo = QStringLiteral("areaInfo");

    // The current instance, kept in the service registry and created on first use. A sign-out
    // replaces it.
    static UserSession& getInstance();

    // True while a user is signed in during this run.
    static fw::Rx<bool>& userLoginInState();

    // The record under "LoggedInUser" / "defaultBusiness", or the empty record.
    static User getLoggedInUser();
    static Business getDefaultBusiness();
    // Stores the user under "LoggedInUser" in its device form (no PIN, no push token).
    static void storeLoggedInUser(const User& user);
    // The businesses stored under "listOfBusinessesAgainstSelectedUser" (unreadable ones dropped).
    static std::vector<Business> storedBusinessesOfUser();
    static void storeBusinessList(const QString& key, const std::vector<Business>& businesses);

    // ---- businesses ----
    std::vector<Business> businessesAgainstUser;
    std::map<QString, Business> businessById;
    std::map<QString, std::vector<Business>> businessesByCategoryId;
    std::map<QString, std::vector<Business>> businessesByOrgaCode;

    void setAllBusinessesAgainstUser(std::vector<Business> list);
    QCoro::Task<std::vector<Business>> fetchBusinessFromServerAgainstSelectedUser(bool force);
    QCoro::Task<std::vector<Business>> checkAndVerifyBusiness();
    void setAllBusinesses(const std::vector<Business>& list);
    std::vector<Business> getAllBusinessByCategoryId(const QString& categoryId);
    Business businessForWorkflowListing(const QString& businessId) const;
    QString resolveWorkflowBusinessId(const QString& businessId) const;

    // ---- catalogue ----
    // The default business's products, stored under its id and "@listAllProducts".
    void setAllProducts(const std::vector<Product>& products);
    // The stored products of the default business; records that do not read are dropped.
    std::vector<Product> getAllProducts() const;
    // The category listing for the business (the default business when no id is given); the
    // other arguments go to the listing unchanged (usual values: false, null, false). Arguments
    // are passed as named locals: no temporaries into an awaited call.
    QCoro::Task<std::vector<Category>> getAllCategoriesList(QString businessType, std::optional<QString> businessId,
                                                            bool fetchCustomCategories,
                                                            std::shared_ptr<const Business> knownBusiness, bool useSystemConfig);
    // The default business's own sub-categories when it is the business asked for and has some;
    // otherwise every sub-category the business can use, read from the back end.
    QCoro::Task<std::vector<SubCategory>> getAllSubCategoriesList(QString businessId);
    // The usable units of the configuration; a malformed unit entry fails the listing (status).
    std::vector<Unit> getAllUnitsList(jsonio::ReadStatus& status) const;

    // ---- shifts ----
    std::vector<Shift> shifts;
    // The shifts stored for the default business.
    std::vector<Shift> storedShifts() const;
    void setAllShifts(const std::vector<Shift>& list);
    // The stored shifts; read from the back end when there are none or when forced, then kept
    // newest first. A failed read leaves the stored shifts, silently.
    QCoro::Task<std::vector<Shift>> getAllShifts(bool force = false);

    // ---- delivery addresses ----
    // Hands the list to the storefront's address list, then stores it for the signed-in user.
    void setUserDeliveryAreas(const std::vector<ShippingAddress>& addresses);
    // Setter of the chosen delivery address: stores it for the signed-in user and, when it has
    // an id, tells the server in the background.
    void selectedUserDeliveryArea(const ShippingAddress& address);
    // Stores the chosen delivery area (a business's delivery area map) under "areaInfo".
    void setSelectedAreaInfo(const jsonio::JsonMap& areaInfo);

    // ---- configuration ----
    AppConfig appConfig;

    // ---- device and tokens ----
    static QString getOrCreateDeviceId();
    static QString refreshToken();
    static QCoro::Task<void> clearV1AuthTokens();
    // Registers the device's push token; mobile builds only, so the desktop does nothing.
    static QCoro::Task<void> updateFirebaseToken();

    // ---- ending a session ----
    // The full sign-out. The device's push token is signed out and the user marked signed out
    // while the tokens are still valid; only then are the tokens revoked and cleared, so no call
    // of a deliberate sign-out can be refused for a missing token and end in the
    // session-expired message.
    static QCoro::Task<void> clearAllSessionAndLogout(QWidget* context = nullptr);
    static QCoro::Task<void> clearSession(QWidget* context = nullptr);
    // The start-up's quiet reset: no realtime listeners, device token, default profile or
    // navigation are touched.
    static QCoro::Task<void> clearPersistedAuthState();

    // Installs the session into the REST layer's hooks and the session-expired handler. Called
    // once at start-up after the box is open.
    static void install();

    // Drops the instance and creates a fresh one that keeps only a copy of the configuration.
    static void replaceInstanceKeepingConfig();
    // A fresh instance with the built-in configuration and the flag cleared, as after a restart
    // of the program.
    static void resetForTests();

private:
    UserSession() = default;
};
