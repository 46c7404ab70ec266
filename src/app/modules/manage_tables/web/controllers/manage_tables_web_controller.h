// The desktop table screen's controller: the tables by floor as cards or as a floor plan, the floor being laid out and its
// unsaved moves, and the form beside the list that adds a table or edits the one opened, with Save, Update and Delete.
#pragma once

#include "app/modules/manage_tables/shared/controllers/manage_tables_base_controller.h"

#include <QtCore/QSet>

enum class ManageTablesViewMode { grid, floorPlan };

struct ManageTablesFloorGroup {
    int64_t floorNumber = 1;
    std::vector<RestaurantTable> tables;
};

class ManageTablesWebController : public ManageTablesBaseController {
public:
    ManageTablesWebController(Ports ports, Business business);

    fw::Rx<bool> isRightPanelOpen{false};
    fw::Rx<bool> isCreateMode{true};
    fw::Rx<ManageTablesViewMode> viewMode{ManageTablesViewMode::grid};
    fw::Rx<bool> isSaving{false};
    fw::Rx<bool> isDeleting{false};
    fw::Rx<int64_t> activeFloorNumber{1};
    // The floors with moves not saved yet.
    fw::Rx<QSet<int64_t>> dirtyFloors;
    // The id of the table open in the form (empty in create mode).
    fw::Rx<QString> editingId;

    bool isFloorLayoutDirty() const { return !dirtyFloors.value().isEmpty(); }

    // Floors ascending, each floor's tables by name; tables without a place get theirs here.
    static std::vector<ManageTablesFloorGroup> groupByFloor(std::vector<RestaurantTable> tables);
    std::vector<ManageTablesFloorGroup> floorGroups() const;
    std::vector<RestaurantTable> tablesForActiveFloorLayout() const;

    void createTable();
    void clearTableData();
    void dismissRightPanelForNarrowLayout();
    QCoro::Task<void> updateTable(RestaurantTable table);
    QCoro::Task<void> onTableCardTapped(RestaurantTable table);
    void setViewMode(ManageTablesViewMode mode);
    void setActiveFloor(int64_t floor);
    QCoro::Task<bool> saveTable();
    QCoro::Task<void> deleteTable(RestaurantTable table);

    QCoro::Task<void> confirmAndSplit(RestaurantTable primary);
    QCoro::Task<void> promptTransferOrder(RestaurantTable source);

    // The floor plan.
    void onTableMovedOnCanvas(const QString& tableId, double x, double y);
    QCoro::Task<void> saveActiveFloorLayout();
    const RestaurantTable* tableById(const QString& id) const;

protected:
    void onReady() override;
    void onTablesListUpdated() override;
    QCoro::Task<void> onTablePersistedSuccessfully(bool created) override;

private:
    void resetFooterButtonState();
};
