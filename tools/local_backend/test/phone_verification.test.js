'use strict';
// A customer's phone number is written to their record only with the proof of a code sent to
// that number: codes expire, are single-use and take a limited number of tries, and the proof is
// for that number, that customer's update, once.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const PHONE = '+923001234567';

async function setUp() {
  const b = await startBackend({ testControls: true });
  const login = await b.call('POST', 'users/auth/login-with-password', { body: { loginId: 'customer', password: 'customer-demo-pass' } });
  assert.equal(login.status, 200, JSON.stringify(login.body));
  const token = login.body.data.tokens.accessToken;
  const userId = 'usr-customer-004';
  // The code the stand-in "sent": its own record of it, printed for tests.
  const send = async (phone = PHONE) => {
    const r = await b.call('POST', 'integrations/sms/otp/send', { token, body: { phoneNumber: phone, role: 'CUSTOMER' } });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    const line = b.lines.filter((l) => l.startsWith(`OTP ${phone}: `)).pop();
    return { sessionId: r.body.data.sessionId, code: line.slice(`OTP ${phone}: `.length, `OTP ${phone}: `.length + 6) };
  };
  const verify = (sessionId, otp) => b.call('POST', 'integrations/sms/otp/verify', { body: { sessionId, otp } });
  const update = (body) => b.call('PUT', `users/${userId}`, { token, body });
  return { b, token, userId, send, verify, update };
}

test('codes expire, are single-use and allow five tries', async (t) => {
  const { b, send, verify } = await setUp();
  t.after(() => b.close());
  const first = await send();
  const wrong = first.code === '000000' ? '111111' : '000000';
  for (let i = 0; i < 5; i += 1) assert.equal((await verify(first.sessionId, wrong)).status, 401, `try ${i + 1}`);
  assert.equal((await verify(first.sessionId, first.code)).status, 401, 'the right code after five wrong ones');
  const second = await send();
  assert.equal((await verify(second.sessionId, second.code)).status, 200);
  assert.equal((await verify(second.sessionId, second.code)).status, 401, 'a code is used once');
  const third = await send();
  b.clock.now += 5 * 60 * 1000;
  assert.equal((await verify(third.sessionId, third.code)).status, 401, 'expired after five minutes');
});

test('the record takes a number only with the proof of its own verified code, once', async (t) => {
  const { b, userId, send, verify, update } = await setUp();
  t.after(() => b.close());
  const other = await send('+923009999999');
  assert.equal((await verify(other.sessionId, other.code)).status, 200);
  const unverified = await send();
  const rows = [
    { name: 'no proof', body: { phoneNo: PHONE }, status: 403 },
    { name: 'a code sent, not verified', body: { phoneNo: PHONE, sessionId: unverified.sessionId }, status: 403 },
    { name: 'the proof of another number', body: { phoneNo: PHONE, sessionId: other.sessionId }, status: 403 },
    { name: 'not a number', body: { phoneNo: '0300-1234567', sessionId: other.sessionId }, status: 422 },
  ];
  for (const row of rows) assert.equal((await update(row.body)).status, row.status, row.name);
  assert.equal(b.store.state.users.find((u) => u.id === userId).phoneNo, '+923001110004', 'nothing written yet');
  assert.equal((await verify(unverified.sessionId, unverified.code)).status, 200);
  const made = await update({ phoneNo: PHONE, sessionId: unverified.sessionId });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  assert.equal(made.body.data.phoneNo, PHONE);
  assert.equal(b.store.state.users.find((u) => u.id === userId).phoneNo, PHONE);
  assert.equal((await update({ phoneNo: PHONE, sessionId: unverified.sessionId })).status, 403, 'a proof is used once');
  // A number another account holds is refused even with its proof.
  const owner = b.store.state.users.find((u) => u.userId === 'owner');
  const held = await send(owner.phoneNo);
  assert.equal((await verify(held.sessionId, held.code)).status, 200);
  assert.equal((await update({ phoneNo: owner.phoneNo, sessionId: held.sessionId })).status, 409);
});
