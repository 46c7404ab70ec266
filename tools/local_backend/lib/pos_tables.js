'use strict';
// The dining tables of a business as the till picks them, and the binding of a dine-in sale to
// its table. Only members of the business read its tables. A sale takes a table of its own
// business that is active, not a secondary table of a merged group, and not occupied by another
// order; the table is then bound to that sale, with its guests, until the sale is closed.

const { HttpError, paginate } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function tablesOf(store, businessId) {
  return (store.state.restaurantTables || []).filter((t) => t.businessId === businessId);
}

function isOccupied(table) {
  return text(table.status).toUpperCase() === 'OCCUPIED';
}

function addPosTableRoutes(router, { store, authenticate, requireMember }) {
  router.add('GET', 'restaurant-tables', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const search = text(query.get('search') || '').toLowerCase();
    const active = query.get('isActive');
    const found = tablesOf(store, businessId)
      .filter((t) => active === null || String(t.isActive !== false) === active)
      .filter((t) => !search || `${t.tableName || ''} ${t.tableNumber ?? ''}`.toLowerCase().includes(search))
      .sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
    const page = paginate(found, query);
    return { data: { restaurantTables: page.data }, meta: page.meta };
  });
}

// The table a dine-in sale names, checked before the sale is stored: { table, guests } or null
// when the sale names none. Throws for a table the sale may not take.
function tableForSale(store, businessId, body) {
  const id = text(body.restaurantTableId);
  if (!id) return null;
  const table = tablesOf(store, businessId).find((t) => t.id === id);
  if (!table) throw new HttpError(422, 'VALIDATION_ERROR', 'The table is not one of this business.', { restaurantTableId: 'unknown' });
  if (table.isActive === false || (text(table.mergedGroupId) && table.isMergePrimary !== true)) {
    throw new HttpError(409, 'TABLE_NOT_SELECTABLE', 'This table cannot be picked.');
  }
  // A table bound to a held sale names no placed sale: the sale placed there is that hold taken up
  // at last (the till offers a held table to its own hold only), and the table passes to it.
  const heldOnly = text(table.currentPosOrderId).startsWith('hold:');
  if (isOccupied(table) && !heldOnly) {
    throw new HttpError(409, 'TABLE_IN_USE', 'This table is already in use');
  }
  const guests = body.tableGuestCount === undefined ? 0 : body.tableGuestCount;
  const limit = Number.isSafeInteger(table.capacity) && table.capacity >= 1 ? table.capacity : 500;
  if (!Number.isSafeInteger(guests) || guests < 1 || guests > limit) {
    throw new HttpError(422, 'VALIDATION_ERROR', `Enter 1 – ${limit} guests for this table.`, { tableGuestCount: `must be 1 to ${limit}` });
  }
  return { table, guests };
}

// Binds the checked table to the stored sale.
function bindTable(store, picked, orderId) {
  const bound = { ...picked.table, status: 'OCCUPIED', currentPosOrderId: orderId, guestCount: picked.guests,
    occupiedAt: new Date(store.now()).toISOString() };
  store.replaceRecord('restaurantTables', picked.table, bound);
}

module.exports = { addPosTableRoutes, tableForSale, bindTable };
