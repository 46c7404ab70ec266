'use strict';
// A business's customers as the till looks them up. Every business has its counter's walk-in
// customer, so a sale at the counter always has someone to be sold to; only members of the
// business see its customers.

const { HttpError, paginate } = require('./http_util');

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
}

module.exports = { addCustomerRoutes, allCustomersOf, walkInOf };
