'use strict';
// The till's product search (`POST pos/products/search`): the business's own sellable products
// whose name, code or barcode holds the search text, narrowed by the filters the till sends
// (category, sub-category, product type), in the catalogue's order, a page at a time. Members of
// the business only.

const { HttpError, isPlainObject, validationError } = require('./http_util');

const MAX_PAGE = 100;
const FILTERS = ['categoryId', 'subCategoryId', 'productType'];
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function addPosSearchRoutes(router, { store, authenticate, requireMember }) {
  router.add('POST', 'pos/products/search', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    requireMember(user, businessId);
    const errors = {};
    const page = body.page === undefined ? 1 : body.page;
    const limit = body.limit === undefined ? MAX_PAGE : body.limit;
    if (!Number.isSafeInteger(page) || page < 1) errors.page = 'must be a whole number of at least 1';
    if (!Number.isSafeInteger(limit) || limit < 1) errors.limit = 'must be a whole number of at least 1';
    if (body.search !== undefined && (typeof body.search !== 'string' || body.search.length > 200)) errors.search = 'must be a text of at most 200 characters';
    for (const f of FILTERS) if (body[f] !== undefined && typeof body[f] !== 'string') errors[f] = 'must be a text';
    if (body.sortDir !== undefined && !['asc', 'desc'].includes(body.sortDir)) errors.sortDir = 'must be "asc" or "desc"';
    if (Object.keys(errors).length) throw validationError(errors);
    const wanted = text(body.search).toLowerCase();
    const holds = (p) => [p.productName, p.displayName, p.code, p.barCode].some((v) => typeof v === 'string' && v.toLowerCase().includes(wanted));
    const direction = body.sortDir === 'desc' ? -1 : 1;
    const found = (store.state.products || [])
      .filter((p) => p.businessId === businessId && p.status === '01')
      .filter((p) => FILTERS.every((f) => !text(body[f]) || p[f] === text(body[f])))
      .filter((p) => !wanted || holds(p))
      .sort((a, b) => direction * ((a.orderIndex ?? 0) - (b.orderIndex ?? 0)) || String(a.id).localeCompare(String(b.id)));
    const size = Math.min(limit, MAX_PAGE);
    const products = found.slice((page - 1) * size, page * size);
    return {
      data: { Products: products },
      meta: { pagination: { page, limit: size, total: found.length, totalPages: Math.ceil(found.length / size), hasNext: page * size < found.length, hasPrev: page > 1 } },
    };
  });
}

module.exports = { addPosSearchRoutes };
