'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const PERIOD = 'startDate=2000-01-01T00:00:00.000Z&endDate=2999-01-01T00:00:00.000Z';

// One bundle of `qty`, each unit taking `lines` ([stock item, units per bundle]).
const bundle = (sourceProductId, qty, lines, extra = {}) => ({
  bundleId: `simple_${sourceProductId}`,
  sourceProductId,
  sourceProductName: extra.title || sourceProductId,
  headerTitle: extra.title || sourceProductId,
  sourceKind: extra.kind || 'general',
  bundleQuantity: qty,
  // What a client says a unit is worth is not taken.
  valuationPerBundle: 1,
  lines: lines.map(([productId, perBundle]) => ({
    productId, productIdForInventory: productId, productName: productId, categoryId: '', unitCode: 'PCS', wasteAmount: 1, quantityPerBundle: perBundle,
  })),
});
const save = (bundles, extra = {}) => ({ businessId: BIZ, reasonCode: '002', bundles, ...extra });

// Two raw items of the demo business whose stock is kept.
const RAW_ITEMS = [
  { id: 'rm-001', productName: 'Burger Bun', sellingPrice: 40, stock: 200, unitCode: 'PCS' },
  { id: 'rm-002', productName: 'Cooking Oil', sellingPrice: 600, stock: 50, unitCode: 'LTR' },
].map((p) => ({ ...p, displayName: p.productName, businessId: BIZ, productType: 'RM', status: '01', categoryId: 'cat-burgers',
  originalPrice: p.sellingPrice, isCurrentlyAvailable: true, imageUrls: [], variations: { combinedVariants: [] }, optionGroups: [] }));

async function withBackend(t) {
  const b = await startBackend({ openDays: [BIZ], accessTtlSeconds: 3600 });
  b.store.state.products.push(...structuredClone(RAW_ITEMS));
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body, headers) => b.call(method, route, { token: tokens[who], body, headers });
  const onHand = async (id) => (await as('owner', 'GET', `inventory-reads/info?businessId=${BIZ}&productIds=${id}`)).body.data.InventoryInfo[id].totalQuantity;
  const ledger = async (id) => (await as('owner', 'GET', `inventory-reads/history-in-range?businessId=${BIZ}&productId=${id}&${PERIOD}&limit=50`)).body.data.InventoryHistory;
  return { b, as, onHand, ledger };
}

test('a waste save is refused unless a member with the waste right sends whole counts of the business own stock items and a reason', async (t) => {
  const { as, onHand } = await withBackend(t);
  const ok = [bundle('prd-021', 1, [['prd-021', 1]])];
  const rows = [
    { name: 'the cook has no waste right', who: 'kitchen', body: save(ok), status: 403, code: 'TASK_NOT_ALLOWED' },
    { name: 'another business', who: 'other', body: save(ok), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', who: 'owner', body: save(ok, { businessId: ' ' }), status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'no reason', who: 'owner', body: save(ok, { reasonCode: '' }), status: 422 },
    { name: 'the refund reason is not for staff', who: 'owner', body: save(ok, { reasonCode: 'FROM_REFUND' }), status: 422 },
    { name: 'no bundles', who: 'owner', body: save([]), status: 422 },
    { name: 'a zero count', who: 'owner', body: save([bundle('prd-021', 0, [['prd-021', 1]])]), status: 422 },
    { name: 'a fractional count', who: 'owner', body: save([bundle('prd-021', 1.5, [['prd-021', 1]])]), status: 422 },
    { name: 'a count given as text', who: 'owner', body: save([bundle('prd-021', '2', [['prd-021', 1]])]), status: 422 },
    { name: 'a negative line', who: 'owner', body: save([bundle('prd-021', 1, [['prd-021', -1]])]), status: 422 },
    { name: 'a bundle without lines', who: 'owner', body: save([bundle('prd-021', 1, [])]), status: 422 },
    { name: 'an unknown item', who: 'owner', body: save([bundle('prd-021', 1, [['nope', 1]])]), status: 422 },
    { name: 'an unknown size', who: 'owner', body: save([bundle('prd-008', 1, [['prd-008_prd-009-M', 1]])]), status: 422 },
    { name: 'a count past the cap', who: 'owner', body: save([bundle('prd-021', 1000000, [['prd-021', 1]])]), status: 422 },
    { name: 'a count times units past the cap', who: 'owner', body: save([bundle('prd-021', 999999, [['prd-021', 999999]])]), status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'POST', 'wastes/complete', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  // Nothing refused took stock or wrote an entry.
  assert.equal(await onHand('prd-021'), 100);
  const list = await as('owner', 'GET', `wastes?businessId=${BIZ}&${PERIOD}`);
  assert.equal(list.body.data.Wastes.length, 0);
});

test('waste of a size and of a raw item lowers exactly those stocks, valued at the catalogue price, with ledger lines', async (t) => {
  const { as, onHand, ledger } = await withBackend(t);
  const cases = [
    // [stock item, bundle count, units per bundle, catalogue unit value]
    ['prd-008_prd-008-M', 3, 1, 1400],
    ['rm-001', 2, 6, 40],
    ['prd-021', 1, 1, 180],
  ];
  const before = {};
  for (const [id] of cases) before[id] = await onHand(id);
  const sizes = { small: await onHand('prd-008_prd-008-S'), whole: await onHand('prd-008') };
  const r = await as('cashier', 'POST', 'wastes/complete', save([
    bundle('prd-008_prd-008-M', 3, [['prd-008_prd-008-M', 1]], { title: 'Margherita - Medium' }),
    bundle('rm-001', 2, [['rm-001', 6]], { kind: 'raw', title: 'Burger Bun' }),
    bundle('prd-021', 1, [['prd-021', 1]]),
  ]));
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.inventoryApplied, true);
  const created = r.body.data.created;
  assert.equal(created.length, 3);
  assert.equal(new Set(created.map((c) => c.wasteBatchId)).size, 1, 'one save is one batch');
  for (const [id, count, perBundle, value] of cases) {
    const entry = created.find((c) => c.productId === id);
    assert.equal(entry.wasteQuantity, count * perBundle, id);
    assert.equal(entry.wasteAmount, value, `${id} is valued by the catalogue, not the client`);
    assert.equal(entry.reasonCode, '002');
    assert.equal(await onHand(id), before[id] - count * perBundle, id);
    const [line] = await ledger(id);
    assert.deepEqual([line.eventType, line.quantity, line.quantityBefore, line.quantityAfter],
      ['waste', -count * perBundle, before[id], before[id] - count * perBundle], id);
  }
  // The other sizes and the product's own level are untouched.
  assert.equal(await onHand('prd-008_prd-008-S'), sizes.small);
  assert.equal(await onHand('prd-008'), sizes.whole);
  assert.equal(created.find((c) => c.productId === 'rm-001').sourceKind, 'raw');
});

test('waste beyond what is on hand is refused whole, naming each shortfall, and takes nothing', async (t) => {
  const { as, onHand } = await withBackend(t);
  const oil = await onHand('rm-002');
  const buns = await onHand('rm-001');
  const rows = [
    { name: 'one item short', bundles: [bundle('rm-002', oil + 1, [['rm-002', 1]])], short: ['rm-002'] },
    // Two bundles of one item add up past the stock though each alone fits.
    { name: 'two bundles together short', bundles: [bundle('rm-002', oil, [['rm-002', 1]]), bundle('prd-001', 1, [['rm-002', 1]])], short: ['rm-002', 'rm-002'] },
    { name: 'a fitting item beside a short one', bundles: [bundle('rm-001', 1, [['rm-001', 1]]), bundle('rm-002', oil + 5, [['rm-002', 1]])], short: ['rm-002'] },
  ];
  for (const row of rows) {
    const r = await as('owner', 'POST', 'wastes/complete', save(row.bundles));
    assert.equal(r.status, 409, row.name);
    assert.equal(r.body.error.code, 'WASTE_STOCK_MISMATCH', row.name);
    const shortages = r.body.error.details.mismatches.flatMap((m) => m.shortages.map((s) => s.productId));
    assert.deepEqual(shortages, row.short, row.name);
  }
  assert.equal(await onHand('rm-002'), oil);
  assert.equal(await onHand('rm-001'), buns);
  // Exactly what is on hand may go.
  const all = await as('owner', 'POST', 'wastes/complete', save([bundle('rm-002', oil, [['rm-002', 1]])]));
  assert.equal(all.status, 200, JSON.stringify(all.body));
  assert.equal(await onHand('rm-002'), 0);
});

test('a resent save under the same key is recorded once', async (t) => {
  const { as, onHand } = await withBackend(t);
  const start = await onHand('prd-022');
  const body = save([bundle('prd-022', 2, [['prd-022', 1]])]);
  for (let i = 0; i < 2; i++) {
    const r = await as('owner', 'POST', 'wastes/complete', body, { 'idempotency-key': 'waste-save-1' });
    assert.equal(r.status, 200);
  }
  assert.equal(await onHand('prd-022'), start - 2);
  const list = await as('owner', 'GET', `wastes?businessId=${BIZ}&${PERIOD}`);
  assert.equal(list.body.data.Wastes.length, 1);
});

test('the history lists and sums one business period by tab, for roles with the right', async (t) => {
  const { b, as } = await withBackend(t);
  const first = await as('owner', 'POST', 'wastes/complete', save([
    bundle('prd-008_prd-008-L', 2, [['prd-008_prd-008-L', 1]], { title: 'Margherita - Large' }),
    bundle('rm-001', 5, [['rm-001', 1]], { kind: 'raw', title: 'Burger Bun' }),
  ]));
  assert.equal(first.status, 200);
  b.clock.now += 30 * 60 * 1000;
  const second = await as('owner', 'POST', 'wastes/complete', save([bundle('prd-001', 1, [['prd-001', 1], ['rm-001', 1]], { title: 'Classic Beef Burger' })], { reasonCode: '005' }));
  assert.equal(second.status, 200);
  const secondDay = second.body.data.created[0].createdDate;

  const rows = [
    // [query, entries, sum of line values]
    ['', 4, 2 * 1800 + 5 * 40 + 650 + 40],
    ['&sourceKind=all_product', 3, 2 * 1800 + 650 + 40],
    ['&sourceKind=raw_individual', 1, 5 * 40],
    ['&sourceKind=raw_from_product', 1, 40],
    ['&reasonCode=005', 2, 650 + 40],
    ['&search=margherita', 1, 3600],
    [`&startDate=${encodeURIComponent(secondDay)}`, 2, 690],
  ];
  for (const [q, entries, value] of rows) {
    const query = q.includes('startDate=') ? `businessId=${BIZ}&endDate=2999-01-01T00:00:00.000Z${q}` : `businessId=${BIZ}&${PERIOD}${q}`;
    const list = await as('cashier', 'GET', `wastes?${query}&limit=100`);
    assert.equal(list.status, 200, q);
    assert.equal(list.body.data.Wastes.length, entries, `list ${q}`);
    assert.equal(list.body.meta.pagination.total, entries, `total ${q}`);
    const summary = (await as('cashier', 'GET', `wastes/report-summary?${query}`)).body.data.WasteReportSummary;
    assert.equal(summary.totals.entries, entries, `summary ${q}`);
    assert.equal(summary.totals.sumValue, value, `value ${q}`);
  }
  const all = (await as('owner', 'GET', `wastes/report-summary?businessId=${BIZ}&${PERIOD}`)).body.data.WasteReportSummary;
  assert.deepEqual(all.byReason, { '002': { value: 3600 + 200, qty: 7 }, '005': { value: 690, qty: 2 } });
  const burger = all.bySourceProduct.find((s) => s.sourceProductId === 'prd-001');
  assert.deepEqual([burger.totalQty, burger.totalValue, burger.entryCount, burger.batchCount], [2, 690, 2, 1]);
  // Newest first.
  const newest = await as('owner', 'GET', `wastes?businessId=${BIZ}&${PERIOD}&limit=1`);
  assert.equal(newest.body.data.Wastes[0].reasonCode, '005');

  const refusals = [
    ['kitchen', 403], ['other', 403],
  ];
  for (const [who, status] of refusals) {
    assert.equal((await as(who, 'GET', `wastes?businessId=${BIZ}&${PERIOD}`)).status, status, who);
    assert.equal((await as(who, 'GET', `wastes/report-summary?businessId=${BIZ}&${PERIOD}`)).status, status, who);
  }
  // Another business sees none of these.
  const theirs = await as('other', 'GET', `wastes?businessId=biz-other-002&${PERIOD}`);
  assert.equal(theirs.status, 200);
  assert.equal(theirs.body.data.Wastes.length, 0);
  assert.equal((await as('owner', 'GET', `wastes?businessId=${BIZ}&startDate=yesterday`)).status, 422);
});
