// ManageTablesBaseController: what every screen that works on a business's restaurant tables
// shares. It holds the tables of one business with their search, the form of one table with its
// choices and rules, the labels of the table states and types, the writes (create, update,
// delete, a floor's layout, merge, split, moving an order to another table), the split-bill
// progress of occupied tables, the permission every change asks first, and the opening of a
// table's QR code. The desktop screen and the phone's list, detail and form each make their own.
#pragma once

#include "app/models/business.h"
#include "app/models/restaurant_table.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;
class TableQrPresenter;
namespace fw {
class Navigator;
}
namespace kit {
struct ChoiceRow;
}

// One option of a table's type or active state.
struct TableOption {
    QString id;
    QString label;
};

class ManageTablesBaseController : public BaseController {
public:
    struct Ports {
        std::shared_ptr<ControllerDialogs> dialogs;
        std::shared_ptr<TableQrPresenter> qr;
        fw::Navigator* navigator = nullptr;
    };

    static inline const QString kNotAllowed = QStringLiteral("Operation not allowed");
    static inline const QString kInputAndProceed = QStringLiteral("Please input and then proceed");
    static inline const QString kMenuId = QStringLiteral("ID_BD_MANAGE_TABLES");

    ManageTablesBaseController(Ports ports, Business business);
    ~ManageTablesBaseController() override;

    static const std::vector<TableOption>& defaultTableTypeOptions();
    static const std::vector<TableOption>& defaultActiveStatusOptions();

    // ---- the tables ----
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isBusy{false};
    fw::Rx<bool> isFormEnabled{true};
    // Every table of the business from the last load, newest first as the back end lists them.
    fw::Rx<std::vector<RestaurantTable>> loadedTables;
    // The loaded tables the search finds, merged secondaries left out.
    fw::Rx<std::vector<RestaurantTable>> visibleTables;
    fw::Rx<QMap<QString, QString>> splitProgressByTableId;
    fw::Rx<QString> searchText;
    // Merge mode of the screens that list tables: the tables chosen to join, by id.
    fw::Rx<bool> isMergeMode{false};
    fw::Rx<QStringList> mergeSelectedIds;

    // ---- the form ----
    fw::FormField tableNameField;
    fw::FormField capacityField;
    fw::FormField tableTypeField; // a choice: the type's id
    fw::FormField floorNumberField;
    fw::FormField activeStatusField; // a choice: "01" active, "02" inactive
    fw::FormGroup form;
    RestaurantTable editingTable;
    bool isCreate = true;

    const Business& selectedBusiness() const { return m_business; }

    QCoro::Task<void> fetchTables(std::optional<jsonio::JsonMap> extraFilters = std::nullopt);
    void filterList(const QString& typed);
    void assignFilteredItemsRespectingSearch();

    QString getTableTypeLabel(const QString& code) const;
    static QString getStatusLabel(const QString& code);
    // The text of a table's table list line for search: name, number, type label.
    bool matchesSearch(const RestaurantTable& table, const QString& lowerQuery) const;

    void createTable();
    QCoro::Task<void> updateTable(RestaurantTable table);
    void setValues();
    void syncActiveStatusFromBool(bool active);
    // The first failing check's message shown; true when the form may be saved.
    bool validate();
    bool isTableNameUniqueForBusinessFloor(const QString& businessId, const QString& exceptId, int64_t floorNumber,
                                           const QString& name) const;
    bool applyFormFieldsToTable();
    QCoro::Task<remote::ApiResult<RestaurantTable>> persistTable();
    QCoro::Task<bool> saveTable();
    QCoro::Task<bool> deleteTableFromServer(QString tableId);
    bool ensureManageTablesPermission() const;
    QCoro::Task<void> showTableQr(RestaurantTable table);

    // ---- merge mode ----
    void toggleMergeMode();
    void toggleMergeSelection(const RestaurantTable& table);
    std::vector<RestaurantTable> mergeSelectionTables() const;
    // The merge button: merges with two or more chosen, else turns merge mode on or off.
    QCoro::Task<void> onMergeButton();
    QCoro::Task<void> confirmAndMergeSelected();

    // ---- floor operations ----
    QCoro::Task<bool> mergeSelectedTables(std::vector<RestaurantTable> tables);
    QCoro::Task<bool> splitMergedTable(RestaurantTable primary);
    QCoro::Task<bool> transferOrderToTable(RestaurantTable source, RestaurantTable target);
    QCoro::Task<void> refreshOccupiedTableSplitProgress();
    QString splitProgressForTable(const RestaurantTable& table) const;
    QCoro::Task<bool> saveFloorLayout(int64_t floorNumber, std::vector<RestaurantTable> tables);
    // The tables an order may move to from `source`: not the source, not occupied, not a merged
    // secondary, and not inactive or under maintenance (the back end refuses both).
    static std::vector<RestaurantTable> transferCandidates(const RestaurantTable& source,
                                                           const std::vector<RestaurantTable>& from);
    // Asks which of `candidates` (not empty; the first is chosen at the start) takes the order,
    // in the picker titled `title`, each table shown by `row`; nothing when the user cancels.
    // `emptyText` stands in the list should the search leave no table (the picker's own when empty).
    QCoro::Task<std::optional<RestaurantTable>> pickTransferTarget(std::vector<RestaurantTable> candidates, QString title,
                                                                   QString emptyText,
                                                                   std::function<kit::ChoiceRow(const RestaurantTable&)> row);

protected:
    void onClose() override;
    virtual void onTablesListUpdated() {}
    virtual QCoro::Task<void> onTablePersistedSuccessfully(bool created);
    // Whether the chosen tables are to be merged; the desktop merges at once, the phone asks.
    virtual QCoro::Task<bool> confirmMerge(int count);
    // The list's first load once the screen shows, on both window sizes: a screen opened without
    // a business says so and goes back; `prepare` runs before the load (the desktop's empty form).
    QCoro::Task<void> startListing(std::function<void()> prepare = {});

    Ports m_ports;
    Business m_business;

private:
    // Runs the request `makeRequest` builds with the screen busy, then says `doneText` and
    // reloads the tables; false when the request fails.
    template <class MakeRequest>
    QCoro::Task<bool> changeThenReload(MakeRequest makeRequest, QString doneText);

    fw::RequestGuard m_listGuard{this};
};
