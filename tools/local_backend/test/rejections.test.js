'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const PERIOD = 'startDate=2026-05-31T19:00:00.000Z&endDate=2026-06-30T18:59:59.999Z';

test('what a real back end refuses is answered with the error envelope, and the server keeps serving', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 60 });
  t.after(() => b.close());
  const stale = (await b.login('cashier')).tokens.accessToken;
  b.clock.now += 61 * 1000;
  const freshOwner = (await b.login('owner')).tokens.accessToken;
  const freshCashier = (await b.login('cashier')).tokens.accessToken;

  const rows = [
    { name: 'no token', method: 'GET', path: 'businesses/biz-demo-001', status: 401, code: 'AUTH_TOKEN_MISSING' },
    { name: 'made-up token', method: 'GET', path: 'businesses/biz-demo-001', token: 'abc', status: 401, code: 'AUTH_TOKEN_INVALID' },
    { name: 'expired token', method: 'GET', path: 'businesses/biz-demo-001', token: stale, status: 401, code: 'AUTH_TOKEN_EXPIRED' },
    { name: 'business of someone else', method: 'PATCH', path: 'businesses/biz-other-002', token: freshCashier, body: { name: 'Mine now' }, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'unknown business', method: 'GET', path: 'businesses/nope', token: freshCashier, status: 404, code: 'BUSINESS_NOT_FOUND' },
    { name: 'foreign x-business-id', method: 'GET', path: 'users/my-businesses', token: freshCashier, headers: { 'x-business-id': 'biz-other-002' }, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'staff of someone else', method: 'GET', path: 'roles?businessId=biz-other-002', token: freshOwner, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'staff list without business', method: 'GET', path: 'roles', token: freshOwner, status: 400, code: 'BUSINESS_ID_REQUIRED' },
    { name: 'user outside my businesses', method: 'GET', path: 'users/usr-other-003', token: freshOwner, status: 404, code: 'USER_NOT_FOUND' },
    { name: 'cashier changes the business', method: 'PATCH', path: 'businesses/biz-demo-001', token: freshCashier, body: { name: 'Mine now' }, status: 403, code: 'PERMISSION_DENIED' },
    { name: 'field that cannot be written', method: 'PATCH', path: 'businesses/biz-demo-001', token: freshOwner, body: { id: 'x' }, status: 422, code: 'VALIDATION_ERROR', fieldErrors: ['id'] },
    { name: 'empty patch', method: 'PATCH', path: 'businesses/biz-demo-001', token: freshOwner, body: {}, status: 422, code: 'VALIDATION_ERROR' },
    { name: 'body not JSON', method: 'POST', path: 'auth/refresh', rawBody: '{"refreshToken": ', status: 400, code: 'INVALID_JSON' },
    { name: 'body a list', method: 'POST', path: 'users/auth/login-with-pin', body: ['cashier'], status: 422, code: 'VALIDATION_ERROR' },
    { name: 'PIN of five digits', method: 'POST', path: 'users/auth/login-with-pin', body: { loginId: 'cashier', pinCode: '12345' }, status: 422, code: 'VALIDATION_ERROR', fieldErrors: ['pinCode'] },
    { name: 'wrong PIN', method: 'POST', path: 'users/auth/login-with-pin', body: { loginId: 'cashier', pinCode: '000000' }, status: 401, code: 'AUTH_INVALID_CREDENTIALS' },
    { name: 'unknown user', method: 'POST', path: 'users/auth/login-with-password', body: { loginId: 'nobody', password: 'x' }, status: 401, code: 'AUTH_INVALID_CREDENTIALS' },
    { name: 'password of the wrong type', method: 'POST', path: 'users/auth/login-with-password', body: { loginId: 'owner', password: 12 }, status: 422, code: 'VALIDATION_ERROR', fieldErrors: ['password'] },
    { name: 'refresh without token', method: 'POST', path: 'auth/refresh', body: {}, status: 422, code: 'VALIDATION_ERROR', fieldErrors: ['refreshToken'] },
    { name: 'made-up refresh token', method: 'POST', path: 'auth/refresh', body: { refreshToken: 'abc' }, status: 401, code: 'AUTH_REFRESH_INVALID' },
    { name: 'bad paging', method: 'GET', path: 'app-configs?page=-1', status: 422, code: 'VALIDATION_ERROR', fieldErrors: ['page'] },
    { name: 'sync without revision', method: 'GET', path: 'app-configs/sync', status: 422, code: 'VALIDATION_ERROR' },
    { name: 'unknown route', method: 'GET', path: 'orders/123', token: freshOwner, status: 404, code: 'ROUTE_NOT_FOUND' },
    { name: 'wrong method', method: 'DELETE', path: 'auth/refresh', status: 405, code: 'METHOD_NOT_ALLOWED' },
    { name: 'bad percent-encoding', method: 'GET', path: 'businesses/%E0%A4%A', token: freshOwner, status: 404, code: 'ROUTE_NOT_FOUND' },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, row);
    assert.equal(r.status, row.status, row.name);
    assert.equal(r.body.error.code, row.code, row.name);
    assert.equal(typeof r.body.error.message, 'string', row.name);
    assert.equal(r.body.data, undefined, row.name);
    if (row.fieldErrors) assert.deepEqual(Object.keys(r.body.error.details.fieldErrors), row.fieldErrors, row.name);
  }
  assert.equal(b.store.businessById('biz-demo-001').name, 'Demo Grill House');
  assert.equal((await b.call('GET', 'businesses/biz-demo-001', { token: freshOwner })).status, 200);
});

test('the platform administrator working in a business passes its scope, and gains only what each route gives', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const inDemo = { 'x-business-id': 'biz-demo-001' };
  const item = { productName: 'Scoped Soup', productType: 'G', sellingPrice: 350, unitCode: 'P', sellOnline: true };
  const rows = [
    { name: 'the administrator uploads for the business it works in', token: admin, method: 'POST', path: 'products/bulk', headers: inDemo, body: { businessId: 'biz-demo-001', items: [item] }, status: 200 },
    { name: 'a member of another business is still stopped by the scope', token: cashier, method: 'POST', path: 'products/bulk', headers: { 'x-business-id': 'biz-other-002' }, body: { businessId: 'biz-other-002', items: [item] }, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'past the scope, a member-only route still refuses the administrator', token: admin, method: 'GET', path: 'roles?businessId=biz-demo-001', headers: inDemo, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    // The business dashboard the administrator lands on there: its figures and its day.
    { name: 'the administrator reads the business dashboard\'s summary', token: admin, method: 'GET', path: `admin-dashboard/summary?businessId=biz-demo-001&${PERIOD}`, headers: inDemo, status: 200 },
    { name: 'and its raw records', token: admin, method: 'GET', path: `admin-dashboard/snapshot?businessId=biz-demo-001&${PERIOD}`, headers: inDemo, status: 200 },
    { name: 'and the phone dashboard\'s cards', token: admin, method: 'GET', path: `admin-dashboard/metrics?businessId=biz-demo-001&${PERIOD}`, headers: inDemo, status: 200 },
    { name: 'and the business day\'s status', token: admin, method: 'GET', path: 'business-days/active/status?businessId=biz-demo-001', headers: inDemo, status: 200 },
    { name: 'and the open day', token: admin, method: 'GET', path: 'business-days/active?businessId=biz-demo-001', headers: inDemo, status: 200 },
    { name: 'of a business that does not exist, nothing', token: admin, method: 'GET', path: `admin-dashboard/summary?businessId=biz-none&${PERIOD}`, status: 404, code: 'BUSINESS_NOT_FOUND' },
    { name: 'the day is still opened by its members only', token: admin, method: 'POST', path: 'business-days/open', headers: inDemo, body: { businessId: 'biz-demo-001', openingBalance: 1 }, status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { name: 'another business\'s member still reads none of it', token: cashier, method: 'GET', path: 'business-days/active/status?businessId=biz-other-002', status: 403, code: 'BUSINESS_ACCESS_DENIED' },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, row);
    assert.equal(r.status, row.status, row.name);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
});

test('a body above the size limit is refused', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const r = await b.call('POST', 'auth/refresh', { rawBody: JSON.stringify({ refreshToken: 'x'.repeat(2 * 1024 * 1024) }) });
  assert.equal(r.status, 413);
  assert.equal(r.body.error.code, 'PAYLOAD_TOO_LARGE');
});
