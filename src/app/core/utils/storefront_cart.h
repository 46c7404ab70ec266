// The lines of the customer's order in progress (the storefront's holder) and every change to
// them: the menu's quick add and remove, a configured line from the product page (new, merged or
// edited), one more or one less in the cart, a deleted line. Every change drops an applied voucher
// and works the totals out again from the lines (storefront_cart_rules.h).
#pragma once

#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/option_group.h"
#include "app/models/product.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

class OnlineOrderUtil;
struct PromoCode;

// Works on the holder of the moment: a new order (OnlineOrderUtil::reset) is seen at once.
class StorefrontCart {
public:
    enum class QuickAdd { added, needsDetail, notSellable };
    // One more of a product without choices, on its quick line (no options, no note, "remove").
    // A product with variations or a required option group is not added: it needs its page.
    QuickAdd quickAdd(const Product& product);
    // One less on the product's quick line; false when it has none. A line at 0 leaves the cart.
    bool quickRemove(const Product& product);
    // What a menu card shows: every line of the product (and of every variation of its base).
    int64_t cardCount(const QString& productId) const;

    struct Configured {
        Product product;                         // the chosen product or variation
        std::vector<OptionGroup> selectedGroups; // only the chosen options, each selected
        int64_t quantity = 1;
        QString specialInstructions;
        QString ifNotAvailableOption = storefront::kIfNotAvailableRemove;
    };
    // Writes a configured line: added to the line already holding these choices when there is
    // one (existingLineFor), else a new line. Added to a line kept under another key, that line
    // moves to the choices' own key. With `editingLineId`, that line is replaced (and merged into
    // an equal other line). The line's key.
    QString addConfigured(const Configured& line, const QString& editingLineId = {});
    // The line an add of these choices lands on: the one under their own key, else the first
    // product line, in cart order, of the same product (its id before "_opt_") with equal option
    // groups, note and if-not-available choice, whatever its key. Null when there is none; the
    // line under `skipLineId` is never the one.
    const Product* existingLineFor(const Configured& line, const QString& skipLineId = {}) const;

    bool changeQuantity(const QString& lineId, int64_t delta);
    bool removeLine(const QString& lineId);
    void clear();

    const Product* line(const QString& lineId) const;
    // The product lines with a quantity above 0, in the order they were first added.
    std::vector<const Product*> productLines() const;
    bool hasDeals() const;
    // The line stands for these choices (options with their quantities, note, if-not-available).
    bool sameChoices(const Product& line, const std::vector<OptionGroup>& groups, const QString& instructions,
                     const QString& ifNotAvailable) const;

    // Puts a voucher on the order in progress (its discount follows the lines from then on); the
    // reason when it cannot be put on: an empty cart, or a code whose products are not in it.
    std::optional<QString> applyVoucher(const PromoCode& promo);

    // Works the totals out again and writes them into the held order; the cart's payment method.
    // Taxed lines are taxed by the storefront's rule unless a screen names its own.
    storefront::CartTotals recompute();

private:
    Product* findLine(const QString& lineId);
    bool adoptPlainLine(const Product& product, const QString& key);
    QString freeKeyFor(const QString& key, const Configured& line) const;
    void changed();
    static OnlineOrderUtil& holder();
};
