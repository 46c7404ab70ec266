'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// Two till sales of the demo business, one rung up by the cashier and one by the owner at another
// till; both delivered.
async function twoTillSales(t) {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const token = async (who) => (await b.login(who)).tokens.accessToken;
  const cashier = await token('cashier');
  const owner = await token('owner');
  const ids = {};
  for (const [who, t] of [['cashier', cashier], ['owner', owner]]) {
    const placed = await b.call('POST', 'pos/orders', { token: t, body: demoSale((o) => { o.clientOrderId = `sale-${who}`; }), headers: { 'idempotency-key': `sale-${who}` } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    ids[who] = placed.body.data.id;
    const done = await b.call('PATCH', `pos/orders/${encodeURIComponent(ids[who])}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH' } } });
    assert.equal(done.status, 200, JSON.stringify(done.body));
  }
  const list = (t, scope) =>
    b.call('GET', `pos/orders?businessId=${BIZ}&status=completed,refunded${scope ? `&scope=${scope}` : ''}`, { token: t });
  return { b, token, cashier, owner, ids, list };
}

test('the refund listing holds every sale of the business for whoever may refund; other listings keep the role scope', async (t) => {
  const s = await twoTillSales(t);
  const rows = [
    // who, scope, sales expected
    ['cashier', '', ['cashier']],
    ['cashier', 'refund', ['cashier', 'owner']],
    ['owner', '', ['cashier', 'owner']],
    ['owner', 'refund', ['cashier', 'owner']],
  ];
  for (const [who, scope, expected] of rows) {
    const r = await s.list(who === 'cashier' ? s.cashier : s.owner, scope);
    assert.equal(r.status, 200, JSON.stringify(r.body));
    const got = r.body.data.map((o) => o.id).sort();
    assert.deepEqual(got, expected.map((w) => s.ids[w]).sort(), `${who} scope=${scope}`);
  }
});

test('the refund listing is refused to whoever is not on the business staff, with none of its sales', async (t) => {
  const s = await twoTillSales(t);
  for (const who of ['customer', 'other']) {
    const r = await s.list(await s.token(who), 'refund');
    assert.equal(r.status, 403, `${who}: ${JSON.stringify(r.body)}`);
    assert.ok(!JSON.stringify(r.body).includes(s.ids.owner), who);
  }
});

test('the refund listing of sales finds by order number: as written, six-digit padded or with "#"; a blank search finds all', async (t) => {
  const s = await twoTillSales(t);
  const numberOf = {};
  for (const who of ['cashier', 'owner']) numberOf[who] = s.b.store.state.posOrders.find((o) => o.id === s.ids[who]).orderNo;
  assert.notEqual(numberOf.cashier, numberOf.owner);
  const padded = (n) => String(n).padStart(6, '0');
  const rows = [
    // search, sales expected
    [String(numberOf.owner), ['owner']],
    [padded(numberOf.cashier), ['cashier']],
    [` #${padded(numberOf.owner)} `, ['owner']],
    ['   ', ['cashier', 'owner']],
    ['987654', []],
  ];
  for (const [search, expected] of rows) {
    const r = await s.b.call('GET', `pos/orders?businessId=${BIZ}&status=completed,refunded&scope=refund&search=${encodeURIComponent(search)}`, { token: s.owner });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.deepEqual(r.body.data.map((o) => o.id).sort(), expected.map((w) => s.ids[w]).sort(), `search "${search}"`);
  }
});
