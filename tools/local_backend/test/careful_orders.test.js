'use strict';
// One result per key, money on splits, status steps, and orders from outside the till, as a
// careful server takes them.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');
const { IdempotencyRecords } = require('../lib/idempotency');

const BIZ = 'biz-demo-001';

// A pending demo sale (3480 with its tax), split equally in two.
async function splitSale(b, token, change = () => {}) {
  const body = demoSale((s) => {
    s.clientOrderId = `split-${Math.random()}`;
    s.totals = demoTotals(3100, { discount: 100, paid: false });
    s.payment.status = 'pending';
    change(s);
  });
  const placed = await b.call('POST', 'pos/orders', { token, body, headers: { 'idempotency-key': body.clientOrderId } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  return placed.body.data;
}

test('100 parallel identical keyed payments give one result, and another caller\'s traffic evicts nothing', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const order = await splitSale(b, cashier);
  const split = await b.call('PUT', `pos/orders/${order.id}/splits`, { token: cashier, body: { businessId: BIZ, mode: 'equal', seatCount: 2 } });
  const part = split.body.data.splits[0];
  const pay = () => b.call('POST', `pos/orders/${order.id}/splits/${part.id}/pay`, {
    token: cashier, body: { businessId: BIZ, amount: 500, method: 'CASH' }, headers: { 'idempotency-key': 'pay-K' },
  });
  const replies = await Promise.all(Array.from({ length: 100 }, pay));
  assert.deepEqual([...new Set(replies.map((r) => r.status))], [200]);
  assert.equal(new Set(replies.map((r) => JSON.stringify(r.body))).size, 1, 'every reply is the one result');
  // Other callers' keyed writes by the thousand leave the cashier's kept reply alone.
  const customer = (await b.login('customer')).tokens.accessToken;
  for (let i = 0; i < 300; i++) {
    await b.call('POST', 'favourite-businesses/usr-customer-004/items', { token: customer, body: { id: BIZ }, headers: { 'idempotency-key': `fav-${i}` } });
  }
  const again = await pay();
  assert.equal(again.status, 200);
  assert.equal(again.headers.get('idempotent-replayed'), 'true');
  const read = await b.call('GET', `pos/orders/${order.id}`, { token: cashier });
  assert.equal(read.body.data.splits[0].paidAmount, 500, 'paid once');
  // The same key with another body is refused.
  const other = await b.call('POST', `pos/orders/${order.id}/splits/${part.id}/pay`, {
    token: cashier, body: { businessId: BIZ, amount: 600, method: 'CASH' }, headers: { 'idempotency-key': 'pay-K' },
  });
  assert.equal(other.status, 422);
  assert.equal(other.body.error.code, 'IDEMPOTENCY_METADATA_INVALID');
});

test('kept replies are one caller\'s own: a flood of another caller never drops them, and the state file keeps them', () => {
  let now = 0;
  const records = new IdempotencyRecords(() => now);
  const mine = records.begin('user:a', 'K', 'f1');
  records.finish(mine.slot, 200, { paid: 500 });
  for (let i = 0; i < 25000; i++) {
    const r = records.begin('user:b', `k${i}`, 'f');
    if (r.slot) records.finish(r.slot, 200, {});
  }
  assert.deepEqual(records.begin('user:a', 'K', 'f1').replay, { status: 200, body: { paid: 500 } });
  assert.deepEqual(records.begin('user:a', 'K', 'f2'), { conflict: 'MISMATCH' });
  assert.deepEqual(records.begin('user:b', 'one-more', 'f'), { conflict: 'FULL' }, 'the flooding caller is refused, nobody is evicted');
  now += 24 * 3600 * 1000 + 1;
  assert.ok(records.begin('user:a', 'K', 'f1').slot, 'expired after a day');

  // With a state file, a restart reads the kept replies back.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'idem-'));
  const store = { state: {}, stateFile: path.join(dir, 'state.json'), save() { fs.writeFileSync(this.stateFile, JSON.stringify(this.state)); } };
  const saved = new IdempotencyRecords(() => now, store);
  saved.finish(saved.begin('user:a', 'K', 'f1').slot, 200, { paid: 500 });
  const reread = { state: JSON.parse(fs.readFileSync(store.stateFile, 'utf8')), stateFile: null, save() {} };
  const restarted = new IdempotencyRecords(() => now, reread);
  assert.deepEqual(restarted.begin('user:a', 'K', 'f1').replay, { status: 200, body: { paid: 500 } });
  fs.rmSync(dir, { recursive: true });
});

test('no money is split or collected on a cancelled sale, and only by the business\'s methods and split right', async (t) => {
  const b = await startBackend({ openDays: [BIZ], testControls: true });
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cancelled = await splitSale(b, cashier, (s) => { s.status = 'cancelled'; });
  const open = await splitSale(b, cashier);
  const split = await b.call('PUT', `pos/orders/${open.id}/splits`, { token: cashier, body: { businessId: BIZ, mode: 'equal', seatCount: 2 } });
  const part = split.body.data.splits[0];
  await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId: 'POS_SPLIT_BILL', roles: ['SUPER_ADMIN'] } });
  const rows = [
    { name: 'a cancelled sale is split', token: owner, method: 'PUT', path: `pos/orders/${cancelled.id}/splits`, body: { mode: 'equal', seatCount: 2 }, status: 409, code: 'ORDER_CANCELLED' },
    { name: 'an unknown method', token: owner, method: 'POST', path: `pos/orders/${open.id}/splits/${part.id}/pay`, body: { amount: 100, method: 'SEASHELLS' }, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'the cashier without the split right', token: cashier, method: 'POST', path: `pos/orders/${open.id}/splits/${part.id}/pay`, body: { amount: 100, method: 'CASH' }, status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'the owner with it', token: owner, method: 'POST', path: `pos/orders/${open.id}/splits/${part.id}/pay`, body: { amount: 100, method: 'CREDIT_CARD' }, status: 200 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { token: row.token, body: { businessId: BIZ, ...row.body } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  const read = await b.call('GET', `pos/orders/${cancelled.id}`, { token: owner });
  assert.equal(read.body.data.splits, undefined);
  assert.equal(read.body.data.totals.paid, 0);
});

test('status steps follow the workflow: nothing leaves an ended order but a refund that was made, a repeat logs nothing', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const place = async (change = () => {}) => {
    const body = demoSale((s) => { s.clientOrderId = `wf-${Math.random()}`; change(s); });
    return (await b.call('POST', 'pos/orders', { token: owner, body, headers: { 'idempotency-key': body.clientOrderId } })).body.data;
  };
  const step = (id, workflowState, extra = {}) => b.call('PATCH', `pos/orders/${id}`, { token: owner, body: { businessId: BIZ, workflowState, ...extra } });
  const delivered = await place();
  assert.equal((await step(delivered.id, 'DELIVERED')).status, 200);
  const rejected = await place();
  assert.equal((await step(rejected.id, 'REJECTED_BY_ADMIN', { rejectionReasonCode: '002' })).status, 200);
  const cancelled = await place((s) => { s.status = 'cancelled'; s.payment.status = 'pending'; s.totals.paid = 0; });
  const working = await place();
  // Orders a cook, a packer and a rider handed back: the counter works each on.
  const handedBack = {};
  for (const [state, extra] of [['REJECTED_BY_PREPARING', {}], ['REJECTED_BY_PACKAGING', {}], ['REJECTED_BY_DELIVERY_PERSON', {}]]) {
    handedBack[state] = [];
    for (let i = 0; i < 2; i++) {
      const order = await place();
      assert.equal((await step(order.id, state, { rejectionReasonCode: '002', ...extra })).status, 200, state);
      handedBack[state].push(order.id);
    }
  }
  const rows = [
    { name: 'delivered back to pending', id: delivered.id, to: 'PENDING', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'rejected by the kitchen, prepared at the counter', id: handedBack.REJECTED_BY_PREPARING[0], to: 'PREPARING', status: 200 },
    { name: 'rejected by the kitchen, delivered', id: handedBack.REJECTED_BY_PREPARING[1], to: 'DELIVERED', status: 200 },
    { name: 'rejected by the packer, packed at the counter', id: handedBack.REJECTED_BY_PACKAGING[0], to: 'PACKAGING', status: 200 },
    { name: 'rejected by the packer, back to pending', id: handedBack.REJECTED_BY_PACKAGING[1], to: 'PENDING', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'rejected by the rider, taken out by the counter', id: handedBack.REJECTED_BY_DELIVERY_PERSON[0], to: 'HOME_DELIVERY', status: 200 },
    { name: 'rejected by the rider, delivered', id: handedBack.REJECTED_BY_DELIVERY_PERSON[1], to: 'DELIVERED', status: 200 },
    { name: 'rejected to delivered', id: rejected.id, to: 'DELIVERED', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'refunded without a refund', id: delivered.id, to: 'REFUNDED', status: 409, code: 'USE_REFUND_ENDPOINT' },
    { name: 'a cancelled sale delivered, paid by card', id: cancelled.id, to: 'DELIVERED', extra: { paymentMethod: 'CREDIT_CARD' }, status: 409, code: 'ORDER_CANCELLED' },
    { name: 'a working order back to pending', id: working.id, to: 'PENDING', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'a working order on', id: working.id, to: 'PREPARING', status: 200 },
    { name: 'the kitchen takes it back a stage', id: working.id, to: 'ACCEPTED', status: 200 },
  ];
  for (const row of rows) {
    const r = await step(row.id, row.to, row.extra);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  const logBefore = (await b.call('GET', `workflow/order-changes?businessId=${BIZ}`, { token: owner })).body.data.length;
  for (let i = 0; i < 50; i++) assert.equal((await step(working.id, 'ACCEPTED')).status, 200);
  const logAfter = (await b.call('GET', `workflow/order-changes?businessId=${BIZ}`, { token: owner })).body.data.length;
  assert.equal(logAfter, logBefore, '50 identical steps write nothing');
  const read = (await b.call('GET', `pos/orders/${cancelled.id}`, { token: owner })).body.data;
  assert.deepEqual([read.status, read.payment.method], ['cancelled', 'CASH']);
});

test('a customer\'s order keeps only what a customer may set, holds and lowers stock, and private codes stay the business\'s', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const orderOf = (qty, extra = {}, cart = {}) => ({
    businessId: BIZ,
    order: {
      deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH',
      shippingAddress: { latitude: '33.7210', longitude: '73.0560' },
      // The burger is taxed: 16 % of 650 in cash is 104.
      cart: { productsList: [{ id: 'prd-001', selectedQuantity: qty }], productsTotalAmount: 650 * qty, taxCalculatedAmount: 104 * qty, deliveryCharges: 150, discount: 0, cartGrandTotalAmount: 754 * qty + 150, ...cart },
      settlementAmount: 754 * qty + 150 - (cart.discount || 0),
      ...extra,
    },
  });
  const place = (body, key) => b.call('POST', 'storefront/orders', { token: customer, body, headers: { 'idempotency-key': key } });
  const forged = await place(orderOf(60, {
    preparingPersonInfo: { id: 'usr-kitchen-004' }, isPaid: true, paymentStatus: 'PAID', paidAmount: 39150,
    statusLogs: [{ orderStatus: 'ACCEPTED', userId: 'usr-owner-001' }], orderAssignmentPerson: ['usr-kitchen-004'], riderInfo: { id: 'x' },
  }), 'forged');
  assert.equal(forged.status, 200, JSON.stringify(forged.body));
  const kept = forged.body.data;
  for (const field of ['preparingPersonInfo', 'paymentStatus', 'paidAmount', 'orderAssignmentPerson', 'riderInfo']) assert.equal(kept[field], undefined, field);
  assert.equal(kept.isPaid, false);
  assert.deepEqual(kept.statusLogs.map((l) => [l.orderStatus, l.userId]), [['PENDING', 'usr-customer-004']]);
  assert.equal(b.store.state.products.find((p) => p.id === 'prd-001').stock, 40, 'the order lowered the stock');
  const second = await place(orderOf(60), 'second');
  assert.equal(second.status, 409, 'only 40 are left');
  assert.equal(second.body.error.code, 'CART_NOT_VALID');
  const long = await place(orderOf(1, { specialInstruction: 'x'.repeat(2001) }), 'long');
  assert.equal(long.status, 422);
  const staff = await place(orderOf(2, {}, { discountType: 'PROMO_CODE', promoCode: { code: 'STAFF50' }, discount: 650, cartGrandTotalAmount: 800 }), 'staff');
  assert.equal(staff.status, 422);
  assert.equal(staff.body.error.message, 'This voucher code does not exist');
});

test('a table guest\'s order gets the till\'s checks: stock, switched-off products, paid options, a closed business, bounds, a flood', async (t) => {
  const b = await startBackend({ openDays: [BIZ], testControls: true });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  let n = 0;
  const order = (lines) => {
    n += 1;
    return b.call('POST', 'public/table-qr/demo-table-t1/orders', { body: { lines }, headers: { 'idempotency-key': `guest-${n}` } });
  };
  const burger = (qty, extra = {}) => ({ productId: 'prd-001', qty, sellingPrice: 650, lineTotal: 650 * qty, ...extra });
  const meal = { meta: { chosenOptions: [{ groupId: 'og-001-meal', optionId: 'meal-fries', qty: 1 }] } };
  const rows = [
    { name: '10^12 burgers', lines: [burger(1e12)], status: 422 },
    { name: 'past a 2^53 total', lines: [burger(1.3e13), burger(1.3e13)], status: 422 },
    { name: 'more than the stock', lines: [burger(60), burger(41)], status: 409, code: 'CART_NOT_VALID' },
    { name: 'a paid option charged at the plain price', lines: [burger(1, meal)], status: 409, code: 'PRICE_CHANGED' },
    { name: 'a paid option charged in full', lines: [{ ...burger(1, meal), lineTotal: 1000 }], status: 200 },
  ];
  for (const row of rows) {
    const r = await order(row.lines);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  const taken = b.store.state.onlineOrders.at(-1);
  assert.equal(taken.settlementAmount, 1000);
  assert.deepEqual(taken.cart.productsList[0].selectedOptionGroups.map((g) => g.options[0].id), ['meal-fries']);
  assert.equal(b.store.state.products.find((p) => p.id === 'prd-001').stock, 99);
  const product = b.store.state.products.find((p) => p.id === 'prd-002');
  b.store.replaceRecord('products', product, { ...product, isCurrentlyAvailable: false });
  assert.equal((await order([{ productId: 'prd-002', qty: 1, sellingPrice: product.sellingPrice, lineTotal: product.sellingPrice }])).status, 409);
  for (const patch of [{ isTemporarilyClosed: true }, { status: '02' }]) {
    assert.equal((await b.call('PATCH', `businesses/${BIZ}`, { token: owner, body: patch })).status, 200);
    const closed = await order([burger(1)]);
    assert.equal(closed.status, 409, JSON.stringify(patch));
    await b.call('PATCH', `businesses/${BIZ}`, { token: owner, body: { isTemporarilyClosed: false, status: '01' } });
  }
  const flood = await Promise.all(Array.from({ length: 200 }, () => order([burger(0 + 1)])));
  const accepted = flood.filter((r) => r.status === 200).length;
  assert.ok(accepted < 200 && accepted <= 30, `${accepted} of 200 anonymous orders taken`);
  assert.ok(flood.some((r) => r.status === 429 && r.body.error.code === 'TABLE_QR_RATE_LIMIT_EXCEEDED'));
});
