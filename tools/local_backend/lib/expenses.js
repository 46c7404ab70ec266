'use strict';
// Expenses: what a business spends, each with a category, a whole amount, a posted date and,
// once paid, the paid date and how it was paid.
//
// Every read and write is for a member of the expense's own business whose role the business
// gives the task: viewing, creating, updating, and marking as paid (a new expense saved as paid
// needs both creating and marking as paid). The server keeps the id, the business and the dates
// it recorded; the client's word on them is not taken. A paid expense is settled: it is saved
// again only unchanged, and never back to pending.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError, paginate } = require('./http_util');
const { businessPictureKey } = require('./uploads');
const { configuredIds } = require('./config_lists');

const MAX_AMOUNT = 112233445555;
const MAX_NAME = 1000;
const MAX_NOTES = 250;
const MAX_IMAGES = 3;
const STATUSES = new Set(['pending', 'paid']);
const METHODS = new Set(['CASH', 'CREDIT_CARD', 'BANK_TRANSFER']);
const text = (v) => (typeof v === 'string' ? v.trim() : '');


const instant = (v) => {
  const t = typeof v === 'string' ? Date.parse(v) : NaN;
  return Number.isFinite(t) ? new Date(t).toISOString() : null;
};

// The fields a body sets, checked; `create` requires every one a new expense needs. Only keys
// present in the body are returned, so an update changes what it names (the route clears a
// note it is not sent).
function fieldsOf(body, { create, receipt, store }) {
  const errors = {};
  const out = {};
  const has = (k) => Object.hasOwn(body, k) && body[k] !== undefined;
  if (create || has('name')) {
    const name = text(body.name);
    if (!name) errors.name = 'is required';
    else if (name.length > MAX_NAME) errors.name = `must be at most ${MAX_NAME} characters`;
    else out.name = name;
  }
  if (create || has('amount')) {
    if (!Number.isSafeInteger(body.amount) || body.amount < 0 || body.amount > MAX_AMOUNT) errors.amount = `must be a whole amount from 0 to ${MAX_AMOUNT}`;
    else out.amount = body.amount;
  }
  if (create || has('categoryCode')) {
    const code = text(body.categoryCode);
    if (!configuredIds(store, 'expenseCategories').has(code)) errors.categoryCode = 'must be one of the configured expense categories';
    else out.categoryCode = code;
  }
  if (create || has('status')) {
    const status = text(body.status).toLowerCase();
    if (!STATUSES.has(status)) errors.status = 'must be "pending" or "paid"';
    else out.status = status;
  }
  if (create || has('paymentMethod')) {
    const method = text(body.paymentMethod).toUpperCase();
    if (!METHODS.has(method)) errors.paymentMethod = 'must be CASH, CREDIT_CARD or BANK_TRANSFER';
    else out.paymentMethod = method;
  }
  if (create || has('postedDate')) {
    const at = instant(body.postedDate);
    if (!at) errors.postedDate = 'must be an ISO-8601 date and time';
    else out.postedDate = at;
  }
  if (has('paidDate')) {
    if (body.paidDate === null) out.paidDate = null;
    else {
      const at = instant(body.paidDate);
      if (!at) errors.paidDate = 'must be an ISO-8601 date and time or null';
      else out.paidDate = at;
    }
  }
  if (has('notes')) {
    if (typeof body.notes !== 'string') errors.notes = 'must be text';
    else if (body.notes.trim().length > MAX_NOTES) errors.notes = `must be at most ${MAX_NOTES} characters`;
    else out.notes = body.notes.trim();
  }
  if (create || has('imageUrls')) {
    const urls = body.imageUrls === undefined ? [] : body.imageUrls;
    if (!Array.isArray(urls) || urls.length > MAX_IMAGES || urls.some((u) => !receipt(u))) {
      errors.imageUrls = `must be at most ${MAX_IMAGES} https addresses or receipts uploaded to the business's expenseImages folder`;
    } else out.imageUrls = urls.slice();
  }
  if (Object.keys(errors).length) throw validationError(errors);
  return out;
}

// A paid expense carries its paid date; a pending one none.
function checkPaid(record) {
  if (record.status === 'paid' && !record.paidDate) throw validationError({ paidDate: 'is required for a paid expense' });
  if (record.status !== 'paid') record.paidDate = null;
}

function addExpenseRoutes(router, { store, authenticate, requireMember, requireTask }) {
  const list = () => store.state.expenses || (store.state.expenses = []);

  // A receipt is an https address, or a picture this server keeps in the business's own expense
  // folder (served over plain http on this machine); never a path, nor another business's picture.
  const receiptCheck = (req, businessId) => (u) => typeof u === 'string' && u.length <= 2000
    && (/^https:\/\/\S+$/.test(u) || businessPictureKey(store, businessId, 'expenseImages', u, req.headers.host) !== null);

  function business(user, businessId, task) {
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    const found = requireMember(user, businessId);
    requireTask(user, found, task);
    return found;
  }

  // The expense by id, for a member of its own business with `task`; another business's expense
  // reads as missing.
  function own(user, id, task) {
    const expense = list().find((e) => e.id === id);
    if (!expense || !store.belongsTo(user, expense.businessId)) throw new HttpError(404, 'EXPENSE_NOT_FOUND', 'Expense not found.');
    business(user, expense.businessId, task);
    return expense;
  }

  // The business's expenses posted within the period, filtered by status and search, newest first.
  function matching(user, query) {
    const businessId = text(query.get('businessId'));
    business(user, businessId, 'EXPENSE_VIEW');
    const errors = {};
    const start = query.get('startDate') ? Date.parse(query.get('startDate')) : -Infinity;
    const end = query.get('endDate') ? Date.parse(query.get('endDate')) : Infinity;
    if (Number.isNaN(start)) errors.startDate = 'must be an ISO-8601 date and time';
    if (Number.isNaN(end)) errors.endDate = 'must be an ISO-8601 date and time';
    const status = text(query.get('status')).toLowerCase();
    if (status && !STATUSES.has(status)) errors.status = 'must be "pending" or "paid"';
    if (Object.keys(errors).length) throw validationError(errors);
    const search = text(query.get('search')).toLowerCase();
    return list()
      .filter((e) => e.businessId === businessId)
      .filter((e) => { const t = Date.parse(e.postedDate); return t >= start && t <= end; })
      .filter((e) => !status || e.status === status)
      .filter((e) => !search || [e.name, e.notes].some((s) => String(s || '').toLowerCase().includes(search)))
      .sort((a, b) => Date.parse(b.postedDate) - Date.parse(a.postedDate) || b.createdDate.localeCompare(a.createdDate));
  }

  router.add('GET', 'expenses', async ({ req, query }) => {
    const user = authenticate(req);
    const page = paginate(matching(user, query), query);
    return { data: { Expenses: page.data }, meta: page.meta };
  });

  router.add('GET', 'expenses/report-summary', async ({ req, query }) => {
    const user = authenticate(req);
    const found = matching(user, query);
    return { data: { ExpenseReportSummary: { entries: found.length, totalAmount: found.reduce((n, e) => n + e.amount, 0) } } };
  });

  router.add('GET', 'expenses/:id', async ({ req, params }) => {
    const user = authenticate(req);
    return { data: { expense: own(user, params.id, 'EXPENSE_VIEW') } };
  });

  router.add('POST', 'expenses', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    const found = business(user, businessId, 'EXPENSE_CREATE');
    const fields = fieldsOf(body, { create: true, receipt: receiptCheck(req, businessId), store });
    if (fields.status === 'paid') requireTask(user, found, 'EXPENSE_MARK_AS_PAID');
    const now = new Date(store.now()).toISOString();
    const expense = { notes: '', paidDate: null, ...fields, id: `exp-${crypto.randomUUID()}`, businessId, createdDate: now, createdBy: user.id };
    checkPaid(expense);
    store.commit(() => {
      list().push(expense);
      return () => list().splice(list().indexOf(expense), 1);
    });
    return { data: { expense } };
  });

  router.add('PUT', 'expenses/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const before = own(user, params.id, 'EXPENSE_UPDATE');
    // The body names the business it means; an expense is never moved to another one.
    if (text(body.businessId) !== before.businessId) throw new HttpError(403, 'BUSINESS_MISMATCH', 'This expense belongs to another business.');
    const changes = fieldsOf(body, { create: false, receipt: receiptCheck(req, before.businessId), store });
    // The app leaves a blank note out of an update instead of sending it empty, so a note the
    // body does not carry is cleared.
    if (!Object.hasOwn(changes, 'notes')) changes.notes = '';
    const next = { ...before, ...changes };
    checkPaid(next);
    if (before.status === 'paid') {
      const same = ['name', 'amount', 'categoryCode', 'status', 'paymentMethod', 'postedDate', 'paidDate', 'notes']
        .every((k) => next[k] === before[k]) && JSON.stringify(next.imageUrls || []) === JSON.stringify(before.imageUrls || []);
      if (!same) throw new HttpError(409, 'EXPENSE_ALREADY_PAID', 'A paid expense cannot be changed.');
      return { data: { expense: before } };
    }
    if (next.status === 'paid') requireTask(user, requireMember(user, before.businessId), 'EXPENSE_MARK_AS_PAID');
    next.updatedDate = new Date(store.now()).toISOString();
    store.commit(() => {
      const at = list().indexOf(before);
      list()[at] = next;
      return () => { list()[list().indexOf(next)] = before; };
    });
    return { data: { expense: next } };
  });
}

module.exports = { addExpenseRoutes, MAX_AMOUNT };
