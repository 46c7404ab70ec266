'use strict';
// Whether a restaurant takes orders at a moment, by its own week of opening hours in its own time
// zone: the same rule the program shows on the restaurant list. A business without stored hours
// has the default week (Monday to Friday open all day, the weekend closed); a day whose times do
// not read is closed; closing before opening runs past midnight; "00:00" to "00:00" is all day.

const { HttpError, isPlainObject } = require('./http_util');
const { wallClock } = require('./wall_clock');

const WEEK = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday'];
const DEFAULT_WEEK = WEEK.map((dayName, i) => ({ dayName, openingTime: '00:00', closingTime: '00:00', isOpen: i < 5 }));

function minutesOfDay(value) {
  const m = /^\s*(\d+):(\d+)/.exec(typeof value === 'string' ? value : '');
  if (!m) return null;
  const h = Number(m[1]);
  const min = Number(m[2]);
  if (h > 24 || min > 59 || (h === 24 && min !== 0)) return null;
  return h * 60 + min;
}

// The weekday name and minute of the day at `nowMs` in `timeZone` (the server's own zone when the
// name is not known).
function localMoment(nowMs, timeZone) {
  const c = wallClock(nowMs, timeZone);
  // WEEK starts on Monday; the clock's weekday counts from Sunday.
  return { dayName: WEEK[(c.weekday + 6) % 7], minute: c.hour * 60 + c.minute };
}

function isOpenAt(business, nowMs) {
  if (business.isTemporarilyClosed === true) return false;
  const week = Array.isArray(business.businessTimings) ? business.businessTimings : DEFAULT_WEEK;
  const { dayName, minute } = localMoment(nowMs, typeof business.timezone === 'string' ? business.timezone.trim() : '');
  const today = week.find((t) => isPlainObject(t) && typeof t.dayName === 'string' && t.dayName.toLowerCase() === String(dayName).toLowerCase());
  if (!today || today.isOpen === false) return false;
  const o = minutesOfDay(today.openingTime);
  const c = minutesOfDay(today.closingTime);
  if (o === null || c === null) return false;
  if (o < c) return o <= minute && minute <= c;
  if (o > c) return minute >= o || minute <= c;
  return o === 0;
}

module.exports = { isOpenAt, DEFAULT_WEEK };

// Journeys only: sets a business's week of opening hours (and its time zone).
function addOpeningHoursTestRoutes(router, { store, enabled }) {
  if (!enabled) return;
  router.add('POST', 'test/business-timings', async ({ body }) => {
    const business = store.businessById(isPlainObject(body) && typeof body.businessId === 'string' ? body.businessId : '');
    if (!business || !Array.isArray(body.businessTimings)) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'businessId and businessTimings are required.');
    }
    const next = structuredClone(business);
    next.businessTimings = structuredClone(body.businessTimings);
    if (typeof body.timezone === 'string') next.timezone = body.timezone;
    store.replaceRecord('businesses', business, next);
    return { data: { businessId: next.id, businessTimings: next.businessTimings } };
  });
}

module.exports.addOpeningHoursTestRoutes = addOpeningHoursTestRoutes;
