'use strict';
// Deleting one product with a backup, putting a backed-up product back and removing a product's
// backup for good. Each is one request of the platform administrator that carries the
// confirmation password of its step, checked by the server before anything is touched. Each
// changes the product and its backup together in one commit: the copy is written before the live
// product goes, and a failure at any step undoes the steps before it, so a product is never
// without a copy. A deletion is remembered for the tills' catalogue sync as any deletion is, and
// a restored product is stamped anew so that they take it back.

const { isPlainObject, validationError } = require('./http_util');
const { atomicallyIn, refusal, requireAdmin, requirePassword } = require('./deletions');

const PRODUCT_SETTINGS = {
  delete: 'productDeletePassword',
  restore: 'productRestorePassword',
  permanentDelete: 'productPermanentDeletePassword',
};
const BACKUPS = 'deletedProductBackups';

const text = (v) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));

function createProductDeletions(store, catalogue, { fault = () => {} } = {}) {
  const atomically = atomicallyIn(store, fault);
  const stored = () => store.state[BACKUPS] || {};
  const products = () => store.state.products || (store.state.products = []);

  function putEntry(docId, entry) {
    const created = !isPlainObject(store.state[BACKUPS]);
    if (created) store.state[BACKUPS] = {};
    const map = store.state[BACKUPS];
    const had = Object.hasOwn(map, docId);
    const before = map[docId];
    map[docId] = entry;
    return () => {
      if (had) map[docId] = before; else delete map[docId];
      if (created) delete store.state[BACKUPS];
    };
  }

  // Keeps the catalogue's clock, stamps and deletions as they were before `change`.
  function catalogueStep(change) {
    const keys = ['catalogueClock', 'catalogueStamps', 'catalogueTombstones'];
    const before = keys.map((k) => [k, Object.hasOwn(store.state, k), store.state[k]]);
    change();
    return () => before.forEach(([k, had, v]) => { if (had) store.state[k] = v; else delete store.state[k]; });
  }

  function deleteProductCompletely(productId, businessIdGiven, now) {
    if (productId === '') return refusal('Product ID cannot be empty', 'INVALID_PRODUCT_ID');
    const businessId = text(businessIdGiven).trim();
    if (businessId === '') return refusal('Business ID is required', 'INVALID_BUSINESS_ID');
    const result = { success: false, productId, error: null, message: '' };
    // A product of another business than the one named is not found.
    const live = products().find((p) => p.id === productId);
    if (!live || text(live.businessId) !== businessId || Object.keys(live).length === 0) return refusal('Product not found', 'PRODUCT_NOT_FOUND');
    const docId = `products-${productId}`;
    try {
      atomically([
        ['backup', () => putEntry(docId, {
          collection: 'products', data: structuredClone(live), originalId: productId, productId, businessId: text(live.businessId),
          backupDate: new Date(now).toISOString(),
        })],
        ['removeLive', () => {
          const list = products();
          const index = list.indexOf(live);
          list.splice(index, 1);
          const undoCatalogue = catalogueStep(() => {
            const stamp = catalogue.nextStamp();
            store.state.catalogueTombstones = [...(store.state.catalogueTombstones || []), { id: productId, businessId, stamp }];
            store.state.catalogueClock = stamp;
          });
          return () => { undoCatalogue(); list.splice(index, 0, live); };
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during deletion: ${err.message}` };
    }
    return { ...result, success: true, message: 'Product deleted successfully' };
  }

  function restoreProductData(productId) {
    if (productId === '') return refusal('Product ID cannot be empty', 'INVALID_PRODUCT_ID');
    const result = { success: false, productId, message: '', error: null };
    const docId = `products-${productId}`;
    const entry = Object.hasOwn(stored(), docId) ? stored()[docId] : null;
    if (!entry || entry.collection !== 'products') return refusal('Backup data not found for this product', 'BACKUP_NOT_FOUND');
    if (typeof entry.originalId !== 'string' || !isPlainObject(entry.data)) return refusal('Invalid backup data format', 'INVALID_BACKUP');
    const businessId = text(entry.data.businessId).trim();
    if (businessId === '') return refusal('Backup data invalid: businessId missing', 'INVALID_BACKUP');
    // The product goes back under its own id, whatever the stored fields said.
    const product = { ...structuredClone(entry.data), id: entry.originalId };
    try {
      atomically([
        ['writeBack', () => {
          const list = products();
          // A product live again under the same id gives its place to the copy, never a double.
          const at = list.findIndex((p) => p.id === product.id);
          const replaced = at >= 0 ? list[at] : null;
          if (at >= 0) list[at] = product; else list.push(product);
          const undoCatalogue = catalogueStep(() => {
            const stamp = catalogue.nextStamp();
            store.state.catalogueStamps = { ...(store.state.catalogueStamps || {}), [product.id]: stamp };
            store.state.catalogueTombstones = (store.state.catalogueTombstones || []).filter((t) => t.id !== product.id);
            store.state.catalogueClock = stamp;
          });
          return () => { undoCatalogue(); if (at >= 0) list[at] = replaced; else list.splice(list.indexOf(product), 1); };
        }],
        ['removeBackup', () => {
          const map = store.state[BACKUPS];
          delete map[docId];
          return () => { map[docId] = entry; };
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during restoration: ${err.message}` };
    }
    return { ...result, success: true, message: 'Product restored successfully' };
  }

  function permanentlyDeleteProduct(productId) {
    if (productId === '') return refusal('Product ID cannot be empty', 'INVALID_PRODUCT_ID');
    const result = { success: false, productId, deletedCount: 0, message: '', error: null };
    const ids = Object.keys(stored()).filter((id) => isPlainObject(stored()[id]) && stored()[id].productId === productId);
    if (ids.length === 0) return refusal('No backup entries found for this product', 'NO_BACKUP_FOUND');
    try {
      atomically([
        ['removeBackup', () => {
          const map = store.state[BACKUPS];
          const before = ids.map((id) => [id, map[id]]);
          ids.forEach((id) => delete map[id]);
          return () => before.forEach(([id, e]) => { map[id] = e; });
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during permanent deletion: ${err.message}` };
    }
    return { ...result, success: true, deletedCount: ids.length, message: 'Backup entries deleted successfully' };
  }

  // The deleted products, newest backup first, with the name of their business.
  function listProductBackups() {
    const names = new Map((store.state.businesses || []).map((b) => [b.id, text(b.name)]));
    return Object.entries(stored())
      .filter(([, e]) => isPlainObject(e) && isPlainObject(e.data))
      .map(([docId, e]) => ({ _docId: docId, collection: e.collection, data: e.data, originalId: e.originalId, productId: e.productId,
        businessId: e.businessId, businessName: names.get(e.businessId) || '', backupDate: e.backupDate }))
      .sort((a, b) => (a.backupDate < b.backupDate ? 1 : a.backupDate > b.backupDate ? -1 : 0));
  }

  return { deleteProductCompletely, restoreProductData, permanentlyDeleteProduct, listProductBackups };
}

const idParam = (params) => {
  const id = text(params.productId);
  if (id.includes('/') || id === '.' || id === '..') throw validationError({ productId: 'is not a product id' });
  return id;
};

function addProductDeletionRoutes(router, { store, authenticate, catalogue, fault }) {
  const ops = createProductDeletions(store, catalogue, { fault });

  router.add('GET', 'admin/product-backups', async ({ req }) => {
    requireAdmin(authenticate(req));
    return { data: ops.listProductBackups() };
  });

  router.add('POST', 'admin/products/:productId/delete-with-backup', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, PRODUCT_SETTINGS.delete, body);
    return { data: ops.deleteProductCompletely(idParam(params), body.businessId, store.now()) };
  });

  router.add('POST', 'admin/product-backups/:productId/restore', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, PRODUCT_SETTINGS.restore, body);
    return { data: ops.restoreProductData(idParam(params)) };
  });

  router.add('POST', 'admin/product-backups/:productId/permanent-delete', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, PRODUCT_SETTINGS.permanentDelete, body);
    return { data: ops.permanentlyDeleteProduct(idParam(params)) };
  });
}

module.exports = { addProductDeletionRoutes, createProductDeletions, PRODUCT_SETTINGS };
