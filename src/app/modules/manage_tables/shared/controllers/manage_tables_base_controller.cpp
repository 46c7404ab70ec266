/*
 * Holds the restaurant tables of one business, derives the searchable list from them, edits one
 * table through a form and sends changes to the back end. fetchTables fills loadedTables and then
 * visibleTables; the name check, merge selection and split progress all read loadedTables, so they
 * know only what the last load brought. The form runs from createTable or updateTable through
 * setValues, and saveTable then calls validate, applyFormFieldsToTable and persistTable in that
 * order. Merge, split, transfer and layout changes go through changeThenReload, while save and
 * delete leave reloading to a hook or the caller. isCreate decides between create and update
 * throughout, so it has to be set before setValues runs.
 */
#include "app/modules/manage_tables/shared/controllers/manage_tables_base_controller.h"

#include "app/base/typed_value.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/manage_tables/shared/table_qr_presenter.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/tables/table_api.h"
#include "framework/clock.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/form_bindings.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace manage_tables_base {
namespace {

const QString kRequired = QStringLiteral("This field is required");
// The status field's text holds these ids, not a bool: syncActiveStatusFromBool writes them, and
// applyFormFieldsToTable turns them back into isActive by comparing with kActive.
const QString kActive = QStringLiteral("01");
const QString kInactive = QStringLiteral("02");

std::vector<fw::FormField::Choice> choicesOf(const std::vector<TableOption>& options)
{
    std::vector<fw::FormField::Choice> out;
    for (const TableOption& o : options)
        out.push_back({o.id, o.label});
    return out;
}

// Seats and floors are counts: "2.5" or "-1" is refused under the field, never read as 25 or 1.
typed::CountRule tableCountRule()
{
    typed::CountRule rule;
    // One upper limit serves both seats and floors. Capacity's own minimum of 1 is not part of the
    // rule; validate checks it separately.
    rule.most = 999;
    return rule;
}

// Uses the same rule as the two count fields, so what the form accepts and what is later read as a
// number can't drift apart. Refused text gives an empty optional, which callers must handle before
// using the value.
std::optional<int64_t> wholeNumber(const QString& text)
{
    return typed::readCount(text, tableCountRule()).value;
}

} // namespace
} // namespace manage_tables_base

// The helpers are named through their namespace: the unity build puts this file beside others
// with helpers of the same names.
namespace mtb = manage_tables_base;

ManageTablesBaseController::ManageTablesBaseController(Ports ports, Business business)
    : m_ports(std::move(ports)),
      m_business(std::move(business))
{
    // Rules and choices are set once here; setValues later changes only the texts, so the same
    // fields serve table after table.
    tableNameField.setRequired(true, mtb::kRequired);
    tableNameField.addFormatter(fw::formatters::maxLength(50));
    capacityField.setRequired(true, mtb::kRequired);
    typed::makeCountField(capacityField, mtb::tableCountRule());
    tableTypeField.setRequired(true, mtb::kRequired);
    tableTypeField.setChoices(mtb::choicesOf(defaultTableTypeOptions()));
    floorNumberField.setRequired(true, mtb::kRequired);
    typed::makeCountField(floorNumberField, mtb::tableCountRule());
    activeStatusField.setRequired(true, mtb::kRequired);
    activeStatusField.setChoices(mtb::choicesOf(defaultActiveStatusOptions()));
    // A new field has to be added here and also to the list in setValues; otherwise it would keep
    // the text of the table edited before.
    form.add(tableNameField);
    form.add(capacityField);
    form.add(tableTypeField);
    form.add(floorNumberField);
    form.add(activeStatusField);
    editingTable = RestaurantTable::empty();
}

ManageTablesBaseController::~ManageTablesBaseController() = default;

// The order matters: setValues falls back to the first option when a table carries a type that is
// not listed, so this list must never be empty.
const std::vector<TableOption>& ManageTablesBaseController::defaultTableTypeOptions()
{
    static const std::vector<TableOption> options{{QStringLiteral("INDOOR"), QStringLiteral("Indoor")},
                                                  {QStringLiteral("OUTDOOR"), QStringLiteral("Outdoor")},
                                                  {QStringLiteral("VIP"), QStringLiteral("VIP")},
                                                  {QStringLiteral("WINDOW"), QStringLiteral("Window")}};
    return options;
}

const std::vector<TableOption>& ManageTablesBaseController::defaultActiveStatusOptions()
{
    static const std::vector<TableOption> options{{mtb::kActive, QStringLiteral("Active")},
                                                  {mtb::kInactive, QStringLiteral("InActive")}};
    return options;
}

void ManageTablesBaseController::onClose()
{
    // After its await, fetchTables looks at its ticket from this guard and not at lifeToken(), so
    // the guard is disposed here, ahead of the base class's own closing.
    m_listGuard.dispose();
    BaseController::onClose();
}

// Does nothing by default. saveTable awaits it after a successful write, so an override can reload
// or leave the page before saveTable reports true; the flag is true for a newly created table.
QCoro::Task<void> ManageTablesBaseController::onTablePersistedSuccessfully(bool)
{
    co_return;
}

// ---- loading and searching ----

QCoro::Task<void> ManageTablesBaseController::startListing(std::function<void()> prepare)
{
    // An id made only of spaces counts as missing. The check comes first, so neither `prepare` nor
    // a request runs without a business.
    if (m_business.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Business not found"));
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    if (prepare)
        prepare();
    auto loading = fetchTables();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

QCoro::Task<void> ManageTablesBaseController::fetchTables(std::optional<jsonio::JsonMap> extraFilters)
{
    auto ticket = m_listGuard.next();
    isLoading.set(true);
    auto request = RestaurantTableApi::listAll(m_business.id, ticket.token, extraFilters.value_or(jsonio::JsonMap()));
    const auto reply = co_await std::move(request);
    // The newest load wins. If a second fetchTables starts while the first waits, the first one's
    // ticket is no longer current and it returns without touching the lists or isLoading, which by
    // then belong to the second load.
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        // A cancelled request leaves the tables on screen and says nothing. Any other failure
        // empties both lists, so old tables aren't taken for the current state.
        if (reply.error()->code() != QStringLiteral("REQUEST_CANCELLED")) {
            fw::toastError(reply.error()->userMessage());
            loadedTables.set({});
            visibleTables.set({});
        }
        isLoading.set(false);
        co_return;
    }
    loadedTables.set(std::vector<RestaurantTable>(reply.data()->items.begin(), reply.data()->items.end()));
    // The visible list is rebuilt before the hook runs, so an override of onTablesListUpdated
    // finds both lists in step with each other.
    assignFilteredItemsRespectingSearch();
    onTablesListUpdated();
    // Spawned and not awaited: the tables can show at once, and the split progress fills in when
    // its own reply arrives.
    fw::spawn(refreshOccupiedTableSplitProgress(), QStringLiteral("tables.splitProgress"));
    isLoading.set(false);
}

// The caller must pass the query already in lower case, since only the table's side is lowered
// here. The type is matched by its label, so "indo" finds a table of type INDOOR; an unlisted type
// is matched by its raw code. The status is not searched.
bool ManageTablesBaseController::matchesSearch(const RestaurantTable& t, const QString& lowerQuery) const
{
    return t.tableName.toLower().contains(lowerQuery) || t.tableNumber.toLower().contains(lowerQuery)
        || getTableTypeLabel(t.tableType).toLower().contains(lowerQuery);
}

void ManageTablesBaseController::filterList(const QString& typed)
{
    // The text is kept so that the next load can apply the search again through
    // assignFilteredItemsRespectingSearch.
    searchText.set(typed);
    std::vector<RestaurantTable> found;
    const QString query = typed.toLower();
    for (const RestaurantTable& t : loadedTables.value())
        if (typed.isEmpty() || matchesSearch(t, query))
            found.push_back(t);
    // The floor filter runs on the result only. loadedTables keeps every table, which the name
    // check and the split progress depend on.
    visibleTables.set(RestaurantTableFloorUtil::visibleForFloorOps(found));
}

void ManageTablesBaseController::assignFilteredItemsRespectingSearch()
{
    // Runs after each successful load, so a reload doesn't drop the user's search. The stored text
    // is trimmed here: " VIP " searches for "vip", and spaces alone show the full list.
    const QString query = searchText.value().trimmed().toLower();
    std::vector<RestaurantTable> found;
    for (const RestaurantTable& t : loadedTables.value())
        if (query.isEmpty() || matchesSearch(t, query))
            found.push_back(t);
    visibleTables.set(RestaurantTableFloorUtil::visibleForFloorOps(found));
}

// A code that isn't listed comes back unchanged, so a type the app doesn't know still shows
// something readable instead of a blank.
QString ManageTablesBaseController::getTableTypeLabel(const QString& code) const
{
    for (const TableOption& o : defaultTableTypeOptions())
        if (o.id == code)
            return o.label;
    return code;
}

QString ManageTablesBaseController::getStatusLabel(const QString& code)
{
    static const QMap<QString, QString> labels{{QStringLiteral("AVAILABLE"), QStringLiteral("Available")},
                                               {QStringLiteral("OCCUPIED"), QStringLiteral("Occupied")},
                                               {QStringLiteral("RESERVED"), QStringLiteral("Reserved")},
                                               {QStringLiteral("MAINTENANCE"), QStringLiteral("Maintenance")},
                                               {QStringLiteral("MERGED"), QStringLiteral("Merged")}};
    // The second argument is the fallback: "RESERVED" gives "Reserved", while a code outside the
    // map is returned as it came.
    return labels.value(code, code);
}

// ---- the form ----

void ManageTablesBaseController::createTable()
{
    // Set before setValues, which branches on it; with the old value the empty table would be
    // shown as one being edited.
    isCreate = true;
    editingTable = RestaurantTable::empty();
    editingTable.businessId = m_business.id;
    setValues();
}

QCoro::Task<void> ManageTablesBaseController::updateTable(RestaurantTable table)
{
    // The list's row may not carry everything, so the full table is read first. The mode and
    // editingTable change only after that await, which means the form keeps its earlier content
    // until the full table is there.
    auto reading = ListingDetailHydrator::ensureFullRestaurantTable(table);
    const RestaurantTable full = co_await fw::guarded(lifeToken(), std::move(reading));
    isCreate = false;
    editingTable = full.clone();
    setValues();
}

void ManageTablesBaseController::setValues()
{
    form.clearErrors();
    // Every field is emptied first, so nothing from the previously edited table stays behind when
    // create mode returns early below.
    for (fw::FormField* f : {&tableNameField, &capacityField, &tableTypeField, &floorNumberField, &activeStatusField})
        f->text.set(QString());
    if (isCreate) {
        // A new table starts without a type and inactive: the manager says both.
        syncActiveStatusFromBool(false);
        return;
    }
    tableNameField.text.set(editingTable.tableName);
    capacityField.text.set(QString::number(editingTable.capacity));
    floorNumberField.text.set(QString::number(editingTable.floorNumber));
    const auto& types = defaultTableTypeOptions();
    const bool known =
        std::any_of(types.begin(), types.end(), [&](const TableOption& o) { return o.id == editingTable.tableType; });
    // An unlisted type is shown as the first option: a table of type "PATIO" opens as "INDOOR",
    // and saving the form then stores INDOOR.
    tableTypeField.text.set(known ? editingTable.tableType : types.front().id);
    syncActiveStatusFromBool(editingTable.isActive);
}

void ManageTablesBaseController::syncActiveStatusFromBool(bool active)
{
    activeStatusField.text.set(active ? mtb::kActive : mtb::kInactive);
}

// Checks run in order and stop at the first failure, so the user sees one message at a time.
// Nothing is written to editingTable here; that is left to applyFormFieldsToTable.
bool ManageTablesBaseController::validate()
{
    if (!form.validateAll()) {
        fw::toastError(kInputAndProceed);
        return false;
    }
    if (tableTypeField.text.value().isEmpty() || activeStatusField.text.value().isEmpty()) {
        fw::toastError(kInputAndProceed);
        return false;
    }
    // Text that isn't a valid count is read as 0 and so fails the same test as a typed "0"; "1" is
    // the smallest capacity that passes.
    if (mtb::wholeNumber(capacityField.text.value()).value_or(0) < 1) {
        fw::toastError(QStringLiteral("Capacity must be at least 1"));
        return false;
    }
    QString businessId = m_business.id.trimmed();
    // The screen's business comes first; the id stored in the table being edited stands in only
    // when that one is blank.
    if (businessId.isEmpty())
        businessId = editingTable.businessId.trimmed();
    if (businessId.isEmpty()) {
        fw::toastError(QStringLiteral("Business not found"));
        return false;
    }
    const QString name = tableNameField.text.value().trimmed();
    const std::optional<int64_t> floor = mtb::wholeNumber(floorNumberField.text.value());
    if (name.isEmpty() || !floor) {
        fw::toastError(kInputAndProceed);
        return false;
    }
    // In create mode the excepted id is empty, so every loaded table is compared. When editing,
    // the table's own row is skipped, so saving it under an unchanged name passes.
    if (!isTableNameUniqueForBusinessFloor(businessId, isCreate ? QString() : editingTable.id, *floor, name)) {
        fw::toastError(QStringLiteral("A table with this name already exists on floor #") + QString::number(*floor));
        return false;
    }
    return true;
}

// Names are compared trimmed and without regard to case, within one business and one floor: "Patio
// 1 " clashes with "patio 1" on floor 2 but not on floor 3. Only the tables of the last load are
// compared, so one added elsewhere since then is not noticed here.
bool ManageTablesBaseController::isTableNameUniqueForBusinessFloor(const QString& businessId, const QString& exceptId,
                                                                   int64_t floorNumber, const QString& name) const
{
    const QString business = businessId.trimmed();
    const QString wanted = name.trimmed().toLower();
    // With no business or no name there is nothing to compare, so the answer is true. A caller
    // that needs both must check them itself, as validate does before calling.
    if (business.isEmpty() || wanted.isEmpty())
        return true;
    const QString except = exceptId.trimmed();
    for (const RestaurantTable& t : loadedTables.value()) {
        if (!except.isEmpty() && t.id == except)
            continue;
        if (t.businessId.trimmed() == business && t.floorNumber == floorNumber && t.tableName.trimmed().toLower() == wanted)
            return false;
    }
    return true;
}

bool ManageTablesBaseController::applyFormFieldsToTable()
{
    const std::optional<int64_t> capacity = mtb::wholeNumber(capacityField.text.value());
    const std::optional<int64_t> floor = mtb::wholeNumber(floorNumberField.text.value());
    // Both numbers are read before the first assignment, so a false result leaves editingTable
    // exactly as it was.
    if (!capacity || !floor)
        return false;
    editingTable.tableName = tableNameField.text.value();
    // The number is not on the form: the table keeps the one it has rather than losing it.
    editingTable.capacity = *capacity;
    editingTable.floorNumber = *floor;
    editingTable.tableType = tableTypeField.text.value();
    editingTable.isActive = activeStatusField.text.value() == mtb::kActive;
    // The clock is read once, so a new table's created and updated dates are identical.
    editingTable.updatedDate = fw::Clock::instance().now();
    if (isCreate)
        editingTable.createdDate = editingTable.updatedDate;
    return true;
}

// Can be called without saveTable, so it asks for the permission itself. A refusal is returned as
// a failed ApiResult, letting the caller treat it like a refusal from the back end.
QCoro::Task<remote::ApiResult<RestaurantTable>> ManageTablesBaseController::persistTable()
{
    if (!ensureManageTablesPermission())
        co_return remote::ApiResult<RestaurantTable>::failure(
            remote::ApiError::local(QStringLiteral("PERMISSION_DENIED"), kNotAllowed, kNotAllowed));
    if (isCreate) {
        auto creating = RestaurantTableApi::create(editingTable, m_business.id);
        co_return co_await std::move(creating);
    }
    auto updating = RestaurantTableApi::update(editingTable.id, editingTable, m_business.id);
    co_return co_await std::move(updating);
}

QCoro::Task<bool> ManageTablesBaseController::saveTable()
{
    // The permission is asked first; a user without it sees only that message and none about the
    // fields.
    if (!ensureManageTablesPermission() || !validate())
        co_return false;
    if (!applyFormFieldsToTable()) {
        fw::toastError(kInputAndProceed);
        co_return false;
    }
    // The mode of the table being saved, not of whatever the form shows when the answer comes.
    const bool created = isCreate;
    isBusy.set(true);
    auto writing = persistTable();
    const auto reply = co_await fw::guarded(lifeToken(), std::move(writing));
    // Cleared before the reply is examined, so success and failure both leave the screen usable.
    isBusy.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    // The back end gives a new table its id. It is copied over before the hook runs, so an
    // override can already use editingTable.id.
    if (created && reply.data())
        editingTable.id = reply.data()->id;
    auto after = onTablePersistedSuccessfully(created);
    co_await fw::guarded(lifeToken(), std::move(after));
    co_return true;
}

// Deletes on the back end only. loadedTables and visibleTables still hold the table until the next
// fetchTables, so the caller has to reload or leave the page.
QCoro::Task<bool> ManageTablesBaseController::deleteTableFromServer(QString tableId)
{
    if (!ensureManageTablesPermission())
        co_return false;
    if (tableId.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Table id is required."));
        co_return false;
    }
    isBusy.set(true);
    auto removing = RestaurantTableApi::remove(tableId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(removing));
    isBusy.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    fw::toastSuccess(QStringLiteral("Table deleted successfully"));
    co_return true;
}

// Shows the refusal itself, so callers just return without adding a message of their own.
bool ManageTablesBaseController::ensureManageTablesPermission() const
{
    if (RoleBasedPermissions::hasMenuAllocation(kMenuId, m_business))
        return true;
    fw::toastError(kNotAllowed);
    return false;
}

QCoro::Task<void> ManageTablesBaseController::showTableQr(RestaurantTable table)
{
    // Without a QR presenter in the ports nothing opens and no message appears; a missing
    // permission is still reported, as it is checked first.
    if (!ensureManageTablesPermission() || !m_ports.qr)
        co_return;
    auto showing = m_ports.qr->showTableQrDialog(m_business.id, table.id, table.tableName);
    co_await fw::guarded(lifeToken(), std::move(showing));
}

// ---- merge mode ----

void ManageTablesBaseController::toggleMergeMode()
{
    // The test below reads the new value: leaving merge mode drops the selection, so entering it
    // again starts with nothing chosen.
    isMergeMode.set(!isMergeMode.value());
    if (!isMergeMode.value())
        mergeSelectedIds.set({});
}

void ManageTablesBaseController::toggleMergeSelection(const RestaurantTable& table)
{
    // A secondary table is ignored without a message. The table that leads a merged group gets
    // past this line and is refused further down by its group id, with a hint to split first.
    if (!isMergeMode.value() || table.isMergedSecondary())
        return;
    if (PosTableOccupancyUtil::isOccupied(table)) {
        fw::toastError(QStringLiteral("Occupied tables cannot be merged"));
        return;
    }
    if (!table.mergedGroupId.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Already merged — split first"));
        return;
    }
    // Works on a copy and sets it back as a whole, so the observable sees one change. Choosing a
    // table twice removes it: with "a" and "b" chosen, touching "a" leaves "b".
    QStringList ids = mergeSelectedIds.value();
    if (ids.contains(table.id))
        ids.removeAll(table.id);
    else
        ids << table.id;
    mergeSelectedIds.set(ids);
}

// Looks the ids up in the latest load, so the result follows the list's order and not the order of
// choosing. An id whose table is gone after a reload drops out, and the result can be shorter than
// mergeSelectedIds.
std::vector<RestaurantTable> ManageTablesBaseController::mergeSelectionTables() const
{
    std::vector<RestaurantTable> out;
    for (const RestaurantTable& t : loadedTables.value())
        if (mergeSelectedIds.value().contains(t.id))
            out.push_back(t);
    return out;
}

QCoro::Task<void> ManageTablesBaseController::onMergeButton()
{
    // With fewer than two chosen the button only toggles the mode: a single chosen table is
    // therefore deselected and merge mode ends.
    if (isMergeMode.value() && mergeSelectedIds.value().size() >= 2) {
        auto merging = confirmAndMergeSelected();
        co_await fw::guarded(lifeToken(), std::move(merging));
        co_return;
    }
    toggleMergeMode();
}

// Agrees without asking; an override that asks the user gets the number of tables to name in its
// question.
QCoro::Task<bool> ManageTablesBaseController::confirmMerge(int)
{
    co_return true;
}

QCoro::Task<void> ManageTablesBaseController::confirmAndMergeSelected()
{
    const std::vector<RestaurantTable> chosen = mergeSelectionTables();
    // Counted again on the tables actually found: if two ids were chosen and one table has since
    // left the list, one remains and the merge stops here.
    if (chosen.size() < 2) {
        fw::toastError(QStringLiteral("Select at least 2 tables to merge"));
        co_return;
    }
    // The same `chosen` tables are asked about and merged, even if the list reloads or the
    // selection changes while the question is open.
    auto asking = confirmMerge(int(chosen.size()));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    auto merging = mergeSelectedTables(chosen);
    // Mode and selection are cleared only after a successful merge; a refusal keeps them, so the
    // user can adjust the choice and try again.
    if (co_await fw::guarded(lifeToken(), std::move(merging))) {
        isMergeMode.set(false);
        mergeSelectedIds.set({});
    }
}

// ---- merge, split, transfer ----

// A change to several tables at once: busy while the request runs and the list reloads after it,
// so the tables never show the state from before the change; a refusal says why and reloads
// nothing.
template <class MakeRequest>
QCoro::Task<bool> ManageTablesBaseController::changeThenReload(MakeRequest makeRequest, QString doneText)
{
    isBusy.set(true);
    auto changing = makeRequest();
    const auto reply = co_await fw::guarded(lifeToken(), std::move(changing));
    if (reply.isFailure()) {
        isBusy.set(false);
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    fw::toastSuccess(doneText);
    // isBusy stays set through this reload and is cleared only after it.
    auto reloading = fetchTables();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    isBusy.set(false);
    // True means the back end accepted the change. fetchTables returns no result, so a failed
    // reload shows its own message but doesn't turn this into false.
    co_return true;
}

QCoro::Task<bool> ManageTablesBaseController::mergeSelectedTables(std::vector<RestaurantTable> tables)
{
    if (!ensureManageTablesPermission())
        co_return false;
    // Checked before anything is sent, so a selection that can't be joined costs no request and no
    // reload.
    if (!RestaurantTableFloorUtil::canMergeSelection(tables)) {
        fw::toastError(RestaurantTableFloorUtil::kMergeRefusedMessage);
        co_return false;
    }
    QStringList ids;
    for (const RestaurantTable& t : tables)
        ids << t.id;
    // The lambda refers to `ids` in this coroutine's frame. That holds because the task is awaited
    // right below, so the frame outlives the request; the split, transfer and layout calls depend
    // on the same thing.
    auto merging = changeThenReload([&] { return RestaurantTableApi::mergeTables(m_business.id, ids); },
                                    QStringLiteral("Tables merged successfully"));
    co_return co_await std::move(merging);
}

QCoro::Task<bool> ManageTablesBaseController::splitMergedTable(RestaurantTable primary)
{
    if (!ensureManageTablesPermission())
        co_return false;
    // Uses the table as the caller passed it, not a fresh read, so its occupancy is as recent as
    // the load it came from.
    if (!RestaurantTableFloorUtil::canSplit(primary)) {
        fw::toastError(QStringLiteral("This merged group cannot be split while occupied."));
        co_return false;
    }
    auto splitting = changeThenReload(
        [&] { return RestaurantTableApi::splitMergedGroup(m_business.id, primary.mergedGroupId, primary.id); },
        QStringLiteral("Merged tables split successfully"));
    co_return co_await std::move(splitting);
}

QCoro::Task<std::optional<RestaurantTable>>
ManageTablesBaseController::pickTransferTarget(std::vector<RestaurantTable> candidates, QString title, QString emptyText,
                                               std::function<kit::ChoiceRow(const RestaurantTable&)> row)
{
    // The loader below keeps its own share of the list, so it can hand out the candidates whenever
    // the picker calls it.
    auto shared = std::make_shared<std::vector<RestaurantTable>>(std::move(candidates));
    kit::Pick<RestaurantTable> p;
    p.setup.title = std::move(title);
    p.setup.name = QStringLiteral("transferOrderPicker");
    p.setup.selectText = QStringLiteral("Transfer");
    if (!emptyText.isEmpty())
        p.setup.emptyText = std::move(emptyText);
    // `candidates` has been moved from by now, so its first table is read through `shared`.
    p.setup.preselected = QStringList{shared->front().id};
    p.load = [shared](QString, QString, QString*) -> QCoro::Task<std::optional<std::vector<RestaurantTable>>> {
        // A copy: the picker may load again, and QCoro's co_return moves from an lvalue.
        co_return std::optional<std::vector<RestaurantTable>>(*shared);
    };
    p.row = std::move(row);
    auto picking = kit::pick(m_ports.navigator, std::move(p));
    const auto picked = co_await fw::guarded(lifeToken(), std::move(picking));
    // Closing the picker and confirming with nothing chosen end the same way, with no target.
    if (!picked || picked->empty())
        co_return std::nullopt;
    co_return picked->front().value;
}

QCoro::Task<bool> ManageTablesBaseController::transferOrderToTable(RestaurantTable source, RestaurantTable target)
{
    if (!ensureManageTablesPermission())
        co_return false;
    // The order is taken from the source table as passed in; an id made only of spaces counts as
    // no order, and nothing is sent.
    const QString orderId = source.currentPosOrderId.trimmed();
    if (orderId.isEmpty()) {
        fw::toastError(QStringLiteral("No active order on this table."));
        co_return false;
    }
    auto moving = changeThenReload(
        [&] { return RestaurantTableApi::transferOrder(m_business.id, source.id, int(source.guestCount), orderId, target.id); },
        QStringLiteral("Order moved to ") + target.tableName);
    co_return co_await std::move(moving);
}

std::vector<RestaurantTable> ManageTablesBaseController::transferCandidates(const RestaurantTable& source,
                                                                            const std::vector<RestaurantTable>& from)
{
    // The order of `from` is kept. When the result goes to pickTransferTarget, the first table
    // that remains is the one chosen at the start; the result can be empty, which that method must
    // not be given.
    std::vector<RestaurantTable> out;
    for (const RestaurantTable& t : from) {
        // Other floors, reserved, inactive and under-maintenance tables stay offered: the back
        // end has the last word on where an order may go.
        if (t.id == source.id || PosTableOccupancyUtil::isOccupied(t) || t.isMergedSecondary())
            continue;
        out.push_back(t);
    }
    return out;
}

QCoro::Task<void> ManageTablesBaseController::refreshOccupiedTableSplitProgress()
{
    QStringList orderIds;
    for (const RestaurantTable& t : loadedTables.value()) {
        const QString id = t.currentPosOrderId.trimmed();
        // Only occupied tables with a real order are asked about; an id that starts with the hold
        // prefix is left out of the batch.
        if (PosTableOccupancyUtil::isOccupied(t) && !id.isEmpty() && !id.startsWith(PosTableOccupancyUtil::kHoldPrefix))
            orderIds << id;
    }
    if (orderIds.isEmpty()) {
        // With no order to ask about, the map is emptied without a request, so progress from an
        // earlier load doesn't linger.
        splitProgressByTableId.set({});
        co_return;
    }
    auto asking = PosOrderApi::splitProgressBatch(m_business.id, orderIds);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(asking));
    // A failure is silent and keeps the previous progress, since the table list itself is still
    // usable without it.
    if (reply.isFailure() || !reply.data())
        co_return;
    QMap<QString, QString> byTable;
    // The tables are read again after the await because the list may have been reloaded meanwhile.
    // The reply is keyed by order id and the map by table id: text for order "A7" is stored under
    // the table that holds "A7" now, and a table without text gets no entry.
    for (const RestaurantTable& t : loadedTables.value()) {
        const QString text = reply.data()->value(t.currentPosOrderId.trimmed());
        if (!text.isEmpty())
            byTable.insert(t.id, text);
    }
    splitProgressByTableId.set(byTable);
}

QString ManageTablesBaseController::splitProgressForTable(const RestaurantTable& table) const
{
    // A table with no entry gives an empty string.
    return splitProgressByTableId.value().value(table.id);
}

QCoro::Task<bool> ManageTablesBaseController::saveFloorLayout(int64_t floorNumber, std::vector<RestaurantTable> tables)
{
    if (!ensureManageTablesPermission())
        co_return false;
    boost::json::array objects;
    // Every table passed in is sent under the one floor number without comparing it with the
    // table's own floorNumber, so the caller has to pass only that floor's tables.
    for (const RestaurantTable& t : tables) {
        boost::json::object o;
        o["id"] = t.id.toStdString();
        // A table that was never placed sends no "coordinates" key at all, which keeps it distinct
        // from one placed at 0, 0; the layout is sent either way.
        if (t.coordinates)
            o["coordinates"] = boost::json::object{{"x", t.coordinates->x}, {"y", t.coordinates->y}};
        o["layout"] = t.layout.toMap();
        objects.emplace_back(std::move(o));
    }
    auto saving = changeThenReload(
        [&] { return RestaurantTableApi::bulkUpdateFloorLayout(m_business.id, int(floorNumber), jsonio::JsonList(objects)); },
        QStringLiteral("Floor layout saved"));
    co_return co_await std::move(saving);
}
