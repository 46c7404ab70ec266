// The unit picker: the configured units as tabs ("All" first), their sub-units as rows, a search
// on the sub-unit's own name. A product stores the sub-unit's id as its unit code, so the picker
// answers with the unit and the sub-unit together.
#pragma once

#include "app/models/unit.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct UnitSubUnitPair {
    Unit unit;
    SubUnit subUnit;
};

class SelectSubUnitController : public fw::Controller {
public:
    using Choice = std::pair<Unit, SubUnit>;
    using Close = std::function<void(std::optional<Choice>)>;

    // `units` as the configuration lists them (available ones, in their order); the current
    // choice, empty texts when there is none.
    SelectSubUnitController(std::vector<Unit> units, QString unitId, QString subUnitId);

    Close close;
    const std::vector<Unit>& units() const { return m_units; }
    fw::Rx<int> selectedTabIndex{0};
    fw::Rx<QString> selectedUnitId;
    fw::Rx<QString> selectedSubUnitId;
    fw::Rx<QString> searchQuery;

    bool isAllTab() const { return selectedTabIndex.value() == 0; }
    // Tab 0 is "All"; tab n is the n-th unit. A switch drops the marked row.
    void onTabTap(int index);
    void onDisplayItemTap(const UnitSubUnitPair& pair);
    bool isMarked(const UnitSubUnitPair& pair) const;
    // The rows of the tab, kept to the sub-units whose name holds the search text as one piece.
    std::vector<UnitSubUnitPair> displayList() const;
    // Closes with the marked pair, or refuses with "Please select an option and then proceed".
    void handSelection();
    void cancel();

private:
    std::vector<Unit> m_units;
};
