// The default profile: whether the signed-in person works as a customer in their own name
// ("user") or for one of their businesses ("business"), kept in three box entries that every
// writer keeps consistent, and as a preference on the user record at the back end.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SharedPrefQuery {
public:
    static inline const QString kDefault = QStringLiteral("default");
    static inline const QString kDefaultUser = QStringLiteral("defaultUser");
    static inline const QString kDefaultBusiness = QStringLiteral("defaultBusiness");
    static inline const QString kUser = QStringLiteral("user");
    static inline const QString kBusiness = QStringLiteral("business");

    // Reads the kind and repairs the three entries; "user" or "business".
    static QString getDefaultState();
    static void setDefaultState(const QString& kind);
    static void setBusinessAsDefault(const Business& business);
    static void setUserAsDefault();

    // False (logged, nothing stored) for a record too deeply nested to be read back.
    static bool storeDefaultUser(const User& user);
    static bool storeDefaultBusiness(const Business& business);
    // The record under "defaultBusiness"; nothing when missing or unreadable.
    static std::optional<Business> readDefaultBusiness();
};

class DefaultProfileUtils {
public:
    static QString resolveDefaultBusinessId(const std::optional<User>& user = std::nullopt);
    static std::optional<Business> pickDefaultBusiness(const std::vector<Business>& businesses,
                                                       const std::optional<User>& user = std::nullopt);
    static std::optional<Business> firstInactiveBusiness(const std::vector<Business>& businesses);
    static void applySavedDefaultProfile(const User& user, const std::optional<std::vector<Business>>& businesses);
    static QCoro::Task<void> persistDefaultUserProfile();
    static QCoro::Task<void> persistDefaultBusinessProfile(Business business);
    // The same, asking the server first: the choice is kept only once the server took it. Nothing
    // when it did; otherwise the refusal's message, and nothing changed here. An inactive business
    // is the caller's to refuse before.
    static QCoro::Task<std::optional<QString>> persistDefaultBusinessProfileOnceAgreed(Business business);

private:
    static QCoro::Task<void> save(QString kind, std::optional<Business> business);
    static QCoro::Task<void> keepLocally(QString kind, std::optional<Business> business, const User& user);
};
