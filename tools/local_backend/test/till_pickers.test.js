'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function tokensFor(b, ...who) {
  const out = {};
  for (const w of who) out[w] = (await b.login(w)).tokens.accessToken;
  return out;
}

test('customers are added by the staff who may, once per phone, and read only inside their business', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tok = await tokensFor(b, 'cashier', 'kitchen', 'other');
  const add = (who, body) => b.call('POST', 'customers', { token: tok[who], body: { businessId: BIZ, ...body } });
  const first = await add('cashier', { name: ' Sana Malik ', phoneNo: '+92 300 1234567' });
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.equal(first.body.data.name, 'Sana Malik');
  assert.equal(first.body.data.walkInCounterCustomer, false);
  const rows = [
    { name: 'the same phone written otherwise', who: 'cashier', body: { name: 'Other', phoneNo: '+923001234567' }, status: 409, code: 'CUSTOMER_PHONE_TAKEN' },
    { name: 'no name', who: 'cashier', body: { phoneNo: '+923009999999' }, status: 422 },
    { name: 'no phone', who: 'cashier', body: { name: 'Nameless' }, status: 422 },
    { name: 'a walk-in customer needs no phone', who: 'cashier', body: { name: 'W', walkInCounterCustomer: true }, status: 200, walkIn: true },
    { name: 'a second default walk-in', who: 'cashier', body: { name: 'W2', walkInCounterCustomer: true, defaultWalkInCounterCustomer: true }, status: 409, code: 'CUSTOMER_DEFAULT_WALKIN_DUPLICATE' },
    { name: 'default without walk-in', who: 'cashier', body: { name: 'W3', phoneNo: '+923007777778', defaultWalkInCounterCustomer: true }, status: 422, code: 'CUSTOMER_DEFAULT_WALKIN_REQUIRES_WALKIN_FLAG' },
    { name: 'a cook may not add customers', who: 'kitchen', body: { name: 'K', phoneNo: '+923008888888' }, status: 403 },
    { name: 'another business', who: 'other', body: { name: 'O', phoneNo: '+923006666666' }, status: 403 },
  ];
  for (const row of rows) {
    const r = await add(row.who, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.walkIn !== undefined) assert.equal(r.body.data.walkInCounterCustomer, row.walkIn, row.name);
  }
  const found = await b.call('GET', `customers?businessId=${BIZ}&search=1234567`, { token: tok.cashier });
  assert.deepEqual(found.body.data.map((c) => c.id), [first.body.data.id], 'found by phone digits');
  assert.equal((await b.call('GET', `customers/${first.body.data.id}`, { token: tok.cashier })).status, 200);
  assert.equal((await b.call('GET', `customers/${first.body.data.id}`, { token: tok.other })).status, 404);
  assert.equal((await b.call('POST', 'customers', { body: { businessId: BIZ, name: 'x', phoneNo: '+923005555555' } })).status, 401);
});

test("staff keep a customer's delivery addresses of their own business only", async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tok = await tokensFor(b, 'cashier', 'kitchen', 'other', 'customer');
  const made = await b.call('POST', 'customers', { token: tok.cashier, body: { businessId: BIZ, name: 'Ali', phoneNo: '+923211112222' } });
  const owner = made.body.data.id;
  const added = await b.call('POST', 'shipping-addresses', { token: tok.cashier, body: { linkedWithId: owner, fullName: 'Ali', address: 'House 1, F-7', city: 'Islamabad' } });
  assert.equal(added.status, 200, JSON.stringify(added.body));
  assert.equal(added.body.data.linkedWithId, owner);
  const rows = [
    { who: 'cashier', status: 200, count: 1 },
    { who: 'kitchen', status: 403 },
    { who: 'other', status: 403 },
    { who: 'customer', status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `shipping-addresses?linkedWithId=${owner}`, { token: tok[row.who] });
    assert.equal(r.status, row.status, row.who);
    if (row.count !== undefined) assert.equal(r.body.data.ShippingAddresses.length, row.count);
  }
  const moved = await b.call('PUT', `shipping-addresses/${added.body.data.id}`, { token: tok.cashier, body: { linkedWithId: 'someone-else', address: 'x' } });
  assert.equal(moved.status, 403, 'an address is never moved to another owner');
  const stranger = await b.call('POST', 'shipping-addresses', { token: tok.other, body: { linkedWithId: owner, address: 'y' } });
  assert.equal(stranger.status, 403);
});

test('tables and promo codes are read by the business staff; a code is looked up by the cashier', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tok = await tokensFor(b, 'cashier', 'other', 'kitchen');
  const tables = await b.call('GET', `restaurant-tables?businessId=${BIZ}&isActive=true&limit=100`, { token: tok.cashier });
  assert.equal(tables.status, 200);
  assert.ok(tables.body.data.restaurantTables.length >= 4);
  assert.ok(tables.body.data.restaurantTables.every((x) => x.businessId === BIZ));
  assert.equal((await b.call('GET', `restaurant-tables?businessId=${BIZ}`, { token: tok.other })).status, 403);
  const rows = [
    { name: 'staff list, percentage tab', who: 'cashier', route: `promo-codes?businessId=${BIZ}&discountTypeCode=02`, status: 200, codes: ['WELCOME10', 'WINTER15'] },
    { name: 'code in any letter case', who: 'cashier', route: `promo-codes/by-code?businessId=${BIZ}&code=welcome10`, status: 200, codes: ['WELCOME10'] },
    { name: 'unknown code', who: 'cashier', route: `promo-codes/by-code?businessId=${BIZ}&code=NOPE`, status: 404 },
    { name: 'a cook may not apply codes', who: 'kitchen', route: `promo-codes/by-code?businessId=${BIZ}&code=WELCOME10`, status: 403 },
    { name: 'another business', who: 'other', route: `promo-codes/by-code?businessId=${BIZ}&code=WELCOME10`, status: 403 },
    { name: 'a cook may not list codes', who: 'kitchen', route: `promo-codes?businessId=${BIZ}`, status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', row.route, { token: tok[row.who] });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.codes) assert.deepEqual(r.body.data.PromoCodes.map((p) => p.code).filter((c) => row.codes.includes(c)).sort(), row.codes, row.name);
  }
});

test('a sale keeps its table, delivery address, promo and assignee, and refuses those it may not take', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const tok = await tokensFor(b, 'cashier');
  const kitchen = b.store.userByLoginId('kitchen');
  const owner = b.store.userByLoginId('owner');
  const made = await b.call('POST', 'customers', { token: tok.cashier, body: { businessId: BIZ, name: 'Hina', phoneNo: '+923331234567' } });
  const customer = { id: made.body.data.id, name: 'Hina', phone: '+923331234567' };
  const address = { fullName: 'Hina', contactNo: '+923331234567', address: 'Flat 2, Blue Area', city: 'Islamabad' };
  // 3100 of products: WELCOME10 gives 310 at most.
  let n = 0;
  const place = (change) => {
    const body = demoSale((s) => { s.clientOrderId = `k-${++n}`; s.totals = demoTotals(3100); change(s); });
    return b.call('POST', 'pos/orders', { token: tok.cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
  };
  const withDiscount = (d) => (s) => { s.totals = demoTotals(3100, { discount: d }); };
  const tableOf = (id) => b.store.state.restaurantTables.find((x) => x.id === id);
  const occupy = (id, binding) => { Object.assign(tableOf(id), { status: 'OCCUPIED', currentPosOrderId: binding, guestCount: 2 }); };
  const rows = [
    { name: 'dine-in at a free table', change: (s) => Object.assign(s, { deliveryType: 'IN_STORE', restaurantTableId: 'tbl-04', tableGuestCount: 3 }), status: 200, check: (o) => assert.equal(o.restaurantTableId, 'tbl-04') },
    { name: 'the same table again, now in use', change: (s) => Object.assign(s, { deliveryType: 'IN_STORE', restaurantTableId: 'tbl-04', tableGuestCount: 2 }), status: 409 },
    { name: 'the table a held sale keeps, taken up by that sale', before: () => occupy('tbl-05', 'hold:h-9'), change: (s) => Object.assign(s, { deliveryType: 'IN_STORE', restaurantTableId: 'tbl-05', tableGuestCount: 2 }), status: 200, check: (o) => assert.deepEqual([tableOf('tbl-05').status, tableOf('tbl-05').currentPosOrderId, tableOf('tbl-05').guestCount], ['OCCUPIED', o.id, 2]) },
    { name: 'that table again, now a placed sale\'s', change: (s) => Object.assign(s, { deliveryType: 'IN_STORE', restaurantTableId: 'tbl-05', tableGuestCount: 2 }), status: 409 },
    { name: 'more guests than seats', change: (s) => Object.assign(s, { deliveryType: 'IN_STORE', restaurantTableId: 'tbl-01', tableGuestCount: 3 }), status: 422 },
    { name: 'a table of nobody', change: (s) => Object.assign(s, { deliveryType: 'IN_STORE', restaurantTableId: 'tbl-zz', tableGuestCount: 1 }), status: 422 },
    { name: 'delivery to a customer at an address', change: (s) => Object.assign(s, { deliveryType: 'HOME_DELIVERY', customer, shippingAddress: address }), status: 200, check: (o) => assert.equal(o.shippingAddress.address, 'Flat 2, Blue Area') },
    { name: 'delivery without an address', change: (s) => Object.assign(s, { deliveryType: 'HOME_DELIVERY', customer }), status: 422 },
    { name: 'delivery to the walk-in customer', change: (s) => Object.assign(s, { deliveryType: 'HOME_DELIVERY', shippingAddress: address }), status: 422 },
    { name: 'promo within its worth', change: (s) => { withDiscount(310)(s); Object.assign(s, { deliveryType: 'TAKE_AWAY', cartDiscountType: 'PROMO_CODE', promoCodeLabel: 'welcome10' }); }, status: 200, check: (o) => assert.deepEqual(o.discount, { cartDiscountType: 'PROMO_CODE', promoCodeLabel: 'WELCOME10', promoCodeId: 'promo-demo-001' }) },
    { name: 'promo claiming more than it gives', change: (s) => { withDiscount(311)(s); Object.assign(s, { deliveryType: 'TAKE_AWAY', cartDiscountType: 'PROMO_CODE', promoCodeLabel: 'WELCOME10' }); }, status: 422 },
    { name: 'an expired promo', change: (s) => { withDiscount(100)(s); Object.assign(s, { deliveryType: 'TAKE_AWAY', cartDiscountType: 'PROMO_CODE', promoCodeLabel: 'WINTER15' }); }, status: 422 },
    { name: 'a percentage discount is kept for Modify Order', change: (s) => { withDiscount(310)(s); Object.assign(s, { cartDiscountType: 'PERCENTAGE', cartPercentageDiscount: 10 }); }, status: 200, check: (o) => assert.deepEqual(o.discount, { cartDiscountType: 'PERCENTAGE', cartPercentageDiscount: 10 }) },
    { name: 'assigned to the cook', change: (s) => Object.assign(s, { deliveryType: 'TAKE_AWAY', workflowState: 'ASSIGNED_TO_PREPARING', preparingPersonInfo: { id: kitchen.id, name: 'forged' } }), status: 200, check: (o) => assert.deepEqual([o.preparingPersonInfo.id, o.preparingPersonInfo.name], [kitchen.id, kitchen.name]) },
    { name: 'assigned to someone not a cook', change: (s) => Object.assign(s, { deliveryType: 'TAKE_AWAY', workflowState: 'ASSIGNED_TO_PREPARING', preparingPersonInfo: { id: owner.id } }), status: 422 },
    { name: 'a person the status does not assign', change: (s) => Object.assign(s, { deliveryType: 'TAKE_AWAY', workflowState: 'POS_ACCEPTED', preparingPersonInfo: { id: kitchen.id } }), status: 422 },
  ];
  for (const row of rows) {
    if (row.before) row.before();
    const r = await place(row.change);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.check) row.check(r.body.data);
  }
  const table = b.store.state.restaurantTables.find((x) => x.id === 'tbl-04');
  assert.equal(table.status, 'OCCUPIED');
  assert.equal(table.guestCount, 3);
  assert.equal(b.store.state.posOrders.length, rows.filter((r) => r.status === 200).length, 'a refused sale stores nothing');
});

// A till sale's promo is held to the total limit over the uses the code's usage documents count
// (online orders and till sales, cancelled ones left out): refused once a use is counted and the
// count has reached the limit, so a limit of 0 refuses from the first use on.
test('a till sale\'s promo is held to its total limit over every counted use', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const tok = await tokensFor(b, 'cashier');
  let n = 0;
  const sell = () => {
    const body = demoSale((s) => {
      s.clientOrderId = `promo-${++n}`;
      s.totals = demoTotals(3100, { discount: 310 });
      Object.assign(s, { deliveryType: 'TAKE_AWAY', cartDiscountType: 'PROMO_CODE', promoCodeLabel: 'WELCOME10' });
    });
    return b.call('POST', 'pos/orders', { token: tok.cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
  };
  const online = (state) => ({ id: `on-${state}`, serialNo: 1, orderType: 'ONLINE', currentState: state, createdDate: '2026-06-01T09:00:00.000Z',
    senderInfo: { id: BIZ }, receiverInfo: { id: 'usr-x' }, cart: { discountType: 'PROMO_CODE', promoCode: { code: 'welcome10' } } });
  const promo = b.store.state.promoCodes.find((p) => p.code === 'WELCOME10');
  const rows = [
    { name: 'a limit of 0 before any use', total: 0, online: [], status: 200 },
    { name: 'a limit of 0 once the sale above is counted', total: 0, online: [], status: 422 },
    { name: 'a limit of 3 with the sale above and an online use', total: 3, online: [online('DELIVERED')], status: 200 },
    { name: 'a limit of 3 reached by the two sales and the online use', total: 3, online: [online('DELIVERED')], status: 422 },
    { name: 'a cancelled online use is not counted', total: 3, online: [online('CANCELLED')], status: 200 },
  ];
  for (const row of rows) {
    promo.totalOrderUsingPromo = row.total;
    b.store.state.onlineOrders = row.online;
    const r = await sell();
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 422) assert.equal(r.body.error.message, 'This promo code has been used up', row.name);
  }
});
