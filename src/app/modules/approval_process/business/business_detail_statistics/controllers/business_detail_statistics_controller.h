// The platform operator's page on one business: its record, its figures for a chosen period, the
// other businesses of its organisation to switch to, and what the operator may change on it
// (approval, activation, the promotion switches and the status). Every load is numbered; only the
// newest may write its results, so a slow reply for one business or period never lands on
// another.
#pragma once

#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/tab_status.h"
#include "app/modules/approval_process/business/business_detail_statistics/models/business_detail_stat_models.h"
#include "app/modules/approval_process/business/business_detail_statistics/models/org_user_form.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/json/fwd.hpp>

class BusinessDeletionDialogs;
class ControllerDialogs;

// A figure against the period before: its change in percent and its trend word ("increase",
// "new_growth", "decrease", "no_data" or another word), each absent when the reply has none.
struct FigureGrowth {
    std::optional<QString> growthPercent;
    std::optional<QString> trend;
    bool operator==(const FigureGrowth&) const = default;
};

// The figures of one period as the back end counted them. Counts are whole numbers; amounts are
// currency units as the back end sent them (fractions kept, so a difference of two is exact).
struct BusinessStatistics {
    int64_t totalProducts = 0, activeProducts = 0, inactiveProducts = 0, onlineProducts = 0, offlineProducts = 0;
    int64_t totalOrders = 0, deliveredOrders = 0, onlineOrders = 0, posOrders = 0;
    double totalRevenue = 0.0, onlineRevenue = 0.0, posRevenue = 0.0;
    int64_t totalCustomers = 0, totalReviews = 0;
    double averageRating = 0.0;
    double totalExpenses = 0.0;
    // The period's expense records, as the expenses group counts them.
    int64_t expenseRecords = 0;
    double wasteAmount = 0.0;
    int64_t wasteQuantity = 0;
    int64_t totalPromoCodes = 0, totalVendors = 0, totalQuotations = 0, totalShippingAddresses = 0;
    int64_t totalAttendance = 0, totalLeaves = 0, totalPayrolls = 0, totalShifts = 0, totalEmployees = 0;
    // Growth against the period before; all absent when the reply carries none.
    FigureGrowth revenueGrowth, orderGrowth, customerGrowth, expenseGrowth, wasteGrowth;

    bool operator==(const BusinessStatistics&) const = default;

    // Writes the reply's groups into `into`, figure by figure in a fixed order; a missing group or
    // value reads 0. A value that is not a number, or a group that is no map, stops the reading
    // there (false): the figures written before it keep their new values, the rest their old
    // ones. The count of expense records and the growth entries are read after the figures and
    // only where they can be read; a growth entry that cannot be read is left absent.
    static bool readInto(const boost::json::object& data, BusinessStatistics& into);
};

// The back end's texts about an organisation user, in the words the form uses.
class OrgUserApiErrors {
public:
    static QString translate(const QString& message);
};

class BusinessDetailStatisticsController : public BaseController {
public:
    // Asks why a business is made inactive: the reason, or nothing when the operator cancelled.
    using AskInactiveReason = std::function<QCoro::Task<std::optional<QString>>()>;

    // Opens the organisation user form: what the operator entered, or nothing when closed.
    using OpenOrgUserForm = std::function<QCoro::Task<std::optional<OrgUserFormResult>>(OrgUserFormSetup)>;

    BusinessDetailStatisticsController(std::shared_ptr<ControllerDialogs> dialogs, AskInactiveReason askReason, std::any arguments,
                                       OpenOrgUserForm openUserForm = {}, std::shared_ptr<BusinessDeletionDialogs> deletion = nullptr);

    Business business;
    fw::Rx<TopLevelFilters> selectedFilter;
    std::vector<TopLevelFilters> filterOptions;
    fw::Rx<QDateTime> startDate;
    fw::Rx<QDateTime> endDate;
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isStatsLoading{false};
    fw::Rx<bool> isSavingConfig{false};
    fw::Rx<int> refreshTick{0};
    fw::Rx<Business> selectedBusiness;
    fw::Rx<std::vector<Business>> relatedBusinesses;
    fw::Rx<QString> selectedBusinessId;
    fw::Rx<BusinessStatistics> statistics;
    fw::Rx<bool> isPopular{false};
    fw::Rx<bool> isTopBrand{false};
    fw::Rx<QString> selectedStatus{QStringLiteral("01")};
    // The platform's categories of the business's type that the business chose (all of them when
    // it chose none), in the platform's order; empty until loaded and when they cannot be read.
    fw::Rx<std::vector<Category>> categories;

    // The route's arguments: "business" (a Business) and "relatedBusinesses" (a list of them).
    void initialize(const Business& business, const std::optional<std::vector<Business>>& related);
    QCoro::Task<void> fetchAllData();
    QCoro::Task<void> fetchBusinessDetails();
    QCoro::Task<void> fetchStatisticsSummary();
    QCoro::Task<void> loadBusinessCategories(Business of);
    QCoro::Task<void> selectBusiness(Business other);
    void handleTopLevelFilterSelection(const TopLevelFilters& filter);
    QString periodLabel() const { return selectedFilter.value().label; }

    std::vector<BdsHeroMetric> buildHeroMetrics() const;
    std::vector<BdsStatSection> buildStatSections() const;

    // ---- administration ----
    bool isSelectedPendingApproval() const;
    bool isSelectedInactive() const;
    bool canEditBusiness() const;
    QCoro::Task<void> handleApproveClick();
    QCoro::Task<void> handleActivateClick();
    void setBusinessStatus(const QString& code);
    void setIsPopular(bool value) { isPopular.set(value); }
    void setIsTopBrand(bool value) { isTopBrand.set(value); }
    QCoro::Task<void> saveBusinessConfiguration();
    QCoro::Task<void> editBusiness();
    // Deletes the shown business once the operator's password is accepted, then shows the first
    // business left of the organisation, or closes the page when none is left.
    QCoro::Task<void> handleDeleteClick();

    // ---- the organisation's users ----
    fw::Rx<std::vector<User>> orgUsers;
    fw::Rx<bool> isOrgUsersLoading{false};
    QString currentOrgaCode() const { return selectedBusiness.value().orgaCode.trimmed(); }
    // The platform administrator for any organisation; an organisation owner for their own.
    bool canManageOrgUsers() const;
    QCoro::Task<void> loadOrgUsers();
    // "Name (Head Office)" for a business of the organisation; the id itself otherwise.
    QString businessLabelById(const QString& id) const;
    static QString labelOf(const Business& b);
    QCoro::Task<void> showCreateOrgUserDialog();
    QCoro::Task<void> showEditOrgUserDialog(User user);
    QCoro::Task<void> toggleOrgUserActive(User user);

    // The six periods offered, "1M" first chosen.
    static std::vector<TopLevelFilters> periods();
    // The range of a period ending today (local) at 23:59:59.
    static std::pair<QDateTime, QDateTime> rangeFor(const TopLevelFilters& filter, const QDate& today);
    // "01" or "02" as stored; anything else counts as active.
    static QString statusRule(const QString& status);

protected:
    // Opening and closing the page both clear a loader that earlier work left up.
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    // The first load of the page, then its organisation's users.
    QCoro::Task<void> start();
    void applyDateRangeForFilter(const TopLevelFilters& filter);
    void syncRelatedBusiness(const Business& updated);
    void takeBusiness(const Business& b);
    QCoro::Task<void> showOrgUserForm(std::optional<User> existing);
    QCoro::Task<void> approveOrActivate(bool activate);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    AskInactiveReason m_askReason;
    std::any m_arguments;
    OpenOrgUserForm m_openUserForm;
    std::shared_ptr<BusinessDeletionDialogs> m_deletion;
    int m_loadGeneration = 0;
};
