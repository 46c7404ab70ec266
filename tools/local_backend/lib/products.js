'use strict';
// Creating and updating a business's products, as the product form sends them. Only members of
// the business whose role manages the menu may write; the back end owns the id, the creation
// moment and the approval, so a client cannot approve its own product. Every write enters the
// point-of-sale catalogue, so the next sync of a till brings it.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { settleComponents } = require('./product_components');
const { mayPerform } = require('./task_rights');

const PRODUCT_ROLES = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER']);
// The platform administrator looks after every business's catalogue (the product review opens a
// product in its form); the rest of the platform team only reads it.
const PLATFORM_ADMIN = 'SYSTEM_ADMIN';
const TYPES = new Set(['G', 'CP', 'RM']);
const SERVER_OWNED = ['id', 'createdDate', 'approvalStatus', 'businessId', 'rating'];

const roleOf = (user) => String(user.role || '').toUpperCase();
const isWhole = (v) => Number.isSafeInteger(v);

// Field errors of a product body: names, types and whole-number prices, down to each variant and
// option, so a priced option can never be a fraction or text.
function productErrors(body) {
  const errors = {};
  if (typeof body.productName !== 'string' || !body.productName.trim()) errors.productName = 'is required';
  if (body.productType !== undefined && !TYPES.has(body.productType)) errors.productType = 'must be G, CP or RM';
  if (body.sellingPrice !== undefined && !isWhole(body.sellingPrice)) errors.sellingPrice = 'must be a whole number';
  const checkGroups = (groups, at) => {
    if (groups === undefined) return;
    if (!Array.isArray(groups)) {
      errors[at] = 'must be a list';
      return;
    }
    groups.forEach((g, gi) => {
      if (!isPlainObject(g) || !Array.isArray(g.options)) {
        errors[`${at}[${gi}]`] = 'must have options';
        return;
      }
      const min = g.minSelection ?? 0;
      const max = g.maxSelection ?? 0;
      if (!isWhole(min) || !isWhole(max) || min < 0 || max < 0 || (max > 0 && min > max)) errors[`${at}[${gi}].minSelection`] = 'is out of range';
      g.options.forEach((o, oi) => {
        if (!isPlainObject(o) || !isWhole(o.price) || o.price < 0) errors[`${at}[${gi}].options[${oi}].price`] = 'must be a whole number';
      });
    });
  };
  checkGroups(body.optionGroups, 'optionGroups');
  const variants = body.variations && body.variations.combinedVariants;
  if (variants !== undefined && !Array.isArray(variants)) errors['variations.combinedVariants'] = 'must be a list';
  (Array.isArray(variants) ? variants : []).forEach((v, vi) => {
    if (!isPlainObject(v) || !isWhole(v.price) || v.price < 0) errors[`variations.combinedVariants[${vi}].price`] = 'must be a whole number';
    else checkGroups(v.optionGroups, `variations.combinedVariants[${vi}].optionGroups`);
  });
  return errors;
}

// Stock levels are moved only by stock-ins, sales, waste and refunds (stock_levels.js): a product
// write never sets them. A form opened before a sale would otherwise write back the stock it
// loaded, undoing the sale; and a new product, sent with the record's default of 0, would be held
// at no stock, so the till could never sell it until someone received stock the till never asked
// for. A new product (or size) has no stock level until its first stock-in; a stored one keeps its
// own, matched by the variation's id.
function withStoredStock(product, existing) {
  const out = { ...product };
  delete out.stock;
  if (existing && isWhole(existing.stock)) out.stock = existing.stock;
  const storedVariants = (existing && existing.variations && existing.variations.combinedVariants) || [];
  const variants = out.variations && out.variations.combinedVariants;
  if (Array.isArray(variants)) {
    out.variations = {
      ...out.variations,
      combinedVariants: variants.map((v) => {
        const kept = { ...v };
        delete kept.stock;
        const stored = storedVariants.find((s) => typeof v.id === 'string' && v.id !== '' && s.id === v.id);
        if (stored && isWhole(stored.stock)) kept.stock = stored.stock;
        return kept;
      }),
    };
  }
  return out;
}

// Gives every variant and option an id of its own where the client left none or repeated one.
function withIds(product) {
  const seen = new Set();
  const fresh = (prefix, id) => {
    let out = typeof id === 'string' && id.trim() ? id.trim() : `${prefix}-${crypto.randomUUID()}`;
    if (seen.has(out)) out = `${prefix}-${crypto.randomUUID()}`;
    seen.add(out);
    return out;
  };
  const stampGroups = (groups) => (groups || []).map((g) => ({ ...g, id: fresh('grp', g.id), options: g.options.map((o) => ({ ...o, id: fresh('opt', o.id) })) }));
  const variants = (product.variations && product.variations.combinedVariants) || [];
  return {
    ...product,
    optionGroups: stampGroups(product.optionGroups),
    variations: { ...(product.variations || {}), combinedVariants: variants.map((v) => ({ ...v, id: fresh('var', v.id), optionGroups: stampGroups(v.optionGroups) })) },
  };
}

function addProductRoutes(router, { store, authenticate, requireMember, catalogue }) {
  // A raw material may also be written by a role the business gives the raw-item task.
  function requireProductRole(user, businessId, rawTask = null) {
    const business = requireMember(user, businessId);
    if (PRODUCT_ROLES.has(roleOf(user))) return;
    if (rawTask && mayPerform(user, business || store.businessById(businessId), rawTask)) return;
    throw new HttpError(403, 'FORBIDDEN', 'Your role may not change products.');
  }

  function checked(body) {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = productErrors(body);
    if (Object.keys(errors).length) throw validationError(errors);
    const clean = { ...body };
    for (const key of SERVER_OWNED) delete clean[key];
    return clean;
  }

  router.add('POST', 'products', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = isPlainObject(body) && typeof body.businessId === 'string' ? body.businessId.trim() : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireProductRole(user, businessId, isPlainObject(body) && body.productType === 'RM' ? 'RAW_ITEMS_CREATE' : null);
    const product = withIds({
      productType: 'G',
      status: '01',
      ...withStoredStock(settleComponents(store, businessId, checked(body)), null),
      id: `prod-${crypto.randomUUID()}`,
      businessId,
      createdDate: new Date(store.now()).toISOString(),
      approvalStatus: '01', // the business's own managers publish their menu
    });
    catalogue.putProduct(product);
    return { data: product };
  });

  router.add('PUT', 'products/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const existing = (store.state.products || []).find((p) => p.id === params.id);
    if (!existing) throw new HttpError(404, 'PRODUCT_NOT_FOUND', 'Product not found.');
    const staysRaw = existing.productType === 'RM' && (!isPlainObject(body) || body.productType === undefined || body.productType === 'RM');
    if (roleOf(user) === PLATFORM_ADMIN) {
      if (!store.businessById(existing.businessId)) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    } else {
      requireProductRole(user, existing.businessId, staysRaw ? 'RAW_ITEMS_UPDATE' : null);
    }
    if (isPlainObject(body) && body.businessId !== undefined && body.businessId !== existing.businessId) {
      throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'The product belongs to another business.');
    }
    const update = settleComponents(store, existing.businessId, checked(body));
    if (update.expiryDate === null) delete update.expiryDate;
    const product = withIds({ ...withStoredStock({ ...existing, ...update }, existing), id: existing.id, businessId: existing.businessId, createdDate: existing.createdDate, approvalStatus: existing.approvalStatus });
    if (body.expiryDate === null) delete product.expiryDate;
    catalogue.putProduct(product);
    return { data: product };
  });
}

module.exports = { addProductRoutes, productErrors, PRODUCT_ROLES };
