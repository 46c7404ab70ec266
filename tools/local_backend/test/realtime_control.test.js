'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend, demoSale } = require('../test_support/helpers');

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

test('the realtime switch exists only when the back end was started with test controls', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  t.after(() => b.close());
  for (const route of ['test/realtime/stop', 'test/realtime/start']) {
    const r = await b.call('POST', route, { body: {} });
    assert.equal(r.status, 404, route);
  }
});

test('a stopped channel drops its sockets and refuses new ones while REST answers; started again it delivers', async (t) => {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], testControls: true });
  t.after(() => b.close());
  const owner = await b.login('owner');
  const auth = { token: owner.tokens.accessToken, userId: owner.id, role: owner.role, businessId: 'biz-demo-001' };
  const first = open(b.port, auth);
  t.after(() => first.close());
  await once(first, 'connect');

  const dropped = once(first, 'disconnect');
  assert.equal((await b.call('POST', 'test/realtime/stop', { body: {} })).status, 200);
  assert.equal(await dropped, 'transport close');

  const refused = open(b.port, auth);
  t.after(() => refused.close());
  await once(refused, 'connect_error');
  assert.equal((await b.call('GET', 'health', { root: true })).status, 200);

  assert.equal((await b.call('POST', 'test/realtime/start', { body: {} })).status, 200);
  const again = open(b.port, auth);
  t.after(() => again.close());
  await once(again, 'connect');
  const refresh = once(again, 'workflow.refresh');
  const cashier = await b.login('cashier');
  const placed = await b.call('POST', 'pos/orders', {
    token: cashier.tokens.accessToken, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
  assert.equal(placed.status, 200);
  assert.deepEqual(await refresh, { businessId: 'biz-demo-001' });
});
