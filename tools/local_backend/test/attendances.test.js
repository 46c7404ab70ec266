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

test('the management list: a range of the business\'s days, a name searched, a state; an inverted range refused', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  b.store.state.attendances = [
    { id: 'd1', businessId: BIZ, employeeId: 'usr-cashier-002', employeeName: 'Demo Cashier', attendanceDate: '20261201', status: 'Present' },
    { id: 'd2', businessId: BIZ, employeeId: 'usr-kitchen-004', employeeName: 'Demo Kitchen', attendanceDate: '20261215', status: 'Checked Out' },
    { id: 'd3', businessId: BIZ, employeeId: 'usr-cashier-002', employeeName: 'Demo Cashier', attendanceDate: '20261220', status: 'Present' },
    { id: 'd4', businessId: BIZ, employeeId: 'usr-cashier-002', employeeName: 'Demo Cashier', attendanceDate: '20261221', status: 'Pending' },
  ];
  const owner = (await b.login('owner')).tokens.accessToken;
  const rows = [
    { name: 'both ends of the range included', q: 'startDate=2026-12-01&endDate=2026-12-20', status: 200, ids: ['d1', 'd2', 'd3'] },
    { name: 'from a day on', q: 'startDate=2026-12-15', status: 200, ids: ['d2', 'd3', 'd4'] },
    { name: 'a name, any case, inside the name', q: 'search=CASH', status: 200, ids: ['d1', 'd3', 'd4'] },
    { name: 'a state with the range', q: 'status=present&endDate=2026-12-19', status: 200, ids: ['d1'] },
    { name: 'a range whose end comes first', q: 'startDate=2026-12-20&endDate=2026-12-19', status: 422 },
    { name: 'a start that is no day', q: 'startDate=2026-02-30', status: 422 },
    { name: 'the days of local date-times, both included', q: 'startDate=2026-12-15T14:03:11.123&endDate=2026-12-20T00:00:00.000', status: 200, ids: ['d2', 'd3'] },
    { name: 'a start with a zone', q: 'startDate=2026-12-01T00:00:00Z', status: 422 },
    { name: 'a start at an hour that is none', q: 'startDate=2026-12-01T25:00:00', status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `attendances?businessId=${BIZ}&${row.q}`, { token: owner });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.ids) assert.deepEqual(r.body.data.map((a) => a.id).sort(), row.ids, row.name);
  }
});

test('a manager marks a day present once and regularises a record; staff may do neither for others', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const present = (over = {}) => ({
    businessId: BIZ, employeeId: 'usr-kitchen-004', employeeName: 'Demo Kitchen', attendanceDate: '20261218', status: 'Present',
    checkIn: '2026-12-18T04:00:00.000Z', checkOut: '2026-12-18T12:00:00.000Z', ...over,
  });
  const made = await b.call('POST', 'attendances', { token: owner, body: present() });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.data.id;
  assert.equal(made.body.data.recordedBy, 'usr-owner-001');
  assert.equal(made.body.data.workHours, 8, 'worked out by the server from the two moments');
  const rows = [
    { name: 'the same day marked again', who: owner, method: 'POST', path: 'attendances', body: present(), status: 409, code: 'ATTENDANCE_EXISTS' },
    { name: 'the cashier marking the cook', who: cashier, method: 'POST', path: 'attendances', body: present({ attendanceDate: '20261217' }), status: 403 },
    { name: 'the cashier regularising the cook', who: cashier, method: 'PUT', path: `attendances/${id}`, body: present({ isRegularized: true }), status: 404 },
    { name: 'another day for the cook', who: owner, method: 'POST', path: 'attendances', body: present({ attendanceDate: '20261217', checkIn: '2026-12-17T04:00:00.000Z', checkOut: '2026-12-17T12:00:00.000Z' }), status: 200 },
  ];
  for (const row of rows) {
    const r = await b.call(row.method, row.path, { token: row.who, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.code || (r.body.error && r.body.error.code), row.code, row.name);
  }
  const regularised = await b.call('PUT', `attendances/${id}`, { token: owner, body: present({ isRegularized: true, regularizedBy: 'usr-cashier-002' }) });
  assert.equal(regularised.status, 200, JSON.stringify(regularised.body));
  assert.equal(regularised.body.data.isRegularized, true);
  assert.equal(regularised.body.data.regularizedBy, 'usr-owner-001', 'the approver is the signed-in manager, never the body\'s word');
  assert.ok(regularised.body.data.regularizedDate);
  const held = b.store.state.attendances.filter((a) => a.employeeId === 'usr-kitchen-004' && a.attendanceDate === '20261218');
  assert.equal(held.length, 1, 'one record for the day');
});

test('a check-in is kept under the business\'s day of its moment; one open check-in a person; a manager marks staff, staff only themselves', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const mark = (over = {}) => ({
    businessId: BIZ, employeeId: 'usr-cashier-002', employeeName: 'Demo Cashier', status: 'Pending', ...over,
  });
  // Karachi is UTC+5: 18:30Z is 23:30 there, 19:30Z is 00:30 of the next day, 07:30Z is 12:30.
  const rows = [
    { name: 'the evening\'s own day', who: owner, body: mark({ attendanceDate: '20261220', checkIn: '2026-12-20T18:30:00.000Z' }), status: 200 },
    { name: 'a second open check-in of the same person', who: owner, body: mark({ attendanceDate: '20261220', checkIn: '2026-12-20T18:40:00.000Z' }), status: 409, code: 'ALREADY_CHECKED_IN' },
    { name: 'the UTC day where the business\'s day has turned', who: owner, body: mark({ employeeId: 'usr-kitchen-004', attendanceDate: '20261220', checkIn: '2026-12-21T19:30:00.000Z' }), status: 422 },
    { name: 'after midnight, under the evening the shift began', who: owner, body: mark({ employeeId: 'usr-kitchen-004', attendanceDate: '20261220', checkIn: '2026-12-20T19:30:00.000Z' }), status: 200 },
    { name: 'the day before, in the afternoon', who: owner, body: mark({ employeeId: 'usr-owner-001', attendanceDate: '20261219', checkIn: '2026-12-20T07:30:00.000Z' }), status: 422 },
    { name: 'a day after the check-in', who: owner, body: mark({ employeeId: 'usr-owner-001', attendanceDate: '20261221', checkIn: '2026-12-20T07:30:00.000Z' }), status: 422 },
    { name: 'the cashier marking the cook', who: cashier, body: mark({ employeeId: 'usr-kitchen-004', attendanceDate: '20261222', checkIn: '2026-12-22T05:00:00.000Z' }), status: 403 },
    { name: 'no employee named', who: owner, body: mark({ employeeId: '', attendanceDate: '20261222', checkIn: '2026-12-22T05:00:00.000Z' }), status: 400 },
    { name: 'a leave day\'s record', who: owner, body: mark({ employeeId: 'usr-kitchen-004', attendanceDate: '20261223', status: 'On Leave', note: 'On approved leave' }), status: 200 },
    { name: 'the same leave day\'s record again', who: owner, body: mark({ employeeId: 'usr-kitchen-004', attendanceDate: '20261223', status: 'On Leave', note: 'On approved leave' }), status: 409, code: 'ATTENDANCE_EXISTS' },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'attendances', { token: row.who, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.code || (r.body.error && r.body.error.code), row.code, row.name);
  }
  const open = b.store.state.attendances.filter((a) => a.employeeId === 'usr-cashier-002');
  assert.equal(open.length, 1, 'one record for the cashier');

  // The manager's check-out closes that record: times, breaks less, whole hours of overtime kept.
  const id = open[0].id;
  const closed = await b.call('PUT', `attendances/${id}`, {
    token: owner,
    body: mark({
      attendanceDate: '20261220', checkIn: '2026-12-20T18:30:00.000Z', checkOut: '2026-12-20T19:30:00.000Z',
      breakTimes: [{ breakStart: '2026-12-20T18:45:00.000Z', breakEnd: '2026-12-20T19:00:00.000Z', breakType: 'Tea', note: '' }],
      isOvertime: false, overtimeHours: 3,
    }),
  });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));
  assert.equal(closed.body.data.workHours, 0.75, 'an hour less a quarter of an hour of break');
  assert.equal(closed.body.data.overtimeHours, 0, 'no overtime hours on a day that is not overtime');
  assert.equal(closed.body.data.attendanceDate, '20261220');
  const again = await b.call('POST', 'attendances', { token: owner, body: mark({ attendanceDate: '20261221', checkIn: '2026-12-21T04:00:00.000Z' }) });
  assert.equal(again.status, 200, `a closed day lets the next one open: ${JSON.stringify(again.body)}`);
});

test('an attendance photo is put only in the marked person\'s folder by who may mark them, and a mark takes only such a photo', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = {};
  for (const who of ['owner', 'cashier', 'kitchen']) token[who] = (await b.login(who)).tokens.accessToken;
  const PNG = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(40, 7)]);
  const upload = async (who, person) => {
    const form = new FormData();
    form.append('folder', `${BIZ}/attendanceImages/${person}`);
    form.append('businessId', BIZ);
    form.append('file', new Blob([PNG], { type: 'image/png' }), 'photo.png');
    const res = await fetch(`${b.base}uploads/image`, { method: 'POST', headers: { authorization: `Bearer ${token[who]}` }, body: form });
    return { status: res.status, body: await res.json() };
  };
  const rows = [
    { name: 'the owner, for the cashier', who: 'owner', person: 'usr-cashier-002', status: 200 },
    { name: 'the cashier, for themselves', who: 'cashier', person: 'usr-cashier-002', status: 200 },
    { name: 'the cashier, for the cook', who: 'cashier', person: 'usr-kitchen-004', status: 403 },
    { name: 'someone of another business', who: 'owner', person: 'usr-other-003', status: 422 },
  ];
  const keys = {};
  for (const row of rows) {
    const r = await upload(row.who, row.person);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (r.status === 200) {
      assert.match(r.body.data.objectKey, new RegExp(`^${BIZ}/attendanceImages/[0-9a-f-]{36}\\.png$`), row.name);
      keys[row.who] = r.body.data.objectKey;
    }
  }
  const served = (key) => `http://127.0.0.1:${b.port}/api/static-images/${key}`;
  const mark = (photo, employeeId = 'usr-cashier-002') => ({
    businessId: BIZ, employeeId, attendanceDate: '20261220', status: 'Pending', checkIn: '2026-12-20T04:00:00.000Z', checkInPhoto: photo,
  });
  const marks = [
    { name: 'a photo from elsewhere', body: mark('https://example.com/p.png'), status: 422 },
    { name: 'the cashier\'s photo on the cook\'s mark', body: mark(served(keys.owner), 'usr-kitchen-004'), status: 422 },
    { name: 'the cashier\'s own photo', body: mark(served(keys.owner)), status: 200 },
  ];
  for (const row of marks) {
    const r = await b.call('POST', 'attendances', { token: token.owner, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (r.status === 200) assert.equal(r.body.data.checkInPhoto, served(keys.owner));
  }
});

test('a business whose zone the server does not know has its check-ins judged on the UTC day, never a server error', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  b.store.businessById(BIZ).timezone = 'Mars/Olympus';
  const owner = (await b.login('owner')).tokens.accessToken;
  const mark = (employeeId, attendanceDate, checkIn) => ({
    businessId: BIZ, employeeId, employeeName: 'Someone', status: 'Pending', attendanceDate, checkIn,
  });
  const rows = [
    { name: 'the UTC day of the check-in', body: mark('usr-cashier-002', '20261220', '2026-12-20T23:30:00.000Z'), status: 200 },
    { name: 'the UTC day before, in the UTC morning', body: mark('usr-kitchen-004', '20261219', '2026-12-20T03:00:00.000Z'), status: 200 },
    { name: 'the UTC day before, in the UTC afternoon', body: mark('usr-owner-001', '20261219', '2026-12-20T13:00:00.000Z'), status: 422 },
    { name: 'the Karachi day, which is not the UTC one', body: mark('usr-owner-001', '20261221', '2026-12-20T20:00:00.000Z'), status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('POST', 'attendances', { token: owner, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
});
