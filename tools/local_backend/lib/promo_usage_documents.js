'use strict';
// The usage documents of the promo codes, as the collection-style gateway serves them: a code's
// totals in a business ("promo_code_usages", id: business id, "_", code) and one customer's uses
// of it ("promo_usage_tracking", id: business id, "_", code, "_", customer id). They are counted
// from the placed orders of the business (online orders and till sales, cancelled ones left
// out), the same records the limits of a new order are checked against, so no client can make
// a code look unused; a code without a use has no document.
//
// Rights: the business's staff read any code's documents. Anyone else signed in reads the
// totals of a public code only (a private code is told as having no document, so its existence
// is not revealed), and a customer reads their own uses only.

const { HttpError } = require('./http_util');
const { usesOfCode } = require('./promo_manage');

const TOTALS = 'promo_code_usages';
const TRACKING = 'promo_usage_tracking';

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const none = { raw: { exists: false, data: {} } };

function addPromoUsageDocuments({ store }) {
  const isOurs = (params) => params.collection === TOTALS || params.collection === TRACKING;

  // The business a document id starts with (the longest id followed by "_"), and the rest.
  function split(docId) {
    let found = null;
    for (const b of store.state.businesses || []) {
      if (docId.startsWith(`${b.id}_`) && (!found || b.id.length > found.id.length)) found = b;
    }
    return found ? { business: found, rest: docId.slice(found.id.length + 1) } : null;
  }

  const codesOf = (businessId) => (store.state.promoCodes || []).filter((p) => p.businessId === businessId);
  const latest = (uses) => uses.map((u) => text(u.at)).filter(Boolean).sort().at(-1) || new Date(store.now()).toISOString();

  function totals(user, docId) {
    const parts = split(docId);
    if (!parts) return none;
    const { business, rest } = parts;
    const promo = codesOf(business.id).find((p) => text(p.code).toLowerCase() === rest.toLowerCase());
    if (!promo) return none;
    if (!store.belongsTo(user, business.id) && promo.isPublic !== true) return none;
    const uses = usesOfCode(store, business.id, text(promo.code));
    if (uses.length === 0) return none;
    return { raw: { exists: true, data: { promoCode: rest, businessId: business.id, totalUsageCount: uses.length, lastUpdatedAt: latest(uses) } } };
  }

  function tracking(user, docId) {
    const parts = split(docId);
    if (!parts) return none;
    const { business, rest } = parts;
    // The code is the longest of the business's codes the rest starts with; the customer follows.
    let promo = null;
    for (const p of codesOf(business.id)) {
      const code = text(p.code);
      if (code && rest.toLowerCase().startsWith(`${code.toLowerCase()}_`) && (!promo || code.length > text(promo.code).length)) promo = p;
    }
    const codeLength = promo ? text(promo.code).length : 0;
    const customerId = promo ? rest.slice(codeLength + 1) : '';
    if (!store.belongsTo(user, business.id) && (!customerId || customerId !== user.id)) {
      throw new HttpError(403, 'PERMISSION_DENIED', "You may not see another customer's uses of a promo code.");
    }
    if (!promo) return none;
    const uses = usesOfCode(store, business.id, text(promo.code)).filter((u) => u.customer === customerId);
    if (uses.length === 0) return none;
    const orderIds = [...new Set(uses.map((u) => u.id))];
    return {
      raw: {
        exists: true,
        data: { userId: customerId, promoCode: rest.slice(0, codeLength), businessId: business.id, usageCount: orderIds.length, lastUsedAt: latest(uses), orderIds },
      },
    };
  }

  // The reply of the document read: {"exists", "data"}.
  function read(user, params) {
    const docId = text(params.id);
    return params.collection === TOTALS ? totals(user, docId) : tracking(user, docId);
  }

  return { isOurs, read };
}

module.exports = { addPromoUsageDocuments };
