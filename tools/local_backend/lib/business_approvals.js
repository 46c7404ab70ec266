'use strict';
// The platform administrator's approval of businesses: the selected businesses are approved (or,
// from the inactive list, made active again) in one request. The client names the businesses
// only; the server decides what changes, so nobody can slip other fields into a record by
// sending it whole. Every id must name a business, else nothing changes.

const { HttpError, isPlainObject, validationError } = require('./http_util');

const SYSTEM_ADMIN = 'SYSTEM_ADMIN';
const MAX_IDS = 500;

function idsOf(body) {
  if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
  const ids = body.businessIds;
  if (!Array.isArray(ids) || ids.length === 0) throw validationError({ businessIds: 'must name at least one business' });
  if (ids.length > MAX_IDS) throw validationError({ businessIds: `at most ${MAX_IDS} at once` });
  if (!ids.every((id) => typeof id === 'string' && id.trim() !== '')) {
    throw validationError({ businessIds: 'must be business ids' });
  }
  if (body.activate !== undefined && typeof body.activate !== 'boolean') throw validationError({ activate: 'must be true or false' });
  return [...new Set(ids.map((id) => id.trim()))];
}

function addBusinessApprovalRoutes(router, { store, authenticate }) {
  router.add('POST', 'businesses/approve', async ({ req, body }) => {
    const user = authenticate(req);
    if (user.role !== SYSTEM_ADMIN) {
      throw new HttpError(403, 'PERMISSION_DENIED', 'Only the platform administrator approves businesses.');
    }
    const ids = idsOf(body);
    const businesses = ids.map((id) => store.businessById(id));
    const missing = ids.filter((id, i) => !businesses[i]);
    if (missing.length) throw new HttpError(404, 'BUSINESS_NOT_FOUND', `Business not found: ${missing.join(', ')}`);
    const field = body.activate === true ? 'status' : 'approvalStatus';
    store.commit(() => {
      const before = businesses.map((b) => ({ b, had: Object.hasOwn(b, field), value: b[field] }));
      for (const b of businesses) b[field] = '01';
      return () => before.forEach(({ b, had, value }) => { if (had) b[field] = value; else delete b[field]; });
    });
    return { data: { businessIds: ids, field, value: '01' } };
  });
}

module.exports = { addBusinessApprovalRoutes };
