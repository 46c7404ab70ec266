'use strict';
// A business's customers as the till adds them, and who may keep addresses for them. A customer
// belongs to one business; a phone number names one customer of a business, so a second customer
// with a phone already on the books is refused rather than doubling the record. Only members of
// the business whose role is given the customer tasks may read or add its customers.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { allCustomersOf } = require('./customers');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const MAX_TEXT = 200;
// Digits only, with the country code kept as given: "+92 300-1234567" and "+923001234567" are one phone.
const phoneKey = (v) => text(v).replace(/[^\d]/g, '');

function customersOf(store) {
  return store.state.customers || (store.state.customers = []);
}

// The stored customer of `id` in a business the caller belongs to, or null.
function customerForMember(store, user, id) {
  const customer = customersOf(store).find((c) => c.id === id);
  if (!customer || !store.belongsTo(user, customer.businessId)) return null;
  return customer;
}

function addPosCustomerRoutes(router, { store, authenticate, requireMember, requireTask }) {
  router.add('POST', 'customers', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    const business = requireMember(user, businessId);
    requireTask(user, business, 'CUSTOMERS_CREATE');
    const errors = {};
    const fields = {};
    for (const key of ['name', 'phoneNo', 'email', 'address', 'imageUrl']) {
      if (body[key] === undefined || body[key] === null) continue;
      if (typeof body[key] !== 'string') errors[key] = 'must be text';
      else if (body[key].length > MAX_TEXT) errors[key] = `must be at most ${MAX_TEXT} characters`;
      else fields[key] = body[key].trim();
    }
    // A walk-in (counter) customer is for sales without a number: its phone is optional.
    const walkIn = body.walkInCounterCustomer === true;
    const defaultWalkIn = walkIn && body.defaultWalkInCounterCustomer === true;
    if (!fields.name) errors.name = 'is required';
    const phone = phoneKey(fields.phoneNo);
    if (!phone && !walkIn) errors.phoneNo = 'is required';
    else if (phone && (phone.length < 7 || phone.length > 15)) errors.phoneNo = 'must have 7 to 15 digits';
    if (Object.keys(errors).length) throw validationError(errors);
    const taken = phone && customersOf(store).find((c) => c.businessId === businessId && phoneKey(c.phoneNo) === phone);
    if (taken) throw new HttpError(409, 'CUSTOMER_PHONE_TAKEN', 'A customer with this phone number already exists.', { customerId: taken.id });
    if (body.defaultWalkInCounterCustomer === true && !walkIn) {
      throw new HttpError(422, 'CUSTOMER_DEFAULT_WALKIN_REQUIRES_WALKIN_FLAG', 'Only a walk-in customer can be the default walk-in customer.');
    }
    if (defaultWalkIn && allCustomersOf(store, businessId).some((c) => c.defaultWalkInCounterCustomer)) {
      throw new HttpError(409, 'CUSTOMER_DEFAULT_WALKIN_DUPLICATE', 'This business already has a default walk-in customer.');
    }
    const created = {
      email: '', address: '', imageUrl: '', ...fields,
      id: `cust-${crypto.randomUUID()}`,
      businessId,
      status: 'active',
      walkInCounterCustomer: walkIn,
      defaultWalkInCounterCustomer: defaultWalkIn,
      createdDate: new Date(store.now()).toISOString(),
      createdBy: user.id,
    };
    store.commit(() => {
      customersOf(store).push(created);
      return () => customersOf(store).splice(customersOf(store).indexOf(created), 1);
    });
    return { data: { ...created } };
  });

  router.add('GET', 'customers/:id', async ({ req, params }) => {
    const user = authenticate(req);
    // The counter's walk-in customer is read like any other, stored or not.
    const walkIn = /^walk-in-/.test(params.id) ? allCustomersOf(store, params.id.slice('walk-in-'.length)).find((c) => c.id === params.id) : null;
    const customer = customerForMember(store, user, params.id) || (walkIn && store.belongsTo(user, walkIn.businessId) ? walkIn : null);
    if (!customer) throw new HttpError(404, 'CUSTOMER_NOT_FOUND', 'Customer not found.');
    requireTask(user, store.businessById(customer.businessId), 'CUSTOMERS_VIEW');
    return { data: { ...customer } };
  });
}

module.exports = { addPosCustomerRoutes, customerForMember, phoneKey };
