/*
 * Edits the list of cart lines in the shared order holder and keeps the order's totals in step
 * with it. An entry pairs a key with a product or a deal, and the key of a product line is worked
 * out from the product and its choices, so that equal choices meet on one line and different ones
 * stay apart. The add, remove and quantity paths alter the list first and then call changed(),
 * which drops the voucher and recalculates. Applying a voucher recalculates directly instead. The
 * class has no data of its own, so each call reads the holder afresh.
 */
#include "app/core/utils/storefront_cart.h"

#include "app/models/order_holders.h"

#include <algorithm>

namespace {

// Gives null for a deal as well as for an empty product pointer, so callers can skip both with one
// test. The cart keeps ownership of the product.
Product* productOf(const OnlineOrderUtil::CartItem& item)
{
    const auto* p = std::get_if<std::shared_ptr<Product>>(&item);
    return p && *p ? p->get() : nullptr;
}

// A line of the cart: a copy of the catalogue record through its map form, so that a change of
// the line never reaches the menu's own record.
std::shared_ptr<Product> newLine(const Product& product, const QString& key)
{
    auto line = std::make_shared<Product>(product.clone());
    line->id = key;
    line->inventoryState.clear();
    line->discountAppliedUsingPromo.set(false);
    // A new line starts at 0 units so that callers can add to the held quantity in the same way
    // for new and existing lines.
    line->selectedQuantity.set(0);
    return line;
}

// The part before the first underscore: "12_3" gives "12", and an id without one is returned
// whole.
QString headOf(const QString& id)
{
    const qsizetype at = id.indexOf(QLatin1Char('_'));
    return at < 0 ? id : id.left(at);
}

} // namespace

OnlineOrderUtil& StorefrontCart::holder()
{
    return OnlineOrderUtil::getInstance();
}

Product* StorefrontCart::findLine(const QString& lineId)
{
    // Stops at the first entry with this key. If that entry is a deal the result is null, so the
    // methods built on this lookup treat a deal's key as no line.
    for (const auto& [key, item] : holder().onlineCartItems.value().items)
        if (key == lineId)
            return productOf(item);
    return nullptr;
}

const Product* StorefrontCart::line(const QString& lineId) const
{
    return const_cast<StorefrontCart*>(this)->findLine(lineId);
}

std::vector<const Product*> StorefrontCart::productLines() const
{
    std::vector<const Product*> out;
    // Deals and lines at 0 are left out, so a cart of deals alone gives an empty list. The
    // pointers refer to products the cart owns and must not be kept across a change of the cart.
    for (const auto& [key, item] : holder().onlineCartItems.value().items)
        if (const Product* p = productOf(item); p && p->selectedQuantity.value() > 0)
            out.push_back(p);
    return out;
}

bool StorefrontCart::hasDeals() const
{
    for (const auto& [key, item] : holder().onlineCartItems.value().items)
        if (const auto* d = std::get_if<std::shared_ptr<Deal>>(&item); d && *d)
            return true;
    return false;
}

bool StorefrontCart::sameChoices(const Product& line, const std::vector<OptionGroup>& groups, const QString& instructions,
                                 const QString& ifNotAvailable) const
{
    // lineChoicesText takes the if-not-available choice before the note, the reverse of this
    // method's parameters. Both are strings, so a swap would compile and make unequal lines match
    // or equal ones differ.
    return storefront::lineChoicesText(line.selectedOptionGroups, line.ifNotAvailableOption, line.specialInstructions)
        == storefront::lineChoicesText(groups, ifNotAvailable, instructions);
}

// The key a new line may take: its own, unless another configuration already holds it (a hash
// collision), which must stay a line of its own instead of taking this one's units.
QString StorefrontCart::freeKeyFor(const QString& key, const Configured& wanted) const
{
    QString candidate = key;
    // If K belongs to other choices, K~2 is tried next, then K~3. The same steps lead a later add
    // back to its line: K does not match, K~2 does, and K~2 is returned. A returned key is
    // therefore either free of a product line or held by one with the wanted choices.
    for (int n = 2;; ++n) {
        const Product* held = line(candidate);
        if (!held
            || (storefront::baseProductId(held->id) == wanted.product.id
                && sameChoices(*held, wanted.selectedGroups, wanted.specialInstructions, wanted.ifNotAvailableOption)))
            return candidate;
        candidate = key + QLatin1Char('~') + QString::number(n);
    }
}

// A plain line under the bare product id (written by the large storefront's own buttons) is
// the quick line under another key: it is taken over, its units kept, so the menu's minus and
// plus count it. Returns whether one was found.
bool StorefrontCart::adoptPlainLine(const Product& product, const QString& key)
{
    // When both keys are the same there is nothing to take over, and the loop below would pull out
    // the very line that should stay.
    if (key == product.id)
        return false;
    bool adopted = false;
    holder().onlineCartItems.update([&](OnlineOrderUtil::CartBox& box) {
        std::shared_ptr<Product> plain;
        int64_t units = 0;
        for (auto it = box.items.begin(); it != box.items.end();) {
            const auto* p = std::get_if<std::shared_ptr<Product>>(&it->second);
            if (it->first == product.id && p && *p && (*p)->selectedOptionGroups.empty()) {
                units += (*p)->selectedQuantity.value();
                // The shared pointer is copied before the erase, which could otherwise destroy the
                // product while it is still needed.
                if (!plain)
                    plain = *p;
                it = box.items.erase(it);
            } else {
                ++it;
            }
        }
        if (!plain)
            return;
        adopted = true;
        // If the quick line already exists, only the units move over: 2 plain and 3 quick become 5
        // on the quick line, and the plain line is gone.
        for (auto& [k, item] : box.items)
            if (Product* held = k == key ? productOf(item) : nullptr) {
                held->selectedQuantity.set(held->selectedQuantity.value() + units);
                return;
            }
        // With no quick line, the plain product becomes it. Its id, note and if-not-available
        // choice are set to what the quick key stands for, so that key and content agree.
        plain->id = key;
        plain->specialInstructions.clear();
        plain->ifNotAvailableOption = storefront::kIfNotAvailableRemove;
        plain->selectedQuantity.set(units);
        box.items.emplace_back(key, std::move(plain));
    });
    return adopted;
}

StorefrontCart::QuickAdd StorefrontCart::quickAdd(const Product& product)
{
    if (!storefront::isSellable(product))
        return QuickAdd::notSellable;
    if (storefront::needsChoices(product))
        return QuickAdd::needsDetail;
    // Built only so that freeKeyFor can compare the quick line's choices with those of a line
    // already holding the key.
    Configured quick{product, {}, 1, {}, storefront::kIfNotAvailableRemove};
    const QString key = freeKeyFor(storefront::lineIdFor(product, {}, quick.ifNotAvailableOption, {}), quick);
    holder().onlineCartItems.update([&](OnlineOrderUtil::CartBox& box) {
        Product* held = nullptr;
        for (auto& [k, item] : box.items)
            if (k == key)
                held = productOf(item);
        // A plain line under the bare product id (written by an older screen) becomes the quick
        // line, its units kept.
        int64_t plainUnits = 0;
        for (auto it = box.items.begin(); it != box.items.end();) {
            const Product* p = productOf(it->second);
            if (it->first == product.id && p && p->selectedOptionGroups.empty()) {
                plainUnits += p->selectedQuantity.value();
                it = box.items.erase(it);
            } else {
                ++it;
            }
        }
        if (!held) {
            auto fresh = newLine(product, key);
            fresh->ifNotAvailableOption = storefront::kIfNotAvailableRemove;
            fresh->specialInstructions.clear();
            fresh->selectedOptionGroups.clear();
            held = fresh.get();
            box.items.emplace_back(key, std::move(fresh));
        }
        // Covers new and existing lines alike: 3 held units, 2 taken over and the 1 now added make
        // 6, while a new line with nothing to take over gets 0 + 0 + 1 = 1.
        held->selectedQuantity.set(held->selectedQuantity.value() + plainUnits + 1);
    });
    changed();
    return QuickAdd::added;
}

bool StorefrontCart::quickRemove(const Product& product)
{
    const QString key = storefront::lineIdFor(product, {}, storefront::kIfNotAvailableRemove, {});
    // Must come before the lookup, or units held under the bare product id would not be found. A
    // plain line of 2 becomes the quick line with 2, and the step below leaves 1.
    adoptPlainLine(product, key);
    Product* held = findLine(key);
    if (!held || held->selectedQuantity.value() <= 0)
        return false;
    return changeQuantity(key, -1);
}

int64_t StorefrontCart::cardCount(const QString& productId) const
{
    const QString base = storefront::baseProductId(productId);
    // An id with an underscore is taken as a variation and counts its sisters. For "12_3", lines
    // of "12_3" and "12_5" count, since both have the head "12", but a line of plain "12" does
    // not. For "12", only lines whose base is exactly "12" count. Option suffixes are removed from
    // both sides first, so one card sums all configurations.
    const bool variant = base.contains(QLatin1Char('_'));
    const QString head = headOf(base);
    int64_t sum = 0;
    for (const auto& [key, item] : holder().onlineCartItems.value().items) {
        const Product* p = productOf(item);
        if (!p)
            continue;
        const QString lineBase = storefront::baseProductId(p->id);
        const bool counts =
            variant ? (lineBase == base || (lineBase.contains(QLatin1Char('_')) && headOf(lineBase) == head)) : lineBase == base;
        if (counts)
            sum += std::max<int64_t>(0, p->selectedQuantity.value());
    }
    return sum;
}

const Product* StorefrontCart::existingLineFor(const Configured& wanted, const QString& skipLineId) const
{
    const QString ownKey =
        storefront::lineIdFor(wanted.product, wanted.selectedGroups, wanted.ifNotAvailableOption, wanted.specialInstructions);
    const QString key = freeKeyFor(ownKey, wanted);
    // A line found under this key needs no further comparison, because freeKeyFor returns a held
    // key only when its choices match.
    if (const Product* held = line(key); held && key != skipLineId)
        return held;
    // Reached when the key is free or its line is the skipped one. It finds equal choices kept
    // under some other key, comparing the fields themselves and not the keys.
    for (const auto& [k, item] : holder().onlineCartItems.value().items) {
        const Product* p = productOf(item);
        if (!p || k == skipLineId)
            continue;
        if (storefront::baseProductId(p->id) == wanted.product.id
            && storefront::areOptionGroupsEqual(p->selectedOptionGroups, wanted.selectedGroups)
            && p->specialInstructions == wanted.specialInstructions && p->ifNotAvailableOption == wanted.ifNotAvailableOption)
            return p;
    }
    return nullptr;
}

QString StorefrontCart::addConfigured(const Configured& wanted, const QString& editingLineId)
{
    const QString ownKey =
        storefront::lineIdFor(wanted.product, wanted.selectedGroups, wanted.ifNotAvailableOption, wanted.specialInstructions);
    QString key;
    holder().onlineCartItems.update([&](OnlineOrderUtil::CartBox& box) {
        // The edited line leaves before the key is chosen and a match is sought, so that it
        // neither occupies its own key nor becomes the line to merge into.
        if (!editingLineId.isEmpty())
            std::erase_if(box.items, [&](const auto& entry) { return entry.first == editingLineId; });
        key = freeKeyFor(ownKey, wanted);
        const Product* found = existingLineFor(wanted);
        auto at = std::find_if(box.items.begin(), box.items.end(), [&](const auto& entry) { return found && productOf(entry.second) == found; });
        Product* held = nullptr;
        if (at != box.items.end()) {
            held = productOf(at->second);
            // A line added to from the product page is kept under the key of its choices, so the
            // next add of them finds it at once. An edit merges into the other line where it is.
            if (editingLineId.isEmpty() && at->first != key) {
                // The entry is moved out before the erase, which invalidates the iterator, and
                // goes back at the end of the cart. The held pointer stays good because the
                // product itself does not move. No other product line can have this key, as
                // existingLineFor would have returned that line first. The entry's key and the
                // product's id change together, since findLine reads the one and cardCount the
                // other.
                auto moved = std::move(*at);
                box.items.erase(at);
                moved.first = key;
                held->id = key;
                box.items.push_back(std::move(moved));
            } else {
                // The caller gets the key the line really has, which after an edit may differ from
                // the key of its choices.
                key = at->first;
            }
        } else {
            auto fresh = newLine(wanted.product, key);
            fresh->selectedOptionGroups = wanted.selectedGroups;
            fresh->specialInstructions = wanted.specialInstructions;
            fresh->ifNotAvailableOption = wanted.ifNotAvailableOption;
            held = fresh.get();
            box.items.emplace_back(key, std::move(fresh));
        }
        held->inventoryState.clear();
        held->discountAppliedUsingPromo.set(false);
        // The quantity is added, not set: 2 wanted units on a line of 3 make 5. An edit without an
        // equal other line still ends at exactly the wanted number, because the old line is gone
        // and the new one starts at 0. A negative quantity adds nothing.
        held->selectedQuantity.set(held->selectedQuantity.value() + std::max<int64_t>(0, wanted.quantity));
    });
    changed();
    return key;
}

bool StorefrontCart::changeQuantity(const QString& lineId, int64_t delta)
{
    Product* held = findLine(lineId);
    if (!held)
        return false;
    // The result stops at 0: 2 units with a delta of -5 give 0, which removes the line. removeLine
    // calls changed() itself, so this early return still updates the totals.
    const int64_t next = std::max<int64_t>(0, held->selectedQuantity.value() + delta);
    if (next == 0)
        return removeLine(lineId);
    held->selectedQuantity.set(next);
    held->inventoryState.clear();
    held->discountAppliedUsingPromo.set(false);
    // The product was altered through its pointer and not inside update, so the list has to be
    // refreshed explicitly.
    holder().onlineCartItems.refresh();
    changed();
    return true;
}

bool StorefrontCart::removeLine(const QString& lineId)
{
    bool removed = false;
    holder().onlineCartItems.update([&](OnlineOrderUtil::CartBox& box) {
        removed = std::erase_if(box.items, [&](const auto& entry) { return entry.first == lineId; }) > 0;
    });
    // An unknown key changes nothing, so the voucher and totals are left alone. Matching is by key
    // only, which means deals can be removed here too.
    if (removed)
        changed();
    return removed;
}

void StorefrontCart::clear()
{
    holder().onlineCartItems.update([](OnlineOrderUtil::CartBox& box) { box.items.clear(); });
    changed();
}

void StorefrontCart::changed()
{
    // The voucher goes first; totals worked out before that would still contain its discount.
    holder().removeVoucherIfCartModified();
    recompute();
}

std::optional<QString> StorefrontCart::applyVoucher(const PromoCode& promo)
{
    const auto lines = productLines();
    if (lines.empty())
        return QStringLiteral("Please select products and then proceed");
    // Both refusals return before the order is touched, so a voucher put on earlier stays in place
    // when a new one is turned down.
    if (!storefront::voucherDiscount(lines, promo))
        return QStringLiteral("This promo cannot be applied to any available items");
    holder().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        Cart& cart = box.order.cart;
        cart.discountType = QStringLiteral("PROMO_CODE");
        cart.promoCode = promo;
        const bool percent = promo.discountTypeCode == QLatin1String("02") && !promo.hasProductWiseDiscount();
        // The percentage is stored only for type code "02" without product-wise discounts: a
        // discount of 10 is then stored as 10. In other cases -1 is stored in its place.
        cart.percentageDiscount = Decimal::fromInt(percent ? promo.discount : -1);
    });
    // Calls recompute and not changed(), which would take the new voucher straight off again.
    recompute();
    return std::nullopt;
}

storefront::CartTotals StorefrontCart::recompute()
{
    storefront::CartTotals totals;
    const auto lines = productLines();
    holder().orderInProgress.update([&](OnlineOrderUtil::OrderBox& box) {
        // The cart is both input and output here: its discount fields and the order's payment
        // method go into the calculation, and the results are written back to the same cart.
        // Discount settings must therefore be in place before this runs.
        totals = storefront::totalsFor(lines, box.order.cart, box.order.paymentMethod);
        storefront::writeTotals(totals, box.order.cart);
    });
    return totals;
}
