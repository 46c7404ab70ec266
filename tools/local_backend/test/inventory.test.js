'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const hex = (n) => n.toString(16).padStart(32, '0');

function stockIn(lines, extra = {}) {
  return {
    businessId: BIZ,
    historyLines: lines.map(([n, productId, quantity, unitMinor]) => ({
      id: hex(n),
      productId,
      quantity,
      purchaseUnitCostMinor: unitMinor,
      lineTotalCostMinor: unitMinor * quantity,
      // What a client claims about the ledger is not taken.
      quantityBefore: 999,
      newAverageUnitCostMinor: 1,
    })),
    documentMeta: { supplierId: 'ven-001', invoiceNumber: 'INV-1' },
    ...extra,
  };
}

async function withBackend(t) {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body, headers) => b.call(method, route, { token: tokens[who], body, headers });
  const onHand = async (id) => (await as('owner', 'GET', `inventory-reads/info?businessId=${BIZ}&productIds=${id}`)).body.data.InventoryInfo[id];
  return { b, as, onHand };
}

test('stock-in is for the roles the access template gives the inventory task, with lines of its own stocked products', async (t) => {
  const { as } = await withBackend(t);
  const rows = [
    { name: 'a kitchen cook, without the task', who: 'kitchen', body: stockIn([[1, 'prd-001', 2, 100]]), status: 403, right: 'INVENTORY_ADD_UPDATE' },
    { name: 'a cashier, whom the template gives the task', who: 'cashier', body: stockIn([[9, 'prd-001', 2, 100]]), status: 200 },
    { name: 'another business', who: 'other', body: stockIn([[1, 'prd-001', 2, 100]]), status: 403 },
    { name: 'no lines', who: 'owner', body: stockIn([]), status: 422 },
    { name: 'an unknown product', who: 'owner', body: stockIn([[1, 'nope', 2, 100]]), status: 422 },
    { name: 'a zero quantity', who: 'owner', body: stockIn([[1, 'prd-001', 0, 100]]), status: 422 },
    { name: 'a quantity too large', who: 'owner', body: stockIn([[1, 'prd-001', 1000000, 1]]), status: 422 },
    { name: 'a repeated line id', who: 'owner', body: stockIn([[1, 'prd-001', 1, 1], [1, 'prd-002', 1, 1]]), status: 422 },
    { name: 'a line id that is not 32 hex digits', who: 'owner', body: { ...stockIn([[1, 'prd-001', 1, 1]]), historyLines: [{ ...stockIn([[1, 'prd-001', 1, 1]]).historyLines[0], id: 'x' }] }, status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'POST', 'inventory-writes/stock-in', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.right) assert.equal(r.body.error.details.missingRight, row.right, row.name);
  }
});

test('a stock-in is applied once per line id and costed from the ledger, and a sale lowers the stock', async (t) => {
  const { as, onHand } = await withBackend(t);
  const start = await onHand('prd-001');
  const body = stockIn([[7, 'prd-001', 10, 300]]);
  const first = await as('owner', 'POST', 'inventory-writes/stock-in', body);
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.deepEqual(first.body.data, { historyWritten: 1, historySkippedExisting: 0 });
  // The retry of a save whose answer was lost: the same ids are skipped.
  const again = await as('owner', 'POST', 'inventory-writes/stock-in', body);
  assert.deepEqual(again.body.data, { historyWritten: 0, historySkippedExisting: 1 });
  const after = await onHand('prd-001');
  assert.equal(after.totalQuantity, start.totalQuantity + 10);
  // The opening 100 units carried no cost: 10 at 3.00 over 110 units.
  assert.equal(after.averageUnitCostMinor, Math.trunc((start.totalQuantity * 0 + 3000) / (start.totalQuantity + 10)));

  const historyAs = (who) => as(who, 'GET', `inventory-reads/history-in-range?businessId=${BIZ}&productId=prd-001&startDate=2000-01-01T00:00:00Z&endDate=2999-01-01T00:00:00Z&limit=10`);
  // The movements are read with the stock-history task: the cashier holds it, the kitchen not.
  const refused = await historyAs('kitchen');
  assert.equal(refused.status, 403, JSON.stringify(refused.body));
  assert.equal(refused.body.error.details.taskId, 'INVENTORY_VIEW_HISTORY');
  assert.equal((await historyAs('other')).status, 403);
  assert.equal((await historyAs('cashier')).status, 200);
  const history = await historyAs('owner');
  assert.equal(history.body.data.InventoryHistory.length, 1);
  const line = history.body.data.InventoryHistory[0];
  assert.equal(line.quantityBefore, start.totalQuantity);
  assert.equal(line.vendorInfo.name, 'Fresh Farms Supply');

  const sold = await as('owner', 'POST', 'pos/orders', demoSale(), { 'idempotency-key': 'sale-1' });
  assert.equal(sold.status, 200, JSON.stringify(sold.body));
  assert.equal((await onHand('prd-001')).totalQuantity, start.totalQuantity + 10 - 2);
});

test('thresholds are set in bulk by product editors and raise the low-stock summary', async (t) => {
  const { as, onHand } = await withBackend(t);
  const stock = (await onHand('prd-001')).totalQuantity;
  const patch = (who, updates) => as(who, 'PATCH', 'products/bulk/low-inventory-alerts', { businessId: BIZ, updates });
  assert.equal((await patch('cashier', [{ id: 'prd-001', lowInventoryAlert: 5 }])).status, 403);
  assert.equal((await patch('owner', [{ id: 'prd-001', lowInventoryAlert: -2 }])).status, 422);
  assert.equal((await patch('owner', [{ id: 'elsewhere', lowInventoryAlert: 2 }])).status, 422);
  const before = await as('owner', 'GET', `inventory-reads/low-stock-summary?businessId=${BIZ}`);
  assert.equal((await patch('owner', [{ id: 'prd-001', lowInventoryAlert: stock }])).status, 200);
  const summary = await as('owner', 'GET', `inventory-reads/low-stock-summary?businessId=${BIZ}`);
  assert.equal(summary.body.data.lowStockCount, before.body.data.lowStockCount + 1);
  assert.ok(summary.body.data.preview.some((r) => r.productId === 'prd-001'));
  const alerts = await as('owner', 'GET', `inventory-reads/inventory-table-rows?businessId=${BIZ}&stockFilter=STOCK_ALERTS&page=1&limit=50`);
  assert.ok(alerts.body.data.Rows.some((r) => r.productId === 'prd-001'));
  // The listing reads the new threshold with the product.
  const listed = await as('owner', 'GET', `products/prd-001`);
  assert.equal(listed.body.data.lowInventoryAlert, stock);
});

test('selling prices change with a stock-in only for product editors, and only once; the rest of a record sent back is not taken', async (t) => {
  const { as } = await withBackend(t);
  const read = (await as('owner', 'GET', 'products/prd-001')).body.data;
  // The screen sends the whole record it read: unchanged, it changes nothing, whoever sends it.
  const asRead = stockIn([[8, 'prd-001', 1, 100]], { products: [structuredClone(read)] });
  assert.equal((await as('cashier', 'POST', 'inventory-writes/stock-in', asRead)).status, 200);
  // A changed price needs a product editor; a cashier's is refused.
  const priced = { ...structuredClone(read), sellingPrice: 700, productName: 'Renamed on a stale copy' };
  const cashierPriced = stockIn([[10, 'prd-001', 1, 100]], { products: [priced] });
  assert.equal((await as('cashier', 'POST', 'inventory-writes/stock-in', cashierPriced)).status, 403);
  const withPrice = stockIn([[9, 'prd-001', 1, 100]], { products: [priced] });
  assert.equal((await as('owner', 'POST', 'inventory-writes/stock-in', withPrice)).status, 200);
  const after = (await as('owner', 'GET', 'products/prd-001')).body.data;
  assert.equal(after.sellingPrice, 700);
  assert.equal(after.productName, read.productName, 'only the price is taken from the record');
  const refused = [{ name: 'a negative price', products: [{ ...structuredClone(read), sellingPrice: -5 }], status: 422 },
    { name: 'a product of no business', products: [{ id: 'nope' }], status: 422 }];
  for (const row of refused) {
    const r = await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[11, 'prd-001', 1, 100]], { products: row.products }));
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const page = await as('owner', 'GET', `products?businessId=${BIZ}&page=1&limit=100&view=summary`);
  assert.equal(page.status, 200);
  assert.equal(page.body.data.length, 100);
  assert.equal(page.body.meta.pagination.hasNext, true);
  const suppliers = await as('other', 'GET', `vendors?businessId=${BIZ}`);
  assert.equal(suppliers.status, 403);
});

test('the stock report is worked out from the ledger and the sales, for members of the business only', async (t) => {
  const { as, onHand } = await withBackend(t);
  const period = { businessId: BIZ, startDate: '2020-01-01T00:00:00Z', endDate: '2030-01-01T00:00:00Z' };
  const report = async (who, extra = {}) => as(who, 'POST', 'reports/inventory-product', { ...period, ...extra });
  const rows = [
    { name: 'another business', who: 'other', extra: {}, status: 403 },
    { name: 'a kitchen cook, without the stock-history task', who: 'kitchen', extra: {}, status: 403 },
    { name: 'a product of no business', who: 'owner', extra: { productId: 'nope' }, status: 404 },
    { name: 'a period ending before it starts', who: 'owner', extra: { startDate: '2026-02-01T00:00:00Z', endDate: '2026-01-01T00:00:00Z' }, status: 422 },
    { name: 'no business', who: 'owner', extra: { businessId: '' }, status: 400 },
  ];
  for (const row of rows) assert.equal((await report(row.who, row.extra)).status, row.status, row.name);

  const start = (await onHand('prd-001')).totalQuantity;
  assert.equal((await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[21, 'prd-001', 10, 300]]))).status, 200);
  const sale = await as('owner', 'POST', 'pos/orders', demoSale(), { 'idempotency-key': 'sale-1' });
  assert.equal(sale.status, 200, JSON.stringify(sale.body));

  const one = await report('cashier', { productId: 'prd-001', productName: 'whatever the client says' });
  assert.equal(one.status, 200, JSON.stringify(one.body));
  const r = one.body.data.ProductInventoryReport;
  assert.equal(r.scope, 'product');
  assert.equal(r.product.productName, 'Classic Beef Burger');
  assert.equal(r.product.currentQty, start + 10 - 2);
  assert.deepEqual(r.summary, { totalRecords: 2, totalStockIn: 10, totalStockOut: 2, netQuantityChange: 8, totalPurchaseValueMinor: 3000 });
  assert.deepEqual(r.history.map((h) => [h.eventType, h.quantity]).sort(), [['sale', 2], ['stock_purchase', 10]]);
  const purchase = r.history.find((h) => h.eventType === 'stock_purchase');
  // The ledger's own before and after, never the client's claim of 999.
  assert.equal(purchase.quantityBefore, start);
  assert.equal(purchase.vendorName, 'Fresh Farms Supply');

  const all = (await report('owner')).body.data.ProductInventoryReport;
  assert.equal(all.scope, 'all');
  assert.ok(all.overview.totalSkus > 0);
  assert.equal(all.overview.inStockCount + all.overview.lowStockCount + all.overview.outOfStockCount, all.overview.totalSkus);
  assert.deepEqual(all.topProductsByStockIn[0], { productId: 'prd-001', productName: 'Classic Beef Burger', quantity: 10, amountMinor: 3000 });
  for (const a of all.stockAlerts) assert.ok(a.stockStatus === 'low_stock' || a.stockStatus === 'out_of_stock');
  // A sale only outside the period is not in it.
  const before = (await report('owner', { endDate: '2020-01-02T00:00:00Z' })).body.data.ProductInventoryReport;
  assert.equal(before.summary.totalRecords, 0);
});

// The till names a variation by its title, the stock screens by "<product>_<variation id>": both
// are one stock level, which the catalogue's own record carries, so a second till sees what a
// sale and a stock-in did to it.
test('a sale lowers the catalogue stock of the product and of the variation it names by title', async (t) => {
  const { as, onHand } = await withBackend(t);
  const variantKey = 'prd-008_prd-008-L';
  const product = async (id) => (await as('owner', 'GET', `products/${id}`)).body.data;
  const large = async () => (await product('prd-008')).variations.combinedVariants.find((v) => v.id === 'prd-008-L');
  const opening = { burger: (await product('prd-001')).stock, large: (await large()).stock };
  assert.equal((await onHand(variantKey)).totalQuantity, opening.large);

  assert.equal((await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[31, variantKey, 5, 200]]))).status, 200);
  assert.equal((await large()).stock, opening.large + 5);
  const sold = await as('owner', 'POST', 'pos/orders', demoSale(), { 'idempotency-key': 'sale-1' });
  assert.equal(sold.status, 200, JSON.stringify(sold.body));
  // A retried sale is the same sale: the stock falls once.
  await as('owner', 'POST', 'pos/orders', demoSale(), { 'idempotency-key': 'sale-1' });

  const rows = [
    { name: 'the product', key: 'prd-001', stored: async () => (await product('prd-001')).stock, expected: opening.burger - 2 },
    { name: 'the variation sold by title', key: variantKey, stored: async () => (await large()).stock, expected: opening.large + 5 - 1 },
  ];
  for (const row of rows) {
    assert.equal(await row.stored(), row.expected, `${row.name}: catalogue`);
    assert.equal((await onHand(row.key)).totalQuantity, row.expected, `${row.name}: stock screens`);
  }
  const medium = (await product('prd-008')).variations.combinedVariants.find((v) => v.id === 'prd-008-M');
  assert.equal(medium.stock, 100, 'another variation keeps its stock');

  // The per-product report lists the sale under the variation's own key.
  const report = await as('owner', 'POST', 'reports/inventory-product', { businessId: BIZ, productId: variantKey, startDate: '2020-01-01T00:00:00Z', endDate: '2030-01-01T00:00:00Z' });
  assert.deepEqual(report.body.data.ProductInventoryReport.history.map((h) => [h.eventType, h.quantity]).sort(), [['sale', 1], ['stock_purchase', 5]]);

  // The till holds the next sale against the lowered level: more than is left is refused.
  const tooMany = demoSale((b) => {
    b.clientOrderId = 'sale-2';
    b.lines = [{ productId: 'prd-008', variantKey: 'Size(Large)', name: 'Pizza', qty: opening.large + 5, sellingPrice: 1800, lineTotal: 1800 * (opening.large + 5), meta: {} }];
    b.totals = demoTotals(b.lines[0].lineTotal);
  });
  const refused = await as('owner', 'POST', 'pos/orders', tooMany, { 'idempotency-key': 'sale-2' });
  assert.equal(refused.status, 409, JSON.stringify(refused.body));
  assert.equal(refused.body.error.details.unavailable[0].available, opening.large + 5 - 1);
  // A stock-in line for a variation the product does not have is refused.
  assert.equal((await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[32, 'prd-008_nope', 1, 1]]))).status, 422);
});

// Supplier demands are read by members of their business, and a stock-in received against one
// adds what came to its lines; only an open demand of the business may be named.
test('supplier demands are listed open first by number and fulfilled by the stock-ins received against them', async (t) => {
  const { as } = await withBackend(t);
  const listed = await as('owner', 'GET', `supplier-demands?businessId=${BIZ}&page=1&limit=12&status=submitted,partially_fulfilled&view=summary&search=sd-100`);
  assert.equal(listed.status, 200, JSON.stringify(listed.body));
  assert.deepEqual(listed.body.data.map((d) => [d.demandNumber, d.totalLines, d.totalRequestedQty, 'lines' in d]), [['SD-1002', 1, 5, false], ['SD-1001', 2, 16, false]]);
  assert.equal((await as('other', 'GET', `supplier-demands?businessId=${BIZ}`)).status, 403);
  assert.equal((await as('other', 'GET', 'supplier-demands/dem-001')).status, 404);

  const rows = [
    { name: 'a draft demand', demandId: 'dem-003', status: 409 },
    { name: 'a demand of no business', demandId: 'nope', status: 422 },
  ];
  for (const row of rows) {
    const r = await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[41, 'prd-001', 1, 100]], { documentMeta: { supplierDemandId: row.demandId } }));
    assert.equal(r.status, row.status, row.name);
  }
  const receive = (n, qty) => as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[n, 'prd-001', qty, 100]], { documentMeta: { supplierId: 'ven-001', supplierDemandId: 'dem-001', supplierDemandNumber: 'SD-1001' } }));
  assert.equal((await receive(42, 6)).status, 200);
  await receive(42, 6); // the same delivery again: nothing more received
  let demand = (await as('cashier', 'GET', 'supplier-demands/dem-001')).body.data;
  assert.deepEqual([demand.status, demand.lines.map((l) => l.fulfilledQty)], ['partially_fulfilled', [10, 0]]);
  assert.equal((await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[43, 'prd-002', 6, 100]], { documentMeta: { supplierDemandId: 'dem-001' } }))).status, 200);
  demand = (await as('owner', 'GET', 'supplier-demands/dem-001')).body.data;
  assert.equal(demand.status, 'fulfilled');
});

test('one product is deleted with its variations by an editor of its business or a platform administrator', async (t) => {
  const { b, as } = await withBackend(t);
  const sysadmin = (await b.login('sysadmin')).tokens.accessToken;
  const rows = [
    { name: 'a cashier', call: () => as('cashier', 'DELETE', 'products/prd-008'), status: 403 },
    { name: 'another business', call: () => as('other', 'DELETE', 'products/prd-008'), status: 404 },
    { name: 'an unknown product', call: () => as('owner', 'DELETE', 'products/nope'), status: 404 },
  ];
  for (const row of rows) assert.equal((await row.call()).status, row.status, row.name);
  assert.equal((await as('cashier', 'GET', 'products/prd-008')).status, 200, 'still there after the refusals');
  const deleted = await as('owner', 'DELETE', 'products/prd-008');
  assert.equal(deleted.status, 200, JSON.stringify(deleted.body));
  assert.equal((await as('owner', 'GET', 'products/prd-008')).status, 404);
  const again = await b.call('DELETE', 'products/prd-009', { token: sysadmin });
  assert.equal(again.status, 200, JSON.stringify(again.body));
});

// The inventory listing names each size with its own stock and threshold: a sale of one size
// shows on that size's row only, and the product sold in sizes has no row of its own.
test('the inventory table lists a product sold in sizes one row per size, each with its own stock', async (t) => {
  const { as } = await withBackend(t);
  const rowsOf = async (extra = '') =>
    (await as('owner', 'GET', `inventory-reads/inventory-table-rows?businessId=${BIZ}&page=1&limit=500${extra}`)).body.data;
  const medium = 'prd-008_prd-008-M';
  const sale = demoSale((b) => {
    b.lines = [{ productId: 'prd-008', variantKey: 'Size(Medium)', name: 'Margherita (Medium)', qty: 2, sellingPrice: 1400, lineTotal: 2800, meta: {} }];
    b.totals = demoTotals(2800);
  });
  assert.equal((await as('owner', 'POST', 'pos/orders', sale, { 'idempotency-key': 'sale-1' })).status, 200);
  const alert = await as('owner', 'PATCH', 'products/bulk/low-inventory-alerts', {
    businessId: BIZ,
    updates: [{ id: 'prd-008', variationAlerts: [{ variantId: 'prd-008-L', lowInventoryAlert: 100 }] }],
  });
  assert.equal(alert.status, 200, JSON.stringify(alert.body));

  const listing = await rowsOf();
  const margherita = listing.Rows.filter((r) => r.productId.startsWith('prd-008'));
  assert.deepEqual(
    margherita.map((r) => [r.productId, r.productName, r.totalQuantity, r.lowInventoryAlert]),
    [
      ['prd-008_prd-008-S', 'Margherita (Small)', 100, -1],
      [medium, 'Margherita (Medium)', 98, -1],
      ['prd-008_prd-008-L', 'Margherita (Large)', 100, 100],
    ],
  );
  assert.equal(listing.TotalSkus, listing.Meta.total);
  // The stock the row shows is the stock the till sells against, and the one a look-up gives.
  const product = (await as('owner', 'GET', 'products/prd-008')).body.data;
  assert.equal(product.variations.combinedVariants.find((v) => v.id === 'prd-008-M').stock, 98);
  const info = (await as('owner', 'GET', `inventory-reads/info?businessId=${BIZ}&productIds=${medium}`)).body.data.InventoryInfo;
  assert.equal(info[medium].totalQuantity, 98);
  // Filters and the search read the size's own figures.
  const low = (await rowsOf('&stockFilter=LOW_STOCK')).Rows.map((r) => r.productId);
  assert.ok(low.includes('prd-008_prd-008-L') && !low.includes(medium) && !low.includes('prd-008_prd-008-S'), JSON.stringify(low));
  const found = (await rowsOf('&search=margherita (medium)')).Rows.map((r) => r.productId);
  assert.deepEqual(found, [medium]);
  const summary = (await as('owner', 'GET', `inventory-reads/low-stock-summary?businessId=${BIZ}&previewLimit=50`)).body.data;
  assert.ok(summary.preview.some((r) => r.productId === 'prd-008_prd-008-L' && r.productName === 'Margherita (Large)'));
});

// Stock and its average cost are kept per size: a costed stock-in of the medium Margherita raises
// that size's level and cost only, and the inventory table shows each size with its own figures.
test('a costed stock-in of one size gives that size its own stock and average cost', async (t) => {
  const { as } = await withBackend(t);
  const rowsOf = async () =>
    (await as('owner', 'GET', `inventory-reads/inventory-table-rows?businessId=${BIZ}&page=1&limit=500`)).body.data.Rows;
  const figures = (rows) =>
    rows.filter((r) => r.productId.startsWith('prd-008')).map((r) => [r.productId, r.totalQuantity, r.averageUnitCostMinor]);
  const before = figures(await rowsOf());
  assert.equal(before.length, 3, JSON.stringify(before));
  const medium = 'prd-008_prd-008-M';
  const r = await as('owner', 'POST', 'inventory-writes/stock-in', stockIn([[41, medium, 20, 45000]]));
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const after = figures(await rowsOf());
  const start = before.find((row) => row[0] === medium);
  const expected = before.map((row) =>
    row[0] === medium ? [medium, start[1] + 20, Math.trunc((start[1] * start[2] + 20 * 45000) / (start[1] + 20))] : row);
  assert.deepEqual(after, expected);
  assert.ok(after.find((row) => row[0] === medium)[2] > 0, 'the medium size carries a cost now');
});

test('the stock lookup answers the business\'s own items with their stock and average cost, refusing malformed asks', async (t) => {
  const { as, onHand } = await withBackend(t);
  const lookup = (who, body) => as(who, 'POST', 'inventory-reads/stock-lookup', body);
  assert.equal((await lookup('owner', { businessId: BIZ, productIds: 'prd-001' })).status, 422);
  assert.equal((await lookup('owner', { productIds: ['prd-001'] })).status, 400);
  assert.equal((await lookup('owner', { businessId: 'biz-elsewhere', productIds: ['prd-001'] })).status, 403);
  const answer = await lookup('owner', { businessId: BIZ, productIds: [' prd-001 ', 'prd-001', 'no-such-item', ''] });
  assert.equal(answer.status, 200, JSON.stringify(answer.body));
  const map = answer.body.data.inventoryInfoDataMap;
  assert.deepEqual(Object.keys(map), ['prd-001']);
  const held = await onHand('prd-001');
  assert.equal(map['prd-001'].totalQuantity, held.totalQuantity);
  assert.equal(map['prd-001'].averageUnitCostMinor, held.averageUnitCostMinor);
});
