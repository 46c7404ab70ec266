'use strict';
// Deleting an order with a backup, putting a backed-up order back and removing a backup for good.
// Each is one request of the platform administrator that carries the confirmation password of its
// step; the server checks the password (kept only as a hash) before it touches anything, so a
// client can neither skip the confirmation nor compose the deletes itself. Each request changes
// the order and its backup together: the copy is written before the live record goes, and when a
// step fails every step before it is undone, so an order is never without a copy.
//
// The reply of an operation is its result map ({success, message, error} and the operation's own
// keys), also when the operation refuses (an unknown order, no backup): the progress dialogs show
// it as it is. A refused caller, a wrong password or a bad body is an HTTP error instead.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { verifySecret } = require('./store');
const { requirePlatformTask } = require('./platform_rights');

const ORDER_SETTINGS = {
  delete: 'orderDeletePassword',
  restore: 'orderRestorePassword',
  permanentDelete: 'orderPermanentDeletePassword',
};
// Every step the confirmation dialog may ask for; the business and product steps are checked in
// business_deletions.js and product_deletions.js.
const CONFIRMATION_SETTINGS = new Set([...Object.values(ORDER_SETTINGS),
  'businessDeletePassword', 'businessRestorePassword', 'businessPermanentDeletePassword',
  'productDeletePassword', 'productRestorePassword', 'productPermanentDeletePassword']);

// Where live orders are kept: the till's sales and the online orders.
const ORDER_LISTS = ['posOrders', 'onlineOrders'];
const BACKUPS = 'deletedOrderBackups';

const text = (v) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));

function businessOfOrder(order) {
  if (text(order.businessId)) return text(order.businessId);
  return isPlainObject(order.senderInfo) ? text(order.senderInfo.id) : '';
}

function refusal(message, error) {
  return { success: false, message, error };
}

function requireAdmin(user) {
  if (String(user.role || '') !== 'SYSTEM_ADMIN') {
    throw new HttpError(403, 'PERMISSION_DENIED', 'Only the platform administrator deletes and restores data.');
  }
}

// The password must be the whole text as typed: no trimming, case counts. An unset setting
// matches nothing.
function passwordMatches(store, setting, password) {
  const hashes = store.state.confirmationPasswords;
  const stored = isPlainObject(hashes) && Object.hasOwn(hashes, setting) ? hashes[setting] : '';
  return typeof password === 'string' && password !== '' && verifySecret(password, stored);
}

function requirePassword(store, setting, body) {
  if (!isPlainObject(body) || typeof body.password !== 'string') throw validationError({ password: 'is required' });
  if (!passwordMatches(store, setting, body.password)) {
    throw new HttpError(403, 'CONFIRMATION_PASSWORD_WRONG', 'Incorrect password');
  }
}

// Runs named steps inside one commit: a step that throws undoes the ones before it, and so does a
// save that fails. Each step returns the function that undoes it; `fault(name)` runs before it.
function atomicallyIn(store, fault) {
  return (steps) => {
    store.commit(() => {
      const undos = [];
      try {
        for (const [name, run] of steps) {
          fault(name);
          undos.push(run());
        }
      } catch (err) {
        undos.reverse().forEach((undo) => undo());
        throw err;
      }
      return () => undos.reverse().forEach((undo) => undo());
    });
  };
}

// The operations themselves, over the store. `fault(step)` lets the tests fail any step; it
// throws where the step would fail.
function createOrderDeletions(store, { fault = () => {} } = {}) {
  const backups = () => store.state[BACKUPS] || (store.state[BACKUPS] = {});

  function findLive(orderId) {
    for (const listName of ORDER_LISTS) {
      const list = store.state[listName] || [];
      const index = list.findIndex((o) => o.id === orderId);
      if (index >= 0) return { listName, list, index, order: list[index] };
    }
    return null;
  }

  const atomically = atomicallyIn(store, fault);

  function deleteOrderCompletely(orderId, businessId, now) {
    if (orderId === '') return refusal('Order ID cannot be empty', 'INVALID_ORDER_ID');
    if (businessId === '') return refusal('Business ID is required', 'INVALID_BUSINESS_ID');
    const result = { success: false, orderId, error: null, message: '' };
    // An order of another business than the one named is not found: a caller cannot reach an
    // order by guessing its id under a business it did not come from.
    const live = findLive(orderId);
    if (!live || businessOfOrder(live.order) !== businessId || Object.keys(live.order).length === 0) {
      return refusal('Order not found', 'ORDER_NOT_FOUND');
    }
    const docId = `orders-${orderId}`;
    const entry = {
      collection: 'orders',
      data: structuredClone(live.order),
      originalId: orderId,
      orderId,
      businessId,
      backupDate: new Date(now).toISOString(),
      list: live.listName,
    };
    try {
      atomically([
        ['backup', () => {
          const map = backups();
          const had = Object.hasOwn(map, docId);
          const before = map[docId];
          map[docId] = entry;
          return () => { if (had) map[docId] = before; else delete map[docId]; };
        }],
        ['removeLive', () => {
          const { list, order } = live;
          const index = list.indexOf(order);
          list.splice(index, 1);
          return () => list.splice(index, 0, order);
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during deletion: ${err.message}` };
    }
    return { ...result, success: true, message: 'Order deleted successfully' };
  }

  function restoreOrderData(orderId) {
    if (orderId === '') return refusal('Order ID cannot be empty', 'INVALID_ORDER_ID');
    const result = { success: false, orderId, message: '', error: null };
    const docId = `orders-${orderId}`;
    const map = backups();
    const entry = Object.hasOwn(map, docId) ? map[docId] : null;
    if (!entry) return refusal('Backup data not found for this order', 'BACKUP_NOT_FOUND');
    if (typeof entry.collection !== 'string' || typeof entry.originalId !== 'string' || !isPlainObject(entry.data)) {
      return refusal('Invalid backup data format', 'INVALID_BACKUP');
    }
    // The order goes back to the business it was deleted from, into the list it came from.
    const listName = ORDER_LISTS.includes(entry.list) ? entry.list : 'posOrders';
    const order = structuredClone(entry.data);
    if (order.id !== entry.originalId || businessOfOrder(order) !== text(entry.businessId) || text(entry.businessId) === '') {
      return refusal('Invalid backup data format', 'INVALID_BACKUP');
    }
    try {
      atomically([
        ['writeBack', () => {
          // A restore while the order is live again puts the stored copy in its place.
          const live = findLive(orderId);
          if (live) {
            live.list.splice(live.index, 1);
          }
          const list = store.state[listName] || (store.state[listName] = []);
          list.push(order);
          return () => {
            list.splice(list.indexOf(order), 1);
            if (live) live.list.splice(live.index, 0, live.order);
          };
        }],
        ['removeBackup', () => {
          delete map[docId];
          return () => { map[docId] = entry; };
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during restoration: ${err.message}` };
    }
    return { ...result, success: true, message: 'Order restored successfully' };
  }

  function permanentlyDeleteOrder(orderId) {
    if (orderId === '') return refusal('Order ID cannot be empty', 'INVALID_ORDER_ID');
    const result = { success: false, orderId, deletedCount: 0, message: '', error: null };
    const map = backups();
    const ids = Object.keys(map).filter((id) => map[id] && map[id].orderId === orderId);
    if (ids.length === 0) return refusal('No backup entries found for this order', 'NO_BACKUP_FOUND');
    try {
      atomically([
        ['removeBackup', () => {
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

  // The deleted orders, newest backup first, as the listing shows them.
  function listOrderBackups() {
    const names = new Map((store.state.businesses || []).map((b) => [b.id, text(b.name)]));
    return Object.entries(backups())
      .map(([docId, e]) => ({ _docId: docId, collection: e.collection, data: e.data, originalId: e.originalId,
        orderId: e.orderId, businessId: e.businessId, businessName: names.get(e.businessId) || '', backupDate: e.backupDate,
        channel: e.list === 'onlineOrders' ? 'online' : 'pos' }))
      .sort((a, b) => (a.backupDate < b.backupDate ? 1 : a.backupDate > b.backupDate ? -1 : 0));
  }

  return { deleteOrderCompletely, restoreOrderData, permanentlyDeleteOrder, listOrderBackups };
}

const idParam = (params) => {
  const id = text(params.orderId);
  if (id.includes('/') || id === '.' || id === '..') throw validationError({ orderId: 'is not an order id' });
  return id;
};

function addDeletionRoutes(router, { store, authenticate, fault }) {
  const ops = createOrderDeletions(store, { fault });

  // The confirmation dialog asks here before it closes; every destructive request below checks
  // the password again itself.
  router.add('POST', 'admin/confirmations/check', async ({ req, body }) => {
    requireAdmin(authenticate(req));
    if (!isPlainObject(body) || !CONFIRMATION_SETTINGS.has(body.setting)) {
      throw validationError({ setting: 'must name a confirmation step' });
    }
    requirePassword(store, body.setting, body);
    return { data: { setting: body.setting, matches: true } };
  });

  // The platform's orders of every business (or of the one named by "senderId"), newest first,
  // at most "limit" (1..2000, 2000 when absent) of each channel: the online orders in the order
  // board's form under "Orders" and the tills' sales as the till reads them under "PosOrders",
  // each whole, so the listing can show an order's detail without asking the business for it.
  // Reading is the platform team's who may view orders; changing stays the administrator's.
  router.add('GET', 'admin/orders', async ({ req, query }) => {
    requirePlatformTask(store, authenticate(req), 'SA_ORDERS_VIEW');
    const only = text(query && query.get('senderId')).trim();
    const asked = parseInt(text(query && query.get('limit')), 10);
    const limit = Number.isInteger(asked) ? Math.min(Math.max(asked, 1), 2000) : 2000;
    const createdOf = (o) => text(o.createdDate || o.placedAt || o.createdAt);
    const newestFirst = (a, b) => (createdOf(a) < createdOf(b) ? 1 : createdOf(a) > createdOf(b) ? -1 : 0);
    const pick = (listName) => (store.state[listName] || [])
      .filter((o) => !only || businessOfOrder(o) === only)
      .sort(newestFirst)
      .slice(0, limit)
      .map(({ fingerprint, ...shown }) => shown);
    return { data: { Orders: pick('onlineOrders'), PosOrders: pick('posOrders') } };
  });

  router.add('GET', 'admin/order-backups', async ({ req }) => {
    requirePlatformTask(store, authenticate(req), 'SA_ORDERS_VIEW');
    return { data: ops.listOrderBackups() };
  });

  router.add('POST', 'admin/orders/:orderId/delete-with-backup', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, ORDER_SETTINGS.delete, body);
    const businessId = typeof body.businessId === 'string' ? body.businessId : '';
    return { data: ops.deleteOrderCompletely(idParam(params), businessId, store.now()) };
  });

  router.add('POST', 'admin/order-backups/:orderId/restore', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, ORDER_SETTINGS.restore, body);
    return { data: ops.restoreOrderData(idParam(params)) };
  });

  router.add('POST', 'admin/order-backups/:orderId/permanent-delete', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, ORDER_SETTINGS.permanentDelete, body);
    return { data: ops.permanentlyDeleteOrder(idParam(params)) };
  });
}

module.exports = { addDeletionRoutes, createOrderDeletions, ORDER_SETTINGS, atomicallyIn, refusal, requireAdmin, requirePassword };
