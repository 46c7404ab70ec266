'use strict';
// A restaurant closed by its opening hours takes no online order; a customer adds a delivery
// address of their own; a placed order's voucher use is recorded once, for the order's own
// customer and code only.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { isOpenAt } = require('../lib/opening_hours');

const BIZ = 'biz-demo-001';
const NEAR = { latitude: '33.7296', longitude: '73.0553' };

// Two burgers with a meal (2 × 1,000), 150 delivery, WELCOME10 (10 % of 2,000 = 200); the burgers
// are taxed at 16 % in cash with their meals, before the voucher: 320 with or without it. In all
// 2,000 + 320 + 150 = 2,470, or 2,270 with the voucher.
function order({ code = 'WELCOME10' } = {}) {
  const discount = code ? 200 : 0;
  const cart = {
    productsList: [{ id: 'prd-001_opt_abc', selectedQuantity: 2, sellingPrice: 650,
      selectedOptionGroups: [{ id: 'og-001-meal', options: [{ id: 'meal-fries', isSelected: true, price: 350 }] }] }],
    dealsList: [], productsTotalAmount: 2000, taxCalculatedAmount: 320, deliveryCharges: 150, discount,
    cartGrandTotalAmount: code ? 2270 : 2470,
  };
  if (code) Object.assign(cart, { discountType: 'PROMO_CODE', promoCode: { code } });
  return { businessId: BIZ, order: { deliveryType: 'HOME_DELIVERY', paymentMethod: 'CASH', settlementAmount: cart.cartGrandTotalAmount,
    shippingAddress: { id: 'a1', fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', ...NEAR }, cart } };
}

async function customer() {
  const b = await startBackend({ openDays: [BIZ], testControls: true });
  const token = (await b.login('customer')).tokens.accessToken;
  const place = (body, key) => b.call('POST', 'storefront/orders', { token, body, headers: { 'idempotency-key': key } });
  return { b, token, place };
}

const day = (dayName, openingTime, closingTime, isOpen = true) => ({ dayName, openingTime, closingTime, isOpen });

test('opening hours are read in the restaurant\'s own time zone, past midnight and all day', () => {
  // Monday 1 June 2026, 10:00 UTC is 15:00 in Karachi.
  const at = Date.parse('2026-06-01T10:00:00Z');
  const rows = [
    ['09:00 to 14:00 is over', [day('Monday', '09:00', '14:00')], false],
    ['09:00 to 23:00 is open', [day('Monday', '09:00', '23:00')], true],
    ['14:00 to 03:00 runs past midnight', [day('Monday', '14:00', '03:00')], true],
    ['20:00 to 02:00 has not begun', [day('Monday', '20:00', '02:00')], false],
    ['all day', [day('Monday', '00:00', '00:00')], true],
    ['a day marked closed', [day('Monday', '00:00', '00:00', false)], false],
    ['times that do not read', [day('Monday', '9am', '23:00')], false],
    ['no entry for the day', [day('Tuesday', '00:00', '00:00')], false],
  ];
  for (const [name, week, open] of rows) {
    assert.equal(isOpenAt({ timezone: 'Asia/Karachi', businessTimings: week }, at), open, name);
  }
  assert.equal(isOpenAt({ timezone: 'Asia/Karachi' }, at), true, 'no stored hours: a weekday is open');
  assert.equal(isOpenAt({ timezone: 'Asia/Karachi' }, Date.parse('2026-06-06T10:00:00Z')), false, 'no stored hours: Saturday is closed');
  assert.equal(isOpenAt({ timezone: 'Asia/Karachi', isTemporarilyClosed: true }, at), false);
});

test('a restaurant closed by its hours refuses the order and takes it once it is open', async (t) => {
  const { b, token, place } = await customer();
  t.after(() => b.close());
  const set = await b.call('POST', 'test/business-timings', { body: { businessId: BIZ, businessTimings: [day('Monday', '09:00', '14:00')] } });
  assert.equal(set.status, 200, JSON.stringify(set.body));
  const refused = await place(order({ code: null }), 'k-closed');
  assert.equal(refused.status, 409, JSON.stringify(refused.body));
  assert.equal(refused.body.error.code, 'BUSINESS_CLOSED_NOW');
  assert.equal((await b.call('GET', 'storefront/orders', { token })).body.data.length, 0, 'nothing was taken');
  await b.call('POST', 'test/business-timings', { body: { businessId: BIZ, businessTimings: [day('Monday', '09:00', '23:00')] } });
  assert.equal((await place(order({ code: null }), 'k-open')).status, 200);
});

test('a customer adds an address of their own; the server gives its id and owner', async (t) => {
  const { b, token } = await customer();
  t.after(() => b.close());
  const body = { address: 'Flat 3, F-8 Markaz, Islamabad', city: 'Islamabad', latitude: '33.71', longitude: '73.04', label: 'Other', id: 'mine' };
  const made = await b.call('POST', 'shipping-addresses', { token, body });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  assert.notEqual(made.body.data.id, 'mine', 'the id is the server\'s');
  assert.equal(made.body.data.linkedWithId, 'usr-customer-004');
  const list = await b.call('GET', 'shipping-addresses?linkedWithId=usr-customer-004', { token });
  assert.ok(list.body.data.ShippingAddresses.some((a) => a.id === made.body.data.id));
  const refusals = [
    [{ ...body, linkedWithId: 'usr-owner-001' }, 403, 'not for someone else'],
    [{ city: 'Islamabad' }, 422, 'an address text is needed'],
  ];
  for (const [wrong, status, why] of refusals) assert.equal((await b.call('POST', 'shipping-addresses', { token, body: wrong })).status, status, why);
  assert.equal((await b.call('POST', 'shipping-addresses', { body })).status, 401, 'signed in only');
});

test('a voucher\'s use is recorded once per order, only for the order\'s own customer and code', async (t) => {
  const { b, token, place } = await customer();
  t.after(() => b.close());
  const placed = await place(order(), 'k-voucher');
  assert.equal(placed.status, 200, JSON.stringify(placed.body));
  const orderId = placed.body.data.id;
  const use = { businessId: BIZ, orderId, promoCode: 'welcome10' };
  const first = await b.call('POST', 'promo-codes/usages', { token, body: use });
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.equal(first.body.data.recorded, true);
  const again = await b.call('POST', 'promo-codes/usages', { token, body: use });
  assert.equal(again.body.data.recorded, false, 'a second ask records nothing more');
  assert.equal(again.body.data.usedAt, first.body.data.usedAt);
  const records = await b.call('GET', `promo-codes/usages?orderId=${encodeURIComponent(orderId)}`, { token });
  assert.equal(records.body.data.length, 1);
  assert.equal(records.body.data[0].promoCode, 'WELCOME10', 'the order\'s own code as stored');

  const owner = (await b.login('owner')).tokens.accessToken;
  const plain = await place(order({ code: null }), 'k-plain');
  assert.equal(plain.status, 200, JSON.stringify(plain.body));
  const refusals = [
    [owner, use, 404, 'another person\'s order'],
    [token, { ...use, promoCode: 'SAVE200' }, 422, 'a code the order does not carry'],
    [token, { ...use, orderId: plain.body.data.id }, 422, 'an order without a voucher'],
    [token, { ...use, businessId: 'biz-other-002' }, 422, 'another restaurant'],
    [token, { businessId: BIZ, promoCode: 'WELCOME10' }, 422, 'no order'],
  ];
  for (const [who, body, status, why] of refusals) {
    assert.equal((await b.call('POST', 'promo-codes/usages', { token: who, body })).status, status, why);
  }
  assert.equal((await b.call('GET', `promo-codes/usages?orderId=${encodeURIComponent(orderId)}`, { token })).body.data.length, 1);
});
