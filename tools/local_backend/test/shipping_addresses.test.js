'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

test('a customer reads and changes only their own addresses', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('customer')).tokens.accessToken;
  const mine = await b.call('GET', 'shipping-addresses?linkedWithId=usr-customer-004&page=1&limit=100', { token });
  assert.equal(mine.status, 200, JSON.stringify(mine.body));
  assert.deepEqual(mine.body.data.ShippingAddresses.map((a) => a.id), ['addr-customer-001', 'addr-customer-002']);
  assert.equal((await b.call('GET', 'shipping-addresses?linkedWithId=usr-owner-001', { token })).status, 403);

  const put = (id, body) => b.call('PUT', `shipping-addresses/${id}`, { token, body });
  const saved = await put('addr-customer-001', { linkedWithId: 'usr-customer-004', floor: ' 3rd ', street: 'Street 5',
    deliveryInstruction: 'Ring twice', label: 'Other', contactNo: '+923001110005' });
  assert.equal(saved.status, 200, JSON.stringify(saved.body));
  assert.equal(saved.body.data.floor, '3rd');
  assert.equal(saved.body.data.address, 'House 12, Street 5, F-7/2, Islamabad', 'the address line not sent stays');
  assert.equal(b.store.state.shippingAddresses[0].deliveryInstruction, 'Ring twice');

  const owner = (await b.login('owner')).tokens.accessToken;
  const rows = [
    { name: 'moved to someone else', call: () => put('addr-customer-001', { linkedWithId: 'usr-owner-001', floor: 'x' }), status: 403 },
    { name: 'someone else\'s address', call: () => b.call('PUT', 'shipping-addresses/addr-customer-001', { token: owner, body: { linkedWithId: 'usr-owner-001', floor: 'x' } }), status: 404 },
    { name: 'no such address', call: () => put('addr-nope', { floor: 'x' }), status: 404 },
    { name: 'a field that is not text', call: () => put('addr-customer-001', { floor: 3 }), status: 422 },
    { name: 'signed out', call: () => b.call('PUT', 'shipping-addresses/addr-customer-001', { body: { floor: 'x' } }), status: 401 },
  ];
  for (const row of rows) assert.equal((await row.call()).status, row.status, row.name);
  assert.equal(b.store.state.shippingAddresses[0].floor, '3rd', 'a refused change leaves the address as it was');
});

test('an address is read and deleted by its owner alone', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const customer = (await b.login('customer')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const held = () => b.store.state.shippingAddresses.map((a) => a.id);
  const rows = [
    { name: 'someone else reads it', call: () => b.call('GET', 'shipping-addresses/addr-customer-001', { token: owner }), status: 404 },
    { name: 'signed out reads it', call: () => b.call('GET', 'shipping-addresses/addr-customer-001'), status: 401 },
    { name: 'someone else deletes it', call: () => b.call('DELETE', 'shipping-addresses/addr-customer-001', { token: owner }), status: 404 },
    { name: 'signed out deletes it', call: () => b.call('DELETE', 'shipping-addresses/addr-customer-001'), status: 401 },
    { name: 'no such address', call: () => b.call('DELETE', 'shipping-addresses/addr-nope', { token: customer }), status: 404 },
  ];
  for (const row of rows) assert.equal((await row.call()).status, row.status, row.name);
  assert.ok(held().includes('addr-customer-001'), 'a refused deletion keeps the address');

  const read = await b.call('GET', 'shipping-addresses/addr-customer-001', { token: customer });
  assert.equal(read.status, 200, JSON.stringify(read.body));
  assert.equal(read.body.data.address, 'House 12, Street 5, F-7/2, Islamabad');
  const gone = await b.call('DELETE', 'shipping-addresses/addr-customer-001', { token: customer });
  assert.equal(gone.status, 200, JSON.stringify(gone.body));
  assert.deepEqual(held().filter((id) => id.startsWith('addr-customer-')), ['addr-customer-002']);
  assert.equal((await b.call('GET', 'shipping-addresses/addr-customer-001', { token: customer })).status, 404);
});

test('a business keeps its own addresses through its owner and administrators only', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'other', 'customer']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const add = (who, businessId) => b.call('POST', 'shipping-addresses', { token: tokens[who], body: { linkedWithId: businessId, fullName: 'Front desk', address: 'Plot 9, I-8 Markaz' } });
  const rows = [
    { name: 'the owner adds one', who: 'owner', business: 'biz-demo-001', status: 200 },
    { name: 'a cashier of the business', who: 'cashier', business: 'biz-demo-001', status: 403 },
    { name: 'another business\'s owner', who: 'other', business: 'biz-demo-001', status: 403 },
    { name: 'a customer', who: 'customer', business: 'biz-demo-001', status: 403 },
    { name: 'the owner, for a business that is not theirs', who: 'owner', business: 'biz-other-002', status: 403 },
  ];
  for (const row of rows) assert.equal((await add(row.who, row.business)).status, row.status, row.name);
  const listed = await b.call('GET', 'shipping-addresses?linkedWithId=biz-demo-001', { token: tokens.owner });
  assert.equal(listed.status, 200, JSON.stringify(listed.body));
  assert.deepEqual(listed.body.data.ShippingAddresses.map((a) => a.address), ['Plot 9, I-8 Markaz']);
  assert.equal((await b.call('GET', 'shipping-addresses?linkedWithId=biz-demo-001', { token: tokens.cashier })).status, 403);
});

test('an update clears each optional text it does not carry and keeps the address line', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('customer')).tokens.accessToken;
  const full = { fullName: 'Demo Customer', contactNo: '+923001110004', country: 'Pakistan', province: 'Punjab',
    city: 'Islamabad', area: 'F-7', street: 'Jinnah Avenue', floor: '2nd floor', address: 'Office 4, Blue Area',
    latitude: '33.7100', longitude: '73.0600', deliveryInstruction: 'Ask at the front desk', label: 'Work' };
  const put = (body) => b.call('PUT', 'shipping-addresses/addr-customer-002', { token, body: { linkedWithId: 'usr-customer-004', ...body } });
  const stored = () => b.store.state.shippingAddresses.find((a) => a.id === 'addr-customer-002');
  const optional = Object.keys(full).filter((k) => k !== 'address');
  for (const key of optional) {
    assert.equal((await put(full)).status, 200, `${key}: the full address saves`);
    const { [key]: _left, ...rest } = full;
    const r = await put(rest);
    assert.equal(r.status, 200, `${key}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.data[key], '', `${key} left out is cleared in the reply`);
    assert.equal(stored()[key], '', `${key} left out is cleared where it is kept`);
    for (const other of Object.keys(rest)) assert.equal(stored()[other], full[other], `${key}: ${other} sent stays as sent`);
  }
  const rows = [
    { name: 'the address line left out stays', body: { floor: ' 3rd ' }, expect: { floor: '3rd', address: 'Office 4, Blue Area', label: '', city: '' } },
    { name: 'only the owner clears every optional text', body: {}, expect: { ...Object.fromEntries(optional.map((k) => [k, ''])), address: 'Office 4, Blue Area' } },
    { name: 'a new address line replaces the old', body: { address: ' Plot 9 ', label: 'Home' }, expect: { address: 'Plot 9', label: 'Home', floor: '' } },
  ];
  for (const row of rows) {
    assert.equal((await put(full)).status, 200, row.name);
    assert.equal((await put(row.body)).status, 200, row.name);
    for (const [k, v] of Object.entries(row.expect)) assert.equal(stored()[k], v, `${row.name}: ${k}`);
  }
  assert.equal(stored().linkedWithId, 'usr-customer-004');
  assert.equal(stored().createdDate, '2026-02-14T09:00:00.000Z', 'an update keeps when the address was made');
});
