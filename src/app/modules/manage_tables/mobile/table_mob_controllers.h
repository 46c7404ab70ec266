// The phone's table screens: the list (search, pages of ten, merge mode, refresh, add), one
// table's detail (its QR code, edit, delete, moving its order, splitting its group, collecting a
// split bill) and the form that adds or edits a table. Each screen that changes a table answers
// {"result": true}, on which the screen that opened it loads its tables again.
#pragma once

#include "app/modules/manage_tables/shared/controllers/manage_tables_base_controller.h"
#include "framework/route_context.h"

class PosSplitBillSheets;

namespace table_mob {
// {"result": true}
std::any savedResult();
// {"result": true, "table": the saved table}
std::any savedResult(const RestaurantTable& table);
bool isSaved(const std::any& result);
} // namespace table_mob

class ManageTablesMobController : public ManageTablesBaseController {
public:
    ManageTablesMobController(Ports ports, Business business);

    fw::Rx<int> pageIndex{0};
    fw::Rx<int> rowsPerPage{10};

    // The page of the visible tables shown now.
    std::vector<RestaurantTable> pageRows() const;
    int pageCount() const;
    void setPage(int page);
    // Another number of cards a page starts again at the first page.
    void setRowsPerPage(int rows);
    void onSearch(const QString& text);

    QCoro::Task<void> navigateToTableDetail(RestaurantTable table);
    QCoro::Task<void> navigateToAddNewTable();

protected:
    void onReady() override;
    void onTablesListUpdated() override;
    QCoro::Task<bool> confirmMerge(int count) override;

private:
    // Opens the table page `route`; the list reloads only when that page saved something.
    QCoro::Task<void> openThenReload(QString route, fw::ArgMap args);
};

class TableDetailMobController : public ManageTablesBaseController {
public:
    TableDetailMobController(Ports ports, Business business, RestaurantTable table,
                             std::shared_ptr<PosSplitBillSheets> splitSheets);

    fw::Rx<RestaurantTable> detailTable;
    fw::Rx<QString> splitBillProgress;

    QCoro::Task<void> editTable();
    QCoro::Task<void> deleteTable();
    QCoro::Task<void> transferActiveOrder();
    QCoro::Task<void> splitMergedGroup();
    QCoro::Task<void> collectSplitPayments();
    QCoro::Task<void> refreshSplitBillProgress();

protected:
    void onReady() override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> closeSaved();
    std::shared_ptr<PosSplitBillSheets> m_splitSheets;
};

class TableCreateEditMobController : public ManageTablesBaseController {
public:
    // `fromPosTablePicker`: the till's table picker opened the form while an order is taken; the
    // new table starts active and free, and is handed back so the picker can select it.
    TableCreateEditMobController(Ports ports, Business business, bool create, std::optional<RestaurantTable> table,
                                 bool fromPosTablePicker = false);

    bool fromPosTablePicker() const { return m_fromPosTablePicker; }
    QCoro::Task<void> saveTableForMobile();

protected:
    void onReady() override;

private:
    bool m_fromPosTablePicker = false;
};
