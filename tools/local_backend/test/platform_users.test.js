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
