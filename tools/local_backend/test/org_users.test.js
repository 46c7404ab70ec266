'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// An organisation of a head office and a branch, and an owner of it.
function withOrganisation(b) {
  const base = b.store.businessById('biz-demo-001');
  b.store.state.businesses.push(
    { ...structuredClone(base), id: 'biz-reef-001', name: 'Reef Grill', orgaCode: 'REEF', locaCode: 'REEF' },
    { ...structuredClone(base), id: 'biz-reef-002', name: 'Reef Grill Bay', orgaCode: 'REEF', locaCode: 'REEF-02' });
}
const good = {
  name: 'Sara Khan', userId: 'sara.k', phoneNo: '', role: 'SUPER_ADMIN', orgaCode: 'REEF', allowedBusinessIds: ['biz-reef-001', 'biz-reef-002'],
  defaultBusinessId: 'biz-reef-002', status: '01', defaultProfileType: 'business', password: 'long-enough',
};
const secretsIn = (body) => JSON.stringify(body).match(/password|pinCode|pinHash|passwordHash|long-enough|482913/g);

test('organisation users: who may manage them, and what a new user may be', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withOrganisation(b);
  const refused = [
    { who: null, body: good, status: 401 },
    { who: 'owner', body: good, status: 403, why: 'an owner of another organisation' },
    { who: 'cashier', body: good, status: 403 },
    { who: 'sysadmin', body: { ...good, orgaCode: 'NONE' }, status: 404 },
    { who: 'sysadmin', body: { ...good, name: ' ' }, status: 422 },
    { who: 'sysadmin', body: { ...good, userId: 'ab' }, status: 422 },
    { who: 'sysadmin', body: { ...good, userId: '.sara' }, status: 422 },
    { who: 'sysadmin', body: { ...good, userId: 'owner' }, status: 422, why: 'a user ID taken' },
    { who: 'sysadmin', body: { ...good, password: 'short77' }, status: 422 },
    { who: 'sysadmin', body: { ...good, password: ' spaced-out ' }, status: 422 },
    { who: 'sysadmin', body: { ...good, password: undefined }, status: 422, why: 'no password and no PIN' },
    { who: 'sysadmin', body: { ...good, password: undefined, pinCode: '12345' }, status: 422 },
    { who: 'sysadmin', body: { ...good, password: undefined, pinCode: '12.456' }, status: 422 },
    { who: 'sysadmin', body: { ...good, allowedBusinessIds: ['biz-demo-001'] }, status: 422, why: 'a location of another organisation' },
    { who: 'sysadmin', body: { ...good, allowedBusinessIds: [] }, status: 422 },
    { who: 'sysadmin', body: { ...good, allowedBusinessIds: ['biz-reef-001'] }, status: 422, why: 'the default not allowed' },
    { who: 'sysadmin', body: { ...good, role: 'SYSTEM_ADMIN' }, status: 422, why: "the organisation's owner role only" },
    { who: 'sysadmin', body: { ...good, role: undefined }, status: 422, why: 'the role said' },
    { who: 'sysadmin', body: { ...good, status: '02' }, status: 422, why: 'made active' },
    { who: 'sysadmin', body: { ...good, defaultProfileType: 'user' }, status: 422 },
    { who: 'sysadmin', body: { ...good, shiftCode: '01' }, status: 422, why: 'a member the form does not set' },
    { who: 'sysadmin', body: { ...good, phoneNo: '0300' }, status: 422 },
  ];
  const before = b.store.state.users.length;
  for (const row of refused) {
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const body = JSON.parse(JSON.stringify(row.body));
    const r = await b.call('POST', 'users', { token, body });
    assert.equal(r.status, row.status, `${row.who} ${JSON.stringify(row.body)} ${row.why || ''}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(b.store.state.users.length, before);
});

test('organisation users: created, listed, changed and switched off without a secret coming back', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withOrganisation(b);
  const token = (await b.login('sysadmin')).tokens.accessToken;
  const made = await b.call('POST', 'users', { token, body: { ...good, pinCode: '482913', phoneNo: '+923001234567' } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  assert.equal(secretsIn(made.body), null, JSON.stringify(made.body));
  const id = made.body.data.id;
  const stored = b.store.state.users.find((u) => u.id === id);
  assert.deepEqual({ role: stored.role, orgaCode: stored.orgaCode, status: stored.status, defaultBusinessId: stored.defaultBusinessId },
    { role: 'SUPER_ADMIN', orgaCode: 'REEF', status: '01', defaultBusinessId: 'biz-reef-002' });
  assert.ok(stored.passwordHash && stored.pinHash && !stored.password && !stored.pinCode);
  // Signs in with what was given.
  const signed = await b.call('POST', 'users/auth/login-with-password', { body: { loginId: 'sara.k', password: 'long-enough' } });
  assert.equal(signed.status, 200, JSON.stringify(signed.body));

  const changes = [
    { body: { name: 'Sara K.', userId: 'sara.k', phoneNo: '', allowedBusinessIds: ['biz-reef-002'], defaultBusinessId: 'biz-reef-002', orgaCode: 'REEF' },
      want: { name: 'Sara K.', allowedBusinessIds: ['biz-reef-002'], orgaCode: 'REEF' } },
    { body: { status: '02' }, want: { status: '02', name: 'Sara K.' } },
    { body: { status: '01', pinCode: '111222' }, want: { status: '01' } },
  ];
  for (const row of changes) {
    const r = await b.call('PUT', `users/${id}`, { token, body: row.body });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.equal(secretsIn(r.body), null);
    const now = b.store.state.users.find((u) => u.id === id);
    for (const [k, v] of Object.entries(row.want)) assert.deepEqual(now[k], v, `${JSON.stringify(row.body)} ${k}`);
    assert.equal(now.role, 'SUPER_ADMIN');
  }
  const refused = [
    { body: { allowedBusinessIds: ['biz-reef-001'] }, why: 'the stored default would no longer be allowed' },
    { body: { role: 'ADMIN' }, why: 'the role stays the organisation owner\'s' },
    { body: { orgaCode: 'DEMO' }, why: 'moved to another organisation' },
    { body: { status: '07' } },
    { body: {} },
  ];
  for (const row of refused) {
    const r = await b.call('PUT', `users/${id}`, { token, body: row.body });
    assert.equal(r.status, 422, `${JSON.stringify(row.body)} ${row.why || ''}: ${JSON.stringify(r.body)}`);
  }
  const listed = await b.call('GET', 'users?orgaCode=REEF&role=SUPER_ADMIN&page=1&limit=100', { token });
  assert.equal(listed.status, 200);
  assert.deepEqual(listed.body.data.map((u) => u.userId), ['sara.k']);
  // An organisation's owner manages the users of their own organisation only.
  const owner = (await b.login('owner')).tokens.accessToken;
  assert.equal((await b.call('PUT', `users/${id}`, { token: owner, body: { status: '02' } })).status, 403);
  assert.equal(b.store.state.users.find((u) => u.id === id).status, '01');
  assert.equal(secretsIn(listed.body), null);
});
