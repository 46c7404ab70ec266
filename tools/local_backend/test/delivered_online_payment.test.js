'use strict';
// An online order paid another way at the door: its delivered document lands on the order itself,
// taxed by the storefront's rule from what the server charged tax on, and the day's money counts
// it by that method at that total.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoOnlineOrder } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// The demo online order: 3,670 of dishes (two burgers with fries, a tikka roll), all of it taxed
// with the options, 150 for the delivery. In cash 16 % of 3,670 is 587.2, cut to 587; by card
// 5 % of 3,670 is 183.5, cut to 183. The till's rule rounds the half up instead: 184. Taxing the
// selling prices alone (2 × 650 + 1,550 = 2,850) by card would give 142.5, cut to 142.
const CASH = { tax: 587, total: 4407 };
const CARD = { tax: 183, total: 4003 };
const TILL_CARD = { tax: 184, total: 4004 };
const SELLING_PRICES_CARD = { tax: 142, total: 3962 };

// A voucher of 10 % limited to the tikka (1,670 with its roll): 167 off. The voucher leaves the
// tax whole, so the tax is the same as without it; the totals are 3,670 + tax + 150 − 167:
// in cash 3,670 + 587 + 150 − 167 = 4,240, by card 3,670 + 183 + 150 − 167 = 3,836.
const TIKKA10 = {
  id: 'promo-tikka-10', code: 'TIKKA10', businessId: BIZ, discount: 10, discountTypeCode: '02', izPromoAppliedOnProducts: true,
  promoProducts: [{ id: 'prd-018' }], startedDate: '2026-01-01T00:00:00.000Z', endDate: '2027-12-31T23:59:59.000Z', minOrderAmount: -1,
  isPublic: true,
};
const VOUCHER_CASH = { tax: 587, total: 4240 };
const VOUCHER_CARD = { tax: 183, total: 3836 };

// A back end with the demo order placed by the customer through the storefront and, unless
// `deliver` is false, marked delivered by the owner; `voucher` places it with TIKKA10.
async function placedOnlineOrder(options = {}) {
  const b = await startBackend({ openDays: [BIZ] });
  try {
    return await placeOn(b, options);
  } catch (err) {
    b.close();
    throw err;
  }
}

async function placeOn(b, { deliver = true, voucher = false }) {
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const body = demoOnlineOrder(BIZ);
  if (voucher) {
    b.store.state.promoCodes = [...(b.store.state.promoCodes || []), TIKKA10];
    Object.assign(body.order.cart, {
      discountType: 'PROMO_CODE', promoCode: { code: 'TIKKA10' }, discount: 167, taxCalculatedAmount: VOUCHER_CASH.tax,
      cartGrandTotalAmount: VOUCHER_CASH.total,
    });
    body.order.settlementAmount = VOUCHER_CASH.total;
  }
  const placed = await b.call('POST', 'storefront/orders', { token: customer, body, headers: { 'idempotency-key': 'door-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  let doc = placed.body.data;
  if (deliver) {
    const delivered = await b.call('PUT', `workflow/orders/${encodeURIComponent(id)}/status`, { token: owner, body: { businessId: BIZ, newStatus: 'DELIVERED' } });
    assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
    doc = delivered.body.data.Order;
  }
  const order = () => b.store.state.onlineOrders.find((o) => o.id === id);
  // The order's two documents as the delivered step sends them, `change` applied to a copy of it.
  const write = (change) => {
    const data = structuredClone(doc);
    change(data);
    return b.call('POST', 'batch', {
      token: owner, root: true,
      body: { operations: [
        { type: 'set', collection: `businesses/${BIZ}/orders`, documentId: id, data },
        { type: 'set', collection: `receivers/${data.receiverInfo.id}/orders`, documentId: id, data },
      ] },
    });
  };
  // What a write could have touched, to tell that a refused one touched nothing.
  const written = () => JSON.stringify([order(), b.store.state.legacyOrders || {}, (b.store.state.changeLog || {})[BIZ] || []]);
  return { b, id, owner, order, write, written };
}

const paid = (method, { tax, total }) => (d) => {
  d.paymentMethod = method;
  d.cart.taxCalculatedAmount = tax;
  d.cart.cartGrandTotalAmount = total;
};

// The figures of the open day as its close works them out.
async function closedDay(b, owner) {
  const active = await b.call('GET', `business-days/active?businessId=${BIZ}`, { token: owner });
  assert.equal(active.status, 200, JSON.stringify(active.body));
  const closed = await b.call('POST', `business-days/${active.body.data.id}/close`, { token: owner, body: { actualClosingBalance: 0 } });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));
  return closed.body.data.summary;
}

test('the delivered document of an online order is taken only with the storefront\'s money for its method', async () => {
  const rows = [
    { name: 'card at the storefront\'s tax', change: paid('CREDIT_CARD', CARD), status: 200, method: 'CREDIT_CARD', money: CARD, day: { cardSales: CARD.total, cashSales: 0, totalTax: CARD.tax } },
    { name: 'bank transfer at the card rate', change: paid('BANK_TRANSFER', CARD), status: 200, method: 'BANK_TRANSFER', money: CARD, day: { bankTransferSales: CARD.total, cashSales: 0, totalTax: CARD.tax } },
    { name: 'cash as placed keeps its money', change: paid('CASH', CASH), status: 200, method: 'CASH', money: CASH, day: { cashSales: CASH.total, cardSales: 0, totalTax: CASH.tax } },
    { name: 'card at the till\'s tax', change: paid('CREDIT_CARD', TILL_CARD), status: 422, errors: { 'cart.taxCalculatedAmount': `must be ${CARD.tax}`, 'cart.cartGrandTotalAmount': `must be ${CARD.total}` } },
    { name: 'card on the selling prices alone', change: paid('CREDIT_CARD', SELLING_PRICES_CARD), status: 422, errors: { 'cart.taxCalculatedAmount': `must be ${CARD.tax}`, 'cart.cartGrandTotalAmount': `must be ${CARD.total}` } },
    { name: 'card keeping the cash money', change: paid('CREDIT_CARD', CASH), status: 422, errors: { 'cart.taxCalculatedAmount': `must be ${CARD.tax}`, 'cart.cartGrandTotalAmount': `must be ${CARD.total}` } },
    { name: 'card with the right tax and a wrong total', change: paid('CREDIT_CARD', { tax: CARD.tax, total: CARD.total + 1 }), status: 422, errors: { 'cart.cartGrandTotalAmount': `must be ${CARD.total}` } },
    { name: 'cash with another tax', change: paid('CASH', { tax: 586, total: 4406 }), status: 422, errors: { 'cart.taxCalculatedAmount': `must be ${CASH.tax}`, 'cart.cartGrandTotalAmount': `must be ${CASH.total}` } },
    {
      name: 'a smaller products total', status: 422, errors: { 'cart.productsTotalAmount': 'must be 3670' },
      change: (d) => { paid('CREDIT_CARD', { tax: 183, total: 3483 })(d); d.cart.productsTotalAmount = 3150; },
    },
    { name: 'a discount of its own', status: 422, errors: { 'cart.discount': 'must be 0' }, change: (d) => { paid('CREDIT_CARD', { tax: 183, total: 3903 })(d); d.cart.discount = 100; } },
    { name: 'no delivery charge', status: 422, errors: { 'cart.deliveryCharges': 'must be 150' }, change: (d) => { paid('CREDIT_CARD', { tax: 183, total: 3853 })(d); d.cart.deliveryCharges = 0; } },
    { name: 'an unknown method', change: paid('CHEQUE', CARD), status: 422, errors: { paymentMethod: 'must be CASH, CREDIT_CARD or BANK_TRANSFER' } },
    { name: 'before the order was delivered', deliver: false, change: paid('CREDIT_CARD', CARD), status: 409 },
  ];
  for (const row of rows) {
    const s = await placedOnlineOrder({ deliver: row.deliver !== false });
    try {
      const before = s.order();
      const untouched = s.written();
      const r = await s.write(row.change);
      assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
      if (row.status !== 200) {
        if (row.errors) assert.deepEqual(r.body.error.details.fieldErrors, row.errors, row.name);
        assert.equal(s.written(), untouched, `${row.name}: a refused write changed something`);
        continue;
      }
      const after = s.order();
      assert.equal(after.paymentMethod, row.method, row.name);
      assert.deepEqual([after.cart.taxCalculatedAmount, after.cart.cartGrandTotalAmount, after.settlementAmount], [row.money.tax, row.money.total, row.money.total], row.name);
      // The rest of the order stays as the server had it.
      assert.deepEqual(after.cart.productsList, before.cart.productsList, row.name);
      assert.deepEqual(after.chargedLines, before.chargedLines, row.name);
      assert.deepEqual(after.statusLogs, before.statusLogs, row.name);
      const read = await s.b.call('GET', `workflow/orders/${encodeURIComponent(s.id)}`, { token: s.owner });
      assert.equal(read.status, 200, JSON.stringify(read.body));
      assert.equal(read.body.data.Order.paymentMethod, row.method, `${row.name}: the order detail`);
      const day = await closedDay(s.b, s.owner);
      for (const [k, v] of Object.entries(row.day)) assert.equal(day[k], v, `${row.name}: the day's ${k}`);
    } finally {
      s.b.close();
    }
  }
});

test('a voucher limited to products keeps its discount and leaves the tax whole under each method', async () => {
  const s = await placedOnlineOrder({ voucher: true });
  try {
    assert.deepEqual([s.order().cart.discount, s.order().cart.taxCalculatedAmount], [167, VOUCHER_CASH.tax]);
    const steps = [
      // The 167 taken off the tikka's taxed line first: 5 % of 3,670 − 167 = 3,503 is 175.15,
      // cut to 175; 3,670 + 175 + 150 − 167 = 3,828.
      { change: paid('CREDIT_CARD', { tax: 175, total: 3828 }), status: 422, errors: { 'cart.taxCalculatedAmount': `must be ${VOUCHER_CARD.tax}`, 'cart.cartGrandTotalAmount': `must be ${VOUCHER_CARD.total}` } },
      // The voucher forgotten: 3,670 + 183 + 150 = 4,003.
      { change: paid('CREDIT_CARD', CARD), status: 422, errors: { 'cart.cartGrandTotalAmount': `must be ${VOUCHER_CARD.total}` } },
      { change: paid('CREDIT_CARD', VOUCHER_CARD), status: 200, money: VOUCHER_CARD },
      // Back to cash, checked against the order as it now is: the cash money it was placed with.
      { change: paid('CASH', VOUCHER_CARD), status: 422 },
      // The cash tax on the discounted base: 16 % of 3,503 is 560.48, cut to 560; 3,670 + 560 + 150 − 167 = 4,213.
      { change: paid('CASH', { tax: 560, total: 4213 }), status: 422, errors: { 'cart.taxCalculatedAmount': `must be ${VOUCHER_CASH.tax}`, 'cart.cartGrandTotalAmount': `must be ${VOUCHER_CASH.total}` } },
      { change: paid('CASH', VOUCHER_CASH), status: 200, money: VOUCHER_CASH },
    ];
    for (const [i, step] of steps.entries()) {
      const r = await s.write(step.change);
      assert.equal(r.status, step.status, `step ${i}: ${JSON.stringify(r.body)}`);
      if (step.errors) assert.deepEqual(r.body.error.details.fieldErrors, step.errors, `step ${i}`);
      if (step.money) assert.deepEqual([s.order().cart.taxCalculatedAmount, s.order().settlementAmount], [step.money.tax, step.money.total], `step ${i}`);
    }
    assert.equal(s.order().cart.discount, 167);
  } finally {
    s.b.close();
  }
});

test('only what the delivered step decides is taken from the document', async () => {
  const s = await placedOnlineOrder();
  try {
    const before = structuredClone(s.order());
    const r = await s.write((d) => {
      paid('CREDIT_CARD', CARD)(d);
      d.receiptImages = ['https://img.example/slip-1.webp'];
      d.copyEnabledAtPOS = true;
      // Not the step's to change: the server keeps its own.
      d.currentState = 'PENDING';
      d.receiverInfo = { ...d.receiverInfo, name: 'Somebody Else' };
      d.cart.productsList[0].sellingPrice = 1;
      d.chargedLines = [];
      d.taxBasis = { taxable: 0, cashRate: 0, cardRate: 0 };
      d.isPaid = true;
    });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    const after = s.order();
    assert.deepEqual(after.receiptImages, ['https://img.example/slip-1.webp']);
    assert.equal(after.copyEnabledAtPOS, true);
    for (const key of ['currentState', 'receiverInfo', 'chargedLines', 'taxBasis', 'isPaid']) assert.deepEqual(after[key], before[key], key);
    assert.deepEqual(after.cart.productsList, before.cart.productsList);

    // Too many receipt images refuse the whole write.
    const untouched = s.written();
    const many = await s.write((d) => { paid('CREDIT_CARD', CARD)(d); d.receiptImages = ['a', 'b', 'c', 'd']; });
    assert.equal(many.status, 422, JSON.stringify(many.body));
    assert.equal(s.written(), untouched);
  } finally {
    s.b.close();
  }
});

test('the server keeps what it charged tax on, out of the customer\'s reach', async () => {
  const b = await startBackend({ openDays: [BIZ] });
  try {
    const customer = (await b.login('customer')).tokens.accessToken;
    const body = demoOnlineOrder(BIZ);
    body.order.taxBasis = { taxable: 0, cashRate: 0, cardRate: 0 };
    body.order.cart.productsList.forEach((l) => { l.taxApplied = false; });
    const placed = await b.call('POST', 'storefront/orders', { token: customer, body, headers: { 'idempotency-key': 'basis-1' } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    const order = b.store.state.onlineOrders.at(-1);
    // Both lines with their options: 2 × (650 + 350) + (1550 + 120) = 3,670.
    assert.deepEqual(order.taxBasis, { taxable: 3670, cashRate: 16, cardRate: 5 });
    // Its lines and cart carry the catalogue's tax switches and the rates they were priced at.
    assert.deepEqual(order.cart.productsList.map((l) => l.taxApplied), [true, true]);
    assert.deepEqual([order.cart.izTaxAppliedOnProducts, order.cart.salesTaxOnCash, order.cart.taxOnCardOrBankTransfer, order.cart.serviceChargeAmount], [true, 16, 5, 0]);
  } finally {
    b.close();
  }
});

test('an order kept without a tax basis is taxed from its own cart', async () => {
  const s = await placedOnlineOrder();
  try {
    delete s.order().taxBasis;
    // Its cart keeps the lines' selling prices, not what their options cost: 2 × 650 + 1,550 =
    // 2,850 is taxed, 5 % by card (142.5, cut to 142), not the 183 the kept basis gives.
    for (const wrongMoney of [TILL_CARD, CARD]) {
      const wrong = await s.write(paid('CREDIT_CARD', wrongMoney));
      assert.equal(wrong.status, 422, JSON.stringify(wrong.body));
      assert.equal(wrong.body.error.details.fieldErrors['cart.taxCalculatedAmount'], `must be ${SELLING_PRICES_CARD.tax}`);
    }
    const r = await s.write(paid('CREDIT_CARD', SELLING_PRICES_CARD));
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.deepEqual([s.order().cart.taxCalculatedAmount, s.order().settlementAmount], [SELLING_PRICES_CARD.tax, SELLING_PRICES_CARD.total]);
  } finally {
    s.b.close();
  }
});

test('an order kept before carts had a service charge keeps its one charge under either reading', async () => {
  const s = await placedOnlineOrder();
  try {
    delete s.order().cart.serviceChargeAmount;
    // The program reads the one charge as a service charge; the total is the same.
    const asRead = (delivery, service) => (d) => { paid('CREDIT_CARD', CARD)(d); d.cart.deliveryCharges = delivery; d.cart.serviceChargeAmount = service; };
    const rows = [
      { name: 'dropped', change: asRead(0, 0), status: 422 },
      { name: 'counted twice', change: asRead(150, 150), status: 422 },
      { name: 'read as a service charge', change: asRead(0, 150), status: 200 },
      { name: 'kept as the delivery', change: asRead(150, 0), status: 200 },
    ];
    for (const row of rows) {
      const r = await s.write(row.change);
      assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    }
    assert.deepEqual([s.order().cart.deliveryCharges, s.order().settlementAmount], [150, CARD.total]);
  } finally {
    s.b.close();
  }
});
