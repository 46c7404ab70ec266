/*
 * Keeps one entry per filter group in maps keyed by group id: the chosen radio, the ticked boxes,
 * the open state and the search text. The constructor seeds an entry for each built-in group, and
 * the methods that change choices treat a missing key as an unknown group and do nothing.
 * initializeWithCurrentState loads the applied ids and takes the backup, the taps then change only
 * the live maps, and revertToBackup copies the backup over them again.
 */
#include "app/modules/storefront/shared/controllers/filters_sidebar_controller.h"

namespace {

const QString kFiltersCategoryPrefix = QStringLiteral("FILTER_CATE_");
// Carries the prefix above, so it can be held as a ticked box, but allSelectedCheckboxes leaves it
// out of what it hands over.
const QString kFiltersCategoryAll = QStringLiteral("FILTER_CATE_all");

} // namespace

std::vector<FilterGroup> FiltersSidebarController::builtInGroups()
{
    // Leaves type, expandCollapse and showSearch at their defaults, so these groups take one
    // choice, can be folded and have no search field.
    const auto group = [](const char* id, const char* label, std::vector<FilterOption> options) {
        FilterGroup g;
        g.id = QString::fromLatin1(id);
        g.label = QString::fromLatin1(label);
        g.options = std::move(options);
        return g;
    };
    const auto o = [](const char* id, const char* label) {
        return FilterOption{QString::fromLatin1(id), QString::fromLatin1(label)};
    };
    // Option ids must keep their ID_SORT_, ID_DELIVERY_ or ID_RATING_ start:
    // initializeWithCurrentState finds the group of an applied id by that prefix alone.
    return {group("ID_SORT", "Sort",
                  {o("ID_SORT_RECOMMENDED", "Recommended"), o("ID_SORT_QUICK_DELIVERY", "Quick Delivery"),
                   o("ID_SORT_TOP_RATED", "Top Rated"), o("ID_SORT_DELIVERY_CHARGES", "Delivery Charges")}),
            group("ID_DELIVERY_TIME", "Delivery Time",
                  {o("ID_DELIVERY_RECOMMENDED", "Recommended"), o("ID_DELIVERY_TIME_20MINUTES", "20 minutes or less"),
                   o("ID_DELIVERY_TIME_30MINUTES", "30 minutes or less"), o("ID_DELIVERY_TIME_40MINUTES", "40 minutes or less")}),
            group("ID_RATING", "Star Rating",
                  {o("ID_RATING_RECOMMENDED", "Recommended"), o("ID_RATING_3POINT5PLUS", "3.5+"),
                   o("ID_RATING_4POINT0PLUS", "4.0+"), o("ID_RATING_4POINT5PLUS", "4.5+")})};
}

FiltersSidebarController::FiltersSidebarController() : m_groups(builtInGroups())
{
    // Radio and checkbox entries are both made whatever the group's type, so later code can look a
    // group up in either map without asking for its type.
    for (const FilterGroup& g : m_groups) {
        m_expanded[g.id] = true;
        m_radios[g.id] = QString();
        m_checkboxes[g.id] = QStringList();
        m_searches[g.id] = QString();
    }
}

QString FiltersSidebarController::selectedRadio(const QString& groupId) const
{
    const auto at = m_radios.find(groupId);
    return at == m_radios.end() ? QString() : at->second;
}

bool FiltersSidebarController::isExpanded(const QString& groupId) const
{
    const auto at = m_expanded.find(groupId);
    // A group without an entry counts as open.
    return at == m_expanded.end() || at->second;
}

QString FiltersSidebarController::searchQuery(const QString& groupId) const
{
    const auto at = m_searches.find(groupId);
    return at == m_searches.end() ? QString() : at->second;
}

void FiltersSidebarController::initializeWithCurrentState(const QStringList& currentOptionIds,
                                                          const QStringList& currentCategoryIds)
{
    // Emptied first, so a group that none of the given ids belongs to ends without a choice
    // instead of keeping an older one.
    clearAllAppliedFilters();
    // The delivery prefix is shorter than its group id because ID_DELIVERY_RECOMMENDED has no TIME
    // in it; both it and ID_DELIVERY_TIME_20MINUTES land in ID_DELIVERY_TIME.
    const std::pair<const char*, const char*> kPrefixes[] = {
        {"ID_SORT_", "ID_SORT"}, {"ID_DELIVERY_", "ID_DELIVERY_TIME"}, {"ID_RATING_", "ID_RATING"}};
    for (const QString& id : currentOptionIds)
        for (const auto& [prefix, group] : kPrefixes)
            if (id.startsWith(QLatin1String(prefix))) {
                // Kept even when no option of the group carries it: it is handed back as it came.
                m_radios[QString::fromLatin1(group)] = id;
                break;
            }
    const QString categories = QStringLiteral("ID_CATEGORIES");
    // Checked before the map is indexed, since operator[] would create the group; category ids are
    // taken only when such a group exists.
    if (m_checkboxes.count(categories))
        for (const QString& id : currentCategoryIds)
            if (id.startsWith(kFiltersCategoryPrefix) && !m_checkboxes[categories].contains(id))
                m_checkboxes[categories] << id;
    // Taken once both kinds of choice are loaded, so a revert returns to exactly this state.
    m_radioBackup = m_radios;
    m_checkboxBackup = m_checkboxes;
}

void FiltersSidebarController::revertToBackup()
{
    for (auto& [group, value] : m_radios) {
        // A group the backup does not hold, as before the first initializeWithCurrentState, is
        // emptied.
        const auto at = m_radioBackup.find(group);
        value = at == m_radioBackup.end() ? QString() : at->second;
    }
    for (auto& [group, value] : m_checkboxes) {
        const auto at = m_checkboxBackup.find(group);
        value = at == m_checkboxBackup.end() ? QStringList() : at->second;
    }
}

void FiltersSidebarController::clearAllAppliedFilters()
{
    // Values are emptied but the keys stay, as chooseRadio and toggleCheckbox refuse a group
    // without a key. The backup is untouched, so a revert can still undo the clearing.
    for (auto& [group, value] : m_radios)
        value.clear();
    for (auto& [group, value] : m_checkboxes)
        value.clear();
}

bool FiltersSidebarController::hasActiveFilters() const
{
    for (const auto& [group, value] : m_radios)
        if (!value.isEmpty())
            return true;
    for (const auto& [group, value] : m_checkboxes)
        if (!value.isEmpty())
            return true;
    return false;
}

QStringList FiltersSidebarController::allSelectedRadios() const
{
    QStringList out;
    // Walks the groups, not the map, which is sorted by id and would put ID_DELIVERY_TIME before
    // ID_SORT.
    for (const FilterGroup& g : m_groups) {
        const QString chosen = selectedRadio(g.id);
        if (!chosen.isEmpty() && !out.contains(chosen))
            out << chosen;
    }
    return out;
}

QStringList FiltersSidebarController::allSelectedCheckboxes() const
{
    QStringList out;
    for (const FilterGroup& g : m_groups) {
        const auto at = m_checkboxes.find(g.id);
        if (at == m_checkboxes.end())
            continue;
        for (const QString& id : at->second)
            if (id != kFiltersCategoryAll && !out.contains(id))
                out << id;
    }
    return out;
}

bool FiltersSidebarController::chooseRadio(const QString& groupId, const QString& optionId)
{
    const auto at = m_radios.find(groupId);
    if (at == m_radios.end() || at->second == optionId)
        return false;
    at->second = optionId;
    return true;
}

void FiltersSidebarController::toggleCheckbox(const QString& groupId, const QString& optionId)
{
    const auto at = m_checkboxes.find(groupId);
    if (at == m_checkboxes.end())
        return;
    // removeOne tells whether the id was there: a ticked box is unticked, and one not found is
    // added at the end.
    if (!at->second.removeOne(optionId))
        at->second << optionId;
}

void FiltersSidebarController::toggleExpanded(const QString& groupId)
{
    for (const FilterGroup& g : m_groups)
        if (g.id == groupId && g.expandCollapse)
            m_expanded[groupId] = !isExpanded(groupId);
}

void FiltersSidebarController::setSearchQuery(const QString& groupId, const QString& text)
{
    if (m_searches.count(groupId))
        m_searches[groupId] = text;
}

std::vector<FilterOption> FiltersSidebarController::shownOptions(const FilterGroup& group) const
{
    if (group.type != QLatin1String("radio") && group.type != QLatin1String("checkBox"))
        return {};
    // Text kept for a group without a search field is ignored. Both sides are lower-cased, so
    // "MIN" finds "20 minutes or less"; an empty query lets every option through.
    const QString query = group.showSearch ? searchQuery(group.id).toLower() : QString();
    std::vector<FilterOption> out;
    for (const FilterOption& o : group.options)
        if (query.isEmpty() || o.label.toLower().contains(query))
            out.push_back(o);
    return out;
}
