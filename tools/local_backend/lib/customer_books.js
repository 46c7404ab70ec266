'use strict';
// A business's customer records as its staff keep them: edits and removals, a customer's figures
// and orders, the payments a customer settles against the credit they owe, and the bulk import by
// phone number. Every route asks for the task it performs in the customer's own business, so a
// customer of another business is never read or written. Money on the ledger is in whole currency
// units; the figures of a customer's detail are sent in hundredths under keys ending in "Minor".

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { phoneKey } = require('./pos_customers');
const { availableOf } = require('./pos_loyalty');
const { allCustomersOf } = require('./customers');
const { summariesOf, creditOf, settlementsOf, settle } = require('./credit_ledger');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const MAX_TEXT = 200;
const MAX_BULK_ROWS = 1000;
const TEXT_FIELDS = ['name', 'phoneNo', 'email', 'address', 'imageUrl'];
const toMinor = (whole) => whole * 100;

function customersOf(store) {
  return store.state.customers || (store.state.customers = []);
}

const walkInId = (businessId) => `walk-in-${businessId}`;

// The customer `id` as a member of `businessId` may reach it for `task`; a customer of another
// business is not found, so its existence is not told either.
function reachCustomer(store, user, requireMember, requireTask, businessId, id, task) {
  if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
  const business = requireMember(user, businessId);
  requireTask(user, business, task);
  const customer = allCustomersOf(store, businessId).find((c) => c.id === id);
  if (!customer) throw new HttpError(404, 'CUSTOMER_NOT_FOUND', 'Customer not found.');
  return { business, customer };
}

// Text fields of a create or update body; `partial` leaves out what the body does not carry.
function readFields(body, errors) {
  const fields = {};
  for (const key of TEXT_FIELDS) {
    if (body[key] === undefined || body[key] === null) continue;
    if (typeof body[key] !== 'string') errors[key] = 'must be text';
    else if (body[key].length > MAX_TEXT) errors[key] = `must be at most ${MAX_TEXT} characters`;
    else fields[key] = body[key].trim();
  }
  for (const flag of ['walkInCounterCustomer', 'defaultWalkInCounterCustomer']) {
    if (body[flag] === undefined || body[flag] === null) continue;
    if (typeof body[flag] !== 'boolean') errors[flag] = 'must be true or false';
    else fields[flag] = body[flag];
  }
  return fields;
}

// The rules every stored customer keeps: a name; a phone unless a walk-in customer; one customer
// per phone in a business; the default walk-in flag only on a walk-in customer, once per business.
function checkCustomer(store, next, errors) {
  if (!next.name) errors.name = 'is required';
  const phone = phoneKey(next.phoneNo);
  if (!phone && !next.walkInCounterCustomer) errors.phoneNo = 'is required';
  else if (phone && (phone.length < 7 || phone.length > 15)) errors.phoneNo = 'must have 7 to 15 digits';
  if (Object.keys(errors).length) throw validationError(errors);
  if (next.defaultWalkInCounterCustomer && !next.walkInCounterCustomer) {
    throw new HttpError(422, 'CUSTOMER_DEFAULT_WALKIN_REQUIRES_WALKIN_FLAG', 'Only a walk-in customer can be the default walk-in customer.');
  }
  const others = allCustomersOf(store, next.businessId).filter((c) => c.id !== next.id);
  if (phone && others.some((c) => phoneKey(c.phoneNo) === phone)) {
    throw new HttpError(409, 'CUSTOMER_PHONE_DUPLICATE', 'A customer with this phone number already exists for this business.');
  }
  if (next.defaultWalkInCounterCustomer && others.some((c) => c.defaultWalkInCounterCustomer)) {
    throw new HttpError(409, 'CUSTOMER_DEFAULT_WALKIN_DUPLICATE', 'This business already has a default walk-in customer.');
  }
}

function storeCustomer(store, current, next) {
  const list = customersOf(store);
  const index = list.indexOf(current);
  if (index >= 0) store.replaceRecord('customers', current, next);
  else store.commit(() => {
    list.push(next);
    return () => list.splice(list.indexOf(next), 1);
  });
}

// ---- orders and figures ----

function ordersOf(store, businessId, customerId) {
  return (store.state.posOrders || [])
    .filter((o) => o.businessId === businessId && isPlainObject(o.customer) && o.customer.id === customerId)
    .sort((a, b) => String(b.placedAt || b.createdAt).localeCompare(String(a.placedAt || a.createdAt)));
}

const wholeOf = (v) => (Number.isSafeInteger(v) ? v : 0);
const placedOf = (o) => o.placedAt || o.createdAt || '';
const methodOf = (o) => text(o.payment && o.payment.method).toUpperCase() || 'CASH';
const stateOf = (o) => text(o.workflowState) || text(o.status).toUpperCase();

function orderRecord(o) {
  return {
    id: o.id, serialNo: o.orderNo || 0, createdDate: placedOf(o), currentState: stateOf(o), channel: o.channel || 'pos',
    paymentMethod: methodOf(o), amountMinor: toMinor(wholeOf(o.totals && o.totals.total)),
  };
}

// The period of a query: both ends optional, each a date-time; a start after the end is refused.
function periodOf(query) {
  const errors = {};
  const read = (key) => {
    const raw = text(query.get(key) || '');
    if (!raw) return null;
    const ms = Date.parse(raw);
    if (Number.isNaN(ms)) errors[key] = 'must be an ISO-8601 date-time';
    return ms;
  };
  const from = read('startDate');
  const to = read('endDate');
  if (from !== null && to !== null && from > to) errors.startDate = 'must not be after endDate';
  if (Object.keys(errors).length) throw validationError(errors);
  return (iso) => {
    const ms = Date.parse(iso);
    return (from === null || ms >= from) && (to === null || ms <= to);
  };
}

function detailOf(store, business, customer, inPeriod) {
  const orders = ordersOf(store, business.id, customer.id).filter((o) => inPeriod(placedOf(o)) && text(o.status) !== 'cancelled');
  const settlements = settlementsOf(store, business.id, customer.id).filter((s) => inPeriod(s.createdDate));
  const breakdown = { cashMinor: 0, cardMinor: 0, bankTransferMinor: 0 };
  const addPaid = (method, minor) => {
    if (method === 'CASH') breakdown.cashMinor += minor;
    else if (method === 'CREDIT_CARD') breakdown.cardMinor += minor;
    else if (method === 'BANK_TRANSFER') breakdown.bankTransferMinor += minor;
  };
  let totalOrderAmountMinor = 0;
  const months = new Map();
  const methods = new Map();
  const products = new Map();
  for (const o of orders) {
    const minor = toMinor(wholeOf(o.totals && o.totals.total));
    totalOrderAmountMinor += minor;
    if (methodOf(o) !== 'CREDIT') addPaid(methodOf(o), minor);
    const month = placedOf(o).slice(0, 7);
    months.set(month, (months.get(month) || 0) + minor);
    methods.set(methodOf(o), (methods.get(methodOf(o)) || 0) + minor);
    for (const line of Array.isArray(o.lines) ? o.lines : []) {
      const name = text(line.name) || text(line.productName);
      const key = text(line.productId) || name;
      const seen = products.get(key) || { productId: text(line.productId), productName: name, quantity: 0, amountMinor: 0 };
      seen.quantity += wholeOf(line.qty);
      seen.amountMinor += toMinor(wholeOf(line.lineTotal) || wholeOf(line.qty) * wholeOf(line.sellingPrice));
      products.set(key, seen);
    }
  }
  for (const s of settlements) addPaid(s.paymentMethod, toMinor(s.settlementAmount));
  const credit = creditOf(store, business.id, customer.id);
  const totalPaidMinor = breakdown.cashMinor + breakdown.cardMinor + breakdown.bankTransferMinor;
  const summary = {
    totalOrderAmountMinor,
    totalPaidMinor,
    remainingAmountMinor: toMinor(credit.remainingAmount),
    orderCount: orders.length,
    posOrderCount: orders.filter((o) => (o.channel || 'pos') === 'pos').length,
    onlineOrderCount: orders.filter((o) => o.channel === 'online').length,
    lastOrderDate: orders.length ? placedOf(orders[0]) : null,
    paymentBreakdown: breakdown,
  };
  // The points a customer holds come from the loyalty ledger, shown only where the programme is on.
  if (business.loyaltyProgramEnabled === true) summary.loyalty = { available: availableOf(store, business.id, customer.id) };
  const detail = {
    customer: { ...customer },
    summary,
    charts: {
      monthlyOrderTrend: [...months.entries()].sort().map(([month, amountMinor]) => ({ month, amountMinor })),
      ordersByChannel: [{ channel: 'pos', amountMinor: totalOrderAmountMinor }].filter((c) => c.amountMinor > 0),
      paymentMethodSplit: [...methods.entries()].map(([method, amountMinor]) => ({ method, amountMinor })),
      topProducts: [...products.values()].sort((a, b) => b.amountMinor - a.amountMinor).slice(0, 5),
    },
  };
  if (business.creditBookEnabled === true) {
    detail.creditBook = { totalAmountMinor: toMinor(credit.totalAmount), remainingAmountMinor: toMinor(credit.remainingAmount) };
  }
  return detail;
}

// ---- settlements ----

// A payment against everything the customer owes, spread over the customer's summaries oldest first.
function settleCustomer(store, requireTask, user, business, customer, body) {
  const { settlement } = settle(store, requireTask, user, business, summariesOf(store, business.id, customer.id), body);
  const credit = creditOf(store, business.id, customer.id);
  return {
    settlement: { ...settlement },
    creditBook: { totalAmountMinor: toMinor(credit.totalAmount), remainingAmountMinor: toMinor(credit.remainingAmount) },
  };
}

// ---- bulk import ----

// Upserts rows by phone: a phone the business has updates that customer, a new one creates one;
// a later row with the same phone as an earlier row of the same import updates what the earlier
// row made. A row that breaks a rule is reported with its zero-based index, the reason for the
// log and the reason for the person, and changes nothing; the good rows are kept either way.
function bulkUpsert(store, user, businessId, rows) {
  const failures = [];
  const changes = [];
  const byPhone = new Map(allCustomersOf(store, businessId).filter((c) => phoneKey(c.phoneNo)).map((c) => [phoneKey(c.phoneNo), c]));
  let created = 0;
  rows.forEach((row, index) => {
    const phone = isPlainObject(row) ? phoneKey(row.phoneNo) : '';
    const fail = (code, message, friendlyMessage = message) =>
      failures.push({ index, phone: isPlainObject(row) ? text(row.phoneNo) : '', code, message, friendlyMessage });
    if (!isPlainObject(row)) return fail('VALIDATION_ERROR', 'The row is not a customer.');
    const errors = {};
    const fields = readFields(row, errors);
    delete fields.walkInCounterCustomer;
    delete fields.defaultWalkInCounterCustomer;
    if (!fields.name) errors.name = 'is required';
    if (!phone) errors.phoneNo = 'is required';
    else if (phone.length < 7 || phone.length > 15) errors.phoneNo = 'must have 7 to 15 digits';
    if (Object.keys(errors).length) return fail('VALIDATION_ERROR', Object.entries(errors).map(([k, v]) => `${k} ${v}`).join('; '));
    const current = byPhone.get(phone);
    if (current) {
      const next = { ...current, ...fields };
      changes.push([current, next]);
      byPhone.set(phone, next);
    } else {
      const next = {
        email: '', address: '', imageUrl: '', ...fields, id: `cust-${crypto.randomUUID()}`, businessId, status: 'active',
        walkInCounterCustomer: false, defaultWalkInCounterCustomer: false, createdDate: new Date(store.now()).toISOString(), createdBy: user.id,
      };
      changes.push([null, next]);
      byPhone.set(phone, next);
      created += 1;
    }
  });
  // A row that updates a customer this same import created counts once, as created.
  const createdHere = new Set();
  let updated = 0;
  for (const [current, next] of changes) {
    if (current === null) createdHere.add(next.id);
    else if (!createdHere.has(next.id)) updated += 1;
  }
  store.commit(() => {
    const list = customersOf(store);
    const before = list.slice();
    for (const [current, next] of changes) {
      const index = current ? list.indexOf(current) : -1;
      if (index >= 0) list[index] = next;
      else list.push(next);
    }
    return () => list.splice(0, list.length, ...before);
  });
  return { created, updated, failures };
}

function addCustomerBookRoutes(router, { store, authenticate, requireMember, requireTask }) {
  const reach = (req, businessId, id, task) => {
    const user = authenticate(req);
    return { user, ...reachCustomer(store, user, requireMember, requireTask, text(businessId), text(id), task) };
  };

  router.add('PUT', 'customers/:id', async ({ req, params, body }) => {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    // The program's update names its business in the scope header only; a caller that puts it in
    // the body (another till) is read as well. Either way the caller must belong to it.
    const business = text(req.headers['x-business-id'] || '') || text(body.businessId);
    const { customer } = reach(req, business, params.id, 'CUSTOMERS_UPDATE');
    const errors = {};
    const fields = readFields(body, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    const next = { ...customer, ...fields, id: customer.id, businessId: customer.businessId };
    if (!next.walkInCounterCustomer) next.defaultWalkInCounterCustomer = false;
    checkCustomer(store, next, {});
    storeCustomer(store, customer, next);
    return { data: { ...next } };
  });

  router.add('DELETE', 'customers/:id', async ({ req, params, query }) => {
    const { customer } = reach(req, query.get('businessId'), params.id, 'CUSTOMERS_DELETE');
    if (customer.id === walkInId(customer.businessId)) {
      throw new HttpError(422, 'CUSTOMER_WALKIN_REQUIRED', "The counter's walk-in customer cannot be deleted.");
    }
    store.commit(() => {
      const list = customersOf(store);
      const index = list.indexOf(customer);
      list.splice(index, 1);
      return () => list.splice(index, 0, customer);
    });
    return { data: { id: customer.id } };
  });

  router.add('GET', 'customers/:id/detail', async ({ req, params, query }) => {
    const { business, customer } = reach(req, query.get('businessId'), params.id, 'CUSTOMERS_VIEW');
    return { data: detailOf(store, business, customer, periodOf(query)) };
  });

  router.add('GET', 'customers/:id/orders', async ({ req, params, query }) => {
    const { business, customer } = reach(req, query.get('businessId'), params.id, 'CUSTOMERS_VIEW');
    const inPeriod = periodOf(query);
    const channel = text(query.get('channel') || '').toLowerCase();
    if (channel && channel !== 'pos' && channel !== 'online') throw validationError({ channel: 'must be pos or online' });
    const search = text(query.get('search') || '').toLowerCase();
    const found = ordersOf(store, business.id, customer.id)
      .filter((o) => inPeriod(placedOf(o)))
      .filter((o) => !channel || (o.channel || 'pos') === channel)
      .map(orderRecord)
      .filter((o) => !search || `${o.serialNo} ${o.currentState} ${o.paymentMethod}`.toLowerCase().includes(search));
    return paginate(found, query);
  });

  router.add('GET', 'customers/:id/settlements', async ({ req, params, query }) => {
    const { business, customer } = reach(req, query.get('businessId'), params.id, 'CUSTOMERS_VIEW');
    const search = text(query.get('search') || '').toLowerCase();
    const found = settlementsOf(store, business.id, customer.id)
      .filter((s) => !search || `${s.paymentMethod} ${s.settlementAmount} ${s.notes}`.toLowerCase().includes(search));
    return paginate(found, query);
  });

  router.add('POST', 'customers/:id/settlements', async ({ req, params, body }) => {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const { user, business, customer } = reach(req, body.businessId, params.id, 'CREDIT_BOOK_RECORD_PAYMENT');
    return { data: settleCustomer(store, requireTask, user, business, customer, body) };
  });

  router.add('POST', 'customers/bulk', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    requireTask(user, requireMember(user, businessId), 'CUSTOMERS_IMPORT_BULK');
    if (!Array.isArray(body.rows)) throw validationError({ rows: 'must be a list of customers' });
    if (body.rows.length > MAX_BULK_ROWS) throw validationError({ rows: `must hold at most ${MAX_BULK_ROWS} rows` });
    return { data: bulkUpsert(store, user, businessId, body.rows) };
  });
}

module.exports = { addCustomerBookRoutes, creditOf, settlementsOf };
