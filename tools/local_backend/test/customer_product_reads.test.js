'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// What the business keeps to itself of a product, on the product and on each of its sizes.
const STAFF_ONLY = ['buyingPrice', 'stock', 'lowInventoryAlert', 'batchNumber', 'shelfNumber', 'compositeProducts', 'copyOf'];

test('a customer reads one product of an active, approved business, without its costs and stock; any other is not found', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  // Beside the demo menu: a product taken off sale, a raw material of the kitchen, and products of
  // a business still waiting for approval and of one that was switched off.
  const { products, businesses } = b.store.state;
  const burger = products.find((p) => p.id === 'prd-001');
  products.find((p) => p.id === 'prd-002').status = '00';
  products.push({ ...burger, id: 'prd-raw', productType: 'RM', sellOnline: false });
  businesses.push({ ...businesses.find((x) => x.id === 'biz-demo-002'), id: 'biz-waiting', approvalStatus: '10' });
  businesses.push({ ...businesses.find((x) => x.id === 'biz-demo-002'), id: 'biz-off', status: '00' });
  products.push({ ...burger, id: 'prd-waiting', businessId: 'biz-waiting' });
  products.push({ ...burger, id: 'prd-off', businessId: 'biz-off' });
  const read = (id, token = customer) => b.call('GET', `products/${id}`, { token });

  const rows = [
    { name: 'a plain product on sale', id: 'prd-001', status: 200, productName: 'Classic Beef Burger', sellingPrice: 650 },
    { name: 'a product sold in sizes', id: 'prd-008', status: 200, sizes: true },
    { name: 'a product taken off sale', id: 'prd-002', status: 404 },
    { name: 'a raw material of the kitchen', id: 'prd-raw', status: 404 },
    { name: 'a product of a business not yet approved', id: 'prd-waiting', status: 404 },
    { name: 'a product of a business switched off', id: 'prd-off', status: 404 },
    { name: 'no such product', id: 'prd-none', status: 404 },
  ];
  for (const row of rows) {
    const r = await read(row.id);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (r.status !== 200) {
      assert.equal(r.body.error.code, 'PRODUCT_NOT_FOUND', row.name);
      continue;
    }
    const product = r.body.data;
    assert.equal(product.id, row.id, row.name);
    if (row.productName) assert.equal(product.productName, row.productName, row.name);
    if (row.sellingPrice) assert.equal(product.sellingPrice, row.sellingPrice, row.name);
    for (const key of STAFF_ONLY) assert.equal(product[key], undefined, `${row.name}: ${key} is the business's own`);
    if (row.sizes) {
      const sizes = product.variations.combinedVariants;
      assert.ok(sizes.length > 0, row.name);
      for (const size of sizes) {
        assert.ok(size.price > 0 && size.title, `${row.name}: a size keeps its price and name`);
        assert.equal(size.stock, undefined, `${row.name}: a size's stock is the business's own`);
      }
    }
  }

  // A member of the business still reads the whole record.
  const whole = await read('prd-001', owner);
  assert.equal(whole.status, 200);
  assert.equal(whole.body.data.buyingPrice, 357);
  assert.equal(whole.body.data.stock, 100);
  assert.equal((await read('prd-raw', owner)).status, 200);
  // The store's own record is not touched by what a customer was given.
  assert.equal(b.store.state.products.find((p) => p.id === 'prd-008').variations.combinedVariants[0].stock, 100);
  // Staff of another business, and the platform's team, are no customers of it.
  const other = (await b.login('other')).tokens.accessToken;
  assert.equal((await read('prd-001', other)).status, 404);
  // Nobody signed in reads nothing.
  assert.equal((await b.call('GET', 'products/prd-001')).status, 401);
});
