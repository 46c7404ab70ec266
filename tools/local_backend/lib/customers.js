'use strict';
// A business's customers as the till looks them up. Every business has its counter's walk-in
// customer, so a sale at the counter always has someone to be sold to; only members of the
// business see its customers.

const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');

const MAX_PHONES_A_SEARCH = 100;

const FLAGS = ['walkInCounterCustomer', 'defaultWalkInCounterCustomer'];

function walkInOf(businessId) {
  return {
    id: `walk-in-${businessId}`,
    businessId,
    name: 'Walk-in Customer',
    phoneNo: '',
    email: '',
    address: '',
    imageUrl: '',
    status: 'active',
    walkInCounterCustomer: true,
    defaultWalkInCounterCustomer: true,
    createdDate: '2026-01-01T00:00:00.000Z',
  };
}

// The business's customers: the walk-in customer (its stored record once it has been edited) and
// the rest.
function allCustomersOf(store, businessId) {
  const stored = (store.state.customers || []).filter((c) => c.businessId === businessId);
  const walkIn = stored.some((c) => c.id === `walk-in-${businessId}`) ? [] : [walkInOf(businessId)];
  return [...walkIn, ...stored];
}

function addCustomerRoutes(router, { store, authenticate, requireMember }) {
  router.add('GET', 'customers', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const search = (query.get('search') || '').trim().toLowerCase();
    const wanted = FLAGS.filter((flag) => query.get(flag) === 'true');
    const found = allCustomersOf(store, businessId)
      .filter((c) => wanted.every((flag) => c[flag] === true))
      .filter((c) => !search || `${c.name} ${c.phoneNo || ''}`.toLowerCase().includes(search))
      .sort((a, b) => a.name.localeCompare(b.name));
    return paginate(found, query);
  });

  // The customers whose phone is one of the numbers asked for, as stored (an import looks its
  // rows up by phone before it writes them); at most `limit` of them.
  router.add('POST', 'customers/search', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = typeof body.businessId === 'string' ? body.businessId.trim() : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const wanted = isPlainObject(body.filter) && isPlainObject(body.filter.phoneNo) ? body.filter.phoneNo.$in : undefined;
    if (!Array.isArray(wanted) || wanted.some((p) => typeof p !== 'string')) {
      throw validationError({ 'filter.phoneNo.$in': 'must be a list of phone numbers' });
    }
    if (wanted.length > MAX_PHONES_A_SEARCH) throw validationError({ 'filter.phoneNo.$in': `must hold at most ${MAX_PHONES_A_SEARCH} numbers` });
    const limit = body.limit === undefined ? wanted.length : body.limit;
    if (!Number.isInteger(limit) || limit < 0) throw validationError({ limit: 'must be a whole number' });
    const phones = new Set(wanted.map((p) => p.trim()));
    const found = allCustomersOf(store, businessId).filter((c) => c.phoneNo && phones.has(c.phoneNo.trim()));
    return { data: found.slice(0, limit).map((c) => ({ ...c })) };
  });
}

module.exports = { addCustomerRoutes, allCustomersOf, walkInOf };
