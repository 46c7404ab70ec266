'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// A back end whose database holds no application configuration yet.
async function withoutConfig() {
  const b = await startBackend();
  delete b.store.state.appConfig;
  return b;
}

test('only the system administrator inserts the missing configuration', async (t) => {
  const b = await withoutConfig();
  t.after(() => b.close());
  const cases = [
    { who: 'nobody signed in', login: null, status: 401 },
    { who: 'the owner', login: 'owner', status: 403, code: 'FORBIDDEN' },
    { who: 'a cashier', login: 'cashier', status: 403, code: 'FORBIDDEN' },
    { who: 'a cook', login: 'kitchen', status: 403, code: 'FORBIDDEN' },
  ];
  for (const c of cases) {
    const token = c.login ? (await b.login(c.login)).tokens.accessToken : null;
    const r = await b.call('POST', 'app-configs/seed-defaults', { token });
    assert.equal(r.status, c.status, `${c.who}: ${JSON.stringify(r.body)}`);
    if (c.code) assert.equal(r.body.error.code, c.code, c.who);
    assert.equal(b.store.state.appConfig, undefined, `${c.who} left no configuration behind`);
    const sync = await b.call('GET', 'app-configs/sync?configRevision=0');
    assert.equal(sync.status, 404, `${c.who}: still not initialised`);
  }
});

test('the inserted configuration is in force once, and a second insert changes nothing', async (t) => {
  const b = await withoutConfig();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const first = await b.call('POST', 'app-configs/seed-defaults', { token: admin });
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.equal(first.body.data.configRevision, 1);
  const sync = await b.call('GET', 'app-configs/sync?configRevision=0');
  assert.equal(sync.status, 200);
  assert.deepEqual(sync.body.data.config, first.body.data);
  b.store.state.appConfig.appVersion = '9.9.9'; // edited since, as a console would
  const again = await b.call('POST', 'app-configs/seed-defaults', { token: admin });
  assert.equal(again.status, 409);
  assert.equal(again.body.error.code, 'APP_CONFIG_ALREADY_EXISTS');
  assert.equal(b.store.state.appConfig.appVersion, '9.9.9', 'the configuration in force is kept');
});
