'use strict';
// --no-dedupe, for crash tests of the client: every arrival is applied and logged with its key, so
// a client that sends one sale twice shows two orders and two arrivals.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

for (const row of [
  { name: 'by default a resend is the same order', noDedupe: false, orders: 1, keyed: 0 },
  { name: 'with --no-dedupe a resend is another order', noDedupe: true, orders: 2, keyed: 2 },
]) {
  test(row.name, async (t) => {
    const b = await startBackend({ noDedupe: row.noDedupe, openDays: [BIZ] });
    t.after(() => b.close());
    const { tokens } = await b.login('cashier');
    for (let n = 0; n < 2; n++) {
      const r = await b.call('POST', 'pos/orders', { token: tokens.accessToken, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
      assert.equal(r.status, 200, JSON.stringify(r.body));
    }
    const found = await b.call('GET', `pos/orders?businessId=${BIZ}&clientOrderId=sale-1`, { token: tokens.accessToken });
    assert.equal(found.status, 200);
    assert.equal(found.body.data.length, row.orders);
    assert.equal(b.lines.filter((l) => l.startsWith('REQ POST /api/v1/pos/orders 200') && l.endsWith(' key=sale-1')).length, row.keyed);
  });
}
