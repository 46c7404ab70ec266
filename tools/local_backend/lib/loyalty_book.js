'use strict';
// The loyalty book of a business as its back office reads it: its customers' wallets, one
// customer with the wallet, and that customer's point movements with the balance after each.
//
// The wallet and its ledger are the ones the till books (lib/pos_loyalty.js); this module only
// reads them. Only members of the business read its loyalty book, and only for customers of that
// business: another business's customer is not found. A customer's movements are read for anyone
// the business sells to, the counter's walk-in and its online buyers among them: theirs is an
// empty ledger until they earn or redeem.

const fs = require('node:fs');
const path = require('node:path');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const DEMO_LOYALTY = require('../fixtures/demo_loyalty.json');
const { settingsForNewBusiness } = require('./loyalty_global');
const { allCustomersOf } = require('./customers');

const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
let settingsRoles = null;

// The roles the built-in menu gives the business's loyalty settings to (the platform's own
// administrator passes every menu check).
function mayEditSettings(user) {
  if (!settingsRoles) {
    settingsRoles = new Set(['SYSTEM_ADMIN']);
    const walk = (node) => {
      if (Array.isArray(node)) return node.forEach(walk);
      if (!isPlainObject(node)) return;
      if (node.id === 'ID_BD_LOYALTY_SETTINGS' && Array.isArray(node.allocation)) node.allocation.forEach((r) => settingsRoles.add(String(r)));
      Object.values(node).forEach(walk);
    };
    walk(JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8')).businessDashboardAccess);
  }
  return settingsRoles.has(String(user.role || '').trim().toUpperCase());
}

// Each number of the settings with its range; a value outside it is held to it, as every reader
// of the settings does.
const NUMBERS = [
  ['earnRate', 'spendPerPoint', 1, 1000000], ['earnRate', 'minOrderAmount', 0, 10000000],
  ['redeemRate', 'pointsPerRupee', 1, 100000], ['redeemRate', 'minPointsToRedeem', 0, 1000000],
  ['redeemRate', 'maxRedeemPerOrder', 0, 1000000], ['redeemRate', 'maxRedeemPctOfSubtotal', 0, 100],
  [null, 'expiryDays', 0, 3650],
];
const FLAGS = ['enabled', 'excludeDeliveryFee', 'excludeWhenCouponApplied', 'excludeDiscountedAmount'];

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isSafeInteger(v) ? v : 0);

function loyaltyOf(store) {
  return store.state.loyalty || DEMO_LOYALTY;
}

function isWalkIn(c) {
  return !!c.walkInCounterCustomer || c.id === 'walk-in' || c.id === `walk-in-${c.businessId}`;
}

// The business's customers who can hold points: its loyalty customers and its till customers,
// each once, never the counter's walk-in.
function customersOf(store, businessId) {
  const seen = new Map();
  for (const c of [...loyaltyOf(store).customers, ...(store.state.customers || [])]) {
    if (c.businessId !== businessId || isWalkIn(c) || seen.has(c.id)) continue;
    seen.set(c.id, c);
  }
  return [...seen.values()];
}

// Whether the business has sold or may sell to `customerId`: one of its loyalty or customer-book
// customers (the walk-in included), or someone who has ordered from it online.
function soldToBy(store, businessId, customerId) {
  if (loyaltyOf(store).customers.some((c) => c.businessId === businessId && c.id === customerId)) return true;
  if (allCustomersOf(store, businessId).some((c) => c.id === customerId)) return true;
  return (store.state.onlineOrders || []).some((o) => isPlainObject(o.senderInfo) && o.senderInfo.id === businessId
    && isPlainObject(o.receiverInfo) && text(o.receiverInfo.id) === customerId);
}

function ledgerOf(store, businessId, customerId) {
  return (loyaltyOf(store).ledger || []).filter((e) => e.businessId === businessId && e.customerId === customerId);
}

function walletFigures(store, businessId, customerId) {
  const w = loyaltyOf(store).wallets.find((x) => x.businessId === businessId && x.customerId === customerId) || {};
  return {
    totalEarned: whole(w.lifetimeEarned),
    totalRedeemed: whole(w.lifetimeRedeemed),
    totalExpired: whole(w.lifetimeExpired),
    available: whole(w.available),
    reserved: 0,
  };
}

function lastActivityOf(store, businessId, customerId) {
  const entries = ledgerOf(store, businessId, customerId);
  return entries.length ? entries[entries.length - 1].at : '';
}

function pageParams(source, get) {
  const errors = {};
  const number = (key, fallback, max) => {
    const raw = get(key);
    if (raw === undefined || raw === null || raw === '') return fallback;
    const n = typeof raw === 'number' ? raw : /^\d+$/.test(String(raw)) ? Number(raw) : NaN;
    if (!Number.isSafeInteger(n) || n < 1) {
      errors[key] = 'must be a whole number of at least 1';
      return fallback;
    }
    return Math.min(n, max);
  };
  const page = number('page', 1, Number.MAX_SAFE_INTEGER);
  const limit = number('limit', 10, 100);
  if (Object.keys(errors).length) throw validationError(errors);
  return { page, limit };
}

function paged(rows, page, limit) {
  const total = rows.length;
  const totalPages = total === 0 ? 0 : Math.ceil(total / limit);
  return {
    data: rows.slice((page - 1) * limit, page * limit),
    meta: { pagination: { page, limit, total, totalPages, hasNext: page < totalPages, hasPrev: page > 1 } },
  };
}

function addLoyaltyBookRoutes(router, { store, authenticate, requireMember }) {
  // A business's settings written by its managers: every number a whole number held to its
  // range, every switch a boolean; how long points stay valid only the owner changes.
  router.add('PUT', 'loyalty/settings/business/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const business = requireMember(user, params.id);
    if (!mayEditSettings(user)) {
      throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed: the loyalty settings are the managers\'.', { missingRight: 'ID_BD_LOYALTY_SETTINGS' });
    }
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const data = store.state.loyalty || structuredClone(DEMO_LOYALTY);
    const stored = data.settings.find((x) => x.businessId === business.id);
    const next = { id: stored ? stored.id : `loy-set-${business.id}`, businessId: business.id, earnRate: {}, redeemRate: {} };
    for (const [group, key, low, high] of NUMBERS) {
      const from = group ? (isPlainObject(body[group]) ? body[group] : {}) : body;
      const v = from[key];
      const field = group ? `${group}.${key}` : key;
      if (!Number.isSafeInteger(v)) { errors[field] = 'must be a whole number'; continue; }
      const held = Math.min(high, Math.max(low, v));
      if (group) next[group][key] = held; else next[key] = held;
    }
    for (const key of FLAGS) {
      if (typeof body[key] !== 'boolean') errors[key] = 'must be true or false';
      else next[key] = body[key];
    }
    if (Object.keys(errors).length) throw validationError(errors);
    // A business without settings of its own starts from the platform's template.
    const storedDays = stored && Number.isSafeInteger(stored.expiryDays) ? stored.expiryDays : settingsForNewBusiness(store, business.id).expiryDays;
    if (next.expiryDays !== storedDays && String(user.role || '').toUpperCase() !== 'SUPER_ADMIN') {
      throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Only the owner changes how long points stay valid.', { field: 'expiryDays' });
    }
    store.commit(() => {
      const hadState = !!store.state.loyalty;
      store.state.loyalty = data;
      const index = data.settings.indexOf(stored);
      if (index >= 0) data.settings[index] = next; else data.settings.push(next);
      return () => {
        if (index >= 0) data.settings[index] = stored; else data.settings.pop();
        if (!hadState) delete store.state.loyalty;
      };
    });
    return { data: structuredClone(next) };
  });

  function customerOf(businessId, customerId) {
    const found = customersOf(store, businessId).find((c) => c.id === customerId);
    if (!found) throw new HttpError(404, 'CUSTOMER_NOT_FOUND', 'Customer not found.');
    return found;
  }

  function memberQuery(req, businessId) {
    const user = authenticate(req);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    return user;
  }

  router.add('POST', 'loyalty/wallets/search', async ({ req, body }) => {
    const b = isPlainObject(body) ? body : {};
    const businessId = text(b.businessId);
    memberQuery(req, businessId);
    const { page, limit } = pageParams(b, (k) => b[k]);
    const search = text(b.search).toLowerCase();
    const rows = customersOf(store, businessId)
      .filter((c) => !search || `${c.name || ''} ${c.phoneNo || ''} ${c.email || ''}`.toLowerCase().includes(search))
      .map((c) => ({
        customerId: c.id,
        businessId,
        name: text(c.name),
        phoneNo: text(c.phoneNo),
        email: text(c.email),
        imageUrl: text(c.imageUrl),
        ...walletFigures(store, businessId, c.id),
        lastActivityAt: lastActivityOf(store, businessId, c.id),
      }))
      // The latest activity first; customers never active after them, by name.
      .sort((x, y) => y.lastActivityAt.localeCompare(x.lastActivityAt) || x.name.localeCompare(y.name));
    return paged(rows, page, limit);
  });

  router.add('GET', 'loyalty/customers/:id', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId') || '');
    memberQuery(req, businessId);
    const c = customerOf(businessId, params.id);
    return {
      data: {
        customer: { id: c.id, name: text(c.name), phoneNo: text(c.phoneNo), email: text(c.email), imageUrl: text(c.imageUrl) },
        wallet: walletFigures(store, businessId, c.id),
      },
    };
  });

  // A customer's movements, newest first, each with the balance it left: the ledger replayed from
  // the balance the wallet held before its first entry.
  router.add('GET', 'loyalty/customers/:id/transactions', async ({ req, params, query }) => {
    const businessId = text(query.get('businessId') || '');
    memberQuery(req, businessId);
    if (!soldToBy(store, businessId, params.id)) throw new HttpError(404, 'CUSTOMER_NOT_FOUND', 'Customer not found.');
    const { page, limit } = pageParams(query, (k) => query.get(k));
    const entries = ledgerOf(store, businessId, params.id);
    const available = walletFigures(store, businessId, params.id).available;
    let balance = available - entries.reduce((sum, e) => sum + whole(e.points), 0);
    const orders = store.state.posOrders || [];
    const rows = entries.map((e) => {
      balance += whole(e.points);
      const order = orders.find((o) => o.id === e.orderId);
      return {
        id: e.id,
        customerId: e.customerId,
        businessId,
        orderId: e.orderId || '',
        orderNumber: order ? String(order.orderNo) : '',
        type: e.type === 'earn' ? 'earned' : e.type === 'redeem' ? 'redeemed' : text(e.type),
        points: Math.abs(whole(e.points)),
        direction: whole(e.points) >= 0 ? 'credit' : 'debit',
        balanceAfter: balance,
        createdAt: e.at,
      };
    }).reverse();
    const search = text(query.get('search') || '').toLowerCase();
    const found = search ? rows.filter((r) => `${r.orderNumber} ${r.type}`.toLowerCase().includes(search)) : rows;
    return paged(found, page, limit);
  });
}

module.exports = { addLoyaltyBookRoutes };
