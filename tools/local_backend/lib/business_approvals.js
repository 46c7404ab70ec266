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

// The platform's own settings of one business (PATCH businesses/:id by the platform administrator):
// its two promotion switches and its status. Only the members named here, each checked; a business
// made inactive says why.
const SETTINGS = new Set(['isPopular', 'isTopBrand', 'status', 'inactiveReason']);
const isPlatformSettingsBody = (body) => isPlainObject(body) && Object.keys(body).length > 0 && Object.keys(body).every((k) => SETTINGS.has(k));
const MIN_REASON = 10;

function platformSettingsOf(body, business) {
  if (!isPlainObject(body) || Object.keys(body).length === 0) throw validationError({ body: 'must name a setting' });
  const errors = {};
  for (const key of Object.keys(body)) if (!SETTINGS.has(key)) errors[key] = 'cannot be changed here';
  for (const key of ['isPopular', 'isTopBrand']) if (key in body && typeof body[key] !== 'boolean') errors[key] = 'must be true or false';
  if ('status' in body && body.status !== '01' && body.status !== '02') errors.status = 'must be "01" or "02"';
  const reason = typeof body.inactiveReason === 'string' ? body.inactiveReason.trim() : body.inactiveReason;
  if ('inactiveReason' in body && typeof reason !== 'string') errors.inactiveReason = 'must be a text';
  const deactivating = body.status === '02' && business.status !== '02';
  if (deactivating && (typeof reason !== 'string' || reason.length < MIN_REASON)) {
    errors.inactiveReason = `must say in at least ${MIN_REASON} characters why the business is made inactive`;
  }
  if (!deactivating && typeof reason === 'string' && reason !== '' && body.status !== '02') {
    errors.inactiveReason = 'is given only when the business is made inactive';
  }
  if (Object.keys(errors).length) throw validationError(errors);
  const fields = {};
  for (const key of ['isPopular', 'isTopBrand', 'status']) if (key in body) fields[key] = body[key];
  if (deactivating) fields.inactiveReason = reason;
  if (body.status === '01') fields.inactiveReason = '';
  return fields;
}

// Applies the checked settings to the stored business; the reply is the business as stored.
function savePlatformSettings(store, user, businessId, body) {
  if (user.role !== SYSTEM_ADMIN) {
    throw new HttpError(403, 'PERMISSION_DENIED', "Only the platform administrator changes a business's platform settings.");
  }
  const business = store.businessById(String(businessId || '').trim());
  if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
  const fields = platformSettingsOf(body, business);
  store.commit(() => {
    const before = Object.fromEntries(Object.keys(fields).map((k) => [k, { had: Object.hasOwn(business, k), value: business[k] }]));
    Object.assign(business, fields);
    return () => Object.entries(before).forEach(([k, { had, value }]) => { if (had) business[k] = value; else delete business[k]; });
  });
  return { data: business };
}

module.exports = { addBusinessApprovalRoutes, isPlatformSettingsBody, savePlatformSettings };
