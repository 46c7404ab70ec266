'use strict';
// The platform administrator's approval of products: the selected products are approved (or, from
// the inactive list, made active again) in one request. The client names the products only; the
// server sets the one field, so an approval can never carry a stale or partial record back over
// the product. Every id must name a product, else nothing changes.

const { HttpError, isPlainObject, validationError } = require('./http_util');

const SYSTEM_ADMIN = 'SYSTEM_ADMIN';
const MAX_IDS = 500;

function idsOf(body) {
  if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
  const ids = body.productIds;
  if (!Array.isArray(ids) || ids.length === 0) throw validationError({ productIds: 'must name at least one product' });
  if (ids.length > MAX_IDS) throw validationError({ productIds: `at most ${MAX_IDS} at once` });
  if (!ids.every((id) => typeof id === 'string' && id.trim() !== '')) throw validationError({ productIds: 'must be product ids' });
  if (body.activate !== undefined && typeof body.activate !== 'boolean') throw validationError({ activate: 'must be true or false' });
  return [...new Set(ids.map((id) => id.trim()))];
}

function addProductApprovalRoutes(router, { store, authenticate, catalogue }) {
  router.add('POST', 'products/approve', async ({ req, body }) => {
    const user = authenticate(req);
    if (String(user.role || '').toUpperCase() !== SYSTEM_ADMIN) {
      throw new HttpError(403, 'PERMISSION_DENIED', 'Only the platform administrator approves products.');
    }
    const ids = idsOf(body);
    const all = store.state.products || [];
    const products = ids.map((id) => all.find((p) => p.id === id));
    const missing = ids.filter((id, i) => !products[i]);
    if (missing.length) throw new HttpError(404, 'PRODUCT_NOT_FOUND', `Product not found: ${missing.join(', ')}`);
    const field = body.activate === true ? 'status' : 'approvalStatus';
    // Through the catalogue, so the tills' next sync brings the change.
    for (const p of products) catalogue.putProduct({ ...p, [field]: '01' });
    return { data: { productIds: ids, field, value: '01' } };
  });
}

module.exports = { addProductApprovalRoutes };
