'use strict';
// The platform's users as its administrator pages through them: every user of every business
// (and those of none), by role, status and text, newest first; and the names of businesses by
// their ids for the list's "Linked Business". Only the system administrator reads all users;
// anyone else reads the names of their own businesses only.

const { HttpError, paginate, validationError } = require('./http_util');

const ROLES = /^[A-Z_]{1,40}(,[A-Z_]{1,40}){0,40}$/;
const MAX_SEARCH = 100;
const MAX_IDS = 100;

const isSystemAdmin = (user) => String(user.role || '') === 'SYSTEM_ADMIN';

function listPlatformUsers(store, user, query) {
  if (!isSystemAdmin(user)) throw new HttpError(403, 'FORBIDDEN', 'Only the system administrator lists the platform\'s users.');
  const errors = {};
  const role = (query.get('role') || '').trim();
  if (role && !ROLES.test(role)) errors.role = 'must be role codes separated by commas';
  const status = (query.get('status') || '').trim();
  if (status && !/^\d{2}$/.test(status)) errors.status = 'must be a status code';
  const search = (query.get('search') || '').trim().toLowerCase();
  if (search.length > MAX_SEARCH) errors.search = `is longer than ${MAX_SEARCH} characters`;
  if (Object.keys(errors).length) throw validationError(errors);
  const roles = role ? new Set(role.split(',')) : null;
  const users = (store.state.users || [])
    .filter((u) => !roles || roles.has(u.role))
    .filter((u) => !status || u.status === status)
    .filter((u) => !search || [u.name, u.userId, u.phoneNo, u.email].some((t) => String(t || '').toLowerCase().includes(search)))
    .sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
  return paginate(users.map((u) => store.publicUser(u)), query);
}

function addPlatformUserRoutes(router, { store, authenticate }) {
  router.add('GET', 'businesses/names', async ({ req, query }) => {
    const user = authenticate(req);
    const ids = [...new Set((query.get('ids') || '').split(',').map((s) => s.trim()).filter(Boolean))];
    if (ids.length === 0) throw validationError({ ids: 'required' });
    if (ids.length > MAX_IDS || ids.some((id) => id.length > 100)) throw validationError({ ids: `may name at most ${MAX_IDS} businesses` });
    const mayRead = (id) => isSystemAdmin(user) || store.belongsTo(user, id);
    const data = ids.filter(mayRead).map((id) => store.businessById(id)).filter(Boolean).map((b) => ({ id: b.id, name: b.name }));
    return { data };
  });
}

module.exports = { addPlatformUserRoutes, listPlatformUsers };
