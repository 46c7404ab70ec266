'use strict';
// The dashboards' fallback records: the business's own sold till orders and online orders of the
// period, in the order shape the program counts, for the people who run it only.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const JUNE = 'startDate=2026-05-31T19:00:00.000Z&endDate=2026-06-30T18:59:59.999Z';

async function withSales() {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], accessTtlSeconds: 60 * 86400 });
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const place = async (change, at) => {
    const body = demoSale(change);
    const start = b.clock.now;
    b.clock.now = Date.parse(at);
    const r = await b.call('POST', 'pos/orders', { token: cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
    b.clock.now = start;
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  };
  const sold = await place((s) => Object.assign(s, { clientOrderId: 's-1' }), '2026-06-01T10:00:00.000Z');
  await place((x) => Object.assign(x, {
    clientOrderId: 's-2', status: 'cancelled', payment: { ...x.payment, status: 'pending' }, totals: { ...x.totals, paid: 0 },
  }), '2026-06-03T12:00:00.000Z');
  await place((s) => Object.assign(s, { clientOrderId: 's-3' }), '2026-05-20T12:00:00.000Z'); // before the period
  return { b, sold };
}

const snapshot = (b, token, query) => b.call('GET', `admin-dashboard/snapshot?${query}`, token ? { token } : {});

test('the records of the period: the sold till order as an order of the board, nothing cancelled or earlier', async (t) => {
  const { b, sold } = await withSales();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cases = [
    { name: 'actual, slim', query: `businessId=${BIZ}&${JUNE}&orderDataMode=actual&slim=1`, ids: [sold.id] },
    { name: 'no stream named is the actual one', query: `businessId=${BIZ}&${JUNE}`, ids: [sold.id] },
    { name: 'copied stream: till sales have none', query: `businessId=${BIZ}&${JUNE}&orderDataMode=copy&slim=1`, ids: [] },
  ];
  for (const c of cases) {
    const reply = await snapshot(b, owner, c.query);
    assert.equal(reply.status, 200, `${c.name}: ${JSON.stringify(reply.body)}`);
    assert.deepEqual(reply.body.data.orders.Orders.map((o) => o.id), c.ids, c.name);
    assert.ok(Array.isArray(reply.body.data.customers) && Array.isArray(reply.body.data.wastes), c.name);
  }
  const [order] = (await snapshot(b, owner, `businessId=${BIZ}&${JUNE}&slim=1`)).body.data.orders.Orders;
  assert.equal(order.cart.cartGrandTotalAmount, sold.totals.total);
  assert.equal(order.createdDate, sold.placedAt);
  assert.equal(order.orderType, 'OFFLINE');
  assert.equal(order.paymentMethod, sold.payment.method);
  assert.deepEqual(order.cart.productsList.map((p) => [p.productName, p.selectedQuantity]),
    sold.lines.map((l) => [l.name, l.qty]));
});

test('the records refuse whoever may not see the business\'s figures', async (t) => {
  const { b } = await withSales();
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cases = [
    { name: 'a cashier', token: cashier, query: `businessId=${BIZ}&${JUNE}`, status: 403, code: 'FORBIDDEN' },
    { name: 'another organisation', token: other, query: `businessId=${BIZ}&${JUNE}`, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', token: owner, query: JUNE, status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'the end before the start', token: owner, query: `businessId=${BIZ}&startDate=2026-06-30T00:00:00Z&endDate=2026-06-01T00:00:00Z`, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'nobody signed in', token: null, query: `businessId=${BIZ}&${JUNE}`, status: 401 },
  ];
  for (const c of cases) {
    const reply = await snapshot(b, c.token, c.query);
    assert.equal(reply.status, c.status, c.name);
    if (c.code) assert.equal(reply.body.error.code, c.code, c.name);
  }
  // The other business's owner gets their own records: none of the demo business's.
  const mine = await snapshot(b, other, `businessId=biz-other-002&${JUNE}`);
  assert.equal(mine.status, 200, JSON.stringify(mine.body));
  assert.deepEqual(mine.body.data.orders.Orders, []);
});

test('the test switch makes the ready figures answer 503 while the records still answer; a normal run has no switch',
     async (t) => {
         const controlled = await startBackend({testControls : true, openDays : [ BIZ ]});
         const normal = await startBackend({openDays : [ BIZ ]});
         t.after(() => Promise.all([ controlled.close(), normal.close() ]));
         const owner = (await controlled.login('owner')).tokens.accessToken;
         const query = `businessId=${BIZ}&${JUNE}`;
         const steps = [
             {switchTo : undefined, metrics : 200},
             {switchTo : {on : true}, metrics : 503},
             {switchTo : {on : false}, metrics : 200},
         ];
         for (const s of steps) {
             if (s.switchTo)
                 assert.equal((await controlled.call('POST', 'test/dashboard/metrics-unavailable', {body : s.switchTo})).status,
                              200);
             const m = await controlled.call('GET', `admin-dashboard/metrics?${query}`, {token : owner});
             assert.equal(m.status, s.metrics, JSON.stringify(s));
             if (s.metrics === 503)
                 assert.equal(m.body.error.code, 'SERVICE_UNAVAILABLE');
             assert.equal((await snapshot(controlled, owner, query)).status, 200, JSON.stringify(s));
         }
         const refused = await normal.call('POST', 'test/dashboard/metrics-unavailable', {body : {on : true}});
         assert.equal(refused.status, 404);
     });
