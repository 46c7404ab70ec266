/*
 * Pins the code-to-label tables and small conversions that screens rely on, by comparing exact
 * results for chosen inputs. Most tests are tables of rows: a loop or parameterised test feeds
 * each row's codes to a lookup and compares the label, colours, enum value or grid cell that comes
 * back. Label tests run with English installed, because the lookups read process-wide
 * translations, and one of them also depends on a process-wide default business type, so those
 * settings must be in place before a label is read. The rows also cover the fallbacks for blank,
 * unknown or loosely spelled codes.
 */
#include "app/core/constants/app_enums.h"
#include "app/core/constants/shared_enums.h"
#include "app/core/constants/delivery_area_range.h"
#include "app/models/business_timing.h"
#include "l10n_fixture.h"
#include "support/default_business_type.h"

namespace {

// One row of the status table: the inputs (status text and refund flag) and the pill expected for
// staff and for the customer. Both audiences share one set of colours, so only the label is given
// twice.
struct StatusCase {
    const char* status;
    bool hasRefund;
    QRgb background;
    // A single value because the dot and the text of a pill are expected in the same colour.
    QRgb dotAndText;
    const char* staffLabel;
    const char* customerLabel;
};

// EnglishInstalled already is a test fixture, used directly by TEST_F below, so only the parameter
// interface is added here.
class OrderStatusTable : public EnglishInstalled, public testing::WithParamInterface<StatusCase> {};

TEST_P(OrderStatusTable, PillFor)
{
    const StatusCase& c = GetParam();
    const StatusConfig staff = AppEnums::getStatusConfig(c.hasRefund, c.status);
    // fromRgb ignores the alpha byte and yields an opaque colour, which is why the rows can be
    // written as plain six-digit values.
    EXPECT_EQ(staff.stateBackgroundColor, QColor::fromRgb(c.background));
    EXPECT_EQ(staff.stateDotColor, QColor::fromRgb(c.dotAndText));
    EXPECT_EQ(staff.stateTextColor, QColor::fromRgb(c.dotAndText));
    EXPECT_EQ(staff.currentState, QString::fromUtf8(c.staffLabel));
    const StatusConfig customer = AppEnums::getStatusConfigForMyOrders(c.hasRefund, c.status);
    // Compares the whole config, not just the label: the customer's pill must equal the staff pill
    // with its label replaced. For HOME_DELIVERY the colours stay the same while "Home Delivery"
    // becomes "On the way".
    EXPECT_EQ(customer, staff.copyWith(QString::fromUtf8(c.customerLabel)));
}

// A refund outranks the status: DELIVERED and HOME_DELIVERY both turn into the same "Refunded"
// pill once the flag is true. A blank status and the unlisted MODIFY_ORDER fall back to Pending.
// The tests are named by row index, since names must be unique and free of spaces while the
// statuses repeat and contain them; a row inserted in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Statuses, OrderStatusTable,
    testing::Values(
        StatusCase{"ACCEPTED", false, 0xEEF2FF, 0x4F46E5, "Accepted", "Accepted"},
        StatusCase{"POS_ACCEPTED_ORDER_TAKER", false, 0xEEF2FF, 0x4F46E5, "Accepted", "Accepted"},
        StatusCase{"ASSIGNED_TO_PREPARING", false, 0xFFF7ED, 0xEA580C, "Assigned to Preparation", "Assigned to Preparation"},
        StatusCase{"REJECTED_BY_PREPARING", false, 0xFFE4E6, 0xE11D48, "Rejected-Kitchen", "Rejected-Kitchen"},
        StatusCase{"ASSIGNED_TO_ORDER_TAKER", false, 0xECFEFF, 0x0891B2, "Assigned To Order Taker", "Assigned To Order Taker"},
        StatusCase{"REJECTED_BY_DELIVERY_PERSON", false, 0xFEE2E2, 0xB91C1C, "Rejected-Rider", "Rejected-Rider"},
        StatusCase{"HOLD", false, 0xF1F5F9, 0x64748B, "On Hold", "On Hold"},
        StatusCase{"HOME_DELIVERY", false, 0xCFFAFE, 0x0E7490, "Home Delivery", "On the way"},
        StatusCase{"ASSIGNED_TO_DELIVERY_PERSON", false, 0xE0F2FE, 0x0369A1, "Assigned to Rider", "Assigned to Rider"},
        StatusCase{"DELIVERED", true, 0xFFEDD5, 0xEA580C, "Refunded", "Refunded"},
        StatusCase{"HOME_DELIVERY", true, 0xFFEDD5, 0xEA580C, "Refunded", "Refunded"},
        StatusCase{"pending", false, 0xEFF6FF, 0x2563EB, "Pending", "Pending"},
        StatusCase{"  PENDING ", false, 0xEFF6FF, 0x2563EB, "Pending", "Pending"},
        StatusCase{"home delivery", false, 0xCFFAFE, 0x0E7490, "Home Delivery", "On the way"},
        StatusCase{"", false, 0xEFF6FF, 0x2563EB, "Pending", "Pending"},
        StatusCase{"MODIFY_ORDER", false, 0xEFF6FF, 0x2563EB, "Pending", "Pending"},
        // Labels and loose spellings read as the statuses they name.
        StatusCase{"completed", false, 0xD1FAE5, 0x059669, "Delivered", "Delivered"},
        StatusCase{"In Delivery", false, 0xCFFAFE, 0x0E7490, "Home Delivery", "On the way"},
        StatusCase{"cancelled", false, 0xFEE2E2, 0xDC2626, "Rejected-Admin", "Rejected-Admin"},
        StatusCase{"Rejected By Preparing", false, 0xFFE4E6, 0xE11D48, "Rejected-Kitchen", "Rejected-Kitchen"},
        StatusCase{"Assigned To Delivery Person", false, 0xE0F2FE, 0x0369A1, "Assigned to Rider", "Assigned to Rider"},
        StatusCase{"confirmed", false, 0xEEF2FF, 0x4F46E5, "Accepted", "Accepted"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return "Row" + std::to_string(info.index); });

// Walks the listed table and checks it against the single lookup, so the two can't drift apart.
// The order matters too: REFUNDED comes first and PENDING last.
TEST_F(EnglishInstalled, StatusTableListsEveryStatusOnceInOrder)
{
    const auto map = AppEnums::orderStatusConfigMap();
    // Stops here on an empty table, because front() and back() below would be undefined on it.
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.front().first, "REFUNDED");
    EXPECT_EQ(map.back().first, "PENDING");
    QSet<QString> seen;
    for (const auto& [status, config] : map) {
        EXPECT_FALSE(seen.contains(status)) << status.toStdString();
        seen.insert(status);
        EXPECT_EQ(AppEnums::getStatusConfigByCurrentState(status), config) << status.toStdString();
        // A label with no translation comes back as its key, such as "textServed", so a label
        // starting with "text" reveals a missing entry.
        EXPECT_FALSE(config.currentState.startsWith("text")) << status.toStdString() << " label key missing";
    }
}

TEST_F(EnglishInstalled, OpeningStatesInStateOrderWithTheirLabels)
{
    const std::vector<std::pair<QString, QString>> expected = {{"01", "Open"},
                                                               {"02", "Closed"},
                                                               {"03", "Closes soon"},
                                                               {"04", "Close at"},
                                                               {"05", "About to close"}};
    // Vector equality also fixes the order and the number of entries, not just the pairs.
    EXPECT_EQ(AppEnums::businessTimeStatusMap(), expected);
    // The labels are the ones the timing status gives its codes.
    for (const auto& [code, label] : AppEnums::businessTimeStatusMap())
        EXPECT_EQ(BusinessTimingStatus::labelFor(code), label) << code.toStdString();
    // Kept for the run: the second read is the same table.
    EXPECT_EQ(&AppEnums::businessTimeStatusMap(), &AppEnums::businessTimeStatusMap());
}

// Uses no fixture because it installs and clears the translations itself. The same status is read
// before and after the install, so a label cached at the first read would fail the second check.
TEST(OrderStatusLabels, FollowTheLanguageAtEachLookup)
{
    fw::Translations::instance().clear();
    EXPECT_EQ(AppEnums::getStatusConfigByCurrentState("SERVED").currentState, "textServed");
    l10n::installTranslations();
    EXPECT_EQ(AppEnums::getStatusConfigByCurrentState("SERVED").currentState, "Served");
    // The translations are shared by the whole process, so they are cleared again rather than left
    // for a later test that expects none.
    fw::Translations::instance().clear();
}

TEST(RoleCreationOptions, ByRole)
{
    // The lists are compared in order, so moving a role within one fails as well as adding or
    // dropping it. A role with nothing to create, like ORDER_TAKER, and a blank role both give an
    // empty list.
    const std::pair<const char*, QStringList> cases[] = {
        {"STORE_MANAGER", {"CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"DEMO_ROLE", {"ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"SYSTEM_ADMIN",
         {"ADMIN", "SUPER_ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON",
          "ORDER_TAKER", "CUSTOMER"}},
        {"ORDER_TAKER", {}},
        {"", {}},
    };
    for (const auto& [role, expected] : cases)
        EXPECT_EQ(AppEnums::roleCreationOptionsFor(role), expected) << role;
    EXPECT_FALSE(AppEnums::roleCreationOptionsFor("STORE_MANAGER").contains("ADMIN"));
    EXPECT_TRUE(AppEnums::adminLevelRoles().contains("ASSISTANT_STORE_MANAGER"));
    EXPECT_FALSE(AppEnums::adminLevelRoles().contains("ORDER_TAKER"));
    // The entries checked in this list are order status codes, not plain role names.
    EXPECT_TRUE(AppEnums::orderAssignmentRoles().contains("ASSIGNED_TO_ORDER_TAKER"));
    EXPECT_FALSE(AppEnums::orderAssignmentRoles().contains("PREPARING"));
}

TEST_F(EnglishInstalled, OrderAndDeliveryTypeLabels)
{
    // Must come before the lookups: IN_STORE takes its wording from the default business type,
    // "Dine-in" for a restaurant and "In Store" for a retailer. The unknown type BOGUS gives an
    // empty label.
    testsupport::setDefaultBusinessType(QString("RESTAURANT"));
    const std::pair<const char*, const char*> orderTypes[] = {{"OFFLINE", "POS"},         {"ONLINE", "Online"},
                                                              {"TAKE_AWAY", "Take Away"}, {"HOME_DELIVERY", "Home Delivery"},
                                                              {"IN_STORE", "Dine-in"},    {"BOGUS", ""}};
    for (const auto& [type, label] : orderTypes)
        EXPECT_EQ(AppEnums::getOrderTypeTranslations(type), QString::fromUtf8(label)) << type;
    testsupport::setDefaultBusinessType(QString("RETAILER"));
    EXPECT_EQ(AppEnums::getOrderTypeTranslations("IN_STORE"), "In Store");

    // Here the business type is an argument, so the RESTAURANT rows still read "Dine-in" although
    // the default was just set to RETAILER. With no delivery type the order type decides: ONLINE
    // gives "Delivery", OFFLINE a dash. HOME_DELIVERY is the shorter "Delivery" in this listing,
    // unlike in the lookup above.
    const struct {
        const char* businessType;
        const char* deliveryType;
        const char* orderType;
        const char* label;
    } listing[] = {
        {"RESTAURANT", "IN_STORE", "OFFLINE", "Dine-in"},   {"RETAILER", "IN_STORE", "OFFLINE", "In Store"},
        {"RESTAURANT", "TAKE_AWAY", "ONLINE", "Take Away"}, {"RESTAURANT", "HOME_DELIVERY", "OFFLINE", "Delivery"},
        {"RESTAURANT", "", "ONLINE", "Delivery"},           {"RESTAURANT", "", "OFFLINE", "—"},
    };
    for (const auto& c : listing)
        EXPECT_EQ(AppEnums::getDeliveryTypeListingLabel(c.businessType, c.deliveryType, c.orderType), QString::fromUtf8(c.label))
            << c.deliveryType << "/" << c.orderType;
}

TEST_F(EnglishInstalled, ProductTypeLabels)
{
    const std::vector<CodeChoice> expected = {{"G", "General", ""}, {"RM", "Raw Material", ""}, {"CP", "Composite Product", ""}};
    EXPECT_EQ(AppEnums::getProductTypes(), expected);
    // An unknown code such as X gives an empty description, not the code itself.
    const std::pair<const char*, const char*> cases[] = {
        {"G", "General"}, {"RM", "Raw Material"}, {"CP", "Composite Product"}, {"X", ""}};
    for (const auto& [code, description] : cases)
        EXPECT_EQ(AppEnums::getTypeDescription(code), QString::fromUtf8(description)) << code;
}

TEST(AppRoles, PlatformTeamRoles)
{
    // Surrounding spaces and letter case don't matter, as " sa_cto " and "Auditor" show.
    // SUPER_ADMIN is not a platform team role despite its name.
    const std::pair<const char*, bool> cases[] = {
        {"SYSTEM_ADMIN", true}, {" sa_cto ", true}, {"Auditor", true}, {"SUPER_ADMIN", false}, {"", false}};
    for (const auto& [role, expected] : cases)
        EXPECT_EQ(AppRoles::isPlatformTeamRole(role), expected) << role;
}

TEST(DeliveryAreaRange, FifteenRangesInOrder)
{
    const auto ranges = DeliveryAreaRange().getDeliveryAreaRanges();
    // Has to be an ASSERT, since the indexes up to 14 below would run past a shorter list.
    ASSERT_EQ(ranges.size(), 15u);
    EXPECT_EQ(ranges[0], (CodeChoice{"001", "1 kilometer", ""}));
    EXPECT_EQ(ranges[8], (CodeChoice{"009", "9 kilometers", ""}));
    // Codes are "00" followed by the number, not padded to a fixed width: 9 gives "009" and 10
    // gives "0010". Sorted as text, "0010" would come before "002", so the list's own order is
    // what counts.
    EXPECT_EQ(ranges[9], (CodeChoice{"0010", "10 kilometers", ""}));
    EXPECT_EQ(ranges[14], (CodeChoice{"0015", "15 kilometers", ""}));
}

TEST(SharedEnums, StoredTextForms)
{
    EXPECT_EQ(documentChangeTypeFromText("removed"), DocumentChangeType::removed);
    EXPECT_EQ(documentChangeTypeFromText("added"), DocumentChangeType::added);
    // Matching is case-sensitive, and text that isn't recognised falls back to modified.
    EXPECT_EQ(documentChangeTypeFromText("ADDED"), DocumentChangeType::modified);

    const std::pair<const char*, OfflineSyncOperation> methods[] = {{"POST", OfflineSyncOperation::create},
                                                                    {"DELETE", OfflineSyncOperation::delete_},
                                                                    {"PATCH", OfflineSyncOperation::update},
                                                                    {"PUT", OfflineSyncOperation::update}};
    for (const auto& [method, op] : methods) {
        EXPECT_EQ(offlineSyncOperationForMethod(method), op) << method;
        // Sends the operation through its stored name and back. PATCH and PUT share update, so the
        // original method can't be recovered from the name.
        EXPECT_EQ(offlineSyncOperationFromName(offlineSyncOperationName(op)), op) << method;
    }
    EXPECT_EQ(offlineSyncOperationName(OfflineSyncOperation::delete_), "delete");
    // Stored names are lower case, so the HTTP spelling "DELETE" is not recognised here and reads
    // as update. Methods must go through offlineSyncOperationForMethod instead.
    EXPECT_EQ(offlineSyncOperationFromName("DELETE"), OfflineSyncOperation::update);
    EXPECT_EQ(offlineSyncOperationFromName(""), OfflineSyncOperation::update);

    using S = WebSidebarNavStyle;
    using M = WebSidebarPanelMode;
    // When the flag is true the style settles the mode: "search" with "half" still restores as
    // full, and "rail" with "full" as half. When it is false the stored style gives way to classic
    // and the stored mode is kept, with full for a blank one.
    const std::tuple<bool, const char*, const char*, WebSidebarLayout> sidebar[] = {
        {true, "search", "half", {S::searchExpanded, M::full}},
        {true, "rail", "full", {S::railFlyout, M::half}},
        {true, "", "half", {S::classic, M::full}},
        {true, "bogus", "", {S::classic, M::full}},
        {false, "rail", "half", {S::classic, M::half}},
        {false, "rail", "", {S::classic, M::full}},
    };
    for (const auto& [large, style, mode, expected] : sidebar)
        EXPECT_EQ(restoreWebSidebarLayout(large, style, mode), expected) << style << "/" << mode;
    for (S style : {S::classic, S::railFlyout, S::searchExpanded})
        EXPECT_EQ(webSidebarNavStyleFromStoreText(webSidebarNavStyleStoreText(style)), style);
}

TEST(SharedEnums, StockInTabs)
{
    EXPECT_EQ(stockInFilterForTab(3), StockInProductTypeFilter::rawMaterial);
    // Tab numbers outside the known ones, negative included, show everything instead of failing.
    EXPECT_EQ(stockInFilterForTab(7), StockInProductTypeFilter::all);
    EXPECT_EQ(stockInFilterForTab(-1), StockInProductTypeFilter::all);
    using F = StockInProductTypeFilter;
    // Each row holds the filter, the product type code, the variation flag and whether the item
    // passes. A variation of type G belongs to the variation filter and is kept out of general, so
    // the flag matters as well as the type.
    const std::tuple<F, const char*, bool, bool> cases[] = {
        {F::all, "X", true, true},          {F::general, "G", false, true},     {F::general, "G", true, false},
        {F::variation, "G", true, true},    {F::variation, "RM", false, false}, {F::rawMaterial, "RM", false, true},
        {F::rawMaterial, "G", false, false}};
    for (const auto& [filter, type, variation, passes] : cases)
        EXPECT_EQ(stockInFilterPasses(filter, type, variation), passes) << int(filter) << type << variation;
}

TEST(SharedEnums, GridMovementSkipsReadOnlyCells)
{
    // 3 × 4 grid; column 1 is read-only.
    auto editable = [](GridCell c) { return c.column != 1; };
    // Left and right leave the cell only from the edge of the text: at position 2 of 5 the right
    // arrow stays inside, at 5 of 5 it moves on. Up leaves even from the middle.
    EXPECT_FALSE(arrowLeavesCell(TableGridDirection::right, 2, 5));
    EXPECT_TRUE(arrowLeavesCell(TableGridDirection::right, 5, 5));
    EXPECT_FALSE(arrowLeavesCell(TableGridDirection::left, 1, 5));
    EXPECT_TRUE(arrowLeavesCell(TableGridDirection::up, 2, 5));
    // From column 0 the search passes over read-only column 1 and lands on column 2.
    EXPECT_EQ(nextEditableCell(TableGridDirection::right, {0, 0}, 3, 4, editable), (GridCell{0, 2}));
    EXPECT_EQ(nextEditableCell(TableGridDirection::left, {1, 2}, 3, 4, editable), (GridCell{1, 0}));
    EXPECT_EQ(nextEditableCell(TableGridDirection::down, {2, 0}, 3, 4, editable), std::nullopt);
    // Movement doesn't wrap: the last column has no cell to its right, even though another row
    // follows.
    EXPECT_EQ(nextEditableCell(TableGridDirection::right, {0, 3}, 3, 4, editable), std::nullopt);
    // Columns 1 and 0 are both refused, so the search runs off the grid and gives nothing, rather
    // than returning the starting cell.
    EXPECT_EQ(nextEditableCell(TableGridDirection::left, {0, 2}, 3, 4, [](GridCell c) { return c.column == 2; }), std::nullopt);
    // Qt's y axis points down, so a shadow at the top has a negative offset. A shadow on all sides
    // has none.
    EXPECT_EQ(blueShadowOffset(BlueShadowSide::top), QPoint(0, -10));
    EXPECT_EQ(blueShadowOffset(BlueShadowSide::right), QPoint(10, 0));
    EXPECT_EQ(blueShadowOffset(BlueShadowSide::all), QPoint(0, 0));
}

} // namespace
