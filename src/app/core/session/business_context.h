// BusinessContext: the business the signed-in person works for and the businesses they may work
// for. The default business is read from the box on every call (the default profile writes it);
// each store of it is also announced through `defaultBusinessStored`. The user's list of
// businesses is kept in memory as an observable list and stored in the box.
#pragma once

#include "app/models/business.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class BusinessContext : public std::enable_shared_from_this<BusinessContext> {
public:
    static inline const QString kBusinessesOfUser = QStringLiteral("listOfBusinessesAgainstSelectedUser");
    static inline const QString kAllCompanies = QStringLiteral("listAllCompanies");

    // The current instance, kept in the service registry and created on first use.
    static BusinessContext& instance();

    // The record under "defaultBusiness", or the empty record.
    static Business getDefaultBusiness();
    // The business last made the default one (the empty record before any this run), announced
    // at each switch to another business or to none.
    const fw::Rx<Business>& defaultBusinessStored() const { return m_defaultBusinessStored; }

    // The businesses stored under "listOfBusinessesAgainstSelectedUser" (unreadable ones dropped).
    static std::vector<Business> storedBusinessesOfUser();
    static void storeBusinessList(const QString& key, const std::vector<Business>& businesses);

    // ---- the signed-in user's businesses ----
    fw::RxList<Business> businessesAgainstUser;
    void setAllBusinessesAgainstUser(std::vector<Business> list);
    QCoro::Task<std::vector<Business>> fetchBusinessFromServerAgainstSelectedUser(bool force);
    QCoro::Task<std::vector<Business>> checkAndVerifyBusiness();
    Business businessForWorkflowListing(const QString& businessId) const;
    QString resolveWorkflowBusinessId(const QString& businessId) const;

    // ---- every business of the platform, by id, category and organisation code ----
    // setAllBusinesses stores the list under "listAllCompanies" and rebuilds the three maps in
    // list order (a later business with an id seen before replaces it; a business without an
    // organisation code goes under ""). The category lookup builds them from the stored list when
    // they are empty; "all" gives every business that has a category, each once.
    std::map<QString, Business> businessById;
    std::map<QString, std::vector<Business>> businessesByCategoryId;
    // The category ids in the order the list first named them: "all" walks the categories so.
    std::vector<QString> categoryIdsInListOrder;
    std::map<QString, std::vector<Business>> businessesByOrgaCode;
    void setAllBusinesses(const std::vector<Business>& list);
    std::vector<Business> getAllBusinessByCategoryId(const QString& categoryId);

    // Forgets what a sign-out ends: the lists in memory. A read of the back end that started
    // before still stores what it gets, but no longer changes the lists in memory.
    void forgetSignedOutState();

    // A fresh instance, as after a restart of the program.
    static void resetForTests();

private:
    BusinessContext();
    friend class SharedPrefQuery; // the one writer of the default business
    void announceDefaultBusiness(const Business& business);
    fw::Rx<Business> m_defaultBusinessStored;
    uint64_t m_generation = 0;
};
