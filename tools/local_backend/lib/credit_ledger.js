'use strict';
// The one ledger of what customers owe a business: the credit summaries (`state.creditBooks`, one
// per business and buyer) and the settlements written on them. Both the credit book's own
// settlement route (one summary) and the customer's page (everything the customer owes) record a
// payment through `settle`, so a balance is only ever lowered by one set of rules: the caller's
// right, a whole amount above 0, a settlement method, at most three receipts of the business's own
// uploads, and never more than is owed. Amounts are whole currency units.

const crypto = require('node:crypto');
const { HttpError, validationError } = require('./http_util');
const { uploadOf } = require('./uploads');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const wholeOf = (v) => (Number.isSafeInteger(v) ? v : 0);
const SETTLEMENT_METHODS = ['CASH', 'CREDIT_CARD', 'BANK_TRANSFER'];
const MAX_ATTACHMENTS = 3;
const MAX_NOTES = 500;

function booksOf(store) {
  return store.state.creditBooks || (store.state.creditBooks = []);
}

// Every summary whose buyer is the customer, oldest first (the order a payment is spread in).
function summariesOf(store, businessId, customerId) {
  return booksOf(store)
    .filter((s) => s.businessId === businessId && s.receiverInfo && s.receiverInfo.id === customerId)
    .sort((a, b) => String(a.createdDate).localeCompare(String(b.createdDate)));
}

function creditOf(store, businessId, customerId) {
  const summaries = summariesOf(store, businessId, customerId);
  return {
    totalAmount: summaries.reduce((sum, s) => sum + wholeOf(s.totalAmount), 0),
    remainingAmount: summaries.reduce((sum, s) => sum + wholeOf(s.remainingAmount), 0),
  };
}

// The settlements paid against a customer's credit, newest first: one payment that was spread
// over several summaries is one settlement.
function settlementsOf(store, businessId, customerId) {
  const byId = new Map();
  for (const s of summariesOf(store, businessId, customerId)) {
    for (const entry of s.settlementsHistory || []) {
      const key = entry.groupId || entry.id;
      const seen = byId.get(key);
      if (seen) seen.settlementAmount += entry.settlementAmount;
      else {
        byId.set(key, {
          id: key, createdDate: entry.createdDate, paymentMethod: entry.paymentMethod || 'CASH',
          settlementAmount: entry.settlementAmount, notes: entry.notes || '',
        });
      }
    }
  }
  return [...byId.values()].sort((a, b) => String(b.createdDate).localeCompare(String(a.createdDate)));
}

function readAttachments(store, business, raw, errors) {
  if (raw === undefined || raw === null) return [];
  if (!Array.isArray(raw) || raw.length > MAX_ATTACHMENTS) {
    errors.attachments = `must be a list of at most ${MAX_ATTACHMENTS} files`;
    return [];
  }
  const keys = raw.map((a) => text(a && a.objectKey));
  // A receipt is a picture uploaded to the business's own receipt folder, never a path or an
  // address elsewhere; its type is the one the upload was checked to be.
  const uploads = keys.map((key) => uploadOf(store, business.id, 'settlementImages', key));
  if (uploads.some((u) => !u)) errors.attachments = `each file must be an upload under ${business.id}/settlementImages/`;
  else if (new Set(keys).size !== keys.length) errors.attachments = 'each file may be attached once';
  return uploads.filter(Boolean).map((u) => ({ bucket: 'local', objectKey: u.key, mimeType: u.mimeType }));
}

// Records one payment against `summaries` (oldest first), in one commit: each summary takes what
// it still owes until the amount is spent. Returns the payment and the summaries as they now are.
// `requireTask` is the caller's rights check of the business.
function settle(store, requireTask, user, business, summaries, body) {
  requireTask(user, business, 'CREDIT_BOOK_RECORD_PAYMENT');
  const errors = {};
  const amount = body.settlementAmount;
  if (!Number.isSafeInteger(amount) || amount <= 0) errors.settlementAmount = 'must be a whole amount above 0';
  if (body.paymentMethod !== undefined && body.paymentMethod !== null && typeof body.paymentMethod !== 'string') {
    errors.paymentMethod = `must be one of ${SETTLEMENT_METHODS.join(', ')}`;
  }
  // The credit book's dialog offers no choice of method and sends none: that is cash.
  const method = text(body.paymentMethod).toUpperCase() || 'CASH';
  if (!SETTLEMENT_METHODS.includes(method)) errors.paymentMethod = `must be one of ${SETTLEMENT_METHODS.join(', ')}`;
  if (body.businessId !== undefined && text(body.businessId) !== business.id) errors.businessId = 'must be the business of the credit summary';
  const attachments = readAttachments(store, business, body.attachments, errors);
  if (body.notes !== undefined && body.notes !== null && (typeof body.notes !== 'string' || body.notes.length > MAX_NOTES)) {
    errors.notes = `must be text of at most ${MAX_NOTES} characters`;
  }
  if (Object.keys(errors).length) throw validationError(errors);
  if (business.creditBookEnabled !== true) throw new HttpError(403, 'CREDIT_BOOK_DISABLED', 'The credit book is not enabled for this business.');
  const open = summaries.filter((s) => wholeOf(s.remainingAmount) > 0);
  const owed = open.reduce((sum, s) => sum + wholeOf(s.remainingAmount), 0);
  if (amount > owed) {
    throw new HttpError(422, 'CREDIT_BOOK_SETTLEMENT_EXCEEDS_REMAINING', 'Settlement amount is greater than the remaining balance.',
      { remainingAmount: owed, settlementAmount: amount });
  }
  const groupId = `stl-${crypto.randomUUID()}`;
  const createdDate = new Date(store.now()).toISOString();
  const notes = text(body.notes);
  const changes = [];
  let left = amount;
  for (const s of open) {
    if (left === 0) break;
    const part = Math.min(left, wholeOf(s.remainingAmount));
    left -= part;
    const entry = {
      id: changes.length === 0 ? groupId : `${groupId}-${changes.length + 1}`, groupId, createdDate, paymentMethod: method,
      settlementAmount: part, attachments: changes.length === 0 ? attachments : [], notes, recordedBy: user.id,
    };
    changes.push([s, {
      ...s, remainingAmount: wholeOf(s.remainingAmount) - part, updatedDate: createdDate,
      settlementsHistory: [...(s.settlementsHistory || []), entry],
    }]);
  }
  store.commit(() => {
    const list = booksOf(store);
    for (const [current, next] of changes) list[list.indexOf(current)] = next;
    return () => {
      for (const [current, next] of changes) list[list.indexOf(next)] = current;
    };
  });
  const updated = new Map(changes.map(([current, next]) => [current, next]));
  return {
    settlement: { id: groupId, createdDate, paymentMethod: method, settlementAmount: amount, attachments: structuredClone(attachments), notes },
    summaries: summaries.map((s) => updated.get(s) || s),
  };
}

module.exports = { booksOf, summariesOf, creditOf, settlementsOf, settle, SETTLEMENT_METHODS };
