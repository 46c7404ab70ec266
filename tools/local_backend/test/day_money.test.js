'use strict';
// One day's money, the same on every screen: a small day of a business far from UTC (Honolulu,
// UTC-10, whose 1 June runs from 10:00 UTC on 1 June to 09:59 UTC on 2 June), worked out by hand
// below and read back through every endpoint that shows money.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { startBackend, FIXTURE } = require('../test_support/helpers');
const { dayMoney, dayWindowsOf, dayKeyOf } = require('../lib/day_money');

const BIZ = 'biz-demo-001';
const ZONE = 'Pacific/Honolulu';
const iso = (text) => new Date(text).toISOString();

// The business day of 1 June: opened at 08:00 and closed at 23:30 on the business's clock.
const OPENED = '2026-06-01T18:00:00.000Z';
const CLOSE_AT = '2026-06-02T09:30:00.000Z';
// The calendar day of 1 June on the business's clock.
const CALENDAR = { from: Date.parse('2026-06-01T10:00:00.000Z'), to: Date.parse('2026-06-02T09:59:59.999Z') };

const log = (status, at) => ({ userId: 'usr-cashier-001', orderStatus: status, orderStatusModifiedDate: iso(at), platform: 'server' });
const line = (productId, variantKey, name, qty, lineTotal) => ({ productId, variantKey, name, qty, sellingPrice: lineTotal / qty, lineTotal, meta: {} });

function till(id, orderNo, placedAt, { lines, totals, method = 'CASH', status = 'confirmed', workflowState = 'DELIVERED', logs = [] }) {
  return {
    id, businessId: BIZ, orderNo, status, workflowState, lines, totals,
    payment: { method, status: totals.paid >= totals.total ? 'paid' : 'pending', txnRef: '' },
    customer: { id: 'walk-in', name: 'Walk-in', phone: '' }, source: { cashierId: 'usr-cashier-001' },
    placedAt: iso(placedAt), createdAt: iso(placedAt), createdBy: 'usr-cashier-001', statusLogs: [log('PENDING', placedAt), ...logs],
  };
}

function online(id, serialNo, createdDate, { currentState, products, tax, charged, logs = [] }) {
  return {
    id, serialNo, orderType: 'ONLINE', orderDataMode: 'actual', currentState, senderInfo: { id: BIZ, name: 'Demo' },
    receiverInfo: { id: 'usr-customer-001', name: 'Demo Customer' }, paymentMethod: 'CASH', isPaid: false,
    createdDate: iso(createdDate), settlementAmount: products + tax,
    cart: { productsList: charged.map((c) => ({ id: c.productId, productName: c.name, selectedQuantity: c.qty, sellingPrice: c.lineTotal / c.qty })), dealsList: [], productsTotalAmount: products, taxCalculatedAmount: tax, deliveryCharges: 0, discount: 0, cartGrandTotalAmount: products + tax },
    chargedLines: charged, statusLogs: [log('PENDING', createdDate), ...logs],
  };
}

function refund(id, order, at, { lines, amount, tax, method }) {
  return {
    id, orderId: order.id, orderNo: order.orderNo, businessId: BIZ, type: 'partial', refundLines: lines, replacementLines: [], addOnLines: [],
    refundAmount: amount, refundTax: tax, refundCharges: 0, addOnAmount: 0, netRefund: amount, customerPaymentDue: 0,
    customerPayment: { amount: 0, method: '', status: 'not_required', txnRef: '' }, payout: { amount, method },
    reason: 'Quality Issue', notes: '', refundedAt: iso(at), createdDate: iso(at),
  };
}

// The stock each sold product was bought in at, in minor units, before any of these sales.
const COSTS = { 'prd-001': 30000, 'prd-002': 35000, 'prd-028': 10000, 'prd-008_prd-008-S': 25000, 'prd-008_prd-008-L': 60000 };

function theDay() {
  // Yesterday 23:49 on the business's clock: 2 burgers and a large pizza, 100 off, 480 tax, cash.
  const yesterday = till('y1', 40, '2026-06-01T09:49:00.000Z', {
    lines: [line('prd-001', '', 'Classic Beef Burger', 2, 1300), line('prd-008', 'Size(Large)', 'Size(Large)', 1, 1800)],
    totals: { items: 3100, discount: 100, tax: 480, serviceCharge: 0, total: 3480, paid: 3480, change: 0 },
  });
  // 10:00: 2 Zingers, 100 off, 16 % tax (208): 1,508 handed 2,000 in cash; delivered at 10:15.
  const t1 = till('t1', 41, '2026-06-01T20:00:00.000Z', {
    lines: [line('prd-002', '', 'Zinger Burger', 2, 1400)],
    totals: { items: 1400, discount: 100, tax: 208, serviceCharge: 0, total: 1508, paid: 2000, change: 492 },
    logs: [log('DELIVERED', '2026-06-01T20:15:00.000Z')],
  });
  // 13:30: a burger and a kheer, untaxed, 1,000 by card; the kheer is refunded later (to waste).
  const t2 = till('t2', 42, '2026-06-01T23:30:00.000Z', {
    lines: [line('prd-001', '', 'Classic Beef Burger', 1, 650), line('prd-028', '', 'Kheer', 1, 350)],
    totals: { items: 1000, discount: 0, tax: 0, serviceCharge: 0, total: 1000, paid: 1000, change: 0 },
    method: 'CREDIT_CARD', workflowState: 'REFUNDED', logs: [log('DELIVERED', '2026-06-01T23:40:00.000Z'), log('REFUNDED', '2026-06-02T01:00:00.000Z')],
  });
  // 18:00: a burger, 104 tax, not paid yet: open, nothing of it is counted.
  const p1 = till('p1', 43, '2026-06-02T04:00:00.000Z', {
    lines: [line('prd-001', '', 'Classic Beef Burger', 1, 650)],
    totals: { items: 650, discount: 0, tax: 104, serviceCharge: 0, total: 754, paid: 0, change: 0 }, workflowState: 'PENDING',
  });
  // 19:00: cancelled.
  const c1 = till('c1', 44, '2026-06-02T05:00:00.000Z', {
    lines: [line('prd-002', '', 'Zinger Burger', 1, 700)],
    totals: { items: 700, discount: 0, tax: 0, serviceCharge: 0, total: 700, paid: 0, change: 0 }, status: 'cancelled', workflowState: 'CANCELLED',
  });
  // 16:00: a small Margherita from the storefront, 144 tax, delivered at 16:45 and paid in cash.
  const o1 = online('o1', 7, '2026-06-02T02:00:00.000Z', {
    currentState: 'DELIVERED', products: 900, tax: 144,
    charged: [{ lineId: 'prd-008', productId: 'prd-008', variantKey: 'prd-008-S', name: 'Margherita', qty: 1, lineTotal: 900, taxed: true }],
    logs: [log('DELIVERED', '2026-06-02T02:45:00.000Z')],
  });
  // 17:00: a Zinger from the storefront, accepted, not delivered: open.
  const o2 = online('o2', 8, '2026-06-02T03:00:00.000Z', {
    currentState: 'ACCEPTED', products: 700, tax: 112,
    charged: [{ lineId: 'prd-002', productId: 'prd-002', variantKey: '', name: 'Zinger Burger', qty: 1, lineTotal: 700, taxed: true }],
  });
  // 11:00: one burger of yesterday's sale back to stock, 730 with its 101 tax, in cash.
  const r1 = refund('rfd-1', yesterday, '2026-06-01T21:00:00.000Z', {
    lines: [{ productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 1, unitPrice: 650, lineTotal: 730, tax: 101, disposition: 'inventory', inventoryQty: 1, wasteQty: 0, meta: {} }],
    amount: 730, tax: 101, method: 'CASH',
  });
  // 15:00: the kheer of t2, 350 by card, thrown away.
  const r2 = refund('rfd-2', t2, '2026-06-02T01:00:00.000Z', {
    lines: [{ productId: 'prd-028', variantKey: '', name: 'Kheer', qty: 1, unitPrice: 350, lineTotal: 350, tax: 0, disposition: 'waste', inventoryQty: 0, wasteQty: 1, meta: {} }],
    amount: 350, tax: 0, method: 'CREDIT_CARD',
  });
  const costs = Object.entries(COSTS).map(([productId, minor], i) => ({
    id: `led-${i}`, businessId: BIZ, productId, quantity: 50, eventType: 'stock_purchase', createdDate: '2026-05-01T00:00:00.000Z',
    previousAverageUnitCostMinor: 0, newAverageUnitCostMinor: minor, purchaseUnitCostMinor: minor, lineTotalCostMinor: minor * 50,
  }));
  const waste = (id, createdDate, qty) => ({
    id, createdDate: iso(createdDate), businessId: BIZ, productId: 'prd-001', productName: 'Classic Beef Burger', reasonCode: 'EXPIRED',
    wasteQuantity: qty, wasteAmount: 650, wasteSource: 'manual', sourceProductId: 'prd-001', sourceKind: 'general', orderId: '', orderNo: 0,
  });
  const expense = (id, postedDate, amount) => ({ id, businessId: BIZ, name: 'Gas', amount, categoryCode: 'utilities', status: 'paid', postedDate: iso(postedDate), createdDate: iso(postedDate) });
  return {
    posOrders: [yesterday, t1, t2, p1, c1],
    onlineOrders: [o1, o2],
    refunds: [r1, r2],
    refundWaste: [{ productId: 'prd-028', variantKey: '', qty: 1, businessId: BIZ, refundId: 'rfd-2', orderId: 't2', at: iso('2026-06-02T01:00:00.000Z') }],
    // 20:00: two burgers thrown away (sold at 650, bought at 300.00); yesterday's is not today's.
    wastes: [waste('w1', '2026-06-02T06:00:00.000Z', 2), waste('w0', '2026-06-01T09:00:00.000Z', 5)],
    expenses: [expense('e1', '2026-06-02T07:00:00.000Z', 250), expense('e0', '2026-06-01T08:00:00.000Z', 999)],
    inventoryHistory: costs,
    businessDays: [{
      id: 'bd-june-1', businessId: BIZ, status: 'open', businessDate: '2026-06-01', openedAt: OPENED,
      openedBy: { userId: 'usr-owner-001', name: 'Owner' }, openingBalanceCents: 50000, eodMode: 'manual', createdDate: OPENED, version: 1,
    }],
  };
}

// The day by hand.
// Sales: t1 1,508 + t2 1,000 + o1 1,044 = 3,552 from 3 orders (p1 and o2 are open, c1 cancelled,
// y1 was yesterday). Discounts: t1's 100. Refunds made today: 730 (of yesterday's sale) + 350 =
// 1,080; net 2,472. Tax: 208 + 144 − 101 given back = 251.
// Food cost: 2 Zingers 700.00, a burger 300.00 and a kheer 100.00, a small pizza 250.00 = 1,350,
// less the refunded burger 300.00 and kheer 100.00 = 950. Waste at cost: 2 burgers 600.00 and the
// refunded kheer 100.00 = 700 (never 2 × 650 at its price). Expenses 250.
// Profit: 2,472 − 251 − 950 − 700 − 250 = 321.
const DAY = { orders: 3, sales: 3552, discounts: 100, refunds: 1080, netSales: 2472, tax: 251, foodCost: 950, waste: 700, expenses: 250, profit: 321 };

async function withTheDay(t) {
  const fixture = JSON.parse(fs.readFileSync(FIXTURE, 'utf8'));
  fixture.businesses.find((b) => b.id === BIZ).timezone = ZONE;
  const b = await startBackend({ seed: fixture, accessTtlSeconds: 7 * 86400 });
  t.after(() => b.close());
  Object.assign(b.store.state, theDay());
  b.clock.now = Date.parse(CLOSE_AT);
  const owner = (await b.login('owner')).tokens.accessToken;
  return { b, owner };
}

test('the day\'s money by hand: every channel, in the business\'s day, refunds on the day made, costs at average cost', async (t) => {
  const { b } = await withTheDay(t);
  const day = { from: Date.parse(OPENED), to: Date.parse(CLOSE_AT) };
  // The business day and the calendar day of the business's clock hold the same records; the
  // UTC date 1 June would hold yesterday's 23:49 sale instead of today's evening.
  for (const [name, window] of [['business day', day], ['calendar day', CALENDAR]]) {
    const m = dayMoney(b.store.state, BIZ, window);
    const got = Object.fromEntries(Object.keys(DAY).map((k) => [k, m[k] / 100]));
    got.orders = m.orders;
    assert.deepEqual(got, DAY, name);
    assert.equal(m.uncostedProducts, 0, name);
    assert.deepEqual([m.openOrders, m.openOwed / 100], [2, 754 + 812], `${name}: p1 and o2 still owe`);
  }
  const utc = dayMoney(b.store.state, BIZ, { from: Date.parse('2026-06-01T00:00:00Z'), to: Date.parse('2026-06-01T23:59:59.999Z') });
  assert.notEqual(utc.sales / 100, DAY.sales, 'the UTC day is another day');

  // A product sold without a known cost makes the profit unknown, never the net sales.
  const rows = [
    { name: 'the kheer never bought in at a cost', drop: 'prd-028', uncosted: 1 },
    { name: 'the small pizza never bought in at a cost', drop: 'prd-008_prd-008-S', uncosted: 1 },
    { name: 'every cost known', drop: null, uncosted: 0 },
  ];
  for (const row of rows) {
    const state = { ...b.store.state, inventoryHistory: b.store.state.inventoryHistory.filter((l) => l.productId !== row.drop) };
    const m = dayMoney(state, BIZ, day);
    assert.equal(m.uncostedProducts, row.uncosted, row.name);
    assert.equal(m.profit === null ? null : m.profit / 100, row.uncosted ? null : DAY.profit, row.name);
  }
});

test('a period\'s windows are its business days, and each moment is on its business day', async (t) => {
  const { b } = await withTheDay(t);
  const now = Date.parse(CLOSE_AT);
  const windows = dayWindowsOf(b.store.state, BIZ, { from: Date.parse('2026-05-31T10:00:00.000Z'), to: Date.parse('2026-06-02T09:59:59.999Z') }, now);
  assert.deepEqual(windows.map((w) => [w.day, new Date(w.from).toISOString(), new Date(w.to).toISOString()]), [
    ['2026-05-31', '2026-05-31T10:00:00.000Z', '2026-06-01T09:59:59.999Z'], // no record: the calendar day in Honolulu
    ['2026-06-01', OPENED, CLOSE_AT], // the business day, open until now
  ]);
  const cases = [
    ['2026-06-01T09:49:00.000Z', '2026-05-31'], // 23:49 the evening before
    ['2026-06-01T20:00:00.000Z', '2026-06-01'],
    ['2026-06-02T05:00:00.000Z', '2026-06-01'], // after the UTC midnight, the same business day
  ];
  for (const [at, want] of cases) assert.equal(dayKeyOf(b.store.state, BIZ, Date.parse(at), now), want, at);
});

test('every screen that shows the day\'s money shows the same figures', async (t) => {
  const { b, owner } = await withTheDay(t);
  const q = `businessId=${BIZ}&startDate=${OPENED}&endDate=${CLOSE_AT}`;
  const get = async (path) => {
    const r = await b.call('GET', path, { token: owner });
    assert.equal(r.status, 200, `${path}: ${JSON.stringify(r.body)}`);
    return r.body.data;
  };
  const post = async (path, body) => {
    const r = await b.call('POST', path, { token: owner, body });
    assert.equal(r.status, 200, `${path}: ${JSON.stringify(r.body)}`);
    return r.body.data;
  };
  const period = { businessId: BIZ, startDate: OPENED, endDate: CLOSE_AT };
  const summary = await get(`admin-dashboard/summary?${q}&orderDataMode=actual`);
  const metrics = (await get(`admin-dashboard/metrics?${q}&orderDataMode=actual`)).topCards;
  const sales = (await post('reports/sales', period)).SalesReport;
  const refunds = await get(`pos/refunds/report-summary?${q}`);
  const history = await get(`reports/sales-history/summary?businessId=${BIZ}&createdFrom=${OPENED}&createdTo=${CLOSE_AT}`);
  const closed = await post('business-days/bd-june-1/close', { actualClosingBalance: 2322 });
  const eod = closed.summary;

  const rows = [
    // figure, [where it is read, value]...
    ['sales', ['summary Revenue', summary.Revenue.totalRevenue], ['metrics Total Sales', metrics.sales.value], ['sales report', sales.totalSales], ['End of Day', eod.totalSales]],
    ['orders', ['sales report', sales.totalOrders]],
    ['refunds', ['sales report', sales.totalRefunds], ['refund report', refunds.totals.sumNetRefund], ['sales history', history.refunds], ['End of Day', eod.totalRefunds]],
    ['netSales', ['sales report', sales.netSales], ['End of Day', eod.netRevenue]],
    ['tax', ['End of Day', eod.totalTax]],
    ['discounts', ['End of Day', eod.totalDiscount]],
    ['foodCost', ['sales report', sales.summary.totalFoodCost]],
    ['waste', ['summary Waste', summary.Waste.totalWaste], ['metrics Total Waste', metrics.waste.value], ['End of Day', eod.totalWasteCost]],
    ['expenses', ['summary Expense', summary.Expense.totalExpense], ['metrics Total Expense', metrics.expense.value], ['sales report', sales.summary.totalExpenses], ['End of Day', eod.totalExpenses]],
    ['profit', ['summary Profit', summary.Profit.currentProfit], ['metrics Profit', metrics.profit.value], ['sales report', sales.summary.totalProfit]],
  ];
  for (const [figure, ...reads] of rows) for (const [where, value] of reads) assert.equal(value, DAY[figure], `${figure} on ${where}`);
  assert.deepEqual([summary.Profit.uncostedProducts, metrics.profit.uncostedProducts, sales.summary.uncostedProducts], [0, 0, 0]);
  assert.equal(sales.refundedOrderCount, 2);
  assert.equal(sales.summary.profitMargin, 12.99); // 321 of 2,472
  assert.deepEqual(sales.salesByPaymentMethod, { CASH: 1508 + 1044, CREDIT_CARD: 1000 });

  // The charts of the summary draw the same day: one row for 1 June on the business's clock.
  const row = (graph) => summary.graphs[graph].data;
  assert.deepEqual(row('revenue'), [{ day: '2026-06-01', amount: DAY.sales }]);
  assert.deepEqual(row('orders'), [{ day: '2026-06-01', amount: DAY.orders }]);
  assert.deepEqual(row('waste'), [{ day: '2026-06-01', amount: DAY.waste }]);
  assert.deepEqual(row('channel'), [{ day: '2026-06-01', values: [{ tag: 'POS', amount: 2 }, { tag: 'Online', amount: 1 }] }]);

  // End of Day: the open orders' tax is not taken, the payment lines add up to the sales, the
  // drawer holds the opening 500 and the cash sales (1,508 + 1,044) less the cash refund of 730.
  assert.deepEqual(
    [eod.cashSales, eod.cardSales, eod.bankTransferSales, eod.otherSales, eod.uncollectedSales, eod.totalRefundedTax, eod.cashRefunds, eod.expectedClosingBalance, eod.cashVariance],
    [2552, 1000, 0, 0, 754 + 812, 101, 730, 2322, 0],
  );
  assert.deepEqual([eod.totalWasteQty, eod.refundedOrders], [3, 2]);
  assert.deepEqual([eod.completedOrders, eod.inProgressOrders, eod.pendingOrders, eod.cancelledOrders, eod.totalOrders], [3, 1, 1, 1, 5]);
});

test('the order report, the snapshot and the reports count the same orders', async (t) => {
  const { b, owner } = await withTheDay(t);
  const period = { businessId: BIZ, startDate: OPENED, endDate: CLOSE_AT };
  const orders = (await b.call('POST', 'reports/orders', { token: owner, body: period })).body.data.OrderReport;
  // Every channel's orders of the day; the "Delivered" card is the chart's delivered bar.
  assert.equal(orders.totalOrders, 6);
  assert.deepEqual(orders.orderStatusCounts, { CANCELLED: 1, PENDING: 1, ACCEPTED: 1, DELIVERED: 2, REFUNDED: 1 });
  assert.equal(orders.deliveredCount, orders.orderStatusCounts.DELIVERED);
  assert.equal(orders.cancelledCount, 1);
  // t1 took 15 minutes from placing to delivery, o1 45: 30 on average.
  assert.equal(orders.avgFulfillmentMinutes, 30);
  assert.deepEqual(orders.ordersList.filter((o) => o.netRefund).map((o) => [o.serialNo, o.netRefund]), [[42, 350]]);

  // The snapshot carries what the program counts the same figures from.
  const q = `businessId=${BIZ}&startDate=${OPENED}&endDate=${CLOSE_AT}&orderDataMode=actual&slim=1`;
  const reply = await b.call('GET', `admin-dashboard/snapshot?${q}`, { token: owner });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const snap = reply.body.data;
  // Yesterday's sale comes along for today's refund of it, dated on its own day.
  assert.deepEqual(snap.orders.Orders.map((o) => o.id).sort(), ['o1', 'o2', 'p1', 't1', 't2', 'y1']);
  const today = (o) => Date.parse(o.createdDate) >= Date.parse(OPENED);
  const cost = (lines) => lines.reduce((n, l) => n + l.qty * l.unitCostMinor, 0);
  const isSale = (o) => (o.orderType === 'ONLINE' ? ['DELIVERED', 'COMPLETED', 'REFUNDED'].includes(o.currentState) : o.isPaid);
  const sold = snap.orders.Orders.filter((o) => today(o) && isSale(o));
  assert.ok(!today(snap.orders.Orders.find((o) => o.id === 'y1')), 'yesterday\'s sale is dated yesterday');
  // The program reads the refunds on the orders and each sold line's cost beside it.
  const onOrders = snap.orders.Orders.reduce((n, o) => n + ((o.refundSummary && o.refundSummary.netRefund) || 0), 0);
  assert.equal(onOrders, DAY.refunds);
  const linesCost = sold.reduce((n, o) => n + o.cart.productsList.reduce((m, p) => m + (p.unitCost || 0) * p.selectedQuantity, 0), 0);
  assert.equal(linesCost * 100, sold.reduce((n, o) => n + cost(o.costLines), 0));
  const counted = {
    sales: sold.reduce((n, o) => n + o.cart.cartGrandTotalAmount, 0),
    tax: sold.reduce((n, o) => n + o.cart.taxCalculatedAmount, 0) - snap.refunds.reduce((n, r) => n + r.refundTax, 0),
    refunds: snap.refunds.reduce((n, r) => n + r.netRefund, 0),
    foodCost: (sold.reduce((n, o) => n + cost(o.costLines), 0) - snap.refunds.reduce((n, r) => n + cost(r.refundLines), 0)) / 100,
    waste: snap.wastes.reduce((n, w) => n + w.costMinor, 0) / 100,
    expenses: snap.expenses.reduce((n, e) => n + e.amount, 0),
  };
  assert.deepEqual(counted, { sales: DAY.sales, tax: DAY.tax, refunds: DAY.refunds, foodCost: DAY.foodCost, waste: DAY.waste, expenses: DAY.expenses });
  // Each waste entry is valued at cost per unit, never at the selling price it was saved with.
  assert.deepEqual(snap.wastes.map((w) => [w.productId, w.wasteQuantity, w.wasteAmount, w.uncosted]).sort(), [['prd-001', 2, 300, false], ['prd-028', 1, 100, false]]);
});

test('the board\'s list the role homes count from says which till orders are paid in full, with their tax', async (t) => {
  const { b, owner } = await withTheDay(t);
  const r = await b.call('GET', `workflow/orders?businessId=${BIZ}&orderDataMode=actual&startDate=${OPENED}&endDate=${CLOSE_AT}&limit=100`, { token: owner });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const till = r.body.data.Orders.filter((o) => o.orderType === 'OFFLINE').map((o) => [o.id, o.currentState, o.isPaid, o.cart.cartGrandTotalAmount, o.cart.taxCalculatedAmount]);
  // t1 was handed 2,000 for 1,508 (a sale); p1 is not paid yet, whatever its step on the board.
  assert.deepEqual(till.sort(), [['p1', 'PENDING', false, 754, 104], ['t1', 'DELIVERED', true, 1508, 208], ['t2', 'REFUNDED', true, 1000, 0]]);
  const sold = r.body.data.Orders.filter((o) => (o.orderType === 'OFFLINE' ? o.isPaid : ['DELIVERED', 'COMPLETED', 'REFUNDED'].includes(o.currentState)));
  assert.equal(sold.reduce((n, o) => n + o.cart.cartGrandTotalAmount, 0), DAY.sales);
});

test('what changes the day\'s money and what does not', async (t) => {
  const { b } = await withTheDay(t);
  const day = { from: Date.parse(OPENED), to: Date.parse(CLOSE_AT) };
  const base = b.store.state;
  const figures = (state, mode) => {
    const m = dayMoney(state, BIZ, day, { mode });
    return { orders: m.orders, sales: m.sales / 100, refunds: m.refunds / 100, tax: m.tax / 100, foodCost: m.foodCost / 100, waste: m.waste / 100, profit: m.profit === null ? null : m.profit / 100 };
  };
  const same = { orders: DAY.orders, sales: DAY.sales, refunds: DAY.refunds, tax: DAY.tax, foodCost: DAY.foodCost, waste: DAY.waste, profit: DAY.profit };
  const orderWaste = { id: 'w2', createdDate: '2026-06-02T06:30:00.000Z', businessId: BIZ, productId: 'prd-002', wasteQuantity: 1, wasteAmount: 700, wasteSource: 'order_partial', orderId: 't1', orderLineIndex: 0 };
  const rows = [
    { name: 'the day as it is', change: (s) => s, want: same },
    // A Zinger of t1 thrown away after the sale: its cost (350.00) moves from food cost to waste;
    // the profit stays, the food was paid for once.
    { name: 'food of a sold order thrown away', change: (s) => ({ ...s, wastes: [...s.wastes, orderWaste] }), want: { ...same, foodCost: DAY.foodCost - 350, waste: DAY.waste + 350 } },
    // The open order paid in full: a sale of 754 with its 104 tax and its burger's 300.00.
    {
      name: 'the open till order paid',
      change: (s) => ({ ...s, posOrders: s.posOrders.map((o) => (o.id === 'p1' ? { ...o, totals: { ...o.totals, paid: 754 } } : o)) }),
      want: { ...same, orders: 4, sales: DAY.sales + 754, tax: DAY.tax + 104, foodCost: DAY.foodCost + 300, profit: DAY.profit + 754 - 104 - 300 },
    },
    // The delivered storefront order rejected instead: no sale, its pizza's cost not spent.
    {
      name: 'the storefront sale rejected',
      change: (s) => ({ ...s, onlineOrders: s.onlineOrders.map((o) => (o.id === 'o1' ? { ...o, currentState: 'REJECTED_BY_ADMIN' } : o)) }),
      want: { ...same, orders: 2, sales: DAY.sales - 1044, tax: DAY.tax - 144, foodCost: DAY.foodCost - 250, profit: DAY.profit - 1044 + 144 + 250 },
    },
    // Yesterday's refund moved to yesterday: today keeps its 730 and 101 of tax, and the burger's cost.
    {
      name: 'the refund of yesterday\'s sale made yesterday',
      change: (s) => ({ ...s, refunds: s.refunds.map((r) => (r.id === 'rfd-1' ? { ...r, refundedAt: '2026-06-01T09:55:00.000Z' } : r)) }),
      want: { ...same, refunds: DAY.refunds - 730, tax: DAY.tax + 101, foodCost: DAY.foodCost + 300, profit: DAY.profit + 730 - 101 - 300 },
    },
  ];
  for (const row of rows) assert.deepEqual(figures(row.change(base)), row.want, row.name);
  // The copied stream holds only its own online orders: no till sale, refund, waste or cost of the actual day.
  const copied = { ...base, onlineOrders: [...base.onlineOrders, { ...base.onlineOrders[0], id: 'c1', orderDataMode: 'copy', chargedLines: [] }] };
  assert.deepEqual(figures(copied, 'copy'), { orders: 1, sales: 1044, refunds: 0, tax: 144, foodCost: 0, waste: 0, profit: 1044 - 144 });
  assert.deepEqual(figures(copied, 'actual'), same, 'a copy is no actual sale');
});
