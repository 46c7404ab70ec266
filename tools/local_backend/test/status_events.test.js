'use strict';
// The events that tell signed-in clients at once that their rights, their business or their
// account changed, and the snapshot a client finds when it joins its business's room.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoSale } = require('../test_support/helpers');
const { affectedRoles } = require('../lib/status_events');

const BIZ = 'biz-demo-001';

function open(port, auth) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth, transports: ['websocket'], reconnection: false, forceNew: true });
}

// Every event of the given names a socket receives, in order.
function record(socket, names) {
  const seen = [];
  for (const name of names) socket.on(name, (payload) => seen.push({ name, payload }));
  return seen;
}

async function until(check, ms = 5000) {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) throw new Error('not within time');
    await new Promise((r) => setTimeout(r, 10));
  }
}

async function member(b, t, who, businessId = BIZ) {
  const signedIn = await b.login(who);
  const socket = open(b.port, { token: signedIn.tokens.accessToken, userId: signedIn.id, role: signedIn.role, businessId });
  t.after(() => socket.close());
  await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('connect_error', reject); });
  return { signedIn, socket, token: signedIn.tokens.accessToken };
}

const NAMES = ['permission.updated', 'business.status.changed', 'user.status.changed'];

test('the roles whose rights differ between two access documents are the affected ones', () => {
  const task = (roles) => ({ s: { id: 'S', items: [{ id: 'I', permissions: [{ optionId: 'POS_EDIT_CART', permissionsByRoles: roles }] }] } });
  const rows = [
    { name: 'a role taken off a task', before: task(['CASHIER', 'ADMIN']), after: task(['ADMIN']), roles: ['CASHIER'] },
    { name: 'a role given a task', before: task(['ADMIN']), after: task(['ADMIN', 'ORDER_TAKER']), roles: ['ORDER_TAKER'] },
    { name: 'the same rights in another order', before: task(['CASHIER', 'ADMIN']), after: task(['ADMIN', 'CASHIER']), roles: [] },
    { name: 'a task named for the first time: the staff it does not list', before: {}, after: task(['CASHIER']), roles: ['ORDER_PREPARATION', 'SUPER_ADMIN'] },
    { name: 'a task no longer named: all the staff', before: task(['CASHIER']), after: {}, roles: ['CASHIER', 'ORDER_PREPARATION', 'SUPER_ADMIN'] },
  ];
  const staff = new Set(['SUPER_ADMIN', 'CASHIER', 'ORDER_PREPARATION']);
  for (const row of rows) {
    assert.deepEqual(affectedRoles({ businessDashboardAccess: row.before }, { businessDashboardAccess: row.after }, staff), row.roles, row.name);
  }
  assert.equal(affectedRoles({}, { businessDashboardAccess: task(['CASHIER']) }), null, 'no staff known: every role');
  const menus = (roles) => ({ business: [{ id: 'ID_BD_POS', allocation: roles }] });
  assert.deepEqual(affectedRoles({ dashboardSideMenus: menus(['CASHIER']) }, { dashboardSideMenus: menus([]) }), ['CASHIER'], 'a side menu');
});

test('an access save, a business status change and an account status change each reach who they concern', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await member(b, t, 'owner');
  const cashier = await member(b, t, 'cashier');
  const kitchen = await member(b, t, 'kitchen');
  const other = await member(b, t, 'other', 'biz-other-002');
  const heard = { cashier: record(cashier.socket, NAMES), kitchen: record(kitchen.socket, NAMES), other: record(other.socket, NAMES) };

  // The owner takes a task away from the cashier.
  const path = `businesses/${BIZ}`;
  const access = { salesAndService: { id: 'ID_BD_PARENT_SALES', items: [{ id: 'ID_BD_POS', permissions: [
    { optionId: 'POS_EDIT_CART', errorMessage: 'Cart editing was withdrawn.', permissionsByRoles: ['SUPER_ADMIN'] }] }] } };
  const saved = await b.call('PATCH', path, { token: owner.token, body: { businessDashboardAccess: access } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  // Saved again unchanged: no role's rights differ, so nothing is sent.
  const again = await b.call('PATCH', path, { token: owner.token, body: { businessDashboardAccess: access } });
  assert.equal(again.status, 200, JSON.stringify(again.body));

  // The owner switches the cashier's account off.
  const off = await b.call('PUT', `roles/${cashier.signedIn.id}`, { token: owner.token, body: { businessId: BIZ, status: '02' } });
  assert.equal(off.status, 200, JSON.stringify(off.body));

  // The owner switches the business off, with a reason.
  const closed = await b.call('PATCH', `businesses/${BIZ}`, { token: owner.token, body: { status: '02', inactiveReason: 'Renovation' } });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));

  await until(() => heard.kitchen.length >= 2 && heard.cashier.length >= 2);
  // A last event after everything, so that anything still on its way has arrived.
  const reopened = await b.call('PATCH', `businesses/${BIZ}`, { token: owner.token, body: { status: '01' } });
  assert.equal(reopened.status, 200, JSON.stringify(reopened.body));
  await until(() => heard.kitchen.length >= 3);

  // The first save names the task for the first time: every role of the staff it does not list
  // may have lost it (not the owner's own, who made the change); the second save changes nothing.
  const permission = { name: 'permission.updated', payload: { businessId: BIZ, affectedRoles: ['CASHIER', 'DELIVERY_PERSON', 'ORDER_PACKAGING', 'ORDER_PREPARATION', 'ORDER_TAKER'] } };
  assert.deepEqual(heard.kitchen[0], permission);
  assert.deepEqual(heard.cashier[0], permission);
  assert.deepEqual(heard.cashier[1], { name: 'user.status.changed', payload: {
    userId: cashier.signedIn.id, status: '02', role: 'CASHIER', userName: cashier.signedIn.name, inactiveReason: '' } });
  const businessOff = { name: 'business.status.changed', payload: { businessId: BIZ, status: '02', inactiveReason: 'Renovation' } };
  // A switched-off account is told so, then its socket is closed: it hears nothing of its
  // business after that.
  assert.equal(heard.cashier.length, 2);
  // The kitchen heard its business's events, not the cashier's account; the other business nothing.
  assert.deepEqual(heard.kitchen.map((e) => e.name), ['permission.updated', 'business.status.changed', 'business.status.changed']);
  assert.deepEqual(heard.kitchen[1], businessOff);
  assert.equal(heard.kitchen[2].payload.status, '01');
  assert.deepEqual(heard.other, []);
});

test('a client joining its business finds the order notifications it missed, and not those consumed', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const cashier = await b.login('cashier');
  const placed = [];
  for (const key of ['missed-1', 'missed-2']) {
    const body = demoSale((s) => { s.clientOrderId = key; });
    const r = await b.call('POST', 'pos/orders', { token: cashier.tokens.accessToken, body, headers: { 'Idempotency-Key': key } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    placed.push(String(r.body.data.orderNo));
  }
  const joined = async () => {
    const socket = open(b.port, { token: cashier.tokens.accessToken, userId: cashier.id, role: cashier.role, businessId: BIZ });
    t.after(() => socket.close());
    const snapshot = new Promise((resolve) => socket.once('notification.snapshot', resolve));
    await new Promise((resolve) => socket.once('connect', resolve));
    assert.deepEqual(await socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: true, businessId: BIZ });
    return snapshot;
  };
  const first = await joined();
  assert.deepEqual(first.notifications.map((n) => n.orderNo), placed);
  assert.ok(first.notifications.every((n) => n.senderId === BIZ && n.orderMode === 'OFFLINE'));

  // One is consumed (opened on the board): the next client to join finds only the other.
  const gone = first.notifications[0];
  const removed = await b.call('DELETE', `realtime/order-notifications/${gone.id}?businessId=${BIZ}&orderNo=${gone.orderNo}`, { token: cashier.tokens.accessToken });
  assert.equal(removed.status, 200, JSON.stringify(removed.body));
  const second = await joined();
  assert.deepEqual(second.notifications.map((n) => n.orderNo), [placed[1]]);
});
