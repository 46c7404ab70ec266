'use strict';
// The dashboards' figures, worked out from the back end's own records: a business's summary and
// phone metrics for the people who run it (the money of a period, as every screen counts it
// (day_money.js), against the period of the same length before it), and the platform-wide
// metrics for the members of the platform team whose console shows its dashboard. Money is sent in
// currency units.

const { HttpError } = require('./http_util');
const { requirePlatformSection } = require('./platform_rights');
const { dayMoney, dayKeyOf, dayWindowsOf, amountOf } = require('./day_money');
const { wallClock, dayText, addDays } = require('./wall_clock');

// Roles that run a business and so see its figures; staff roles have their own screens.
const OWNER_ROLES = new Set([
  'SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'SALES_MANAGER', 'INVENTORY_MANAGER', 'SYSTEM_ADMIN',
]);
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

// The change in percent against the size of the previous amount, to two decimals; not known when
// either amount is not (a profit of uncosted goods).
function percentChange(current, previous) {
  if (current === null || previous === null) return null;
  if (previous === 0) return current > 0 ? 100 : 0;
  return Math.round(((current - previous) / Math.abs(previous)) * 10000) / 100;
}

function totalsOf(current, previous, key) {
  return { [key]: current, percentageDifference: percentChange(current, previous) };
}

// A period's money and the money of the period of the same length just before it.
function moneyOfPeriods(store, businessId, period, mode) {
  const length = period.to - period.from;
  const previous = { from: period.from - length - 1, to: period.from - 1 };
  return {
    previous,
    now: dayMoney(store.state, businessId, period, { mode }),
    before: dayMoney(store.state, businessId, previous, { mode }),
  };
}

// One row per business day of the period, in order, with the day's amount of the records: a
// record is on the business day it fell in (the business-day record open then, else the calendar
// day of the business's clock), never on a UTC date.
function dailyRows(store, businessId, period, records, amount) {
  const byDay = new Map();
  for (const r of records) {
    const key = dayKeyOf(store.state, businessId, r.at, store.now());
    byDay.set(key, (byDay.get(key) || 0) + amount(r));
  }
  return dayWindowsOf(store.state, businessId, period, store.now()).map((w) => ({ day: w.day, amount: byDay.get(w.day) || 0 }));
}

// The platform's rows keep UTC days: it has no clock of its own.
function utcRows(records, period, amount) {
  const dayOf = (ms) => dayText(wallClock(ms, 'UTC', 'UTC'));
  const byDay = new Map();
  for (const r of records) byDay.set(dayOf(r.at), (byDay.get(dayOf(r.at)) || 0) + amount(r));
  const rows = [];
  for (let key = dayOf(period.from); key <= dayOf(period.to); key = addDays(key, 1)) rows.push({ day: key, amount: byDay.get(key) || 0 });
  return rows;
}

// What the payment pie says for a payment method code, as the reports word it (a card is a credit
// card); a code not listed shows as it came.
const METHOD_LABELS = { CASH: 'Cash', CARD: 'Credit Card', CREDIT_CARD: 'Credit Card', BANK_TRANSFER: 'Bank Transfer' };

// ---- the phone dashboard's metrics ------------------------------------------------------------

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

// A ready card: growth in percent of the previous amount, "new_growth" when there was none. A
// value that is not known (a profit of uncosted goods) is sent as null, with no growth.
function metricsCard(title, current, previous, days) {
  const p = percentChange(current, previous);
  if (p === null) return { title, value: current, growthPercent: '', trend: 'no_data', duration: String(days), growthColor: '#212121' };
  const trend = previous === 0 ? (current > 0 ? 'new_growth' : 'no_data') : p > 0 ? 'increase' : p < 0 ? 'decrease' : 'no_change';
  return {
    title, value: current, growthPercent: `${p.toFixed(2)}%`, trend, duration: String(days),
    growthColor: p < 0 ? '#DC2626' : '#16A34A',
  };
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

// The bars of a period: by business day for a period of up to two months, else by month; under
// each year its months, each drawn by day. Each record counts on its business day.
function barTree(store, businessId, records, period, tag, color, amount) {
  // A period without a single record draws nothing.
  if (!records.length) return yearTree('barChart', []);
  const days = dayWindowsOf(store.state, businessId, period, store.now()).map((w) => w.day);
  const byDay = new Map();
  for (const r of records) {
    const key = dayKeyOf(store.state, businessId, r.at, store.now());
    byDay.set(key, (byDay.get(key) || 0) + amount(r));
  }
  const partsOf = (day) => ({ year: Number(day.slice(0, 4)), month: Number(day.slice(5, 7)), date: day.slice(8, 10) });
  const dayGroup = (day) => ({ title: `${partsOf(day).date} ${MONTHS[partsOf(day).month - 1]}`, barValue: [{ tag, color, value: byDay.get(day) || 0 }] });
  const months = [];
  for (const day of days) {
    const { year, month } = partsOf(day);
    let m = months[months.length - 1];
    if (!m || m.year !== year || m.month !== month) {
      m = { year, month, key: `${MONTHS[month - 1]}${year}`, title: `${MONTHS[month - 1]} ${year}`, groups: [] };
      months.push(m);
    }
    m.groups.push(dayGroup(day));
  }
  const byMonth = period.to - period.from > 62 * DAY_MS;
  const groups = byMonth
    ? months.map((m) => ({ year: m.year, title: m.title, barValue: [{ tag, color, value: m.groups.reduce((n, g) => n + g.barValue[0].value, 0) }] }))
    : days.map((day) => ({ year: partsOf(day).year, ...dayGroup(day) }));
  return yearTree('barChart', groups, months);
}

function pieTree(type, year, bars) {
  const shown = bars.filter((b) => b.value > 0);
  return shown.length ? yearTree(type, [{ year, title: '', barValue: shown }]) : yearTree(type, []);
}

// The new customers of a business, dated as the sales are; a record without a creation date is
// not counted as new.
function customersOf(store, businessId) {
  return (store.state.customers || [])
    .filter((c) => c.businessId === businessId && !Number.isNaN(Date.parse(c.createdDate || '')))
    .map((c) => ({ at: Date.parse(c.createdDate) }));
}
const within = (r, { from, to }) => r.at >= from && r.at <= to;

// An order is a repeat when its customer had ordered from the business before it; a walk-in sale
// names nobody, so it is never anyone's repeat.
function repeatCount(store, businessId, sales) {
  const first = new Map();
  const all = dayMoney(store.state, businessId, { from: -8.64e15, to: 8.64e15 }).records.sales;
  for (const s of all) if (s.customerId && (!first.has(s.customerId) || s.at < first.get(s.customerId))) first.set(s.customerId, s.at);
  return sales.filter((s) => s.customerId && first.get(s.customerId) < s.at).length;
}

// The product a sold line names: its product's name (a line's own name may be its chosen size,
// "Size(Large)").
function productNamer(store, businessId) {
  return (line) => {
    const product = (store.state.products || []).find((p) => p.id === line.productId && p.businessId === businessId);
    return (product && text(product.productName)) || text(line.name) || text(line.productId);
  };
}

function metricsOf(store, businessId, period, mode) {
  const { now, before, previous } = moneyOfPeriods(store, businessId, period, mode);
  // The whole days between the bounds: 00:00:59 a week ago to 23:59:59.999 today is seven.
  const days = Math.max(0, Math.floor((period.to - period.from) / DAY_MS));
  const customers = customersOf(store, businessId);
  const joined = customers.filter((c) => within(c, period));
  const joinedBefore = customers.filter((c) => within(c, previous));
  const year = new Date(period.to).getUTCFullYear();
  const sales = now.records.sales;
  const repeat = repeatCount(store, businessId, sales);
  const cash = sales.filter((s) => s.method === 'CASH').length;
  const nameOf = productNamer(store, businessId);
  const byProduct = new Map();
  for (const s of sales) {
    for (const line of s.lines) {
      const item = byProduct.get(line.productId) || { tag: String(line.productId), name: nameOf(line), value: 0, orderCount: 0, totalQty: 0 };
      item.value += 1;
      item.orderCount += 1;
      item.totalQty += line.qty;
      byProduct.set(line.productId, item);
    }
  }
  const top = [...byProduct.values()].sort((a, b) => b.orderCount - a.orderCount || b.totalQty - a.totalQty).slice(0, 10);
  const profit = metricsCard('Profit', amountOf(now.profit), amountOf(before.profit), days);
  profit.uncostedProducts = now.uncostedProducts;
  return {
    topCards: {
      users: metricsCard('New Users', joined.length, joinedBefore.length, days),
      sales: metricsCard('Total Sales', amountOf(now.sales), amountOf(before.sales), days),
      expense: metricsCard('Total Expense', amountOf(now.expenses), amountOf(before.expenses), days),
      profit,
      waste: metricsCard('Total Waste', amountOf(now.waste), amountOf(before.waste), days),
    },
    graphs: {
      newUsers: barTree(store, businessId, joined, period, 'New Customers', '#16A34A', () => 1),
      expense: barTree(store, businessId, now.records.expenses, period, 'Total Expense', '#DC2626', (e) => e.amount),
      waste: barTree(store, businessId, now.records.wastes, period, 'Total Waste', '#F59E0B', (w) => amountOf(w.cost)),
      salesSource: barTree(store, businessId, sales, period, 'Total Orders', '#0891B2', () => 1),
      newRepeat: pieTree('pieChart', year, [
        { tag: 'New Orders', name: 'New Orders', value: sales.length - repeat, color: '#2563EB' },
        { tag: 'Repeat Orders', name: 'Repeat Orders', value: repeat, color: '#16A34A' },
      ]),
      cashNonCash: pieTree('pieChart', year, [
        { tag: 'Cash', name: 'Cash', value: cash, color: '#16A34A' },
        { tag: 'Non-Cash', name: 'Non-Cash', value: sales.length - cash, color: '#7C3AED' },
      ]),
      topProducts: top.length ? yearTree('topLevelItems', [{ year, title: '', barValue: top }]) : yearTree('topLevelItems', []),
    },
  };
}

function addDashboardRoutes(router, { store, authenticate, requireReader, faults = {} }) {
  function requireOwner(user) {
    if (!OWNER_ROLES.has(String(user.role || ''))) {
      throw new HttpError(403, 'FORBIDDEN', 'Your role may not see the business dashboard.');
    }
  }

  router.add('GET', 'admin-dashboard/summary', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireReader(user, businessId);
    requireOwner(user);
    const period = periodOf(query);
    const mode = text(query.get('orderDataMode') || '') === 'copy' ? 'copy' : 'actual';
    const { now, before, previous } = moneyOfPeriods(store, businessId, period, mode);
    const customers = customersOf(store, businessId);
    const joined = customers.filter((c) => within(c, period));
    const joinedBefore = customers.filter((c) => within(c, previous));
    const sales = now.records.sales;
    const byMethod = new Map();
    const byProduct = new Map();
    const nameOf = productNamer(store, businessId);
    for (const o of sales) {
      // Card and credit card read alike, so they are one slice.
      const label = METHOD_LABELS[o.method] || o.method;
      const slice = byMethod.get(label) || { label, value: 0, color: METHOD_COLORS[o.method] || '#F59E0B' };
      slice.value += 1;
      byMethod.set(label, slice);
      for (const line of o.lines) {
        const item = byProduct.get(line.productId) || { label: nameOf(line), value: 0, count: 0 };
        item.value += 1;
        item.count += line.qty;
        byProduct.set(line.productId, item);
      }
    }
    const topProducts = [...byProduct.values()].sort((a, b) => b.value - a.value || b.count - a.count).slice(0, 10);
    const repeat = repeatCount(store, businessId, sales);
    const rows = (records, amount) => dailyRows(store, businessId, period, records, amount);
    const till = sales.filter((o) => o.channel === 'till');
    const online = sales.filter((o) => o.channel !== 'till');
    const tillRows = rows(till, () => 1);
    const onlineRows = rows(online, () => 1);
    const profit = totalsOf(amountOf(now.profit), amountOf(before.profit), 'currentProfit');
    profit.uncostedProducts = now.uncostedProducts;
    return {
      data: {
        Revenue: totalsOf(amountOf(now.sales), amountOf(before.sales), 'totalRevenue'),
        Expense: totalsOf(amountOf(now.expenses), amountOf(before.expenses), 'totalExpense'),
        Profit: profit,
        NewUsers: totalsOf(joined.length, joinedBefore.length, 'totalNewUsers'),
        Waste: totalsOf(amountOf(now.waste), amountOf(before.waste), 'totalWaste'),
        graphs: {
          orders: { series: [{ tag: 'Orders', color: '#0891B2' }], data: rows(sales, () => 1) },
          revenue: { series: [{ tag: 'Revenue', color: '#0891B2' }], data: rows(sales, (o) => o.total) },
          channel: {
            series: [{ tag: 'POS', color: '#4F46E5' }, { tag: 'Online', color: '#0891B2' }],
            data: tillRows.map((r, i) => ({ day: r.day, values: [{ tag: 'POS', amount: r.amount }, { tag: 'Online', amount: onlineRows[i].amount }] })),
          },
          expense: { series: [{ tag: 'Expense', color: '#DC2626' }], data: rows(now.records.expenses, (e) => e.amount) },
          waste: { series: [{ tag: 'Waste', color: '#F59E0B' }], data: rows(now.records.wastes, (w) => amountOf(w.cost)) },
          newCustomers: { series: [{ tag: 'Users', color: '#16A34A' }], data: rows(joined, () => 1) },
          paymentMethod: { data: [...byMethod.values()] },
          repetitiveOrders: {
            data: [
              { label: 'New Orders', value: sales.length - repeat, color: '#2563EB' },
              { label: 'Repeat Orders', value: repeat, color: '#16A34A' },
            ].filter((r) => r.value > 0),
          },
          topProducts: { data: topProducts },
        },
      },
    };
  });

  // The phone dashboard's figures: ready cards (their titles, values and growth against the
  // period of the same length before) and chart maps of a year tree, for the business's own
  // records only.
  router.add('GET', 'admin-dashboard/metrics', async ({ req, query }) => {
    if (faults.metricsUnavailable) throw new HttpError(503, 'SERVICE_UNAVAILABLE', 'The dashboard figures are temporarily unavailable.');
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireReader(user, businessId);
    requireOwner(user);
    const period = periodOf(query);
    const mode = text(query.get('orderDataMode') || '') === 'copy' ? 'copy' : 'actual';
    return { data: metricsOf(store, businessId, period, mode) };
  });

  router.add('GET', 'system-admin-dashboard/metrics', async ({ req, query }) => {
    // The console's dashboard is the home of every member of the platform team its side menu
    // gives it to, not the administrator's alone.
    requirePlatformSection(store, authenticate(req), 'dashboardData', 'Your role may not see the platform metrics.');
    const period = periodOf(query);
    const length = period.to - period.from;
    const previous = { from: period.from - length - 1, to: period.from - 1 };
    const businesses = store.state.businesses || [];
    const users = store.state.users || [];
    // Each business's sales, counted as its own dashboards count them.
    const perBusiness = businesses.map((b) => ({
      business: b,
      now: dayMoney(store.state, b.id, period),
      before: dayMoney(store.state, b.id, previous),
    }));
    const total = (key, side) => perBusiness.reduce((n, b) => n + b[side][key], 0);
    const revenue = amountOf(total('sales', 'now'));
    const revenueBefore = amountOf(total('sales', 'before'));
    const sold = perBusiness.flatMap((b) => b.now.records.sales);
    // The orders card counts orders delivered, as a business's own statistics count them: one
    // accepted and paid ahead, still being made, or refunded has not been (or is no longer) a
    // delivery, though it may be a sale.
    const delivered = (side) => perBusiness.reduce((n, b) => n + b[side].records.orders.filter((o) => o.state === 'DELIVERED').length, 0);
    const top = perBusiness
      .map((b) => ({ label: b.business.name, value: b.now.orders, count: amountOf(b.now.sales) }))
      .filter((b) => b.value > 0)
      .sort((a, b) => b.value - a.value || b.count - a.count);
    return {
      data: {
        totals: {
          Businesses: { current: businesses.length, percentageDifference: 0 },
          Users: { current: users.length, percentageDifference: 0 },
          Revenue: { current: revenue, percentageDifference: percentChange(revenue, revenueBefore) },
          Orders: { current: delivered('now'), percentageDifference: percentChange(delivered('now'), delivered('before')) },
        },
        graphs: {
          newBusinessesTrend: { series: [{ tag: 'Businesses', color: '#4F46E5' }], data: utcRows([], period, () => 0) },
          newUsersTrend: { series: [{ tag: 'Users', color: '#16A34A' }], data: utcRows([], period, () => 0) },
          platformRevenueTrend: { series: [{ tag: 'Revenue', color: '#0891B2' }], data: utcRows(sold, period, (o) => o.total) },
          leadsTrend: { series: [{ tag: 'Leads', color: '#EA580C' }], data: utcRows([], period, () => 0) },
          leadStatus: { data: [] },
          topBusinesses: { data: top },
        },
      },
    };
  });
}

module.exports = { addDashboardRoutes, percentChange, metricsCard, OWNER_ROLES, periodOf };
