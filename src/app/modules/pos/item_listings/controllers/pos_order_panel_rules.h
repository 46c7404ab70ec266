// What the order panel of the desktop point of sale shows for one cart line, one table and the
// money rows, and which catalogue products the edit button hands to the product pop-up. Pure
// functions of the records, so the panel's texts are the same wherever they are drawn.
#pragma once

#include "app/base/decimal.h"
#include "app/models/offline_order_util.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct Product;
struct RestaurantTable;

namespace pos_order_panel {

// The order types.
inline const QString kTakeAway = QStringLiteral("TAKE_AWAY");
inline const QString kInStore = QStringLiteral("IN_STORE");
inline const QString kHomeDelivery = QStringLiteral("HOME_DELIVERY");
// The amount unit both checkouts put after their advance and guest amount hints.
inline const QString kAmountUnit = QStringLiteral(" (PKR)");

// The name of a line: its catalogue product's name when it has one, else its own.
QString lineName(const Product& line);
// The variation a line was sold as; empty for a line without catalogue variations.
QString variationLabel(const Product& line);
// "• Special: …" and "• If not available: …", one per line; empty when the line has neither.
QString lineNotes(const Product& line);
// The chosen options as "2 × Cheese (Rs. 100)", one per selected and available option.
QStringList optionLines(const Product& line);

// The dine-in tile: the table's name ("—" when blank) and its details joined by " · ".
QString tableTitle(const RestaurantTable& table);
QString tableDetails(const RestaurantTable& table);
// The phone checkout's second line: "#" and the number (when there is one) and the capacity in
// seats, joined by " — ".
QString phoneTableDetails(const RestaurantTable& table);

// "120 (16%)": the tax amount and the payment method's rate.
QString taxAmountText(int64_t taxAmount, Decimal rate);

// The catalogue products the product pop-up edits a line with: every listed variant of the same
// product (and the plain product) for a variant line, the product itself otherwise; the line
// alone when the catalogue lists none of them.
std::vector<Product> editCandidates(const Product& line, const std::vector<PosCatalogueRowPtr>& rows);

// The discount options of the block, by their number: 1 none, 2 percentage, 3 fixed, 4 promo.
enum DiscountOption { kNoDiscount = 1, kPercentage = 2, kFixed = 3, kPromo = 4 };
int discountOptionFor(const QString& discountType);
QString discountTypeFor(int option);
// The task permission an option needs; empty for "None".
QString discountPermissionFor(int option);

// The order's payment type ("FULL", "PARTIAL") as the screen names it, and back.
QString screenPaymentType(const QString& orderPaymentType);
QString orderPaymentType(const QString& screenPaymentType);
bool isPaymentMethod(const QString& code);

} // namespace pos_order_panel
