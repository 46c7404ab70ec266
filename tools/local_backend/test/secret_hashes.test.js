'use strict';
// Sign-in secrets as the store keeps them: the fixture's public demo secrets at a low cost that
// the hash names, anything else at the full cost, and a stored cost figure never trusted beyond
// the bounds a sign-in can afford.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { hashSecret, verifySecret, stateFromFixture } = require('../lib/store');

test('a hash at either cost checks its own secret and no other', () => {
  for (const cost of [undefined, 1024, 4096]) {
    const stored = hashSecret('1234', cost === undefined ? {} : { cost });
    assert.equal(stored.split(':').length, cost === undefined ? 3 : 4, stored);
    assert.equal(verifySecret('1234', stored), true, stored);
    assert.equal(verifySecret('1235', stored), false, stored);
    assert.equal(verifySecret('', stored), false, stored);
  }
});

test('the demo secrets of a fixture are hashed at the cost they name, and leave the record', () => {
  const state = stateFromFixture({
    users: [{ userId: 'u1', demoPassword: 'demo-pass', demoPin: '1111' }],
    demoConfirmationPasswords: { backup: 'confirm-me' },
  });
  const [user] = state.users;
  assert.equal(user.demoPassword, undefined);
  assert.equal(user.demoPin, undefined);
  assert.equal(user.passwordHash.split(':')[1], '1024');
  assert.equal(verifySecret('demo-pass', user.passwordHash), true);
  assert.equal(verifySecret('1111', user.pinHash), true);
  assert.equal(verifySecret('confirm-me', state.confirmationPasswords.backup), true);
  assert.ok(!JSON.stringify(state).includes('demo-pass'));
});

test('a stored hash of an unknown form or an unaffordable cost is refused, not run', () => {
  const salt = crypto.randomBytes(16).toString('base64');
  const at = (n) => crypto.scryptSync('1234', Buffer.from(salt, 'base64'), 32, { N: n }).toString('base64');
  const rows = [
    ['a cost that is no power of two', `scrypt:1000:${salt}:${at(1024)}`],
    ['a cost below the floor', `scrypt:512:${salt}:${at(512)}`],
    ['a cost above the full one', `scrypt:32768:${salt}:${at(1024)}`],
    ['a cost that is no number', `scrypt:abc:${salt}:${at(1024)}`],
    ['too many parts', `scrypt:1024:1:${salt}:${at(1024)}`],
    ['no hash', `scrypt:${salt}:`],
    ['another scheme', `bcrypt:${salt}:${at(1024)}`],
    ['not a text', null],
  ];
  for (const [name, stored] of rows) assert.equal(verifySecret('1234', stored), false, name);
  assert.equal(verifySecret('1234', `scrypt:1024:${salt}:${at(1024)}`), true, 'the same salt and hash at a named cost');
});
