'use strict';
// What goods cost the business: a stock item at the average unit cost its stock had in the ledger
// at the moment it left (sold, thrown away), in minor units. A day's money (day_money.js) costs
// every sold, refunded and wasted line through here, never at a selling price.

const { stockKeyOfLine } = require('./stock_levels');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isSafeInteger(v) ? v : 0);

// The average unit cost (minor units) of a stock item at an instant; null while it was never
// bought in at a cost (a stock-in without a cost carries the old average, 0, which is no cost).
function averageCostAt(state, businessId, stockKey, ms) {
  let average = null;
  let costed = false;
  for (const l of state.inventoryHistory || []) {
    if (!l || l.businessId !== businessId || l.productId !== stockKey) continue;
    if (!Number.isSafeInteger(l.newAverageUnitCostMinor) || Date.parse(l.createdDate) > ms) continue;
    if (whole(l.purchaseUnitCostMinor) > 0 || whole(l.lineTotalCostMinor) > 0 || l.newAverageUnitCostMinor > 0) costed = true;
    average = l.newAverageUnitCostMinor;
  }
  return costed ? average : null;
}

// A costing of one business's goods. Each item without a known cost adds nothing and is noted in
// `uncosted` (by stock key), so a profit is never raised by a guess: its caller says it is not known.
function costerOf(state, businessId) {
  const products = (state.products || []).filter((p) => p && p.businessId === businessId);
  const uncosted = new Set();
  const ofStockKey = (key, qty, ms) => {
    const average = averageCostAt(state, businessId, text(key), ms);
    if (average === null) {
      uncosted.add(text(key));
      return 0;
    }
    return whole(qty) * average;
  };
  // `qty` units of a sale line: a product, in its size by `variantKey`.
  const keyOf = (productId, variantKey) => {
    const product = products.find((p) => p.id === text(productId));
    return product ? stockKeyOfLine(product, variantKey) : text(productId);
  };
  const ofLine = (productId, variantKey, qty, ms) => ofStockKey(keyOf(productId, variantKey), qty, ms);
  return { keyOf, ofLine, ofStockKey, uncosted };
}

module.exports = { averageCostAt, costerOf };
