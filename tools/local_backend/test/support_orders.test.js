'use strict';
// The platform's support desk of new online orders, as a careful server answers it: only a member
// of the platform team holding "SA_CS_ORDERS_VIEW" reads the businesses, a business's pending
// online orders and an organisation's head, and hears the platform's pending online orders live;
// nothing of another business is mixed in, and nothing is written.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const PIN = '581604';

const onlineOrder = {
  businessId: BIZ,
  order: {
    deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH',
    shippingAddress: { fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', latitude: '33.7210', longitude: '73.0560' },
    cart: { productsList: [{ id: 'prd-002', selectedQuantity: 1 }], productsTotalAmount: 700, taxCalculatedAmount: 112, deliveryCharges: 150, discount: 0, cartGrandTotalAmount: 962 },
    settlementAmount: 962, // the Zinger is taxed: 16 % of 700 in cash
  },
};

async function until(check, what, ms = 5000) {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) throw new Error(`not within time: ${what}`);
    await new Promise((r) => setTimeout(r, 10));
  }
}

// The back end with the default platform roles, a support member and a finance member (whose
// role the built-in access block does not give the desk), and two online orders of the demo
// business waiting, one of them accepted since.
async function withDesk(t) {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin })).status, 200);
  const tokens = { admin };
  for (const [who, role] of [['sara.support', 'SA_SUPPORT'], ['fiza.finance', 'SA_FINANCE'], ['omar.ops', 'SA_OPERATIONS']]) {
    const body = { name: who, userId: who, role, email: '', pinCode: PIN };
    const made = await b.call('POST', 'platform-team/members', { token: admin, body });
    assert.equal(made.status, 200, JSON.stringify(made.body));
    const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: who, pinCode: PIN } });
    assert.equal(signedIn.status, 200, JSON.stringify(signedIn.body));
    tokens[role] = signedIn.body.data.tokens.accessToken;
  }
  for (const who of ['owner', 'cashier', 'customer']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const placed = [];
  for (const key of ['desk-1', 'desk-2']) {
    const r = await b.call('POST', 'storefront/orders', { token: tokens.customer, body: onlineOrder, headers: { 'idempotency-key': key } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    placed.push(r.body.data);
  }
  const accepted = await b.call('PUT', `workflow/orders/${placed[0].id}/status`, { token: tokens.owner, body: { businessId: BIZ, newStatus: 'ACCEPTED' } });
  assert.equal(accepted.status, 200, JSON.stringify(accepted.body));
  return { b, tokens, placed };
}

test('who reads the desk: the task holders of the platform team, and nobody else', async (t) => {
  const { b, tokens, placed } = await withDesk(t);
  const waiting = placed[1];
  // What a refused caller still reads of the same calls is theirs by another right: the customer
  // their own order, the restaurant's staff their business's order and their organisation's head.
  const rows = [
    { who: 'the support member', token: tokens.SA_SUPPORT, allowed: true },
    { who: 'the operations member', token: tokens.SA_OPERATIONS, allowed: true },
    { who: 'the administrator', token: tokens.admin, allowed: true },
    { who: 'the finance member (no right)', token: tokens.SA_FINANCE, allowed: false, one: 404, heads: [] },
    { who: 'the restaurant owner', token: tokens.owner, allowed: false, one: 200, heads: ['usr-owner-001'] },
    { who: 'a cashier', token: tokens.cashier, allowed: false, one: 200, heads: ['usr-owner-001'] },
    { who: 'a customer', token: tokens.customer, allowed: false, one: 200, heads: [] },
  ];
  for (const row of rows) {
    const orders = await b.call('GET', `workflow/orders?senderId=${BIZ}&view=summary&orderDataMode=actual`, { token: row.token });
    const one = await b.call('GET', `workflow/orders/${waiting.id}?businessId=${BIZ}&orderDataMode=actual`, { token: row.token });
    const head = await b.call('GET', 'users?orgaCode=DEMO&role=SUPER_ADMIN&page=1&limit=1', { token: row.token });
    if (row.allowed) {
      assert.equal(orders.status, 200, `${row.who}: ${JSON.stringify(orders.body)}`);
      assert.deepEqual(orders.body.data.Orders.map((o) => o.serialNo), [waiting.serialNo], `${row.who}: only the order still pending`);
      assert.deepEqual(orders.body.data.Orders[0].cart.productsList, [], `${row.who}: the listing carries no lines`);
      assert.equal(orders.body.data.Orders[0].cart.cartGrandTotalAmount, 962);
      assert.equal(one.status, 200, row.who);
      assert.equal(one.body.data.Order.cart.productsList.length, 1, `${row.who}: the order opened in full`);
      assert.deepEqual(head.body.data.map((u) => [u.id, u.phoneNo]), [['usr-owner-001', '+923001110001']], row.who);
    } else {
      assert.equal(orders.status, 403, `${row.who}: ${JSON.stringify(orders.body)}`);
      assert.equal(orders.body.error.message, 'You do not have permission for this action.', row.who);
      assert.equal(one.status, row.one, row.who);
      assert.equal(head.status, 200, row.who);
      assert.deepEqual(head.body.data.map((u) => u.id), row.heads, row.who);
    }
  }
});

test('the businesses a support member reads: every one, short, and the owner keeps to their own', async (t) => {
  const { b, tokens } = await withDesk(t);
  const support = await b.call('GET', 'businesses?page=1&limit=100&sortBy=createdDate&sortDir=desc&view=summary', { token: tokens.SA_SUPPORT });
  assert.equal(support.status, 200, JSON.stringify(support.body));
  assert.deepEqual(support.body.data.map((x) => x.id), ['biz-demo-002', 'biz-demo-001', 'biz-other-002'], 'newest first');
  const wire = JSON.stringify(support.body.data);
  for (const word of ['salesTaxOnCash', 'businessDashboardAccess', 'deliveryAreas', 'bankAccount']) assert.ok(!wire.includes(word), word);
  assert.equal(support.body.data[1].addressInfo.cityName, 'Islamabad');
  const rows = [
    { who: 'the owner', token: tokens.owner, ids: ['biz-demo-002', 'biz-demo-001'] },
    { who: 'the finance member', token: tokens.SA_FINANCE, ids: [] },
    { who: 'a customer', token: tokens.customer, ids: [] },
  ];
  for (const row of rows) {
    const r = await b.call('GET', 'businesses?page=1&limit=100', { token: row.token });
    assert.equal(r.status, 200, row.who);
    assert.deepEqual(r.body.data.map((x) => x.id), row.ids, row.who);
  }
});

test('another business and another organisation are never mixed in', async (t) => {
  const { b, tokens } = await withDesk(t);
  const rows = [
    { asked: 'senderId=biz-other-002', serials: [] },
    { asked: 'senderId=biz-demo-002', serials: [] },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `workflow/orders?${row.asked}&view=summary`, { token: tokens.SA_SUPPORT });
    assert.equal(r.status, 200, row.asked);
    assert.deepEqual(r.body.data.Orders.map((o) => o.serialNo), row.serials, row.asked);
  }
  assert.equal((await b.call('GET', 'workflow/orders?senderId=biz-none&view=summary', { token: tokens.SA_SUPPORT })).status, 404);
  const heads = [
    { orga: 'OTHER', ids: ['usr-other-003'] },
    { orga: 'NOBODY', ids: [] },
  ];
  for (const row of heads) {
    const r = await b.call('GET', `users?orgaCode=${row.orga}&role=SUPER_ADMIN&page=1&limit=1`, { token: tokens.SA_SUPPORT });
    assert.equal(r.status, 200, row.orga);
    assert.deepEqual(r.body.data.map((u) => u.id), row.ids, row.orga);
    assert.ok(!JSON.stringify(r.body.data).includes('pin'), 'no secret of any kind');
  }
  // The owner's own search by organisation keeps to the organisation named.
  const own = await b.call('GET', 'users?orgaCode=OTHER&role=SUPER_ADMIN&page=1&limit=5', { token: tokens.owner });
  assert.equal(own.status, 200);
  assert.deepEqual(own.body.data, []);
});

function open(port, token) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth: { token }, transports: ['websocket'], reconnection: false, forceNew: true });
}

test('the live feed: a holder of the right hears every pending online order, the others hear nothing', async (t) => {
  const { b, tokens, placed } = await withDesk(t);
  const listeners = {};
  for (const who of ['SA_SUPPORT', 'SA_FINANCE', 'owner']) {
    const socket = open(b.port, tokens[who]);
    t.after(() => socket.close());
    const heard = [];
    for (const name of ['my_order_notification.snapshot', 'my_order_notification.upsert']) socket.on(name, (payload) => heard.push({ name, payload }));
    await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('connect_error', reject); });
    listeners[who] = { socket, heard, ack: await socket.emitWithAck('subscribe', { userId: who }) };
  }
  const rows = [
    { who: 'SA_SUPPORT', ack: { ok: true, scope: 'platform' } },
    { who: 'SA_FINANCE', ack: { ok: false, code: 'BUSINESS_ACCESS_DENIED' } },
    { who: 'owner', ack: { ok: false, code: 'BUSINESS_ACCESS_DENIED' } },
  ];
  for (const row of rows) assert.deepEqual(listeners[row.who].ack, row.ack, row.who);
  const support = listeners.SA_SUPPORT.heard;
  await until(() => support.length >= 1, 'the snapshot');
  assert.deepEqual(support[0].payload.notifications.map((n) => [n.senderId, n.orderNo, n.orderMode, n.currentStatus]),
    [[BIZ, String(placed[1].serialNo), 'ONLINE', 'PENDING']], 'only the order still pending');

  // A new order, then its acceptance: both heard, in order.
  const third = await b.call('POST', 'storefront/orders', { token: tokens.customer, body: onlineOrder, headers: { 'idempotency-key': 'desk-3' } });
  assert.equal(third.status, 200, JSON.stringify(third.body));
  const moved = await b.call('PUT', `workflow/orders/${third.body.data.id}/status`, { token: tokens.owner, body: { businessId: BIZ, newStatus: 'ACCEPTED' } });
  assert.equal(moved.status, 200, JSON.stringify(moved.body));
  await until(() => support.length >= 3, 'the two changes');
  assert.deepEqual(support.slice(1).map((e) => [e.payload.changeType, e.payload.notification.orderNo, e.payload.notification.currentStatus]),
    [['added', String(third.body.data.serialNo), 'PENDING'], ['modified', String(third.body.data.serialNo), 'ACCEPTED']]);
  const wire = JSON.stringify(support);
  for (const word of ['House 12', '+923001110004', 'cartGrandTotalAmount']) assert.ok(!wire.includes(word), `the feed carries no ${word}`);
  assert.deepEqual(listeners.SA_FINANCE.heard, []);
  assert.deepEqual(listeners.owner.heard, []);
});
