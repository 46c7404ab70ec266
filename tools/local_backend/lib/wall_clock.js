'use strict';
// The wall clock of a time zone at an instant, as numbers. Days, hours and weekdays are built from
// these parts and never from a locale's formatted text: the same locale formats differently from
// one ICU to the next (Debian 12's Node writes 'en-CA' days as "12/29/2026", newer ones as
// "2026-12-29", and some give hour "24" at midnight), and weekday names are locale data too.

const PART_OPTIONS = {
  year: 'numeric', month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric', hourCycle: 'h23',
};

const formatters = new Map();

// Midnight UTC of a year, month (1-12) and day, which may run over into the next months or years.
// Date.UTC would read the years 0 to 99 as 1900 to 1999.
function utcMidnight(year, month, day) {
  const at = new Date(0);
  at.setUTCFullYear(year, month - 1, day);
  return at;
}

// One formatter per named zone (building one is costly); a zone the runtime does not know throws
// RangeError here. `undefined` is the server's own zone, read afresh each time.
function formatterFor(timeZone) {
  if (timeZone === undefined) return new Intl.DateTimeFormat('en-US', PART_OPTIONS);
  let f = formatters.get(timeZone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', { ...PART_OPTIONS, timeZone });
    formatters.set(timeZone, f);
  }
  return f;
}

// { year, month (1-12), day, hour (0-23), minute, second, weekday (0 Sunday - 6 Saturday) } of
// `ms` on the clock of `timeZone`. An empty or unknown zone reads `fallbackZone` instead
// (undefined: the server's own zone), as each caller decides.
function wallClock(ms, timeZone, fallbackZone) {
  const zone = typeof timeZone === 'string' && timeZone.trim() ? timeZone.trim() : fallbackZone;
  let f;
  try {
    f = formatterFor(zone);
  } catch (e) {
    if (!(e instanceof RangeError)) throw e;
    f = formatterFor(fallbackZone);
  }
  const parts = {};
  for (const p of f.formatToParts(new Date(ms))) parts[p.type] = p.value;
  const n = (type) => Number.parseInt(parts[type], 10);
  const clock = { year: n('year'), month: n('month'), day: n('day'), hour: n('hour') % 24, minute: n('minute'), second: n('second') };
  clock.weekday = utcMidnight(clock.year, clock.month, clock.day).getUTCDay();
  return clock;
}

const pad = (v, width) => String(v).padStart(width, '0');

// "yyyy-MM-dd" of a clock's (or a day's) year, month and day.
function dayText({ year, month, day }) {
  return `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
}

// The calendar day `days` after (or before, when negative) the "yyyy-MM-dd" day `text`: calendar
// days, never 24-hour steps, so a day of 23 or 25 hours is still one day.
function addDays(text, days) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!m) throw new RangeError(`not a calendar day: ${text}`);
  const at = utcMidnight(Number(m[1]), Number(m[2]), Number(m[3]) + days);
  return dayText({ year: at.getUTCFullYear(), month: at.getUTCMonth() + 1, day: at.getUTCDate() });
}

module.exports = { wallClock, dayText, addDays };
