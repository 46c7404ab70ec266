'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, platformMember } = require('../test_support/helpers');
const { createBusinessDeletions } = require('../lib/business_deletions');

const BIZ = 'biz-other-002';
const PASS = { delete: 'BizDelete2026', restore: 'BizRestore202', permanentDelete: 'BizPermDelete202' };

// A back end where the other business holds records of every kind the store keeps: list records
// under its id, an order known only by its sender, an address linked to it, a keyed map entry, a
// member of its own ("other") and the demo owner, who belongs to it and to the demo businesses
// and has it as default.
async function withBusiness() {
  const b = await startBackend();
  const s = b.store.state;
  s.products.push({ id: 'prd-other-1', businessId: BIZ, productName: 'Other Soup', sellingPrice: 400 });
  s.posOrders = [
    { id: 'pos-other-1', businessId: BIZ, orderNo: 7, totals: { total: 900 }, lines: [{ productId: 'prd-other-1', qty: 2, meta: { options: ['Hot'] } }] },
    { id: 'pos-demo-1', businessId: 'biz-demo-001', orderNo: 8, totals: { total: 650 } },
  ];
  s.onlineOrders = [{ id: 'onl-other-1', senderInfo: { id: BIZ, name: 'Another Kitchen' }, totals: { total: 1200 } }];
  s.shippingAddresses.push({ id: 'addr-other-1', linkedWithId: BIZ, fullName: 'Front desk' });
  s.expenses = [{ id: 'exp-other-1', businessId: BIZ, amount: 2500 }, { businessId: BIZ, amount: 10, note: 'no id' }];
  s.sequences = { [BIZ]: { pos: 7 }, 'biz-demo-001': { pos: 8 } };
  const owner = s.users.find((u) => u.userId === 'owner');
  owner.allowedBusinessIds = ['biz-demo-001', BIZ, 'biz-demo-002'];
  owner.defaultBusinessId = BIZ;
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  return { b, admin };
}

// The state without the backup store, every list and keyed map in one order: what a person could
// tell apart.
function comparable(state) {
  const out = {};
  for (const [key, value] of Object.entries(state)) {
    if (key === 'deletedBusinessBackups') continue;
    if (Array.isArray(value)) out[key] = [...value].map((v) => JSON.stringify(v)).sort();
    else if (value && typeof value === 'object') out[key] = Object.keys(value).sort().map((k) => `${k}=${JSON.stringify(value[k])}`);
    else out[key] = JSON.stringify(value);
  }
  return out;
}

// Every record of the state that carries the business's id anywhere.
function recordsOf(state, businessId) {
  const found = [];
  for (const [key, value] of Object.entries(state)) {
    if (key === 'deletedBusinessBackups') continue;
    if (Array.isArray(value)) for (const r of value) { if (JSON.stringify(r).includes(`"${businessId}"`)) found.push([key, r.id]); }
    else if (value && typeof value === 'object' && Object.hasOwn(value, businessId)) found.push([key, businessId]);
  }
  return found;
}

const post = (b, token, route, body) => b.call('POST', route, { token, body });

test('business deletion: only the platform administrator with the step\'s own password; a refusal changes nothing', async (t) => {
  const { b, admin } = await withBusiness();
  t.after(() => b.close());
  const before = comparable(b.store.state);
  const del = `admin/businesses/${BIZ}/delete-with-backup`;
  const rows = [
    { who: 'owner', route: del, body: { password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: 'other', route: del, body: { password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: 'cashier', route: `admin/business-backups/${BIZ}/restore`, body: { password: PASS.restore }, status: 403, code: 'PERMISSION_DENIED' },
    { who: null, route: del, body: { password: PASS.delete }, status: 401, code: 'AUTH_TOKEN_MISSING' },
    { who: 'sysadmin', route: del, body: {}, status: 422, code: 'VALIDATION_ERROR' },
    { who: 'sysadmin', route: del, body: { password: `${PASS.delete} ` }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: del, body: { password: PASS.delete.toUpperCase() }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    // Each step takes its own password only, and no order step's.
    { who: 'sysadmin', route: del, body: { password: PASS.restore }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: del, body: { password: 'OrderDelete26' }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: `admin/business-backups/${BIZ}/restore`, body: { password: PASS.delete }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: `admin/business-backups/${BIZ}/permanent-delete`, body: { password: PASS.restore }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: 'admin/businesses/../delete-with-backup', body: { password: PASS.delete }, status: 404, code: null },
  ];
  for (const row of rows) {
    const token = row.who === 'sysadmin' ? admin : row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await post(b, token, row.route, row.body);
    const name = `${row.who} ${row.route} ${JSON.stringify(row.body)}`;
    assert.equal(r.status, row.status, `${name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, name);
  }
  const listed = await b.call('GET', 'admin/business-backups', { token: (await b.login('owner')).tokens.accessToken });
  assert.equal(listed.status, 403);
  assert.deepEqual(comparable(b.store.state), before);
  assert.deepEqual(b.store.state.deletedBusinessBackups || {}, {});
  const check = await post(b, admin, 'admin/confirmations/check', { setting: 'businessDeletePassword', password: PASS.delete });
  assert.equal(check.status, 200);
  // A member of the platform's team who may view the businesses sees the deleted ones too, but
  // neither restores nor removes them.
  const support = await platformMember(b, admin, 'sue.support', 'SA_SUPPORT');
  assert.equal((await b.call('GET', 'admin/business-backups', { token: support })).status, 200);
  for (const [route, password] of [[`admin/business-backups/${BIZ}/restore`, PASS.restore], [`admin/business-backups/${BIZ}/permanent-delete`, PASS.permanentDelete]]) {
    const r = await post(b, support, route, { password });
    assert.equal(r.status, 403, route);
    assert.equal(r.body.error.code, 'PERMISSION_DENIED', route);
  }
});

test('business deletion: every record of the business goes into the backup only; a restore brings every one back', async (t) => {
  const { b, admin } = await withBusiness();
  t.after(() => b.close());
  const original = comparable(b.store.state);
  const othersBefore = recordsOf(b.store.state, 'biz-demo-001');
  assert.ok(recordsOf(b.store.state, BIZ).length >= 9, 'the fixture holds records of every kind');

  const deleted = await post(b, admin, `admin/businesses/${BIZ}/delete-with-backup`, { password: PASS.delete });
  assert.equal(deleted.status, 200, JSON.stringify(deleted.body));
  assert.equal(deleted.body.data.success, true);
  assert.equal(deleted.body.data.message, 'Business and all related data deleted successfully');
  assert.equal(deleted.body.data.error, null);
  assert.deepEqual([...deleted.body.data.deletedCollections].sort(),
    ['businesses', 'expenses', 'onlineOrders', 'posOrders', 'products', 'sequences', 'shippingAddresses', 'subCategories', 'users'].sort());
  // Nothing of it is left live but the owner, who keeps the demo businesses and a default among them.
  assert.deepEqual(recordsOf(b.store.state, BIZ), []);
  const owner = b.store.state.users.find((u) => u.userId === 'owner');
  assert.deepEqual(owner.allowedBusinessIds, ['biz-demo-001', 'biz-demo-002']);
  assert.equal(owner.defaultBusinessId, 'biz-demo-001');
  assert.equal(b.store.state.users.some((u) => u.userId === 'other'), false);
  assert.deepEqual(recordsOf(b.store.state, 'biz-demo-001'), othersBefore, 'another business keeps all its records');
  const listed = await b.call('GET', 'admin/business-backups', { token: admin });
  assert.deepEqual(listed.body.data.map((r) => [r.businessId, r.data.name]), [[BIZ, 'Another Kitchen']]);
  // A member of its own who is gone cannot sign in any more.
  await assert.rejects(b.login('other'));

  const restored = await post(b, admin, `admin/business-backups/${BIZ}/restore`, { password: PASS.restore });
  assert.equal(restored.body.data.success, true, JSON.stringify(restored.body));
  assert.equal(restored.body.data.failedCount, 0);
  assert.equal(restored.body.data.message, `Successfully restored ${restored.body.data.restoredCount} documents. Failed: 0`);
  assert.equal(restored.body.data.restoredCollections[0], 'businesses');
  assert.deepEqual(comparable(b.store.state), original, 'every record is back as it was');
  assert.deepEqual(b.store.state.users.find((u) => u.userId === 'owner').allowedBusinessIds, ['biz-demo-001', BIZ, 'biz-demo-002']);
  const listedAfter = await b.call('GET', 'admin/business-backups', { token: admin });
  assert.deepEqual(listedAfter.body.data, [], 'a restored business is not listed as deleted');

  // The backup stays; it is removed for good in one step, then nothing is left to restore.
  const gone = await post(b, admin, `admin/business-backups/${BIZ}/permanent-delete`, { password: PASS.permanentDelete });
  assert.equal(gone.body.data.success, true);
  assert.equal(gone.body.data.deletedCount, restored.body.data.restoredCount);
  assert.deepEqual(b.store.state.deletedBusinessBackups, {});
  assert.deepEqual(comparable(b.store.state), original);
});

test('business deletion: refusals carry the result map\'s codes and change nothing', async (t) => {
  const rows = [
    { name: 'empty id', run: (ops) => ops.deleteBusinessCompletely('', 0), message: 'Business ID cannot be empty', error: 'INVALID_BUSINESS_ID' },
    { name: 'unknown id', run: (ops) => ops.deleteBusinessCompletely('biz-none', 0), message: 'Business not found', error: 'BUSINESS_NOT_FOUND' },
    { name: 'blank id', run: (ops) => ops.deleteBusinessCompletely(' ', 0), message: 'Business not found', error: 'BUSINESS_NOT_FOUND' },
    { name: 'restore of nothing', run: (ops) => ops.restoreBusinessData(BIZ), message: 'No backup data found for this business', error: 'NO_BACKUP_FOUND' },
    { name: 'restore of an empty id', run: (ops) => ops.restoreBusinessData(''), message: 'Business ID cannot be empty', error: 'INVALID_BUSINESS_ID' },
    { name: 'removal of nothing', run: (ops) => ops.permanentlyDeleteBusiness(BIZ), message: 'No backup entries found for this business', error: 'NO_BACKUP_FOUND' },
    {
      name: 'restore over a live business', deleted: true,
      before: (s) => s.businesses.push({ id: BIZ, name: 'Another Kitchen again' }),
      run: (ops) => ops.restoreBusinessData(BIZ), message: 'This business exists in the database. It cannot be restored over itself.', error: 'BUSINESS_EXISTS',
    },
    {
      name: 'a backed-up member\'s id in use again', deleted: true,
      before: (s) => s.users.push({ id: 'usr-other-003', userId: 'other2', phoneNo: '+10000000000' }),
      run: (ops) => ops.restoreBusinessData(BIZ),
      message: 'A user from this backup already exists in the database (same user ID). This business cannot be restored.', error: 'USER_ID_CONFLICT',
    },
    {
      // The phone is compared as digits: a number elsewhere matches the member's text.
      name: 'a backed-up member\'s phone in use again', deleted: true,
      before: (s) => {
        const phone = s.deletedBusinessBackups['users-usr-other-003'].data.phoneNo;
        s.users.push({ id: 'usr-new', userId: 'newcomer', phoneNo: /^\d+$/.test(phone) ? Number(phone) : ` ${phone} ` });
      },
      run: (ops) => ops.restoreBusinessData(BIZ),
      message: 'A user with the same phone number already exists in the database. This business cannot be restored.', error: 'PHONE_NUMBER_CONFLICT',
    },
  ];
  for (const row of rows) {
    const { b } = await withBusiness();
    t.after(() => b.close());
    const ops = createBusinessDeletions(b.store);
    if (row.deleted) assert.equal(ops.deleteBusinessCompletely(BIZ, b.store.now()).success, true);
    if (row.before) row.before(b.store.state);
    const before = structuredClone(b.store.state);
    assert.deepEqual(row.run(ops), { success: false, message: row.message, error: row.error }, row.name);
    assert.deepEqual(b.store.state, before, `${row.name}: nothing changed`);
  }
});

// A failure at each step of each operation (or of the save that follows): afterwards the business
// is as it was, or deleted with its whole backup, never gone without a copy; the result says
// failure and never reads as done.
test('business deletion: a failure at any step leaves the data as it was, never lost', async (t) => {
  const rows = [
    ...['backupBusiness', 'backupMembers', 'backupRecords', 'detachMembers', 'deleteRecords', 'deleteMembers', 'deleteBusiness', 'save']
      .map((fail) => ({ op: 'delete', fail, message: `Error during deletion: injected at ${fail}` })),
    ...['writeBusiness', 'writeRecords', 'restoreAccess', 'save'].map((fail) => ({ op: 'restore', fail, message: `Error during restore: injected at ${fail}` })),
    ...['removeBackup', 'save'].map((fail) => ({ op: 'permanentDelete', fail, message: `Error during permanent deletion: injected at ${fail}` })),
  ];
  for (const row of rows) {
    const { b } = await withBusiness();
    t.after(() => b.close());
    const live = comparable(b.store.state);
    let failAt = null;
    const ops = createBusinessDeletions(b.store, { fault: (step) => { if (step === failAt) throw new Error(`injected at ${step}`); } });
    const saveOf = b.store.save.bind(b.store);
    b.store.save = () => { if (failAt === 'save') throw new Error('injected at save'); saveOf(); };
    if (row.op !== 'delete') assert.equal(ops.deleteBusinessCompletely(BIZ, b.store.now()).success, true);
    const before = structuredClone(b.store.state);
    failAt = row.fail;
    const result = { delete: () => ops.deleteBusinessCompletely(BIZ, b.store.now()), restore: () => ops.restoreBusinessData(BIZ),
      permanentDelete: () => ops.permanentlyDeleteBusiness(BIZ) }[row.op]();
    const name = `${row.op} failing at ${row.fail}`;
    assert.equal(result.success, false, name);
    assert.equal(result.message, row.message, name);
    assert.deepEqual(b.store.state, before, `${name}: the data is as it was`);
    // And from there the business can still be had back whole.
    failAt = null;
    if (row.op !== 'restore') {
      if (row.op === 'delete') assert.equal(ops.deleteBusinessCompletely(BIZ, b.store.now()).success, true, name);
      else continue;
    }
    assert.equal(ops.restoreBusinessData(BIZ).success, true, name);
    assert.deepEqual(comparable(b.store.state), live, `${name}: restored whole afterwards`);
  }
});
