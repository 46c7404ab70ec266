'use strict';
// Reviews written by customers: of the restaurant that served an order ("business") or of one
// product of it ("item").
//
// A review is taken the way a careful server takes it: the reviewer is the signed-in caller
// (never a name or id of the body), the order must be theirs (its receiver), delivered, and from
// the business named; an item review must name a product of the order. Ratings are whole numbers
// from 1 to 5 and the opinion at most 250 characters. One review per order and kind (and per
// product for item reviews): a second one is refused. The restaurant's rating is worked out again
// from its business reviews.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');

const MAX_TEXT = 250;
const FEATURES = new Set(['business', 'item']);
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const baseOf = (lineId) => String(lineId || '').split('_opt_')[0].split('_')[0];

function addReviewRoutes(router, { store, authenticate }) {
  const orderOf = (id) =>
    (store.state.onlineOrders || []).find((o) => o.id === id) || (store.state.posOrders || []).find((o) => o.id === id) || null;

  // What a customer needs of a restaurant to review it: its name, picture and address.
  router.add('GET', 'businesses/:id/review-context', async ({ req, params }) => {
    authenticate(req);
    const b = store.businessById(text(params.id));
    if (!b) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    const address = (b.addressInfo && b.addressInfo.address) || '';
    return { data: { id: b.id, name: b.name, imageUrl: b.imageUrl || '', addressInfo: { address }, rating: b.rating || {} } };
  });

  router.add('POST', 'reviews', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const featureType = text(body.featureType);
    const businessId = text(body.businessId);
    const orderId = text(body.orderId);
    const itemId = featureType === 'item' ? text(body.itemId) : '';
    const errors = {};
    if (!FEATURES.has(featureType)) errors.featureType = 'must be business or item';
    if (!businessId) errors.businessId = 'is required';
    if (!orderId) errors.orderId = 'is required';
    if (featureType === 'item' && !itemId) errors.itemId = 'is required';
    if (!Number.isInteger(body.rating) || body.rating < 1 || body.rating > 5) errors.rating = 'must be a whole number from 1 to 5';
    if (body.description !== undefined && typeof body.description !== 'string') errors.description = 'must be text';
    else if (typeof body.description === 'string' && body.description.length > MAX_TEXT) errors.description = `at most ${MAX_TEXT} characters`;
    if (Object.keys(errors).length) throw validationError(errors);

    const order = orderOf(orderId);
    // Another customer's order is not told apart from a missing one.
    if (!order || !order.receiverInfo || order.receiverInfo.id !== user.id) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    const sender = text((order.senderInfo && order.senderInfo.id) || order.businessId);
    if (sender !== businessId) throw new HttpError(422, 'REVIEW_BUSINESS_MISMATCH', 'This order was not served by that business.');
    if (String(order.currentState || '').toUpperCase() !== 'DELIVERED') {
      throw new HttpError(409, 'ORDER_NOT_DELIVERED', 'An order can be reviewed once it is delivered.');
    }
    if (featureType === 'item') {
      const lines = ((order.cart && order.cart.productsList) || []).map((l) => baseOf(l.id));
      if (!lines.includes(baseOf(itemId))) throw new HttpError(422, 'REVIEW_ITEM_NOT_IN_ORDER', 'That product is not part of the order.');
    }
    const reviews = store.state.reviews || (store.state.reviews = []);
    const earlier = reviews.find((r) => r.orderId === orderId && r.featureType === featureType && (featureType !== 'item' || baseOf(r.itemId) === baseOf(itemId)));
    if (earlier) throw new HttpError(409, 'REVIEW_ALREADY_ADDED', 'This order has already been reviewed.');

    const review = {
      id: `rev-${crypto.randomUUID()}`,
      businessId,
      featureType,
      itemId,
      orderId,
      orderNumber: order.serialNo ?? null,
      receiverId: user.id,
      receiverName: user.name || '',
      receiverImageUrl: user.imageUrl || '',
      rating: body.rating,
      description: typeof body.description === 'string' ? body.description : '',
      imageUrls: [],
      createdDate: new Date(store.now()).toISOString(),
    };
    const business = store.businessById(businessId);
    const before = business ? business.rating : undefined;
    // An item review counts in the product's own rating, which its page shows.
    const product = featureType === 'item'
      ? (store.state.products || []).find((p) => p.id === baseOf(itemId) && p.businessId === businessId) || null
      : null;
    const productBefore = product ? product.rating : undefined;
    store.commit(() => {
      reviews.push(review);
      if (business && featureType === 'business') business.rating = businessRatingOf(reviews, businessId);
      if (product) product.rating = ratingWith(productBefore, review.rating);
      return () => {
        reviews.pop();
        if (business) business.rating = before;
        if (product) product.rating = productBefore;
      };
    });
    return { data: { review } };
  });
}

// The business's rating with one more review: one more voter, its star counted, the average
// worked out again to one decimal. Products keep their rating this way.
function ratingWith(rating, stars) {
  const r = rating && typeof rating === 'object' ? rating : {};
  const voters = Number.isInteger(r.totalVoters) && r.totalVoters > 0 ? r.totalVoters : 0;
  const average = Number.isFinite(Number(r.average)) && Number(r.average) > 0 ? Number(r.average) : Number(r.totalRating) || 0;
  const next = { ...r, totalVoters: voters + 1 };
  next[`star${stars}`] = (Number.isInteger(r[`star${stars}`]) ? r[`star${stars}`] : 0) + 1;
  next.average = Math.round(((average * voters + stars) / (voters + 1)) * 10) / 10;
  next.totalRating = next.average;
  return next;
}

// A restaurant's rating, worked out from its business reviews alone, so that every screen that
// shows a count or an average (the restaurant lists, the menu's header, the reviews pop-up, which
// reads the same reviews) shows the same: the voters are the reviews, the average is their mean,
// unrounded (each screen writes it with one decimal), and each star counts the reviews whose
// rating rounds to it. The mean is summed newest first, as the reviews are listed.
function businessRatingOf(reviews, businessId) {
  const own = (reviews || [])
    .filter((r) => r.businessId === businessId && r.featureType === 'business' && Number.isFinite(Number(r.rating)))
    .sort((a, b) => String(b.createdDate).localeCompare(String(a.createdDate)));
  const rating = { totalVoters: own.length, totalRating: 0, star1: 0, star2: 0, star3: 0, star4: 0, star5: 0, average: 0 };
  let sum = 0;
  for (const r of own) {
    sum += Number(r.rating);
    const stars = Math.min(5, Math.max(1, Math.round(Number(r.rating))));
    rating[`star${stars}`] += 1;
  }
  rating.average = own.length ? sum / own.length : 0;
  rating.totalRating = rating.average;
  return rating;
}

module.exports = { addReviewRoutes, ratingWith, businessRatingOf };
