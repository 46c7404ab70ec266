'use strict';
// The one clock the back end reads "now" from: the machine's, or (for journeys) one that starts
// at a chosen instant and runs on at the machine's pace from there, so that a journey seeds its
// days and hours against a time it knows whatever the hour it runs at. The routes that read, set
// and shift it exist only when the back end was started with test controls.

const { HttpError, isPlainObject } = require('./http_util');

// An instant as written on the wire ("2027-01-02T10:00:00.000Z", an offset is accepted too), or
// null when the text is not one.
function instantOf(text) {
  if (typeof text !== 'string' || !/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})$/.test(text.trim())) return null;
  const ms = Date.parse(text.trim());
  return Number.isFinite(ms) ? ms : null;
}

// `machine` is the machine's own time in milliseconds; `startAt`, when given, the instant the
// clock shows at once.
function createClock({ startAt = null, machine = () => Date.now() } = {}) {
  let offset = startAt === null ? 0 : startAt - machine();
  return {
    now: () => machine() + offset,
    set: (ms) => { offset = ms - machine(); },
    shift: (ms) => { offset += ms; },
  };
}

// The largest shift or distance from the machine's time a test may ask for: a century either way.
const LIMIT_MS = 100 * 366 * 24 * 3600 * 1000;

// Each change of the clock is said on the console ("CLOCK <instant>"), so the test that started
// the back end knows where it stands.
function addClockRoutes(router, { clock, enabled, log = () => {} }) {
  if (!enabled) return;
  const shown = () => ({ now: new Date(clock.now()).toISOString() });
  router.add('GET', 'test/clock', async () => ({ data: shown() }));
  // {"at": instant} puts the clock there; {"shiftSeconds": n} moves it on (back when negative).
  router.add('POST', 'test/clock', async ({ body }) => {
    const sent = isPlainObject(body) ? body : {};
    const hasAt = Object.hasOwn(sent, 'at');
    const hasShift = Object.hasOwn(sent, 'shiftSeconds');
    if (hasAt === hasShift) throw new HttpError(422, 'VALIDATION_ERROR', 'Send either at or shiftSeconds.');
    if (hasAt) {
      const at = instantOf(sent.at);
      if (at === null || Math.abs(at - Date.now()) > LIMIT_MS) throw new HttpError(422, 'VALIDATION_ERROR', 'at must be an instant such as 2027-01-02T10:00:00Z.');
      clock.set(at);
    } else {
      const s = sent.shiftSeconds;
      if (!Number.isFinite(s) || Math.abs(s * 1000) > LIMIT_MS) throw new HttpError(422, 'VALIDATION_ERROR', 'shiftSeconds must be a number of seconds.');
      clock.shift(Math.round(s * 1000));
    }
    const now = shown();
    log(`CLOCK ${now.now}`);
    return { data: now };
  });
}

module.exports = { createClock, addClockRoutes, instantOf, LIMIT_MS };
