'use strict';
// One stock level per product and per variation, kept on the catalogue record itself
// (product.stock, or the variation's stock): the point of sale checks it, a sale lowers it, a
// stock-in raises it, and the stock screens read it. Every movement goes through here, so the
// till, the catalogue feed and the stock ledger never tell three different stories.
//
// A variation is named two ways: the stock screens key it by "<product id>_<variation id>", the
// point of sale's lines carry the product id and a variant key that is the variation's title
// ("Size(Large)") or its id. Both resolve to the same variation, and so to the same stock.

const isWhole = (v) => Number.isSafeInteger(v);
const text = (v) => (typeof v === 'string' ? v.trim() : '');

const variantsOf = (product) => (product && product.variations && product.variations.combinedVariants) || [];

// The variation a sale line names by title or id; null for a line without one, undefined for a
// key the product does not have.
function variantByKey(product, variantKey) {
  const key = text(variantKey);
  if (!key) return null;
  return variantsOf(product).find((v) => v.id === key) || variantsOf(product).find((v) => v.combinedTitle === key) || undefined;
}

// The stock key of a sale line, as the stock screens and the ledger key it.
function stockKeyOfLine(product, variantKey) {
  const variant = variantByKey(product, variantKey);
  if (variant) return `${product.id}_${variant.id}`;
  return text(variantKey) ? `${product.id}_${text(variantKey)}` : product.id;
}

// The record that holds the stock of a key: the product, or one of its variations.
function holderOf(product, stockKey) {
  if (!product) return null;
  const at = stockKey.indexOf('_');
  if (at < 0) return product;
  const variantId = stockKey.slice(at + 1);
  return variantsOf(product).find((v) => v.id === variantId) || null;
}

// Units on hand of a key; a product or variation without a stock level has none.
function onHandOf(product, stockKey) {
  const holder = holderOf(product, stockKey);
  return holder && isWhole(holder.stock) ? holder.stock : 0;
}

// Whether the point of sale holds sales of this key against a stock level.
function isTracked(product, stockKey) {
  const holder = holderOf(product, stockKey);
  return Boolean(holder) && isWhole(holder.stock);
}

// Moves the stock of several keys of one product at once (key -> signed units), through the
// catalogue so the till's feed hears of the new levels. `onlyTracked` leaves a key without a
// stock level alone (a sale of an untracked product); a stock-in starts one at 0.
function moveStock(catalogue, product, deltas, { onlyTracked }) {
  const next = structuredClone(product);
  let changed = false;
  for (const [stockKey, delta] of deltas) {
    const holder = holderOf(next, stockKey);
    if (!holder || delta === 0) continue;
    if (!isWhole(holder.stock)) {
      if (onlyTracked) continue;
      holder.stock = 0;
    }
    holder.stock += delta;
    changed = true;
  }
  if (changed) catalogue.putProduct(next);
}

module.exports = { variantByKey, stockKeyOfLine, onHandOf, isTracked, moveStock };
