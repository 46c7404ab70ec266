'use strict';
// The back office's loyalty book: the business's customers with their wallets, one customer's
// figures, and the movements with the balance each left, equal to what the till booked.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals, demoOnlineOrder } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const AYESHA = 'cus-ayesha-002';

async function withBook(t) {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'other']) token[who] = (await b.login(who)).tokens.accessToken;
  let n = 0;
  const sell = async (points, discount) => {
    n += 1;
    const body = demoSale((s) => {
      s.clientOrderId = `loyal-${n}`;
      s.customer = { id: AYESHA, name: 'Ayesha Khan', phone: '+923001112233' };
      s.totals = demoTotals(3100, { discount });
      if (points) {
        s.loyalty = { pointsToRedeem: points, promoCodeApplied: false, deliveryFee: 0 };
        s.totals.loyaltyDiscount = discount;
      }
    });
    const r = await b.call('POST', 'pos/orders', { token: token.cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    return r.body.data;
  };
  return { b, token, sell };
}

test('an earn and then a redemption: the movements, newest first, replay to the wallet', async (t) => {
  const { b, token, sell } = await withBook(t);
  const earning = await sell(0, 0);          // 3100 of items earn 31 points: 1250 -> 1281
  const redeeming = await sell(1000, 100);   // 1000 points off 100, then 31 earned: 1281 -> 312
  const detail = await b.call('GET', `loyalty/customers/${AYESHA}?businessId=${BIZ}`, { token: token.cashier });
  assert.equal(detail.status, 200, JSON.stringify(detail.body));
  assert.equal(detail.body.data.customer.name, 'Ayesha Khan');
  assert.deepEqual(detail.body.data.wallet, { totalEarned: 1800 + 62, totalRedeemed: 550 + 1000, totalExpired: 0, available: 312, reserved: 0 });
  const tx = await b.call('GET', `loyalty/customers/${AYESHA}/transactions?businessId=${BIZ}&page=1&limit=10`, { token: token.cashier });
  assert.equal(tx.status, 200, JSON.stringify(tx.body));
  assert.deepEqual(tx.body.data.map((r) => [r.type, r.direction, r.points, r.balanceAfter, r.orderNumber]), [
    ['earned', 'credit', 31, 312, String(redeeming.orderNo)],
    ['redeemed', 'debit', 1000, 281, String(redeeming.orderNo)],
    ['earned', 'credit', 31, 1281, String(earning.orderNo)],
    // The demo's own entries behind the 1250 it started with, without a sale of this till.
    ['redeemed', 'debit', 250, 1250, ''],
    ['earned', 'credit', 500, 1500, ''],
    ['redeemed', 'debit', 300, 1000, ''],
    ['earned', 'credit', 700, 1300, ''],
    ['earned', 'credit', 600, 600, ''],
  ]);
  assert.deepEqual(tx.body.meta.pagination, { page: 1, limit: 10, total: 8, totalPages: 1, hasNext: false, hasPrev: false });
  const second = await b.call('GET', `loyalty/customers/${AYESHA}/transactions?businessId=${BIZ}&page=2&limit=2`, { token: token.cashier });
  assert.deepEqual(second.body.data.map((r) => r.balanceAfter), [1281, 1250]);

  const search = await b.call('POST', 'loyalty/wallets/search', { token: token.owner, body: { businessId: BIZ, page: 1, limit: 10, sortBy: 'lastActivityAt', sortDir: 'desc' } });
  assert.equal(search.status, 200, JSON.stringify(search.body));
  // The walk-in holds no points and is not listed; Ayesha, active last, comes first.
  assert.deepEqual(search.body.data.map((r) => [r.customerId, r.available]), [[AYESHA, 312]]);
  const none = await b.call('POST', 'loyalty/wallets/search', { token: token.owner, body: { businessId: BIZ, search: 'nobody' } });
  assert.deepEqual(none.body.data, []);
});

test('only members read a business\'s loyalty book, and only for its own customers', async (t) => {
  const { b, token } = await withBook(t);
  const rows = [
    { name: 'another business searches ours', run: () => b.call('POST', 'loyalty/wallets/search', { token: token.other, body: { businessId: BIZ } }), status: 403 },
    { name: 'no business', run: () => b.call('POST', 'loyalty/wallets/search', { token: token.owner, body: {} }), status: 400 },
    { name: 'another business reads our customer', run: () => b.call('GET', `loyalty/customers/${AYESHA}?businessId=${BIZ}`, { token: token.other }), status: 403 },
    { name: 'our business names their customer', run: () => b.call('GET', `loyalty/customers/cus-other-003?businessId=${BIZ}`, { token: token.owner }), status: 404 },
    { name: 'their customer\'s movements through our business', run: () => b.call('GET', `loyalty/customers/cus-other-003/transactions?businessId=${BIZ}`, { token: token.owner }), status: 404 },
    { name: 'a page that is not a number', run: () => b.call('GET', `loyalty/customers/${AYESHA}/transactions?businessId=${BIZ}&page=x`, { token: token.owner }), status: 422 },
    { name: 'no sign-in', run: () => b.call('GET', `loyalty/customers/${AYESHA}?businessId=${BIZ}`, {}), status: 401 },
  ];
  for (const row of rows) {
    const r = await row.run();
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
});

test('the counter\'s walk-in and an online buyer of the business read an empty ledger; a stranger to it is not found', async (t) => {
  const { b, token } = await withBook(t);
  const ledger = (id, who = token.cashier) => b.call('GET', `loyalty/customers/${id}/transactions?businessId=${BIZ}&page=1&limit=50`, { token: who });
  const stranger = await ledger('usr-customer-004');
  assert.equal(stranger.status, 404, 'no order from them yet: not a customer of ours');
  const customer = (await b.login('customer')).tokens.accessToken;
  const placed = await b.call('POST', 'storefront/orders', { token: customer, body: demoOnlineOrder(BIZ), headers: { 'idempotency-key': 'loyal-online-1' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  assert.equal(placed.body.data.receiverInfo.id, 'usr-customer-004');
  const empty = { data: [], meta: { pagination: { page: 1, limit: 50, total: 0, totalPages: 0, hasNext: false, hasPrev: false } } };
  for (const id of ['walk-in-biz-demo-001', 'cus-walkin-001', 'usr-customer-004']) {
    const r = await ledger(id);
    assert.equal(r.status, 200, `${id}: ${JSON.stringify(r.body)}`);
    assert.deepEqual({ data: r.body.data, meta: r.body.meta }, empty, id);
  }
  const rows = [
    { name: 'an id that is no customer', id: 'walk-in', who: token.cashier },
    { name: 'another business\'s walk-in', id: 'walk-in-biz-other-002', who: token.cashier },
    { name: 'another business\'s customer', id: 'cus-other-003', who: token.cashier },
  ];
  for (const row of rows) assert.equal((await ledger(row.id, row.who)).status, 404, row.name);
  assert.equal((await ledger('walk-in-biz-demo-001', token.other)).status, 403, 'a member of another business');
  // The walk-in and the online buyer hold no wallet, so the back office's list still leaves them out.
  const search = await b.call('POST', 'loyalty/wallets/search', { token: token.owner, body: { businessId: BIZ, page: 1, limit: 50 } });
  assert.deepEqual(search.body.data.map((r) => r.customerId), [AYESHA]);
});

test('the business\'s managers write its loyalty settings; numbers are held to their ranges and the till prices by them', async (t) => {
  const { b, token } = await withBook(t);
  const cashier = token.cashier;
  const body = (change = () => {}) => {
    const s = {
      businessId: '', enabled: true,
      earnRate: { spendPerPoint: 50, minOrderAmount: 0 },
      redeemRate: { pointsPerRupee: 5, minPointsToRedeem: 10, maxRedeemPerOrder: 2000, maxRedeemPctOfSubtotal: 150 },
      expiryDays: 365, excludeDeliveryFee: true, excludeWhenCouponApplied: false, excludeDiscountedAmount: true,
    };
    change(s);
    return s;
  };
  const put = (tk, s, biz = BIZ) => b.call('PUT', `loyalty/settings/business/${biz}`, { token: tk, body: s });
  const refused = [
    { name: 'a cashier', run: () => put(cashier, body()), status: 403 },
    { name: 'another business', run: () => put(token.other, body()), status: 403 },
    { name: 'a fraction', run: () => put(token.owner, body((s) => { s.earnRate.spendPerPoint = 12.5; })), status: 422, field: 'earnRate.spendPerPoint' },
    { name: 'a text switch', run: () => put(token.owner, body((s) => { s.enabled = 'true'; })), status: 422, field: 'enabled' },
    { name: 'no redeem rate', run: () => put(token.owner, body((s) => { delete s.redeemRate; })), status: 422, field: 'redeemRate.pointsPerRupee' },
  ];
  for (const row of refused) {
    const r = await row.run();
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
  const saved = await put(token.owner, body());
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.equal(saved.body.data.redeemRate.maxRedeemPctOfSubtotal, 100);
  const read = await b.call('GET', `loyalty/settings/business/${BIZ}`, { token: cashier });
  assert.equal(read.body.data.earnRate.spendPerPoint, 50);
  // The till now earns a point for every 50: 3100 of items earn 62.
  const sale = demoSale((s) => {
    s.clientOrderId = 'after-settings';
    s.customer = { id: AYESHA, name: 'Ayesha Khan', phone: '+923001112233' };
    s.totals = demoTotals(3100);
  });
  const placed = await b.call('POST', 'pos/orders', { token: cashier, body: sale, headers: { 'idempotency-key': 'after-settings' } });
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  assert.equal(placed.body.data.loyalty.pointsEarned, 62);
});
