// The platform operator's businesses, one row per organisation (its head office, with its
// branches counted), in tabs by state; pending businesses are selected and approved together
// (from the inactive tab: made active). Rows are searched by name and paged here.
#pragma once

#include "app/models/business.h"
#include "app/models/tab_status.h"
#include "app/modules/approval_process/models/client_pages.h"
#include "app/modules/approval_process/models/ticks.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class BusinessCreateFlow;
class BusinessDeletionDialogs;
class ControllerDialogs;

// A tab of the listing: its key and its caption.
struct RoleManagementTabData {
    QString key;
    QString label;
};

class BusinessListingForApprovalController : public BaseController {
public:
    static inline const QString kAll = QStringLiteral("ALL_BUSINESSES");
    static inline const QString kActive = QStringLiteral("ACTIVE_BUSINESSES");
    static inline const QString kInactive = QStringLiteral("IN_ACTIVE_BUSINESSES");
    static inline const QString kPending = QStringLiteral("BUSINESSES_FOR_APPROVAL");
    // The deleted businesses the backup store keeps, to restore or to remove for good.
    static inline const QString kDeleted = QStringLiteral("RESTORE_DATA");

    BusinessListingForApprovalController(std::shared_ptr<ControllerDialogs> dialogs, std::shared_ptr<BusinessCreateFlow> createFlow,
                                         std::shared_ptr<BusinessDeletionDialogs> deletion = nullptr);

    // The rows shown: the selected tab's rows after the search (every page).
    fw::Rx<std::vector<ViewBusiness>> businessList;
    fw::Rx<QString> selectedTab{kAll};
    fw::Rx<QString> searchText;
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isSelectionMode{false};
    fw::Rx<QSet<QString>> selectedBusinessIds;
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};

    const std::vector<RoleManagementTabData>& businessFilterTabs() const { return m_tabs; }
    // The tabs the tab bar offers: all but the deleted businesses' ("RESTORE_DATA"), which only
    // the listing's "Restore Data" action opens.
    std::vector<RoleManagementTabData> visibleBusinessFilterTabs() const;
    // The caption of a tab with its row count once it has rows: "Active (3)".
    QString tabLabel(const RoleManagementTabData& tab) const;
    bool isPendingForApprovalTab() const { return selectedTab.value() == kPending; }
    bool isDeletedTab() const { return selectedTab.value() == kDeleted; }
    bool canDeleteBusinesses() const { return m_deletion != nullptr; }

    QCoro::Task<void> fetchDataFromServer();
    void onBusinessTabClicked(const QString& key);
    void filterList(const QString& query);

    // The rows of the page shown, and how many pages there are.
    std::vector<ViewBusiness> shownRows() const { return m_pages.shown(); }
    int totalPages() const { return m_pages.count(); }
    void setRowsPerPage(int rows) { m_pages.setRowsPerPage(rows); }

    void enterSelectionMode();
    void exitSelectionMode();
    void selectAllVisible();
    void clearSelection();
    // A row of the page shown: in selection mode its business is selected or unselected.
    void handleTapOnRow(int shownIndex);
    // A press held on a row of the page shown turns selection mode on with its business ticked.
    void handleLongPressOnRow(int shownIndex);
    bool isSelected(const QString& businessId) const { return selectedBusinessIds.value().contains(businessId); }

    // Approves the selected rows' organisations: every business of them still waiting (a row
    // stands for its whole organisation, whose waiting branches it counts); from the inactive tab
    // the rows' own businesses are made active.
    QCoro::Task<void> handleApproveSelectedClick();

    // A row of the page shown, each step behind its own password (checked by the server): a live
    // row's business deleted with its backup in the progress dialog; a deleted one restored from
    // its backup or its backup removed for good. Each loads the list again afterwards.
    QCoro::Task<void> handleDeleteClick(int shownIndex);
    QCoro::Task<void> handleRestoreClick(int shownIndex);
    QCoro::Task<void> handlePermanentlyDeleteClick(int shownIndex);
    // The businesses of `business`'s organisation as loaded, head offices first; the business alone
    // when it belongs to none.
    std::vector<Business> getRelatedBusinesses(const Business& business) const;
    // Opens the detail page of a row's business with its organisation; an id not loaded does nothing.
    QCoro::Task<void> handleFullDetailsClick(QString businessId);
    // On the deleted tab: the detail page of a deleted business as its backup keeps it, alone.
    QCoro::Task<void> handleBackupBusinessDetailsClick(QString businessId);

    // Only the system administrator creates businesses; a created one loads the list again.
    bool canCreateBusiness() const;
    QCoro::Task<void> createNewBusiness();

protected:
    void onReady() override;

private:
    void showRows();
    struct DeletedBusinesses {
        std::vector<ViewBusiness> rows;
        QHash<QString, Business> records; // by business id, as each backup keeps it
    };
    QCoro::Task<DeletedBusinesses> fetchDeletedBusinesses();
    std::optional<ViewBusiness> shownRow(int shownIndex) const;

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<BusinessCreateFlow> m_createFlow;
    std::shared_ptr<BusinessDeletionDialogs> m_deletion;
    fw::RequestGuard m_listGuard{this};
    std::vector<RoleManagementTabData> m_tabs;
    std::map<QString, std::vector<ViewBusiness>> m_tabRows;
    std::vector<Business> m_businesses; // of the last load, in the server's order
    QHash<QString, size_t> m_businessById;
    QHash<QString, Business> m_deletedBusinessById; // of the last load's backups
    QHash<QString, QStringList> m_membersOf; // a row's business id: its organisation's waiting businesses
    approval::Ticks m_ticks{isSelectionMode, selectedBusinessIds};
    approval::ClientPages<ViewBusiness> m_pages{businessList, page, rowsPerPage};
};
