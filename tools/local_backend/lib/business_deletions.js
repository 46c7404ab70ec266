'use strict';
// Deleting a whole business with a backup, putting it back from the backup and removing the
// backup for good. Each is one request of the platform administrator that carries the
// confirmation password of its step, checked by the server before anything is touched.
//
// A deletion copies every record that belongs to the business (the business itself, every record
// of every list that carries its id, the members of its own alone, the entries of keyed maps held
// under its id) into the backup store, and only then removes them, all inside one commit: a
// failure at any step, the save included, undoes every step before it, so the business is either
// as it was or gone with a whole copy. Members who belong to other businesses too keep their
// account and lose only this business; the backup keeps what their access was, so a restore
// gives it back.
//
// A restore writes every copy back (one commit again) and leaves the copies in the store; a
// restore is refused while the business is live, so a second restore cannot overwrite what was
// changed since the first.

const { isPlainObject, validationError } = require('./http_util');
const { atomicallyIn, refusal, requireAdmin, requirePassword } = require('./deletions');
const { requirePlatformTask } = require('./platform_rights');

const BUSINESS_SETTINGS = {
  delete: 'businessDeletePassword',
  restore: 'businessRestorePassword',
  permanentDelete: 'businessPermanentDeletePassword',
};
const BACKUPS = 'deletedBusinessBackups';
// Keys of the state that are never a business's records: the backup stores themselves, the
// platform's own settings and the replies kept for repeated requests.
const NOT_RECORDS = new Set(['businesses', 'users', 'deletedBusinessBackups', 'deletedOrderBackups', 'deletedProductBackups',
  'confirmationPasswords', 'appConfig', 'idempotencyReplies']);
const ACCESS = 'userAccess';

const text = (v) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));

// The business a record belongs to: its own "businessId"; else the sender of an order or a book;
// else the owner of a linked record (an address).
function ownerOf(record) {
  if (!isPlainObject(record)) return '';
  if (text(record.businessId)) return text(record.businessId);
  if (isPlainObject(record.senderInfo) && text(record.senderInfo.id)) return text(record.senderInfo.id);
  return text(record.linkedWithId);
}

const allowedOf = (user) => (Array.isArray(user.allowedBusinessIds) ? user.allowedBusinessIds.map((v) => text(v).trim()).filter(Boolean) : []);

function createBusinessDeletions(store, { fault = () => {} } = {}) {
  const backups = () => store.state[BACKUPS] || (store.state[BACKUPS] = {});
  const atomically = atomicallyIn(store, fault);
  const stored = () => store.state[BACKUPS] || {};
  const entriesOf = (businessId) => Object.entries(stored()).filter(([, e]) => isPlainObject(e) && e.businessId === businessId);

  // What the business is made of now, in the order it is backed up and restored.
  function partsOf(businessId) {
    const business = store.businessById(businessId);
    const soleMembers = [];
    const sharedMembers = [];
    for (const user of store.state.users || []) {
      const allowed = allowedOf(user);
      if (text(user.businessId) === businessId || (allowed.length === 1 && allowed[0] === businessId)) soleMembers.push(user);
      else if (allowed.includes(businessId)) sharedMembers.push(user);
    }
    const lists = [];
    const keyed = [];
    for (const [name, value] of Object.entries(store.state)) {
      if (NOT_RECORDS.has(name)) continue;
      if (Array.isArray(value)) {
        const records = value.filter((r) => ownerOf(r) === businessId);
        if (records.length) lists.push({ name, records });
      } else if (isPlainObject(value) && Object.hasOwn(value, businessId)) {
        keyed.push(name);
      }
    }
    return { business, soleMembers, sharedMembers, lists, keyed };
  }

  // Writes `entry` under `docId`, putting back what was there when undone.
  function putEntry(docId, entry) {
    const created = !isPlainObject(store.state[BACKUPS]);
    const map = backups();
    const had = Object.hasOwn(map, docId);
    const before = map[docId];
    map[docId] = entry;
    return () => {
      if (had) map[docId] = before; else delete map[docId];
      if (created) delete store.state[BACKUPS];
    };
  }

  function removeFromList(list, records) {
    const removed = records.map((r) => [list.indexOf(r), r]).filter(([i]) => i >= 0).sort((a, b) => b[0] - a[0]);
    for (const [i] of removed) list.splice(i, 1);
    return () => { for (const [i, r] of [...removed].reverse()) list.splice(i, 0, r); };
  }

  function deleteBusinessCompletely(businessId, now) {
    if (businessId === '') return refusal('Business ID cannot be empty', 'INVALID_BUSINESS_ID');
    const result = { success: false, businessId, deletedCollections: [], error: null, message: '' };
    const parts = partsOf(businessId);
    if (!parts.business || Object.keys(parts.business).length === 0) return refusal('Business not found', 'BUSINESS_NOT_FOUND');
    const backupDate = new Date(now).toISOString();
    const entry = (collection, data, originalId, extra = {}) => ({
      collection, data: structuredClone(data), originalId, businessId, backupDate, ...extra,
    });
    const deleted = [];
    const note = (name) => { if (!deleted.includes(name)) deleted.push(name); };
    try {
      atomically([
        ['backupBusiness', () => putEntry(`businesses-${businessId}`, entry('businesses', parts.business, businessId))],
        ['backupMembers', () => {
          const undos = parts.soleMembers.map((u) => putEntry(`users-${u.id}`, entry('users', u, u.id)));
          undos.push(...parts.sharedMembers.map((u) => putEntry(`${ACCESS}-${u.id}`, entry(ACCESS,
            { allowedBusinessIds: u.allowedBusinessIds, defaultBusinessId: u.defaultBusinessId }, u.id))));
          return () => undos.reverse().forEach((undo) => undo());
        }],
        ['backupRecords', () => {
          const undos = [];
          for (const { name, records } of parts.lists) {
            records.forEach((r, n) => {
              const id = text(r.id);
              // A record without an id is kept under its place among the business's records.
              undos.push(putEntry(id ? `${name}-${id}` : `${name}-#${n}`, entry(name, r, id)));
            });
          }
          for (const name of parts.keyed) undos.push(putEntry(`${name}-${businessId}`, entry(name, store.state[name][businessId], businessId, { keyed: true })));
          return () => undos.reverse().forEach((undo) => undo());
        }],
        ['detachMembers', () => {
          const before = parts.sharedMembers.map((u) => [u, u.allowedBusinessIds, u.defaultBusinessId]);
          for (const u of parts.sharedMembers) {
            const remaining = allowedOf(u).filter((id) => id !== businessId);
            u.allowedBusinessIds = remaining;
            if (text(u.defaultBusinessId) === businessId) u.defaultBusinessId = remaining[0] || '';
          }
          return () => before.forEach(([u, allowed, def]) => { u.allowedBusinessIds = allowed; u.defaultBusinessId = def; });
        }],
        ['deleteRecords', () => {
          const undos = [];
          for (const { name, records } of parts.lists) {
            undos.push(removeFromList(store.state[name], records));
            note(name);
          }
          for (const name of parts.keyed) {
            const map = store.state[name];
            const value = map[businessId];
            delete map[businessId];
            undos.push(() => { map[businessId] = value; });
            note(name);
          }
          return () => undos.reverse().forEach((undo) => undo());
        }],
        ['deleteMembers', () => {
          const undo = removeFromList(store.state.users, parts.soleMembers);
          if (parts.soleMembers.length) note('users');
          return undo;
        }],
        ['deleteBusiness', () => removeFromList(store.state.businesses, [parts.business])],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during deletion: ${err.message}` };
    }
    return { ...result, success: true, deletedCollections: [...deleted, 'businesses'], message: 'Business and all related data deleted successfully' };
  }

  const phoneText = (v) => text(v).trim();

  function restoreBusinessData(businessId) {
    if (businessId === '') return refusal('Business ID cannot be empty', 'INVALID_BUSINESS_ID');
    const result = { success: false, businessId, restoredCount: 0, failedCount: 0, message: '', error: null };
    const entries = entriesOf(businessId).map(([, e]) => e);
    if (entries.length === 0) return refusal('No backup data found for this business', 'NO_BACKUP_FOUND');
    const users = entries.filter((e) => e.collection === 'users');
    for (const e of users) {
      if (text(e.originalId) && store.userById(text(e.originalId))) {
        return refusal('A user from this backup already exists in the database (same user ID). This business cannot be restored.', 'USER_ID_CONFLICT');
      }
    }
    for (const e of users) {
      const phone = isPlainObject(e.data) ? phoneText(e.data.phoneNo) : '';
      if (phone && (store.state.users || []).some((u) => phoneText(u.phoneNo) === phone)) {
        return refusal('A user with the same phone number already exists in the database. This business cannot be restored.', 'PHONE_NUMBER_CONFLICT');
      }
    }
    // Written back over a live business, the copies would undo whatever was changed since.
    if (store.businessById(businessId)) {
      return refusal('This business exists in the database. It cannot be restored over itself.', 'BUSINESS_EXISTS');
    }
    const broken = entries.filter((e) => typeof e.collection !== 'string' || e.collection === '' || typeof e.originalId !== 'string' || !isPlainObject(e.data));
    if (broken.length) return refusal('Invalid backup data format', 'INVALID_BACKUP');
    const businessEntry = entries.find((e) => e.collection === 'businesses' && e.originalId === businessId);
    if (!businessEntry) return refusal('Invalid backup data format', 'INVALID_BACKUP');
    const others = entries.filter((e) => e !== businessEntry && e.collection !== 'businesses' && e.collection !== ACCESS);
    const access = entries.filter((e) => e.collection === ACCESS);
    const restored = ['businesses'];
    let count = 0;
    const writeRecord = (e) => {
      if (e.keyed) {
        if (!isPlainObject(store.state[e.collection])) store.state[e.collection] = {};
        const map = store.state[e.collection];
        const had = Object.hasOwn(map, e.originalId);
        const before = map[e.originalId];
        map[e.originalId] = structuredClone(e.data);
        return () => { if (had) map[e.originalId] = before; else delete map[e.originalId]; };
      }
      const created = !Array.isArray(store.state[e.collection]);
      if (created) store.state[e.collection] = [];
      const list = store.state[e.collection];
      const copy = structuredClone(e.data);
      // The same record live again (written since) gives its place to the copy, never a double.
      const at = e.originalId ? list.findIndex((r) => isPlainObject(r) && r.id === e.originalId) : -1;
      const replaced = at >= 0 ? list[at] : null;
      if (at >= 0) list[at] = copy; else list.push(copy);
      return () => {
        if (at >= 0) list[at] = replaced; else list.splice(list.indexOf(copy), 1);
        if (created) delete store.state[e.collection];
      };
    };
    try {
      atomically([
        ['writeBusiness', () => { count += 1; return writeRecord(businessEntry); }],
        ['writeRecords', () => {
          const undos = others.map((e) => {
            count += 1;
            if (!restored.includes(e.collection)) restored.push(e.collection);
            return writeRecord(e);
          });
          return () => undos.reverse().forEach((undo) => undo());
        }],
        ['restoreAccess', () => {
          const undos = [];
          for (const e of access) {
            const user = store.userById(e.originalId);
            if (!user) continue;
            const before = [user.allowedBusinessIds, user.defaultBusinessId];
            const now = allowedOf(user);
            const was = Array.isArray(e.data.allowedBusinessIds) ? e.data.allowedBusinessIds.map((v) => text(v).trim()).filter(Boolean) : [];
            // The former order where nothing else changed since; else the business is added.
            user.allowedBusinessIds = was.filter((id) => id !== businessId).join('\n') === now.join('\n') ? was : [...now, businessId];
            // The default goes back when it is still the one the deletion moved it to.
            const movedTo = was.find((id) => id !== businessId) || '';
            if (text(e.data.defaultBusinessId) === businessId && text(user.defaultBusinessId) === movedTo) user.defaultBusinessId = businessId;
            undos.push(() => { [user.allowedBusinessIds, user.defaultBusinessId] = before; });
            count += 1;
            if (!restored.includes('users')) restored.push('users');
          }
          return () => undos.reverse().forEach((undo) => undo());
        }],
      ]);
    } catch (err) {
      return { ...result, error: err.message, message: `Error during restore: ${err.message}` };
    }
    return { ...result, success: true, restoredCount: count, restoredCollections: restored, message: `Successfully restored ${count} documents. Failed: 0` };
  }

  function permanentlyDeleteBusiness(businessId) {
    if (businessId === '') return refusal('Business ID cannot be empty', 'INVALID_BUSINESS_ID');
    const result = { success: false, businessId, deletedCount: 0, message: '', error: null };
    const ids = entriesOf(businessId).map(([id]) => id);
    if (ids.length === 0) return refusal('No backup entries found for this business', 'NO_BACKUP_FOUND');
    try {
      atomically([
        ['removeBackup', () => {
          const map = backups();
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

  // The deleted businesses, newest backup first: the business record as it was and how many
  // records its backup holds.
  function listBusinessBackups() {
    const byBusiness = new Map();
    for (const [docId, e] of Object.entries(stored())) {
      if (!isPlainObject(e) || !text(e.businessId)) continue;
      const row = byBusiness.get(e.businessId) || { businessId: e.businessId, _docId: '', data: null, backupDate: '', entryCount: 0 };
      row.entryCount += 1;
      if (e.collection === 'businesses' && e.originalId === e.businessId) Object.assign(row, { _docId: docId, data: e.data, backupDate: e.backupDate });
      byBusiness.set(e.businessId, row);
    }
    // A business restored (and live again) is no longer a deleted one.
    return [...byBusiness.values()].filter((r) => r.data && !store.businessById(r.businessId))
      .sort((a, b) => (a.backupDate < b.backupDate ? 1 : a.backupDate > b.backupDate ? -1 : 0));
  }

  return { deleteBusinessCompletely, restoreBusinessData, permanentlyDeleteBusiness, listBusinessBackups };
}

const idParam = (params) => {
  const id = text(params.businessId);
  if (id.includes('/') || id === '.' || id === '..') throw validationError({ businessId: 'is not a business id' });
  return id;
};

function addBusinessDeletionRoutes(router, { store, authenticate, fault }) {
  const ops = createBusinessDeletions(store, { fault });

  // The deleted businesses are shown beside the others to whoever may view the businesses;
  // restoring and removing them stay the administrator's.
  router.add('GET', 'admin/business-backups', async ({ req }) => {
    requirePlatformTask(store, authenticate(req), 'SA_BUSINESSES_VIEW');
    return { data: ops.listBusinessBackups() };
  });

  router.add('POST', 'admin/businesses/:businessId/delete-with-backup', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, BUSINESS_SETTINGS.delete, body);
    return { data: ops.deleteBusinessCompletely(idParam(params), store.now()) };
  });

  router.add('POST', 'admin/business-backups/:businessId/restore', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, BUSINESS_SETTINGS.restore, body);
    return { data: ops.restoreBusinessData(idParam(params)) };
  });

  router.add('POST', 'admin/business-backups/:businessId/permanent-delete', async ({ req, params, body }) => {
    requireAdmin(authenticate(req));
    requirePassword(store, BUSINESS_SETTINGS.permanentDelete, body);
    return { data: ops.permanentlyDeleteBusiness(idParam(params)) };
  });
}

module.exports = { addBusinessDeletionRoutes, createBusinessDeletions, BUSINESS_SETTINGS };
