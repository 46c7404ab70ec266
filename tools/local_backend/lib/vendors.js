'use strict';
// Suppliers ("vendors") of a business: read by its members, written by the roles its access
// template gives the supplier tasks. The back end owns the id and the business; a supplier of
// another business is neither read nor changed.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { wallClock, dayText } = require('./wall_clock');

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

  addVendorAccountRoutes(router, { store, authenticate, own });
}

// A supplier's account: what was bought from it (the stock-ins naming it, rolled up per day) and
// what was paid to it. The ledger keeps hundredths; the supplier's account is in whole rupees, as
// the payments are typed, so purchases are rounded to whole rupees here.
const PAYMENT_METHODS = new Set(['CASH', 'CREDIT_CARD', 'BANK_TRANSFER']);
const MAX_PAYMENT = 1e12;
const wholeRupees = (minor) => Math.round((Number.isFinite(minor) ? minor : 0) / 100);

// A value of the query (URLSearchParams) or of a body.
const param = (source, key) => text(typeof source.get === 'function' ? source.get(key) : source[key]);

function periodOf(query) {
  const bound = (key) => {
    const raw = param(query, key);
    if (!raw) return null;
    const at = Date.parse(raw);
    if (Number.isNaN(at)) throw validationError({ [key]: 'must be a date-time' });
    return at;
  };
  return { start: bound('startDate'), end: bound('endDate') };
}

// The calendar day (YYYY-MM-DD) of an instant on the business's own clock: a purchase booked at
// 02:00 in Karachi belongs to that day, not to the UTC day before it. An unknown zone falls back
// to the server's clock, as the opening hours do.
function businessDayOf(iso, timeZone) {
  const at = Date.parse(iso);
  if (Number.isNaN(at)) return '';
  return dayText(wallClock(at, timeZone));
}

function addVendorAccountRoutes(router, { store, authenticate, own }) {
  const zoneOf = (vendor) => text((store.businessById(vendor.businessId) || {}).timezone);
  const payments = () => store.state.vendorPayments || (store.state.vendorPayments = []);
  // The supplier, read for the business the request names: a mismatch is no supplier of it.
  const vendorFor = (req, params, query, task) => {
    const user = authenticate(req);
    const vendor = own(user, params.id, task);
    if (param(query, 'businessId') !== vendor.businessId) throw new HttpError(404, 'VENDOR_NOT_FOUND', 'Supplier not found.');
    return vendor;
  };
  const inPeriod = (iso, { start, end }) => {
    const at = Date.parse(iso);
    return (start === null || at >= start) && (end === null || at <= end);
  };
  const purchaseLines = (vendor, period) => (store.state.inventoryHistory || []).filter((l) => l.businessId === vendor.businessId
    && l.eventType === 'stock_purchase' && l.vendorInfo && l.vendorInfo.id === vendor.id && inPeriod(l.createdDate, period));
  const events = (vendor, period) => {
    const byDay = new Map();
    const zone = zoneOf(vendor);
    for (const l of purchaseLines(vendor, period)) {
      const key = businessDayOf(l.createdDate, zone);
      if (!byDay.has(key)) byDay.set(key, { dateKey: key, purchaseDate: l.createdDate, lines: [] });
      byDay.get(key).lines.push(l);
    }
    return [...byDay.values()].sort((a, b) => (a.dateKey < b.dateKey ? 1 : -1)).map((e) => ({
      dateKey: e.dateKey,
      purchaseDate: e.purchaseDate,
      itemCount: e.lines.length,
      totalQuantity: e.lines.reduce((n, l) => n + l.quantity, 0),
      totalAmountMinor: e.lines.reduce((n, l) => n + wholeRupees(l.lineTotalCostMinor), 0),
      productPreview: [...new Set(e.lines.map((l) => l.productName))].slice(0, 3),
      lines: e.lines,
    }));
  };
  const paidTo = (vendor) => payments().filter((p) => p.vendorId === vendor.id && p.businessId === vendor.businessId);

  router.add('GET', 'vendors/:id/detail', async ({ req, params, query }) => {
    const vendor = vendorFor(req, params, query, 'VENDORS_VIEW');
    const period = periodOf(query);
    const lines = purchaseLines(vendor, period);
    const all = events(vendor, { start: null, end: null });
    const totalPurchaseValueMinor = lines.reduce((n, l) => n + wholeRupees(l.lineTotalCostMinor), 0);
    // What is owed counts every purchase and payment, whatever range is being looked at.
    const owed = all.reduce((n, e) => n + e.totalAmountMinor, 0);
    const paid = paidTo(vendor).reduce((n, p) => n + p.amountMinor, 0);
    const trend = new Map();
    const top = new Map();
    const zone = zoneOf(vendor);
    for (const l of lines) {
      const month = businessDayOf(l.createdDate, zone).slice(0, 7);
      trend.set(month, (trend.get(month) || 0) + wholeRupees(l.lineTotalCostMinor));
      const t = top.get(l.productId) || { productId: l.productId, productName: l.productName, quantity: 0, amountMinor: 0 };
      t.quantity += l.quantity;
      t.amountMinor += wholeRupees(l.lineTotalCostMinor);
      top.set(l.productId, t);
    }
    const last = lines.reduce((m, l) => (!m || l.createdDate > m ? l.createdDate : m), null);
    return {
      data: {
        vendor,
        summary: {
          totalPurchaseValueMinor,
          totalQuantityPurchased: lines.reduce((n, l) => n + l.quantity, 0),
          purchaseEventCount: new Set(lines.map((l) => businessDayOf(l.createdDate, zone))).size,
          lastPurchaseDate: last,
          totalPaidMinor: paid,
          pendingAmountMinor: Math.max(owed - paid, 0),
        },
        charts: {
          purchaseTrend: [...trend.entries()].sort().map(([label, amountMinor]) => ({ label, amountMinor })),
          topProducts: [...top.values()].sort((a, b) => b.amountMinor - a.amountMinor).slice(0, 5),
        },
      },
    };
  });

  router.add('GET', 'vendors/:id/purchase-events', async ({ req, params, query }) => {
    const vendor = vendorFor(req, params, query, 'VENDORS_VIEW_PURCHASE_HISTORY');
    return paginate(events(vendor, periodOf(query)).map(({ lines, ...e }) => e), query);
  });

  router.add('GET', 'vendors/:id/purchase-events/:dateKey', async ({ req, params, query }) => {
    const vendor = vendorFor(req, params, query, 'VENDORS_VIEW_PURCHASE_HISTORY');
    const event = events(vendor, periodOf(query)).find((e) => e.dateKey === params.dateKey);
    if (!event) throw new HttpError(404, 'PURCHASE_EVENT_NOT_FOUND', 'No purchases on that day.');
    return {
      data: {
        dateKey: event.dateKey,
        purchaseDate: event.purchaseDate,
        lines: event.lines.map((l) => ({
          id: l.id, productId: l.productId, productName: l.productName, productType: l.productType || '', unitCode: l.productUnitCode || '',
          quantity: l.quantity, perUnitPrice: wholeRupees(l.purchaseUnitCostMinor), lineTotalCostMinor: wholeRupees(l.lineTotalCostMinor),
        })),
        totals: { itemCount: event.itemCount, totalQuantity: event.totalQuantity, totalAmountMinor: event.totalAmountMinor },
      },
    };
  });

  router.add('GET', 'vendors/:id/payments', async ({ req, params, query }) => {
    const vendor = vendorFor(req, params, query, 'VENDORS_VIEW_PURCHASE_HISTORY');
    const search = param(query, 'search').toLowerCase();
    const rows = paidTo(vendor).filter((p) => !search || [p.referenceNumber, p.notes, p.paymentMethod].some((f) => f.toLowerCase().includes(search)));
    return paginate([...rows].reverse(), query);
  });

  router.add('POST', 'vendors/:id/payments', async ({ req, params, body }) => {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const vendor = vendorFor(req, params, body, 'VENDORS_UPDATE');
    const errors = {};
    if (!Number.isInteger(body.amountMinor) || body.amountMinor < 1 || body.amountMinor > MAX_PAYMENT) errors.amountMinor = 'must be a whole amount above 0';
    if (!PAYMENT_METHODS.has(text(body.paymentMethod))) errors.paymentMethod = 'must be CASH, CREDIT_CARD or BANK_TRANSFER';
    for (const [key, max] of [['referenceNumber', 120], ['notes', 1000]]) {
      if (body[key] !== undefined && typeof body[key] !== 'string') errors[key] = 'must be text';
      else if (text(body[key]).length > max) errors[key] = `must be at most ${max} characters`;
    }
    if (Object.keys(errors).length) throw validationError(errors);
    const payment = {
      id: `vpay-${crypto.randomUUID()}`, businessId: vendor.businessId, vendorId: vendor.id, amountMinor: body.amountMinor,
      paymentMethod: text(body.paymentMethod), referenceNumber: text(body.referenceNumber), notes: text(body.notes),
      paidDate: new Date(store.now()).toISOString(), recordedBy: authenticate(req).id,
    };
    store.commit(() => {
      payments().push(payment);
      return () => payments().splice(payments().indexOf(payment), 1);
    });
    return { data: payment };
  });
}

module.exports = { addVendorRoutes, vendorFields, businessDayOf };
