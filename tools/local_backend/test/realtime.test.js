'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { io: connect } = require('socket.io-client');
const { startBackend } = require('../test_support/helpers');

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

test('a connection without a valid token is refused', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 30 });
  t.after(() => b.close());
  const stale = (await b.login('cashier')).tokens.accessToken;
  b.clock.now += 31 * 1000;
  for (const [name, auth, code] of [
    ['no token', {}, 'AUTH_TOKEN_MISSING'],
    ['made-up token', { token: 'abc' }, 'AUTH_TOKEN_INVALID'],
    ['expired token', { token: stale }, 'AUTH_TOKEN_EXPIRED'],
  ]) {
    const socket = open(b.port, auth);
    const err = await once(socket, 'connect_error');
    socket.close();
    assert.equal(err.message, code, name);
    assert.equal(err.data.code, code, name);
  }
});

test('a business change reaches the sockets of that business and no other', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = await b.login('cashier');
  const other = await b.login('other');
  const owner = await b.login('owner');

  const mine = open(b.port, { token: cashier.tokens.accessToken, userId: cashier.id, role: cashier.role });
  const theirs = open(b.port, { token: other.tokens.accessToken, userId: other.id, role: other.role, businessId: 'biz-other-002' });
  t.after(() => { mine.close(); theirs.close(); });
  await Promise.all([once(mine, 'connect'), once(theirs, 'connect')]);

  // Asking for a room of another business is refused; for its own it is granted.
  assert.deepEqual(await theirs.emitWithAck('subscribe', { businessId: 'biz-demo-001' }), { ok: false, code: 'BUSINESS_ACCESS_DENIED' });
  assert.deepEqual(await mine.emitWithAck('subscribe', { businessId: 'biz-demo-001' }), { ok: true, businessId: 'biz-demo-001' });

  let leaked = null;
  theirs.on('business:updated', (e) => { leaked = e; });
  const event = once(mine, 'business:updated');
  const patch = await b.call('PATCH', 'businesses/biz-demo-001', { token: owner.tokens.accessToken, body: { isTemporarilyClosed: true } });
  assert.equal(patch.status, 200);
  const received = await event;
  // The event names the business and when it changed; the record itself is read through REST.
  assert.deepEqual(received, { businessId: 'biz-demo-001', updatedDate: patch.body.data.updatedDate });
  const read = await b.call('GET', 'businesses/biz-demo-001', { token: cashier.tokens.accessToken });
  assert.equal(read.body.data.isTemporarilyClosed, true);
  // The other business's socket is still connected and heard nothing.
  await theirs.emitWithAck('subscribe', { businessId: 'biz-other-002' });
  assert.equal(leaked, null);
});
