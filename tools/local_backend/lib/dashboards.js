'use strict';
// The dashboards' figures, worked out from the back end's own records: a business's summary for
// the people who run it (its point-of-sale sales of a period against the period of the same
// length before it), and the platform-wide metrics for the system administrator only. Amounts
// are whole currency units, so every sum is exact.

const { HttpError } = require('./http_util');
const { foodCostOf } = require('./food_cost');
const { wallClock, dayText, addDays } = require('./wall_clock');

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

// The change in percent against the size of the previous amount, to two decimals.
function percentChange(current, previous) {
  if (previous === 0) return current > 0 ? 100 : 0;
  return Math.round(((current - previous) / Math.abs(previous)) * 10000) / 100;
}

function totalsOf(current, previous, key) {
  return { [key]: current, percentageDifference: percentChange(current, previous) };
}

// One row per calendar day of the period on the business's own clock, in order, with the day's
// amount. A period starts at the business's midnight, which is the evening before in UTC: days
// taken from UTC dates and 24-hour steps would leave the business's own day out of the rows and
// every sale after the UTC midnight uncounted. The platform's rows (no business) keep UTC.
function dailyRows(orders, period, amount, zone) {
  const dayOf = (ms) => dayText(wallClock(ms, zone, 'UTC'));
  const byDay = new Map();
  for (const o of orders) {
    const key = dayOf(placedAt(o));
    byDay.set(key, (byDay.get(key) || 0) + amount(o));
  }
  const last = dayOf(period.to);
  const rows = [];
  for (let key = dayOf(period.from); key <= last; key = addDays(key, 1)) rows.push({ day: key, amount: byDay.get(key) || 0 });
  return rows;
}

// What the payment pie says for a payment method code, as the reports word it (a card is a credit
// card); a code not listed shows as it came.
const METHOD_LABELS = { CASH: 'Cash', CARD: 'Credit Card', CREDIT_CARD: 'Credit Card', BANK_TRANSFER: 'Bank Transfer' };

// ---- the phone dashboard's metrics ------------------------------------------------------------

const CASH = new Set(['CASH']);
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

// A ready card: growth in percent of the previous amount, "new_growth" when there was none.
function metricsCard(title, current, previous, days) {
  const p = percentChange(current, previous);
  const trend = previous === 0 ? (current > 0 ? 'new_growth' : 'no_data') : p > 0 ? 'increase' : p < 0 ? 'decrease' : 'no_change';
  return {
    title, value: current, growthPercent: `${p.toFixed(2)}%`, trend, duration: String(days),
    growthColor: p < 0 ? '#DC2626' : '#16A34A',
  };
}

// Days for a period of up to two months, else calendar months; each bucket knows its year.
function buckets(period) {
  const out = [];
  const byMonth = period.to - period.from > 62 * DAY_MS;
  const start = new Date(period.from);
  let at = byMonth ? Date.UTC(start.getUTCFullYear(), start.getUTCMonth(), 1) : Date.UTC(start.getUTCFullYear(), start.getUTCMonth(), start.getUTCDate());
  while (at <= period.to) {
    const d = new Date(at);
    const next = byMonth ? Date.UTC(d.getUTCFullYear(), d.getUTCMonth() + 1, 1) : at + DAY_MS;
    const title = byMonth ? `${MONTHS[d.getUTCMonth()]} ${d.getUTCFullYear()}` : `${String(d.getUTCDate()).padStart(2, '0')} ${MONTHS[d.getUTCMonth()]}`;
    out.push({ year: d.getUTCFullYear(), from: at, to: next - 1, title });
    at = next;
  }
  return out;
}

const largest = (groups) => Math.max(0, ...groups.flatMap((g) => g.barValue.map((b) => b.value)));

// A chart map: one year node per year of its groups, each with its groups and largest value;
// under a year, one month node per month of `months` (groups of that month's days) that falls in it.
function yearTree(type, groups, months = []) {
  const years = [...new Set(groups.map((g) => g.year))];
  const graphData = {};
  const filtersList = [];
  for (const y of years) {
    const mine = groups.filter((g) => g.year === y).map(({ title, barValue }) => ({ title, barValue }));
    graphData[`year${y}`] = { data: mine, maxValue: largest(mine) };
    const filters = [];
    for (const m of months.filter((x) => x.year === y)) {
      graphData[m.key] = { data: m.groups, maxValue: largest(m.groups) };
      filters.push({ key: m.key, value: m.title, treeLevel: 'month', filters: [] });
    }
    filtersList.push({ key: `year${y}`, value: String(y), treeLevel: 'year', filters });
  }
  return { graphFilters: { type, filtersList }, graphData };
}

// The months a period touches, each with its days inside the period.
function monthsOf(period) {
  const out = [];
  const start = new Date(period.from);
  let at = Date.UTC(start.getUTCFullYear(), start.getUTCMonth(), 1);
  while (at <= period.to) {
    const d = new Date(at);
    const next = Date.UTC(d.getUTCFullYear(), d.getUTCMonth() + 1, 1);
    const days = [];
    for (let day = Math.max(at, Date.UTC(start.getUTCFullYear(), start.getUTCMonth(), start.getUTCDate())); day < next && day <= period.to; day += DAY_MS) {
      const dd = new Date(day);
      days.push({ from: day, to: day + DAY_MS - 1, title: `${String(dd.getUTCDate()).padStart(2, '0')} ${MONTHS[dd.getUTCMonth()]}` });
    }
    out.push({ year: d.getUTCFullYear(), key: `${MONTHS[d.getUTCMonth()]}${d.getUTCFullYear()}`, title: `${MONTHS[d.getUTCMonth()]} ${d.getUTCFullYear()}`, days });
    at = next;
  }
  return out;
}

function barTree(records, period, tag, color, amount) {
  const groups = buckets(period).map((b) => ({
    year: b.year,
    title: b.title,
    barValue: [{ tag, color, value: records.filter((r) => { const t = placedAt(r); return t >= b.from && t <= b.to; }).reduce((s, r) => s + amount(r), 0) }],
  }));
  const count = (from, to) => records.filter((r) => { const t = placedAt(r); return t >= from && t <= to; }).reduce((s, r) => s + amount(r), 0);
  const months = monthsOf(period).map((m) => ({
    year: m.year, key: m.key, title: m.title,
    groups: m.days.map((d) => ({ title: d.title, barValue: [{ tag, color, value: count(d.from, d.to) }] })),
  }));
  // A period without a single record draws nothing.
  return records.length ? yearTree('barChart', groups, months) : yearTree('barChart', []);
}

function pieTree(type, year, bars) {
  const shown = bars.filter((b) => b.value > 0);
  return shown.length ? yearTree(type, [{ year, title: '', barValue: shown }]) : yearTree(type, []);
}

// What the business spent: its expenses by the day they were posted.
const spentOf = (list) => list.reduce((s, e) => s + e.amount, 0);
function expensesOf(store, businessId) {
  return (store.state.expenses || [])
    .filter((e) => e.businessId === businessId && Number.isSafeInteger(e.amount))
    .map((e) => ({ placedAt: e.postedDate || e.createdDate, amount: e.amount }))
    .filter((e) => !Number.isNaN(Date.parse(e.placedAt || '')));
}

// The tax a sale collected is owed to the tax office, not earned.
const taxOf = (o) => (o.totals && Number.isInteger(o.totals.tax) ? o.totals.tax : 0);

// What the business kept: its sales without their tax, less what it spent and what the sold
// lines cost where their stock was bought in at a cost (whole currency units). Both owner
// dashboards show this one figure.
function profitOf(store, orders, expenses) {
  const sales = orders.reduce((s, o) => s + amountOf(o) - taxOf(o), 0);
  return sales - spentOf(expenses) - Math.round(foodCostOf(store, orders));
}

// `costOf` gives what a list of orders' sold lines cost, in whole currency units.
function metricsOf({ now, before, all, period, previous, customers, spent = [], spentBefore = [], profit }) {
  const days = Math.max(0, Math.round((period.to - period.from) / DAY_MS));
  const sum = (list) => list.reduce((s, o) => s + amountOf(o), 0);
  const profitOf = profit;
  const joined = customers.filter((c) => within(c, period));
  const joinedBefore = customers.filter((c) => within(c, previous));
  const year = new Date(period.to).getUTCFullYear();
  // An order is a repeat when its customer had ordered from the business before it.
  // A walk-in sale names nobody, so it is never anyone's repeat.
  const customerOf = (o) => { const who = text(o.customerId || (o.customer && o.customer.id) || ''); return who === 'walk-in' ? '' : who; };
  const firstOrderAt = new Map();
  for (const o of all) {
    const who = customerOf(o);
    if (who && (!firstOrderAt.has(who) || placedAt(o) < firstOrderAt.get(who))) firstOrderAt.set(who, placedAt(o));
  }
  const repeat = now.filter((o) => {
    const who = customerOf(o);
    return who && firstOrderAt.get(who) < placedAt(o);
  }).length;
  const cash = now.filter((o) => CASH.has(text(o.payment && o.payment.method))).length;
  const byProduct = new Map();
  for (const o of now) {
    for (const line of o.lines || []) {
      const item = byProduct.get(line.productId) || { tag: String(line.productId), name: line.name, value: 0, orderCount: 0, totalQty: 0 };
      item.value += 1;
      item.orderCount += 1;
      item.totalQty += line.qty;
      byProduct.set(line.productId, item);
    }
  }
  const top = [...byProduct.values()].sort((a, b) => b.orderCount - a.orderCount || b.totalQty - a.totalQty).slice(0, 10);
  return {
    topCards: {
      users: metricsCard('New Users', joined.length, joinedBefore.length, days),
      sales: metricsCard('Total Sales', sum(now), sum(before), days),
      expense: metricsCard('Total Expense', spentOf(spent), spentOf(spentBefore), days),
      profit: metricsCard('Profit', profitOf(now, spent), profitOf(before, spentBefore), days),
      waste: metricsCard('Total Waste', 0, 0, days),
    },
    graphs: {
      newUsers: barTree(joined, period, 'New Customers', '#16A34A', () => 1),
      expense: barTree(spent, period, 'Total Expense', '#DC2626', (e) => e.amount),
      waste: barTree([], period, 'Total Waste', '#F59E0B', () => 0),
      salesSource: barTree(now, period, 'Total Orders', '#0891B2', () => 1),
      newRepeat: pieTree('pieChart', year, [
        { tag: 'New Orders', name: 'New Orders', value: now.length - repeat, color: '#2563EB' },
        { tag: 'Repeat Orders', name: 'Repeat Orders', value: repeat, color: '#16A34A' },
      ]),
      cashNonCash: pieTree('pieChart', year, [
        { tag: 'Cash', name: 'Cash', value: cash, color: '#16A34A' },
        { tag: 'Non-Cash', name: 'Non-Cash', value: now.length - cash, color: '#7C3AED' },
      ]),
      topProducts: top.length ? yearTree('topLevelItems', [{ year, title: '', barValue: top }]) : yearTree('topLevelItems', []),
    },
  };
}

function addDashboardRoutes(router, { store, authenticate, requireMember, faults = {} }) {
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
    // Copied mode shows no point-of-sale orders, and so none of their expenses either.
    const expenses = copy ? [] : expensesOf(store, businessId);
    const spent = expenses.filter((e) => within(e, period));
    const spentBefore = expenses.filter((e) => within(e, previous));
    // New customers: those the business gained in the period, dated as the sales are; a record
    // without a creation date is not counted as new.
    const customers = (store.state.customers || [])
      .filter((c) => c.businessId === businessId && !Number.isNaN(Date.parse(c.createdDate || '')))
      .map((c) => ({ placedAt: c.createdDate }));
    const joined = customers.filter((c) => within(c, period));
    const joinedBefore = customers.filter((c) => within(c, previous));

    const zone = text((store.businessById(businessId) || {}).timezone);
    const byMethod = new Map();
    const byProduct = new Map();
    // A line's own name may be its chosen size ("Size(Large)"): the product's name says what sold.
    const productName = (line) => {
      const product = (store.state.products || []).find((p) => p.id === line.productId && p.businessId === businessId);
      return (product && text(product.productName)) || text(line.name) || text(line.productId);
    };
    for (const o of now) {
      const method = text(o.payment && o.payment.method).toUpperCase() || 'OTHER';
      // Card and credit card read alike, so they are one slice.
      const label = METHOD_LABELS[method] || method;
      const slice = byMethod.get(label) || { label, value: 0, color: METHOD_COLORS[method] || '#F59E0B' };
      slice.value += 1;
      byMethod.set(label, slice);
      for (const line of o.lines || []) {
        const item = byProduct.get(line.productId) || { label: productName(line), value: 0, count: 0 };
        item.value += 1;
        item.count += line.qty;
        byProduct.set(line.productId, item);
      }
    }
    const topProducts = [...byProduct.values()].sort((a, b) => b.value - a.value || b.count - a.count).slice(0, 10);
    return {
      data: {
        Revenue: totalsOf(revenue, revenueBefore, 'totalRevenue'),
        Expense: totalsOf(spentOf(spent), spentOf(spentBefore), 'totalExpense'),
        Profit: totalsOf(profitOf(store, now, spent), profitOf(store, before, spentBefore), 'currentProfit'),
        NewUsers: totalsOf(joined.length, joinedBefore.length, 'totalNewUsers'),
        Waste: totalsOf(0, 0, 'totalWaste'),
        graphs: {
          orders: { series: [{ tag: 'Orders', color: '#0891B2' }], data: dailyRows(now, period, () => 1, zone) },
          revenue: { series: [{ tag: 'Revenue', color: '#0891B2' }], data: dailyRows(now, period, amountOf, zone) },
          channel: { series: [{ tag: 'POS', color: '#4F46E5' }], data: dailyRows(now, period, () => 1, zone) },
          expense: { series: [{ tag: 'Expense', color: '#DC2626' }], data: dailyRows([], period, () => 0, zone) },
          waste: { series: [{ tag: 'Waste', color: '#F59E0B' }], data: dailyRows([], period, () => 0, zone) },
          newCustomers: { series: [{ tag: 'Users', color: '#16A34A' }], data: dailyRows(joined, period, () => 1, zone) },
          paymentMethod: { data: [...byMethod.values()] },
          repetitiveOrders: { data: now.length ? [{ label: 'New Orders', value: now.length, color: '#2563EB' }] : [] },
          topProducts: { data: topProducts },
        },
      },
    };
  });

  // The phone dashboard's figures: ready cards (their titles, values and growth against the
  // period of the same length before) and chart maps of a year tree, for the business's own
  // orders and customers only.
  router.add('GET', 'admin-dashboard/metrics', async ({ req, query }) => {
    if (faults.metricsUnavailable) throw new HttpError(503, 'SERVICE_UNAVAILABLE', 'The dashboard figures are temporarily unavailable.');
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    requireOwner(user);
    const period = periodOf(query);
    const length = period.to - period.from;
    const previous = { from: period.from - length - 1, to: period.from - 1 };
    const copy = text(query.get('orderDataMode') || '') === 'copy';
    const all = copy ? [] : (store.state.posOrders || []).filter((o) => o.businessId === businessId && sold(o));
    const now = all.filter((o) => within(o, period));
    const before = all.filter((o) => within(o, previous));
    const customers = (store.state.customers || [])
      .filter((c) => c.businessId === businessId && !Number.isNaN(Date.parse(c.createdDate || '')))
      .map((c) => ({ placedAt: c.createdDate }));
    const expenses = expensesOf(store, businessId);
    const spent = expenses.filter((e) => within(e, period));
    const spentBefore = expenses.filter((e) => within(e, previous));
    const profit = (orders, expenses) => profitOf(store, orders, expenses);
    return { data: metricsOf({ now, before, all, period, previous, customers, spent, spentBefore, profit }) };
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

module.exports = { addDashboardRoutes, percentChange, metricsCard, OWNER_ROLES, periodOf };
