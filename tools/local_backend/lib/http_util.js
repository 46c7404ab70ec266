'use strict';
// The reply envelope, paging and body reading shared by every route.

const MAX_BODY_BYTES = 1024 * 1024;

// How deeply a request body may nest. What is stored comes back inside replies (a business sits
// three levels down in the sign-in reply), and a client reads replies only to a bounded depth: a
// deeper body stored once would make every later read of that record fail.
const MAX_BODY_DEPTH = 20;

// Keys that name an object's prototype: never data, refused wherever they appear in a body.
const FORBIDDEN_KEYS = new Set(['__proto__', 'constructor', 'prototype']);

class HttpError extends Error {
  constructor(status, code, message, details, headers) {
    super(message);
    this.status = status;
    this.code = code;
    this.details = details;
    this.headers = headers;
  }
}

function sendJson(res, status, body, headers = {}) {
  if (res.headersSent) return;
  const text = JSON.stringify(body);
  res.writeHead(status, {
    ...headers,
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

// Walks a parsed body without recursion (a deep body must not exhaust the stack) and refuses one
// nested deeper than MAX_BODY_DEPTH or holding a prototype key.
function checkBodyShape(value) {
  const pending = [{ value, depth: 1, path: '' }];
  while (pending.length) {
    const { value: node, depth, path } = pending.pop();
    if (node === null || typeof node !== 'object') continue;
    if (depth > MAX_BODY_DEPTH) {
      throw new HttpError(400, 'INVALID_JSON', `The request body is nested more than ${MAX_BODY_DEPTH} levels deep.`);
    }
    const entries = Array.isArray(node) ? node.map((item, i) => [String(i), item]) : Object.entries(node);
    for (const [key, item] of entries) {
      const itemPath = path ? `${path}.${key}` : key;
      if (!Array.isArray(node) && FORBIDDEN_KEYS.has(key)) throw validationError({ [itemPath]: 'is not an allowed key' });
      pending.push({ value: item, depth: depth + 1, path: itemPath });
    }
  }
  return value;
}

// Reads the request body as JSON. An empty body reads as null; anything that is not JSON, a body
// above the size limit, one nested too deeply or one holding a prototype key is refused.
function readJsonBody(req, limit = MAX_BODY_BYTES) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    let refused = false;
    req.on('data', (chunk) => {
      if (refused) return;
      size += chunk.length;
      if (size > limit) {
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
      let parsed;
      try {
        parsed = JSON.parse(text);
      } catch {
        reject(new HttpError(400, 'INVALID_JSON', 'The request body is not valid JSON.'));
        return;
      }
      try {
        resolve(checkBodyShape(parsed));
      } catch (err) {
        reject(err);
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

module.exports = {
  HttpError, successBody, errorBody, fail, sendJson, readJsonBody, isPlainObject, paginate, positiveInt, validationError, MAX_BODY_DEPTH,
};
