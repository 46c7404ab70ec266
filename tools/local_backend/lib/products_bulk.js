'use strict';
// The bulk product upload: a spreadsheet's products created for one business in one request,
// checked whole before the first write, so a refused upload leaves the catalogue as it was. The
// platform's administrator uploads for any business; a business's own menu managers for theirs.
// The back end owns the ids, the creation moment and the approval, whatever the client sent.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { productErrors, PRODUCT_ROLES } = require('./products');
const { MAX_PRODUCTS } = require('./menu_import');

const SERVER_OWNED = ['id', 'createdDate', 'approvalStatus', 'businessId', 'rating'];
// Longest texts one product row may carry.
const TEXT_LIMITS = { productName: 200, description: 2000, barCode: 100, categoryId: 100, unitCode: 10 };
// A body of 500 full product records is larger than an ordinary request.
const BULK_BODY_BYTES = 8 * 1024 * 1024;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const roleOf = (user) => String(user.role || '').toUpperCase();

// Field errors of one item, keyed by its position in the list.
function itemErrors(item, i) {
  if (!isPlainObject(item)) return { [`items[${i}]`]: 'must be an object' };
  const errors = productErrors(item);
  for (const [key, limit] of Object.entries(TEXT_LIMITS)) {
    if (item[key] !== undefined && typeof item[key] !== 'string') errors[key] = 'must be a text';
    else if (typeof item[key] === 'string' && item[key].length > limit) errors[key] = `is longer than ${limit} characters`;
  }
  if (item.sellingPrice !== undefined && Number.isSafeInteger(item.sellingPrice) && item.sellingPrice < -1) errors.sellingPrice = 'cannot be negative';
  return Object.fromEntries(Object.entries(errors).map(([k, v]) => [`items[${i}].${k}`, v]));
}

function addProductBulkRoutes(router, { store, authenticate, requireMember, catalogue }) {
  function requireUploader(user, businessId) {
    if (roleOf(user) === 'SYSTEM_ADMIN') {
      const business = store.businessById(businessId);
      if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
      return business;
    }
    const business = requireMember(user, businessId);
    if (!PRODUCT_ROLES.has(roleOf(user))) throw new HttpError(403, 'FORBIDDEN', 'Your role may not change products.');
    return business;
  }

  router.add('POST', 'products/bulk', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = isPlainObject(body) ? text(body.businessId) : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireUploader(user, businessId);
    const items = body.items;
    if (!Array.isArray(items) || items.length === 0) throw validationError({ items: 'must hold products' });
    if (items.length > MAX_PRODUCTS) throw validationError({ items: `may hold at most ${MAX_PRODUCTS} products` });
    const errors = {};
    items.forEach((item, i) => {
      Object.assign(errors, itemErrors(item, i));
      if (isPlainObject(item) && item.businessId !== undefined && text(item.businessId) !== businessId) {
        errors[`items[${i}].businessId`] = 'must name the business of the upload';
      }
    });
    if (Object.keys(errors).length) throw validationError(errors, 'No product was created: some rows are invalid.');
    const createdDate = new Date(store.now()).toISOString();
    const created = items.map((item) => {
      const clean = { ...item };
      for (const key of SERVER_OWNED) delete clean[key];
      return { productType: 'G', status: '01', ...clean, id: `prod-${crypto.randomUUID()}`, businessId, createdDate, approvalStatus: '01' };
    });
    store.replaceRecord('businesses', business, { ...business, totalProductsCount: (Number(business.totalProductsCount) || 0) + created.length });
    for (const product of created) catalogue.putProduct(product);
    return { data: { created } };
  }, { maxBodyBytes: BULK_BODY_BYTES });
}

module.exports = { addProductBulkRoutes, BULK_BODY_BYTES };
