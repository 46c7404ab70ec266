'use strict';
// The credit book: what customers owe a business for till sales they part-paid, and the
// settlements they pay back (written through the one ledger, `credit_ledger.js`).
//
// A placed till sale whose payment is "partial", to a customer of the business, books the unpaid
// rest on that customer's credit summary (one summary per business and customer) in the same
// commit as the sale; the sale carries the summary as its parent and is a "PARTIAL" payment. A
// settlement lowers the summary's remaining amount; one above what is owed is refused, so no
// money is recorded that nobody owes. Amounts are whole currency units throughout.
//
// Only members of the business read its credit book, with the credit book's view rights of their
// role; recording a settlement needs its own right. Another business's summary is not found.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { requireTask, mayPerform } = require('./task_rights');
const { booksOf, settle } = require('./credit_ledger');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const BALANCE_STATES = new Set(['pending', 'zero', 'all']);

function isWalkIn(businessId, customerId) {
  return !customerId || customerId === 'walk-in' || customerId === `walk-in-${businessId}`;
}

// The customer of the business a sale is on credit to, or null for the counter's walk-in.
function creditCustomer(store, businessId, customer) {
  const id = text(customer && customer.id);
  if (isWalkIn(businessId, id)) return null;
  const known = (store.state.customers || []).find((c) => c.id === id && c.businessId === businessId && !c.walkInCounterCustomer);
  if (!known) return null;
  return { id: known.id, name: text(known.name), phoneNo: text(known.phoneNo) };
}

// What a part-paid sale would put on credit: the customer and the unpaid rest, or null.
function creditPlan(store, business, body) {
  if (!isPlainObject(body.payment) || body.payment.status !== 'partial' || body.status === 'cancelled') return null;
  const customer = creditCustomer(store, business.id, body.customer);
  if (!customer) return null;
  const owed = body.totals.total - body.totals.paid;
  return owed > 0 ? { customer, owed } : null;
}

// Books a placed sale's unpaid rest on the customer's summary. Returns the undo.
function bookCredit(store, business, order, plan, now) {
  if (!plan) return () => {};
  const books = booksOf(store);
  const at = new Date(now).toISOString();
  let summary = books.find((s) => s.businessId === business.id && s.receiverInfo.id === plan.customer.id);
  const created = !summary;
  if (created) {
    summary = {
      id: `cb-${crypto.randomUUID()}`,
      businessId: business.id,
      senderInfo: { id: business.id, name: text(business.name), phoneNo: text(business.phoneNo) },
      receiverInfo: { ...plan.customer },
      totalAmount: 0,
      remainingAmount: 0,
      settlementsHistory: [],
      createdDate: at,
      updatedDate: at,
    };
    books.push(summary);
  }
  const before = { totalAmount: summary.totalAmount, remainingAmount: summary.remainingAmount, updatedDate: summary.updatedDate };
  summary.totalAmount += plan.owed;
  summary.remainingAmount += plan.owed;
  summary.updatedDate = at;
  order.parentId = summary.id;
  order.paymentType = 'PARTIAL';
  order.creditAmount = plan.owed;
  return () => {
    delete order.parentId;
    delete order.paymentType;
    delete order.creditAmount;
    if (created) books.splice(books.indexOf(summary), 1);
    else Object.assign(summary, before);
  };
}

function publicSummary(summary) {
  const { businessId, ...rest } = summary;
  return structuredClone(rest);
}

// Reads need one of the credit book's view rights of the caller's role.
function requireViewRight(user, business) {
  if (mayPerform(user, business, 'CREDIT_BOOK_VIEW_RECEIVED') || mayPerform(user, business, 'CREDIT_BOOK_VIEW_PAID')) return;
  requireTask(user, business, 'CREDIT_BOOK_VIEW_RECEIVED');
}

function wholeParam(query, key, fallback, max) {
  const raw = text(query.get(key) || '');
  if (!raw) return fallback;
  if (!/^\d+$/.test(raw)) throw validationError({ [key]: 'must be a whole number' });
  return Math.min(max, Math.max(1, Number(raw)));
}

// The summary of one customer of a business, or null when nothing was ever sold on credit to them.
function summaryOfCustomer(store, businessId, customerId) {
  return booksOf(store).find((s) => s.businessId === businessId && s.receiverInfo.id === customerId) || null;
}

function addCreditBookRoutes(router, { store, authenticate, requireMember }) {
  // A summary the caller may see, or "not found" for another business's as for none.
  function visibleSummary(user, id) {
    const summary = booksOf(store).find((s) => s.id === id);
    if (!summary || !store.belongsTo(user, summary.businessId)) {
      throw new HttpError(404, 'CREDIT_BOOK_NOT_FOUND', 'Credit book not found. It may have been deleted.');
    }
    const business = requireMember(user, summary.businessId);
    if (business.creditBookEnabled === false) throw new HttpError(403, 'CREDIT_BOOK_DISABLED', 'Credit book is disabled for this business.');
    return { summary, business };
  }

  router.add('GET', 'credit-books', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    const receiverId = text(query.get('receiverId') || '');
    if (!businessId && !receiverId) {
      throw new HttpError(400, 'CREDIT_BOOK_CONTEXT_REQUIRED', 'Select a business or sign in to load the credit book.');
    }
    const state = text(query.get('balanceState') || '').toLowerCase();
    if (state && !BALANCE_STATES.has(state)) throw validationError({ balanceState: 'must be pending, zero or all' });
    const page = wholeParam(query, 'page', 1, Number.MAX_SAFE_INTEGER);
    const limit = wholeParam(query, 'limit', 20, 100);
    const search = text(query.get('search') || '').toLowerCase();
    let receiving = [];
    let paying = [];
    if (businessId) {
      const business = requireMember(user, businessId);
      requireViewRight(user, business);
      receiving = booksOf(store).filter((s) => s.businessId === businessId);
    } else if (receiverId !== user.id) {
      // A private user's own purchases on credit only; never someone else's.
      throw new HttpError(403, 'CREDIT_BOOK_ACCESS_DENIED', 'You can only read your own credit book.');
    }
    const byBalance = (s) => state === 'zero' ? s.remainingAmount <= 0 : state === 'pending' ? s.remainingAmount > 0 : true;
    const bySearch = (s) => !search || `${s.receiverInfo.name} ${s.receiverInfo.phoneNo}`.toLowerCase().includes(search);
    const pageOf = (rows) => {
      const found = rows.filter(byBalance).filter(bySearch).sort((a, b) => b.updatedDate.localeCompare(a.updatedDate));
      return { rows: found.slice((page - 1) * limit, page * limit).map(publicSummary), meta: { page, limit, total: found.length } };
    };
    const r = pageOf(receiving);
    const p = pageOf(paying);
    return {
      data: { creditBook: { ReceivingOrders: r.rows, PaymentOrders: p.rows } },
      meta: { receivingPagination: r.meta, paymentPagination: p.meta },
    };
  });

  router.add('GET', 'credit-books/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const { summary, business } = visibleSummary(user, params.id);
    requireViewRight(user, business);
    return { data: publicSummary(summary) };
  });

  router.add('POST', 'credit-books/:id/settlements', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const { summary, business } = visibleSummary(user, params.id);
    const { settlement, summaries } = settle(store, requireTask, user, business, [summary], body);
    return { data: { updated: publicSummary(summaries[0]), settlement } };
  });
}

module.exports = { addCreditBookRoutes, creditPlan, bookCredit, summaryOfCustomer };
