'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// A placed point-of-sale order of the demo business and the three signed-in callers.
async function withOrder(options = {}) {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], ...options });
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const placed = await b.call('POST', 'pos/orders', { token: cashier, body: demoSale((s) => { s.clientOrderId = 'k-1'; }), headers: { 'idempotency-key': 'k-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  return { b, owner, cashier, other, order: placed.body.data };
}

const step = (b, token, id, body) => b.call('PATCH', `pos/orders/${id}`, { token, body: { businessId: BIZ, ...body } });

test('a status step is checked for the caller and the business, applied once and logged once', async (t) => {
  const { b, owner, cashier, other, order } = await withOrder();
  t.after(() => b.close());
  const rows = [
    { name: 'a member of another business learns nothing', token: other, body: { workflowState: 'ACCEPTED' }, status: 404 },
    { name: 'an unknown status is refused', token: owner, body: { workflowState: 'TELEPORTED' }, status: 422 },
    { name: 'a modification without lines is refused', token: owner, body: { workflowState: 'ACCEPTED', lines: [] }, status: 422 },
    { name: 'an assignment to a stranger is refused', token: owner, body: { workflowState: 'ASSIGNED_TO_PREPARING', preparingPersonInfo: { id: 'usr-other-003' } }, status: 422 },
    { name: 'the owner accepts', token: owner, body: { workflowState: 'ACCEPTED' }, status: 200, state: 'ACCEPTED' },
    { name: 'the owner assigns the cook', token: owner, body: { workflowState: 'ASSIGNED_TO_PREPARING', preparingPersonInfo: { id: 'usr-kitchen-004', name: 'Someone Else' } }, status: 200, state: 'ASSIGNED_TO_PREPARING' },
  ];
  for (const r of rows) {
    const reply = await step(b, r.token, order.id, r.body);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.state) assert.equal(reply.body.data.workflowState, r.state, r.name);
  }
  const read = await b.call('GET', `pos/orders/${order.id}`, { token: cashier });
  // The person comes from the server's own record, never the client's copy of the name.
  assert.deepEqual(read.body.data.preparingPersonInfo, { id: 'usr-kitchen-004', name: 'Demo Cook', role: 'ORDER_PREPARATION' });
  const last = read.body.data.statusLogs.at(-1);
  assert.equal(last.userId, 'usr-owner-001');
  assert.equal(last.orderStatus, 'ASSIGNED_TO_PREPARING');
  const log = await b.call('GET', `workflow/order-changes?businessId=${BIZ}`, { token: owner });
  // Accepting an order that is already accepted changes nothing and logs nothing.
  assert.deepEqual(log.body.data.map((c) => [c.from, c.to, c.byUserId]), [
    ['ACCEPTED', 'ASSIGNED_TO_PREPARING', 'usr-owner-001'],
  ]);
});

test('an order is given to an order taker of the business, named from their own record', async (t) => {
  const { b, owner, cashier, order } = await withOrder();
  t.after(() => b.close());
  const rows = [
    { name: 'to nobody', body: { workflowState: 'ASSIGNED_TO_ORDER_TAKER' }, status: 422 },
    // Signed in nowhere and on no shift, then signed in but not checked in: refused both times.
    { name: 'to the order taker, signed out', body: { workflowState: 'ASSIGNED_TO_ORDER_TAKER', orderTakerPersonInfo: { id: 'usr-taker-008' } }, status: 409, why: 'not signed in' },
    { name: 'to the order taker, not checked in', before: () => b.login('ordertaker'), body: { workflowState: 'ASSIGNED_TO_ORDER_TAKER', orderTakerPersonInfo: { id: 'usr-taker-008' } }, status: 409, why: 'not checked in' },
    { name: 'to the order taker, on shift', before: () => b.onShift('ordertaker'), body: { workflowState: 'ASSIGNED_TO_ORDER_TAKER', orderTakerPersonInfo: { id: 'usr-taker-008' } }, status: 200, state: 'ASSIGNED_TO_ORDER_TAKER' },
  ];
  for (const r of rows) {
    if (r.before) await r.before();
    const reply = await step(b, owner, order.id, r.body);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.state) assert.equal(reply.body.data.workflowState, r.state, r.name);
    if (r.why) {
      assert.equal(reply.body.error.code, 'ASSIGNEE_NOT_READY', r.name);
      assert.equal(reply.body.error.message, 'Order taker must be logged in and checked in.', r.name);
      const stored = await b.call('GET', `pos/orders/${order.id}`, { token: cashier });
      assert.notEqual(stored.body.data.workflowState, 'ASSIGNED_TO_ORDER_TAKER', `${r.name}: the refused change moved the order`);
    }
  }
  const read = await b.call('GET', `pos/orders/${order.id}`, { token: cashier });
  assert.deepEqual(read.body.data.orderTakerPersonInfo, { id: 'usr-taker-008', name: 'Demo Order Taker', role: 'ORDER_TAKER' });
  // The sale names its seller as they are on record.
  assert.deepEqual(read.body.data.salesPersonInfo, { id: 'usr-cashier-002', name: 'Demo Cashier', role: 'CASHIER' });
});

test('a task taken away on the back end refuses the change with its message and moves nothing', async (t) => {
  const { b, owner, order } = await withOrder({ testControls: true });
  t.after(() => b.close());
  const cases = [
    { task: 'ORDERS_CHANGE_STATUS', body: { workflowState: 'ACCEPTED' }, message: 'You are not allowed to change order status.' },
    { task: 'ORDERS_REJECT', body: { workflowState: 'REJECTED_BY_ADMIN', rejectionReasonCode: '002' }, message: 'You are not allowed to reject order.' },
    { task: 'ORDERS_ASSIGN_PREPARING', body: { workflowState: 'ASSIGNED_TO_PREPARING', preparingPersonInfo: { id: 'usr-kitchen-004' } }, message: 'You are not allowed to assign preparing person.' },
  ];
  for (const c of cases) {
    const revoke = await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId: c.task, roles: ['ADMIN'] } });
    assert.equal(revoke.status, 200);
    const before = (await b.call('GET', `pos/orders/${order.id}`, { token: owner })).body.data;
    const reply = await step(b, owner, order.id, c.body);
    assert.equal(reply.status, 403, c.task);
    assert.equal(reply.body.error.message, c.message, c.task);
    const after = (await b.call('GET', `pos/orders/${order.id}`, { token: owner })).body.data;
    assert.deepEqual(after, before, c.task);
    await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId: c.task, roles: ['SUPER_ADMIN', 'CASHIER'] } });
  }
  // A task with the owner's own refusal text refuses in those words.
  await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId: 'ORDERS_CHANGE_STATUS', roles: ['ADMIN'], errorMessage: 'Only the shift lead moves orders today.' } });
  const worded = await step(b, owner, order.id, { workflowState: 'ACCEPTED' });
  assert.equal(worded.status, 403);
  assert.equal(worded.body.error.message, 'Only the shift lead moves orders today.');
  const log = await b.call('GET', `workflow/order-changes?businessId=${BIZ}`, { token: owner });
  assert.deepEqual(log.body.data, []);
});

test('the rejection reason is kept only with the rejection, and the cashier may not reject without the right', async (t) => {
  const { b, owner, cashier, order } = await withOrder({ testControls: true });
  t.after(() => b.close());
  await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId: 'ORDERS_REJECT', roles: ['SUPER_ADMIN'] } });
  assert.equal((await step(b, cashier, order.id, { workflowState: 'REJECTED_BY_ADMIN', rejectionReasonCode: '001' })).status, 403);
  const rejected = await step(b, owner, order.id, { workflowState: 'REJECTED_BY_ADMIN', rejectionReasonCode: '002' });
  assert.equal(rejected.status, 200);
  assert.equal(rejected.body.data.rejectionReasonCode, '002');
});

test('the workflow order read, status change, refund and staff routes keep to the business', async (t) => {
  const { b, owner, cashier, other, order } = await withOrder();
  t.after(() => b.close());
  b.store.state.onlineOrders = [{ id: 'onl-1', serialNo: 7, currentState: 'PENDING', senderInfo: { id: BIZ }, receiverInfo: { id: 'cust-1' }, cart: { productsList: [{ id: 'p' }] } }];
  b.store.state.refunds = [{ id: 'ref-1', orderId: order.id, type: 'partial', netRefund: 150 }];
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    { name: 'order read by a member', call: ['GET', `workflow/orders/onl-1?businessId=${BIZ}`, cashier], status: 200 },
    { name: 'order read by a stranger', call: ['GET', 'workflow/orders/onl-1', other], status: 404 },
    { name: 'order read for another business', call: ['GET', 'workflow/orders/onl-1?businessId=biz-demo-002', owner], status: 404 },
    { name: 'refund read by a member', call: ['GET', `pos/orders/${order.id}/refund`, cashier], status: 200 },
    { name: 'refund read by a stranger', call: ['GET', `pos/orders/${order.id}/refund`, other], status: 404 },
    { name: 'staff of the business', call: ['GET', `checkout/workflow-users?businessId=${BIZ}`, owner], status: 200 },
    { name: 'staff of a business not mine', call: ['GET', `checkout/workflow-users?businessId=${BIZ}`, other], status: 403 },
    { name: 'staff of a business the platform administrator opened an order of', call: ['GET', `checkout/workflow-users?businessId=${BIZ}`, admin], status: 200 },
    { name: 'staff of no business for the platform administrator', call: ['GET', 'checkout/workflow-users?businessId=biz-none', admin], status: 404 },
    { name: 'staff of no business named', call: ['GET', 'checkout/workflow-users', admin], status: 400 },
  ];
  for (const r of rows) {
    const [method, route, token] = r.call;
    const reply = await b.call(method, route, { token });
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
  }
  const staff = (await b.call('GET', `checkout/workflow-users?businessId=${BIZ}`, { token: owner })).body.data.LinkedUsers;
  assert.ok(staff.some((u) => u.id === 'usr-kitchen-004'));
  assert.ok(staff.every((u) => u.pinCode === undefined && u.pinHash === undefined));

  const accepted = await b.call('PUT', 'workflow/orders/onl-1/status', { token: owner, body: { businessId: BIZ, newStatus: 'ACCEPTED', actorUserId: 'usr-cashier-002', actorUserName: 'Not Me' } });
  assert.equal(accepted.status, 200, JSON.stringify(accepted.body));
  assert.equal(accepted.body.data.Order.currentState, 'ACCEPTED');
  // The actor is the signed-in user, whatever the body claims.
  assert.equal(accepted.body.data.statusLogs.at(-1).userId, 'usr-owner-001');
  const stranger = await b.call('PUT', 'workflow/orders/onl-1/status', { token: other, body: { businessId: BIZ, newStatus: 'DELIVERED' } });
  assert.equal(stranger.status, 404);
});

test('the checkout context hands a customer only their own account and never the staff', async (t) => {
  const { b, owner } = await withOrder();
  t.after(() => b.close());
  const login = await b.login('customer');
  const customer = login.tokens.accessToken;
  const me = login.id;
  const rows = [
    { name: 'my own account', token: customer, query: `businessId=${BIZ}&customerOrdersId=${me}_${BIZ}`, status: 200, staff: 0 },
    { name: 'another customer\'s account', token: customer, query: `businessId=${BIZ}&customerOrdersId=cust-9_${BIZ}`, status: 403 },
    { name: 'no business named', token: customer, query: `customerOrdersId=${me}_${BIZ}`, status: 400 },
    { name: 'no such business', token: customer, query: 'businessId=biz-none', status: 404 },
    { name: 'a member sees the staff', token: owner, query: `businessId=${BIZ}&customerOrdersId=cust-9_${BIZ}`, status: 200, staff: 1 },
  ];
  for (const r of rows) {
    const reply = await b.call('GET', `checkout/context?${r.query}`, { token: r.token });
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.staff === 0) assert.deepEqual(reply.body.data.LinkedUsers, [], r.name);
    if (r.staff === 1) assert.ok(reply.body.data.LinkedUsers.every((u) => u.pinCode === undefined && u.pinHash === undefined), r.name);
    if (r.staff === 1) assert.ok(reply.body.data.LinkedUsers.length > 0, r.name);
  }
});

test('a sale modified at the till is taken with its options and new money, checked as a new sale, and moves the stock by the difference', async (t) => {
  const { b, owner, cashier, order } = await withOrder();
  t.after(() => b.close());
  const stockOf = (id, variant) => {
    const p = b.store.state.products.find((x) => x.id === id);
    return variant ? p.variations.combinedVariants.find((v) => v.combinedTitle === variant).stock : p.stock;
  };
  const burgersBefore = stockOf('prd-001');
  const pizzasBefore = stockOf('prd-008', 'Size(Large)');
  const meal = { groupId: 'og-001-meal', optionId: 'meal-fries', qty: 1, groupTitle: 'Make it a meal', name: 'Fries and drink', price: 350, isFree: false };
  const lines = [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 3, sellingPrice: 650, lineTotal: 3000, meta: { chosenOptions: [meal], specialInstructions: 'No onions, extra ketchup' } }];
  const modified = (change = () => {}) => {
    const body = {
      workflowState: 'ACCEPTED',
      lines: structuredClone(lines),
      totals: { items: 3000, discount: 375, tax: 420, serviceCharge: 0, total: 3045, paid: 3045, change: 0 },
      payment: { method: 'CASH', status: 'paid', txnRef: '' },
      customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
      statusLog: { notes: 'Classic Beef Burger 2 → 3; Pizza removed' },
    };
    change(body);
    return body;
  };
  const refusals = [
    { name: 'an option priced by the client', body: modified((m) => { m.lines[0].lineTotal = 2000; m.totals.items = 2000; m.totals.total = 2045; m.totals.paid = 2045; }), status: 422 },
    { name: 'totals that do not add up', body: modified((m) => { m.totals.total = 2000; }), status: 422 },
    { name: 'a tax the business does not charge', body: modified((m) => { m.totals.tax = 999; m.totals.total = 3624; m.totals.paid = 3624; }), status: 422, field: 'totals.tax' },
    { name: 'a service charge the business has not set', body: modified((m) => { m.totals.serviceCharge = 500; m.totals.total = 3545; m.totals.paid = 3545; }), status: 422, field: 'totals.serviceCharge' },
    { name: 'more than the stock and the sale\'s own units', body: modified((m) => { m.lines[0].qty = burgersBefore + 3; m.lines[0].lineTotal = m.lines[0].qty * 1000; m.totals.items = m.lines[0].lineTotal; m.totals.discount = 0; m.totals.tax = 0; m.totals.total = m.totals.items; m.totals.paid = m.totals.items; }), status: 409 },
  ];
  for (const r of refusals) {
    const reply = await step(b, cashier, order.id, r.body);
    assert.equal(reply.status, r.status, `${r.name}: ${JSON.stringify(reply.body)}`);
    if (r.field) assert.ok(Object.hasOwn(reply.body.error.details.fieldErrors, r.field), `${r.name}: ${JSON.stringify(reply.body.error)}`);
  }
  assert.equal(stockOf('prd-001'), burgersBefore, 'a refused change moves no stock');

  const reply = await step(b, cashier, order.id, modified());
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const read = (await b.call('GET', `pos/orders/${order.id}`, { token: owner })).body.data;
  // Kept as sent, each marked with whether the server taxed it.
  assert.deepEqual(read.lines, lines.map((l) => ({ ...l, taxed: true })));
  assert.deepEqual(read.totals, { items: 3000, discount: 375, tax: 420, serviceCharge: 0, total: 3045, paid: 3045, change: 0 });
  assert.equal(read.statusLogs.at(-1).isOrderModified, true);
  assert.equal(read.statusLogs.at(-1).notes, 'Classic Beef Burger 2 → 3; Pizza removed');
  assert.equal(stockOf('prd-001'), burgersBefore - 1, 'one burger more than the sale held');
  assert.equal(stockOf('prd-008', 'Size(Large)'), pizzasBefore + 1, 'the pizza taken off the sale is back in stock');

  // Once delivered, the sale is closed to changes.
  assert.equal((await step(b, owner, order.id, { workflowState: 'DELIVERED', payment: { method: 'CASH' } })).status, 200);
  const late = await step(b, cashier, order.id, modified());
  assert.equal(late.status, 409, JSON.stringify(late.body));
});

test('a sale that grew is settled at its new total at its checkout: paid as sent, and the day counts it whole by its method', async (t) => {
  const { b, owner, cashier } = await withOrder();
  t.after(() => b.close());
  const placed = await b.call('POST', 'pos/orders', {
    token: cashier,
    body: demoSale((s) => { s.clientOrderId = 'k-cash'; }),
    headers: { 'idempotency-key': 'k-cash' },
  });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const read = async () => (await b.call('GET', `pos/orders/${id}`, { token: owner })).body.data;
  assert.deepEqual([(await read()).totals.total, (await read()).totals.paid], [3480, 3480]);

  // One burger more: 4,234, settled whole at the checkout, by card this time.
  const sale = demoSale((s) => { s.lines[0].qty = 3; s.lines[0].lineTotal = 1950; });
  const grown = {
    workflowState: 'ACCEPTED', lines: sale.lines, payment: { method: 'CREDIT_CARD', status: 'paid', txnRef: '' }, customer: sale.customer,
    totals: { items: 3750, discount: 100, tax: 183, serviceCharge: 0, total: 3833, paid: 3833, change: 0 },
  };
  const short = await step(b, cashier, id, { ...grown, totals: { ...grown.totals, paid: 3480 } });
  assert.equal(short.status, 422, `a paid change paying only the old total: ${JSON.stringify(short.body)}`);
  assert.ok(Object.hasOwn(short.body.error.details.fieldErrors, 'totals.paid'), JSON.stringify(short.body.error));
  const modified = await step(b, cashier, id, grown);
  assert.equal(modified.status, 200, JSON.stringify(modified.body));
  const kept = await read();
  assert.deepEqual(kept.totals, grown.totals);
  assert.deepEqual(kept.payment, grown.payment);
  assert.equal(kept.collections, undefined, 'no payment is left to collect later');

  // The day counts the sale once, at its new total, by the method it was settled with.
  const { summaryOf } = require('../lib/day_summary');
  const day = { businessId: BIZ, openedAt: new Date(b.store.now() - 3600000).toISOString(), openingBalanceCents: 0 };
  const s = summaryOf({ ...b.store.state, posOrders: [b.store.state.posOrders.find((o) => o.id === id)] }, day, 0, b.store.now());
  assert.deepEqual([s.totalSales, s.cashSales, s.cardSales, s.uncollectedSales], [3833, 0, 3833, 0]);
});

test('a modified sale takes the till status of the state it is checked out with, as a new sale would', async (t) => {
  const rows = [
    { name: 'being prepared, checked out as delivered', placed: ['in_progress', 'PREPARING'], to: 'DELIVERED', status: 'completed' },
    { name: 'accepted, checked out as delivered', placed: ['confirmed', 'ACCEPTED'], to: 'DELIVERED', status: 'completed' },
    { name: 'accepted, sent to the kitchen', placed: ['confirmed', 'ACCEPTED'], to: 'PREPARING', status: 'in_progress' },
    { name: 'accepted, kept accepted', placed: ['confirmed', 'ACCEPTED'], to: 'ACCEPTED', status: 'confirmed' },
  ];
  for (const r of rows) {
    const { b, owner } = await withOrder();
    t.after(() => b.close());
    const placed = await b.call('POST', 'pos/orders', {
      token: owner,
      body: demoSale((s) => { s.clientOrderId = 'k-mod'; [s.status, s.workflowState] = r.placed; }),
      headers: { 'idempotency-key': 'k-mod' },
    });
    assert.equal(placed.status, 200, `${r.name}: ${JSON.stringify(placed.body)}`);
    const id = placed.body.data.id;
    const sale = demoSale();
    const reply = await step(b, owner, id, { workflowState: r.to, lines: sale.lines, totals: sale.totals, payment: sale.payment, customer: sale.customer });
    assert.equal(reply.status, 200, `${r.name}: ${JSON.stringify(reply.body)}`);
    const read = (await b.call('GET', `pos/orders/${id}`, { token: owner })).body.data;
    assert.deepEqual([read.workflowState, read.status], [r.to, r.status], r.name);
  }
});
