// Small enumerations shared between the components that set them and the ones that read them,
// with the text forms that are stored or sent.
#pragma once

#include "app/models/offline_sync_operation.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <utility>
#include <vector>
#include <optional>

// Kind of change carried by a realtime order notification.
enum class DocumentChangeType { added, modified, removed };
// "removed" and "added" name their values; any other text is a modification.
// The roles of a business's team as the role editors offer them (code, label), in display order.
const std::vector<std::pair<QString, QString>>& businessRoleLabels();

DocumentChangeType documentChangeTypeFromText(const QString& text);

// State of the connection banner.
enum class ConnectivityBannerType { none, offline, backOnline, slow };

// Navigation style and panel width of the large-screen sidebar.
enum class WebSidebarNavStyle { classic, railFlyout, searchExpanded };
enum class WebSidebarPanelMode { full, half };
QString webSidebarNavStyleStoreText(WebSidebarNavStyle style);             // "classic", "rail", "search"
WebSidebarNavStyle webSidebarNavStyleFromStoreText(const QString& text);   // unknown: classic
QString webSidebarPanelModeStoreText(WebSidebarPanelMode mode);            // "half", "full"
WebSidebarPanelMode webSidebarPanelModeFromStoreText(const QString& text); // unknown: full

struct WebSidebarLayout {
    WebSidebarNavStyle style = WebSidebarNavStyle::classic;
    WebSidebarPanelMode mode = WebSidebarPanelMode::full;
    friend bool operator==(const WebSidebarLayout&, const WebSidebarLayout&) = default;
};
// The sidebar's state restored from the stored texts. The large-screen layout reads the style and
// derives the width from it (half for the rail); otherwise the stored width stands with the
// classic style.
WebSidebarLayout restoreWebSidebarLayout(bool largeScreen, const QString& storedStyle, const QString& storedMode);

// Product-type tab of the stock-in screen.
enum class StockInProductTypeFilter { all, general, variation, rawMaterial };
StockInProductTypeFilter stockInFilterForTab(int tabIndex); // 0..3, anything else: all
// productType "G" general, "RM" raw material.
bool stockInFilterPasses(StockInProductTypeFilter filter, const QString& productType, bool isVariationRow);

// Arrow-key movement between the click-to-edit cells of a data table.
enum class TableGridDirection { up, down, left, right };
struct GridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};
// Left leaves a cell only with the caret at the start of its text, right only at the end; up and
// down always do.
bool arrowLeavesCell(TableGridDirection direction, int caret, int textLength);
// The next editable cell from `from` in `direction`, stepping over cells without an editor;
// nothing when the edge of the grid comes first.
std::optional<GridCell> nextEditableCell(TableGridDirection direction, GridCell from, int rows, int columns,
                                         const std::function<bool(GridCell)>& isEditable);

// How the split list-and-detail layout steps between its panes when it shows one at a time.
enum class WebSplitPanelStepMode { manual, selectionDriven };

// Position of a button's icon relative to its label; buttons put it before the label.
enum class IconPosition { left };

// Side of the hover card's highlight shadow.
enum class BlueShadowSide { top, bottom, left, right, all };
// 10 logical pixels toward the named side; none for all.
QPoint blueShadowOffset(BlueShadowSide side);

// Source of the icon component's image.
enum class ImageType { asset, network, svg, customWidget };
