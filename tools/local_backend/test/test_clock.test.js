'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');
const { startBackend, demoSale } = require('../test_support/helpers');

const SERVER = path.join(__dirname, '..', 'server.js');

// server.js with `args`: the port of its ready line, or the exit code it stopped with first.
function run(args) {
  const child = spawn(process.execPath, [SERVER, '--port', '0', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const outcome = new Promise((resolve) => {
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      const m = /^LOCAL_BACKEND_READY port=(\d+) /.exec(line);
      if (m) resolve({ port: Number(m[1]) });
    });
    child.on('exit', (code) => resolve({ code }));
  });
  return { child, outcome };
}

test('the clock can be set at start only together with the test controls, and only to an instant', async () => {
  const rows = [
    { args: ['--clock-at', '2027-01-02T10:00:00Z'], why: 'without test controls' },
    { args: ['--test-controls', '--clock-at', 'tomorrow'], why: 'not an instant' },
    { args: ['--test-controls', '--clock-at', '2027-01-02'], why: 'a date without its time' },
    { args: ['--test-controls', '--clock-at', '3027-01-02T10:00:00Z'], why: 'a thousand years off' },
    { args: ['--test-controls', '--clock-at'], why: 'no value' },
  ];
  for (const row of rows) {
    const { outcome } = run(row.args);
    assert.deepEqual(await outcome, { code: 2 }, row.why);
  }
});

test('a back end started at an instant stamps from it and runs on at the machine\'s pace', async (t) => {
  const { child, outcome } = run(['--test-controls', '--clock-at', '2027-03-10T20:30:00.000Z']);
  t.after(() => child.kill('SIGTERM'));
  const { port } = await outcome;
  assert.ok(port > 0);
  const api = `http://127.0.0.1:${port}/api/`;
  const health = await (await fetch(`${api}health`)).json();
  const shown = Date.parse(health.timestamp);
  const start = Date.parse('2027-03-10T20:30:00.000Z');
  // The seconds node took to answer since it started, at most: never the machine's date.
  assert.ok(shown >= start && shown < start + 60000, health.timestamp);
  const read = await (await fetch(`${api}v1/test/clock`)).json();
  assert.ok(Date.parse(read.data.now) >= shown, read.data.now);
});

test('the clock routes exist only with test controls', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  assert.equal((await b.call('GET', 'test/clock')).status, 404);
  assert.equal((await b.call('POST', 'test/clock', { body: { shiftSeconds: 60 } })).status, 404);
});

test('the clock refuses what is not one instant or one shift, and keeps its time', async (t) => {
  const b = await startBackend({ testControls: true });
  t.after(() => b.close());
  const rows = [
    { body: {}, why: 'nothing' },
    { body: { at: '2027-01-02T10:00:00Z', shiftSeconds: 5 }, why: 'both' },
    { body: { at: 'noon' }, why: 'a word' },
    { body: { at: 1798106400000 }, why: 'milliseconds' },
    { body: { at: '2027-13-02T10:00:00Z' }, why: 'a thirteenth month' },
    { body: { shiftSeconds: '60' }, why: 'a text shift' },
    { body: { shiftSeconds: 1e12 }, why: 'a shift beyond a century' },
    { body: [], why: 'a list' },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'test/clock', { body: row.body });
    assert.equal(r.status, 422, row.why);
  }
  const read = await b.call('GET', 'test/clock');
  assert.equal(read.body.data.now, new Date(b.clock.now).toISOString());
});

test('every stamp, the business date and the sessions follow the one clock', async (t) => {
  const b = await startBackend({ testControls: true, accessTtlSeconds: 60 });
  t.after(() => b.close());
  // 20:30 UTC is 01:30 of the next date in Karachi, the demo business's zone.
  const set = await b.call('POST', 'test/clock', { body: { at: '2027-03-10T20:30:00Z' } });
  assert.equal(set.status, 200);
  assert.equal(set.body.data.now, '2027-03-10T20:30:00.000Z');
  const health = await b.call('GET', 'health', { root: true });
  assert.equal(health.body.timestamp, '2027-03-10T20:30:00.000Z');

  const owner = (await b.login('owner')).tokens.accessToken;
  const opened = await b.call('POST', 'business-days/open', { token: owner, body: { businessId: 'biz-demo-001', openingBalance: 500 } });
  assert.equal(opened.status, 200, JSON.stringify(opened.body));
  assert.equal(opened.body.data.businessDate, '2027-03-11');
  assert.equal(opened.body.data.openedAt, '2027-03-10T20:30:00.000Z');

  assert.equal((await b.call('POST', 'test/clock', { body: { shiftSeconds: 45 } })).body.data.now, '2027-03-10T20:30:45.000Z');
  const sale = await b.call('POST', 'pos/orders', { token: owner, body: demoSale(), headers: { 'idempotency-key': 'sale-1' } });
  assert.equal(sale.status, 200, JSON.stringify(sale.body));
  const order = sale.body.data.order || sale.body.data;
  assert.equal(order.placedAt, '2027-03-10T20:30:45.000Z');

  // The access token lives 60 s of this clock, not of the machine's.
  assert.equal((await b.call('GET', 'business-days/active/status?businessId=biz-demo-001', { token: owner })).status, 200);
  await b.call('POST', 'test/clock', { body: { shiftSeconds: 16 } });
  const late = await b.call('GET', 'business-days/active/status?businessId=biz-demo-001', { token: owner });
  assert.equal(late.status, 401);
  assert.equal(late.body.error.code, 'AUTH_TOKEN_EXPIRED');

  // A shift back is a shift too: the clock shows what it was told, whatever the machine says.
  await b.call('POST', 'test/clock', { body: { shiftSeconds: -3600 } });
  assert.equal((await b.call('GET', 'test/clock')).body.data.now, '2027-03-10T19:31:01.000Z');
  // Each change is said on the console, for the test that started the back end.
  assert.deepEqual(b.lines.filter((l) => l.startsWith('CLOCK ')),
    ['CLOCK 2027-03-10T20:30:00.000Z', 'CLOCK 2027-03-10T20:30:45.000Z', 'CLOCK 2027-03-10T20:31:01.000Z', 'CLOCK 2027-03-10T19:31:01.000Z']);
});
