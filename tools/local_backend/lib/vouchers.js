'use strict';
// A restaurant's promo codes as customers see them: the public list with the number of uses each
// code has had, and the check of a voucher an online order carries. The server never trusts the
// discount a client worked out: it finds the code itself, checks its dates, minimum spend and use
// limit, and prices the discount again from the re-priced lines (whole units; never more than the
// products, so a voucher cannot take a total below zero).

const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { customerLimitReached, totalLimitReached, usesOfCode } = require('./promo_manage');

const OPT = '_opt_';
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);

function codesOf(store, businessId) {
  return (store.state.promoCodes || []).filter((p) => p.businessId === businessId);
}

function usesOf(store, businessId, code) {
  const wanted = text(code).toLowerCase();
  return (store.state.onlineOrders || []).filter(
    (o) => o.senderInfo && o.senderInfo.id === businessId && o.cart && o.cart.discountType === 'PROMO_CODE'
      && o.cart.promoCode && text(o.cart.promoCode.code).toLowerCase() === wanted,
  );
}

// The date window: active from its start to its end, both ends included.
function isActive(promo, nowMs) {
  const start = Date.parse(promo.startedDate);
  const end = Date.parse(promo.endDate);
  if (!Number.isFinite(start) || !Number.isFinite(end)) return false;
  return nowMs >= start && nowMs <= end;
}

// A line's product id without its options' suffix, and without a variation's "_<id>".
function productOfLine(lineId) {
  const at = lineId.indexOf(OPT);
  const base = at < 0 ? lineId : lineId.slice(0, at);
  return { base, head: base.split('_')[0] };
}

function listedProducts(promo) {
  const listed = promo && promo.izPromoAppliedOnProducts === true && Array.isArray(promo.promoProducts) ? promo.promoProducts : [];
  return new Map(listed.filter(isPlainObject).map((p) => [text(p.id), p]));
}

// Whether a promo limited to products covers the cart line `lineId`.
function promoCovers(promo, lineId) {
  const ids = listedProducts(promo);
  const { base, head } = productOfLine(text(lineId));
  return ids.has(base) || ids.has(head);
}

// The discount of `promo` over priced lines [{ id, total }] whose products sum to `products`.
function discountOf(promo, lines, products) {
  const ids = listedProducts(promo);
  let base = products;
  if (ids.size > 0) {
    const eligible = lines.filter((l) => {
      const { base: b, head } = productOfLine(l.id);
      return ids.has(b) || ids.has(head);
    });
    base = eligible.reduce((s, l) => s + l.total, 0);
    if (base === 0) return null;
    if ([...ids.values()].some((p) => text(p.discountTypeCode))) {
      // Each listed product's own discount on its line.
      let sum = 0;
      for (const l of eligible) {
        const { base: b, head } = productOfLine(l.id);
        const p = ids.get(b) || ids.get(head);
        const d = isWhole(p.discount) ? Math.max(0, p.discount) : 0;
        if (p.discountTypeCode === '02') sum += Math.floor((l.total * Math.min(d, 100)) / 100);
        else if (p.discountTypeCode === '01') sum += Math.min(d, l.total);
      }
      return Math.min(sum, products);
    }
  }
  const d = isWhole(promo.discount) ? Math.max(0, promo.discount) : 0;
  const amount = promo.discountTypeCode === '02' ? Math.floor((base * Math.min(d, 100)) / 100) : promo.discountTypeCode === '01' ? Math.min(d, base) : 0;
  return Math.min(amount, products);
}

// The discount an order's voucher gives, checked against the restaurant's own codes; 0 without a
// voucher. A voucher that cannot be used refuses the order with the reason.
function checkVoucher(store, { business, cart, lines, products, userId }) {
  if (!isPlainObject(cart) || cart.discountType !== 'PROMO_CODE') return { discount: 0, promo: null };
  const code = isPlainObject(cart.promoCode) ? text(cart.promoCode.code) : '';
  const refuse = (message) => {
    throw new HttpError(422, 'VOUCHER_NOT_VALID', message);
  };
  if (!code) refuse('This voucher code does not exist');
  const promo = codesOf(store, business.id).find((p) => text(p.code).toLowerCase() === code.toLowerCase());
  if (!promo) refuse('This voucher code does not exist');
  // A code that is not public is the business's own (staff meals and the like): a customer
  // outside the business is answered as if it did not exist.
  const customer = store.userById(userId);
  if (promo.isPublic !== true && !(customer && store.belongsTo(customer, business.id))) refuse('This voucher code does not exist');
  if (!isActive(promo, store.now())) {
    refuse(Date.parse(promo.endDate) < store.now() ? 'The promo code, you entered is expired' : 'This voucher is not active');
  }
  if (isWhole(promo.minOrderAmount) && promo.minOrderAmount >= 0 && products < promo.minOrderAmount) {
    refuse(`Minimum order amount is Rs. ${promo.minOrderAmount}`);
  }
  // The uses the code's usage documents count: online orders and till sales, cancelled ones left out.
  const used = usesOfCode(store, business.id, text(promo.code));
  if (totalLimitReached(promo, used)) refuse('This voucher has been used up');
  if (customerLimitReached(promo, used, userId)) refuse('You have already used this voucher');
  const discount = discountOf(promo, lines, products);
  if (discount === null) refuse('This promo cannot be applied to any available items');
  return { discount, promo };
}

function addVoucherRoutes(router, { store, authenticate, staffList = null }) {
  const optionalUser = (req) => (req.headers.authorization ? authenticate(req) : null);

  // The public codes of a business, newest first. Only public codes are listed to customers; a
  // private code is never revealed by this list.
  router.add('GET', 'promo-codes', async ({ req, query }) => {
    const caller = optionalUser(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw validationError({ businessId: 'is required' });
    // Without the public flag only the business's staff get the list, private codes included.
    if (query.get('isPublic') !== 'true' && caller && staffList) return staffList(caller, query);
    if (query.get('isPublic') !== 'true') {
      throw new HttpError(403, 'FORBIDDEN', 'Only public promo codes are listed here.');
    }
    const found = codesOf(store, businessId)
      .filter((p) => p.isPublic === true)
      .sort((a, b) => String(b.createdDate).localeCompare(String(a.createdDate)));
    const page = paginate(found, query);
    return { data: { PromoCodes: page.data }, meta: page.meta };
  });

  router.add('GET', 'promo-codes/totals-batch', async ({ req, query }) => {
    optionalUser(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw validationError({ businessId: 'is required' });
    const codes = [...new Set(String(query.get('codes') || '').split(',').map(text).filter(Boolean))];
    const publicCodes = new Set(codesOf(store, businessId).filter((p) => p.isPublic === true).map((p) => text(p.code).toLowerCase()));
    const totals = codes
      .filter((c) => publicCodes.has(c.toLowerCase()))
      .map((c) => ({ promoCode: c, businessId, totalUsageCount: usesOf(store, businessId, c).length, lastUpdatedAt: new Date(store.now()).toISOString() }));
    return { data: { PromoTotals: totals } };
  });
}

module.exports = { addVoucherRoutes, checkVoucher, discountOf, isActive, promoCovers };
