'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { MAX_PER_WINDOW, WINDOW_MS } = require('../lib/leads');

// A request as the partner form sends it.
function request(change = () => {}) {
  const body = {
    createdDate: '2026-06-01T09:59:00.000Z',
    status: 'new',
    notes: '',
    statusLogs: [],
    userName: ' Sana Malik ',
    contactNumber: '+923001234567',
    alternativeNumber: '',
    restaurantName: 'Sana\'s Kitchen',
    businessType: '',
    restaurantDescription: 'Home-style karahi and BBQ.',
    addressInfo: {
      countryCode: 'PK', countryName: 'Pakistan', transCountryName: 'transCountryNamePakistan', cityCode: 'none',
      cityName: 'Islamabad', transCityName: 'none', stateCode: '', stateName: '', transStateName: '',
      address: 'F-7 Markaz, Islamabad', latitude: '33.7210', longitude: '73.0560',
    },
  };
  change(body);
  return body;
}

test('anyone sends a partner request; the server keeps it as new, with its own id and time', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const sent = await b.call('POST', 'leads', { body: request((r) => { r.alternativeNumber = '+923111234567'; }) });
  assert.equal(sent.status, 200, JSON.stringify(sent.body));
  const kept = b.store.state.leads;
  assert.equal(kept.length, 1);
  assert.match(kept[0].id, /^lead-/);
  assert.equal(kept[0].createdDate, '2026-06-01T10:00:00.000Z', 'the server\'s clock, not the sender\'s');
  assert.equal(kept[0].status, 'new');
  assert.deepEqual(kept[0].statusLogs, []);
  assert.equal(kept[0].userName, ' Sana Malik ', 'texts are kept as typed');
  assert.equal(kept[0].alternativeNumber, '+923111234567');
  assert.equal(kept[0].addressInfo.address, 'F-7 Markaz, Islamabad');
  assert.equal(kept[0].addressInfo.latitude, '33.7210');
  assert.equal(sent.body.data.Lead.id, kept[0].id);

  // Only the platform's team reads them.
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const listed = await b.call('GET', 'leads?page=1&limit=10', { token: admin });
  assert.equal(listed.status, 200, JSON.stringify(listed.body));
  assert.deepEqual(listed.body.data.Leads.map((l) => l.id), [kept[0].id]);
  assert.equal((await b.call('GET', `leads/${kept[0].id}`, { token: admin })).body.data.Lead.restaurantName, 'Sana\'s Kitchen');
  const owner = (await b.login('owner')).tokens.accessToken;
  const customer = (await b.login('customer')).tokens.accessToken;
  for (const [who, token, status] of [['signed out', undefined, 401], ['an owner', owner, 403], ['a customer', customer, 403]]) {
    assert.equal((await b.call('GET', 'leads', { token })).status, status, who);
    assert.equal((await b.call('GET', `leads/${kept[0].id}`, { token })).status, status, who);
  }
});

test('a request that is incomplete, malformed or writes what only the team writes is refused and nothing is kept', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rows = [
    ['a blank name', (r) => { r.userName = '   '; }, 'userName'],
    ['a name of 101 characters', (r) => { r.userName = 'x'.repeat(101); }, 'userName'],
    ['no business name', (r) => { delete r.restaurantName; }, 'restaurantName'],
    ['a description of 1001 characters', (r) => { r.restaurantDescription = 'x'.repeat(1001); }, 'restaurantDescription'],
    ['a national phone number', (r) => { r.contactNumber = '03001234567'; }, 'contactNumber'],
    ['a phone number that is a number', (r) => { r.contactNumber = 923001234567; }, 'contactNumber'],
    ['an alternative number too short', (r) => { r.alternativeNumber = '+92300'; }, 'alternativeNumber'],
    ['a status other than new', (r) => { r.status = 'approved'; }, 'status'],
    ['notes written by the sender', (r) => { r.notes = 'call me first'; }, 'notes'],
    ['a status log written by the sender', (r) => { r.statusLogs = [{ status: 'approved' }]; }, 'statusLogs'],
    ['no place', (r) => { delete r.addressInfo; }, 'addressInfo'],
    ['no address text', (r) => { r.addressInfo.address = ' '; }, 'addressInfo.address'],
    ['no latitude', (r) => { r.addressInfo.latitude = ''; }, 'addressInfo.latitude'],
    ['a latitude out of range', (r) => { r.addressInfo.latitude = '91.5'; }, 'addressInfo.latitude'],
    ['a longitude that is not a number', (r) => { r.addressInfo.longitude = '73,05'; }, 'addressInfo.longitude'],
    ['a city name that is not text', (r) => { r.addressInfo.cityName = 5; }, 'addressInfo.cityName'],
  ];
  for (const [name, change, field] of rows) {
    const r = await b.call('POST', 'leads', { body: request(change) });
    assert.equal(r.status, 422, name);
    assert.ok(Object.keys(r.body.error.details.fieldErrors).includes(field), `${name}: ${JSON.stringify(r.body.error)}`);
  }
  assert.equal((await b.call('POST', 'leads', { rawBody: '[1]' })).status, 422, 'a body that is not an object');
  assert.equal((b.store.state.leads || []).length, 0);
});

test('one source sends a bounded number of requests in a window; later ones wait for it to pass', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  for (let i = 0; i < MAX_PER_WINDOW; i++) {
    assert.equal((await b.call('POST', 'leads', { body: request() })).status, 200, `request ${i + 1}`);
  }
  const refused = await b.call('POST', 'leads', { body: request() });
  assert.equal(refused.status, 429);
  assert.equal(refused.body.error.code, 'LEAD_RATE_LIMIT_EXCEEDED');
  assert.ok(Number(refused.headers.get('retry-after')) > 0);
  // A refused body is not counted against the window.
  assert.equal((await b.call('POST', 'leads', { body: request((r) => { r.userName = ''; }) })).status, 422);
  assert.equal(b.store.state.leads.length, MAX_PER_WINDOW);
  b.clock.now += WINDOW_MS;
  assert.equal((await b.call('POST', 'leads', { body: request() })).status, 200, 'after the window');
});

// A platform member of `role` made by the administrator, signed in.
async function memberOf(b, admin, userId, role) {
  await b.call('POST', 'platform-team/roles/seed-defaults', { token: admin });
  const made = await b.call('POST', 'platform-team/members', { token: admin, body: { name: `Member ${userId}`, userId, role, pinCode: '864213' } });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const signedIn = await b.call('POST', 'users/auth/login-with-pin', { body: { loginId: userId, pinCode: '864213' } });
  return signedIn.body.data.tokens.accessToken;
}

test('a request moves new, contacted, then completed or rejected; final ones stay; the mover is the signed-in member', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const sales = await memberOf(b, admin, 'sam.sales', 'SA_SALES_EXECUTIVE');
  const rows = [
    { name: 'new to contacted', from: 'new', to: 'inprogress', status: 200 },
    { name: 'new to completed', from: 'new', to: 'completed', status: 200 },
    { name: 'contacted to rejected', from: 'inprogress', to: 'rejected', status: 200 },
    { name: 'contacted back to new', from: 'inprogress', to: 'new', status: 409 },
    { name: 'completed to rejected', from: 'completed', to: 'rejected', status: 409 },
    { name: 'rejected to contacted', from: 'REJECTED', to: 'inprogress', status: 409 },
    { name: 'an unknown status moved on', from: 'callback', to: 'inprogress', status: 200 },
    { name: 'to a status that does not exist', from: 'new', to: 'approved', status: 422 },
  ];
  const sent = await b.call('POST', 'leads', { body: request() });
  const original = b.store.state.leads.find((l) => l.id === sent.body.data.Lead.id);
  for (const [i, row] of rows.entries()) {
    const lead = { ...structuredClone(original), id: `lead-row-${i}`, status: row.from };
    b.store.state.leads.push(lead);
    const r = await b.call('PUT', `leads/${lead.id}/status`, {
      token: sales, body: { newStatus: row.to, notes: ' called back ', changedBy: 'usr-owner-001', changedByName: 'Someone Else' },
    });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200) {
      assert.equal(lead.status, row.to, row.name);
      const log = lead.statusLogs.at(-1);
      assert.equal(log.oldStatus, row.from, row.name);
      assert.equal(log.newStatus, row.to, row.name);
      assert.equal(log.notes, 'called back', row.name);
      assert.equal(log.changedByName, 'Member sam.sales', `${row.name}: the server names the mover`);
      assert.notEqual(log.changedBy, 'usr-owner-001', row.name);
    } else {
      assert.equal(lead.status, row.from, `${row.name}: unchanged`);
      assert.deepEqual(lead.statusLogs, [], `${row.name}: nothing logged`);
    }
  }
});

test('the leads are read and moved by the roles the console gives them, filtered by status and text', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const first = await b.call('POST', 'leads', { body: request() });
  b.clock.now += 1000;
  await b.call('POST', 'leads', { body: request((r) => { r.restaurantName = 'Lahore Grill'; r.addressInfo.cityName = 'Lahore'; }) });
  b.store.state.leads.find((l) => l.id === first.body.data.Lead.id).status = 'inprogress';
  const support = await memberOf(b, admin, 'sue.support', 'SA_SUPPORT');
  const sales = await memberOf(b, admin, 'sam.sales', 'SA_SALES_EXECUTIVE');
  const id = first.body.data.Lead.id;
  const rights = [
    ['support reads the list', support, 'GET', 'leads', 403],
    ['support opens one', support, 'GET', `leads/${id}`, 403],
    ['support moves one', support, 'PUT', `leads/${id}/status`, 403],
    ['sales reads the list', sales, 'GET', 'leads', 200],
    ['sales opens one', sales, 'GET', `leads/${id}`, 200],
  ];
  for (const [name, token, method, route, status] of rights) {
    const r = await b.call(method, route, { token, body: method === 'PUT' ? { newStatus: 'completed' } : undefined });
    assert.equal(r.status, status, `${name}: ${JSON.stringify(r.body)}`);
  }
  const filters = [
    ['every status', 'leads?status=all', ['Lahore Grill', 'Sana\'s Kitchen']],
    ['contacted only', 'leads?status=INPROGRESS', ['Sana\'s Kitchen']],
    ['a city', 'leads?search=lahore', ['Lahore Grill']],
    ['two words', 'leads?search=sana%20karahi', []],
    ['a name and a status that do not meet', 'leads?status=new&search=kitchen', []],
  ];
  for (const [name, route, expected] of filters) {
    const r = await b.call('GET', route, { token: admin });
    assert.equal(r.status, 200, name);
    assert.deepEqual(r.body.data.Leads.map((l) => l.restaurantName), expected, name);
  }
});
