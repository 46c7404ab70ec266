'use strict';
// Who hears a business's day open and close, what a member's socket finds on subscribing, and
// that online and table-link orders wait for an open day.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoOnlineOrder } = require('../test_support/helpers');
const { recheckSockets } = require('../lib/socket_rooms');

const BIZ = 'biz-demo-001';

function open(port, auth) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth, transports: ['websocket'], reconnection: false, forceNew: true });
}

function once(socket, event, ms = 5000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${event} within ${ms} ms`)), ms);
    socket.once(event, (value) => {
      clearTimeout(timer);
      resolve(value);
    });
  });
}

// A signed-in user's socket, subscribed to `businessId`, keeping every business-day event it hears.
async function listener(b, userId, businessId) {
  const user = await b.login(userId);
  const socket = open(b.port, { token: user.tokens.accessToken, userId: user.id, role: user.role, businessId });
  const heard = [];
  socket.on('business_day.changed', (p) => heard.push({ name: 'changed', ...p }));
  socket.on('business_day.snapshot', (p) => heard.push({ name: 'snapshot', ...p }));
  await once(socket, 'connect');
  const ack = await socket.emitWithAck('subscribe', { businessId });
  return { userId, socket, heard, ack, token: user.tokens.accessToken };
}

// A round trip on the socket: whatever the server sent it before has arrived by then.
async function settle(l) {
  await l.socket.timeout(5000).emitWithAck('subscribe', { businessId: '' }).catch(() => {});
}

const summary = (e) => ({ name: e.name, event: e.event, businessId: e.businessId, open: e.statusSnapshot.open, dayId: e.statusSnapshot.dayId, status: e.statusSnapshot.status, bodyId: e.businessDay.id || '' });

test('day open and close reach every socket of the business\'s own members and of the platform\'s administrator working in it, and no other', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  // Who, subscribed to which business, and whether they are a member of it.
  const table = [
    ['owner', BIZ, true],
    ['cashier', BIZ, true],
    ['kitchen', BIZ, true],
    ['rider', BIZ, true],
    ['other', 'biz-other-002', true],
    // The platform's administrator reads the day of any business he works in.
    ['sysadmin', BIZ, true],
    // A customer naming the business is no member of it; nor is another business's owner asking for it.
    ['customer', BIZ, false],
    ['other', BIZ, false],
  ];
  const sockets = [];
  for (const [userId, businessId] of table) sockets.push(await listener(b, userId, businessId));
  t.after(() => sockets.forEach((l) => l.socket.close()));
  const owner = sockets[0].token;

  // On subscribing, each member found its business's day closed; the others found nothing.
  for (const [i, [userId, businessId, member]] of table.entries()) {
    const snapshots = sockets[i].heard.filter((e) => e.name === 'snapshot').map(summary);
    const expected = member ? [{ name: 'snapshot', event: 'snapshot', businessId, open: false, dayId: '', status: 'closed', bodyId: '' }] : [];
    assert.deepEqual(snapshots, expected, `${userId} on ${businessId}`);
    sockets[i].heard.length = 0;
  }

  const opened = await b.call('POST', 'business-days/open', { token: owner, body: { businessId: BIZ, openingBalance: 500 } });
  assert.equal(opened.status, 200, JSON.stringify(opened.body));
  const dayId = opened.body.data.id;
  const closed = await b.call('POST', `business-days/${dayId}/close`, { token: owner, body: { actualClosingBalance: 500 } });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));
  await Promise.all(sockets.map(settle));

  const openedEvent = { name: 'changed', event: 'opened', businessId: BIZ, open: true, dayId, status: 'open', bodyId: dayId };
  const closedEvent = { name: 'changed', event: 'closed', businessId: BIZ, open: false, dayId: '', status: 'closed', bodyId: dayId };
  const expected = [
    ['owner', [openedEvent, closedEvent]],
    ['cashier', [openedEvent, closedEvent]],
    ['kitchen', [openedEvent, closedEvent]],
    ['rider', [openedEvent, closedEvent]],
    ['other (own business)', []],
    ['sysadmin', [openedEvent, closedEvent]],
    ['customer', []],
    ['other (asking this business)', []],
  ];
  for (const [i, [who, events]] of expected.entries()) {
    assert.deepEqual(sockets[i].heard.filter((e) => e.name === 'changed').map(summary), events, who);
  }
  // The opened day is the day as a member reads it, with its opener taken from the token.
  const cashierOpened = sockets[1].heard[0];
  assert.equal(cashierOpened.businessDay.openedBy.userId, 'usr-owner-001');
  assert.equal(cashierOpened.statusSnapshot.openedBy.userId, 'usr-owner-001');
});

test('a day opened in another business of the same owner is heard only by that business\'s sockets', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const first = await listener(b, 'owner', BIZ);
  const second = await listener(b, 'owner', 'biz-demo-002');
  const theirs = await listener(b, 'other', 'biz-other-002');
  t.after(() => [first, second, theirs].forEach((l) => l.socket.close()));
  for (const l of [first, second, theirs]) l.heard.length = 0;

  for (const [token, businessId] of [[first.token, 'biz-demo-002'], [theirs.token, 'biz-other-002']]) {
    const r = await b.call('POST', 'business-days/open', { token, body: { businessId, openingBalance: 0 } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  }
  await Promise.all([first, second, theirs].map(settle));
  const heard = (l) => l.heard.filter((e) => e.name === 'changed').map((e) => `${e.event} ${e.businessId}`);
  assert.deepEqual(heard(first), [], 'subscribed to biz-demo-001');
  assert.deepEqual(heard(second), ['opened biz-demo-002']);
  assert.deepEqual(heard(theirs), ['opened biz-other-002']);
});

test('a member subscribing while the day is open finds it open, with the day', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const cashier = await listener(b, 'cashier', BIZ);
  t.after(() => cashier.socket.close());
  const active = await b.call('GET', `business-days/active?businessId=${BIZ}`, { token: cashier.token });
  const snapshots = cashier.heard.filter((e) => e.name === 'snapshot');
  assert.equal(snapshots.length, 1);
  assert.deepEqual(summary(snapshots[0]), { name: 'snapshot', event: 'snapshot', businessId: BIZ, open: true, dayId: active.body.data.id, status: 'open', bodyId: active.body.data.id });
  assert.equal(snapshots[0].businessDay.openingBalance, 500);
});

test('a member taken off the business stops hearing its day', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = await listener(b, 'cashier', BIZ);
  const owner = await listener(b, 'owner', BIZ);
  t.after(() => [cashier, owner].forEach((l) => l.socket.close()));
  cashier.heard.length = 0;
  // As the team screens leave it: the record no longer names the business, and the sockets are
  // checked again, as after every write.
  b.store.userById('usr-cashier-002').allowedBusinessIds = [];
  recheckSockets(b.store, b.backend.io);
  const r = await b.call('POST', 'business-days/open', { token: owner.token, body: { businessId: BIZ, openingBalance: 0 } });
  assert.equal(r.status, 200);
  await Promise.all([owner, cashier].map(settle));
  assert.equal(cashier.socket.connected, true, 'its session is still valid');
  assert.deepEqual(owner.heard.filter((e) => e.name === 'changed').map((e) => e.event), ['opened']);
  assert.deepEqual(cashier.heard, []);
});


test('online and table-link orders are refused while no day is open, leave nothing behind, and are taken once it is', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const guestLines = { lines: [{ productId: 'prd-021', qty: 2, sellingPrice: 180, lineTotal: 360, name: 'Mint Margarita' }] };
  const places = {
    storefront: (key) => b.call('POST', 'storefront/orders', { token: customer, body: demoOnlineOrder(BIZ), headers: { 'idempotency-key': key } }),
    'table-link': (key) => b.call('POST', 'public/table-qr/demo-table-t1/orders', { body: guestLines, headers: { 'idempotency-key': key } }),
  };
  const sequenceBefore = structuredClone((b.store.state.sequences || {})[BIZ] || {});
  const stockBefore = b.store.state.products.find((p) => p.id === 'prd-021').stock;

  // What the storefront and the table link read just before they send an order.
  const told = async () => [
    (await b.call('GET', `storefront/businesses/${BIZ}/menu?page=1&limit=1`, { token: customer })).body.data.businessDayOpen,
    (await b.call('GET', 'public/table-qr/demo-table-t1/bootstrap')).body.data.context.businessDayOpen,
  ];
  const refuse = async (when) => {
    for (const [name, place] of Object.entries(places)) {
      const r = await place(`${when.replaceAll(' ', '-')}-${name}`);
      assert.equal(r.status, 409, `${name} ${when}: ${JSON.stringify(r.body)}`);
      assert.equal(r.body.error.code, 'BUSINESS_DAY_NOT_OPEN', `${name} ${when}`);
      assert.equal(r.body.error.message, 'Day not open', `${name} ${when}`);
    }
    assert.deepEqual(b.store.state.onlineOrders || [], [], when);
    assert.deepEqual(await told(), [false, false], when);
    assert.deepEqual((b.store.state.sequences || {})[BIZ] || {}, sequenceBefore, `${when}: no order number is taken`);
    assert.equal(b.store.state.products.find((p) => p.id === 'prd-021').stock, stockBefore, `${when}: no stock is held`);
  };
  await refuse('before any day');

  const opened = await b.call('POST', 'business-days/open', { token: owner, body: { businessId: BIZ, openingBalance: 0 } });
  assert.equal(opened.status, 200);
  assert.deepEqual(await told(), [true, true], 'while the day is open');
  const taken = {};
  for (const [name, place] of Object.entries(places)) {
    const r = await place(`open-${name}`);
    assert.equal(r.status, 200, `${name}: ${JSON.stringify(r.body)}`);
    taken[name] = r;
  }
  assert.equal(b.store.state.onlineOrders.length, 2);
  const closed = await b.call('POST', `business-days/${opened.body.data.id}/close`, { token: owner, body: { actualClosingBalance: 0 } });
  assert.equal(closed.status, 200);

  // A resend of an order taken while the day was open gives back that order, not a refusal.
  assert.equal((await places.storefront('open-storefront')).body.data.id, taken.storefront.body.data.id);
  assert.equal((await places['table-link']('open-table-link')).body.data.orderId, taken['table-link'].body.data.orderId);
  // New orders after the close are refused again.
  const ordersAfterOpen = b.store.state.onlineOrders.length;
  for (const [name, place] of Object.entries(places)) {
    const r = await place(`closed-${name}`);
    assert.equal(r.status, 409, name);
    assert.equal(r.body.error.code, 'BUSINESS_DAY_NOT_OPEN', name);
  }
  assert.equal(b.store.state.onlineOrders.length, ordersAfterOpen);
  assert.deepEqual(await told(), [false, false], 'after the close');
});
