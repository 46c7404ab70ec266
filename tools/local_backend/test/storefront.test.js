'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
// 1 km north of the restaurant (within the 3 km area) and 40 km away.
const NEAR = { latitude: '33.7296', longitude: '73.0553' };
const FAR = { latitude: '34.0800', longitude: '73.0553' };

// An order as the storefront's checkout sends it: two burgers with a meal (650 + 350) and one
// Chicken Tikka on a roll (1550 + 120), delivered 1 km away (area "003", 150). Both products are
// taxed with their options, at 16 % in cash: 3,670 × 16 % = 587.2, cut to 587; in all
// 3,670 + 587 + 150 = 4,407.
function order(edit = () => {}) {
  const o = {
    deliveryType: 'HOME_DELIVERY',
    paymentMethod: 'CASH',
    senderInfo: { id: 'someone-else' },
    receiverInfo: { id: 'usr-owner-001', name: 'Not me' },
    shippingAddress: { id: 'a1', fullName: 'Demo Customer', contactNo: '+923001110004', address: 'House 12', ...NEAR },
    cart: {
      productsList: [
        { id: 'prd-001_opt_abc', selectedQuantity: 2, sellingPrice: 650,
          selectedOptionGroups: [{ id: 'og-001-meal', options: [{ id: 'meal-fries', isSelected: true, price: 350 }] }] },
        { id: 'prd-018_opt_def', selectedQuantity: 1, sellingPrice: 1550,
          selectedOptionGroups: [{ id: 'og-018-serving', options: [{ id: 'serve-roll', isSelected: true, price: 120 }] }] },
      ],
      dealsList: [],
      productsTotalAmount: 3670,
      taxCalculatedAmount: 587,
      deliveryCharges: 150,
      discount: 0,
      cartGrandTotalAmount: 4407,
    },
    settlementAmount: 4407,
  };
  edit(o);
  return { businessId: BIZ, order: o };
}

async function customer() {
  const b = await startBackend({ openDays: [BIZ] });
  const r = await b.call('POST', 'users/auth/login-with-password', { body: { loginId: 'customer', password: 'customer-demo-pass' } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const token = r.body.data.tokens.accessToken;
  const place = (body, key = 'k-1') => b.call('POST', 'storefront/orders', { token, body, headers: key ? { 'idempotency-key': key } : {} });
  return { b, token, place };
}

test('an online order is placed once per key, priced by the server, for the caller and the named restaurant', async (t) => {
  const { b, token, place } = await customer();
  t.after(() => b.close());
  const first = await place(order());
  assert.equal(first.status, 200, JSON.stringify(first.body));
  const placed = first.body.data;
  assert.equal(placed.receiverInfo.id, 'usr-customer-004', 'the customer is the caller');
  assert.equal(placed.senderInfo.id, BIZ);
  assert.equal(placed.id, `usr-customer-004_${BIZ}_${placed.serialNo}`);
  assert.equal(placed.currentState, 'PENDING');
  assert.equal(placed.cart.cartGrandTotalAmount, 4407);

  const again = await place(order());
  assert.equal(again.status, 200);
  assert.equal(again.body.data.id, placed.id);
  assert.equal(b.store.state.onlineOrders.length, 1, 'a resend under the same key places nothing new');

  const mine = await b.call('GET', 'storefront/orders', { token });
  assert.deepEqual(mine.body.data.map((o) => o.id), [placed.id]);

  // The owner's board lists it.
  const owner = (await b.login('owner')).tokens.accessToken;
  const board = await b.call('GET', `workflow/orders?businessId=${BIZ}`, { token: owner });
  assert.deepEqual(board.body.data.Orders.map((o) => o.id), [placed.id]);
});

test('orders the server cannot take are refused and leave nothing behind', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  const rows = [
    { name: 'no key', body: order(), key: null, status: 400, code: 'IDEMPOTENCY_KEY_REQUIRED' },
    { name: 'a total the lines do not give', body: order((o) => { o.cart.productsTotalAmount = 3000; }), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'a settlement below the total', body: order((o) => { o.settlementAmount = 3000; }), status: 422, code: 'VALIDATION_ERROR' },
    { name: 'a required group left empty', body: order((o) => { o.cart.productsList[1].selectedOptionGroups = []; }), status: 409, code: 'CART_NOT_VALID' },
    { name: 'an unavailable option', body: order((o) => { o.cart.productsList[1].selectedOptionGroups[0].options = [{ id: 'serve-platter', isSelected: true }]; }), status: 409, code: 'CART_NOT_VALID' },
    { name: 'an option of another product', body: order((o) => { o.cart.productsList[0].selectedOptionGroups[0].id = 'og-018-sides'; }), status: 409, code: 'CART_NOT_VALID' },
    { name: 'an address outside every area', body: order((o) => Object.assign(o.shippingAddress, FAR)), status: 422, code: 'OUTSIDE_DELIVERY_AREA' },
    { name: 'deal lines', body: order((o) => { o.cart.dealsList = [{ id: 'd1' }]; }), status: 422, code: 'DEALS_NOT_SUPPORTED' },
    { name: 'a restaurant that does not sell online', body: { ...order(), businessId: 'biz-nope' }, status: 404, code: 'BUSINESS_NOT_FOUND' },
  ];
  let n = 0;
  for (const row of rows) {
    const r = await place(row.body, row.key === null ? null : `refused-${n++}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.equal((b.store.state.onlineOrders || []).length, 0);
  const anonymous = await b.call('POST', 'storefront/orders', { body: order(), headers: { 'idempotency-key': 'anon' } });
  assert.equal(anonymous.status, 401);
});

test('the tax is taken on the taxed lines with their options, before any voucher, and no other', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  // Both lines taxed with their options: 2 × (650 + 350) + (1550 + 120) = 3,670.
  // In cash 16 % is 587.2, cut to 587; by card 5 % is 183.5, cut to 183.
  // The selling prices alone (2 × 650 + 1550 = 2,850) would give 456 in cash.
  // WELCOME10 takes 10 % of 3,670 = 367 off; SAVE200 takes 200 off. Neither lowers the tax: taxed
  // after them it would be 16 % of 3,303 = 528.48 → 528 in cash, or 5 % of 3,470 = 173.5 → 173 by
  // card. The total is 3,670 + tax + 150 − discount.
  const withTax = ({ method = 'CASH', voucher = null, tax, total }) => order((o) => {
    o.paymentMethod = method;
    if (voucher) Object.assign(o.cart, { discountType: 'PROMO_CODE', promoCode: { code: voucher.code }, discount: voucher.discount });
    o.cart.taxCalculatedAmount = tax;
    o.cart.cartGrandTotalAmount = total;
    o.settlementAmount = total;
  });
  const WELCOME10 = { code: 'WELCOME10', discount: 367 };
  const SAVE200 = { code: 'SAVE200', discount: 200 };
  const rows = [
    { name: 'cash, with the options', tax: 587, total: 4407, status: 200 },
    { name: 'cash, on the selling prices alone', tax: 456, total: 4276, status: 422, must: [587, 4407] },
    { name: 'cash, some other tax', tax: 500, total: 4320, status: 422, must: [587, 4407] },
    { name: 'cash, rounded up instead of cut', tax: 588, total: 4408, status: 422, must: [587, 4407] },
    { name: 'card, with the options', method: 'CREDIT_CARD', tax: 183, total: 4003, status: 200 },
    { name: 'card, the half rounded up', method: 'CREDIT_CARD', tax: 184, total: 4004, status: 422, must: [183, 4003] },
    { name: 'card at the cash rate', method: 'CREDIT_CARD', tax: 587, total: 4407, status: 422, must: [183, 4003] },
    // 3,670 + 587 + 150 − 367 = 4,040; with the tax after the voucher 3,670 + 528 + 150 − 367 = 3,981.
    { name: 'WELCOME10, the tax before the voucher', voucher: WELCOME10, tax: 587, total: 4040, status: 200 },
    { name: 'WELCOME10, the tax after the voucher', voucher: WELCOME10, tax: 528, total: 3981, status: 422, must: [587, 4040] },
    // 3,670 + 183 + 150 − 200 = 3,803; with the tax after the voucher 3,670 + 173 + 150 − 200 = 3,793.
    { name: 'SAVE200 by card, the tax before the voucher', method: 'CREDIT_CARD', voucher: SAVE200, tax: 183, total: 3803, status: 200 },
    { name: 'SAVE200 by card, the tax after the voucher', method: 'CREDIT_CARD', voucher: SAVE200, tax: 173, total: 3793, status: 422, must: [183, 3803] },
  ];
  let n = 0;
  for (const row of rows) {
    const r = await place(withTax(row), `tax-${n++}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) {
      const [tax, total] = row.must;
      assert.deepEqual(r.body.error.details.fieldErrors, {
        'order.cart.taxCalculatedAmount': `must be ${tax}`, 'order.cart.cartGrandTotalAmount': `must be ${total}`, 'order.settlementAmount': `must be ${total}`,
      }, row.name);
      continue;
    }
    const placed = r.body.data;
    assert.deepEqual([placed.cart.taxCalculatedAmount, placed.cart.discount, placed.cart.cartGrandTotalAmount, placed.settlementAmount],
      [row.tax, row.voucher ? row.voucher.discount : 0, row.total, row.total], row.name);
    // A later change of payment method is taxed on what was taxed here, the voucher left out.
    assert.deepEqual(placed.taxBasis, { taxable: 3670, cashRate: 16, cardRate: 5 }, row.name);
  }
  assert.equal(b.store.state.onlineOrders.length, 4, 'only the four good orders were taken');
});

test('the restaurant\'s minimum is held against the grand total, delivery and tax included', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  // The order's products come to 3,670 and its grand total to 4,407.
  const rows = [
    { name: 'above the products, not above the total', minimum: 4000, status: 200 },
    { name: 'the total exactly', minimum: 4407, status: 200 },
    { name: 'one rupee above the total', minimum: 4408, status: 422 },
  ];
  let n = 0;
  for (const row of rows) {
    b.store.businessById(BIZ).minOrderAmount = row.minimum;
    const r = await place(order(), `minimum-${n++}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) {
      assert.equal(r.body.error.code, 'BELOW_MINIMUM', row.name);
      assert.equal(r.body.error.message, 'Minimum order amount is 4408', row.name);
    }
  }
  assert.equal(b.store.state.onlineOrders.length, 2, 'the order below the minimum was not taken');
});

test('favourites are the caller\'s own', async (t) => {
  const { b, token } = await customer();
  t.after(() => b.close());
  const add = await b.call('POST', 'favourite-businesses/usr-customer-004/items', { token, body: { id: BIZ, name: 'x' } });
  assert.equal(add.status, 200, JSON.stringify(add.body));
  const list = await b.call('GET', 'favourite-businesses/usr-customer-004', { token });
  assert.deepEqual(list.body.data.businesses, [{ id: BIZ, name: 'Demo Grill House' }]);
  const others = await b.call('GET', 'favourite-businesses/usr-owner-001', { token });
  assert.equal(others.status, 403);
  const removed = await b.call('DELETE', `favourite-businesses/usr-customer-004/items/${BIZ}`, { token });
  assert.equal(removed.status, 200);
  assert.deepEqual((await b.call('GET', 'favourite-businesses/usr-customer-004', { token })).body.data.businesses, []);
});

test('restaurants of a city and a menu are served to anyone; the menu pages by at most 100', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const list = await b.call('GET', 'businesses/by-city?cityName=islamabad');
  assert.equal(list.status, 200, JSON.stringify(list.body));
  assert.deepEqual(list.body.data.map((r) => r.id), [BIZ]);
  assert.equal(list.body.data[0].areaInfoList.length, 2);
  const first = await b.call('GET', `storefront/businesses/${BIZ}/menu?page=1&limit=500`);
  assert.equal(first.body.data.Products.length, 100);
  assert.equal(first.body.data.ProductsMeta.hasMore, true);
  const last = await b.call('GET', `storefront/businesses/${BIZ}/menu?page=${first.body.data.ProductsMeta.totalPages}&limit=100`);
  assert.equal(last.body.data.ProductsMeta.hasMore, false);
  const reviews = await b.call('GET', `reviews?businessId=${BIZ}&featureType=business&page=1&limit=10`);
  assert.deepEqual(reviews.body.data.Reviews.map((r) => r.id), ['rev-003', 'rev-002', 'rev-001'], 'newest first');
});

test('a guest order from a table link is taken once per key, anonymously, at the menu\'s prices', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const boot = await b.call('GET', 'public/table-qr/demo-table-t1/bootstrap');
  assert.equal(boot.status, 200, JSON.stringify(boot.body));
  assert.equal(boot.body.data.context.table.tableName, 'T1');
  const lines = [{ productId: 'prd-021', qty: 2, sellingPrice: 180, lineTotal: 360, name: 'Mint Margarita' }];
  const send = (key, body = { lines }) => b.call('POST', 'public/table-qr/demo-table-t1/orders', { body, headers: { 'idempotency-key': key } });
  const first = await send('cart-1');
  assert.equal(first.status, 200, JSON.stringify(first.body));
  const again = await send('cart-1');
  assert.equal(again.body.data.orderId, first.body.data.orderId);
  assert.equal(b.store.state.onlineOrders.length, 1);
  const cheaper = await send('cart-2', { lines: [{ ...lines[0], sellingPrice: 1, lineTotal: 2 }] });
  assert.equal(cheaper.status, 409);
  assert.equal((await b.call('GET', 'public/table-qr/nope/bootstrap')).status, 404);
});

test('a size\'s own option groups are sold with it and a required one must be chosen', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  // A bowl whose sizes each carry a required sauce; the product itself has no groups.
  const sauce = (id, option, price) => ({ id, title: 'Sauce', isRequired: true, selectionType: 'single', minSelection: 1, maxSelection: 1,
    options: [{ id: option, name: option, price, isAvailable: true }] });
  b.store.state.products.push({
    id: 'prd-bowl', businessId: BIZ, productName: 'Bowl', productType: 'G', status: '01', sellOnline: true, sellingPrice: -1,
    variations: { combinedVariants: [
      { id: 'small', combinedTitle: 'Bowl (Small)', displayName: 'Small', price: 300, optionGroups: [sauce('og-bowl-s', 'mint', 40)] },
      { id: 'large', combinedTitle: 'Bowl (Large)', displayName: 'Large', price: 450, optionGroups: [sauce('og-bowl-l', 'chilli', 60)] },
    ] },
  });
  const bowl = (variant, groups, price) => order((o) => {
    o.cart.productsList = [{ id: `prd-bowl_${variant}`, selectedQuantity: 1, sellingPrice: price, selectedOptionGroups: groups }];
    o.cart.productsTotalAmount = price + (groups.length ? (variant === 'small' ? 40 : 60) : 0);
    o.cart.taxCalculatedAmount = 0; // the bowl carries no tax
    o.cart.cartGrandTotalAmount = o.cart.productsTotalAmount + 150;
    o.settlementAmount = o.cart.cartGrandTotalAmount;
  });
  const rows = [
    { name: 'the small with its sauce', body: bowl('small', [{ id: 'og-bowl-s', options: [{ id: 'mint', isSelected: true }] }], 300), status: 200, total: 490 },
    { name: 'the large with its sauce', body: bowl('large', [{ id: 'og-bowl-l', options: [{ id: 'chilli', isSelected: true }] }], 450), status: 200, total: 660 },
    { name: 'the small without its sauce', body: bowl('small', [], 300), status: 409, problem: 'REQUIRED_OPTION_MISSING' },
    { name: 'the large\'s sauce on the small', body: bowl('small', [{ id: 'og-bowl-l', options: [{ id: 'chilli', isSelected: true }] }], 300), status: 409, problem: 'OPTION_NOT_FOUND' },
  ];
  let n = 0;
  for (const row of rows) {
    const r = await place(row.body, `bowl-${n++}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200) assert.equal(r.body.data.cart.cartGrandTotalAmount, row.total, row.name);
    else assert.deepEqual(r.body.error.details.refused.map((x) => x.problem), [row.problem], row.name);
  }
});

test('a size written inside its product\'s line is priced, counted and charged as that size', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  const margherita = b.store.state.products.find((p) => p.id === 'prd-008');
  const medium = margherita.variations.combinedVariants.find((v) => v.id === 'prd-008-M');
  const small = margherita.variations.combinedVariants.find((v) => v.id === 'prd-008-S');
  const crustOf = (id) => [{ id: 'og-008-crust', options: [{ id, isSelected: true, quantity: 1 }] }];
  const stuffed = margherita.optionGroups[0].options.find((o) => o.id === 'crust-stuffed');
  // The product's own price and quantity ride along; the size carries what was ordered.
  const sized = (variant, qty, groups = []) => ({ id: 'prd-008', productName: 'Margherita', sellingPrice: margherita.sellingPrice, selectedQuantity: 0,
    selectedOptionGroups: groups, variations: { combinedVariants: [{ id: variant.id, combinedTitle: variant.combinedTitle, price: variant.price, selectedQuantity: qty }] } });
  // The pizza is taxed, at 16 % in cash, on its sizes' prices with their crusts, the fraction cut
  // off. Two stuffed mediums and a thin small: 2 × (1,400 + 250) + 900 = 4,200, taxed 672
  // (the sizes' prices alone, 2 × 1,400 + 900 = 3,700, would give 592).
  const withLines = (lines, products, tax = Math.floor((products * 16) / 100)) => order((o) => {
    o.cart.productsList = lines;
    o.cart.productsTotalAmount = products;
    o.cart.taxCalculatedAmount = tax;
    o.cart.cartGrandTotalAmount = products + o.cart.taxCalculatedAmount + 150;
    o.settlementAmount = o.cart.cartGrandTotalAmount;
  });
  const thin = crustOf('crust-thin');
  const two = (medium.price + stuffed.price) * 2;
  const rows = [
    { name: 'two sizes of one product', lines: [sized(medium, 2, crustOf('crust-stuffed')), sized(small, 1, thin)], products: two + small.price, tax: 672, status: 200 },
    { name: 'priced at the product\'s price', lines: [sized(medium, 1, thin)], products: margherita.sellingPrice, status: 422 },
    { name: 'a size the product does not have', lines: [sized({ id: 'prd-008-XL', combinedTitle: 'XL', price: 1 }, 1, thin)], products: 1, status: 409 },
    { name: 'no quantity on the size', lines: [sized(medium, 0, thin)], products: 0, status: 422 },
    { name: 'two sizes in one line', lines: [{ ...sized(medium, 1, thin), variations: { combinedVariants: [{ id: medium.id, selectedQuantity: 1 }, { id: small.id, selectedQuantity: 1 }] } }], products: medium.price + small.price, status: 422 },
  ];
  let n = 0;
  for (const row of rows) {
    const r = await place(withLines(row.lines, row.products, row.tax), `sized-${n++}`);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) continue;
    const placed = r.body.data;
    assert.equal(placed.cart.productsTotalAmount, row.products, row.name);
    assert.equal(placed.cart.taxCalculatedAmount, row.tax, row.name);
    assert.equal(placed.cart.totalItemInCart, 3, row.name);
    // Each size is charged apart, the stuffed medium under its option too, so a refund finds it.
    assert.deepEqual(placed.chargedLines.map((l) => [l.lineId, l.variantKey, l.qty, l.lineTotal]), [
      ['prd-008_prd-008-M_opt_og-008-crust:crust-stuffed:1', 'prd-008-M', 2, two],
      ['prd-008_prd-008-S_opt_og-008-crust:crust-thin:1', 'prd-008-S', 1, small.price],
    ], row.name);
  }
  assert.equal(b.store.state.onlineOrders.length, 1, 'only the good order was taken');
});

test('a size short of stock is refused by its product and its size; a product without sizes by its product alone', async (t) => {
  const { b, place } = await customer();
  t.after(() => b.close());
  const margherita = b.store.state.products.find((p) => p.id === 'prd-008');
  const medium = margherita.variations.combinedVariants.find((v) => v.id === 'prd-008-M');
  const small = margherita.variations.combinedVariants.find((v) => v.id === 'prd-008-S');
  const thin = [{ id: 'og-008-crust', options: [{ id: 'crust-thin', isSelected: true, quantity: 1 }] }];
  // Both forms a size is written in: inside its product's line, and as the cart's "<product>_<size>" line.
  const inside = (variant, qty) => ({ id: 'prd-008', productName: 'Margherita', sellingPrice: margherita.sellingPrice, selectedQuantity: 0,
    selectedOptionGroups: thin, variations: { combinedVariants: [{ id: variant.id, combinedTitle: variant.combinedTitle, price: variant.price, selectedQuantity: qty }] } });
  const asCartLine = (variant, qty) => ({ id: `prd-008_${variant.id}_opt_x`, selectedQuantity: qty, sellingPrice: variant.price, selectedOptionGroups: thin });
  const burgers = (qty) => ({ id: 'prd-001_opt_abc', selectedQuantity: qty, sellingPrice: 650,
    selectedOptionGroups: [{ id: 'og-001-meal', options: [{ id: 'meal-fries', isSelected: true, price: 350 }] }] });
  const withLines = (lines, products) => order((o) => {
    o.cart.productsList = lines;
    o.cart.productsTotalAmount = products;
    o.cart.cartGrandTotalAmount = products + 150;
    o.settlementAmount = products + 150;
  });
  const burger = b.store.state.products.find((p) => p.id === 'prd-001');
  const rows = [
    { name: 'the medium inside its line', lines: [inside(medium, 2), inside(small, 1)], products: 2 * medium.price + small.price,
      refused: [{ problem: 'INSUFFICIENT_STOCK', productId: 'prd-008', variantId: 'prd-008-M', requested: 2, available: 1 }] },
    { name: 'the medium as a cart line', lines: [asCartLine(medium, 2), asCartLine(small, 1)], products: 2 * medium.price + small.price,
      refused: [{ problem: 'INSUFFICIENT_STOCK', productId: 'prd-008', variantId: 'prd-008-M', requested: 2, available: 1 }] },
    { name: 'a burger, which has no sizes', lines: [burgers(4), inside(small, 1)], products: 4 * 1000 + small.price,
      refused: [{ problem: 'INSUFFICIENT_STOCK', productId: 'prd-001', requested: 4, available: 3 }] },
  ];
  medium.stock = 1;
  small.stock = 5;
  burger.stock = 3;
  let n = 0;
  for (const row of rows) {
    const r = await place(withLines(row.lines, row.products), `short-${n++}`);
    assert.equal(r.status, 409, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, 'CART_NOT_VALID', row.name);
    assert.deepEqual(r.body.error.details.refused, row.refused, row.name);
  }
  assert.equal((b.store.state.onlineOrders || []).length, 0, 'nothing was taken');
  assert.deepEqual([medium.stock, small.stock, burger.stock], [1, 5, 3], 'no stock moved');
});
