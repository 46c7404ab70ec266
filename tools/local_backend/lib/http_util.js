'use strict';
// The reply envelope, paging and body reading shared by every route.

const MAX_BODY_BYTES = 1024 * 1024;

class HttpError extends Error {
  constructor(status, code, message, details) {
    super(message);
    this.status = status;
    this.code = code;
    this.details = details;
  }
}

function sendJson(res, status, body) {
  if (res.headersSent) return;
  const text = JSON.stringify(body);
  res.writeHead(status, {
    'content-type': 'application/json; charset=utf-8',
    'content-length': Buffer.byteLength(text),
    'cache-control': 'no-store',
  });
  res.end(text);
}

// Success envelope: {data, meta?, message?}.
function successBody(data, { meta, message } = {}) {
  const body = { data: data === undefined ? null : data };
  if (meta !== undefined) body.meta = meta;
  if (message !== undefined) body.message = message;
  return body;
}

// Error envelope: {error: {code, message, details}}.
function errorBody(code, message, details) {
  return { error: { code, message, details: details || {} } };
}

function fail(res, status, code, message, details) {
  sendJson(res, status, errorBody(code, message, details));
}

function validationError(fieldErrors, message = 'Some fields are invalid.') {
  return new HttpError(422, 'VALIDATION_ERROR', message, { fieldErrors });
}

// Reads the request body as JSON. An empty body reads as null; anything that is not JSON, or a
// body above the size limit, is refused.
function readJsonBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    let refused = false;
    req.on('data', (chunk) => {
      if (refused) return;
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        refused = true;
        reject(new HttpError(413, 'PAYLOAD_TOO_LARGE', 'The request body is too large.'));
        req.resume();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => {
      if (refused) return;
      const text = Buffer.concat(chunks).toString('utf8');
      if (text.trim() === '') return resolve(null);
      try {
        resolve(JSON.parse(text));
      } catch {
        reject(new HttpError(400, 'INVALID_JSON', 'The request body is not valid JSON.'));
      }
    });
    req.on('error', reject);
  });
}

function isPlainObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

// A positive whole number from a query value; the fallback when absent; a field error otherwise.
function positiveInt(query, name, fallback, max, errors) {
  const raw = query.get(name);
  if (raw === null || raw.trim() === '') return fallback;
  if (!/^\d+$/.test(raw.trim()) || Number(raw) < 1) {
    errors[name] = 'must be a whole number above 0';
    return fallback;
  }
  return Math.min(Number(raw), max);
}

// One page of `items` with the paging block the client reads from meta.pagination.
function paginate(items, query) {
  const errors = {};
  const page = positiveInt(query, 'page', 1, Number.MAX_SAFE_INTEGER, errors);
  const limit = positiveInt(query, 'limit', 10, 100, errors);
  if (Object.keys(errors).length) throw validationError(errors);
  const total = items.length;
  const totalPages = total === 0 ? 0 : Math.ceil(total / limit);
  const slice = items.slice((page - 1) * limit, page * limit);
  return {
    data: slice,
    meta: { pagination: { page, limit, total, totalPages, hasNext: page < totalPages, hasPrev: page > 1 } },
  };
}

module.exports = { HttpError, successBody, errorBody, fail, sendJson, readJsonBody, isPlainObject, paginate, validationError };
