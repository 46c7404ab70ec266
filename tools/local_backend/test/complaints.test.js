'use strict';
// Complaints and suggestions: from anyone, filed under the platform's global tenant or, for a
// signed-in caller, under their own business or user id; the type, the contacts and the comments
// checked; the sender and the moment the server's own.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const GLOBAL = 'morvessa-global-feedback';
const BIZ = 'biz-demo-001';

const complaint = (edit = {}) => ({
  businessId: GLOBAL, homeBusinessId: GLOBAL, type: 'SUGGESTIONS', email: 'guest@example.test',
  phoneNumber: '+923001234567', comments: '  More vegetarian dishes, please.  ', createdDate: '1999-01-01T00:00:00.000Z', ...edit,
});

async function signIn(b, loginId) {
  const login = await b.call('POST', 'users/auth/login-with-password', { body: { loginId, password: `${loginId}-demo-pass` } });
  assert.equal(login.status, 200, JSON.stringify(login.body));
  return login.body.data.tokens.accessToken;
}

test('a complaint is taken from anyone for the tenant they may file under, with its contacts and comments checked', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = await signIn(b, 'owner');
  const customer = await signIn(b, 'customer');
  const rows = [
    { name: 'anonymous, global tenant', body: complaint(), status: 200 },
    { name: 'anonymous, a business', body: complaint({ businessId: BIZ, homeBusinessId: BIZ }), status: 403 },
    { name: 'a bad token', token: 'not-a-token', body: complaint(), status: 401 },
    { name: 'the owner, their business', token: owner, body: complaint({ businessId: BIZ, homeBusinessId: BIZ, type: 'COMPLAINT' }), status: 200 },
    { name: 'a customer, a business not theirs', token: customer, body: complaint({ businessId: BIZ, homeBusinessId: BIZ }), status: 403 },
    { name: 'a customer, their own id', token: customer, body: complaint({ businessId: 'usr-customer-004', homeBusinessId: 'usr-customer-004', type: 'FEEDBACK' }), status: 200 },
    { name: 'another user\'s id', token: customer, body: complaint({ businessId: 'usr-owner-001', homeBusinessId: 'usr-owner-001' }), status: 403 },
    { name: 'tenants that differ', body: complaint({ homeBusinessId: BIZ }), status: 422 },
    { name: 'no tenant', body: complaint({ businessId: '', homeBusinessId: '' }), status: 422 },
    { name: 'an unknown type', body: complaint({ type: 'PRAISE' }), status: 422 },
    { name: 'the type in lower case', body: complaint({ type: 'suggestions' }), status: 422 },
    { name: 'an e-mail without a domain', body: complaint({ email: 'guest@' }), status: 422 },
    { name: 'an e-mail with a blank', body: complaint({ email: ' guest@example.test' }), status: 422 },
    { name: 'a phone with letters', body: complaint({ phoneNumber: '+92300abc4567' }), status: 422 },
    { name: 'blank comments', body: complaint({ comments: '   ' }), status: 422 },
    { name: 'comments too long', body: complaint({ comments: 'x'.repeat(251) }), status: 422 },
    { name: 'comments at the limit', body: complaint({ comments: 'y'.repeat(250) }), status: 200 },
    { name: 'not an object', body: ['SUGGESTIONS'], status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'complaints', { token: row.token, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const kept = b.store.state.complaints;
  assert.deepEqual(kept.map((c) => [c.businessId, c.type, c.senderId]), [
    [GLOBAL, 'SUGGESTIONS', ''],
    [BIZ, 'COMPLAINT', 'usr-owner-001'],
    ['usr-customer-004', 'FEEDBACK', 'usr-customer-004'],
    [GLOBAL, 'SUGGESTIONS', ''],
  ]);
  assert.equal(kept[0].comments, '  More vegetarian dishes, please.  ', 'the comments are kept as typed');
  assert.notEqual(kept[0].createdDate, '1999-01-01T00:00:00.000Z', 'the moment is the server\'s');
  assert.equal(new Set(kept.map((c) => c.id)).size, 4);
});
