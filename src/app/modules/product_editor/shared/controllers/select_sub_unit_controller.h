// The unit picker: the configured units as tabs ("All" first), their sub-units as rows, a search
// on the sub-unit's own name. A product stores the sub-unit's id as its unit code, so the picker
// answers with the unit and the sub-unit together. The rows, the tabs and the search live here;
// the kit's picker shows them and keeps the mark.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/unit.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

struct UnitSubUnitPair {
    Unit unit;
    SubUnit subUnit;
};

class SelectSubUnitController {
public:
    using Choice = std::pair<Unit, SubUnit>;

    // `units` as the configuration lists them (available ones, in their order); the current
    // choice, empty texts when there is none.
    SelectSubUnitController(std::vector<Unit> units, QString unitId, QString subUnitId);

    const std::vector<Unit>& units() const { return m_units; }
    // Tab 0 is "All"; tab n is the n-th unit. The picker opens on the current unit's tab, on
    // "All" when no listed unit has its id.
    int startTab() const { return m_startTab; }
    // The rows of `tab`, kept to the sub-units whose name holds `query` (trimmed, lower-cased) as
    // one piece; the unit's name is not searched.
    std::vector<UnitSubUnitPair> displayList(int tab, const QString& query) const;
    // A pair's key in the picker: the same sub-unit under two units is two rows.
    static QString keyOf(const QString& unitId, const QString& subUnitId);
    // The picker: "Choose Unit", the tabs, "Search sub-units", the current pair marked. A tab
    // switch drops the mark and keeps the search.
    kit::Pick<UnitSubUnitPair> pick() const;

private:
    std::vector<Unit> m_units;
    QString m_unitId;
    QString m_subUnitId;
    int m_startTab = 0;
};
