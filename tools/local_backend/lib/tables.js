'use strict';
// The dining tables of a business as its managers keep them: one table read, created, edited and
// deleted; a floor's layout saved in one go; free tables merged into one unit for a large party
// and split again; a dine-in sale moved to another table; the split-bill progress of the sales on
// occupied tables; and the QR link of a table that guests order through.
//
// Every change needs the "Manage Tables" menu of the caller's role in the table's business (the
// built-in allocation with the business's own saved allocation over it), and names only tables of
// that business: a table of another business is answered as not found. The server decides what
// the client may not: a table's state (free, occupied, merged) moves only through these routes and
// the sales, an edit never writes the state or the order binding back, a table with an order on it
// is not deleted, merged or split, and a merged group's capacity comes back from its snapshot.

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { HttpError, isPlainObject, validationError } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const MENU_ID = 'ID_BD_MANAGE_TABLES';
const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
// Where a table's link leads guests: the web storefront's own origin.
const TABLE_LINK_ORIGIN = 'https://order.example.com';
const TABLE_TYPES = new Set(['INDOOR', 'OUTDOOR', 'VIP', 'WINDOW']);
const SHAPES = new Set(['RECT', 'ROUND']);
const MAX_CAPACITY = 500;
const MAX_FLOOR = 200;
const MAX_POSITION = 2000;
const MAX_SIZE = 1000;
const HOLD_PREFIX = 'hold:';

let templateAllocation = null;

// The roles the built-in template gives the menu.
function builtInAllocation() {
  if (templateAllocation) return templateAllocation;
  const config = JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8'));
  let found = [];
  const walk = (node) => {
    if (Array.isArray(node)) return node.forEach(walk);
    if (!isPlainObject(node)) return;
    if (node.id === MENU_ID && Array.isArray(node.allocation)) found = node.allocation.map(String);
    Object.values(node).forEach(walk);
  };
  walk(config.businessDashboardAccess);
  templateAllocation = found;
  return found;
}

// The business's own allocation of the menu when it saved one.
function savedAllocation(business) {
  let found = null;
  const walk = (node) => {
    if (Array.isArray(node)) return node.forEach(walk);
    if (!isPlainObject(node)) return;
    if (node.id === MENU_ID && Array.isArray(node.allocation)) found = node.allocation.map(String);
    Object.values(node).forEach(walk);
  };
  walk(business && business.businessDashboardAccess);
  return found;
}

function mayManageTables(user, business) {
  const role = text(user.role).toUpperCase();
  if (role === 'SYSTEM_ADMIN' || role === 'SUPER_ADMIN') return true;
  const roles = (savedAllocation(business) || builtInAllocation()).map((r) => text(r).toUpperCase());
  return roles.includes('ALL_ROLES') || roles.includes(role);
}

const isOccupied = (t) => text(t.status).toUpperCase() === 'OCCUPIED';
const inGroup = (t) => text(t.mergedGroupId) !== '';

function notFound() {
  return new HttpError(404, 'RESTAURANT_TABLE_NOT_FOUND', 'Table not found.');
}

function whole(value, min, max) {
  return Number.isSafeInteger(value) && value >= min && value <= max;
}

function addTableRoutes(router, { store, authenticate, requireMember }) {
  const tables = () => store.state.restaurantTables || (store.state.restaurantTables = []);
  const tokens = () => store.state.tableQrTokens || (store.state.tableQrTokens = []);

  // The caller may manage the tables of `businessId`; the business is returned.
  function manager(req, businessId) {
    const user = authenticate(req);
    const id = text(businessId);
    if (!id) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, id);
    if (!mayManageTables(user, business)) throw new HttpError(403, 'FORBIDDEN', 'Operation not allowed');
    return { user, business };
  }

  // A table the caller may read: one of a business they belong to.
  function readable(req, id) {
    const user = authenticate(req);
    const table = tables().find((t) => t.id === text(id));
    if (!table || !store.belongsTo(user, table.businessId)) throw notFound();
    return table;
  }

  // A table the caller may change; another business's table is not found.
  function changeable(req, id) {
    const user = authenticate(req);
    const table = tables().find((t) => t.id === text(id));
    if (!table || !store.belongsTo(user, table.businessId)) throw notFound();
    const { business } = manager(req, table.businessId);
    return { user, business, table };
  }

  function ofBusiness(businessId, id) {
    const table = tables().find((t) => t.id === text(id) && t.businessId === businessId);
    if (!table) throw notFound();
    return table;
  }

  // The editable fields of a body, checked: the name, seats, type, floor, features, active flag,
  // whether guests may order through the table's link, and the place on the floor. The state, the order binding and the merge fields are never taken.
  function editable(body, current) {
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const errors = {};
    const out = {};
    const name = text(body.tableName);
    if (!name) errors.tableName = 'is required';
    else if (name.length > 50) errors.tableName = 'is longer than 50 characters';
    out.tableName = name;
    const capacity = body.capacity === undefined && current ? current.capacity : body.capacity;
    if (!whole(capacity, 1, MAX_CAPACITY)) errors.capacity = `must be a whole number from 1 to ${MAX_CAPACITY}`;
    out.capacity = capacity;
    const floor = body.floorNumber === undefined ? (current ? current.floorNumber : 1) : body.floorNumber;
    if (!whole(floor, 0, MAX_FLOOR)) errors.floorNumber = `must be a whole number from 0 to ${MAX_FLOOR}`;
    out.floorNumber = floor;
    const type = text(body.tableType).toUpperCase() || (current ? current.tableType : 'INDOOR');
    if (!TABLE_TYPES.has(type)) errors.tableType = 'is not a table type';
    out.tableType = type;
    for (const flag of ['isSmoking', 'isWindowSeat', 'isPrivate', 'isWheelchairAccessible', 'isActive', 'orderingEnabled']) {
      if (body[flag] === undefined) continue;
      if (typeof body[flag] !== 'boolean') errors[flag] = 'must be true or false';
      else out[flag] = body[flag];
    }
    // A table number the form leaves blank keeps the one the table has.
    const number = text(body.tableNumber);
    if (number) out.tableNumber = number;
    Object.assign(out, placeOf(body, errors, ''));
    if (Object.keys(errors).length) throw validationError(errors);
    return out;
  }

  // The coordinates and layout of one body, checked; only what the body names.
  function placeOf(body, errors, prefix) {
    const out = {};
    if (body.coordinates !== undefined && body.coordinates !== null) {
      const c = body.coordinates;
      const x = isPlainObject(c) ? (c.x === undefined ? 0 : c.x) : NaN;
      const y = isPlainObject(c) ? (c.y === undefined ? 0 : c.y) : NaN;
      if (!Number.isFinite(x) || !Number.isFinite(y) || x < 0 || y < 0 || x > MAX_POSITION || y > MAX_POSITION) {
        errors[`${prefix}coordinates`] = `must be x and y from 0 to ${MAX_POSITION}`;
      } else out.coordinates = { x, y };
    }
    if (body.layout !== undefined && body.layout !== null) {
      const l = body.layout;
      const width = isPlainObject(l) ? l.width : NaN;
      const height = isPlainObject(l) ? l.height : NaN;
      const rotation = isPlainObject(l) && l.rotation !== undefined ? l.rotation : 0;
      const shape = isPlainObject(l) ? text(l.shape).toUpperCase() || 'RECT' : '';
      const size = (v) => Number.isFinite(v) && v > 0 && v <= MAX_SIZE;
      if (!size(width) || !size(height) || !Number.isFinite(rotation) || !SHAPES.has(shape)) {
        errors[`${prefix}layout`] = `must have a width and height above 0 and up to ${MAX_SIZE} and a shape RECT or ROUND`;
      } else out.layout = { width, height, rotation, shape };
    }
    return out;
  }

  // One name per floor of a business, whatever its case and surrounding blanks.
  function refuseNameTaken(businessId, floor, name, exceptId) {
    const wanted = name.toLowerCase();
    const clash = tables().find((t) => t.businessId === businessId && t.id !== exceptId && t.floorNumber === floor
      && text(t.tableName).toLowerCase() === wanted);
    if (clash) {
      throw new HttpError(409, 'RESTAURANT_TABLE_NAME_TAKEN', `A table with this name already exists on floor #${floor}`, { tableName: 'taken' });
    }
  }

  function nextTableId() {
    return `tbl-${crypto.randomUUID().slice(0, 8)}`;
  }

  router.add('GET', 'restaurant-tables/:id', async ({ req, params }) => ({ data: readable(req, params.id) }));

  router.add('POST', 'restaurant-tables', async ({ req, body }) => {
    const { business } = manager(req, isPlainObject(body) ? body.businessId : '');
    const fields = editable(body, null);
    refuseNameTaken(business.id, fields.floorNumber, fields.tableName, '');
    const now = new Date(store.now()).toISOString();
    const table = {
      id: nextTableId(), businessId: business.id, tableNumber: '', isSmoking: false, isWindowSeat: false, isPrivate: false,
      isWheelchairAccessible: false, isActive: true, orderingEnabled: true, ...fields,
      // A new table is free; its state moves with the sales seated at it.
      status: 'AVAILABLE', currentPosOrderId: null, guestCount: 0, occupiedAt: null,
      layout: fields.layout || { width: 120, height: 120, rotation: 0, shape: 'RECT' },
      mergedGroupId: '', isMergePrimary: false, mergedMemberIds: [], createdDate: now, updatedDate: now,
    };
    store.commit(() => {
      tables().push(table);
      return () => tables().pop();
    });
    return { data: table };
  });

  router.add('PUT', 'restaurant-tables/:id', async ({ req, params, body }) => {
    const { table } = changeable(req, params.id);
    if (isPlainObject(body) && text(body.businessId) && text(body.businessId) !== table.businessId) throw notFound();
    const fields = editable(body, table);
    refuseNameTaken(table.businessId, fields.floorNumber, fields.tableName, table.id);
    if (inGroup(table) && fields.floorNumber !== table.floorNumber) {
      throw new HttpError(409, 'RESTAURANT_TABLE_ALREADY_MERGED', 'Split the merged tables before moving one to another floor.');
    }
    const next = { ...table, ...fields, updatedDate: new Date(store.now()).toISOString() };
    return { data: store.replaceRecord('restaurantTables', table, next) };
  });

  router.add('DELETE', 'restaurant-tables/:id', async ({ req, params }) => {
    const { table } = changeable(req, params.id);
    if (isOccupied(table) || text(table.currentPosOrderId)) {
      throw new HttpError(409, 'RESTAURANT_TABLE_OCCUPIED', 'This table has an open order and cannot be deleted.');
    }
    if (inGroup(table)) throw new HttpError(409, 'RESTAURANT_TABLE_ALREADY_MERGED', 'Split the merged tables before deleting one.');
    store.commit(() => {
      const list = tables();
      const index = list.indexOf(table);
      list.splice(index, 1);
      return () => list.splice(index, 0, table);
    });
    return { data: true };
  });

  router.add('PUT', 'restaurant-tables/layout/bulk', async ({ req, body }) => {
    const { business } = manager(req, isPlainObject(body) ? body.businessId : '');
    const floor = body.floorNumber;
    if (!whole(floor, 0, MAX_FLOOR)) throw validationError({ floorNumber: `must be a whole number from 0 to ${MAX_FLOOR}` });
    if (!Array.isArray(body.tables) || body.tables.length === 0 || body.tables.length > 500) {
      throw validationError({ tables: 'must list from 1 to 500 tables' });
    }
    const errors = {};
    const changes = body.tables.map((entry, i) => {
      if (!isPlainObject(entry)) {
        errors[`tables[${i}]`] = 'must be an object';
        return null;
      }
      const table = ofBusiness(business.id, entry.id);
      if (table.floorNumber !== floor) errors[`tables[${i}].id`] = `is not on floor ${floor}`;
      return { table, place: placeOf(entry, errors, `tables[${i}].`) };
    });
    if (Object.keys(errors).length) throw validationError(errors);
    const now = new Date(store.now()).toISOString();
    for (const { table, place } of changes) {
      const current = tables().find((t) => t.id === table.id);
      store.replaceRecord('restaurantTables', current, { ...current, ...place, updatedDate: now });
    }
    return { data: { floorNumber: floor, updated: changes.length } };
  });

  router.add('POST', 'restaurant-tables/merge', async ({ req, body }) => {
    const { business } = manager(req, isPlainObject(body) ? body.businessId : '');
    const ids = Array.isArray(body.tableIds) ? body.tableIds.map(text).filter(Boolean) : [];
    if (new Set(ids).size !== ids.length) {
      throw new HttpError(422, 'RESTAURANT_TABLE_MERGE_BLOCKED', 'A table cannot be merged with itself.');
    }
    if (ids.length < 2 || ids.length > 20) throw new HttpError(422, 'RESTAURANT_TABLE_MERGE_BLOCKED', 'Select 2 to 20 tables to merge.');
    const chosen = ids.map((id) => {
      const table = tables().find((t) => t.id === id && t.businessId === business.id);
      if (!table) throw new HttpError(404, 'RESTAURANT_TABLE_MERGE_NOT_FOUND', 'A table to merge was not found.');
      return table;
    });
    for (const t of chosen) {
      if (t.isActive === false) throw new HttpError(409, 'RESTAURANT_TABLE_INACTIVE', `${t.tableName} is inactive.`);
      if (inGroup(t)) throw new HttpError(409, 'RESTAURANT_TABLE_ALREADY_MERGED', `${t.tableName} is already merged.`);
      if (isOccupied(t) || text(t.currentPosOrderId)) throw new HttpError(409, 'RESTAURANT_TABLE_OCCUPIED', `${t.tableName} is occupied.`);
      const status = text(t.status).toUpperCase();
      if (status === 'RESERVED' || status === 'MAINTENANCE') {
        throw new HttpError(409, 'RESTAURANT_TABLE_MERGE_BLOCKED', `${t.tableName} is ${status.toLowerCase()}.`);
      }
      if (t.floorNumber !== chosen[0].floorNumber) {
        throw new HttpError(409, 'RESTAURANT_TABLE_MERGE_FLOOR_MISMATCH', 'Tables on different floors cannot be merged.');
      }
    }
    const groupId = `mg-${crypto.randomUUID().slice(0, 8)}`;
    const now = new Date(store.now()).toISOString();
    const snapshot = { members: chosen.map((t) => ({ id: t.id, capacity: t.capacity, status: t.status })) };
    const seats = chosen.reduce((s, t) => s + (Number.isSafeInteger(t.capacity) ? t.capacity : 0), 0);
    chosen.forEach((t, i) => {
      const primary = i === 0;
      store.replaceRecord('restaurantTables', t, {
        ...t, mergedGroupId: groupId, isMergePrimary: primary, mergedAt: now, updatedDate: now,
        mergedMemberIds: primary ? ids : [], preMergeSnapshot: primary ? snapshot : null,
        capacity: primary ? seats : t.capacity, status: primary ? t.status : 'MERGED',
      });
    });
    return { data: { mergedGroupId: groupId, primaryTableId: ids[0], tableIds: ids, capacity: seats } };
  });

  router.add('POST', 'restaurant-tables/split', async ({ req, body }) => {
    const { business } = manager(req, isPlainObject(body) ? body.businessId : '');
    const tableId = text(body.tableId);
    const groupId = text(body.mergedGroupId);
    const primary = tables().find((t) => t.businessId === business.id && t.isMergePrimary === true
      && ((tableId && t.id === tableId) || (!tableId && groupId && t.mergedGroupId === groupId)));
    if (!primary || (groupId && primary.mergedGroupId !== groupId)) {
      throw new HttpError(404, 'RESTAURANT_TABLE_NOT_FOUND', 'Merged table group not found.');
    }
    if (isOccupied(primary) || text(primary.currentPosOrderId)) {
      throw new HttpError(409, 'RESTAURANT_TABLE_SPLIT_BLOCKED', 'This merged group cannot be split while occupied.');
    }
    const before = new Map(((primary.preMergeSnapshot || {}).members || []).map((m) => [m.id, m]));
    const now = new Date(store.now()).toISOString();
    const members = tables().filter((t) => t.businessId === business.id && t.mergedGroupId === primary.mergedGroupId);
    for (const t of members) {
      const was = before.get(t.id) || {};
      store.replaceRecord('restaurantTables', t, {
        ...t, mergedGroupId: '', isMergePrimary: false, mergedMemberIds: [], preMergeSnapshot: null, mergedAt: null,
        capacity: Number.isSafeInteger(was.capacity) ? was.capacity : t.capacity,
        status: t.id === primary.id ? primary.status : (text(was.status) || 'AVAILABLE'), updatedDate: now,
      });
    }
    return { data: { tableIds: members.map((t) => t.id) } };
  });

  router.add('POST', 'restaurant-tables/transfer-order', async ({ req, body }) => {
    const { business } = manager(req, isPlainObject(body) ? body.businessId : '');
    const from = ofBusiness(business.id, body.fromTableId);
    const to = ofBusiness(business.id, body.toTableId);
    const orderId = text(body.orderId);
    if (from.id === to.id) throw new HttpError(422, 'RESTAURANT_TABLE_TRANSFER_BLOCKED', 'Choose another table to move the order to.');
    if (!orderId || orderId.startsWith(HOLD_PREFIX)) {
      throw new HttpError(422, 'RESTAURANT_TABLE_TRANSFER_BLOCKED', 'Only a placed order can be moved.');
    }
    if (!isOccupied(from) || text(from.currentPosOrderId) !== orderId) {
      throw new HttpError(409, 'RESTAURANT_TABLE_ORDER_MISMATCH', 'That order is not on this table.');
    }
    if (to.isActive === false) throw new HttpError(409, 'RESTAURANT_TABLE_INACTIVE', `${to.tableName} is inactive.`);
    if (inGroup(to) && to.isMergePrimary !== true) {
      throw new HttpError(409, 'RESTAURANT_TABLE_TRANSFER_BLOCKED', `${to.tableName} is part of a merged group.`);
    }
    if (isOccupied(to) || text(to.currentPosOrderId)) throw new HttpError(409, 'RESTAURANT_TABLE_OCCUPIED', `${to.tableName} is occupied.`);
    if (text(to.status).toUpperCase() === 'MAINTENANCE') {
      throw new HttpError(409, 'RESTAURANT_TABLE_TRANSFER_BLOCKED', `${to.tableName} is under maintenance.`);
    }
    const order = (store.state.posOrders || []).find((o) => o.id === orderId && o.businessId === business.id);
    if (!order) throw new HttpError(409, 'RESTAURANT_TABLE_ORDER_MISMATCH', 'That order is not on this table.');
    const guests = body.guestCount === undefined ? from.guestCount : body.guestCount;
    const limit = Number.isSafeInteger(to.capacity) && to.capacity >= 1 ? to.capacity : MAX_CAPACITY;
    if (!whole(guests, 0, limit)) throw validationError({ guestCount: `must be 0 to ${limit}` });
    const now = new Date(store.now()).toISOString();
    const members = to.isMergePrimary === true && Array.isArray(to.mergedMemberIds) && to.mergedMemberIds.length
      ? to.mergedMemberIds : [to.id];
    store.replaceRecord('posOrders', order, {
      ...order, restaurantTableId: to.id, restaurantTableIds: members, tableGuestCount: guests || order.tableGuestCount,
      tableMoves: [...(order.tableMoves || []), { from: from.id, to: to.id, at: now }],
    });
    store.replaceRecord('restaurantTables', to, {
      ...to, status: 'OCCUPIED', currentPosOrderId: orderId, guestCount: guests || from.guestCount,
      occupiedAt: from.occupiedAt || now, updatedDate: now,
    });
    const source = tables().find((t) => t.id === from.id);
    store.replaceRecord('restaurantTables', source, {
      ...source, status: 'AVAILABLE', currentPosOrderId: null, guestCount: 0, occupiedAt: null, updatedDate: now,
    });
    return { data: { orderId, fromTableId: from.id, toTableId: to.id } };
  });

  router.add('POST', 'pos/orders/split-progress', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = isPlainObject(body) ? text(body.businessId) : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const ids = Array.isArray(body.orderIds) ? body.orderIds.map(text).filter(Boolean).slice(0, 500) : [];
    const progress = {};
    for (const id of ids) {
      const order = (store.state.posOrders || []).find((o) => o.id === id && o.businessId === businessId);
      const parts = order && Array.isArray(order.splits) ? order.splits : [];
      if (!order || !parts.length || text(order.splitMode) === '' || text(order.splitMode) === 'none') continue;
      progress[id] = `${parts.filter((p) => p.status === 'paid').length}/${parts.length} paid`;
    }
    return { data: { progress } };
  });

  // ---- a table's QR link ----

  function publicToken(token) {
    const table = tables().find((t) => t.id === token.restaurantTableId) || {};
    return {
      id: token.id, businessId: token.businessId, restaurantTableId: token.restaurantTableId, publicSlug: token.publicSlug,
      qrUrl: `${TABLE_LINK_ORIGIN}/t/${encodeURIComponent(token.publicSlug)}`, tableName: table.tableName || '',
      tableNumber: table.tableNumber || '', paymentMode: 'pay_at_counter', isActive: token.isActive !== false,
    };
  }

  const activeTokenOf = (tableId) => tokens().find((t) => t.restaurantTableId === tableId && t.isActive !== false);

  function issueToken(table) {
    const token = {
      id: `tqr-${crypto.randomUUID().slice(0, 8)}`, businessId: table.businessId, restaurantTableId: table.id,
      // Unguessable: a link is the only thing that lets a guest order at the table.
      publicSlug: crypto.randomBytes(12).toString('base64url'), isActive: true,
      createdDate: new Date(store.now()).toISOString(),
    };
    store.commit(() => {
      tokens().push(token);
      return () => tokens().pop();
    });
    return token;
  }

  router.add('GET', 'table-qr/tokens/table/:id', async ({ req, params }) => {
    const { table } = changeable(req, params.id);
    const token = activeTokenOf(table.id);
    return { data: token ? publicToken(token) : null };
  });

  router.add('POST', 'table-qr/tokens/generate', async ({ req, body }) => {
    const { business } = manager(req, isPlainObject(body) ? body.businessId : '');
    const table = ofBusiness(business.id, body.restaurantTableId);
    if (inGroup(table) && table.isMergePrimary !== true) {
      throw new HttpError(409, 'RESTAURANT_TABLE_ALREADY_MERGED', 'Guests order at the merged group through its first table.');
    }
    // A table has one link at a time: asking again gives the one it has.
    return { data: publicToken(activeTokenOf(table.id) || issueToken(table)) };
  });

  router.add('POST', 'table-qr/tokens/table/:id/regenerate', async ({ req, params }) => {
    const { table } = changeable(req, params.id);
    const old = activeTokenOf(table.id);
    if (old) store.replaceRecord('tableQrTokens', old, { ...old, isActive: false });
    return { data: publicToken(issueToken(table)) };
  });
}

module.exports = { addTableRoutes, mayManageTables, TABLE_LINK_ORIGIN };
