'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const COOK = { id: 'usr-kitchen-004', name: 'Demo Cook', role: 'ORDER_PREPARATION' };
const RIDER = { id: 'usr-rider-005', name: 'Demo Rider', role: 'DELIVERY_PERSON' };
const CART = { productsTotalAmount: 1300, discount: 100, taxCalculatedAmount: 96, deliveryCharges: 150, cartGrandTotalAmount: 1446 };

// An online order of the demo business in `state`, given to `person` under `field`.
function online(id, state, extra = {}) {
  return {
    id, serialNo: Number(id.replace(/\D/g, '')) || 1, orderType: 'ONLINE', deliveryType: 'HOME_DELIVERY', currentState: state,
    senderInfo: { id: BIZ, name: 'Demo Restaurant' }, receiverInfo: { id: 'usr-customer-004', name: 'Demo Customer' },
    createdDate: '2026-06-01T09:00:00.000Z', cart: { ...CART }, statusLogs: [], ...extra,
  };
}

async function withOrders() {
  const b = await startBackend({ openDays: [BIZ] });
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'rider', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  b.store.state.onlineOrders = [
    online('on-1', 'ASSIGNED_TO_PREPARING', { preparingPersonInfo: COOK }),
    online('on-2', 'ASSIGNED_TO_PREPARING', { preparingPersonInfo: { id: 'usr-owner-001', name: 'Demo Owner' } }),
    online('on-3', 'ASSIGNED_TO_PREPARING', { preparingPersonInfo: COOK }),
    online('on-4', 'ASSIGNED_TO_DELIVERY_PERSON', { preparingPersonInfo: COOK, deliveryPersonInfo: RIDER }),
    online('on-5', 'ASSIGNED_TO_DELIVERY_PERSON', { deliveryPersonInfo: RIDER }),
    online('on-6', 'PREPARING_COMPLETED', { preparingPersonInfo: COOK, deliveryPersonInfo: RIDER }),
  ];
  return { b, tokens };
}

const move = (b, token, id, newStatus) => b.call('PUT', `workflow/orders/${id}/status`, { token, body: { businessId: BIZ, newStatus } });

test('a cook and a rider take their own steps on their own orders, each logged with who and when, the money untouched', async (t) => {
  const { b, tokens } = await withOrders();
  t.after(() => b.close());
  const rows = [
    // The kitchen.
    { name: 'the cook completes before starting', who: 'kitchen', id: 'on-1', to: 'PREPARING_COMPLETED', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'the cook starts their order', who: 'kitchen', id: 'on-1', to: 'PREPARING', status: 200 },
    { name: 'the cook rejects what they are preparing', who: 'kitchen', id: 'on-1', to: 'REJECTED_BY_PREPARING', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'the cook starts it twice', who: 'kitchen', id: 'on-1', to: 'PREPARING', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'the cook completes it', who: 'kitchen', id: 'on-1', to: 'PREPARING_COMPLETED', status: 200 },
    { name: "the cook starts another cook's order", who: 'kitchen', id: 'on-2', to: 'PREPARING', status: 403, code: 'ORDER_NOT_ASSIGNED_TO_YOU' },
    { name: 'the cook rejects their order', who: 'kitchen', id: 'on-3', to: 'REJECTED_BY_PREPARING', status: 200 },
    { name: 'the cook takes a step that is not the kitchen\'s', who: 'kitchen', id: 'on-4', to: 'HOME_DELIVERY', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'the cook takes a completed order back to preparing', who: 'kitchen', id: 'on-6', to: 'PREPARING', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    // The rider.
    { name: 'the rider delivers before taking it', who: 'rider', id: 'on-4', to: 'DELIVERED', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'the rider takes their order out', who: 'rider', id: 'on-4', to: 'HOME_DELIVERY', status: 200 },
    { name: 'the rider delivers it', who: 'rider', id: 'on-4', to: 'DELIVERED', status: 200 },
    { name: 'the rider rejects their order', who: 'rider', id: 'on-5', to: 'REJECTED_BY_DELIVERY_PERSON', status: 200 },
    { name: "the rider moves the kitchen's order", who: 'rider', id: 'on-2', to: 'PREPARING', status: 403, code: 'ORDER_NOT_ASSIGNED_TO_YOU' },
    { name: 'the rider starts the kitchen step of their order', who: 'rider', id: 'on-6', to: 'HOME_DELIVERY', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    // Someone else's business learns nothing.
    { name: 'the other owner', who: 'other', id: 'on-2', to: 'PREPARING', status: 404, code: 'ORDER_NOT_FOUND' },
  ];
  for (const r of rows) {
    b.clock.now += 1_000;
    const reply = await move(b, tokens[r.who], r.id, r.to);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.code) assert.equal(reply.body.error.code, r.code, r.name);
  }
  const byId = Object.fromEntries(b.store.state.onlineOrders.map((o) => [o.id, o]));
  assert.deepEqual(
    Object.fromEntries(Object.entries(byId).map(([id, o]) => [id, o.currentState])),
    { 'on-1': 'PREPARING_COMPLETED', 'on-2': 'ASSIGNED_TO_PREPARING', 'on-3': 'REJECTED_BY_PREPARING', 'on-4': 'DELIVERED', 'on-5': 'REJECTED_BY_DELIVERY_PERSON', 'on-6': 'PREPARING_COMPLETED' },
  );
  // Each accepted step is in its order's log, by the one who took it, at the server's time.
  const logOf = (id) => byId[id].statusLogs.map((l) => [l.orderStatus, l.userId, l.platform]);
  assert.deepEqual(logOf('on-1'), [['PREPARING', COOK.id, 'server'], ['PREPARING_COMPLETED', COOK.id, 'server']]);
  assert.deepEqual(logOf('on-4'), [['HOME_DELIVERY', RIDER.id, 'server'], ['DELIVERED', RIDER.id, 'server']]);
  assert.deepEqual(logOf('on-2'), []);
  const times = byId['on-1'].statusLogs.map((l) => Date.parse(l.orderStatusModifiedDate));
  assert.ok(times[0] < times[1] && times[1] <= b.clock.now, JSON.stringify(times));
  // No step rewrites what the order costs.
  for (const o of Object.values(byId)) assert.deepEqual(o.cart, CART, o.id);
  const changes = await b.call('GET', `workflow/order-changes?businessId=${BIZ}`, { token: tokens.owner });
  assert.deepEqual(changes.body.data.map((c) => [c.orderId, c.from, c.to, c.byUserId]), [
    ['on-1', 'ASSIGNED_TO_PREPARING', 'PREPARING', COOK.id],
    ['on-1', 'PREPARING', 'PREPARING_COMPLETED', COOK.id],
    ['on-3', 'ASSIGNED_TO_PREPARING', 'REJECTED_BY_PREPARING', COOK.id],
    ['on-4', 'ASSIGNED_TO_DELIVERY_PERSON', 'HOME_DELIVERY', RIDER.id],
    ['on-4', 'HOME_DELIVERY', 'DELIVERED', RIDER.id],
    ['on-5', 'ASSIGNED_TO_DELIVERY_PERSON', 'REJECTED_BY_DELIVERY_PERSON', RIDER.id],
  ]);
});

test("a till sale given to the kitchen is the cook's to start and complete, and nobody else's steps are the cook's", async (t) => {
  const { b, tokens } = await withOrders();
  t.after(() => b.close());
  const sale = demoSale((s) => { s.clientOrderId = 'ks-1'; });
  const placed = await b.call('POST', 'pos/orders', { token: tokens.cashier, body: sale, headers: { 'idempotency-key': 'ks-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const totals = placed.body.data.totals;
  const step = (who, workflowState, extra = {}) => b.call('PATCH', `pos/orders/${id}`, { token: tokens[who], body: { businessId: BIZ, workflowState, ...extra } });
  const rows = [
    { name: 'the cook starts a sale not given to them', who: 'kitchen', to: 'PREPARING', status: 403 },
    { name: 'the owner gives it to the cook', who: 'owner', to: 'ASSIGNED_TO_PREPARING', extra: { preparingPersonInfo: { id: COOK.id } }, status: 200 },
    { name: 'the cook accepts it at the counter', who: 'kitchen', to: 'ACCEPTED', status: 409 },
    { name: 'the cook starts it', who: 'kitchen', to: 'PREPARING', status: 200 },
    { name: 'the cook completes it', who: 'kitchen', to: 'PREPARING_COMPLETED', status: 200 },
    { name: 'the cook takes it back to preparing', who: 'kitchen', to: 'PREPARING', status: 409 },
  ];
  for (const r of rows) {
    const reply = await step(r.who, r.to, r.extra);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
  }
  const read = await b.call('GET', `pos/orders/${id}`, { token: tokens.owner });
  assert.equal(read.body.data.workflowState, 'PREPARING_COMPLETED');
  assert.deepEqual(read.body.data.totals, totals);
  assert.deepEqual(read.body.data.statusLogs.slice(-2).map((l) => [l.orderStatus, l.userId]), [['PREPARING', COOK.id], ['PREPARING_COMPLETED', COOK.id]]);
});

test("the steps a cook's order detail offers past the kitchen's own are the cook's to take with the rights they need", async (t) => {
  const { b, tokens } = await withOrders();
  t.after(() => b.close());
  const OTHER_COOK = { id: 'usr-owner-001', name: 'Demo Owner' };
  b.store.state.onlineOrders = [
    online('c-1', 'PREPARING', { preparingPersonInfo: COOK }),
    online('c-2', 'PREPARING_COMPLETED', { preparingPersonInfo: COOK }),
    online('c-3', 'SERVED', { preparingPersonInfo: COOK, deliveryType: 'IN_STORE' }),
    online('c-4', 'PREPARING', { preparingPersonInfo: OTHER_COOK }),
    online('c-5', 'PREPARING', { preparingPersonInfo: COOK }),
    online('c-6', 'PREPARING_COMPLETED', { preparingPersonInfo: COOK }),
    online('c-7', 'PREPARING', { preparingPersonInfo: COOK }),
  ];
  const step = (id, newStatus, extra = {}) =>
    b.call('PUT', `workflow/orders/${id}/status`, { token: tokens.kitchen, body: { businessId: BIZ, newStatus, ...extra } });
  // The rider is handed orders only on shift.
  await b.onShift('rider');
  const rows = [
    { name: 'self packaging', id: 'c-1', to: 'PACKAGING', status: 200 },
    { name: 'a completed order given to a rider', id: 'c-2', to: 'ASSIGNED_TO_DELIVERY_PERSON', extra: { assignedUserId: RIDER.id }, status: 200 },
    { name: 'a served order completed', id: 'c-3', to: 'DELIVERED', status: 200 },
    { name: 'a completed order served', id: 'c-6', to: 'SERVED', status: 200 },
    { name: "another cook's order", id: 'c-4', to: 'PACKAGING', status: 403, code: 'ORDER_NOT_ASSIGNED_TO_YOU' },
    { name: 'a step no cook is offered', id: 'c-5', to: 'HOME_DELIVERY', status: 409, code: 'INVALID_STATUS_TRANSITION' },
    { name: 'an order given on without the person', id: 'c-5', to: 'ASSIGNED_TO_PACKAGING', status: 422, code: 'VALIDATION_ERROR' },
  ];
  for (const r of rows) {
    b.clock.now += 1_000;
    const reply = await step(r.id, r.to, r.extra);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.code) assert.equal(reply.body.error.code, r.code, r.name);
  }
  const byId = Object.fromEntries(b.store.state.onlineOrders.map((o) => [o.id, o]));
  assert.deepEqual(Object.fromEntries(Object.entries(byId).map(([id, o]) => [id, o.currentState])), {
    'c-1': 'PACKAGING', 'c-2': 'ASSIGNED_TO_DELIVERY_PERSON', 'c-3': 'DELIVERED', 'c-4': 'PREPARING', 'c-5': 'PREPARING',
    'c-6': 'SERVED', 'c-7': 'PREPARING',
  });
  assert.equal(byId['c-2'].deliveryPersonInfo.id, RIDER.id);

  // A business that takes the status right from its cooks: the handed-on steps are refused, the
  // kitchen's own step still goes.
  b.store.businessById(BIZ).businessDashboardAccess = {
    menus: { orders: { permissions: [{ optionId: 'ORDERS_CHANGE_STATUS', permissionsByRoles: ['SUPER_ADMIN', 'ADMIN'] }] } },
  };
  const refused = await step('c-7', 'SERVED');
  assert.equal(refused.status, 403, JSON.stringify(refused.body));
  assert.equal(refused.body.error.code, 'TASK_NOT_ALLOWED');
  const own = await step('c-7', 'PREPARING_COMPLETED');
  assert.equal(own.status, 200, JSON.stringify(own.body));
});

test('a cook and a rider list only the orders given to them', async (t) => {
  const { b, tokens } = await withOrders();
  t.after(() => b.close());
  const cases = [
    { name: 'the cook', who: 'kitchen', query: `preparingPersonId=${COOK.id}`, expect: ['on-1', 'on-3', 'on-4', 'on-6'] },
    { name: 'the cook asking for the owner', who: 'kitchen', query: 'preparingPersonId=usr-owner-001', expect: ['on-1', 'on-3', 'on-4', 'on-6'] },
    { name: 'the rider', who: 'rider', query: `deliveryPersonId=${RIDER.id}`, expect: ['on-4', 'on-5', 'on-6'] },
  ];
  for (const c of cases) {
    const r = await b.call('GET', `workflow/orders?businessId=${BIZ}&${c.query}`, { token: tokens[c.who] });
    assert.equal(r.status, 200, c.name);
    assert.deepEqual(r.body.data.Orders.map((o) => o.id).sort(), c.expect, c.name);
  }
});
