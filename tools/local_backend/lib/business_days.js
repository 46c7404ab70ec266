'use strict';
// The business day: its status and active day for members of the business, opening and closing
// it for the roles that run the till, the latest days, and the end-of-day summary worked out from
// the day's own records (day_summary.js). The active day carries in its summary the cash the
// drawer should hold were the day closed now, so the close form can start from it.
//
// Who opened or closed a day is taken from the access token, never from the body: a client can
// not sign a day in someone else's name. Balances are amounts of at most two decimals, kept as
// whole hundredths so the summary adds up exactly.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError, paginate } = require('./http_util');
const { summaryOf } = require('./day_summary');
const { wallClock, dayText } = require('./wall_clock');

const DAY_ROLES = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER', 'STORE_MANAGER']);
const MAX_BALANCE_CENTS = 999999999999 * 100;
const text = (v) => (typeof v === 'string' ? v.trim() : '');

function actorOf(user) {
  return { userId: user.id, name: user.name || '', role: user.role || '', email: user.email || '' };
}

// Hundredths of a balance, or null when it is not a non-negative amount of at most two decimals.
function balanceCents(value) {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0) return null;
  const cents = Math.round(value * 100);
  if (Math.abs(cents - value * 100) > 1e-6 || cents > MAX_BALANCE_CENTS) return null;
  return cents;
}

const amount = (cents) => cents / 100;

// `requireReader` admits who may read a business's current day (its members, and whoever else the
// server lets open the business); every change of a day stays with `requireMember`.
function addBusinessDayRoutes(router, { store, authenticate, requireMember, requireReader = requireMember, dayEvents = null }) {
  const days = () => store.state.businessDays || [];
  const activeOf = (businessId) =>
    days().find((d) => d.businessId === businessId && (d.status === 'open' || d.status === 'closing')) || null;

  function requireDayRole(user, action) {
    if (!DAY_ROLES.has(String(user.role || '').toUpperCase())) {
      throw new HttpError(403, 'FORBIDDEN', `Your role may not ${action} the business day.`);
    }
  }

  function snapshotOf(day, businessId) {
    if (!day) {
      return { open: false, dayId: '', businessId, status: 'closed', businessDate: '', openedBy: {}, eodMode: 'manual', version: 0 };
    }
    const pending = day.status === 'closing' && Boolean(day.autoEodLockedAt);
    const snapshot = {
      open: day.status === 'open',
      dayId: day.id,
      businessId: day.businessId,
      status: day.status,
      businessDate: day.businessDate,
      openedAt: day.openedAt,
      openedBy: day.openedBy,
      eodMode: day.eodMode,
      scheduledEodAt: day.scheduledEodAt,
      pendingEodCompletion: pending,
      operationsLocked: pending,
      autoEodLockedAt: day.autoEodLockedAt,
      version: day.version,
    };
    if (day.scheduledEodAt) {
      snapshot.minutesUntilEod = Math.max(0, Math.floor((Date.parse(day.scheduledEodAt) - store.now()) / 60000));
    }
    return snapshot;
  }

  // The sign-in reply carries each business's snapshot; keep it in step with every change, and
  // tell the business's signed-in members at once.
  function publish(day, event) {
    store.putInMap('activeBusinessDays', day.businessId, snapshotOf(day.status === 'closed' ? null : day, day.businessId));
    if (dayEvents) dayEvents.changed(event, day.businessId, { statusSnapshot: snapshotOf(day.status === 'closed' ? null : day, day.businessId), businessDay: publicDay(day) });
  }

  // The business's day as a member who joins now reads it: its snapshot and the active day ({}
  // when none is open).
  function currentOf(businessId) {
    const day = activeOf(businessId);
    return { statusSnapshot: snapshotOf(day, businessId), businessDay: day ? publicDay(day) : {} };
  }

  function publicDay(day) {
    const { openingBalanceCents, ...shown } = day;
    return structuredClone({ ...shown, openingBalance: amount(openingBalanceCents) });
  }

  // A day still open as its reader sees it, with the drawer's expected cash up to now, worked out
  // as the close works it out.
  function withExpectedClose(day) {
    const shown = publicDay(day);
    const { expectedClosingBalance } = summaryOf(store.state, day, 0, store.now());
    shown.summary = { ...(shown.summary || {}), expectedClosingBalance };
    return shown;
  }

  router.add('GET', 'business-days/active/status', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireReader(user, businessId);
    const day = activeOf(businessId);
    return { data: day ? snapshotOf(day, businessId) : {} };
  });

  router.add('GET', 'business-days/active', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireReader(user, businessId);
    const day = activeOf(businessId);
    return { data: day ? withExpectedClose(day) : {} };
  });

  router.add('GET', 'business-days', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    const found = days()
      .filter((d) => d.businessId === businessId)
      .sort((a, b) => Date.parse(b.createdDate) - Date.parse(a.createdDate))
      .map(publicDay);
    return paginate(found, query);
  });

  router.add('GET', 'business-days/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const day = days().find((d) => d.id === params.id);
    if (!day) throw new HttpError(404, 'NOT_FOUND', 'Business day not found.');
    requireMember(user, day.businessId);
    return { data: publicDay(day) };
  });

  router.add('POST', 'business-days/open', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    requireDayRole(user, 'start');
    const errors = {};
    const openingCents = balanceCents(body.openingBalance);
    if (openingCents === null) errors.openingBalance = 'must be an amount from 0 to 999999999999 with at most two decimals';
    const eodMode = body.eodMode === undefined ? 'manual' : body.eodMode;
    if (eodMode !== 'manual' && eodMode !== 'auto') errors.eodMode = 'must be "manual" or "auto"';
    let scheduledEodAt = null;
    if (eodMode === 'auto' && body.scheduledEodAt !== undefined) {
      const at = Date.parse(text(body.scheduledEodAt));
      if (!Number.isFinite(at) || at <= store.now()) errors.scheduledEodAt = 'must be a time in the future';
      else scheduledEodAt = new Date(at).toISOString();
    }
    if (Object.keys(errors).length) throw validationError(errors);
    if (activeOf(businessId)) throw new HttpError(409, 'BUSINESS_DAY_ALREADY_OPEN', 'A business day is already open.');
    const now = new Date(store.now());
    const day = {
      id: `bd-${crypto.randomUUID()}`,
      businessId,
      status: 'open',
      // The business's own calendar day: a day opened at 02:00 in Karachi is that day, not the UTC one.
      businessDate: dayText(wallClock(now.getTime(), text(business.timezone), 'UTC')),
      openedAt: now.toISOString(),
      openedBy: actorOf(user),
      openingBalanceCents: openingCents,
      openingNotes: text(body.openingNotes),
      eodMode,
      scheduledEodAt,
      autoEodLockedAt: null,
      createdDate: now.toISOString(),
      version: store.now(),
    };
    store.commit(() => {
      const list = store.state.businessDays || (store.state.businessDays = []);
      list.push(day);
      return () => list.pop();
    });
    publish(day, 'opened');
    return { data: publicDay(day) };
  });

  router.add('POST', 'business-days/:id/close', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const day = days().find((d) => d.id === params.id);
    if (!day) throw new HttpError(404, 'NOT_FOUND', 'Business day not found.');
    requireMember(user, day.businessId);
    requireDayRole(user, 'close');
    const closingCents = balanceCents(body.actualClosingBalance);
    if (closingCents === null) {
      throw validationError({ actualClosingBalance: 'must be an amount from 0 to 999999999999 with at most two decimals' });
    }
    if (day.status === 'closed') throw new HttpError(409, 'BUSINESS_DAY_CLOSED', 'This business day is already closed.');
    const now = new Date(store.now()).toISOString();
    const closed = {
      ...day,
      status: 'closed',
      closedAt: now,
      closedBy: actorOf(user),
      actualClosingBalance: amount(closingCents),
      closingNotes: text(body.closingNotes),
      summary: summaryOf(store.state, day, closingCents, store.now()),
      version: store.now(),
    };
    store.replaceRecord('businessDays', day, closed);
    publish(closed, 'closed');
    return { data: publicDay(closed) };
  });

  return { currentOf };
}

module.exports = { addBusinessDayRoutes, DAY_ROLES };
