'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const PATH = 'businesses/biz-demo-001';

test('a write resent with its Idempotency-Key is applied once and answered as the first time', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const { tokens } = await b.login('owner');
  const send = (key, body, token = tokens.accessToken) => b.call('PATCH', PATH, { token, body, headers: { 'idempotency-key': key } });

  const first = await send('k-1', { description: 'First' });
  assert.equal(first.status, 200);
  const appliedAt = b.store.businessById('biz-demo-001').updatedDate;

  // Someone else changes the business meanwhile; the resend must not put "First" back.
  b.clock.now += 10 * 1000;
  assert.equal((await b.call('PATCH', PATH, { token: tokens.accessToken, body: { description: 'Later' } })).status, 200);
  b.clock.now += 10 * 1000;
  const again = await send('k-1', { description: 'First' });
  assert.equal(again.status, 200);
  assert.deepEqual(again.body, first.body, 'the first reply, word for word');
  assert.equal(again.headers.get('idempotent-replayed'), 'true');
  assert.equal(b.store.businessById('biz-demo-001').description, 'Later');
  assert.notEqual(b.store.businessById('biz-demo-001').updatedDate, appliedAt);
  assert.equal(b.lines.filter((l) => l === 'REQ PATCH /api/v1/businesses/biz-demo-001 200 - replayed').length, 1);

  const rows = [
    { name: 'same key, another body', key: 'k-1', body: { description: 'Other' }, status: 422, code: 'IDEMPOTENCY_METADATA_INVALID' },
    { name: 'key too long', key: 'x'.repeat(201), body: { description: 'Other' }, status: 400, code: 'IDEMPOTENCY_METADATA_INVALID' },
    { name: 'key with a space', key: 'a b', body: { description: 'Other' }, status: 400, code: 'IDEMPOTENCY_METADATA_INVALID' },
  ];
  for (const row of rows) {
    const r = await send(row.key, row.body);
    assert.equal(r.status, row.status, row.name);
    assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal(b.store.businessById('biz-demo-001').description, 'Later');
});

test('a refused write keeps nothing under its key: the resend after a token refresh is applied', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 30 });
  t.after(() => b.close());
  const { tokens } = await b.login('owner');
  b.clock.now += 31 * 1000;
  const headers = { 'idempotency-key': 'parked-7' };
  const expired = await b.call('PATCH', PATH, { token: tokens.accessToken, body: { description: 'Parked' }, headers });
  assert.equal(expired.status, 401);

  const refreshed = (await b.call('POST', 'auth/refresh', { body: { refreshToken: tokens.refreshToken } })).body.data.tokens;
  const resent = await b.call('PATCH', PATH, { token: refreshed.accessToken, body: { description: 'Parked' }, headers });
  assert.equal(resent.status, 200);
  assert.equal(b.store.businessById('biz-demo-001').description, 'Parked');
});

test('keys belong to their caller: the same key from another user is a request of its own', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const other = await b.login('other');
  const headers = { 'idempotency-key': 'shared' };
  assert.equal((await b.call('PATCH', PATH, { token: owner.tokens.accessToken, body: { description: 'Mine' }, headers })).status, 200);
  const theirs = await b.call('PATCH', 'businesses/biz-other-002', { token: other.tokens.accessToken, body: { description: 'Theirs' }, headers });
  assert.equal(theirs.status, 200);
  assert.equal(b.store.businessById('biz-other-002').description, 'Theirs');
});

test('a PIN change keeps no reply under its key, so no PIN is held for a resend', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const { tokens } = await b.login('cashier');
  const headers = { 'idempotency-key': 'pin-1' };
  for (const pinCode of ['111222', '333444']) {
    const r = await b.call('PUT', 'users/usr-cashier-002', { token: tokens.accessToken, body: { pinCode }, headers });
    assert.equal(r.status, 200, pinCode);
    assert.equal(r.body.data.pinCode, pinCode);
  }
  assert.ok(!b.lines.some((l) => l.endsWith(' replayed')));
  assert.equal((await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode: '333444' } })).status, 200);
});

test('a collection write the offline queue replays under its item id is applied once', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const { tokens } = await b.login('owner');
  const doc = 'collections/user_sessions/docs/usr-owner-001';
  const itemId = '0b5e2f8e-8c1f-4a57-9d0e-6f7f3f1f2a10';
  const replay = () => b.call('PATCH', doc, { root: true, token: tokens.accessToken, body: { isLoggedIn: true }, headers: { 'idempotency-key': itemId } });

  assert.equal((await replay()).status, 200);
  // The program changes the document again, then a crash makes the queue send the item once more.
  assert.equal((await b.call('PATCH', doc, { root: true, token: tokens.accessToken, body: { isLoggedIn: false } })).status, 200);
  const again = await replay();
  assert.equal(again.status, 200);
  assert.equal(again.headers.get('idempotent-replayed'), 'true');
  assert.equal(b.store.fromMap('userSessions', 'usr-owner-001').isLoggedIn, false);
  assert.equal(b.lines.filter((l) => l === 'REQ PATCH /api/collections/user_sessions/docs/usr-owner-001 200 -').length, 2);
});
