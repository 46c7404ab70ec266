'use strict';
// A supplier's account: purchases rolled up from the stock-ins that name it, and payments to it.
// Rights per task and role, other businesses refused, amounts as whole numbers, and the figures
// read back after a payment.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const hex = (n) => n.toString(16).padStart(32, '0');

async function withAccount(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  // Two stock-ins from the supplier on one day (Rs. 250 x 4 and Rs. 120.40 x 5) and one from nobody.
  const lines = [
    { id: hex(1), productId: 'prd-001', quantity: 4, purchaseUnitCostMinor: 25000, lineTotalCostMinor: 100000, supplierId: 'ven-001' },
    { id: hex(2), productId: 'prd-002', quantity: 5, purchaseUnitCostMinor: 12040, lineTotalCostMinor: 60200, supplierId: 'ven-001' },
    { id: hex(3), productId: 'prd-001', quantity: 9, purchaseUnitCostMinor: 100, lineTotalCostMinor: 900, supplierId: '' },
  ];
  for (const { supplierId, ...line } of lines) {
    const r = await as('owner', 'POST', 'inventory-writes/stock-in', { businessId: BIZ, historyLines: [line], documentMeta: { supplierId } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  }
  return { b, as };
}

test('the account is read by the roles holding the supplier tasks, for the supplier\'s own business only', async (t) => {
  const { as } = await withAccount(t);
  const q = `?businessId=${BIZ}`;
  const rows = [
    { who: 'owner', route: `vendors/ven-001/detail${q}`, status: 200 },
    { who: 'cashier', route: `vendors/ven-001/purchase-events${q}`, status: 200 },
    { who: 'kitchen', route: `vendors/ven-001/detail${q}`, status: 403 },
    { who: 'kitchen', route: `vendors/ven-001/payments${q}`, status: 403 },
    { who: 'other', route: `vendors/ven-001/detail${q}`, status: 404 },
    { who: 'other', route: 'vendors/ven-001/purchase-events?businessId=biz-other-002', status: 404 },
    { who: 'owner', route: 'vendors/ven-001/detail?businessId=biz-other-002', status: 404 },
    { who: 'owner', route: `vendors/ven-none/detail${q}`, status: 404 },
    { who: 'owner', route: `vendors/ven-001/detail${q}&startDate=yesterday`, status: 422 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'GET', row.route);
    assert.equal(r.status, row.status, `${row.who} ${row.route}: ${JSON.stringify(r.body)}`);
  }
});

test('purchases are one event a day in whole rupees, and the day\'s lines read back', async (t) => {
  const { b, as } = await withAccount(t);
  const page = await as('owner', 'GET', `vendors/ven-001/purchase-events?businessId=${BIZ}&page=1&limit=20`);
  assert.equal(page.status, 200, JSON.stringify(page.body));
  assert.equal(page.body.data.length, 1, 'the two stock-ins of one day are one event');
  const event = page.body.data[0];
  assert.deepEqual([event.itemCount, event.totalQuantity, event.totalAmountMinor], [2, 9, 1602]);
  assert.equal(event.dateKey, new Date(b.store.now()).toISOString().slice(0, 10));

  const day = await as('owner', 'GET', `vendors/ven-001/purchase-events/${event.dateKey}?businessId=${BIZ}`);
  assert.equal(day.status, 200, JSON.stringify(day.body));
  assert.deepEqual(day.body.data.lines.map((l) => [l.productId, l.quantity, l.perUnitPrice, l.lineTotalCostMinor]),
    [['prd-001', 4, 250, 1000], ['prd-002', 5, 120, 602]]);
  const none = await as('owner', 'GET', `vendors/ven-001/purchase-events/1999-01-01?businessId=${BIZ}`);
  assert.equal(none.status, 404);

  const later = new Date(b.store.now() + 86400000).toISOString();
  const outside = await as('owner', 'GET', `vendors/ven-001/purchase-events?businessId=${BIZ}&startDate=${encodeURIComponent(later)}`);
  assert.equal(outside.body.data.length, 0, 'a range after the purchases holds none');
});

test('a payment is a whole amount by a known method, recorded for the supplier and taken off what is owed', async (t) => {
  const { b, as } = await withAccount(t);
  const pay = (who, extra = {}) => as(who, 'POST', 'vendors/ven-001/payments',
    { businessId: BIZ, amountMinor: 600, paymentMethod: 'BANK_TRANSFER', referenceNumber: ' TRX-9 ', notes: '', ...extra });
  const refused = [
    { name: 'kitchen may not', who: 'kitchen', status: 403 },
    { name: 'another business', who: 'other', status: 404 },
    { name: 'named for another business', who: 'owner', extra: { businessId: 'biz-other-002' }, status: 404 },
    { name: 'zero', who: 'owner', extra: { amountMinor: 0 }, status: 422 },
    { name: 'negative', who: 'owner', extra: { amountMinor: -5 }, status: 422 },
    { name: 'a fraction', who: 'owner', extra: { amountMinor: 12.5 }, status: 422 },
    { name: 'a text amount', who: 'owner', extra: { amountMinor: '600' }, status: 422 },
    { name: 'an unknown method', who: 'owner', extra: { paymentMethod: 'CHEQUE' }, status: 422 },
  ];
  for (const row of refused) {
    const r = await pay(row.who, row.extra);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal((b.store.state.vendorPayments || []).length, 0, 'nothing refused is recorded');

  const ok = await pay('cashier');
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  assert.deepEqual(b.store.state.vendorPayments.map((p) => [p.vendorId, p.businessId, p.amountMinor, p.paymentMethod, p.referenceNumber]),
    [['ven-001', BIZ, 600, 'BANK_TRANSFER', 'TRX-9']]);

  const detail = await as('owner', 'GET', `vendors/ven-001/detail?businessId=${BIZ}`);
  const s = detail.body.data.summary;
  assert.deepEqual([s.totalPurchaseValueMinor, s.totalQuantityPurchased, s.purchaseEventCount, s.totalPaidMinor, s.pendingAmountMinor],
    [1602, 9, 1, 600, 1002]);
  assert.deepEqual(detail.body.data.charts.topProducts.map((p) => [p.productId, p.amountMinor]), [['prd-001', 1000], ['prd-002', 602]]);

  const list = await as('owner', 'GET', `vendors/ven-001/payments?businessId=${BIZ}&search=trx`);
  assert.deepEqual(list.body.data.map((p) => p.amountMinor), [600]);
  const miss = await as('owner', 'GET', `vendors/ven-001/payments?businessId=${BIZ}&search=cheque`);
  assert.equal(miss.body.data.length, 0);
});

test('a purchase day is the business\'s own calendar day, not the UTC one', () => {
  const { businessDayOf } = require('../lib/vendors');
  const rows = [
    { at: '2026-06-01T21:30:00Z', zone: 'Asia/Karachi', day: '2026-06-02' }, // 02:30 the next morning there
    { at: '2026-06-01T18:59:59Z', zone: 'Asia/Karachi', day: '2026-06-01' }, // 23:59:59 there
    { at: '2026-06-01T19:00:00Z', zone: 'Asia/Karachi', day: '2026-06-02' }, // midnight there
    { at: '2026-06-01T02:00:00Z', zone: 'America/New_York', day: '2026-05-31' }, // behind UTC
    { at: '2026-12-31T20:00:00Z', zone: 'Asia/Dubai', day: '2027-01-01' }, // across the year
    { at: 'not a date', zone: 'Asia/Karachi', day: '' },
  ];
  for (const row of rows) assert.equal(businessDayOf(row.at, row.zone), row.day, `${row.at} in ${row.zone}`);
});

test('stock-ins late in the evening UTC land on the next Karachi day, and that day reads back', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 86400 });
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  const as = (method, route, body) => b.call(method, route, { token, body });
  // 18:30 UTC is 23:30 in Karachi; 19:30 UTC is 00:30 of the next day there.
  const stockIn = async (iso, id) => {
    b.clock.now = Date.parse(iso);
    const line = { id: hex(id), productId: 'prd-001', quantity: 1, purchaseUnitCostMinor: 10000, lineTotalCostMinor: 10000 };
    const r = await as('POST', 'inventory-writes/stock-in', { businessId: BIZ, historyLines: [line], documentMeta: { supplierId: 'ven-001' } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
  };
  await stockIn('2026-06-01T18:30:00Z', 11);
  await stockIn('2026-06-01T19:30:00Z', 12);
  const page = await as('GET', `vendors/ven-001/purchase-events?businessId=${BIZ}&page=1&limit=20`);
  assert.deepEqual(page.body.data.map((e) => [e.dateKey, e.itemCount]), [['2026-06-02', 1], ['2026-06-01', 1]]);
  const day = await as('GET', `vendors/ven-001/purchase-events/2026-06-02?businessId=${BIZ}`);
  assert.equal(day.status, 200, JSON.stringify(day.body));
  assert.deepEqual(day.body.data.lines.map((l) => l.id), [hex(12)]);
  const detail = await as('GET', `vendors/ven-001/detail?businessId=${BIZ}`);
  assert.equal(detail.body.data.summary.purchaseEventCount, 2);
});
