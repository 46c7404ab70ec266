'use strict';
// The platform-wide loyalty template: the settings a business without loyalty settings of its
// own reads and earns by, until it saves its own.
//
// The platform team members given the "Loyalty Settings" menu entry read it; only holders of the
// task "SA_LOYALTY_MANAGE" change it (the system administrator always, other platform roles when
// the platform's access block lists them). Every number is a whole number within its range and
// every switch a boolean; a value outside is refused, not quietly held to the range.

const fs = require('node:fs');
const path = require('node:path');
const { HttpError, isPlainObject, validationError } = require('./http_util');

const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
const MENU_ID = 'MANAGE_LOYALTY_SETTINGS';
const MANAGE_TASK = 'SA_LOYALTY_MANAGE';

const NUMBERS = [
  ['earnRate', 'spendPerPoint', 1, 1000000], ['earnRate', 'minOrderAmount', 0, 10000000],
  ['redeemRate', 'pointsPerRupee', 1, 100000], ['redeemRate', 'minPointsToRedeem', 0, 1000000],
  ['redeemRate', 'maxRedeemPerOrder', 0, 1000000], ['redeemRate', 'maxRedeemPctOfSubtotal', 0, 100],
  [null, 'expiryDays', 0, 3650],
];
const FLAGS = ['enabled', 'excludeDeliveryFee', 'excludeWhenCouponApplied', 'excludeDiscountedAmount'];

// The template before anyone saved one: the program switched off, the usual rates.
function builtInTemplate() {
  return {
    id: 'global',
    businessId: '',
    enabled: false,
    earnRate: { spendPerPoint: 100, minOrderAmount: 0 },
    redeemRate: { pointsPerRupee: 10, minPointsToRedeem: 10, maxRedeemPerOrder: 500, maxRedeemPctOfSubtotal: 50 },
    expiryDays: 365,
    excludeDeliveryFee: false,
    excludeWhenCouponApplied: false,
    excludeDiscountedAmount: false,
  };
}

function globalTemplate(store) {
  return structuredClone(store.state.loyaltyGlobal || builtInTemplate());
}

// What a business without settings of its own reads: the template under its id.
function settingsForNewBusiness(store, businessId) {
  return { ...globalTemplate(store), id: '', businessId };
}

let builtInAccess = null;
// The platform's access block as the configuration holds it now, else the built-in one.
function accessBlock(store) {
  const stored = store.state.appConfig && store.state.appConfig.systemAdminDashboardAccess;
  if (isPlainObject(stored) && Object.keys(stored).length) return isPlainObject(stored.menus) ? stored.menus : stored;
  if (!builtInAccess) builtInAccess = JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8')).systemAdminDashboardAccess || {};
  return builtInAccess;
}

// Every object of the block with the given field value, found at any depth.
function findAll(node, field, value, out = []) {
  if (Array.isArray(node)) node.forEach((n) => findAll(n, field, value, out));
  else if (isPlainObject(node)) {
    if (node[field] === value) out.push(node);
    Object.values(node).forEach((n) => findAll(n, field, value, out));
  }
  return out;
}

const roleOf = (user) => String(user.role || '').trim().toUpperCase();

function mayRead(store, user) {
  const role = roleOf(user);
  if (role === 'SYSTEM_ADMIN') return true;
  return findAll(accessBlock(store), 'id', MENU_ID).some((item) => Array.isArray(item.allocation) && item.allocation.includes(role));
}

function mayManage(store, user) {
  const role = roleOf(user);
  if (role === 'SYSTEM_ADMIN') return true;
  return findAll(accessBlock(store), 'optionId', MANAGE_TASK).some((task) => Array.isArray(task.permissionsByRoles) && task.permissionsByRoles.includes(role));
}

// The template a body describes, or the field errors that refuse it.
function templateFrom(body) {
  const errors = {};
  const next = { id: 'global', businessId: '', earnRate: {}, redeemRate: {} };
  if (!isPlainObject(body)) return { errors: { body: 'must be an object' } };
  for (const [group, key, low, high] of NUMBERS) {
    const from = group ? (isPlainObject(body[group]) ? body[group] : {}) : body;
    const v = from[key];
    const field = group ? `${group}.${key}` : key;
    if (!Number.isSafeInteger(v)) errors[field] = 'must be a whole number';
    else if (v < low || v > high) errors[field] = `must be from ${low} to ${high}`;
    else if (group) next[group][key] = v;
    else next[key] = v;
  }
  for (const key of FLAGS) {
    if (typeof body[key] !== 'boolean') errors[key] = 'must be true or false';
    else next[key] = body[key];
  }
  if (body.businessId !== undefined && body.businessId !== '') errors.businessId = 'must be empty: the template belongs to no business';
  return { errors, next };
}

function addLoyaltyGlobalRoutes(router, { store, authenticate }) {
  router.add('GET', 'loyalty/settings/global', async ({ req }) => {
    const user = authenticate(req);
    if (!mayRead(store, user)) throw new HttpError(403, 'FORBIDDEN', 'The loyalty template is read by the platform team.');
    return { data: globalTemplate(store) };
  });

  router.add('PUT', 'loyalty/settings/global', async ({ req, body }) => {
    const user = authenticate(req);
    if (!mayManage(store, user)) {
      throw new HttpError(403, 'TASK_NOT_ALLOWED', 'You do not have permission for this action.', { missingRight: MANAGE_TASK });
    }
    const { errors, next } = templateFrom(body);
    if (Object.keys(errors).length) throw validationError(errors);
    const before = store.state.loyaltyGlobal;
    store.commit(() => {
      store.state.loyaltyGlobal = next;
      return () => {
        if (before === undefined) delete store.state.loyaltyGlobal;
        else store.state.loyaltyGlobal = before;
      };
    });
    return { data: structuredClone(next) };
  });
}

module.exports = { addLoyaltyGlobalRoutes, settingsForNewBusiness, globalTemplate };
