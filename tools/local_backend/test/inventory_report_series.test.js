'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { stockTrend, costTrend, movementByVendor } = require('../lib/inventory_report_series');
const { startBackend } = require('../test_support/helpers');

const move = (createdDate, stockIn, stockOut, vendorName = '', lineTotalCostMinor = 0) => ({ createdDate, stockIn, stockOut, vendorName, lineTotalCostMinor });

test('the stock level of each day with a movement is today\'s level less what moved later', () => {
  const rows = [
    {
      name: 'two days in the period, one delivery after it',
      period: [move('2026-03-01T10:00:00Z', 10, 0), move('2026-03-01T15:00:00Z', 0, 4), move('2026-03-03T09:00:00Z', 0, 1)],
      later: [move('2026-04-02T09:00:00Z', 20, 0)],
      onHand: 45,
      end: Date.parse('2026-03-31T23:59:59.999Z'),
      expected: [{ date: '2026-03-01', qty: 26 }, { date: '2026-03-03', qty: 25 }],
    },
    {
      name: 'a period ending inside a day counts that day only up to its end',
      period: [move('2026-03-05T08:00:00Z', 3, 0)],
      later: [move('2026-03-05T20:00:00Z', 0, 2)],
      onHand: 11,
      end: Date.parse('2026-03-05T12:00:00Z'),
      expected: [{ date: '2026-03-05', qty: 13 }],
    },
    { name: 'no movement, no point', period: [], later: [move('2026-04-02T09:00:00Z', 5, 0)], onHand: 5, end: Date.parse('2026-03-31T23:59:59Z'), expected: [] },
  ];
  for (const row of rows) assert.deepEqual(stockTrend(row.period, [...row.period, ...row.later], row.onHand, row.end), row.expected, row.name);
});

test('each day\'s average purchase cost and each supplier\'s deliveries', () => {
  const moves = [
    move('2026-03-01T10:00:00Z', 10, 0, 'Fresh Farms', 3000),
    move('2026-03-01T11:00:00Z', 5, 0, '  Fresh Farms ', 2000),
    move('2026-03-01T12:00:00Z', 0, 3),
    move('2026-03-02T12:00:00Z', 3, 0, '', 1000),
    move('2026-03-02T13:00:00Z', 0, 0, 'Nobody', 0),
  ];
  // 5,000 over 15 units is 333.33, rounded to 333; 1,000 over 3 is 333.33 too.
  assert.deepEqual(costTrend(moves), [{ date: '2026-03-01', avgCostMinor: 333 }, { date: '2026-03-02', avgCostMinor: 333 }]);
  assert.deepEqual(movementByVendor(moves), { 'Fresh Farms': { quantity: 15, amountMinor: 5000 } });
});

const BIZ = 'biz-demo-001';
const hex = (n) => n.toString(16).padStart(32, '0');

test('the report\'s period and product narrow its series, and the product picker is for members only', async (t) => {
  const b = await startBackend({ openDays: [BIZ], accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });

  const picker = [
    { who: 'owner', status: 200 },
    { who: 'other', status: 403 },
  ];
  for (const row of picker) assert.equal((await as(row.who, 'GET', `inventory-reads/product-picker?businessId=${BIZ}`)).status, row.status, row.who);
  const products = (await as('owner', 'GET', `inventory-reads/product-picker?businessId=${BIZ}`)).body.data.Products;
  assert.ok(products.some((p) => p.productId === 'prd-001' && p.productName === 'Classic Beef Burger'));
  assert.ok(products.every((p) => p.productType === 'RM' || p.productType === 'G'));

  const line = (n, productId, quantity, unit) => ({ id: hex(n), productId, quantity, purchaseUnitCostMinor: unit, lineTotalCostMinor: unit * quantity });
  const delivered = await as('owner', 'POST', 'inventory-writes/stock-in', {
    businessId: BIZ, historyLines: [line(301, 'prd-001', 4, 250), line(302, 'prd-002', 6, 100)], documentMeta: { supplierId: 'ven-001' },
  });
  assert.equal(delivered.status, 200, JSON.stringify(delivered.body));

  const wide = { businessId: BIZ, startDate: '2020-01-01T00:00:00Z', endDate: '2029-12-31T00:00:00Z' };
  const report = async (extra) => (await as('owner', 'POST', 'reports/inventory-product', { ...wide, ...extra })).body.data.ProductInventoryReport;
  const rows = [
    { name: 'all products', extra: {}, vendorQty: 10 },
    { name: 'one product', extra: { productId: 'prd-001' }, vendorQty: 4 },
    { name: 'a period before the delivery', extra: { endDate: '2020-02-01T00:00:00Z' }, vendorQty: undefined },
  ];
  for (const row of rows) {
    const r = await report(row.extra);
    const vendor = Object.values(r.movementByVendor)[0];
    assert.equal(vendor && vendor.quantity, row.vendorQty, `${row.name}: ${JSON.stringify(r.movementByVendor)}`);
    assert.equal(r.stockTrend.length > 0, row.vendorQty !== undefined, `${row.name}: stock trend`);
  }
  const one = await report({ productId: 'prd-001' });
  // The last point of the trend is the stock on hand now; the day's deliveries cost 250 a unit.
  assert.equal(one.stockTrend.at(-1).qty, one.product.currentQty);
  assert.equal(one.costTrend.at(-1).avgCostMinor, 250);
});
