'use strict';
// A business's promo codes as its managers keep them: one code read whole, a new code, a changed
// code, and the usage figures of one code. Every write is checked here as a careful server would:
// the task rights of the caller's role, the business the code belongs to, whole amounts within
// their limits, a percentage of at most 100, dates that end after they start, a code that is the
// business's only one of that spelling and holds no separator, and products of the promo that
// are the business's own (their names are taken from the catalogue, not from the client).

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);
const MAX_AMOUNT = 112233445555;
const MAX_DESCRIPTION = 1000;
const MAX_CODE = 40;

function codesOf(store, businessId) {
  return (store.state.promoCodes || []).filter((p) => p.businessId === businessId);
}

// A product of the business by the id a promo lists: the product's own, or "<product>_<variant>"
// for one of its variants, named as the till names it.
function productOfBusiness(store, businessId, id) {
  const products = (store.state.products || []).filter((p) => p.businessId === businessId);
  const whole = products.find((p) => p.id === id);
  if (whole) return whole;
  for (const p of products) {
    if (!id.startsWith(`${p.id}_`)) continue;
    const variantId = id.slice(p.id.length + 1);
    const variants = p.variations && Array.isArray(p.variations.combinedVariants) ? p.variations.combinedVariants : [];
    const variant = variants.find((v) => v && v.id === variantId);
    if (variant) return { ...p, id, productName: text(variant.combinedTitle) || text(p.productName) };
  }
  return null;
}

// A limit that is either unset (-1) or a whole number of at least 1.
function checkOptionalLimit(value, field, errors) {
  if (value === undefined || value === null || value === -1) return -1;
  if (!isWhole(value) || value < 1 || value > MAX_AMOUNT) errors[field] = 'must be -1 (not set) or a whole number of at least 1';
  return value;
}

// The code's record as the server keeps it, from a body (a new code) or a body over the stored
// code (a change). Throws the field errors; returns the checked record without id and dates of
// its own keeping.
function checkedRecord(store, business, body, existing, { mayApplyToProducts }) {
  const merged = { ...(existing || {}), ...body };
  const errors = {};
  const title = text(merged.title);
  if (!title) errors.title = 'is required';
  const description = typeof merged.description === 'string' ? merged.description.trim() : '';
  if (!description) errors.description = 'is required';
  else if (description.length > MAX_DESCRIPTION) errors.description = `must be at most ${MAX_DESCRIPTION} characters`;
  const code = text(merged.code);
  // A separator would split the code where codes travel joined ("A,B"); control characters
  // cannot be typed at a till.
  if (!code) errors.code = 'is required';
  else if (code.length > MAX_CODE) errors.code = `must be at most ${MAX_CODE} characters`;
  else if (/[,\u0000-\u001f\u007f]/.test(code)) errors.code = 'must not hold a comma or a control character';
  else if (codesOf(store, business.id).some((p) => p.id !== (existing && existing.id) && text(p.code).toLowerCase() === code.toLowerCase())) {
    errors.code = 'is already used by another promo code of this business';
  }
  const type = text(merged.discountTypeCode);
  if (type !== '01' && type !== '02') errors.discountTypeCode = 'must be 01 (fixed) or 02 (percentage)';
  const discount = merged.discount;
  if (!isWhole(discount) || discount < 1) errors.discount = 'must be a whole number of at least 1';
  else if (type === '02' && discount > 100) errors.discount = 'must be at most 100 for a percentage';
  else if (discount > MAX_AMOUNT) errors.discount = `must be at most ${MAX_AMOUNT}`;
  const total = merged.totalOrderUsingPromo;
  if (!isWhole(total) || total < 1 || total > MAX_AMOUNT) errors.totalOrderUsingPromo = 'must be a whole number of at least 1';
  const minOrderAmount = checkOptionalLimit(merged.minOrderAmount, 'minOrderAmount', errors);
  const perUser = checkOptionalLimit(merged.maxOrderCountForSameUser, 'maxOrderCountForSameUser', errors);
  const start = Date.parse(text(merged.startedDate));
  const end = Date.parse(text(merged.endDate));
  if (!Number.isFinite(start)) errors.startedDate = 'must be a date';
  if (!Number.isFinite(end)) errors.endDate = 'must be a date';
  else if (Number.isFinite(start) && end < start) errors.endDate = 'must not be before the start';
  if (merged.isPublic !== undefined && typeof merged.isPublic !== 'boolean') errors.isPublic = 'must be true or false';
  if (merged.izPromoAppliedOnProducts !== undefined && typeof merged.izPromoAppliedOnProducts !== 'boolean') {
    errors.izPromoAppliedOnProducts = 'must be true or false';
  }
  const onProducts = merged.izPromoAppliedOnProducts === true;
  let promoProducts = [];
  if (onProducts) {
    const listed = Array.isArray(merged.promoProducts) ? merged.promoProducts : null;
    if (!listed || listed.length === 0) errors.promoProducts = 'must name at least one product';
    else {
      const seen = new Set();
      listed.forEach((row, i) => {
        const id = isPlainObject(row) ? text(row.id) : '';
        const product = id ? productOfBusiness(store, business.id, id) : null;
        const ownType = isPlainObject(row) ? text(row.discountTypeCode) : '';
        const ownDiscount = isPlainObject(row) ? row.discount : undefined;
        if (!product) errors[`promoProducts.${i}.id`] = 'is not a product of this business';
        else if (seen.has(id)) errors[`promoProducts.${i}.id`] = 'is listed twice';
        else if (ownType !== '' && ownType !== '01' && ownType !== '02') errors[`promoProducts.${i}.discountTypeCode`] = 'must be blank, 01 or 02';
        // A product's own discount has the promo's own limits: a percentage above 100 would
        // price the line below nothing.
        else if (!isWhole(ownDiscount) || ownDiscount < 0 || ownDiscount > MAX_AMOUNT) errors[`promoProducts.${i}.discount`] = 'must be a whole number of 0 or more';
        else if ((ownType || type) === '02' && ownDiscount > 100) errors[`promoProducts.${i}.discount`] = 'must be at most 100 for a percentage';
        else {
          seen.add(id);
          promoProducts.push({ id, name: text(product.productName), discount: ownDiscount, discountTypeCode: ownType });
        }
      });
    }
  }
  if (Object.keys(errors).length) throw validationError(errors);
  if (onProducts && !mayApplyToProducts()) promoProducts = null;
  return {
    title,
    description,
    code,
    discountTypeCode: type,
    discount,
    totalOrderUsingPromo: total,
    minOrderAmount,
    maxOrderCountForSameUser: perUser,
    startedDate: new Date(start).toISOString(),
    endDate: new Date(end).toISOString(),
    isPublic: merged.isPublic === true,
    izPromoAppliedOnProducts: onProducts,
    promoProducts,
  };
}

// The placed orders that used a code: the online orders and the till sales of the business,
// cancelled ones left out, each as { customer, discount, total, at }.
function usesOfCode(store, businessId, code) {
  const wanted = code.toLowerCase();
  const online = (store.state.onlineOrders || [])
    .filter((o) => o.senderInfo && o.senderInfo.id === businessId && o.currentState !== 'CANCELLED' && isPlainObject(o.cart)
      && o.cart.discountType === 'PROMO_CODE' && isPlainObject(o.cart.promoCode) && text(o.cart.promoCode.code).toLowerCase() === wanted)
    .map((o) => ({ id: o.id, customer: o.receiverInfo ? text(o.receiverInfo.id) : '', discount: o.cart.discount || 0, total: o.cart.cartGrandTotalAmount || 0, at: o.createdDate }));
  const till = (store.state.posOrders || [])
    .filter((o) => o.businessId === businessId && o.status !== 'cancelled' && isPlainObject(o.discount)
      && o.discount.cartDiscountType === 'PROMO_CODE' && text(o.discount.promoCodeLabel).toLowerCase() === wanted)
    .map((o) => ({ id: o.id, customer: isPlainObject(o.customer) ? text(o.customer.id) : '', discount: (o.totals && o.totals.discount) || 0, total: (o.totals && o.totals.total) || 0, at: o.placedAt }));
  return [...online, ...till];
}

// The use limits of a code for one more use, over its counted uses (usesOfCode), as the program
// holds them against the usage documents those uses make: the total limit refuses once any use
// is counted and the count has reached it (so a limit of 0, a code's value when it carries none,
// refuses from the first use on); the per-customer limit refuses once the customer has used the
// code and reached it, and only -1 (its value when absent) switches it off.
function totalLimitReached(promo, uses) {
  const limit = isWhole(promo.totalOrderUsingPromo) ? promo.totalOrderUsingPromo : 0;
  return uses.length > 0 && uses.length >= limit;
}

function customerLimitReached(promo, uses, customerId) {
  const limit = isWhole(promo.maxOrderCountForSameUser) ? promo.maxOrderCountForSameUser : -1;
  if (limit === -1) return false;
  const orders = new Set(uses.filter((u) => u.customer === customerId).map((u) => u.id)).size;
  return orders > 0 && orders >= limit;
}

function addPromoManageRoutes(router, { store, authenticate, requireMember, requireTask }) {
  const businessOf = (user, id) => {
    const businessId = text(id);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    return requireMember(user, businessId);
  };
  const mayApply = (user, business) => () => {
    try {
      requireTask(user, business, 'PROMO_APPLY_TO_SPECIFIC_PRODUCTS');
      return true;
    } catch {
      return false;
    }
  };
  // A code of another business is answered as unknown.
  const ownCode = (user, id) => {
    const promo = (store.state.promoCodes || []).find((p) => p.id === id);
    if (!promo || !store.belongsTo(user, promo.businessId)) throw new HttpError(404, 'PROMO_CODE_NOT_FOUND', 'This promo code was not found.');
    return promo;
  };

  router.add('GET', 'promo-codes/usage-stats', async ({ req, query }) => {
    const user = authenticate(req);
    const business = businessOf(user, query.get('businessId'));
    requireTask(user, business, 'PROMO_VIEW');
    const code = text(query.get('code') || '');
    const promo = codesOf(store, business.id).find((p) => text(p.code).toLowerCase() === code.toLowerCase());
    if (!code || !promo) throw new HttpError(404, 'PROMO_CODE_NOT_FOUND', 'This promo code was not found.');
    const uses = usesOfCode(store, business.id, promo.code);
    const savings = uses.reduce((s, u) => s + u.discount, 0);
    const revenue = uses.reduce((s, u) => s + u.total, 0);
    const times = uses.map((u) => Date.parse(u.at)).filter(Number.isFinite).sort((a, b) => a - b);
    const limit = isWhole(promo.totalOrderUsingPromo) && promo.totalOrderUsingPromo > 0 ? promo.totalOrderUsingPromo : 0;
    return {
      data: {
        totalCustomers: new Set(uses.map((u) => u.customer).filter(Boolean)).size,
        totalOrders: uses.length,
        totalSavingsGiven: savings,
        avgDiscount: uses.length ? Math.round(savings / uses.length) : 0,
        totalRevenue: revenue,
        avgOrderValue: uses.length ? Math.round(revenue / uses.length) : 0,
        usageLimit: limit,
        remainingUses: limit > 0 ? Math.max(0, limit - uses.length) : -1,
        firstUsedAt: times.length ? new Date(times[0]).toISOString() : null,
        lastUsedAt: times.length ? new Date(times[times.length - 1]).toISOString() : null,
      },
    };
  });

  router.add('GET', 'promo-codes/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const promo = ownCode(user, params.id);
    requireTask(user, store.businessById(promo.businessId), 'PROMO_VIEW');
    return { data: { promoCode: { ...promo } } };
  });

  router.add('POST', 'promo-codes', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const business = businessOf(user, body.businessId);
    requireTask(user, business, 'PROMO_CREATE');
    const checked = checkedRecord(store, business, body, null, { mayApplyToProducts: mayApply(user, business) });
    if (checked.promoProducts === null) requireTask(user, business, 'PROMO_APPLY_TO_SPECIFIC_PRODUCTS');
    const record = { id: `promo-${crypto.randomUUID()}`, businessId: business.id, ...checked,
      createdBy: user.id, createdDate: new Date(store.now()).toISOString() };
    store.commit(() => {
      const list = store.state.promoCodes || (store.state.promoCodes = []);
      list.push(record);
      return () => list.splice(list.indexOf(record), 1);
    });
    return { data: { promoCode: { ...record } } };
  });

  router.add('PUT', 'promo-codes/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const promo = ownCode(user, params.id);
    const business = businessOf(user, promo.businessId);
    if (text(body.businessId) && text(body.businessId) !== promo.businessId) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'A promo code stays with its business.', { fieldErrors: { businessId: 'must be the code\'s own business' } });
    }
    requireTask(user, business, 'PROMO_UPDATE');
    const { id: _id, businessId: _b, createdDate: _c, createdBy: _by, ...fields } = body;
    const checked = checkedRecord(store, business, fields, promo, { mayApplyToProducts: mayApply(user, business) });
    if (checked.promoProducts === null) requireTask(user, business, 'PROMO_APPLY_TO_SPECIFIC_PRODUCTS');
    const before = { ...promo };
    store.commit(() => {
      Object.assign(promo, checked, { updatedBy: user.id, updatedDate: new Date(store.now()).toISOString() });
      return () => {
        for (const k of Object.keys(promo)) delete promo[k];
        Object.assign(promo, before);
      };
    });
    return { data: { promoCode: { ...promo } } };
  });
}

module.exports = { addPromoManageRoutes, usesOfCode, totalLimitReached, customerLimitReached, MAX_AMOUNT };
