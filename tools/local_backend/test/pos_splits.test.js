'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');
const { spread } = require('../lib/pos_splits');

const BIZ = 'biz-demo-001';

// The demo sale (3000: the business is set to apply no tax here) with nothing paid yet, to be split.
function pendingSale(key, change = () => {}) {
  return demoSale((body) => {
    Object.assign(body.totals, { tax: 0, total: 3000 });
    body.totals.paid = 0;
    body.payment.status = 'pending';
    body.splitMode = 'equal';
    body.clientOrderId = key;
    delete body.source;
    delete body.notes;
    delete body.placedAt;
    change(body);
  });
}

// A back end whose demo business applies no tax, so a split shares out round figures.
async function untaxedBackend() {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  const business = b.store.businessById(BIZ);
  b.store.replaceRecord('businesses', business, { ...business, izTaxAppliedOnProducts: false });
  return b;
}

async function placedSale(change) {
  const b = await untaxedBackend();
  const token = (await b.login('cashier')).tokens.accessToken;
  const placed = await b.call('POST', 'pos/orders', { token, body: pendingSale('split-sale', change), headers: { 'idempotency-key': 'split-sale' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const configure = (body, as = token, orderId = id) =>
    b.call('PUT', `pos/orders/${encodeURIComponent(orderId)}/splits`, { token: as, body: { businessId: BIZ, ...body } });
  const pay = (splitId, amount, { as = token, key, method = 'CASH' } = {}) =>
    b.call('POST', `pos/orders/${encodeURIComponent(id)}/splits/${encodeURIComponent(splitId)}/pay`, {
      token: as,
      body: { businessId: BIZ, amount, method },
      headers: key ? { 'idempotency-key': key } : {},
    });
  return { b, token, id, configure, pay };
}

const sum = (list, key) => list.reduce((s, p) => s + p[key], 0);

test('spread shares out whole units exactly, the left-over units going to the last shares', () => {
  for (let amount = 0; amount <= 400; amount++) {
    for (let n = 2; n <= 20; n++) {
      const shares = spread(amount, Array(n).fill(1));
      assert.equal(shares.reduce((a, s) => a + s, 0), amount);
      assert.ok(shares.every((s) => s >= 0 && Number.isInteger(s)));
      assert.ok(Math.max(...shares) - Math.min(...shares) <= 1);
    }
  }
  assert.deepEqual(spread(1000, [1, 1, 1]), [333, 333, 334]);
  assert.deepEqual(spread(10, [1, 0, 3]), [2, 0, 8]);
});

test('an equal split divides the order total, and each part is paid once, never beyond what it owes', async (t) => {
  const { b, token, id, configure, pay } = await placedSale();
  t.after(() => b.close());

  const split = await configure({ mode: 'equal', seatCount: 7 });
  assert.equal(split.status, 200, JSON.stringify(split.body));
  const parts = split.body.data.splits;
  assert.equal(split.body.data.splitMode, 'equal');
  assert.deepEqual(parts.map((p) => p.label), ['Guest 1', 'Guest 2', 'Guest 3', 'Guest 4', 'Guest 5', 'Guest 6', 'Guest 7']);
  assert.deepEqual(parts.map((p) => p.allocatedTotal), [428, 428, 428, 429, 429, 429, 429]);
  assert.equal(sum(parts, 'allocatedSubtotal'), 3100);
  assert.equal(sum(parts, 'allocatedDiscount'), 100);
  assert.ok(parts.every((p) => p.status === 'open' && p.paidAmount === 0));

  const over = await pay(parts[0].id, 429);
  assert.equal(over.status, 409);
  assert.equal(over.body.error.code, 'SPLIT_OVERPAYMENT');

  const first = await pay(parts[0].id, 428);
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.equal(first.body.data.allPaid, false);
  assert.equal(first.body.data.split.status, 'paid');

  const twice = await pay(parts[0].id, 428);
  assert.equal(twice.status, 409);
  assert.equal(twice.body.error.code, 'SPLIT_ALREADY_PAID');

  const again = await configure({ mode: 'equal', seatCount: 2 });
  assert.equal(again.status, 409, 'money collected on a split keeps its parts');
  assert.equal(again.body.error.code, 'SPLIT_ALREADY_PAID');

  let last;
  for (const part of parts.slice(1)) last = await pay(part.id, part.allocatedTotal);
  assert.equal(last.body.data.allPaid, true);
  const read = await b.call('GET', `pos/orders/${id}`, { token });
  assert.equal(read.status, 200);
  assert.equal(read.body.data.payment.status, 'paid');
  assert.equal(read.body.data.totals.paid, 3000);
  assert.equal(read.body.data.fingerprint, undefined);
  assert.equal(sum(read.body.data.splits, 'paidAmount'), 3000);
});

test('a payment resent under its Idempotency-Key is taken once', async (t) => {
  const { b, configure, pay } = await placedSale();
  t.after(() => b.close());
  const parts = (await configure({ mode: 'equal', seatCount: 2 })).body.data.splits;
  const once = await pay(parts[0].id, 500, { key: 'pay-1' });
  const resent = await pay(parts[0].id, 500, { key: 'pay-1' });
  assert.equal(once.status, 200, JSON.stringify(once.body));
  assert.deepEqual(resent.body, once.body);
  const order = b.store.state.posOrders[0];
  assert.equal(order.splits[0].paidAmount, 500);
  assert.equal(order.splits[0].payments.length, 1);
  assert.equal(order.splits[0].status, 'open', '500 of 1500 leaves the part open');
});

test('a split by amount is taken only when its amounts add up to the order total', async (t) => {
  const { b, configure } = await placedSale();
  t.after(() => b.close());
  const rows = [
    { name: 'short by 0.04', amounts: [1500, 1499.96], status: 422 },
    { name: 'a negative share', amounts: [3100, -100], status: 422 },
    { name: 'fewer amounts than guests', amounts: [3000], status: 422 },
    { name: 'not numbers', amounts: ['1500', '1500'], status: 422 },
    { name: 'exact, with a guest paying nothing', amounts: [3000, 0], status: 200, totals: [3000, 0] },
    { name: 'exact in hundredths', amounts: [1000.5, 1999.5], status: 200, totals: [1000.5, 1999.5] },
  ];
  for (const row of rows) {
    const r = await configure({ mode: 'by_amount', seatCount: 2, amounts: row.amounts });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.totals) assert.deepEqual(r.body.data.splits.map((p) => p.allocatedTotal), row.totals, row.name);
  }
});

test('a split by item shares every line out exactly and prices each part from its lines', async (t) => {
  const { b, configure } = await placedSale();
  t.after(() => b.close());
  const guest = (seatIndex, items) => ({ label: `Guest ${seatIndex}`, seatIndex, items });
  const rows = [
    { name: 'a burger left over', assignments: [guest(1, [{ lineIndex: 0, qty: 1 }]), guest(3, [{ lineIndex: 1, qty: 1 }])], status: 422 },
    { name: 'a line that is not there', assignments: [guest(1, [{ lineIndex: 0, qty: 2 }]), guest(2, [{ lineIndex: 2, qty: 1 }])], status: 422 },
    { name: 'a guest twice', assignments: [guest(1, [{ lineIndex: 0, qty: 2 }]), guest(1, [{ lineIndex: 1, qty: 1 }])], status: 422 },
    {
      name: 'a pizza halved, guests 1 and 3',
      assignments: [guest(1, [{ lineIndex: 0, qty: 2 }, { lineIndex: 1, qty: 0.5 }]), guest(3, [{ lineIndex: 1, qty: 0.5 }])],
      status: 200,
      labels: ['Guest 1', 'Guest 3'],
      subtotals: [2200, 900],
    },
  ];
  for (const row of rows) {
    const r = await configure({ mode: 'by_item', seatCount: row.assignments.length, assignments: row.assignments });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) continue;
    const parts = r.body.data.splits;
    assert.deepEqual(parts.map((p) => p.label), row.labels);
    assert.deepEqual(parts.map((p) => p.allocatedSubtotal), row.subtotals);
    assert.equal(sum(parts, 'allocatedTotal'), 3000);
    assert.deepEqual(parts[1].lineAllocations, [{ lineIndex: 1, qty: 0.5, amount: 900 }]);
  }
});

test('only a seller of the order\'s business reaches its split, and only an unpaid order is split', async (t) => {
  const { b, id, configure, pay } = await placedSale();
  t.after(() => b.close());
  const outsider = (await b.login('other')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const parts = (await configure({ mode: 'equal', seatCount: 2 })).body.data.splits;

  const rows = [
    { name: 'an outsider splits', call: () => configure({ mode: 'equal', seatCount: 3 }, outsider), status: 403 },
    { name: 'an outsider pays', call: () => pay(parts[0].id, 1500, { as: outsider }), status: 403 },
    { name: 'an outsider reads', call: () => b.call('GET', `pos/orders/${id}`, { token: outsider }), status: 404 },
    {
      name: 'the order named under another business of the caller',
      call: () => b.call('PUT', `pos/orders/${id}/splits`, { token: owner, body: { businessId: 'biz-demo-002', mode: 'equal', seatCount: 2 } }),
      status: 404,
    },
    { name: 'an unknown part', call: () => pay('split-none', 1), status: 404 },
    { name: 'a mode nobody knows', call: () => configure({ mode: 'random', seatCount: 2 }), status: 422 },
    { name: 'one guest', call: () => configure({ mode: 'equal', seatCount: 1 }), status: 422 },
    { name: '21 guests', call: () => configure({ mode: 'equal', seatCount: 21 }), status: 422 },
    { name: 'no method', call: () => pay(parts[0].id, 1500, { method: ' ' }), status: 422 },
    { name: 'nothing paid while money is owed', call: () => pay(parts[0].id, 0), status: 422 },
  ];
  for (const row of rows) {
    const r = await row.call();
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.ok(b.store.state.posOrders[0].splits.every((p) => p.paidAmount === 0), 'no refused call collected anything');

  const paidSale = await b.call('POST', 'pos/orders', {
    token: owner,
    body: pendingSale('paid-sale', (s) => {
      s.payment.status = 'paid';
      s.totals.paid = 3000;
    }),
    headers: { 'idempotency-key': 'paid-sale' },
  });
  assert.equal(paidSale.status, 200, JSON.stringify(paidSale.body));
  const refused = await configure({ mode: 'equal', seatCount: 2 }, owner, paidSale.body.data.id);
  assert.equal(refused.status, 409);
  assert.equal(refused.body.error.code, 'ORDER_NOT_PENDING');
});
