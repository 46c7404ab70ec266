'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { demoUsers } = require('../test_support/helpers');

const SERVER = path.join(__dirname, '..', 'server.js');

// Starts server.js and resolves with the port of its ready line.
function run(args) {
  const child = spawn(process.execPath, [SERVER, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no ready line')), 10000);
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      const m = /^LOCAL_BACKEND_READY port=(\d+) api=http:\/\/127\.0\.0\.1:\1\/api$/.exec(line);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`exited with ${code}`)); });
  });
  const stopped = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return { child, ready, stopped };
}

test('bad flags stop the server with a usage message', async () => {
  for (const args of [['--port', 'abc'], ['--access-ttl', '0'], ['--wat']]) {
    const { ready, stopped } = run(args);
    await assert.rejects(ready);
    assert.equal((await stopped).code, 2, args.join(' '));
  }
});

test('state saved to the file named on the command line survives a restart, without demo secrets', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'local-backend-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const stateFile = path.join(dir, 'state.json');
  const owner = demoUsers().owner;

  const first = run(['--port', '0', '--state', stateFile]);
  const port = await first.ready;
  const api = `http://127.0.0.1:${port}/api/v1/`;
  const login = await (await fetch(api + 'users/auth/login-with-password', {
    method: 'POST', body: JSON.stringify({ loginId: owner.userId, password: owner.demoPassword }),
  })).json();
  const patched = await fetch(api + 'businesses/biz-demo-001', {
    method: 'PATCH', headers: { authorization: `Bearer ${login.data.tokens.accessToken}` }, body: JSON.stringify({ description: 'Renamed menu' }),
  });
  assert.equal(patched.status, 200);
  first.child.kill('SIGTERM');
  assert.equal((await first.stopped).code, 0);

  const saved = fs.readFileSync(stateFile, 'utf8');
  assert.equal(fs.statSync(stateFile).mode & 0o777, 0o600);
  for (const secret of [owner.demoPassword, owner.demoPin, 'demoPin', 'demoPassword']) assert.ok(!saved.includes(secret), secret);

  const second = run(['--port', '0', '--state', stateFile]);
  t.after(() => second.child.kill('SIGTERM'));
  const port2 = await second.ready;
  const again = await (await fetch(`http://127.0.0.1:${port2}/api/v1/users/auth/login-with-pin`, {
    method: 'POST', body: JSON.stringify({ loginId: owner.userId, pinCode: owner.demoPin }),
  })).json();
  assert.equal(again.data.Businesses[0].description, 'Renamed menu');
});
