'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

test('attendance is read by members, staff only their own, by employee and day', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  b.store.state.attendances = [
    { id: 'a1', businessId: BIZ, employeeId: 'usr-cashier-002', attendanceDate: '20261220', checkIn: '2026-12-20T04:00:00.000Z' },
    { id: 'a2', businessId: BIZ, employeeId: 'usr-kitchen-004', attendanceDate: '20261220', checkIn: '2026-12-20T05:00:00.000Z' },
    { id: 'a3', businessId: BIZ, employeeId: 'usr-cashier-002', attendanceDate: '20261219', checkIn: '2026-12-19T04:00:00.000Z' },
    { id: 'o1', businessId: 'biz-other-002', employeeId: 'usr-other-003', attendanceDate: '20261220' },
  ];
  const token = async (who) => (await b.login(who)).tokens.accessToken;
  const rows = [
    { name: 'the cashier, their own day', who: 'cashier', q: 'employeeId=usr-cashier-002&attendanceDate=20261220', status: 200, ids: ['a1'] },
    { name: 'the cashier, no employee named: only theirs', who: 'cashier', q: '', status: 200, ids: ['a1', 'a3'] },
    { name: 'the cashier asking for the cook', who: 'cashier', q: 'employeeId=usr-kitchen-004', status: 403 },
    { name: 'the owner, the cook', who: 'owner', q: 'employeeId=usr-kitchen-004', status: 200, ids: ['a2'] },
    { name: 'the owner, a day', who: 'owner', q: 'attendanceDate=20261220', status: 200, ids: ['a1', 'a2'] },
    { name: 'a malformed day', who: 'owner', q: 'attendanceDate=2026-12-20', status: 422 },
    { name: 'another business\'s owner', who: 'other', q: '', status: 403 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `attendances?businessId=${BIZ}&${row.q}`, { token: await token(row.who) });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.ids) assert.deepEqual(r.body.data.map((a) => a.id), row.ids, row.name);
  }
  const none = await b.call('GET', 'attendances', { token: await token('owner') });
  assert.equal(none.status, 400, 'a business must be named');
});
