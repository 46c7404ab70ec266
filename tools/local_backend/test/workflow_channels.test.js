'use strict';
// Which channels' orders each role's board lists (the till's, the storefront's and a table link's),
// and that the notifications each role hears live, reads back and finds waiting when it joins are
// of exactly the orders its list holds: the "Orders" badge counts what the board can show.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function until(check, what, ms = 5000) {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) throw new Error(`not within time: ${what}`);
    await new Promise((r) => setTimeout(r, 10));
  }
}

// A member's socket on the business's room; it records the notifications it is sent.
async function member(b, t, who) {
  const signedIn = await b.login(who);
  const token = signedIn.tokens.accessToken;
  const socket = connect(`http://127.0.0.1:${b.port}`, {
    path: '/socket.io', auth: { token, businessId: BIZ }, transports: ['websocket'], reconnection: false, forceNew: true,
  });
  t.after(() => socket.close());
  const upserts = [];
  const snapshots = [];
  let reloads = 0;
  socket.on('notification.upsert', (p) => upserts.push(p.notification));
  socket.on('notification.snapshot', (p) => snapshots.push(p.notifications));
  socket.on('workflow.refresh', () => { reloads += 1; });
  await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('connect_error', reject); });
  assert.deepEqual(await socket.emitWithAck('subscribe', { businessId: BIZ }), { ok: true, businessId: BIZ }, who);
  return { who, token, socket, upserts, snapshots, reloads: () => reloads };
}

const storefrontOrder = {
  businessId: BIZ,
  order: {
    deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH',
    shippingAddress: { latitude: '33.7210', longitude: '73.0560' },
    cart: { productsList: [{ id: 'prd-002', selectedQuantity: 1 }], productsTotalAmount: 700, taxCalculatedAmount: 112, deliveryCharges: 150, discount: 0, cartGrandTotalAmount: 962 },
    settlementAmount: 962, // the Zinger is taxed: 16 % of 700 in cash
  },
};

test("each role's list holds the channels it handles, and its notifications are of exactly those orders", async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const roles = ['owner', 'cashier', 'kitchen', 'rider', 'ordertaker'];
  const members = {};
  for (const who of roles) members[who] = await member(b, t, who);
  const customer = (await b.login('customer')).tokens.accessToken;

  // The orders of the day: one sale at each of two tills, a customer's storefront order and a
  // guest's order from table T1's link, which the owner then hands to the kitchen.
  const sell = async (who, key) => {
    const r = await b.call('POST', 'pos/orders', { token: members[who].token, body: demoSale((s) => { s.clientOrderId = key; }), headers: { 'idempotency-key': key } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data.orderNo;
  };
  const cashiersSale = await sell('cashier', 'till-cashier');
  const ownersSale = await sell('owner', 'till-owner');
  const ordered = await b.call('POST', 'storefront/orders', { token: customer, body: storefrontOrder, headers: { 'idempotency-key': 'web-1' } });
  assert.equal(ordered.status, 200, JSON.stringify(ordered.body));
  const storefront = ordered.body.data.serialNo;
  const lines = [{ productId: 'prd-021', qty: 2, sellingPrice: 180, lineTotal: 360, name: 'Mint Margarita' }];
  const guest = await b.call('POST', 'public/table-qr/demo-table-t1/orders', { body: { lines }, headers: { 'idempotency-key': 'table-1' } });
  assert.equal(guest.status, 200, JSON.stringify(guest.body));
  const tableLink = guest.body.data.orderNo;
  const move = async (body) => {
    const r = await b.call('PUT', `workflow/orders/${guest.body.data.orderId}/status`, { token: members.owner.token, body: { businessId: BIZ, ...body } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  };
  await move({ newStatus: 'ACCEPTED' });
  await move({ newStatus: 'ASSIGNED_TO_PREPARING', assignedUserId: 'usr-kitchen-004' });
  // Six changes, each reloads every board of the room: once all have arrived, so have the notifications sent before them.
  await until(() => roles.every((who) => members[who].reloads() === 6), 'every reload');

  const period = (() => {
    const day = new Date(b.clock.now).toISOString().slice(0, 10);
    return `startDate=${day}T00:00:00.000Z&endDate=${day}T23:59:59.999Z`;
  })();
  const channelOf = { [cashiersSale]: 'till (cashier)', [ownersSale]: 'till (owner)', [storefront]: 'storefront', [tableLink]: 'table link' };
  const named = (numbers) => [...new Set(numbers.map((n) => channelOf[Number(n)] || `unknown ${n}`))].sort();
  const rows = [
    { who: 'owner', lists: ['storefront', 'table link', 'till (cashier)', 'till (owner)'] },
    { who: 'cashier', lists: ['storefront', 'table link', 'till (cashier)'] },
    { who: 'kitchen', lists: ['table link'] },
    { who: 'rider', lists: [] },
    { who: 'ordertaker', lists: [] },
  ];
  for (const row of rows) {
    const m = members[row.who];
    const listed = await b.call('GET', `workflow/orders?businessId=${BIZ}&${period}&limit=100&page=1`, { token: m.token });
    assert.equal(listed.status, 200, `${row.who}: ${JSON.stringify(listed.body)}`);
    assert.deepEqual(named(listed.body.data.Orders.map((o) => o.serialNo)), row.lists, `${row.who}: list`);
    // What the badge is counted from: the notifications heard live, read back, and waiting at a new join.
    assert.deepEqual(named(m.upserts.map((n) => n.orderNo)), row.lists, `${row.who}: heard live`);
    const read = await b.call('GET', `realtime/order-notifications?businessId=${BIZ}`, { token: m.token });
    assert.equal(read.status, 200, `${row.who}: ${JSON.stringify(read.body)}`);
    assert.deepEqual(named(read.body.data.map((n) => n.orderNo)), row.lists, `${row.who}: read back`);
    const again = await member(b, t, row.who);
    await until(() => again.snapshots.length === 1, `${row.who}: snapshot`);
    assert.deepEqual(named(again.snapshots[0].map((n) => n.orderNo)), row.lists, `${row.who}: waiting at a join`);
  }

  // The table link's order, once handed to the kitchen, is still an online order to its notification
  // and names the cook, so the cook's own board files it.
  const handed = members.kitchen.upserts.filter((n) => Number(n.orderNo) === tableLink).at(-1);
  assert.equal(handed.orderMode, 'ONLINE');
  assert.equal(handed.currentStatus, 'ASSIGNED_TO_PREPARING');
  assert.equal(handed.deliveryType, 'IN_STORE');
  assert.deepEqual([...handed.orderAssignmentPerson].sort(), [BIZ, 'usr-kitchen-004'].sort());
  const fresh = members.cashier.upserts.find((n) => Number(n.orderNo) === storefront);
  assert.equal(fresh.orderMode, 'ONLINE');
  assert.equal(fresh.currentStatus, 'PENDING');
  assert.equal(fresh.deliveryType, 'HOME_DELIVERY');
});
