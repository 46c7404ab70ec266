'use strict';
// The realtime channel as a careful server runs it: each event reaches only the members of its
// business's room and carries only what their own REST reads give them, and a socket leaves the
// room as soon as its right to it ends.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoSale, demoUsers } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const EVENTS = ['notification.snapshot', 'notification.upsert', 'notification.remove', 'workflow.refresh', 'business:updated',
  'permission.updated', 'business.status.changed', 'user.status.changed'];

function open(port, auth) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth, transports: ['websocket'], reconnection: false, forceNew: true });
}

async function until(check, what, ms = 5000) {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) throw new Error(`not within time: ${what}`);
    await new Promise((r) => setTimeout(r, 10));
  }
}

// A signed-in account with a socket that records every event it hears, in order.
async function listener(b, t, who, businessId) {
  const signedIn = await b.login(who);
  const socket = open(b.port, { token: signedIn.tokens.accessToken, businessId });
  t.after(() => socket.close());
  const heard = [];
  for (const name of EVENTS) socket.on(name, (payload) => heard.push({ name, payload }));
  await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('connect_error', reject); });
  return { who, signedIn, socket, heard, token: signedIn.tokens.accessToken };
}

const onlineOrder = {
  businessId: BIZ,
  order: {
    deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH',
    shippingAddress: { latitude: '33.7210', longitude: '73.0560' },
    cart: { productsList: [{ id: 'prd-002', selectedQuantity: 1 }], productsTotalAmount: 700, taxCalculatedAmount: 112, deliveryCharges: 150, discount: 0, cartGrandTotalAmount: 962 },
    settlementAmount: 962, // the Zinger is taxed: 16 % of 700 in cash
  },
};

test('each event carries only what its room\'s members may read: per event and role, what arrives', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = await listener(b, t, 'owner', BIZ);
  const cashier = await listener(b, t, 'cashier', BIZ);
  const kitchen = await listener(b, t, 'kitchen', BIZ);
  const other = await listener(b, t, 'other', 'biz-other-002');
  // The customer asks for the restaurant's room at the handshake and by subscribing: never let in.
  const customer = await listener(b, t, 'customer', BIZ);
  const members = [owner, cashier, kitchen];
  for (const m of members) assert.deepEqual(await m.socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: true, businessId: BIZ }, m.who);
  assert.deepEqual(await customer.socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: false, code: 'BUSINESS_ACCESS_DENIED' });
  assert.deepEqual(await other.socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: false, code: 'BUSINESS_ACCESS_DENIED' });

  // A till sale, a customer's online order, a change of the business record, a consumed notification.
  const sale = demoSale((s) => { s.clientOrderId = 'rt-sale'; });
  const sold = await b.call('POST', 'pos/orders', { token: cashier.token, body: sale, headers: { 'idempotency-key': 'rt-sale' } });
  assert.equal(sold.status, 200, JSON.stringify(sold.body));
  const ordered = await b.call('POST', 'storefront/orders', { token: customer.token, body: onlineOrder, headers: { 'idempotency-key': 'rt-online' } });
  assert.equal(ordered.status, 200, JSON.stringify(ordered.body));
  const changed = await b.call('PATCH', `businesses/${BIZ}`, { token: owner.token, body: { description: 'Open late on Fridays' } });
  assert.equal(changed.status, 200, JSON.stringify(changed.body));

  // What each role's own read of the notifications gives, before one is consumed.
  const readable = {};
  for (const m of members) {
    const r = await b.call('GET', `realtime/order-notifications?businessId=${BIZ}`, { token: m.token });
    assert.equal(r.status, 200, `${m.who}: ${JSON.stringify(r.body)}`);
    readable[m.who] = r.body.data;
  }
  const saleNote = `ntf-${sold.body.data.id}`;
  const removed = await b.call('DELETE', `realtime/order-notifications/${saleNote}?businessId=${BIZ}`, { token: owner.token });
  assert.equal(removed.status, 200, JSON.stringify(removed.body));
  // The other business's own change last: once its owner hears it, everything sent before has arrived.
  const theirs = await b.call('PATCH', 'businesses/biz-other-002', { token: other.token, body: { description: 'New menu' } });
  assert.equal(theirs.status, 200, JSON.stringify(theirs.body));
  // The kitchen is told of no order here: neither is handed to it.
  await until(() => other.heard.length >= 1 && owner.heard.length >= 7 && cashier.heard.length >= 7 && kitchen.heard.length >= 5, 'every event');

  const record = (await b.call('GET', `businesses/${BIZ}`, { token: cashier.token })).body.data;
  const onlineNote = readable.owner.find((n) => n.orderMode === 'ONLINE');
  const tillNote = readable.owner.find((n) => n.id === saleNote);
  assert.ok(onlineNote && tillNote, JSON.stringify(readable.owner));
  const expected = [
    { name: 'notification.snapshot', payload: { businessId: BIZ, notifications: [] } },
    { name: 'notification.upsert', payload: { changeType: 'added', notification: tillNote } },
    { name: 'workflow.refresh', payload: { businessId: BIZ } },
    { name: 'notification.upsert', payload: { changeType: 'added', notification: onlineNote } },
    { name: 'workflow.refresh', payload: { businessId: BIZ } },
    // The record changed; the event says which and when, and each reader fetches it through their own read.
    { name: 'business:updated', payload: { businessId: BIZ, updatedDate: record.updatedDate } },
    { name: 'notification.remove', payload: { id: saleNote, orderNo: String(sold.body.data.orderNo), businessId: BIZ } },
  ];
  const rows = [
    { who: 'owner', listener: owner, gets: expected },
    { who: 'cashier', listener: cashier, gets: expected },
    { who: 'kitchen', listener: kitchen, gets: expected.filter((e) => e.name !== 'notification.upsert') },
    { who: 'the other business\'s owner', listener: other, gets: [{ name: 'business:updated', payload: { businessId: 'biz-other-002', updatedDate: theirs.body.data.updatedDate } }] },
    { who: 'the customer', listener: customer, gets: [] },
  ];
  const secrets = Object.values(demoUsers()).flatMap((u) => [u.demoPin, u.demoPassword]).filter(Boolean);
  const tokens = [owner, cashier, kitchen, other, customer].flatMap((l) => [l.signedIn.tokens.accessToken, l.signedIn.tokens.refreshToken]);
  for (const row of rows) {
    assert.deepEqual(row.listener.heard, row.gets, row.who);
    const wire = JSON.stringify(row.listener.heard);
    for (const word of ['pinHash', 'passwordHash', 'businessDashboardAccess', 'salesTaxOnCash', 'phoneNo', ...tokens]) {
      assert.ok(!wire.includes(word), `${row.who} heard ${word.slice(0, 12)}`);
    }
    for (const secret of secrets) assert.ok(!wire.includes(`"${secret}"`), `${row.who} heard a demo secret`);
    if (row.listener !== other) assert.ok(!wire.includes('biz-other-002'), `${row.who} heard of another business`);
  }
  // Every notification heard is one that role's own read lists.
  for (const m of members) {
    for (const e of m.heard.filter((x) => x.name === 'notification.upsert')) {
      assert.ok(readable[m.who].some((n) => JSON.stringify(n) === JSON.stringify(e.payload.notification)), m.who);
    }
  }
});

// Gives the order board's view right to exactly these roles, through the owner's access screen.
async function saveOrdersView(b, owner, roles) {
  const access = { orders: { id: 'ID_BD_ORDERS', permissions: [{ optionId: 'ORDERS_VIEW', permissionsByRoles: roles }] } };
  const saved = await b.call('PATCH', `businesses/${BIZ}`, { token: owner.token, body: { businessDashboardAccess: access } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
}

test('a socket leaves its business\'s room when its role loses the right to see orders, and when it switches business', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = await listener(b, t, 'owner', BIZ);
  const cashier = await listener(b, t, 'cashier', BIZ);
  const kitchen = await listener(b, t, 'kitchen', BIZ);
  let sales = 0;
  const sell = async () => {
    const body = demoSale((s) => { s.clientOrderId = `room-${++sales}`; });
    const r = await b.call('POST', 'pos/orders', { token: cashier.token, body, headers: { 'idempotency-key': body.clientOrderId } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return `ntf-${r.body.data.id}`;
  };
  const upserts = (l) => l.heard.filter((e) => e.name === 'notification.upsert').map((e) => e.payload.notification.id);
  // The kitchen is told of no sale that is not handed to it; the room's reloads tell whether it is in.
  const reloads = (l) => l.heard.filter((e) => e.name === 'workflow.refresh').length;

  // The owner withdraws the board from the kitchen: the kitchen is told, then hears no more sales,
  // may not join again and may not read the notifications either.
  const all = ['SUPER_ADMIN', 'ADMIN', 'STORE_MANAGER', 'CASHIER', 'ORDER_PREPARATION', 'ORDER_TAKER', 'ORDER_PACKAGING', 'DELIVERY_PERSON'];
  await saveOrdersView(b, owner, all.filter((r) => r !== 'ORDER_PREPARATION'));
  const first = await sell();
  await until(() => upserts(cashier).length === 1, 'the cashier hears the first sale');
  assert.deepEqual(kitchen.heard.filter((e) => e.name === 'permission.updated').map((e) => e.payload.affectedRoles), [['ORDER_PREPARATION']]);
  assert.deepEqual(await kitchen.socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: false, code: 'BUSINESS_ACCESS_DENIED' });
  const refused = await b.call('GET', `realtime/order-notifications?businessId=${BIZ}`, { token: kitchen.token });
  assert.equal(refused.status, 403);
  assert.equal(refused.body.error.details.missingRight, 'ORDERS_VIEW');

  // The owner switches to their second business: the first one's sales no longer reach them, its
  // own changes do.
  assert.deepEqual(await owner.socket.emitWithAck('subscribe', { businessId: 'biz-demo-002' }), { ok: true, businessId: 'biz-demo-002' });
  const second = await sell();
  await until(() => upserts(cashier).length === 2, 'the cashier hears the second sale');
  const theirs = await b.call('PATCH', 'businesses/biz-demo-002', { token: owner.token, body: { description: 'Second branch' } });
  assert.equal(theirs.status, 200, JSON.stringify(theirs.body));
  await until(() => owner.heard.some((e) => e.name === 'business:updated' && e.payload.businessId === 'biz-demo-002'), 'the owner hears their second business');

  // The right given back, the kitchen joins again and hears the next sale: its socket was alive.
  await saveOrdersView(b, owner, all);
  assert.deepEqual(await kitchen.socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: true, businessId: BIZ });
  const third = await sell();
  await until(() => reloads(kitchen) === 1, 'the kitchen hears the third sale');

  assert.deepEqual(upserts(cashier), [first, second, third]);
  assert.deepEqual(upserts(owner), [first], 'the owner heard only what came before the switch');
  assert.deepEqual(upserts(kitchen), [], 'no sale was handed to the kitchen');
  assert.equal(reloads(kitchen), 1, 'the kitchen heard nothing while the right was withdrawn');
});
