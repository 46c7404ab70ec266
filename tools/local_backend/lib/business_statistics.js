'use strict';
// One business's figures for the platform administrator's business detail: worked out here from
// that business's own records, never from what a client sends. Orders, new customers, reviews,
// expenses and waste count within the asked period; the money (revenue, expenses, waste at cost)
// is the period's money as every screen counts it (day_money.js): revenue is what the settled
// orders brought in. The catalogue, the team and the records of operations and HR are counted as
// they stand. The average rating is rounded to two decimals. Revenue, orders, new customers,
// expenses and waste also carry their growth against the period of the same length just before.

const { HttpError } = require('./http_util');
const { percentChange, periodOf } = require('./dashboards');
const { dayMoney, amountOf } = require('./day_money');

const SYSTEM_ADMIN = 'SYSTEM_ADMIN';
// Orders that did not end in a sale count for nothing.
const NOT_SOLD = new Set(['cancelled', 'refunded']);
// Roles that are not part of a business's team.
const NOT_STAFF = new Set([SYSTEM_ADMIN, 'CUSTOMER']);

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const at = (iso) => Date.parse(text(iso));
const within = (iso, { from, to }) => { const t = at(iso); return !Number.isNaN(t) && t >= from && t <= to; };
const ofBusiness = (list, id) => (Array.isArray(list) ? list : []).filter((r) => r && r.businessId === id);

// A till order: its business, its total and when it was placed.
const tillOrders = (state, id, period) => ofBusiness(state.posOrders, id)
  .filter((o) => !NOT_SOLD.has(text(o.status).toLowerCase()) && text(o.workflowState).toUpperCase() !== 'CANCELLED')
  .filter((o) => within(o.placedAt || o.createdAt, period));
// An online order is the business's when it is the sender; copies kept for the copied mode are not sales.
const onlineOrders = (state, id, period) => (Array.isArray(state.onlineOrders) ? state.onlineOrders : [])
  .filter((o) => o && o.senderInfo && o.senderInfo.id === id && (o.orderDataMode || 'actual') === 'actual')
  .filter((o) => !['CANCELLED', 'REJECTED'].includes(text(o.currentState).toUpperCase()))
  .filter((o) => within(o.createdDate, period));

const tillDelivered = (o) => text(o.workflowState).toUpperCase() === 'DELIVERED' || text(o.status).toLowerCase() === 'delivered';
const onlineDelivered = (o) => text(o.currentState).toUpperCase() === 'DELIVERED';
const sum = (list, amount) => list.reduce((s, r) => s + amount(r), 0);

// The five figures whose growth is shown, for one period.
function headlineOf(state, id, period) {
  const money = dayMoney(state, id, period);
  return {
    revenue: amountOf(money.sales),
    orders: tillOrders(state, id, period).length + onlineOrders(state, id, period).length,
    customers: ofBusiness(state.customers, id).filter((c) => within(c.createdDate, period)).length,
    expenses: amountOf(money.expenses),
    waste: amountOf(money.waste),
  };
}

// A figure's growth in percent of the previous period's, as the phone dashboard's cards word it:
// "new_growth" from nothing, "no_data" when both periods had nothing.
function growthOf(current, previous) {
  const p = percentChange(current, previous);
  const trend = previous === 0 ? (current > 0 ? 'new_growth' : 'no_data') : p > 0 ? 'increase' : p < 0 ? 'decrease' : 'no_change';
  return { growthPercent: p, trend };
}

function growthsOf(state, id, period) {
  const length = period.to - period.from;
  const now = headlineOf(state, id, period);
  const before = headlineOf(state, id, { from: period.from - length - 1, to: period.from - 1 });
  return Object.fromEntries(Object.keys(now).map((k) => [k, growthOf(now[k], before[k])]));
}

function statisticsOf(state, business, period) {
  const id = business.id;
  const products = ofBusiness(state.products, id);
  const active = products.filter((p) => text(p.status) === '01').length;
  const online = products.filter((p) => p.sellOnline === true).length;
  const till = tillOrders(state, id, period);
  const web = onlineOrders(state, id, period);
  const reviews = ofBusiness(state.reviews, id).filter((r) => within(r.createdDate, period) && Number.isFinite(r.rating));
  const ratingSum = reviews.reduce((s, r) => s + r.rating, 0);
  const money = dayMoney(state, id, period);
  const revenueOf = (channel) => sum(money.records.sales.filter(channel), (o) => o.total);
  const team = (Array.isArray(state.users) ? state.users : [])
    .filter((u) => !NOT_STAFF.has(text(u.role)) && (u.allowedBusinessIds || []).includes(id));
  const count = (name) => ofBusiness(state[name], id).length;
  return {
    products: { total: products.length, active, inactive: products.length - active, online, offline: products.length - online },
    orders: {
      total: till.length + web.length,
      delivered: till.filter(tillDelivered).length + web.filter(onlineDelivered).length,
      online: web.length,
      pos: till.length,
      totalRevenue: amountOf(money.sales),
      onlineRevenue: revenueOf((o) => o.channel !== 'till'),
      posRevenue: revenueOf((o) => o.channel === 'till'),
    },
    customers: { total: ofBusiness(state.customers, id).filter((c) => within(c.createdDate, period)).length },
    reviews: { total: reviews.length, averageRating: reviews.length ? Math.round((ratingSum / reviews.length) * 100) / 100 : 0 },
    expenses: { total: amountOf(money.expenses), records: money.records.expenses.length },
    waste: { amount: amountOf(money.waste), quantity: sum(money.records.wastes, (w) => w.qty) },
    promoCodes: { total: count('promoCodes') },
    vendors: { total: count('vendors') },
    quotations: { total: count('quotations') },
    shippingAddresses: { total: count('shippingAddresses') },
    attendance: { total: count('attendances') },
    leaves: { total: count('leaves') },
    payrolls: { total: count('payrolls') },
    shifts: { total: count('shifts') },
    employees: { total: team.length },
    growth: growthsOf(state, id, period),
  };
}

function addBusinessStatisticsRoutes(router, { store, authenticate }) {
  router.add('GET', 'system-admin-dashboard/business/:id/statistics', async ({ req, params, query }) => {
    const user = authenticate(req);
    if (text(user.role) !== SYSTEM_ADMIN) {
      throw new HttpError(403, 'PERMISSION_DENIED', "Only the platform administrator sees a business's statistics.");
    }
    const period = periodOf(query);
    const business = store.businessById(text(params.id));
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    return { data: statisticsOf(store.state, business, period) };
  });
}

module.exports = { addBusinessStatisticsRoutes, statisticsOf };
