'use strict';
// The map proxy's address search as the local back end answers it: a small gazetteer of the
// demo city's places, matched by every word of the query (case aside), so that a place can be
// picked on a machine without the map provider. Unknown addresses find nothing. The static map
// is a plain picture drawn here (static_map.js) with a marker at the point asked for.
// Each place also knows its street, area, city, province and country, given as the provider's
// address components, so that a picked place fills an address form as a real one would.

const { validationError } = require('./http_util');
const { staticMapAddress } = require('./static_map');

const PLACES = [
  { address: 'F-7 Markaz, Islamabad', lat: 33.7210, lng: 73.0560, street: 'Bhitai Road', area: 'F-7', city: 'Islamabad', province: 'Islamabad Capital Territory' },
  { address: 'Blue Area, Jinnah Avenue, Islamabad', lat: 33.7104, lng: 73.0598, street: 'Jinnah Avenue', area: 'Blue Area', city: 'Islamabad', province: 'Islamabad Capital Territory' },
  { address: 'G-9 Markaz, Islamabad', lat: 33.6917, lng: 73.0297, street: 'Karachi Company Road', area: 'G-9', city: 'Islamabad', province: 'Islamabad Capital Territory' },
  { address: 'Saddar, Rawalpindi', lat: 33.5973, lng: 73.0479, street: 'Bank Road', area: 'Saddar', city: 'Rawalpindi', province: 'Punjab' },
];
const COUNTRY = 'Pakistan';

function componentsOf(p) {
  return [
    { long_name: p.street, short_name: p.street, types: ['route'] },
    { long_name: p.area, short_name: p.area, types: ['sublocality', 'political'] },
    { long_name: p.city, short_name: p.city, types: ['locality', 'political'] },
    { long_name: p.province, short_name: p.province, types: ['administrative_area_level_1', 'political'] },
    { long_name: COUNTRY, short_name: 'PK', types: ['country', 'political'] },
  ];
}

// Where the query's first word begins in the description, as the provider marks the match.
function matchedSubstrings(description, query) {
  const first = query.toLowerCase().split(/[\s,]+/).filter(Boolean)[0];
  const at = first ? description.toLowerCase().indexOf(first) : -1;
  return at < 0 ? [] : [{ offset: at, length: first.length }];
}
const MAX_QUERY = 200;

function findPlaces(query) {
  const words = query.toLowerCase().split(/[\s,]+/).filter(Boolean);
  return PLACES.filter((p) => words.every((w) => p.address.toLowerCase().includes(w)));
}

function addMapRoutes(router) {
  router.add('GET', 'integrations/maps/geocode', async ({ query }) => {
    const address = (query.get('address') || '').trim();
    if (!address || address.length > MAX_QUERY) throw validationError({ address: `must be 1 to ${MAX_QUERY} characters` });
    const results = findPlaces(address).map((p) => ({
      formatted_address: p.address,
      geometry: { location: { lat: p.lat, lng: p.lng } },
      address_components: componentsOf(p),
    }));
    return { data: { results } };
  });
  router.add('GET', 'integrations/maps/static-map', async ({ query }) => ({ data: { url: staticMapAddress(query) } }));

  // The geo proxy the place search and the picker ask, in the map provider's own shapes: a
  // search by words, a place by its id, and the known place nearest to a point. Its envelope is
  // the proxy's own, {"success": true, "data": …}, which its clients require.
  const proxied = (data) => ({ raw: { success: true, data } });
  const placeId = (i) => `plc-${i + 1}`;
  const asPlace = (p) => ({
    formatted_address: p.address,
    geometry: { location: { lat: p.lat, lng: p.lng } },
    address_components: componentsOf(p),
  });
  router.add('GET', 'geo/autocomplete', async ({ query }) => {
    const input = (query.get('input') || '').trim();
    if (!input || input.length > MAX_QUERY) throw validationError({ input: `must be 1 to ${MAX_QUERY} characters` });
    const found = findPlaces(input);
    const predictions = found.map((p) => ({
      description: p.address,
      place_id: placeId(PLACES.indexOf(p)),
      matched_substrings: matchedSubstrings(p.address, input),
    }));
    return proxied({ status: predictions.length ? 'OK' : 'ZERO_RESULTS', predictions });
  });
  router.add('GET', 'geo/place-details', async ({ query }) => {
    const id = query.get('placeId') || '';
    const index = PLACES.findIndex((p, i) => placeId(i) === id);
    if (index < 0) return proxied({ status: 'NOT_FOUND' });
    return proxied({ status: 'OK', result: { place_id: id, ...asPlace(PLACES[index]) } });
  });
  router.add('GET', 'geo/reverse-geocode', async ({ query }) => {
    const lat = Number(query.get('lat'));
    const lng = Number(query.get('lng'));
    if (!Number.isFinite(lat) || !Number.isFinite(lng) || Math.abs(lat) > 90 || Math.abs(lng) > 180) {
      throw validationError({ lat: 'lat and lng must be a point on the map' });
    }
    // Only a point inside the demo city has a name here; elsewhere the provider would know it.
    const near = PLACES.map((p) => ({ p, d: Math.hypot(p.lat - lat, p.lng - lng) })).sort((a, b) => a.d - b.d)[0];
    if (!near || near.d > 0.05) return proxied({ status: 'ZERO_RESULTS', results: [] });
    return proxied({ status: 'OK', results: [asPlace(near.p)] });
  });
}

module.exports = { addMapRoutes, findPlaces };
