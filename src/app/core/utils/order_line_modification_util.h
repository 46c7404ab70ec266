// What changed in a placed point-of-sale order that was opened again and placed anew. The order
// keeps a baseline of its lines as first placed, the baseline lines no longer in it, and one
// history entry per placement that changed lines; each current line is tagged with how it differs
// from the baseline ("added", "qty_plus", "qty_minus"). Everything lives in the order's own fields
// and travels with it to and from the back end, so every value here is the same on every run and
// every device.
//
// A line is identified by its key: "deal:" for a deal, the trimmed id, "|", the trimmed variant
// key, and, for a product line with chosen options, "|opt:" and a hash of those options. Two
// lines of one product with different options are different lines: without the options in the
// key the later line's quantity would stand for both, and an unchanged order would show a line
// as reduced or removed. A product whose quantity sits on several chosen variants is tracked
// variant by variant, the way the order payload sells it.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct Deal;
struct Order;
struct Product;
struct User;

class OrderLineModificationUtil {
public:
    using Rows = std::vector<jsonio::JsonMap>;

    // A new order is placed: its baseline is its own lines (when it has none yet), then the cart
    // is tagged.
    static void ensureBaselineOnPlace(Order& order);
    // A modified order is placed again. `previous` is the order as it was when opened for this
    // change; the history entry (only when lines changed) names `user` and the clock's time.
    static void applyModificationTracking(Order& current, const Order& previous, const User& user);
    // The three lists read from a record of the back end; the cart is tagged again when a baseline
    // came with it.
    static void applyModificationFieldsFromRaw(Order& order, const jsonio::Object& raw);
    // The three lists, each only when not empty.
    static void appendModificationFieldsToWorkflowMirror(jsonio::Object& mirror, const Order& order);

    static Rows snapshotFromOrder(const Order& order);
    static Rows computeRemovedLines(const Rows& baseline, const Order& order);
    static Rows computeSessionChanges(const Order& previous, const Order& current);
    static void applyTagsToCart(Order& order);
    // The last history entry as text ("Burger: Qty +2; Fries: Removed"), empty when none.
    static QString buildModificationSummary(const Order& order);

    static QString displayTagDetail(const Product& line);
    static QString displayTagDetail(const Deal& line);
    // "Fries (Removed x2)".
    static QString displayRemovedLineLabel(const jsonio::Object& row);

    static int64_t effectiveQtyDeal(const Deal& deal);
    static QString displayNameForProduct(const Product& product);
    static QString lineKey(const QString& id, bool isDeal = false, const QString& variantKey = {});
    static QString lineKeyForProduct(const Product& product);
    static QString lineKeyForDeal(const Deal& deal);
};
