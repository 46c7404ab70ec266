'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// Two businesses waiting: a new one of nobody's and an inactive branch.
function withWaiting(b) {
  const base = b.store.businessById('biz-demo-001');
  const waiting = { ...structuredClone(base), id: 'biz-wait-001', name: 'Waiting Kitchen', approvalStatus: '10', status: '01' };
  const inactive = { ...structuredClone(base), id: 'biz-wait-002', name: 'Sleeping Branch', status: '02' };
  delete inactive.approvalStatus;
  b.store.state.businesses.push(waiting, inactive);
}

const fieldsOf = (b, id) => {
  const x = b.store.businessById(id);
  return { approvalStatus: x.approvalStatus, status: x.status, name: x.name };
};

test('approving businesses: only the platform administrator; a refused request changes nothing', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withWaiting(b);
  const before = { one: fieldsOf(b, 'biz-wait-001'), two: fieldsOf(b, 'biz-wait-002') };
  const refused = [
    { who: 'owner', body: { businessIds: ['biz-wait-001'] }, status: 403 },
    { who: 'cashier', body: { businessIds: ['biz-wait-001'] }, status: 403 },
    { who: 'other', body: { businessIds: ['biz-wait-001'] }, status: 403 },
    { who: null, body: { businessIds: ['biz-wait-001'] }, status: 401 },
    { who: 'sysadmin', body: { businessIds: [] }, status: 422 },
    { who: 'sysadmin', body: { businessIds: 'biz-wait-001' }, status: 422 },
    { who: 'sysadmin', body: { businessIds: ['biz-wait-001', 7] }, status: 422 },
    { who: 'sysadmin', body: { businessIds: ['biz-wait-001'], activate: 'yes' }, status: 422 },
    // One unknown id among known ones: the known one is not approved either.
    { who: 'sysadmin', body: { businessIds: ['biz-wait-001', 'biz-none'] }, status: 404 },
  ];
  for (const row of refused) {
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('POST', 'businesses/approve', { token, body: row.body });
    assert.equal(r.status, row.status, `${row.who} ${JSON.stringify(row.body)}: ${JSON.stringify(r.body)}`);
    assert.ok(r.body.error && r.body.error.code, JSON.stringify(r.body));
  }
  assert.deepEqual(fieldsOf(b, 'biz-wait-001'), before.one);
  assert.deepEqual(fieldsOf(b, 'biz-wait-002'), before.two);
});

test('approving businesses: approval or activation of exactly the named ones, kept by the store', async (t) => {
  const rows = [
    { body: { businessIds: ['biz-wait-001', 'biz-wait-002'] },
      after: { 'biz-wait-001': { approvalStatus: '01', status: '01' }, 'biz-wait-002': { approvalStatus: '01', status: '02' } } },
    { body: { businessIds: ['biz-wait-002'], activate: true },
      after: { 'biz-wait-001': { approvalStatus: '10', status: '01' }, 'biz-wait-002': { approvalStatus: undefined, status: '01' } } },
    // The same id twice counts once; surrounding blanks name the same business.
    { body: { businessIds: [' biz-wait-001', 'biz-wait-001'] },
      after: { 'biz-wait-001': { approvalStatus: '01', status: '01' }, 'biz-wait-002': { approvalStatus: undefined, status: '02' } } },
  ];
  for (const row of rows) {
    const b = await startBackend();
    withWaiting(b);
    const token = (await b.login('sysadmin')).tokens.accessToken;
    const r = await b.call('POST', 'businesses/approve', { token, body: row.body });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    for (const [id, want] of Object.entries(row.after)) {
      const got = fieldsOf(b, id);
      assert.deepEqual({ approvalStatus: got.approvalStatus, status: got.status }, want, `${JSON.stringify(row.body)} ${id}`);
    }
    // What the store saved is what is read back after a restart of the state.
    const listed = await b.call('GET', 'businesses?page=1&limit=100', { token });
    const saved = Object.fromEntries(listed.body.data.map((x) => [x.id, x]));
    for (const [id, want] of Object.entries(row.after)) assert.equal(saved[id].approvalStatus, want.approvalStatus, id);
    await b.close();
  }
});

test('a business edited by its owner waits for approval until the administrator approves it', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const edited = await b.call('PUT', 'businesses/biz-demo-002', { token: owner, body: { description: 'Now with a terrace' } });
  assert.equal(edited.status, 200, JSON.stringify(edited.body));
  assert.equal(b.store.businessById('biz-demo-002').approvalStatus, '10');
  // The owner cannot approve their own edit.
  const self = await b.call('POST', 'businesses/approve', { token: owner, body: { businessIds: ['biz-demo-002'] } });
  assert.equal(self.status, 403);
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const r = await b.call('POST', 'businesses/approve', { token: admin, body: { businessIds: ['biz-demo-002'] } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(fieldsOf(b, 'biz-demo-002').approvalStatus, '01');
  assert.equal(b.store.businessById('biz-demo-002').description, 'Now with a terrace');
});

test("a business's platform settings: only the administrator, only the switches and the status, each checked", async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withWaiting(b);
  const settings = (id) => {
    const x = b.store.businessById(id);
    return { isPopular: x.isPopular, isTopBrand: x.isTopBrand, status: x.status, inactiveReason: x.inactiveReason, name: x.name };
  };
  const before = settings('biz-wait-001');
  const refused = [
    { who: null, body: { isPopular: true }, status: 401 },
    { who: 'owner', body: { isPopular: true }, status: 403, why: 'a business of someone else' },
    { who: 'owner', body: { isTopBrand: true }, status: 422, id: 'biz-demo-001', why: "the platform's switch on the owner's own business" },
    { who: 'sysadmin', body: { isPopular: true }, status: 404, id: 'biz-none' },
    { who: 'sysadmin', body: {}, status: 403, why: 'no setting: a change of a business the administrator is no member of' },
    { who: 'sysadmin', body: { isPopular: 'yes' }, status: 422 },
    { who: 'sysadmin', body: { status: '03' }, status: 422 },
    { who: 'sysadmin', body: { name: 'Renamed' }, status: 403, why: 'a member outside the settings' },
    { who: 'sysadmin', body: { isTopBrand: true, approvalStatus: '01' }, status: 403 },
    { who: 'sysadmin', body: { status: '02' }, status: 422, why: 'made inactive without a reason' },
    { who: 'sysadmin', body: { status: '02', inactiveReason: ' too short ' }, status: 422 },
    { who: 'sysadmin', body: { isPopular: true, inactiveReason: 'a reason of some length' }, status: 422, why: 'a reason while staying active' },
  ];
  for (const row of refused) {
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('PATCH', `businesses/${row.id || 'biz-wait-001'}`, { token, body: row.body });
    assert.equal(r.status, row.status, `${row.who} ${JSON.stringify(row.body)} ${row.why || ''}: ${JSON.stringify(r.body)}`);
  }
  assert.deepEqual(settings('biz-wait-001'), before);

  const token = (await b.login('sysadmin')).tokens.accessToken;
  const accepted = [
    { body: { isPopular: true, isTopBrand: false }, want: { isPopular: true, isTopBrand: false, status: '01' } },
    { body: { status: '02', inactiveReason: '  Closed for renovation  ' }, want: { status: '02', inactiveReason: 'Closed for renovation' } },
    // Already inactive: saving the same status needs no new reason and keeps the old one.
    { body: { status: '02', isTopBrand: true }, want: { status: '02', isTopBrand: true, inactiveReason: 'Closed for renovation' } },
    { body: { status: '01' }, want: { status: '01', inactiveReason: '' } },
  ];
  for (const row of accepted) {
    const r = await b.call('PATCH', 'businesses/biz-wait-001', { token, body: row.body });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    for (const [k, v] of Object.entries(row.want)) assert.equal(settings('biz-wait-001')[k], v, `${JSON.stringify(row.body)} ${k}`);
    assert.equal(r.body.data.status, settings('biz-wait-001').status);
  }
  assert.equal(settings('biz-wait-001').name, 'Waiting Kitchen');
});
