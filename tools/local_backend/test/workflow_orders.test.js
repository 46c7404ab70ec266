'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// A point-of-sale order as placed through the API, at a chosen time.
function saleAt(placedAt, key) {
  return {
    businessId: BIZ,
    channel: 'pos',
    status: 'confirmed',
    lines: [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 1, sellingPrice: 650, lineTotal: 650, meta: {} }],
    totals: demoTotals(650),
    payment: { method: 'CASH', status: 'paid', txnRef: '' },
    customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
    source: { device: 'linux', terminalId: '', appVersion: '0.1.0' },
    notes: '',
    workflowState: 'ACCEPTED',
    placedAt,
    clientOrderId: key,
  };
}

async function withSales() {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const place = (token, placedAt, key) => b.call('POST', 'pos/orders', { token, body: saleAt(placedAt, key), headers: { 'idempotency-key': key } });
  // The time a sale was placed is the server's: the clock is moved, and a till's own placedAt
  // (here one in 2001) never files a sale elsewhere.
  const start = b.clock.now;
  for (const [token, at, key] of [
    [owner, '2026-06-01T08:00:00.000Z', 'o-1'],
    [cashier, '2026-06-01T09:00:00.000Z', 'c-1'],
    [cashier, '2026-05-20T09:00:00.000Z', 'c-old'],
  ]) {
    b.clock.now = Date.parse(at);
    const r = await place(token, '2001-01-01T00:00:00.000Z', key);
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.equal(r.body.data.placedAt, at, key);
  }
  b.clock.now = start;
  return { b, owner, cashier };
}

const listed = (r) => r.body.data.map((o) => o.clientOrderId).sort();

test('the point-of-sale listing keeps to the period and to what the role may see, whatever the query asks', async (t) => {
  const { b, owner, cashier } = await withSales();
  t.after(() => b.close());
  const period = `businessId=${BIZ}&createdFrom=2026-06-01T00:00:00.000Z&createdTo=2026-06-01T23:59:59.999Z`;
  const cases = [
    { name: 'owner sees the whole day', token: owner, query: period, expect: ['c-1', 'o-1'] },
    { name: 'owner narrows by cashier', token: owner, query: `${period}&cashierId=usr-cashier-002`, expect: ['c-1'] },
    { name: 'cashier sees only their own', token: cashier, query: period, expect: ['c-1'] },
    { name: "cashier cannot ask for the owner's", token: cashier, query: `${period}&cashierId=usr-owner-001`, expect: ['c-1'] },
    { name: 'without a period everything of theirs', token: cashier, query: `businessId=${BIZ}`, expect: ['c-1', 'c-old'] },
  ];
  for (const c of cases) {
    const r = await b.call('GET', `pos/orders?${c.query}`, { token: c.token });
    assert.equal(r.status, 200, c.name);
    assert.deepEqual(listed(r), c.expect, c.name);
  }
});

test('the online listing pages at 100 at most and refuses strangers and bad periods', async (t) => {
  // No till sale: the pages hold only these online orders.
  const b = await startBackend({});
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  b.store.state.onlineOrders = Array.from({ length: 250 }, (_, i) => ({
    id: `on-${i + 1}`, serialNo: i + 1, orderType: 'ONLINE', senderInfo: { id: BIZ }, createdDate: '2026-06-01T09:00:00.000Z',
  }));
  const base = `workflow/orders?businessId=${BIZ}&startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-01T23:59:59.999Z`;
  const first = await b.call('GET', `${base}&limit=200&page=1`, { token: owner });
  assert.equal(first.status, 200);
  assert.equal(first.body.data.Orders.length, 100);
  assert.equal(first.body.data.Orders[0].serialNo, 250);
  assert.deepEqual(first.body.meta.pagination, { page: 1, limit: 100, total: 250, totalPages: 3, hasNext: true, hasPrev: false });
  const last = await b.call('GET', `${base}&limit=100&page=3`, { token: owner });
  assert.equal(last.body.data.Orders.length, 50);
  assert.equal(last.body.meta.pagination.hasNext, false);

  const other = (await b.login('other')).tokens.accessToken;
  assert.equal((await b.call('GET', base, { token: other })).status, 403);
  assert.equal((await b.call('GET', base)).status, 401);
  assert.equal((await b.call('GET', `workflow/orders?businessId=${BIZ}&startDate=yesterday`, { token: owner })).status, 422);
});

test('a cashier lists every online order of the business, whatever person the query names', async (t) => {
  const { b, owner, cashier } = await withSales();
  t.after(() => b.close());
  const at = '2026-06-01T09:00:00.000Z';
  const online = (id, serialNo, extra) => ({ id, serialNo, orderType: 'ONLINE', senderInfo: { id: BIZ }, createdDate: at, ...extra });
  b.store.state.onlineOrders = [
    online('on-mine', 3, { salesPersonInfo: { id: 'usr-cashier-002' } }),
    online('on-owner', 2, { salesPersonInfo: { id: 'usr-owner-001' } }),
    online('on-unsold', 1, {}),
  ];
  const base = `workflow/orders?businessId=${BIZ}&startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-01T23:59:59.999Z`;
  const cases = [
    { name: 'the cashier with their own id', token: cashier, query: `${base}&salesPersonId=usr-cashier-002`, expect: ['on-mine', 'on-owner', 'on-unsold'] },
    { name: 'the cashier asking for the owner', token: cashier, query: `${base}&salesPersonId=usr-owner-001`, expect: ['on-mine', 'on-owner', 'on-unsold'] },
    { name: 'the owner sees all', token: owner, query: base, expect: ['on-mine', 'on-owner', 'on-unsold'] },
    { name: 'the owner narrows by the cashier', token: owner, query: `${base}&salesPersonId=usr-cashier-002`, expect: ['on-mine'] },
  ];
  for (const c of cases) {
    const r = await b.call('GET', c.query, { token: c.token });
    assert.equal(r.status, 200, c.name);
    // The till's sales of the day come as their workflow copies; these cases are about the online ones.
    assert.deepEqual(r.body.data.Orders.filter((o) => o.orderType === 'ONLINE').map((o) => o.id).sort(), c.expect, c.name);
  }
});

test("the till's orders are listed as their workflow copies, to the roles that work on them", async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  // On shift: a delivery is handed only to a rider signed in and checked in.
  const rider = (await b.onShift('rider')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const customer = await b.call('POST', 'customers', { token: owner, body: { businessId: BIZ, name: 'Guest', phoneNo: '+92 300 7770001' } });
  assert.equal(customer.status, 200, JSON.stringify(customer.body));
  const delivery = {
    ...saleAt('2026-06-01T09:00:00.000Z', 'to-rider'),
    deliveryType: 'HOME_DELIVERY',
    workflowState: 'ASSIGNED_TO_DELIVERY_PERSON',
    deliveryPersonInfo: { id: 'usr-rider-005' },
    customer: { id: customer.body.data.id, name: 'Guest', phone: '+923007770001' },
    shippingAddress: { fullName: 'Guest', address: 'House 1', city: 'Lahore' },
  };
  const placed = await b.call('POST', 'pos/orders', { token: owner, body: delivery, headers: { 'idempotency-key': 'to-rider' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const counter = await b.call('POST', 'pos/orders', { token: cashier, body: saleAt('2026-06-01T09:00:00.000Z', 'counter'), headers: { 'idempotency-key': 'counter' } });
  assert.equal(counter.status, 200, JSON.stringify(counter.body));
  const cancelled = await b.call('POST', 'pos/orders', { token: cashier, body: { ...saleAt('2026-06-01T09:00:00.000Z', 'void'), status: 'cancelled', payment: { method: 'CASH', status: 'pending', txnRef: '' }, totals: { ...demoTotals(650), paid: 0 } }, headers: { 'idempotency-key': 'void' } });
  assert.equal(cancelled.status, 200, JSON.stringify(cancelled.body));
  const day = new Date(b.clock.now).toISOString().slice(0, 10);
  const base = `workflow/orders?businessId=${BIZ}&startDate=${day}T00:00:00.000Z&endDate=${day}T23:59:59.999Z`;
  const cases = [
    { name: 'the rider reads the delivery given to them', token: rider, query: `${base}&deliveryPersonId=usr-rider-005`, expect: [placed.body.data.id] },
    { name: 'the rider without a person filter, still only theirs', token: rider, query: base, expect: [placed.body.data.id] },
    { name: 'the cashier reads the sale they rang up', token: cashier, query: base, expect: [counter.body.data.id] },
    { name: 'the owner narrows by the rider', token: owner, query: `${base}&deliveryPersonId=usr-rider-005`, expect: [placed.body.data.id] },
    { name: 'the owner sees both, never the cancelled one', token: owner, query: base, expect: [placed.body.data.id, counter.body.data.id].sort() },
    { name: 'a copied-mode listing holds no till order', token: owner, query: `${base}&orderDataMode=copy`, expect: [] },
  ];
  for (const c of cases) {
    const r = await b.call('GET', c.query, { token: c.token });
    assert.equal(r.status, 200, c.name);
    assert.deepEqual(r.body.data.Orders.map((o) => o.id).sort(), c.expect, c.name);
  }
  // The copy names the till order it copies and carries its number, status, rider and total.
  const [copy] = (await b.call('GET', `${base}&deliveryPersonId=usr-rider-005`, { token: rider })).body.data.Orders;
  assert.equal(copy.orderType, 'OFFLINE');
  assert.equal(copy.sourceOrderId, placed.body.data.id);
  assert.equal(copy.serialNo, placed.body.data.orderNo);
  assert.equal(copy.currentState, 'ASSIGNED_TO_DELIVERY_PERSON');
  assert.equal(copy.deliveryPersonInfo.id, 'usr-rider-005');
  assert.equal(copy.cart.cartGrandTotalAmount, placed.body.data.totals.total);
  assert.equal(copy.deliveryType, 'HOME_DELIVERY');
});

test("a till order's workflow copy names its sales person with their name and role", async (t) => {
  // The order detail offers "Assign to Taker" only on an order an order taker sold: it reads the
  // role from the copy.
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cases = [
    { login: 'ordertaker', key: 'by-taker', person: { id: 'usr-taker-008', name: 'Demo Order Taker', role: 'ORDER_TAKER' } },
    { login: 'cashier', key: 'by-cashier', person: { id: 'usr-cashier-002', name: 'Demo Cashier', role: 'CASHIER' } },
  ];
  const day = new Date(b.clock.now).toISOString().slice(0, 10);
  const base = `workflow/orders?businessId=${BIZ}&startDate=${day}T00:00:00.000Z&endDate=${day}T23:59:59.999Z`;
  for (const c of cases) {
    const token = (await b.login(c.login)).tokens.accessToken;
    const placed = await b.call('POST', 'pos/orders', { token, body: saleAt('2026-06-01T09:00:00.000Z', c.key), headers: { 'idempotency-key': c.key } });
    assert.equal(placed.status, 200, `${c.login}: ${JSON.stringify(placed.body)}`);
    const listed = (await b.call('GET', base, { token: owner })).body.data.Orders;
    const copy = listed.find((o) => o.id === placed.body.data.id);
    assert.ok(copy, c.login);
    assert.deepEqual(copy.salesPersonInfo, c.person, c.login);
  }
  // A sale kept from before its seller was named on it is named from the seller's record.
  const old = b.store.state.posOrders.find((o) => o.clientOrderId === 'by-taker');
  delete old.salesPersonInfo;
  const again = (await b.call('GET', base, { token: owner })).body.data.Orders.find((o) => o.id === old.id);
  assert.deepEqual(again.salesPersonInfo, cases[0].person);
});

test("a receiver's orders come newest first after the cursor, and only the caller's own or their business's", async (t) => {
  const b = await startBackend({});
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const placed = (n, receiver, day) => ({
    id: `on-${n}`, serialNo: n, orderType: 'ONLINE', senderInfo: { id: BIZ }, receiverInfo: { id: receiver },
    currentState: n % 2 ? 'DELIVERED' : 'PENDING', createdDate: `2026-06-${String(day).padStart(2, '0')}T09:00:00.000Z`,
  });
  b.store.state.onlineOrders = [
    ...Array.from({ length: 25 }, (_, i) => placed(i + 1, 'usr-customer-004', i + 1)),
    placed(90, 'usr-other-999', 28),
    placed(91, BIZ, 28),
  ];
  const page = (token, extra) => b.call('GET', `workflow/orders?scope=receiver&limit=20&view=summary${extra}`, { token });
  const first = await page(customer, '');
  assert.equal(first.status, 200);
  assert.deepEqual(first.body.data.Orders.map((o) => o.serialNo), Array.from({ length: 20 }, (_, i) => 25 - i));
  assert.equal(first.body.data.hasMore, true);
  const second = await page(customer, '&lastOrderDocId=on-6');
  assert.deepEqual(second.body.data.Orders.map((o) => o.serialNo), [5, 4, 3, 2, 1]);
  assert.equal(second.body.data.hasMore, false);

  const cases = [
    { name: "a customer asking for another receiver's orders", token: customer, extra: '&receiverId=usr-other-999', status: 403 },
    { name: "a customer asking for a business's orders", token: customer, extra: `&receiverId=${BIZ}`, status: 403 },
    { name: 'a member reads what their business received', token: owner, extra: `&receiverId=${BIZ}`, status: 200, serials: [91] },
    { name: 'a cashier of the business too', token: cashier, extra: `&receiverId=${BIZ}`, status: 200, serials: [91] },
    { name: 'without a receiver, the caller themself', token: owner, extra: '', status: 200, serials: [] },
  ];
  for (const c of cases) {
    const r = await page(c.token, c.extra);
    assert.equal(r.status, c.status, c.name);
    if (c.serials) assert.deepEqual(r.body.data.Orders.map((o) => o.serialNo), c.serials, c.name);
  }

  // The receiver reads one of its orders in full; another customer's stays unknown.
  const own = await b.call('GET', `workflow/orders/on-3?businessId=${BIZ}`, { token: customer });
  assert.equal(own.status, 200);
  assert.equal(own.body.data.Order.serialNo, 3);
  const foreign = await b.call('GET', `workflow/orders/on-90?businessId=${BIZ}`, { token: customer });
  assert.equal(foreign.status, 404);
});

// The staff's order detail asks whether a pending online order is the customer's first: the
// customer's orders at the business the member works in, as far as the member's role sees them.
test("a member reads a customer's orders at their own business only, and only those their role sees", async (t) => {
  const b = await startBackend({});
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other', 'customer']) token[who] = (await b.login(who)).tokens.accessToken;
  const placed = (n, sender, extra = {}) => ({
    id: `on-${n}`, serialNo: n, orderType: 'ONLINE', senderInfo: { id: sender }, receiverInfo: { id: 'usr-customer-004' },
    currentState: 'PENDING', createdDate: `2026-06-0${n}T09:00:00.000Z`, ...extra,
  });
  b.store.state.onlineOrders = [
    placed(1, BIZ), placed(2, BIZ, { preparingPersonInfo: { id: 'usr-kitchen-004' } }), placed(3, 'biz-other-002'),
    { ...placed(4, BIZ), receiverInfo: { id: 'usr-other-999' } },
  ];
  const ask = (who, extra, headers = {}) => b.call('GET', `workflow/orders?scope=receiver&receiverId=usr-customer-004&limit=20&view=summary${extra}`, { token: token[who], headers });
  const rows = [
    { name: 'the owner, naming the business', who: 'owner', extra: `&businessId=${BIZ}`, status: 200, serials: [2, 1] },
    { name: 'a cashier, by the business header alone', who: 'cashier', extra: '', headers: { 'x-business-id': BIZ }, status: 200, serials: [2, 1] },
    { name: 'the cook sees only the order given to them', who: 'kitchen', extra: `&businessId=${BIZ}`, status: 200, serials: [2] },
    { name: 'the other business, its own order only', who: 'other', extra: '&businessId=biz-other-002', status: 200, serials: [3] },
    { name: 'a member of another business naming this one', who: 'other', extra: `&businessId=${BIZ}`, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'a member naming no business', who: 'owner', extra: '', status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'the customer themself, every business', who: 'customer', extra: '', status: 200, serials: [3, 2, 1] },
  ];
  for (const row of rows) {
    const r = await ask(row.who, row.extra, row.headers);
    assert.equal(r.status, row.status, row.name);
    if (row.serials) assert.deepEqual(r.body.data.Orders.map((o) => o.serialNo), row.serials, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
});

test("a member's report reads only what the caller's role may see of that member's orders", async (t) => {
  const b = await startBackend({});
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const kitchen = (await b.login('kitchen')).tokens.accessToken;
  const stranger = (await b.login('other')).tokens.accessToken;
  const at = '2026-06-01T09:00:00.000Z';
  const order = (n, who) => ({
    id: `on-${n}`, serialNo: n, orderType: 'ONLINE', senderInfo: { id: BIZ }, createdDate: at, currentState: 'PREPARING', ...who,
  });
  b.store.state.onlineOrders = [
    order(1, { preparingPersonInfo: { id: 'usr-kitchen-004' } }),
    order(2, { preparingPersonInfo: { id: 'usr-kitchen-999' } }),
    order(3, { packagingPersonInfo: { id: 'usr-packer-1' } }),
    order(4, { deliveryPersonInfo: { id: 'usr-rider-1' } }),
  ];
  const period = `businessId=${BIZ}&startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-01T23:59:59.999Z&limit=100&page=1`;
  const cases = [
    { name: "the owner reads one cook's orders", token: owner, person: 'preparingPersonId=usr-kitchen-004', status: 200, serials: [1] },
    { name: "the owner reads a packer's orders", token: owner, person: 'packagingPersonId=usr-packer-1', status: 200, serials: [3] },
    { name: "the owner reads a rider's orders", token: owner, person: 'deliveryPersonId=usr-rider-1', status: 200, serials: [4] },
    { name: 'a cook reads their own', token: kitchen, person: 'preparingPersonId=usr-kitchen-004', status: 200, serials: [1] },
    { name: "a cook asking for another cook's gets only their own", token: kitchen, person: 'preparingPersonId=usr-kitchen-999', status: 200, serials: [1] },
    // The online orders are all the counter's; a person named in the query neither widens nor narrows them.
    { name: "a cashier asking for a rider's gets the business's online orders", token: cashier, person: 'deliveryPersonId=usr-rider-1', status: 200, serials: [4, 3, 2, 1] },
    { name: "another business's member is refused", token: stranger, person: 'preparingPersonId=usr-kitchen-004', status: 403 },
  ];
  for (const c of cases) {
    const r = await b.call('GET', `workflow/orders?${period}&${c.person}`, { token: c.token });
    assert.equal(r.status, c.status, c.name);
    if (c.serials) assert.deepEqual(r.body.data.Orders.map((o) => o.serialNo), c.serials, c.name);
  }
});
