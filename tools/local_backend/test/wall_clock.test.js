'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { wallClock, dayText, addDays } = require('../lib/wall_clock');
const { startBackend } = require('../test_support/helpers');

// [name, instant, zone, fallback, y, mo, d, h, mi, s, weekday (0 Sunday)]
const CLOCKS = [
  ['Karachi, last second of the day', '2026-12-28T18:59:59Z', 'Asia/Karachi', 'UTC', 2026, 12, 28, 23, 59, 59, 1],
  ['Karachi, midnight is hour 0 of the next day', '2026-12-28T19:00:00Z', 'Asia/Karachi', 'UTC', 2026, 12, 29, 0, 0, 0, 2],
  ['Karachi, 01:30 while UTC is still the day before', '2026-12-28T20:30:00Z', 'Asia/Karachi', 'UTC', 2026, 12, 29, 1, 30, 0, 2],
  ['Kolkata, a half-hour zone at midnight', '2026-12-29T18:30:00Z', 'Asia/Kolkata', 'UTC', 2026, 12, 30, 0, 0, 0, 3],
  ['Kiritimati, UTC+14, into the new year', '2026-12-31T10:00:00Z', 'Pacific/Kiritimati', 'UTC', 2027, 1, 1, 0, 0, 0, 5],
  ['New York, behind UTC, the day before', '2026-06-01T02:00:00Z', 'America/New_York', 'UTC', 2026, 5, 31, 22, 0, 0, 0],
  ['New York, last second of winter time', '2026-03-08T06:59:59Z', 'America/New_York', 'UTC', 2026, 3, 8, 1, 59, 59, 0],
  ['New York, summer time skips 02:00', '2026-03-08T07:00:00Z', 'America/New_York', 'UTC', 2026, 3, 8, 3, 0, 0, 0],
  ['New York, the first 01:30 of the autumn night', '2026-11-01T05:30:00Z', 'America/New_York', 'UTC', 2026, 11, 1, 1, 30, 0, 0],
  ['New York, the second 01:30 of the autumn night', '2026-11-01T06:30:00Z', 'America/New_York', 'UTC', 2026, 11, 1, 1, 30, 0, 0],
  ['UTC midnight', '2026-12-29T00:00:00Z', 'UTC', undefined, 2026, 12, 29, 0, 0, 0, 2],
  ['a leap day', '2028-02-29T12:00:00Z', 'Asia/Karachi', 'UTC', 2028, 2, 29, 17, 0, 0, 2],
  ['a zone padded with blanks', '2026-12-28T19:00:00Z', '  Asia/Karachi ', 'UTC', 2026, 12, 29, 0, 0, 0, 2],
  ['an unknown zone reads the fallback', '2026-12-28T19:00:00Z', 'Mars/Olympus', 'UTC', 2026, 12, 28, 19, 0, 0, 1],
  ['an unknown zone reads the fallback zone given', '2026-12-28T19:00:00Z', 'Mars/Olympus', 'Asia/Karachi', 2026, 12, 29, 0, 0, 0, 2],
  ['no zone reads the fallback', '2026-12-28T19:00:00Z', '', 'UTC', 2026, 12, 28, 19, 0, 0, 1],
  ['a zone that is not text reads the fallback', '2026-12-28T19:00:00Z', 5, 'UTC', 2026, 12, 28, 19, 0, 0, 1],
];

test('the wall clock of a zone, as numbers, around midnight, summer time and unknown zones', () => {
  for (const [name, at, zone, fallback, year, month, day, hour, minute, second, weekday] of CLOCKS) {
    assert.deepEqual(wallClock(Date.parse(at), zone, fallback), { year, month, day, hour, minute, second, weekday }, name);
  }
});

test('every hour of a Karachi day reads 0 to 23 on its own day, never 24', () => {
  const midnight = Date.parse('2026-12-28T19:00:00Z'); // 00:00 on the 29th there
  for (let h = 0; h < 24; h += 1) {
    const c = wallClock(midnight + h * 3600000, 'Asia/Karachi', 'UTC');
    assert.equal(dayText(c), '2026-12-29', `hour ${h}`);
    assert.equal(c.hour, h, `hour ${h}`);
  }
});

test('calendar days are written from their parts and added as days, not 24-hour steps', () => {
  const rows = [
    ['a plain day', '2026-12-29', 0, '2026-12-29'],
    ['across the year', '2026-12-31', 1, '2027-01-01'],
    ['back over a leap day', '2028-03-01', -1, '2028-02-29'],
    ['back across months', '2026-03-01', -30, '2026-01-30'],
    ['back over a 23-hour day', '2026-03-09', -1, '2026-03-08'],
    ['an early year keeps four digits', '0099-12-31', 1, '0100-01-01'],
  ];
  for (const [name, from, days, expected] of rows) assert.equal(addDays(from, days), expected, name);
  assert.equal(dayText({ year: 2026, month: 1, day: 5 }), '2026-01-05');
  for (const bad of ['12/29/2026', '2026-1-5', '', '2026-12-29T00:00:00Z']) {
    assert.throws(() => addDays(bad, 1), RangeError, `"${bad}" is not a calendar day`);
  }
});

test('a business day opened after midnight in Karachi is dated on that day, not the UTC one', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 86400 });
  t.after(() => b.close());
  const token = (await b.login('owner')).tokens.accessToken;
  // 19:30 UTC on 1 June is 00:30 on 2 June in Karachi, the demo business's zone.
  b.clock.now = Date.parse('2026-06-01T19:30:00Z');
  const opened = await b.call('POST', 'business-days/open', { token, body: { businessId: 'biz-demo-001', openingBalance: 0 } });
  assert.equal(opened.status, 200, JSON.stringify(opened.body));
  assert.equal(opened.body.data.businessDate, '2026-06-02');
});
