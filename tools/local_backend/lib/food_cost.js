'use strict';
// What sold lines cost the business: each line at the average unit cost its stock had in the
// ledger when it was sold, for the products whose stock was bought in at a cost. The sales
// report and the phone dashboard's profit both take it off, so they agree on it.

const { stockKeyOfLine } = require('./stock_levels');

const whole = (v) => (Number.isInteger(v) ? v : 0);

// In currency units with hundredths. A line whose product had no cost yet adds nothing, so a
// profit is never lowered by a guess.
function foodCostOf(store, orders) {
  const ledger = store.state.inventoryHistory || [];
  let minor = 0;
  for (const o of orders) {
    const soldAt = Date.parse(o.createdAt);
    for (const line of o.lines || []) {
      const product = (store.state.products || []).find((p) => p.id === line.productId && p.businessId === o.businessId);
      if (!product) continue;
      const key = stockKeyOfLine(product, line.variantKey);
      let average = 0;
      for (const l of ledger) {
        if (l.businessId !== o.businessId || l.productId !== key || !Number.isInteger(l.newAverageUnitCostMinor)) continue;
        if (Date.parse(l.createdDate) <= soldAt) average = l.newAverageUnitCostMinor;
      }
      minor += whole(line.qty) * average;
    }
  }
  return minor / 100;
}

module.exports = { foodCostOf };
