'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoTotals } = require('../test_support/helpers');

function open(port, auth) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth, transports: ['websocket'], reconnection: false, forceNew: true });
}

function next(socket, event) {
  return new Promise((resolve) => socket.once(event, resolve));
}

const sale = {
  businessId: 'biz-demo-001',
  channel: 'pos',
  status: 'confirmed',
  lines: [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 1, sellingPrice: 650, lineTotal: 650, meta: {} }],
  totals: demoTotals(650),
  payment: { method: 'CASH', status: 'paid', txnRef: '' },
  customer: { id: 'walk-in', name: 'Walk-in', phone: '' },
  source: { device: 'linux', terminalId: '', cashierId: '', appVersion: '0.1.0' },
  notes: '',
  workflowState: 'ACCEPTED',
  placedAt: '2026-06-01T10:00:00.000Z',
  clientOrderId: 'evt-1',
};

test('a placed order reaches the sockets of its business once, as a notification and a reload, and no other business', { timeout: 15000 }, async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  t.after(() => b.close());
  const owner = await b.login('owner');
  const cashier = await b.login('cashier');
  const other = await b.login('other');
  const mine = open(b.port, { token: owner.tokens.accessToken, businessId: 'biz-demo-001' });
  const theirs = open(b.port, { token: other.tokens.accessToken, businessId: 'biz-other-002' });
  t.after(() => { mine.close(); theirs.close(); });
  await Promise.all([next(mine, 'connect'), next(theirs, 'connect')]);
  const leaked = [];
  theirs.on('notification.upsert', (e) => leaked.push(e));
  theirs.on('workflow.refresh', (e) => leaked.push(e));

  const upsert = next(mine, 'notification.upsert');
  const refresh = next(mine, 'workflow.refresh');
  const placed = await b.call('POST', 'pos/orders', { token: cashier.tokens.accessToken, body: sale, headers: { 'idempotency-key': 'evt-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const order = placed.body.data;
  assert.deepEqual(await upsert, {
    changeType: 'added',
    notification: {
      id: `ntf-${order.id}`, orderNo: String(order.orderNo), senderId: 'biz-demo-001', receiverId: '', orderMode: 'OFFLINE',
      // The business and the cashier who sold it: staff who see only their own orders keep a notification that names them.
      orderAssignmentPerson: ['biz-demo-001', 'usr-cashier-002'], deliveryType: 'IN_STORE', viewType: '', currentStatus: 'ACCEPTED',
      environment: '', recordType: 'order',
    },
  });
  assert.deepEqual(await refresh, { businessId: 'biz-demo-001' });

  // A resend under the same key changes nothing and tells nobody again; an event of the other
  // business, emitted after, proves their socket was listening all along.
  let again = 0;
  mine.on('notification.upsert', () => again++);
  const resent = await b.call('POST', 'pos/orders', { token: cashier.tokens.accessToken, body: sale, headers: { 'idempotency-key': 'evt-1' } });
  assert.equal(resent.status, 200);
  const theirsUpdated = next(theirs, 'business:updated');
  await theirs.emitWithAck('subscribe', { businessId: 'biz-other-002' });
  const patched = await b.call('PATCH', 'businesses/biz-other-002', { token: other.tokens.accessToken, body: { isTemporarilyClosed: true } });
  assert.equal(patched.status, 200, JSON.stringify(patched.body));
  await theirsUpdated;
  await mine.emitWithAck('subscribe', { businessId: 'biz-demo-001' });
  assert.deepEqual(leaked, []);
  assert.equal(again, 0);
});
