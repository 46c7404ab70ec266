'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, platformMember } = require('../test_support/helpers');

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

test('the platform team members given the users view list all users; nobody else does', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    { who: 'the owner', login: 'owner', status: 403 },
    { who: 'a cashier', login: 'cashier', status: 403 },
    { who: 'a customer', login: 'customer', status: 403 },
    { who: 'nobody signed in', login: null, status: 401 },
    { who: 'a support member (given the view)', token: await platformMember(b, admin, 'sue.support', 'SA_SUPPORT'), status: 200 },
    { who: 'a finance member (not given it)', token: await platformMember(b, admin, 'fin.member', 'SA_FINANCE'), status: 403 },
  ];
  for (const row of rows) {
    const token = row.token || (row.login ? (await b.login(row.login)).tokens.accessToken : null);
    const r = await b.call('GET', 'users?all=true', { token });
    assert.equal(r.status, row.status, `${row.who}: ${JSON.stringify(r.body)}`);
    if (r.status === 200) assert.ok(r.body.data.some((u) => u.userId === 'owner'), row.who);
  }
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

test('a business adds and changes its own staff with the staff right; only the administrator does so for any business, and deletes', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const byId = async (login) => (await b.call('GET', `users?all=true&limit=100`, { token: admin })).body.data.find((u) => u.userId === login);
  const cashier = await byId('cashier');
  const owner = await byId('owner');
  const self = await byId('sysadmin');
  let phone = 4440000;
  const body = (extra = {}) => ({ name: 'Someone', phoneNo: `+92300${++phone}`, role: 'CASHIER', shiftCode: '01', status: '01', defaultBusinessId: 'biz-demo-001', ...extra });
  const change = (extra = {}) => ({ name: 'Changed', role: 'CASHIER', shiftCode: '03', status: '01', ...extra });
  const rows = [
    { who: 'the owner adding a cashier to their business', login: 'owner', method: 'POST', path: 'users', body: body(), status: 200 },
    { who: 'the owner adding to another business', login: 'owner', method: 'POST', path: 'users', body: body({ defaultBusinessId: 'biz-other-002' }), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { who: 'the cook, without the staff right', login: 'kitchen', method: 'POST', path: 'users', body: body(), status: 403, code: 'TASK_NOT_ALLOWED' },
    { who: 'a cashier giving the owner role', login: 'cashier', method: 'POST', path: 'users', body: body({ role: 'SUPER_ADMIN' }), status: 403, code: 'TASK_NOT_ALLOWED' },
    { who: 'the administrator adding to any business', login: 'sysadmin', method: 'POST', path: 'users', body: body({ defaultBusinessId: 'biz-other-002' }), status: 200 },
    { who: 'nobody signed in', login: null, method: 'POST', path: 'users', body: body(), status: 401 },
    { who: 'the owner changing their cashier', login: 'owner', method: 'PUT', path: `users/${cashier.id}`, body: change(), status: 200 },
    { who: 'the cook changing the cashier', login: 'kitchen', method: 'PUT', path: `users/${cashier.id}`, body: change(), status: 403, code: 'TASK_NOT_ALLOWED' },
    { who: 'another business changing the cashier', login: 'other', method: 'PUT', path: `users/${cashier.id}`, body: change(), status: 403, code: 'PERMISSION_DENIED' },
    { who: 'the cashier changing the owner', login: 'cashier', method: 'PUT', path: `users/${owner.id}`, body: change({ role: 'CASHIER' }), status: 403, code: 'TASK_NOT_ALLOWED' },
    { who: 'the owner deleting a cashier', login: 'owner', method: 'DELETE', path: `users/${cashier.id}`, status: 403 },
    { who: 'the administrator deleting an owner', login: 'sysadmin', method: 'DELETE', path: `users/${owner.id}`, status: 409 },
    { who: 'the administrator deleting itself', login: 'sysadmin', method: 'DELETE', path: `users/${self.id}`, status: 409 },
  ];
  for (const row of rows) {
    const token = row.login ? (await b.login(row.login)).tokens.accessToken : null;
    const r = await b.call(row.method, row.path, { token, body: row.body });
    assert.equal(r.status, row.status, `${row.who}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.code || (r.body.error && r.body.error.code), row.code, `${row.who}: ${JSON.stringify(r.body)}`);
    if (row.method === 'POST' && row.status === 200) {
      const made = await byId(row.body.phoneNo);
      assert.deepEqual([made.defaultBusinessId, made.role, made.pinHash], [row.body.defaultBusinessId, 'CASHIER', undefined], row.who);
    }
    if (row.method === 'POST' && row.status !== 200) assert.equal(await byId(row.body.phoneNo), undefined, `${row.who}: nobody added`);
  }
  const changed = await byId('cashier');
  assert.deepEqual([changed.name, changed.shiftCode], ['Changed', '03'], 'the owner\'s change is kept, the refused ones are not');
  assert.ok(await byId('owner'), 'the owner is still there');
  assert.equal((await byId('owner')).role, 'SUPER_ADMIN');
});
