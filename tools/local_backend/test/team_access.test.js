'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withBackend(t) {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'] });
  t.after(() => b.close());
  const token = async (userId) => (await b.login(userId)).tokens.accessToken;
  return { b, token };
}

// Each new account has a phone number of its own: no two accounts share one.
let phones = 0;
function member(role, userId, extra = {}) {
  phones += 1;
  return { businessId: BIZ, homeBusinessId: BIZ, name: `${role} person`, userId, phoneNo: `+9230012${String(phones).padStart(5, '0')}`, role, ...extra };
}

// A second manager of the demo business, created by the owner and signed in with its PIN.
async function secondManager(b, ownerToken) {
  const made = await b.call('POST', 'roles', { token: ownerToken, body: member('ADMIN', 'admin.two', { pinCode: '246810' }) });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const signIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'admin.two', pinCode: '246810' } });
  assert.equal(signIn.status, 200, JSON.stringify(signIn.body));
  return { id: made.body.data.role.id, token: signIn.body.data.tokens.accessToken };
}

test('a new staff account keeps its PIN and password only as hashes', async (t) => {
  const { b, token } = await withBackend(t);
  const made = await b.call('POST', 'roles', {
    token: await token('owner'), body: member('CASHIER', 'till.two', { pinCode: '135790', password: 'long enough' }),
  });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const reply = JSON.stringify(made.body);
  assert.ok(!reply.includes('135790') && !reply.includes('long enough') && !reply.includes('Hash'), reply);
  const stored = b.store.state.users.find((u) => u.userId === 'till.two');
  // Secrets a user sets are hashed at the full cost (the short form names no other).
  assert.equal(stored.pinHash.split(':').length, 3, stored.pinHash);
  assert.equal(stored.passwordHash.split(':').length, 3, stored.passwordHash);
  assert.ok(stored.pinHash.startsWith('scrypt:') && stored.passwordHash.startsWith('scrypt:'));
  assert.ok(!JSON.stringify(stored).includes('135790'));
  const pin = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'till.two', pinCode: '135790' } });
  assert.equal(pin.status, 200, JSON.stringify(pin.body));
});

test('staff accounts are managed only within the role hierarchy', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  const ownerId = 'usr-owner-001';
  const cashierId = 'usr-cashier-002';
  const rows = [
    { name: 'cashier creates a manager', method: 'POST', path: 'roles', user: cashier, body: member('STORE_MANAGER', 'mgr.x'), status: 403 },
    { name: 'owner creates a super admin', method: 'POST', path: 'roles', user: owner, body: member('SUPER_ADMIN', 'boss.x'), status: 403 },
    { name: 'cashier resets the owner', method: 'PATCH', path: `roles/${ownerId}`, user: cashier, body: { businessId: BIZ, pinCode: '111111' }, status: 403 },
    { name: 'owner resets themselves here', method: 'PATCH', path: `roles/${ownerId}`, user: owner, body: { businessId: BIZ, pinCode: '111111' }, status: 403 },
    { name: 'owner deletes themselves', method: 'DELETE', path: `roles/${ownerId}?businessId=${BIZ}`, user: owner, status: 403 },
    { name: 'owner promotes the cashier to super admin', method: 'PUT', path: `roles/${cashierId}`, user: owner, body: { businessId: BIZ, role: 'SUPER_ADMIN' }, status: 403 },
    { name: 'another business\'s owner resets the cashier', method: 'PATCH', path: `roles/${cashierId}`, user: await token('other'), body: { businessId: BIZ, pinCode: '111111' }, status: 403 },
    { name: 'a reset that also changes the role', method: 'PATCH', path: `roles/${cashierId}`, user: owner, body: { businessId: BIZ, pinCode: '111111', role: 'ADMIN' }, status: 422 },
    { name: 'a five-digit PIN', method: 'PATCH', path: `roles/${cashierId}`, user: owner, body: { businessId: BIZ, pinCode: '11111' }, status: 422 },
  ];
  const before = JSON.stringify(b.store.state.users);
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { token: row.user, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(JSON.stringify(b.store.state.users), before, 'a refused change left nothing behind');

  const reset = await b.call('PATCH', `roles/${cashierId}`, { token: owner, body: { businessId: BIZ, pinCode: '222222' } });
  assert.equal(reset.status, 200, JSON.stringify(reset.body));
  assert.ok(!JSON.stringify(reset.body).includes('222222'));
  const signIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'cashier', pinCode: '222222' } });
  assert.equal(signIn.status, 200, JSON.stringify(signIn.body));
});

test('the access settings change by a plain patch of the business, answered with the business; two saves keep the later', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const admin = await secondManager(b, owner);
  const path = `businesses/${BIZ}`;
  const access = (roles) => ({ salesAndService: { id: 'ID_BD_PARENT_SALES', items: [{ id: 'ID_BD_POS', allocation: roles }] } });
  const side = { business: [{ id: 'ID_SIDE_ORDERS', isDynamic: true, allocation: ['CASHIER'] }] };

  const first = await b.call('PATCH', path, { token: owner, body: { businessDashboardAccess: access(['CASHIER']) } });
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.equal(first.body.data.id, BIZ, 'the reply is the business');
  assert.deepEqual(first.body.data.businessDashboardAccess, access(['CASHIER']));
  const menus = await b.call('PATCH', path, { token: admin.token, body: { dashboardSideMenus: side } });
  assert.equal(menus.status, 200, JSON.stringify(menus.body));
  assert.deepEqual(menus.body.data.dashboardSideMenus, side);
  assert.deepEqual(menus.body.data.businessDashboardAccess, access(['CASHIER']), 'a side-menu save leaves the access as it was');
  const second = await b.call('PATCH', path, { token: admin.token, body: { businessDashboardAccess: access(['ORDER_TAKER']) } });
  assert.equal(second.status, 200, JSON.stringify(second.body));
  const now = await b.call('GET', path, { token: owner });
  assert.deepEqual(now.body.data.businessDashboardAccess, access(['ORDER_TAKER']));
  assert.deepEqual(now.body.data.dashboardSideMenus, side);
});

test('the access settings are changed only by their business\'s owner or admin, in their stored shapes; a whole-record update leaves them', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const path = `businesses/${BIZ}`;
  const rows = [
    { name: 'a cashier grants itself', user: await token('cashier'), body: { businessDashboardAccess: {} }, status: 403 },
    { name: 'a cashier changes the side menus', user: await token('cashier'), body: { dashboardSideMenus: { business: [] } }, status: 403 },
    { name: 'another business\'s owner', user: await token('other'), body: { businessDashboardAccess: {} }, status: 403 },
    { name: 'access not a map of sections', user: owner, body: { businessDashboardAccess: { pos: 3 } }, status: 422 },
    { name: 'side menus not lists', user: owner, body: { dashboardSideMenus: { business: {} } }, status: 422 },
    { name: 'side-menu entries not maps', user: owner, body: { dashboardSideMenus: { business: ['x'] } }, status: 422 },
  ];
  const before = JSON.stringify(b.store.state.businesses);
  for (const row of rows) {
    const r = await b.call('PATCH', path, { token: row.user, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(JSON.stringify(b.store.state.businesses), before, 'a refused change left nothing behind');
  const accessBefore = JSON.stringify(b.store.businessById(BIZ).businessDashboardAccess);
  const update = await b.call('PUT', path, { token: owner, body: { name: 'Demo', businessDashboardAccess: {} } });
  assert.equal(update.status, 200, JSON.stringify(update.body));
  assert.equal(b.store.businessById(BIZ).name, 'Demo');
  assert.equal(JSON.stringify(b.store.businessById(BIZ).businessDashboardAccess), accessBefore, 'the record\'s copy changed no right');
  const gone = await b.call('PATCH', `${path}/dashboard-access`, { token: owner, body: { businessDashboardAccess: {} } });
  assert.equal(gone.status, 404, JSON.stringify(gone.body));
});

test('once the business saved who may manage staff, only those roles may, with the task\'s own refusal', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  const tasks = (createRoles) => ({
    employeeAndRoleManagement: {
      id: 'ID_BD_PARENT_EMPLOYEES', items: [{ id: 'ID_BD_MANAGE_ROLES', permissions: [
        { optionId: 'ROLES_CREATE', errorMessage: 'You are not allowed to create role or member.', permissionsByRoles: createRoles },
        { optionId: 'ROLES_DELETE', errorMessage: '', permissionsByRoles: ['SUPER_ADMIN'] },
        { optionId: 'ROLES_VIEW', errorMessage: 'You are not allowed to view roles or team.', permissionsByRoles: ['SUPER_ADMIN'] },
      ] }],
    },
  });
  const saved = await b.call('PATCH', `businesses/${BIZ}`, { token: owner, body: { businessDashboardAccess: tasks(['SUPER_ADMIN']) } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  const before = JSON.stringify(b.store.state.users);
  const made = await b.call('POST', 'roles', { token: cashier, body: member('ORDER_TAKER', 'taker.x', { pinCode: '123456' }) });
  assert.equal(made.status, 403, JSON.stringify(made.body));
  assert.equal(made.body.error?.message || made.body.message, 'You are not allowed to create role or member.', JSON.stringify(made.body));
  // The kitchen account is one the hierarchy lets a cashier manage; the saved task does not.
  const removed = await b.call('DELETE', `roles/usr-kitchen-004?businessId=${BIZ}`, { token: cashier });
  assert.equal(removed.status, 403, JSON.stringify(removed.body));
  // A saved task without words of its own is refused in the template's words, naming the right.
  assert.equal(removed.body.error.message, 'You are not allowed to delete role or member.', JSON.stringify(removed.body));
  assert.equal(removed.body.error.details.taskId, 'ROLES_DELETE');
  const listed = await b.call('GET', `roles?businessId=${BIZ}`, { token: cashier });
  assert.equal(listed.status, 403, JSON.stringify(listed.body));
  assert.equal(JSON.stringify(b.store.state.users), before, 'nothing changed');
  // The owner, whom the document lists, still creates.
  const byOwner = await b.call('POST', 'roles', { token: owner, body: member('ORDER_TAKER', 'taker.y', { pinCode: '123456' }) });
  assert.equal(byOwner.status, 200, JSON.stringify(byOwner.body));
});

test('a task withdrawn on the permission screen is refused by the order routes too', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  const placed = await b.call('POST', 'pos/orders', {
    token: cashier, body: demoSale((s) => { s.clientOrderId = 'team-1'; }), headers: { 'idempotency-key': 'team-1' },
  });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  // As the permission screen sends it: the sections themselves, not wrapped.
  const access = {
    ordersAndFulfilment: {
      id: 'ID_BD_PARENT_ORDERS', items: [{ id: 'ID_BD_ORDER_WORKFLOW', permissions: [
        { optionId: 'ORDERS_CHANGE_STATUS', errorMessage: 'You are not allowed to change order status.', permissionsByRoles: ['SUPER_ADMIN'] },
      ] }],
    },
  };
  const saved = await b.call('PATCH', `businesses/${BIZ}`, { token: owner, body: { businessDashboardAccess: access } });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  const step = await b.call('PATCH', `pos/orders/${placed.body.data.id}`, { token: cashier, body: { businessId: BIZ, workflowState: 'ACCEPTED' } });
  assert.equal(step.status, 403, JSON.stringify(step.body));
  assert.equal(step.body.error.message, 'You are not allowed to change order status.');
  const byOwner = await b.call('PATCH', `pos/orders/${placed.body.data.id}`, { token: owner, body: { businessId: BIZ, workflowState: 'ACCEPTED' } });
  assert.equal(byOwner.status, 200, JSON.stringify(byOwner.body));
});

// The body the program sends for one row of an employee import: the row's five texts, status
// "01", and every other text empty; no PIN, password or sign-in ID.
function importedRow(fields) {
  phones += 1;
  return {
    name: 'Imported Person', userId: '', email: '', imageUrl: '', phoneNo: `+9230077${String(phones).padStart(5, '0')}`,
    pinCode: '', department: 'Kitchen', documents: [], emergencyContact: '', status: '01', loginMode: '', address: '',
    role: 'CASHIER', shiftCode: '', createdBy: '', firebaseToken: '', businessId: BIZ, homeBusinessId: BIZ, ...fields,
  };
}

test('an imported row makes an account without secrets; rows the importer may not make are refused and leave nothing', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const cashier = await token('cashier');
  const taken = importedRow({ name: 'First Import' });
  const first = await b.call('POST', 'roles', { token: owner, body: taken });
  assert.equal(first.status, 200, JSON.stringify(first.body));
  const stored = b.store.state.users.find((u) => u.id === first.body.data.role.id);
  assert.equal(stored.name, 'First Import');
  assert.equal(stored.role, 'CASHIER');
  assert.equal(stored.status, '01');
  assert.deepEqual(stored.allowedBusinessIds, [BIZ]);
  assert.ok(!('pinHash' in stored) && !('passwordHash' in stored), 'an empty PIN is no PIN');
  const second = await b.call('POST', 'roles', { token: owner, body: importedRow({ name: 'Second Import', role: 'ORDER_TAKER' }) });
  assert.equal(second.status, 200, 'two accounts without a sign-in ID do not clash: ' + JSON.stringify(second.body));

  const rows = [
    { name: 'a role above the owner\'s', user: owner, body: importedRow({ role: 'SUPER_ADMIN' }), status: 403 },
    { name: 'the platform\'s own role', user: owner, body: importedRow({ role: 'SYSTEM_ADMIN' }), status: 422 },
    { name: 'a role written as a label', user: owner, body: importedRow({ role: 'Cashier' }), status: 422 },
    { name: 'a cashier importing a manager', user: cashier, body: importedRow({ role: 'STORE_MANAGER' }), status: 403 },
    { name: 'a phone number already used (a file imported twice)', user: owner, body: importedRow({ phoneNo: taken.phoneNo }), status: 409 },
    { name: 'no phone number', user: owner, body: importedRow({ phoneNo: '' }), status: 422 },
    { name: 'a phone cell as a spreadsheet number', user: owner, body: importedRow({ phoneNo: '9.23001234567E11' }), status: 422 },
    { name: 'no role', user: owner, body: importedRow({ role: '' }), status: 422 },
    { name: 'a five-digit PIN', user: owner, body: importedRow({ pinCode: '12345' }), status: 422 },
    { name: 'another business', user: owner, body: importedRow({ businessId: 'biz-other-002', homeBusinessId: 'biz-other-002' }), status: 403 },
  ];
  const before = JSON.stringify(b.store.state.users);
  for (const row of rows) {
    const r = await b.call('POST', 'roles', { token: row.user, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(JSON.stringify(b.store.state.users), before, 'a refused row left nothing behind');

  // Without a sign-in ID or a secret nobody signs in as the account, by any login id.
  for (const loginId of [taken.phoneNo, 'undefined', '']) {
    const r = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId, pinCode: '000000' } });
    assert.notEqual(r.status, 200, `${loginId}: ${JSON.stringify(r.body)}`);
  }
});

test('a staff update clears each optional text and the documents it does not carry and keeps the rest', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const full = {
    email: 'till.three@example.com', imageUrl: 'https://cdn.example/till.png', department: 'Front counter',
    emergencyContact: '+923001234567', address: 'House 4, Street 9',
  };
  const made = await b.call('POST', 'roles', { token: owner, body: member('CASHIER', 'till.three', { ...full, documents: ['https://cdn.example/id.png'], pinCode: '975310' }) });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.data.role.id;
  const stored = () => b.store.state.users.find((u) => u.id === id);
  const pinHash = stored().pinHash;
  const required = { businessId: BIZ, homeBusinessId: BIZ, name: 'Till Three', userId: 'till.three', phoneNo: stored().phoneNo, role: 'CASHIER', status: '01' };
  const put = (body) => b.call('PUT', `roles/${id}`, { token: owner, body });
  const withAll = { ...required, ...full, documents: ['https://cdn.example/id.png'] };
  for (const key of [...Object.keys(full), 'documents']) {
    assert.equal((await put(withAll)).status, 200, `${key}: the whole record saves`);
    const { [key]: _left, ...rest } = withAll;
    const r = await put(rest);
    assert.equal(r.status, 200, `${key}: ${JSON.stringify(r.body)}`);
    const cleared = key === 'documents' ? [] : '';
    assert.deepEqual(r.body.data.role[key], cleared, `${key} left out is cleared in the reply`);
    assert.deepEqual(stored()[key], cleared, `${key} left out is cleared where it is kept`);
    for (const other of Object.keys(rest)) {
      if (other === 'homeBusinessId' || other === 'businessId') continue;
      assert.deepEqual(stored()[other], rest[other], `${key}: ${other} sent stays as sent`);
    }
  }
  const rows = [
    { name: 'sent texts are kept trimmed', body: { ...required, email: ' a@b.example ', address: ' Shop 2 ' }, expect: { email: 'a@b.example', address: 'Shop 2', department: '', documents: [] } },
    { name: 'the name, phone, role and sign-in ID left out stay', body: { businessId: BIZ }, expect: { name: 'Till Three', userId: 'till.three', role: 'CASHIER', status: '01', email: '', imageUrl: '', department: '', emergencyContact: '', address: '', documents: [] } },
    { name: 'the documents sent replace the old', body: { ...required, documents: ['https://cdn.example/new.png'] }, expect: { documents: ['https://cdn.example/new.png'], emergencyContact: '' } },
  ];
  for (const row of rows) {
    assert.equal((await put(withAll)).status, 200, row.name);
    const r = await put(row.body);
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    for (const [k, v] of Object.entries(row.expect)) assert.deepEqual(stored()[k], v, `${row.name}: ${k}`);
  }
  const refused = await put({ ...required, email: null });
  assert.equal(refused.status, 422, 'a text that is not text is refused, not cleared');
  assert.ok(pinHash, 'the account was made with a PIN');
  assert.equal(stored().pinHash, pinHash, 'no update touches the PIN');
});
