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
