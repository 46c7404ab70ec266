'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');
const { shareOf, allocate } = require('../lib/refund_pricing');

const BIZ = 'biz-demo-001';

// A delivered till sale of the demo business: 2 burgers (1300) and a large pizza (1800), 100 off,
// 480 tax, 3480 paid in cash. Returns the back end, tokens and the sale's id.
async function deliveredSale({ testControls = false } = {}) {
  const b = await startBackend({ openDays: [BIZ], testControls });
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const placed = await b.call('POST', 'pos/orders', { token: cashier, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const delivered = await b.call('PATCH', `pos/orders/${encodeURIComponent(id)}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH' } } });
  assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
  const refund = (body, { token = cashier, key, orderId = id } = {}) =>
    b.call('POST', `pos/orders/${encodeURIComponent(orderId)}/refund`, {
      token,
      body: { businessId: BIZ, type: 'partial', reason: 'Damaged item', notes: '', refundLines: [], replacementLines: [], addOnLines: [], customerPayment: {}, ...body },
      headers: key ? { 'idempotency-key': key } : {},
    });
  const stockOf = (productId, variantId) => {
    const p = b.store.state.products.find((x) => x.id === productId);
    return variantId ? p.variations.combinedVariants.find((v) => v.id === variantId).stock : p.stock;
  };
  return { b, cashier, owner, other, id, refund, stockOf, order: () => b.store.state.posOrders.find((o) => o.id === id) };
}

const burger = (qty, extra = {}) => ({ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty, unitPrice: 1, lineTotal: 1, disposition: 'inventory', inventoryQty: qty, wasteQty: 0, ...extra });
const pizza = (qty, extra = {}) => ({ productId: 'prd-008', variantKey: 'Size(Large)', name: 'Pizza', qty, unitPrice: 1, lineTotal: 1, disposition: 'inventory', inventoryQty: qty, wasteQty: 0, ...extra });

test('a part of a line is that share of its line total rounded once; a whole line is its line total', () => {
  const rows = [
    [1300, 2, 2, 1300],
    [1300, 1, 2, 650],
    [100, 1, 3, 33],
    [100, 2, 3, 67],
    [100, 3, 3, 100],
    [1001, 1, 2, 501],
  ];
  for (const [total, share, ordered, expected] of rows) assert.equal(shareOf(total, share, ordered), expected, `${share}/${ordered} of ${total}`);
});

test('a refund is priced from the order, puts stock back per disposition and marks the order once', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  const burgersBefore = s.stockOf('prd-001');
  const pizzaBefore = s.stockOf('prd-008', 'prd-008-L');
  const r = await s.refund({ processedBy: { id: 'usr-owner-001', name: 'Someone', role: 'SUPER_ADMIN' }, refundLines: [burger(1, { unitPrice: 9999, lineTotal: 9999 }), pizza(1, { disposition: 'split', inventoryQty: 0, wasteQty: 1 })] });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const refund = r.body.data.refund;
  // The client's 9999 is not taken. The sale's 3000 of goods after its 100 off split by list
  // price: burgers 1258, pizza 1742; its 480 of tax: 201 and 279. One burger of two is half of
  // each (629, 101); the pizza all of its own.
  assert.deepEqual(refund.refundLines.map((l) => [l.productId, l.qty, l.lineTotal, l.tax, l.disposition, l.inventoryQty, l.wasteQty]),
    [['prd-001', 1, 629, 101, 'inventory', 1, 0], ['prd-008', 1, 1742, 279, 'split', 0, 1]]);
  assert.deepEqual([refund.refundAmount, refund.refundTax, refund.refundCharges], [2751, 380, 0]);
  assert.equal(refund.netRefund, 2751);
  assert.deepEqual(refund.payout, { amount: 2751, method: 'CASH' });
  // The processor is the signed-in member, whatever the client says.
  assert.deepEqual(refund.processedBy, { id: 'usr-cashier-002', name: 'Demo Cashier', role: 'CASHIER' });
  assert.equal(s.stockOf('prd-001'), burgersBefore + 1);
  assert.equal(s.stockOf('prd-008', 'prd-008-L'), pizzaBefore, 'the wasted pizza does not go back to stock');
  assert.deepEqual(s.b.store.state.refundWaste.map((w) => [w.productId, w.qty, w.refundId]), [['prd-008', 1, refund.id]]);
  const order = s.order();
  assert.equal(order.workflowState, 'REFUNDED');
  assert.notEqual(order.status, 'refunded', 'one burger is still sold');
  assert.equal(order.refundId, refund.id);
  assert.deepEqual([order.refundSummary.netRefund, order.refundSummary.refundTax], [2751, 380]);
  assert.deepEqual([order.statusLogs.at(-1).orderStatus, order.statusLogs.at(-1).userId, order.statusLogs.at(-1).notes], ['REFUNDED', 'usr-cashier-002', 'Damaged item']);
  const read = await s.b.call('GET', `pos/orders/${encodeURIComponent(s.id)}/refund`, { token: s.owner });
  assert.equal(read.status, 200);
  assert.equal(read.body.data.id, refund.id);
});

test('a whole refund never hands back more than was paid and marks the sale refunded', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  const r = await s.refund({ type: 'full', refundLines: [burger(2), pizza(1)] });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  // The lines listed at 3100, 100 off, 480 tax: the whole bill of 3480 comes back, its tax with it.
  assert.deepEqual([r.body.data.refund.refundAmount, r.body.data.refund.refundTax], [3480, 480]);
  assert.equal(r.body.data.refund.refundLines.reduce((sum, l) => sum + l.lineTotal + l.tax, 0), 3480, 'the lines add up to the bill');
  assert.equal(s.order().status, 'refunded');
});

test('the parts of a bill add up to it exactly, each part by the largest remainder', () => {
  const rows = [
    { name: 'even', total: 300, weights: [100, 100, 100], parts: [100, 100, 100] },
    { name: 'a third each: the left unit to the first', total: 100, weights: [1, 1, 1], parts: [34, 33, 33] },
    { name: 'the discounted demo sale', total: 3000, weights: [1300, 1800], parts: [1258, 1742] },
    { name: 'a line of nothing takes nothing', total: 50, weights: [0, 7], parts: [0, 50] },
    { name: 'nothing to share', total: 0, weights: [5, 5], parts: [0, 0] },
    { name: 'no weight at all', total: 10, weights: [0, 0], parts: [0, 0] },
  ];
  for (const row of rows) {
    const parts = allocate(row.total, row.weights);
    assert.deepEqual(parts, row.parts, row.name);
    if (row.weights.some((w) => w > 0)) assert.equal(parts.reduce((a, b) => a + b, 0), row.total, `${row.name}: adds up`);
  }
});

test('a refund whose stated amount or tax is not what was paid for its items is refused', async (t) => {
  const rows = [
    { name: 'the list price of one burger', body: { refundAmount: 650 }, status: 422, field: 'refundAmount' },
    { name: 'the tax left out', body: { refundAmount: 730, refundTax: 0 }, status: 422, field: 'refundTax' },
    { name: 'the amount paid for it', body: { refundAmount: 730, refundTax: 101 }, status: 200 },
  ];
  for (const row of rows) {
    const s = await deliveredSale();
    t.after(() => s.b.close());
    const r = await s.refund({ refundLines: [burger(1)], ...row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) {
      assert.equal(r.body.error.code, 'REFUND_AMOUNT_MISMATCH', row.name);
      assert.ok(r.body.error.details && r.body.error.details[row.field], `${row.name}: names ${row.field}`);
      assert.equal((s.b.store.state.refunds || []).length, 0, `${row.name}: nothing recorded`);
    } else {
      assert.equal(s.b.store.state.refunds.length, 1, row.name);
    }
  }
});

test('refusals: rights, other businesses, unknown lines, more than is left, a second refund', async (t) => {
  const s = await deliveredSale({ testControls: true });
  t.after(() => s.b.close());
  const rows = [
    { name: 'another business learns nothing', token: s.other, body: { refundLines: [burger(1)] }, status: 404 },
    { name: 'a body naming another business', body: { businessId: 'biz-other-002', refundLines: [burger(1)] }, status: 404 },
    { name: 'an unknown order', orderId: 'pos-nope', body: { refundLines: [burger(1)] }, status: 404 },
    { name: 'a reason not on the list', body: { reason: 'Because', refundLines: [burger(1)] }, status: 422, field: 'reason' },
    { name: 'an unknown type', body: { type: 'everything', refundLines: [burger(1)] }, status: 422, field: 'type' },
    { name: 'nothing to refund', body: {}, status: 422, field: 'refundLines' },
    { name: 'a fraction of a unit', body: { refundLines: [burger(0.5)] }, status: 422, field: 'refundLines[0].qty' },
    { name: 'split parts that do not add up', body: { refundLines: [burger(2, { disposition: 'split', inventoryQty: 1, wasteQty: 0 })] }, status: 422, field: 'refundLines[0].inventoryQty' },
    { name: 'a product the order does not hold', body: { refundLines: [{ ...burger(1), productId: 'prd-002' }] }, status: 422, code: 'REFUND_EXCEEDS_ORDER' },
    { name: 'more than was ordered', body: { refundLines: [burger(3)] }, status: 422, code: 'REFUND_EXCEEDS_ORDER', message: 'The refund is larger than what is left on this order.' },
    { name: 'refunded and replaced beyond the line', body: { type: 'partial_with_replacement', refundLines: [burger(1)], replacementLines: [burger(2)] }, status: 422, code: 'REFUND_EXCEEDS_ORDER' },
    { name: 'replacement type without a replacement', body: { type: 'partial_with_replacement', refundLines: [burger(1)] }, status: 422, field: 'replacementLines' },
  ];
  for (const row of rows) {
    const r = await s.refund(row.body, { token: row.token || s.cashier, orderId: row.orderId || s.id });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(JSON.stringify(r.body).includes(row.field), `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.message) assert.equal(r.body.error.message, row.message, row.name);
  }
  assert.equal((s.b.store.state.refunds || []).length, 0, 'no refusal recorded anything');

  // A cashier whose business took the refund rights away is refused by name.
  for (const taskId of ['ORDERS_REFUND', 'REFUND_PERFORM']) {
    await s.b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId, roles: ['SUPER_ADMIN'] } });
  }
  const refused = await s.refund({ refundLines: [burger(1)] });
  assert.equal(refused.status, 403);
  assert.equal(refused.body.error.code, 'TASK_NOT_ALLOWED');
  const byOwner = await s.refund({ refundLines: [burger(1)] }, { token: s.owner });
  assert.equal(byOwner.status, 200, JSON.stringify(byOwner.body));
  const again = await s.refund({ refundLines: [burger(1)] }, { token: s.owner });
  assert.equal(again.status, 409);
  assert.equal(again.body.error.code, 'ORDER_ALREADY_REFUNDED');
  assert.equal(s.b.store.state.refunds.length, 1);
});

test('a resend under the same key gets the first reply and refunds once; stock moves once', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  const before = s.stockOf('prd-001');
  const body = { refundLines: [burger(2)] };
  const [first, second] = await Promise.all([s.refund(body, { key: 'rfd-k1' }), s.refund(body, { key: 'rfd-k1' })]);
  const third = await s.refund(body, { key: 'rfd-k1' });
  for (const r of [first, second, third]) assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(new Set([first, second, third].map((r) => r.body.data.refund.id)).size, 1);
  assert.equal(s.b.store.state.refunds.length, 1);
  assert.equal(s.stockOf('prd-001'), before + 2);
});

test('a refund of an order not yet delivered is refused', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const placed = await b.call('POST', 'pos/orders', { token: cashier, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
  const r = await b.call('POST', `pos/orders/${encodeURIComponent(placed.body.data.id)}/refund`, {
    token: cashier, body: { businessId: BIZ, type: 'full', reason: 'Other', refundLines: [burger(2), pizza(1)] },
  });
  assert.equal(r.status, 409);
  assert.equal(r.body.error.code, 'ORDER_NOT_REFUNDABLE');
});

test('add-on items are priced from the catalogue; the customer pays what they cost above the refund', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  const zingerBefore = s.stockOf('prd-002');
  const addOn = { productId: 'prd-002', variantKey: '', name: 'x', qty: 2, unitPrice: 1, lineTotal: 2 };
  const noMethod = await s.refund({ type: 'with_add_items', refundLines: [burger(1)], addOnLines: [addOn] });
  assert.equal(noMethod.status, 422);
  const r = await s.refund({ type: 'with_add_items', refundLines: [burger(1)], addOnLines: [addOn], customerPayment: { method: 'CASH' } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const refund = r.body.data.refund;
  assert.deepEqual([refund.refundAmount, refund.addOnAmount, refund.netRefund, refund.customerPaymentDue], [730, 1400, 0, 670]);
  assert.deepEqual([refund.customerPayment.amount, refund.customerPayment.method, refund.customerPayment.status], [670, 'CASH', 'paid']);
  assert.equal(s.stockOf('prd-002'), zingerBefore - 2);
});

const kebab = { productId: 'prd-017', variantKey: '', name: 'cheap', qty: 1, unitPrice: 1, lineTotal: 1 };
const withAddOn = (addOn) => ({ type: 'with_add_items', refundLines: [burger(2)], addOnLines: [addOn], customerPayment: { method: 'CASH' } });

test('an add-on is priced at the size it names, never at the price the line says', async (t) => {
  const rows = [
    { name: 'a size is its own price', addOn: { productId: 'prd-008', variantKey: 'Size(Large)', qty: 1, unitPrice: 1, lineTotal: 1 }, priced: [1800, 1800] },
    { name: 'a size by its id is the same size', addOn: { productId: 'prd-008', variantKey: 'prd-008-M', qty: 2 }, priced: [1400, 2800] },
    { name: 'a product without sizes is its selling price', addOn: kebab, priced: [1500, 1500] },
  ];
  for (const row of rows) {
    const s = await deliveredSale();
    t.after(() => s.b.close());
    const r = await s.refund(withAddOn(row.addOn));
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    const line = r.body.data.refund.addOnLines[0];
    assert.deepEqual([line.unitPrice, line.lineTotal], row.priced, row.name);
  }
});

test('an add-on that is not on sale as named is refused, and nothing is refunded', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  const kebabOf = s.b.store.state.products.find((p) => p.id === 'prd-017');
  s.b.store.state.products.push({ ...structuredClone(kebabOf), id: 'prd-other-001', businessId: 'biz-other-002' });
  const rows = [
    { name: 'a size the product has not', addOn: { productId: 'prd-008', variantKey: 'Size(Huge)', qty: 1 }, field: 'addOnLines[0].variantKey' },
    { name: 'a product switched off', addOn: kebab, off: 'prd-017', field: 'addOnLines[0].productId' },
    { name: 'a product of another business', addOn: { ...kebab, productId: 'prd-other-001' }, field: 'addOnLines[0].productId' },
    { name: 'options that are not a list', addOn: { ...kebab, meta: { selectedOptions: 'all' } }, field: 'addOnLines[0].meta.selectedOptions' },
    { name: 'an option without a quantity', addOn: { ...kebab, meta: { selectedOptions: [{ productId: 'prd-021' }] } }, field: 'addOnLines[0].meta.selectedOptions' },
  ];
  for (const row of rows) {
    const product = s.b.store.state.products.find((p) => p.id === row.off);
    if (product) product.isCurrentlyAvailable = false;
    const r = await s.refund(withAddOn(row.addOn));
    if (product) product.isCurrentlyAvailable = true;
    assert.equal(r.status, 422, row.name);
    assert.ok(r.body.error.details.fieldErrors[row.field], `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal((s.b.store.state.refunds || []).length, 0);
  assert.equal(s.order().workflowState, 'DELIVERED');
});

test('an add-on keeps its product type and options; other keys of its note are dropped', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  const addOn = { productId: 'prd-017', variantKey: '', qty: 1, meta: { productType: 'G', selectedOptions: [{ productId: 'prd-021', qty: 2, name: ' Mint ' }], price: 1 } };
  const r = await s.refund({ type: 'with_add_items', refundLines: [burger(2)], addOnLines: [addOn], customerPayment: { method: 'CASH' } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data.refund.addOnLines[0].meta, { productType: 'G', selectedOptions: [{ productId: 'prd-021', qty: 2, name: 'Mint' }] });
  assert.equal(s.b.store.state.refunds[0].addOnLines[0].name, 'Seekh Kabab');
});

test('the refund list and summary cover the business and period asked, for those who may view refunds', async (t) => {
  const s = await deliveredSale();
  t.after(() => s.b.close());
  await s.refund({ refundLines: [burger(1)] });
  const range = 'startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-02T00:00:00.000Z';
  const list = await s.b.call('GET', `pos/refunds?businessId=${BIZ}&${range}`, { token: s.owner });
  assert.equal(list.status, 200);
  assert.deepEqual(list.body.data.records.map((r) => [r.orderNo, r.refundAmount]), [[s.order().orderNo, 730]]);
  const summary = await s.b.call('GET', `pos/refunds/report-summary?businessId=${BIZ}&${range}`, { token: s.owner });
  assert.deepEqual([summary.body.data.totalEntries, summary.body.data.sumRefundAmount, summary.body.data.reasonTotals], [1, 730, { 'Damaged item': 730 }]);
  const rows = [
    { name: 'another period', query: `businessId=${BIZ}&startDate=2026-07-01T00:00:00.000Z`, entries: 0 },
    { name: 'another reason', query: `businessId=${BIZ}&reason=Other`, entries: 0 },
    { name: 'its order number', query: `businessId=${BIZ}&search=${s.order().orderNo}`, entries: 1 },
  ];
  for (const row of rows) {
    const r = await s.b.call('GET', `pos/refunds/report-summary?${row.query}`, { token: s.owner });
    assert.equal(r.body.data.totalEntries, row.entries, row.name);
  }
  const stranger = await s.b.call('GET', `pos/refunds?businessId=${BIZ}`, { token: s.other });
  assert.equal(stranger.status, 403);
});

test('tax goes back only with the lines it was charged on', () => {
  const { paidLines, billParts } = require('../lib/refund_pricing');
  const lines = new Map([
    ['burger', { qty: 2, lineTotal: 1300 }],
    ['drink', { qty: 1, lineTotal: 200, taxed: false }],
  ]);
  const paid = paidLines(lines, billParts({ total: 1858, tax: 208, charges: 150 }));
  assert.deepEqual([...paid.values()].map((l) => [l.paid, l.tax]), [[1300, 208], [200, 0]]);
});
