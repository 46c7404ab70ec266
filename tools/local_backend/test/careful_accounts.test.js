'use strict';
// Stock-in, staff records, the sign-in guard, the realtime rooms and the till's search, as a
// careful server keeps them.
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const { io: connect } = require('socket.io-client');
const { startBackend, demoSale, demoUsers } = require('../test_support/helpers');
const { LOCK_AFTER_FAILURES, ACCOUNT_FREE_FAILURES, ACCOUNT_LOCK_AFTER, LOCK_MS } = require('../lib/sign_in_guard');

const BIZ = 'biz-demo-001';
const hex = (n) => n.toString(16).padStart(32, '0');

function stockIn(businessId, lines, meta = {}) {
  return {
    businessId,
    historyLines: lines.map(([n, productId, quantity, unit, total = unit * quantity]) => ({
      id: hex(n), productId, quantity, purchaseUnitCostMinor: unit, lineTotalCostMinor: total,
    })),
    documentMeta: { invoiceNumber: 'INV-9', ...meta },
  };
}

test('stock-in lines are their business\'s own, costed as quantity at unit cost, with safe picture links', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const otherProduct = b.store.state.products.find((p) => p.businessId === 'biz-other-002' && (p.productType === 'G' || p.productType === 'RM'));
  const post = (token, body) => b.call('POST', 'inventory-writes/stock-in', { token, body });
  assert.equal((await post(owner, stockIn(BIZ, [[1, 'prd-001', 10, 5000]]))).status, 200);
  const rows = [
    { name: 'a line total of 0 for 10 at 50.00', token: owner, body: stockIn(BIZ, [[2, 'prd-001', 10, 5000, 0]]), status: 422, field: 'historyLines[0].lineTotalCostMinor' },
    { name: 'costs of 2^53 - 1', token: owner, body: stockIn(BIZ, [[3, 'prd-001', 2, 2 ** 53 - 1, 2 ** 53 - 1]]), status: 422, field: 'historyLines[0].lineTotalCostMinor' },
    { name: 'a reused id with another quantity', token: owner, body: stockIn(BIZ, [[1, 'prd-001', 500, 5000]]), status: 409, code: 'HISTORY_ID_DUPLICATE' },
    { name: 'the same line again', token: owner, body: stockIn(BIZ, [[1, 'prd-001', 10, 5000]]), status: 200, written: 0 },
    { name: 'a total typed in, split into a rounded unit cost', token: owner, body: stockIn(BIZ, [[4, 'prd-001', 3, 3333, 10000]]), status: 200, written: 1 },
    { name: 'a file link', token: owner, body: stockIn(BIZ, [[5, 'prd-001', 1, 100]], { receiptImageUrls: ['file:///etc/passwd'] }), status: 422, field: 'documentMeta.receiptImageUrls[0]' },
    { name: 'a script link', token: owner, body: stockIn(BIZ, [[5, 'prd-001', 1, 100]], { receiptImageUrls: ['javascript:alert(1)'] }), status: 422, field: 'documentMeta.receiptImageUrls[0]' },
    { name: 'the cloud metadata address', token: owner, body: stockIn(BIZ, [[5, 'prd-001', 1, 100]], { receiptImageUrls: ['https://169.254.169.254/latest/meta-data'] }), status: 422, field: 'documentMeta.receiptImageUrls[0]' },
    { name: 'plain http', token: owner, body: stockIn(BIZ, [[5, 'prd-001', 1, 100]], { receiptImageUrls: ['http://cdn.example.com/r.jpg'] }), status: 422, field: 'documentMeta.receiptImageUrls[0]' },
    { name: 'https and an upload of this server', token: owner, body: stockIn(BIZ, [[5, 'prd-001', 1, 100]], { receiptImageUrls: ['https://cdn.example.com/r.jpg', '/uploads/receipts/r1.jpg'] }), status: 200, written: 1 },
  ];
  if (otherProduct) rows.push({ name: 'another business under a used id', token: other, body: stockIn('biz-other-002', [[1, otherProduct.id, 10, 100]]), status: 200, written: 1 });
  for (const row of rows) {
    const r = await post(row.token, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), `${row.name}: ${JSON.stringify(r.body.error.details)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
    if (row.written !== undefined) assert.equal(r.body.data.historyWritten, row.written, row.name);
  }
  // The average follows the ledger: each line weighs its cost against the units before it.
  const ledger = b.store.state.inventoryHistory.filter((h) => h.businessId === BIZ && h.productId === 'prd-001');
  assert.deepEqual(ledger.map((h) => h.lineTotalCostMinor), [50000, 10000, 100]);
  for (const [i, h] of ledger.entries()) {
    const weighed = Math.max(h.quantityBefore, 0);
    assert.equal(h.newAverageUnitCostMinor, Math.trunc((weighed * h.previousAverageUnitCostMinor + h.lineTotalCostMinor) / (weighed + h.quantity)), `line ${i}`);
    if (i > 0) assert.equal(h.previousAverageUnitCostMinor, ledger[i - 1].newAverageUnitCostMinor, `line ${i} starts where the last ended`);
  }
});

test('staff records take only listed values, bounded texts and a phone number of their own', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const member = (extra) => ({ businessId: BIZ, name: 'New cook', userId: `cook.${Math.floor(Math.random() * 1e6)}`, phoneNo: '+923005550001', role: 'ORDER_PREPARATION', pinCode: '246810', ...extra });
  const rows = [
    { name: 'a status of banana', body: member({ status: 'banana' }), status: 422, field: 'status' },
    { name: 'a name of 900,000 characters', body: member({ name: 'x'.repeat(900000) }), status: 422, field: 'name' },
    { name: 'a name past the limit', body: member({ name: 'x'.repeat(101) }), status: 422, field: 'name' },
    { name: 'a role that is no role', body: member({ role: 'EMPEROR' }), status: 422, field: 'role' },
    { name: 'a picture that is a file', body: member({ imageUrl: 'file:///etc/shadow' }), status: 422, field: 'imageUrl' },
    { name: 'the owner\'s phone number', body: member({ phoneNo: '+923001110001' }), status: 409, code: 'ROLE_PHONE_DUPLICATE' },
    { name: 'a sound record', body: member({}), status: 200 },
    { name: 'the same phone again', body: member({}), status: 409, code: 'ROLE_PHONE_DUPLICATE' },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'roles', { token: owner, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    if (row.field) assert.ok(Object.hasOwn(r.body.error.details.fieldErrors, row.field), row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  // The owner still signs in by phone with their own PIN.
  const demo = demoUsers().owner;
  assert.equal((await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: '+923001110001', pinCode: demo.demoPin } })).status, 200);
});

// A sign-in attempt from a chosen loopback address (127.0.0.x is all this machine): its status,
// or with `full` also the wait it was told.
function signInFrom(port, source, body, { full = false } = {}) {
  return new Promise((resolve, reject) => {
    const payload = JSON.stringify(body);
    const req = http.request({
      host: '127.0.0.1', port, path: '/api/v1/users/auth/login-with-pin', method: 'POST', localAddress: source,
      headers: { 'content-type': 'application/json', 'content-length': Buffer.byteLength(payload) },
    }, (res) => {
      res.resume();
      res.on('end', () => resolve(full ? { status: res.statusCode, wait: Number(res.headers['retry-after'] || 0) } : res.statusCode));
    });
    req.on('error', reject);
    req.end(payload);
  });
}

test('a lock cannot be flushed by traffic for other ids, and a guesser elsewhere locks only themselves out', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const pin = demoUsers().cashier.demoPin;
  const wrong = { loginId: 'cashier', pinCode: '000000' };
  const right = { loginId: 'cashier', pinCode: pin };
  // The cashier works at their own till.
  assert.equal(await signInFrom(b.port, '127.0.0.1', right), 200);
  for (let i = 0; i < LOCK_AFTER_FAILURES; i++) await signInFrom(b.port, '127.0.0.2', wrong);
  assert.equal(await signInFrom(b.port, '127.0.0.2', right), 429, 'locked from the guessing source');
  // Failures for made-up ids from elsewhere do not push the lock out; that source is stopped itself.
  for (let i = 0; i < 200; i++) await signInFrom(b.port, '127.0.0.3', { loginId: `nobody-${i}`, pinCode: '000000' });
  assert.equal(await signInFrom(b.port, '127.0.0.3', { loginId: 'nobody-x', pinCode: '000000' }), 429, 'the flooding source is stopped');
  assert.equal(await signInFrom(b.port, '127.0.0.2', right), 429, 'still locked');
  // The cashier at their own till is not locked out by the guesser.
  assert.equal(await signInFrom(b.port, '127.0.0.1', right), 200);
});

test('guessing one account from many addresses slows them all, with doubling waits, and never locks the owner out at their till', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const wrong = { loginId: 'owner', pinCode: '000000' };
  const right = { loginId: 'owner', pinCode: demoUsers().owner.demoPin };
  assert.equal(await signInFrom(b.port, '127.0.0.1', right), 200, 'the owner at their own till');
  // 40 addresses, three guesses each: fewer than any one address may make before it must wait.
  const statuses = [];
  for (let source = 10; source < 50; source++) {
    for (let i = 0; i < 3; i++) statuses.push(await signInFrom(b.port, `127.0.0.${source}`, wrong));
  }
  // Only the account's free allowance is checked at all; every further guess waits, from any address.
  assert.deepEqual(statuses, [...Array(ACCOUNT_FREE_FAILURES).fill(401), ...Array(120 - ACCOUNT_FREE_FAILURES).fill(429)]);
  // The owner is neither waiting nor locked at their till: a slip of the finger is just wrong.
  assert.equal(await signInFrom(b.port, '127.0.0.1', wrong), 401);
  assert.equal(await signInFrom(b.port, '127.0.0.1', right), 200);
  // A device the owner never used waits with the strangers.
  assert.equal(await signInFrom(b.port, '127.0.0.200', right), 429, 'a new address waits too');
  // Each guess let through doubles the wait of every other address, up to the lock.
  const waits = [];
  let source = 60;
  for (let failures = ACCOUNT_FREE_FAILURES + 1; failures <= ACCOUNT_LOCK_AFTER + 1; failures++) {
    const refused = await signInFrom(b.port, `127.0.0.${source}`, wrong, { full: true });
    assert.equal(refused.status, 429, `guess ${failures} before the wait is over`);
    waits.push(refused.wait);
    b.clock.now += refused.wait * 1000;
    assert.equal(await signInFrom(b.port, `127.0.0.${source + 1}`, wrong), 401, `guess ${failures} once the wait is over`);
    source += 2;
  }
  // (The owner's own slip above counted among the account's failures: the first wait is 2 s.)
  assert.deepEqual(waits, [2, 4, 8, 16, 32, 64, 128, 256, 512, LOCK_MS / 1000, LOCK_MS / 1000]);
  // Through all of it the owner's own till let them in.
  assert.equal(await signInFrom(b.port, '127.0.0.1', right), 200);
});

function open(port, auth) {
  return connect(`http://127.0.0.1:${port}`, { path: '/socket.io', auth, transports: ['websocket'], reconnection: false, forceNew: true });
}

test('a socket leaves its business\'s room when its session ends or its account is deleted', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = await b.login('owner');
  const cashier = await b.login('cashier');
  const kitchen = await b.login('kitchen');
  const sockets = { owner: open(b.port, { token: owner.tokens.accessToken, businessId: BIZ }), cashier: open(b.port, { token: cashier.tokens.accessToken, businessId: BIZ }), kitchen: open(b.port, { token: kitchen.tokens.accessToken, businessId: BIZ }) };
  t.after(() => Object.values(sockets).forEach((s) => s.close()));
  const heard = { owner: [], cashier: [], kitchen: [] };
  for (const [who, s] of Object.entries(sockets)) s.on('notification.upsert', (e) => heard[who].push(e));
  await Promise.all(Object.values(sockets).map((s) => new Promise((resolve) => s.once('connect', resolve))));

  assert.equal((await b.call('POST', 'auth/logout', { token: cashier.tokens.accessToken, body: { refreshToken: cashier.tokens.refreshToken } })).status, 200);
  assert.equal((await b.call('DELETE', `roles/usr-kitchen-004?businessId=${BIZ}`, { token: owner.tokens.accessToken })).status, 200);
  const body = demoSale((s) => { s.clientOrderId = 'after-sign-out'; });
  assert.equal((await b.call('POST', 'pos/orders', { token: owner.tokens.accessToken, body, headers: { 'idempotency-key': body.clientOrderId } })).status, 200);
  await new Promise((resolve) => { const wait = () => (heard.owner.length ? resolve() : setTimeout(wait, 10)); wait(); });
  assert.equal(heard.owner.length, 1, 'the owner hears the sale');
  assert.deepEqual([heard.cashier.length, heard.kitchen.length], [0, 0], 'the signed-out and the deleted hear nothing');
});

test('the till\'s product search finds the business\'s products by name and filter, for members only', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const search = (token, body) => b.call('POST', 'pos/products/search', { token, body: { businessId: BIZ, page: 1, limit: 100, sortBy: 'orderIndex', sortDir: 'asc', view: 'pos', ...body } });
  const burgers = await search(cashier, { search: 'burger' });
  assert.equal(burgers.status, 200);
  const names = burgers.body.data.Products.map((p) => p.productName);
  assert.ok(names.includes('Classic Beef Burger'));
  assert.ok(names.every((n) => /burger/i.test(n)), names.join(', '));
  const inCategory = await search(cashier, { categoryId: 'cat-burgers' });
  assert.ok(inCategory.body.data.Products.length > 0 && inCategory.body.data.Products.every((p) => p.categoryId === 'cat-burgers'));
  assert.equal((await search(other, {})).status, 403);
  assert.equal((await b.call('POST', 'pos/products/search', { token: cashier, body: { businessId: ' ' } })).status, 400);
});
