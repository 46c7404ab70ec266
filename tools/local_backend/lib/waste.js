'use strict';
// Waste: what a business throws away, recorded with a reason, and the stock it takes out.
//
// A save names bundles (a product wasted as itself, or a size of it) and, for each, the stock
// items one unit of it consumes. The server trusts none of the client's figures but the counts:
// every item must be a stock item of the business (a product, or one of its sizes keyed
// "<product id>_<size id>"), its unit value is the catalogue's price, and the stock of each
// item falls by exactly the units recorded, in the same step. A save that asks for more units
// than are on hand of an item whose stock is kept is refused whole, naming each shortfall, so
// stock never goes below zero through waste. Each wasted item is written to the stock ledger
// with the level before and after.
//
// Reading the history (entries by period, and the summary) needs the waste right of the
// caller's role in that business, and shows that business's entries only.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError, paginate } = require('./http_util');
const { onHandOf, isTracked, moveStock } = require('./stock_levels');
const { addOrderWasteRoutes } = require('./order_waste');
const { configuredIds } = require('./config_lists');

const MAX_QTY = 999999;
const MAX_BUNDLES = 200;
const MAX_LINES = 50;
const MAX_LIST = 10000;
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);
const KINDS = new Set(['time_deal', 'deal', 'composite', 'raw', 'general']);

// The reasons staff may choose, as the platform's configuration holds them now; "FROM_REFUND"
// only marks waste a refund recorded.
function manualReasons(store) {
  const ids = configuredIds(store, 'productWasteReasons');
  ids.delete('FROM_REFUND');
  return ids;
}

const variantsOf = (product) => (product && product.variations && product.variations.combinedVariants) || [];

// The unit value of a stock item in whole currency units: the size's price, else the product's
// selling price, else its original price; 0 where the catalogue has none.
function unitValueOf(product, variant) {
  if (variant && isWhole(variant.price) && variant.price >= 0) return variant.price;
  if (isWhole(product.sellingPrice) && product.sellingPrice >= 0) return product.sellingPrice;
  if (isWhole(product.originalPrice) && product.originalPrice >= 1) return product.originalPrice;
  return 0;
}

// An option's price in whole currency units; 0 where it has none.
const optionValueOf = (option) => (isWhole(option.price) && option.price >= 0 ? option.price : 0);

function addWasteRoutes(router, { store, authenticate, requireMember, requireTask, catalogue }) {
  const products = (businessId) => (store.state.products || []).filter((p) => p.businessId === businessId);
  const wastes = () => store.state.wastes || [];

  // The stock item a line names, within the business: { product, variant, key } or null.
  function stockItem(businessId, key) {
    const id = text(key);
    if (!id) return null;
    const own = products(businessId);
    const whole = own.find((p) => p.id === id);
    if (whole) return { product: whole, variant: null, key: id };
    const at = id.indexOf('_');
    if (at <= 0) return null;
    const product = own.find((p) => p.id === id.slice(0, at));
    const variant = product && variantsOf(product).find((v) => v.id === id.slice(at + 1));
    return variant ? { product, variant, key: id } : null;
  }

  // An option of the bundle's own product that names no stock item of its own (a crust, a side):
  // it is recorded at its price and moves no stock. An option linked to a product is that
  // product's stock item instead, and another product's option is no item of this bundle.
  function optionItem(source, key) {
    const id = text(key);
    if (!source || !id) return null;
    const groups = [...(source.product.optionGroups || []),
      ...(source.variant ? [source.variant] : variantsOf(source.product)).flatMap((v) => v.optionGroups || [])];
    for (const g of groups) {
      const option = (g.options || []).find((o) => o && o.id === id);
      if (option && !text(option.productId)) return { product: source.product, variant: null, key: id, option };
    }
    return null;
  }

  function member(user, businessId, task) {
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    requireTask(user, business, task);
    return business;
  }

  router.add('POST', 'wastes/complete', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    member(user, businessId, 'WASTE_CREATE');
    const errors = {};
    const reasonCode = text(body.reasonCode);
    if (!manualReasons(store).has(reasonCode)) errors.reasonCode = 'must be one of the configured waste reasons';
    const bundles = body.bundles;
    if (!Array.isArray(bundles) || bundles.length === 0) errors.bundles = 'must hold at least one bundle';
    else if (bundles.length > MAX_BUNDLES) errors.bundles = `must hold at most ${MAX_BUNDLES} bundles`;
    const planned = [];
    (Array.isArray(bundles) ? bundles.slice(0, MAX_BUNDLES) : []).forEach((b, i) => {
      const at = `bundles[${i}]`;
      if (!isPlainObject(b)) { errors[at] = 'must be an object'; return; }
      if (!isWhole(b.bundleQuantity) || b.bundleQuantity < 1 || b.bundleQuantity > MAX_QTY) errors[`${at}.bundleQuantity`] = `must be a whole number from 1 to ${MAX_QTY}`;
      const source = stockItem(businessId, b.sourceProductId);
      if (!source && !products(businessId).some((p) => p.id === text(b.sourceProductId))) errors[`${at}.sourceProductId`] = 'is not a product of this business';
      if (!Array.isArray(b.lines) || b.lines.length === 0 || b.lines.length > MAX_LINES) { errors[`${at}.lines`] = `must hold 1 to ${MAX_LINES} lines`; return; }
      const lines = [];
      b.lines.forEach((l, j) => {
        const lat = `${at}.lines[${j}]`;
        const item = isPlainObject(l) ? stockItem(businessId, l.productId) || optionItem(source, l.productId) : null;
        if (!item) { errors[`${lat}.productId`] = 'is not a stock item of this business'; return; }
        if (!isWhole(l.quantityPerBundle) || l.quantityPerBundle < 1 || l.quantityPerBundle > MAX_QTY) { errors[`${lat}.quantityPerBundle`] = `must be a whole number from 1 to ${MAX_QTY}`; return; }
        lines.push({ item, perBundle: l.quantityPerBundle });
      });
      const kind = text(b.sourceKind);
      planned.push({
        bundleQuantity: b.bundleQuantity,
        sourceProductId: text(b.sourceProductId),
        sourceProductName: text(b.headerTitle) || text(b.sourceProductName) || (source ? source.product.productName : ''),
        sourceKind: KINDS.has(kind) ? kind : 'general',
        lines,
      });
    });
    if (Object.keys(errors).length) throw validationError(errors);

    // The units of each stock item the save takes, and the shortfalls against what is on hand.
    const wanted = new Map();
    for (const b of planned) for (const l of b.lines) {
      const units = b.bundleQuantity * l.perBundle;
      if (!Number.isSafeInteger(units) || units > MAX_QTY) throw validationError({ bundles: `no item may lose more than ${MAX_QTY} units in one save` });
      const entry = wanted.get(l.item.key) || { item: l.item, units: 0 };
      entry.units += units;
      if (entry.units > MAX_QTY) throw validationError({ bundles: `no item may lose more than ${MAX_QTY} units in one save` });
      wanted.set(l.item.key, entry);
    }
    const short = (key) => {
      const w = wanted.get(key);
      return !w.item.option && isTracked(w.item.product, key) && w.units > onHandOf(w.item.product, key);
    };
    const mismatches = [];
    for (const b of planned) {
      const shortages = b.lines.filter((l) => short(l.item.key)).map((l) => ({
        productId: l.item.key,
        productName: nameOf(l.item),
        available: onHandOf(l.item.product, l.item.key),
        requested: wanted.get(l.item.key).units,
      }));
      if (shortages.length) {
        mismatches.push({ headerTitle: b.sourceProductName, sourceProductId: b.sourceProductId, requested: b.bundleQuantity,
          available: Math.min(...shortages.map((s) => s.available)), shortages });
      }
    }
    if (mismatches.length) {
      throw new HttpError(409, 'WASTE_STOCK_MISMATCH', 'Not enough stock for the waste you selected.', { mismatches });
    }

    const now = new Date(store.now()).toISOString();
    const batchId = crypto.randomUUID();
    const created = [];
    for (const b of planned) for (const l of b.lines) {
      const p = l.item.product;
      created.push({
        id: crypto.randomUUID(),
        createdDate: now,
        businessId,
        productId: l.item.key,
        productName: nameOf(l.item),
        productType: p.productType || '',
        categoryId: p.categoryId || '',
        unitCode: p.unitCode || '',
        reasonCode,
        wasteQuantity: b.bundleQuantity * l.perBundle,
        wasteAmount: l.item.option ? optionValueOf(l.item.option) : unitValueOf(p, l.item.variant),
        wasteSource: 'manual',
        sourceProductId: b.sourceProductId,
        sourceProductName: b.sourceProductName,
        sourceKind: b.sourceKind,
        sourceBundleQuantity: b.bundleQuantity,
        wasteBatchId: batchId,
        orderId: '',
        orderNo: 0,
        customerName: '',
        recordedBy: user.id,
      });
    }
    // The ledger lines, with the levels before and after, item by item.
    const ledgerLines = [];
    for (const [key, w] of wanted) {
      if (w.item.option) continue; // no stock item, no stock line
      const before = onHandOf(w.item.product, key);
      const tracked = isTracked(w.item.product, key);
      ledgerLines.push({
        id: crypto.randomUUID(),
        createdDate: now,
        businessId,
        productId: key,
        productName: nameOf(w.item),
        productType: w.item.product.productType || '',
        productUnitCode: w.item.product.unitCode || '',
        quantity: -w.units,
        eventType: 'waste',
        quantityBefore: before,
        quantityAfter: tracked ? before - w.units : before,
        wasteBatchId: batchId,
        reasonCode,
        notes: '',
        recordedBy: user.id,
      });
    }
    store.commit(() => {
      const list = store.state.wastes || (store.state.wastes = []);
      const ledger = store.state.inventoryHistory || (store.state.inventoryHistory = []);
      list.push(...created);
      ledger.push(...ledgerLines);
      return () => {
        list.splice(list.length - created.length, created.length);
        ledger.splice(ledger.length - ledgerLines.length, ledgerLines.length);
      };
    });
    const byProduct = new Map();
    for (const [key, w] of wanted) {
      if (w.item.option) continue;
      const deltas = byProduct.get(w.item.product.id) || new Map();
      deltas.set(key, -w.units);
      byProduct.set(w.item.product.id, deltas);
    }
    for (const [id, deltas] of byProduct) moveStock(catalogue, products(businessId).find((p) => p.id === id), deltas, { onlyTracked: true });
    return { data: { created, inventoryApplied: true, wasteBatchId: batchId } };
  });

  // The entries of one business in a period, filtered as the history's tabs ask.
  function entriesOf(user, query) {
    const businessId = text(query.get('businessId'));
    member(user, businessId, 'WASTE_VIEW');
    const start = Date.parse(query.get('startDate') || '');
    const end = Date.parse(query.get('endDate') || '');
    const errors = {};
    if (query.get('startDate') && Number.isNaN(start)) errors.startDate = 'must be an ISO-8601 date-time';
    if (query.get('endDate') && Number.isNaN(end)) errors.endDate = 'must be an ISO-8601 date-time';
    if (Object.keys(errors).length) throw validationError(errors);
    const search = text(query.get('search')).toLowerCase();
    const reason = text(query.get('reasonCode'));
    const kind = text(query.get('sourceKind'));
    const source = text(query.get('wasteSource'));
    const batch = text(query.get('wasteBatchId'));
    return wastes()
      .filter((w) => w.businessId === businessId)
      .filter((w) => { const t = Date.parse(w.createdDate); return (Number.isNaN(start) || t >= start) && (Number.isNaN(end) || t <= end); })
      .filter((w) => !reason || w.reasonCode === reason)
      .filter((w) => !batch || w.wasteBatchId === batch)
      .filter((w) => !source || (source === 'order' ? String(w.wasteSource).startsWith('order_') : w.wasteSource === source))
      .filter((w) => kindMatches(w, kind))
      .filter((w) => !search || [w.productName, w.sourceProductName, w.customerName, String(w.orderNo || '')].some((s) => String(s || '').toLowerCase().includes(search)))
      .sort((a, b) => b.createdDate.localeCompare(a.createdDate));
  }

  router.add('GET', 'wastes', async ({ req, query }) => {
    const user = authenticate(req);
    const page = paginate(entriesOf(user, query), query);
    return { data: { Wastes: page.data }, meta: page.meta };
  });

  router.add('GET', 'wastes/report-summary', async ({ req, query }) => {
    const user = authenticate(req);
    const list = entriesOf(user, query).slice(0, MAX_LIST);
    // How many entries each tab of the history holds in the same period, search and reason, so
    // every tab can say it before it is opened.
    const unkinded = new URLSearchParams(query);
    unkinded.delete('sourceKind');
    unkinded.delete('wasteSource');
    const every = entriesOf(user, unkinded);
    const tabCounts = {};
    for (const kind of TAB_KINDS) tabCounts[kind] = every.filter((w) => kindMatches(w, kind)).length;
    tabCounts.order = every.filter((w) => String(w.wasteSource).startsWith('order_')).length;
    return { data: { WasteReportSummary: { ...summaryOf(list, query), tabCounts } } };
  });

  addOrderWasteRoutes(router, { store, authenticate, requireMember, requireTask, manualReasons: () => manualReasons(store) });
}

const nameOf = (item) => {
  if (item.option) return item.option.displayName || item.option.name || item.option.id;
  const base = item.product.productName || item.product.displayName || item.product.id;
  if (!item.variant) return base;
  return `${base} - ${item.variant.displayName || item.variant.combinedTitle || item.variant.id}`;
};

// The history's tabs: every product kind but raw waste, one kind, raw items wasted on their
// own, or raw items wasted as part of a product.
const TAB_KINDS = ['all_product', 'general', 'deal', 'time_deal', 'composite', 'raw_individual', 'raw_from_product'];

function kindMatches(w, kind) {
  const isRawLine = w.productType === 'RM';
  switch (kind) {
    case '': return true;
    case 'all_product': return w.sourceKind !== 'raw';
    case 'raw_individual': return isRawLine && w.sourceKind === 'raw';
    case 'raw_from_product': return isRawLine && w.sourceKind !== 'raw';
    default: return w.sourceKind === kind;
  }
}

function summaryOf(list, query) {
  const lineValue = (w) => w.wasteAmount * w.wasteQuantity;
  const byReason = {};
  const products = new Map();
  const sources = new Map();
  for (const w of list) {
    const r = w.reasonCode || '_none_';
    byReason[r] = byReason[r] || { value: 0, qty: 0 };
    byReason[r].value += lineValue(w);
    byReason[r].qty += w.wasteQuantity;
    const p = products.get(w.productId) || { productId: w.productId, productName: w.productName, unitCode: w.unitCode, totalQty: 0, totalValue: 0 };
    p.totalQty += w.wasteQuantity;
    p.totalValue += lineValue(w);
    products.set(w.productId, p);
    const sid = w.sourceProductId || w.productId;
    const s = sources.get(sid) || { sourceProductId: sid, sourceProductName: w.sourceProductName || w.productName, sourceKind: w.sourceKind, totalQty: 0, totalValue: 0, entryCount: 0, batches: new Set() };
    s.totalQty += w.wasteQuantity;
    s.totalValue += lineValue(w);
    s.entryCount += 1;
    s.batches.add(w.wasteBatchId || w.id);
    sources.set(sid, s);
  }
  // The value wasted per calendar day, oldest day first, for the trend chart. The days are those
  // of the business's clock when the caller gives its offset from UTC in whole minutes
  // ("utcOffsetMinutes", at most 14 hours either way), else UTC days: a save at 01:30 at night in
  // a UTC+5 business is on that night's day, not on the UTC day before.
  const offsetText = text(query.get('utcOffsetMinutes'));
  const offset = /^-?\d{1,3}$/.test(offsetText) && Math.abs(Number(offsetText)) <= 14 * 60 ? Number(offsetText) : 0;
  const dayOf = (created) => {
      const at = Date.parse(String(created || ''));
      if (Number.isNaN(at))
          return String(created || '').slice(0, 10);
      return new Date(at + offset * 60 * 1000).toISOString().slice(0, 10);
  };
  const byDay = new Map();
  for (const w of list) {
      const day = dayOf(w.createdDate);
      if (day)
          byDay.set(day, (byDay.get(day) || 0) + lineValue(w));
  }
  const days = [...byDay.entries()].sort((a, b) => a[0].localeCompare(b[0])).map(([day, amount]) => ({ day, amount }));
  const byValue = (a, b) => b.totalValue - a.totalValue || a.sourceProductId?.localeCompare?.(b.sourceProductId) || 0;
  const allSources = [...sources.values()].map(({ batches, ...s }) => ({ ...s, batchCount: batches.size })).sort(byValue);
  const pageNo = Number.parseInt(query.get('productPage') || '0', 10);
  const limit = Number.parseInt(query.get('productLimit') || '0', 10);
  const shownSources = pageNo > 0 && limit > 0 ? allSources.slice((pageNo - 1) * limit, pageNo * limit) : allSources;
  return {
    totals: {
      entries: list.length,
      uniqueSkus: products.size,
      sumQty: list.reduce((s, w) => s + w.wasteQuantity, 0),
      sumValue: list.reduce((s, w) => s + lineValue(w), 0),
    },
    byReason,
    byProduct: [...products.values()].sort((a, b) => b.totalValue - a.totalValue),
    bySourceProduct: shownSources,
    bySourceProductTotal: allSources.length,
    graphs: { waste: { data: days } },
  };
}

module.exports = { addWasteRoutes, kindMatches, unitValueOf };
