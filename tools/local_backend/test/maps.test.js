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

// The PNG's size and RGB pixels, read back with its checksums verified.
function readPng(bytes) {
  const zlib = require('node:zlib');
  const { crc32 } = require('../lib/static_map');
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'the PNG signature');
  let at = 8;
  let width = 0;
  let height = 0;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    assert.equal(bytes.readUInt32BE(at + 8 + length), crc32(bytes.subarray(at + 4, at + 8 + length)), `${type} checksum`);
    if (type === 'IHDR') [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
    if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const rows = zlib.inflateSync(Buffer.concat(idat));
  assert.equal(rows.length, (width * 3 + 1) * height);
  const pixel = (x, y) => [...rows.subarray(y * (width * 3 + 1) + 1 + x * 3, y * (width * 3 + 1) + 4 + x * 3)];
  return { width, height, pixel };
}

test('the static map answers a picture of the point asked for, with the marker on it, and refuses what is not a map', async (t) => {
  const b = await startBackend();
  const token = (await b.login('owner')).tokens.accessToken;
  t.after(() => b.close());
  const ask = (q) => b.call('GET', `integrations/maps/static-map?${q}`, { token });
  const picture = async (q) => {
    const r = await ask(q);
    assert.equal(r.status, 200, q);
    const url = r.body.data.url;
    assert.match(url, /^data:image\/png;base64,/, 'an inline picture: nothing to fetch from this machine');
    return readPng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  };
  const red = [0xe5, 0x39, 0x35];
  const dot = [0x21, 0x21, 0x21];
  const at = 'centerLat=33.7104&centerLng=73.0598&zoom=15&width=600&height=180';
  const rows = [
    // name, marker, where the marker's tip should stand
    ['the marker on the centre', 'markerLat=33.7104&markerLng=73.0598', [300, 90]],
    // At zoom 15 one degree of longitude is 256 * 2^15 / 360 ≈ 23301 pixels: 0.004° ≈ 93 px east.
    ['the marker east of the centre', 'markerLat=33.7104&markerLng=73.0638', [393, 90]],
  ];
  for (const [name, marker, [x, y]] of rows) {
    const png = await picture(`${at}&${marker}`);
    assert.deepEqual([png.width, png.height], [600, 180], name);
    assert.deepEqual(png.pixel(x, y), dot, `${name}: the dot at the point`);
    assert.deepEqual(png.pixel(x, y - 22), red, `${name}: the marker's head above it`);
    assert.notDeepEqual(png.pixel(x < 300 ? 590 : 10, 10), red, `${name}: no marker far from it`);
  }
  const small = await picture('centerLat=-33.8567844&centerLng=151.213108&zoom=3&width=40&height=60&markerLat=-33.8567844&markerLng=151.213108');
  assert.deepEqual([small.width, small.height], [40, 60]);
  assert.deepEqual(small.pixel(20, 30), dot);

  const refused = [
    ['a latitude off the map', 'centerLat=91&centerLng=0&zoom=15&width=600&height=180&markerLat=0&markerLng=0', 'centerLat'],
    ['a longitude that is no number', 'centerLat=0&centerLng=east&zoom=15&width=600&height=180&markerLat=0&markerLng=0', 'centerLng'],
    ['a zoom with a fraction', 'centerLat=0&centerLng=0&zoom=1.5&width=600&height=180&markerLat=0&markerLng=0', 'zoom'],
    ['a picture too wide to draw', 'centerLat=0&centerLng=0&zoom=15&width=100000&height=180&markerLat=0&markerLng=0', 'width'],
    ['no height', 'centerLat=0&centerLng=0&zoom=15&width=600&markerLat=0&markerLng=0', 'height'],
    ['no marker', 'centerLat=0&centerLng=0&zoom=15&width=600&height=180', 'markerLat'],
  ];
  for (const [name, q, field] of refused) {
    const r = await ask(q);
    assert.equal(r.status, 422, name);
    assert.ok(JSON.stringify(r.body).includes(field), `${name}: names ${field}`);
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
