'use strict';
// The stand-in for the map provider's static map: a small PNG drawn here, with no fetch of
// anything, so a client shows a picture of the point it asked for. It is plainly a stand-in: a
// light ground crossed by a grid of "roads" fixed to the world (so a picture of a nearby point
// shows the same roads moved), and a red marker with a dark dot at the marker's point, placed
// by the same Web Mercator projection the provider uses. The picture travels inline as a
// `data:image/png;base64,…` address: the client shows inline images, and no address of this
// machine is handed out.

const zlib = require('node:zlib');
const { validationError } = require('./http_util');

const MAX_SIDE = 640; // the provider's own limit for one side
const MAX_ZOOM = 21;

let crcTable = null;
function crc32(bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n += 1) {
      let c = n;
      for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An RGB picture (`pixels`: width × height × 3 bytes) as PNG bytes.
function encodePng(width, height, pixels) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 2; // truecolour
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) {
    rows[y * (width * 3 + 1)] = 0; // no filter
    pixels.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// World pixel of a point at a zoom (256-pixel tiles), as the provider projects it.
function worldPixel(lat, lng, zoom) {
  const scale = 256 * 2 ** zoom;
  const s = Math.min(Math.max(Math.sin((lat * Math.PI) / 180), -0.9999), 0.9999);
  return { x: ((lng + 180) / 360) * scale, y: (0.5 - Math.log((1 + s) / (1 - s)) / (4 * Math.PI)) * scale };
}

const GROUND = [0xf2, 0xef, 0xe9];
const ROAD = [0xff, 0xff, 0xff];
const ROAD_EDGE = [0xd6, 0xd1, 0xc7];
const MARKER = [0xe5, 0x39, 0x35];
const DOT = [0x21, 0x21, 0x21];

function drawStaticMap({ centerLat, centerLng, zoom, width, height, markerLat, markerLng }) {
  const pixels = Buffer.alloc(width * height * 3);
  const put = (x, y, [r, g, b]) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const i = (y * width + x) * 3;
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
  };
  const centre = worldPixel(centerLat, centerLng, zoom);
  const left = centre.x - width / 2;
  const top = centre.y - height / 2;
  const spacing = 64; // world pixels between roads at every zoom: a plain grid, not a real map
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const wx = ((Math.floor(left + x) % spacing) + spacing) % spacing;
      const wy = ((Math.floor(top + y) % spacing) + spacing) % spacing;
      const road = wx < 5 || wy < 5;
      const edge = wx === 5 || wy === 5;
      put(x, y, road ? ROAD : edge ? ROAD_EDGE : GROUND);
    }
  }
  // The marker: a round head over a point whose tip stands on the place, and a dot there.
  const m = worldPixel(markerLat, markerLng, zoom);
  const tipX = Math.round(m.x - left);
  const tipY = Math.round(m.y - top);
  const headY = tipY - 22;
  for (let dy = -30; dy <= 0; dy += 1) {
    for (let dx = -10; dx <= 10; dx += 1) {
      const y = tipY + dy;
      const inHead = dx * dx + (y - headY) * (y - headY) <= 81;
      const below = y >= headY && Math.abs(dx) <= ((tipY - y) * 9) / 22;
      if (inHead || below) put(tipX + dx, y, MARKER);
    }
  }
  for (let dy = -2; dy <= 2; dy += 1) for (let dx = -2; dx <= 2; dx += 1) if (dx * dx + dy * dy <= 5) put(tipX + dx, tipY + dy, DOT);
  return encodePng(width, height, pixels);
}

// The request's numbers, each checked; a field error names every one that is wrong.
function readStaticMapQuery(query) {
  const errors = {};
  const number = (name, low, high, whole) => {
    const raw = (query.get(name) || '').trim();
    const v = raw === '' ? NaN : Number(raw);
    if (!Number.isFinite(v) || v < low || v > high || (whole && !Number.isInteger(v))) {
      errors[name] = whole ? `must be a whole number from ${low} to ${high}` : `must be a number from ${low} to ${high}`;
    }
    return v;
  };
  const out = {
    centerLat: number('centerLat', -90, 90),
    centerLng: number('centerLng', -180, 180),
    zoom: number('zoom', 0, MAX_ZOOM, true),
    width: number('width', 1, MAX_SIDE, true),
    height: number('height', 1, MAX_SIDE, true),
    markerLat: number('markerLat', -90, 90),
    markerLng: number('markerLng', -180, 180),
  };
  if (Object.keys(errors).length) throw validationError(errors);
  return out;
}

function staticMapAddress(query) {
  return `data:image/png;base64,${drawStaticMap(readStaticMapQuery(query)).toString('base64')}`;
}

module.exports = { drawStaticMap, staticMapAddress, encodePng, crc32 };
