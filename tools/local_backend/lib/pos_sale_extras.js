'use strict';
// What a till sale carries beside its lines and totals, checked before the sale is stored: its
// table and guests, the customer and delivery address of a delivery, its discount, and the member
// of staff it is assigned to. Each names only records of the sale's own business; the stored sale
// keeps them so the order board, Modify Order and the reports read what the cashier chose.

const { HttpError, isPlainObject } = require('./http_util');
const { tableForSale } = require('./pos_tables');
const { discountForSale } = require('./pos_promos');
const { requireReadyForOrders } = require('./staff_presence');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const ADDRESS_FIELDS = ['fullName', 'contactNo', 'country', 'province', 'city', 'area', 'street', 'floor', 'address',
  'latitude', 'longitude', 'deliveryInstruction', 'label', 'id', 'linkedWithId'];
const MAX_TEXT = 500;

// The person field, the task and the role of each assignment a sale may be placed with.
const ASSIGNMENTS = {
  ASSIGNED_TO_PREPARING: { field: 'preparingPersonInfo', task: 'ORDERS_ASSIGN_PREPARING', role: 'ORDER_PREPARATION' },
  ASSIGNED_TO_PACKAGING: { field: 'packagingPersonInfo', task: 'ORDERS_ASSIGN_PACKAGING', role: 'ORDER_PACKAGING' },
  ASSIGNED_TO_DELIVERY_PERSON: { field: 'deliveryPersonInfo', task: 'ORDERS_ASSIGN_RIDER', role: 'DELIVERY_PERSON' },
  ASSIGNED_TO_ORDER_TAKER: { field: 'orderTakerPersonInfo', task: 'ORDERS_ASSIGN_TAKER', role: 'ORDER_TAKER' },
};

function addressOf(value) {
  if (!isPlainObject(value)) throw new HttpError(422, 'VALIDATION_ERROR', 'A delivery needs its address.', { shippingAddress: 'is required' });
  const out = {};
  for (const key of ADDRESS_FIELDS) {
    const v = value[key];
    if (v === undefined || v === null) continue;
    const s = typeof v === 'number' ? String(v) : v;
    if (typeof s !== 'string' || s.length > MAX_TEXT) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'The delivery address is not valid.', { [`shippingAddress.${key}`]: 'must be short text' });
    }
    out[key] = s.trim();
  }
  if (!out.address) throw new HttpError(422, 'VALIDATION_ERROR', 'A delivery needs its address.', { 'shippingAddress.address': 'is required' });
  return out;
}

// The sale's extras as they will be stored, plus what must happen once it is ({ table }).
function saleExtrasOf(store, { user, business, body, deliveryType, requireTask }) {
  const businessId = business.id;
  const extras = {};
  const customerId = isPlainObject(body.customer) ? text(body.customer.id) : '';
  const stored = (store.state.customers || []).find((c) => c.id === customerId);
  if (stored && stored.businessId !== businessId) {
    throw new HttpError(422, 'VALIDATION_ERROR', 'The customer is not one of this business.', { 'customer.id': 'unknown' });
  }

  let table = null;
  if (deliveryType === 'IN_STORE') {
    table = tableForSale(store, businessId, body);
    if (table) {
      extras.restaurantTableId = table.table.id;
      extras.tableGuestCount = table.guests;
    }
  } else if (text(body.restaurantTableId)) {
    throw new HttpError(422, 'VALIDATION_ERROR', 'Only a dine-in sale takes a table.', { restaurantTableId: 'only for IN_STORE' });
  }

  if (deliveryType === 'HOME_DELIVERY') {
    if (!stored) throw new HttpError(422, 'VALIDATION_ERROR', 'Delivery is not available for walk-in / counter customers.', { 'customer.id': 'must be a customer of the business' });
    extras.shippingAddress = addressOf(body.shippingAddress);
    const savedId = extras.shippingAddress.id;
    if (savedId) {
      const saved = (store.state.shippingAddresses || []).find((a) => a.id === savedId);
      if (!saved || saved.linkedWithId !== stored.id) {
        throw new HttpError(422, 'VALIDATION_ERROR', "The address is not one of the customer's.", { 'shippingAddress.id': 'unknown' });
      }
    }
  }

  const discount = discountForSale(store, businessId, body, { requireTask, user, business });
  if (discount) {
    extras.discount = discount;
    // Also where the till reads a placed sale's discount back (its board, Modify Order, the
    // payment step): beside the order's other mirrored fields.
    for (const key of ['cartDiscountType', 'cartPercentageDiscount', 'promoCodeLabel']) if (discount[key] !== undefined) extras[key] = discount[key];
  }

  const state = text(body.workflowState).toUpperCase();
  const assignment = ASSIGNMENTS[state];
  for (const { field } of Object.values(ASSIGNMENTS)) {
    if (body[field] !== undefined && (!assignment || assignment.field !== field)) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'The sale names a person its status does not assign.', { [field]: 'not for this status' });
    }
  }
  if (assignment) {
    requireTask(user, business, assignment.task);
    const named = isPlainObject(body[assignment.field]) ? text(body[assignment.field].id) : '';
    const person = (store.state.users || []).find((u) => u.id === named);
    if (!person || !(person.allowedBusinessIds || []).includes(businessId) || String(person.role).toUpperCase() !== assignment.role) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'The assigned person does not work for this business in that role.', { [assignment.field]: 'unknown' });
    }
    requireReadyForOrders(store, person, businessId, assignment.field);
    // The record's own name and role, never the client's copy.
    extras[assignment.field] = { id: person.id, name: person.name || '', role: person.role, phoneNo: person.phoneNo || '' };
  }
  return { extras, table };
}

module.exports = { saleExtrasOf };
