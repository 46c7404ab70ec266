'use strict';
// A customer's saved delivery addresses: the caller's own list, and the reading, update and
// deletion of one of them. The routes' owner also answers whether a user may choose an address.
// The owner is the address as stored, never a field of the body: a customer can neither read
// nor change another person's address, nor move an address to someone else. The staff of a
// business also keep the addresses of the business's own customers (the till's delivery
// address), as `mayKeepFor` allows; a business's own addresses (the business as the default
// profile) are kept by its owner and administrators; nobody else's.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');

const FIELDS = ['fullName', 'contactNo', 'country', 'province', 'city', 'area', 'street', 'floor', 'address', 'latitude',
  'longitude', 'deliveryInstruction', 'label'];
const MAX_TEXT = 500;
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function addShippingAddressRoutes(router, { store, authenticate, mayKeepFor = () => false }) {
  const addresses = () => store.state.shippingAddresses || (store.state.shippingAddresses = []);
  const keepsForBusiness = (user, owner) =>
    Boolean(store.businessById(owner)) && store.belongsTo(user, owner) && ['SUPER_ADMIN', 'ADMIN'].includes(user.role);
  const allowed = (user, owner) => owner === user.id || keepsForBusiness(user, owner) || mayKeepFor(user, owner);

  router.add('GET', 'shipping-addresses', async ({ req, query }) => {
    const user = authenticate(req);
    const owner = text(query.get('linkedWithId') || '');
    if (!owner) throw validationError({ linkedWithId: 'is required' });
    if (!allowed(user, owner)) throw new HttpError(403, 'FORBIDDEN', 'You may only see your own addresses.');
    const page = paginate(addresses().filter((a) => a.linkedWithId === owner), query);
    return { data: { ShippingAddresses: page.data }, meta: page.meta };
  });

  // A new address of the caller: the owner is the caller, the id is the server's own.
  router.add('POST', 'shipping-addresses', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const owner = body.linkedWithId === undefined ? user.id : text(body.linkedWithId);
    if (!allowed(user, owner)) {
      throw new HttpError(403, 'FORBIDDEN', 'An address can only be added for yourself.');
    }
    const errors = {};
    const fields = {};
    for (const key of FIELDS) {
      if (body[key] === undefined) continue;
      if (typeof body[key] !== 'string') errors[key] = 'must be text';
      else if (body[key].length > MAX_TEXT) errors[key] = `must be at most ${MAX_TEXT} characters`;
      else fields[key] = body[key].trim();
    }
    if (!fields.address) errors.address = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const created = {
      ...fields,
      id: `addr-${crypto.randomUUID()}`,
      linkedWithId: owner,
      createdDate: new Date(store.now()).toISOString(),
    };
    store.commit(() => {
      addresses().push(created);
      return () => addresses().splice(addresses().indexOf(created), 1);
    });
    return { data: { ...created } };
  });

  // Someone else's address reads as missing: its existence is not told.
  const ownedBy = (user, id) => {
    const stored = addresses().find((a) => a.id === id);
    if (!stored || !allowed(user, stored.linkedWithId)) throw new HttpError(404, 'NOT_FOUND', 'This address was not found.');
    return stored;
  };

  router.add('GET', 'shipping-addresses/:id', async ({ req, params }) => {
    const user = authenticate(req);
    return { data: { ...ownedBy(user, params.id) } };
  });

  router.add('DELETE', 'shipping-addresses/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const stored = ownedBy(user, params.id);
    store.commit(() => {
      const at = addresses().indexOf(stored);
      addresses().splice(at, 1);
      return () => addresses().splice(at, 0, stored);
    });
    return { data: { id: stored.id, deleted: true } };
  });

  router.add('PUT', 'shipping-addresses/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const stored = addresses().find((a) => a.id === params.id);
    if (!stored || !allowed(user, stored.linkedWithId)) throw new HttpError(404, 'NOT_FOUND', 'This address was not found.');
    if (body.linkedWithId !== undefined && text(body.linkedWithId) !== stored.linkedWithId) {
      throw new HttpError(403, 'FORBIDDEN', 'An address cannot be moved to someone else.');
    }
    // The app leaves a blank text out of an update instead of sending it empty, so an optional
    // text the body does not carry is cleared; the address line, which an address must have,
    // stays as stored when it is not sent.
    const errors = {};
    const changes = {};
    for (const key of FIELDS) {
      if (body[key] === undefined) {
        if (key !== 'address') changes[key] = '';
        continue;
      }
      if (typeof body[key] !== 'string') errors[key] = 'must be text';
      else if (body[key].length > MAX_TEXT) errors[key] = `must be at most ${MAX_TEXT} characters`;
      else changes[key] = body[key].trim();
    }
    if (Object.keys(errors).length) throw validationError(errors);
    let updated;
    store.commit(() => {
      const before = { ...stored };
      Object.assign(stored, changes, { updatedDate: new Date(store.now()).toISOString() });
      updated = { ...stored };
      return () => Object.assign(stored, before);
    });
    return { data: updated };
  });

  // Whether `id` names an address the user may choose for a delivery (their own, or one they
  // keep for a business or its customer): what their last chosen address may point to.
  return { mayChoose: (user, id) => addresses().some((a) => a.id === id && allowed(user, a.linkedWithId)) };
}

module.exports = { addShippingAddressRoutes };
