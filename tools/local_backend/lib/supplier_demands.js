'use strict';
// Supplier demands: the purchase requests a business raised to its suppliers, listed and read by
// members of the business, and fulfilled by the stock-ins that are received against them.
//
// A stock-in names the demand it fulfils; the back end, not the client, adds the received
// quantities to the demand's lines (the line of the same product, or of the product whose
// variation was received) and moves the demand to "partially_fulfilled" or "fulfilled". A stock-in
// may name only an open demand of its own business.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { onHandOf } = require('./stock_levels');

const OPEN = new Set(['submitted', 'partially_fulfilled']);
const text = (v) => (typeof v === 'string' ? v.trim() : '');

const demandsOf = (store, businessId) => (store.state.supplierDemands || []).filter((d) => d.businessId === businessId);

function totalsOf(demand) {
  const lines = demand.lines || [];
  return { totalLines: lines.length, totalRequestedQty: lines.reduce((n, l) => n + (l.requestedQty || 0), 0) };
}

function publicDemand(demand, { summary = false } = {}) {
  const shown = { ...demand, ...totalsOf(demand) };
  if (summary) delete shown.lines;
  return shown;
}

// The open demand of the business that a stock-in names; throws when it is not one.
function openDemandFor(store, businessId, demandId) {
  const demand = demandsOf(store, businessId).find((d) => d.id === text(demandId));
  if (!demand) throw new HttpError(422, 'DEMAND_NOT_FOUND', 'The linked supplier demand is not one of this business.');
  if (!OPEN.has(demand.status)) throw new HttpError(409, 'DEMAND_NOT_OPEN', 'This demand is not open for stock-in.');
  return demand;
}

// Adds received lines ({productId, quantity}) to the demand's lines and moves its state.
function fulfil(store, demand, received) {
  const next = structuredClone(demand);
  for (const r of received) {
    const baseId = r.productId.split('_')[0];
    const line = next.lines.find((l) => l.productId === r.productId) || next.lines.find((l) => l.productId === baseId);
    if (line) line.fulfilledQty = (line.fulfilledQty || 0) + r.quantity;
  }
  const done = next.lines.every((l) => (l.fulfilledQty || 0) >= l.requestedQty);
  const started = next.lines.some((l) => (l.fulfilledQty || 0) > 0);
  next.status = done ? 'fulfilled' : started ? 'partially_fulfilled' : next.status;
  store.commit(() => {
    const list = store.state.supplierDemands;
    const at = list.findIndex((d) => d.id === demand.id);
    const before = list[at];
    list[at] = next;
    return () => { list[at] = before; };
  });
}

// The moves a client may ask for; the stock-ins move a demand on to (partially) fulfilled.
const CLIENT_MOVES = { draft: new Set(['submitted', 'cancelled']) };
const CREATE_STATUSES = new Set(['draft', 'submitted']);
const SOURCES = new Set(['manual', 'ai_suggested']);
const isCount = (v) => Number.isSafeInteger(v) && v > 0;

// A new demand's lines, each naming a product of the business with a whole quantity above 0;
// names, types and stock come from the catalogue, not from the client.
function demandLines(store, businessId, lines) {
  const errors = {};
  if (!Array.isArray(lines) || lines.length === 0 || lines.length > 500) {
    throw validationError({ lines: 'must list 1 to 500 products' });
  }
  const seen = new Set();
  const out = lines.map((l, i) => {
    if (!isPlainObject(l)) { errors[`lines[${i}]`] = 'must be an object'; return null; }
    const productId = text(l.productId);
    const product = (store.state.products || []).find((p) => p.businessId === businessId && p.id === productId.split('_')[0]);
    if (!product) errors[`lines[${i}].productId`] = 'is not a product of this business';
    else if (seen.has(productId)) errors[`lines[${i}].productId`] = 'is listed twice';
    seen.add(productId);
    if (!isCount(l.requestedQty)) errors[`lines[${i}].requestedQty`] = 'must be a whole number above 0';
    const unitCost = Number.isSafeInteger(l.estimatedUnitCostMinor) && l.estimatedUnitCostMinor >= 0 ? l.estimatedUnitCostMinor : 0;
    if (!product || !isCount(l.requestedQty)) return null;
    const total = BigInt(unitCost) * BigInt(l.requestedQty);
    if (total > BigInt(Number.MAX_SAFE_INTEGER)) { errors[`lines[${i}].estimatedUnitCostMinor`] = 'is too large'; return null; }
    return {
      id: `dl-${crypto.randomUUID()}`,
      productId,
      productName: product.productName,
      productType: product.productType || 'G',
      categoryId: product.categoryId || '',
      unitCode: product.unitCode || '',
      requestedQty: l.requestedQty,
      suggestedQty: Number.isSafeInteger(l.suggestedQty) ? l.suggestedQty : 0,
      currentStockQty: onHandOf(product, productId),
      stockStatus: text(l.stockStatus),
      estimatedUnitCostMinor: unitCost,
      lineTotalCostMinor: Number(total),
      priorityLabel: text(l.priorityLabel),
      notes: typeof l.notes === 'string' ? l.notes.trim().slice(0, 500) : '',
      fulfilledQty: 0,
    };
  });
  if (Object.keys(errors).length) throw validationError(errors);
  return out;
}

function nextDemandNumber(store) {
  const taken = new Set((store.state.supplierDemands || []).map((d) => d.demandNumber));
  let n = 1001 + (store.state.supplierDemands || []).length;
  while (taken.has(`SD-${n}`)) n += 1;
  return `SD-${n}`;
}

// The restock analysis for one supplier: the business's raw materials and watched stock below
// their alert (or out of stock), and what was bought from this supplier before although its stock
// is fine (offered unticked, at low priority, so a demand can be made when nothing runs low). The
// suggested quantity goes back up to twice the alert (at least 1; for a product in stock the
// largest quantity bought), and the last unit cost paid to this supplier is the estimate.
function suggestionsFor(store, businessId, vendorId) {
  const ledger = (store.state.inventoryHistory || []).filter((l) => l.businessId === businessId);
  const fromVendor = ledger.filter((l) => (l.vendorInfo || {}).id === vendorId);
  const suggestions = [];
  for (const p of (store.state.products || []).filter((x) => x.businessId === businessId)) {
    // What is bought in: raw materials, stocked products the business watches with an alert, and
    // whatever was bought from this supplier before (a reservation deal is never ordered).
    if (p.isReservationDeal) continue;
    const alert = Number.isSafeInteger(p.lowInventoryAlert) ? p.lowInventoryAlert : -1;
    const watched = p.productType === 'RM' || (Number.isSafeInteger(p.stock) && alert >= 0);
    const bought = fromVendor.filter((l) => l.productId === p.id);
    if (!watched && !bought.length) continue;
    const current = onHandOf(p, p.id);
    const out = watched && current <= 0;
    const low = watched && alert >= 0 && current <= alert;
    const largest = bought.length ? Math.max(...bought.map((l) => l.quantity)) : 1;
    const lastCost = bought.length ? bought[bought.length - 1].purchaseUnitCostMinor || 0 : 0;
    const suggestedQty = out || low ? Math.max(Math.max(alert * 2, largest, 1) - Math.max(current, 0), 1) : Math.max(largest, 1);
    const reasons = out ? ['Out of stock'] : low ? [`Stock ${current} at or below the alert of ${alert}`] : [];
    suggestions.push({
      productId: p.id, productName: p.productName, productType: p.productType || 'G', categoryId: p.categoryId || '', unitCode: p.unitCode || '',
      currentQty: current, lowInventoryAlert: alert, stockStatus: out ? 'OUT_OF_STOCK' : low ? 'LOW_STOCK' : 'IN_STOCK', suggestedQty,
      estimatedUnitCostMinor: lastCost, estimatedLineTotalMinor: lastCost * suggestedQty,
      priorityScore: out ? 90 : low ? 60 : 20, priorityLabel: out ? 'critical' : low ? 'high' : 'low', purchaseCount: bought.length,
      reasons: reasons.concat(bought.length ? [`Bought ${bought.length} time(s) from this supplier`] : []),
      selected: out || (low && bought.length > 0),
    });
  }
  suggestions.sort((a, b) => b.priorityScore - a.priorityScore || b.purchaseCount - a.purchaseCount);
  const count = (f) => suggestions.filter(f).length;
  return {
    suggestions,
    analysisSummary: {
      totalCandidates: suggestions.length, criticalCount: count((x) => x.priorityLabel === 'critical'), highCount: count((x) => x.priorityLabel === 'high'),
      outOfStockCount: count((x) => x.stockStatus === 'OUT_OF_STOCK'), lowStockCount: count((x) => x.stockStatus === 'LOW_STOCK'),
      historyLookbackDays: 365, vendorProductCount: new Set(fromVendor.map((l) => l.productId)).size, analyzedAt: new Date(store.now()).toISOString(),
    },
  };
}

function addSupplierDemandRoutes(router, { store, authenticate, requireMember, requireTask }) {
  const vendorOf = (businessId, id) => (store.state.vendors || []).find((v) => v.businessId === businessId && v.id === text(id)) || null;

  router.add('POST', 'supplier-demands/suggestions', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = isPlainObject(body) ? text(body.businessId) : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireTask(user, requireMember(user, businessId), 'SUPPLIER_DEMAND_CREATE');
    const vendor = vendorOf(businessId, body.vendorId);
    if (!vendor) throw new HttpError(404, 'VENDOR_NOT_FOUND', 'Supplier not found.');
    return { data: suggestionsFor(store, businessId, vendor.id) };
  });

  router.add('POST', 'supplier-demands', async ({ req, body }) => {
    const user = authenticate(req);
    const businessId = isPlainObject(body) ? text(body.businessId) : '';
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireTask(user, requireMember(user, businessId), 'SUPPLIER_DEMAND_CREATE');
    const vendor = vendorOf(businessId, body.vendorId);
    if (!vendor) throw validationError({ vendorId: 'is not a supplier of this business' });
    const status = text(body.status) || 'draft';
    if (!CREATE_STATUSES.has(status)) throw validationError({ status: 'must be draft or submitted' });
    const source = text(body.source) || 'manual';
    if (!SOURCES.has(source)) throw validationError({ source: 'must be manual or ai_suggested' });
    const now = new Date(store.now()).toISOString();
    const demand = {
      id: `dem-${crypto.randomUUID()}`,
      businessId,
      demandNumber: nextDemandNumber(store),
      status,
      source,
      createdDate: now,
      createdBy: user.id,
      vendorId: vendor.id,
      vendorInfo: { id: vendor.id, name: vendor.name, contactPersonName: vendor.contactPersonName || '', phoneNo: vendor.phoneNo || '', email: vendor.email || '', address: vendor.address || '' },
      notes: typeof body.notes === 'string' ? body.notes.trim().slice(0, 1000) : '',
      lines: demandLines(store, businessId, body.lines),
      statusLog: [{ status, at: now, by: user.id }],
    };
    store.commit(() => {
      if (!store.state.supplierDemands) store.state.supplierDemands = [];
      store.state.supplierDemands.push(demand);
      return () => store.state.supplierDemands.splice(store.state.supplierDemands.indexOf(demand), 1);
    });
    return { data: publicDemand(demand) };
  });

  router.add('PUT', 'supplier-demands/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const demand = (store.state.supplierDemands || []).find((d) => d.id === params.id);
    if (!demand || !store.belongsTo(user, demand.businessId)) throw new HttpError(404, 'DEMAND_NOT_FOUND', 'Supplier demand not found.');
    requireTask(user, requireMember(user, demand.businessId), 'SUPPLIER_DEMAND_UPDATE');
    const wanted = isPlainObject(body) ? text(body.status) : '';
    if (!wanted) throw validationError({ status: 'is required' });
    const allowed = CLIENT_MOVES[demand.status];
    if (!allowed || !allowed.has(wanted)) {
      throw new HttpError(409, 'DEMAND_STATE_CONFLICT', `A ${demand.status} demand cannot be moved to ${wanted}.`);
    }
    const now = new Date(store.now()).toISOString();
    const next = { ...structuredClone(demand), status: wanted, statusLog: [...(demand.statusLog || []), { status: wanted, at: now, by: user.id }] };
    store.commit(() => {
      const list = store.state.supplierDemands;
      const at = list.indexOf(demand);
      list[at] = next;
      return () => { list[at] = demand; };
    });
    return { data: publicDemand(next) };
  });

  router.add('GET', 'supplier-demands', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = (query.get('businessId') || '').trim();
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const statuses = (query.get('status') || '').split(',').map((s) => s.trim()).filter(Boolean);
    const search = (query.get('search') || '').trim().toLowerCase();
    const found = demandsOf(store, businessId)
      .filter((d) => statuses.length === 0 || statuses.includes(d.status))
      .filter((d) => !search || String(d.demandNumber || '').toLowerCase().includes(search))
      .sort((a, b) => String(b.createdDate || '').localeCompare(String(a.createdDate || '')));
    const page = paginate(found, query);
    const summary = (query.get('view') || '').trim() === 'summary';
    return { ...page, data: page.data.map((d) => publicDemand(d, { summary })) };
  });

  router.add('GET', 'supplier-demands/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const demand = (store.state.supplierDemands || []).find((d) => d.id === params.id);
    if (!demand || !store.belongsTo(user, demand.businessId)) throw new HttpError(404, 'DEMAND_NOT_FOUND', 'Supplier demand not found.');
    return { data: publicDemand(demand) };
  });
}

module.exports = { suggestionsFor, addSupplierDemandRoutes, openDemandFor, fulfil };
