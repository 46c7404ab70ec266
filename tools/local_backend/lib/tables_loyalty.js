'use strict';
// Table release for held orders, and the loyalty reads of the point of sale.
//
// A held order's table is bound to "hold:" + the hold id. Only a member of the table's business
// whose role may sell can release it, and only by naming the binding that holds it: a stale
// client can never free a table another order sat down at since, and a placed order's table is
// freed when that order closes, not by this call.
//
// Loyalty settings, wallets and the combined context are read only by members of the business,
// and a wallet only for a customer of that business.

const { HttpError, isPlainObject } = require('./http_util');
const { SELLING_ROLES } = require('./pos_orders');
const DEMO_LOYALTY = require('../fixtures/demo_loyalty.json');
const { settingsForNewBusiness } = require('./loyalty_global');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const HOLD_PREFIX = 'hold:';

function addTableLoyaltyRoutes(router, { store, authenticate, requireMember }) {
  const loyalty = () => store.state.loyalty || DEMO_LOYALTY;

  function settingsOf(businessId) {
    return structuredClone(loyalty().settings.find((s) => s.businessId === businessId) || settingsForNewBusiness(store, businessId));
  }

  function walletOf(businessId, customerId) {
    // A customer added at the till holds points as well as the programme's own customers.
    const customer = loyalty().customers.find((c) => c.id === customerId && c.businessId === businessId)
      || (store.state.customers || []).find((c) => c.id === customerId && c.businessId === businessId);
    if (!customer) throw new HttpError(404, 'CUSTOMER_NOT_FOUND', 'Customer not found.');
    const wallet = loyalty().wallets.find((w) => w.businessId === businessId && w.customerId === customerId);
    return { businessId, customerId, available: 0, lifetimeEarned: 0, lifetimeRedeemed: 0, ...(wallet || {}) };
  }

  // The business and customer of a wallet read, checked before anything is looked up.
  function walletQuery(req, query) {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    const customerId = text(query.get('customerId'));
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    if (!customerId) throw new HttpError(400, 'VALIDATION_ERROR', 'Customer information is incomplete.');
    return { businessId, customerId };
  }

  router.add('GET', 'loyalty/settings/business/:id', async ({ req, params }) => {
    const user = authenticate(req);
    requireMember(user, params.id);
    return { data: settingsOf(params.id) };
  });

  router.add('GET', 'loyalty/wallet', async ({ req, query }) => {
    const { businessId, customerId } = walletQuery(req, query);
    return { data: walletOf(businessId, customerId) };
  });

  router.add('GET', 'loyalty/context', async ({ req, query }) => {
    const { businessId, customerId } = walletQuery(req, query);
    return { data: { settings: settingsOf(businessId), wallet: walletOf(businessId, customerId) } };
  });

  router.add('POST', 'restaurant-tables/:id/release', async ({ req, params, body }) => {
    const user = authenticate(req);
    const table = (store.state.restaurantTables || []).find((t) => t.id === params.id);
    if (!table) throw new HttpError(404, 'NOT_FOUND', 'Table not found.');
    requireMember(user, table.businessId);
    if (!SELLING_ROLES.has(String(user.role || '').toUpperCase())) {
      throw new HttpError(403, 'FORBIDDEN', 'Your role may not release tables.');
    }
    const binding = isPlainObject(body) ? text(body.orderId) : '';
    const occupied = text(table.status).toUpperCase() === 'OCCUPIED';
    if (!occupied) return { data: table }; // already free: releasing again changes nothing
    if (!binding.startsWith(HOLD_PREFIX) || binding.length === HOLD_PREFIX.length) {
      throw new HttpError(409, 'TABLE_RELEASE_REFUSED', "Only a held order's table can be released here.");
    }
    if (text(table.currentPosOrderId) !== binding) {
      throw new HttpError(409, 'TABLE_HELD_BY_ANOTHER_ORDER', 'The table is held by another order.');
    }
    const freed = { ...table, status: 'AVAILABLE', currentPosOrderId: null, guestCount: 0, occupiedAt: null };
    return { data: store.replaceRecord('restaurantTables', table, freed) };
  });
}

module.exports = { addTableLoyaltyRoutes };
