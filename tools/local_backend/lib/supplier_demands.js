'use strict';
// Supplier demands: the purchase requests a business raised to its suppliers, listed and read by
// members of the business, and fulfilled by the stock-ins that are received against them.
//
// A stock-in names the demand it fulfils; the back end, not the client, adds the received
// quantities to the demand's lines (the line of the same product, or of the product whose
// variation was received) and moves the demand to "partially_fulfilled" or "fulfilled". A stock-in
// may name only an open demand of its own business.

const { HttpError, paginate } = require('./http_util');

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

function addSupplierDemandRoutes(router, { store, authenticate, requireMember }) {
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

module.exports = { addSupplierDemandRoutes, openDemandFor, fulfil };
