'use strict';
// Suppliers ("vendors") of a business: read by its members, written by the roles its access
// template gives the supplier tasks. The back end owns the id and the business; a supplier of
// another business is neither read nor changed.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const FIELDS = ['name', 'contactPersonName', 'phoneNo', 'email', 'address', 'notes', 'imageUrl'];
const STATUSES = new Set(['active', 'inactive']);
const LIMITS = { name: 120, contactPersonName: 120, phoneNo: 30, email: 160, address: 300, notes: 1000, imageUrl: 2048 };

// The fields a write may set, each text trimmed and bounded; a phone of digits with an optional "+".
function vendorFields(body, { create }) {
  if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
  const errors = {};
  const out = {};
  for (const key of FIELDS) {
    if (body[key] === undefined) continue;
    if (typeof body[key] !== 'string') errors[key] = 'must be text';
    else if (body[key].trim().length > LIMITS[key]) errors[key] = `must be at most ${LIMITS[key]} characters`;
    else out[key] = body[key].trim();
  }
  if ((create || out.name !== undefined) && !out.name) errors.name = 'is required';
  if ((create || out.contactPersonName !== undefined) && !out.contactPersonName) errors.contactPersonName = 'is required';
  if ((create || out.phoneNo !== undefined) && !/^\+?[0-9][0-9 -]{5,}$/.test(out.phoneNo || '')) errors.phoneNo = 'must be a phone number';
  if (out.imageUrl && !/^https:\/\//i.test(out.imageUrl)) errors.imageUrl = 'must be an https address';
  if (body.status !== undefined) {
    if (!STATUSES.has(text(body.status))) errors.status = 'must be active or inactive';
    else out.status = text(body.status);
  }
  if (Object.keys(errors).length) throw validationError(errors);
  return out;
}

function addVendorRoutes(router, { store, authenticate, requireMember, requireTask }) {
  const list = () => {
    if (!store.state.vendors) store.state.vendors = [];
    return store.state.vendors;
  };
  const own = (user, id, task) => {
    const vendor = list().find((v) => v.id === id);
    if (!vendor || !store.belongsTo(user, vendor.businessId)) throw new HttpError(404, 'VENDOR_NOT_FOUND', 'Supplier not found.');
    requireTask(user, requireMember(user, vendor.businessId), task);
    return vendor;
  };
  const replace = (id, next) => store.commit(() => {
    const at = list().findIndex((v) => v.id === id);
    const before = list()[at];
    if (next) list()[at] = next;
    else list().splice(at, 1);
    return () => { if (next) list()[at] = before; else list().splice(at, 0, before); };
  });

  router.add('GET', 'vendors/:id', async ({ req, params }) => {
    const user = authenticate(req);
    return { data: own(user, params.id, 'VENDORS_VIEW') };
  });

  router.add('POST', 'vendors', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = isPlainObject(body) ? text(body.businessId) : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireTask(user, requireMember(user, businessId), 'VENDORS_CREATE');
    const vendor = { status: 'active', ...vendorFields(body, { create: true }), id: `ven-${crypto.randomUUID()}`, businessId, createdDate: new Date(store.now()).toISOString() };
    store.commit(() => {
      list().push(vendor);
      return () => list().splice(list().indexOf(vendor), 1);
    });
    return { data: vendor };
  });

  router.add('PUT', 'vendors/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const vendor = own(user, params.id, 'VENDORS_UPDATE');
    if (isPlainObject(body) && body.businessId !== undefined && text(body.businessId) !== vendor.businessId) {
      throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', 'The supplier belongs to another business.');
    }
    const next = { ...vendor, ...vendorFields(body, { create: false }), id: vendor.id, businessId: vendor.businessId };
    replace(vendor.id, next);
    return { data: next };
  });

  router.add('DELETE', 'vendors/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const vendor = own(user, params.id, 'VENDORS_DELETE');
    replace(vendor.id, null);
    return { data: { deleted: true } };
  });
}

module.exports = { addVendorRoutes, vendorFields };
