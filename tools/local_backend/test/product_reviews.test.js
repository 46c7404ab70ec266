'use strict';
// A product's reviews: an item review counts in the product's own rating (one voter, its star,
// the average again), the product's reviews are read by anyone without naming the business, and
// the reviews of one order only by the order's own customer.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

function delivered(id, receiverId) {
  return {
    id, serialNo: 57, businessId: BIZ, senderInfo: { id: BIZ, name: 'Demo Grill House' }, receiverInfo: { id: receiverId, name: 'Someone' },
    currentState: 'DELIVERED', cart: { productsList: [{ id: 'prd-001_opt_abc', selectedQuantity: 1, sellingPrice: 650 }, { id: 'prd-002', selectedQuantity: 2, sellingPrice: 300 }] },
  };
}

async function setUp(t) {
  const b = await startBackend();
  t.after(() => b.close());
  b.store.state.onlineOrders = [delivered('onl-a', 'usr-customer-004'), delivered('onl-b', 'usr-customer-004'), delivered('onl-other', 'usr-someone-else')];
  const customer = (await b.login('customer')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const post = (orderId, itemId, rating) =>
    b.call('POST', 'reviews', { token: customer, body: { businessId: BIZ, orderId, featureType: 'item', itemId, rating, description: `${rating} stars` } });
  const product = (id) => b.store.state.products.find((p) => p.id === id);
  return { b, customer, cashier, post, product };
}

test('an item review counts in the product\'s own rating, once per order and product', async (t) => {
  const { post, product } = await setUp(t);
  const before = product('prd-001').rating || {};
  const voters = before.totalVoters || 0;
  const rows = [
    { order: 'onl-a', item: 'prd-001_opt_abc', rating: 5, status: 200, voters: voters + 1 },
    { order: 'onl-a', item: 'prd-001', rating: 1, status: 409, voters: voters + 1 },
    { order: 'onl-b', item: 'prd-001', rating: 3, status: 200, voters: voters + 2 },
    { order: 'onl-other', item: 'prd-001', rating: 1, status: 404, voters: voters + 2 },
  ];
  for (const row of rows) {
    const r = await post(row.order, row.item, row.rating);
    assert.equal(r.status, row.status, `${row.order} ${row.item}: ${JSON.stringify(r.body)}`);
    assert.equal(product('prd-001').rating.totalVoters, row.voters, `${row.order} ${row.item}`);
  }
  const rating = product('prd-001').rating;
  assert.equal(rating.star5, (before.star5 || 0) + 1);
  assert.equal(rating.star3, (before.star3 || 0) + 1);
  assert.equal(rating.star1 || 0, before.star1 || 0, 'refused reviews leave no star');
  assert.ok(rating.average >= 1 && rating.average <= 5);
  assert.equal((product('prd-002').rating || {}).totalVoters || 0, 0, 'the other product is untouched');
});

test('a product\'s reviews are read without its business; an order\'s only by its customer', async (t) => {
  const { b, customer, cashier, post } = await setUp(t);
  assert.equal((await post('onl-a', 'prd-001', 4)).status, 200);
  assert.equal((await post('onl-a', 'prd-002', 2)).status, 200);
  const rows = [
    { name: 'a product, signed out', query: 'productId=prd-001', token: undefined, status: 200, count: 1 },
    { name: 'a product with an option line id', query: 'productId=prd-001_opt_x', token: cashier, status: 200, count: 1 },
    { name: 'the order, by its customer', query: 'orderId=onl-a&view=summary', token: customer, status: 200, count: 2 },
    { name: 'the order, by someone else', query: 'orderId=onl-a', token: cashier, status: 404 },
    { name: 'the order, signed out', query: 'orderId=onl-a', token: undefined, status: 401 },
    { name: 'another customer\'s order', query: 'orderId=onl-other', token: customer, status: 404 },
    { name: 'nothing named', query: 'limit=10', token: customer, status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `reviews?${row.query}`, { token: row.token });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.count !== undefined) assert.equal(r.body.data.Reviews.length, row.count, row.name);
  }
});
