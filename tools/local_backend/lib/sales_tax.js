'use strict';
// The tax of a sale, by the rule of its channel; the program works each out the same way, so a
// body whose tax differs is refused.
// - The till: when the business applies tax on its products every product line is taxed (a deal
//   or an unknown line never is), whatever the product's own switch; when it does not, no rate
//   applies. The base is each taxed line's total with its options; the tax is rounded once to a
//   whole unit, halves away from zero.
//   A discount comes off the taxed base pro rata, a promo limited to products off those products
//   only.
// - The storefront: a line is taxed when the business applies tax and the product carries its own
//   "Tax Applied" switch; the base is its unit price with its paid options times its quantity, as
//   priced, before any discount or voucher; the tax is truncated to a whole unit.
// Both: the rate is the payment method's (card and bank transfer have their own, anything else is
// cash; unset or negative is 0).

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const CARD_METHODS = new Set(['CREDIT_CARD', 'BANK_TRANSFER']);

// A rate in percent (16, 17.5) held in ten-thousandths, so a share of a whole amount is exact.
function rateRaw(rate) {
  const n = typeof rate === 'number' ? rate : Number(rate);
  if (!Number.isFinite(n) || n <= 0) return 0n;
  return BigInt(Math.round(n * 10000));
}

// `whole` × `num` / `den`, rounded half away from zero (whole, num and den of 0 or more).
function shareRounded(whole, num, den) {
  const n = BigInt(whole) * BigInt(num);
  const d = BigInt(den);
  const q = n / d;
  return Number(2n * (n % d) >= d ? q + 1n : q);
}

// A product line sold at the till.
function isTaxedAtTill(business, product) {
  return !!business && business.izTaxAppliedOnProducts === true && !!product;
}

// A product line ordered at the storefront.
function isTaxedOnline(business, product) {
  return isTaxedAtTill(business, product) && product.taxApplied === true;
}

function rateOf(business, method) {
  if (!business) return 0;
  const rate = CARD_METHODS.has(text(method).toUpperCase()) ? business.taxOnCardOrBankTransfer : business.salesTaxOnCash;
  const n = Number(rate);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

// `rate` percent of `base`, halves away from zero; 0 for a base or rate of 0 or less.
function taxOn(base, rate) {
  const raw = rateRaw(rate);
  if (raw === 0n || !(base >= 1)) return 0;
  return shareRounded(base, raw, 1000000n);
}

// The taxed base after the discount. `sums`: { products, taxable, promoTaxable }.
function baseAfterDiscount(sums, discount, discountType, promoOnProducts) {
  const taxable = sums.taxable;
  if (!(discount > 0) || !(taxable > 0)) return Math.max(0, taxable || 0);
  const promoTaxable = sums.promoTaxable || 0;
  // A promo on chosen products comes off the taxed ones it covers: off none when it covers none.
  if (text(discountType).toUpperCase() === 'PROMO_CODE' && promoOnProducts) {
    return Math.max(taxable - promoTaxable, 0) + Math.max(promoTaxable - Math.min(discount, promoTaxable), 0);
  }
  if (sums.products > 0) return Math.max(taxable - shareRounded(discount, taxable, sums.products), 0);
  return taxable;
}

// `rate` percent of `base`, truncated to a whole unit (the storefront's rounding).
function taxOnTruncated(base, rate) {
  const raw = rateRaw(rate);
  if (raw === 0n || !(base >= 1)) return 0;
  return Number((BigInt(base) * raw) / 1000000n);
}

function taxOf(sums, discount, discountType, promoOnProducts, rate) {
  return taxOn(baseAfterDiscount(sums, discount, discountType, promoOnProducts), rate);
}

// The storefront's tax of its taxed lines: a discount does not lower it.
function onlineTaxOf(taxable, rate) {
  return taxOnTruncated(taxable, rate);
}

module.exports = { isTaxedAtTill, isTaxedOnline, rateOf, taxOn, taxOnTruncated, baseAfterDiscount, taxOf, onlineTaxOf, shareRounded };
