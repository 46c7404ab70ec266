'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoUsers } = require('../test_support/helpers');

const put = (b, path, token, body) => b.call('PUT', path, { token, body });

test('a PIN sign-in answers the user with their own PIN; a password sign-in and other readers never see one', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = demoUsers().cashier;

  const byPin = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode: cashier.demoPin } });
  assert.equal(byPin.status, 200);
  assert.equal(byPin.body.data.pinCode, cashier.demoPin);
  assert.equal(byPin.body.data.pinHash, undefined);

  const byPassword = await b.call('POST', 'users/auth/login-with-password', { body: { loginId: 'cashier', password: cashier.demoPassword } });
  assert.equal(byPassword.status, 200);
  assert.equal(byPassword.body.data.pinCode, undefined);

  const owner = await b.login('owner');
  for (const path of ['users/usr-cashier-002', 'users?businessId=biz-demo-001', 'roles?businessId=biz-demo-001']) {
    const r = await b.call('GET', path, { token: owner.tokens.accessToken });
    assert.equal(r.status, 200, path);
    const text = JSON.stringify(r.body);
    assert.ok(!text.includes('pinCode') && !text.includes('pinHash') && !text.includes(cashier.demoPin), path);
  }
});

test('a user changes their own PIN: kept hashed, answered to them, the new PIN signs in and the old one does not', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = await b.login('cashier');
  const hashBefore = b.store.userById('usr-cashier-002').pinHash;

  const changed = await put(b, 'users/usr-cashier-002', cashier.tokens.accessToken, { pinCode: '424242' });
  assert.equal(changed.status, 200);
  assert.equal(changed.body.data.pinCode, '424242', 'the reply carries the new PIN back to its owner');
  assert.equal(changed.body.data.pinHash, undefined);

  const stored = b.store.userById('usr-cashier-002');
  assert.equal(stored.pinCode, undefined, 'no PIN is stored as given');
  assert.notEqual(stored.pinHash, hashBefore);
  assert.ok(!JSON.stringify(b.store.state).includes('424242'));

  const signIn = (pinCode) => b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode } });
  assert.equal((await signIn('424242')).status, 200);
  assert.equal((await signIn(demoUsers().cashier.demoPin)).status, 401);
});

test('of their own record a user may send only their PIN and the deletion status; nothing of anyone else', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const cashier = await b.login('cashier');
  const rows = [
    { name: 'PIN of someone else', path: 'users/usr-cashier-002', token: owner.tokens.accessToken, body: { pinCode: '111111' }, status: 403, code: 'PERMISSION_DENIED' },
    { name: 'deletion of someone else', path: 'users/usr-cashier-002', token: owner.tokens.accessToken, body: { status: '07' }, status: 403, code: 'PERMISSION_DENIED' },
    { name: 'PIN of five digits', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { pinCode: '12345' }, status: 422, fieldErrors: ['pinCode'] },
    { name: 'PIN with letters', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { pinCode: '12a456' }, status: 422, fieldErrors: ['pinCode'] },
    { name: 'PIN as a number', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { pinCode: 123456 }, status: 422, fieldErrors: ['pinCode'] },
    { name: 'status other than deletion', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { status: '01' }, status: 422, fieldErrors: ['status'] },
    { name: 'deletion with other fields', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { status: '07', role: 'SUPER_ADMIN', allowedBusinessIds: ['biz-other-002'] }, status: 422, fieldErrors: ['allowedBusinessIds', 'role'] },
    { name: 'the whole record with a PIN', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { ...b.store.publicUser(b.store.userById('usr-cashier-002')), pinCode: '222222' }, status: 422 },
    // What a device that keeps no PIN would send as the whole record: its empty PIN never lands.
    { name: 'the whole stored record marked for deletion, PIN empty', path: 'users/usr-cashier-002', token: cashier.tokens.accessToken, body: { ...b.store.publicUser(b.store.userById('usr-cashier-002')), pinCode: '', firebaseToken: '', status: '07' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await put(b, row.path, row.token, row.body);
    assert.equal(r.status, row.status, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.fieldErrors) assert.deepEqual(Object.keys(r.body.error.details.fieldErrors).sort(), row.fieldErrors, row.name);
  }
  const stored = b.store.userById('usr-cashier-002');
  assert.equal(stored.status, '01');
  assert.equal(stored.role, 'CASHIER');
  assert.equal((await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode: demoUsers().cashier.demoPin } })).status, 200);
});

test('asking for the deletion closes the account to new sessions, and the sign-out still works', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = await b.login('cashier');
  const demo = demoUsers().cashier;

  const asked = await put(b, 'users/usr-cashier-002', cashier.tokens.accessToken, { status: '07' });
  assert.equal(asked.status, 200);
  assert.equal(asked.body.data.status, '07');
  assert.equal(b.store.userById('usr-cashier-002').status, '07');

  const token = cashier.tokens.accessToken;
  const signOut = [
    await b.call('PATCH', 'collections/user_sessions/docs/usr-cashier-002', { root: true, token, body: { isLoggedIn: false } }),
    await b.call('POST', 'device-tokens/logout', { token, body: { userId: 'usr-cashier-002', deviceId: 'dev-1' } }),
    await b.call('POST', 'auth/logout', { body: { refreshToken: cashier.tokens.refreshToken } }),
  ];
  assert.deepEqual(signOut.map((r) => r.status), [200, 200, 200]);

  const attempts = [
    await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode: demo.demoPin } }),
    await b.call('POST', 'users/auth/login-with-password', { body: { loginId: demo.phoneNo, password: demo.demoPassword } }),
  ];
  for (const r of attempts) {
    assert.equal(r.status, 403);
    assert.equal(r.body.error.code, 'AUTH_ACCOUNT_DISABLED');
    assert.equal(r.body.data, undefined);
  }
});

test('a deactivated account is refused at sign-in with the login-blocked code and its role, by PIN and by password', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const demo = demoUsers().cashier;
  const off = await put(b, 'roles/usr-cashier-002', owner.tokens.accessToken, { businessId: 'biz-demo-001', status: '02' });
  assert.equal(off.status, 200, JSON.stringify(off.body));
  const attempts = [
    ['PIN', await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode: demo.demoPin } })],
    ['password', await b.call('POST', 'users/auth/login-with-password', { body: { loginId: demo.phoneNo, password: demo.demoPassword } })],
  ];
  for (const [name, r] of attempts) {
    assert.equal(r.status, 403, name);
    assert.equal(r.body.error.code, 'APP_USER_DISABLED', name);
    assert.deepEqual(r.body.error.details, { role: 'CASHIER' }, name);
    assert.equal(r.body.data, undefined, name);
  }
});
