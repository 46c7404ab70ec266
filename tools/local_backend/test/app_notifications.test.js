'use strict';
// In-app notifications of order events: who is told (the business's rules, read against the
// members and the order), what reaches each connection live and waiting, and who may delete one.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoOnlineOrder, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const ENV = 'morvessa_test_env';

// A signed-in user's connection, subscribed as the program subscribes; it records what it is sent.
async function listener(b, t, who, businessId) {
  const token = (await b.login(who)).tokens.accessToken;
  const socket = connect(`http://127.0.0.1:${b.port}`, {
    path: '/socket.io', auth: { token, businessId }, transports: ['websocket'], reconnection: false, forceNew: true,
  });
  t.after(() => socket.close());
  const added = [];
  const snapshots = [];
  socket.on('app_notification.added', (p) => added.push(p.notification));
  socket.on('app_notification.snapshot', (p) => snapshots.push(p.notifications));
  await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('connect_error', reject); });
  const subscribe = () => socket.emitWithAck('subscribe', { environment: ENV, businessId, userId: who });
  await subscribe();
  // A second subscribe is answered after everything sent before it: what has not come by then
  // was never sent.
  return { who, token, added, snapshots, settled: subscribe };
}

async function everyone(b, t) {
  const people = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'ordertaker', 'packer', 'rider']) people[who] = await listener(b, t, who, BIZ);
  people.other = await listener(b, t, 'other', 'biz-other-002');
  people.customer = await listener(b, t, 'customer', '');
  return people;
}

async function settleAll(people) {
  for (const p of Object.values(people)) await p.settled();
}

const told = (people) => Object.fromEntries(Object.entries(people).map(([who, p]) => [who, p.added.map((n) => n.title)]));
const nobody = (people, extra = {}) => ({ ...Object.fromEntries(Object.keys(people).map((w) => [w, []])), ...extra });

async function placeOnline(b, key) {
  const customer = (await b.login('customer')).tokens.accessToken;
  const r = await b.call('POST', 'storefront/orders', { token: customer, body: demoOnlineOrder(BIZ), headers: { 'idempotency-key': key } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  return r.body.data;
}

async function move(b, token, order, newStatus) {
  const r = await b.call('PUT', `workflow/orders/${order.id}/status`, { token, body: { businessId: BIZ, newStatus } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
}

test('the default rules tell the owner of a new online order and the customer of its acceptance, nobody else', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const people = await everyone(b, t);
  const order = await placeOnline(b, 'web-1');
  await settleAll(people);
  assert.deepEqual(told(people), nobody(people, { owner: ['New Order Received'] }));
  const sent = people.owner.added[0];
  assert.equal(sent.description, 'A new order is waiting for your confirmation. Tap to view details.');
  assert.equal(sent.environment, ENV, 'named for the environment the connection runs in');
  assert.ok(Date.parse(sent.timestamp) > 0, sent.timestamp);
  assert.deepEqual(sent.receivers, [{ id: 'usr-owner-001', phone: sent.receivers[0].phone, name: sent.receivers[0].name, role: 'SUPER_ADMIN', businessId: BIZ }]);
  assert.deepEqual(
    { orderNo: sent.info.orderNo, businessId: sent.info.businessId, type: sent.info.type, subTab: sent.info.subTab, target: sent.info.targetActivity },
    { orderNo: String(order.serialNo), businessId: BIZ, type: 'ONLINE', subTab: 'PENDING', target: 'OnlineOrdersActivity' });
  assert.equal(sent.sender.id, BIZ);

  await move(b, people.owner.token, order, 'ACCEPTED');
  // The same status saved again tells nobody a second time.
  await move(b, people.owner.token, order, 'ACCEPTED');
  await settleAll(people);
  assert.deepEqual(told(people), nobody(people, { owner: ['New Order Received'], customer: ['Order Confirmed'] }));
  const mine = people.customer.added[0];
  assert.deepEqual([mine.receivers[0].id, mine.receivers[0].role, mine.info.targetActivity], ['usr-customer-004', 'CUSTOMER', 'MyOrdersActivity']);
  assert.deepEqual(b.store.state.appNotifications.map((n) => [n.userId, n.document.status]),
    [['usr-owner-001', 'PENDING'], ['usr-customer-004', 'ACCEPTED']]);

  // Handed to the kitchen: the cook it is given to and the customer.
  const r = await b.call('PUT', `workflow/orders/${order.id}/status`,
    { token: people.owner.token, body: { businessId: BIZ, newStatus: 'ASSIGNED_TO_PREPARING', assignedUserId: 'usr-kitchen-004' } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  await settleAll(people);
  assert.deepEqual(told(people),
    nobody(people, { owner: ['New Order Received'], customer: ['Order Confirmed', 'Order in Kitchen'], kitchen: ['Order in Kitchen'] }));
});

test("a till order's steps tell the roles of the till's rules, the cook only once the order is his", async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const people = await everyone(b, t);
  const placed = await b.call('POST', 'pos/orders', { token: people.cashier.token, body: demoSale((s) => { s.clientOrderId = 'till-1'; }), headers: { 'idempotency-key': 'till-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  // Placed at the till as it stands (also one handed over at once), a sale is not moved along:
  // nobody is told.
  const handedOver = await b.call('POST', 'pos/orders', {
    token: people.cashier.token, body: demoSale((s) => { s.clientOrderId = 'till-0'; s.workflowState = 'DELIVERED'; }), headers: { 'idempotency-key': 'till-0' },
  });
  assert.equal(handedOver.status, 200, JSON.stringify(handedOver.body));
  await settleAll(people);
  assert.deepEqual(told(people), nobody(people), 'placed');
  const rows = [
    { body: { workflowState: 'ACCEPTED' }, told: {} }, // the customer of a till sale is no user
    { body: { workflowState: 'ASSIGNED_TO_PREPARING', preparingPersonInfo: { id: 'usr-kitchen-004' } }, told: { kitchen: ['Order in Kitchen'] } },
  ];
  for (const row of rows) {
    const r = await b.call('PATCH', `pos/orders/${id}`, { token: people.owner.token, body: { businessId: BIZ, ...row.body } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    await settleAll(people);
    assert.deepEqual(told(people), nobody(people, row.told), row.body.workflowState);
  }
  assert.equal(people.kitchen.added[0].info.type, 'OFFLINE');
  assert.equal(people.kitchen.added[0].info.orderNo, String(placed.body.data.orderNo));
});

test("the business's own rules name the roles; a member who may not see the order and an empty rule set tell nobody", async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const people = await everyone(b, t);
  const business = b.store.businessById(BIZ);
  const rows = [
    {
      name: 'cashier, cook and customer named: the cook sees no online order not given to him',
      rules: { ONLINE: { fromReceiver: { PENDING: { title: 'In', description: 'd', allocation: ['CASHIER', 'ORDER_PREPARATION', 'CUSTOMER', 'CASHIER'] } } } },
      told: { cashier: ['In'], customer: ['In'] },
    },
    { name: 'no event for the status', rules: { ONLINE: { fromSender: {} } }, told: {} },
    { name: 'an empty rule set', rules: {}, told: {} },
    { name: 'roles of the other order type only', rules: { OFFLINE: { fromSender: { PENDING: { title: 'Till', allocation: ['SUPER_ADMIN'] } } } }, told: {} },
  ];
  for (const [i, row] of rows.entries()) {
    business.senderReceiverOrderNotifications = row.rules;
    for (const p of Object.values(people)) p.added.length = 0;
    await placeOnline(b, `web-rules-${i}`);
    await settleAll(people);
    assert.deepEqual(told(people), nobody(people, row.told), row.name);
  }
});

test('a connection finds only its own waiting notifications, and only their receiver deletes them', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const people = await everyone(b, t);
  const order = await placeOnline(b, 'web-2');
  await move(b, people.owner.token, order, 'ACCEPTED');
  await settleAll(people);
  const ownerId = people.owner.added[0].id;
  const customerId = people.customer.added[0].id;
  const orderNo = String(order.serialNo);

  // Subscribing again brings what waits, to its receiver only (a customer too, who has no room).
  for (const p of Object.values(people)) p.snapshots.length = 0;
  await settleAll(people);
  const waiting = Object.fromEntries(Object.entries(people).map(([who, p]) => [who, p.snapshots.at(-1).map((n) => n.id)]));
  assert.deepEqual(waiting, nobody(people, { owner: [ownerId], customer: [customerId] }));
  assert.equal(people.owner.snapshots.at(-1)[0].environment, ENV);

  const del = (who, id, query) =>
    b.call('DELETE', `realtime/order-notifications/${encodeURIComponent(id)}?${query}`, { token: people[who].token });
  const refused = [
    { name: 'a colleague', who: 'cashier', id: ownerId, query: `businessId=${BIZ}`, status: 404 },
    { name: 'the customer of the order', who: 'customer', id: ownerId, query: `businessId=${BIZ}`, status: 403 },
    { name: 'another business', who: 'other', id: ownerId, query: 'businessId=biz-other-002', status: 404 },
    { name: 'under another business', who: 'owner', id: ownerId, query: 'businessId=biz-demo-002', status: 404 },
    { name: 'another order number', who: 'owner', id: ownerId, query: `businessId=${BIZ}&orderNo=${orderNo}9`, status: 404 },
    { name: "the owner, the customer's", who: 'owner', id: customerId, query: `businessId=${BIZ}`, status: 404 },
    { name: 'no business named', who: 'owner', id: ownerId, query: '', status: 422 },
  ];
  for (const row of refused) {
    const r = await del(row.who, row.id, row.query);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(b.store.state.appNotifications.length, 2, row.name);
  }
  assert.equal((await del('owner', ownerId, `businessId=${BIZ}&orderNo=${orderNo}`)).status, 200);
  assert.equal((await del('owner', ownerId, `businessId=${BIZ}`)).status, 404, 'deleted once');
  assert.equal((await del('customer', customerId, `businessId=${BIZ}`)).status, 200, 'a customer deletes their own');
  assert.deepEqual(b.store.state.appNotifications, []);
  for (const p of Object.values(people)) p.snapshots.length = 0;
  await settleAll(people);
  assert.deepEqual(people.owner.snapshots.at(-1), [], 'a deleted notification no longer waits');
});

test('the test control lists what is held, and exists only with the test controls', async (t) => {
  for (const testControls of [true, false]) {
    const b = await startBackend({ openDays: [BIZ], testControls });
    t.after(() => b.close());
    await placeOnline(b, 'web-3');
    const r = await b.call('GET', `test/app-notifications?businessId=${BIZ}`);
    if (!testControls) {
      assert.equal(r.status, 404);
      continue;
    }
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.deepEqual(r.body.data.map((n) => [n.userId, n.status, n.title]), [['usr-owner-001', 'PENDING', 'New Order Received']]);
  }
});
