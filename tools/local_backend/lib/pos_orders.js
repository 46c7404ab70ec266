'use strict';
// Point-of-sale orders: the cart check before a sale, placing a sale, looking it up by the
// client's order id, and the business's order-number sequence.
//
// A sale is placed the way a careful server would take it: only by a member of the business whose
// role may sell, only under an Idempotency-Key that is also its client order id (the same key
// gives back the same order; the key with another body is refused), only for products of the
// business's own catalogue at its own prices, with the quantities of one product counted across
// all its lines against its stock, and only when the totals add up. The client's prices and totals
// are checked, never trusted.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { scopeOrders } = require('./workflow_orders');
const { stateOf: salesStateOf } = require('./sales_history');
const { variantByKey, stockKeyOfLine, moveStock } = require('./stock_levels');
const { requireTask, mayPerform } = require('./task_rights');
const rules = require('./sale_rules');
const salesTax = require('./sales_tax');
const { statusLogEntry } = require('./status_log');
const { searchTermOf, orderNumberMatches } = require('./order_search');
const { saleExtrasOf } = require('./pos_sale_extras');
const { bindTable } = require('./pos_tables');
const { loyaltyPlan, bookLoyalty, rebookLoyalty } = require('./pos_loyalty');
const { creditPlan, bookCredit } = require('./credit_books');

const DELIVERY_TYPES = new Set(['TAKE_AWAY', 'IN_STORE', 'HOME_DELIVERY']);

// Roles that may place a point-of-sale order.
const SELLING_ROLES = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER', 'CASHIER', 'ORDER_TAKER']);
const POS_STATUSES = new Set(['pending', 'confirmed', 'in_progress', 'completed', 'cancelled', 'refunded']);
// The till status a workflow state is placed with; a state in neither list is "pending".
const TILL_STATUS_OF_STATE = {
  PENDING: 'pending', RECEIVED: 'pending', ACCEPTED: 'confirmed', DELIVERED: 'completed', REFUNDED: 'refunded',
  REJECTED_BY_ADMIN: 'cancelled', REJECTED_BY_DELIVERY_PERSON: 'cancelled', REJECTED_BY_PREPARING: 'cancelled',
  REJECTED_BY_PACKAGING: 'cancelled', CANCELLED_REQUEST: 'cancelled',
};
const IN_PROGRESS_STATES = new Set(['PREPARING', 'PACKAGING', 'HOME_DELIVERY', 'ASSIGNED_TO_PREPARING', 'ASSIGNED_TO_PACKAGING',
  'ASSIGNED_TO_ORDER_TAKER', 'ASSIGNED_TO_DELIVERY_PERSON', 'PREPARING_COMPLETED', 'PACKAGING_COMPLETED']);
const PAYMENT_STATUSES = new Set(['paid', 'partial', 'pending']);
const SEQUENCE_TYPES = new Set(['order', 'expense', 'quotation']);

const isWhole = (v) => Number.isSafeInteger(v);
const isAmount = (v) => isWhole(v) && v >= 0;
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function addPosOrderRoutes(router, { store, authenticate, requireMember, orderEvents, catalogue, noDedupe = false }) {
  const orders = () => store.state.posOrders || [];

  function requireSeller(user, businessId) {
    const business = requireMember(user, businessId);
    requireTask(user, business, 'POS_CREATE_ORDER');
    return business;
  }

  // ---- the catalogue's word on a cart ----

  function productOf(businessId, productId) {
    return (store.state.products || []).find((p) => p.id === productId && p.businessId === businessId) || null;
  }

  // The sale's lines, each marked with whether it is taxed (the server's word, kept with the sale
  // for a later change of payment method and for refunds), and what the taxed ones come to.
  function taxedLines(business, lines) {
    let taxable = 0;
    const marked = lines.map((line) => {
      const deal = isPlainObject(line.meta) && line.meta.isDeal === true;
      const taxed = !deal && salesTax.isTaxedAtTill(business, productOf(business.id, text(line.productId)));
      if (taxed) taxable += line.lineTotal;
      return { ...line, taxed };
    });
    return { lines: marked, taxable };
  }

  const variantOf = variantByKey;

  const sellable = (p) => p.status === '01' && p.isCurrentlyAvailable !== false;

  // One unit's price of the options a line names ({groupId, optionId, qty} in meta.chosenOptions),
  // from the option groups of the size sold (a product with sizes keeps its groups on each size)
  // or of the product; null when an option is not theirs.
  function optionsPriceOf(product, line, variant) {
    const chosen = isPlainObject(line.meta) && Array.isArray(line.meta.chosenOptions) ? line.meta.chosenOptions : [];
    const groups = [...((variant && variant.optionGroups) || []), ...(product.optionGroups || [])];
    let sum = 0;
    for (const c of chosen) {
      const group = isPlainObject(c) ? groups.find((g) => g.id === c.groupId) : null;
      const option = group ? (group.options || []).find((o) => o.id === c.optionId) : null;
      const qty = isPlainObject(c) && c.qty !== undefined ? c.qty : 1;
      if (!option || !isWhole(qty) || qty < 1) return null;
      sum += (option.isFree ? 0 : option.price) * qty;
    }
    return sum;
  }

  // The catalogue's findings on cart lines ({productId, variantKey, qty, sellingPrice, meta}):
  // lines it cannot sell, and lines whose price is not the catalogue's, with each sellable line's
  // unit price with its options (null for the others). Quantities of one product (and variant)
  // are summed over every line before they are held against its stock.
  function checkCart(businessId, lines, credit = new Map()) {
    const unavailable = [];
    const priceChanged = [];
    const unitPrices = lines.map(() => null);
    const wanted = new Map(); // product id + variant key -> {product, stock, qty}
    lines.forEach((line, i) => {
      const productId = text(line.productId);
      const variantKey = text(line.variantKey);
      const product = productOf(businessId, productId);
      if (!product) {
        unavailable.push({ productId, variantKey, reason: 'NOT_FOUND' });
        return;
      }
      const variant = variantOf(product, variantKey);
      if (variant === undefined) {
        unavailable.push({ productId, variantKey, productName: product.productName, reason: 'NOT_FOUND' });
        return;
      }
      if (!sellable(product) || (variant && variant.isAvailable === false)) {
        unavailable.push({ productId, variantKey, productName: product.productName, reason: 'INACTIVE' });
        return;
      }
      const optionsPrice = optionsPriceOf(product, line, variant);
      if (optionsPrice === null) {
        unavailable.push({ productId, variantKey, productName: product.productName, reason: 'OPTION_NOT_FOUND' });
        return;
      }
      const price = variant ? variant.price : product.sellingPrice;
      // The unit price is the product's (or its size's); options are priced here, never taken
      // from the client.
      if (line.sellingPrice !== price) priceChanged.push({ productId, variantKey, productName: product.productName, expectedPrice: line.sellingPrice, currentPrice: price });
      unitPrices[i] = price + optionsPrice;
      const stock = variant ? variant.stock : product.stock;
      // One variation named by title on one line and by id on another is one stock.
      const id = stockKeyOfLine(product, variantKey);
      const entry = wanted.get(id) || { productId, variantKey, productName: product.productName, stock, qty: 0 };
      entry.qty += line.qty;
      wanted.set(id, entry);
    });
    for (const w of wanted.values()) {
      if (isWhole(w.stock) && w.qty > w.stock) {
        unavailable.push({ productId: w.productId, variantKey: w.variantKey, productName: w.productName, reason: 'INSUFFICIENT_STOCK', requested: w.qty, available: w.stock });
      }
    }
    return { ok: unavailable.length === 0 && priceChanged.length === 0, unavailable, priceChanged, unitPrices };
  }

  function cartLineErrors(lines, errors, { priced }) {
    if (!Array.isArray(lines) || lines.length === 0) {
      errors.lines = 'must hold at least one line';
      return;
    }
    lines.forEach((line, i) => {
      if (!isPlainObject(line) || text(line.productId) === '') errors[`lines[${i}].productId`] = 'is required';
      else if (!isWhole(line.qty) || line.qty < 1) errors[`lines[${i}].qty`] = 'must be a whole number of at least 1';
      else if (priced && !isAmount(line.sellingPrice)) errors[`lines[${i}].sellingPrice`] = 'must be a whole amount of 0 or more';
      else if (priced && !isAmount(line.lineTotal)) errors[`lines[${i}].lineTotal`] = 'must be a whole amount of 0 or more';
    });
  }

  router.add('POST', 'pos/cart/validate', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireSeller(user, businessId);
    const errors = {};
    cartLineErrors(body.lines, errors, { priced: false });
    if (Object.keys(errors).length) throw validationError(errors);
    // A line's unit price comes as "expectedPrice"; without one it is checked for availability
    // and stock only.
    const lines = body.lines.map((l) => ({ ...l, sellingPrice: isAmount(l.expectedPrice) ? l.expectedPrice : null }));
    const { unitPrices, ...report } = checkCart(businessId, lines);
    report.priceChanged = report.priceChanged.filter((c) => c.expectedPrice !== null);
    report.ok = report.unavailable.length === 0 && report.priceChanged.length === 0;
    return { data: report };
  });

  // ---- order numbers ----

  function sequenceValue(businessId, type) {
    const all = store.state.sequences || {};
    return (all[businessId] && all[businessId][type]) || 0;
  }

  function takeNumber(businessId, type) {
    const next = sequenceValue(businessId, type) + 1;
    store.putInMap('sequences', businessId, { ...((store.state.sequences || {})[businessId] || {}), [type]: next });
    return next;
  }

  function sequenceType(value) {
    const type = text(value) || 'order';
    if (!SEQUENCE_TYPES.has(type)) throw validationError({ type: 'must be "order", "expense" or "quotation"' });
    return type;
  }

  router.add('GET', 'businesses/:id/sequences/peek', async ({ req, params, query }) => {
    const user = authenticate(req);
    requireMember(user, params.id);
    const type = sequenceType(query.get('type'));
    return { data: { businessId: params.id, type, next: sequenceValue(params.id, type) + 1 } };
  });

  router.add('POST', 'businesses/:id/sequences/allocate', async ({ req, params, body }) => {
    const user = authenticate(req);
    requireSeller(user, params.id);
    const type = sequenceType(isPlainObject(body) ? body.type : '');
    return { data: { businessId: params.id, type, next: takeNumber(params.id, type) } };
  });

  // ---- placing a sale ----

  function saleErrors(body) {
    const errors = {};
    if (body.channel !== 'pos') errors.channel = 'must be "pos"';
    if (!POS_STATUSES.has(body.status)) errors.status = 'is not a point-of-sale status';
    else if (body.status === 'cancelled' && isPlainObject(body.payment) && body.payment.status !== 'pending') errors['payment.status'] = 'must be "pending" for a cancelled sale: no money is taken on it';
    cartLineErrors(body.lines, errors, { priced: true });
    const t = body.totals;
    if (!isPlainObject(t)) errors.totals = 'is required';
    else for (const k of ['items', 'discount', 'tax', 'serviceCharge', 'total', 'paid', 'change']) if (!isAmount(t[k])) errors[`totals.${k}`] = 'must be a whole amount of 0 or more';
    if (!isPlainObject(body.payment) || text(body.payment.method) === '') errors['payment.method'] = 'is required';
    else if (!PAYMENT_STATUSES.has(body.payment.status)) errors['payment.status'] = 'must be "paid", "partial" or "pending"';
    if (!isPlainObject(body.customer) || text(body.customer.id) === '') errors['customer.id'] = 'is required';
    if (body.orderNo !== undefined && (!isWhole(body.orderNo) || body.orderNo < 1)) errors.orderNo = 'must be a whole number of at least 1';
    return errors;
  }

  // The totals as the server works them out from the re-priced lines; a body that says otherwise
  // is refused, so no sale is recorded at a price or total the catalogue does not give.
  function totalsErrors(body) {
    const t = body.totals;
    const items = body.lines.reduce((sum, l) => sum + l.lineTotal, 0);
    if (!Number.isSafeInteger(items + t.tax + t.serviceCharge)) return { 'totals.items': 'is too large an amount' };
    const delivery = isPlainObject(body.loyalty) && isAmount(body.loyalty.deliveryFee) ? body.loyalty.deliveryFee : 0;
    const errors = {};
    if (t.items !== items) errors['totals.items'] = `must be ${items}, the sum of the lines`;
    if (t.discount > items) errors['totals.discount'] = 'cannot exceed the items';
    const total = Math.max(0, items + t.tax + t.serviceCharge + delivery - t.discount);
    if (t.total !== total) errors['totals.total'] = `must be ${total}`;
    const status = body.payment.status;
    // The checkout settles the amount it names: a sale paid in full is paid its total.
    if (status === 'paid' && t.paid !== t.total) errors['totals.paid'] = 'must be the total for a paid order';
    if (status === 'partial' && !(t.paid > 0 && t.paid < t.total)) errors['totals.paid'] = 'must be above 0 and below the total';
    if (status === 'pending' && t.paid !== 0) errors['totals.paid'] = 'must be 0 while the payment is pending';
    const change = Math.max(0, t.paid - t.total);
    if (t.change !== change) errors['totals.change'] = `must be ${change}, the amount paid less the total`;
    return errors;
  }

  // The same client order id in a business is the same sale, whoever resends it.
  function fingerprintOf(body) {
    const { placedAt, ...rest } = body;
    return crypto.createHash('sha256').update(JSON.stringify(rest)).digest('hex');
  }

  router.add('POST', 'pos/orders', async ({ req, body }) => {
    const user = authenticate(req);
    const key = String(req.headers['idempotency-key'] || '').trim();
    if (!key) throw new HttpError(400, 'IDEMPOTENCY_KEY_REQUIRED', 'A request id is required to place an order.');
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireSeller(user, businessId);
    if (body.clientOrderId !== undefined && text(body.clientOrderId) !== key) {
      throw validationError({ clientOrderId: 'must be the Idempotency-Key' });
    }
    const fingerprint = fingerprintOf(body);
    const earlier = noDedupe ? null : orders().find((o) => o.businessId === businessId && o.clientOrderId === key);
    if (earlier) {
      if (earlier.fingerprint !== fingerprint) {
        throw new HttpError(422, 'IDEMPOTENCY_METADATA_INVALID', 'This order id was already used for another order.');
      }
      return { data: publicOrder(earlier) };
    }
    const errors = { ...saleErrors(body), ...rules.boundErrors(body) };
    if (Object.keys(errors).length) throw validationError(errors);
    // A sale is never born refunded: a refund is its own record, made through the refund route.
    if (body.status === 'refunded') throw new HttpError(422, 'USE_REFUND_ENDPOINT', 'A sale cannot be placed as refunded; refund it after it is placed.', { status: 'refunded' });
    rules.requirePaymentMethod(business, body.payment.method, 'payment.method');
    const customerProblems = rules.customerErrors(store, businessId, body.customer);
    if (Object.keys(customerProblems).length) throw validationError(customerProblems, 'This customer is not one of this business.');
    rules.requireSaleRights(user, business, body);
    rules.requireOpenDay(store, businessId);
    const { unitPrices, ...report } = checkCart(businessId, body.lines);
    if (!report.ok) throw new HttpError(409, 'CART_NOT_VALID', 'The cart does not match the catalogue.', report);
    const wrongLines = {};
    body.lines.forEach((line, i) => {
      if (line.lineTotal !== line.qty * unitPrices[i]) wrongLines[`lines[${i}].lineTotal`] = `must be ${line.qty * unitPrices[i]}, qty × the unit price with its options`;
    });
    if (Object.keys(wrongLines).length) throw validationError(wrongLines, 'The totals do not match the lines.');
    const wrongTotals = totalsErrors(body);
    if (Object.keys(wrongTotals).length) throw validationError(wrongTotals, 'The totals do not match the lines.');
    const taxed = taxedLines(business, body.lines);
    const wrongCharges = rules.chargeErrors(business, body, body.totals.items, taxed.taxable);
    if (Object.keys(wrongCharges).length) throw validationError(wrongCharges, 'The tax or service charge do not match this business.');
    const points = loyaltyPlan(store, businessId, body);
    if (Object.keys(points.errors).length) throw validationError(points.errors, 'The loyalty points do not match this customer.');

    // How the sale leaves the counter, and what it is called by: the order board files and
    // shows the order by them.
    const deliveryType = text(body.deliveryType) || 'IN_STORE';
    if (!DELIVERY_TYPES.has(deliveryType)) throw validationError({ deliveryType: 'must be TAKE_AWAY, IN_STORE or HOME_DELIVERY' });
    const { extras, table } = saleExtrasOf(store, { user, business, body, deliveryType, requireTask });

    let orderNo = body.orderNo;
    if (orderNo !== undefined) {
      // A number taken earlier (for a held order) is honoured once, and only one this business gave out.
      const taken = orders().some((o) => o.businessId === businessId && o.orderNo === orderNo);
      if (orderNo > sequenceValue(businessId, 'order') || taken) {
        throw new HttpError(409, 'ORDER_NO_CONFLICT', 'This order number was not given out or is already used.');
      }
    } else {
      orderNo = takeNumber(businessId, 'order');
    }
    const order = {
      id: `pos-${crypto.randomUUID()}`,
      businessId,
      orderNo,
      clientOrderId: key,
      fingerprint,
      status: body.status,
      workflowState: text(body.workflowState),
      deliveryType,
      reference: text(body.reference),
      lines: taxed.lines,
      totals: body.totals,
      payment: body.payment,
      customer: body.customer,
      ...extras,
      source: { ...(isPlainObject(body.source) ? body.source : {}), cashierId: user.id },
      notes: typeof body.notes === 'string' ? body.notes : '',
      // When the sale was placed is the server's word; the till's own clock is kept beside it.
      placedAt: new Date(store.now()).toISOString(),
      clientPlacedAt: Number.isFinite(Date.parse(text(body.placedAt))) ? new Date(Date.parse(text(body.placedAt))).toISOString() : '',
      createdAt: new Date(store.now()).toISOString(),
      createdBy: user.id,
      // The seller, named as the order detail reads them: their role decides what may be done with
      // the order ("Assign to Taker" only on an order taker's sale).
      salesPersonInfo: { id: user.id, name: text(user.name), role: text(user.role).toUpperCase() },
      // The order's activity starts with its placing, in the seller's name.
      statusLogs: [statusLogEntry(user, text(body.workflowState) || (body.status === 'cancelled' ? 'CANCELLED' : 'PENDING'), store.now())],
    };
    // The unpaid rest of a part-paid sale to a customer of the business is what they owe on credit.
    const credit = creditPlan(store, business, body);
    if (points.plan) order.loyalty = { pointsRedeemed: points.plan.redeemed, discount: points.plan.discount, pointsEarned: points.plan.earned };
    store.commit(() => {
      const list = store.state.posOrders || (store.state.posOrders = []);
      list.push(order);
      const undoPoints = bookLoyalty(store, order, points.plan, store.now());
      const undoCredit = bookCredit(store, business, order, credit, store.now());
      return () => {
        undoCredit();
        undoPoints();
        list.pop();
      };
    });
    if (table) bindTable(store, table, order.id);
    if (order.status !== 'cancelled') lowerStockFor(businessId, body.lines);
    orderEvents?.orderChanged(order, 'added');
    return { data: publicOrder(order) };
  });

  // A placed sale changed at the till ("Modify Order"): its new lines, totals and payment are
  // checked exactly as a new sale's, against the stock its own old lines hold besides what is
  // left. Returns what to keep and a step that moves the stock by the difference; throws on a
  // body a new sale would be refused with.
  function checkModification(order, body) {
    const status = modifiedStatusOf(order, text(body.workflowState));
    const sale = { ...body, channel: 'pos', status, customer: isPlainObject(body.customer) ? body.customer : order.customer };
    const errors = saleErrors(sale);
    delete errors.orderNo;
    if (Object.keys(errors).length) throw validationError(errors);
    const credit = new Map();
    for (const line of order.lines || []) {
      const product = productOf(order.businessId, text(line.productId));
      if (!product) continue;
      const key = stockKeyOfLine(product, line.variantKey);
      credit.set(key, (credit.get(key) || 0) + line.qty);
    }
    const { unitPrices, ...report } = checkCart(order.businessId, sale.lines, credit);
    if (!report.ok) throw new HttpError(409, 'CART_NOT_VALID', 'The cart does not match the catalogue.', report);
    const wrongLines = {};
    sale.lines.forEach((line, i) => {
      if (line.lineTotal !== line.qty * unitPrices[i]) wrongLines[`lines[${i}].lineTotal`] = `must be ${line.qty * unitPrices[i]}, qty × the unit price with its options`;
    });
    if (Object.keys(wrongLines).length) throw validationError(wrongLines, 'The totals do not match the lines.');
    const wrongTotals = totalsErrors(sale);
    if (Object.keys(wrongTotals).length) throw validationError(wrongTotals, 'The totals do not match the lines.');
    // The new money is taxed and charged as a new sale's would be.
    const business = store.businessById(order.businessId);
    const taxed = taxedLines(business, sale.lines);
    const wrongCharges = rules.chargeErrors(business, sale, sale.totals.items, taxed.taxable);
    if (Object.keys(wrongCharges).length) throw validationError(wrongCharges, 'The tax, service charge or change do not match this business.');
    // Its points are priced as a new sale's, with what the sale itself redeemed and earned undone.
    const points = loyaltyPlan(store, order.businessId, sale, order);
    if (Object.keys(points.errors).length) throw validationError(points.errors, 'The loyalty points do not match this customer.');
    // A modified sale goes through the checkout again and settles its whole new total: its
    // totals and payment are taken as sent, as a new sale's would be.
    const totals = { ...sale.totals };
    return {
      kept: { status, lines: taxed.lines, totals, payment: sale.payment, customer: sale.customer },
      bookPoints: (next) => rebookLoyalty(store, order, next, points.plan, store.now()),
      moveStock: () => {
        if (order.status === 'cancelled') return;
        lowerStockFor(order.businessId, (order.lines || []).map((l) => ({ ...l, qty: -l.qty })));
        lowerStockFor(order.businessId, sale.lines);
      },
    };
  }

  // The till status of a modified sale: it goes through the checkout again, so its status follows
  // the workflow state it is checked out with, as a new sale's would. A modification cancels or
  // refunds nothing (those have their own steps), and a sale sent without a state keeps its own.
  function modifiedStatusOf(order, workflowState) {
    const state = workflowState.toUpperCase();
    if (!state) return order.status;
    const mapped = TILL_STATUS_OF_STATE[state] || (IN_PROGRESS_STATES.has(state) ? 'in_progress' : 'pending');
    return mapped === 'cancelled' || mapped === 'refunded' ? order.status : mapped;
  }

  // A sale lowers the level it was held against: the product's, or its variation's.
  function lowerStockFor(businessId, lines) {
    const byProduct = new Map();
    for (const line of lines) {
      const product = productOf(businessId, text(line.productId));
      if (!product) continue;
      const deltas = byProduct.get(product.id) || new Map();
      const key = stockKeyOfLine(product, line.variantKey);
      deltas.set(key, (deltas.get(key) || 0) - line.qty);
      byProduct.set(product.id, deltas);
    }
    for (const [productId, deltas] of byProduct) moveStock(catalogue, productOf(businessId, productId), deltas, { onlyTracked: true });
  }

  function publicOrder(order) {
    const { fingerprint, ...shown } = order;
    return shown;
  }

  router.add('GET', 'pos/orders', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    // "scope=refund": the refund home lists every sale of the business, whichever till rang it
    // up, to whoever may refund it; every other listing keeps the role's own scope.
    const forRefund = (query.get('scope') || '').trim() === 'refund';
    if (forRefund && !mayPerform(user, business, 'ORDERS_REFUND')) requireTask(user, business, 'REFUND_PERFORM');
    const clientOrderId = (query.get('clientOrderId') || '').trim();
    // "status": the till statuses wanted, comma-separated; an order moved on by the board counts
    // by its workflow state ("completed" takes the delivered ones, "refunded" the refunded ones).
    const wanted = new Set((query.get('status') || '').split(',').map((s) => s.trim().toLowerCase()).filter(Boolean));
    const statusMatches = (o) => {
      if (!wanted.size || wanted.has(String(o.status || '').toLowerCase())) return true;
      const state = salesStateOf(o);
      return (wanted.has('completed') && state === 'DELIVERED') || (wanted.has('refunded') && state === 'REFUNDED');
    };
    const term = searchTermOf(query);
    const ofBusiness = orders().filter((o) => o.businessId === businessId && (!clientOrderId || o.clientOrderId === clientOrderId) && statusMatches(o) && orderNumberMatches(o.orderNo, term));
    const found = scopeOrders(ofBusiness, user, query, { fromKey: 'createdFrom', toKey: 'createdTo', createdOf: (o) => o.placedAt || o.createdAt, wholeBusiness: forRefund })
      .sort((a, b) => b.orderNo - a.orderNo)
      .map(publicOrder);
    return paginate(found, query);
  });

  return { checkModification };
}

module.exports = { addPosOrderRoutes, SELLING_ROLES };
