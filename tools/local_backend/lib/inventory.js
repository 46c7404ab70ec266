'use strict';
// The product list and the stock of a business: product pages and bulk low-stock thresholds,
// suppliers, the stock-in screen's products, stock summaries, the stock-in itself, the inventory
// table and its history, and the low-stock summary of the dashboards.
//
// Stock on hand is the one level the catalogue keeps per product and variation (stock_levels.js):
// a stock-in line raises it and is written to the ledger with the level before and after, a
// point-of-sale sale lowers it; never taken from a client. A stock-in line is applied
// once per line id: a retried save with the same ids is skipped line by line and reported as such.
// The client's own quantities before and after and its averages are not trusted; the server
// recomputes them from its ledger. The per-product stock report is worked out from the same
// ledger and the business's sales, for members of the business only.

const { pictureLinkErrors } = require('./picture_links');
const { requireTask } = require('./task_rights');
const { HttpError, isPlainObject, validationError, paginate } = require('./http_util');
const { periodOf, MAX_LIST } = require('./reports');
const { filterProductList } = require('./product_components');
const { onHandOf, stockKeyOfLine, moveStock, variantByKey } = require('./stock_levels');
const { openDemandFor, fulfil } = require('./supplier_demands');
const series = require('./inventory_report_series');

const variantOfKey = (product, stockKey) => variantByKey(product, stockKey.slice(stockKey.indexOf('_') + 1));

const PRODUCT_EDIT_ROLES = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER']);
const MAX_QTY = 999999;
const MAX_LINES = 500;
// A unit cost or line total in minor units: ten billion in the major unit, far past any purchase,
// and small enough that every sum and average of the ledger stays exact.
const MAX_COST_MINOR = 1e12;
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);
const roleOf = (user) => String(user.role || '').toUpperCase();

// What the business keeps to itself of a product: what it paid, what it holds and where, and
// what the product is made of.
const STAFF_ONLY_PRODUCT_KEYS = ['buyingPrice', 'stock', 'lowInventoryAlert', 'batchNumber', 'shelfNumber', 'compositeProducts',
  'copyOf'];
const STAFF_ONLY_VARIANT_KEYS = ['buyingPrice', 'stock', 'lowInventoryAlert'];

function customerProduct(product) {
  const out = { ...product };
  for (const key of STAFF_ONLY_PRODUCT_KEYS) delete out[key];
  const variants = product.variations && Array.isArray(product.variations.combinedVariants) ? product.variations.combinedVariants : null;
  if (variants) {
    out.variations = {
      ...product.variations,
      combinedVariants: variants.map((v) => {
        const copy = { ...v };
        for (const key of STAFF_ONLY_VARIANT_KEYS) delete copy[key];
        return copy;
      }),
    };
  }
  return out;
}

function addInventoryRoutes(router, { store, authenticate, requireMember, catalogue }) {
  // A product a customer may read: an active one, not a raw material, of a business that is
  // active and approved.
  const customerVisible = (product) => {
    const business = store.businessById(product.businessId);
    return Boolean(business) && business.status === '01' && business.approvalStatus === '01' && product.status === '01'
      && product.productType !== 'RM';
  };
  const products = (businessId) => (store.state.products || []).filter((p) => p.businessId === businessId);
  const productById = (businessId, id) => products(businessId).find((p) => p.id === id) || null;
  const ledger = () => store.state.inventoryHistory || [];
  const vendors = (businessId) => (store.state.vendors || []).filter((v) => v.businessId === businessId);

  // Receiving stock is the inventory's add-and-update task, as the business's access template
  // gives it: the client offers Add Stock by the same task, so what it offers is not refused here.
  function requireStockTask(user, businessId) {
    const business = requireMember(user, businessId);
    requireTask(user, business, 'INVENTORY_ADD_UPDATE');
    return business;
  }

  function businessOf(query) {
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    return businessId;
  }

  // The name a size goes by on the stock screens: the product's, with the size in brackets.
  function stockItemName(product, variant) {
    if (!variant) return product.productName;
    const size = text(variant.displayName) || text(variant.combinedTitle) || text(variant.title) || variant.id;
    return `${product.productName} (${size})`;
  }

  function summaryOf(businessId, stockKey) {
    const [baseId] = stockKey.split('_');
    const product = productById(businessId, baseId);
    const variant = product && stockKey.includes('_') ? variantOfKey(product, stockKey) : null;
    const onHand = onHandOf(product, stockKey);
    let average = 0;
    for (const l of ledger()) {
      if (l.businessId !== businessId || l.productId !== stockKey) continue;
      average = l.newAverageUnitCostMinor;
    }
    // A size keeps its own threshold, as it keeps its own stock.
    const alertHolder = variant || product;
    return {
      productId: stockKey,
      productName: product ? stockItemName(product, variant) : '',
      productType: product ? product.productType : '',
      productUnitCode: product ? product.unitCode || '' : '',
      businessId,
      totalQuantity: onHand,
      lowInventoryAlert: alertHolder && isWhole(alertHolder.lowInventoryAlert) ? alertHolder.lowInventoryAlert : -1,
      averageUnitCostMinor: average,
      imageUrl: product && Array.isArray(product.imageUrls) && product.imageUrls[0] ? product.imageUrls[0] : '',
    };
  }

  function stockStatus(s) {
    const qty = Math.max(s.totalQuantity, 0);
    if (qty === 0) return 'OUT_OF_STOCK';
    if (s.lowInventoryAlert >= 0 && qty <= s.lowInventoryAlert) return 'LOW_STOCK';
    return 'AVAILABLE';
  }

  // Stock is kept for raw materials and general products (not composites).
  const stocked = (businessId) => products(businessId).filter((p) => p.productType === 'RM' || p.productType === 'G');
  // What stock is kept of: a product, or each size of a product sold in sizes (the sizes are sold,
  // and so counted, one by one; the product's own level is not what the till lowers).
  const stockKeys = (businessId) =>
    stocked(businessId).flatMap((p) => {
      const sizes = ((p.variations || {}).combinedVariants || []).filter((v) => text(v.id));
      return sizes.length ? sizes.map((v) => `${p.id}_${v.id}`) : [p.id];
    });

  // ---- products ----

  router.add('GET', 'products', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    // The platform administrator reviews every business's products (the approval listing).
    if (roleOf(user) !== 'SYSTEM_ADMIN') requireMember(user, businessId);
    else if (!store.businessById(businessId)) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    const sorted = [...products(businessId)].sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
    return paginate(filterProductList(sorted, query), query);
  });

  router.add('GET', 'products/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const product = (store.state.products || []).find((p) => p.id === params.id);
    // The platform administrator reads any business's product (the product review's form).
    const platformAdmin = roleOf(user) === 'SYSTEM_ADMIN';
    if (product && (platformAdmin || store.belongsTo(user, product.businessId))) return { data: product };
    // A customer (opening a product, a booked deal) reads what a customer may see of it: a
    // product on sale at an active, approved business, without its costs and stock. Any other
    // product, and any product to anyone else, is not told apart from a missing one.
    if (product && roleOf(user) === 'CUSTOMER' && customerVisible(product)) return { data: customerProduct(product) };
    throw new HttpError(404, 'PRODUCT_NOT_FOUND', 'Product not found.');
  });

  // One product with its variations (they live on its record). Raw materials are not deleted
  // this way. Editors of the business may delete, and platform administrators, who look after
  // every business's catalogue; the point-of-sale feed hears of it as a deletion.
  router.add('DELETE', 'products/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const product = (store.state.products || []).find((p) => p.id === params.id);
    const platformAdmin = roleOf(user) === 'SYSTEM_ADMIN';
    if (!product || (!platformAdmin && !store.belongsTo(user, product.businessId))) throw new HttpError(404, 'PRODUCT_NOT_FOUND', 'Product not found.');
    if (!platformAdmin && !PRODUCT_EDIT_ROLES.has(roleOf(user))) throw new HttpError(403, 'FORBIDDEN', 'Your role may not delete products.');
    if (product.productType === 'RM') throw new HttpError(409, 'RAW_MATERIAL_DELETE_UNAVAILABLE', 'Raw materials cannot be deleted here yet.');
    catalogue.removeProduct(product.id);
    return { data: { deleted: true, id: product.id } };
  });

  router.add('PATCH', 'products/bulk/low-inventory-alerts', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    if (!PRODUCT_EDIT_ROLES.has(roleOf(user))) throw new HttpError(403, 'FORBIDDEN', 'Your role may not change products.');
    const errors = {};
    if (!Array.isArray(body.updates) || body.updates.length === 0) errors.updates = 'must hold at least one update';
    const threshold = (v) => isWhole(v) && v >= -1;
    (body.updates || []).forEach((u, i) => {
      if (!isPlainObject(u) || !productById(businessId, text(u.id))) errors[`updates[${i}].id`] = 'is not a product of this business';
      else if (u.variationAlerts !== undefined) {
        if (!Array.isArray(u.variationAlerts)) errors[`updates[${i}].variationAlerts`] = 'must be a list';
        else u.variationAlerts.forEach((v, j) => {
          if (!isPlainObject(v) || !threshold(v.lowInventoryAlert)) errors[`updates[${i}].variationAlerts[${j}]`] = 'needs a whole threshold of -1 or more';
        });
      } else if (!threshold(u.lowInventoryAlert)) errors[`updates[${i}].lowInventoryAlert`] = 'must be a whole number of -1 or more';
    });
    if (Object.keys(errors).length) throw validationError(errors);
    for (const u of body.updates) {
      const current = productById(businessId, text(u.id));
      const next = structuredClone(current);
      if (u.variationAlerts) {
        for (const v of u.variationAlerts) {
          const variant = ((next.variations || {}).combinedVariants || []).find((cv) => cv.id === v.variantId);
          if (variant) variant.lowInventoryAlert = v.lowInventoryAlert;
        }
      } else {
        next.lowInventoryAlert = u.lowInventoryAlert;
      }
      catalogue.putProduct(next);
    }
    return { data: { updated: body.updates.length } };
  });

  // ---- suppliers ----

  router.add('GET', 'vendors', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireMember(user, businessId);
    return paginate(vendors(businessId), query);
  });

  // ---- stock reads ----

  router.add('GET', 'inventory-reads/products-with-inventory-info', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireMember(user, businessId);
    const list = products(businessId);
    const info = {};
    for (const p of stocked(businessId)) info[p.id] = summaryOf(businessId, p.id);
    return { data: { Products: list, InventoryInfo: info } };
  });

  router.add('GET', 'inventory-reads/info', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireMember(user, businessId);
    const ids = (query.get('productIds') || '').split(',').map((s) => s.trim()).filter(Boolean);
    const info = {};
    for (const id of ids) info[id] = summaryOf(businessId, id);
    return { data: { InventoryInfo: info } };
  });

  // Today's stock of the named items: on hand and the weighted average each was bought at, under
  // each item's id; only ids the business holds (a size's id included) are answered.
  router.add('POST', 'inventory-reads/stock-lookup', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    if (!Array.isArray(body.productIds) || body.productIds.some((id) => typeof id !== 'string')) {
      throw validationError({ productIds: 'must be a list of ids' });
    }
    if (body.productIds.length > 500) throw validationError({ productIds: 'holds at most 500 ids' });
    const map = {};
    for (const id of new Set(body.productIds.map((s) => s.trim()).filter(Boolean))) {
      if (productById(businessId, id.split('_')[0])) map[id] = summaryOf(businessId, id);
    }
    return { data: { inventoryInfoDataMap: map } };
  });

  router.add('GET', 'inventory-reads/inventory-table-rows', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireMember(user, businessId);
    const search = (query.get('search') || '').trim().toLowerCase();
    const filter = (query.get('stockFilter') || 'ALL').trim().toUpperCase();
    const keys = stockKeys(businessId);
    let rows = keys.map((key) => summaryOf(businessId, key));
    if (search) rows = rows.filter((r) => r.productName.toLowerCase().includes(search));
    if (filter === 'AVAILABLE' || filter === 'LOW_STOCK' || filter === 'OUT_OF_STOCK') rows = rows.filter((r) => stockStatus(r) === filter);
    else if (filter === 'STOCK_ALERTS') rows = rows.filter((r) => stockStatus(r) !== 'AVAILABLE');
    const page = paginate(rows, query);
    return { data: { Rows: page.data, Meta: page.meta.pagination, TotalSkus: keys.length } };
  });

  // The stock movements are what the business's stock-history task lets a role read.
  router.add('GET', 'inventory-reads/history-in-range', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireTask(user, requireMember(user, businessId), 'INVENTORY_VIEW_HISTORY');
    const start = Date.parse(query.get('startDate') || '');
    const end = Date.parse(query.get('endDate') || '');
    if (Number.isNaN(start) || Number.isNaN(end)) throw validationError({ startDate: 'and endDate must be ISO-8601 date-times' });
    const ids = new Set([...(query.get('productIds') || '').split(','), query.get('productId') || ''].map((s) => s.trim()).filter(Boolean));
    const vendorId = (query.get('vendorId') || '').trim();
    const rows = ledger()
      .filter((l) => l.businessId === businessId)
      .filter((l) => { const t = Date.parse(l.createdDate); return t >= start && t <= end; })
      .filter((l) => ids.size === 0 || ids.has(l.productId))
      .filter((l) => !vendorId || (l.vendorInfo && l.vendorInfo.id === vendorId))
      .sort((a, b) => b.createdDate.localeCompare(a.createdDate));
    const skip = Math.max(0, Number.parseInt(query.get('skip') || '0', 10) || 0);
    const limit = Math.min(5000, Math.max(1, Number.parseInt(query.get('limit') || '10', 10) || 10));
    return { data: { InventoryHistory: rows.slice(skip, skip + limit), Meta: { total: rows.length } } };
  });

  // The stock items the report may be narrowed to.
  router.add('GET', 'inventory-reads/product-picker', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireMember(user, businessId);
    return { data: { Products: stocked(businessId).map((p) => summaryOf(businessId, p.id)) } };
  });

  router.add('GET', 'inventory-reads/low-stock-summary', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireMember(user, businessId);
    const previewLimit = Math.min(50, Math.max(0, Number.parseInt(query.get('previewLimit') || '8', 10) || 0));
    const rows = stockKeys(businessId).map((key) => summaryOf(businessId, key));
    const low = rows.filter((r) => stockStatus(r) === 'LOW_STOCK');
    const out = rows.filter((r) => stockStatus(r) === 'OUT_OF_STOCK' && r.lowInventoryAlert >= 0);
    const alerts = [...out, ...low];
    return {
      data: {
        lowStockCount: low.length,
        outOfStockCount: out.length,
        totalAlertCount: alerts.length,
        preview: alerts.slice(0, previewLimit),
      },
    };
  });


  // ---- the stock report of all products, or of one ----

  const stateText = (s) => ({ OUT_OF_STOCK: 'out_of_stock', LOW_STOCK: 'low_stock' })[stockStatus(s)] || 'in_stock';

  // Every movement of the period, newest first: stock-in lines from the ledger and units sold.
  function movementsOf(businessId, start, end, stockKey) {
    const within = (iso) => { const t = Date.parse(iso); return t >= start && t <= end; };
    const moves = [];
    for (const l of ledger()) {
      if (l.businessId !== businessId || !within(l.createdDate) || (stockKey && l.productId !== stockKey)) continue;
      moves.push({
        createdDate: l.createdDate,
        productId: l.productId,
        productName: l.productName,
        eventType: l.eventType,
        quantity: l.quantity,
        quantityBefore: l.quantityBefore,
        quantityAfter: l.quantityAfter,
        vendorName: (l.vendorInfo && l.vendorInfo.name) || '',
        lineTotalCostMinor: l.lineTotalCostMinor,
        stockIn: l.quantity,
        stockOut: 0,
      });
    }
    for (const order of store.state.posOrders || []) {
      if (order.businessId !== businessId || order.status === 'cancelled' || !within(order.createdAt)) continue;
      for (const line of order.lines || []) {
        const product = productById(businessId, line.productId);
        if (!product || (product.productType !== 'RM' && product.productType !== 'G')) continue;
        const key = stockKeyOfLine(product, line.variantKey);
        if (!isWhole(line.qty) || (stockKey && key !== stockKey)) continue;
        moves.push({
          createdDate: order.createdAt,
          productId: key,
          productName: product.productName,
          eventType: 'sale',
          quantity: line.qty,
          vendorName: '',
          lineTotalCostMinor: 0,
          stockIn: 0,
          stockOut: line.qty,
        });
      }
    }
    return moves.sort((a, b) => b.createdDate.localeCompare(a.createdDate));
  }

  router.add('POST', 'reports/inventory-product', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = text(isPlainObject(body) ? body.businessId : '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'Please select a business first.');
    requireTask(user, requireMember(user, businessId), 'INVENTORY_VIEW_HISTORY');
    const { start, end } = periodOf(body);
    const productId = text(body.productId);
    if (productId) {
      const product = productById(businessId, productId.split('_')[0]);
      if (!product || (product.productType !== 'RM' && product.productType !== 'G')) {
        throw new HttpError(404, 'PRODUCT_NOT_FOUND', 'No stocked product of this business has that id.');
      }
    }
    const moves = movementsOf(businessId, start, end, productId);
    const stockIn = moves.reduce((n, m) => n + m.stockIn, 0);
    const stockOut = moves.reduce((n, m) => n + m.stockOut, 0);
    const report = {
      scope: productId ? 'product' : 'all',
      summary: {
        totalRecords: moves.length,
        totalStockIn: stockIn,
        totalStockOut: stockOut,
        netQuantityChange: stockIn - stockOut,
        totalPurchaseValueMinor: moves.reduce((n, m) => n + m.lineTotalCostMinor, 0),
      },
    };
    const value = (s) => Math.max(s.totalQuantity, 0) * s.averageUnitCostMinor;
    if (productId) {
      const s = summaryOf(businessId, productId);
      report.product = {
        productId,
        productName: s.productName,
        currentQty: s.totalQuantity,
        averageUnitCostMinor: s.averageUnitCostMinor,
        stockValueMinor: value(s),
        stockStatus: stateText(s),
      };
    } else {
      const all = stocked(businessId).map((p) => summaryOf(businessId, p.id));
      const states = all.map(stateText);
      report.overview = {
        totalSkus: all.length,
        totalStockQty: all.reduce((n, s) => n + Math.max(s.totalQuantity, 0), 0),
        totalStockValueMinor: all.reduce((n, s) => n + value(s), 0),
        inStockCount: states.filter((x) => x === 'in_stock').length,
        lowStockCount: states.filter((x) => x === 'low_stock').length,
        outOfStockCount: states.filter((x) => x === 'out_of_stock').length,
      };
      report.stockAlerts = all
        .filter((s) => stateText(s) !== 'in_stock')
        .map((s) => ({ productId: s.productId, productName: s.productName, currentQty: s.totalQuantity, stockStatus: stateText(s) }));
      const byProduct = new Map();
      for (const m of moves.filter((x) => x.stockIn > 0)) {
        const entry = byProduct.get(m.productId) || { productId: m.productId, productName: m.productName, quantity: 0, amountMinor: 0 };
        entry.quantity += m.stockIn;
        entry.amountMinor += m.lineTotalCostMinor;
        byProduct.set(m.productId, entry);
      }
      report.topProductsByStockIn = [...byProduct.values()].sort((a, b) => b.quantity - a.quantity).slice(0, 10);
    }
    const byDay = new Map();
    for (const m of moves) {
      const day = m.createdDate.slice(0, 10);
      const entry = byDay.get(day) || { date: day, stockIn: 0, stockOut: 0 };
      entry.stockIn += m.stockIn;
      entry.stockOut += m.stockOut;
      byDay.set(day, entry);
    }
    report.movementByDay = [...byDay.values()].sort((a, b) => a.date.localeCompare(b.date));
    const onHandNow = productId ? report.product.currentQty : stocked(businessId).reduce((n, p) => n + summaryOf(businessId, p.id).totalQuantity, 0);
    report.stockTrend = series.stockTrend(moves, movementsOf(businessId, start, Infinity, productId), onHandNow, end);
    report.costTrend = series.costTrend(moves);
    report.movementByVendor = series.movementByVendor(moves);
    report.history = moves.slice(0, MAX_LIST).map(({ stockIn: _in, stockOut: _out, ...row }) => row);
    if (moves.length > MAX_LIST) report.truncated = true;
    return { data: { ProductInventoryReport: report } };
  });

  // ---- stock-in ----

  function lineErrors(lines, businessId) {
    const errors = {};
    if (!Array.isArray(lines) || lines.length === 0) errors.historyLines = 'must hold at least one line';
    else if (lines.length > MAX_LINES) errors.historyLines = `must hold at most ${MAX_LINES} lines`;
    const seen = new Set();
    (Array.isArray(lines) ? lines : []).forEach((l, i) => {
      const at = `historyLines[${i}]`;
      if (!isPlainObject(l)) { errors[at] = 'must be an object'; return; }
      const id = text(l.id);
      if (!/^[0-9a-f]{32}$/i.test(id)) errors[`${at}.id`] = 'must be 32 hexadecimal characters';
      else if (seen.has(id)) errors[`${at}.id`] = 'is repeated';
      seen.add(id);
      const productId = text(l.productId);
      const product = productById(businessId, productId.split('_')[0]);
      if (!product) errors[`${at}.productId`] = 'is not a product of this business';
      else if (product.productType !== 'RM' && product.productType !== 'G') errors[`${at}.productId`] = 'does not keep stock';
      else if (productId.includes('_') && !variantOfKey(product, productId)) errors[`${at}.productId`] = 'is not a variation of this product';
      if (!isWhole(l.quantity) || l.quantity < 1 || l.quantity > MAX_QTY) errors[`${at}.quantity`] = `must be a whole number from 1 to ${MAX_QTY}`;
      if (!isWhole(l.lineTotalCostMinor) || l.lineTotalCostMinor < 0 || l.lineTotalCostMinor > MAX_COST_MINOR) errors[`${at}.lineTotalCostMinor`] = `must be a whole amount from 0 to ${MAX_COST_MINOR}`;
      else if (!isWhole(l.purchaseUnitCostMinor) || l.purchaseUnitCostMinor < 0 || l.purchaseUnitCostMinor > MAX_COST_MINOR) errors[`${at}.purchaseUnitCostMinor`] = `must be a whole amount from 0 to ${MAX_COST_MINOR}`;
      // The line total is the quantity at the unit cost; a total typed in is divided into a unit
      // cost rounded to the minor unit, so they may differ by less than one minor unit a piece.
      else if (isWhole(l.quantity) && Math.abs(l.lineTotalCostMinor - l.quantity * l.purchaseUnitCostMinor) >= Math.max(1, l.quantity)) {
        errors[`${at}.lineTotalCostMinor`] = `must be ${l.quantity * l.purchaseUnitCostMinor}, the quantity at the unit cost`;
      }
    });
    return errors;
  }

  router.add('POST', 'inventory-writes/stock-in', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireStockTask(user, businessId);
    const errors = lineErrors(body.historyLines, businessId);
    const records = Array.isArray(body.products) ? body.products : [];
    if (body.products !== undefined && !Array.isArray(body.products)) errors.products = 'must be a list';
    // The products come back whole, as the screen read them, with its prices in them. Only what the
    // stock-in screen changes is taken from them: the selling price and the sizes' prices. The rest
    // of a record is a copy read whenever the screen opened; taken, it would undo what another
    // user saved since.
    const priceChanges = [];
    records.forEach((p, i) => {
      const stored = isPlainObject(p) ? productById(businessId, text(p.id)) : null;
      if (!stored) { errors[`products[${i}].id`] = 'is not a product of this business'; return; }
      const change = { id: stored.id, variants: [] };
      // A product kept without a price reads as -1 on the screen, and a size without one as 0.
      const storedPrice = isWhole(stored.sellingPrice) ? stored.sellingPrice : -1;
      if (p.sellingPrice !== undefined && p.sellingPrice !== storedPrice) {
        if (!isWhole(p.sellingPrice) || p.sellingPrice < 0) errors[`products[${i}].sellingPrice`] = 'must be a whole amount of 0 or more';
        else change.sellingPrice = p.sellingPrice;
      }
      const storedSizes = (stored.variations || {}).combinedVariants || [];
      const sentSizes = isPlainObject(p.variations) && Array.isArray(p.variations.combinedVariants) ? p.variations.combinedVariants : [];
      sentSizes.forEach((v, j) => {
        const at = `products[${i}].variations.combinedVariants[${j}]`;
        const size = isPlainObject(v) ? storedSizes.find((cv) => cv.id === text(v.id)) : null;
        if (!size) return;
        const sized = { id: size.id };
        if (v.price !== undefined && v.price !== (isWhole(size.price) ? size.price : 0)) {
          if (!isWhole(v.price) || v.price < 0) errors[`${at}.price`] = 'must be a whole amount of 0 or more';
          else sized.price = v.price;
        }
        if (sized.price !== undefined) change.variants.push(sized);
      });
      if (change.sellingPrice !== undefined || change.variants.length) priceChanges.push(change);
    });
    if (Object.keys(errors).length) throw validationError(errors);
    if (priceChanges.length && !PRODUCT_EDIT_ROLES.has(roleOf(user))) throw new HttpError(403, 'FORBIDDEN', 'Your role may not change selling prices.');

    const meta = isPlainObject(body.documentMeta) ? body.documentMeta : {};
    const linkErrors = pictureLinkErrors(meta.receiptImageUrls, 'documentMeta.receiptImageUrls');
    if (Object.keys(linkErrors).length) throw validationError(linkErrors);
    // Line ids are the business's own: another business's id is no retry of this one's. A retry
    // must be the same line; an id taken for another product, quantity or cost is refused.
    const known = new Map(ledger().filter((l) => l.businessId === businessId).map((l) => [l.id, l]));
    const clashes = {};
    body.historyLines.forEach((l, i) => {
      const earlier = known.get(text(l.id));
      if (earlier && (earlier.productId !== text(l.productId) || earlier.quantity !== l.quantity || earlier.lineTotalCostMinor !== l.lineTotalCostMinor)) {
        clashes[`historyLines[${i}].id`] = 'was already used for another line';
      }
    });
    if (Object.keys(clashes).length) throw new HttpError(409, 'HISTORY_ID_DUPLICATE', 'A line id was already used for another stock-in line.', { fieldErrors: clashes });
    const fresh = body.historyLines.filter((l) => !known.has(text(l.id)));
    // A retry whose lines were all taken already changes no demand and needs none open.
    const demand = text(meta.supplierDemandId) && fresh.length ? openDemandFor(store, businessId, meta.supplierDemandId) : null;
    const supplier = vendors(businessId).find((v) => v.id === text(meta.supplierId)) || null;
    const now = new Date(store.now()).toISOString();
    // Each fresh line is costed against the ledger as it stands, in the order sent.
    const added = [];
    for (const l of fresh) {
      const productId = text(l.productId);
      const before = summaryOf(businessId, productId);
      for (const a of added) if (a.productId === productId) { before.totalQuantity += a.quantity; before.averageUnitCostMinor = a.newAverageUnitCostMinor; }
      const weighed = Math.max(before.totalQuantity, 0);
      const costed = l.lineTotalCostMinor > 0 || l.purchaseUnitCostMinor > 0;
      const average = costed
        ? Number((BigInt(weighed) * BigInt(before.averageUnitCostMinor) + BigInt(l.lineTotalCostMinor)) / BigInt(weighed + l.quantity))
        : before.averageUnitCostMinor;
      added.push({
        id: text(l.id),
        createdDate: now,
        businessId,
        productId,
        productName: before.productName || text(l.productName),
        productType: before.productType,
        productUnitCode: before.productUnitCode,
        quantity: l.quantity,
        eventType: 'stock_purchase',
        quantityBefore: before.totalQuantity,
        quantityAfter: before.totalQuantity + l.quantity,
        previousAverageUnitCostMinor: before.averageUnitCostMinor,
        newAverageUnitCostMinor: average,
        purchaseUnitCostMinor: l.purchaseUnitCostMinor,
        lineTotalCostMinor: l.lineTotalCostMinor,
        perUnitPrice: l.purchaseUnitCostMinor / 100,
        amount: l.lineTotalCostMinor / 100,
        invoiceNumber: text(meta.invoiceNumber),
        notes: text(meta.notes),
        batchNumber: text(l.batchNumber),
        expiryDate: text(l.expiryDate),
        vendorInfo: supplier ? { id: supplier.id, name: supplier.name, phoneNo: supplier.phoneNo || '' } : {},
        supplierDemandId: demand ? demand.id : '',
        receiptImageUrls: Array.isArray(meta.receiptImageUrls) ? meta.receiptImageUrls.slice(0, 3) : [],
        recordedBy: user.id,
      });
    }
    if (added.length) {
      store.commit(() => {
        const list = store.state.inventoryHistory || (store.state.inventoryHistory = []);
        list.push(...added);
        return () => list.splice(list.length - added.length, added.length);
      });
      // The levels rise with the lines the ledger took, product by product.
      const byProduct = new Map();
      for (const a of added) {
        const baseId = a.productId.split('_')[0];
        const deltas = byProduct.get(baseId) || new Map();
        deltas.set(a.productId, (deltas.get(a.productId) || 0) + a.quantity);
        byProduct.set(baseId, deltas);
      }
      for (const [baseId, deltas] of byProduct) moveStock(catalogue, productById(businessId, baseId), deltas, { onlyTracked: false });
      if (demand) fulfil(store, demand, added);
    }
    // Price changes are applied only with lines that are new, so a retry changes nothing twice.
    if (added.length) {
      for (const change of priceChanges) {
        const next = structuredClone(productById(businessId, change.id));
        if (change.sellingPrice !== undefined) next.sellingPrice = change.sellingPrice;
        for (const v of change.variants) {
          const size = ((next.variations || {}).combinedVariants || []).find((cv) => cv.id === v.id);
          size.price = v.price;
        }
        catalogue.putProduct(next);
      }
    }
    return { data: { historyWritten: added.length, historySkippedExisting: body.historyLines.length - added.length } };
  });
}

module.exports = { addInventoryRoutes };
