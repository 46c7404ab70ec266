'use strict';
// Points at the till: the server prices a redemption from the business's rules and the customer's
// wallet, refuses one that says otherwise, and books what a placed sale redeemed and earned.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const AYESHA = 'cus-ayesha-002';
// The ledger entries the demo starts with, before any sale of a test.
const DEMO_LEDGER_LENGTH = require('../fixtures/demo_loyalty.json').ledger.length;

async function withTill(t) {
  const b = await startBackend({ openDays: [BIZ], testControls: true });
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  let n = 0;
  const sell = (change) => {
    n += 1;
    const body = demoSale((s) => {
      s.clientOrderId = `points-${n}`;
      s.customer = { id: AYESHA, name: 'Ayesha Khan', phone: '+923001112233' };
      s.totals = demoTotals(3100);
      change(s);
    });
    return b.call('POST', 'pos/orders', { token: cashier, body, headers: { 'idempotency-key': body.clientOrderId } });
  };
  const wallet = async () => (await b.call('GET', `loyalty/wallet?businessId=${BIZ}&customerId=${AYESHA}`, { token: cashier })).body.data;
  return { b, sell, wallet };
}

// 3100 of items; Ayesha holds 1250 points; ten points a rupee, at least 50, at most 2000 an order
// and half the items; a point for every 100 of items from 500 up.
const redeeming = (points, discount) => (s) => {
  s.loyalty = { pointsToRedeem: points, promoCodeApplied: false, deliveryFee: 0 };
  s.loyaltyPointsToRedeem = points;
  const t = demoTotals(3100, { discount });
  s.totals = { ...t, loyaltyDiscount: discount };
};

test('a redemption the server prices otherwise is refused, and nothing is booked', async (t) => {
  const { b, sell, wallet } = await withTill(t);
  const rows = [
    { name: 'a discount above what the points give', change: redeeming(1000, 150), field: 'totals.loyaltyDiscount' },
    { name: 'a discount without points', change: (s) => { s.totals = { ...demoTotals(3100, { discount: 100 }), loyaltyDiscount: 100 }; }, field: 'totals.loyaltyDiscount' },
    { name: 'more points than the wallet holds', change: redeeming(1300, 130), field: 'loyalty.pointsToRedeem' },
    { name: 'fewer points than the least redeemed', change: redeeming(40, 4), field: 'loyalty.pointsToRedeem' },
    { name: 'points that are not a whole ten', change: redeeming(1005, 100), field: 'loyalty.pointsToRedeem' },
    { name: 'points for the walk-in', change: (s) => { redeeming(1000, 100)(s); s.customer = { id: 'walk-in', name: 'Walk-in', phone: '' }; }, field: 'loyalty.pointsToRedeem' },
  ];
  for (const row of rows) {
    const r = await sell(row.change);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error.details)}`);
  }
  assert.equal((b.store.state.posOrders || []).length, 0);
  assert.equal((await wallet()).available, 1250);
  assert.equal(((b.store.state.loyalty || {}).ledger || []).length, 0);
});

test('a placed sale books the points it redeemed and earned, once, and the wallet follows', async (t) => {
  const { b, sell, wallet } = await withTill(t);
  // 1000 points give 100 off; the 3100 of items, with no discount of the seller's, earn 31 points.
  const r = await sell(redeeming(1000, 100));
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data.loyalty, { pointsRedeemed: 1000, discount: 100, pointsEarned: 31 });
  const w = await wallet();
  assert.deepEqual([w.available, w.lifetimeRedeemed, w.lifetimeEarned], [281, 1550, 1831]);
  // After the demo's own entries, the sale's.
  const seeded = DEMO_LEDGER_LENGTH;
  const ledger = b.store.state.loyalty.ledger.slice(seeded);
  assert.deepEqual(ledger.map((e) => [e.type, e.points, e.amount, e.orderId, e.customerId]), [
    ['redeem', -1000, 100, r.body.data.id, AYESHA],
    ['earn', 31, 0, r.body.data.id, AYESHA],
  ]);
  // The same sale sent again is the same sale: nothing is booked twice.
  const again = await b.call('POST', 'pos/orders', { token: (await b.login('cashier')).tokens.accessToken, body: demoSale((s) => {
    s.clientOrderId = 'points-1';
    s.customer = { id: AYESHA, name: 'Ayesha Khan', phone: '+923001112233' };
    redeeming(1000, 100)(s);
  }), headers: { 'idempotency-key': 'points-1' } });
  assert.equal(again.status, 200, JSON.stringify(again.body));
  assert.equal(b.store.state.loyalty.ledger.length, seeded + 2);
  // Too few points are left for another 1000.
  const short = await sell(redeeming(1000, 100));
  assert.equal(short.status, 422);
  // A sale without points still earns.
  const plain = await sell(() => {});
  assert.equal(plain.status, 200, JSON.stringify(plain.body));
  assert.equal((await wallet()).available, 281 + 31);
});

test('a sale modified at the till is priced for points with its own booking undone, and the wallet moves by the difference', async (t) => {
  const { b, sell, wallet } = await withTill(t);
  const placed = await sell(redeeming(1000, 100));
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const id = placed.body.data.id;
  const owner = (await b.login('owner')).tokens.accessToken;
  // One burger more: 3 × 650 and the large pizza.
  const items = 3750;
  const lines = [
    { productId: 'prd-001', variantKey: '', name: 'Classic Beef Burger', qty: 3, sellingPrice: 650, lineTotal: 1950, meta: {} },
    { productId: 'prd-008', variantKey: 'Size(Large)', name: 'Pizza', qty: 1, sellingPrice: 1800, lineTotal: 1800, meta: {} },
  ];
  const modify = (change) => {
    const body = { businessId: BIZ, workflowState: 'ACCEPTED', lines: structuredClone(lines), totals: demoTotals(items), payment: { method: 'CASH', status: 'paid', txnRef: '' }, customer: { id: AYESHA, name: 'Ayesha Khan', phone: '+923001112233' } };
    change(body);
    return b.call('PATCH', `pos/orders/${id}`, { token: owner, body });
  };
  const keeping = (points, discount) => (m) => {
    m.loyalty = { pointsToRedeem: points, promoCodeApplied: false, deliveryFee: 0 };
    m.loyaltyPointsToRedeem = points;
    m.totals = { ...demoTotals(items, { discount }), loyaltyDiscount: discount };
  };
  const figures = async () => {
    const w = await wallet();
    const order = (await b.call('GET', `pos/orders/${id}`, { token: owner })).body.data;
    return { wallet: [w.available, w.lifetimeRedeemed, w.lifetimeEarned], loyalty: order.loyalty, total: order.totals.total };
  };
  // Ayesha holds 281 after the sale; with its 1000 back and its 31 gone, 1250 are hers to redeem.
  const refusals = [
    { name: 'a points discount without points', change: (m) => { m.totals = { ...demoTotals(items, { discount: 100 }), loyaltyDiscount: 100 }; }, field: 'totals.loyaltyDiscount' },
    { name: 'more points than the wallet and the sale hold', change: keeping(1300, 130), field: 'loyalty.pointsToRedeem' },
    { name: 'a discount above what the points give', change: keeping(1000, 150), field: 'totals.loyaltyDiscount' },
  ];
  const before = await figures();
  for (const row of refusals) {
    const r = await modify(row.change);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error.details)}`);
  }
  assert.deepEqual(await figures(), before, 'a refused change moves no points');
  assert.deepEqual(before.wallet, [281, 1550, 1831]);

  const steps = [
    // The same 1000 points kept: only the points earned follow the larger sale (37 instead of 31).
    { name: 'points kept', change: keeping(1000, 100), wallet: [287, 1550, 1837], loyalty: { pointsRedeemed: 1000, discount: 100, pointsEarned: 37 }, entries: [['earn', 6]] },
    // The points dropped: the 1000 come back to Ayesha.
    { name: 'points dropped', change: () => {}, wallet: [1287, 550, 1837], loyalty: { pointsRedeemed: 0, discount: 0, pointsEarned: 37 }, entries: [['redeem', 1000]] },
    // Sold to the walk-in instead: what the sale earned Ayesha goes.
    { name: 'sold to the walk-in', change: (m) => { m.customer = { id: 'walk-in', name: 'Walk-in', phone: '' }; }, wallet: [1250, 550, 1800], loyalty: { pointsRedeemed: 0, discount: 0, pointsEarned: 0 }, entries: [['earn', -37]] },
  ];
  for (const s of steps) {
    const ledgerBefore = b.store.state.loyalty.ledger.length;
    const r = await modify(s.change);
    assert.equal(r.status, 200, `${s.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    const now = await figures();
    assert.deepEqual(now.wallet, s.wallet, s.name);
    assert.deepEqual(now.loyalty, s.loyalty, s.name);
    const added = b.store.state.loyalty.ledger.slice(ledgerBefore);
    assert.deepEqual(added.map((e) => [e.type, e.points]), s.entries, s.name);
    assert.ok(added.every((e) => e.orderId === id && e.customerId === AYESHA), s.name);
  }
});
