// The catalogue's pure rules, shared by the grid, the product table and the loading placeholder:
// how many columns a width takes, the tile's aspect ratio, which page is shown, the price a row
// advertises and which quantity control a row shows. Kept apart from the widgets so the rules are
// tested without painting anything.
#pragma once

#include "app/models/offline_order_util.h"
#include "app/models/product.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class PointOfSaleSelectItemsListingBaseController;

namespace pos_catalogue {

inline const QString kGridMode = QStringLiteral("GRID");
inline const QString kListMode = QStringLiteral("LIST");

// Design lengths (scaled where drawn).
constexpr qreal kGridSpacing = 8;
constexpr qreal kTileImageHeight = 110;
// The quantity control has a row of its own under the price, so neither covers the other.
constexpr qreal kTileControlRow = 34;
constexpr qreal kTileNominalHeight = kTileImageHeight + 16 + 38 + kTileControlRow;

// 4 columns from 400 logical pixels, 3 from 300, 2 from 220, else 1.
int gridColumns(qreal width);
// The tile's width over its nominal height for `columns` tiles across `width` (spacing `spacing`
// between them), kept within 0.58 .. 0.95 so a tile is never a sliver or a banner.
qreal gridChildAspectRatio(qreal width, int columns, qreal spacing, qreal nominalHeight);

// The page clamped to the last page that has rows; 0 without rows or with a page size below 1.
int tableClampPage(int page, int pageSize, int rowCount);
// ⌈rows / size⌉, 0 without rows.
int pageCount(int rowCount, int pageSize);
// The first row of `page` and one past its last, both within 0 .. rowCount.
std::pair<int, int> pageSlice(int page, int pageSize, int rowCount);

// The price a row advertises: its first product's selling price, or, for a product with combined
// variants, the lowest positive price among its available variants (and, for a group, its
// products' own prices).
int64_t advertisedPrice(const PosCatalogueRow& row);
// A product booked through the reservation flow rather than sold.
bool isReservable(const Product& product);
// The product has option groups, itself or through one of its combined variants.
bool hasChoices(const Product& product);
// The name a row shows: the trimmed catalogue name, else the product name.
QString displayName(const Product& product);
// The entries of `imageUrls` that are not blank.
int imageCount(const Product& product);

// What the quantity control of a row shows and what its gestures do.
enum class QuantityShown { addButton, circle, pill };
struct QuantityControl {
    QuantityShown shown = QuantityShown::addButton;
    int64_t count = 0;
    // The sale's line under the row's key, else the row's product: what the pill's buttons change.
    Product control;
    // A tap on the add button or circle goes to the product's choices (pop-up or booking) rather
    // than showing the pill.
    bool tapOpensChoices = false;
};
QuantityControl quantityControlFor(const PointOfSaleSelectItemsListingBaseController& controller, const PosCatalogueRow& row);

// The gestures of the catalogue's tiles and rows; the screen's controller answers them.
struct Actions {
    std::function<void(const PosCatalogueRowPtr&)> itemClick; // a tap on the tile outside its control
    std::function<void(const PosCatalogueRowPtr&)> plusClick; // the add button, or a circle that opens choices
    std::function<void(const Product&)> pillPlusClick;
    std::function<void(const Product&)> minusClick;
    std::function<void(const QString&)> showPill;
};

// The catalogue's paging, shared by the grid and the table (the screen's view owns both values): a
// new search, category or page size returns to the first page.
struct Paging {
    fw::Rx<int>& currentPage;
    fw::Rx<int>& rowsPerPage;
};

} // namespace pos_catalogue

namespace pos_catalogue {

// A tap on the add button or the circle.
void tapControl(const Actions& actions, const PosCatalogueRowPtr& row, const QuantityControl& control);
// The keyboard's plus and minus: plus adds a unit as the pill's plus does (or opens the choices of
// a product that needs them); minus takes one off a simple product in the sale.
void pressPlus(const Actions& actions, const PosCatalogueRowPtr& row, const QuantityControl& control);
void pressMinus(const Actions& actions, const QuantityControl& control);

} // namespace pos_catalogue
