'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

const sale = demoSale;

async function signedIn(userId = 'cashier') {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  const { tokens } = await b.login(userId);
  const place = (body, key = body.clientOrderId, token = tokens.accessToken) =>
    b.call('POST', 'pos/orders', { token, body, headers: key === null ? {} : { 'idempotency-key': key } });
  return { b, token: tokens.accessToken, place };
}

test('a sale is placed once per key: the resend gets the same order, another body under the key is refused', async (t) => {
  const { b, token, place } = await signedIn();
  t.after(() => b.close());

  const first = await place(sale());
  assert.equal(first.status, 200, JSON.stringify(first.body));
  const order = first.body.data;
  assert.equal(order.orderNo, 1);
  assert.equal(order.clientOrderId, 'sale-1');
  assert.equal(order.source.cashierId, b.store.userByLoginId('cashier').id, 'the cashier is the caller, not what the body says');

  const again = await place(sale());
  assert.equal(again.status, 200);
  assert.equal(again.body.data.id, order.id);

  const changed = await place(sale((s) => (s.notes = 'extra cheese')));
  assert.equal(changed.status, 422);
  assert.equal(changed.body.error.code, 'IDEMPOTENCY_METADATA_INVALID');

  // Another caller of the business resending the same client order id gets the same order too.
  const owner = (await b.login('owner')).tokens.accessToken;
  const byOwner = await place(sale(), 'sale-1', owner);
  assert.equal(byOwner.status, 200);
  assert.equal(byOwner.body.data.id, order.id);

  const next = await place(sale((s) => (s.clientOrderId = 'sale-2')));
  assert.equal(next.body.data.orderNo, 2, 'numbers come from the business sequence');

  const found = await b.call('GET', `pos/orders?businessId=${BIZ}&clientOrderId=sale-1`, { token });
  assert.equal(found.status, 200);
  assert.deepEqual(found.body.data.map((o) => o.id), [order.id]);
  assert.equal(b.store.state.posOrders.length, 2);
});

test('sales the server cannot take are refused and leave no order behind', async (t) => {
  const { b, place } = await signedIn();
  t.after(() => b.close());
  const rows = [
    { name: 'no idempotency key', body: sale(), key: null, status: 400, code: 'IDEMPOTENCY_KEY_REQUIRED' },
    { name: 'client order id is not the key', body: sale(), key: 'other', status: 422, code: 'VALIDATION_ERROR' },
    { name: 'another business', body: sale((s) => (s.businessId = 'biz-other-002')), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no lines', body: sale((s) => (s.lines = [])), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'no customer', body: sale((s) => (s.customer.id = ' ')), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'a fraction of a quantity', body: sale((s) => (s.lines[0].qty = 1.5)), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'a line total that is not qty × price', body: sale((s) => (s.lines[0].lineTotal = 1200)), status: 422, code: 'VALIDATION_ERROR' },
    {
      name: 'a price below the catalogue',
      body: sale((s) => Object.assign(s.lines[0], { sellingPrice: 1, lineTotal: 2 }) && Object.assign(s.totals, { items: 1802, total: 1702, paid: 1702 })),
      status: 409,
      code: 'CART_NOT_VALID',
    },
    { name: 'an unknown variant', body: sale((s) => (s.lines[1].variantKey = 'Size(Huge)')), status: 409, code: 'CART_NOT_VALID' },
    { name: 'a product the catalogue does not know', body: sale((s) => (s.lines[0].productId = 'prd-unknown')), status: 409, code: 'CART_NOT_VALID' },
    { name: 'items that are not the sum of the lines', body: sale((s) => (s.totals.items = 3000)), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'a total that does not add up', body: sale((s) => Object.assign(s.totals, { total: 2900, paid: 2900 })), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'a discount above the items', body: sale((s) => Object.assign(s.totals, { discount: 3200, total: 0, paid: 0 })), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'paid in full for less than the total', body: sale((s) => (s.totals.paid = 100)), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'an order number never given out', body: sale((s) => (s.orderNo = 7)), status: 409, code: 'ORDER_NO_CONFLICT' },
    { name: 'a way out of the shop nobody knows', body: sale((s) => (s.deliveryType = 'BY_DRONE')), status: 422, code: 'VALIDATION_ERROR' },
  ];
  for (const row of rows) {
    const r = await place(row.body, 'key' in row ? row.key : row.body.clientOrderId);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal((b.store.state.posOrders || []).length, 0);
});

test('options are priced from the catalogue, never from the line the till sent', async (t) => {
  const { b, place } = await signedIn();
  t.after(() => b.close());
  const meal = (optionId) => ({ chosenOptions: [{ groupId: 'og-001-meal', optionId, qty: 1 }] });
  // Two burgers made a meal: 2 × (650 + 350).
  const rows = [
    { name: 'the option charged on the line', line: { sellingPrice: 650, lineTotal: 2000, meta: meal('meal-fries') }, status: 200 },
    { name: 'the option left off the line', line: { sellingPrice: 650, lineTotal: 1300, meta: meal('meal-fries') }, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'the cheaper option charged for the dearer', line: { sellingPrice: 650, lineTotal: 2000, meta: meal('meal-large') }, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'an option the burger does not have', line: { sellingPrice: 650, lineTotal: 2000, meta: meal('meal-caviar') }, status: 409, code: 'CART_NOT_VALID' },
    { name: 'the option folded into the unit price', line: { sellingPrice: 1000, lineTotal: 2000, meta: meal('meal-fries') }, status: 409, code: 'CART_NOT_VALID' },
  ];
  rows.forEach((row, i) => {
    row.body = sale((s) => {
      s.clientOrderId = `meal-${i}`;
      s.lines = [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 2, ...row.line }];
      s.totals = demoTotals(row.line.lineTotal);
    });
  });
  for (const row of rows) {
    const r = await place(row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.deepEqual(b.store.state.posOrders.map((o) => o.clientOrderId), ['meal-0']);
});

test('stock is held against the quantity of a product summed over all its lines', async (t) => {
  const { b, token, place } = await signedIn();
  t.after(() => b.close());
  // 60 + 50 burgers on two lines (one with an option) against a stock of 100.
  const lines = [
    { productId: 'prd-001', variantKey: '', qty: 60, sellingPrice: 650, lineTotal: 39000, meta: {} },
    { productId: 'prd-001', variantKey: '', qty: 50, sellingPrice: 650, lineTotal: 50000, meta: { chosenOptions: [{ groupId: 'og-001-meal', optionId: 'meal-fries', qty: 1 }] } },
  ];
  const asChecked = () => lines.map(({ productId, variantKey, qty, sellingPrice, meta }) => ({ productId, variantKey, qty, expectedPrice: sellingPrice, meta }));
  const check = await b.call('POST', 'pos/cart/validate', { token, body: { businessId: BIZ, lines: asChecked() } });
  assert.equal(check.status, 200);
  assert.equal(check.body.data.ok, false);
  assert.deepEqual(check.body.data.unavailable.map((u) => [u.productId, u.reason, u.requested, u.available]), [['prd-001', 'INSUFFICIENT_STOCK', 110, 100]]);

  const placed = await place(sale((s) => {
    s.lines = lines;
    s.totals = demoTotals(89000);
  }));
  assert.equal(placed.status, 409);
  assert.equal(placed.body.error.code, 'CART_NOT_VALID');

  lines[1].qty = 40;
  lines[1].lineTotal = 40000;
  const fits = await b.call('POST', 'pos/cart/validate', { token, body: { businessId: BIZ, lines: asChecked() } });
  assert.deepEqual(fits.body.data, { ok: true, unavailable: [], priceChanged: [] });

  // A price the catalogue no longer asks is reported with both prices.
  const stale = asChecked();
  stale[0].expectedPrice = 600;
  const changed = await b.call('POST', 'pos/cart/validate', { token, body: { businessId: BIZ, lines: stale } });
  assert.deepEqual(changed.body.data.priceChanged.map((c) => [c.productId, c.expectedPrice, c.currentPrice]), [['prd-001', 600, 650]]);
});

test('a number taken for a held order is used once, and the peek reserves nothing', async (t) => {
  const { b, token, place } = await signedIn();
  t.after(() => b.close());
  const peek = () => b.call('GET', `businesses/${BIZ}/sequences/peek?type=order`, { token });
  assert.equal((await peek()).body.data.next, 1);
  assert.equal((await peek()).body.data.next, 1);
  const held = await b.call('POST', `businesses/${BIZ}/sequences/allocate`, { token, body: { type: 'order' } });
  assert.equal(held.body.data.next, 1);
  assert.equal((await peek()).body.data.next, 2);

  const placed = await place(sale((s) => (s.orderNo = 1)));
  assert.equal(placed.status, 200);
  assert.equal(placed.body.data.orderNo, 1);
  const twice = await place(sale((s) => Object.assign(s, { orderNo: 1, clientOrderId: 'sale-2' })));
  assert.equal(twice.status, 409);
  assert.equal(twice.body.error.code, 'ORDER_NO_CONFLICT');
  assert.equal((await place(sale((s) => (s.clientOrderId = 'sale-3')))).body.data.orderNo, 2);
});

test('only a member whose role sells may place, validate or take numbers', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  t.after(() => b.close());
  const other = (await b.login('other')).tokens.accessToken;
  const rows = [
    ['POST', 'pos/orders', sale(), { 'idempotency-key': 'sale-1' }],
    ['POST', 'pos/cart/validate', { businessId: BIZ, lines: sale().lines }, {}],
    ['POST', `businesses/${BIZ}/sequences/allocate`, { type: 'order' }, {}],
    ['GET', `pos/orders?businessId=${BIZ}`, undefined, {}],
  ];
  for (const [method, route, body, headers] of rows) {
    const r = await b.call(method, route, { token: other, body, headers });
    assert.equal(r.status, 403, route);
    assert.equal(r.body.error.code, 'BUSINESS_ACCESS_DENIED', route);
    assert.equal((await b.call(method, route, { body, headers })).status, 401, `${route} without a token`);
  }
});

test('a sale keeps how it leaves the counter and what it is called by; a till that says nothing sells in store', async (t) => {
  const { b, token, place } = await signedIn();
  t.after(() => b.close());
  // A delivery goes to a customer of the business, at an address.
  const made = await b.call('POST', 'customers', { token, body: { businessId: BIZ, name: 'Sana', phoneNo: '+92 300 1112223' } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const customer = { id: made.body.data.id, name: 'Sana', phone: '+923001112223' };
  const address = { fullName: 'Sana', contactNo: '+923001112223', address: 'House 4, Street 9', city: 'Islamabad' };
  const rows = [
    { name: 'take away with a name', change: (s) => Object.assign(s, { clientOrderId: 'k-ta', deliveryType: 'TAKE_AWAY', reference: ' Ayesha ' }), deliveryType: 'TAKE_AWAY', reference: 'Ayesha' },
    { name: 'home delivery', change: (s) => Object.assign(s, { clientOrderId: 'k-hd', deliveryType: 'HOME_DELIVERY', customer, shippingAddress: address }), deliveryType: 'HOME_DELIVERY', reference: '' },
    { name: 'nothing said', change: (s) => Object.assign(s, { clientOrderId: 'k-in' }), deliveryType: 'IN_STORE', reference: '' },
  ];
  for (const row of rows) {
    const body = sale(row.change);
    const placed = await place(body);
    assert.equal(placed.status, 200, `${row.name}: ${JSON.stringify(placed.body)}`);
    const listed = await b.call('GET', `pos/orders?businessId=${BIZ}&clientOrderId=${body.clientOrderId}`, { token });
    assert.equal(listed.body.data.length, 1, row.name);
    for (const order of [placed.body.data, listed.body.data[0]]) {
      assert.equal(order.deliveryType, row.deliveryType, row.name);
      assert.equal(order.reference, row.reference, row.name);
    }
  }
});
