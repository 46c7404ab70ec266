'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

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

test('an option of the bundle own product without a stock item of its own is valued at its price and moves no stock; another product option is refused', async (t) => {
  const { as, onHand, ledger } = await withBackend(t);
  // A medium Margherita with a stuffed crust and extra cheese (options naming no product), and a
  // burger side, which is no option of the pizza.
  const rows = [
    { name: 'the pizza own options', lines: [['prd-008_prd-008-M', 1], ['crust-stuffed', 1], ['top-cheese', 1]], status: 200 },
    { name: 'an option of another product', lines: [['prd-008_prd-008-M', 1], ['meal-fries', 1]], status: 422 },
    { name: 'an option id that is no option at all', lines: [['prd-008_prd-008-M', 1], ['crust-none', 1]], status: 422 },
  ];
  for (const row of rows) {
    const before = await onHand('prd-008_prd-008-M');
    const r = await as('owner', 'POST', 'wastes/complete', save([
      bundle('prd-008_prd-008-M', 2, row.lines, { title: 'Margherita - Medium' }),
    ]));
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) {
      assert.equal(await onHand('prd-008_prd-008-M'), before, `${row.name}: nothing taken`);
      continue;
    }
    const byItem = Object.fromEntries(r.body.data.created.map((c) => [c.productId, [c.wasteQuantity, c.wasteAmount, c.productName]]));
    assert.deepEqual(byItem, {
      'prd-008_prd-008-M': [2, 1400, 'Margherita - Medium'],
      'crust-stuffed': [2, 250, 'Stuffed'],
      'top-cheese': [2, 150, 'Extra cheese'],
    });
    assert.equal(await onHand('prd-008_prd-008-M'), before - 2);
    assert.equal((await ledger('crust-stuffed')).length, 0, 'an option without a stock item has no stock line');
  }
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
  // The value per day: one save today, the other thirty minutes later (the same day unless the
  // clock crossed midnight), each day's sum once, oldest first.
  const dayOf = (iso) => iso.slice(0, 10);
  const firstDay = dayOf(first.body.data.created[0].createdDate);
  const expectedDays = dayOf(secondDay) === firstDay
    ? [{ day: firstDay, amount: 3800 + 690 }]
    : [{ day: firstDay, amount: 3800 }, { day: dayOf(secondDay), amount: 690 }];
  assert.deepEqual(all.graphs.waste.data, expectedDays);
  // A save two days on (its entry's date moved there) makes a day of its own at the end.
  const later = await as('owner', 'POST', 'wastes/complete', save([bundle('prd-001', 2, [['prd-001', 1]], { title: 'Classic Beef Burger' })]));
  assert.equal(later.status, 200);
  const laterDay = new Date(Date.parse(secondDay) + 2 * 24 * 60 * 60 * 1000).toISOString();
  b.store.state.wastes.find((w) => w.id === later.body.data.created[0].id).createdDate = laterDay;
  const twoDays = (await as('owner', 'GET', `wastes/report-summary?businessId=${BIZ}&${PERIOD}`)).body.data.WasteReportSummary.graphs.waste.data;
  assert.deepEqual(twoDays.map((d) => d.day), [...expectedDays.map((d) => d.day), dayOf(laterDay)]);
  assert.equal(twoDays[twoDays.length - 1].amount, 2 * 650);
  b.store.state.wastes.splice(b.store.state.wastes.findIndex((w) => w.id === later.body.data.created[0].id), 1);
  // Days on the business's clock when its offset is given: a save at 20:30 UTC is on the next
  // day at UTC+5 and on the same day at UTC-10; an offset out of range or not a whole number of
  // minutes reads as UTC.
  const night = b.store.state.wastes.find((w) => w.id === first.body.data.created[0].id);
  const keptDate = night.createdDate;
  night.createdDate = '2026-01-31T20:30:00.000Z';
  const daysAt = async (offset) =>
      (await as ('owner', 'GET', `wastes/report-summary?businessId=${BIZ}&${PERIOD}&utcOffsetMinutes=${offset}`))
          .body.data.WasteReportSummary.graphs.waste.data.map((d) => d.day);
  const cases = [
      [ '300', '2026-02-01', '2026-01-31' ], [ '-600', '2026-01-31', '2026-02-01' ], [ '9999', '2026-01-31', '2026-02-01' ],
      [ '5.5', '2026-01-31', '2026-02-01' ], [ '', '2026-01-31', '2026-02-01' ]
  ];
  for (const [offset, present, absent] of cases) {
      const days = await daysAt(offset);
      assert.ok(days.includes(present), `${offset}: ${days}`);
      assert.ok(!days.includes(absent), `${offset}: ${days}`);
  }
  night.createdDate = keptDate;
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

// A delivered till sale of the demo business (2 burgers at 650, a large pizza at 1800), and the
// calls of waste from it.
async function withDeliveredSale(t, change) {
  const s = await withBackend(t);
  const placed = await s.as('cashier', 'POST', 'pos/orders', demoSale(change), { 'idempotency-key': 'sale-1' });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const deliver = () => s.as('owner', 'PATCH', `pos/orders/${encodeURIComponent(id)}`, { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH' } });
  const eligible = (who = 'owner', search = '') => s.as(who, 'GET', `wastes/eligible-orders?businessId=${BIZ}&page=1&limit=100${search ? `&search=${encodeURIComponent(search)}` : ''}`);
  const preview = (who = 'owner', orderId = id, businessId = BIZ) => s.as(who, 'GET', `wastes/from-order/${encodeURIComponent(orderId)}/preview?businessId=${businessId}`);
  const fromOrder = (body, who = 'owner') => s.as(who, 'POST', 'wastes/from-order', { businessId: BIZ, orderId: id, mode: 'order_full', reasonCode: '003', ...body });
  const orderWastes = async () => (await s.as('owner', 'GET', `wastes?businessId=${BIZ}&wasteSource=order&${PERIOD}&limit=100`)).body.data.Wastes;
  return { ...s, id, orderNo: placed.body.data.orderNo, deliver, eligible, preview, fromOrder, orderWastes };
}

test('waste from an order is for members with the waste right, of their own business, of a delivered order only', async (t) => {
  const s = await withDeliveredSale(t);
  // Not delivered yet: neither offered nor taken.
  assert.equal((await s.eligible()).body.data.Orders.length, 0);
  const early = await s.fromOrder({});
  assert.equal(early.status, 409, JSON.stringify(early.body));
  assert.equal(early.body.error.code, 'ORDER_NOT_WASTABLE');
  assert.equal((await s.deliver()).status, 200);
  const rows = [
    // [name, call, status, code]
    ['the cook may not list', () => s.eligible('kitchen'), 403, 'TASK_NOT_ALLOWED'],
    ['the cook may not preview', () => s.preview('kitchen'), 403, 'TASK_NOT_ALLOWED'],
    ['the cook may not save', () => s.fromOrder({}, 'kitchen'), 403, 'TASK_NOT_ALLOWED'],
    ['another business may not list', () => s.eligible('other'), 403, 'BUSINESS_ACCESS_DENIED'],
    ['another business may not preview', () => s.preview('other'), 403, 'BUSINESS_ACCESS_DENIED'],
    ['another business may not save', () => s.fromOrder({}, 'other'), 403, 'BUSINESS_ACCESS_DENIED'],
    ['an order of no business', () => s.preview('owner', s.id, ''), 400, 'BUSINESS_ID_REQUIRED'],
    ['an unknown order', () => s.preview('owner', 'pos-nope'), 404, 'ORDER_NOT_FOUND'],
    ['saving an unknown order', () => s.fromOrder({ orderId: 'pos-nope' }), 404, 'ORDER_NOT_FOUND'],
    ['no reason', () => s.fromOrder({ reasonCode: ' ' }), 422, null],
    ['the refund reason is not for staff', () => s.fromOrder({ reasonCode: 'FROM_REFUND' }), 422, null],
    ['an unknown mode', () => s.fromOrder({ mode: 'everything' }), 422, null],
    ['a whole order with lines', () => s.fromOrder({ lines: [{ lineIndex: 0, qty: 1 }] }), 422, null],
    ['a part of an order without lines', () => s.fromOrder({ mode: 'order_partial' }), 422, null],
    ['a line the order does not have', () => s.fromOrder({ mode: 'order_partial', lines: [{ lineIndex: 2, qty: 1 }] }), 422, null],
    ['more than the line had', () => s.fromOrder({ mode: 'order_partial', lines: [{ lineIndex: 0, qty: 3 }] }), 422, null],
    ['a line named twice', () => s.fromOrder({ mode: 'order_partial', lines: [{ lineIndex: 0, qty: 1 }, { lineIndex: 0, qty: 1 }] }), 422, null],
    ['a fractional quantity', () => s.fromOrder({ mode: 'order_partial', lines: [{ lineIndex: 0, qty: 1.5 }] }), 422, null],
    ['a quantity as text', () => s.fromOrder({ mode: 'order_partial', lines: [{ lineIndex: 0, qty: '1' }] }), 422, null],
  ];
  for (const [name, call, status, code] of rows) {
    const r = await call();
    assert.equal(r.status, status, `${name}: ${JSON.stringify(r.body)}`);
    if (code) assert.equal(r.body.error.code, code, name);
  }
  assert.equal((await s.orderWastes()).length, 0, 'nothing refused was recorded');
  // The cashier has the right: the order is offered with its customer and lines.
  const offered = (await s.eligible('cashier')).body.data.Orders;
  assert.deepEqual(offered.map((o) => [o.id, o.orderNo, o.workflowState, o.receiverName, o.lineCount]), [[s.id, s.orderNo, 'DELIVERED', 'Walk-in', 2]]);
  const rowsOf = async (search) => (await s.eligible('owner', search)).body.data.Orders.length;
  assert.equal(await rowsOf(String(s.orderNo)), 1);
  assert.equal(await rowsOf('walk'), 1);
  assert.equal(await rowsOf('nobody-at-all'), 0);
});

test('the whole rest of an order is wasted once, line by line at the prices it sold for, with the stock left as the sale left it', async (t) => {
  const s = await withDeliveredSale(t);
  assert.equal((await s.deliver()).status, 200);
  const preview = (await s.preview()).body.data;
  assert.equal(preview.order.id, s.id);
  assert.equal(preview.inventoryAlreadyApplied, true);
  assert.deepEqual(preview.lines.map((l) => [l.lineIndex, l.productId, l.name, l.remainingQty, l.unitPrice]),
    [[0, 'prd-001', 'Classic Beef Burger', 2, 650], [1, 'prd-008_prd-008-L', 'Pizza', 1, 1800]]);
  const burgers = await s.onHand('prd-001');
  const pizzas = await s.onHand('prd-008_prd-008-L');

  // A client that says the order is worth less, or sends a reason with blanks, changes nothing of the figures.
  const saved = await s.fromOrder({ reasonCode: ' 003 ', valuationPerBundle: 1 });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.equal(saved.body.data.fullyWasted, true);
  assert.equal(saved.body.data.wastesCreated, 2);
  const entries = await s.orderWastes();
  assert.deepEqual(entries.map((w) => [w.productId, w.wasteQuantity, w.wasteAmount, w.wasteSource, w.orderId, w.orderNo, w.reasonCode, w.customerName]).sort(),
    [['prd-001', 2, 650, 'order_full', s.id, s.orderNo, '003', 'Walk-in'], ['prd-008_prd-008-L', 1, 1800, 'order_full', s.id, s.orderNo, '003', 'Walk-in']]);
  assert.equal(new Set(entries.map((w) => w.wasteBatchId)).size, 1, 'one save is one batch');
  // The goods left the stock with the sale: the waste takes nothing more.
  assert.equal(await s.onHand('prd-001'), burgers);
  assert.equal(await s.onHand('prd-008_prd-008-L'), pizzas);

  // Resent (a lost reply), from a second till or in part: nothing is left to take.
  for (const body of [{}, { mode: 'order_partial', lines: [{ lineIndex: 0, qty: 1 }] }]) {
    const again = await s.fromOrder(body);
    assert.ok([409, 422].includes(again.status), JSON.stringify(again.body));
  }
  assert.equal((await s.orderWastes()).length, 2);
  assert.equal((await s.eligible()).body.data.Orders.length, 0, 'a wasted order is no longer offered');
  assert.deepEqual((await s.preview()).body.data.lines.map((l) => [l.wastedQty, l.remainingQty]), [[2, 0], [1, 0]]);
});

test('what is left of an order is less what earlier wastes and refunds took of each line', async (t) => {
  const s = await withDeliveredSale(t);
  assert.equal((await s.deliver()).status, 200);
  const part = await s.fromOrder({ mode: 'order_partial', lines: [{ lineIndex: 0, qty: 1 }] });
  assert.equal(part.status, 200, JSON.stringify(part.body));
  assert.equal(part.body.data.fullyWasted, false);
  const refund = await s.as('owner', 'POST', `pos/orders/${encodeURIComponent(s.id)}/refund`, {
    businessId: BIZ, type: 'partial', reason: 'Damaged item', notes: '', replacementLines: [], addOnLines: [], customerPayment: {},
    refundLines: [{ productId: 'prd-008', variantKey: 'Size(Large)', name: 'Pizza', qty: 1, unitPrice: 1800, lineTotal: 1800, disposition: 'inventory', inventoryQty: 1, wasteQty: 0 }],
  });
  assert.equal(refund.status, 200, JSON.stringify(refund.body));
  const lines = (await s.preview()).body.data.lines;
  assert.deepEqual(lines.map((l) => [l.orderedQty, l.wastedQty, l.refundedQty, l.remainingQty]), [[2, 1, 0, 1], [1, 0, 1, 0]]);
  const offered = (await s.eligible()).body.data.Orders;
  assert.deepEqual(offered.map((o) => [o.id, o.lineCount]), [[s.id, 1]]);
  const rest = await s.fromOrder({});
  assert.equal(rest.status, 200, JSON.stringify(rest.body));
  assert.equal(rest.body.data.fullyWasted, true);
  const entries = await s.orderWastes();
  assert.deepEqual(entries.map((w) => [w.productId, w.wasteQuantity, w.wasteSource]).sort(),
    [['prd-001', 1, 'order_full'], ['prd-001', 1, 'order_partial']]);
  // Each save is read back on its own by its batch.
  for (const batch of [part.body.data.wasteBatchId, rest.body.data.wasteBatchId]) {
    const one = (await s.as('owner', 'GET', `wastes?businessId=${BIZ}&wasteBatchId=${batch}&limit=100`)).body.data.Wastes;
    assert.deepEqual(one.map((w) => w.wasteBatchId), [batch]);
  }
});
