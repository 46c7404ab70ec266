'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const ids = (r) => r.body.data.map((u) => u.userId).sort();

test('the system administrator pages through every user of the platform by role, status and text', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    { name: 'everyone', query: 'all=true&limit=100', users: ['cashier', 'customer', 'kitchen', 'ordertaker', 'other', 'owner', 'packer', 'rider', 'sysadmin'] },
    { name: 'customers', query: 'all=true&role=CUSTOMER', users: ['customer'] },
    { name: 'business owners', query: 'all=true&role=SUPER_ADMIN', users: ['other', 'owner'] },
    { name: 'other roles', query: 'all=true&role=ADMIN,CASHIER,ORDER_TAKER,DELIVERY_PERSON', users: ['cashier', 'ordertaker', 'rider'] },
    { name: 'a search by phone', query: 'all=true&search=1110009', users: ['rider'] },
    { name: 'a search of blanks sends everyone', query: 'all=true&search=%20%20&limit=100', users: ['cashier', 'customer', 'kitchen', 'ordertaker', 'other', 'owner', 'packer', 'rider', 'sysadmin'] },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `users?${row.query}`, { token: admin });
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.deepEqual(ids(r), row.users, row.name);
    assert.ok(r.body.data.every((u) => u.passwordHash === undefined && u.pinHash === undefined), `${row.name}: no secrets`);
  }
  const page = await b.call('GET', 'users?all=true&limit=4&page=3', { token: admin });
  assert.deepEqual(page.body.meta.pagination, { page: 3, limit: 4, total: 9, totalPages: 3, hasNext: false, hasPrev: true });
  assert.equal(page.body.data.length, 1);
});

test('only the system administrator lists all users; names of businesses only for those who may see them', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rows = [
    { who: 'the owner', login: 'owner', status: 403 },
    { who: 'a cashier', login: 'cashier', status: 403 },
    { who: 'a customer', login: 'customer', status: 403 },
    { who: 'nobody signed in', login: null, status: 401 },
  ];
  for (const row of rows) {
    const token = row.login ? (await b.login(row.login)).tokens.accessToken : null;
    const r = await b.call('GET', 'users?all=true', { token });
    assert.equal(r.status, row.status, `${row.who}: ${JSON.stringify(r.body)}`);
  }
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  assert.equal((await b.call('GET', 'users?all=true&role=admin;drop', { token: admin })).status, 422);
  assert.equal((await b.call('GET', `users?all=true&search=${'x'.repeat(101)}`, { token: admin })).status, 422);

  const names = async (login, query) => {
    const token = (await b.login(login)).tokens.accessToken;
    const r = await b.call('GET', `businesses/names?${query}`, { token });
    return r.status === 200 ? r.body.data.map((x) => x.id).sort() : r.status;
  };
  assert.deepEqual(await names('sysadmin', 'ids=biz-demo-001,biz-other-002,biz-none'), ['biz-demo-001', 'biz-other-002']);
  assert.deepEqual(await names('cashier', 'ids=biz-demo-001,biz-other-002'), ['biz-demo-001']);
  assert.equal(await names('sysadmin', 'ids='), 422);
});

test('the system administrator adds, changes and deletes a platform user; the fields of the form are checked', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const good = { name: 'Sana Iqbal', phoneNo: '+923004445566', role: 'CASHIER', shiftCode: '02', status: '01', defaultBusinessId: 'biz-demo-001' };
  const refused = [
    { why: 'no name', body: { ...good, name: '  ' }, field: 'name' },
    { why: 'a role the administrator may not give', body: { ...good, role: 'SYSTEM_ADMIN' }, field: 'role' },
    { why: 'an unknown shift', body: { ...good, shiftCode: '04' }, field: 'shiftCode' },
    { why: 'an unknown status', body: { ...good, status: '07' }, field: 'status' },
    { why: 'a phone without its country code', body: { ...good, phoneNo: '03004445566' }, field: 'phoneNo' },
    { why: 'a business that does not exist', body: { ...good, defaultBusinessId: 'biz-none' }, field: 'defaultBusinessId' },
  ];
  for (const row of refused) {
    const r = await b.call('POST', 'users', { token: admin, body: row.body });
    assert.equal(r.status, 422, `${row.why}: ${JSON.stringify(r.body)}`);
    assert.ok(JSON.stringify(r.body).includes(row.field), `${row.why}: names ${row.field}`);
  }
  const taken = await b.call('POST', 'users', { token: admin, body: { ...good, phoneNo: '+923001110007' } });
  assert.equal(taken.status, 409, 'a phone another user signs in with');

  const made = await b.call('POST', 'users', { token: admin, body: { ...good, pinHash: 'x', allowedBusinessIds: ['biz-other-002'] } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.data.id;
  const listed = async () => (await b.call('GET', 'users?all=true&search=4445566', { token: admin })).body.data;
  const [kept] = await listed();
  assert.deepEqual(
    { name: kept.name, role: kept.role, shiftCode: kept.shiftCode, status: kept.status, allowed: kept.allowedBusinessIds, home: kept.defaultBusinessId, pinHash: kept.pinHash },
    { name: 'Sana Iqbal', role: 'CASHIER', shiftCode: '02', status: '01', allowed: ['biz-demo-001'], home: 'biz-demo-001', pinHash: undefined },
    'kept as the form gave it, no business or secret of the body taken');

  const changed = await b.call('PUT', `users/${id}`, { token: admin, body: { ...kept, name: 'Sana I.', role: 'ORDER_TAKER', status: '02', phoneNo: '+923009999999' } });
  assert.equal(changed.status, 200, JSON.stringify(changed.body));
  const [after] = await listed();
  assert.deepEqual([after.name, after.role, after.status, after.phoneNo], ['Sana I.', 'ORDER_TAKER', '02', '+923004445566'], 'the phone stays');

  const deleted = await b.call('DELETE', `users/${id}`, { token: admin });
  assert.equal(deleted.status, 200, JSON.stringify(deleted.body));
  assert.deepEqual(await listed(), []);
  assert.equal((await b.call('DELETE', `users/${id}`, { token: admin })).status, 404);
});

test('only the system administrator writes platform users, and deletes no owner and not itself', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const byId = async (login) => (await b.call('GET', `users?all=true&limit=100`, { token: admin })).body.data.find((u) => u.userId === login);
  const cashier = await byId('cashier');
  const owner = await byId('owner');
  const self = await byId('sysadmin');
  const body = { name: 'Someone', phoneNo: '+923004440000', role: 'CASHIER', shiftCode: '01', status: '01', defaultBusinessId: 'biz-demo-001' };
  const rows = [
    { who: 'the owner adding', login: 'owner', method: 'POST', path: 'users', status: 403 },
    { who: 'a cashier adding', login: 'cashier', method: 'POST', path: 'users', status: 403 },
    { who: 'nobody signed in', login: null, method: 'POST', path: 'users', status: 401 },
    { who: 'the owner deleting a cashier', login: 'owner', method: 'DELETE', path: `users/${cashier.id}`, status: 403 },
    { who: 'the owner changing a cashier', login: 'owner', method: 'PUT', path: `users/${cashier.id}`, status: 403 },
    { who: 'the administrator deleting an owner', login: 'sysadmin', method: 'DELETE', path: `users/${owner.id}`, status: 409 },
    { who: 'the administrator deleting itself', login: 'sysadmin', method: 'DELETE', path: `users/${self.id}`, status: 409 },
  ];
  for (const row of rows) {
    const token = row.login ? (await b.login(row.login)).tokens.accessToken : null;
    const r = await b.call(row.method, row.path, { token, body: row.method === 'DELETE' ? undefined : body });
    assert.equal(r.status, row.status, `${row.who}: ${JSON.stringify(r.body)}`);
  }
  assert.ok(await byId('cashier'), 'the cashier is still there');
  assert.ok(await byId('owner'), 'the owner is still there');
  assert.equal(await byId('+923004440000'), undefined, 'nobody was added');
});
