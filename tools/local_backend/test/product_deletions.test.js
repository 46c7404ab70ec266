'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { createProductDeletions } = require('../lib/product_deletions');
const { Catalogue } = require('../lib/catalogue');

const BIZ = 'biz-demo-001';
const PRODUCT = 'prd-001';
const PASS = { delete: 'ProdDelete2026', restore: 'ProdRestore202', permanentDelete: 'ProdPermDelete202' };

async function withAdmin() {
  const b = await startBackend();
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  return { b, admin };
}

const liveProduct = (b) => (b.store.state.products || []).find((p) => p.id === PRODUCT) || null;
const backupOf = (b) => (b.store.state.deletedProductBackups || {})[`products-${PRODUCT}`] || null;
const post = (b, token, route, body) => b.call('POST', route, { token, body });

test('product deletion: only the platform administrator with the step\'s own password; a refusal changes nothing', async (t) => {
  const { b, admin } = await withAdmin();
  t.after(() => b.close());
  const before = structuredClone(b.store.state);
  const del = `admin/products/${PRODUCT}/delete-with-backup`;
  const rows = [
    { who: 'owner', route: del, body: { businessId: BIZ, password: PASS.delete }, status: 403, code: 'PERMISSION_DENIED' },
    { who: null, route: del, body: { businessId: BIZ, password: PASS.delete }, status: 401, code: 'AUTH_TOKEN_MISSING' },
    { who: 'sysadmin', route: del, body: { businessId: BIZ }, status: 422, code: 'VALIDATION_ERROR' },
    { who: 'sysadmin', route: del, body: { businessId: BIZ, password: `${PASS.delete} ` }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: del, body: { businessId: BIZ, password: 'BizDelete2026' }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: `admin/product-backups/${PRODUCT}/restore`, body: { password: PASS.delete }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
    { who: 'sysadmin', route: `admin/product-backups/${PRODUCT}/permanent-delete`, body: { password: PASS.restore }, status: 403, code: 'CONFIRMATION_PASSWORD_WRONG' },
  ];
  for (const row of rows) {
    const token = row.who === 'sysadmin' ? admin : row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await post(b, token, row.route, row.body);
    const name = `${row.who} ${row.route} ${JSON.stringify(row.body)}`;
    assert.equal(r.status, row.status, `${name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, name);
  }
  const listed = await b.call('GET', 'admin/product-backups', { token: (await b.login('owner')).tokens.accessToken });
  assert.equal(listed.status, 403);
  assert.deepEqual(b.store.state, before);
});

test('product deletion: refusals carry the result map\'s codes and change nothing', async (t) => {
  const rows = [
    { run: (ops) => ops.deleteProductCompletely('', BIZ, 0), message: 'Product ID cannot be empty', error: 'INVALID_PRODUCT_ID' },
    { run: (ops) => ops.deleteProductCompletely(PRODUCT, '  ', 0), message: 'Business ID is required', error: 'INVALID_BUSINESS_ID' },
    // A product is found only under its own business.
    { run: (ops) => ops.deleteProductCompletely(PRODUCT, 'biz-other-002', 0), message: 'Product not found', error: 'PRODUCT_NOT_FOUND' },
    { run: (ops) => ops.deleteProductCompletely(' ', BIZ, 0), message: 'Product not found', error: 'PRODUCT_NOT_FOUND' },
    { run: (ops) => ops.restoreProductData(PRODUCT), message: 'Backup data not found for this product', error: 'BACKUP_NOT_FOUND' },
    { run: (ops) => ops.permanentlyDeleteProduct(PRODUCT), message: 'No backup entries found for this product', error: 'NO_BACKUP_FOUND' },
    {
      deleted: true, change: (s) => { delete s.deletedProductBackups[`products-${PRODUCT}`].data.businessId; },
      run: (ops) => ops.restoreProductData(PRODUCT), message: 'Backup data invalid: businessId missing', error: 'INVALID_BACKUP',
    },
    {
      deleted: true, change: (s) => { s.deletedProductBackups[`products-${PRODUCT}`].data = ['not', 'a', 'product']; },
      run: (ops) => ops.restoreProductData(PRODUCT), message: 'Invalid backup data format', error: 'INVALID_BACKUP',
    },
  ];
  for (const [n, row] of rows.entries()) {
    const { b } = await withAdmin();
    t.after(() => b.close());
    const ops = createProductDeletions(b.store, new Catalogue(b.store));
    if (row.deleted) assert.equal(ops.deleteProductCompletely(PRODUCT, BIZ, b.store.now()).success, true);
    if (row.change) row.change(b.store.state);
    const before = structuredClone(b.store.state);
    assert.deepEqual(row.run(ops), { success: false, message: row.message, error: row.error }, `row ${n}`);
    assert.deepEqual(b.store.state, before, `row ${n}: nothing changed`);
  }
});

test('product deletion: the product lives only in its backup, the tills are told, and a restore puts it back whole', async (t) => {
  const { b, admin } = await withAdmin();
  t.after(() => b.close());
  const original = structuredClone(liveProduct(b));
  const deleted = await post(b, admin, `admin/products/${PRODUCT}/delete-with-backup`, { businessId: BIZ, password: PASS.delete });
  assert.deepEqual(deleted.body.data, { success: true, productId: PRODUCT, error: null, message: 'Product deleted successfully' });
  assert.equal(liveProduct(b), null);
  assert.deepEqual(backupOf(b).data, original);
  assert.ok(b.store.state.catalogueTombstones.some((x) => x.id === PRODUCT && x.businessId === BIZ), 'the catalogue sync drops it');
  const listed = await b.call('GET', 'admin/product-backups', { token: admin });
  assert.deepEqual(listed.body.data.map((e) => [e.productId, e.businessId, e.businessName]), [[PRODUCT, BIZ, 'Demo Grill House']]);

  const restored = await post(b, admin, `admin/product-backups/${PRODUCT}/restore`, { password: PASS.restore });
  assert.deepEqual(restored.body.data, { success: true, productId: PRODUCT, message: 'Product restored successfully', error: null });
  assert.deepEqual(liveProduct(b), original);
  assert.equal(backupOf(b), null);
  assert.equal(b.store.state.catalogueTombstones.some((x) => x.id === PRODUCT), false, 'the tills take it back');
  const again = await post(b, admin, `admin/product-backups/${PRODUCT}/permanent-delete`, { password: PASS.permanentDelete });
  assert.equal(again.body.data.error, 'NO_BACKUP_FOUND');

  await post(b, admin, `admin/products/${PRODUCT}/delete-with-backup`, { businessId: BIZ, password: PASS.delete });
  const gone = await post(b, admin, `admin/product-backups/${PRODUCT}/permanent-delete`, { password: PASS.permanentDelete });
  assert.deepEqual(gone.body.data, { success: true, productId: PRODUCT, deletedCount: 1, message: 'Backup entries deleted successfully', error: null });
  assert.equal(backupOf(b), null);
});

// A failure at each step (or of the save that follows): afterwards the product is as it was, or
// deleted with its backup; never without a copy, and the result says failure.
test('product deletion: a failure at any step leaves the data as it was, never lost', async (t) => {
  const rows = [
    ...['backup', 'removeLive', 'save'].map((fail) => ({ op: 'delete', fail, message: `Error during deletion: injected at ${fail}` })),
    ...['writeBack', 'removeBackup', 'save'].map((fail) => ({ op: 'restore', fail, message: `Error during restoration: injected at ${fail}` })),
    ...['removeBackup', 'save'].map((fail) => ({ op: 'permanentDelete', fail, message: `Error during permanent deletion: injected at ${fail}` })),
  ];
  for (const row of rows) {
    const { b } = await withAdmin();
    t.after(() => b.close());
    let failAt = null;
    const ops = createProductDeletions(b.store, new Catalogue(b.store), { fault: (step) => { if (step === failAt) throw new Error(`injected at ${step}`); } });
    const saveOf = b.store.save.bind(b.store);
    b.store.save = () => { if (failAt === 'save') throw new Error('injected at save'); saveOf(); };
    if (row.op !== 'delete') assert.equal(ops.deleteProductCompletely(PRODUCT, BIZ, b.store.now()).success, true);
    const before = structuredClone(b.store.state);
    failAt = row.fail;
    const result = { delete: () => ops.deleteProductCompletely(PRODUCT, BIZ, b.store.now()), restore: () => ops.restoreProductData(PRODUCT),
      permanentDelete: () => ops.permanentlyDeleteProduct(PRODUCT) }[row.op]();
    const name = `${row.op} failing at ${row.fail}`;
    assert.equal(result.success, false, name);
    assert.equal(result.message, row.message, name);
    assert.deepEqual(b.store.state, before, `${name}: the data is as it was`);
    assert.ok(liveProduct(b) || backupOf(b), `${name}: the product has a copy`);
  }
});
