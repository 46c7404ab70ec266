#include "app/modules/product_editor/shared/controllers/select_sub_unit_controller.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"

SelectSubUnitController::SelectSubUnitController(std::vector<Unit> units, QString unitId, QString subUnitId)
    : m_units(std::move(units))
{
    selectedUnitId.set(unitId);
    selectedSubUnitId.set(subUnitId);
    // Open on the current unit's tab; "All" when no listed unit has the id.
    for (size_t i = 0; i < m_units.size(); ++i) {
        if (!unitId.isEmpty() && m_units[i].id == unitId) {
            selectedTabIndex.set(int(i) + 1);
            break;
        }
    }
}

void SelectSubUnitController::onTabTap(int index)
{
    selectedTabIndex.set(index);
    selectedUnitId.set(index >= 1 && index <= int(m_units.size()) ? m_units[size_t(index - 1)].id : QString());
    selectedSubUnitId.set({});
}

void SelectSubUnitController::onDisplayItemTap(const UnitSubUnitPair& pair)
{
    selectedUnitId.set(pair.unit.id);
    selectedSubUnitId.set(pair.subUnit.id);
}

bool SelectSubUnitController::isMarked(const UnitSubUnitPair& pair) const
{
    return selectedUnitId.value() == pair.unit.id && selectedSubUnitId.value() == pair.subUnit.id;
}

std::vector<UnitSubUnitPair> SelectSubUnitController::displayList() const
{
    std::vector<UnitSubUnitPair> rows;
    const int tab = selectedTabIndex.value();
    auto addUnit = [&rows](const Unit& unit) {
        for (const SubUnit& s : unit.subUnits)
            rows.push_back({unit, s});
    };
    if (tab == 0) {
        for (const Unit& u : m_units)
            addUnit(u);
    } else if (tab <= int(m_units.size())) {
        addUnit(m_units[size_t(tab - 1)]);
    }
    const QString q = searchQuery.value().trimmed().toLower();
    if (q.isEmpty())
        return rows;
    std::vector<UnitSubUnitPair> kept;
    for (auto& row : rows)
        if (row.subUnit.name.toLower().contains(q))
            kept.push_back(std::move(row));
    return kept;
}

void SelectSubUnitController::handSelection()
{
    const QString unitId = selectedUnitId.value();
    const QString subUnitId = selectedSubUnitId.value();
    if (!unitId.isEmpty() && !subUnitId.isEmpty()) {
        for (const Unit& u : m_units) {
            if (u.id != unitId)
                continue;
            for (const SubUnit& s : u.subUnits) {
                if (s.id == subUnitId) {
                    if (close)
                        close(Choice{u, s});
                    return;
                }
            }
            break;
        }
    }
    SnackBarHelper::error(QStringLiteral("Please select an option and then proceed"));
}

void SelectSubUnitController::cancel()
{
    if (close)
        close(std::nullopt);
}
