/*
 * Converts enumerations to and from their text forms and answers small layout, filter and grid
 * questions from the arguments alone. Nothing here changes state between calls, so the functions
 * can be called in any order. The text readers fall back to a default instead of reporting an
 * error, and the sidebar restore builds on them, so an unreadable stored value still gives a
 * usable layout.
 */
#include "app/core/constants/shared_enums.h"

DocumentChangeType documentChangeTypeFromText(const QString& text)
{
    if (text == u"removed")
        return DocumentChangeType::removed;
    if (text == u"added")
        return DocumentChangeType::added;
    return DocumentChangeType::modified;
}

QString webSidebarNavStyleStoreText(WebSidebarNavStyle style)
{
    switch (style) {
    case WebSidebarNavStyle::railFlyout: return QStringLiteral("rail");
    case WebSidebarNavStyle::searchExpanded: return QStringLiteral("search");
    // Shares the final return with any value outside the enumerators. Without a default label, a
    // compiler that checks enum switches can point out a newly added style.
    case WebSidebarNavStyle::classic: break;
    }
    return QStringLiteral("classic");
}

WebSidebarNavStyle webSidebarNavStyleFromStoreText(const QString& text)
{
    // The match is exact and case-sensitive, so these literals must stay identical to the ones the
    // writer above returns; "Rail" would read as classic.
    if (text == u"rail")
        return WebSidebarNavStyle::railFlyout;
    if (text == u"search")
        return WebSidebarNavStyle::searchExpanded;
    return WebSidebarNavStyle::classic;
}

QString webSidebarPanelModeStoreText(WebSidebarPanelMode mode)
{
    return mode == WebSidebarPanelMode::half ? QStringLiteral("half") : QStringLiteral("full");
}

WebSidebarPanelMode webSidebarPanelModeFromStoreText(const QString& text)
{
    return text == u"half" ? WebSidebarPanelMode::half : WebSidebarPanelMode::full;
}

WebSidebarLayout restoreWebSidebarLayout(bool largeScreen, const QString& storedStyle, const QString& storedMode)
{
    // The stored style is ignored here: "rail" with "half" gives classic at half width.
    if (!largeScreen)
        return {WebSidebarNavStyle::classic, webSidebarPanelModeFromStoreText(storedMode)};
    const WebSidebarNavStyle style = webSidebarNavStyleFromStoreText(storedStyle);
    // The stored mode is ignored here: "search" with "half" still gives full, and "rail" with
    // "full" gives half.
    return {style, style == WebSidebarNavStyle::railFlyout ? WebSidebarPanelMode::half : WebSidebarPanelMode::full};
}

StockInProductTypeFilter stockInFilterForTab(int tabIndex)
{
    switch (tabIndex) {
    case 1: return StockInProductTypeFilter::general;
    case 2: return StockInProductTypeFilter::variation;
    case 3: return StockInProductTypeFilter::rawMaterial;
    default: return StockInProductTypeFilter::all;
    }
}

bool stockInFilterPasses(StockInProductTypeFilter filter, const QString& productType, bool isVariationRow)
{
    switch (filter) {
    case StockInProductTypeFilter::all: return true;
    // A "G" row that is a variation is left to the variation filter.
    case StockInProductTypeFilter::general: return productType == u"G" && !isVariationRow;
    // The product type plays no part, so an "RM" variation row passes both this filter and the raw
    // material one.
    case StockInProductTypeFilter::variation: return isVariationRow;
    case StockInProductTypeFilter::rawMaterial: return productType == u"RM";
    }
    return true;
}

bool arrowLeavesCell(TableGridDirection direction, int caret, int textLength)
{
    switch (direction) {
    // In an empty text caret and length are both 0, so left and right both leave at once.
    case TableGridDirection::left: return caret <= 0;
    case TableGridDirection::right: return caret >= textLength;
    default: return true;
    }
}

std::optional<GridCell> nextEditableCell(TableGridDirection direction, GridCell from, int rows, int columns,
                                         const std::function<bool(GridCell)>& isEditable)
{
    int dRow = 0;
    int dColumn = 0;
    switch (direction) {
    case TableGridDirection::up: dRow = -1; break;
    case TableGridDirection::down: dRow = 1; break;
    case TableGridDirection::left: dColumn = -1; break;
    case TableGridDirection::right: dColumn = 1; break;
    }
    // The loop steps before it tests, so the starting cell is never the answer. One coordinate
    // changes by one each round, which brings the walk to an edge even if no cell is editable.
    GridCell cell = from;
    while (true) {
        cell.row += dRow;
        cell.column += dColumn;
        // Checked before the callback, which therefore only receives cells inside the grid. There
        // is no wrapping: with 3 columns, going right from column 0 tries 1 and 2, then gives
        // nothing.
        if (cell.row < 0 || cell.row >= rows || cell.column < 0 || cell.column >= columns)
            return std::nullopt;
        if (isEditable(cell))
            return cell;
    }
}

QPoint blueShadowOffset(BlueShadowSide side)
{
    switch (side) {
    // Qt's y axis grows downwards, so an upward shift is negative.
    case BlueShadowSide::top: return {0, -10};
    case BlueShadowSide::bottom: return {0, 10};
    case BlueShadowSide::left: return {-10, 0};
    case BlueShadowSide::right: return {10, 0};
    case BlueShadowSide::all: break;
    }
    return {0, 0};
}

const std::vector<std::pair<QString, QString>>& businessRoleLabels()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<std::pair<QString, QString>> roles = {
        {QStringLiteral("SUPER_ADMIN"), QStringLiteral("Super Admin")},
        {QStringLiteral("ADMIN"), QStringLiteral("Franchise Admin")},
        {QStringLiteral("STORE_MANAGER"), QStringLiteral("Manager")},
        {QStringLiteral("CASHIER"), QStringLiteral("Cashier")},
        {QStringLiteral("ORDER_TAKER"), QStringLiteral("Order Taker")},
        {QStringLiteral("ORDER_PREPARATION"), QStringLiteral("Order Preparing")},
        {QStringLiteral("ORDER_PACKAGING"), QStringLiteral("Order Packaging")},
        {QStringLiteral("DELIVERY_PERSON"), QStringLiteral("Delivery Person")},
        {QStringLiteral("CUSTOMER"), QStringLiteral("Customer")},
    };
    return roles;
}
