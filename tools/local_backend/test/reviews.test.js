'use strict';
// Reviews of a delivered order: only by the customer who received it, of the business that served
// it (or of a product in it), once, with a whole-number rating from 1 to 5.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

function onlineOrder(id, receiverId, currentState) {
  return {
    id, serialNo: 42, businessId: BIZ, senderInfo: { id: BIZ, name: 'Demo Grill House' }, receiverInfo: { id: receiverId, name: 'Someone' },
    currentState, cart: { productsList: [{ id: 'prd-001_opt_abc', selectedQuantity: 1, sellingPrice: 650 }] },
  };
}

async function setUp() {
  const b = await startBackend();
  b.store.state.onlineOrders = [
    onlineOrder('onl-delivered', 'usr-customer-004', 'DELIVERED'),
    onlineOrder('onl-pending', 'usr-customer-004', 'PENDING'),
    onlineOrder('onl-theirs', 'usr-someone-else', 'DELIVERED'),
  ];
  const login = await b.call('POST', 'users/auth/login-with-password', { body: { loginId: 'customer', password: 'customer-demo-pass' } });
  assert.equal(login.status, 200, JSON.stringify(login.body));
  return { b, token: login.body.data.tokens.accessToken };
}

const review = (edit = {}) => ({ businessId: BIZ, orderId: 'onl-delivered', featureType: 'business', rating: 4, description: 'Hot and quick.', ...edit });

test('a review is taken only from the order\'s own customer, of a delivered order of that business, rated 1 to 5', async (t) => {
  const { b, token } = await setUp();
  t.after(() => b.close());
  const rows = [
    { name: 'signed out', body: review(), token: null, status: 401 },
    { name: 'rating 0', body: review({ rating: 0 }), status: 422 },
    { name: 'rating 6', body: review({ rating: 6 }), status: 422 },
    { name: 'rating 4.5', body: review({ rating: 4.5 }), status: 422 },
    { name: 'rating as text', body: review({ rating: '5' }), status: 422 },
    { name: 'opinion too long', body: review({ description: 'x'.repeat(251) }), status: 422 },
    { name: 'unknown kind', body: review({ featureType: 'rider' }), status: 422 },
    { name: 'another customer\'s order', body: review({ orderId: 'onl-theirs' }), status: 404 },
    { name: 'an order not there', body: review({ orderId: 'onl-none' }), status: 404 },
    { name: 'not delivered yet', body: review({ orderId: 'onl-pending' }), status: 409 },
    { name: 'another business', body: review({ businessId: 'biz-other-002' }), status: 422 },
    { name: 'a product not in the order', body: review({ featureType: 'item', itemId: 'prd-018' }), status: 422 },
    { name: 'the business review', body: review({ receiverId: 'usr-owner-001', receiverName: 'Forged' }), status: 200 },
    { name: 'the business review again', body: review({ rating: 1 }), status: 409 },
    { name: 'a product of the order', body: review({ featureType: 'item', itemId: 'prd-001_opt_abc', rating: 5 }), status: 200 },
    { name: 'the same product again', body: review({ featureType: 'item', itemId: 'prd-001', rating: 2 }), status: 409 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'reviews', { token: row.token === null ? undefined : token, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const kept = b.store.state.reviews.filter((r) => r.orderId === 'onl-delivered');
  assert.equal(kept.length, 2, 'one business and one product review');
  const business = kept.find((r) => r.featureType === 'business');
  assert.equal(business.receiverId, 'usr-customer-004', 'the reviewer is the caller, not the body');
  assert.equal(business.receiverName, 'Demo Customer');
  assert.equal(business.rating, 4);
  assert.equal(business.orderNumber, 42);
  // The restaurant's rating counts the new review among those it had, and the order's review is
  // found by its id.
  const all = await b.call('GET', `reviews?businessId=${BIZ}&featureType=business&page=1&limit=50`);
  const ratings = all.body.data.Reviews.map((r) => r.rating);
  assert.ok(ratings.length >= 2, 'the seeded reviews and the new one');
  const rating = b.store.businessById(BIZ).rating;
  assert.equal(rating.totalVoters, ratings.length);
  assert.equal(rating.average, ratings.reduce((s, x) => s + x, 0) / ratings.length);
  assert.equal(rating.totalRating, rating.average);
  assert.equal(rating.star4, ratings.filter((x) => Math.round(x) === 4).length);
  const found = await b.call('GET', `reviews?businessId=${BIZ}&orderId=onl-delivered&featureType=business&page=1&limit=1`);
  assert.deepEqual(found.body.data.Reviews.map((r) => r.id), [business.id]);
  const none = await b.call('GET', `reviews?businessId=${BIZ}&orderId=onl-pending&featureType=business&page=1&limit=1`);
  assert.deepEqual(none.body.data.Reviews, []);
});

test('the review context names the business to a signed-in customer only', async (t) => {
  const { b, token } = await setUp();
  t.after(() => b.close());
  assert.equal((await b.call('GET', `businesses/${BIZ}/review-context`)).status, 401);
  const r = await b.call('GET', `businesses/${BIZ}/review-context`, { token });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.name, 'Demo Grill House');
  assert.equal((await b.call('GET', 'businesses/biz-none/review-context', { token })).status, 404);
});

test('a restaurant\'s rating is what its business reviews say, from the first start on', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const listed = await b.call('GET', `reviews?businessId=${BIZ}&featureType=business&page=1&limit=50`);
  assert.equal(listed.status, 200);
  const ratings = listed.body.data.Reviews.map((r) => r.rating);
  assert.equal(ratings.length, 3, 'the demo restaurant\'s three seeded reviews');
  const rating = b.store.businessById(BIZ).rating;
  assert.equal(rating.totalVoters, 3);
  assert.equal(rating.average, (5 + 4 + 2.5) / 3);
  assert.equal(rating.totalRating, rating.average);
  assert.deepEqual([rating.star1, rating.star2, rating.star3, rating.star4, rating.star5], [0, 0, 1, 1, 1]);
  // An item review is the product's, never the restaurant's; a restaurant without reviews has none.
  const { businessRatingOf } = require('../lib/reviews');
  const other = businessRatingOf([...b.store.state.reviews, { businessId: BIZ, featureType: 'item', rating: 1, createdDate: '2027-01-01' }], BIZ);
  assert.equal(other.totalVoters, 3);
  assert.deepEqual(businessRatingOf(b.store.state.reviews, 'biz-other-002'),
    { totalVoters: 0, totalRating: 0, star1: 0, star2: 0, star3: 0, star4: 0, star5: 0, average: 0 });
});
