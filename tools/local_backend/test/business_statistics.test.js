'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// The period of the tests' clock (2026-06-01 10:00 UTC): May 2026.
const PERIOD = 'startDate=2026-05-01T00:00:00.000Z&endDate=2026-05-31T23:59:59.000Z';
const path = (id, period = PERIOD) => `system-admin-dashboard/business/${id}/statistics?${period}`;

// A small business of its own, so the demo records do not blur the figures: two products, and
// records inside the period, outside it, of another business and not sold.
function withSmallBusiness(b) {
  const s = b.store.state;
  const base = b.store.businessById('biz-demo-001');
  s.businesses.push({ ...structuredClone(base), id: 'biz-stat-001', name: 'Stat Kitchen', orgaCode: 'STAT', locaCode: 'STAT' });
  const may = '2026-05-10T12:00:00.000Z';
  const april = '2026-04-10T12:00:00.000Z';
  s.products.push(
    { id: 'p-s1', businessId: 'biz-stat-001', productName: 'One', status: '01', sellOnline: true },
    { id: 'p-s2', businessId: 'biz-stat-001', productName: 'Two', status: '02', sellOnline: false },
    { id: 'p-s3', businessId: 'biz-stat-001', productName: 'Three', status: '01', sellOnline: false });
  s.posOrders = [
    { id: 'o1', businessId: 'biz-stat-001', placedAt: may, status: 'completed', workflowState: 'DELIVERED', totals: { total: 1200, paid: 1200, change: 0 } },
    // Not paid yet: an order, but no revenue.
    { id: 'o2', businessId: 'biz-stat-001', placedAt: may, status: 'pending', workflowState: 'PENDING', totals: { total: 800, paid: 0, change: 0 } },
    { id: 'o3', businessId: 'biz-stat-001', placedAt: may, status: 'cancelled', totals: { total: 999, paid: 999, change: 0 } },
    { id: 'o4', businessId: 'biz-stat-001', placedAt: april, status: 'completed', totals: { total: 5000, paid: 5000, change: 0 } },
    { id: 'o5', businessId: 'biz-demo-001', placedAt: may, status: 'completed', totals: { total: 7000, paid: 7000, change: 0 } },
  ];
  s.onlineOrders = [
    { id: 'w1', senderInfo: { id: 'biz-stat-001' }, createdDate: may, currentState: 'DELIVERED', settlementAmount: 1500 },
    { id: 'w2', senderInfo: { id: 'biz-stat-001' }, createdDate: may, currentState: 'CANCELLED', settlementAmount: 400 },
    { id: 'w3', senderInfo: { id: 'biz-stat-001' }, createdDate: may, currentState: 'PENDING', settlementAmount: 300, orderDataMode: 'copy' },
  ];
  s.customers.push({ id: 'c1', businessId: 'biz-stat-001', createdDate: may }, { id: 'c2', businessId: 'biz-stat-001', createdDate: april });
  s.reviews.push({ id: 'r1', businessId: 'biz-stat-001', rating: 5, createdDate: may }, { id: 'r2', businessId: 'biz-stat-001', rating: 4, createdDate: may },
    { id: 'r3', businessId: 'biz-stat-001', rating: 4, createdDate: may }, { id: 'r4', businessId: 'biz-stat-001', rating: 1, createdDate: april });
  s.expenses = [{ id: 'e1', businessId: 'biz-stat-001', amount: 2500, postedDate: may }, { id: 'e2', businessId: 'biz-stat-001', amount: 100, postedDate: april }];
  // Three of One thrown away: sold at 50, bought in at 20.00.
  s.wastes = [{ id: 'x1', businessId: 'biz-stat-001', productId: 'p-s1', wasteAmount: 50, wasteQuantity: 3, createdDate: may }];
  s.inventoryHistory = [{ id: 'l1', businessId: 'biz-stat-001', productId: 'p-s1', newAverageUnitCostMinor: 2000, purchaseUnitCostMinor: 2000, createdDate: april }];
  s.shifts = [{ id: 's1', businessId: 'biz-stat-001' }, { id: 's2', businessId: 'biz-demo-001' }];
  s.users.push({ id: 'u-stat', userId: 'statstaff', role: 'CASHIER', allowedBusinessIds: ['biz-stat-001'] },
    { id: 'u-shop', userId: 'statbuyer', role: 'CUSTOMER', allowedBusinessIds: ['biz-stat-001'] });
}

test('business statistics: only the platform administrator, for a business that exists and a real period', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withSmallBusiness(b);
  const rows = [
    { who: null, route: path('biz-stat-001'), status: 401 },
    { who: 'owner', route: path('biz-demo-001'), status: 403, why: 'an owner, even of that business' },
    { who: 'cashier', route: path('biz-demo-001'), status: 403 },
    { who: 'customer', route: path('biz-stat-001'), status: 403 },
    { who: 'sysadmin', route: path('biz-none'), status: 404 },
    { who: 'sysadmin', route: path('biz-stat-001', 'startDate=soon&endDate=2026-05-31T00:00:00Z'), status: 422 },
    { who: 'sysadmin', route: path('biz-stat-001', 'startDate=2026-06-01T00:00:00Z&endDate=2026-05-01T00:00:00Z'), status: 422, why: 'end before start' },
    { who: 'sysadmin', route: path('biz-stat-001'), status: 200 },
  ];
  for (const row of rows) {
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('GET', row.route, { token });
    assert.equal(r.status, row.status, `${row.who} ${row.route} ${row.why || ''}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) assert.ok(r.body.error && r.body.error.code, JSON.stringify(r.body));
  }
});

test("business statistics: the business's own records of the period, worked out by the server", async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withSmallBusiness(b);
  const token = (await b.login('sysadmin')).tokens.accessToken;
  const r = await b.call('GET', path('biz-stat-001'), { token });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const d = r.body.data;
  const rows = [
    ['products', { total: 3, active: 2, inactive: 1, online: 1, offline: 2 }],
    // Till: o1 and o2 (o3 cancelled, o4 in April, o5 another business); online: w1 (w2 cancelled,
    // w3 a copy). The revenue is what the settled ones brought in: o1 and w1 (o2 is unpaid).
    ['orders', { total: 3, delivered: 2, online: 1, pos: 2, totalRevenue: 2700, onlineRevenue: 1500, posRevenue: 1200 }],
    ['customers', { total: 1 }],
    ['reviews', { total: 3, averageRating: 4.33 }],
    ['expenses', { total: 2500, records: 1 }],
    ['waste', { amount: 60, quantity: 3 }],
    ['shifts', { total: 1 }],
    ['employees', { total: 1 }],
    ['quotations', { total: 0 }],
  ];
  for (const [group, want] of rows) assert.deepEqual(d[group], want, group);
});

test('business statistics: each headline figure against the period of the same length before it', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withSmallBusiness(b);
  const token = (await b.login('sysadmin')).tokens.accessToken;
  const r = await b.call('GET', path('biz-stat-001'), { token });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  // April held o4 (5000, one order), c2, e2 (100) and no waste.
  const rows = [
    ['revenue', { growthPercent: -46, trend: 'decrease' }, '2700 after 5000'],
    ['orders', { growthPercent: 200, trend: 'increase' }, 'three after one'],
    ['customers', { growthPercent: 0, trend: 'no_change' }, 'one after one'],
    ['expenses', { growthPercent: 2400, trend: 'increase' }, '2500 after 100'],
    ['waste', { growthPercent: 100, trend: 'new_growth' }, '60 after nothing'],
  ];
  for (const [figure, want, why] of rows) assert.deepEqual(r.body.data.growth[figure], want, `${figure}: ${why}`);
  assert.deepEqual(Object.keys(r.body.data.growth).sort(), rows.map(([k]) => k).sort());

  // A period with nothing in it nor before it has no growth to show.
  const empty = await b.call('GET', path('biz-stat-001', 'startDate=2025-01-01T00:00:00Z&endDate=2025-01-31T00:00:00Z'), { token });
  for (const [figure] of rows) assert.deepEqual(empty.body.data.growth[figure], { growthPercent: 0, trend: 'no_data' }, figure);
  // A May sale moved into April counts in the earlier period only.
  b.store.state.posOrders.find((o) => o.id === 'o1').placedAt = '2026-04-20T12:00:00.000Z';
  const moved = await b.call('GET', path('biz-stat-001'), { token });
  assert.deepEqual(moved.body.data.growth.revenue, { growthPercent: -75.81, trend: 'decrease' }, '1500 after 6200');
});

test('business statistics: an empty period and a business without records read as zeros, not as an error', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withSmallBusiness(b);
  const token = (await b.login('sysadmin')).tokens.accessToken;
  const cases = [
    { id: 'biz-stat-001', period: 'startDate=2025-01-01T00:00:00Z&endDate=2025-01-31T00:00:00Z', products: 3 },
    { id: 'biz-demo-002', period: PERIOD, products: b.store.state.products.filter((p) => p.businessId === 'biz-demo-002').length },
  ];
  for (const c of cases) {
    const r = await b.call('GET', path(c.id, c.period), { token });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.deepEqual(r.body.data.orders, { total: 0, delivered: 0, online: 0, pos: 0, totalRevenue: 0, onlineRevenue: 0, posRevenue: 0 }, c.id);
    assert.deepEqual(r.body.data.reviews, { total: 0, averageRating: 0 }, c.id);
    assert.equal(r.body.data.products.total, c.products, c.id);
  }
});
