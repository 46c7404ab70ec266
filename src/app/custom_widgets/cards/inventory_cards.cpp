/*
 * Builds the two inventory cards from shared pieces: nameColumn opens a text column, labelledValue
 * adds captioned figures to it, and inventoryFrame sets the column between an icon well and a
 * trailing element. The pieces are made without a parent and join the card's widget tree in
 * inventoryFrame, so a column has to end up there to be owned. Both builders copy what they show
 * out of the record once; a changed record needs a new card.
 */
#include "app/custom_widgets/cards/inventory_cards.h"

#include "app/base/date_pattern.h"

#include "app/core/constants/app_enums.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/models/inventory.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace inventory_cards_detail {

using kitcards::CardText;
using kitcards::ModeColor;

// The palette entries the cards use (light / dark).
const ModeColor kStrongest{QColor(0x020617), QColor(0xFFFFFF)};
const ModeColor kBody{QColor(0x1E293B), QColor(0xF1F5F9)};
const ModeColor kIconGrey{QColor(0x475569), QColor(0xCBD5E1)};
// The two greys of kIconGrey with light and dark swapped, so the border stays fainter than the
// text in both modes.
const ModeColor kBorder{QColor(0xCBD5E1), QColor(0x475569)};

// Rounds to the nearest whole pixel, since layouts take int: a scaled length of 12.6 becomes 13,
// where a plain cast would give 12.
int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// The common frame: a rounded border round a top-aligned row of well, text column and trailing
// element. The border is painted on the card's own edge, so the padding starts inside it.
kitcards::ThemedCard* inventoryFrame(const QString& name, QWidget* well, QLayout* column, QWidget* trailing, QWidget* parent)
{
    constexpr int kBorderWidth = 1;
    auto* card = new kitcards::ThemedCard({kBorderWidth, kBorder, customSizeScaler(12), std::nullopt}, parent);
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    // Layout margins count from the card's outer edge, so the border's width is added to the
    // padding. If the scaler leaves 10 as it is, the content starts 11 pixels in, 10 of them clear
    // of the border.
    const int pad = kBorderWidth + scaled(10);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(0);
    well->setParent(card);
    row->addWidget(well, 0, Qt::AlignTop);
    row->addSpacing(scaled(12));
    // The column alone has a stretch factor, so it takes the spare width and pushes the trailing
    // element to the right edge. Adding it to a row that already belongs to the card also gives
    // the column's labels the card as their parent.
    row->addLayout(column, 1);
    trailing->setParent(card);
    row->addWidget(trailing, 0, Qt::AlignTop);
    return card;
}

// "Stock:" over its value, or "Type:" over its value.
QVBoxLayout* labelledValue(const QString& label, const QString& value, int valueWeight, const QString& valueName)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(2));
    column->addWidget(new CardText(label, 14, 500, kBody));
    auto* shown = new CardText(value, 14, valueWeight, kIconGrey);
    shown->setObjectName(valueName);
    column->addWidget(shown);
    // The two figures sit side by side and one may wrap to more lines; the stretch takes the extra
    // height, so caption and value stay together at the top.
    column->addStretch(1);
    return column;
}

// The card's text column, opening with the product's name and the gap under it.
QVBoxLayout* nameColumn(const QString& productName, qreal gap)
{
    auto* column = kit::flatLayout<QVBoxLayout>(nullptr, 0);
    auto* name = new CardText(productName, 16, 500, kStrongest);
    name->setObjectName(QStringLiteral("inventoryCardName"));
    column->addWidget(name);
    column->addSpacing(scaled(gap));
    return column;
}

} // namespace inventory_cards_detail

QString inventoryQuantityText(int64_t quantity, const QString& unitCode)
{
    // QString::number adds no grouping, so 1200 reads "1200" in each locale.
    return QString::number(quantity) + u' ' + AppEnums::getUnitLabel(unitCode);
}

QWidget* customInventoryIngredientButton(const InventoryHistory& entry, int businessOffsetHours, QWidget* parent)
{
    using namespace inventory_cards_detail;
    QVBoxLayout* column = nameColumn(entry.productName, 6);

    auto* supplierRow = new QHBoxLayout;
    supplierRow->setSpacing(scaled(6));
    supplierRow->addWidget(new CardText(TranslationKeys::textVendor(), 14, 500, kStrongest));
    auto* supplier = new CardText(entry.vendorInfo.name, 14, 400, kIconGrey);
    supplier->setObjectName(QStringLiteral("inventoryCardSupplier"));
    supplierRow->addWidget(supplier, 1);
    column->addLayout(supplierRow);
    column->addSpacing(scaled(6));

    auto* figures = new QHBoxLayout;
    figures->setSpacing(scaled(10));
    figures->addLayout(labelledValue(TranslationKeys::textStock(), inventoryQuantityText(entry.quantity, entry.productUnitCode),
                                     400, QStringLiteral("inventoryCardStock")),
                       1);
    figures->addLayout(labelledValue(TranslationKeys::textType(), AppEnums::getTypeDescription(entry.productType), 400,
                                     QStringLiteral("inventoryCardType")),
                       1);
    // The frame's row has no spacing of its own, so this gap keeps the type column clear of the
    // date.
    figures->addSpacing(scaled(10));
    column->addLayout(figures);

    // An invalid QDateTime is turned into an empty optional, so the formatter is told that there
    // is no date instead of getting one it can't shift by the offset.
    const std::optional<QDateTime> created =
        entry.createdDate.isValid() ? std::optional<QDateTime>(entry.createdDate) : std::nullopt;
    auto* date =
        new CardText(date_pattern::formatAtOffset(created, QStringLiteral("MMM d, yyyy"), businessOffsetHours), 14, 400, kBody);
    date->setObjectName(QStringLiteral("inventoryCardDate"));
    // The date stays on one line; the stretching text column gives up the width instead.
    date->setWordWrap(false);
    date->setAlignment(Qt::AlignCenter);

    QWidget* well = AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_inventory_ingredients.svg"));
    return inventoryFrame(QStringLiteral("inventoryIngredientCard"), well, column, date, parent);
}

QWidget* customInventoryItemButton(const InventoryInfoData& item, QWidget* parent)
{
    using namespace inventory_cards_detail;
    QVBoxLayout* column = nameColumn(item.productName, 5);

    // The status is worked out here from the total and the alert level, not stored with the item,
    // so the pill follows the figures shown below it.
    const InventoryStockStatusView view = InventoryStockStatusUtil::viewFor(item.totalQuantity, item.lowInventoryAlert);
    const kitcards::StatusPillLook look{10, 4, 7, 6, 12, 16, 500};
    kitcards::StatusPill* pill = nullptr;
    if (view.status == InventoryStockStatus::outOfStock) {
        // The neutral greys are palette entries, so in dark mode the pill starts from their dark values.
        pill = new kitcards::StatusPill(view.label, ModeColor{view.background, QColor(0x334155)}, kBody, kIconGrey, look);
    } else {
        // The other states use the view's own three colours; the branch above takes only its label
        // and light background, with text and dot from this file's palette.
        pill = new kitcards::StatusPill(view.label, view.background, view.text, view.dot, look);
    }
    pill->setObjectName(QStringLiteral("inventoryCardStatus"));
    column->addWidget(pill, 0, Qt::AlignLeft);
    column->addSpacing(scaled(8));

    auto* figures = new QHBoxLayout;
    figures->setSpacing(0);
    figures->addLayout(labelledValue(TranslationKeys::textStock(),
                                     inventoryQuantityText(item.totalQuantity, item.productUnitCode), 500,
                                     QStringLiteral("inventoryCardStock")),
                       1);
    figures->addLayout(labelledValue(TranslationKeys::textType(), AppEnums::getTypeDescription(item.productType), 500,
                                     QStringLiteral("inventoryCardType")),
                       1);
    column->addLayout(figures);

    QWidget* well = AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_inventory_item.svg"));
    auto* chevron = new kitcards::GlyphIcon(static_cast<MaterialIcon>(0xe5cc), 18, kBody);
    chevron->setObjectName(QStringLiteral("inventoryCardChevron"));
    return inventoryFrame(QStringLiteral("inventoryItemCard"), well, column, chevron, parent);
}
