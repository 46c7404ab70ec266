'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const SUPPORT_PIN = '581604';

// A member as the team form sends it; `change` edits the body.
function member(change = () => {}) {
  const body = { name: 'Sara Support', userId: 'sara.support', role: 'SA_SUPPORT', email: 'sara@demo.invalid', pinCode: SUPPORT_PIN };
  change(body);
  return body;
}

// The back end with the default roles seeded and a support member signed in.
async function withTeam(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin })).status, 200);
  const created = await b.call('POST', 'platform-team/members', { token: admin, body: member() });
  assert.equal(created.status, 200, JSON.stringify(created.body));
  const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'sara.support', pinCode: SUPPORT_PIN } });
  assert.equal(signedIn.status, 200, JSON.stringify(signedIn.body));
  return { b, admin, support: signedIn.body.data.tokens.accessToken, supportId: created.body.data.id };
}

test('the administrator adds a member with a role: kept with the secret hashed, never answered, and the member signs in', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin })).status, 200);
  const rows = [
    { name: 'with a PIN', body: member(), secret: 'pinCode', signIn: ['users/auth/login-with-pin', { loginId: 'sara.support', pinCode: SUPPORT_PIN }], mode: 'PIN' },
    { name: 'with a password', body: member((m) => { m.userId = 'omar.ops'; m.role = 'SA_OPERATIONS'; m.email = ''; delete m.pinCode; m.password = 'long enough pass'; m.phoneNo = '+923001119999'; }),
      secret: 'password', signIn: ['users/auth/login-with-password', { loginId: 'omar.ops', password: 'long enough pass' }], mode: 'PASSWORD' },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'platform-team/members', { token: admin, body: row.body });
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    const text = JSON.stringify(r.body);
    for (const leak of ['password', 'pinCode', 'passwordHash', 'pinHash', row.body[row.secret]]) {
      assert.ok(!text.includes(`"${leak}"`) && !text.includes(row.body[row.secret]), `${row.name}: the reply carries ${leak}`);
    }
    const kept = b.store.state.users.find((u) => u.userId === row.body.userId);
    assert.equal(kept.role, row.body.role, row.name);
    assert.equal(kept.loginMode, row.mode, row.name);
    assert.deepEqual(kept.allowedBusinessIds, [], `${row.name}: a member of no business`);
    assert.ok(!JSON.stringify(kept).includes(row.body[row.secret]), `${row.name}: the secret is kept only hashed`);
    const signedIn = await b.call('POST', row.signIn[0], { body: row.signIn[1] });
    assert.equal(signedIn.status, 200, `${row.name}: ${JSON.stringify(signedIn.body)}`);
    assert.equal(signedIn.body.data.role, row.body.role, row.name);
    b.clock.now += 1000;
  }
  const listed = await b.call('GET', 'platform-team/members?page=1&limit=50', { token: admin });
  assert.equal(listed.status, 200);
  const ids = listed.body.data.records.map((m) => m.userId);
  assert.deepEqual(ids.slice(0, 2), ['omar.ops', 'sara.support'], 'newest first');
  assert.ok(ids.includes('sysadmin'), 'the administrator is a member too');
  assert.ok(!ids.includes('owner') && !ids.includes('cashier'), 'the staff of businesses are not the platform team');
  assert.ok(!JSON.stringify(listed.body).includes('Hash'), 'no hash in the list');
});

test('a member that is incomplete, takes a used id or gives a wrong secret is refused and nothing is kept', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin });
  b.store.state.platformRoles.find((r) => r.code === 'SA_FINANCE').isActive = false;
  const rows = [
    ['a blank name', (m) => { m.name = '  '; }, 'name'],
    ['a user id of two characters', (m) => { m.userId = 'ab'; }, 'userId'],
    ['a user id starting with a dot', (m) => { m.userId = '.sara'; }, 'userId'],
    ['a user id of 33 characters', (m) => { m.userId = 'a'.repeat(33); }, 'userId'],
    ['a user id already taken, in other letters', (m) => { m.userId = 'CASHIER'; }, 'userId'],
    ['the system administrator\'s role', (m) => { m.role = 'SYSTEM_ADMIN'; }, 'role'],
    ['a business role', (m) => { m.role = 'SUPER_ADMIN'; }, 'role'],
    ['an inactive role', (m) => { m.role = 'SA_FINANCE'; }, 'role'],
    ['a role that does not exist', (m) => { m.role = 'SA_NOBODY'; }, 'role'],
    ['a PIN of five digits', (m) => { m.pinCode = '12345'; }, 'pinCode'],
    ['a PIN with a dot', (m) => { m.pinCode = '12.456'; }, 'pinCode'],
    ['a password and a PIN', (m) => { m.password = 'long enough pass'; }, 'password'],
    ['no secret at all', (m) => { delete m.pinCode; }, 'password'],
    ['a password of seven characters', (m) => { delete m.pinCode; m.password = 'short12'; }, 'password'],
    ['a password with a space at its end', (m) => { delete m.pinCode; m.password = 'long enough '; }, 'password'],
    ['an e-mail without a domain', (m) => { m.email = 'sara@'; }, 'email'],
    ['a national phone number', (m) => { m.phoneNo = '03001234567'; }, 'phoneNo'],
    ['a phone number already taken', (m) => { m.phoneNo = '+923001110006'; }, 'phoneNo'],
    ['businesses given to the member', (m) => { m.allowedBusinessIds = ['biz-demo-001']; }, 'allowedBusinessIds'],
  ];
  const users = b.store.state.users.length;
  for (const [name, change, field] of rows) {
    const r = await b.call('POST', 'platform-team/members', { token: admin, body: member(change) });
    assert.equal(r.status, 422, `${name}: ${JSON.stringify(r.body)}`);
    assert.ok(field in ((r.body.error.details || {}).fieldErrors || {}), `${name}: names ${field}: ${JSON.stringify(r.body.error)}`);
    assert.equal(b.store.state.users.length, users, `${name}: nothing kept`);
  }
});

test('a member whose role does not hold a console task is refused it, and holds it once the saved block gives it', async (t) => {
  const { b, admin, support, supportId } = await withTeam(t);
  const rows = [
    ['GET', 'platform-team/members'],
    ['GET', 'platform-team/roles'],
  ];
  for (const [method, route] of rows) {
    const r = await b.call(method, route, { token: support });
    assert.equal(r.status, 403, `${route}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.message, 'You do not have permission for this action.', route);
    assert.equal((await b.call(method, route)).status, 401, `${route} signed out`);
    const owner = (await b.login('owner')).tokens.accessToken;
    assert.equal((await b.call(method, route, { token: owner })).status, 403, `${route} by a business owner`);
  }

  // The administrator gives the support role the team's view task.
  const block = structuredClone(b.store.state.appConfig.systemAdminDashboardAccess || {});
  block.peopleAndAccess = {
    id: 'ID_SA_PARENT_PEOPLE',
    items: [{ id: 'SA_PLATFORM_TEAM', permissions: [{ optionId: 'SA_TEAM_VIEW', permissionsByRoles: ['SYSTEM_ADMIN', 'SA_SUPPORT'] }] }],
  };
  const saved = await b.call('PUT', `app-configs/${b.store.state.appConfig.id}`, { token: admin, body: { systemAdminDashboardAccess: block } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  for (const [method, route] of rows) assert.equal((await b.call(method, route, { token: support })).status, 200, route);

  // Reading is not managing: every write stays the administrator's.
  const writes = [
    ['POST', 'platform-team/roles/seed-defaults', undefined],
    ['POST', 'platform-team/roles', { code: 'SA_HELPER', name: 'Helper', description: '' }],
    ['POST', 'platform-team/members', member((m) => { m.userId = 'another.one'; })],
    ['PATCH', `platform-team/members/${supportId}/role`, { role: 'SA_CTO' }],
  ];
  for (const [method, route, body] of writes) {
    const r = await b.call(method, route, { token: support, body });
    assert.equal(r.status, 403, `${route}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(b.store.state.users.find((u) => u.id === supportId).role, 'SA_SUPPORT', 'no one raises their own role');
  assert.ok(!b.store.state.users.some((u) => u.userId === 'another.one'));

  // A saved task of an id the console does not know grants nothing.
  block.peopleAndAccess.items[0].permissions = [{ optionId: 'SA_EVERYTHING', permissionsByRoles: ['SA_SUPPORT'] }];
  await b.call('PUT', `app-configs/${b.store.state.appConfig.id}`, { token: admin, body: { systemAdminDashboardAccess: block } });
  assert.equal((await b.call('GET', 'platform-team/members', { token: support })).status, 403);
});

test('a member\'s role changes only to an assignable role, never for the administrator or oneself', async (t) => {
  const { b, admin, supportId } = await withTeam(t);
  const adminId = b.store.state.users.find((u) => u.userId === 'sysadmin').id;
  const rows = [
    { name: 'another role', id: supportId, role: 'SA_OPERATIONS', status: 200 },
    { name: 'to the system administrator', id: supportId, role: 'SYSTEM_ADMIN', status: 422 },
    { name: 'to a business role', id: supportId, role: 'CASHIER', status: 422 },
    { name: 'the administrator\'s own', id: adminId, role: 'SA_CTO', status: 403 },
    { name: 'a business user', id: b.store.state.users.find((u) => u.userId === 'cashier').id, role: 'SA_CTO', status: 404 },
    { name: 'nobody', id: 'usr-nobody', role: 'SA_CTO', status: 404 },
  ];
  for (const row of rows) {
    const before = structuredClone(b.store.state.users);
    const r = await b.call('PATCH', `platform-team/members/${encodeURIComponent(row.id)}/role`, { token: admin, body: { role: row.role } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200) {
      assert.equal(b.store.state.users.find((u) => u.id === row.id).role, row.role, row.name);
      assert.equal(r.body.data.role, row.role, row.name);
    } else {
      assert.deepEqual(b.store.state.users, before, `${row.name}: nothing changed`);
    }
  }
});

test('roles: defaults seeded once beside custom ones; a custom code is upper-cased and must start with SA_', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  assert.deepEqual((await b.call('GET', 'platform-team/roles', { token: admin })).body.data.records, [], 'none before seeding');
  const created = await b.call('POST', 'platform-team/roles', { token: admin, body: { code: '  sa_regional_lead ', name: ' Regional Lead ', description: '' } });
  assert.equal(created.status, 200, JSON.stringify(created.body));
  assert.equal(created.body.data.code, 'SA_REGIONAL_LEAD');
  assert.equal(created.body.data.name, 'Regional Lead');
  assert.equal(created.body.data.isSystem, false);
  const first = await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin });
  const again = await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin });
  assert.equal(first.body.data.added, 9);
  assert.equal(again.body.data.added, 0, 'seeding twice adds nothing');
  const codes = (await b.call('GET', 'platform-team/roles', { token: admin })).body.data.records.map((r) => r.code);
  assert.equal(codes[0], 'SA_REGIONAL_LEAD', 'a custom role stays where it was');
  assert.equal(new Set(codes).size, codes.length, 'no code twice');
  assert.ok(codes.includes('SYSTEM_ADMIN') && codes.includes('SA_SUPPORT') && codes.includes('AUDITOR'));

  const refused = [
    ['a code without SA_', { code: 'REGIONAL', name: 'Regional' }, 'code'],
    ['a code already there', { code: 'sa_support', name: 'Support again' }, 'code'],
    ['a code with a space inside', { code: 'SA_TWO WORDS', name: 'Two' }, 'code'],
    ['no name', { code: 'SA_NAMELESS', name: ' ' }, 'name'],
    ['a description that is not text', { code: 'SA_ODD', name: 'Odd', description: 5 }, 'description'],
  ];
  const count = b.store.state.platformRoles.length;
  for (const [name, body, field] of refused) {
    const r = await b.call('POST', 'platform-team/roles', { token: admin, body });
    assert.equal(r.status, 422, `${name}: ${JSON.stringify(r.body)}`);
    assert.ok(field in r.body.error.details.fieldErrors, name);
  }
  assert.equal(b.store.state.platformRoles.length, count, 'nothing kept');
});
