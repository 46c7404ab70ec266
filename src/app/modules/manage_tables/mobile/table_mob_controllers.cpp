/*
 * Runs the phone's table list, detail and form pages on top of the shared tables controller. A
 * page opens the next one through the navigator and waits for its result map; a change that went
 * through closes the page with "result" set to true, and the opener reloads or closes in turn on
 * that answer. Failed or declined actions leave the page open. The waits are coroutines passed
 * through fw::guarded with the controller's life token, and the lifecycle hooks and the views
 * start them with fw::spawn.
 */
#include "app/modules/manage_tables/mobile/table_mob_controllers.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/pos_split_bill_util.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/pos_order.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/pos/pos_feature.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

namespace table_mob {

// The key "result" is the contract with isSaved(), which reads it back in the opener; both have to
// change together.
std::any savedResult()
{
    return fw::ArgMap{{QStringLiteral("result"), true}};
}

std::any savedResult(const RestaurantTable& table)
{
    return fw::ArgMap{{QStringLiteral("result"), true}, {QStringLiteral("table"), table}};
}

// A page closed without a result, or with a map that lacks the key, counts as not saved, so a
// plain back tap causes no reload.
bool isSaved(const std::any& result)
{
    return fw::argValue<bool>(result, QStringLiteral("result")).value_or(false);
}

} // namespace table_mob

// ---- the list ----

ManageTablesMobController::ManageTablesMobController(Ports ports, Business business)
    : ManageTablesBaseController(std::move(ports), std::move(business))
{}

// The hook cannot wait, so the first load is spawned and the page shows its loading state
// meanwhile.
void ManageTablesMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(startListing(), QStringLiteral("tables.mob.start"));
}

// With 21 tables at ten a page and page index 2 shown, deleting one leaves two pages and the index
// becomes min(2, 1) = 1. With no tables pageCount() is 0, and the inner max keeps the index at 0
// instead of -1.
void ManageTablesMobController::onTablesListUpdated()
{
    // A page past the end (the last table of the last page deleted) shows the last page instead
    // of an empty one.
    setPage(std::min(pageIndex.value(), std::max(0, pageCount() - 1)));
}

// Rounds up in whole numbers: at ten a page, 20 tables give 19 / 10 + 1 = 2 pages and 21 give 3.
// The max keeps the divisor at 1 or more, since rowsPerPage is public and can be set without
// setRowsPerPage().
int ManageTablesMobController::pageCount() const
{
    const int n = int(visibleTables.value().size());
    return n == 0 ? 0 : (n - 1) / std::max(1, rowsPerPage.value()) + 1;
}

std::vector<RestaurantTable> ManageTablesMobController::pageRows() const
{
    const std::vector<RestaurantTable>& all = visibleTables.value();
    const int n = int(all.size());
    // Both ends are clamped to the list, so a page past the end gives no rows instead of iterators
    // out of range. With 25 tables at ten a page, index 2 gives rows 20 to 24.
    const int start = std::clamp(pageIndex.value() * rowsPerPage.value(), 0, n);
    const int end = std::clamp(start + rowsPerPage.value(), 0, n);
    return std::vector<RestaurantTable>(all.begin() + start, all.begin() + end);
}

// Holds only the lower bound; the upper one is restored in onTablesListUpdated(), because the
// number of pages changes with the list.
void ManageTablesMobController::setPage(int page)
{
    pageIndex.set(std::max(0, page));
}

void ManageTablesMobController::setRowsPerPage(int rows)
{
    rowsPerPage.set(std::max(1, rows));
    setPage(0);
}

// Goes back to the first page after filtering, as a search begun on page 3 may match too few
// tables to fill it.
void ManageTablesMobController::onSearch(const QString& text)
{
    filterList(text);
    setPage(0);
}

// The table is taken by value because the coroutine can outlive the card that was tapped. In merge
// mode a tap selects or deselects the table and opens nothing.
QCoro::Task<void> ManageTablesMobController::navigateToTableDetail(RestaurantTable table)
{
    if (isMergeMode.value()) {
        toggleMergeSelection(table);
        co_return;
    }
    auto opening = openThenReload(Routes::TABLE_DETAIL_MOB,
                                  fw::ArgMap{{QStringLiteral("table"), table}, {QStringLiteral("business"), m_business}});
    co_await std::move(opening);
}

QCoro::Task<void> ManageTablesMobController::navigateToAddNewTable()
{
    auto opening = openThenReload(Routes::TABLE_CREATE_EDIT_MOB,
                                  fw::ArgMap{{QStringLiteral("business"), m_business}, {QStringLiteral("isCreate"), true}});
    co_await std::move(opening);
}

// Route and arguments are taken by value so that they live in the coroutine's frame across the
// waits, after the caller's temporaries are gone.
QCoro::Task<void> ManageTablesMobController::openThenReload(QString route, fw::ArgMap args)
{
    auto opening = m_ports.navigator->toNamed(route, args);
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    if (!table_mob::isSaved(result))
        co_return;
    auto reloading = fetchTables();
    co_await fw::guarded(lifeToken(), std::move(reloading));
}

// The phone's answer to the base controller's question before a merge; false stands for a declined
// merge.
QCoro::Task<bool> ManageTablesMobController::confirmMerge(int count)
{
    auto asking = m_ports.dialogs->confirm(QStringLiteral("Confirmation"),
                                           QStringLiteral("Merge %1 tables into one unit?").arg(count), QStringLiteral("Merge"));
    co_return co_await fw::guarded(lifeToken(), std::move(asking));
}

// ---- one table ----

TableDetailMobController::TableDetailMobController(Ports ports, Business business, RestaurantTable table,
                                                   std::shared_ptr<PosSplitBillSheets> splitSheets)
    : ManageTablesBaseController(std::move(ports), std::move(business)),
      m_splitSheets(std::move(splitSheets))
{
    detailTable.set(std::move(table));
}

void TableDetailMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("tables.detail.start"));
}

// The page needs a table with an id. Without one it says so and leaves; otherwise the rest of the
// page is already drawn from the route's table and only the split-bill progress is read.
QCoro::Task<void> TableDetailMobController::start()
{
    if (detailTable.value().id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Table not found"));
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    auto reading = refreshSplitBillProgress();
    co_await fw::guarded(lifeToken(), std::move(reading));
}

// The common exit after an edit, delete, transfer or split that went through; its result makes the
// list behind it reload.
QCoro::Task<void> TableDetailMobController::closeSaved()
{
    auto leaving = handleBackClicked(table_mob::savedResult());
    co_await fw::guarded(lifeToken(), std::move(leaving));
}

// This class sets detailTable only in its constructor, so after a saved edit the page closes
// instead of going on showing the values it was opened with.
QCoro::Task<void> TableDetailMobController::editTable()
{
    fw::ArgMap args{{QStringLiteral("table"), detailTable.value()},
                    {QStringLiteral("business"), m_business},
                    {QStringLiteral("isCreate"), false}};
    auto opening = m_ports.navigator->toNamed(Routes::TABLE_CREATE_EDIT_MOB, args);
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    if (table_mob::isSaved(result)) {
        auto leaving = closeSaved();
        co_await fw::guarded(lifeToken(), std::move(leaving));
    }
}

QCoro::Task<void> TableDetailMobController::deleteTable()
{
    auto asking = m_ports.dialogs->confirm(QStringLiteral("Confirmation"),
                                           QStringLiteral("Are you sure? you want to delete ") + detailTable.value().tableName,
                                           QStringLiteral("Yes, Delete"));
    // Only a confirmed delete that the server call reports as done closes the page; otherwise the
    // table stays on screen.
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    auto removing = deleteTableFromServer(detailTable.value().id);
    if (co_await fw::guarded(lifeToken(), std::move(removing))) {
        auto leaving = closeSaved();
        co_await fw::guarded(lifeToken(), std::move(leaving));
    }
}

QCoro::Task<void> TableDetailMobController::transferActiveOrder()
{
    // A copy, so that the table checked here is the one moved after the waits below.
    const RestaurantTable source = detailTable.value();
    if (!RestaurantTableFloorUtil::canTransfer(source)) {
        fw::toastError(QStringLiteral("No transferable order on this table."));
        co_return;
    }
    // start() loads no table list, so it is fetched here before the candidates are picked from it,
    // which also takes in changes made since the page opened.
    auto loading = fetchTables();
    co_await fw::guarded(lifeToken(), std::move(loading));
    std::vector<RestaurantTable> candidates = transferCandidates(source, loadedTables.value());
    if (candidates.empty()) {
        fw::toastError(QStringLiteral("No available target table"));
        co_return;
    }
    // The phone's rows name the table alone; the desktop's add its seats.
    auto picking =
        pickTransferTarget(std::move(candidates), QStringLiteral("Transfer order"), QString(), [](const RestaurantTable& t) {
            kit::ChoiceRow row;
            row.key = t.id;
            row.title = t.tableName;
            return row;
        });
    const std::optional<RestaurantTable> target = co_await fw::guarded(lifeToken(), std::move(picking));
    // The picker was closed without a choice, so nothing moves.
    if (!target)
        co_return;
    auto moving = transferOrderToTable(source, *target);
    if (co_await fw::guarded(lifeToken(), std::move(moving))) {
        auto leaving = closeSaved();
        co_await fw::guarded(lifeToken(), std::move(leaving));
    }
}

// The group is checked before the question is put, so nobody confirms a split that would then be
// refused.
QCoro::Task<void> TableDetailMobController::splitMergedGroup()
{
    if (!RestaurantTableFloorUtil::canSplit(detailTable.value())) {
        fw::toastError(QStringLiteral("Cannot split this table group right now."));
        co_return;
    }
    auto asking =
        m_ports.dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Split merged tables back to individual tables?"),
                                 QStringLiteral("Split"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    auto splitting = splitMergedTable(detailTable.value());
    if (co_await fw::guarded(lifeToken(), std::move(splitting))) {
        auto leaving = closeSaved();
        co_await fw::guarded(lifeToken(), std::move(leaving));
    }
}

QCoro::Task<void> TableDetailMobController::refreshSplitBillProgress()
{
    // Cleared first, so each early return below leaves it empty, and an empty text hides the
    // split-bill part of the detail page.
    splitBillProgress.set(QString());
    // The reference is used only before the wait; the order id is a string of its own and stays
    // valid after it.
    const RestaurantTable& t = detailTable.value();
    const QString orderId = t.currentPosOrderId.trimmed();
    // Free tables, tables without an order id and ids with the hold prefix are not looked up as
    // orders.
    if (!PosTableOccupancyUtil::isOccupied(t) || orderId.isEmpty() || orderId.startsWith(PosTableOccupancyUtil::kHoldPrefix))
        co_return;
    auto reading = PosOrderApi::getById(orderId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(reading));
    // The order matters: the data is dereferenced only after the reply is known to have succeeded
    // and to hold an order.
    if (reply.isFailure() || !reply.data() || !PosSplitBillUtil::isActive(*reply.data()))
        co_return;
    splitBillProgress.set(PosSplitBillUtil::progressLabel(PosSplitBillUtil::splitsFromOrder(*reply.data())));
}

QCoro::Task<void> TableDetailMobController::collectSplitPayments()
{
    const QString orderId = detailTable.value().currentPosOrderId.trimmed();
    if (orderId.isEmpty()) {
        fw::toastError(QStringLiteral("No active order on this table."));
        co_return;
    }
    // Without the sheets the collecting step is skipped. The progress is read again in either
    // case, so after a last payment the split-bill part disappears once the order no longer counts
    // as an active split.
    if (m_splitSheets) {
        auto collecting = m_splitSheets->collectPayments(m_business.id, orderId, QStringLiteral("CASH"));
        co_await fw::guarded(lifeToken(), std::move(collecting));
    }
    auto reading = refreshSplitBillProgress();
    co_await fw::guarded(lifeToken(), std::move(reading));
}

// ---- the form ----

TableCreateEditMobController::TableCreateEditMobController(Ports ports, Business business, bool create,
                                                           std::optional<RestaurantTable> table, bool fromPosTablePicker)
    : ManageTablesBaseController(std::move(ports), std::move(business)),
      m_fromPosTablePicker(fromPosTablePicker)
{
    // An edit without a table becomes a create, which also means the optional is dereferenced
    // below only when it holds a table.
    isCreate = create || !table;
    if (isCreate) {
        editingTable = RestaurantTable::empty();
        editingTable.businessId = m_business.id;
    } else {
        // The form works on a clone, so edits that are never saved do not touch the table that was
        // passed in.
        editingTable = table->clone();
    }
    // Runs once editingTable is chosen and before the till's defaults below, which would otherwise
    // risk being overwritten.
    setValues();
    if (isCreate && m_fromPosTablePicker) {
        // A table added while taking an order is meant to be seated at once.
        syncActiveStatusFromBool(true);
        // Assigned after the sync call so that this is the status the new table is left with.
        editingTable.status = QStringLiteral("AVAILABLE");
    }
}

void TableCreateEditMobController::onReady()
{
    BaseController::onReady();
    // A table belongs to a business, so the form closes at once when neither the route nor the
    // session gave one with an id.
    if (m_business.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Business not found"));
        fw::spawn(handleBackClicked(), QStringLiteral("tables.form.back"));
    }
}

QCoro::Task<void> TableCreateEditMobController::saveTableForMobile()
{
    // A second tap while a save is running is dropped, so it cannot create the table twice.
    if (isBusy.value())
        co_return;
    // Remembered before the save so that the message matches what the form was opened for,
    // whatever the save does to isCreate.
    const bool created = isCreate;
    auto saving = saveTable();
    if (!co_await fw::guarded(lifeToken(), std::move(saving)))
        co_return;
    if (m_fromPosTablePicker) {
        // The till is mid-order: a toast, not a dialog to dismiss, and the table goes back with its new id.
        fw::toastSuccess(QStringLiteral("Table created successfully"));
        auto leaving = handleBackClicked(table_mob::savedResult(editingTable));
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    auto telling = m_ports.dialogs->success(QStringLiteral("Success"),
                                            created ? QStringLiteral("Table created successfully")
                                                    : QStringLiteral("Table info saved successfully"),
                                            QStringLiteral("Continue"));
    co_await fw::guarded(lifeToken(), std::move(telling));
    // The saved table is told to the opener whichever way the dialog closed.
    auto leaving = handleBackClicked(table_mob::savedResult());
    co_await fw::guarded(lifeToken(), std::move(leaving));
}
