'use strict';
// The money of a till order's status steps: the payment step of a delivery changes the payment
// method, and the tax with it where the business taxes the methods differently, and nothing else;
// a step whose totals disagree with the order's is refused with the field named.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const line = (productId, name, qty, price) => ({ productId, variantKey: '', name, qty, sellingPrice: price, lineTotal: qty * price, meta: {} });

// 1,000 of sweets: two Gulab Jamun and a brownie.
const SWEETS = [line('prd-027', 'Gulab Jamun', 2, 300), line('prd-029', 'Brownie with Ice Cream', 1, 400)];
// 4,030 of grill and drinks: at the till every line is taxed, the tea (430) too.
const GRILL = [line('prd-019', 'Malai Boti', 1, 1600), line('prd-018', 'Chicken Tikka', 1, 1550), line('prd-030', 'Kulfi', 1, 450),
  line('prd-026', 'Doodh Patti Chai', 1, 430)];

// The demo restaurant's tax: 16 % in cash, 5 % by card, of the items after the discount, half up.
const taxOf = (base, method) => Math.floor((base * (method === 'CASH' ? 16 : 5) + 50) / 100);
function totalsOf(items, discount, method, { tax = taxOf(items - discount, method) } = {}) {
  const total = items - discount + tax;
  return { items, discount, tax, serviceCharge: 0, total, paid: total, change: 0 };
}

test('the delivered step changes the payment method and its tax only, and refuses totals that are not the order\'s', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  let placed = 0;
  async function place(lines, method, discount = 0, paymentStatus = 'paid', tax = undefined) {
    const items = lines.reduce((s, l) => s + l.lineTotal, 0);
    const key = `step-${++placed}`;
    const totals = totalsOf(items, discount, method, tax === undefined ? {} : { tax });
    if (paymentStatus === 'pending') totals.paid = 0;
    const body = {
      businessId: BIZ, channel: 'pos', status: 'confirmed', lines, totals,
      payment: { method, status: paymentStatus, txnRef: '' }, customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
      source: { device: 'linux', terminalId: '', appVersion: '0.1.0' }, notes: '', workflowState: 'ACCEPTED',
      placedAt: new Date(b.clock.now).toISOString(), clientOrderId: key,
      ...(discount ? { cartDiscountType: 'FIXED' } : {}),
    };
    const r = await b.call('POST', 'pos/orders', { token: owner, body, headers: { 'idempotency-key': key } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  }
  const stored = (id) => structuredClone(b.store.state.posOrders.find((o) => o.id === id));

  // The order as placed: 1,050 = 1,000 + 50 tax by card; 4,030 − 403 fixed in cash: 16 % of 3,627
  // is 580.32, so 580 (5 % by card is 181.35, so 181).
  const card = totalsOf(1000, 0, 'CREDIT_CARD');
  const grill = totalsOf(4030, 403, 'CASH');
  assert.deepEqual([grill.tax, card.total, grill.total], [580, 1050, 4207]);
  const rows = [
    { name: '1,050 delivered by card with its own totals', lines: SWEETS, method: 'CREDIT_CARD', step: 'DELIVERED', pay: 'CREDIT_CARD', totals: card, status: 200, after: card },
    { name: '1,050 delivered with the tax lost (1,000)', lines: SWEETS, method: 'CREDIT_CARD', step: 'DELIVERED', pay: 'CREDIT_CARD', totals: { ...card, tax: 0, total: 1000, paid: 1000 }, status: 422, fields: ['totals.tax'] },
    { name: '1,050 paid in cash instead: taxed at 16 %', lines: SWEETS, method: 'CREDIT_CARD', step: 'DELIVERED', pay: 'CASH', totals: totalsOf(1000, 0, 'CASH'), status: 200, after: { ...card, tax: 160, total: 1160, paid: 1160 } },
    { name: '1,050 paid in cash, the card\'s tax kept', lines: SWEETS, method: 'CREDIT_CARD', step: 'DELIVERED', pay: 'CASH', totals: card, status: 422, fields: ['totals.tax'] },
    { name: '1,050 paid in cash, no totals sent: the server taxes it', lines: SWEETS, method: 'CREDIT_CARD', step: 'DELIVERED', pay: 'CASH', status: 200, after: { ...card, tax: 160, total: 1160, paid: 1160 } },
    { name: '1,050 with a total that is not its parts', lines: SWEETS, method: 'CREDIT_CARD', step: 'DELIVERED', pay: 'CREDIT_CARD', totals: { ...card, total: 1000 }, status: 422, fields: ['totals.total'] },
    { name: '4,030 − 403 taken to preparation with its totals', lines: GRILL, method: 'CASH', discount: 403, step: 'PREPARING', totals: grill, status: 200, after: grill },
    { name: '4,030 − 403 delivered with the discount and tax lost', lines: GRILL, method: 'CASH', discount: 403, step: 'DELIVERED', pay: 'CASH', totals: { items: 4030, discount: 0, tax: 0, serviceCharge: 0, total: 4030, paid: 4030, change: 0 }, status: 422, fields: ['totals.discount', 'totals.tax'] },
    { name: '4,030 − 403 delivered by card: 5 % of 3,627, the discount kept', lines: GRILL, method: 'CASH', discount: 403, step: 'DELIVERED', pay: 'CREDIT_CARD', totals: totalsOf(4030, 403, 'CREDIT_CARD'), status: 200, after: { ...grill, tax: 181, total: 3808, paid: 3808 } },
    { name: '4,030 − 403 delivered by card, taxed as if the tea were not (5 % of 3,240)', lines: GRILL, method: 'CASH', discount: 403, step: 'DELIVERED', pay: 'CREDIT_CARD', totals: totalsOf(4030, 403, 'CREDIT_CARD', { tax: 162 }), status: 422, fields: ['totals.tax'] },
    { name: '4,030 − 403 with other items', lines: GRILL, method: 'CASH', discount: 403, step: 'PREPARING', totals: { ...grill, items: 4000 }, status: 422, fields: ['totals.items'] },
    { name: '4,030 − 403 with a service charge added', lines: GRILL, method: 'CASH', discount: 403, step: 'DELIVERED', pay: 'CASH', totals: { ...grill, serviceCharge: 100, total: grill.total + 100 }, status: 422, fields: ['totals.serviceCharge', 'totals.total'] },
  ];
  for (const row of rows) {
    const order = await place(row.lines, row.method, row.discount, 'paid');
    const before = stored(order.id);
    const body = { businessId: BIZ, workflowState: row.step, ...(row.pay ? { payment: { method: row.pay, status: 'paid' } } : {}), ...(row.totals ? { totals: row.totals } : {}) };
    const r = await b.call('PATCH', `pos/orders/${order.id}`, { token: owner, body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    const now = stored(order.id);
    if (row.fields) {
      assert.deepEqual(Object.keys(r.body.error.details.fieldErrors).sort(), row.fields, row.name);
      assert.deepEqual(now, before, `${row.name}: nothing changed`);
      continue;
    }
    assert.deepEqual(now.totals, row.after, row.name);
    assert.deepEqual(r.body.data.totals, row.after, `${row.name}: the reply`);
    // Lines, discount and everything but the step, the method and its money are as placed.
    assert.deepEqual(now.lines, before.lines, `${row.name}: lines`);
    assert.deepEqual(now.discount, before.discount, `${row.name}: discount`);
    assert.equal(now.cartDiscountType, row.discount ? 'FIXED' : undefined, `${row.name}: the discount as the till reads it back`);
    assert.equal(now.payment.method, row.pay || row.method, row.name);
    assert.equal(now.workflowState, row.step, row.name);
  }

  // A split bill keeps the method its parts were priced for.
  const split = await place(SWEETS, 'CREDIT_CARD', 0, 'pending');
  const parts = await b.call('PUT', `pos/orders/${split.id}/splits`, { token: owner, body: { businessId: BIZ, mode: 'equal', seatCount: 2 } });
  assert.equal(parts.status, 200, JSON.stringify(parts.body));
  const beforeSplit = stored(split.id);
  const splitCash = await b.call('PATCH', `pos/orders/${split.id}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH', status: 'paid' }, totals: { ...totalsOf(1000, 0, 'CASH'), paid: 0 } } });
  assert.equal(splitCash.status, 409, JSON.stringify(splitCash.body));
  assert.equal(splitCash.body.error.code, 'POS_SPLIT_BILL_TOTAL_MISMATCH');
  assert.deepEqual(stored(split.id), beforeSplit);

  // Where the business taxes card and cash alike, the method changes and the money does not.
  const sameRates = await place(SWEETS, 'CASH');
  const business = b.store.state.businesses.find((x) => x.id === BIZ);
  b.store.replaceRecord('businesses', business, { ...business, taxOnCardOrBankTransfer: 16 });
  const cash = totalsOf(1000, 0, 'CASH');
  const retaxed = await b.call('PATCH', `pos/orders/${sameRates.id}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CREDIT_CARD', status: 'paid' }, totals: cash } });
  assert.equal(retaxed.status, 200, JSON.stringify(retaxed.body));
  assert.deepEqual(stored(sameRates.id).totals, cash);
  assert.equal(stored(sameRates.id).payment.method, 'CREDIT_CARD');
  // The change log names the new tax where there was one.
  const log = b.store.state.orderChangeLog.filter((c) => c.to === 'DELIVERED' && c.retaxed).map((c) => c.retaxed);
  assert.deepEqual(log, [
    { taxFrom: 50, taxTo: 160, totalFrom: 1050, totalTo: 1160 },
    { taxFrom: 50, taxTo: 160, totalFrom: 1050, totalTo: 1160 },
    { taxFrom: 580, taxTo: 181, totalFrom: 4207, totalTo: 3808 },
  ]);
});
