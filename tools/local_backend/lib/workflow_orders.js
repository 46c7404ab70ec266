'use strict';
// The order board's listings: a business's orders of one period, page by page (at most 100 a
// page), only for a member of the business, and only the orders the caller's role may see. The
// role's scope comes from the signed-in user, never from the query: a cashier asking for another
// cashier's orders still gets only their own.

const { HttpError, paginate } = require('./http_util');
const { searchTermOf, orderNumberMatches } = require('./order_search');
const { mayPerform, requireTask } = require('./task_rights');
const { listPendingOrdersOfBusiness } = require('./support_orders');
const { tillPaidInFull } = require('./day_money');

// Roles that see every order of their business; they may narrow the list by person.
const WHOLE_BUSINESS_ROLES = new Set([
  'OWNER', 'SUPER_ADMIN', 'ADMIN', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'SALES_MANAGER', 'INVENTORY_MANAGER', 'SYSTEM_ADMIN',
]);

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const personId = (info) => (info && typeof info === 'object' ? text(info.id) : '');

// Who an order is "theirs" for, per person kind the listing knows.
const PERSON_OF = {
  salesPersonId: (o) => personId(o.salesPersonInfo) || text(o.source && o.source.cashierId) || text(o.createdBy),
  cashierId: (o) => text(o.source && o.source.cashierId) || text(o.createdBy),
  orderTakerPersonId: (o) => personId(o.orderTakerPersonInfo),
  preparingPersonId: (o) => personId(o.preparingPersonInfo),
  packagingPersonId: (o) => personId(o.packagingPersonInfo),
  deliveryPersonId: (o) => personId(o.deliveryPersonInfo),
};

// The person kind each role works on: a till sale's sales person falls back to its cashier.
const ROLE_SCOPE = {
  CASHIER: 'salesPersonId',
  ORDER_TAKER: 'orderTakerPersonId',
  ORDER_PREPARATION: 'preparingPersonId',
  ORDER_PACKAGING: 'packagingPersonId',
  DELIVERY_PERSON: 'deliveryPersonId',
};

const isOnlineOrder = (o) => text(o && o.orderType).toUpperCase() === 'ONLINE';

// Whether `user` may see `order` of their business (a workflow order, or a till order as its
// record holds it). The business's own roles see every order. Everyone sees what they placed
// themselves and the orders their role works on for them. A cashier also takes the business's
// online orders, from the storefront and from a table's link: they come in without a cashier, and
// the counter is where they are accepted. The board's listing, the realtime notifications and
// their snapshot all answer to this one rule, so the "Orders" badge never counts an order the
// board cannot list.
function seesOrder(user, order) {
  if (!user || !order) return false;
  const role = String(user.role || '').toUpperCase();
  if (WHOLE_BUSINESS_ROLES.has(role)) return true;
  if (text(order.createdBy) === user.id) return true;
  if (role === 'CASHIER' && isOnlineOrder(order)) return true;
  const key = ROLE_SCOPE[role];
  return key !== undefined && PERSON_OF[key](order) === user.id;
}

// Everyone an order names: whoever placed or sold it and the staff it is assigned to.
function peopleOf(order) {
  const ids = [text(order.createdBy), ...Object.values(PERSON_OF).map((of) => of(order))].filter(Boolean);
  return [...new Set(ids)];
}

// The order a notification of `businessId` stands for, in the workflow form the rule reads: an
// online order by its number, or a till order's workflow copy; null when the store holds none.
function orderOfNotification(store, businessId, document) {
  const number = Number.parseInt(text(String((document && document.orderNo) ?? '')), 10);
  if (!Number.isSafeInteger(number)) return null;
  const mode = text(document.orderMode).toUpperCase();
  if (mode !== 'OFFLINE') {
    const online = (store.state.onlineOrders || []).find((o) => personId(o.senderInfo) === businessId && o.serialNo === number);
    if (online) return online;
  }
  if (mode !== 'ONLINE') {
    const pos = (store.state.posOrders || []).find((o) => o.businessId === businessId && o.orderNo === number);
    if (pos) return workflowCopyOf(pos, (id) => store.userById(id));
  }
  return null;
}

// Whether `user` hears the order notification `document` of `businessId`: by the rule above,
// through the order it stands for; one of no order the store holds goes to the business's own
// roles and to whoever it names.
function hearsNotification(store, user, businessId, document) {
  const order = orderOfNotification(store, businessId, document);
  if (order) return seesOrder(user, order);
  const role = String((user && user.role) || '').toUpperCase();
  const named = Array.isArray(document && document.orderAssignmentPerson) ? document.orderAssignmentPerson : [];
  return WHOLE_BUSINESS_ROLES.has(role) || (Boolean(user) && named.includes(user.id));
}

function instantOf(query, key) {
  const raw = text(query.get(key) || '');
  if (!raw) return null;
  const ms = Date.parse(raw);
  if (Number.isNaN(ms)) throw new HttpError(422, 'VALIDATION_ERROR', `${key} must be a date-time.`, { [key]: 'must be ISO-8601' });
  return ms;
}

// The orders of `orders` the caller may list under `query`: the period (both ends included,
// read from `fromKey`/`toKey`) and the orders the caller's role may see (`seesOrder`);
// whole-business roles may narrow by the person ids of the query. `wholeBusiness` gives every
// order of the business to a caller whose right the route has checked.
function scopeOrders(orders, user, query, { fromKey, toKey, createdOf, wholeBusiness = false }) {
  const from = instantOf(query, fromKey);
  const to = instantOf(query, toKey);
  const role = String(user.role || '').toUpperCase();
  const filters = [];
  if (wholeBusiness || WHOLE_BUSINESS_ROLES.has(role)) {
    for (const key of Object.keys(PERSON_OF)) {
      const wanted = text(query.get(key) || '');
      if (wanted) filters.push((o) => PERSON_OF[key](o) === wanted);
    }
  } else {
    filters.push((o) => seesOrder(user, o));
  }
  return orders.filter((o) => {
    const at = Date.parse(createdOf(o));
    if (from !== null && !(at >= from)) return false;
    if (to !== null && !(at <= to)) return false;
    return filters.every((f) => f(o));
  });
}

// The orders a receiver got, newest first, 20 at a time after the cursor "lastOrderDocId". The
// receiver is the signed-in user, or a business they belong to: a "receiverId" naming anyone
// else is refused, never answered with their orders.
function receiverPage(store, user, query, requireMember, scopedBusinessId = '') {
  const asked = text(query.get('receiverId') || '');
  const receiver = asked || user.id;
  // Another person's orders (the staff's order detail asks whether an online order is the
  // customer's first) are read only by a member of the business they ordered from, and only those
  // of that business that the member's role sees.
  let atBusiness = '';
  if (receiver !== user.id && store.businessById(receiver)) requireMember(user, receiver);
  else if (receiver !== user.id) {
    atBusiness = text(query.get('businessId') || '') || scopedBusinessId;
    if (!atBusiness) throw new HttpError(403, 'BUSINESS_ACCESS_DENIED', "Another person's orders are read within a business you belong to.");
    requireMember(user, atBusiness);
  }
  const mode = text(query.get('orderDataMode') || '') || 'actual';
  const newestFirst = (a, b) => (Date.parse(b.createdDate) || 0) - (Date.parse(a.createdDate) || 0) || (b.serialNo || 0) - (a.serialNo || 0);
  const mine = (store.state.onlineOrders || [])
    .filter((o) => personId(o.receiverInfo) === receiver && (o.orderDataMode || 'actual') === mode)
    .filter((o) => !atBusiness || (personId(o.senderInfo) === atBusiness && seesOrder(user, o)))
    .sort(newestFirst);
  const limit = Math.min(Math.max(parseInt(query.get('limit') || '20', 10) || 20, 1), 100);
  const cursor = text(query.get('lastOrderDocId') || '');
  let from = 0;
  if (cursor) {
    const at = mine.findIndex((o) => o.id === cursor);
    from = at < 0 ? mine.length : at + 1;
  }
  const page = mine.slice(from, from + limit);
  return { data: { Orders: page, hasMore: from + limit < mine.length } };
}

// The online orders a refund can be asked for or was made of: delivered and refunded ones, each as
// the till sees it. An order delivered with a copy for the till is that copy, whose source is the
// order itself, with the order's own state and refund; the copy's cart is the client's own writing,
// and the refund is priced from the order (refunds.js). An order without a copy is listed as it is.
function refundListing(store, businessId, query) {
  const term = searchTermOf(query);
  const documents = Object.values((store.state.legacyOrders || {})[businessId] || {});
  const found = (store.state.onlineOrders || [])
    .filter((o) => personId(o.senderInfo) === businessId && (o.orderDataMode || 'actual') === 'actual')
    .filter((o) => ['DELIVERED', 'REFUNDED'].includes(text(o.currentState).toUpperCase()))
    .filter((o) => orderNumberMatches(o.serialNo, term))
    .map((o) => {
      const copy = documents.find((d) => d && d.isCopyOrder === true && text(d.sourceOrderId) === o.id);
      if (!copy) return o;
      const own = { currentState: o.currentState, statusLogs: o.statusLogs || [], serialNo: o.serialNo, orderType: o.orderType, senderInfo: o.senderInfo };
      for (const key of ['refundId', 'refundSummary', 'refundReasonCode']) if (o[key] !== undefined) own[key] = o[key];
      return { ...copy, ...own, sourceOrderId: o.id };
    })
    .sort((a, b) => (b.serialNo || 0) - (a.serialNo || 0));
  return paginate(found, query);
}

// The workflow's copy of a point-of-sale order, as the board's listing holds one beside the
// online orders: an "OFFLINE" order naming the till order it copies, under the till order's own
// id, number, status, people and grand total. Lists that merge both channels drop these copies
// and take the till's own list instead; the role lists (packing, riding, the kitchen's) read them.
// The sales person is named with their name and role as the sale keeps them, else from their
// record (`userById`, when given): the order detail offers "Assign to Taker" only on an order whose
// sales person is an order taker.
function salesPersonOf(pos, userById) {
  const id = text(pos.source && pos.source.cashierId) || text(pos.createdBy);
  const kept = pos.salesPersonInfo;
  if (kept && typeof kept === 'object' && text(kept.id) === id && text(kept.role)) return { id, name: text(kept.name), role: text(kept.role) };
  const person = id && typeof userById === 'function' ? userById(id) : null;
  return person ? { id, name: text(person.name), role: text(person.role).toUpperCase() } : { id };
}

function workflowCopyOf(pos, userById) {
  // Read here, not at the top: the sales history reads this file's scope rule at its own start.
  const { stateOf } = require('./sales_history');
  const payment = pos.payment && typeof pos.payment === 'object' ? pos.payment : {};
  const totals = pos.totals && typeof pos.totals === 'object' ? pos.totals : {};
  const copy = {
    id: pos.id,
    sourceOrderId: pos.id,
    serialNo: pos.orderNo,
    orderType: 'OFFLINE',
    orderDataMode: 'actual',
    deliveryType: pos.deliveryType || 'IN_STORE',
    currentState: stateOf(pos),
    paymentMethod: text(payment.method),
    createdDate: pos.placedAt || pos.createdAt,
    createdBy: pos.createdBy,
    senderInfo: { id: pos.businessId },
    salesPersonInfo: salesPersonOf(pos, userById),
    source: { cashierId: text(pos.source && pos.source.cashierId) },
    cart: { cartGrandTotalAmount: totals.total, productsTotalAmount: totals.items, taxCalculatedAmount: totals.tax, discount: totals.discount },
    // Paid in full is what makes a till order a sale in a day's money (day_money.js), whatever
    // step of the board it is on: the homes that count sales from this list read it here.
    isPaid: tillPaidInFull({}, pos),
    statusLogs: Array.isArray(pos.statusLogs) ? pos.statusLogs : [],
  };
  // A part-paid sale to a customer names the credit summary it is booked on and what it left owed.
  for (const key of ['preparingPersonInfo', 'packagingPersonInfo', 'deliveryPersonInfo', 'orderTakerPersonInfo', 'customer', 'shippingAddress',
    'parentId', 'paymentType', 'creditAmount']) {
    if (pos[key] !== undefined) copy[key] = pos[key];
  }
  return copy;
}

// The orders of one business in one data mode: its online orders and, in the actual mode, the
// till's as their workflow copies (a cancelled sale never reached the workflow; the till's orders
// have no copied mode).
function businessOrders(store, businessId, mode) {
  const mine = (store.state.onlineOrders || []).filter(
    (o) => personId(o.senderInfo) === businessId && (o.orderDataMode || 'actual') === mode);
  if (mode === 'actual') {
    for (const pos of store.state.posOrders || []) {
      if (pos.businessId === businessId && pos.status !== 'cancelled') mine.push(workflowCopyOf(pos, (id) => store.userById(id)));
    }
  }
  return mine;
}

// The most orders one delivery listing answers with: the listing is one request for one rider's
// period, newest first; a reply that was cut says so in its paging.
const DELIVERY_LISTING_CAP = 1000;

// "scope=delivery": one rider's orders of a period at the business named by "senderId" (or
// "businessId"), unpaged. A rider reads only their own; the business's own roles may name any
// rider; naming someone else is refused, never answered with the caller's own orders.
function deliveryListing(store, user, query, requireMember) {
  const businessId = text(query.get('senderId') || '') || text(query.get('businessId') || '');
  if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'senderId is required.');
  requireMember(user, businessId);
  const rider = text(query.get('deliveryPersonId') || '');
  if (!rider) throw new HttpError(400, 'DELIVERY_PERSON_REQUIRED', 'deliveryPersonId is required.');
  const role = String(user.role || '').toUpperCase();
  if (!WHOLE_BUSINESS_ROLES.has(role) && rider !== user.id) {
    throw new HttpError(403, 'FORBIDDEN', "Another rider's deliveries are not yours to read.");
  }
  const mode = text(query.get('orderDataMode') || '') || 'actual';
  const found = scopeOrders(businessOrders(store, businessId, mode), user, query, { fromKey: 'startDate', toKey: 'endDate', createdOf: (o) => o.createdDate })
    .filter((o) => PERSON_OF.deliveryPersonId(o) === rider)
    .sort((a, b) => (b.serialNo || 0) - (a.serialNo || 0));
  const total = found.length;
  const held = found.slice(0, DELIVERY_LISTING_CAP);
  return {
    data: { Orders: held },
    meta: { pagination: { page: 1, limit: DELIVERY_LISTING_CAP, total, totalPages: total === 0 ? 0 : Math.ceil(total / DELIVERY_LISTING_CAP), hasNext: total > held.length, hasPrev: false } },
  };
}

function addWorkflowOrderRoutes(router, { store, authenticate, requireMember, listHolds }) {
  // The orders of a period in the workflow order form: the online ones (storefront and table
  // link) and the till's as their workflow copies; the point-of-sale channel also has its own
  // listing ("pos/orders").
  router.add('GET', 'workflow/orders', async ({ req, query }) => {
    const user = authenticate(req);
    if (text(query.get('scope') || '') === 'receiver') {
      return receiverPage(store, user, query, requireMember, text(req.headers['x-business-id'] || ''));
    }
    if (text(query.get('scope') || '') === 'delivery') return deliveryListing(store, user, query, requireMember);
    // The till's held orders of the business named as their sender.
    if (text(query.get('scope') || '') === 'hold') return { data: { HoldOrders: listHolds(user, text(query.get('senderId') || '')) } };
    const businessId = text(query.get('businessId') || '');
    // The platform's support desk names the business as the orders' sender.
    const senderId = text(query.get('senderId') || '');
    if (!businessId && senderId) return { data: { Orders: listPendingOrdersOfBusiness(store, user, senderId) } };
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    if (text(query.get('scope') || '') === 'refund') {
      // Every online order of the business, whoever took it, to a member who may refund or view refunds.
      if (!mayPerform(user, business, 'ORDERS_REFUND') && !mayPerform(user, business, 'REFUND_PERFORM')) requireTask(user, business, 'REFUND_VIEW');
      const page = refundListing(store, businessId, query);
      return { data: { Orders: page.data }, meta: page.meta };
    }
    const mode = text(query.get('orderDataMode') || '') || 'actual';
    const found = scopeOrders(businessOrders(store, businessId, mode), user, query, { fromKey: 'startDate', toKey: 'endDate', createdOf: (o) => o.createdDate })
      .sort((a, b) => (b.serialNo || 0) - (a.serialNo || 0));
    // The summary view asked for without a page answers every matching order at once (the credit
    // book sorts a customer's part-paid sales out of it).
    if (text(query.get('view') || '') === 'summary' && !query.has('page') && !query.has('limit')) return { data: { Orders: found } };
    const page = paginate(found, query);
    return { data: { Orders: page.data }, meta: page.meta };
  });
}

module.exports = { addWorkflowOrderRoutes, scopeOrders, workflowCopyOf, seesOrder, peopleOf, orderOfNotification, hearsNotification };
