'use strict';
// The refund report's summary: its totals, each tab's count over the same period and reason
// (whatever tab is open), the value by reason and by day.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const line = (productId, variantKey, qty, disposition) => ({
  productId, variantKey, name: productId, qty, unitPrice: 1, lineTotal: 1, disposition,
  inventoryQty: disposition === 'waste' ? 0 : qty, wasteQty: disposition === 'waste' ? qty : 0,
});

test('the summary counts every tab and sums by reason over the period, whatever tab is asked', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  // Two delivered sales: one burger of two back to stock; the whole of the other, its pizza to waste.
  const refunds = [
    { key: 'sale-a', body: { type: 'partial', reason: 'Damaged item', refundLines: [line('prd-001', '', 1, 'inventory')] } },
    { key: 'sale-b', body: { type: 'full', reason: 'Other', refundLines: [line('prd-001', '', 2, 'inventory'), line('prd-008', 'Size(Large)', 1, 'waste')] } },
  ];
  for (const r of refunds) {
    const placed = await b.call('POST', 'pos/orders', { token: owner, body: demoSale((s) => { s.clientOrderId = r.key; }), headers: { 'idempotency-key': r.key } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    const id = encodeURIComponent(placed.body.data.id);
    const delivered = await b.call('PATCH', `pos/orders/${id}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH' } } });
    assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
    const done = await b.call('POST', `pos/orders/${id}/refund`, { token: owner, body: { businessId: BIZ, replacementLines: [], addOnLines: [], customerPayment: {}, ...r.body } });
    assert.equal(done.status, 200, JSON.stringify(done.body));
  }
  const rows = [
    { name: 'all', query: '', entries: 2, sum: 730 + 3480 },
    { name: 'the full tab', query: '&type=full', entries: 1, sum: 3480 },
    { name: 'the waste tab', query: '&disposition=waste', entries: 1, sum: 3480 },
    { name: 'one reason', query: '&reason=Other', entries: 1, sum: 3480, counts: { all: 1, full: 1, partial: 0 } },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `pos/refunds/report-summary?businessId=${BIZ}${row.query}`, { token: owner });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    const s = r.body.data;
    assert.equal(s.totals.entries, row.entries, row.name);
    assert.equal(s.totals.sumRefundAmount, row.sum, row.name);
    const counts = row.counts || { all: 2, full: 1, partial: 1, partial_with_replacement: 0, with_add_items: 0, disposition_inventory: 2, disposition_waste: 1, disposition_split: 0 };
    for (const [key, count] of Object.entries(counts)) assert.equal(s.tabCounts[key], count, `${row.name}: ${key}`);
    assert.equal(Object.values(s.byDay).reduce((a, v) => a + v, 0), row.sum, row.name);
  }
  const all = (await b.call('GET', `pos/refunds/report-summary?businessId=${BIZ}`, { token: owner })).body.data;
  assert.deepEqual(all.byReason, { 'Damaged item': { refundAmount: 730 }, Other: { refundAmount: 3480 } });
});

test('the summary groups refunds by the business day, oldest day first', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  // The demo business keeps Karachi's clock, UTC+5: its day starts at 19:00 UTC the evening before.
  const rows = [
    { name: 'an hour before its midnight', at: '2027-01-01T18:00:00Z', burgers: 2, day: '2027-01-01' },
    { name: 'just after its midnight, still the 1st in UTC', at: '2027-01-01T22:40:00Z', burgers: 1, day: '2027-01-02' },
    { name: 'its noon', at: '2027-01-02T07:00:00Z', burgers: 2, day: '2027-01-02' },
  ];
  const expected = {};
  let owner = '';
  for (const [i, row] of rows.entries()) {
    b.clock.now = Date.parse(row.at);
    owner = (await b.login('owner')).tokens.accessToken;
    const placed = await b.call('POST', 'pos/orders', { token: owner, body: demoSale((s) => { s.clientOrderId = `day-${i}`; }), headers: { 'idempotency-key': `day-${i}` } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    const id = encodeURIComponent(placed.body.data.id);
    const delivered = await b.call('PATCH', `pos/orders/${id}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH' } } });
    assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
    const done = await b.call('POST', `pos/orders/${id}/refund`, {
      token: owner,
      body: { businessId: BIZ, type: 'partial', reason: 'Other', refundLines: [line('prd-001', '', row.burgers, 'inventory')], replacementLines: [], addOnLines: [], customerPayment: {} },
    });
    assert.equal(done.status, 200, JSON.stringify(done.body));
    assert.equal(done.body.data.refund.refundedAt.slice(0, 19), row.at.slice(0, 19), `${row.name}: the refund is stamped with the clock`);
    expected[row.day] = (expected[row.day] || 0) + done.body.data.refund.refundAmount;
  }
  const r = await b.call('GET', `pos/refunds/report-summary?businessId=${BIZ}`, { token: owner });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data.byDay, expected);
  assert.deepEqual(Object.keys(r.body.data.byDay), ['2027-01-01', '2027-01-02'], 'the days run oldest first');
  assert.deepEqual(r.body.data.dailyTotals, r.body.data.byDay);
});
