'use strict';
// The phone dashboard's ready figures: cards with their own titles and growth, chart maps of a
// year tree, the business's own sold orders only, and the same refusals as the summary.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');
const { metricsCard } = require('../lib/dashboards');

const BIZ = 'biz-demo-001';
// The dashboards' "1M" on 30 June in Karachi: 00:00:59 thirty days before to the day's last instant.
const JUNE = 'startDate=2026-05-30T19:00:59.000Z&endDate=2026-06-30T18:59:59.999Z';

async function withSales() {
  const b = await startBackend({ openDays: ['biz-demo-001', 'biz-other-002'], accessTtlSeconds: 60 * 86400 });
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const place = async (change, at) => {
    const body = demoSale(change);
    const start = b.clock.now;
    b.clock.now = Date.parse(at);
    const r = await b.call('POST', 'pos/orders', { token: cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
    b.clock.now = start;
    assert.equal(r.status, 200, JSON.stringify(r.body));
  };
  const as = (id, extra = {}) => (s) => Object.assign(s, { clientOrderId: id }, extra);
  await place(as('m-1'), '2026-06-01T10:00:00.000Z'); // 3480 cash
  await place(as('m-2', {
    payment: { method: 'CREDIT_CARD', status: 'paid', txnRef: 't' },
    totals: demoTotals(3100, { discount: 100, method: 'CREDIT_CARD' }),
  }), '2026-06-02T12:00:00.000Z'); // 3150 by card
  await place((x) => Object.assign(x, {
    clientOrderId: 'm-3', status: 'cancelled', payment: { ...x.payment, status: 'pending' }, totals: { ...x.totals, paid: 0 },
  }), '2026-06-03T12:00:00.000Z');
  await place(as('m-4'), '2026-05-20T12:00:00.000Z'); // the period before
  return b;
}

const metrics = (b, token, query) => b.call('GET', `admin-dashboard/metrics?${query}`, { token });
// The bars of the year nodes (the month nodes under them hold the same records by day).
const bars = (graph) => graph.graphFilters.filtersList.flatMap((y) => graph.graphData[y.key].data.flatMap((g) => g.barValue));

test('the cards carry their own titles, the sold amounts and the growth against the period before', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const reply = await metrics(b, owner, `businessId=${BIZ}&${JUNE}&orderDataMode=actual`);
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const { topCards, graphs } = reply.body.data;
  assert.deepEqual(Object.keys(topCards), ['users', 'sales', 'expense', 'profit', 'waste']);
  assert.deepEqual(topCards.sales, {
    title: 'Total Sales', value: 6630, growthPercent: '90.52%', trend: 'increase', duration: '30', growthColor: '#16A34A',
  });
  // Nothing sold was bought in at a cost: the profit is not known, and the card says how many
  // products lack a cost (the burger and the large pizza) instead of showing the net sales.
  assert.deepEqual([topCards.profit.value, topCards.profit.uncostedProducts, topCards.profit.growthPercent], [null, 2, '']);
  assert.equal(topCards.expense.trend, 'no_data');
  // Two sold orders in June; the cancelled one and May's are not drawn.
  assert.equal(bars(graphs.salesSource).reduce((s, x) => s + x.value, 0), 2);
  assert.deepEqual(graphs.salesSource.graphFilters.filtersList.map((n) => n.key), ['year2026']);
  assert.deepEqual(bars(graphs.cashNonCash).map((x) => [x.tag, x.value]), [['Cash', 1], ['Non-Cash', 1]]);
  assert.deepEqual(bars(graphs.newRepeat).map((x) => [x.tag, x.value]), [['New Orders', 2]], 'walk-in sales repeat nobody');
  const burger = bars(graphs.topProducts).find((x) => x.name === 'Classic Beef Burger');
  assert.deepEqual([burger.orderCount, burger.totalQty], [2, 4]);
  assert.deepEqual(bars(graphs.expense), [], 'nothing spent draws nothing');

  const copied = await metrics(b, owner, `businessId=${BIZ}&${JUNE}&orderDataMode=copy`);
  assert.equal(copied.body.data.topCards.sales.value, 0, 'point-of-sale orders have no copied stream');
});

test('a period across New Year draws one year node per year, by month when it is long', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  // 1 November to 30 June on the business's clock (Karachi, UTC+5).
  const reply = await metrics(b, owner, `businessId=${BIZ}&startDate=2025-10-31T19:00:00.000Z&endDate=2026-06-30T18:59:59.999Z`);
  assert.equal(reply.status, 200);
  const orders = reply.body.data.graphs.salesSource;
  assert.deepEqual(orders.graphFilters.filtersList.map((n) => n.key), ['year2025', 'year2026']);
  assert.deepEqual(orders.graphData.year2025.data.map((g) => g.title), ['Nov 2025', 'Dec 2025']);
  assert.deepEqual(orders.graphData.year2026.data.map((g) => [g.title, g.barValue[0].value]).slice(4, 6), [['May 2026', 1], ['Jun 2026', 2]]);
  assert.equal(orders.graphData.year2026.maxValue, 2);
  // Under each year its months, each drawn by day: June's two sales on the 1st and the 2nd.
  assert.deepEqual(orders.graphFilters.filtersList.map((y) => y.filters.map((m) => m.key)),
    [['Nov2025', 'Dec2025'], ['Jan2026', 'Feb2026', 'Mar2026', 'Apr2026', 'May2026', 'Jun2026']]);
  const june = orders.graphData.Jun2026.data;
  assert.equal(june.length, 30);
  assert.deepEqual(june.filter((g) => g.barValue[0].value > 0).map((g) => [g.title, g.barValue[0].value]), [['01 Jun', 1], ['02 Jun', 1]]);
});

test('growth wording of a card', () => {
  const cases = [
    { now: 150, before: 100, percent: '50.00%', trend: 'increase', color: '#16A34A' },
    { now: 50, before: 100, percent: '-50.00%', trend: 'decrease', color: '#DC2626' },
    { now: 100, before: 100, percent: '0.00%', trend: 'no_change', color: '#16A34A' },
    { now: 5, before: 0, percent: '100.00%', trend: 'new_growth', color: '#16A34A' },
    { now: 0, before: 0, percent: '0.00%', trend: 'no_data', color: '#16A34A' },
  ];
  for (const c of cases) {
    const card = metricsCard('T', c.now, c.before, 7);
    assert.deepEqual([card.growthPercent, card.trend, card.growthColor, card.duration], [c.percent, c.trend, c.color, '7'], JSON.stringify(c));
  }
});

test('the metrics refuse whoever may not see the business\'s figures', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cases = [
    { name: 'a cashier', token: cashier, query: `businessId=${BIZ}&${JUNE}`, status: 403, code: 'FORBIDDEN' },
    { name: 'another organisation', token: other, query: `businessId=${BIZ}&${JUNE}`, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'no business', token: owner, query: JUNE, status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'the end before the start', token: owner, query: `businessId=${BIZ}&startDate=2026-06-30T00:00:00Z&endDate=2026-06-01T00:00:00Z`, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'nobody signed in', token: null, query: `businessId=${BIZ}&${JUNE}`, status: 401 },
  ];
  for (const c of cases) {
    const reply = await b.call('GET', `admin-dashboard/metrics?${c.query}`, c.token ? { token: c.token } : {});
    assert.equal(reply.status, c.status, c.name);
    if (c.code) assert.equal(reply.body.error.code, c.code, c.name);
  }
  // The other business's owner sees only their own sales: none of the demo business's.
  const mine = await metrics(b, other, `businessId=biz-other-002&${JUNE}`);
  assert.equal(mine.status, 200, JSON.stringify(mine.body));
  assert.equal(mine.body.data.topCards.sales.value, 0);
});

test('the profit card is what was sold, without its tax and food cost, less what the business spent in the same period', async (t) => {
  const b = await withSales();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  // The burgers cost 300.00 and the large pizza 600.00, bought in before any sale: 1,200 a sale.
  b.store.state.inventoryHistory = [
    { businessId: BIZ, productId: 'prd-001', newAverageUnitCostMinor: 30000, purchaseUnitCostMinor: 30000, createdDate: '2026-05-01T00:00:00.000Z' },
    { businessId: BIZ, productId: 'prd-008_prd-008-L', newAverageUnitCostMinor: 60000, purchaseUnitCostMinor: 60000, createdDate: '2026-05-01T00:00:00.000Z' },
  ];
  const spend = (id, businessId, amount, postedDate) => ({
    id, businessId, name: 'Gas', amount, categoryCode: 'utilities', status: 'paid', paymentMethod: 'CASH', postedDate,
    createdDate: postedDate,
  });
  b.store.state.expenses = [
    spend('e-1', BIZ, 1000, '2026-06-05T09:00:00.000Z'),
    spend('e-2', BIZ, 230, '2026-06-20T09:00:00.000Z'),
    spend('e-3', BIZ, 500, '2026-05-10T09:00:00.000Z'), // the period before
    spend('e-4', 'biz-other-002', 9000, '2026-06-06T09:00:00.000Z'), // another business's
  ];
  const { topCards, graphs } = (await metrics(b, owner, `businessId=${BIZ}&${JUNE}&orderDataMode=actual`)).body.data;
  const rows = [
    ['expense', 1230],
    ['profit', 6630 - 630 - 2 * 1200 - 1230],
    ['sales', 6630],
  ];
  for (const [card, value] of rows) assert.equal(topCards[card].value, value, card);
  assert.equal(topCards.expense.trend, 'increase', 'against the 500 spent in May');
  assert.equal(bars(graphs.expense).reduce((s, x) => s + x.value, 0), 1230, 'the June spending is drawn');

  // The desktop dashboard's summary shows the same expense and profit for the same period.
  const summary = await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${JUNE}&orderDataMode=actual`, { token: owner });
  assert.equal(summary.status, 200, JSON.stringify(summary.body));
  assert.equal(summary.body.data.Expense.totalExpense, 1230);
  assert.equal(summary.body.data.Profit.currentProfit, topCards.profit.value);
  const copied = await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${JUNE}&orderDataMode=copy`, { token: owner });
  assert.equal(copied.body.data.Profit.currentProfit, 0, 'copied mode holds no till sales and no spending');
});

test('the profit card takes off what the sold lines cost where their stock was bought in at a cost, and is not known otherwise', async (t) => {
  // One cash sale of 2 burgers and a large pizza at 3480, 480 of it tax; the opening stock has no cost.
  const stockIn = (id, productId, quantity, unitMinor) => ({
    businessId: BIZ,
    historyLines: [{ id: id.padStart(32, '0'), productId, quantity, purchaseUnitCostMinor: unitMinor, lineTotalCostMinor: unitMinor * quantity }],
    documentMeta: { supplierId: 'ven-001', invoiceNumber: 'INV-1' },
  });
  const both = (tag) => [stockIn(`${tag}b`, 'prd-001', 10, 30000), stockIn(`${tag}c`, 'prd-008_prd-008-L', 10, 60000)];
  const rows = [
    { name: 'no stock bought at a cost', before: [], after: [], profit: null },
    { name: 'only the burgers bought in at a cost', before: [stockIn('b1', 'prd-001', 10, 30000)], after: [], profit: null },
    // 10 at 300.00 over 110 units: 27.27 a burger; the pizza 54.54: 109.08 for the sale.
    { name: 'both bought in before the sale', before: both('b3'), after: [], profit: 3480 - 480 - 109.08 },
    { name: 'a purchase after the sale', before: [], after: both('b2'), profit: null },
  ];
  for (const row of rows) {
    const b = await startBackend({ openDays: [BIZ], accessTtlSeconds: 3600 });
    try {
      const owner = (await b.login('owner')).tokens.accessToken;
      const cashier = (await b.login('cashier')).tokens.accessToken;
      for (const body of row.before) assert.equal((await b.call('POST', 'inventory-writes/stock-in', { token: owner, body })).status, 200, row.name);
      b.clock.now += 1000;
      const sale = demoSale((s) => { s.clientOrderId = 'pc-1'; s.totals = demoTotals(3100, { discount: 100 }); });
      assert.equal((await b.call('POST', 'pos/orders', { token: cashier, body: sale, headers: { 'idempotency-key': 'pc-1' } })).status, 200, row.name);
      b.clock.now += 1000;
      for (const body of row.after) assert.equal((await b.call('POST', 'inventory-writes/stock-in', { token: owner, body })).status, 200, row.name);
      const period = `startDate=${new Date(b.clock.now - 3600000).toISOString()}&endDate=${new Date(b.clock.now + 3600000).toISOString()}`;
      const reply = await metrics(b, owner, `businessId=${BIZ}&${period}&orderDataMode=actual`);
      assert.equal(reply.status, 200, JSON.stringify(reply.body));
      const { sales, profit } = reply.body.data.topCards;
      assert.equal(sales.value, 3480, row.name);
      assert.equal(profit.value === null ? null : Math.round(profit.value * 100) / 100, row.profit === null ? null : Math.round(row.profit * 100) / 100, row.name);
      // The sales report and the desktop summary say the same.
      const body = { businessId: BIZ, startDate: new Date(b.clock.now - 3600000).toISOString(), endDate: new Date(b.clock.now + 3600000).toISOString() };
      const { summary } = (await b.call('POST', 'reports/sales', { token: owner, body })).body.data.SalesReport;
      assert.equal(summary.totalProfit, profit.value, row.name);
      const desk = (await b.call('GET', `admin-dashboard/summary?businessId=${BIZ}&${period}`, { token: owner })).body.data;
      assert.equal(desk.Profit.currentProfit, profit.value, row.name);
    } finally {
      await b.close();
    }
  }
});

test('each card\'s duration is the whole days between the bounds the dashboards send', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  // Today 30 June in Karachi (UTC+5): from 00:00:59 less the filter's days × 24 hours to 23:59:59.999.
  const rows = [
    { filter: '1D', from: '2026-06-28T19:00:59.000Z', duration: '1' },
    { filter: '1W', from: '2026-06-22T19:00:59.000Z', duration: '7' },
    { filter: '1M', from: '2026-05-30T19:00:59.000Z', duration: '30' },
    { filter: '1Y', from: '2025-06-29T19:00:59.000Z', duration: '365' },
    // A day from its midnight to its last instant is not yet one whole day between its bounds.
    { filter: 'from midnight', from: '2026-06-29T19:00:00.000Z', duration: '0' },
  ];
  for (const row of rows) {
    const reply = await metrics(b, owner, `businessId=${BIZ}&startDate=${row.from}&endDate=2026-06-30T18:59:59.999Z&orderDataMode=actual`);
    assert.equal(reply.status, 200, JSON.stringify(reply.body));
    const durations = Object.values(reply.body.data.topCards).map((c) => c.duration);
    assert.deepEqual(durations, Array(5).fill(row.duration), row.filter);
  }
});
