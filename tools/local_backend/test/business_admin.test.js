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

test('one business: a member reads their own, the system administrator any, anyone else is refused', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rows = [
    { who: 'sysadmin', id: 'biz-other-002', status: 200 },
    { who: 'owner', id: 'biz-demo-002', status: 200 },
    { who: 'owner', id: 'biz-other-002', status: 403 },
    { who: 'sysadmin', id: 'biz-none', status: 404 },
  ];
  for (const row of rows) {
    const { tokens } = await b.login(row.who);
    const r = await b.call('GET', `businesses/${row.id}`, { token: tokens.accessToken });
    assert.equal(r.status, row.status, `${row.who} ${row.id}`);
    if (row.status === 200) assert.equal(r.body.data.id, row.id);
  }
});

test('head-office search: only head offices, by owner phone, name or code, and only for the system administrator', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  await withHeadOffice(b);
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const owner = demoUsers().owner;
  const rows = [
    { body: { ownerPhoneNo: owner.phoneNo }, ids: ['biz-head-009'] },
    { body: { name: 'harbour' }, ids: ['biz-head-009'] },
    { body: { name: 'Demo Grill' }, ids: [] }, // branches, not head offices
    { body: { orgaCode: 'harbour' }, ids: ['biz-head-009'] },
    { body: { orgaCode: 'HARBOUR', name: 'nothing like it' }, ids: [] },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'businesses/search-head-offices', { token: admin, body: { page: 1, limit: 25, ...row.body } });
    assert.equal(r.status, 200, JSON.stringify(row.body));
    assert.deepEqual(r.body.data.map((x) => x.id), row.ids, JSON.stringify(row.body));
  }
  const empty = await b.call('POST', 'businesses/search-head-offices', { token: admin, body: { page: 1, limit: 25 } });
  assert.equal(empty.status, 422);
  const refused = await b.call('POST', 'businesses/search-head-offices', {
    token: (await b.login('owner')).tokens.accessToken, body: { name: 'harbour' },
  });
  assert.equal(refused.status, 403);
});

test('code check: a code in use anywhere is taken whatever its case, and only the system administrator asks', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    { query: 'orgaCode=demo&locaCode=FRESH-01', orga: false, loca: true },
    { query: 'orgaCode=FRESH&locaCode=FRESH', orga: true, loca: true },
    { query: 'locaCode=demo-01', orga: undefined, loca: false },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `businesses/check-codes?${row.query}`, { token: admin });
    assert.equal(r.status, 200, row.query);
    assert.equal(r.body.data.orgaCode?.available, row.orga, row.query);
    assert.equal(r.body.data.locaCode?.available, row.loca, row.query);
  }
  assert.equal((await b.call('GET', 'businesses/check-codes', { token: admin })).status, 422);
  const owner = (await b.login('owner')).tokens.accessToken;
  assert.equal((await b.call('GET', 'businesses/check-codes?locaCode=X', { token: owner })).status, 403);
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
