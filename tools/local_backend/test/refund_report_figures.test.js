'use strict';
// A partly refunded sale in the sales, order and day reports: what it gave back is counted as
// refunded: not nothing because a partly refunded sale stays completed, and for a whole refund
// what its refund handed back.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const burger = (qty) => ({ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty, unitPrice: 1, lineTotal: 1, disposition: 'inventory', inventoryQty: qty, wasteQty: 0 });

test('the reports count what a partial and a whole refund gave back', async (t) => {
  const rows = [
    { name: 'no refund', lines: null, refunds: 0, tax: 0, count: 0 },
    // The sale: burgers 1300 and pizza 1800, 100 off, 480 tax, 3480 paid. The 3000 of goods split
    // by list price: burgers 1258, pizza 1742; the 480 of tax: burgers 201, pizza 279. One burger of
    // two is half of each: 629 and 101 (100.5 rounded half up).
    { name: 'one burger of two', lines: [burger(1)], refunds: 730, tax: 101, count: 1 },
    { name: 'the whole sale', type: 'full', lines: [burger(2), { productId: 'prd-008', variantKey: 'Size(Large)', name: 'Pizza', qty: 1, unitPrice: 1, lineTotal: 1, disposition: 'inventory', inventoryQty: 1, wasteQty: 0 }], refunds: 3480, tax: 480, count: 1 },
  ];
  for (const row of rows) {
    const b = await startBackend({ openDays: [BIZ] });
    t.after(() => b.close());
    const owner = (await b.login('owner')).tokens.accessToken;
    const placed = await b.call('POST', 'pos/orders', { token: owner, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
    assert.equal(placed.status, 200, JSON.stringify(placed.body));
    const id = placed.body.data.id;
    const total = placed.body.data.totals.total;
    const delivered = await b.call('PATCH', `pos/orders/${encodeURIComponent(id)}`, { token: owner, body: { businessId: BIZ, workflowState: 'DELIVERED', payment: { method: 'CASH' } } });
    assert.equal(delivered.status, 200, JSON.stringify(delivered.body));
    if (row.lines) {
      const refunded = await b.call('POST', `pos/orders/${encodeURIComponent(id)}/refund`, {
        token: owner,
        body: { businessId: BIZ, type: row.type || 'partial', reason: 'Damaged item', refundLines: row.lines, replacementLines: [], addOnLines: [], customerPayment: {} },
      });
      assert.equal(refunded.status, 200, `${row.name}: ${JSON.stringify(refunded.body)}`);
      assert.equal(refunded.body.data.refund.netRefund, row.refunds, `${row.name}: what the refund handed back`);
      assert.equal(refunded.body.data.refund.refundTax, row.tax, `${row.name}: the tax it handed back`);
    }
    const now = b.clock.now;
    const period = { businessId: BIZ, startDate: new Date(now - 3600000).toISOString(), endDate: new Date(now + 3600000).toISOString() };
    const sales = (await b.call('POST', 'reports/sales', { token: owner, body: period })).body.data.SalesReport;
    assert.equal(sales.totalRefunds, row.refunds, row.name);
    assert.equal(sales.netSales, total - row.refunds, row.name);
    assert.equal(sales.refundedOrderCount, row.count, row.name);
    const orders = (await b.call('POST', 'reports/orders', { token: owner, body: period })).body.data.OrderReport;
    assert.equal(orders.ordersList[0].netRefund, row.refunds, row.name);

    const day = (await b.call('GET', `business-days/active?businessId=${BIZ}`, { token: owner })).body.data;
    const closed = await b.call('POST', `business-days/${encodeURIComponent(day.id)}/close`, { token: owner, body: { actualClosingBalance: 0 } });
    assert.equal(closed.status, 200, JSON.stringify(closed.body));
    assert.equal(closed.body.data.summary.totalRefunds, row.refunds, row.name);
    assert.equal(closed.body.data.summary.netRevenue, closed.body.data.summary.totalSales - row.refunds, row.name);
    assert.equal(closed.body.data.summary.refundedOrders, row.count, row.name);
    assert.deepEqual([closed.body.data.summary.totalTax, closed.body.data.summary.totalRefundedTax], [480 - row.tax, row.tax], `${row.name}: the day's tax, less what refunds gave back`);
  }
});
