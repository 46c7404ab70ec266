'use strict';
// Sales a careful till server refuses: its own tax, service charge and change, the business's
// payment methods, a customer of the business, bounds on amounts and texts, no sale born refunded,
// an open business day, the seller's rights, and the server's own clock and status log.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withTill(t, options = {}) {
  const b = await startBackend({ openDays: [BIZ], testControls: true, ...options });
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  let n = 0;
  const sell = (change, token = cashier) => {
    n += 1;
    const body = demoSale((s) => {
      s.clientOrderId = `careful-${n}`;
      change(s);
    });
    return b.call('POST', 'pos/orders', { token, body, headers: { 'idempotency-key': body.clientOrderId } });
  };
  return { b, cashier, owner, sell };
}

test('a sale whose money or fields the server does not give is refused with the field named, and nothing is stored', async (t) => {
  const { b, sell } = await withTill(t);
  b.store.state.customers = [{ id: 'cus-other-003', businessId: 'biz-other-002', name: 'Not ours' }];
  const rows = [
    { name: 'tax taken from the client', change: (s) => Object.assign(s.totals, { tax: 999999, total: 1002999, paid: 1002999 }), field: 'totals.tax' },
    { name: 'no tax where the business charges it', change: (s) => Object.assign(s.totals, { tax: 0, total: 3000, paid: 3000 }), field: 'totals.tax' },
    { name: 'a service charge the business has none of', change: (s) => Object.assign(s.totals, { serviceCharge: 123456, total: 126936, paid: 126936 }), field: 'totals.serviceCharge' },
    { name: 'change on an exactly paid sale', change: (s) => { s.totals.change = 5000000; }, field: 'totals.change' },
    { name: 'a payment method of free text', change: (s) => { s.payment.method = 'IOU'; }, field: 'payment.method', message: 'This payment method is not taken here.' },
    { name: 'a payment method of 200,000 characters', change: (s) => { s.payment.method = 'C'.repeat(200000); }, field: 'payment.method' },
    { name: 'another business\'s customer', change: (s) => { s.customer.id = 'cus-other-003'; }, field: 'customer.id', message: 'This customer is not one of this business.' },
    { name: 'notes of 900,000 characters', change: (s) => { s.notes = 'n'.repeat(900000); }, field: 'notes' },
    { name: 'notes past the limit', change: (s) => { s.notes = 'n'.repeat(1001); }, field: 'notes' },
    { name: 'a customer name past the limit', change: (s) => { s.customer.name = 'x'.repeat(201); }, field: 'customer.name' },
    {
      name: 'a quantity past any till\'s',
      change: (s) => {
        s.lines = [{ productId: 'prd-021', variantKey: '', name: 'Mint Margarita', qty: 6e12, sellingPrice: 180, lineTotal: 1.08e15, meta: {} }];
        s.totals = demoTotals(1.08e15);
      },
      field: 'lines[0].qty',
    },
    { name: 'a cancelled sale with money taken', change: (s) => { s.status = 'cancelled'; }, field: 'payment.status' },
    { name: 'a sale born refunded', change: (s) => { s.status = 'refunded'; }, status: 422, code: 'USE_REFUND_ENDPOINT' },
  ];
  for (const row of rows) {
    const r = await sell(row.change);
    assert.equal(r.status, row.status || 422, `${row.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    if (row.field) {
      assert.equal(r.body.error.code, 'VALIDATION_ERROR', row.name);
      assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error.details)}`);
    }
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.message) assert.equal(r.body.error.message, row.message, row.name);
  }
  assert.equal((b.store.state.posOrders || []).length, 0, 'no refused sale is stored');
  assert.equal(b.store.state.products.find((p) => p.id === 'prd-001').stock, 100, 'no refused sale lowers stock');
});

test('the server prices tax by payment method and the business\'s own service charge', async (t) => {
  const { b, sell } = await withTill(t);
  const business = b.store.businessById(BIZ);
  b.store.replaceRecord('businesses', business, {
    ...business, serviceChargeConfig: { enabled: true, type: 'percentage', rate: 10, appliesTo: 'dine_in', isWaivable: false },
  });
  // 3000 after the discount: 5 % by card is 150; a dine-in service charge of 10 % is 300.
  const rows = [
    { name: 'card at its own rate', change: (s) => { s.payment.method = 'CREDIT_CARD'; s.deliveryType = 'TAKE_AWAY'; s.totals = demoTotals(3100, { discount: 100, method: 'CREDIT_CARD' }); }, status: 200, tax: 150 },
    { name: 'dine-in without its charge', change: (s) => { s.deliveryType = 'IN_STORE'; }, status: 422, field: 'totals.serviceCharge' },
    { name: 'dine-in with its charge', change: (s) => { s.deliveryType = 'IN_STORE'; Object.assign(s.totals, { serviceCharge: 300, total: 3780, paid: 3780 }); }, status: 200, tax: 480 },
    { name: 'take-away owes none', change: (s) => { s.deliveryType = 'TAKE_AWAY'; Object.assign(s.totals, { serviceCharge: 300, total: 3780, paid: 3780 }); }, status: 422, field: 'totals.serviceCharge' },
  ];
  for (const row of rows) {
    const r = await sell(row.change);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.tax !== undefined) assert.equal(r.body.data.totals.tax, row.tax, row.name);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), row.name);
  }
});

test('a sale paid in full is paid its total, whatever its method, and the till counts it', async (t) => {
  const { b, owner, sell } = await withTill(t, { accessTtlSeconds: 3600 });
  // The demo sale is 3480: the checkout settles that amount, no more and no less.
  const rows = [
    { name: 'cash above the total with its change', change: (s) => Object.assign(s.totals, { paid: 4000, change: 520 }), field: 'totals.paid' },
    { name: 'cash above the total without its change', change: (s) => Object.assign(s.totals, { paid: 4000, change: 0 }), field: 'totals.paid' },
    { name: 'change on a part payment', change: (s) => { s.payment.status = 'partial'; Object.assign(s.totals, { paid: 1000, change: 20 }); }, field: 'totals.change' },
    { name: 'a card paying above the total', change: (s) => { s.payment.method = 'CREDIT_CARD'; s.totals = { ...demoTotals(3100, { discount: 100, method: 'CREDIT_CARD' }), paid: 4000, change: 850 }; }, field: 'totals.paid' },
    { name: 'a paid sale paying less than the total', change: (s) => Object.assign(s.totals, { paid: 3000, change: 0 }), field: 'totals.paid' },
    { name: 'the total, paid in cash', change: () => {}, status: 200 },
  ];
  for (const row of rows) {
    const r = await sell(row.change);
    assert.equal(r.status, row.status || 422, `${row.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error.details)}`);
  }
  const kept = b.store.state.posOrders;
  assert.deepEqual(kept.map((o) => [o.totals.total, o.totals.paid, o.totals.change]), [[3480, 3480, 0]]);
  const period = { businessId: BIZ, startDate: new Date(b.clock.now - 3600000).toISOString(), endDate: new Date(b.clock.now + 3600000).toISOString() };
  const report = (await b.call('POST', 'reports/sales', { token: owner, body: period })).body.data.SalesReport;
  const day = b.store.state.businessDays.find((d) => d.businessId === BIZ && d.status === 'open');
  const closed = await b.call('POST', `business-days/${day.id}/close`, { token: owner, body: { actualClosingBalance: 3980 } });
  const s = closed.body.data.summary;
  // An opening balance of 500 and the sale's 3480.
  assert.deepEqual([s.cashSales, s.expectedClosingBalance, s.cashVariance], [3480, 3980, 0], JSON.stringify(s));
  assert.deepEqual(report.salesByPaymentMethod, { CASH: 3480 });
});

test('sales are taken only while the business day is open, and a closed day takes no more', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const sell = (key) => b.call('POST', 'pos/orders', { token: cashier, body: demoSale((s) => { s.clientOrderId = key; }), headers: { 'idempotency-key': key } });
  const before = await sell('no-day');
  assert.equal(before.status, 503);
  assert.deepEqual([before.body.error.code, before.body.error.message], ['BUSINESS_DAY_NOT_OPEN', 'Day not open']);
  const day = await b.call('POST', 'business-days/open', { token: owner, body: { businessId: BIZ, openingBalance: 500 } });
  assert.equal((await sell('in-day')).status, 200);
  await b.call('POST', `business-days/${day.body.data.id}/close`, { token: owner, body: { actualClosingBalance: 3980 } });
  const after = await sell('after-day');
  assert.equal(after.status, 503);
  assert.equal(after.body.error.code, 'BUSINESS_DAY_NOT_OPEN');
  assert.equal(b.store.state.posOrders.length, 1);
});

test('the day\'s summary leaves out a cancelled sale and agrees with the sales report', async (t) => {
  const { b, owner, sell } = await withTill(t, { accessTtlSeconds: 3600 });
  assert.equal((await sell(() => {})).status, 200);
  const cancelled = await sell((s) => { s.status = 'cancelled'; s.payment.status = 'pending'; s.totals.paid = 0; });
  assert.equal(cancelled.status, 200);
  const period = { businessId: BIZ, startDate: new Date(b.clock.now - 3600000).toISOString(), endDate: new Date(b.clock.now + 3600000).toISOString() };
  const report = (await b.call('POST', 'reports/sales', { token: owner, body: period })).body.data.SalesReport;
  const day = b.store.state.businessDays.find((d) => d.businessId === BIZ && d.status === 'open');
  const closed = await b.call('POST', `business-days/${day.id}/close`, { token: owner, body: { actualClosingBalance: 3980 } });
  const s = closed.body.data.summary;
  assert.deepEqual([s.totalSales, s.totalOrders, s.cancelledOrders, s.pendingOrders, s.cashSales, s.cashVariance], [3480, 1, 1, 0, 3480, 0]);
  assert.equal(s.totalSales, report.totalSales);
  assert.equal(s.totalOrders, report.totalOrders);
});

test('discounts and part payments only for the roles the owner left them to, each refusal naming its right', async (t) => {
  const { b, cashier, owner, sell } = await withTill(t);
  const only = (taskId, roles) => b.call('POST', 'test/business-task-roles', { body: { businessId: BIZ, taskId, roles } });
  for (const task of ['POS_DISCOUNT_FIXED', 'POS_DISCOUNT_PERCENTAGE', 'POS_PARTIAL_PAYMENT']) assert.equal((await only(task, ['SUPER_ADMIN'])).status, 200);
  const partial = (s) => { s.payment.status = 'partial'; s.totals.paid = 1000; };
  const fixed = (s) => { s.cartDiscountType = 'FIXED'; };
  const percentage = (s) => { s.cartDiscountType = 'PERCENTAGE'; };
  const rows = [
    { name: 'the cashier\'s discount', token: cashier, change: () => {}, status: 403, right: 'POS_DISCOUNT_FIXED' },
    { name: 'the cashier\'s fixed discount', token: cashier, change: fixed, status: 403, right: 'POS_DISCOUNT_FIXED' },
    { name: 'the cashier\'s percentage discount', token: cashier, change: percentage, status: 403, right: 'POS_DISCOUNT_PERCENTAGE', message: 'You are not allowed to apply percentage discount.' },
    { name: 'the cashier\'s part payment', token: cashier, change: (s) => { s.totals = demoTotals(3100); partial(s); }, status: 403, right: 'POS_PARTIAL_PAYMENT', message: 'You are not allowed to take partial payment.' },
    { name: 'the cashier without a discount', token: cashier, change: (s) => { s.totals = demoTotals(3100); }, status: 200 },
    { name: 'the owner\'s discount', token: owner, change: fixed, status: 200 },
    { name: 'the owner\'s part payment', token: owner, change: partial, status: 200 },
  ];
  for (const row of rows) {
    const r = await sell(row.change, row.token);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.right) {
      assert.equal(r.body.error.code, 'TASK_NOT_ALLOWED', row.name);
      assert.equal(r.body.error.details.taskId, row.right, row.name);
    }
    if (row.message) assert.equal(r.body.error.message, row.message, row.name);
  }
});

test('a sale is dated by the server and starts its status log in the seller\'s name', async (t) => {
  const { b, sell } = await withTill(t);
  const r = await sell((s) => { s.placedAt = 'not a date'; });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.placedAt, new Date(b.clock.now).toISOString());
  const old = await sell((s) => { s.placedAt = '2001-01-01T00:00:00.000Z'; });
  assert.equal(old.body.data.placedAt, new Date(b.clock.now).toISOString());
  const owner = (await b.login('owner')).tokens.accessToken;
  const in2001 = await b.call('GET', `pos/orders?businessId=${BIZ}&createdFrom=2001-01-01T00:00:00.000Z&createdTo=2001-12-31T23:59:59.999Z`, { token: owner });
  assert.deepEqual(in2001.body.data, []);
  const read = await b.call('GET', `pos/orders/${r.body.data.id}`, { token: owner });
  assert.deepEqual(read.body.data.statusLogs.map((l) => [l.orderStatus, l.userId]), [['ACCEPTED', 'usr-cashier-002']]);
});
