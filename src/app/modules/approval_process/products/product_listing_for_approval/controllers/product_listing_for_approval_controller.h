// The platform operator's review of the businesses' products: every product of one chosen
// business, and the inactive products and those waiting for approval of every business (or of
// one), in tabs. Products are approved, or made active again, one by one or the ticked ones
// together; the server sets the field, the screen only names the products. Rows are searched by
// product and business name and paged here.
#pragma once

#include "app/core/utils/deletion_steps.h"
#include "app/models/business.h"
#include "app/models/deletion_result.h"
#include "app/models/drop_down.h"
#include "app/models/optional_product_info.h"
#include "app/models/product.h"
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"
#include "app/modules/approval_process/models/backup_step.h"
#include "app/modules/approval_process/models/business_pick.h"
#include "app/modules/approval_process/models/client_pages.h"
#include "app/modules/approval_process/models/ticks.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

class ProductListingForApprovalController : public BaseController {
public:
    static inline const QString kAllProducts = QStringLiteral("ALL_PRODUCTS");
    static inline const QString kInactive = QStringLiteral("IN_ACTIVE_PRODUCTS");
    static inline const QString kPending = QStringLiteral("PRODUCTS_FOR_APPROVAL");
    static inline const QString kAllBusinesses = QStringLiteral("ALL");
    // The deleted products the backup store keeps, to restore or to remove for good.
    static inline const QString kDeleted = QStringLiteral("RESTORE_DATA");

    using BusinessPicker = approval::BusinessPick;

    // The password the server accepted for a step ("productDeletePassword"), or nothing when the
    // person cancelled: arguments title, message and setting.
    using PasswordAsker = std::function<QCoro::Task<std::optional<QString>>(QString, QString, QString)>;

    // Shows businesses in the business list pop-up; completes when it closes.
    using BusinessShower = std::function<QCoro::Task<void>(std::vector<Business>)>;
    // Opens a product of its business in the product form; true when the form saved it. The flag:
    // a deleted product as its backup keeps it, which the form shows without a save.
    using ProductOpener = std::function<QCoro::Task<bool>(Business, Product, bool fromBackup)>;

    ProductListingForApprovalController(std::shared_ptr<ControllerDialogs> dialogs, BusinessPicker pickBusiness,
                                        PasswordAsker askPassword = nullptr, BusinessShower showBusinesses = nullptr,
                                        ProductOpener openProduct = nullptr);

    // The rows shown: the selected tab's rows after the business filter and the search (every page).
    fw::Rx<std::vector<approval::ViewProduct>> productList;
    fw::Rx<QString> selectedTab{kAllProducts};
    fw::Rx<QString> searchText;
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isSelectionMode{false};
    fw::Rx<QSet<QString>> selectedProductIds;
    fw::Rx<DropDown> selectedBusiness{allBusinessesChoice()};
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};

    const std::vector<RoleManagementTabData>& productFilterTabs() const { return m_tabs; }
    // The caption of a tab with its row count once it has rows: "Pending For Approval (3)". The
    // current tab counts only the chosen business's rows; the search never changes a count.
    QString tabLabel(const RoleManagementTabData& tab) const;
    int getFilteredTabCount(const QString& key) const;
    bool isPendingForApprovalTab() const { return selectedTab.value() == kPending; }
    bool isInactiveTab() const { return selectedTab.value() == kInactive; }
    bool isDeletedTab() const { return selectedTab.value() == kDeleted; }
    bool canDeleteProducts() const { return static_cast<bool>(m_askPassword); }
    bool canShowBusiness() const { return static_cast<bool>(m_showBusinesses); }
    bool canOpenProduct() const { return static_cast<bool>(m_openProduct); }
    // The choices the business filter offers on the current tab.
    const std::vector<DropDown>& businessOptions() const { return m_businessOptions; }

    QCoro::Task<void> fetchDataFromServer();
    QCoro::Task<void> onProductTabClicked(QString key);
    QCoro::Task<void> openBusinessSelection();
    QCoro::Task<void> reloadCurrentTabData();
    void filterList(const QString& query);

    // The rows of the page shown, and how many pages there are.
    std::vector<approval::ViewProduct> shownRows() const { return m_pages.shown(); }
    int totalPages() const { return m_pages.count(); }
    void setRowsPerPage(int rows) { m_pages.setRowsPerPage(rows); }

    const Product* getProductById(const QString& id) const;
    void enterSelectionMode();
    void exitSelectionMode();
    void selectAllVisible();
    void clearSelection();
    // A row of the page shown: in selection mode its product is ticked or unticked.
    void handleTapOnRow(int shownIndex);
    // A press held on a row of the page shown turns selection mode on with its product ticked.
    void handleLongPressOnRow(int shownIndex);
    bool isSelected(const QString& productId) const { return selectedProductIds.value().contains(productId); }

    // Approves one product, or on the inactive tab makes it active, after a confirmation.
    QCoro::Task<void> handleApproveClick(QString productId);
    // Approves the ticked products that are still loaded (on the inactive tab: makes them active).
    QCoro::Task<void> handleApproveSelectedClick();

    // Each behind its own password (checked by the server): a live product deleted with its
    // backup; a deleted one restored or its backup removed for good. A success is told and the
    // tab loads again; a failure is an error toast.
    QCoro::Task<void> handleDeleteClick(QString productId);

    // A live product's business in the business list pop-up.
    QCoro::Task<void> viewAllBusinesses(QString productId);
    // A live product in the product form with its business; a save loads the tab again.
    QCoro::Task<void> handleFullDetailsClick(QString productId);
    // A deleted product as its backup keeps it, in the same form.
    QCoro::Task<void> handleBackupProductDetailsClick(QString productId);
    QCoro::Task<void> handleRestoreClick(QString productId);
    QCoro::Task<void> handlePermanentlyDeleteClick(QString productId);

    static DropDown allBusinessesChoice();

protected:
    void onReady() override;

private:
    QCoro::Task<bool> loadCurrentTab(fw::RequestGuard::Ticket ticket);
    QCoro::Task<bool> fetchTab(const QString& key, fw::RequestGuard::Ticket ticket);
    void syncBusinessDropdownForCurrentTab();
    void applyTabCache(const QSet<QString>& cache);
    approval::ViewProduct rowOf(Product product);
    // The row of a product, kept nowhere.
    approval::ViewProduct viewRowOf(const Product& product) const;
    // The all-products tab's rows read again for the business it shows, for its count.
    QCoro::Task<void> recountAllProductsTab();
    void clearTabs();
    QSet<QString>& businessCacheOf(const QString& key);
    QCoro::Task<bool> fetchDeletedTab(fw::RequestGuard::Ticket ticket);
    // The product's business, or nothing after the failure was told.
    QCoro::Task<std::optional<Business>> businessOfProduct(QString businessId, bool showLoading);
    QCoro::Task<void> openInProductForm(Product product, bool fromBackup);
    using BackupStep = approval::BackupStep;
    QCoro::Task<void> confirmedStep(BackupStep step, std::function<QCoro::Task<DeletionResult>(QString password)> run,
                                    bool recountsAllProducts = false);
    // A step on a deleted product's backup: restoring it, or removing the backup for good.
    using DeletedProductStep = QCoro::Task<DeletionResult> (*)(QString productId, QString password, deletion_steps::Progress progress);
    QCoro::Task<void> backupStepOnDeleted(QString productId, BackupStep step, DeletedProductStep call, bool recountsAllProducts);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    BusinessPicker m_pickBusiness;
    PasswordAsker m_askPassword;
    BusinessShower m_showBusinesses;
    ProductOpener m_openProduct;
    QString m_allProductsBusinessId; // the business the all-products tab showed last
    std::vector<RoleManagementTabData> m_tabs;
    QStringList m_businessOrder; // ids as the business list gave them, each once
    QHash<QString, QString> m_businessNames;
    std::vector<DropDown> m_allBusinessOptions;
    std::vector<DropDown> m_businessOptions;
    QSet<QString> m_inactiveTabBusinessIds;
    QSet<QString> m_approvalTabBusinessIds;
    std::map<QString, std::vector<approval::ViewProduct>> m_tabRows;
    QHash<QString, Product> m_productById;
    fw::RequestGuard m_loadGuard{this};
    approval::Ticks m_ticks{isSelectionMode, selectedProductIds};
    approval::ClientPages<approval::ViewProduct> m_pages{productList, page, rowsPerPage};
};
