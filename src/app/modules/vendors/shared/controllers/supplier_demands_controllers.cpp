/*
 * Drives the desk of supplier demands and the screen that composes a new one. The desk lists
 * demands by page, shows a chosen one in full, moves its status and writes it to PDF or Excel.
 * Composing goes from a supplier to suggested products: an analysis fills the suggestions, their
 * ticks and a quantity field for each product, and saving turns the ticked rows into lines. Reads
 * that can be overtaken carry a ticket, so closing the panel or going back to the suppliers
 * outdates the reply still under way.
 */
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"

#include "app/base/json/json_read.h"
#include "app/base/typed_value.h"
#include "app/core/export/report_pdf.h"
#include "app/core/export/supplier_demand_export.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/base/listing_reply.h"
#include "app/modules/base/newest_reply.h"
#include "app/modules/vendors/shared/controllers/vendor_desk_common.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QRegularExpression>

namespace {

// The one task for creating, asked by the desk before it opens the screen and again by the screen
// before it loads suppliers.
const QString kCreateTask = QStringLiteral("SUPPLIER_DEMAND_CREATE");

using vendor_desk::refusalOf;

// A whole number of 1 or more, below 10^12 ("2.5", "abc" and 13 digits are none), as the
// quantity field checks it under itself.
typed::CountRule demandQuantityRule()
{
    // The fields and the reading at save share this rule, so a text marked under its field is also
    // refused on save.
    typed::CountRule rule;
    rule.allowZero = false;
    rule.most = 999'999'999'999;
    return rule;
}

// leftOut drops a line without a word; refused comes with a reason and stops the save.
enum class QuantityRead { ordered, leftOut, refused };

// What a ticked line orders: nothing typed orders the suggestion; a whole number of 0 or less
// leaves the line out; anything else but a whole number of 1 or more is refused rather than
// replaced by the suggestion, so what is ordered is never other than what was typed.
QuantityRead demandQuantity(const QString& text, int64_t suggested, int64_t* qty, QString* why)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        *qty = suggested;
        // A blank field with a suggestion of 5 orders 5, and with a suggestion of 0 it leaves the
        // line out. The quantity is written in both cases, so callers must go by the returned
        // value.
        return suggested >= 1 ? QuantityRead::ordered : QuantityRead::leftOut;
    }
    // Looked at before the general reading, which accepts only 1 or more and would refuse these:
    // "-3", "0", "+00" and "-0" leave the line out. "-2.5" does not match and goes on to be
    // refused.
    static const QRegularExpression notAbove0(QStringLiteral("^(-\\d+|[+-]?0+)$"));
    if (notAbove0.match(typed).hasMatch())
        return QuantityRead::leftOut;
    const typed::Reading<int64_t> read = typed::readCount(typed, demandQuantityRule());
    if (!read.value) {
        *why = read.error;
        return QuantityRead::refused;
    }
    *qty = *read.value;
    return QuantityRead::ordered;
}

} // namespace

// ---- the desk ---------------------------------------------------------------------------------

ManageSupplierDemandsWebController::ManageSupplierDemandsWebController(CreateOpener openCreate, Business business)
    : demands(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
              {.pageSize = 10, .tag = QStringLiteral("supplierDemands.load")}),
      m_openCreate(std::move(openCreate)),
      m_business(std::move(business))
{}

void ManageSupplierDemandsWebController::onReady()
{
    fw::spawn(demands.reload(), QStringLiteral("supplierDemands.load"));
}

bool ManageSupplierDemandsWebController::canCreate() const
{
    return RoleBasedPermissions::hasTaskPermission(kCreateTask, m_business);
}

QCoro::Task<fw::ListingPage<SupplierDemand>> ManageSupplierDemandsWebController::fetch(fw::ListingQuery query,
                                                                                       fw::CancelToken token)
{
    // Pages count from 0 in the listing and from 1 in the request. The tab carries the status
    // chosen in setStatusFilter.
    auto request = SupplierDemandApi::list(m_business.id, query.page + 1, query.pageSize, query.search.trimmed(),
                                           query.tab.trimmed(), token);
    auto reply = co_await std::move(request);
    co_return listing_reply::pageOf<SupplierDemand>(reply, token);
}

QCoro::Task<void> ManageSupplierDemandsWebController::openDemandDetail(SupplierDemand demand)
{
    if (demand.id.trimmed().isEmpty())
        co_return;
    // The list's row shows at once; the full demand (its lines) replaces it when it arrives, and
    // only while it is still the chosen one.
    selected.set(demand);
    // Each opening draws a new ticket, so when two rows are chosen quickly the read for the first
    // one is outdated.
    auto ticket = m_detailGuard.next();
    auto request = SupplierDemandApi::getById(demand.id);
    auto taken = newest_reply::take(ticket, isDetailLoading, std::move(request));
    const auto reply = co_await std::move(taken);
    if (!reply)
        co_return;
    // A reply without data leaves the list's row on show.
    if (reply->data() && selected.value() && selected.value()->id == demand.id)
        selected.set(*reply->data());
}

void ManageSupplierDemandsWebController::closeRightPanel()
{
    // The ticket is drawn only to outdate a read still running, which could otherwise bring back
    // the demand just closed. The loading flag is lowered here and not left to that read.
    m_detailGuard.next();
    isDetailLoading.set(false);
    selected.set(std::nullopt);
}

QCoro::Task<void> ManageSupplierDemandsWebController::moveSelected(QString status, QString done)
{
    // The back end decides who may move a demand; a press while a move runs is sent too, as the
    // button shows the move running.
    const std::optional<SupplierDemand> chosen = selected.value();
    // The choice was copied above, so the request and the check after it concern the demand that
    // was open at the press, even if another row is chosen during the wait.
    if (!chosen || chosen->id.trimmed().isEmpty())
        co_return;
    isActionRunning.set(true);
    auto request = SupplierDemandApi::update(chosen->id, jsonio::JsonMap(SupplierDemandPayload::forUpdate(status)));
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    isActionRunning.set(false);
    if (vendor_desk::toldFailure(reply))
        co_return;
    // The panel changes only if it still shows the same demand. The toast and the reload come in
    // either case, because the status has been moved.
    if (reply.data() && selected.value() && selected.value()->id == chosen->id)
        selected.set(*reply.data());
    fw::toastSuccess(done);
    fw::spawn(demands.reload(), QStringLiteral("supplierDemands.load"));
}

QCoro::Task<void> ManageSupplierDemandsWebController::submitExistingDemand()
{
    co_await moveSelected(QStringLiteral("submitted"), QStringLiteral("Demand submitted"));
}

QCoro::Task<void> ManageSupplierDemandsWebController::cancelDemand()
{
    co_await moveSelected(QStringLiteral("cancelled"), QStringLiteral("Demand cancelled"));
}

void ManageSupplierDemandsWebController::setStatusFilter(const QString& status)
{
    if (status != demands.tab.value()) {
        demands.setTab(status);
        return;
    }
    // Choosing the status already set counts as a wish to refresh: back to the first page and load
    // again.
    demands.page.set(0);
    fw::spawn(demands.reload(), QStringLiteral("supplierDemands.load"));
}

QCoro::Task<void> ManageSupplierDemandsWebController::startCreate()
{
    if (!canCreate()) {
        fw::toastError(refusalOf(kCreateTask, m_business));
        co_return;
    }
    auto opened = m_openCreate();
    const std::optional<SupplierDemand> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return;
    auto reload = demands.reload();
    // The list is loaded before the new demand is opened, so the panel does not open beside rows
    // that lack it because they are older.
    co_await fw::guarded(lifeToken(), std::move(reload));
    co_await openDemandDetail(*saved);
}

QCoro::Task<void> ManageSupplierDemandsWebController::exportDemand(ExportFormat format)
{
    // A copy, because the creation time is shifted for the file below and the demand on the screen
    // must keep its own.
    std::optional<SupplierDemand> chosen = selected.value();
    if (!chosen)
        co_return;
    // The files read the creation time on the business's clock, as the desk shows it.
    if (chosen->createdDate)
        chosen->createdDate = BusinessDateTime::toBusinessLocal(*chosen->createdDate);
    // The business of the session comes first for the file's heading; the one given to the desk
    // stands in when there is none.
    const Business* signedIn = session_view::defaultBusiness();
    const Business& business = signedIn ? *signedIn : m_business;
    report_export::ExportJob job;
    // A folder set on the controller wins over the downloads folder.
    job.folder = exportFolder.isEmpty() ? export_saver::downloadsFolder() : exportFolder;
    job.baseName = supplier_demand_export::fileBaseName(chosen->demandNumber);
    QString success;
    if (format == ExportFormat::pdf) {
        job.extension = QStringLiteral("pdf");
        success = QStringLiteral("PDF exported");
        const AddressInfo& a = business.addressInfo;
        printing::Document document =
            supplier_demand_export::pdfDocument(supplier_demand_export::addressLine(a.address, a.cityName, a.countryName),
                                                business.name, business.phoneNo, *chosen, BusinessDateTime::now());
        // The document moves into the job, so the writing depends neither on this coroutine's
        // variables nor on what is selected by then.
        job.write = [document = std::move(document)](report_export::Progress&) { return report_pdf::renderReportPdf(document); };
    } else {
        job.extension = QStringLiteral("xlsx");
        success = QStringLiteral("Excel exported");
        // The name and the demand are copied in, as the business here may be a reference to
        // session data that changes during the writing.
        job.write = [name = business.name, demand = *chosen](report_export::Progress&) {
            return supplier_demand_export::excelWorkbook(name, demand);
        };
    }
    auto run = report_export::runExport(m_exports, std::move(job), success);
    const report_export::ExportOutcome outcome = co_await fw::guarded(lifeToken(), std::move(run));
    // Only a saved and a failed file are spoken of; another outcome ends without a message.
    if (outcome.kind == report_export::ExportOutcome::Kind::saved)
        fw::toastSuccess(outcome.message);
    else if (outcome.kind == report_export::ExportOutcome::Kind::failed)
        fw::toastError(QStringLiteral("Export failed"));
}

// ---- composing a demand -----------------------------------------------------------------------

CreateSupplierDemandWebController::CreateSupplierDemandWebController(Business business, Close close,
                                                                     std::optional<VendorInfo> preselected,
                                                                     std::function<void()> leave)
    : m_business(std::move(business)),
      m_close(std::move(close)),
      m_preselected(std::move(preselected)),
      m_leave(std::move(leave))
{
    // Extra text is cut off while typing, so the save has no length to check.
    notes.addFormatter(fw::formatters::maxLength(1000));
}

void CreateSupplierDemandWebController::onReady()
{
    fw::spawn(start(), QStringLiteral("supplierDemand.start"));
}

QCoro::Task<void> CreateSupplierDemandWebController::start()
{
    // Refused (the toast says why): the screen goes, with nothing loaded.
    if (!vendor_desk::allowedTask(kCreateTask, m_business)) {
        isSuppliersLoading.set(false);
        // Once the frame that opens the screen is done: a route is not taken away while it is
        // being shown.
        const fw::LifeToken life = lifeToken();
        // The controller may be destroyed during this frame. The token taken before the wait tells
        // so, and m_leave is read only after it has said the controller is alive.
        co_await fw::nextFrame();
        if (life.alive() && m_leave)
            m_leave();
        co_return;
    }
    auto loading = fetchVendors();
    co_await fw::guarded(lifeToken(), std::move(loading));
    // A failed load of the suppliers does not stop this: the preselected supplier is used as it
    // was handed over and not looked up in the list.
    if (!m_preselected || m_preselected->id.trimmed().isEmpty())
        co_return;
    auto picking = selectVendor(*m_preselected);
    co_await fw::guarded(lifeToken(), std::move(picking));
}

QCoro::Task<void> CreateSupplierDemandWebController::fetchVendors()
{
    // Asked here as well, so that a call from somewhere other than start() is held to the same
    // task.
    if (!vendor_desk::allowedTask(kCreateTask, m_business)) {
        isSuppliersLoading.set(false);
        co_return;
    }
    isSuppliersLoading.set(true);
    auto request = VendorApi::listAll(m_business.id, false);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Lowered before the reply is judged, so a failure also ends the loading state. A failed or
    // empty reply leaves the suppliers as they were.
    isSuppliersLoading.set(false);
    if (vendor_desk::toldFailure(reply))
        co_return;
    if (reply.data())
        suppliers.set(std::vector<VendorInfo>(reply.data()->items.begin(), reply.data()->items.end()));
}

// Finds the typed text anywhere in the name, phone or contact, whatever its case. A blank search
// gives the whole list in its loaded order.
std::vector<VendorInfo> CreateSupplierDemandWebController::filteredVendors() const
{
    const QString q = supplierSearch.text.value().trimmed().toLower();
    std::vector<VendorInfo> out;
    for (const VendorInfo& v : suppliers)
        if (q.isEmpty() || v.name.toLower().contains(q) || v.phoneNo.toLower().contains(q)
            || v.contactPersonName.toLower().contains(q))
            out.push_back(v);
    return out;
}

QCoro::Task<void> CreateSupplierDemandWebController::selectVendor(VendorInfo vendor)
{
    selectedSupplier.set(vendor);
    // The old results go before the step changes, so the products step does not open on the rows
    // of the supplier chosen before.
    clearAnalysis();
    step.set(Step::chooseProducts);
    co_await runAnalysis();
}

// Forgets all that belongs to one supplier's analysis. The summary must go too, as saveDemand
// would otherwise send it with a demand for someone else.
void CreateSupplierDemandWebController::clearAnalysis()
{
    suggestions.clear();
    m_summary.reset();
    analysisSummary.set(std::nullopt);
    // The subscriptions are ended before the fields they listen to are let go.
    m_quantityWatches.clear();
    m_quantities.clear();
    selection.set({});
}

QCoro::Task<void> CreateSupplierDemandWebController::runAnalysis()
{
    const std::optional<VendorInfo> vendor = selectedSupplier.value();
    if (!vendor || vendor->id.trimmed().isEmpty())
        co_return;
    // The new ticket outdates an earlier analysis, and its token goes along with the request.
    auto ticket = m_analysisGuard.next();
    auto request = SupplierDemandApi::getSuggestions(m_business.id, vendor->id, ticket.token);
    auto taken = newest_reply::take(ticket, isAnalysing, std::move(request));
    const auto reply = co_await std::move(taken);
    if (!reply)
        co_return;
    // Collected in local variables first and published together at the end, once the reply is
    // known to count.
    std::vector<SupplierDemandSuggestion> found;
    QHash<QString, bool> ticks;
    if (const auto& data = reply->data()) {
        found = data->suggestions;
        if (const auto& summary = data->analysisSummary) {
            // The counts the save sends back with the demand.
            m_summary = jsonio::JsonMap(jsonio::Object{{"totalCandidates", summary->totalCandidates},
                                                       {"criticalCount", summary->criticalCount},
                                                       {"highCount", summary->highCount},
                                                       {"outOfStockCount", summary->outOfStockCount},
                                                       {"lowStockCount", summary->lowStockCount}});
            analysisSummary.set(SupplierDemandAnalysisCounts{summary->totalCandidates, summary->criticalCount, summary->highCount,
                                                             summary->outOfStockCount, summary->lowStockCount});
        }
    }
    // Ticks and fields are keyed by the product id. Should an id come twice, both rows share one
    // tick and one field, those of the later row.
    for (const SupplierDemandSuggestion& s : found) {
        ticks.insert(s.productId, s.selected);
        auto field = std::make_shared<fw::FormField>();
        // Filled in before the watch below is attached, so that writing the suggestion is not
        // counted as an edit.
        field->text.set(QString::number(s.suggestedQty));
        // Kept as typed: "2.5" is refused under the field and on save, never read as 25.
        typed::makeCountField(*field, demandQuantityRule());
        // Gives the screen a single value to follow for all the quantity fields: each edit raises
        // it by 1, and what depends on quantities can be worked out again.
        m_quantityWatches +=
            field->text.subscribe([this](const QString&) { quantitiesRevision.set(quantitiesRevision.value() + 1); });
        m_quantities.insert(s.productId, std::move(field));
    }
    // The ticks and the fields are ready before the suggestions are set, because whoever draws the
    // rows on that change looks both up by product id.
    selection.set(ticks);
    suggestions.set(std::move(found));
}

// The pointer is only lent. The field belongs to m_quantities and goes when the analysis is
// cleared or its entry replaced, so it should be asked for again and not kept. An unknown product
// gives null.
fw::FormField* CreateSupplierDemandWebController::quantityField(const QString& productId)
{
    auto it = m_quantities.find(productId);
    return it == m_quantities.end() ? nullptr : it->get();
}

void CreateSupplierDemandWebController::goBackToSupplierStep()
{
    // Outdates an analysis still running, which would otherwise fill in rows for a supplier no
    // longer chosen. Its flag is lowered here for the same reason as in closeRightPanel.
    m_analysisGuard.next();
    isAnalysing.set(false);
    step.set(Step::selectSupplier);
    selectedSupplier.set(std::nullopt);
    clearAnalysis();
    // The search and the priority go back to blank, so that the next supplier's products are not
    // hidden by a filter set for this one.
    productSearch.text.set(QString());
    priorityFilter.set(QString());
}

// Both filters must hold. The priority is compared with the whole label, so "high" finds "High"
// but not "Highest", while the search text may stand anywhere in the product's name or id. A blank
// filter lets everything through.
std::vector<SupplierDemandSuggestion> CreateSupplierDemandWebController::filteredSuggestions() const
{
    const QString query = productSearch.text.value().trimmed().toLower();
    const QString level = priorityFilter.value().trimmed().toLower();
    std::vector<SupplierDemandSuggestion> shown;
    for (const SupplierDemandSuggestion& s : suggestions)
        if ((level.isEmpty() || s.priorityLabel.toLower() == level)
            && (query.isEmpty() || s.productName.toLower().contains(query) || s.productId.toLower().contains(query)))
            shown.push_back(s);
    return shown;
}

void CreateSupplierDemandWebController::setPriorityFilter(const QString& label)
{
    priorityFilter.set(label);
}

void CreateSupplierDemandWebController::selectAllSuggestions()
{
    QHash<QString, bool> ticks = selection.value();
    // Only the rows in sight are ticked: with ten suggestions and a filter that shows three, the
    // other seven keep their state. The ticks are changed in a copy and set once, so observers
    // hear of one change.
    for (const SupplierDemandSuggestion& s : filteredSuggestions())
        ticks.insert(s.productId, true);
    selection.set(ticks);
}

void CreateSupplierDemandWebController::deselectAllSuggestions()
{
    QHash<QString, bool> ticks = selection.value();
    // Ticks on rows hidden by the filter stay, and those rows are still ordered on save.
    for (const SupplierDemandSuggestion& s : filteredSuggestions())
        ticks.insert(s.productId, false);
    selection.set(ticks);
}

void CreateSupplierDemandWebController::toggleLine(const QString& productId, bool ticked)
{
    QHash<QString, bool> ticks = selection.value();
    ticks.insert(productId, ticked);
    selection.set(ticks);
}

bool CreateSupplierDemandWebController::isTicked(const QString& productId) const
{
    // A product without an entry counts as not ticked.
    return selection.value().value(productId, false);
}

// Goes through all the suggestions, not just the filtered ones, and makes a line of each ticked
// one with a usable quantity. Refused rows are skipped and the first reason is written to refusal
// when one is given. The returned lines can therefore be incomplete, and a caller that sends them
// must look at refusal first.
std::vector<SupplierDemandLine> CreateSupplierDemandWebController::buildSelectedLines(QString* refusal) const
{
    std::vector<SupplierDemandLine> lines;
    for (const SupplierDemandSuggestion& s : suggestions) {
        if (!isTicked(s.productId))
            continue;
        // A product without a field reads as a blank text and so orders its suggestion.
        const auto field = m_quantities.value(s.productId);
        int64_t ordered = 0;
        QString why;
        const QuantityRead read = demandQuantity(field ? field->text.value() : QString(), s.suggestedQty, &ordered, &why);
        if (read == QuantityRead::leftOut)
            continue;
        // The line named, with what its quantity field says of the text.
        if (read == QuantityRead::refused) {
            // The first reason is kept and later ones are passed over, so the toast names one
            // product at a time.
            if (refusal && refusal->isEmpty())
                *refusal = s.productName + QStringLiteral(": ") + why;
            continue;
        }
        const std::optional<int64_t> qty = ordered;
        SupplierDemandLine line;
        line.productId = s.productId;
        line.productName = s.productName;
        line.productType = s.productType;
        line.categoryId = s.categoryId;
        line.unitCode = s.unitCode;
        line.requestedQty = *qty;
        line.suggestedQty = s.suggestedQty;
        line.currentStockQty = s.currentQty;
        line.lowInventoryAlert = s.lowInventoryAlert;
        line.stockStatus = s.stockStatus;
        line.estimatedUnitCostMinor = s.estimatedUnitCostMinor;
        // Both below 10^12 and an int64: the product fits, or the line is refused.
        __int128 total = __int128(*qty) * __int128(s.estimatedUnitCostMinor);
        // A quantity of 999,999,999,999 at a unit cost of 10,000,000 gives about 10^19, above the
        // int64 limit of about 9.22 * 10^18, and is refused. The product of two int64 values fits
        // in 128 bits, so the test itself cannot overflow. A negative total is turned away here
        // too.
        if (total > __int128(INT64_MAX) || total < 0) {
            if (refusal && refusal->isEmpty())
                *refusal = QStringLiteral("The quantity of %1 is too large.").arg(s.productName);
            continue;
        }
        line.lineTotalCostMinor = int64_t(total);
        line.priorityScore = s.priorityScore;
        line.priorityLabel = s.priorityLabel;
        line.reasons = s.reasons;
        lines.push_back(std::move(line));
    }
    return lines;
}

int CreateSupplierDemandWebController::selectedLineCount() const
{
    // The lines are built anew for each count, so a ticked row with a 0 or a refused text is not
    // counted. The number matches the lines a save would start from.
    return int(buildSelectedLines().size());
}

QCoro::Task<void> CreateSupplierDemandWebController::saveDemand(bool exportPdf)
{
    // A second press during a save or an export is ignored, since it would store the demand twice.
    if (isSaving.value() || isExporting().value())
        co_return;
    const std::optional<VendorInfo> vendor = selectedSupplier.value();
    if (!vendor) {
        fw::toastError(QStringLiteral("Please select a supplier first."));
        co_return;
    }
    QString refusal;
    std::vector<SupplierDemandLine> lines = buildSelectedLines(&refusal);
    // One refused quantity stops the whole demand although other lines may be fine, so that no
    // product is left out unnoticed.
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return;
    }
    // Reached when nothing is ticked, or when each ticked row was left out for a quantity of 0 or
    // less.
    if (lines.empty()) {
        fw::toastError(QStringLiteral("Select at least one product with quantity."));
        co_return;
    }
    SupplierDemandCreate create;
    create.businessId = m_business.id;
    create.vendorId = vendor->id;
    create.vendor = *vendor;
    // Stored as submitted from the start, the same status that submitExistingDemand gives a demand
    // on the desk.
    create.status = QStringLiteral("submitted");
    create.source = QStringLiteral("ai_suggested");
    create.notes = notes.text.value().trimmed();
    create.lines = std::move(lines);
    // The counts come from the analysis that filled the rows; there are none if its reply had no
    // summary.
    create.analysisSummary = m_summary;
    isSaving.set(true);
    auto request = SupplierDemandApi::create(jsonio::JsonMap(SupplierDemandPayload::forCreate(create)));
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Lowered before the reply is judged, so that after a failure the user can press Save again
    // with everything still in place.
    isSaving.set(false);
    if (vendor_desk::toldFailure(reply))
        co_return;
    // Only a reply that carries the stored demand closes the screen with it.
    if (!reply.data() || reply.data()->id.trimmed().isEmpty())
        co_return;
    const SupplierDemand saved = *reply.data();
    if (!exportPdf) {
        fw::toastSuccess(QStringLiteral("Demand %1 saved successfully").arg(saved.demandNumber));
        m_close(saved);
        co_return;
    }
    // The file is made after the demand is stored, because its name uses the demand number from
    // the stored record.
    auto exporting = exportDemandPdf(saved);
    const bool written = co_await fw::guarded(lifeToken(), std::move(exporting));
    // The demand is stored either way; a failed file is the only message then.
    if (written)
        fw::toastSuccess(QStringLiteral("Demand %1 saved and PDF exported").arg(saved.demandNumber));
    else
        fw::toastError(QStringLiteral("Demand saved but PDF export failed."));
    // The screen closes with the stored demand even when the file failed; keeping it open would
    // invite a second save of the same order.
    m_close(saved);
}

// Takes the demand by value, so shifting its creation time to the business's clock does not reach
// the record that saveDemand hands to m_close.
QCoro::Task<bool> CreateSupplierDemandWebController::exportDemandPdf(SupplierDemand saved)
{
    if (saved.createdDate)
        saved.createdDate = BusinessDateTime::toBusinessLocal(*saved.createdDate);
    const Business* signedIn = session_view::defaultBusiness();
    const Business& business = signedIn ? *signedIn : m_business;
    const AddressInfo& a = business.addressInfo;
    report_export::ExportJob job;
    job.folder = exportFolder.isEmpty() ? export_saver::downloadsFolder() : exportFolder;
    job.baseName = supplier_demand_export::fileBaseName(saved.demandNumber);
    job.extension = QStringLiteral("pdf");
    printing::Document document =
        supplier_demand_export::pdfDocument(supplier_demand_export::addressLine(a.address, a.cityName, a.countryName),
                                            business.name, business.phoneNo, saved, BusinessDateTime::now());
    job.write = [document = std::move(document)](report_export::Progress&) { return report_pdf::renderReportPdf(document); };
    auto run = report_export::runExport(m_exports, std::move(job), QStringLiteral("PDF exported"));
    const report_export::ExportOutcome outcome = co_await std::move(run);
    // Anything but a saved file counts as not written, and saveDemand then shows its message about
    // the failed export.
    co_return outcome.kind == report_export::ExportOutcome::Kind::saved;
}
