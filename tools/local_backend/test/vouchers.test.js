'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { discountOf } = require('../lib/vouchers');

const BIZ = 'biz-demo-001';
const NEAR = { latitude: '33.7296', longitude: '73.0553' };

// Two burgers with a meal (2 × 1,000) and a Chicken Tikka on a roll (1,670), 150 delivery; the
// voucher and the totals the client worked out for it. Both products are taxed at 16 % in cash
// with their options, before the discount, the fraction cut: 3,670 is taxed 587 (587.2), one
// burger's 1,000 is taxed 160. `tax` sends another tax instead.
function order({ code = null, discount = 0, lines = 'both', tax: sentTax = null } = {}) {
  const burgers = { id: 'prd-001_opt_abc', selectedQuantity: lines === 'one burger' ? 1 : 2, sellingPrice: 650,
    selectedOptionGroups: [{ id: 'og-001-meal', options: [{ id: 'meal-fries', isSelected: true, price: 350 }] }] };
  const tikka = { id: 'prd-018_opt_def', selectedQuantity: 1, sellingPrice: 1550,
    selectedOptionGroups: [{ id: 'og-018-serving', options: [{ id: 'serve-roll', isSelected: true, price: 120 }] }] };
  const productsList = lines === 'one burger' ? [burgers] : [burgers, tikka];
  const products = lines === 'one burger' ? 1000 : 3670;
  const tax = sentTax === null ? (lines === 'one burger' ? 160 : 587) : sentTax;
  const cart = { productsList, dealsList: [], productsTotalAmount: products, taxCalculatedAmount: tax, deliveryCharges: 150, discount,
    cartGrandTotalAmount: products + tax + 150 - discount };
  if (code) Object.assign(cart, { discountType: 'PROMO_CODE', promoCode: { code } });
  return { businessId: BIZ, order: { deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH', settlementAmount: cart.cartGrandTotalAmount,
    shippingAddress: { id: 'a1', fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', ...NEAR }, cart } };
}

async function customer() {
  const b = await startBackend({ openDays: [BIZ] });
  const token = (await b.login('customer')).tokens.accessToken;
  const place = (body, key) => b.call('POST', 'storefront/orders', { token, body, headers: { 'idempotency-key': key } });
  return { b, token, place };
}

test('customers see only a restaurant\'s public codes, newest first, with their uses', async (t) => {
  const { b, token, place } = await customer();
  t.after(() => b.close());
  const list = await b.call('GET', `promo-codes?businessId=${BIZ}&isPublic=true&page=1&limit=50`, { token });
  assert.equal(list.status, 200, JSON.stringify(list.body));
  assert.deepEqual(list.body.data.PromoCodes.map((p) => p.code), ['SAVE200', 'WELCOME10', 'WINTER15'], 'the private code is not listed');
  assert.equal((await b.call('GET', `promo-codes?businessId=${BIZ}`, { token })).status, 403, 'no listing of private codes');
  assert.equal((await b.call('GET', 'promo-codes?isPublic=true', { token })).status, 422);

  assert.equal((await place(order({ code: 'welcome10', discount: 367 }), 'k-1')).status, 200);
  const totals = await b.call('GET', `promo-codes/totals-batch?businessId=${BIZ}&codes=WELCOME10,SAVE200,STAFF50`, { token });
  assert.deepEqual(totals.body.data.PromoTotals.map((x) => [x.promoCode, x.totalUsageCount]), [['WELCOME10', 1], ['SAVE200', 0]]);
});

test('the server prices the voucher itself and refuses one that cannot be used', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  // 10 % of 3,670 is 367 (the fraction dropped); the tax stays 16 % of the whole 3,670, 587:
  // 3,670 + 587 + 150 − 367 = 4,040.
  const taken = await place(order({ code: 'WELCOME10', discount: 367 }), 'ok');
  assert.equal(taken.status, 200, JSON.stringify(taken.body));
  assert.equal(taken.body.data.cart.cartGrandTotalAmount, 4040);
  assert.equal(taken.body.data.cart.taxCalculatedAmount, 587);
  assert.equal(taken.body.data.cart.promoCode.id, 'promo-demo-001', 'the order keeps the server\'s own code');
  assert.equal((await place(order({ code: 'WELCOME10', discount: 367 }), 'ok')).body.data.id, taken.body.data.id, 'a resend of the key gives the order back');

  const rows = [
    { name: 'a discount larger than the code gives', body: order({ code: 'WELCOME10', discount: 500 }), code: 'VALIDATION_ERROR' },
    { name: 'a discount left off', body: order({ code: 'SAVE200', discount: 0 }), code: 'VALIDATION_ERROR' },
    // The voucher taken off the taxed base first: 16 % of 3,670 − 367 = 3,303 is 528.48, cut to 528.
    { name: 'a tax lowered by the voucher', body: order({ code: 'WELCOME10', discount: 367, tax: 528 }), code: 'VALIDATION_ERROR', fieldErrors: { 'order.cart.taxCalculatedAmount': 'must be 587', 'order.cart.cartGrandTotalAmount': 'must be 4040', 'order.settlementAmount': 'must be 4040' } },
    { name: 'an expired code', body: order({ code: 'WINTER15', discount: 550 }), code: 'VOUCHER_NOT_VALID', message: 'The promo code, you entered is expired' },
    { name: 'an unknown code', body: order({ code: 'FREEFOOD', discount: 100 }), code: 'VOUCHER_NOT_VALID', message: 'This voucher code does not exist' },
    { name: 'below the minimum spend', body: order({ code: 'SAVE200', discount: 200, lines: 'one burger' }), code: 'VOUCHER_NOT_VALID' },
  ];
  for (const [i, row] of rows.entries()) {
    const r = await place(row.body, `refused-${i}`);
    assert.equal(r.status, 422, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, row.name);
    if (row.message) assert.equal(r.body.error.message, row.message, row.name);
    if (row.fieldErrors) assert.deepEqual(r.body.error.details.fieldErrors, row.fieldErrors, row.name);
  }
  // The minimum itself passes: 1,000 for a code whose minimum is 1,000, taxed 160 before its
  // 100 off: 1,000 + 160 + 150 − 100 = 1,210.
  const atMinimum = await place(order({ code: 'WELCOME10', discount: 100, lines: 'one burger' }), 'at-minimum');
  assert.equal(atMinimum.status, 200, JSON.stringify(atMinimum.body));
  assert.deepEqual([atMinimum.body.data.cart.taxCalculatedAmount, atMinimum.body.data.cart.cartGrandTotalAmount], [160, 1210]);
  assert.equal(b.store.state.onlineOrders.length, 2);
});

test('a voucher\'s discount is whole units and never more than the products', () => {
  const lines = [{ id: 'p1_opt_x', qty: 3, total: 3675 }, { id: 'p2', qty: 1, total: 325 }];
  const rows = [
    [{ discountTypeCode: '02', discount: 10 }, 4000, 400],
    [{ discountTypeCode: '02', discount: 150 }, 4000, 4000],
    [{ discountTypeCode: '01', discount: 5000 }, 4000, 4000],
    [{ discountTypeCode: '02', discount: 10, izPromoAppliedOnProducts: true, promoProducts: [{ id: 'p1' }] }, 4000, 367],
    [{ discountTypeCode: '01', discount: 50, izPromoAppliedOnProducts: true, promoProducts: [{ id: 'p2', discountTypeCode: '01', discount: 500 }] }, 4000, 325],
    [{ discountTypeCode: '01', discount: 50, izPromoAppliedOnProducts: true, promoProducts: [{ id: 'p9' }] }, 4000, null],
  ];
  for (const [promo, products, want] of rows) assert.equal(discountOf(promo, lines, products), want, JSON.stringify(promo));
});

// The use limits are held against the uses the code's usage documents count (online orders and
// till sales, cancelled ones left out), as the program checks them: the total limit refuses once
// a use is counted and the count has reached it (a limit of 0 from the first use on), and only a
// per-customer limit of -1 is no limit.
test('a voucher\'s use limits count the uses its usage documents count', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  const CUSTOMER = 'usr-customer-004';
  const online = (id, { state = 'DELIVERED', receiver = CUSTOMER } = {}) => ({
    id, serialNo: 1, orderType: 'ONLINE', currentState: state, createdDate: '2026-06-01T09:00:00.000Z',
    senderInfo: { id: BIZ }, receiverInfo: { id: receiver },
    cart: { discountType: 'PROMO_CODE', promoCode: { code: 'WELCOME10' }, discount: 100, cartGrandTotalAmount: 1000 },
  });
  const till = (id) => ({ id, businessId: BIZ, status: 'completed', placedAt: '2026-06-02T10:00:00.000Z', customer: { id: 'cus-ayesha-002' },
    discount: { cartDiscountType: 'PROMO_CODE', promoCodeLabel: 'WELCOME10' }, totals: { discount: 100, total: 900 } });
  const USED_UP = 'This voucher has been used up';
  const MINE = 'You have already used this voucher';
  const rows = [
    { name: 'a limit of 0 before any use', total: 0, perUser: -1, uses: [], status: 200 },
    { name: 'a limit of 0 once a use is counted', total: 0, perUser: -1, uses: [online('o1', { receiver: 'usr-x' })], status: 422, message: USED_UP },
    { name: 'no limit carried counts as 0', total: undefined, perUser: -1, uses: [online('o1', { receiver: 'usr-x' })], status: 422, message: USED_UP },
    { name: 'below a limit of 2', total: 2, perUser: -1, uses: [online('o1', { receiver: 'usr-x' })], status: 200 },
    { name: 'at a limit of 2, a till sale counted', total: 2, perUser: -1, uses: [online('o1', { receiver: 'usr-x' }), till('s1')], status: 422, message: USED_UP },
    { name: 'a cancelled use is not counted', total: 1, perUser: -1, uses: [online('o1', { state: 'CANCELLED' })], status: 200 },
    { name: 'a customer at their limit of 1', total: 100, perUser: 1, uses: [online('o1')], status: 422, message: MINE },
    { name: 'another customer\'s use is not theirs', total: 100, perUser: 1, uses: [online('o1', { receiver: 'usr-x' })], status: 200 },
    { name: 'a customer limit of 0 before their first use', total: 100, perUser: 0, uses: [], status: 200 },
    { name: 'a customer limit of 0 after a use', total: 100, perUser: 0, uses: [online('o1')], status: 422, message: MINE },
    { name: 'a negative customer limit other than -1 is a limit', total: 100, perUser: -2, uses: [online('o1')], status: 422, message: MINE },
    { name: '-1 is no customer limit', total: 100, perUser: -1, uses: [online('o1'), online('o2')], status: 200 },
  ];
  const promo = b.store.state.promoCodes.find((p) => p.code === 'WELCOME10');
  for (const [i, row] of rows.entries()) {
    if (row.total === undefined) delete promo.totalOrderUsingPromo;
    else promo.totalOrderUsingPromo = row.total;
    promo.maxOrderCountForSameUser = row.perUser;
    b.store.state.onlineOrders = structuredClone(row.uses.filter((u) => u.orderType === 'ONLINE'));
    b.store.state.posOrders = structuredClone(row.uses.filter((u) => u.orderType !== 'ONLINE'));
    const r = await place(order({ code: 'WELCOME10', discount: 367 }), `limits-${i}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.message) assert.equal(r.body.error.message, row.message, row.name);
  }
});
