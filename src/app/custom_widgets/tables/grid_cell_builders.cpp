/*
 * Turns plain values, labels and action ids into GridCell descriptors, which pair a column name
 * with one typed content struct. The local helpers hold the shared choices (alignment, chip tint,
 * delete question), and the public builders fill a content struct through them or call another
 * builder and adjust what it returned. Ids passed in are only stored here; the delegate reports
 * them back when the matching part of the cell is clicked. No state is kept, so the calls need no
 * order.
 */
#include "app/custom_widgets/tables/grid_cell_builders.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/ui/image_storage_utils.h"

namespace grid {

namespace {

CellAlign alignFor(bool alignLeft)
{
    return alignLeft ? CellAlign::Left : CellAlign::Centre;
}

// The content is taken by value and moved into the cell, so a temporary or a moved argument is not
// copied. A caller that passes a named struct pays for one copy and keeps its own.
GridCell cellOf(const QString& columnName, CellContent content)
{
    return GridCell{columnName, std::move(content)};
}

GridCell oneLineText(const QString& columnName, const QString& text, bool alignLeft, bool highlightUnread)
{
    // Unread replaces the medium tone, and the delegate draws that tone in a heavier weight as
    // well as in red, so the flag also affects the measured width of the column.
    return cellOf(columnName,
                  TextCell{.text = text,
                           .align = alignFor(alignLeft),
                           .tone = highlightUnread ? TextTone::Unread : TextTone::Medium,
                           .maxLines = 1});
}

StatusCell chip(const QString& label, QRgb text, QRgb dot)
{
    // The fill is the text colour at a tenth of its opacity, so one colour argument yields a
    // matching pair and the row behind still shows through. The alpha is set on this copy alone;
    // the foreground below is built afresh and stays opaque, because QColor::fromRgb ignores the
    // alpha byte of its argument.
    QColor fill = QColor::fromRgb(text);
    fill.setAlphaF(0.10f);
    return StatusCell{.label = label,
                      .background = fill,
                      .foreground = QColor::fromRgb(text),
                      .dot = QColor::fromRgb(dot),
                      .shape = StatusCell::Shape::Chip};
}

CellAction deleteAction(const QString& id, const QString& confirmText)
{
    // The destructive flag is what makes the delegate ask before it reports the id, so a delete
    // entry built without it would act at once. A question made only of spaces counts as empty and
    // gets the generic text; otherwise the text is kept untrimmed.
    return CellAction{.id = id,
                      .icon = ActionIcon::Delete,
                      .label = TranslationKeys::textDelete(),
                      .destructive = true,
                      .confirmText =
                          confirmText.trimmed().isEmpty() ? TranslationKeys::textAreYouSureToDeleteThisItem() : confirmText};
}

CellAction plainAction(const QString& id, ActionIcon icon, const QString& label)
{
    return CellAction{.id = id, .icon = icon, .label = label};
}

} // namespace

GridCell TableDesignUtil::normalDataGridCell(const QString& columnName, const QString& text, TextCellOptions options)
{
    // The padding is dropped for centred text because the delegate adds it to the side insets of
    // left-aligned text only. With a padding of 6, a left cell carries 6 and a centred one carries
    // 0.
    return cellOf(columnName,
                  TextCell{.text = text,
                           .align = alignFor(options.alignLeft),
                           .tone = TextTone::Body,
                           .maxLines = options.showInSingleLine ? 1 : 2,
                           .extraHorizontalInset = options.alignLeft ? options.horizontalPadding : 0});
}

GridCell TableDesignUtil::normalDataGridCellStart(const QString& columnName, const QString& text)
{
    return normalDataGridCell(columnName, text, {.alignLeft = true, .showInSingleLine = true});
}

GridCell TableDesignUtil::dateTimeListingDataGridCell(const QString& columnName, const QString& text, bool alignLeft,
                                                      bool highlightUnread)
{
    return oneLineText(columnName, text, alignLeft, highlightUnread);
}

GridCell TableDesignUtil::orderNumberListingDataGridCell(const QString& text, bool alignLeft, bool highlightUnread)
{
    return oneLineText(kOrderNoColumn, text, alignLeft, highlightUnread);
}

GridCell TableDesignUtil::moneyDataGridCell(const QString& columnName, qint64 amount, const QString& currencyPrefix,
                                            bool alignLeft)
{
    return cellOf(columnName, MoneyCell{.amount = amount, .currencyPrefix = currencyPrefix, .align = alignFor(alignLeft)});
}

GridCell TableDesignUtil::statusPillDataGridCell(const QString& columnName, const QString& label, const QColor& background,
                                                 const QColor& foreground, bool alignLeft, std::optional<QColor> dotColor)
{
    // These colours are only the starting point: the delegate passes a pill's colours through the
    // theme before drawing, while chip colours are drawn as given. An absent dot colour is handed
    // on as absent and settled there.
    return cellOf(columnName,
                  StatusCell{.label = label,
                             .background = background,
                             .foreground = foreground,
                             .dot = dotColor,
                             .shape = StatusCell::Shape::Pill,
                             .align = alignFor(alignLeft)});
}

GridCell TableDesignUtil::quantityDataGridCell(const QString& columnName, QuantityCell control)
{
    return cellOf(columnName, std::move(control));
}

GridCell TableDesignUtil::catalogPillsDataGridCell(const QString& columnName, CatalogPillsCell pills)
{
    return cellOf(columnName, std::move(pills));
}

GridCell TableDesignUtil::countActionDataGridCell(const QString& columnName, qint64 count, const QString& buttonText,
                                                  const QString& actionId)
{
    return cellOf(columnName, CountActionCell{.count = count, .buttonText = buttonText, .actionId = actionId});
}

GridCell TableDesignUtil::buttonDataGridCell(const QString& columnName, const QString& buttonText, const QString& actionId)
{
    // No count is given since showCount is off: the delegate then lays the pill out with zero
    // width and no gap, which leaves the button centred by itself.
    return cellOf(columnName, CountActionCell{.buttonText = buttonText, .actionId = actionId, .showCount = false});
}

GridCell TableDesignUtil::statusPillDataGridCellFromConfig(const QString& columnName, const StatusConfig& config)
{
    return statusPillDataGridCell(columnName, config.currentState, config.stateBackgroundColor, config.stateTextColor, true,
                                  config.stateDotColor);
}

QString TableDesignUtil::normalizeTeamStatusForDisplay(const QString& status)
{
    // Codes are compared exactly and words without regard to case, both on the trimmed copy. "
    // Active " becomes "01" and "03" becomes "02", while an unmatched " 05 " comes back with its
    // spaces, because the last line returns the argument and not the trimmed text.
    if (status.isEmpty())
        return status;
    const QString trimmed = status.trimmed();
    if (trimmed == QLatin1String("01") || trimmed.compare(QLatin1String("active"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("01");
    for (const char* inactive : {"02", "03", "06"})
        if (trimmed == QLatin1String(inactive))
            return QStringLiteral("02");
    for (const char* inactive : {"inactive", "disabled"})
        if (trimmed.compare(QLatin1String(inactive), Qt::CaseInsensitive) == 0)
            return QStringLiteral("02");
    return status;
}

GridCell TableDesignUtil::activeInActiveStatusGridCell(const QString& columnName, const QString& status)
{
    const QString normalized = normalizeTeamStatusForDisplay(status);
    StatusCell content;
    // These comparisons are exact, since normalizing folds only the active and inactive spellings.
    // "04", "pending" and "paid" reach their own chips because they pass through it unchanged,
    // whereas "Pending" falls to the neutral chip and is shown as written.
    if (normalized == QLatin1String("01"))
        content = chip(TranslationKeys::textActive(), 0x15803D, 0x22C55E);
    else if (normalized == QLatin1String("04"))
        content = chip(TranslationKeys::textExpired(), 0xDC2626, 0xEF4444);
    else if (normalized == QLatin1String("02"))
        content = chip(TranslationKeys::textInactive(), 0xD97706, 0xF59E0B);
    else if (normalized == QLatin1String("pending"))
        content = chip(TranslationKeys::textPending(), 0xD97706, 0xF59E0B);
    else if (normalized == QLatin1String("paid"))
        content = chip(TranslationKeys::textPaid(), 0x15803D, 0x22C55E);
    else
        content = chip(status, 0x475569, 0x94A3B8); // slate: says nothing about the state
    return cellOf(columnName, content);
}

GridCell TableDesignUtil::imageDataGridCell()
{
    return cellOf(kImageColumn, ImageCell{.fallback = ImageCell::Fallback::PersonAvatar});
}

GridCell TableDesignUtil::networkImageDataGridCell(const QString& columnName, const QString& address, const QString& tapActionId,
                                                   bool useProductImagePlaceholder)
{
    const ImageSource source = ImageStorageUtils::resolveDisplaySource(address, ImageOrigin::serverRecord);
    // Any other kind leaves the source empty, which the delegate takes as the order to draw the
    // fallback without asking for a picture. A new kind of source therefore stays hidden until it
    // is added here.
    const bool shown = source.kind == ImageSource::Kind::bytes || source.kind == ImageSource::Kind::network
        || source.kind == ImageSource::Kind::resource;
    return cellOf(columnName,
                  ImageCell{.source = shown ? address.trimmed() : QString(),
                            .fallback = useProductImagePlaceholder ? ImageCell::Fallback::ProductPlaceholder
                                                                   : ImageCell::Fallback::BrokenImage,
                            .tapActionId = tapActionId});
}

GridCell TableDesignUtil::centredThumbnailDataGridCell(const QString& columnName, const QString& address, qreal side,
                                                       qreal radius, bool useProductImagePlaceholder)
{
    GridCell cell = networkImageDataGridCell(columnName, address, {}, useProductImagePlaceholder);
    // std::get throws when the cell holds another type, so this relies on networkImageDataGridCell
    // returning an ImageCell on every path. The side must be above zero to take effect: at zero or
    // less the delegate uses its ordinary thumbnail box at the start of the cell.
    auto& image = std::get<ImageCell>(cell.content);
    image.centredSide = side;
    image.cornerRadius = radius;
    return cell;
}

GridCell TableDesignUtil::imagePickerDataGridCell(const QString& columnName, const QString& address, const QString& tapActionId)
{
    GridCell cell = networkImageDataGridCell(columnName, address, tapActionId);
    // This flag changes more than the look: the delegate centres the box at its own fixed size,
    // stops the hover growth, shows a spinner during loading and draws picker symbols in place of
    // the fallback set by the thumbnail builder.
    std::get<ImageCell>(cell.content).picker = true;
    return cell;
}

GridCell TableDesignUtil::customerSubtitleDataGridCell(const QString& name, const QString& subtitle)
{
    return cellOf(kContactColumn, ContactCell{name, subtitle});
}

GridCell TableDesignUtil::updateDeleteActionsDataGridCell(const QString& editActionId, const QString& deleteActionId,
                                                          const QString& deleteConfirmText)
{
    // The order in this list is the order on screen from left to right, and the delegate pairs its
    // button rectangles with the actions by position.
    ActionsCell cell{{plainAction(editActionId, ActionIcon::Edit, TranslationKeys::textEdit()),
                      deleteAction(deleteActionId, deleteConfirmText)}};
    // The pair is only as wide as its buttons, and smaller in a narrower cell.
    cell.shrinkToFit = true;
    return cellOf(kActionColumn, cell);
}

GridCell TableDesignUtil::viewActionsDataGridCell(const QString& viewActionId)
{
    // The view action shows the edit icon, as the listings have always drawn it.
    CellAction view = plainAction(viewActionId, ActionIcon::Edit, TranslationKeys::textViewDetails());
    view.inset = 8;
    return cellOf(kActionColumn, ActionsCell{{view}});
}

GridCell TableDesignUtil::updateViewActionsDataGridCell(const QString& editActionId, const QString& viewActionId)
{
    // Both with 8 around their glyphs, 5 apart, the eye larger than the pencil.
    CellAction edit = plainAction(editActionId, ActionIcon::Edit, TranslationKeys::textEdit());
    edit.inset = 8;
    CellAction view = plainAction(viewActionId, ActionIcon::View, TranslationKeys::textViewDetails());
    view.inset = 8;
    // A button's side is its icon plus the inset on both sides, so the eye's button measures 25 +
    // 2 * 8 = 41 before scaling.
    view.iconSize = 25;
    ActionsCell cell{{edit, view}};
    cell.gap = 5;
    return cellOf(kActionColumn, cell);
}

GridCell TableDesignUtil::inputDataGridCell(const QString& columnName, const QString& value, const QString& hint, InputRule rule)
{
    // Being editable here is not enough to open an editor on a click: the delegate also asks the
    // model for the item's editable flag.
    return cellOf(columnName, InputCell{.value = value, .hint = hint, .editable = true, .rule = rule});
}

GridCell TableDesignUtil::readonlyClickableDataGridCell(const QString& value, const QString& hint, const QString& tapActionId,
                                                        const QString& tooltip)
{
    // A click anywhere in this cell reports tapActionId, not just one on the drawn box. An empty
    // id makes the click do nothing, and no editor opens in either case.
    return cellOf(kLowInventoryAlertColumn,
                  InputCell{.value = value, .hint = hint, .editable = false, .tapActionId = tapActionId, .tooltip = tooltip});
}

} // namespace grid
