'use strict';
// What a refund of some of an order's units is worth: the share of what the customer paid for
// them. The bill's discounts of every kind (the till's own, a promo, a voucher, loyalty points)
// come off the goods before anything is given back, so a line is worth its part of the goods as
// they were paid for, and the tax the bill charged on them goes back with them. A refund of the
// whole order gives back exactly the bill, its service charge and delivery included.
//
// Every split is made in whole amounts by the largest remainder, so the parts of a bill add up
// to it exactly; the program's refund desk splits the same way, and the server refuses a refund
// whose figures differ from its own.

const whole = (v) => (Number.isSafeInteger(v) ? v : 0);

// `total` split in proportion to `weights` (whole, not negative): each part is rounded down and
// the units left over go to the largest remainders, the earlier line first on a tie.
function allocate(total, weights) {
  const sum = weights.reduce((s, w) => s + Math.max(0, w), 0);
  if (total <= 0 || sum <= 0) return weights.map(() => 0);
  const big = BigInt(total);
  const parts = weights.map((w, i) => {
    const scaled = big * BigInt(Math.max(0, w));
    return { i, part: Number(scaled / BigInt(sum)), rest: scaled % BigInt(sum) };
  });
  let left = total - parts.reduce((s, p) => s + p.part, 0);
  const byRest = [...parts].sort((a, b) => (a.rest === b.rest ? a.i - b.i : a.rest > b.rest ? -1 : 1));
  for (const p of byRest) {
    if (left <= 0) break;
    p.part += 1;
    left -= 1;
  }
  return parts.map((p) => p.part);
}

// `part` units of a line of `ordered` units worth `value`, rounded once; all of them is the value.
function shareOf(value, part, ordered) {
  if (part >= ordered) return value;
  if (ordered <= 0) return 0;
  return Math.round((value * part) / ordered);
}

// The bill's parts: what the goods came to after every discount, the tax charged, and what else
// the customer paid (service charge, delivery). The goods are what is left of the total once the
// tax and the other charges are taken out, so a discount of any kind is already off.
function billParts({ total, tax, charges }) {
  const t = Math.max(0, whole(total));
  const x = Math.min(Math.max(0, whole(tax)), t);
  const c = Math.min(Math.max(0, whole(charges)), t - x);
  return { total: t, tax: x, charges: c, goods: t - x - c };
}

// Each line of the order (a Map of key -> { qty, lineTotal, taxed? }) with what was paid for it:
// `paid` (its goods after discounts) and `tax`. Tax is shared among the lines it was charged on.
function paidLines(lines, bill) {
  const keys = [...lines.keys()];
  const values = keys.map((k) => Math.max(0, whole(lines.get(k).lineTotal)));
  const paid = allocate(bill.goods, values);
  const taxWeights = keys.map((k, i) => (lines.get(k).taxed === false ? 0 : paid[i]));
  const tax = allocate(bill.tax, taxWeights.some((w) => w > 0) ? taxWeights : paid);
  const out = new Map();
  keys.forEach((k, i) => out.set(k, { ...lines.get(k), paid: paid[i], tax: tax[i] }));
  return out;
}

// The price of a refund: `taken` is a list of { key, qty }; `wholeOrder` says every unit of the
// order comes back. Returns each taken line's goods and tax and the refund's sums.
function priceRefund(lines, bill, taken, wholeOrder) {
  const paid = paidLines(lines, bill);
  const priced = taken.map(({ key, qty }) => {
    const line = paid.get(key);
    return { key, qty, lineTotal: shareOf(line.paid, qty, line.qty), tax: shareOf(line.tax, qty, line.qty) };
  });
  if (wholeOrder) {
    return { lines: priced, goods: bill.goods, tax: bill.tax, charges: bill.charges, amount: bill.total };
  }
  const goods = priced.reduce((s, l) => s + l.lineTotal, 0);
  const tax = priced.reduce((s, l) => s + l.tax, 0);
  return { lines: priced, goods, tax, charges: 0, amount: goods + tax };
}

module.exports = { allocate, shareOf, billParts, paidLines, priceRefund };
