'use strict';
// A business's promo codes as its till reads them: the whole list (public and private) for the
// promo picker, one code looked up as the cashier typed it, and the check of a code a till sale
// carries. The code of a sale is the business's own, active, used within its limits and never
// worth less than the discount the sale claims: the server prices it again from the sale's lines.

const { HttpError, paginate } = require('./http_util');
const { discountOf, isActive } = require('./vouchers');
const { totalLimitReached, usesOfCode } = require('./promo_manage');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);

function codesOf(store, businessId) {
  return (store.state.promoCodes || []).filter((p) => p.businessId === businessId);
}

function findCode(store, businessId, code) {
  const wanted = text(code).toLowerCase();
  return wanted ? codesOf(store, businessId).find((p) => text(p.code).toLowerCase() === wanted) || null : null;
}

// Either task opens the list: those who manage promos and the cashiers who may apply one.
function requireAnyTask(requireTask, user, business, tasks) {
  let refusal = null;
  for (const task of tasks) {
    try {
      requireTask(user, business, task);
      return;
    } catch (err) {
      refusal = refusal || err;
    }
  }
  throw refusal;
}

// The staff's list of codes; answered for a request that does not ask for the public list only.
function staffPromoList(store, { user, query, requireMember, requireTask }) {
  const businessId = text(query.get('businessId') || '');
  if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
  const business = requireMember(user, businessId);
  requireAnyTask(requireTask, user, business, ['PROMO_VIEW', 'POS_PROMO_APPLY']);
  const type = text(query.get('discountTypeCode') || '');
  const search = text(query.get('search') || '').toLowerCase();
  // The "Expired" tab: codes whose end has passed by the moment the list names.
  const endToText = text(query.get('endTo') || '');
  const endTo = endToText ? Date.parse(endToText) : NaN;
  if (endToText && !Number.isFinite(endTo)) throw new HttpError(422, 'VALIDATION_ERROR', 'endTo must be a date.', { fieldErrors: { endTo: 'must be a date' } });
  const found = codesOf(store, businessId)
    .filter((p) => !type || p.discountTypeCode === type)
    .filter((p) => !endToText || Date.parse(p.endDate) < endTo)
    .filter((p) => !search || text(p.code).toLowerCase().includes(search) || text(p.title).toLowerCase().includes(search))
    .sort((a, b) => String(b.createdDate).localeCompare(String(a.createdDate)));
  const page = paginate(found, query);
  return { data: { PromoCodes: page.data }, meta: page.meta };
}

function addPosPromoRoutes(router, { store, authenticate, requireMember, requireTask }) {
  router.add('GET', 'promo-codes/by-code', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    requireTask(user, business, 'POS_PROMO_APPLY');
    const promo = findCode(store, businessId, query.get('code'));
    if (!promo) throw new HttpError(404, 'PROMO_CODE_NOT_FOUND', 'Invalid promo code');
    return { data: { PromoCodes: [{ ...promo }] } };
  });
}

// The discount fields of a till sale, checked: { cartDiscountType, cartPercentageDiscount?,
// promoCodeLabel? } or null for a sale without a discount.
function discountForSale(store, businessId, body, { requireTask, user, business }) {
  const type = text(body.cartDiscountType).toUpperCase();
  if (!type || type === 'NONE') return null;
  // The points a customer redeemed are priced on their own; the seller's discount is the rest.
  const points = Number.isSafeInteger(body.totals.loyaltyDiscount) && body.totals.loyaltyDiscount > 0 ? body.totals.loyaltyDiscount : 0;
  const claimed = body.totals.discount - points;
  if (type === 'PROMO_CODE') {
    requireTask(user, business, 'POS_PROMO_APPLY');
    const promo = findCode(store, businessId, body.promoCodeLabel);
    const refuse = (message) => {
      throw new HttpError(422, 'PROMO_CODE_NOT_VALID', message);
    };
    if (!promo) refuse('Invalid promo code');
    if (!isActive(promo, store.now())) refuse('This promo code is not active');
    const products = body.totals.items;
    if (isWhole(promo.minOrderAmount) && promo.minOrderAmount >= 0 && products < promo.minOrderAmount) {
      refuse(`Minimum order amount is Rs. ${promo.minOrderAmount}`);
    }
    if (totalLimitReached(promo, usesOfCode(store, businessId, text(promo.code)))) refuse('This promo code has been used up');
    const lines = body.lines.map((l) => ({ id: text(l.productId), total: l.lineTotal }));
    const worth = discountOf(promo, lines, products);
    if (worth === null) refuse('This promo cannot be applied to any available items');
    if (claimed > worth) refuse(`This promo code gives at most Rs. ${worth}`);
    return { cartDiscountType: 'PROMO_CODE', promoCodeLabel: promo.code, promoCodeId: promo.id };
  }
  if (type === 'PERCENTAGE' || type === 'FIXED') {
    requireTask(user, business, type === 'PERCENTAGE' ? 'POS_DISCOUNT_PERCENTAGE' : 'POS_DISCOUNT_FIXED');
    const out = { cartDiscountType: type };
    if (body.cartPercentageDiscount !== undefined) {
      const pct = Number(body.cartPercentageDiscount);
      if (!Number.isFinite(pct) || pct <= 0 || pct > 100) {
        throw new HttpError(422, 'VALIDATION_ERROR', 'The discount percentage must be above 0 and at most 100.');
      }
      out.cartPercentageDiscount = body.cartPercentageDiscount;
    }
    return out;
  }
  if (type === 'LOYALTY') return { cartDiscountType: type };
  throw new HttpError(422, 'VALIDATION_ERROR', 'The discount type is not known.', { cartDiscountType: 'unknown' });
}

module.exports = { addPosPromoRoutes, staffPromoList, discountForSale };
