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

// The encoded polyline format at precision 5, as the provider sends a route's line.
function encodePolyline(points) {
  let out = '';
  let lastLat = 0;
  let lastLng = 0;
  const put = (delta) => {
    let v = delta < 0 ? ~(delta << 1) : delta << 1;
    while (v >= 0x20) {
      out += String.fromCharCode((0x20 | (v & 0x1f)) + 63);
      v >>= 5;
    }
    out += String.fromCharCode(v + 63);
  };
  for (const { lat, lng } of points) {
    const la = Math.round(lat * 1e5);
    const ln = Math.round(lng * 1e5);
    put(la - lastLat);
    put(ln - lastLng);
    lastLat = la;
    lastLng = ln;
  }
  return out;
}

// Metres along the earth between two points.
function metresBetween(a, b) {
  const rad = (d) => (d * Math.PI) / 180;
  const dLat = rad(b.lat - a.lat);
  const dLng = rad(b.lng - a.lng);
  const h = Math.sin(dLat / 2) ** 2 + Math.cos(rad(a.lat)) * Math.cos(rad(b.lat)) * Math.sin(dLng / 2) ** 2;
  return 2 * 6371000 * Math.asin(Math.min(1, Math.sqrt(h)));
}

// The provider's wording of a leg's length and time: "850 m", "3.2 km"; "1 min", "12 mins",
// "1 hour 5 mins".
function distanceWords(metres) {
  if (metres < 1000) return `${Math.round(metres)} m`;
  return `${(Math.round(metres / 100) / 10).toFixed(1)} km`;
}
function durationWords(seconds) {
  const minutes = Math.max(1, Math.round(seconds / 60));
  const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;
  if (minutes < 60) return plural(minutes, 'min');
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest ? `${plural(hours, 'hour')} ${plural(rest, 'min')}` : plural(hours, 'hour');
}

// This stand-in has no road network: a driving route is the straight line between the two
// points, its length a fifth longer than the line (streets do not run straight) and its time at
// 25 km/h through the city.
const ROAD_FACTOR = 1.2;
const CITY_METRES_PER_SECOND = 25000 / 3600;

function pointOf(query, latKey, lngKey) {
  const lat = Number(query.get(latKey));
  const lng = Number(query.get(lngKey));
  if (query.get(latKey) === null || query.get(lngKey) === null || !Number.isFinite(lat) || !Number.isFinite(lng)
    || Math.abs(lat) > 90 || Math.abs(lng) > 180) {
    return null;
  }
  return { lat, lng };
}

function addMapRoutes(router, { authenticate } = {}) {
  // The route between two points, in the provider's shape. Only a signed-in caller may ask (the
  // provider's quota is the business's), for two points on the globe and the driving mode.
  router.add('GET', 'integrations/maps/directions', async ({ req, query }) => {
    if (authenticate) authenticate(req);
    const origin = pointOf(query, 'originLat', 'originLng');
    const destination = pointOf(query, 'destLat', 'destLng');
    const errors = {};
    if (!origin) errors.origin = 'originLat and originLng must be a point on the map';
    if (!destination) errors.destination = 'destLat and destLng must be a point on the map';
    const mode = query.get('mode') || 'driving';
    if (mode !== 'driving') errors.mode = 'only driving routes are known here';
    if (Object.keys(errors).length) throw validationError(errors);
    const metres = metresBetween(origin, destination) * ROAD_FACTOR;
    const seconds = metres / CITY_METRES_PER_SECOND;
    const route = {
      overview_polyline: { points: encodePolyline([origin, destination]) },
      legs: [{
        distance: { text: distanceWords(metres), value: Math.round(metres) },
        duration: { text: durationWords(seconds), value: Math.round(seconds) },
        start_location: origin,
        end_location: destination,
      }],
    };
    return { data: { status: 'OK', routes: [route] } };
  });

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

module.exports = { addMapRoutes, findPlaces, encodePolyline };
