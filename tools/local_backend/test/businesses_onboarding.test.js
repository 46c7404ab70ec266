'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withBackend(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = async (userId) => (await b.login(userId)).tokens.accessToken;
  return { b, token };
}

function newBusiness(extra = {}) {
  return { name: 'Blue Fork', description: 'Grill', orgaCode: 'FORK', locaCode: 'FORK', approvalStatus: '01', status: '01', ...extra };
}

test('only the system administrator creates a business, approved by the server, once per key', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const refused = await b.call('POST', 'businesses', { token: owner, body: newBusiness() });
  assert.equal(refused.status, 403);
  const admin = await token('sysadmin');
  const before = b.store.state.businesses.length;
  const headers = { 'idempotency-key': 'create-blue-fork-1' };
  const first = await b.call('POST', 'businesses', { token: admin, body: newBusiness({ approvalStatus: '10' }), headers });
  assert.equal(first.status, 200, JSON.stringify(first.body));
  assert.equal(first.body.data.approvalStatus, '01');
  const again = await b.call('POST', 'businesses', { token: admin, body: newBusiness({ approvalStatus: '10' }), headers });
  assert.equal(again.status, 200);
  assert.equal(again.body.data.id, first.body.data.id);
  assert.equal(b.store.state.businesses.length, before + 1);
});

test('codes of a new business: unique locations, branches only of an existing head office', async (t) => {
  const { b, token } = await withBackend(t);
  const admin = await token('sysadmin');
  const made = await b.call('POST', 'businesses', { token: admin, body: newBusiness() });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const rows = [
    { name: 'a second head office with a taken code', body: newBusiness({ name: 'Copy' }), status: 422, field: 'locaCode' },
    { name: 'a branch of nobody', body: newBusiness({ orgaCode: 'NOPE', locaCode: 'NOPE-2' }), status: 422, field: 'orgaCode' },
    { name: 'a branch of the new head office', body: newBusiness({ name: 'Blue Fork Gulberg', locaCode: 'FORK-2' }), status: 200 },
    { name: 'no codes at all', body: newBusiness({ name: 'Corner Cafe', orgaCode: '', locaCode: '' }), status: 200 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'businesses', { token: admin, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.field) assert.ok(r.body.error.details.fieldErrors[row.field], row.name);
  }
  const codes = await b.call('GET', 'businesses/check-codes?orgaCode=FORK&locaCode=FORK-3', { token: admin });
  assert.deepEqual(codes.body.data, { orgaCode: { code: 'FORK', available: false }, locaCode: { code: 'FORK-3', available: true } });
  const heads = await b.call('POST', 'businesses/search-head-offices', { token: admin, body: { name: 'blue' } });
  assert.deepEqual(heads.body.data.map((x) => x.name), ['Blue Fork']);
  const ownerSearch = await b.call('POST', 'businesses/search-head-offices', { token: await token('owner'), body: { name: 'blue' } });
  assert.equal(ownerSearch.status, 403);
});

test('an edit by the business: its editors only, back to approval, codes and system settings kept', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const current = b.store.businessById(BIZ);
  const body = { ...structuredClone(current), name: 'Demo Grill House II', approvalStatus: '01' };
  delete body.businessDashboardAccess;
  delete body.dashboardSideMenus;
  const rows = [
    { name: 'cashier', user: await token('cashier'), body, status: 403 },
    { name: 'another business\'s owner', user: await token('other'), body, status: 403 },
    { name: 'a changed location code', user: owner, body: { ...body, locaCode: 'X-1' }, status: 422 },
    { name: 'the super administrator deactivating', user: owner, body: { ...body, status: '02' }, status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('PUT', `businesses/${BIZ}`, { token: row.user, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(b.store.businessById(BIZ).name, 'Demo Grill House');
  const saved = await b.call('PUT', `businesses/${BIZ}`, { token: owner, body });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.equal(saved.body.data.name, 'Demo Grill House II');
  assert.equal(saved.body.data.approvalStatus, '10');
  assert.equal(saved.body.data.locaCode, current.locaCode);
  // The form's copy of the access settings goes with the record and changes nothing: rights change
  // by a patch of the business only.
  const accessBefore = structuredClone(b.store.businessById(BIZ).businessDashboardAccess);
  const menusBefore = structuredClone(b.store.businessById(BIZ).dashboardSideMenus);
  const withCopy = await b.call('PUT', `businesses/${BIZ}`, { token: owner,
    body: { ...body, name: 'Demo Grill House III', businessDashboardAccess: {}, dashboardSideMenus: { main: [] } } });
  assert.equal(withCopy.status, 200, JSON.stringify(withCopy.body));
  assert.equal(b.store.businessById(BIZ).name, 'Demo Grill House III');
  assert.deepEqual(b.store.businessById(BIZ).businessDashboardAccess, accessBefore);
  assert.deepEqual(b.store.businessById(BIZ).dashboardSideMenus, menusBefore);
});

test('the system administrator re-activates a business and its old reason goes', async (t) => {
  const { b, token } = await withBackend(t);
  const admin = await token('sysadmin');
  const current = b.store.businessById(BIZ);
  b.store.replaceRecord('businesses', current, { ...current, status: '02', inactiveReason: 'Closed for renovation works' });
  const r = await b.call('PUT', `businesses/${BIZ}`, { token: admin, body: { status: '01', phoneNo: '' } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.inactiveReason, '');
  assert.equal(r.body.data.phoneNo, '');
  assert.equal(r.body.data.approvalStatus, '01');
});

test('geography answers signed-in callers only; the phone check tells ids alone', async (t) => {
  const { b, token } = await withBackend(t);
  assert.equal((await b.call('GET', 'geography/countries')).status, 401);
  const owner = await token('owner');
  const states = await b.call('GET', 'geography/subdivisions?countryCode=PK', { token: owner });
  assert.deepEqual(states.body.data.map((s) => s.code), ['PB', 'SD']);
  const cities = await b.call('GET', 'geography/cities?countryCode=PK&subdivisionCode=PB', { token: owner });
  assert.deepEqual(cities.body.data.map((c) => c.code), ['LHE']);
  // A city's delivery areas, by the city's code in any case; an unknown city has none.
  const customer = await token('customer');
  const areaCases = [
    { query: 'cityCode=LHE', token: customer, status: 200, codes: ['LHE-GUL', 'LHE-DHA', 'LHE-JT'] },
    { query: 'cityCode=khi', token: owner, status: 200, codes: ['KHI-CLF', 'KHI-PEC'] },
    { query: 'cityCode=__proto__', token: owner, status: 200, codes: [] },
    { query: 'cityCode=ISB', token: owner, status: 200, codes: [] },
    { query: 'cityCode=', token: owner, status: 422 },
    { query: 'cityCode=LHE', token: undefined, status: 401 },
  ];
  for (const row of areaCases) {
    const areas = await b.call('GET', `geography/areas?${row.query}`, { token: row.token });
    assert.equal(areas.status, row.status, row.query);
    if (row.codes) assert.deepEqual(areas.body.data.map((a) => a.code), row.codes, row.query);
  }
  const phone = b.store.businessById(BIZ).phoneNo;
  const held = await b.call('POST', 'users/auth/check-phone', { token: owner, body: { phoneNumber: phone } });
  assert.equal(held.status, 200);
  assert.ok(held.body.data.Businesses.some((x) => x.id === BIZ));
  for (const holder of [...held.body.data.Businesses, ...held.body.data.Users]) assert.deepEqual(Object.keys(holder), ['id']);
  const anonymous = await b.call('POST', 'users/auth/check-phone', { body: { phoneNumber: '+923009998877' } });
  assert.deepEqual(anonymous.body.data, { Users: [], Businesses: [] });
});

test('an edit clears each optional text of the business form it does not carry and keeps the rest', async (t) => {
  const { b, token } = await withBackend(t);
  const owner = await token('owner');
  const base = structuredClone(b.store.businessById(BIZ));
  delete base.businessDashboardAccess;
  delete base.dashboardSideMenus;
  const full = { ...base, description: 'Charcoal grills', phoneNo: '+923001110000', imageUrl: 'https://cdn.example/logo.png',
    coverImageUrl: 'https://cdn.example/cover.png' };
  const stored = () => b.store.businessById(BIZ);
  const optional = ['description', 'phoneNo', 'imageUrl', 'coverImageUrl'];
  for (const key of optional) {
    assert.equal((await b.call('PUT', `businesses/${BIZ}`, { token: owner, body: full })).status, 200, `${key}: the whole record saves`);
    const { [key]: _left, ...rest } = full;
    const r = await b.call('PUT', `businesses/${BIZ}`, { token: owner, body: rest });
    assert.equal(r.status, 200, `${key}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.data[key], '', `${key} left out is cleared in the reply`);
    assert.equal(stored()[key], '', `${key} left out is cleared where it is kept`);
    for (const other of optional.filter((k) => k !== key)) assert.equal(stored()[other], full[other], `${key}: ${other} sent stays`);
  }
  assert.equal((await b.call('PUT', `businesses/${BIZ}`, { token: owner, body: full })).status, 200);
  const r = await b.call('PUT', `businesses/${BIZ}`, { token: owner, body: { name: 'Demo Grill House II' } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const rows = [
    ['name', 'Demo Grill House II'], ['orgaCode', base.orgaCode], ['locaCode', base.locaCode], ['businessType', base.businessType],
    ['status', base.status], ['description', ''], ['phoneNo', ''], ['imageUrl', ''], ['coverImageUrl', ''],
  ];
  for (const [key, value] of rows) assert.equal(stored()[key], value, `a name alone: ${key}`);
  assert.deepEqual(stored().addressInfo, base.addressInfo, 'a name alone keeps the address');
  assert.equal((await b.call('PUT', `businesses/${BIZ}`, { token: owner, body: full })).status, 200);
  const empty = await b.call('PUT', `businesses/${BIZ}`, { token: owner, body: {} });
  assert.equal(empty.status, 422, 'an edit that carries nothing is still refused');
  for (const key of optional) assert.equal(stored()[key], full[key], `a refused edit keeps ${key}`);
});
