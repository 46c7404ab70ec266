'use strict';
// The businesses as their managers list them: every business for the platform's system
// administrator, a member's own otherwise (newest first, by pages); one business read in full
// (by a member, or by the system administrator); and the system administrator's create flow:
// finding a head office (a business whose organization and location codes are set and equal) by
// owner phone, name or organization code, and whether organization and location codes are free.
//
// Codes are compared without regard to case, as they are unique across the platform; a code
// check reads only the codes it was given.

const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');

const SYSTEM_ADMIN = 'SYSTEM_ADMIN';
const MAX_SEARCH_PAGE = 25;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const sameCode = (a, b) => text(a) !== '' && text(a).toLowerCase() === text(b).toLowerCase();

function newestFirst(list) {
  return [...list].sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
}

function isHeadOffice(business) {
  return text(business.orgaCode) !== '' && sameCode(business.orgaCode, business.locaCode);
}

function addBusinessAdminRoutes(router, { store, authenticate, requireMember }) {
  const isSystemAdmin = (user) => user.role === SYSTEM_ADMIN;

  function requireSystemAdmin(user) {
    if (!isSystemAdmin(user)) throw new HttpError(403, 'PERMISSION_DENIED', 'Only the system administrator can do this.');
  }

  // The owners of a business: its own members of the top business role.
  function ownerPhonesOf(business) {
    return (store.state.users || [])
      .filter((u) => u.role === 'SUPER_ADMIN' && (u.allowedBusinessIds || []).includes(business.id))
      .map((u) => u.phoneNo);
  }

  router.add('GET', 'businesses', async ({ req, query }) => {
    const user = authenticate(req);
    const list = isSystemAdmin(user) ? store.state.businesses || [] : store.businessesOf(user);
    return paginate(newestFirst(list), query);
  });

  // Before "businesses/:id", which would take these paths for an id.
  router.add('POST', 'businesses/search-head-offices', async ({ req, body }) => {
    const user = authenticate(req);
    requireSystemAdmin(user);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    for (const key of ['name', 'orgaCode', 'ownerPhoneNo'])
      if (body[key] !== undefined && typeof body[key] !== 'string') errors[key] = 'must be a text';
    const page = body.page === undefined ? 1 : body.page;
    const limit = body.limit === undefined ? MAX_SEARCH_PAGE : body.limit;
    if (!Number.isSafeInteger(page) || page < 1) errors.page = 'must be a whole number from 1';
    if (!Number.isSafeInteger(limit) || limit < 1 || limit > MAX_SEARCH_PAGE) errors.limit = `must be 1 to ${MAX_SEARCH_PAGE}`;
    if (Object.keys(errors).length) throw validationError(errors);
    const name = text(body.name).toLowerCase();
    const orgaCode = text(body.orgaCode);
    const phone = text(body.ownerPhoneNo);
    if (!name && !orgaCode && !phone) throw validationError({ body: 'needs a name, an organization code or an owner phone' });
    const found = newestFirst(store.state.businesses || []).filter((b) =>
      isHeadOffice(b) &&
      (!name || String(b.name || '').toLowerCase().includes(name)) &&
      (!orgaCode || sameCode(b.orgaCode, orgaCode)) &&
      (!phone || b.phoneNo === phone || ownerPhonesOf(b).includes(phone)));
    return { data: found.slice((page - 1) * limit, page * limit) };
  });

  router.add('GET', 'businesses/check-codes', async ({ req, query }) => {
    const user = authenticate(req);
    requireSystemAdmin(user);
    const orgaCode = text(query.get('orgaCode') || '');
    const locaCode = text(query.get('locaCode') || '');
    if (!orgaCode && !locaCode) throw validationError({ locaCode: 'is required' });
    const businesses = store.state.businesses || [];
    const data = {};
    if (orgaCode) data.orgaCode = { code: orgaCode, available: !businesses.some((b) => sameCode(b.orgaCode, orgaCode)) };
    if (locaCode) data.locaCode = { code: locaCode, available: !businesses.some((b) => sameCode(b.locaCode, locaCode)) };
    return { data };
  });

  router.add('GET', 'businesses/:id', async ({ req, params }) => {
    const user = authenticate(req);
    if (!isSystemAdmin(user)) return { data: requireMember(user, params.id) };
    const business = store.businessById(params.id);
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    return { data: business };
  });
}

module.exports = { addBusinessAdminRoutes, isHeadOffice };
