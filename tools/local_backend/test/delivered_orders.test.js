'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withDeliveredSale() {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], testControls: true });
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const sale = {
    businessId: BIZ, channel: 'pos', status: 'confirmed',
    lines: [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 1, sellingPrice: 650, lineTotal: 650, meta: {} }],
    totals: demoTotals(650),
    payment: { method: 'CASH', status: 'paid', txnRef: '' },
    customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
    source: { device: 'linux', terminalId: '', appVersion: '0.1.0' },
    notes: '', workflowState: 'ACCEPTED', placedAt: new Date(b.clock.now).toISOString(), clientOrderId: 'k-1',
  };
  const placed = await b.call('POST', 'pos/orders', { token: cashier, body: sale, headers: { 'idempotency-key': 'k-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  return { b, owner, cashier, id };
}

const changeLog = (b) => (b.store.state.changeLog || {})[BIZ] || [];

// Gives each task of `rights` to exactly its roles in the demo business.
async function grant(b, rights) {
  for (const [taskId, roles] of Object.entries(rights)) {
    const r = await b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId, roles } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  }
}

const ALL = ['SUPER_ADMIN', 'CASHIER'];

test('a delivered sale gets its copy once per copy id, and only once delivered', async () => {
  const { b, owner, id } = await withDeliveredSale();
  try {
    const early = await b.call('POST', `pos/orders/${id}/delivered-copy`, { token: owner, body: { businessId: BIZ, copyDocId: 'c-1' } });
    assert.equal(early.status, 409);
    b.store.state.posOrders.find((o) => o.id === id).workflowState = 'DELIVERED';
    for (let i = 0; i < 2; i += 1) {
      const r = await b.call('POST', `pos/orders/${id}/delivered-copy`, { token: owner, body: { businessId: BIZ, copyDocId: 'c-1' } });
      assert.equal(r.status, 200, JSON.stringify(r.body));
      assert.equal(r.body.data.sourceOrderId, id);
      assert.equal(r.body.data.orderDataMode, 'copy');
    }
    assert.deepEqual(changeLog(b).map((e) => e.key), ['copy:c-1']);
    const blank = await b.call('POST', `pos/orders/${id}/delivered-copy`, { token: owner, body: { businessId: BIZ, copyDocId: ' ' } });
    assert.equal(blank.status, 422);
  } finally {
    b.close();
  }
});

test('rights: the status right for every change, the payment right for a new method', async () => {
  const { b, owner, cashier } = await withDeliveredSale();
  try {
    // An untaxed online order just delivered (its status step came first), and its documents.
    const cart = { productsList: [], productsTotalAmount: 1000, discount: 0, deliveryCharges: 0, serviceChargeAmount: 0, taxCalculatedAmount: 0, cartGrandTotalAmount: 1000 };
    b.store.state.onlineOrders = [{ id: 'web-1', businessId: BIZ, senderInfo: { id: BIZ }, paymentMethod: 'CASH', currentState: 'DELIVERED', cart, settlementAmount: 1000 }];
    const doc = (paymentMethod) => ({
      operations: [
        { type: 'set', collectionPath: `businesses/${BIZ}/orders`, docId: 'web-1', data: { senderInfo: { id: BIZ }, paymentMethod, currentState: 'DELIVERED', cart } },
        { type: 'set', collectionPath: 'receivers/r-1/orders', docId: 'web-1', data: { senderInfo: { id: BIZ }, paymentMethod, currentState: 'DELIVERED', cart } },
      ],
    });
    const rows = [
      { name: 'no payment right for the cashier', rights: { ORDERS_CHANGE_STATUS: ALL, ORDERS_CHANGE_PAYMENT_METHOD: ['SUPER_ADMIN'] }, token: cashier, method: 'CREDIT_CARD', status: 403 },
      { name: 'same method needs no payment right', rights: {}, token: cashier, method: 'CASH', status: 200 },
      { name: 'no status right at all', rights: { ORDERS_CHANGE_STATUS: [] }, token: owner, method: 'CASH', status: 403 },
      { name: 'the owner changes the method', rights: { ORDERS_CHANGE_STATUS: ALL }, token: owner, method: 'BANK_TRANSFER', status: 200 },
      { name: 'the same write again', rights: {}, token: owner, method: 'BANK_TRANSFER', status: 200 },
    ];
    for (const row of rows) {
      await grant(b, row.rights);
      const r = await b.call('POST', 'batch', { token: row.token, body: doc(row.method), root: true });
      assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    }
    // A refused batch wrote nothing; the accepted ones are each in the log once.
    assert.deepEqual(changeLog(b).map((e) => e.kind), ['orderDocument', 'paymentMethod']);
    assert.equal(b.store.state.legacyOrders[BIZ]['web-1'].paymentMethod, 'BANK_TRANSFER');
    const foreign = await b.call('POST', 'batch', {
      token: owner, root: true,
      body: { operations: [{ type: 'set', collectionPath: 'businesses/other/orders', docId: 'web-1', data: { senderInfo: { id: BIZ } } }] },
    });
    assert.equal(foreign.status, 422);
    const unknown = await b.call('POST', 'batch', {
      token: owner, root: true,
      body: { operations: [{ type: 'set', collectionPath: `businesses/${BIZ}/orders`, docId: 'nope', data: { senderInfo: { id: BIZ } } }] },
    });
    assert.equal(unknown.status, 404);
  } finally {
    b.close();
  }
});

test('a delivery of a sale takes the new payment method only with the payment right, logged with its change', async () => {
  const { b, owner, cashier, id } = await withDeliveredSale();
  try {
    await grant(b, { ORDERS_CHANGE_STATUS: ALL, ORDERS_CHANGE_PAYMENT_METHOD: ['SUPER_ADMIN'] });
    const deliver = (token, method) => b.call('PATCH', `pos/orders/${id}`, {
      token, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method, status: 'paid' } },
    });
    const refused = await deliver(cashier, 'CREDIT_CARD');
    assert.equal(refused.status, 403, JSON.stringify(refused.body));
    const stored = () => b.store.state.posOrders.find((o) => o.id === id);
    assert.equal(stored().workflowState, 'ACCEPTED');
    assert.equal(stored().payment.method, 'CASH');
    const odd = await deliver(owner, 'CHEQUE');
    assert.equal(odd.status, 422);
    const done = await deliver(owner, 'CREDIT_CARD');
    assert.equal(done.status, 200, JSON.stringify(done.body));
    assert.equal(stored().payment.method, 'CREDIT_CARD');
    const log = (b.store.state.orderChangeLog || []).filter((c) => c.orderId === id);
    assert.equal(log.length, 1);
    assert.deepEqual(log[0].paymentMethod, { from: 'CASH', to: 'CREDIT_CARD' });
  } finally {
    b.close();
  }
});
