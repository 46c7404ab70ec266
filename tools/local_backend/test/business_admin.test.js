'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoUsers } = require('../test_support/helpers');

async function withHeadOffice(b) {
  // A head office of its own organization, owned by the demo owner, and the newest business.
  const headOffice = {
    ...structuredClone(b.store.businessById('biz-demo-001')),
    id: 'biz-head-009', name: 'Harbour Head Office', orgaCode: 'HARBOUR', locaCode: 'HARBOUR',
    phoneNo: '+923009990000', createdDate: '2026-05-01T09:00:00.000Z',
  };
  b.store.state.businesses.push(headOffice);
  b.store.state.users.find((u) => u.userId === 'owner').allowedBusinessIds.push(headOffice.id);
  return headOffice;
}

test('business list: every business for the system administrator, a member only their own, newest first', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  await withHeadOffice(b);
  const cases = [
    { who: 'sysadmin', ids: ['biz-head-009', 'biz-demo-002', 'biz-demo-001', 'biz-other-002'] },
    { who: 'owner', ids: ['biz-head-009', 'biz-demo-002', 'biz-demo-001'] },
    { who: 'cashier', ids: ['biz-demo-001'] },
  ];
  for (const c of cases) {
    const { tokens } = await b.login(c.who);
    const r = await b.call('GET', 'businesses?page=1&limit=100', { token: tokens.accessToken });
    assert.equal(r.status, 200, c.who);
    assert.deepEqual(r.body.data.map((x) => x.id).slice(0, c.ids.length), c.ids, c.who);
    assert.equal(r.body.meta.pagination.total, c.ids.length, c.who);
  }
});

// The settings and codes a business keeps to itself, which its public form leaves out.
const PRIVATE_FIELDS = ['orgaCode', 'locaCode', 'creditBookEnabled', 'loyaltyProgramEnabled', 'freeDeliveryAbovePkr', 'totalTablesCount'];

test('one business: a member reads their own and the system administrator any in full, anyone else its public form', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rows = [
    { who: 'sysadmin', id: 'biz-other-002', status: 200, full: true },
    { who: 'owner', id: 'biz-demo-002', status: 200, full: true },
    { who: 'owner', id: 'biz-other-002', status: 200, full: false },
    { who: 'customer', id: 'biz-demo-001', status: 200, full: false },
    { who: 'sysadmin', id: 'biz-none', status: 404 },
    { who: 'customer', id: 'biz-none', status: 404 },
  ];
  for (const row of rows) {
    const { tokens } = await b.login(row.who);
    const r = await b.call('GET', `businesses/${row.id}`, { token: tokens.accessToken });
    const name = `${row.who} ${row.id}`;
    assert.equal(r.status, row.status, name);
    if (row.status !== 200) continue;
    const kept = b.store.businessById(row.id);
    assert.equal(r.body.data.id, row.id, name);
    assert.equal(r.body.data.phoneNo, kept.phoneNo, `${name}: the phone a customer calls`);
    for (const key of PRIVATE_FIELDS.filter((k) => k in kept)) {
      assert.equal(key in r.body.data, row.full, `${name}: ${key}`);
    }
  }
  assert.equal((await b.call('GET', 'businesses/biz-demo-001', {})).status, 401, 'nobody signed in reads nothing');
});

test('a new branch becomes a business of its head office owners, a new head office of nobody', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  await withHeadOffice(b);
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const branch = await b.call('POST', 'businesses', {
    token: admin, body: { name: 'Harbour Marina', orgaCode: 'HARBOUR', locaCode: 'HARBOUR-02', phoneNo: '+923009990002' },
  });
  assert.equal(branch.status, 200, JSON.stringify(branch.body));
  const head = await b.call('POST', 'businesses', { token: admin, body: { name: 'Fresh Start', orgaCode: 'FRESH', locaCode: 'FRESH' } });
  assert.equal(head.status, 200, JSON.stringify(head.body));
  const rows = [
    { who: 'owner', sees: [branch.body.data.id], notSees: [head.body.data.id] },
    { who: 'cashier', sees: [], notSees: [branch.body.data.id, head.body.data.id] },
    { who: 'other', sees: [], notSees: [branch.body.data.id] },
  ];
  for (const row of rows) {
    const token = (await b.login(row.who)).tokens.accessToken;
    const listed = (await b.call('GET', 'businesses?page=1&limit=100', { token })).body.data.map((x) => x.id);
    for (const id of row.sees) {
      assert.ok(listed.includes(id), `${row.who} lists ${id}`);
      assert.equal((await b.call('GET', `businesses/${id}`, { token })).status, 200, `${row.who} reads ${id}`);
    }
    for (const id of row.notSees) {
      assert.ok(!listed.includes(id), `${row.who} does not list ${id}`);
      const read = await b.call('GET', `businesses/${id}`, { token });
      assert.equal(read.status, 200, `${row.who} reads ${id}'s public form`);
      assert.equal('orgaCode' in read.body.data, false, `${row.who} reads none of ${id}'s codes`);
      assert.equal((await b.call('PATCH', `businesses/${id}`, { token, body: { name: 'Mine now' } })).status, 403, `${row.who} cannot change ${id}`);
    }
  }
});

test('one-time codes are printed on the console only by a back end started for tests', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const phone = demoUsers().cashier.phoneNo;
  const sent = await b.call('POST', 'integrations/sms/otp/send', { body: { phoneNumber: phone, role: 'CASHIER', otpRequired: true } });
  assert.equal(sent.status, 200);
  assert.equal(b.lines.some((l) => l.startsWith('OTP ')), false);
  const code = b.store.otpSessions.get(sent.body.data.sessionId).code;
  assert.equal(b.lines.some((l) => l.includes(code) && l.includes(phone)), false);
});
