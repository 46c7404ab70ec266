// The cell builders every listing uses, so all tables share one look. Each returns a GridCell
// descriptor (grid_cell.h); GridCellDelegate paints it. The builders keep nothing.
#pragma once

#include "app/custom_widgets/tables/grid_cell.h"

#include <optional>

struct StatusConfig;

namespace grid {

struct TextCellOptions {
    bool alignLeft = true;
    qreal horizontalPadding = 0; // left form only
    bool showInSingleLine = false;
};

class TableDesignUtil {
public:
    TableDesignUtil() = delete;

    // Column names fixed by their builders.
    static inline const QString kActionColumn = QStringLiteral("action");
    static inline const QString kOrderNoColumn = QStringLiteral("orderNo");
    static inline const QString kImageColumn = QStringLiteral("image");
    static inline const QString kContactColumn = QStringLiteral("contact");
    static inline const QString kLowInventoryAlertColumn = QStringLiteral("lowInventoryAlert");

    // Action ids the delegate reports for the more-actions menu entries.
    static inline const QString kViewDetailAction = QStringLiteral("view_detail");
    static inline const QString kDeleteAction = QStringLiteral("delete");

    static GridCell normalDataGridCell(const QString& columnName, const QString& text, TextCellOptions options = {});
    static GridCell normalDataGridCellStart(const QString& columnName, const QString& text);
    static GridCell dateTimeListingDataGridCell(const QString& columnName, const QString& text, bool alignLeft = true,
                                                bool highlightUnread = false);
    static GridCell orderNumberListingDataGridCell(const QString& text, bool alignLeft = true, bool highlightUnread = false);
    // An amount in whole currency units, shown as the prefix and the plain integer.
    static GridCell moneyDataGridCell(const QString& columnName, qint64 amount, const QString& currencyPrefix,
                                      bool alignLeft = true);

    static GridCell statusPillDataGridCell(const QString& columnName, const QString& label, const QColor& background,
                                           const QColor& foreground, bool alignLeft = true,
                                           std::optional<QColor> dotColor = std::nullopt);
    static GridCell statusPillDataGridCellFromConfig(const QString& columnName, const StatusConfig& config);
    // The active/inactive chip. A status it does not know shows as itself in a neutral chip:
    // calling "Pending" or "05" active would tell the user something the data never said.
    static GridCell activeInActiveStatusGridCell(const QString& columnName, const QString& status);
    // "01"/"active" → "01"; "02", "03", "06", "inactive", "disabled" → "02" (trimmed, any case);
    // anything else unchanged.
    static QString normalizeTeamStatusForDisplay(const QString& status);

    // The person placeholder avatar; it takes no image.
    static GridCell imageDataGridCell();
    // A thumbnail of `address` when it is https, data: or one of our resources; otherwise the
    // fallback, so a path named by server data is never opened.
    static GridCell networkImageDataGridCell(const QString& columnName, const QString& address, const QString& tapActionId = {},
                                             bool useProductImagePlaceholder = false);
    // The same thumbnail at `side` by `side`, centred in its cell, its corners rounded by `radius`
    // (design lengths).
    static GridCell centredThumbnailDataGridCell(const QString& columnName, const QString& address, qreal side, qreal radius,
                                                 bool useProductImagePlaceholder = false);
    // The picture box a tap picks a picture with (ImageCell::picker), showing `address` under
    // the same rule as the thumbnail above.
    static GridCell imagePickerDataGridCell(const QString& columnName, const QString& address, const QString& tapActionId);
    static GridCell customerSubtitleDataGridCell(const QString& name, const QString& subtitle);

    // Action cells report the ids given; the delete entries ask `deleteConfirmText` first
    // (a generic question when it is empty), so no row is deleted by a stray click.
    static GridCell updateDeleteActionsDataGridCell(const QString& editActionId, const QString& deleteActionId,
                                                    const QString& deleteConfirmText = {});
    static GridCell viewActionsDataGridCell(const QString& viewActionId);
    static GridCell updateViewActionsDataGridCell(const QString& editActionId, const QString& viewActionId);

    // A click-to-edit cell (the table's one live editor opens on it). Without a rule it takes
    // whole numbers up to 112233445555.
    static GridCell inputDataGridCell(const QString& columnName, const QString& value, const QString& hint, InputRule rule = {});
    // The pending count in a red pill and the button beside it, centred in the cell.
    static GridCell countActionDataGridCell(const QString& columnName, qint64 count, const QString& buttonText,
                                            const QString& actionId);
    // That button alone, centred in the cell: white text on the primary colour.
    static GridCell buttonDataGridCell(const QString& columnName, const QString& buttonText, const QString& actionId);
    // A catalogue row's quantity control (QuantityCell) and its type and stock pills.
    static GridCell quantityDataGridCell(const QString& columnName, QuantityCell control);
    static GridCell catalogPillsDataGridCell(const QString& columnName, CatalogPillsCell pills);
    static GridCell readonlyClickableDataGridCell(const QString& value, const QString& hint, const QString& tapActionId,
                                                  const QString& tooltip = {});

};

} // namespace grid
