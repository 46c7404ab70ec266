'use strict';
// The platform's own staff ("platform team") and their roles. Members are users of no business
// who hold a platform role and sign in like anyone else, with a user ID and a password or a PIN.
// Reading the team needs the console task "SA_TEAM_VIEW"; seeding and creating roles, adding
// members and changing a member's role are the system administrator's alone, and nobody changes
// the system administrator's role or their own. Secrets are kept only hashed and never answered.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { hashSecret } = require('./store');
const { requirePlatformTask, requireSystemAdmin, SYSTEM_ADMIN } = require('./platform_rights');

// The roles a fresh platform starts with; the system administrator's own is among them so the
// team list can name it, though it is never given here.
const DEFAULT_ROLES = [
  ['SYSTEM_ADMIN', 'System Administrator', 'Runs the platform; holds every right.'],
  ['SA_CTO', 'CTO', 'Technology lead: configuration, tools and approvals.'],
  ['SA_CO_FOUNDER', 'Co-Founder', 'Oversees businesses, leads and approvals.'],
  ['SA_SALES_EXECUTIVE', 'Sales Executive', 'Follows partner leads.'],
  ['SA_SUPPORT', 'Support', 'Helps businesses with their orders and users.'],
  ['SA_FINANCE', 'Finance', 'Reads the platform\'s figures.'],
  ['SA_OPERATIONS', 'Operations', 'Approves businesses and products, follows orders.'],
  ['SA_ENGINEERING', 'Engineering', 'Configuration and technical tools.'],
  ['AUDITOR', 'Auditor', 'Reads without changing anything.'],
];

const USER_ID_SHAPE = /^[a-zA-Z0-9][a-zA-Z0-9._-]{2,31}$/;
const ROLE_CODE_SHAPE = /^SA_[A-Z0-9_]{1,37}$/;
const PHONE = /^\+\d{8,15}$/;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const PIN = /^\d{6}$/;
const MIN_PASSWORD = 8;
const MAX_PASSWORD = 128;
const MEMBER_KEYS = new Set(['name', 'userId', 'role', 'email', 'phoneNo', 'password', 'pinCode']);
const MAX_NAME = 100;
const MAX_DESCRIPTION = 500;

const textOf = (v) => (typeof v === 'string' ? v.trim() : '');

// A platform-team role code: the system administrator's, the auditor's, or one of the "SA_" roles.
const isPlatformRoleCode = (code) => code === SYSTEM_ADMIN || code === 'AUDITOR' || code.startsWith('SA_');

function addPlatformTeamRoutes(router, { store, authenticate }) {
  const roles = () => store.state.platformRoles || [];
  const members = () => (store.state.users || []).filter((u) => isPlatformRoleCode(textOf(u.role)));
  // The roles that may be given: active ones, never the system administrator's.
  const assignable = (code) => roles().some((r) => r.code === code && r.isActive !== false && r.code !== SYSTEM_ADMIN);

  const viewer = (req) => requirePlatformTask(store, authenticate(req), 'SA_TEAM_VIEW');
  const administrator = (req) => requireSystemAdmin(authenticate(req), 'Only the system administrator manages the platform team.');

  router.add('GET', 'platform-team/roles', async ({ req }) => {
    viewer(req);
    return { data: { records: roles().map((r) => ({ ...r })) } };
  });

  router.add('GET', 'platform-team/members', async ({ req, query }) => {
    viewer(req);
    const newest = [...members()].sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
    const page = paginate(newest, query);
    return { data: { records: page.data.map((u) => store.publicUser(u)) }, meta: page.meta };
  });

  // Adds the default roles that are missing; roles already there, and custom ones, stay as they are.
  router.add('POST', 'platform-team/roles/seed-defaults', async ({ req }) => {
    administrator(req);
    const missing = DEFAULT_ROLES.filter(([code]) => !roles().some((r) => r.code === code)).map(([code, name, description]) => ({
      id: `prole-${code.toLowerCase()}`, code, name, description, isSystem: true, isActive: true,
      createdDate: new Date(store.now()).toISOString(),
    }));
    if (missing.length) {
      store.commit(() => {
        const before = store.state.platformRoles;
        store.state.platformRoles = [...roles(), ...missing];
        return () => { store.state.platformRoles = before; };
      });
    }
    return { data: { records: roles().map((r) => ({ ...r })), added: missing.length } };
  });

  router.add('POST', 'platform-team/roles', async ({ req, body }) => {
    const admin = administrator(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const code = textOf(body.code).toUpperCase();
    if (!ROLE_CODE_SHAPE.test(code)) errors.code = 'must start with SA_ and hold only letters, digits and _ (at most 40)';
    else if (roles().some((r) => r.code === code)) errors.code = 'is already a role';
    const name = textOf(body.name);
    if (!name) errors.name = 'is required';
    else if (name.length > MAX_NAME) errors.name = `must be at most ${MAX_NAME} characters`;
    if (body.description !== undefined && typeof body.description !== 'string') errors.description = 'must be text';
    const description = textOf(body.description);
    if (description.length > MAX_DESCRIPTION) errors.description = `must be at most ${MAX_DESCRIPTION} characters`;
    if (Object.keys(errors).length) throw validationError(errors);
    const created = {
      id: `prole-${crypto.randomUUID()}`, code, name, description, isSystem: false, isActive: true,
      createdDate: new Date(store.now()).toISOString(), createdBy: admin.id,
    };
    store.commit(() => {
      const before = store.state.platformRoles;
      store.state.platformRoles = [...roles(), created];
      return () => { store.state.platformRoles = before; };
    });
    return { data: { ...created } };
  });

  router.add('POST', 'platform-team/members', async ({ req, body }) => {
    const admin = administrator(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    for (const key of Object.keys(body)) if (!MEMBER_KEYS.has(key)) errors[key] = 'cannot be set here';
    const name = textOf(body.name);
    if (!name) errors.name = 'is required';
    else if (name.length > MAX_NAME) errors.name = `must be at most ${MAX_NAME} characters`;
    const userId = textOf(body.userId);
    if (!USER_ID_SHAPE.test(userId)) errors.userId = 'must be 3 to 32 letters, digits, ".", "_" or "-", starting with a letter or digit';
    else if (store.userByLoginId(userId)) errors.userId = 'is already taken';
    const role = textOf(body.role);
    if (!assignable(role)) errors.role = 'must be an active platform role other than the system administrator';
    const email = body.email === undefined ? '' : textOf(body.email);
    if (body.email !== undefined && (typeof body.email !== 'string' || (email && !EMAIL.test(email)))) errors.email = 'must be an e-mail address';
    const phoneNo = body.phoneNo === undefined ? '' : body.phoneNo;
    if (phoneNo !== '' && (typeof phoneNo !== 'string' || !PHONE.test(phoneNo))) errors.phoneNo = 'must be a phone number in international form';
    else if (phoneNo && store.userByPhone(phoneNo)) errors.phoneNo = 'is already taken';
    // Exactly one way to sign in; the secret is taken as sent, never trimmed here.
    const hasPassword = body.password !== undefined;
    const hasPin = body.pinCode !== undefined;
    if (hasPassword === hasPin) errors.password = 'give either a password or a PIN';
    else if (hasPassword && (typeof body.password !== 'string' || body.password.length < MIN_PASSWORD
      || body.password.length > MAX_PASSWORD || body.password.trim() !== body.password)) {
      errors.password = `must be ${MIN_PASSWORD} to ${MAX_PASSWORD} characters without spaces at its ends`;
    } else if (hasPin && (typeof body.pinCode !== 'string' || !PIN.test(body.pinCode))) errors.pinCode = 'must be exactly 6 digits';
    if (Object.keys(errors).length) throw validationError(errors);

    const created = {
      id: `usr-pt-${crypto.randomUUID()}`,
      createdDate: new Date(store.now()).toISOString(),
      name, userId, email, linkedEmailId: '', imageUrl: '', phoneNo, department: '', documents: [], emergencyContact: '',
      status: '01', loginMode: hasPassword ? 'PASSWORD' : 'PIN', address: '', role, shiftCode: '', createdBy: admin.id,
      firebaseToken: '', defaultProfileType: 'USER', defaultBusinessId: '', orgaCode: 'PLATFORM', allowedBusinessIds: [],
      isOrgOwner: false,
    };
    if (hasPassword) created.passwordHash = hashSecret(body.password);
    else created.pinHash = hashSecret(body.pinCode);
    store.commit(() => {
      store.state.users.push(created);
      return () => store.state.users.splice(store.state.users.indexOf(created), 1);
    });
    return { data: store.publicUser(created) };
  }, { secretReplies: true });

  router.add('PATCH', 'platform-team/members/:id/role', async ({ req, params, body }) => {
    const admin = administrator(req);
    const member = members().find((u) => u.id === params.id);
    if (!member) throw new HttpError(404, 'NOT_FOUND', 'This team member was not found.');
    if (member.id === admin.id) throw new HttpError(403, 'FORBIDDEN', 'Your own role cannot be changed here.');
    if (textOf(member.role) === SYSTEM_ADMIN) throw new HttpError(403, 'FORBIDDEN', 'The system administrator\'s role cannot be changed.');
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const role = textOf(body.role);
    if (!assignable(role)) throw validationError({ role: 'must be an active platform role other than the system administrator' });
    const before = member.role;
    store.commit(() => {
      member.role = role;
      return () => { member.role = before; };
    });
    return { data: store.publicUser(member) };
  });
}

module.exports = { addPlatformTeamRoutes, DEFAULT_ROLES };
