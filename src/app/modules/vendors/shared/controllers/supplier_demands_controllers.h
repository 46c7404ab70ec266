// The supplier demand desk and the composition of a new demand.
//
// ManageSupplierDemandsWebController: the business's demands a page at a time, filtered by status
// and searched by number, beside the detail of the chosen one. A draft is submitted to its
// supplier or cancelled; a demand is closed by the stock-ins received against it, which the back
// end counts.
//
// CreateSupplierDemandWebController: a supplier picked from the business's suppliers, the back
// end's restock suggestions for it ticked and their quantities set, and the demand saved as
// submitted, with its PDF written to the Downloads folder when asked. Quantities are whole
// numbers (an empty one orders the suggestion, one of 0 or less leaves its line out); line totals
// are exact integer products.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/models/business.h"
#include "app/models/supplier_demand.h"
#include "app/models/supplier_demand_suggestion.h"
#include "app/models/vendor_info.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/listing.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fw {
class Navigator;
}

// What the restock analysis counted among its suggestions.
struct SupplierDemandAnalysisCounts {
    int64_t totalCandidates = 0;
    int64_t criticalCount = 0;
    int64_t highCount = 0;
    int64_t outOfStockCount = 0;
    int64_t lowStockCount = 0;
    bool operator==(const SupplierDemandAnalysisCounts&) const = default;
};

class ManageSupplierDemandsWebController : public fw::Controller {
public:
    // Opens the creation screen; the saved demand, or none when it was left without one.
    using CreateOpener = std::function<QCoro::Task<std::optional<SupplierDemand>>()>;

    ManageSupplierDemandsWebController(CreateOpener openCreate, Business business);

    // The status filter is the listing's tab: "" for all.
    fw::Listing<SupplierDemand> demands;
    fw::Rx<std::optional<SupplierDemand>> selected;
    fw::Rx<bool> isDetailLoading{false};
    fw::Rx<bool> isActionRunning{false};

    bool canCreate() const;
    QCoro::Task<void> openDemandDetail(SupplierDemand demand);
    void closeRightPanel();
    QCoro::Task<void> submitExistingDemand();
    QCoro::Task<void> cancelDemand();
    QCoro::Task<void> startCreate();
    // The status to list ("" for all), from page 1; choosing the one in force reads it again.
    void setStatusFilter(const QString& status);

    // The chosen demand as the supplier's sheet (PDF) or workbook, saved in the Downloads folder
    // under its number, one export at a time; the outcome is a toast.
    enum class ExportFormat { pdf, excel };
    QCoro::Task<void> exportDemand(ExportFormat format);
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // Where exports are written; the Downloads folder when empty.
    QString exportFolder;

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<SupplierDemand>> fetch(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<void> moveSelected(QString status, QString done);

    CreateOpener m_openCreate;
    Business m_business;
    fw::RequestGuard m_detailGuard{this};
    report_export::ExportGuard m_exports;
};

class CreateSupplierDemandWebController : public fw::Controller {
public:
    enum class Step { selectSupplier, chooseProducts };
    // Closes the creation screen with the saved demand.
    using Close = std::function<void(SupplierDemand)>;

    // `leave` takes the screen away when the person may not raise a demand.
    CreateSupplierDemandWebController(Business business, Close close, std::optional<VendorInfo> preselected = std::nullopt,
                                      std::function<void()> leave = {});

    fw::Rx<Step> step{Step::selectSupplier};
    fw::Rx<bool> isSuppliersLoading{true};
    fw::Rx<bool> isAnalysing{false};
    fw::Rx<bool> isSaving{false};
    // The saved demand's PDF is being written.
    const fw::Rx<bool>& isExporting() const { return m_exports.isExporting(); }
    // Bumped on every keystroke in a quantity, so the demand panel and the save actions follow it.
    fw::Rx<int> quantitiesRevision{0};
    fw::RxList<VendorInfo> suppliers;
    fw::RxList<SupplierDemandSuggestion> suggestions;
    fw::Rx<std::optional<VendorInfo>> selectedSupplier;
    // None until an analysis answered with its counts.
    fw::Rx<std::optional<SupplierDemandAnalysisCounts>> analysisSummary;
    fw::Rx<QHash<QString, bool>> selection;
    fw::FormField notes;
    fw::FormField supplierSearch;
    // Narrow the suggestions shown (never the demand: a ticked, hidden product is still saved).
    fw::FormField productSearch;
    fw::Rx<QString> priorityFilter; // a priority label, "" for all

    // The quantity typed for a product (created with the suggestion).
    fw::FormField* quantityField(const QString& productId);
    std::vector<VendorInfo> filteredVendors() const;
    QCoro::Task<void> fetchVendors();
    QCoro::Task<void> selectVendor(VendorInfo vendor);
    void goBackToSupplierStep();
    void toggleLine(const QString& productId, bool ticked);
    // The suggestions whose product name or id holds the search and whose priority is the
    // filter's (both in any letter case), in their order.
    std::vector<SupplierDemandSuggestion> filteredSuggestions() const;
    void setPriorityFilter(const QString& label);
    // Tick or untick exactly the suggestions shown now; hidden ones keep their state.
    void selectAllSuggestions();
    void deselectAllSuggestions();
    bool isTicked(const QString& productId) const;
    // The lines a save would send, in suggestion order: a ticked line orders its typed quantity,
    // or the suggestion when nothing is typed, and is left out at 0 or less; a quantity that is
    // not a whole number (or too large) names its product in `refusal`.
    std::vector<SupplierDemandLine> buildSelectedLines(QString* refusal = nullptr) const;
    // The number of lines a save would send: the save actions wait for one.
    int selectedLineCount() const;
    // Creates the demand; with `exportPdf` its PDF is written too (a failed export keeps the
    // saved demand and says so). The screen then closes with the saved demand.
    QCoro::Task<void> saveDemand(bool exportPdf = false);
    // Where the PDF is written; the Downloads folder when empty.
    QString exportFolder;

protected:
    void onReady() override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> runAnalysis();
    // The suggestions of the supplier chosen before, their counts, quantities and ticks, gone.
    void clearAnalysis();
    // True when the demand's PDF was written.
    QCoro::Task<bool> exportDemandPdf(SupplierDemand saved);

    Business m_business;
    Close m_close;
    std::optional<VendorInfo> m_preselected;
    std::function<void()> m_leave;
    std::optional<jsonio::JsonMap> m_summary;
    QHash<QString, std::shared_ptr<fw::FormField>> m_quantities;
    fw::SubscriptionBag m_quantityWatches;
    fw::RequestGuard m_analysisGuard{this};
    report_export::ExportGuard m_exports;
};
