'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

function burger(extra = {}) {
  return {
    businessId: BIZ,
    productName: 'Journey Burger',
    productType: 'G',
    status: '01',
    approvalStatus: '01',
    sellingPrice: -1,
    variations: {
      combinedVariants: [
        { id: 'v1', combinedTitle: 'Journey Burger (Small)', displayName: 'Small', price: 500, optionGroups: [] },
        {
          id: 'v2', combinedTitle: 'Journey Burger (Large)', displayName: 'Large', price: 700,
          optionGroups: [{ id: 'g1', title: 'Extras', selectionType: 'multiple', minSelection: 0, maxSelection: 2,
            options: [{ id: 'o1', name: 'Cheese', price: 80 }, { id: 'o1', name: 'Cheese again', price: 80 }] }],
        },
      ],
    },
    ...extra,
  };
}

test('an owner creates a product that the next catalogue sync brings, with its ids owned by the server', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const before = await b.call('GET', `pos/catalog?businessId=${BIZ}`, { token: owner });
  const since = before.body.data.syncedAt;

  const created = await b.call('POST', 'products', { token: owner, body: burger({ id: 'mine', createdDate: '2001-01-01T00:00:00Z' }) });
  assert.equal(created.status, 200);
  const product = created.body.data;
  assert.match(product.id, /^prod-/);
  assert.notEqual(product.createdDate, '2001-01-01T00:00:00Z');
  const options = product.variations.combinedVariants[1].optionGroups[0].options;
  assert.notEqual(options[0].id, options[1].id, 'a repeated option id is replaced');

  b.clock.now += 1000;
  const delta = await b.call('GET', `pos/catalog?businessId=${BIZ}&since=${encodeURIComponent(since)}`, { token: owner });
  assert.deepEqual(delta.body.data.items.map((p) => p.id), [product.id]);

  const updated = await b.call('PUT', `products/${product.id}`, {
    token: owner,
    body: { ...burger(), productName: 'Journey Burger XL', approvalStatus: '10', businessId: BIZ },
  });
  assert.equal(updated.status, 200);
  assert.equal(updated.body.data.productName, 'Journey Burger XL');
  assert.equal(updated.body.data.approvalStatus, '01', 'the client cannot change the approval');
  assert.equal(updated.body.data.createdDate, product.createdDate);
});

test('writes are refused without the right, in another business, or with fractions for prices', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const made = await b.call('POST', 'products', { token: tokens.owner, body: burger() });
  const id = made.body.data.id;
  const rows = [
    { name: 'cashier creates', who: 'cashier', method: 'POST', route: 'products', body: burger(), status: 403 },
    { name: 'stranger creates here', who: 'other', method: 'POST', route: 'products', body: burger(), status: 403 },
    { name: 'stranger updates', who: 'other', method: 'PUT', route: `products/${id}`, body: burger(), status: 403 },
    { name: 'moved to another business', who: 'owner', method: 'PUT', route: `products/${id}`, body: burger({ businessId: 'biz-other-002' }), status: 403 },
    { name: 'no business', who: 'owner', method: 'POST', route: 'products', body: burger({ businessId: '' }), status: 400 },
    { name: 'fraction price', who: 'owner', method: 'POST', route: 'products', body: burger({ sellingPrice: 12.5 }), status: 422 },
    { name: 'text option price', who: 'owner', method: 'POST', route: 'products',
      body: burger({ optionGroups: [{ title: 'x', options: [{ name: 'y', price: '5' }] }] }), status: 422 },
    { name: 'minimum above maximum', who: 'owner', method: 'POST', route: 'products',
      body: burger({ optionGroups: [{ title: 'x', minSelection: 3, maxSelection: 1, options: [{ name: 'y', price: 5 }] }] }), status: 422 },
    { name: 'no name', who: 'owner', method: 'POST', route: 'products', body: burger({ productName: ' ' }), status: 422 },
    { name: 'unknown product', who: 'owner', method: 'PUT', route: 'products/nope', body: burger(), status: 404 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.route, { token: tokens[row.who], body: row.body });
    assert.equal(r.status, row.status, row.name);
  }
  assert.equal((await b.call('POST', 'products', { body: burger() })).status, 401);
});

test('the platform administrator reads and updates any business product; the rest of the platform team may not', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'sysadmin']) tokens[who] = (await b.login(who)).tokens.accessToken;
  // A support member of the platform team, who reads the console but changes no business's menu.
  assert.equal((await b.call('POST', 'platform-team/roles/seed-defaults', { token: tokens.sysadmin })).status, 200);
  const member = { name: 'Sara Support', userId: 'sara.support', role: 'SA_SUPPORT', email: 'sara@demo.invalid', pinCode: '581604' };
  assert.equal((await b.call('POST', 'platform-team/members', { token: tokens.sysadmin, body: member })).status, 200);
  tokens.support = (await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'sara.support', pinCode: '581604' } }))
    .body.data.tokens.accessToken;
  const id = (await b.call('POST', 'products', { token: tokens.owner, body: burger() })).body.data.id;
  const rows = [
    { name: 'administrator reads', who: 'sysadmin', method: 'GET', route: `products/${id}`, status: 200 },
    { name: 'support reads', who: 'support', method: 'GET', route: `products/${id}`, status: 404 },
    { name: 'support updates', who: 'support', method: 'PUT', route: `products/${id}`, body: burger({ productName: 'Support Burger' }), status: 403 },
    { name: 'administrator moves it to another business', who: 'sysadmin', method: 'PUT', route: `products/${id}`,
      body: burger({ businessId: 'biz-other-002' }), status: 403 },
    { name: 'administrator sends a fraction price', who: 'sysadmin', method: 'PUT', route: `products/${id}`,
      body: burger({ sellingPrice: 9.5 }), status: 422 },
    { name: 'administrator creates in a business', who: 'sysadmin', method: 'POST', route: 'products', body: burger(), status: 403 },
    { name: 'administrator updates', who: 'sysadmin', method: 'PUT', route: `products/${id}`,
      body: burger({ productName: 'Reviewed Burger', approvalStatus: '01', businessId: BIZ }), status: 200 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.route, { token: tokens[row.who], body: row.body });
    assert.equal(r.status, row.status, row.name);
  }
  const held = (await b.call('GET', `products/${id}`, { token: tokens.owner })).body.data;
  assert.equal(held.productName, 'Reviewed Burger', 'only the administrator\'s update landed');
  assert.equal(held.businessId, BIZ);
});

// After a save the product form asks the business to hold the product's category and
// sub-category. That is a change of the business: its editors may make it; the platform
// administrator, who may change the product, may not, and the business stays as it was.
test('the category link after a product save changes the business only for its editors', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'sysadmin']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const link = {
    businessSubCategories: [{ id: 'sub-demo-001-burgers', key: 'sub-demo-001-burgers', name: 'Burgers', categoryId: 'cat-burgers', orderIndex: 1 }],
    categoryIds: ['cat-burgers', 'cat-pizza', 'cat-karahi', 'cat-drinks', 'cat-desserts'],
  };
  const held = async () => (await b.call('GET', `businesses/${BIZ}`, { token: tokens.owner })).body.data;
  const before = await held();
  const rows = [
    { name: 'administrator links the category', who: 'sysadmin', status: 403, lands: false },
    { name: 'administrator without a token', who: null, status: 401, lands: false },
    { name: 'owner links the category', who: 'owner', status: 200, lands: true },
  ];
  for (const row of rows) {
    const r = await b.call('PATCH', `businesses/${BIZ}`, { token: row.who ? tokens[row.who] : undefined, body: link });
    assert.equal(r.status, row.status, row.name);
    const now = await held();
    assert.deepEqual(now.businessSubCategories || [], row.lands ? link.businessSubCategories : before.businessSubCategories || [], row.name);
  }
});

// The product form sends the record's stock (0 for a new product, the loaded level for a stored
// one). Stock is moved by stock-ins and sales only: a new product sells at once, and a stored
// product edited after a sale keeps the level the sale left.
test('a product write never sets stock: a new product sells at once and a stored one keeps its level', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const made = (await b.call('POST', 'products', {
    token: owner,
    body: burger({ stock: 0, variations: { combinedVariants: burger().variations.combinedVariants.map((v) => ({ ...v, stock: 0 })) } }),
  })).body.data;
  assert.equal(made.stock, undefined, 'a new product has no stock level');
  assert.deepEqual(made.variations.combinedVariants.map((v) => v.stock), [undefined, undefined]);
  const sells = await b.call('POST', 'pos/cart/validate', {
    token: cashier,
    body: { businessId: BIZ, lines: [{ productId: made.id, variantKey: 'v1', qty: 2, expectedPrice: 500, meta: {} }] },
  });
  assert.equal(sells.status, 200, JSON.stringify(sells.body));
  assert.deepEqual(sells.body.data.unavailable, []);

  // Margherita holds 100 of the product and of each size; the form loaded 7 before a sale.
  const stored = (await b.call('GET', 'products/prd-008', { token: owner })).body.data;
  const rows = [
    { name: 'a stale product level', body: { ...stored, stock: 7 } },
    { name: 'stale size levels', body: { ...stored, variations: { ...stored.variations, combinedVariants: stored.variations.combinedVariants.map((v) => ({ ...v, stock: 7 })) } } },
    { name: 'no levels at all', body: (() => { const c = structuredClone(stored); delete c.stock; c.variations.combinedVariants.forEach((v) => delete v.stock); return c; })() },
  ];
  for (const row of rows) {
    const r = await b.call('PUT', 'products/prd-008', { token: owner, body: { ...row.body, productName: 'Margherita' } });
    assert.equal(r.status, 200, row.name);
    assert.equal(r.body.data.stock, stored.stock, row.name);
    assert.deepEqual(r.body.data.variations.combinedVariants.map((v) => v.stock), stored.variations.combinedVariants.map((v) => v.stock), row.name);
  }
  // A size added to a stored product starts without a level, beside the others' kept levels.
  const grown = structuredClone(stored);
  grown.variations.combinedVariants.push({ id: 'xl-new', combinedTitle: 'Margherita (XL)', displayName: 'XL', price: 2500, stock: 0, optionGroups: [] });
  const r = await b.call('PUT', 'products/prd-008', { token: owner, body: grown });
  assert.equal(r.status, 200);
  assert.deepEqual(r.body.data.variations.combinedVariants.map((v) => v.stock), [...stored.variations.combinedVariants.map((v) => v.stock), undefined]);
});

// A new product's option groups, on the product or on each of its sizes, are the ones the till
// sells it with; an option of another size or product is still not taken.
test('a new product sells with its own option groups, on the product or on the size sold', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const sauce = (name) => ({ id: '', title: 'Sauce', isRequired: true, selectionType: 'single', minSelection: 1, maxSelection: 1,
    options: [{ id: '', name, price: 50 }] });
  const wrap = (await b.call('POST', 'products', { token: owner,
    body: { businessId: BIZ, productName: 'Wrap', productType: 'G', status: '01', sellingPrice: 400, optionGroups: [sauce('Garlic')] } })).body.data;
  const bowl = (await b.call('POST', 'products', { token: owner, body: { businessId: BIZ, productName: 'Bowl', productType: 'G', status: '01', sellingPrice: -1,
    variations: { combinedVariants: [
      { id: 'bowl-s', combinedTitle: 'Bowl (Small)', displayName: 'Small', price: 300, optionGroups: [sauce('Mint')] },
      { id: 'bowl-l', combinedTitle: 'Bowl (Large)', displayName: 'Large', price: 450, optionGroups: [sauce('Chilli')] },
    ] } } })).body.data;
  const pick = (group) => ({ groupId: group.id, optionId: group.options[0].id, qty: 1 });
  const [small, large] = bowl.variations.combinedVariants;
  const rows = [
    { name: 'product group', line: { productId: wrap.id, variantKey: '', expectedPrice: 400, chosen: [pick(wrap.optionGroups[0])] }, refused: [] },
    { name: 'the small size\'s group', line: { productId: bowl.id, variantKey: 'bowl-s', expectedPrice: 300, chosen: [pick(small.optionGroups[0])] }, refused: [] },
    { name: 'the large size\'s group', line: { productId: bowl.id, variantKey: 'bowl-l', expectedPrice: 450, chosen: [pick(large.optionGroups[0])] }, refused: [] },
    { name: 'the large size\'s option on the small', line: { productId: bowl.id, variantKey: 'bowl-s', expectedPrice: 300, chosen: [pick(large.optionGroups[0])] },
      refused: ['OPTION_NOT_FOUND'] },
    { name: 'the wrap\'s option on the bowl', line: { productId: bowl.id, variantKey: 'bowl-s', expectedPrice: 300, chosen: [pick(wrap.optionGroups[0])] },
      refused: ['OPTION_NOT_FOUND'] },
  ];
  for (const row of rows) {
    const { chosen, ...rest } = row.line;
    const r = await b.call('POST', 'pos/cart/validate', { token: cashier, body: { businessId: BIZ, lines: [{ ...rest, qty: 1, meta: { chosenOptions: chosen } }] } });
    assert.equal(r.status, 200, row.name);
    assert.deepEqual(r.body.data.unavailable.map((u) => u.reason), row.refused, `${row.name}: ${JSON.stringify(r.body.data)}`);
  }
});
