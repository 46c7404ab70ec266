'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withSales() {
  const b = await startBackend({ openDays: [BIZ] });
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  let n = 0;
  // A sale of `qty` burgers by `who`, paid by `method`, then moved to `state` by the owner.
  const sell = async (who, qty, method, state) => {
    const amount = 650 * qty;
    n += 1;
    const body = {
      businessId: BIZ, channel: 'pos', status: 'confirmed',
      lines: [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty, sellingPrice: 650, lineTotal: amount, meta: {} }],
      totals: demoTotals(amount, { method }),
      payment: { method, status: 'paid', txnRef: '' },
      customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
      source: { device: 'linux', terminalId: '', appVersion: '0.1.0' },
      notes: '', workflowState: 'ACCEPTED', placedAt: new Date(b.clock.now).toISOString(), clientOrderId: `s-${n}`,
    };
    const placed = await b.call('POST', 'pos/orders', { token: tokens[who], body, headers: { 'idempotency-key': `s-${n}` } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    const id = placed.body.data.id;
    if (state) {
      const moved = await b.call('PATCH', `pos/orders/${id}`, {
        token: tokens.owner, body: { businessId: BIZ, workflowState: state, payment: { method, status: 'paid' } } });
      assert.equal(moved.status, 200, JSON.stringify(moved.body));
    }
    return b.store.state.posOrders.find((o) => o.id === id);
  };
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  return { b, sell, as };
}

const window = (b) => {
  const day = new Date(b.clock.now).toISOString().slice(0, 10);
  return `createdFrom=${day}T00:00:00.000Z&createdTo=${day}T23:59:59.999Z`;
};

test('the period totals count the delivered sales the caller may see, by payment method', async (t) => {
  const { b, sell, as } = await withSales();
  t.after(() => b.close());
  const a = await sell('cashier', 1, 'CASH', 'DELIVERED');
  const c = await sell('owner', 2, 'CREDIT_CARD', 'DELIVERED');
  await sell('cashier', 3, 'CASH', null); // still being made: not a sale yet
  const rows = [
    { who: 'owner', orders: 2, totalSales: a.totals.total + c.totals.total, cash: a.totals.total, creditCard: c.totals.total },
    // A cashier's history holds their own sales only.
    { who: 'cashier', orders: 1, totalSales: a.totals.total, cash: a.totals.total, creditCard: 0 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'GET', `reports/sales-history/summary?businessId=${BIZ}&${window(b)}`);
    assert.equal(r.status, 200, `${row.who}: ${JSON.stringify(r.body)}`);
    for (const key of ['orders', 'totalSales', 'cash', 'creditCard'])
      assert.equal(r.body.data[key], row[key], `${row.who} ${key}`);
    assert.equal(r.body.data.netSales, row.totalSales, `${row.who} netSales`);
  }
  // The listing the screens read gives the same delivered orders.
  const listed = await as('owner', 'GET', `pos/orders?businessId=${BIZ}&status=completed,refunded&${window(b)}`);
  assert.equal(listed.status, 200);
  assert.deepEqual(listed.body.data.map((o) => o.id).sort(), [a.id, c.id].sort());
});

test('the totals and the held orders are refused to those without the business or the task', async (t) => {
  const { b, as } = await withSales();
  t.after(() => b.close());
  const held = { serialNo: 7, senderInfo: { id: BIZ, name: 'Demo' }, cart: { totalItemInCart: 1 } };
  assert.equal((await as('cashier', 'PUT', 'workflow/order-holds/h-7', held)).status, 200);
  const refusals = [
    { who: 'other', method: 'GET', route: `reports/sales-history/summary?businessId=${BIZ}&${window(b)}`, status: 403 },
    { who: 'owner', method: 'GET', route: `reports/sales-history/summary?businessId=${BIZ}`, status: 422 },
    { who: 'owner', method: 'GET', route: 'reports/sales-history/summary', status: 400 },
    // The kitchen neither holds, lists, resumes nor clears held orders.
    { who: 'kitchen', method: 'PUT', route: 'workflow/order-holds/h-8', body: held, status: 403 },
    { who: 'kitchen', method: 'GET', route: `workflow/order-holds?businessId=${BIZ}`, status: 403 },
    { who: 'kitchen', method: 'GET', route: 'workflow/order-holds/h-7', status: 403 },
    { who: 'kitchen', method: 'DELETE', route: 'workflow/order-holds/h-7', status: 403 },
  ];
  for (const row of refusals) {
    const r = await as(row.who, row.method, row.route, row.body);
    assert.equal(r.status, row.status, `${row.who} ${row.method} ${row.route}: ${JSON.stringify(r.body)}`);
  }
  assert.ok(b.store.state.orderHolds['h-7'], 'the refused delete left the hold');
  assert.equal(b.store.state.orderHolds['h-8'], undefined);
});
