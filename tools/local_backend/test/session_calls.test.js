'use strict';
// The calls the program makes at every start, sign-in and sign-out besides the sign-in itself.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

test('the health check answers the server time, without a token', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const r = await b.call('GET', 'health', { root: true });
  assert.equal(r.status, 200);
  assert.equal(r.body.timestamp, new Date(b.clock.now).toISOString());
  assert.equal((await b.call('POST', 'health', { root: true, body: {} })).status, 405);
});

test('a user reads and writes their own session document and no other', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const cashier = await b.login('cashier');
  const doc = 'collections/user_sessions/docs/usr-owner-001';
  const token = owner.tokens.accessToken;

  assert.deepEqual((await b.call('GET', doc, { root: true, token })).body, { exists: false, data: {} });
  const signedIn = { isLoggedIn: true, lastLoginAt: '2026-06-01T10:00:00.000Z', businessId: 'biz-demo-001' };
  assert.equal((await b.call('PATCH', doc, { root: true, token, body: signedIn })).status, 200);
  assert.equal((await b.call('PATCH', doc, { root: true, token, body: { isLoggedIn: false, lastLogoutAt: '2026-06-01T11:00:00.000Z' } })).status, 200);
  assert.deepEqual((await b.call('GET', doc, { root: true, token })).body, {
    exists: true, data: { ...signedIn, isLoggedIn: false, lastLogoutAt: '2026-06-01T11:00:00.000Z' },
  });

  const rows = [
    { name: 'no token', method: 'GET', path: doc, status: 401, code: 'AUTH_TOKEN_MISSING' },
    { name: 'someone else reads', method: 'GET', path: doc, token: cashier.tokens.accessToken, status: 403, code: 'PERMISSION_DENIED' },
    { name: 'someone else writes', method: 'PATCH', path: doc, token: cashier.tokens.accessToken, body: { isLoggedIn: true }, status: 403, code: 'PERMISSION_DENIED' },
    { name: 'another collection', method: 'GET', path: 'collections/users/docs/usr-owner-001', token, status: 404, code: 'ROUTE_NOT_FOUND' },
    { name: 'unknown field', method: 'PATCH', path: doc, token, body: { role: 'SYSTEM_ADMIN' }, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'field of the wrong type', method: 'PATCH', path: doc, token, body: { isLoggedIn: 'yes' }, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'prototype key as document id', method: 'GET', path: 'collections/user_sessions/docs/__proto__', token, status: 403, code: 'PERMISSION_DENIED' },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { ...row, root: true });
    assert.equal(r.status, row.status, row.name);
    assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal(b.store.fromMap('userSessions', 'usr-owner-001').isLoggedIn, false);
  assert.equal(b.store.fromMap('userSessions', 'usr-cashier-002'), undefined);
});

test('a device is signed out only by its own user', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = await b.login('cashier');
  const token = cashier.tokens.accessToken;
  const rows = [
    { name: 'own device', token, body: { userId: 'usr-cashier-002', deviceId: 'dev-1' }, status: 200 },
    { name: 'no token', body: { userId: 'usr-cashier-002', deviceId: 'dev-1' }, status: 401 },
    { name: 'another user', token, body: { userId: 'usr-owner-001', deviceId: 'dev-1' }, status: 403 },
    { name: 'no device id', token, body: { userId: 'usr-cashier-002' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'device-tokens/logout', row);
    assert.equal(r.status, row.status, row.name);
  }
});
