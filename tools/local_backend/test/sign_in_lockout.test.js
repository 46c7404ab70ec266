'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoUsers } = require('../test_support/helpers');
const { FREE_FAILURES, LOCK_AFTER_FAILURES, LOCK_MS } = require('../lib/sign_in_guard');

const demo = demoUsers().cashier;
const KINDS = [
  { name: 'PIN', path: 'users/auth/login-with-pin', wrong: { loginId: 'cashier', pinCode: '000000' }, right: { loginId: 'cashier', pinCode: demo.demoPin } },
  { name: 'password', path: 'users/auth/login-with-password', wrong: { loginId: 'cashier', password: 'guess' }, right: { loginId: 'cashier', password: demo.demoPassword } },
];

for (const kind of KINDS) {
  test(`30 wrong ${kind.name}s in a row, then the right one: refused until the wait is over`, async (t) => {
    const b = await startBackend();
    t.after(() => b.close());
    const statuses = [];
    for (let i = 0; i < 30; i++) statuses.push((await b.call('POST', kind.path, { body: kind.wrong })).status);
    assert.deepEqual(statuses, [...Array(FREE_FAILURES).fill(401), ...Array(30 - FREE_FAILURES).fill(429)]);

    const right = await b.call('POST', kind.path, { body: kind.right });
    assert.equal(right.status, 429);
    assert.equal(right.body.error.code, 'AUTH_RATE_LIMIT_EXCEEDED');
    assert.equal(right.body.data, undefined);
    assert.equal(right.headers.get('retry-after'), '1');

    b.clock.now += 1000;
    assert.equal((await b.call('POST', kind.path, { body: kind.right })).status, 200);
    assert.equal((await b.call('POST', kind.path, { body: kind.wrong })).status, 401, 'a success clears the count');
  });
}

test('the wait doubles with each failure, then the account is locked for a while, for PINs and passwords together', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const right = () => b.call('POST', KINDS[0].path, { body: KINDS[0].right });
  const waits = [];
  for (let failure = 1; failure <= LOCK_AFTER_FAILURES; failure++) {
    const kind = KINDS[failure % 2];
    assert.equal((await b.call('POST', kind.path, { body: kind.wrong })).status, 401, `failure ${failure}`);
    if (failure < FREE_FAILURES) continue;
    // The right secret is refused until the last millisecond of the wait.
    const refused = await right();
    assert.equal(refused.status, 429, `failure ${failure}`);
    const wait = Number(refused.headers.get('retry-after'));
    waits.push(wait);
    b.clock.now += wait * 1000 - 1;
    assert.equal((await right()).status, 429, `failure ${failure}, 1 ms before the end`);
    b.clock.now += 1;
  }
  assert.deepEqual(waits, [1, 2, 4, 8, 16, LOCK_MS / 1000]);
  assert.equal((await right()).status, 200);
});

test('an unknown sign-in id is slowed down like a known one', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const statuses = [];
  for (let i = 0; i <= FREE_FAILURES; i++) {
    statuses.push((await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: 'Nobody', pinCode: '000000' } })).status);
  }
  assert.deepEqual(statuses, [...Array(FREE_FAILURES).fill(401), 429]);
  // Another account is not slowed by it.
  assert.equal((await b.call('POST', 'users/auth/login-with-pin', { body: KINDS[0].right })).status, 200);
});
