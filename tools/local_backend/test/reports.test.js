'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');
const { MAX_LIST } = require('../lib/reports');

const BIZ = 'biz-demo-001';

// The demo sale (2 burgers and a large pizza, 100 off) once per [id, payment method, status, time
// the server records it at (its clock's own when absent)], a cancelled one left unpaid.
async function placeSales(b, token, sales) {
  for (const [id, method, status, at] of sales) {
    if (at) b.clock.now = Date.parse(at);
    const body = demoSale((s) => {
      s.clientOrderId = id;
      s.payment.method = method;
      s.status = status;
      s.totals = demoTotals(3100, { discount: 100, method, paid: status !== 'cancelled' });
      if (status === 'cancelled') s.payment.status = 'pending';
    });
    const placed = await b.call('POST', 'pos/orders', { token, body, headers: { 'idempotency-key': id } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
  }
}

async function withSales(t) {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, route, body) => b.call('POST', route, { token: tokens[who], body });
  // Two demo sales (2 burgers at 650, a large pizza at 1800, 100 off: 3480 with 16 % tax in cash,
  // 3150 with 5 % by card), and a cancelled one that must count in no sales figure.
  await placeSales(b, tokens.cashier, [['r1', 'CASH', 'confirmed'], ['r2', 'CREDIT_CARD', 'confirmed'], ['r3', 'CASH', 'cancelled']]);
  const now = b.clock.now;
  const period = { businessId: BIZ, startDate: new Date(now - 3600000).toISOString(), endDate: new Date(now + 3600000).toISOString() };
  return { b, as, period };
}

test('each report of the period is worked out from the business\'s own orders', async (t) => {
  const { as, period } = await withSales(t);
  const sales = (await as('owner', 'reports/sales', period)).body.data.SalesReport;
  assert.equal(sales.totalSales, 6630);
  assert.equal(sales.totalOrders, 2);
  assert.equal(sales.averageOrderValue, 3315);
  assert.equal(sales.netSales, 6630);
  assert.deepEqual(sales.salesByPaymentMethod, { CASH: 3480, CREDIT_CARD: 3150 });
  assert.deepEqual(sales.topProducts.map((p) => [p.quantitySold, p.totalRevenue]), [[2, 3600], [4, 2600]]);

  const orders = (await as('owner', 'reports/orders', period)).body.data.OrderReport;
  assert.equal(orders.totalOrders, 3);
  assert.equal(orders.cancelledCount, 1);
  assert.deepEqual(orders.orderStatusCounts, { CANCELLED: 1, ACCEPTED: 2 });
  assert.equal(orders.ordersList.length, 3);
  assert.equal(orders.truncated, undefined);

  const products = (await as('owner', 'reports/products', period)).body.data.ProductReport;
  assert.equal(products.totalProductsSold, 6);
  assert.equal(products.totalRevenue, 6200, 'line totals before the order discount');

  const stock = (await as('cashier', 'reports/inventory', period)).body.data.InventoryReport;
  assert.deepEqual(stock.summary, { totalRecords: 4, totalQuantityChange: -6 });

  const expenses = (await as('owner', 'reports/expenses', period)).body.data.ExpenseReport;
  assert.deepEqual(expenses, { totalExpenses: 0, expensesByCategory: {}, expensesList: [] });

  const before = { ...period, startDate: '2020-01-01T00:00:00.000Z', endDate: '2020-01-31T23:59:59.999Z' };
  const empty = (await as('owner', 'reports/sales', before)).body.data.SalesReport;
  assert.equal(empty.totalSales, 0);
  assert.deepEqual(empty.topProducts, []);
});

test('each report is read only by the roles the business gives its task, and a refusal names the right', async (t) => {
  const { as, period } = await withSales(t);
  const rows = [
    { who: 'owner', route: 'reports/sales', status: 200 },
    { who: 'cashier', route: 'reports/sales', status: 403, right: 'REPORTS_VIEW_SALES', message: 'You are not allowed to view sales report.' },
    { who: 'kitchen', route: 'reports/sales', status: 403, right: 'REPORTS_VIEW_SALES' },
    { who: 'owner', route: 'reports/expenses', status: 200 },
    { who: 'kitchen', route: 'reports/expenses', status: 403, right: 'REPORTS_VIEW_EXPENSE', message: 'You are not allowed to view expense report.' },
    { who: 'cashier', route: 'reports/products', status: 403, right: 'REPORTS_VIEW_SALES' },
    { who: 'owner', route: 'reports/orders', status: 200 },
    { who: 'cashier', route: 'reports/orders', status: 403, right: 'REPORTS_VIEW_ORDERS' },
    { who: 'cashier', route: 'reports/inventory', status: 200 },
    { who: 'kitchen', route: 'reports/inventory', status: 403, right: 'INVENTORY_VIEW_HISTORY' },
  ];
  for (const row of rows) {
    const r = await as(row.who, row.route, period);
    assert.equal(r.status, row.status, `${row.who} ${row.route}: ${JSON.stringify(r.body)}`);
    if (row.right) {
      assert.equal(r.body.error.code, 'TASK_NOT_ALLOWED', row.route);
      assert.equal(r.body.error.details.taskId, row.right, row.route);
      if (row.message) assert.equal(r.body.error.message, row.message, row.route);
    }
  }
});

test('only members of the business get its reports, for a sound period', async (t) => {
  const { b, as, period } = await withSales(t);
  const rows = [
    { name: 'another business\'s user', who: 'other', body: period, status: 403 },
    { name: 'no business', who: 'owner', body: { ...period, businessId: ' ' }, status: 400 },
    { name: 'a period ending before it starts', who: 'owner', body: { ...period, endDate: '2000-01-01T00:00:00Z' }, status: 422 },
    { name: 'no start', who: 'owner', body: { ...period, startDate: 'soon' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'reports/orders', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const anonymous = await b.call('POST', 'reports/sales', { body: period });
  assert.equal(anonymous.status, 401);
});

test('a list longer than a report carries is cut and flagged', async (t) => {
  const { b, as, period } = await withSales(t);
  const one = b.store.state.posOrders[0];
  for (let i = 0; i < MAX_LIST; ++i) b.store.state.posOrders.push({ ...one, id: `copy-${i}`, orderNo: 1000 + i });
  const orders = (await as('owner', 'reports/orders', period)).body.data.OrderReport;
  assert.equal(orders.totalOrders, MAX_LIST + 3);
  assert.equal(orders.ordersList.length, MAX_LIST);
  assert.equal(orders.truncated, true);
});

test('the sales report\'s profit takes off the tax and what the sold lines cost, at the cost their stock had when sold', async (t) => {
  // 2 burgers and a large pizza sold at 3480 in cash, 480 of it tax; the opening stock carries no
  // cost. Profit is known only when every sold line's stock has a cost.
  const stockIn = (id, productId, quantity, unitMinor) => ({
    businessId: BIZ,
    historyLines: [{ id: id.padStart(32, '0'), productId, quantity, purchaseUnitCostMinor: unitMinor, lineTotalCostMinor: unitMinor * quantity }],
    documentMeta: { supplierId: 'ven-001', invoiceNumber: 'INV-1' },
  });
  const both = (tag) => [stockIn(`${tag}b`, 'prd-001', 10, 30000), stockIn(`${tag}c`, 'prd-008_prd-008-L', 10, 60000)];
  const rows = [
    { name: 'no stock bought at a cost: profit not known', before: [], after: [], uncosted: 2 },
    { name: 'only the burgers bought in at a cost: the pizza is not costed', before: [stockIn('a1', 'prd-001', 10, 30000)], after: [], uncosted: 1 },
    { name: 'both bought in before the sale', before: both('a3'), after: [], uncosted: 0 },
    { name: 'a purchase after the sale does not cost it', before: [], after: both('a2'), uncosted: 2 },
  ];
  for (const row of rows) {
    const b = await startBackend({ openDays: [BIZ], accessTtlSeconds: 3600 });
    try {
      const owner = (await b.login('owner')).tokens.accessToken;
      const cashier = (await b.login('cashier')).tokens.accessToken;
      for (const body of row.before) assert.equal((await b.call('POST', 'inventory-writes/stock-in', { token: owner, body })).status, 200, row.name);
      const info = (await b.call('GET', `inventory-reads/info?businessId=${BIZ}&productIds=prd-001,prd-008_prd-008-L`, { token: owner })).body.data.InventoryInfo;
      b.clock.now += 1000;
      const sale = demoSale((s) => { s.clientOrderId = 'cost-1'; s.totals = demoTotals(3100, { discount: 100 }); });
      assert.equal((await b.call('POST', 'pos/orders', { token: cashier, body: sale, headers: { 'idempotency-key': 'cost-1' } })).status, 200, row.name);
      b.clock.now += 1000;
      for (const body of row.after) assert.equal((await b.call('POST', 'inventory-writes/stock-in', { token: owner, body })).status, 200, row.name);
      const period = { businessId: BIZ, startDate: new Date(b.clock.now - 3600000).toISOString(), endDate: new Date(b.clock.now + 3600000).toISOString() };
      const { summary, netSales } = (await b.call('POST', 'reports/sales', { token: owner, body: period })).body.data.SalesReport;
      assert.equal(netSales, 3480, row.name);
      assert.equal(summary.uncostedProducts, row.uncosted, row.name);
      if (row.uncosted) {
        assert.deepEqual([summary.totalProfit, summary.profitMargin], [null, null], row.name);
        continue;
      }
      // Two burgers and the pizza at the averages their stock had at the sale: the 100 units of
      // opening stock without a cost weigh in, 10 at 300.00 over 110 units is 27.27 a burger.
      assert.deepEqual([info['prd-001'].averageUnitCostMinor, info['prd-008_prd-008-L'].averageUnitCostMinor], [2727, 5454], row.name);
      assert.equal(summary.totalFoodCost, 109.08, row.name);
      assert.equal(summary.totalProfit, 2890.92, row.name);
      assert.equal(summary.profitMargin, 83.07, row.name);
    } finally {
      await b.close();
    }
  }
});

test('the analytics report counts each sale on the business\'s own hour, weekday and day', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001'], accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  // 01:30 on Monday 1 June in Karachi is still Sunday 31 May in UTC; 15:00 is the same day in both.
  await placeSales(b, cashier, [
    ['late', 'CASH', 'confirmed', '2026-05-31T20:30:00Z'],
    ['noon', 'CREDIT_CARD', 'confirmed', '2026-06-01T10:00:00Z'],
    ['void', 'CASH', 'cancelled', '2026-06-01T10:00:00Z'],
  ]);
  const period = { businessId: BIZ, startDate: '2026-05-31T19:00:00.000Z', endDate: '2026-06-01T18:59:59.999Z' };
  const r = await b.call('POST', 'reports/analytics', { token: owner, body: period });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const a = r.body.data.AnalyticsReport;
  assert.deepEqual(a.salesByHour, { 1: 3480, 15: 3150 });
  assert.deepEqual(a.salesByWeekday, { Mon: 6630 });
  assert.deepEqual(a.trends, [{ date: '2026-06-01', sales: 6630 }]);
  assert.equal(a.kpis.totalRevenue, 6630);
  assert.equal(a.kpis.totalOrders, 2);
  assert.equal(a.kpis.avgOrderValue, 3315);
  assert.equal(a.kpis.totalCustomers, 0, 'walk-in sales name nobody');
  assert.equal(a.projectedNext7Days, 6630);
  // Nothing sold was bought in at a cost, so the margin is not known and adds nothing to the
  // score: 40, and 30 for keeping every sale.
  assert.deepEqual([a.kpis.totalProfit, a.kpis.profitMargin, a.kpis.uncostedProducts], [null, null, 2]);
  assert.equal(a.healthScore, 70, 'sales kept whole, margin not known');
  assert.deepEqual(a.topProducts.map((p) => [p.quantitySold, p.totalRevenue]), [[2, 3600], [4, 2600]]);
  assert.ok(a.insights.some((line) => line.includes('01:00')), JSON.stringify(a.insights));

  const rows = [
    { name: 'a period without sales', who: owner, body: { ...period, startDate: '2020-01-01T00:00:00Z', endDate: '2020-01-02T00:00:00Z' }, status: 200, empty: true },
    { name: 'a cashier, whom the business gives no sales reports', who: cashier, body: period, status: 403, right: 'REPORTS_VIEW_SALES' },
    { name: 'another business', who: owner, body: { ...period, businessId: 'biz-other-002' }, status: 403 },
  ];
  for (const row of rows) {
    const got = await b.call('POST', 'reports/analytics', { token: row.who, body: row.body });
    assert.equal(got.status, row.status, `${row.name}: ${JSON.stringify(got.body)}`);
    if (row.right) assert.equal(got.body.error.details.taskId, row.right, row.name);
    if (row.empty) {
      const e = got.body.data.AnalyticsReport;
      assert.deepEqual([e.healthScore, e.projectedNext7Days, e.trends, e.insights, e.salesByHour], [0, 0, [], [], {}], row.name);
    }
  }
});

test('the dashboard sets the period beside the one of the same length before it', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001'], accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  // One sale the day before (Karachi), two on the day itself, the first of them at 01:30.
  await placeSales(b, cashier, [
    ['before', 'CASH', 'confirmed', '2026-05-31T10:00:00Z'],
    ['late', 'CASH', 'confirmed', '2026-05-31T20:30:00Z'],
    ['noon', 'CREDIT_CARD', 'confirmed', '2026-06-01T10:00:00Z'],
  ]);
  const day = { businessId: BIZ, startDate: '2026-05-31T19:00:00.000Z', endDate: '2026-06-01T18:59:59.999Z' };
  const r = await b.call('POST', 'reports/dashboard', { token: owner, body: day });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const d = r.body.data.DashboardReport;
  assert.deepEqual([d.summary.totalSales, d.summary.totalOrders, d.summary.averageOrderValue], [6630, 2, 3315]);
  assert.deepEqual([d.prevPeriod.totalSales, d.prevPeriod.totalOrders], [3480, 1]);
  assert.deepEqual(d.salesByPaymentMethod, { CASH: 3480, CREDIT_CARD: 3150 });
  assert.deepEqual(d.sparklineData, [{ date: '2026-06-01', sales: 6630 }]);
  assert.equal(d.headline, 'Rs. 6630 from 2 orders, against Rs. 3480 in the period before.');
  assert.equal(d.topProducts.length, 2);
  const quiet = (await b.call('POST', 'reports/dashboard', { token: owner, body: { ...day, startDate: '2020-01-01T00:00:00Z', endDate: '2020-01-02T00:00:00Z' } })).body.data.DashboardReport;
  assert.deepEqual([quiet.headline, quiet.sparklineData, quiet.salesByPaymentMethod, quiet.summary.totalSales], ['', [], {}, 0]);
  const refused = await b.call('POST', 'reports/dashboard', { token: cashier, body: day });
  assert.equal(refused.status, 403);
  assert.equal(refused.body.error.details.taskId, 'REPORTS_VIEW_SALES');
});

test('the comparison sets two chosen periods side by side, with each change worked out here', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], accessTtlSeconds: 90 * 86400 }); // the sales span two months of the server's clock
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  // May: one cash sale (3480). June: a cash and a card sale (6630) and a cancelled one.
  await placeSales(b, tokens.cashier, [
    ['may', 'CASH', 'confirmed', '2026-05-10T10:00:00Z'],
    ['jun1', 'CASH', 'confirmed', '2026-06-10T10:00:00Z'],
    ['jun2', 'CREDIT_CARD', 'confirmed', '2026-06-11T10:00:00Z'],
    ['jun3', 'CASH', 'cancelled', '2026-06-12T10:00:00Z'],
  ]);
  // An expense of 500 in May and none in June: expenses fell by all of it.
  b.store.state.expenses = [{ id: 'e1', businessId: BIZ, amount: 500, postedDate: '2026-05-15T08:00:00Z' }];
  const june = { startDate: '2026-05-31T19:00:00.000Z', endDate: '2026-06-30T18:59:59.999Z', filterType: 'monthly' };
  const may = { startDate: '2026-04-30T19:00:00.000Z', endDate: '2026-05-31T18:59:59.999Z', filterType: 'monthly' };
  const body = (over = {}) => ({ businessId: BIZ, orderDataMode: 'actual', dateRange: june, compareDateRange: may, businessName: 'x', ...over });
  const ask = (who, b2) => b.call('POST', 'reports/comparative', { token: tokens[who], body: b2 });

  const r = await ask('owner', body());
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const c = r.body.data.ComparativeReport;
  assert.deepEqual(Object.keys(c), ['currentPeriod', 'comparePeriod', 'deltas']);
  const rows = [
    // metric, current, compare, delta, percent
    ['totalSales', 6630, 3480, 3150, 90.52],
    ['totalOrders', 2, 1, 1, 100],
    ['totalExpenses', 0, 500, -500, -100],
  ];
  for (const [k, now, then, delta, percent] of rows) {
    assert.equal(c.currentPeriod[k], now, k);
    assert.equal(c.comparePeriod[k], then, k);
    assert.deepEqual(c.deltas[k], { delta, percentChange: percent }, k);
  }
  // Nothing sold was bought in at a cost: neither profit is known, nor their change.
  assert.deepEqual([c.currentPeriod.totalProfit, c.comparePeriod.totalProfit, c.deltas.totalProfit], [null, null, { delta: null, percentChange: null }]);

  // Periods the other way round, and a compare period with nothing in it (no percent to give).
  const swapped = (await ask('owner', body({ dateRange: may, compareDateRange: june }))).body.data.ComparativeReport;
  assert.deepEqual(swapped.deltas.totalSales, { delta: -3150, percentChange: -47.51 });
  const empty = { startDate: '2020-01-01T00:00:00Z', endDate: '2020-01-31T23:59:59Z' };
  const none = (await ask('owner', body({ compareDateRange: empty }))).body.data.ComparativeReport;
  assert.deepEqual(none.comparePeriod, { totalSales: 0, totalOrders: 0, totalExpenses: 0, totalProfit: 0 });
  assert.deepEqual(none.deltas.totalSales, { delta: 6630, percentChange: null });

  const refusals = [
    { name: 'a cashier', who: 'cashier', body: body(), status: 403, right: 'REPORTS_VIEW_SALES' },
    { name: 'another business\'s owner', who: 'other', body: body(), status: 403 },
    { name: 'another business', who: 'owner', body: body({ businessId: 'biz-other-002' }), status: 403 },
    { name: 'no business', who: 'owner', body: body({ businessId: ' ' }), status: 400 },
    { name: 'no compare period', who: 'owner', body: body({ compareDateRange: undefined }), status: 422, field: 'compareDateRange' },
    { name: 'a current period ending before it starts', who: 'owner', body: body({ dateRange: { ...june, endDate: '2000-01-01T00:00:00Z' } }), status: 422, field: 'dateRange.endDate' },
    { name: 'a compare period without a start', who: 'owner', body: body({ compareDateRange: { ...may, startDate: 'soon' } }), status: 422, field: 'compareDateRange.startDate' },
  ];
  for (const row of refusals) {
    const refused = await ask(row.who, row.body);
    assert.equal(refused.status, row.status, `${row.name}: ${JSON.stringify(refused.body)}`);
    if (row.right) assert.equal(refused.body.error.details.taskId, row.right, row.name);
    if (row.field) assert.ok(row.field in refused.body.error.details.fieldErrors, `${row.name}: ${JSON.stringify(refused.body.error)}`);
  }
  const anonymous = await b.call('POST', 'reports/comparative', { body: body() });
  assert.equal(anonymous.status, 401);
});
