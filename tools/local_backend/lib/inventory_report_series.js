'use strict';
// The day-by-day series of the stock report, worked out from its movements (each with its
// createdDate, stockIn, stockOut, vendorName and lineTotalCostMinor): the stock level at the end of
// each day that saw a movement, the average purchase cost of each day's deliveries, and the
// quantity each supplier delivered. Pure functions; the report route hands them the movements.

const dayOf = (iso) => String(iso || '').slice(0, 10);

// The level at the end of each day of the period with a movement: today's level less every
// movement after that day (movements after the period included, so a past day reads as it was).
function stockTrend(periodMoves, allMoves, onHandNow, periodEndMs) {
  const days = [...new Set(periodMoves.map((m) => dayOf(m.createdDate)))].sort();
  return days.map((day) => {
    const dayEnd = Math.min(Date.parse(`${day}T23:59:59.999Z`), periodEndMs);
    const later = allMoves.filter((m) => Date.parse(m.createdDate) > dayEnd).reduce((n, m) => n + m.stockIn - m.stockOut, 0);
    return { date: day, qty: onHandNow - later };
  });
}

// The average unit cost, in minor units rounded to the nearest, of each day's deliveries.
function costTrend(periodMoves) {
  const byDay = new Map();
  for (const m of periodMoves) {
    if (!(m.stockIn > 0)) continue;
    const day = dayOf(m.createdDate);
    const entry = byDay.get(day) || { quantity: 0, costMinor: 0 };
    entry.quantity += m.stockIn;
    entry.costMinor += m.lineTotalCostMinor || 0;
    byDay.set(day, entry);
  }
  return [...byDay.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([date, e]) => ({ date, avgCostMinor: Math.round(e.costMinor / e.quantity) }));
}

// Supplier name to what it delivered in the period; deliveries without a supplier are left out.
function movementByVendor(periodMoves) {
  const out = {};
  for (const m of periodMoves) {
    const name = String(m.vendorName || '').trim();
    if (!(m.stockIn > 0) || !name) continue;
    const entry = out[name] || { quantity: 0, amountMinor: 0 };
    entry.quantity += m.stockIn;
    entry.amountMinor += m.lineTotalCostMinor || 0;
    out[name] = entry;
  }
  return out;
}

module.exports = { stockTrend, costTrend, movementByVendor };
