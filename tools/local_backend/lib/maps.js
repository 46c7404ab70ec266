'use strict';
// The map proxy's address search as the local back end answers it: a small gazetteer of the
// demo city's places, matched by every word of the query (case aside), so that a place can be
// picked on a machine without the map provider. Unknown addresses find nothing. The static map
// has no picture here: its address is empty, and the picker shows the place's text instead.

const { validationError } = require('./http_util');

const PLACES = [
  { address: 'F-7 Markaz, Islamabad', lat: 33.7210, lng: 73.0560 },
  { address: 'Blue Area, Jinnah Avenue, Islamabad', lat: 33.7104, lng: 73.0598 },
  { address: 'G-9 Markaz, Islamabad', lat: 33.6917, lng: 73.0297 },
  { address: 'Saddar, Rawalpindi', lat: 33.5973, lng: 73.0479 },
];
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
    }));
    return { data: { results } };
  });
  router.add('GET', 'integrations/maps/static-map', async () => ({ data: { url: '' } }));
}

module.exports = { addMapRoutes, findPlaces };
