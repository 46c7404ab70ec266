// The two list cards of the inventory screens: a stock-in history entry (what came in from which
// supplier, when) and a product's current stock with its status pill. Both are bordered,
// rounded boxes with an icon well, a text column and a trailing element; they carry no action
// (the list puts the item card inside a tap area of its own).
//
// Object names (for tests and screen code): "inventoryIngredientCard" / "inventoryItemCard" on
// the card; inside, "inventoryCardName", "inventoryCardSupplier", "inventoryCardStock",
// "inventoryCardType", "inventoryCardDate" and "inventoryCardStatus" (the pill).
#pragma once

#include <QtCore/QString>

#include <cstdint>

class QWidget;
struct InventoryHistory;
struct InventoryInfoData;

// "12 Gram": the quantity, a blank and the unit's name (the name alone is empty for an unknown
// unit code, which leaves "12 ").
QString inventoryQuantityText(int64_t quantity, const QString& unitCode);

// The entry's date shows in its business, `businessOffsetHours` from UTC.
QWidget* customInventoryIngredientButton(const InventoryHistory& entry, int businessOffsetHours, QWidget* parent = nullptr);
QWidget* customInventoryItemButton(const InventoryInfoData& item, QWidget* parent = nullptr);
