'use strict';
// Loyalty points on a till sale, priced and booked by the server.
//
// A sale that redeems points names them (`loyalty.pointsToRedeem`) and the discount they give
// (`totals.loyaltyDiscount`). The server works the discount out from the business's own rules and
// the customer's own wallet, and refuses a sale whose points or discount say otherwise. A placed
// sale to a customer of the business writes its ledger entries (the points redeemed, the points
// earned on what the customer paid for) and moves the wallet by them, in the same commit.

const crypto = require('node:crypto');
const { isPlainObject } = require('./http_util');
const DEMO_LOYALTY = require('../fixtures/demo_loyalty.json');
const { settingsForNewBusiness } = require('./loyalty_global');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isSafeInteger(v) && v > 0 ? v : 0);
const clamp0 = (v) => Math.max(0, v);

function loyaltyOf(store) {
  return store.state.loyalty || DEMO_LOYALTY;
}

// The business's own settings, else the platform's template it starts from; none while switched off.
function rulesOf(store, businessId) {
  const rules = loyaltyOf(store).settings.find((s) => s.businessId === businessId) || settingsForNewBusiness(store, businessId);
  return rules.enabled ? rules : null;
}

// A customer of the business who can hold points: one of its loyalty customers or its till customers,
// never the counter's walk-in.
function pointsHolder(store, businessId, customerId) {
  if (!customerId || customerId === 'walk-in' || customerId === `walk-in-${businessId}`) return false;
  const loyal = loyaltyOf(store).customers.find((c) => c.id === customerId && c.businessId === businessId);
  if (loyal) return !loyal.walkInCounterCustomer;
  return (store.state.customers || []).some((c) => c.id === customerId && c.businessId === businessId && !c.walkInCounterCustomer);
}

function availableOf(store, businessId, customerId) {
  const wallet = loyaltyOf(store).wallets.find((w) => w.businessId === businessId && w.customerId === customerId);
  return wallet ? whole(wallet.available) : 0;
}

// The discount `points` give against the sale, and the points that discount uses.
function redeemFor(items, manualDiscount, points, rules, available) {
  const rate = rules.redeemRate || {};
  const minimum = whole(rate.minPointsToRedeem);
  if (points <= 0 || points < minimum) return { discount: 0, points: 0 };
  const base = clamp0(items - manualDiscount);
  const perRupee = whole(rate.pointsPerRupee);
  if (base === 0 || perRupee === 0) return { discount: 0, points: 0 };
  let used = points;
  if (whole(rate.maxRedeemPerOrder) > 0) used = Math.min(used, rate.maxRedeemPerOrder);
  used = Math.min(used, available);
  if (used < minimum) return { discount: 0, points: 0 };
  const pct = Math.min(100, whole(rate.maxRedeemPctOfSubtotal));
  const cap = Math.floor((base * pct) / 100);
  const discount = Math.min(Math.floor(used / perRupee), cap);
  return discount > 0 ? { discount, points: discount * perRupee } : { discount: 0, points: 0 };
}

// The points a sale earns on what the customer paid for.
function earnFor(items, manualDiscount, deliveryFee, couponApplied, rules) {
  if (rules.excludeWhenCouponApplied && couponApplied) return 0;
  let base = clamp0(items);
  if (rules.excludeDiscountedAmount) base = clamp0(base - manualDiscount);
  if (rules.excludeDeliveryFee) base = clamp0(base - deliveryFee);
  const earn = rules.earnRate || {};
  if (whole(earn.spendPerPoint) === 0 || base < whole(earn.minOrderAmount)) return 0;
  return Math.floor(base / earn.spendPerPoint);
}

// The points a sale changed at the till already moved for `customerId`: what it redeemed comes
// back to the customer and what it earned goes, before the changed sale is priced again.
function heldBy(earlier, customerId) {
  if (!earlier || !isPlainObject(earlier.loyalty) || text(earlier.customer && earlier.customer.id) !== customerId) return 0;
  return whole(earlier.loyalty.pointsRedeemed) - whole(earlier.loyalty.pointsEarned);
}

// What the sale does to the customer's points; `errors` names what the body got wrong. `earlier`
// is the placed sale a modification changes: its own booking counts as undone.
function loyaltyPlan(store, businessId, body, earlier = null) {
  const t = body.totals;
  const errors = {};
  const asked = whole(isPlainObject(body.loyalty) ? body.loyalty.pointsToRedeem : 0) || whole(body.loyaltyPointsToRedeem);
  const discount = whole(t.loyaltyDiscount);
  const customerId = text(body.customer && body.customer.id);
  const rules = rulesOf(store, businessId);
  const holder = pointsHolder(store, businessId, customerId);
  if (asked === 0 && discount === 0) {
    if (!rules || !holder || body.status === 'cancelled') return { errors, plan: earlier ? { customerId, redeemed: 0, discount: 0, earned: 0 } : null };
  } else if (!rules) {
    errors['loyalty.pointsToRedeem'] = 'this business runs no loyalty programme';
  } else if (!holder) {
    errors['loyalty.pointsToRedeem'] = 'only a customer of this business redeems points';
  }
  if (Object.keys(errors).length) return { errors, plan: null };
  const available = clamp0(availableOf(store, businessId, customerId) + heldBy(earlier, customerId));
  const manual = clamp0(t.discount - discount);
  const redeem = asked > 0 ? redeemFor(t.items, manual, asked, rules, available) : { discount: 0, points: 0 };
  if (asked > available) errors['loyalty.pointsToRedeem'] = `must be at most the customer's ${available} points`;
  else if (redeem.points !== asked) errors['loyalty.pointsToRedeem'] = redeem.points ? `must be ${redeem.points}, the points the discount uses` : 'are too few or above this business\'s limits';
  if (discount !== redeem.discount) errors['totals.loyaltyDiscount'] = `must be ${redeem.discount} for ${asked} points`;
  if (Object.keys(errors).length) return { errors, plan: null };
  const delivery = isPlainObject(body.loyalty) ? whole(body.loyalty.deliveryFee) : 0;
  const coupon = text(body.cartDiscountType).toUpperCase() === 'PROMO_CODE' && text(body.promoCodeLabel) !== '';
  const earned = earnFor(t.items, manual, delivery, coupon, rules);
  return { errors, plan: { customerId, redeemed: redeem.points, discount: redeem.discount, earned } };
}

// Books a placed sale's points: its ledger entries and the wallet they move. Returns the undo.
function bookLoyalty(store, order, plan, now) {
  if (!plan || (plan.redeemed === 0 && plan.earned === 0)) return () => {};
  if (!store.state.loyalty) store.state.loyalty = structuredClone(DEMO_LOYALTY);
  const data = store.state.loyalty;
  let wallet = data.wallets.find((w) => w.businessId === order.businessId && w.customerId === plan.customerId);
  const created = !wallet;
  if (created) {
    wallet = { businessId: order.businessId, customerId: plan.customerId, available: 0, lifetimeEarned: 0, lifetimeRedeemed: 0 };
    data.wallets.push(wallet);
  }
  const before = { ...wallet };
  wallet.available = before.available - plan.redeemed + plan.earned;
  wallet.lifetimeRedeemed = whole(before.lifetimeRedeemed) + plan.redeemed;
  wallet.lifetimeEarned = whole(before.lifetimeEarned) + plan.earned;
  const ledger = data.ledger || (data.ledger = []);
  const at = new Date(now).toISOString();
  const entries = [];
  const entry = (type, points, amount) => ({
    id: `loy-${crypto.randomUUID()}`, businessId: order.businessId, customerId: plan.customerId, orderId: order.id, type, points, amount, at,
  });
  if (plan.redeemed > 0) entries.push(entry('redeem', -plan.redeemed, plan.discount));
  if (plan.earned > 0) entries.push(entry('earn', plan.earned, 0));
  ledger.push(...entries);
  return () => {
    ledger.splice(ledger.length - entries.length, entries.length);
    if (created) data.wallets.splice(data.wallets.indexOf(wallet), 1);
    else Object.assign(wallet, before);
  };
}

// Books a modified sale's points against what it booked when placed: the wallets move by the
// difference (the earlier customer's too, when the sale changed hands), with ledger entries for
// it, and the sale keeps its new figures. Returns the undo.
function rebookLoyalty(store, earlier, next, plan, now) {
  const before = isPlainObject(earlier.loyalty) ? earlier.loyalty : null;
  const oldCustomer = text(earlier.customer && earlier.customer.id);
  const undos = [];
  const moved = (customerId, redeemed, earned, discount) => {
    if (redeemed === 0 && earned === 0) return;
    if (!store.state.loyalty) store.state.loyalty = structuredClone(DEMO_LOYALTY);
    const data = store.state.loyalty;
    let wallet = data.wallets.find((w) => w.businessId === earlier.businessId && w.customerId === customerId);
    const created = !wallet;
    if (created) {
      wallet = { businessId: earlier.businessId, customerId, available: 0, lifetimeEarned: 0, lifetimeRedeemed: 0 };
      data.wallets.push(wallet);
    }
    const kept = { ...wallet };
    wallet.available = (Number.isSafeInteger(kept.available) ? kept.available : 0) - redeemed + earned;
    wallet.lifetimeRedeemed = whole(kept.lifetimeRedeemed) + redeemed;
    wallet.lifetimeEarned = whole(kept.lifetimeEarned) + earned;
    const ledger = data.ledger || (data.ledger = []);
    const at = new Date(now).toISOString();
    const entries = [];
    const entry = (type, points, amount) => ({
      id: `loy-${crypto.randomUUID()}`, businessId: earlier.businessId, customerId, orderId: earlier.id, type, points, amount, at, reason: 'order modified',
    });
    if (redeemed !== 0) entries.push(entry('redeem', -redeemed, discount));
    if (earned !== 0) entries.push(entry('earn', earned, 0));
    ledger.push(...entries);
    undos.push(() => {
      ledger.splice(ledger.indexOf(entries[0]), entries.length);
      if (created) data.wallets.splice(data.wallets.indexOf(wallet), 1);
      else Object.assign(wallet, kept);
    });
  };
  const oldRedeemed = before ? whole(before.pointsRedeemed) : 0;
  const oldEarned = before ? whole(before.pointsEarned) : 0;
  const oldDiscount = before ? whole(before.discount) : 0;
  const newCustomer = plan ? plan.customerId : '';
  if (before && oldCustomer !== newCustomer) {
    moved(oldCustomer, -oldRedeemed, -oldEarned, -oldDiscount);
    if (plan) moved(newCustomer, plan.redeemed, plan.earned, plan.discount);
  } else if (plan) {
    moved(newCustomer, plan.redeemed - oldRedeemed, plan.earned - oldEarned, plan.discount - oldDiscount);
  }
  const hadFigures = Object.hasOwn(next, 'loyalty');
  const figures = next.loyalty;
  if (plan && (plan.redeemed || plan.earned || before)) next.loyalty = { pointsRedeemed: plan.redeemed, discount: plan.discount, pointsEarned: plan.earned };
  else if (!plan && before) next.loyalty = { pointsRedeemed: 0, discount: 0, pointsEarned: 0 };
  return () => {
    for (const undo of undos.reverse()) undo();
    if (hadFigures) next.loyalty = figures;
    else delete next.loyalty;
  };
}

module.exports = { loyaltyPlan, bookLoyalty, rebookLoyalty, pointsHolder, redeemFor, availableOf };
