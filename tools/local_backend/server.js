#!/usr/bin/env node
'use strict';
// Starts the local back end on 127.0.0.1 and prints one ready line on stdout:
//   LOCAL_BACKEND_READY port=<port> api=http://127.0.0.1:<port>/api
// Flags:
//   --port N            port to listen on; 0 (the default) takes a free one
//   --fixture FILE      seed data (default: fixtures/demo_restaurant.json)
//   --state FILE        load the state from FILE when it exists, and save every change to it
//                       (the issued sessions too, by digest, so a restart keeps who is signed in)
//   --access-ttl S      access token lifetime in seconds (default 900)
//   --refresh-ttl S     refresh token lifetime in seconds (default 2592000)
//   --test-controls     add the routes tests use to switch the realtime channel off and on, and
//                       to read, set and shift the back end's clock ("test/clock")
//   --clock-at INSTANT  start the back end's clock at INSTANT ("2027-01-02T10:00:00Z"); it runs
//                       on at the machine's pace from there. Only with --test-controls
//   --no-dedupe         for crash tests: apply every write as it arrives, even one sent again
//                       under the same Idempotency-Key or client order id, and log each arrival
//                       with its key, so that a client that sends a sale twice makes two orders

const path = require('node:path');
const { Store } = require('./lib/store');
const { createBackend } = require('./lib/backend');
const { createClock, instantOf, LIMIT_MS } = require('./lib/test_clock');

function usage(message) {
  process.stderr.write(`local_backend: ${message}\n`);
  process.stderr.write('usage: node server.js [--port N] [--fixture FILE] [--state FILE] [--access-ttl S] [--refresh-ttl S] [--test-controls [--clock-at INSTANT]] [--no-dedupe]\n');
  process.exit(2);
}

function parseArgs(argv) {
  const options = {
    port: 0,
    fixtureFile: path.join(__dirname, 'fixtures', 'demo_restaurant.json'),
    stateFile: null,
    accessTtlSeconds: 900,
    refreshTtlSeconds: 30 * 24 * 3600,
    testControls: false,
    noDedupe: false,
    clockAt: null,
  };
  const whole = (name, text, min) => {
    if (!/^\d+$/.test(text || '') || Number(text) < min) usage(`${name} needs a whole number of at least ${min}`);
    return Number(text);
  };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    const value = argv[i + 1];
    switch (flag) {
      case '--port': options.port = whole(flag, value, 0); if (options.port > 65535) usage('--port is above 65535'); i++; break;
      case '--fixture': if (!value) usage('--fixture needs a file'); options.fixtureFile = path.resolve(value); i++; break;
      case '--state': if (!value) usage('--state needs a file'); options.stateFile = path.resolve(value); i++; break;
      case '--access-ttl': options.accessTtlSeconds = whole(flag, value, 1); i++; break;
      case '--refresh-ttl': options.refreshTtlSeconds = whole(flag, value, 1); i++; break;
      case '--test-controls': options.testControls = true; break;
      case '--no-dedupe': options.noDedupe = true; break;
      case '--clock-at': {
        const at = instantOf(value);
        if (at === null || Math.abs(at - Date.now()) > LIMIT_MS) usage('--clock-at needs an instant such as 2027-01-02T10:00:00Z');
        options.clockAt = at;
        i++;
        break;
      }
      default: usage(`unknown argument ${flag}`);
    }
  }
  // A clock other than the machine's is a test's: a normal run always keeps the machine's time.
  if (options.clockAt !== null && !options.testControls) usage('--clock-at is only taken with --test-controls');
  return options;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const clock = createClock({ startAt: options.clockAt });
  const { clockAt, ...storeOptions } = options;
  const store = Store.load({ ...storeOptions, now: clock.now });
  const log = (line) => process.stdout.write(`${line}\n`);
  const backend = createBackend(store, { log, testControls: options.testControls, noDedupe: options.noDedupe, clock });
  const port = await backend.listen(options.port);
  log(`LOCAL_BACKEND_READY port=${port} api=http://127.0.0.1:${port}/api`);
  const stop = async () => {
    await backend.close();
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((err) => {
  process.stderr.write(`local_backend: ${err && err.message ? err.message : err}\n`);
  process.exit(1);
});
