/*
 * Edits units and their sub-units in a working copy, `units`, kept beside `m_loaded`, the same
 * tree as it stood after loading. loadAllUnitsData runs first, since comparing the two decides
 * whether flushUnitsToConfig and validateUnits do anything. The editing methods find an entry by
 * id or index, leave everything alone when there is none, and change it in place. Structural
 * changes and new ids redraw and mark the editor changed, other fields only mark it, and opening a
 * row only redraws.
 */
#include "app/modules/web/admin/manage_app_config/mixins/app_config_units_mixin.h"

#include "app/base/json/json_read.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_host.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace {

// A new id trimmed, refused when blank, unchanged or taken by another entry of `siblings`.
std::optional<QString> acceptedId(const jsonio::Array& siblings, const QString& current, const jsonio::Value& value)
{
    const QString id = value.is_string() ? jsonio::toQString(value.get_string()).trimmed() : QString();
    // Blank and unchanged ids are refused silently; the second test also keeps the entry from
    // clashing with itself in the loop below.
    if (id.isEmpty() || id == current)
        return std::nullopt;
    for (const jsonio::Value& v : siblings)
        if (const auto* entry = v.if_object(); entry && app_config_lists::textOf(*entry, "id") == id) {
            fw::toastError(QStringLiteral("The id \"%1\" is already used in this list.").arg(id));
            return std::nullopt;
        }
    return id;
}

jsonio::Array& subUnitsOf(jsonio::Object& unit)
{
    return app_config_lists::childList(unit, "subUnits");
}

// Sets one field of a unit or sub-unit as the panel sent it. A new id is taken only when
// acceptedId takes it; the row's open state (in `open`, when given) moves to the new id and the
// list is drawn again, as rows are found by their ids.
void setListedField(ManageAppConfigHost& host, const jsonio::Array& siblings, jsonio::Object& entry, const QString& entryId,
                    const QString& field, const jsonio::Value& value, std::map<QString, bool>* open = nullptr)
{
    if (field == QLatin1String("id")) {
        const auto id = acceptedId(siblings, entryId, value);
        if (!id)
            return;
        if (open)
            if (const auto row = open->find(entryId); row != open->end()) {
                // Read before the erase, which invalidates `row`. A unit with no recorded state
                // has nothing to move.
                const bool expanded = row->second;
                open->erase(row);
                (*open)[*id] = expanded;
            }
        app_config_lists::setText(entry, "id", *id);
        host.rebuild();
        host.markDirty();
        return;
    }
    // No redraw here, unlike for an id: rows are still found by the same id.
    if (app_config_lists::setEntryField(entry, field, value))
        host.markDirty();
}

} // namespace

AppConfigUnitsMixin::AppConfigUnitsMixin(ManageAppConfigHost& host) : m_host(host) {}

void AppConfigUnitsMixin::loadAllUnitsData()
{
    isUnitsLoading.set(true);
    jsonio::Array loaded;
    for (const jsonio::Value& stored : m_host.config.appUnits.get()) {
        jsonio::Object unit = app_config_lists::normalisedEntry(stored);
        jsonio::Array subs;
        if (const auto* storedSubs = unit.if_contains("subUnits"); storedSubs && storedSubs->is_array())
            for (const jsonio::Value& sub : storedSubs->get_array())
                subs.push_back(app_config_lists::normalisedEntry(sub));
        // Replaced only after the loop has read the stored sub-units, which live inside `unit`. A
        // missing or non-array value becomes an empty list.
        unit["subUnits"] = std::move(subs);
        loaded.push_back(std::move(unit));
    }
    app_config_lists::sortByShowOrder(loaded);
    // Copied after normalising and sorting, so neither counts as a change made by the
    // administrator.
    m_loaded = loaded;
    units = std::move(loaded);
    isUnitsLoading.set(false);
}

// Compares whole values, so an edit that is typed back to its old value counts as no change, while
// a different order of entries does count.
bool AppConfigUnitsMixin::unitsChanged() const
{
    return units != m_loaded;
}

void AppConfigUnitsMixin::flushUnitsToConfig()
{
    if (!unitsChanged())
        return;
    // Sorting waits until the save, so rows do not jump while their order numbers are being typed.
    app_config_lists::sortByShowOrder(units);
    for (jsonio::Value& v : units)
        if (auto* unit = v.if_object())
            app_config_lists::sortByShowOrder(subUnitsOf(*unit));
    m_host.config.appUnits = jsonio::JsonList(units);
}

// Stored entries that lack a name or key are reported only once something in the list differs from
// what was loaded.
QStringList AppConfigUnitsMixin::validateUnits() const
{
    if (!unitsChanged())
        return {};
    return app_config_lists::missingNamesAndKeys(units, QStringLiteral("Unit"), "subUnits", QStringLiteral("Sub Unit"));
}

// Forgets only which rows are open; `units` and `m_loaded` stay as they are.
void AppConfigUnitsMixin::disposeUnitsEditor()
{
    expandedUnits.clear();
}

// The pointer leads into `units`, so adding or removing a unit invalidates it. Null when no unit
// has the id.
jsonio::Object* AppConfigUnitsMixin::unitById(const QString& id)
{
    return app_config_lists::entryById(units, id);
}

void AppConfigUnitsMixin::addUnit()
{
    // The new entry is given the count before it is added: 3 with three units present.
    jsonio::Object unit = app_config_lists::newEntry(int64_t(units.size()));
    unit["subUnits"] = jsonio::Array();
    units.push_back(std::move(unit));
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigUnitsMixin::deleteUnit(int index)
{
    if (!app_config_lists::removeAndRenumber(units, index, &expandedUnits))
        return;
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigUnitsMixin::updateUnitField(const QString& unitId, const QString& field, const jsonio::Value& value)
{
    jsonio::Object* unit = unitById(unitId);
    if (!unit)
        return;
    setListedField(m_host, units, *unit, unitId, field, value, &expandedUnits);
}

void AppConfigUnitsMixin::toggleUnitExpansion(const QString& unitId)
{
    // An unknown id must not leave an entry in the map of open rows.
    if (!unitById(unitId))
        return;
    expandedUnits[unitId] = !isUnitExpanded(unitId);
    m_host.rebuild();
}

bool AppConfigUnitsMixin::isUnitExpanded(const QString& unitId) const
{
    return app_config_lists::isOpen(expandedUnits, unitId);
}

void AppConfigUnitsMixin::addSubUnit(const QString& unitId)
{
    jsonio::Object* unit = unitById(unitId);
    if (!unit)
        return;
    jsonio::Array& subs = subUnitsOf(*unit);
    subs.push_back(app_config_lists::newEntry(int64_t(subs.size())));
    // Opens the unit so that its new sub-unit is visible after the redraw.
    expandedUnits[unitId] = true;
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigUnitsMixin::deleteSubUnit(const QString& unitId, int index)
{
    jsonio::Object* unit = unitById(unitId);
    if (!unit)
        return;
    jsonio::Array& subs = subUnitsOf(*unit);
    // Sub-units have no open state, so no map is passed. A refused index changes nothing.
    if (!app_config_lists::removeAndRenumber(subs, index))
        return;
    m_host.rebuild();
    m_host.markDirty();
}

void AppConfigUnitsMixin::updateSubUnitField(const QString& unitId, const QString& subUnitId, const QString& field,
                                             const jsonio::Value& value)
{
    jsonio::Object* unit = unitById(unitId);
    if (!unit)
        return;
    // Ids are compared within this one unit, so sub-units of two different units may share an id.
    jsonio::Array& subs = subUnitsOf(*unit);
    jsonio::Object* sub = app_config_lists::entryById(subs, subUnitId);
    if (!sub)
        return;
    setListedField(m_host, subs, *sub, subUnitId, field, value);
}
