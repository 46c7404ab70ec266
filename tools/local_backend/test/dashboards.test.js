'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');
const { percentChange } = require('../lib/dashboards');

const BIZ = 'biz-demo-001';
const PERIOD = 'startDate=2026-05-31T19:00:00.000Z&endDate=2026-06-30T18:59:59.999Z';

async function withSales() {
  // Tokens last past the weeks the clock is moved over.
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], accessTtlSeconds: 60 * 86400 });
  const cashier = (await b.login('cashier')).tokens.accessToken;
  // A sale is dated by the server's clock, which the test moves; a cancelled sale took no money.
  const place = async (change, at = '2026-06-01T10:00:00.000Z') => {
    const body = demoSale(change);
    const start = b.clock.now;
    b.clock.now = Date.parse(at);
    const r = await b.call('POST', 'pos/orders', { token: cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
    b.clock.now = start;
    return r;
  };
  const pendingCancelled = (s) => Object.assign(s, {
    clientOrderId: 'sale-3', status: 'cancelled', payment: { ...s.payment, status: 'pending' }, totals: { ...s.totals, paid: 0 },
  });
  assert.equal((await place()).status, 200); // 3480 cash on 1 June
  assert.equal((await place((s) => Object.assign(s, { clientOrderId: 'sale-2' }), '2026-06-02T12:00:00.000Z')).status, 200);
  assert.equal((await place(pendingCancelled)).status, 200);
  assert.equal((await place((s) => Object.assign(s, { clientOrderId: 'sale-4' }), '2026-05-20T12:00:00.000Z')).status, 200);
  return b;
}

test('the summary adds up the period\'s sales against the period before, for the people who run the business', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const reply = await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${PERIOD}&orderDataMode=actual`, { token: owner });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const data = reply.body.data;
  assert.deepEqual(data.Revenue, { totalRevenue: 6960, percentageDifference: 100 }); // 3480 in May's last days before
  assert.equal(data.graphs.orders.data.reduce((s, r) => s + r.amount, 0), 2, 'the cancelled sale is no order');
  assert.deepEqual(data.graphs.paymentMethod.data, [{ label: 'Cash', value: 2, color: '#16A34A' }]);
  assert.deepEqual(data.graphs.topProducts.data[0], { label: 'Classic Beef Burger', value: 2, count: 4 });
  const copied = await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${PERIOD}&orderDataMode=copy`, { token: owner });
  assert.equal(copied.body.data.Revenue.totalRevenue, 0);
});

// The demo business keeps Karachi's clock (UTC+5): its 1 June runs from 19:00 UTC on 31 May.
test('a day of the summary\'s charts is the business\'s own day, with every sale of it', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001'], accessTtlSeconds: 60 * 86400 });
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const sales = [
    ['sale-a', '2026-05-31T20:00:00.000Z', 'CASH'], // 01:00 in Karachi
    ['sale-b', '2026-06-01T03:00:00.000Z', 'CREDIT_CARD'],
    ['sale-c', '2026-06-01T18:30:00.000Z', 'CASH'], // 23:30 in Karachi
    ['sale-d', '2026-06-01T19:30:00.000Z', 'CASH'], // already 2 June there
  ];
  const start = b.clock.now;
  for (const [id, at, method] of sales) {
    const totals = demoTotals(3100, { discount: 100, method });
    const body = demoSale((s) => Object.assign(s, { clientOrderId: id, payment: { ...s.payment, method }, totals }));
    body.lines[1].name = 'Size(Large)'; // as a sized line's own name can read
    b.clock.now = Date.parse(at);
    const r = await b.call('POST', 'pos/orders', { token: cashier, body, headers: { 'idempotency-key': id } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  }
  b.clock.now = start;
  const owner = (await b.login('owner')).tokens.accessToken;
  const day = 'startDate=2026-05-31T19:00:00.000Z&endDate=2026-06-01T18:59:59.999Z';
  const reply = await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${day}&orderDataMode=actual`, { token: owner });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const { graphs } = reply.body.data;
  assert.deepEqual(graphs.orders.data, [{ day: '2026-06-01', amount: 3 }]);
  const total = (method) => demoTotals(3100, { discount: 100, method }).total;
  assert.deepEqual(graphs.revenue.data, [{ day: '2026-06-01', amount: 2 * total('CASH') + total('CREDIT_CARD') }]);
  assert.deepEqual(graphs.paymentMethod.data.map((r) => [r.label, r.value]), [['Cash', 2], ['Credit Card', 1]]);
  // The pizza line's own name is its size: the chart names the product.
  assert.deepEqual(graphs.topProducts.data.map((r) => r.label).sort(), ['Classic Beef Burger', 'Margherita']);
});

test('the dashboards refuse whoever may not see them', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cases = [
    { name: 'a cashier', token: cashier, path: `admin-dashboard/summary?businessId=${BIZ}&${PERIOD}`, status: 403, code: 'FORBIDDEN' },
    { name: 'another organisation', token: other, path: `admin-dashboard/summary?businessId=${BIZ}&${PERIOD}`, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', token: owner, path: `admin-dashboard/summary?${PERIOD}`, status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'no period', token: owner, path: `admin-dashboard/summary?businessId=${BIZ}`, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'nobody signed in', token: null, path: `admin-dashboard/summary?businessId=${BIZ}&${PERIOD}`, status: 401 },
    { name: 'an owner asking for the platform', token: owner, path: `system-admin-dashboard/metrics?${PERIOD}`, status: 403, code: 'FORBIDDEN' },
  ];
  for (const c of cases) {
    const reply = await b.call('GET', c.path, c.token ? { token: c.token } : {});
    assert.equal(reply.status, c.status, c.name);
    if (c.code) assert.equal(reply.body.error.code, c.code, c.name);
  }
});

test('the platform metrics are the system administrator\'s', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const reply = await b.call('GET', `system-admin-dashboard/metrics?${PERIOD}`, { token: admin });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const { totals, graphs } = reply.body.data;
  assert.deepEqual(totals.Revenue, { current: 6960, percentageDifference: 100 });
  // Both sales were paid at the till but only accepted there: revenue, not deliveries.
  assert.equal(totals.Orders.current, 0);
  assert.equal(totals.Businesses.current, b.store.state.businesses.length);
  assert.equal(graphs.topBusinesses.data[0].count, 6960);
});

// The orders card counts the orders of the period that were delivered, on every channel and for
// every business, against those delivered in the period of the same length before; an order only
// accepted (even paid ahead), still being made, refunded, cancelled or rejected is no delivery.
test('the platform\'s orders card counts only the orders delivered in the period', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const s = b.store.state;
  const june = '2026-06-10T12:00:00.000Z';
  const may = '2026-05-10T12:00:00.000Z';
  const paid = { total: 1000, paid: 1000, change: 0 };
  const till = [
    // [id, business, placed, workflow state, delivered in June?]
    ['t-accepted-paid', 'biz-demo-001', june, 'ACCEPTED', false],
    ['t-preparing', 'biz-demo-001', june, 'PREPARING', false],
    ['t-delivered', 'biz-demo-001', june, 'DELIVERED', true],
    ['t-delivered-other', 'biz-other-002', june, 'DELIVERED', true],
    ['t-refunded', 'biz-demo-001', june, 'REFUNDED', false],
    ['t-rejected', 'biz-demo-001', june, 'REJECTED_BY_ADMIN', false],
    ['t-delivered-may', 'biz-demo-001', may, 'DELIVERED', false],
  ];
  const online = [
    ['w-accepted', 'biz-demo-001', june, 'ACCEPTED', false],
    ['w-on-its-way', 'biz-demo-001', june, 'HOME_DELIVERY', false],
    ['w-delivered', 'biz-demo-001', june, 'DELIVERED', true],
    ['w-cancelled', 'biz-other-002', june, 'CANCELLED', false],
    ['w-delivered-may', 'biz-other-002', may, 'DELIVERED', false],
  ];
  s.posOrders = till.map(([id, businessId, placedAt, workflowState]) => ({
    id, businessId, placedAt, workflowState, status: workflowState === 'DELIVERED' ? 'completed' : 'confirmed', totals: paid, payment: { method: 'CASH' },
  }));
  s.onlineOrders = online.map(([id, sender, createdDate, currentState]) => ({
    id, senderInfo: { id: sender }, createdDate, currentState, settlementAmount: 1000, isPaid: true,
  }));
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const reply = await b.call('GET', `system-admin-dashboard/metrics?${PERIOD}`, { token: admin });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const deliveredInJune = [...till, ...online].filter((row) => row[4]).length;
  assert.equal(deliveredInJune, 3);
  // Three delivered in June against the two of the month before: +50 %.
  assert.deepEqual(reply.body.data.totals.Orders, { current: deliveredInJune, percentageDifference: 50 });
  // The revenue still counts every sale of June: the five paid till orders that were not rejected
  // (no refund was booked) and the delivered online one.
  assert.equal(reply.body.data.totals.Revenue.current, 6000, JSON.stringify(reply.body.data.totals));
});

// The console's dashboard is the home of the platform team: whoever its side menu gives the
// dashboard to reads the platform's figures, as the built-in menu or the platform's saved one
// allocates it; a business's own roles never do.
test('the platform metrics are read by the members of the platform team the console gives its dashboard to', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin })).status, 200);
  const pin = '602468';
  const tokenOf = {};
  for (const [userId, role] of [['sana.support', 'SA_SUPPORT'], ['cyrus.cto', 'SA_CTO'], ['aida.audit', 'AUDITOR']]) {
    const made = await b.call('POST', 'platform-team/members', { token: admin, body: { name: userId, userId, role, pinCode: pin } });
    assert.equal(made.status, 200, JSON.stringify(made.body));
    const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: userId, pinCode: pin } });
    tokenOf[role] = signedIn.body.data.tokens.accessToken;
  }
  const owner = (await b.login('owner')).tokens.accessToken;
  const read = (token) => b.call('GET', `system-admin-dashboard/metrics?${PERIOD}`, { token });
  const builtIn = [
    { who: 'the support member', token: tokenOf.SA_SUPPORT, status: 200 },
    { who: 'the CTO', token: tokenOf.SA_CTO, status: 200 },
    { who: 'the auditor, whom the built-in menu does not give the dashboard', token: tokenOf.AUDITOR, status: 403 },
    { who: 'a business owner', token: owner, status: 403 },
  ];
  for (const row of builtIn) {
    const reply = await read(row.token);
    assert.equal(reply.status, row.status, row.who);
    if (row.status === 200) assert.deepEqual(reply.body.data.totals.Revenue, { current: 6960, percentageDifference: 100 }, row.who);
    else assert.equal(reply.body.error.code, 'FORBIDDEN', row.who);
  }
  // The platform saves a menu that gives the dashboard to the auditor and, by mistake, a cashier,
  // and takes it from the support member.
  const config = b.store.state.appConfig || (b.store.state.appConfig = {});
  config.systemAdminDashboardAccess = { dashboardData: { id: 'ID_SA_PARENT_DASHBOARD', allocation: ['SA_CTO', 'AUDITOR', 'SUPER_ADMIN'] } };
  const saved = [
    { who: 'the auditor', token: tokenOf.AUDITOR, status: 200 },
    { who: 'the CTO', token: tokenOf.SA_CTO, status: 200 },
    { who: 'the support member', token: tokenOf.SA_SUPPORT, status: 403 },
    { who: 'a business owner the saved menu names', token: owner, status: 403 },
    { who: 'the administrator, whom no list names', token: admin, status: 200 },
  ];
  for (const row of saved) assert.equal((await read(row.token)).status, row.status, `saved menu: ${row.who}`);
});

test('growth is measured against the size of the previous amount', () => {
  const rows = [[500, 0, 100], [0, 0, 0], [150, 100, 50], [50, 100, -50], [100, -200, 150], [1, 3, -66.67]];
  for (const [now, before, expected] of rows) assert.equal(percentChange(now, before), expected, `${now} vs ${before}`);
});
