'use strict';
// The staff accounts of a business ("roles") and the business's access document: which roles may
// perform each task and see each menu. A member acts only on accounts whose role they could have
// created, never on their own; secrets are kept hashed only. The access settings of a business
// (its "businessDashboardAccess" and "dashboardSideMenus") change by a patch of the business, made
// only by a role that may decide who does what there, and only in their stored shapes.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { hashSecret } = require('./store');
const { requireTask } = require('./task_rights');
const { isAllowedPictureLink } = require('./picture_links');
const { createStatusEvents } = require('./status_events');

// Which roles a signed-in role may create, and so manage.
const CREATABLE = {
  DEMO_ROLE: ['ADMIN', 'STORE_MANAGER', 'CASHIER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON'],
  SUPER_ADMIN: ['ADMIN', 'STORE_MANAGER', 'CASHIER', 'ORDER_TAKER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON'],
  ADMIN: ['STORE_MANAGER', 'CASHIER', 'ORDER_TAKER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON'],
  STORE_MANAGER: ['CASHIER', 'ORDER_TAKER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON'],
  CASHIER: ['ORDER_TAKER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON'],
  SYSTEM_ADMIN: ['ADMIN', 'SUPER_ADMIN', 'STORE_MANAGER', 'CASHIER', 'ORDER_PREPARATION', 'ORDER_PACKAGING',
    'DELIVERY_PERSON', 'ORDER_TAKER', 'CUSTOMER'],
};

// Roles that may change who may do what in their business.
const ACCESS_EDITORS = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER', 'SYSTEM_ADMIN']);

const TEXT_FIELDS = ['name', 'userId', 'email', 'imageUrl', 'phoneNo', 'department', 'emergencyContact', 'status',
  'loginMode', 'address', 'role', 'shiftCode'];
// The texts a staff form may leave empty.
const OPTIONAL_TEXTS = ['email', 'imageUrl', 'department', 'emergencyContact', 'address'];
const USER_ID_SHAPE = /^[a-zA-Z0-9][a-zA-Z0-9._-]{2,31}$/;
// A staff account is active ("01") or disabled ("02").
const STAFF_STATUSES = new Set(['01', '02']);
const KNOWN_ROLES = new Set(Object.values(CREATABLE).flat());
const TEXT_LIMITS = { name: 100, address: 500 };
const TEXT_LIMIT = 200;

function mayCreate(user, role) {
  return (CREATABLE[user.role] || []).includes(role);
}

function refuse(message) {
  return new HttpError(403, 'PERMISSION_DENIED', message);
}

function text(body, name) {
  return typeof body[name] === 'string' ? body[name].trim() : undefined;
}

const ACCESS_FIELDS = ['businessDashboardAccess', 'dashboardSideMenus'];

function carriesAccess(body) {
  return isPlainObject(body) && ACCESS_FIELDS.some((k) => k in body);
}

// A whole-record update carries a copy of the access settings read whenever its form was opened;
// taken, it would undo a change of rights saved since (or hand rights out past the patch's own
// check). They change by a patch of the business only, so the update's copy is left out.
function withoutAccess(fields) {
  for (const key of ACCESS_FIELDS) delete fields[key];
  return fields;
}

// The access settings of a patch of `business` by `user`, checked: who may change them and their
// shapes (section key to section; side-menu area to its list of entries). Nothing for a patch
// without them.
function checkAccessPatch(user, body) {
  if (!carriesAccess(body)) return;
  if (!ACCESS_EDITORS.has(user.role)) throw refuse('Your role cannot change who may do what in this business.');
  const errors = {};
  const access = body.businessDashboardAccess;
  const side = body.dashboardSideMenus;
  if (access !== undefined && (!isPlainObject(access) || !Object.values(access).every(isPlainObject))) {
    errors.businessDashboardAccess = 'must map section keys to sections';
  }
  if (side !== undefined && (!isPlainObject(side) || !Object.values(side).every((a) => Array.isArray(a) && a.every(isPlainObject)))) {
    errors.dashboardSideMenus = 'must map areas to lists of entries';
  }
  if (Object.keys(errors).length) throw validationError(errors);
}

// After a patch that carried access settings: the roles that may have lost a right are told.
// Where the saved settings are the first to name a task, those are the staff they do not list;
// the one who saved them made that choice on screen and is not told.
function announceAccessSaved({ store, io, user, before, after }) {
  const users = store.state.users || [];
  const saver = String(user.role || '').toUpperCase();
  const memberRoles = new Set(users.filter((u) => (u.allowedBusinessIds || []).includes(after.id))
    .map((u) => String(u.role || '').toUpperCase()).filter((role) => role !== saver));
  createStatusEvents(() => io).accessSaved(before, after, memberRoles);
}

function addTeamAccessRoutes(router, { store, authenticate, requireMember, io }) {
  const users = () => store.state.users || (store.state.users = []);
  const statusEvents = createStatusEvents(io);

  function memberOf(businessId, id) {
    return users().find((u) => u.id === id && (u.allowedBusinessIds || []).includes(businessId)) || null;
  }

  // The account `id` of the caller's business (named in the body), which the caller may manage.
  function managedAccount(req, params, body, task) {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const businessId = text(body, 'businessId') || '';
    if (!businessId) throw validationError({ businessId: 'is required' });
    requireTask(user, requireMember(user, businessId), task);
    const target = memberOf(businessId, params.id);
    if (!target) throw new HttpError(404, 'ROLE_NOT_FOUND', 'Staff account not found.');
    if (target.id === user.id) throw refuse('You cannot change your own staff account here.');
    if (!mayCreate(user, target.role)) throw refuse('Your role cannot manage this staff account.');
    return { user, businessId, target };
  }

  function fieldErrors(body, { creating }) {
    const errors = {};
    for (const name of TEXT_FIELDS) if (name in body && typeof body[name] !== 'string') errors[name] = 'must be a text';
    if (Array.isArray(body.documents) ? !body.documents.every((d) => typeof d === 'string') : 'documents' in body) {
      errors.documents = 'must be a list of texts';
    }
    // An account made without a sign-in ID (as an imported one is) signs in by its phone number
    // once a credential reset gave it a PIN or a password.
    for (const name of creating ? ['name', 'phoneNo', 'role'] : []) if (!text(body, name)) errors[name] = 'is required';
    for (const name of ['name', 'phoneNo', 'role']) if (name in body && text(body, name) === '') errors[name] = 'cannot be empty';
    const userId = text(body, 'userId');
    if (userId && !USER_ID_SHAPE.test(userId)) errors.userId = 'must be 3 to 32 letters, digits, . _ -';
    for (const name of TEXT_FIELDS) {
      const limit = TEXT_LIMITS[name] || TEXT_LIMIT;
      if (typeof body[name] === 'string' && body[name].length > limit) errors[name] = `must be at most ${limit} characters`;
    }
    if (typeof body.status === 'string' && !STAFF_STATUSES.has(body.status.trim())) errors.status = 'must be "01" (active) or "02" (disabled)';
    if (typeof body.role === 'string' && body.role.trim() && !KNOWN_ROLES.has(body.role.trim())) errors.role = `must be one of ${[...KNOWN_ROLES].join(', ')}`;
    const phone = text(body, 'phoneNo');
    if (phone && !/^\+?\d{7,15}$/.test(phone)) errors.phoneNo = 'must be a phone number of 7 to 15 digits';
    const image = text(body, 'imageUrl');
    if (image && !isAllowedPictureLink(image)) errors.imageUrl = 'must be an https link to a public host or one of this server\'s uploads';
    if (Array.isArray(body.documents) && (body.documents.length > 20 || body.documents.some((d) => typeof d === 'string' && !isAllowedPictureLink(d)))) {
      errors.documents = 'must be at most 20 https links or uploads of this server';
    }
    // A new account may come without a PIN: the empty text then means none.
    const pinGiven = 'pinCode' in body && !(creating && body.pinCode === '');
    if (pinGiven && (typeof body.pinCode !== 'string' || !/^\d{6}$/.test(body.pinCode.trim()))) errors.pinCode = 'must be 6 digits';
    if ('password' in body && (typeof body.password !== 'string' || body.password.trim().length < 8)) errors.password = 'must be at least 8 characters';
    return errors;
  }

  function copyFields(next, body) {
    for (const name of TEXT_FIELDS) if (typeof body[name] === 'string') next[name] = body[name].trim();
    if (Array.isArray(body.documents)) next.documents = [...body.documents];
  }

  // The app leaves a blank text and an empty document list out of an update instead of sending
  // them empty, so an update clears each optional text and the documents it does not carry; the
  // name, phone, role, sign-in ID, codes and states stay as stored when not sent.
  function clearOptionalNotSent(next, body) {
    for (const name of OPTIONAL_TEXTS) if (body[name] === undefined) next[name] = '';
    if (body.documents === undefined) next.documents = [];
  }

  // A phone number signs one account in, so no two accounts share one.
  function refusePhoneTaken(phone, exceptId) {
    const wanted = String(phone || '').replace(/[^\d]/g, '');
    if (!wanted) return;
    if (users().some((u) => u.id !== exceptId && String(u.phoneNo || '').replace(/[^\d]/g, '') === wanted)) {
      throw new HttpError(409, 'ROLE_PHONE_DUPLICATE', 'This phone number is already used by another account.', { fieldErrors: { phoneNo: 'is taken' } });
    }
  }

  function userIdTaken(userId, exceptId) {
    const id = userId.toLowerCase();
    return users().some((u) => u.id !== exceptId && String(u.userId || '').toLowerCase() === id);
  }

  router.add('POST', 'roles', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const businessId = text(body, 'businessId') || '';
    if (!businessId) throw validationError({ businessId: 'is required' });
    requireTask(user, requireMember(user, businessId), 'ROLES_CREATE');
    const errors = fieldErrors(body, { creating: true });
    if (Object.keys(errors).length) throw validationError(errors);
    if (!mayCreate(user, text(body, 'role'))) throw refuse('Your role cannot create this role.');
    const newUserId = text(body, 'userId');
    if (newUserId && userIdTaken(newUserId, null)) throw validationError({ userId: 'is taken' }, 'This user ID is already taken.');
    refusePhoneTaken(text(body, 'phoneNo'), null);
    const next = {
      id: `usr-${crypto.randomUUID()}`, status: '01', documents: [], createdBy: user.id,
      createdDate: new Date(store.now()).toISOString(), defaultBusinessId: businessId, allowedBusinessIds: [businessId],
      defaultProfileType: 'business',
    };
    copyFields(next, body);
    if (typeof body.pinCode === 'string' && body.pinCode.trim()) next.pinHash = hashSecret(body.pinCode.trim());
    if (typeof body.password === 'string') next.passwordHash = hashSecret(body.password.trim());
    store.commit(() => {
      users().push(next);
      return () => users().splice(users().indexOf(next), 1);
    });
    return { data: { role: store.publicUser(next) } };
  }, { secretReplies: true });

  router.add('PUT', 'roles/:id', async ({ req, params, body }) => {
    const { user, target } = managedAccount(req, params, body, 'ROLES_UPDATE');
    const errors = fieldErrors(body, { creating: false });
    if ('pinCode' in body || 'password' in body) errors.pinCode = 'is changed through a credential reset';
    if (Object.keys(errors).length) throw validationError(errors);
    const role = text(body, 'role');
    if (role && role !== target.role && !mayCreate(user, role)) throw refuse('Your role cannot give this role.');
    const userId = text(body, 'userId');
    if (userId && userIdTaken(userId, target.id)) throw validationError({ userId: 'is taken' }, 'This user ID is already taken.');
    refusePhoneTaken(text(body, 'phoneNo'), target.id);
    const next = { ...target, updatedDate: new Date(store.now()).toISOString() };
    copyFields(next, body);
    clearOptionalNotSent(next, body);
    store.replaceRecord('users', target, next);
    statusEvents.userSaved(target, next);
    return { data: { role: store.publicUser(next) } };
  });

  // A new password or PIN, kept only as a hash; the reply never carries either.
  router.add('PATCH', 'roles/:id', async ({ req, params, body }) => {
    const { target } = managedAccount(req, params, body, 'ROLES_UPDATE');
    const extra = Object.keys(body).filter((k) => !['businessId', 'homeBusinessId', 'password', 'pinCode'].includes(k));
    const errors = fieldErrors(body, { creating: false });
    for (const name of extra) errors[name] = 'cannot be changed by a credential reset';
    if (!('password' in body) && !('pinCode' in body)) errors.body = 'needs a password or a pinCode';
    if (Object.keys(errors).length) throw validationError(errors);
    const next = { ...target };
    if ('pinCode' in body) next.pinHash = hashSecret(body.pinCode.trim());
    if ('password' in body) next.passwordHash = hashSecret(body.password.trim());
    store.replaceRecord('users', target, next);
    return { data: { role: store.publicUser(next) } };
  }, { secretReplies: true });

  router.add('DELETE', 'roles/:id', async ({ req, params, query }) => {
    // Without a business named, the account's own business is the one checked.
    const target = users().find((u) => u.id === params.id);
    const businessId = (query.get('businessId') || '').trim() || (target && (target.allowedBusinessIds || [])[0]) || '';
    if (!businessId) throw new HttpError(404, 'ROLE_NOT_FOUND', 'Staff account not found.');
    const checked = managedAccount(req, params, { businessId }, 'ROLES_DELETE');
    store.commit(() => {
      const list = users();
      const index = list.indexOf(checked.target);
      list.splice(index, 1);
      return () => list.splice(index, 0, checked.target);
    });
    return { data: { deleted: true } };
  });
}

module.exports = { addTeamAccessRoutes, withoutAccess, checkAccessPatch, announceAccessSaved, carriesAccess, ACCESS_FIELDS, requireTask, CREATABLE };
