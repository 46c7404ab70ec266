'use strict';
// The dashboards' figures, worked out from the back end's own records: a business's summary for
// the people who run it (its point-of-sale sales of a period against the period of the same
// length before it), and the platform-wide metrics for the system administrator only. Amounts
// are whole currency units, so every sum is exact.

const { HttpError } = require('./http_util');

// Roles that run a business and so see its figures; staff roles have their own screens.
const OWNER_ROLES = new Set([
  'SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'SALES_MANAGER', 'INVENTORY_MANAGER', 'SYSTEM_ADMIN',
]);
// Orders that did not end in a sale count for nothing.
const NOT_SOLD = new Set(['cancelled', 'refunded']);
const DAY_MS = 24 * 3600 * 1000;
const METHOD_COLORS = { CASH: '#16A34A', CARD: '#2563EB', CREDIT_CARD: '#2563EB', BANK_TRANSFER: '#7C3AED' };

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function periodOf(query) {
  const from = Date.parse(text(query.get('startDate') || ''));
  const to = Date.parse(text(query.get('endDate') || ''));
  if (Number.isNaN(from) || Number.isNaN(to) || to < from) {
    throw new HttpError(422, 'VALIDATION_ERROR', 'startDate and endDate must be date-times, the start first.',
      { startDate: 'must be ISO-8601', endDate: 'must be ISO-8601' });
  }
  return { from, to };
}

const placedAt = (o) => Date.parse(o.placedAt || o.createdAt);
const sold = (o) => !NOT_SOLD.has(String(o.status || '').toLowerCase());
const amountOf = (o) => (o.totals && Number.isInteger(o.totals.total) ? o.totals.total : 0);
const within = (o, { from, to }) => { const at = placedAt(o); return at >= from && at <= to; };
const dayOf = (ms) => new Date(ms).toISOString().slice(0, 10);

// The change in percent against the size of the previous amount, to two decimals.
function percentChange(current, previous) {
  if (previous === 0) return current > 0 ? 100 : 0;
  return Math.round(((current - previous) / Math.abs(previous)) * 10000) / 100;
}

function totalsOf(current, previous, key) {
  return { [key]: current, percentageDifference: percentChange(current, previous) };
}

// One row per day of the period, in order, with the day's amount.
function dailyRows(orders, period, amount) {
  const rows = [];
  for (let day = period.from; day <= period.to; day += DAY_MS) {
    const key = dayOf(day);
    rows.push({ day: key, amount: orders.filter((o) => dayOf(placedAt(o)) === key).reduce((s, o) => s + amount(o), 0) });
  }
  return rows;
}

function addDashboardRoutes(router, { store, authenticate, requireMember }) {
  function requireOwner(user) {
    if (!OWNER_ROLES.has(String(user.role || ''))) {
      throw new HttpError(403, 'FORBIDDEN', 'Your role may not see the business dashboard.');
    }
  }

  router.add('GET', 'admin-dashboard/summary', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    requireOwner(user);
    const period = periodOf(query);
    const length = period.to - period.from;
    const previous = { from: period.from - length - 1, to: period.from - 1 };
    // Point-of-sale orders have no copied stream: "copy" shows none of them.
    const copy = text(query.get('orderDataMode') || '') === 'copy';
    const orders = copy ? [] : (store.state.posOrders || []).filter((o) => o.businessId === businessId && sold(o));
    const now = orders.filter((o) => within(o, period));
    const before = orders.filter((o) => within(o, previous));
    const revenue = now.reduce((s, o) => s + amountOf(o), 0);
    const revenueBefore = before.reduce((s, o) => s + amountOf(o), 0);
    // New customers: those the business gained in the period, dated as the sales are; a record
    // without a creation date is not counted as new.
    const customers = (store.state.customers || [])
      .filter((c) => c.businessId === businessId && !Number.isNaN(Date.parse(c.createdDate || '')))
      .map((c) => ({ placedAt: c.createdDate }));
    const joined = customers.filter((c) => within(c, period));
    const joinedBefore = customers.filter((c) => within(c, previous));

    const byMethod = new Map();
    const byProduct = new Map();
    for (const o of now) {
      const method = text(o.payment && o.payment.method) || 'OTHER';
      byMethod.set(method, (byMethod.get(method) || 0) + 1);
      for (const line of o.lines || []) {
        const item = byProduct.get(line.productId) || { label: line.name, value: 0, count: 0 };
        item.value += 1;
        item.count += line.qty;
        byProduct.set(line.productId, item);
      }
    }
    const topProducts = [...byProduct.values()].sort((a, b) => b.value - a.value || b.count - a.count).slice(0, 10);
    return {
      data: {
        Revenue: totalsOf(revenue, revenueBefore, 'totalRevenue'),
        Expense: totalsOf(0, 0, 'totalExpense'),
        Profit: totalsOf(revenue, revenueBefore, 'currentProfit'),
        NewUsers: totalsOf(joined.length, joinedBefore.length, 'totalNewUsers'),
        Waste: totalsOf(0, 0, 'totalWaste'),
        graphs: {
          orders: { series: [{ tag: 'Orders', color: '#0891B2' }], data: dailyRows(now, period, () => 1) },
          revenue: { series: [{ tag: 'Revenue', color: '#0891B2' }], data: dailyRows(now, period, amountOf) },
          channel: { series: [{ tag: 'POS', color: '#4F46E5' }], data: dailyRows(now, period, () => 1) },
          expense: { series: [{ tag: 'Expense', color: '#DC2626' }], data: dailyRows([], period, () => 0) },
          waste: { series: [{ tag: 'Waste', color: '#F59E0B' }], data: dailyRows([], period, () => 0) },
          newCustomers: { series: [{ tag: 'Users', color: '#16A34A' }], data: dailyRows(joined, period, () => 1) },
          paymentMethod: { data: [...byMethod].map(([label, value]) => ({ label, value, color: METHOD_COLORS[label] || '#F59E0B' })) },
          repetitiveOrders: { data: now.length ? [{ label: 'New Orders', value: now.length, color: '#2563EB' }] : [] },
          topProducts: { data: topProducts },
        },
      },
    };
  });

  router.add('GET', 'system-admin-dashboard/metrics', async ({ req, query }) => {
    const user = authenticate(req);
    if (String(user.role || '') !== 'SYSTEM_ADMIN') {
      throw new HttpError(403, 'FORBIDDEN', 'Only the system administrator sees the platform metrics.');
    }
    const period = periodOf(query);
    const length = period.to - period.from;
    const previous = { from: period.from - length - 1, to: period.from - 1 };
    const orders = (store.state.posOrders || []).filter(sold);
    const now = orders.filter((o) => within(o, period));
    const before = orders.filter((o) => within(o, previous));
    const sum = (list) => list.reduce((s, o) => s + amountOf(o), 0);
    const businesses = store.state.businesses || [];
    const users = store.state.users || [];
    const perBusiness = businesses
      .map((b) => ({ label: b.name, value: now.filter((o) => o.businessId === b.id).length, count: sum(now.filter((o) => o.businessId === b.id)) }))
      .filter((b) => b.value > 0)
      .sort((a, b) => b.value - a.value || b.count - a.count);
    return {
      data: {
        totals: {
          Businesses: { current: businesses.length, percentageDifference: 0 },
          Users: { current: users.length, percentageDifference: 0 },
          Revenue: { current: sum(now), percentageDifference: percentChange(sum(now), sum(before)) },
          Orders: { current: now.length, percentageDifference: percentChange(now.length, before.length) },
        },
        graphs: {
          newBusinessesTrend: { series: [{ tag: 'Businesses', color: '#4F46E5' }], data: dailyRows([], period, () => 0) },
          newUsersTrend: { series: [{ tag: 'Users', color: '#16A34A' }], data: dailyRows([], period, () => 0) },
          platformRevenueTrend: { series: [{ tag: 'Revenue', color: '#0891B2' }], data: dailyRows(now, period, amountOf) },
          leadsTrend: { series: [{ tag: 'Leads', color: '#EA580C' }], data: dailyRows([], period, () => 0) },
          leadStatus: { data: [] },
          topBusinesses: { data: perBusiness },
        },
      },
    };
  });
}

module.exports = { addDashboardRoutes, percentChange };
