'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');
const { createOrderDeletions } = require('../lib/deletions');

const BIZ = 'biz-demo-001';
const PASS = { delete: 'OrderDelete26', restore: 'OrderRestore2', permanentDelete: 'OrderPermDelete1' };

// A back end holding one sale of the demo business, with the administrator's token.
async function withSale() {
  const b = await startBackend({ openDays: [BIZ] });
  const owner = (await b.login('owner')).tokens.accessToken;
  const sold = await b.call('POST', 'pos/orders', { token: owner, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
  assert.equal(sold.status, 200, JSON.stringify(sold.body));
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  return { b, orderId: sold.body.data.id, admin };
}

const liveOrder = (b, id) => (b.store.state.posOrders || []).find((o) => o.id === id) || null;
const backupOf = (b, id) => (b.store.state.deletedOrderBackups || {})[`orders-${id}`] || null;

test('order deletion: only the platform administrator with the step\'s own password; a refusal changes nothing', async (t) => {
  const { b, orderId, admin } = await withSale();
  t.after(() => b.close());
  const before = structuredClone(liveOrder(b, orderId));
  const del = `admin/orders/${orderId}/delete-with-backup`;
  const rows = [
    { who: 'owner', route: del, body: { businessId: BIZ, password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: 'cashier', route: del, body: { businessId: BIZ, password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: 'other', route: del, body: { businessId: BIZ, password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: null, route: del, body: { businessId: BIZ, password: PASS.delete }, status: 401, code: 'AUTH_TOKEN_MISSING' },
    { who: 'sysadmin', route: del, body: { businessId: BIZ }, status: 422, code: 'VALIDATION_ERROR' },
    { who: 'sysadmin', route: del, body: { businessId: BIZ, password: '' }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    // The password is compared whole, as typed: a trailing blank or another letter case is wrong.
    { who: 'sysadmin', route: del, body: { businessId: BIZ, password: `${PASS.delete} ` }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: del, body: { businessId: BIZ, password: PASS.delete.toLowerCase() }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    // Each step takes its own password only.
    { who: 'sysadmin', route: del, body: { businessId: BIZ, password: PASS.restore }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: `admin/order-backups/${orderId}/restore`, body: { password: PASS.delete }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: `admin/order-backups/${orderId}/permanent-delete`, body: { password: PASS.restore }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'owner', route: 'admin/confirmations/check', body: { setting: 'orderDeletePassword', password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: 'sysadmin', route: 'admin/confirmations/check', body: { setting: 'orderDeletePassword', password: PASS.restore }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: 'admin/confirmations/check', body: { setting: 'passwordHash', password: PASS.delete }, status: 422, code: 'VALIDATION_ERROR' },
  ];
  for (const row of rows) {
    const token = row.who === 'sysadmin' ? admin : row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('POST', row.route, { token, body: row.body });
    const name = `${row.who} ${row.route} ${JSON.stringify(row.body)}`;
    assert.equal(r.status, row.status, `${name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, name);
  }
  assert.deepEqual(liveOrder(b, orderId), before);
  assert.equal(backupOf(b, orderId), null);
  // The platform team reads the orders and their backups; only the administrator changes them.
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin })).status, 200);
  const member = { name: 'Sara Support', userId: 'sara.support', role: 'SA_SUPPORT', email: 'sara@demo.invalid', pinCode: '581604' };
  assert.equal((await b.call('POST', 'platform-team/members', { token: admin, body: member })).status, 200);
  const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'sara.support', pinCode: '581604' } });
  const support = signedIn.body.data.tokens.accessToken;
  for (const route of ['admin/order-backups', 'admin/orders']) {
    const listed = await b.call('GET', route, { token: (await b.login('owner')).tokens.accessToken });
    assert.equal(listed.status, 403, route);
    assert.equal((await b.call('GET', route, { token: support })).status, 200, `support ${route}`);
  }
  const bySupport = await b.call('POST', del, { token: support, body: { businessId: BIZ, password: PASS.delete } });
  assert.equal(bySupport.status, 403);
  assert.equal(bySupport.body.error.code, 'PERMISSION_DENIED');
  const ok = await b.call('POST', 'admin/confirmations/check', { token: admin, body: { setting: 'orderDeletePassword', password: PASS.delete } });
  assert.equal(ok.status, 200);
  assert.equal(ok.body.data.matches, true);
});

test('order deletion: an order is found only under its own business; refusals carry the result map\'s codes', async (t) => {
  const { b, orderId, admin } = await withSale();
  t.after(() => b.close());
  const before = structuredClone(liveOrder(b, orderId));
  const rows = [
    { route: `admin/orders/${orderId}/delete-with-backup`, body: { businessId: 'biz-other-002', password: PASS.delete }, message: 'Order not found', error: 'ORDER_NOT_FOUND' },
    { route: `admin/orders/${orderId}/delete-with-backup`, body: { businessId: ' biz-demo-001', password: PASS.delete }, message: 'Order not found', error: 'ORDER_NOT_FOUND' },
    { route: `admin/orders/${orderId}/delete-with-backup`, body: { password: PASS.delete }, message: 'Business ID is required', error: 'INVALID_BUSINESS_ID' },
    { route: 'admin/orders/pos-none/delete-with-backup', body: { businessId: BIZ, password: PASS.delete }, message: 'Order not found', error: 'ORDER_NOT_FOUND' },
    { route: `admin/order-backups/${orderId}/restore`, body: { password: PASS.restore }, message: 'Backup data not found for this order', error: 'BACKUP_NOT_FOUND' },
    { route: `admin/order-backups/${orderId}/permanent-delete`, body: { password: PASS.permanentDelete }, message: 'No backup entries found for this order', error: 'NO_BACKUP_FOUND' },
  ];
  for (const row of rows) {
    const r = await b.call('POST', row.route, { token: admin, body: row.body });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    assert.deepEqual(r.body.data, { success: false, message: row.message, error: row.error }, row.route);
  }
  assert.deepEqual(liveOrder(b, orderId), before);
  assert.equal(backupOf(b, orderId), null);
});

test('order deletion: delete keeps the whole order in the backup only; restore brings back every line, payment and log entry', async (t) => {
  const { b, orderId, admin } = await withSale();
  t.after(() => b.close());
  const original = structuredClone(liveOrder(b, orderId));
  const listedLive = await b.call('GET', `admin/orders?senderId=${BIZ}`, { token: admin });
  assert.deepEqual(listedLive.body.data.PosOrders.map((o) => [o.id, o.businessId, o.totals.total]), [[orderId, BIZ, original.totals.total]]);
  const deleted = await b.call('POST', `admin/orders/${orderId}/delete-with-backup`, { token: admin, body: { businessId: BIZ, password: PASS.delete } });
  assert.deepEqual(deleted.body.data, { success: true, orderId, error: null, message: 'Order deleted successfully' });
  assert.equal(liveOrder(b, orderId), null);
  const entry = backupOf(b, orderId);
  assert.deepEqual(entry.data, original);
  assert.equal(entry.businessId, BIZ);
  assert.equal(entry.backupDate, '2026-06-01T10:00:00.000Z');
  const listed = await b.call('GET', 'admin/order-backups', { token: admin });
  assert.deepEqual(listed.body.data.map((e) => [e._docId, e.orderId, e.businessId, e.channel]), [[`orders-${orderId}`, orderId, BIZ, 'pos']]);

  const liveRows = await b.call('GET', 'admin/orders', { token: admin });
  assert.equal(liveRows.body.data.PosOrders.some((o) => o.id === orderId), false);

  const restored = await b.call('POST', `admin/order-backups/${orderId}/restore`, { token: admin, body: { password: PASS.restore } });
  assert.deepEqual(restored.body.data, { success: true, orderId, message: 'Order restored successfully', error: null });
  assert.deepEqual(liveOrder(b, orderId), original);
  assert.equal(backupOf(b, orderId), null);

  // Deleted again, its backup can be removed for good; then nothing is left to restore.
  await b.call('POST', `admin/orders/${orderId}/delete-with-backup`, { token: admin, body: { businessId: BIZ, password: PASS.delete } });
  const gone = await b.call('POST', `admin/order-backups/${orderId}/permanent-delete`, { token: admin, body: { password: PASS.permanentDelete } });
  assert.deepEqual(gone.body.data, { success: true, orderId, deletedCount: 1, message: 'Backup entries deleted successfully', error: null });
  assert.equal(backupOf(b, orderId), null);
  const again = await b.call('POST', `admin/order-backups/${orderId}/restore`, { token: admin, body: { password: PASS.restore } });
  assert.equal(again.body.data.error, 'BACKUP_NOT_FOUND');
});

// A failure at each step of each operation (or of the save that follows): afterwards the order is
// either as it was or deleted with its backup, never gone without a copy; the result says failure.
test('order deletion: a failure at any step leaves the order as it was, never lost', async (t) => {
  const rows = [
    { op: 'delete', fail: 'backup', message: 'Error during deletion: injected at backup' },
    { op: 'delete', fail: 'removeLive', message: 'Error during deletion: injected at removeLive' },
    { op: 'delete', fail: 'save', message: 'Error during deletion: injected at save' },
    { op: 'restore', fail: 'writeBack', message: 'Error during restoration: injected at writeBack' },
    { op: 'restore', fail: 'removeBackup', message: 'Error during restoration: injected at removeBackup' },
    { op: 'restore', fail: 'save', message: 'Error during restoration: injected at save' },
    { op: 'permanentDelete', fail: 'removeBackup', message: 'Error during permanent deletion: injected at removeBackup' },
    { op: 'permanentDelete', fail: 'save', message: 'Error during permanent deletion: injected at save' },
  ];
  for (const row of rows) {
    const { b, orderId } = await withSale();
    t.after(() => b.close());
    let failAt = null;
    const ops = createOrderDeletions(b.store, { fault: (step) => { if (step === failAt) throw new Error(`injected at ${step}`); } });
    const saveOf = b.store.save.bind(b.store);
    b.store.save = () => { if (failAt === 'save') throw new Error('injected at save'); saveOf(); };
    // The state the operation starts from: live for a deletion, deleted with backup otherwise.
    if (row.op !== 'delete') assert.equal(ops.deleteOrderCompletely(orderId, BIZ, b.store.now()).success, true);
    const before = { live: structuredClone(b.store.state.posOrders), backups: structuredClone(b.store.state.deletedOrderBackups || {}) };
    failAt = row.fail;
    const run = { delete: () => ops.deleteOrderCompletely(orderId, BIZ, b.store.now()), restore: () => ops.restoreOrderData(orderId),
      permanentDelete: () => ops.permanentlyDeleteOrder(orderId) }[row.op];
    const result = run();
    const name = `${row.op} failing at ${row.fail}`;
    assert.equal(result.success, false, name);
    assert.equal(result.message, row.message, name);
    assert.deepEqual(b.store.state.posOrders, before.live, name);
    assert.deepEqual(b.store.state.deletedOrderBackups || {}, before.backups, name);
    assert.ok(liveOrder(b, orderId) || backupOf(b, orderId), `${name}: the order has a copy`);
  }
});

// The platform's order listing: both channels whole, each newest first, narrowed by business and
// capped by "limit"; an online order deleted and restored goes back among the online orders.
test('all orders: both channels, narrowed by business and capped; an online order comes back where it was', async (t) => {
  const { b, orderId, admin } = await withSale();
  t.after(() => b.close());
  const online = (id, business, at) => ({ id, serialNo: 7, orderType: 'ONLINE', currentState: 'PENDING', createdDate: at,
    senderInfo: { id: business }, receiverInfo: { id: 'cust-1', name: 'Ayesha' }, cart: { productsList: [{ name: 'Pizza' }] } });
  b.store.state.onlineOrders = [online('on-old', BIZ, '2026-05-01T10:00:00.000Z'), online('on-new', BIZ, '2026-05-30T10:00:00.000Z'),
    online('on-other', 'biz-other-002', '2026-05-15T10:00:00.000Z')];
  const rows = [
    { query: '', online: ['on-new', 'on-other', 'on-old'], pos: [orderId] },
    { query: `?senderId=${BIZ}`, online: ['on-new', 'on-old'], pos: [orderId] },
    { query: '?senderId=biz-other-002', online: ['on-other'], pos: [] },
    { query: '?senderId=biz-none', online: [], pos: [] },
    { query: '?limit=1', online: ['on-new'], pos: [orderId] },
    { query: '?limit=0', online: ['on-new'], pos: [orderId] },
    { query: '?limit=abc', online: ['on-new', 'on-other', 'on-old'], pos: [orderId] },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `admin/orders${row.query}`, { token: admin });
    assert.equal(r.status, 200, row.query);
    assert.deepEqual(r.body.data.Orders.map((o) => o.id), row.online, `online ${row.query}`);
    assert.deepEqual(r.body.data.PosOrders.map((o) => o.id), row.pos, `pos ${row.query}`);
  }
  const listed = await b.call('GET', 'admin/orders', { token: admin });
  assert.deepEqual(listed.body.data.Orders[0], b.store.state.onlineOrders[1], 'an online order is listed whole');
  assert.equal(Object.hasOwn(listed.body.data.PosOrders[0], 'fingerprint'), false);

  const before = structuredClone(b.store.state.onlineOrders);
  const deleted = await b.call('POST', 'admin/orders/on-new/delete-with-backup', { token: admin, body: { businessId: BIZ, password: PASS.delete } });
  assert.equal(deleted.body.data.success, true);
  const backups = await b.call('GET', 'admin/order-backups', { token: admin });
  assert.deepEqual(backups.body.data.map((e) => [e.orderId, e.channel]), [['on-new', 'online']]);
  const restored = await b.call('POST', 'admin/order-backups/on-new/restore', { token: admin, body: { password: PASS.restore } });
  assert.equal(restored.body.data.success, true);
  assert.deepEqual([...b.store.state.onlineOrders].sort((x, y) => x.id.localeCompare(y.id)), [...before].sort((x, y) => x.id.localeCompare(y.id)));
  assert.deepEqual(b.store.state.posOrders.map((o) => o.id), [orderId]);
});
