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

// The platform's administrator belongs to no business but switches into any of the platform's,
// which then stays their default profile; a business that does not exist is refused as for anyone.
test('the system administrator keeps any business of the platform as their default profile', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const put = (body) => b.call('PUT', 'users/usr-sysadmin-004', { token: admin, body });
  const refused = await put({ defaultProfileType: 'business', defaultBusinessId: 'biz-none' });
  assert.equal(refused.status, 422);
  assert.deepEqual(Object.keys(refused.body.error.details.fieldErrors), ['defaultBusinessId']);
  for (const id of ['biz-other-002', 'biz-demo-001']) {
    const switched = await put({ defaultProfileType: 'business', defaultBusinessId: id });
    assert.equal(switched.status, 200, JSON.stringify(switched.body));
    assert.equal(b.store.userById('usr-sysadmin-004').defaultBusinessId, id);
  }
  assert.deepEqual(b.store.userById('usr-sysadmin-004').allowedBusinessIds, [], 'the default makes them no member');
  const back = await put({ defaultProfileType: 'user', defaultBusinessId: '' });
  assert.equal(back.status, 200);
  assert.equal(b.store.userById('usr-sysadmin-004').defaultProfileType, 'user');
});

test('a staff member keeps their own contact texts and documents; nobody writes another\'s, and the phone needs its code', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const before = b.store.userById('usr-cashier-002');
  const profile = {
    name: 'Demo Cashier', email: 'not an address', address: 'House 4, Street 9', emergencyContact: 'Sana 03001234567',
    documents: ['https://files.example.com/cnic.png'],
  };
  const rows = [
    { name: 'the owner writes the cashier\'s texts', token: owner, body: { email: 'x@y.z' }, status: 403 },
    { name: 'an address past 500 characters', token: cashier, body: { address: 'a'.repeat(501) }, status: 422, fieldErrors: ['address'] },
    { name: 'an e-mail that is not a text', token: cashier, body: { email: 7 }, status: 422, fieldErrors: ['email'] },
    { name: 'a document on a private host', token: cashier, body: { documents: ['https://127.0.0.1/x.png'] }, status: 422, fieldErrors: ['documents'] },
    { name: 'a document by plain http', token: cashier, body: { documents: ['http://files.example.com/x.png'] }, status: 422, fieldErrors: ['documents'] },
    { name: 'twenty-one documents', token: cashier, body: { documents: Array(21).fill('https://files.example.com/x.png') }, status: 422, fieldErrors: ['documents'] },
    { name: 'a department with the profile', token: cashier, body: { ...profile, department: 'Kitchen' }, status: 422, fieldErrors: ['department'] },
    { name: 'a new phone without its code', token: cashier, body: { ...profile, phoneNo: '+923009998877' }, status: 403, code: 'PHONE_NOT_VERIFIED' },
  ];
  for (const row of rows) {
    const r = await b.call('PUT', 'users/usr-cashier-002', row);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.fieldErrors) assert.deepEqual(Object.keys(r.body.error.details.fieldErrors).sort(), row.fieldErrors, row.name);
  }
  assert.deepEqual(b.store.userById('usr-cashier-002'), before, 'a refused save changed nothing');

  const saved = await b.call('PUT', 'users/usr-cashier-002', { token: cashier, body: { ...profile, address: '  House 4, Street 9  ' } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  const after = b.store.userById('usr-cashier-002');
  for (const key of ['email', 'address', 'emergencyContact']) assert.equal(after[key], profile[key], key);
  assert.deepEqual(after.documents, profile.documents);
  for (const key of ['role', 'status', 'phoneNo', 'allowedBusinessIds', 'department']) assert.deepEqual(after[key], before[key], key);
});

test('a customer reads their own record and keeps the delivery address they chose last, only one they may choose', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;

  // A customer belongs to no business, yet their own record is theirs to read; another
  // person's stays hidden.
  const own = await b.call('GET', 'users/usr-customer-004', { token: customer });
  assert.equal(own.status, 200, JSON.stringify(own.body));
  assert.equal(own.body.data.id, 'usr-customer-004');
  assert.equal(own.body.data.passwordHash, undefined);
  assert.equal((await b.call('GET', 'users/usr-cashier-002', { token: customer })).status, 404);

  const other = await b.call('POST', 'shipping-addresses', { token: cashier, body: { address: 'Counter, F-6', linkedWithId: 'usr-cashier-002' } });
  assert.equal(other.status, 200, JSON.stringify(other.body));
  const before = b.store.userById('usr-customer-004');
  const rows = [
    { name: 'not a text', body: { lastSelectedShippingAddressId: 7 } },
    { name: 'an address that does not exist', body: { lastSelectedShippingAddressId: 'addr-nowhere' } },
    { name: 'someone else\'s address', body: { lastSelectedShippingAddressId: other.body.data.id } },
    { name: 'a key the program made up before the address was saved', body: { lastSelectedShippingAddressId: 'local-1700000000000' } },
  ];
  for (const row of rows) {
    const r = await b.call('PUT', 'users/usr-customer-004', { token: customer, body: row.body });
    assert.equal(r.status, 422, row.name);
    assert.deepEqual(Object.keys(r.body.error.details.fieldErrors), ['lastSelectedShippingAddressId'], row.name);
  }
  assert.deepEqual(b.store.userById('usr-customer-004'), before, 'a refused choice changed nothing');

  for (const [sent, kept] of [[' addr-customer-002 ', 'addr-customer-002'], ['', '']]) {
    const r = await b.call('PUT', 'users/usr-customer-004', { token: customer, body: { lastSelectedShippingAddressId: sent } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.equal(b.store.userById('usr-customer-004').lastSelectedShippingAddressId, kept);
    // The next sign-in and the record read back carry it.
    assert.equal((await b.login('customer')).lastSelectedShippingAddressId, kept);
  }
});
