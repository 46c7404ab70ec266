'use strict';
// The customer's side: restaurants of a city, one restaurant's online menu, favourites, online
// orders from the storefront and guest orders from a table's QR link.
//
// Orders are taken the way a careful server takes them: the customer is the signed-in caller
// (never a field of the body), the restaurant is the one named and must sell online, every line
// is priced again from the restaurant's own catalogue and option groups (a required group left
// empty, an unavailable option or a non-positive price refuses the order), tax is the one rule of
// every sale (sales_tax.js: the taxed products at the payment method's rate), the delivery charge is the area the address falls in
// (an address outside every area is refused), and a body whose totals disagree is refused. Each
// order is placed once per Idempotency-Key: the same key gives back the same order. A placed order
// goes to the restaurant's room over socket.io, as the till's sales do.

const { fileOrderNotification } = require('./realtime_snapshots');
const { createPlatformOrderFeed } = require('./support_orders');
const { emitToAudience } = require('./order_events');
const crypto = require('node:crypto');
const taking = require('./taking_orders');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { checkVoucher } = require('./vouchers');
const salesTax = require('./sales_tax');
const online = require('./online_order_rules');
const { MAX_LINE_QTY } = require('./sale_rules');
const { statusLogEntry } = require('./status_log');

const OPT = '_opt_';
const MAX_MENU_PAGE = 100;
const PAYMENT_METHODS = new Set(['CASH', 'CREDIT_CARD', 'BANK_TRANSFER']);
const MAX_DISTANCE_KM = 10;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);

function baseProductId(lineId) {
  const at = lineId.indexOf(OPT);
  return at < 0 ? lineId : lineId.slice(0, at);
}

function haversineKm(lat1, lng1, lat2, lng2) {
  const rad = (d) => (d * Math.PI) / 180;
  const a = Math.sin(rad(lat2 - lat1) / 2) ** 2 + Math.cos(rad(lat1)) * Math.cos(rad(lat2)) * Math.sin(rad(lng2 - lng1) / 2) ** 2;
  return 6371 * 2 * Math.atan2(Math.sqrt(a), Math.sqrt(Math.max(0, 1 - a)));
}

// The delivery area of an address, as the client's radius rule picks it: the whole kilometres to
// the restaurant (at least 1), then the area whose numeric id is that distance or the next above
// it; none beyond 10 km. A restaurant with standard charges delivers everywhere at its first area.
function deliveryAreaFor(business, address) {
  const areas = Array.isArray(business.areaInfoList) ? business.areaInfoList : [];
  if (business.useStandardDeliveryCharges === true) return areas[0] || null;
  const lat = Number(text(String(address.latitude ?? '')));
  const lng = Number(text(String(address.longitude ?? '')));
  const info = business.addressInfo || {};
  const bLat = Number(info.latitude);
  const bLng = Number(info.longitude);
  if (![lat, lng, bLat, bLng].every(Number.isFinite) || (lat === 0 && lng === 0)) return null;
  let km = Math.floor(haversineKm(lat, lng, bLat, bLng) + 0.5);
  if (km === 0) km = 1;
  if (km > MAX_DISTANCE_KM) return null;
  const sorted = areas.filter((a) => /^\d+$/.test(String(a.id))).sort((a, b) => Number(a.id) - Number(b.id));
  return sorted.find((a) => Number(a.id) >= km) || null;
}

function publicBusiness(b) {
  const keys = ['id', 'name', 'phoneNo', 'imageUrl', 'coverImageUrl', 'businessType', 'taxType', 'description', 'salesTaxOnCash',
    'taxOnCardOrBankTransfer', 'izTaxAppliedOnProducts', 'minOrderAmount', 'izSellOnline', 'categoryIds', 'addressInfo',
    'areaInfoList', 'useStandardDeliveryCharges', 'businessTimings', 'isTemporarilyClosed', 'status', 'approvalStatus',
    'rating', 'timezone', 'createdDate'];
  const out = {};
  for (const k of keys) if (b[k] !== undefined) out[k] = b[k];
  return out;
}

function addStorefrontRoutes(router, { store, authenticate, catalogue, io, appNotifications = null }) {
  const guestRate = new online.GuestOrderRate(() => store.now());
  const platformOrders = createPlatformOrderFeed(io, store);
  // Units on hand of a product's stock key, or null when the key keeps no stock level.
  const onHand = (product, stockKey) => {
    const variant = stockKey.includes('_') ? ((product.variations && product.variations.combinedVariants) || []).find((v) => `${product.id}_${v.id}` === stockKey) : null;
    const holder = stockKey.includes('_') ? variant : product;
    return holder && isWhole(holder.stock) ? holder.stock : null;
  };
  const sellsOnline = (b) => b && b.izSellOnline === true && b.status === '01';
  const dayOpen = (businessId) => Boolean(taking.openDayOf(store, businessId));
  // A restaurant as a customer's screens show it: with whether it takes orders now, and why not.
  const shownBusiness = (b) => ({ ...publicBusiness(b), orderingStatus: taking.orderingStatus(store, b, store.now()) });

  function optionalUser(req) {
    return req.headers.authorization ? authenticate(req) : null;
  }

  function onlineBusiness(id) {
    const business = store.businessById(text(id));
    if (!sellsOnline(business)) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'This restaurant does not take online orders.');
    return business;
  }

  const onlineProducts = (businessId) =>
    (store.state.products || []).filter((p) => p.businessId === businessId && p.sellOnline === true && p.status === '01');

  function takeNumber(businessId) {
    const current = (store.state.sequences || {})[businessId] || {};
    const next = (current.order || 0) + 1;
    store.putInMap('sequences', businessId, { ...current, order: next });
    return next;
  }

  function emitPlaced(order, businessId) {
    platformOrders.orderChanged(order, 'added');
    const server = io();
    const notification = {
      id: `ntf-${order.id}`, orderNo: String(order.serialNo), senderId: businessId, receiverId: order.receiverInfo.id || '',
      orderMode: 'ONLINE', orderAssignmentPerson: [businessId], deliveryType: order.deliveryType, viewType: '',
      currentStatus: order.currentState, environment: '', recordType: 'order',
    };
    fileOrderNotification(store, businessId, notification);
    if (server) {
      emitToAudience(server, businessId, order, 'notification.upsert', { changeType: 'added', notification });
      server.to(`business:${businessId}`).emit('workflow.refresh', { businessId });
    }
    appNotifications?.orderEvent(order, businessId);
  }

  // ---- restaurants and menus ----

  router.add('GET', 'businesses/by-city', async ({ req, query }) => {
    optionalUser(req);
    const city = text(query.get('cityName') || '').toLowerCase();
    if (!city) throw validationError({ cityName: 'is required' });
    const found = (store.state.businesses || [])
      .filter((b) => sellsOnline(b) && text((b.addressInfo || {}).cityName).toLowerCase() === city)
      .filter((b) => onlineProducts(b.id).length > 0);
    // Pages of at most 100, in a stable order, so that a city with more restaurants is read page by page.
    const limit = Math.min(MAX_MENU_PAGE, Math.max(1, Number.parseInt(query.get('limit') || String(MAX_MENU_PAGE), 10) || MAX_MENU_PAGE));
    const page = Math.max(1, Number.parseInt(query.get('page') || '1', 10) || 1);
    const from = (page - 1) * limit;
    const shown = found.slice(from, from + limit).map(shownBusiness);
    const nextOffset = from + shown.length;
    return { data: shown, meta: { nextOffset, returnedCount: shown.length, hasMore: nextOffset < found.length } };
  });

  router.add('GET', 'storefront/businesses/:id/menu', async ({ req, params, query }) => {
    optionalUser(req);
    const business = onlineBusiness(params.id);
    const page = Math.max(1, Number.parseInt(query.get('page') || '1', 10) || 1);
    const limit = Math.min(MAX_MENU_PAGE, Math.max(1, Number.parseInt(query.get('limit') || String(MAX_MENU_PAGE), 10) || MAX_MENU_PAGE));
    const all = onlineProducts(business.id);
    const totalPages = Math.max(1, Math.ceil(all.length / limit));
    return {
      data: {
        business: shownBusiness(business),
        categories: (store.state.categories || []).filter((c) => c.businessId === business.id).map((c) => ({ id: c.id, name: c.name })),
        // The restaurant's own sections with the order it gave them.
        subCategories: (store.state.subCategories || []).filter((c) => c.businessId === business.id && c.isAvailable !== false)
          .map((c) => ({ id: c.id, name: c.name, categoryId: c.categoryId || '', showOrder: c.showOrder ?? 0, orderIndex: c.orderIndex ?? 0 })),
        // Whether the restaurant's business day is open (the business's "orderingStatus" says
        // whether it takes orders now, and why not). The checkout reads it again just before it
        // places an order, so a customer is told before anything is sent.
        businessDayOpen: dayOpen(business.id),
        Products: all.slice((page - 1) * limit, page * limit),
        InventoryInfo: {},
        ProductsMeta: { hasMore: page < totalPages, page, totalPages },
      },
    };
  });

  // Reviews of a business or of a product, newest first, to anyone; the reviews of one order
  // only to the order's own customer (another's order is not told apart from a missing one).
  router.add('GET', 'reviews', async ({ req, query }) => {
    const caller = optionalUser(req);
    const businessId = text(query.get('businessId') || '');
    const featureType = text(query.get('featureType') || '');
    const orderId = text(query.get('orderId') || '');
    const productId = text(query.get('productId') || '');
    if (!businessId && !orderId && !productId) throw validationError({ businessId: 'is required without an order or a product' });
    if (orderId && !businessId) {
      const order = (store.state.onlineOrders || []).find((o) => o.id === orderId) || (store.state.posOrders || []).find((o) => o.id === orderId);
      if (!caller) throw new HttpError(401, 'UNAUTHORIZED', 'Sign in to read an order\'s reviews.');
      if (!order || !order.receiverInfo || order.receiverInfo.id !== caller.id) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    }
    const found = (store.state.reviews || [])
      .filter((r) => (!businessId || r.businessId === businessId) && (!featureType || r.featureType === featureType))
      .filter((r) => !productId || r.featureType === 'item')
      .filter((r) => (!orderId || r.orderId === orderId) && (!productId || String(r.itemId || '').split('_')[0] === productId.split('_')[0]))
      .sort((a, b) => String(b.createdDate).localeCompare(String(a.createdDate)));
    const page = paginate(found, query);
    return { data: { Reviews: page.data }, meta: page.meta };
  });

  // ---- favourites: only the caller's own ----

  function ownFavourites(req, userId) {
    const user = authenticate(req);
    if (text(userId) !== user.id) throw new HttpError(403, 'FORBIDDEN', 'You may only change your own favourites.');
    return user;
  }

  const favouritesOf = (userId) => ((store.state.favourites || {})[userId] || []);

  router.add('GET', 'favourite-businesses/:userId', async ({ req, params }) => {
    ownFavourites(req, params.userId);
    return { data: { businesses: favouritesOf(params.userId) } };
  });

  router.add('POST', 'favourite-businesses/:userId/items', async ({ req, params, body }) => {
    ownFavourites(req, params.userId);
    const id = isPlainObject(body) ? text(body.id) : '';
    if (!id) throw validationError({ id: 'is required' });
    const business = onlineBusiness(id);
    const list = favouritesOf(params.userId).filter((f) => f.id !== id);
    store.putInMap('favourites', params.userId, [...list, { id, name: business.name }]);
    return { data: {} };
  });

  router.add('DELETE', 'favourite-businesses/:userId/items/:businessId', async ({ req, params }) => {
    ownFavourites(req, params.userId);
    store.putInMap('favourites', params.userId, favouritesOf(params.userId).filter((f) => f.id !== params.businessId));
    return { data: {} };
  });

  // ---- pricing a storefront line ----

  // The unit price of a line (its product and the options it names), or the reason it cannot be
  // sold. Options are the product's own, priced here; a required group must be filled by
  // available options.
  // What a line sells: its product id, the variation it names (if any) and its quantity. A
  // variation is named either inside the line (the line's id is the product's, its one combined
  // variant the variation, which carries the quantity) or, in the cart's own form, by the id
  // "<product>_<variation>" with the quantity on the line.
  function lineShape(line) {
    const id = baseProductId(text(line.id));
    const cut = id.indexOf('_');
    if (cut >= 0) return { productId: id.slice(0, cut), variantId: id.slice(cut + 1), qty: line.selectedQuantity };
    const inner = isPlainObject(line.variations) && Array.isArray(line.variations.combinedVariants) ? line.variations.combinedVariants : [];
    if (inner.length === 0) return { productId: id, variantId: '', qty: line.selectedQuantity };
    if (inner.length > 1 || !isPlainObject(inner[0])) {
      throw validationError({ 'order.cart.productsList': 'a line names at most one variation' });
    }
    return { productId: id, variantId: text(inner[0].id), qty: inner[0].selectedQuantity };
  }

  // The id a line is charged (and later refunded) under. A size sold inside its product's line
  // shares that id with the product's other sizes, so it is told apart by its variation and, when
  // options were chosen, by them (two lines of one size at different prices stay two lines).
  function chargedLineId(line, shape) {
    if (!shape.variantId || text(line.id).includes('_')) return text(line.id);
    const chosen = [];
    for (const g of Array.isArray(line.selectedOptionGroups) ? line.selectedOptionGroups : []) {
      if (!isPlainObject(g)) continue;
      for (const o of Array.isArray(g.options) ? g.options : []) {
        if (isPlainObject(o) && o.isSelected !== false) chosen.push(`${text(g.id)}:${text(o.id)}:${isWhole(o.quantity) && o.quantity > 0 ? o.quantity : 1}`);
      }
    }
    chosen.sort();
    const id = `${shape.productId}_${shape.variantId}`;
    return chosen.length ? `${id}_opt_${chosen.join(',')}` : id;
  }

  function priceLine(business, line, shape) {
    const cut = shape.variantId ? shape.productId.length : -1;
    const productId = shape.variantId ? `${shape.productId}_${shape.variantId}` : shape.productId;
    const product = onlineProducts(business.id).find((p) => p.id === shape.productId);
    if (!product) return { problem: 'NOT_FOUND', productId };
    if (product.isCurrentlyAvailable === false) return { problem: 'INACTIVE', productId };
    const variants = (product.variations && product.variations.combinedVariants) || [];
    const variant = cut < 0 ? null : variants.find((v) => v.id === shape.variantId);
    if (cut >= 0 && (!variant || variant.isAvailable === false)) return { problem: 'NOT_FOUND', productId };
    const price = variant ? variant.price : product.sellingPrice;
    if (!isWhole(price) || price <= 0) return { problem: 'NOT_SELLABLE', productId };
    const chosenGroups = Array.isArray(line.selectedOptionGroups) ? line.selectedOptionGroups : [];
    // A product with sizes keeps option groups on each size as well as its own.
    const groups = [...((variant && variant.optionGroups) || []), ...(product.optionGroups || [])];
    let options = 0;
    const picked = new Map(); // group id -> count
    for (const g of chosenGroups) {
      const group = isPlainObject(g) ? groups.find((og) => og.id === g.id) : null;
      if (!group) return { problem: 'OPTION_NOT_FOUND', productId };
      for (const o of Array.isArray(g.options) ? g.options : []) {
        if (!isPlainObject(o) || o.isSelected === false) continue;
        const option = (group.options || []).find((oo) => oo.id === o.id);
        if (!option || option.isAvailable === false) return { problem: 'OPTION_NOT_AVAILABLE', productId };
        const qty = isWhole(o.quantity) && o.quantity > 0 ? o.quantity : 1;
        if (!option.isFree) options += (option.price || 0) * qty;
        picked.set(group.id, (picked.get(group.id) || 0) + 1);
      }
    }
    for (const group of groups) {
      if (group.isRequired !== true) continue;
      const need = group.selectionType === 'multiple' ? Math.max(1, group.minSelection || 0) : 1;
      if ((picked.get(group.id) || 0) < need) return { problem: 'REQUIRED_OPTION_MISSING', productId, groupId: group.id };
    }
    return { product, variant, price, unit: price + options };
  }

  router.add('POST', 'storefront/orders', async ({ req, body }) => {
    const user = authenticate(req);
    const key = text(String(req.headers['idempotency-key'] || ''));
    if (!key) throw new HttpError(400, 'IDEMPOTENCY_KEY_REQUIRED', 'A request id is required to place an order.');
    if (!isPlainObject(body) || !isPlainObject(body.order)) throw validationError({ order: 'is required' });
    const business = onlineBusiness(body.businessId);
    const earlier = (store.state.onlineOrders || []).find((o) => o.clientOrderId === key && o.receiverInfo && o.receiverInfo.id === user.id);
    if (earlier) return { data: earlier };
    taking.requireTakingOrders(store, business, store.now());
    online.refuseOverlongTexts(body.order, 'order');
    const order = online.withoutServerFields(structuredClone(body.order));
    const cart = isPlainObject(order.cart) ? order.cart : {};
    if (Array.isArray(cart.dealsList) && cart.dealsList.length > 0) {
      throw new HttpError(422, 'DEALS_NOT_SUPPORTED', 'Deals cannot be ordered online; remove them from the cart.');
    }
    const lines = Array.isArray(cart.productsList) ? cart.productsList : [];
    if (lines.length === 0) throw validationError({ 'order.cart.productsList': 'must hold at least one line' });
    const paymentMethod = text(order.paymentMethod);
    if (!PAYMENT_METHODS.has(paymentMethod)) throw validationError({ 'order.paymentMethod': 'must be CASH, CREDIT_CARD or BANK_TRANSFER' });

    let products = 0;
    let items = 0;
    const refused = [];
    const wanted = new Map();
    const pricedLines = [];
    for (const line of lines) {
      const shape = isPlainObject(line) ? lineShape(line) : null;
      const qty = shape ? shape.qty : undefined;
      if (!isWhole(qty) || qty < 1) throw validationError({ 'order.cart.productsList': 'every line needs a quantity of at least 1' });
      if (qty > MAX_LINE_QTY) throw validationError({ 'order.cart.productsList': `a line takes at most ${MAX_LINE_QTY}` });
      const priced = priceLine(business, line, shape);
      if (priced.problem) {
        refused.push(priced);
        continue;
      }
      products += priced.unit * qty;
      items += qty;
      pricedLines.push({ id: chargedLineId(line, shape), qty, total: priced.unit * qty, price: priced.price, product: priced.product, variant: priced.variant });
      // The line says whether its product carries tax as the catalogue does, not as the customer wrote.
      line.taxApplied = priced.product.taxApplied === true;
      const stockKey = priced.variant ? `${priced.product.id}_${priced.variant.id}` : priced.product.id;
      wanted.set(`${priced.product.id}\n${stockKey}`, { product: priced.product, variantId: priced.variant ? priced.variant.id : '', stockKey, qty: (wanted.get(`${priced.product.id}\n${stockKey}`)?.qty || 0) + qty });
    }
    refused.push(...online.shortOfStock([...wanted.values()], onHand));
    if (!Number.isSafeInteger(products)) throw validationError({ 'order.cart.productsList': 'comes to too large an amount' });
    if (refused.length) throw new HttpError(409, 'CART_NOT_VALID', 'Some items cannot be ordered as they are.', { refused });

    const address = isPlainObject(order.shippingAddress) ? order.shippingAddress : {};
    if (text(order.deliveryType) !== 'HOME_DELIVERY') throw validationError({ 'order.deliveryType': 'must be HOME_DELIVERY' });
    const area = deliveryAreaFor(business, address);
    if (!area) throw new HttpError(422, 'OUTSIDE_DELIVERY_AREA', 'The restaurant does not deliver to selected address');
    const delivery = isWhole(area.deliveryCharges) ? area.deliveryCharges : 0;
    const { discount, promo } = checkVoucher(store, { business, cart, lines: pricedLines, products, userId: user.id });
    // Every storefront taxes a taxed line's unit price with its paid options, before the discount.
    let taxable = 0;
    for (const l of pricedLines) if (salesTax.isTaxedOnline(business, l.product)) taxable += l.total;
    const tax = salesTax.onlineTaxOf(taxable, salesTax.rateOf(business, paymentMethod));
    const expected = { productsTotalAmount: products, taxCalculatedAmount: tax, deliveryCharges: delivery, discount, cartGrandTotalAmount: products + tax + delivery - discount };
    const wrong = {};
    for (const [k, v] of Object.entries(expected)) if ((cart[k] || 0) !== v) wrong[`order.cart.${k}`] = `must be ${v}`;
    if (order.settlementAmount !== expected.cartGrandTotalAmount) wrong['order.settlementAmount'] = `must be ${expected.cartGrandTotalAmount}`;
    if (Object.keys(wrong).length) throw validationError(wrong, 'The totals do not match the lines.');
    // The restaurant's minimum is of what the customer pays, as the checkout holds it.
    const minimum = isWhole(business.minOrderAmount) ? business.minOrderAmount : 0;
    if (expected.cartGrandTotalAmount < minimum) throw new HttpError(422, 'BELOW_MINIMUM', `Minimum order amount is ${minimum}`);

    const serialNo = takeNumber(business.id);
    Object.assign(order, {
      id: `${user.id}_${business.id}_${serialNo}`,
      parentId: `${user.id}_${business.id}`,
      serialNo,
      orderType: 'ONLINE',
      orderDataMode: 'actual',
      currentState: 'PENDING',
      clientOrderId: key,
      createdDate: new Date(store.now()).toISOString(),
      settlementAmount: expected.cartGrandTotalAmount,
      senderInfo: { ...(isPlainObject(order.senderInfo) ? order.senderInfo : {}), id: business.id, name: business.name, phoneNo: business.phoneNo || '' },
      receiverInfo: { ...(isPlainObject(order.receiverInfo) ? order.receiverInfo : {}), id: user.id, name: user.name || '' },
      holdId: '',
      isPaid: false,
      statusLogs: [statusLogEntry(user, 'PENDING', store.now())],
    });
    // The cart keeps the rates and charges it was priced with: no service charge online, and the
    // restaurant's own tax switch and rates, so a staff member's screen taxes it as the server did.
    const taxes = business.izTaxAppliedOnProducts === true;
    Object.assign(order.cart, expected, {
      totalItemInCart: items, dealsList: [], serviceChargeAmount: 0, izTaxAppliedOnProducts: taxes,
      salesTaxOnCash: taxes ? salesTax.rateOf(business, 'CASH') : 0, taxOnCardOrBankTransfer: taxes ? salesTax.rateOf(business, 'CREDIT_CARD') : 0,
    });
    // What tax was charged on, so that a payment taken another way at the door is taxed from it.
    order.taxBasis = online.taxBasisOf(business, taxable);
    // The server's own price of each line, as it was charged: what a refund of the order is
    // worth is taken from here, never from the cart the customer wrote.
    order.chargedLines = pricedLines.map((l) => ({
      lineId: l.id, productId: l.product.id, variantKey: l.variant ? l.variant.id : '', name: text(l.product.productName), qty: l.qty, lineTotal: l.total,
      // Tax is charged on the products that carry it: a refund gives back tax only with them.
      taxed: salesTax.isTaxedOnline(business, l.product),
    }));
    if (promo) order.cart.promoCode = structuredClone(promo);
    store.commit(() => {
      const list = store.state.onlineOrders || (store.state.onlineOrders = []);
      list.push(order);
      return () => list.pop();
    });
    online.lowerStock(catalogue, [...wanted.values()]);
    emitPlaced(order, business.id);
    return { data: order };
  });

  router.add('GET', 'storefront/orders', async ({ req }) => {
    const user = authenticate(req);
    const mine = (store.state.onlineOrders || []).filter((o) => o.receiverInfo && o.receiverInfo.id === user.id);
    return { data: mine };
  });

  // ---- guest orders from a table's link ----

  function tokenOf(slug) {
    const s = text(slug);
    const token = (store.state.tableQrTokens || []).find((t) => t.publicSlug === s && t.isActive !== false);
    if (!token) throw new HttpError(404, 'TABLE_LINK_NOT_FOUND', 'This table link is not valid.');
    const business = store.businessById(token.businessId);
    const table = (store.state.restaurantTables || []).find((t) => t.id === token.restaurantTableId);
    if (!business || !table) throw new HttpError(404, 'TABLE_LINK_NOT_FOUND', 'This table link is not valid.');
    return { token, business, table };
  }

  // Guests order through a table's link unless its manager switched that off for the table.
  const takesGuestOrders = (table) => table.orderingEnabled !== false;

  router.add('GET', 'public/table-qr/:slug/bootstrap', async ({ params }) => {
    const { token, business, table } = tokenOf(params.slug);
    return {
      data: {
        context: {
          businessDayOpen: dayOpen(business.id),
          business: { id: business.id, name: business.name },
          table: { id: table.id, tableName: table.tableName || table.name || '', capacity: table.capacity || 2 },
          token: { publicSlug: token.publicSlug, paymentMode: 'pay_at_counter' },
          orderingEnabled: takesGuestOrders(table),
        },
        menu: { ...catalogue.page({ businessId: business.id, sinceMs: null, cursor: null, limit: 500, activeOnly: true }), businessId: business.id, paymentMode: 'pay_at_counter' },
      },
    };
  });

  router.add('POST', 'public/table-qr/:slug/orders', async ({ req, params, body }) => {
    const { token, business, table } = tokenOf(params.slug);
    const key = text(String(req.headers['idempotency-key'] || ''));
    if (!key) throw new HttpError(400, 'IDEMPOTENCY_KEY_REQUIRED', 'A request id is required to place an order.');
    const lines = isPlainObject(body) && Array.isArray(body.lines) ? body.lines : [];
    if (lines.length === 0) throw validationError({ lines: 'must hold at least one line' });
    const fingerprint = crypto.createHash('sha256').update(JSON.stringify(lines)).digest('hex');
    const earlier = (store.state.onlineOrders || []).find((o) => o.guestSlug === token.publicSlug && o.clientOrderId === key);
    if (earlier) {
      if (earlier.guestFingerprint !== fingerprint) throw new HttpError(422, 'IDEMPOTENCY_METADATA_INVALID', 'This request id was already used for another order.');
      return { data: { orderId: earlier.id, orderNo: earlier.serialNo, message: 'Order placed', appended: false, paymentMode: 'pay_at_counter' } };
    }
    if (!takesGuestOrders(table)) throw new HttpError(403, 'TABLE_QR_ORDER_BLOCKED', 'Ordering is not available at this table right now.');
    taking.requireTakingOrders(store, business, store.now());
    online.refuseOverlongTexts(body, 'body');
    const productsList = [];
    const chargedLines = [];
    const wanted = [];
    let total = 0;
    for (const [i, line] of lines.entries()) {
      const product = isPlainObject(line) ? (store.state.products || []).find((p) => p.id === text(line.productId) && p.businessId === business.id && p.status === '01') : null;
      if (!product || !isWhole(product.sellingPrice) || product.sellingPrice <= 0) throw new HttpError(409, 'CART_NOT_VALID', 'Some items cannot be ordered.', { productId: line && line.productId });
      if (product.isCurrentlyAvailable === false) throw new HttpError(409, 'CART_NOT_VALID', 'Some items are not available right now.', { productId: product.id, reason: 'INACTIVE' });
      if (!isWhole(line.qty) || line.qty < 1 || line.qty > MAX_LINE_QTY) throw validationError({ [`lines[${i}].qty`]: `must be a whole number from 1 to ${MAX_LINE_QTY}` });
      // Options are the product's own, charged at their own price and kept on the order.
      const chosen = isPlainObject(line.meta) && Array.isArray(line.meta.chosenOptions) ? line.meta.chosenOptions : [];
      let optionsPrice = 0;
      const selectedOptionGroups = [];
      for (const c of chosen) {
        const group = isPlainObject(c) ? (product.optionGroups || []).find((g) => g.id === c.groupId) : null;
        const option = group ? (group.options || []).find((o) => o.id === c.optionId && o.isAvailable !== false) : null;
        const qty = isPlainObject(c) && c.qty !== undefined ? c.qty : 1;
        if (!option || !isWhole(qty) || qty < 1 || qty > MAX_LINE_QTY) throw new HttpError(409, 'CART_NOT_VALID', 'An option is not available.', { productId: product.id, reason: 'OPTION_NOT_FOUND' });
        optionsPrice += (option.isFree ? 0 : option.price || 0) * qty;
        selectedOptionGroups.push({ id: group.id, name: group.name || '', options: [{ id: option.id, name: option.name || '', price: option.isFree ? 0 : option.price || 0, quantity: qty, isSelected: true }] });
      }
      const unit = product.sellingPrice + optionsPrice;
      if (line.sellingPrice !== product.sellingPrice || line.lineTotal !== line.qty * unit) {
        throw new HttpError(409, 'PRICE_CHANGED', 'The menu has changed; please review your order.', { productId: product.id, currentPrice: product.sellingPrice, lineTotal: line.qty * unit });
      }
      total += line.lineTotal;
      wanted.push({ product, stockKey: product.id, qty: line.qty });
      productsList.push({ id: product.id, productName: product.productName, sellingPrice: product.sellingPrice, selectedQuantity: line.qty, code: product.code || '', unitCode: product.unitCode || '', selectedOptionGroups, lineTotal: line.lineTotal });
      // As charged, checked against the menu above: a refund of the guest's order is priced from
      // here. The cart names its line by the product, so the refund names it so too.
      chargedLines.push({ lineId: product.id, productId: product.id, variantKey: '', name: text(product.productName), qty: line.qty, lineTotal: line.lineTotal });
    }
    if (!Number.isSafeInteger(total)) throw validationError({ lines: 'come to too large an amount' });
    const short = online.shortOfStock(wanted, onHand);
    if (short.length) throw new HttpError(409, 'CART_NOT_VALID', 'Some items are not in stock.', { refused: short });
    guestRate.take(token.publicSlug);
    const serialNo = takeNumber(business.id);
    const order = {
      id: `guest_${business.id}_${serialNo}`, parentId: `guest_${business.id}`, serialNo, orderType: 'ONLINE', orderDataMode: 'actual',
      currentState: 'PENDING', deliveryType: 'IN_STORE', paymentMethod: 'CASH', paymentType: 'FULL', isGuestOrder: true,
      restaurantTableId: table.id, restaurantTableIds: [table.id], createdDate: new Date(store.now()).toISOString(),
      senderInfo: { id: business.id, name: business.name, phoneNo: business.phoneNo || '' }, receiverInfo: { id: '', name: 'Guest' },
      cart: { productsList, dealsList: [], totalItemInCart: productsList.reduce((s, p) => s + p.selectedQuantity, 0), productsTotalAmount: total, cartGrandTotalAmount: total, deliveryCharges: 0, discount: 0, taxCalculatedAmount: 0 },
      settlementAmount: total, chargedLines, clientOrderId: key, guestSlug: token.publicSlug, guestFingerprint: fingerprint,
      isPaid: false, statusLogs: [statusLogEntry({ id: '', name: 'Guest', role: 'GUEST' }, 'PENDING', store.now())],
    };
    store.commit(() => {
      const list = store.state.onlineOrders || (store.state.onlineOrders = []);
      list.push(order);
      return () => list.pop();
    });
    online.lowerStock(catalogue, wanted);
    emitPlaced(order, business.id);
    return { data: { orderId: order.id, orderNo: serialNo, message: 'Order placed', appended: false, paymentMode: 'pay_at_counter' } };
  });
}

module.exports = { addStorefrontRoutes, deliveryAreaFor, publicBusiness };
