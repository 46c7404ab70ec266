'use strict';
// Sessions outlive a restart of the server that issued them: a signed-in till resumes where it
// was, a signed-out one stays signed out, and the file that keeps them holds no usable token.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { Store } = require('../lib/store');
const { demoUsers } = require('../test_support/helpers');

const SERVER = path.join(__dirname, '..', 'server.js');
const FIXTURE = path.join(__dirname, '..', 'fixtures', 'demo_restaurant.json');

function run(args) {
  const child = spawn(process.execPath, [SERVER, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no ready line')), 20000);
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      const m = /^LOCAL_BACKEND_READY port=(\d+) /.exec(line);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`exited with ${code}`)); });
  });
  const stopped = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return { child, ready, stopped };
}

async function call(port, method, route, { token, body } = {}) {
  const headers = token ? { authorization: `Bearer ${token}` } : {};
  const res = await fetch(`http://127.0.0.1:${port}/api/v1/${route}`, { method, headers, body: body ? JSON.stringify(body) : undefined });
  return { status: res.status, body: await res.json() };
}

test('a restarted server keeps its live sessions, keeps signed-out ones refused, and saves no token', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'local-backend-sessions-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const stateFile = path.join(dir, 'state.json');
  const users = demoUsers();
  const signIn = async (port, who) => (await call(port, 'POST', 'users/auth/login-with-password', {
    body: { loginId: users[who].userId, password: users[who].demoPassword },
  })).body.data.tokens;

  const first = run(['--port', '0', '--state', stateFile]);
  const port1 = await first.ready;
  const owner = await signIn(port1, 'owner');
  const cashier = await signIn(port1, 'cashier');
  assert.equal((await call(port1, 'POST', 'auth/logout', { body: { refreshToken: cashier.refreshToken } })).status, 200);
  first.child.kill('SIGTERM');
  assert.equal((await first.stopped).code, 0);

  const saved = fs.readFileSync(stateFile, 'utf8');
  for (const token of [owner.accessToken, owner.refreshToken, cashier.accessToken, cashier.refreshToken]) {
    assert.ok(!saved.includes(token), 'a token is saved as given');
  }

  const second = run(['--port', '0', '--state', stateFile]);
  t.after(() => second.child.kill('SIGTERM'));
  const port2 = await second.ready;
  const rows = [
    { who: 'the owner\'s access token', token: owner.accessToken, status: 200 },
    { who: 'the signed-out cashier\'s access token', token: cashier.accessToken, status: 401, code: 'AUTH_TOKEN_REVOKED' },
    { who: 'a token never issued', token: 'x'.repeat(43), status: 401, code: 'AUTH_TOKEN_INVALID' },
  ];
  for (const row of rows) {
    const r = await call(port2, 'GET', 'users/my-businesses', { token: row.token });
    assert.equal(r.status, row.status, row.who);
    if (row.code) assert.equal(r.body.error.code, row.code, row.who);
  }
  const refreshed = await call(port2, 'POST', 'auth/refresh', { body: { refreshToken: owner.refreshToken } });
  assert.equal(refreshed.status, 200, 'the owner\'s refresh token');
  const cashierRefresh = await call(port2, 'POST', 'auth/refresh', { body: { refreshToken: cashier.refreshToken } });
  assert.equal(cashierRefresh.status, 401);
  // The refresh token was used up before the restart's save: presenting it again ends the session.
  const reused = await call(port2, 'POST', 'auth/refresh', { body: { refreshToken: owner.refreshToken } });
  assert.equal(reused.body.error.code, 'AUTH_REFRESH_REUSED');
});

test('a session that ran out while the server was down is not brought back', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'local-backend-sessions-'));
  try {
    const stateFile = path.join(dir, 'state.json');
    let now = Date.parse('2027-01-02T09:00:00Z');
    const clock = () => now;
    const first = Store.load({ fixtureFile: FIXTURE, stateFile, accessTtlSeconds: 600, refreshTtlSeconds: 3600, now: clock });
    const tokens = first.issueTokens('usr-owner-001');
    const cases = [
      { after: 5 * 60 * 1000, access: true, refresh: true },
      { after: 30 * 60 * 1000, access: false, refresh: true },
      { after: 2 * 3600 * 1000, access: false, refresh: false },
    ];
    for (const c of cases) {
      now = Date.parse('2027-01-02T09:00:00Z') + c.after;
      const again = Store.load({ fixtureFile: FIXTURE, stateFile, accessTtlSeconds: 600, refreshTtlSeconds: 3600, now: clock });
      assert.equal(Boolean(again.checkAccessToken(tokens.accessToken).user), c.access, `access after ${c.after} ms`);
      assert.equal(Boolean(again.refreshEntry(tokens.refreshToken)), c.refresh, `refresh after ${c.after} ms`);
      assert.equal(again.state.issuedSessions, undefined, 'the sessions are not part of the records');
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
