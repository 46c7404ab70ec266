'use strict';
// Bookings of a business's reservable products. A customer books for themselves (the customer is
// the caller, never the body's); a member of the business whose role has the reservations menu
// books for a guest at the till. The server decides what a booking is worth and whether it fits:
// the booking window and the opening hours of the product's rules, read in the business's own time
// zone; the party against the product's capacity, counted and taken in one step so two bookings
// that arrive together can never both take the last places; the prices from the rules. A booking
// starts "pending"; only the business's reservations staff accept or reject it, once, a rejection
// with its reason; its customer may change it while it is pending, at most three times. Every move
// is written to the record's status log with who made it and when.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { wallClock } = require('./wall_clock');
const fs = require('node:fs');
const path = require('node:path');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const TEMPLATE_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
const MENU_ID = 'ID_BD_RESERVATIONS';
const MAX_MODIFICATIONS = 3;
const MAX_TEXT = 2000;
const DEFAULT_RULES = { advanceBookingDays: 6, minAdvanceBookingHours: 2, maxPartySize: 20, openingTime: '11:00', closingTime: '23:00' };

let menuRoles = null;
// The roles the built-in menu gives the reservations screens to.
function reservationRoles() {
  if (!menuRoles) {
    menuRoles = new Set(['SYSTEM_ADMIN']);
    const walk = (node) => {
      if (Array.isArray(node)) return node.forEach(walk);
      if (!isPlainObject(node)) return;
      if (node.id === MENU_ID && Array.isArray(node.allocation)) node.allocation.forEach((r) => menuRoles.add(String(r)));
      Object.values(node).forEach(walk);
    };
    walk(JSON.parse(fs.readFileSync(TEMPLATE_FILE, 'utf8')).businessDashboardAccess);
  }
  return menuRoles;
}

const roleOf = (user) => String(user.role || '').trim().toUpperCase();
const isCustomer = (user) => roleOf(user) === 'CUSTOMER';

function wholeNumber(v, fallback) {
  if (typeof v === 'number' && Number.isInteger(v)) return v;
  if (typeof v === 'string' && /^\s*-?\d+\s*$/.test(v)) return Number(v.trim());
  return fallback;
}

function rulesOf(product) {
  const r = isPlainObject(product.reservationRules) ? product.reservationRules : {};
  const n = (key) => wholeNumber(r[key], DEFAULT_RULES[key] !== undefined ? DEFAULT_RULES[key] : 0);
  return {
    reservationDate: text(r.reservationDate),
    advanceBookingDays: Math.max(0, n('advanceBookingDays')),
    minAdvanceBookingHours: Math.max(0, n('minAdvanceBookingHours')),
    maxPartySize: Math.max(0, n('maxPartySize')),
    openingTime: text(r.openingTime) || DEFAULT_RULES.openingTime,
    closingTime: text(r.closingTime) || DEFAULT_RULES.closingTime,
    adultPrice: Math.max(0, wholeNumber(r.adultPrice, 0)),
    childPrice10To18: Math.max(0, wholeNumber(r.childPrice10To18, 0)),
    childPriceBelow10: Math.max(0, wholeNumber(r.childPriceBelow10, 0)),
  };
}

const isReservable = (product) => product && (product.isReservationDeal === true || isPlainObject(product.reservationRules));

// The wall clock of `timeZone` at `nowMs`, as minutes since 1970-01-01 00:00 of that clock (so
// wall-clock moments of the business compare and add like numbers). An empty or unknown zone is
// the server's own.
function wallMinutes(nowMs, timeZone) {
  const c = wallClock(nowMs, timeZone);
  return Date.UTC(c.year, c.month - 1, c.day, c.hour, c.minute, c.second) / 60000;
}

function dateMinutes(dateText) {
  const m = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(dateText);
  if (!m) return null;
  const y = Number(m[1]);
  const mo = Number(m[2]);
  const d = Number(m[3]);
  const ms = Date.UTC(y, mo - 1, d);
  const back = new Date(ms);
  if (back.getUTCFullYear() !== y || back.getUTCMonth() !== mo - 1 || back.getUTCDate() !== d) return null;
  return ms / 60000;
}

function clockMinutes(value) {
  const m = /^\s*(\d{1,2}):(\d{2})(?::\d{2})?\s*$/.exec(typeof value === 'string' ? value : '');
  if (!m) return null;
  const h = Number(m[1]);
  const min = Number(m[2]);
  if (h > 23 || min > 59) return null;
  return h * 60 + min;
}

// The instant (ISO text, UTC) at which `dateText` `timeText` happens on the wall clock of
// `timeZone`: the booking's slot start, kept by the server from the date and time it accepted.
function slotStart(dateText, timeText, timeZone) {
  const wall = dateMinutes(dateText) + clockMinutes(timeText);
  let utc = wall - (wallMinutes(wall * 60000, timeZone) - wall);
  utc = wall - (wallMinutes(utc * 60000, timeZone) - utc);
  return new Date(utc * 60000).toISOString();
}

// The booking window of the rules on the business's wall clock: it opens at 00:01 of the day
// `advanceBookingDays` before the event and closes `minAdvanceBookingHours` before the event's day
// begins. Null when the rules carry no readable date (booking is then always open).
function bookingWindow(rules) {
  const day = dateMinutes(rules.reservationDate);
  if (day === null) return null;
  return { opens: day - rules.advanceBookingDays * 1440 + 1, closes: day - rules.minAdvanceBookingHours * 60, day };
}

// Why a booking cannot be made now, or null.
function windowRefusal(rules, nowWall) {
  const w = bookingWindow(rules);
  if (!w) return null;
  if (nowWall < w.opens) return { code: 'BOOKING_NOT_OPEN', message: 'Booking is not open yet for this reservation.' };
  if (nowWall > w.closes) return { code: 'BOOKING_CLOSED', message: 'Booking time has ended for this reservation.' };
  return null;
}

// Whether a time of day lies within the rules' hours; closing at or before opening runs past
// midnight.
function withinHours(rules, time) {
  const o = clockMinutes(rules.openingTime);
  let c = clockMinutes(rules.closingTime);
  const t = clockMinutes(time);
  if (o === null || c === null || t === null) return false;
  if (c <= o) c += 1440;
  const tt = t < o ? t + 1440 : t;
  return tt >= o && tt <= c;
}

// Places already taken on a product: the guests of its bookings that were not rejected, leaving
// out one booking (the one being changed).
function bookedGuests(list, productId, exceptId) {
  return list
    .filter((r) => r.productId === productId && r.id !== exceptId && String(r.status).toLowerCase() !== 'rejected')
    .reduce((sum, r) => sum + (Number(r.partySize) || 0), 0);
}

function addReservationRoutes(router, { store, authenticate, requireMember, events = null }) {
  const list = () => {
    if (!Array.isArray(store.state.reservations)) store.state.reservations = [];
    return store.state.reservations;
  };
  const now = () => store.now();
  const save = () => store.save && store.save();

  // The demo's reservable products carry their event a number of days after the back end starts,
  // so the demo can always be booked.
  for (const p of store.state.products || []) {
    const r = p.reservationRules;
    if (isPlainObject(r) && Number.isInteger(r.reservationDateInDays)) {
      const business = store.businessById(p.businessId) || {};
      const start = wallMinutes(now(), text(business.timezone)) * 60000;
      const d = new Date(start + r.reservationDateInDays * 86400000);
      r.reservationDate = `${d.getUTCFullYear()}-${String(d.getUTCMonth() + 1).padStart(2, '0')}-${String(d.getUTCDate()).padStart(2, '0')}`;
      delete r.reservationDateInDays;
    }
    // The product's own dates (when it was listed, when it expires) likewise, in days from now.
    for (const [days, key] of [['createdDateInDays', 'createdDate'], ['expiryDateInDays', 'expiryDate']]) {
      if (isPlainObject(r) && Number.isInteger(p[days])) {
        p[key] = new Date(now() + p[days] * 86400000).toISOString();
        delete p[days];
      }
    }
  }

  function mayManage(user, businessId) {
    const business = requireMember(user, businessId);
    if (!reservationRoles().has(roleOf(user))) {
      throw new HttpError(403, 'TASK_NOT_ALLOWED', 'Operation not allowed', { missingRight: MENU_ID });
    }
    return business;
  }

  function reservableProduct(productId) {
    const product = (store.state.products || []).find((p) => p.id === text(productId));
    if (!product || product.status === '02' || !isReservable(product)) {
      throw new HttpError(404, 'PRODUCT_NOT_FOUND', 'This product cannot be reserved.');
    }
    return product;
  }

  // What the caller may see of one booking: staff of its business, or its own customer.
  function visibleTo(user, reservation) {
    if (isCustomer(user)) return reservation.customerId === user.id;
    if (roleOf(user) === 'SYSTEM_ADMIN') return true;
    return store.belongsTo(user, reservation.businessId) && reservationRoles().has(roleOf(user));
  }

  function found(user, id) {
    const r = list().find((x) => x.id === text(id));
    if (!r || !visibleTo(user, r)) throw new HttpError(404, 'RESERVATION_NOT_FOUND', 'Reservation not found.');
    return r;
  }

  function logEntry(user, status, reason) {
    const entry = { status, at: new Date(now()).toISOString(), byUserId: user.id, byName: text(user.name) || text(user.userId), byRole: roleOf(user) };
    if (reason) entry.reason = reason;
    return entry;
  }

  // The party, prices and time of a booking body, checked against the product's rules; throws
  // the refusal the customer is shown.
  function priced(body, product, business, exceptId) {
    const rules = rulesOf(product);
    const refusal = windowRefusal(rules, wallMinutes(now(), text(business.timezone)));
    if (refusal) throw new HttpError(409, refusal.code, refusal.message);
    const date = text(body.reservationDate);
    if (dateMinutes(date) === null) throw validationError({ reservationDate: 'must be a date yyyy-MM-dd' });
    if (rules.reservationDate && dateMinutes(rules.reservationDate) !== dateMinutes(date)) {
      throw new HttpError(422, 'RESERVATION_DATE_MISMATCH', 'This reservation can only be booked for its own date.');
    }
    const time = text(body.reservationTime);
    if (clockMinutes(time) === null) throw validationError({ reservationTime: 'must be a time HH:mm' });
    if (!withinHours(rules, time)) {
      throw new HttpError(422, 'OUTSIDE_OPENING_HOURS', `Time must be between ${rules.openingTime} and ${rules.closingTime}`);
    }
    const counts = {};
    for (const key of ['adultsCount', 'children10To18', 'childrenBelow10']) {
      const v = body[key] === undefined ? 0 : wholeNumber(body[key], null);
      if (v === null || v < 0 || v > 10000) throw validationError({ [key]: 'must be a whole number of at least 0' });
      counts[key] = v;
    }
    const childrenPriced = rules.childPrice10To18 > 0 || rules.childPriceBelow10 > 0;
    if (!childrenPriced) { counts.children10To18 = 0; counts.childrenBelow10 = 0; }
    const partySize = counts.adultsCount + counts.children10To18 + counts.childrenBelow10;
    if (partySize < 1) throw new HttpError(422, 'NO_GUESTS', 'Please enter at least one guest');
    const adultPrice = rules.adultPrice >= 1 ? rules.adultPrice : Math.max(0, wholeNumber(product.sellingPrice, 0));
    const totalAmount = counts.adultsCount * adultPrice + counts.children10To18 * rules.childPrice10To18 + counts.childrenBelow10 * rules.childPriceBelow10;
    if (body.totalAmount !== undefined && wholeNumber(body.totalAmount, null) !== totalAmount) {
      throw new HttpError(422, 'TOTAL_MISMATCH', 'The price of this reservation has changed; please review it.', { totalAmount });
    }
    const free = Math.max(0, rules.maxPartySize - bookedGuests(list(), product.id, exceptId));
    if (partySize > free) {
      throw new HttpError(409, 'CAPACITY_EXCEEDED', `Only ${free} seats available for this reservation`, { availableSeats: free });
    }
    return {
      ...counts, partySize, adultPrice, childPrice10To18: rules.childPrice10To18, childPriceBelow10: rules.childPriceBelow10, totalAmount,
      reservationDate: date, reservationTime: time, reservationDateTime: slotStart(date, time, text(business.timezone)),
    };
  }

  function personal(body) {
    const out = {};
    for (const key of ['customerName', 'customerPhone', 'guestNames', 'specialRequests', 'dietaryRestrictions']) {
      const v = text(body[key]);
      if (v.length > MAX_TEXT) throw validationError({ [key]: 'is too long' });
      out[key] = v;
    }
    if (!out.customerName) throw validationError({ customerName: 'is required' });
    if (!out.customerPhone) throw validationError({ customerPhone: 'is required' });
    return out;
  }

  router.add('POST', 'reservations/availability', async ({ body }) => {
    const product = reservableProduct(isPlainObject(body) ? body.productId : '');
    const rules = rulesOf(product);
    return { data: { productId: product.id, maxPartySize: rules.maxPartySize, availableSeats: Math.max(0, rules.maxPartySize - bookedGuests(list(), product.id, null)) } };
  });

  router.add('POST', 'reservations', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const product = reservableProduct(body.productId);
    const businessId = product.businessId;
    if (text(body.businessId) && text(body.businessId) !== businessId) throw validationError({ businessId: 'is not the product\'s business' });
    const business = isCustomer(user) ? store.businessById(businessId) : mayManage(user, businessId);
    if (!business) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    // Checked and taken with no wait in between: a second booking sees this one's places taken.
    const party = priced(body, product, business, null);
    const id = `res-${now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
    const record = {
      id,
      businessId,
      businessName: text(business.name),
      businessAddress: text((business.addressInfo || {}).address) || null,
      businessPhone: text(business.phoneNo) || null,
      customerId: isCustomer(user) ? user.id : '',
      bookedByStaffId: isCustomer(user) ? null : user.id,
      ...personal(body),
      ...party,
      productId: product.id,
      productName: text(product.productName) || text(product.displayName),
      status: 'pending',
      approvalStatus: 'pending',
      rejectionReason: null,
      isModified: false,
      modificationCount: 0,
      modificationLogs: [],
      statusLogs: [logEntry(user, 'pending')],
      createdDate: new Date(now()).toISOString(),
    };
    list().push(record);
    save();
    if (events) events.bookingChanged(record, 'added');
    return { data: { id, reservation: structuredClone(record) } };
  });

  router.add('GET', 'reservations', async ({ req, query }) => {
    const user = authenticate(req);
    const customerId = text(query.get('customerId'));
    const businessId = text(query.get('businessId'));
    let rows;
    if (isCustomer(user)) {
      if (customerId !== user.id) throw new HttpError(403, 'FORBIDDEN', 'You can only list your own reservations.');
      rows = list().filter((r) => r.customerId === user.id);
    } else if (!businessId && customerId && customerId === user.id) {
      // Anyone signed in may ask for the bookings made as themselves; a booking staff make is
      // the guest's, not theirs, so theirs is usually an empty list.
      rows = list().filter((r) => r.customerId === user.id);
    } else {
      if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
      mayManage(user, businessId);
      rows = list().filter((r) => r.businessId === businessId && (!customerId || r.customerId === customerId));
    }
    const productId = text(query.get('productId'));
    if (productId) rows = rows.filter((r) => r.productId === productId);
    // A span of instants (the booking form asks for one day): a booking counts by its moment.
    const instant = (key) => {
      const raw = text(query.get(key));
      if (!raw) return null;
      const at = Date.parse(raw);
      if (Number.isNaN(at)) throw validationError({ [key]: 'must be a date and time' });
      return at;
    };
    const from = instant('startDate');
    const to = instant('endDate');
    if (from !== null || to !== null) {
      rows = rows.filter((r) => {
        const at = Date.parse(r.reservationDateTime || '');
        return !Number.isNaN(at) && (from === null || at >= from) && (to === null || at <= to);
      });
    }
    const limit = Math.min(500, Math.max(1, wholeNumber(query.get('limit') || '500', 500)));
    const newest = [...rows].sort((a, b) => String(b.createdDate).localeCompare(String(a.createdDate)));
    return { data: { Reservations: structuredClone(newest.slice(0, limit)) } };
  });

  router.add('GET', 'reservations/counts-by-product', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    mayManage(user, businessId);
    const counts = {};
    for (const r of list()) {
      if (r.businessId !== businessId || String(r.status).toLowerCase() === 'rejected') continue;
      counts[r.productId] = (counts[r.productId] || 0) + (Number(r.partySize) || 0);
    }
    return { data: { counts } };
  });

  router.add('GET', 'reservations/:id', async ({ req, params }) => {
    const user = authenticate(req);
    return { data: { reservation: structuredClone(found(user, params.id)) } };
  });

  router.add('PUT', 'reservations/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const current = found(user, params.id);
    const pending = !text(current.status) || current.status.toLowerCase() === 'pending';
    const next = structuredClone(current);
    if (isCustomer(user)) {
      // The customer's change of their own booking: only while it waits, at most three times.
      if (!pending) throw new HttpError(409, 'RESERVATION_ALREADY_DECIDED', 'This reservation has already been decided and cannot be changed.');
      if ((Number(current.modificationCount) || 0) >= MAX_MODIFICATIONS) {
        throw new HttpError(409, 'MODIFICATION_LIMIT', 'This reservation cannot be changed again.');
      }
      const product = reservableProduct(current.productId);
      Object.assign(next, personal(body), priced(body, product, store.businessById(current.businessId) || {}, current.id));
      next.isModified = true;
      next.modificationCount = (Number(current.modificationCount) || 0) + 1;
      next.modificationLogs = [...(current.modificationLogs || []), { at: new Date(now()).toISOString(), previous: { reservationTime: current.reservationTime, partySize: current.partySize, totalAmount: current.totalAmount } }];
      next.statusLogs = [...(current.statusLogs || []), logEntry(user, 'modified')];
    } else {
      mayManage(user, current.businessId);
      const status = text(body.status).toLowerCase();
      if (status !== 'accepted' && status !== 'rejected') {
        throw validationError({ status: 'must be accepted or rejected' });
      }
      if (!pending) throw new HttpError(409, 'RESERVATION_ALREADY_DECIDED', `This reservation was already ${String(current.status).toLowerCase()}.`);
      const reason = text(body.rejectionReason);
      if (status === 'rejected' && !reason) throw validationError({ rejectionReason: 'is required' });
      if (reason.length > MAX_TEXT) throw validationError({ rejectionReason: 'is too long' });
      next.status = status;
      next.approvalStatus = status;
      next.rejectionReason = status === 'rejected' ? reason : null;
      next.statusLogs = [...(current.statusLogs || []), logEntry(user, status, status === 'rejected' ? reason : '')];
    }
    next.updatedDate = new Date(now()).toISOString();
    const all = list();
    all[all.indexOf(current)] = next;
    save();
    if (events) events.bookingChanged(next, 'modified');
    return { data: { reservation: structuredClone(next) } };
  });
}

module.exports = { addReservationRoutes, bookingWindow, windowRefusal, withinHours, rulesOf, slotStart };
