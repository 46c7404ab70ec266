#include "app/modules/product_editor/shared/controllers/select_sub_unit_controller.h"

#include <memory>

SelectSubUnitController::SelectSubUnitController(std::vector<Unit> units, QString unitId, QString subUnitId)
    : m_units(std::move(units)),
      m_unitId(std::move(unitId)),
      m_subUnitId(std::move(subUnitId))
{
    for (size_t i = 0; i < m_units.size(); ++i) {
        if (!m_unitId.isEmpty() && m_units[i].id == m_unitId) {
            m_startTab = int(i) + 1;
            break;
        }
    }
}

QString SelectSubUnitController::keyOf(const QString& unitId, const QString& subUnitId)
{
    // Ids of the configuration carry no line break, so the pair's key names one pair only.
    return unitId + QLatin1Char('\n') + subUnitId;
}

std::vector<UnitSubUnitPair> SelectSubUnitController::displayList(int tab, const QString& query) const
{
    std::vector<UnitSubUnitPair> rows;
    auto addUnit = [&rows](const Unit& unit) {
        for (const SubUnit& s : unit.subUnits)
            rows.push_back({unit, s});
    };
    if (tab == 0) {
        for (const Unit& u : m_units)
            addUnit(u);
    } else if (tab >= 1 && tab <= int(m_units.size())) {
        addUnit(m_units[size_t(tab - 1)]);
    }
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return rows;
    std::vector<UnitSubUnitPair> kept;
    for (auto& row : rows)
        if (row.subUnit.name.toLower().contains(q))
            kept.push_back(std::move(row));
    return kept;
}

kit::Pick<UnitSubUnitPair> SelectSubUnitController::pick() const
{
    kit::Pick<UnitSubUnitPair> p;
    p.setup.title = QStringLiteral("Choose Unit");
    p.setup.name = QStringLiteral("subUnitPicker");
    p.setup.tabs.push_back({QStringLiteral("0"), QStringLiteral("All")});
    for (size_t i = 0; i < m_units.size(); ++i)
        p.setup.tabs.push_back({QString::number(i + 1), m_units[i].name});
    p.setup.startTab = QString::number(m_startTab);
    p.setup.tabKeepsSearch = true;
    p.setup.tabDropsChoice = true;
    // The units come from the synced configuration once; nothing to load again while it is open.
    p.setup.refresh = false;
    p.setup.searchUnderTabs = true;
    p.setup.selectIcon = MaterialIcon::checklist;
    p.setup.searchHint = QStringLiteral("Search sub-units");
    if (!m_unitId.isEmpty() && !m_subUnitId.isEmpty())
        p.setup.preselected = {keyOf(m_unitId, m_subUnitId)};
    // The search is the sub-unit's name alone; the row's subtitle (the unit's name) is not searched.
    p.setup.matches = [](const kit::ChoiceRow& row, const QString& query) {
        const QString q = query.trimmed().toLower();
        return q.isEmpty() || row.title.toLower().contains(q);
    };
    const SelectSubUnitController self = *this;
    // The rows of a load are drawn right after it, so they know the tab they were loaded for: only
    // "All" names each sub-unit's unit below it.
    auto loadedTab = std::make_shared<int>(m_startTab);
    p.load = [self, loadedTab](QString, QString tab, QString*) -> QCoro::Task<std::optional<std::vector<UnitSubUnitPair>>> {
        *loadedTab = tab.toInt();
        std::optional<std::vector<UnitSubUnitPair>> rows = self.displayList(*loadedTab, QString());
        co_return rows;
    };
    p.row = [loadedTab](const UnitSubUnitPair& pair) {
        kit::ChoiceRow row;
        row.key = keyOf(pair.unit.id, pair.subUnit.id);
        row.title = pair.subUnit.name;
        if (*loadedTab == 0)
            row.subtitle = pair.unit.name;
        return row;
    };
    return p;
}
