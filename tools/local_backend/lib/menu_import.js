'use strict';
// The menu import's one batch: the products of a pasted menu, the business's product counter and
// any sub-categories the menu names, written for one business at once. Every operation is checked
// before the first write, so a refused batch leaves the catalogue as it was; the back end owns the
// ids, the creation moment, the approval and the counter's step, whatever the client sent.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { productErrors, PRODUCT_ROLES } = require('./products');

const MAX_PRODUCTS = 500;
const MAX_NAME = 200;
const SERVER_OWNED = ['id', 'createdDate', 'approvalStatus', 'businessId', 'rating'];

const text = (v) => (typeof v === 'string' ? v.trim() : '');

// The batch as the client's batch writer sends it: each operation names its collection path and
// document. A product is written to "products" and names its business in its data; the form with
// the business in the path ("businesses/<id>/products") is taken too.
const productPath = (op) => {
  const path = text(op.collectionPath);
  if (path === 'products') return [path, text(isPlainObject(op.data) ? op.data.businessId : '')];
  return /^businesses\/([^/]+)\/products$/.exec(path);
};

// A batch of the menu import: it writes products, never orders.
function isProductBatch(body) {
  return isPlainObject(body) && Array.isArray(body.operations) && body.operations.some((op) => isPlainObject(op) && productPath(op));
}

function createMenuImport({ store, authenticate, requireMember, catalogue }) {
  function plan(user, operations) {
    if (operations.length === 0) throw validationError({ operations: 'required' });
    const businessIds = new Set();
    const products = [];
    let subCategories = null;
    operations.forEach((op, i) => {
      if (!isPlainObject(op)) throw validationError({ [`operations[${i}]`]: 'must be an object' });
      const path = productPath(op);
      if (op.type === 'set' && path) {
        const data = op.data;
        if (!isPlainObject(data)) throw validationError({ [`operations[${i}].data`]: 'must be an object' });
        const businessId = path[1];
        if (!businessId || text(data.businessId) !== businessId) throw validationError({ [`operations[${i}].businessId`]: 'must name the product\'s business' });
        const errors = productErrors(data);
        if (data.productName && data.productName.length > MAX_NAME) errors.productName = 'is too long';
        if (Object.keys(errors).length) {
          throw validationError(Object.fromEntries(Object.entries(errors).map(([k, v]) => [`operations[${i}].data.${k}`, v])));
        }
        businessIds.add(businessId);
        products.push(data);
      } else if (op.type === 'update' && text(op.collectionPath) === 'businesses') {
        const businessId = text(op.docId);
        businessIds.add(businessId);
        const inc = op.incrementFields;
        const upd = op.data;
        const incOk = inc === undefined || (isPlainObject(inc) && Object.keys(inc).every((k) => k === 'totalProductsCount'));
        const updOk = upd === undefined || (isPlainObject(upd) && Object.keys(upd).every((k) => k === 'businessSubCategories'));
        if (!incOk || !updOk || (inc === undefined && upd === undefined)) {
          throw validationError({ [`operations[${i}]`]: 'may change only the product count and sub-categories' });
        }
        if (upd !== undefined) {
          const list = upd.businessSubCategories;
          if (!Array.isArray(list) || !list.every((s) => isPlainObject(s) && text(s.id) && text(s.name))) {
            throw validationError({ [`operations[${i}].data.businessSubCategories`]: 'must be a list of named sub-categories' });
          }
          subCategories = list;
        }
      } else {
        throw validationError({ [`operations[${i}]`]: 'is not part of a menu import' });
      }
    });
    if (products.length === 0) throw validationError({ operations: 'must hold products' });
    if (products.length > MAX_PRODUCTS) throw validationError({ operations: `may hold at most ${MAX_PRODUCTS} products` });
    if (businessIds.size !== 1) throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'A menu import writes to one business only.');
    const [businessId] = businessIds;
    const business = requireMember(user, businessId);
    if (!PRODUCT_ROLES.has(String(user.role || '').toUpperCase())) throw new HttpError(403, 'FORBIDDEN', 'Your role may not change products.');
    return { business: business || store.businessById(businessId), businessId, products, subCategories };
  }

  // {data} of an accepted batch; throws before writing anything when a part of it is refused.
  function run({ req, body }) {
    const user = authenticate(req);
    const { business, businessId, products, subCategories } = plan(user, body.operations);
    const known = (business && business.businessSubCategories) || [];
    // Sub-categories the business already has stay as they are; only new ones are added.
    const sameAs = (a, b) => a.id === b.id || text(a.name).toLowerCase() === text(b.name).toLowerCase();
    const added = [];
    for (const s of subCategories || []) if (![...known, ...added].some((k) => sameAs(k, s))) added.push(s);
    const createdDate = new Date(store.now()).toISOString();
    const written = products.map((data) => {
      const clean = { ...data };
      for (const key of SERVER_OWNED) delete clean[key];
      return { productType: 'G', status: '01', ...clean, id: `prod-${crypto.randomUUID()}`, businessId, createdDate, approvalStatus: '01' };
    });
    if (business) {
      const next = { ...business, totalProductsCount: (Number(business.totalProductsCount) || 0) + written.length, businessSubCategories: [...known, ...added] };
      store.replaceRecord('businesses', business, next);
    }
    for (const product of written) catalogue.putProduct(product);
    return { data: { success: true, totalProducts: written.length, successCount: written.length, failedCount: 0, productIds: written.map((p) => p.id) } };
  }

  return { isProductBatch, run };
}

module.exports = { createMenuImport, isProductBatch, MAX_PRODUCTS };
