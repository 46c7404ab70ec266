'use strict';
// The tax of each channel by its own rule, at the payment method's rate: at the till every product
// line with its options when the restaurant applies tax, after the discount, rounded half away
// from zero; at the storefront the lines whose product carries its own switch with their options,
// before any discount or voucher, truncated. The server works the tax out itself on both channels
// and refuses a body that says otherwise.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale } = require('../test_support/helpers');
const salesTax = require('../lib/sales_tax');

const BIZ = 'biz-demo-001';
const NEAR = { latitude: '33.7296', longitude: '73.0553' };

test('the rule: the rate of the taxed lines after the discount, rounded once', () => {
  const rows = [
    // [name, sums, discount, discount type, promo on products, rate, tax]
    ['16 % of 2,200', { products: 2200, taxable: 2200 }, 0, '', false, 16, 352],
    ['a half rounds away from zero', { products: 1005, taxable: 1005 }, 0, '', false, 10, 101],
    ['a fraction below a half is dropped', { products: 1999, taxable: 1999 }, 0, '', false, 16, 320],
    ['an untaxed line adds nothing', { products: 2530, taxable: 2200 }, 0, '', false, 16, 352],
    ['a discount comes off the taxed share pro rata', { products: 1200, taxable: 800 }, 150, 'FIXED', false, 10, 70],
    ['a promo on products comes off those products only', { products: 1000, taxable: 1000, promoTaxable: 200 }, 300, 'PROMO_CODE', true, 10, 80],
    ['a promo on untaxed products leaves the tax whole', { products: 1000, taxable: 600, promoTaxable: 0 }, 100, 'PROMO_CODE', true, 10, 60],
    ['any other discount is spread over the taxed share', { products: 1000, taxable: 600 }, 100, 'PERCENTAGE', false, 10, 54],
    ['an unset rate is none', { products: 1000, taxable: 1000 }, 0, '', false, -1, 0],
    ['nothing taxed is no tax', { products: 1000, taxable: 0 }, 0, '', false, 16, 0],
    ['17.5 % of 1,400', { products: 1400, taxable: 1400 }, 0, '', false, 17.5, 245],
  ];
  for (const [name, sums, discount, type, promo, rate, tax] of rows) {
    assert.equal(salesTax.taxOf(sums, discount, type, promo, rate), tax, name);
  }
  // The storefront cuts the fraction off instead, of its taxed lines as they were priced.
  const online = [
    // [name, taxed lines, rate, tax]
    ['16 % of 1,999 is cut to 319', 1999, 16, 319],
    ['a half is cut too', 1005, 10, 100],
    ['16 % of 3,670 (587.2) is cut to 587', 3670, 16, 587],
    ['17.5 % of 1,400', 1400, 17.5, 245],
    ['an unset rate is none', 1000, -1, 0],
    ['nothing taxed is no tax', 0, 16, 0],
  ];
  for (const [name, taxable, rate, tax] of online) {
    assert.equal(salesTax.onlineTaxOf(taxable, rate), tax, name);
  }
  // A voucher leaves the storefront's tax whole where it lowers the till's: 100 off 1,000 of
  // products, 600 of them taxed at 10 %, is 54 at the till (600 − 60 = 540 taxed), 60 online.
  assert.deepEqual([salesTax.taxOf({ products: 1000, taxable: 600 }, 100, 'PROMO_CODE', false, 10), salesTax.onlineTaxOf(600, 10)], [54, 60],
    'a voucher at the till and online');
  // Which lines each channel taxes.
  const taxes = { izTaxAppliedOnProducts: true };
  const none = { izTaxAppliedOnProducts: false };
  const marked = { taxApplied: true };
  const unmarked = { taxApplied: false };
  assert.deepEqual([salesTax.isTaxedAtTill(taxes, marked), salesTax.isTaxedAtTill(taxes, unmarked), salesTax.isTaxedAtTill(none, marked), salesTax.isTaxedAtTill(taxes, null)],
    [true, true, false, false], 'at the till');
  assert.deepEqual([salesTax.isTaxedOnline(taxes, marked), salesTax.isTaxedOnline(taxes, unmarked), salesTax.isTaxedOnline(none, marked)],
    [true, false, false], 'online');
  const rates = [['CASH', 16], ['CREDIT_CARD', 5], ['BANK_TRANSFER', 5], ['', 16], ['cheque', 16]];
  for (const [method, rate] of rates) assert.equal(salesTax.rateOf({ salesTaxOnCash: 16, taxOnCardOrBankTransfer: 5 }, method), rate, method);
  assert.equal(salesTax.rateOf({ salesTaxOnCash: -1, taxOnCardOrBankTransfer: 5 }, 'CASH'), 0, 'an unset rate');
});

// The same baskets on both channels. The burger with large fries and a drink (650 + 450) carries
// its own tax switch; here the tea (430) does not. The restaurant taxes 16 % in cash and 5 % by
// card. Online only the burgers are taxed, each with its fries: 2 × 1,100 = 2,200, 352 in cash and
// 110 by card (their selling prices alone, 2 × 650 = 1,300, would give 208 and 65); at the till
// every line with its options.
const burgers = (qty) => ({ productId: 'prd-001', qty, unit: 1100, option: 'meal-large' });
const drinks = (qty) => ({ productId: 'prd-026', qty, unit: 430, option: null });
const CASES = [
  // [name, lines, restaurant applies tax, method, online tax (unit prices with options),
  //  the selling prices' tax (not taken online), till tax]
  ['2 burgers in cash', [burgers(2)], true, 'CASH', 352, 208, 352],
  ['2 burgers by card', [burgers(2)], true, 'CREDIT_CARD', 110, 65, 110],
  ['2 burgers, tax off', [burgers(2)], false, 'CASH', 0, 0, 0],
  // 16 % of 860 is 137.6; 5 % of it 43.
  ['2 drinks without their switch in cash', [drinks(2)], true, 'CASH', 0, 0, 138],
  ['2 drinks without their switch by card', [drinks(2)], true, 'CREDIT_CARD', 0, 0, 43],
  ['2 drinks, tax off', [drinks(2)], false, 'CREDIT_CARD', 0, 0, 0],
  // 16 % of 2,630 is 420.8; 5 % of it 131.5.
  ['burgers and a drink in cash', [burgers(2), drinks(1)], true, 'CASH', 352, 208, 421],
  ['burgers and a drink by bank transfer', [burgers(2), drinks(1)], true, 'BANK_TRANSFER', 110, 65, 132],
  ['burgers and a drink, tax off', [burgers(2), drinks(1)], false, 'CASH', 0, 0, 0],
];

// The demo restaurant, applying tax or not, with its tea's own tax switch off.
async function withRestaurant(applies) {
  const b = await startBackend({ openDays: [BIZ] });
  const business = b.store.state.businesses.find((x) => x.id === BIZ);
  b.store.replaceRecord('businesses', business, { ...business, izTaxAppliedOnProducts: applies });
  b.store.state.products.find((p) => p.id === 'prd-026').taxApplied = false;
  return b;
}

function onlineBody(lines, method, tax) {
  const products = lines.reduce((s, l) => s + l.qty * l.unit, 0);
  return {
    businessId: BIZ,
    order: {
      deliveryType: 'HOME_DELIVERY', paymentMethod: method,
      shippingAddress: { id: 'a1', fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', ...NEAR },
      cart: {
        productsList: lines.map((l) => ({
          id: l.option ? `${l.productId}_opt_x` : l.productId, selectedQuantity: l.qty, sellingPrice: l.unit - (l.option ? 450 : 0),
          selectedOptionGroups: l.option ? [{ id: 'og-001-meal', options: [{ id: l.option, isSelected: true }] }] : [],
        })),
        dealsList: [], productsTotalAmount: products, taxCalculatedAmount: tax, deliveryCharges: 150, discount: 0,
        cartGrandTotalAmount: products + tax + 150,
      },
      settlementAmount: products + tax + 150,
    },
  };
}

function tillBody(lines, method, tax, key) {
  const items = lines.reduce((s, l) => s + l.qty * l.unit, 0);
  return demoSale((body) => {
    body.lines = lines.map((l) => ({
      productId: l.productId, variantKey: '', name: l.productId, qty: l.qty, sellingPrice: l.unit - (l.option ? 450 : 0), lineTotal: l.qty * l.unit,
      meta: l.option ? { chosenOptions: [{ groupId: 'og-001-meal', optionId: l.option, qty: 1 }] } : {},
    }));
    body.totals = { items, discount: 0, tax, serviceCharge: 0, total: items + tax, paid: items + tax, change: 0 };
    body.payment = { method, status: 'paid', txnRef: '' };
    body.clientOrderId = key;
  });
}

test('the storefront\'s order and the till\'s sale of one basket each carry their channel\'s tax, and the server refuses another', async (t) => {
  for (const [name, lines, applies, method, onlineTax, sellingPricesTax, tillTax] of CASES) {
    const b = await withRestaurant(applies);
    try {
      const customer = (await b.login('customer')).tokens.accessToken;
      const cashier = (await b.login('owner')).tokens.accessToken;
      const online = (body, key) => b.call('POST', 'storefront/orders', { token: customer, body, headers: { 'idempotency-key': key } });
      const till = (body, key) => b.call('POST', 'pos/orders', { token: cashier, body, headers: { 'idempotency-key': key } });

      // Online the selling prices' tax, the till's and one more are each refused where they differ.
      const wrongTaxes = [...new Set([sellingPricesTax, tillTax, onlineTax + 1])].filter((x) => x !== onlineTax);
      for (const wrongTax of wrongTaxes) {
        const wrongOnline = await online(onlineBody(lines, method, wrongTax), `wrong-online-${wrongTax}`);
        assert.equal(wrongOnline.status, 422, `${name}: online, ${wrongTax}: ${JSON.stringify(wrongOnline.body)}`);
        assert.equal(wrongOnline.body.error.details.fieldErrors['order.cart.taxCalculatedAmount'], `must be ${onlineTax}`, `${name}: ${wrongTax}`);
      }
      const wrongTill = await till(tillBody(lines, method, tillTax === onlineTax ? tillTax + 1 : onlineTax, 'wrong-till'), 'wrong-till');
      assert.equal(wrongTill.status, 422, `${name}: till, the storefront's or one more: ${JSON.stringify(wrongTill.body)}`);
      assert.equal(wrongTill.body.error.details.fieldErrors['totals.tax'], `must be ${tillTax}`, name);

      const placed = await online(onlineBody(lines, method, onlineTax), 'online');
      assert.equal(placed.status, 200, `${name}: online: ${JSON.stringify(placed.body)}`);
      const sold = await till(tillBody(lines, method, tillTax, 'till'), 'till');
      assert.equal(sold.status, 200, `${name}: till: ${JSON.stringify(sold.body)}`);

      // What the server recorded: the order's tax, and which lines it was charged on.
      const order = b.store.state.onlineOrders.at(-1);
      const sale = b.store.state.posOrders.at(-1);
      assert.equal(b.store.state.onlineOrders.length, 1, `${name}: only the good online order was taken`);
      assert.equal(order.cart.taxCalculatedAmount, onlineTax, `${name}: the online order's tax`);
      assert.equal(sale.totals.tax, tillTax, `${name}: the till sale's tax`);
      assert.deepEqual(order.chargedLines.map((l) => l.taxed), lines.map((l) => applies && l.productId === 'prd-001'), `${name}: online lines taxed`);
      assert.deepEqual(sale.lines.map((l) => l.taxed), lines.map(() => applies), `${name}: till lines taxed`);
    } finally {
      await b.close();
    }
  }
});

test('a discount comes off the till\'s taxed base pro rata and leaves the storefront\'s tax whole', async (t) => {
  // 2 burgers (2,200) and a tea without its switch (430), 10 % off online by WELCOME10 (263) and
  // at the till by a percentage. Online the burgers' 2,200 stays taxed whole: 16 % is 352, and
  // 2,630 + 352 + 150 − 263 = 2,869 is paid. Taken pro rata it would lose 263 × 2,200 / 2,630 =
  // 220: 16 % of 1,980 is 316.8, cut to 316, and 2,630 + 316 + 150 − 263 = 2,833 paid; refused.
  // At the till all 2,630 is taxed: 16 % of 2,367 is 378.72, so 379.
  const b = await withRestaurant(true);
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const lines = [burgers(2), drinks(1)];
  const withVoucher = (tax, total) => {
    const body = onlineBody(lines, 'CASH', tax);
    Object.assign(body.order.cart, { discountType: 'PROMO_CODE', promoCode: { code: 'WELCOME10' }, discount: 263, cartGrandTotalAmount: total });
    body.order.settlementAmount = total;
    return body;
  };
  const rows = [
    { name: 'the tax after the voucher', tax: 316, total: 2833, status: 422 },
    { name: 'the tax before the voucher', tax: 352, total: 2869, status: 200 },
  ];
  for (const [i, row] of rows.entries()) {
    const r = await b.call('POST', 'storefront/orders', { token: customer, body: withVoucher(row.tax, row.total), headers: { 'idempotency-key': `disc-online-${i}` } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) {
      assert.deepEqual(r.body.error.details.fieldErrors, { 'order.cart.taxCalculatedAmount': 'must be 352', 'order.cart.cartGrandTotalAmount': 'must be 2869', 'order.settlementAmount': 'must be 2869' }, row.name);
    }
  }
  assert.equal(b.store.state.onlineOrders.length, 1, 'only the good online order was taken');
  assert.deepEqual([b.store.state.onlineOrders.at(-1).cart.taxCalculatedAmount, b.store.state.onlineOrders.at(-1).cart.discount], [352, 263]);

  const sale = tillBody(lines, 'CASH', 379, 'disc-till');
  sale.totals = { items: 2630, discount: 263, tax: 379, serviceCharge: 0, total: 2630 - 263 + 379, paid: 2630 - 263 + 379, change: 0 };
  sale.cartDiscountType = 'PERCENTAGE';
  const sold = await b.call('POST', 'pos/orders', { token: owner, body: sale, headers: { 'idempotency-key': 'disc-till' } });
  assert.equal(sold.status, 200, JSON.stringify(sold.body));
  assert.equal(b.store.state.posOrders.at(-1).totals.tax, 379);
});
