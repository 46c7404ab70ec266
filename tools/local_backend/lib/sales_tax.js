'use strict';
// The one tax rule of a sale, the same for the till's sales and the storefront's orders: a product
// line is taxed when the business applies tax on its products and the product itself carries tax
// (a deal or an unknown line never is); the rate is the payment method's (card and bank transfer
// have their own, anything else is cash; unset or negative is 0); a discount comes off the taxed
// lines pro rata, a promo limited to products off those products only; the tax is the rate of
// that base, rounded once to a whole unit, halves away from zero. The program works it out by the
// same rule, so a body whose tax differs is refused.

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

function isTaxed(business, product) {
  return !!business && business.izTaxAppliedOnProducts === true && !!product && product.taxApplied === true;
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

function taxOf(sums, discount, discountType, promoOnProducts, rate) {
  return taxOn(baseAfterDiscount(sums, discount, discountType, promoOnProducts), rate);
}

module.exports = { isTaxed, rateOf, taxOn, baseAfterDiscount, taxOf, shareRounded };
