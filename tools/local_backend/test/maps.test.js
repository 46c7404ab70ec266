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
