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

// The encoded line as the program reads it back: pairs of differences at precision 5.
function decodePolyline(text) {
  const points = [];
  let at = 0;
  let lat = 0;
  let lng = 0;
  const next = () => {
    let shift = 0;
    let v = 0;
    let c;
    do {
      c = text.charCodeAt(at++) - 63;
      v |= (c & 0x1f) << shift;
      shift += 5;
    } while (c >= 0x20);
    return v & 1 ? ~(v >> 1) : v >> 1;
  };
  while (at < text.length) {
    lat += next();
    lng += next();
    points.push([lat / 1e5, lng / 1e5]);
  }
  return points;
}

test('a driving route is given to a signed-in caller between two points on the globe, and refused otherwise', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rider = (await b.login('rider')).tokens.accessToken;
  const path = (q) => `integrations/maps/directions?${new URLSearchParams(q)}`;
  const fromTo = { originLat: '33.7210', originLng: '73.0560', destLat: '33.6917', destLng: '73.0297', mode: 'driving' };
  const refused = [
    ['nobody signed in', fromTo, null, 401],
    ['a latitude past the pole', { ...fromTo, originLat: '91' }, rider, 422],
    ['a longitude that is not a number', { ...fromTo, destLng: '73.0x' }, rider, 422],
    ['no destination', { originLat: '33.7', originLng: '73.0' }, rider, 422],
    ['a mode this server does not know', { ...fromTo, mode: 'walking' }, rider, 422],
  ];
  for (const [name, query, token, status] of refused) {
    const r = await b.call('GET', path(query), token ? { token } : {});
    assert.equal(r.status, status, name);
  }
  const rows = [
    // F-7 Markaz to G-9 Markaz: 4.1 km on the line, a fifth more by road, at 25 km/h.
    ['across the city', fromTo, '4.9 km', '12 mins'],
    ['a few doors away', { ...fromTo, destLat: '33.7230', destLng: '73.0560' }, '267 m', '1 min'],
    ['to the next city', { ...fromTo, destLat: '33.5973', destLng: '73.0479' }, '16.5 km', '40 mins'],
  ];
  for (const [name, query, distance, duration] of rows) {
    const r = await b.call('GET', path(query), { token: rider });
    assert.equal(r.status, 200, name);
    const [route] = r.body.data.routes;
    assert.equal(route.legs[0].distance.text, distance, name);
    assert.equal(route.legs[0].duration.text, duration, name);
    assert.deepEqual(decodePolyline(route.overview_polyline.points),
      [[Number(query.originLat), Number(query.originLng)], [Number(query.destLat), Number(query.destLng)]], name);
  }
});
