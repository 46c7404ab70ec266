'use strict';
// The businesses as their managers list them: every business for the platform's system
// administrator, a member's own otherwise (newest first, by pages), and one business read in
// full (by a member, or by the system administrator; anyone else signed in reads its public
// form). A new branch becomes a business of its head office's owners (the head office's own super
// administrators), so the owner for whom the system administrator made it finds it in their list
// and may edit it.

const { HttpError, paginate } = require('./http_util');
const { holdsSupportOrders, listBusinessesForSupport } = require('./support_orders');
const { publicBusiness } = require('./storefront');

const SYSTEM_ADMIN = 'SYSTEM_ADMIN';

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function newestFirst(list) {
  return [...list].sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
}

function isHeadOffice(business) {
  return text(business.orgaCode) !== '' && text(business.orgaCode) === text(business.locaCode);
}

// Gives a new branch to the owners of its head office (a head office or a business without codes
// belongs to nobody until a member is added to it). Returns what undoes it, for a store commit.
function linkBranchToHeadOfficeOwners(store, created) {
  const undo = [];
  const head = isHeadOffice(created)
    ? null
    : (store.state.businesses || []).find((b) => b !== created && isHeadOffice(b) && text(b.orgaCode) === text(created.orgaCode));
  for (const user of head ? store.state.users || [] : []) {
    const ids = user.allowedBusinessIds || [];
    if (user.role !== 'SUPER_ADMIN' || !ids.includes(head.id) || ids.includes(created.id)) continue;
    user.allowedBusinessIds = [...ids, created.id];
    undo.push(() => { user.allowedBusinessIds = ids; });
  }
  return () => undo.forEach((step) => step());
}

function addBusinessAdminRoutes(router, { store, authenticate, requireMember }) {
  const isSystemAdmin = (user) => user.role === SYSTEM_ADMIN;

  router.add('GET', 'businesses', async ({ req, query }) => {
    const user = authenticate(req);
    if (!isSystemAdmin(user) && holdsSupportOrders(store, user)) return paginate(newestFirst(listBusinessesForSupport(store, user)), query);
    const list = isSystemAdmin(user) ? store.state.businesses || [] : store.businessesOf(user);
    return paginate(newestFirst(list), query);
  });

  // After the business form's routes (businesses_onboarding.js), whose "businesses/check-codes"
  // and "businesses/search-head-offices" must not be taken for an id.
  // Anyone else signed in (a customer opening their booking there) reads the business as the
  // storefront shows it: who it is, where, its hours and phone, nothing of its settings.
  router.add('GET', 'businesses/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const business = store.businessById(params.id);
    if (!isSystemAdmin(user) && store.belongsTo(user, params.id)) return { data: requireMember(user, params.id) };
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    return { data: isSystemAdmin(user) ? business : publicBusiness(business) };
  });
}

module.exports = { addBusinessAdminRoutes, isHeadOffice, linkBranchToHeadOfficeOwners };
