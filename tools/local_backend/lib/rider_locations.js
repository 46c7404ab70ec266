'use strict';
// The rider's live position, one document per order in the collection "rider_live_location"
// (document id = the order id), as the rider's app writes it while delivering and the
// customer's tracking screen reads it.
//
// A careful store: only the rider the order is given to writes or removes its document, and
// only while the order is theirs to deliver (assigned to them or out for delivery), so a
// position cannot be planted on someone else's order nor outlive the delivery. The document is
// the server's own record of the fields it checked: the rider's id and name are the caller's,
// never the body's; latitude and longitude finite and on the globe. The order's customer, its
// rider and the members of its business read it; the customer reads the position and the
// rider's name only. Every accepted write is also kept in a log (`riderLocationWrites`).

const { HttpError, validationError } = require('./http_util');

const COLLECTION = 'rider_live_location';
const DELIVERING = new Set(['ASSIGNED_TO_DELIVERY_PERSON', 'HOME_DELIVERY']);
const FIELDS = new Set(['orderId', 'riderId', 'riderName', 'latitude', 'longitude', 'updatedAt']);
const MAX_NAME = 100;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isPlainObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function addRiderLocationRoutes(rootRouter, { store, authenticate, isMember }) {
  const documents = () => store.state.riderLiveLocations || (store.state.riderLiveLocations = {});
  const writes = () => store.state.riderLocationWrites || (store.state.riderLocationWrites = []);

  // The order of that id with its status and business, online or from the till; none otherwise.
  function orderOf(id) {
    const online = (store.state.onlineOrders || []).find((o) => o.id === id);
    if (online) return { order: online, state: text(online.currentState).toUpperCase(), businessId: text(online.senderInfo && online.senderInfo.id) };
    const pos = (store.state.posOrders || []).find((o) => o.id === id);
    if (pos) return { order: pos, state: text(pos.workflowState).toUpperCase(), businessId: text(pos.businessId) };
    return null;
  }

  const riderOf = (order) => (isPlainObject(order.deliveryPersonInfo) ? text(order.deliveryPersonInfo.id) : '');
  const receiverOf = (order) => (isPlainObject(order.receiverInfo) ? text(order.receiverInfo.id) : '');

  // The order the caller delivers now; refused for anyone else and once the delivery is over.
  function deliveredByCaller(user, id) {
    const found = orderOf(id);
    if (!found) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    if (riderOf(found.order) !== user.id) {
      throw new HttpError(403, 'ORDER_NOT_ASSIGNED_TO_YOU', 'This order is not assigned to you.', { orderId: id });
    }
    return found;
  }

  function checkedDocument(user, id, body) {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    for (const key of Object.keys(body)) if (!FIELDS.has(key)) errors[key] = 'is not a field of a live position';
    if (text(body.orderId) !== id) errors.orderId = 'must be the document id';
    if (body.riderId !== undefined && text(body.riderId) !== user.id) errors.riderId = 'must be your own id';
    const lat = body.latitude;
    const lng = body.longitude;
    if (typeof lat !== 'number' || !Number.isFinite(lat) || Math.abs(lat) > 90) errors.latitude = 'must be a number from -90 to 90';
    if (typeof lng !== 'number' || !Number.isFinite(lng) || Math.abs(lng) > 180) errors.longitude = 'must be a number from -180 to 180';
    if (body.riderName !== undefined && (typeof body.riderName !== 'string' || body.riderName.length > MAX_NAME)) {
      errors.riderName = `must be a text of at most ${MAX_NAME} characters`;
    }
    if (body.updatedAt !== undefined && (typeof body.updatedAt !== 'string' || Number.isNaN(Date.parse(body.updatedAt)))) {
      errors.updatedAt = 'must be an ISO-8601 time';
    }
    if (Object.keys(errors).length) throw validationError(errors);
    return {
      orderId: id,
      riderId: user.id,
      riderName: text(body.riderName) || text(user.name) || 'Rider',
      latitude: lat,
      longitude: lng,
      updatedAt: new Date(store.now()).toISOString(),
    };
  }

  const ours = (params) => params.collection === COLLECTION;

  rootRouter.add('PUT', 'collections/:collection/docs/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!ours(params)) throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
    const found = deliveredByCaller(user, params.id);
    if (!DELIVERING.has(found.state)) {
      throw new HttpError(409, 'ORDER_NOT_IN_DELIVERY', 'The position is shared only while the order is being delivered.', { orderId: params.id, state: found.state });
    }
    const doc = checkedDocument(user, params.id, body);
    const before = documents()[params.id];
    store.commit(() => {
      documents()[params.id] = doc;
      writes().push({ ...doc });
      return () => {
        if (before === undefined) delete documents()[params.id];
        else documents()[params.id] = before;
        writes().pop();
      };
    });
    return { data: doc };
  });

  // Removing is allowed after the delivery too: it is how the rider's app ends the sharing.
  rootRouter.add('DELETE', 'collections/:collection/docs/:id', async ({ req, params }) => {
    const user = authenticate(req);
    if (!ours(params)) throw new HttpError(404, 'ROUTE_NOT_FOUND', 'No such route.');
    deliveredByCaller(user, params.id);
    const before = documents()[params.id];
    if (before === undefined) return { data: { deleted: false } };
    store.commit(() => {
      delete documents()[params.id];
      return () => { documents()[params.id] = before; };
    });
    return { data: { deleted: true } };
  });

  // The reply of the document read: {"exists", "data"}. Anyone without a part in the order is
  // told nothing of it.
  function read(user, id) {
    const found = orderOf(id);
    const customer = found && receiverOf(found.order) === user.id;
    const rider = found && riderOf(found.order) === user.id;
    if (!found || !(customer || rider || isMember(user, found.businessId))) {
      throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    }
    const doc = documents()[id];
    if (doc === undefined) return { raw: { exists: false, data: {} } };
    const shown = customer && !rider ? { latitude: doc.latitude, longitude: doc.longitude, riderName: doc.riderName, updatedAt: doc.updatedAt } : doc;
    return { raw: { exists: true, data: shown } };
  }

  return { read, isOurs: ours };
}

module.exports = { addRiderLocationRoutes, RIDER_LOCATION_COLLECTION: COLLECTION };
