'use strict';
// The team users of an organisation (a head office and its branches share one organisation code):
// users who may sign in at some or all of its locations. The platform administrator manages them
// for any organisation, an organisation's own owner for theirs. They are read, added and changed
// through the users' own routes (GET users?orgaCode=…&role=SUPER_ADMIN, POST users, PUT users/:id);
// a new one is always an owner of the organisation, active and opening its business profile, and
// the body must say so. Passwords and PINs are kept only as hashes and never sent back.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { hashSecret } = require('./store');

const USER_ID = /^[a-zA-Z0-9][a-zA-Z0-9._-]{2,31}$/;
const PIN = /^\d{6}$/;
const PHONE = /^\+\d{8,15}$/;
const MIN_PASSWORD = 8;
const MAX_PASSWORD = 128;
const MAX_NAME = 120;
const ORG_ROLE = 'SUPER_ADMIN';
const FIELDS = new Set(['name', 'userId', 'phoneNo', 'allowedBusinessIds', 'defaultBusinessId', 'password', 'pinCode', 'status', 'orgaCode']);
// What a new user's body must carry as given: the organisation's owner role, active, business profile.
const CREATED_AS = { role: ORG_ROLE, status: '01', defaultProfileType: 'business' };

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function createOrgUsers(store) {
  const locationsOf = (orgaCode) => (store.state.businesses || []).filter((b) => text(b.orgaCode) === orgaCode).map((b) => b.id);

  // The organisation of the path, and whether the caller may manage its users.
  function organisation(user, code) {
    const orgaCode = text(code);
    const locations = locationsOf(orgaCode);
    if (!orgaCode || locations.length === 0) throw new HttpError(404, 'ORGANISATION_NOT_FOUND', 'Organisation not found.');
    const own = user.role === ORG_ROLE && (user.allowedBusinessIds || []).some((id) => locations.includes(id));
    if (user.role !== 'SYSTEM_ADMIN' && !own) {
      throw new HttpError(403, 'PERMISSION_DENIED', "Only the platform administrator or the organisation's owner manages its users.");
    }
    return { user, orgaCode, locations };
  }
  const members = (orgaCode) => (store.state.users || []).filter((u) => u.role === ORG_ROLE && text(u.orgaCode) === orgaCode);

  // The checked members of a body; `creating` needs a name, a user ID and a password or a PIN.
  function fieldsOf(body, { locations, creating, existing }) {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    for (const key of Object.keys(body)) if (!FIELDS.has(key) && !(creating && Object.hasOwn(CREATED_AS, key))) errors[key] = 'cannot be set here';
    if (creating) {
      for (const [key, value] of Object.entries(CREATED_AS)) if (body[key] !== value) errors[key] = `must be "${value}"`;
    }
    const out = {};
    const has = (k) => Object.hasOwn(body, k);
    if (creating || has('name')) {
      const name = text(body.name);
      if (!name || name.length > MAX_NAME) errors.name = 'Name is required';
      else out.name = name;
    }
    if (creating || has('userId')) {
      const userId = text(body.userId);
      if (!USER_ID.test(userId)) errors.userId = 'userId must be 3–32 characters: letters, numbers, . _ -';
      else if ((store.state.users || []).some((u) => u !== existing && String(u.userId || '').toLowerCase() === userId.toLowerCase())) {
        errors.userId = 'This user ID is taken';
      } else out.userId = userId;
    }
    if (has('phoneNo')) {
      const phone = text(body.phoneNo);
      if (phone && !PHONE.test(phone)) errors.phoneNo = 'must be a phone number with its country code';
      else out.phoneNo = phone;
    }
    if (has('password')) {
      // A password is taken as typed: surrounding blanks would be a different secret.
      const p = body.password;
      if (typeof p !== 'string' || p.length < MIN_PASSWORD || p.length > MAX_PASSWORD) errors.password = 'Password must be at least 8 characters';
      else if (p !== p.trim()) errors.password = 'Password must not begin or end with a blank';
      else out.passwordHash = hashSecret(p);
    }
    if (has('pinCode')) {
      if (typeof body.pinCode !== 'string' || !PIN.test(body.pinCode)) errors.pinCode = 'PIN must be exactly 6 digits';
      else out.pinHash = hashSecret(body.pinCode);
    }
    if (creating && !has('password') && !has('pinCode')) errors.password = 'Password or 6-digit PIN is required';
    if (creating || has('allowedBusinessIds')) {
      const ids = body.allowedBusinessIds;
      if (!Array.isArray(ids) || ids.length === 0 || !ids.every((id) => typeof id === 'string' && locations.includes(id))) {
        errors.allowedBusinessIds = 'must name at least one location of the organisation';
      } else out.allowedBusinessIds = [...new Set(ids)];
    }
    if (creating || has('defaultBusinessId')) {
      const allowed = out.allowedBusinessIds || (existing && existing.allowedBusinessIds) || [];
      const id = text(body.defaultBusinessId);
      if (!allowed.includes(id)) errors.defaultBusinessId = 'must be one of the allowed locations';
      else out.defaultBusinessId = id;
    } else if (out.allowedBusinessIds && existing && !out.allowedBusinessIds.includes(existing.defaultBusinessId)) {
      errors.defaultBusinessId = 'must be one of the allowed locations';
    }
    if (has('status')) {
      if (body.status !== '01' && body.status !== '02') errors.status = 'must be "01" or "02"';
      else out.status = body.status;
    }
    if (Object.keys(errors).length) throw validationError(errors);
    return out;
  }

  // An organisation's users for GET users?orgaCode=…&role=SUPER_ADMIN.
  function list(user, orgaCode) {
    const { orgaCode: code } = organisation(user, orgaCode);
    return members(code).map((u) => store.publicUser(u));
  }

  // POST users with an organisation code: a new user of that organisation.
  function create(user, body) {
    const { orgaCode, locations } = organisation(user, body.orgaCode);
    const fields = fieldsOf(body, { locations, creating: true });
    const record = {
      id: `usr-${crypto.randomUUID()}`,
      email: '',
      phoneNo: '',
      ...fields,
      ...CREATED_AS,
      orgaCode,
      createdBy: user.id,
      createdDate: new Date(store.now()).toISOString(),
    };
    store.commit(() => {
      store.state.users.push(record);
      return () => store.state.users.splice(store.state.users.indexOf(record), 1);
    });
    return { data: store.publicUser(record) };
  }

  // Whether PUT users/:id of `target` is a change of an organisation's user: the target is one,
  // and the body is the organisation form's (never the staff form, which gives a role and a shift).
  const isMemberChange = (target, body) => Boolean(target) && target.role === ORG_ROLE && text(target.orgaCode) !== ''
    && isPlainObject(body) && !Object.hasOwn(body, 'role') && !Object.hasOwn(body, 'shiftCode');

  // PUT users/:id of an organisation's user; the organisation stays the one it was made in.
  function update(user, target, body) {
    const { orgaCode, locations } = organisation(user, target.orgaCode);
    const fields = fieldsOf(body, { locations, creating: false, existing: target });
    if (Object.hasOwn(body, 'orgaCode') && text(body.orgaCode) !== orgaCode) {
      throw validationError({ orgaCode: 'is the organisation the user was made in' });
    }
    if (Object.keys(fields).length === 0) throw validationError({ body: 'has no fields' });
    const next = { ...target, ...fields, updatedDate: new Date(store.now()).toISOString() };
    store.replaceRecord('users', target, next);
    return { data: store.publicUser(next) };
  }

  // Whether POST users is the organisation form's: it names an organisation and, unlike the staff
  // form (the whole record, with its shift), no shift.
  const isMemberCreate = (body) => isPlainObject(body) && text(body.orgaCode) !== '' && !Object.hasOwn(body, 'shiftCode');

  return { list, create, update, isMemberChange, isMemberCreate };
}

module.exports = { createOrgUsers };
