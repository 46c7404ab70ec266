'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

test('a user changes only their own default profile, to one of their own businesses', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const cashier = await b.login('cashier');
  assert.deepEqual(owner.Businesses.map((x) => x.id), ['biz-demo-001', 'biz-demo-002']);

  const rows = [
    { name: 'someone else', path: 'users/usr-cashier-002', token: owner.tokens.accessToken, body: { defaultBusinessId: 'biz-demo-001' }, status: 403, code: 'PERMISSION_DENIED' },
    { name: 'no token', path: 'users/usr-owner-001', body: { defaultBusinessId: 'biz-demo-002' }, status: 401, code: 'AUTH_TOKEN_MISSING' },
    { name: 'a business of another owner', path: 'users/usr-owner-001', token: owner.tokens.accessToken, body: { defaultBusinessId: 'biz-other-002' }, status: 422, fieldErrors: ['defaultBusinessId'] },
    { name: 'a business the cashier is not on', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { defaultBusinessId: 'biz-demo-002' }, status: 422, fieldErrors: ['defaultBusinessId'] },
    { name: 'role and status are not the user\'s to change', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { role: 'SUPER_ADMIN', status: '01' }, status: 422, fieldErrors: ['role', 'status'] },
    { name: 'unknown profile kind', path: 'users/usr-owner-001', token: owner.tokens.accessToken, body: { defaultProfileType: 'admin' }, status: 422, fieldErrors: ['defaultProfileType'] },
    { name: 'business id not a text', path: 'users/usr-owner-001', token: owner.tokens.accessToken, body: { defaultBusinessId: 7 }, status: 422, fieldErrors: ['defaultBusinessId'] },
    { name: 'empty body', path: 'users/usr-owner-001', token: owner.tokens.accessToken, body: {}, status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('PUT', row.path, row);
    assert.equal(r.status, row.status, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.fieldErrors) assert.deepEqual(Object.keys(r.body.error.details.fieldErrors).sort(), row.fieldErrors, row.name);
  }
  assert.equal(b.store.userById('usr-cashier-002').role, 'CASHIER');
  assert.equal(b.store.userById('usr-owner-001').defaultBusinessId, 'biz-demo-001');

  const switched = await b.call('PUT', 'users/usr-owner-001', {
    token: owner.tokens.accessToken, body: { defaultProfileType: 'business', defaultBusinessId: ' biz-demo-002 ' },
  });
  assert.equal(switched.status, 200);
  assert.equal(switched.body.data.defaultBusinessId, 'biz-demo-002');
  assert.equal(switched.body.data.pinHash, undefined);
  // The next sign-in carries the new default.
  assert.equal((await b.login('owner')).defaultBusinessId, 'biz-demo-002');
});
