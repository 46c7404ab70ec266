'use strict';
// The platform's users as its administrator pages through them: every user of every business
// (and those of none), by role, status and text, newest first; and the names of businesses by
// their ids for the list's "Linked Business". Only the system administrator reads all users;
// anyone else reads the names of their own businesses only.

const crypto = require('node:crypto');
const { HttpError, paginate, validationError } = require('./http_util');
const { mayManage } = require('./hr_rights');
const { holdsPlatformTask } = require('./platform_rights');
const { createOrgUsers } = require('./org_users');

// The menu whose right lets a business's own people add and change its staff.
const MANAGE_ROLES_MENU = 'ID_BD_MANAGE_ROLES';
// The roles only the system administrator, or the business's owner, gives.
const OWNER_ROLES = new Set(['SUPER_ADMIN', 'ADMIN']);

const ROLES = /^[A-Z_]{1,40}(,[A-Z_]{1,40}){0,40}$/;
const MAX_SEARCH = 100;
const MAX_IDS = 100;

const isSystemAdmin = (user) => String(user.role || '') === 'SYSTEM_ADMIN';

// The roles the system administrator may give a user, and the codes of shifts and statuses.
const GIVEN_ROLES = new Set(['ADMIN', 'SUPER_ADMIN', 'STORE_MANAGER', 'CASHIER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON', 'ORDER_TAKER', 'CUSTOMER']);
const SHIFTS = new Set(['01', '02', '03']);
const STATUSES = new Set(['01', '02']);
const PHONE = /^\+\d{8,15}$/;
const MAX_NAME = 100;

const textOf = (v) => (typeof v === 'string' ? v.trim() : '');

function requireSystemAdmin(user, what) {
  if (!isSystemAdmin(user)) throw new HttpError(403, 'FORBIDDEN', `Only the system administrator ${what}.`);
}

// Who may add or change a user of `businessId`: the system administrator for any business of the
// platform; anyone else only for a business they belong to, with the staff right there, and never
// giving an owner's role unless they are its owner.
function requireStaffManager(store, user, businessId, role) {
  if (isSystemAdmin(user)) return;
  const business = store.businessById(businessId);
  if (!business || !store.belongsTo(user, businessId)) {
    throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'You are not a member of this business.');
  }
  if (!mayManage(user, business, MANAGE_ROLES_MENU)) {
    throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: MANAGE_ROLES_MENU });
  }
  if (OWNER_ROLES.has(role) && String(user.role || '') !== 'SUPER_ADMIN') {
    throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed: only the owner gives this role.', { role });
  }
}

// The members the administrator's form sets, checked; every other member of the body (the
// client sends the whole record) is ignored, so no secret, right or business list is taken.
function checkedUserFields(body, errors, { creating }) {
  if (!body || typeof body !== 'object' || Array.isArray(body)) throw validationError({ body: 'must be an object' });
  const out = {};
  const name = textOf(body.name);
  if (!name || name.length > MAX_NAME) errors.name = `must be 1 to ${MAX_NAME} characters`;
  else out.name = name;
  const role = textOf(body.role);
  if (!GIVEN_ROLES.has(role)) errors.role = 'is not a role the administrator may give';
  else out.role = role;
  const shift = textOf(body.shiftCode);
  if (!SHIFTS.has(shift)) errors.shiftCode = 'must be 01, 02 or 03';
  else out.shiftCode = shift;
  const status = textOf(body.status);
  if (!STATUSES.has(status)) errors.status = 'must be 01 or 02';
  else out.status = status;
  if (creating) {
    const phone = textOf(body.phoneNo);
    if (!PHONE.test(phone)) errors.phoneNo = 'must be a phone number with its country code';
    else out.phoneNo = phone;
  }
  return out;
}

function addPlatformUserWrites(router, { store, authenticate }) {
  const orgUsers = createOrgUsers(store);
  router.add('POST', 'users', async ({ req, body }) => {
    const user = authenticate(req);
    // A user of an organisation names it; the organisation's own rules decide.
    if (orgUsers.isMemberCreate(body)) return orgUsers.create(user, body);
    const errors = {};
    const fields = checkedUserFields(body, errors, { creating: true });
    const businessId = textOf(body && body.defaultBusinessId);
    if (!store.businessById(businessId)) errors.defaultBusinessId = 'must be a business of the platform';
    if (!isSystemAdmin(user) && !errors.defaultBusinessId) requireStaffManager(store, user, businessId, fields.role);
    if (Object.keys(errors).length) throw validationError(errors);
    if (store.userByPhone(fields.phoneNo)) throw new HttpError(409, 'USER_EXISTS', 'User already exist');
    const record = {
      id: `usr-${crypto.randomUUID()}`,
      userId: fields.phoneNo,
      ...fields,
      email: '',
      defaultBusinessId: businessId,
      allowedBusinessIds: [businessId],
      defaultProfileType: 'business',
      createdBy: user.id,
      createdDate: new Date(store.now()).toISOString(),
    };
    store.commit(() => {
      store.state.users.push(record);
      return () => store.state.users.splice(store.state.users.indexOf(record), 1);
    });
    return { data: store.publicUser(record) };
  });

  router.add('DELETE', 'users/:id', async ({ req, params }) => {
    const user = authenticate(req);
    requireSystemAdmin(user, 'deletes platform users');
    const target = store.userById(params.id);
    if (!target) throw new HttpError(404, 'USER_NOT_FOUND', 'User not found.');
    if (target.id === user.id) throw new HttpError(409, 'OWN_ACCOUNT', 'You cannot delete your own account here.');
    if (target.role === 'SUPER_ADMIN' || target.role === 'SYSTEM_ADMIN')
      throw new HttpError(409, 'OWNER_NOT_DELETED', 'A business owner or administrator is not deleted here.');
    store.commit(() => {
      const list = store.state.users;
      const index = list.indexOf(target);
      list.splice(index, 1);
      return () => list.splice(index, 0, target);
    });
    return { data: { id: target.id } };
  });
}

// The administrator's change of another user's name, role, shift and status; the phone number
// (the sign-in id) stays as it is.
function updatePlatformUser(store, user, id, body) {
  const target = store.userById(id);
  const orgUsers = createOrgUsers(store);
  if (orgUsers.isMemberChange(target, body)) return orgUsers.update(user, target, body);
  if (!isSystemAdmin(user)) {
    // Someone else's record is changed only by a staff manager of the business it belongs to.
    const home = target && String(target.defaultBusinessId || (target.allowedBusinessIds || [])[0] || '');
    // Only the staff form (name, role, shift, status) changes someone else; their PIN, deletion or
    // default profile stay theirs alone.
    const staffForm = body && ['name', 'role', 'shiftCode', 'status'].every((k) => typeof body[k] === 'string');
    if (!target || !home || !staffForm || !store.belongsTo(user, home)) throw new HttpError(403, 'PERMISSION_DENIED', 'You can change only your own account.');
  }
  if (!target) throw new HttpError(404, 'USER_NOT_FOUND', 'User not found.');
  if (target.role === 'SYSTEM_ADMIN') throw new HttpError(409, 'ADMIN_NOT_CHANGED', 'An administrator is not changed here.');
  const errors = {};
  const fields = checkedUserFields(body, errors, { creating: false });
  if (Object.keys(errors).length) throw validationError(errors);
  if (!isSystemAdmin(user)) {
    requireStaffManager(store, user, String(target.defaultBusinessId || target.allowedBusinessIds[0]), fields.role);
    // The owner's record is the owner's: a manager does not change it, nor their own role.
    if (OWNER_ROLES.has(target.role) && String(user.role || '') !== 'SUPER_ADMIN') {
      throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed: only the owner changes this user.');
    }
  }
  const next = store.replaceRecord('users', target, { ...target, ...fields });
  return { data: store.publicUser(next) };
}

function listPlatformUsers(store, user, query) {
  // The console's "All Users": the members of the platform's team whose role holds its view task.
  if (!holdsPlatformTask(store, user, 'SA_USERS_VIEW')) {
    throw new HttpError(403, 'FORBIDDEN', 'Only the platform\'s team lists the platform\'s users.');
  }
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

module.exports = { addPlatformUserRoutes, addPlatformUserWrites, listPlatformUsers, updatePlatformUser, isSystemAdmin };
