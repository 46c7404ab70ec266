/*
 * Drives the desktop table screen through reactive values. Loads and canvas moves write
 * loadedTables, the filtered list is then rebuilt from it, and the floor groups are worked out
 * from visibleTables whenever they are asked for. The form's save, delete and edit steps wrap the
 * base class's work with the panel, mode and busy flags. Moves on the floor plan change only the
 * loaded copy and mark their floor dirty, until they are saved or a reload brings the stored
 * places back.
 */
#include "app/modules/manage_tables/web/controllers/manage_tables_web_controller.h"

#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <algorithm>
#include <map>

namespace manage_tables_web {
namespace {

// Compares without regard to case and character by character, so "bar 1" and "Bar 1" count as
// equal and "T10" comes before "T2".
bool byName(const RestaurantTable& a, const RestaurantTable& b)
{
    return a.tableName.toLower() < b.tableName.toLower();
}

} // namespace
} // namespace manage_tables_web

ManageTablesWebController::ManageTablesWebController(Ports ports, Business business)
    : ManageTablesBaseController(std::move(ports), std::move(business))
{}

void ManageTablesWebController::onReady()
{
    BaseController::onReady();
    // The lambda hands over this class's createTable, which also resets the create flag and the
    // edited id.
    fw::spawn(startListing([this] { createTable(); }), QStringLiteral("tables.start"));
}

std::vector<ManageTablesFloorGroup> ManageTablesWebController::groupByFloor(std::vector<RestaurantTable> tables)
{
    // The map keeps floors ascending and holds only floors that have tables: tables on floors 2,
    // 1, 2 give a group for 1 and then one for 2 with two tables.
    std::map<int64_t, std::vector<RestaurantTable>> floors;
    for (RestaurantTable& t : tables)
        floors[t.floorNumber].push_back(std::move(t));
    std::vector<ManageTablesFloorGroup> groups;
    for (auto& [floor, list] : floors) {
        // Equal names keep the order they came in, so a floor reads the same after every load.
        std::stable_sort(list.begin(), list.end(), &manage_tables_web::byName);
        // Runs after the sort and on one floor at a time, so tables without a place are given
        // theirs in name order.
        RestaurantTableFloorUtil::ensureLayoutDefaults(list);
        groups.push_back({floor, std::move(list)});
    }
    return groups;
}

std::vector<ManageTablesFloorGroup> ManageTablesWebController::floorGroups() const
{
    // Built from the filtered list, so a floor where the search finds nothing has no group. The
    // groups are copies; changing them does not change the loaded tables.
    return groupByFloor(visibleTables.value());
}

std::vector<RestaurantTable> ManageTablesWebController::tablesForActiveFloorLayout() const
{
    // Reads loadedTables and not visibleTables, so a search does not take tables off the floor
    // plan.
    std::vector<RestaurantTable> out;
    for (const RestaurantTable& t : RestaurantTableFloorUtil::visibleForFloorOps(loadedTables.value()))
        if (t.floorNumber == activeFloorNumber.value())
            out.push_back(t);
    return out;
}

void ManageTablesWebController::onTablesListUpdated()
{
    // Tables never placed get their spot once per load, from the whole floor in name order, so
    // a search or a view switch never moves them and the next save stores what was drawn.
    std::vector<RestaurantTable> all = loadedTables.value();
    // Places are worked out on copies and carried back by id, so the loaded list keeps its order
    // and also the tables that are left out of floor work.
    std::map<QString, RestaurantTable> placed;
    for (const ManageTablesFloorGroup& group : groupByFloor(RestaurantTableFloorUtil::visibleForFloorOps(all)))
        for (const RestaurantTable& t : group.tables)
            placed[t.id] = t;
    for (RestaurantTable& t : all)
        if (auto it = placed.find(t.id); it != placed.end()) {
            t.coordinates = it->second.coordinates;
            t.layout = it->second.layout;
        }
    loadedTables.set(std::move(all));
    // Must come before floorGroups below, which reads the filtered list.
    assignFilteredItemsRespectingSearch();
    // If the active floor is not among the groups, the lowest one takes over: active 3 with groups
    // 1 and 2 becomes 1. With no groups the number stays as it was.
    const std::vector<ManageTablesFloorGroup> groups = floorGroups();
    if (!groups.empty() && std::none_of(groups.begin(), groups.end(), [this](const ManageTablesFloorGroup& g) {
            return g.floorNumber == activeFloorNumber.value();
        }))
        activeFloorNumber.set(groups.front().floorNumber);
    // A reload brings the stored places: nothing of the floor is unsaved any more.
    dirtyFloors.set({});
}

// Puts the form back to adding a table and leaves no card marked as edited. It does not touch
// isRightPanelOpen, so an open panel stays open.
void ManageTablesWebController::createTable()
{
    ManageTablesBaseController::createTable();
    isCreateMode.set(true);
    editingId.set(QString());
}

void ManageTablesWebController::clearTableData()
{
    createTable();
}

void ManageTablesWebController::dismissRightPanelForNarrowLayout()
{
    isRightPanelOpen.set(false);
    clearTableData();
}

// The panel opens before the wait, while the mode and the edited id change only after the base has
// finished. The id is taken from editingTable because the parameter has been moved away by then.
QCoro::Task<void> ManageTablesWebController::updateTable(RestaurantTable table)
{
    isRightPanelOpen.set(true);
    auto reading = ManageTablesBaseController::updateTable(std::move(table));
    co_await fw::guarded(lifeToken(), std::move(reading));
    isCreateMode.set(false);
    editingId.set(editingTable.id);
}

// The order of the tests matters. In merge mode a tap is a merge choice, whatever the table's
// state; after that an occupied table leads to a transfer or a refusal, and only a free one opens
// in the form.
QCoro::Task<void> ManageTablesWebController::onTableCardTapped(RestaurantTable table)
{
    if (isMergeMode.value()) {
        toggleMergeSelection(table);
        co_return;
    }
    if (PosTableOccupancyUtil::isOccupied(table)) {
        if (RestaurantTableFloorUtil::canTransfer(table)) {
            auto prompting = promptTransferOrder(std::move(table));
            co_await fw::guarded(lifeToken(), std::move(prompting));
        } else {
            fw::toastError(QStringLiteral("This table is occupied and cannot be edited."));
        }
        co_return;
    }
    auto opening = updateTable(std::move(table));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

// Switching either way ends merge mode and drops its choices. Going to the floor plan starts at
// the lowest floor of the filtered list, not at the one last shown; unsaved moves stay marked.
void ManageTablesWebController::setViewMode(ManageTablesViewMode mode)
{
    viewMode.set(mode);
    const std::vector<ManageTablesFloorGroup> groups = floorGroups();
    if (mode == ManageTablesViewMode::floorPlan && !groups.empty())
        activeFloorNumber.set(groups.front().floorNumber);
    isMergeMode.set(false);
    mergeSelectedIds.set({});
}

void ManageTablesWebController::setActiveFloor(int64_t floor)
{
    activeFloorNumber.set(floor);
}

void ManageTablesWebController::resetFooterButtonState()
{
    isSaving.set(false);
    isDeleting.set(false);
}

QCoro::Task<bool> ManageTablesWebController::saveTable()
{
    // Save and Delete shut each other out. Nothing is awaited between this test and setting the
    // flag, so a quick second tap finds it set and returns false.
    if (isSaving.value() || isDeleting.value())
        co_return false;
    isSaving.set(true);
    auto saving = ManageTablesBaseController::saveTable();
    const bool saved = co_await fw::guarded(lifeToken(), std::move(saving));
    // Cleared whether or not the save worked, so the buttons can be used again after a failure.
    resetFooterButtonState();
    co_return saved;
}

QCoro::Task<void> ManageTablesWebController::onTablePersistedSuccessfully(bool created)
{
    fw::toastSuccess(created ? QStringLiteral("Table created successfully") : QStringLiteral("Table updated successfully"));
    auto reloading = fetchTables();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    // The form goes back to adding after an update as well as after a create, once the list is
    // fresh.
    createTable();
}

QCoro::Task<void> ManageTablesWebController::deleteTable(RestaurantTable table)
{
    if (isSaving.value() || isDeleting.value())
        co_return;
    const QString name = table.tableName.trimmed().isEmpty() ? QStringLiteral("this table") : table.tableName.trimmed();
    auto asking =
        m_ports.dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure? you want to delete ") + name,
                                 QStringLiteral("Yes, Delete"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    // Set only after the question is answered with yes, so a refusal leaves no flag to clear.
    isDeleting.set(true);
    auto removing = deleteTableFromServer(table.id);
    const bool removed = co_await fw::guarded(lifeToken(), std::move(removing));
    resetFooterButtonState();
    // A failed delete skips the reload and leaves the form on the same table.
    if (!removed)
        co_return;
    auto reloading = fetchTables();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    createTable();
}

QCoro::Task<void> ManageTablesWebController::confirmAndSplit(RestaurantTable primary)
{
    auto asking = m_ports.dialogs->confirm(QStringLiteral("Confirmation"),
                                           QStringLiteral("Split ") + fw::quoted(primary.tableName)
                                               + QStringLiteral(" back into individual tables?"),
                                           QStringLiteral("Split"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    auto splitting = splitMergedTable(std::move(primary));
    co_await fw::guarded(lifeToken(), std::move(splitting));
}

QCoro::Task<void> ManageTablesWebController::promptTransferOrder(RestaurantTable source)
{
    // Candidates come from the filtered list, so an active search narrows the possible targets
    // too. With none left the picker is not opened.
    std::vector<RestaurantTable> candidates = transferCandidates(source, visibleTables.value());
    if (candidates.empty()) {
        fw::toastError(QStringLiteral("No available target table on this floor"));
        co_return;
    }
    auto picking = pickTransferTarget(std::move(candidates), QStringLiteral("Transfer order to table"),
                                      QStringLiteral("No available target table on this floor"), [](const RestaurantTable& t) {
                                          // A row reads like "T4 (6 seats)"; its key is the
                                          // table's id, since names may repeat.
                                          kit::ChoiceRow row;
                                          row.key = t.id;
                                          row.title = t.tableName + QStringLiteral(" (") + QString::number(t.capacity)
                                              + QStringLiteral(" seats)");
                                          return row;
                                      });
    const std::optional<RestaurantTable> target = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!target)
        co_return;
    auto moving = transferOrderToTable(std::move(source), *target);
    co_await fw::guarded(lifeToken(), std::move(moving));
}

// ---- the floor plan ----

const RestaurantTable* ManageTablesWebController::tableById(const QString& id) const
{
    // The pointer leads into the list held by loadedTables and is good only until that value is
    // set again, so copy the table before starting anything that may change the list.
    for (const RestaurantTable& t : loadedTables.value())
        if (t.id == id)
            return &t;
    return nullptr;
}

void ManageTablesWebController::onTableMovedOnCanvas(const QString& tableId, double x, double y)
{
    // Edits a copy and sets it whole, so that subscribers such as the canvas hear of the move.
    // Nothing is sent: moving a table on floor 2 only adds 2 to dirtyFloors, and the filtered list
    // is rebuilt to carry the new place.
    std::vector<RestaurantTable> all = loadedTables.value();
    for (RestaurantTable& t : all)
        if (t.id == tableId) {
            t.coordinates = TableCoordinates{x, y};
            QSet<int64_t> dirty = dirtyFloors.value();
            dirty.insert(t.floorNumber);
            dirtyFloors.set(dirty);
        }
    loadedTables.set(std::move(all));
    assignFilteredItemsRespectingSearch();
}

QCoro::Task<void> ManageTablesWebController::saveActiveFloorLayout()
{
    // One save at a time: a second tap while one runs would send what the first reload replaces.
    if (isBusy.value() || !isFloorLayoutDirty())
        co_return;
    // Every floor with moves is saved, the active one first: the reload after a save brings the
    // stored places back, which would drop moves left unsaved on another floor.
    QList<int64_t> floors = dirtyFloors.value().values();
    // The set has no order of its own, so the floors are sorted first: dirty floors 3, 1 and 2
    // with 2 active are saved as 2, 1, 3. An active floor without moves is not sent.
    std::sort(floors.begin(), floors.end());
    floors.removeAll(activeFloorNumber.value());
    if (dirtyFloors.value().contains(activeFloorNumber.value()))
        floors.prepend(activeFloorNumber.value());
    // Copied before the first save, because the reload that follows replaces loadedTables; the
    // later floors are sent from this copy with their moves still in it.
    const std::vector<RestaurantTable> all = loadedTables.value();
    for (int64_t floor : floors) {
        std::vector<RestaurantTable> ofFloor;
        for (const RestaurantTable& t : all)
            if (t.floorNumber == floor)
                ofFloor.push_back(t);
        auto saving = saveFloorLayout(floor, std::move(ofFloor));
        // The first failure ends the loop, and the floors after it are not sent.
        if (!co_await fw::guarded(lifeToken(), std::move(saving)))
            co_return;
    }
}
