'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend } = require('../test_support/helpers');

function open(port, auth) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth, transports: ['websocket'], reconnection: false, forceNew: true });
}

function next(socket, event) {
  return new Promise((resolve) => socket.once(event, resolve));
}

const booking = {
  productId: 'prd-rsv-001',
  businessId: 'biz-demo-001',
  reservationDate: '2026-06-11',
  reservationTime: '19:30',
  adultsCount: 2,
  customerName: 'Sara Malik',
  customerPhone: '+923005550001',
};

test('a booking and each decision on it reach the sockets of its business only, named by the booking', { timeout: 15000 }, async (t) => {
  const b = await startBackend({ accessTtlSeconds: 60 * 24 * 3600 });
  t.after(() => b.close());
  const owner = await b.login('owner');
  const other = await b.login('other');
  const customer = await b.login('customer');
  const mine = open(b.port, { token: owner.tokens.accessToken, businessId: 'biz-demo-001' });
  const theirs = open(b.port, { token: other.tokens.accessToken, businessId: 'biz-other-002' });
  // A customer's socket asking for the restaurant's room is not let in.
  const nosy = open(b.port, { token: customer.tokens.accessToken, businessId: 'biz-demo-001' });
  t.after(() => { mine.close(); theirs.close(); nosy.close(); });
  await Promise.all([next(mine, 'connect'), next(theirs, 'connect'), next(nosy, 'connect')]);
  const leaked = [];
  theirs.on('notification.upsert', (e) => leaked.push(e));
  nosy.on('notification.upsert', (e) => leaked.push(e));

  const rows = [
    ['the customer books', 'customer', 'POST', null, booking, 'added', 'pending'],
    ['the owner accepts', 'owner', 'PUT', 'id', { status: 'accepted', approvalStatus: 'accepted' }, 'modified', 'accepted'],
  ];
  let id = '';
  for (const [name, who, method, withId, body, changeType, status] of rows) {
    const heard = next(mine, 'notification.upsert');
    const token = (who === 'owner' ? owner : customer).tokens.accessToken;
    const sent = await b.call(method, withId ? `reservations/${id}` : 'reservations', { token, body });
    assert.equal(sent.status, 200, `${name}: ${JSON.stringify(sent.body)}`);
    if (!id) id = sent.body.data.id;
    assert.deepEqual(await heard, {
      changeType,
      notification: {
        id, orderNo: '', senderId: 'biz-demo-001', receiverId: 'usr-customer-004', orderMode: '',
        orderAssignmentPerson: ['biz-demo-001'], deliveryType: '', viewType: '', currentStatus: status,
        environment: '', recordType: 'reservation', productId: 'prd-rsv-001',
      },
    }, name);
  }

  // A refused decision tells nobody.
  let again = 0;
  mine.on('notification.upsert', () => again++);
  const twice = await b.call('PUT', `reservations/${id}`, { token: owner.tokens.accessToken, body: { status: 'rejected', rejectionReason: 'late' } });
  assert.equal(twice.status, 409);

  // A member who joins the room later finds the booking waiting, as it stands now.
  const later = open(b.port, { token: owner.tokens.accessToken });
  t.after(() => later.close());
  await next(later, 'connect');
  const snapshot = next(later, 'notification.snapshot');
  await later.emitWithAck('subscribe', { businessId: 'biz-demo-001' });
  const waiting = (await snapshot).notifications.filter((n) => n.recordType === 'reservation');
  assert.deepEqual(waiting.map((n) => [n.id, n.currentStatus]), [[id, 'accepted']]);

  await theirs.emitWithAck('subscribe', { businessId: 'biz-other-002' });
  assert.deepEqual(leaked, []);
  assert.equal(again, 0);
});
