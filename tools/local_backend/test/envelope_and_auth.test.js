'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoUsers } = require('../test_support/helpers');

test('success and error envelopes, with paging in meta', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());

  const list = await b.call('GET', 'app-configs?page=1&limit=1');
  assert.equal(list.status, 200);
  assert.equal(list.body.data.length, 1);
  assert.equal(list.body.data[0].configRevision, 2);
  assert.deepEqual(list.body.meta.pagination, { page: 1, limit: 1, total: 1, totalPages: 1, hasNext: false, hasPrev: false });

  const { tokens } = await b.login('owner');
  // The owner sees the six members of their businesses: the last page of one each.
  const last = await b.call('GET', 'users?page=6&limit=1', { token: tokens.accessToken });
  assert.equal(last.status, 200);
  assert.equal(last.body.data.length, 1);
  assert.deepEqual(last.body.meta.pagination, { page: 6, limit: 1, total: 6, totalPages: 6, hasNext: false, hasPrev: true });

  const missing = await b.call('GET', 'no-such-thing');
  assert.equal(missing.status, 404);
  assert.deepEqual(missing.body, { error: { code: 'ROUTE_NOT_FOUND', message: 'No such route.', details: {} } });

  const sync = await b.call('GET', 'app-configs/sync?configRevision=0');
  assert.equal(sync.body.data.upToDate, false);
  assert.equal(sync.body.data.config.id, 'app_configs');
  // Newer than the program's built-in revision 1, so a fresh program takes it.
  const built = await b.call('GET', 'app-configs/sync?configRevision=1');
  assert.equal(built.body.data.upToDate, false);
  const current = await b.call('GET', 'app-configs/sync?configRevision=2');
  assert.deepEqual(current.body.data, { upToDate: true, configRevision: 2, forceLogout: false });
  // Every category a demo restaurant carries is a restaurant category of the configuration.
  const restaurantCategories = new Set(sync.body.data.config.productCategories.RESTAURANT.categories.map((c) => c.id));
  const businesses = require('../fixtures/demo_restaurant.json').businesses;
  for (const business of businesses) {
    assert.ok(business.categoryIds.length > 0, business.id);
    for (const id of business.categoryIds) assert.ok(restaurantCategories.has(id), `${business.id} ${id}`);
  }
});

test('sign-in reply carries the user, its businesses, day states and tokens; never a secret', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const demo = demoUsers().cashier;

  const byPassword = await b.call('POST', 'users/auth/login-with-password', { body: { loginId: demo.phoneNo, password: demo.demoPassword } });
  assert.equal(byPassword.status, 200);
  const data = byPassword.body.data;
  assert.equal(data.id, 'usr-cashier-002');
  assert.deepEqual(data.Businesses.map((x) => x.id), ['biz-demo-001']);
  assert.equal(data.activeBusinessDays['biz-demo-001'].status, 'closed');
  for (const key of ['accessToken', 'refreshToken', 'accessExpiresAt', 'refreshExpiresAt']) assert.equal(typeof data.tokens[key], 'string');
  assert.equal(Date.parse(data.tokens.accessExpiresAt) - b.clock.now, 60 * 1000);
  const text = JSON.stringify(data);
  for (const secret of [demo.demoPassword, demo.demoPin, 'pinHash', 'passwordHash', 'pinCode']) assert.ok(!text.includes(secret), secret);
});

test('an expired access token is refused, refresh rotates, reuse ends the session, sign-out revokes', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 30 });
  t.after(() => b.close());
  const { tokens } = await b.login('owner');

  assert.equal((await b.call('GET', 'businesses/biz-demo-001', { token: tokens.accessToken })).status, 200);
  b.clock.now += 31 * 1000;
  const expired = await b.call('GET', 'businesses/biz-demo-001', { token: tokens.accessToken });
  assert.equal(expired.status, 401);
  assert.equal(expired.body.error.code, 'AUTH_TOKEN_EXPIRED');

  const refreshed = await b.call('POST', 'auth/refresh', { body: { refreshToken: tokens.refreshToken } });
  assert.equal(refreshed.status, 200);
  const next = refreshed.body.data.tokens;
  assert.notEqual(next.accessToken, tokens.accessToken);
  assert.notEqual(next.refreshToken, tokens.refreshToken);
  const business = await b.call('GET', 'businesses/biz-demo-001', { token: next.accessToken });
  assert.equal(business.status, 200);
  assert.equal(business.body.data.name, 'Demo Grill House');

  // The same refresh token twice: a stolen copy is in use, so the whole session ends.
  const reused = await b.call('POST', 'auth/refresh', { body: { refreshToken: tokens.refreshToken } });
  assert.equal(reused.body.error.code, 'AUTH_REFRESH_REUSED');
  const afterReuse = await b.call('GET', 'businesses/biz-demo-001', { token: next.accessToken });
  assert.equal(afterReuse.body.error.code, 'AUTH_TOKEN_REVOKED');

  const second = (await b.login('owner')).tokens;
  assert.equal((await b.call('POST', 'auth/logout', { body: { refreshToken: second.refreshToken } })).status, 200);
  assert.equal((await b.call('GET', 'users/my-businesses', { token: second.accessToken })).body.error.code, 'AUTH_TOKEN_REVOKED');
  assert.equal((await b.call('POST', 'auth/refresh', { body: { refreshToken: second.refreshToken } })).body.error.code, 'AUTH_TOKEN_REVOKED');

  b.clock.now += 31 * 24 * 3600 * 1000;
  const third = (await b.login('owner')).tokens;
  b.clock.now += 31 * 24 * 3600 * 1000;
  assert.equal((await b.call('POST', 'auth/refresh', { body: { refreshToken: third.refreshToken } })).body.error.code, 'AUTH_REFRESH_EXPIRED');
});

test('session bootstrap resumes only with the user own refresh token', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await b.login('owner');
  const cashier = await b.login('cashier');

  const resumed = await b.call('POST', 'users/auth/session-bootstrap', { body: { userId: owner.id, refreshToken: owner.tokens.refreshToken } });
  assert.equal(resumed.status, 200);
  assert.equal(resumed.body.data.id, owner.id);
  assert.notEqual(resumed.body.data.tokens.refreshToken, owner.tokens.refreshToken);

  const cases = [
    { name: 'no refresh token', body: { userId: owner.id }, code: 'AUTH_SESSION_PROOF_REQUIRED' },
    { name: 'someone else token', body: { userId: owner.id, refreshToken: cashier.tokens.refreshToken }, code: 'AUTH_SESSION_USER_MISMATCH' },
    { name: 'unknown token', body: { userId: owner.id, refreshToken: 'made-up' }, code: 'AUTH_REFRESH_INVALID' },
  ];
  for (const c of cases) {
    const r = await b.call('POST', 'users/auth/session-bootstrap', { body: c.body });
    assert.equal(r.status, 401, c.name);
    assert.equal(r.body.error.code, c.code, c.name);
    assert.equal(r.body.data, undefined, c.name);
  }
});

test('one-time code: sent, checked once, wrong codes refused', async (t) => {
  const b = await startBackend({ testControls: true });
  t.after(() => b.close());
  const phone = demoUsers().cashier.phoneNo;
  const sent = await b.call('POST', 'integrations/sms/otp/send', { body: { phoneNumber: phone, role: 'CASHIER', otpRequired: false } });
  assert.equal(sent.status, 200);
  const { sessionId } = sent.body.data;
  const code = b.lines.find((l) => l.startsWith(`OTP ${phone}:`)).split(' ')[2];

  const wrong = code === '000000' ? '111111' : '000000';
  assert.equal((await b.call('POST', 'integrations/sms/otp/verify', { body: { sessionId, otp: wrong } })).body.error.code, 'AUTH_INVALID_CREDENTIALS');
  const good = await b.call('POST', 'integrations/sms/otp/verify', { body: { sessionId, otp: code } });
  assert.equal(good.status, 200);
  assert.equal(good.body.data.verified, true);
  assert.equal((await b.call('POST', 'integrations/sms/otp/verify', { body: { sessionId, otp: code } })).body.error.code, 'AUTH_SESSION_NOT_FOUND');
});
