'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

test('an address search finds the gazetteer\'s places by every word, and nothing for others', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rows = [
    ['the whole address', 'F-7 Markaz, Islamabad', ['F-7 Markaz, Islamabad']],
    ['words in another case and order', 'islamabad f-7', ['F-7 Markaz, Islamabad']],
    ['one word many places hold', 'Islamabad', ['F-7 Markaz, Islamabad', 'Blue Area, Jinnah Avenue, Islamabad', 'G-9 Markaz, Islamabad']],
    ['a place not in the gazetteer', 'Clifton, Karachi', []],
  ];
  for (const [name, address, found] of rows) {
    const r = await b.call('GET', `integrations/maps/geocode?address=${encodeURIComponent(address)}`);
    assert.equal(r.status, 200, name);
    assert.deepEqual(r.body.data.results.map((p) => p.formatted_address), found, name);
  }
  const first = (await b.call('GET', 'integrations/maps/geocode?address=G-9')).body.data.results[0];
  assert.deepEqual(first.geometry.location, { lat: 33.6917, lng: 73.0297 });
  for (const address of ['', '%20%20', 'x'.repeat(201)]) {
    assert.equal((await b.call('GET', `integrations/maps/geocode?address=${address}`)).status, 422, `"${address.slice(0, 5)}"`);
  }
});

test('the geo proxy finds places by words, gives a place by its id and names a point near one', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const search = async (input) => (await b.call('GET', `geo/autocomplete?input=${encodeURIComponent(input)}`)).body.data;
  const rows = [
    ['two places share a word', 'Markaz', 'OK', ['F-7 Markaz, Islamabad', 'G-9 Markaz, Islamabad']],
    ['another city', 'Saddar rawalpindi', 'OK', ['Saddar, Rawalpindi']],
    ['nothing known', 'Clifton', 'ZERO_RESULTS', []],
  ];
  for (const [name, input, status, found] of rows) {
    const whole = (await b.call('GET', `geo/autocomplete?input=${encodeURIComponent(input)}`)).body;
    assert.equal(whole.success, true, `${name}: the proxy's own envelope`);
    const reply = await search(input);
    assert.equal(reply.status, status, name);
    assert.deepEqual(reply.predictions.map((p) => p.description), found, name);
  }
  const picked = (await search('G-9')).predictions[0];
  const details = (await b.call('GET', `geo/place-details?placeId=${picked.place_id}`)).body.data;
  assert.equal(details.status, 'OK');
  assert.equal((await b.call('GET', `geo/place-details?placeId=${picked.place_id}`)).body.success, true);
  assert.deepEqual(details.result.geometry.location, { lat: 33.6917, lng: 73.0297 });
  assert.equal(details.result.formatted_address, 'G-9 Markaz, Islamabad');
  // The parts a form is filled from, by the provider's component types.
  const part = (type) => details.result.address_components.find((c) => c.types.includes(type))?.long_name;
  assert.deepEqual([part('route'), part('sublocality'), part('locality'), part('country')], ['Karachi Company Road', 'G-9', 'Islamabad', 'Pakistan']);
  assert.deepEqual(picked.matched_substrings, [{ offset: 0, length: 3 }]);
  const inside = (await search('islamabad blue')).predictions[0];
  assert.deepEqual(inside.matched_substrings, [{ offset: 26, length: 9 }], 'the first word of the query, where it stands');
  assert.equal((await b.call('GET', 'geo/place-details?placeId=plc-99')).body.data.status, 'NOT_FOUND');
  const near = (await b.call('GET', 'geo/reverse-geocode?lat=33.7209&lng=73.0561')).body.data;
  assert.deepEqual([near.status, near.results[0].formatted_address], ['OK', 'F-7 Markaz, Islamabad']);
  assert.equal((await b.call('GET', 'geo/reverse-geocode?lat=24.8&lng=67.0')).body.data.status, 'ZERO_RESULTS');
  for (const bad of ['geo/autocomplete?input=', `geo/autocomplete?input=${'x'.repeat(201)}`, 'geo/reverse-geocode?lat=abc&lng=1', 'geo/reverse-geocode?lat=91&lng=1']) {
    assert.equal((await b.call('GET', bad)).status, 422, bad);
  }
});
