'use strict';
// Requests of restaurant owners to join the platform (leads). Anyone may send one, signed in or
// not, so the server decides everything the sender must not: the id, the time, the status "new",
// empty notes and an empty status log. The texts are kept as typed (after checking that each
// required one holds more than blanks), phone numbers only in the international form the form
// sends, the place only with coordinates in range. One source address sends at most
// MAX_PER_WINDOW requests within WINDOW_MS. The platform's team reads them with the console task
// "SA_LEADS_VIEW" and moves them on (new, contacted, then completed or rejected) with
// "SA_LEADS_MANAGE"; who made a move is the signed-in member, whatever the body says.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, paginate, validationError } = require('./http_util');
const { requirePlatformTask } = require('./platform_rights');

const MAX_PER_WINDOW = 5;
const WINDOW_MS = 10 * 60 * 1000;
const PHONE = /^\+92\d{10}$/;
const DECIMAL = /^-?\d{1,3}(\.\d+)?$/;
// The texts of the request: required or not, and their longest length.
const TEXTS = [
  { key: 'userName', required: true, max: 100 },
  { key: 'restaurantName', required: true, max: 100 },
  { key: 'restaurantDescription', required: true, max: 1000 },
  { key: 'businessType', required: false, max: 100 },
];
const ADDRESS_TEXTS = ['countryCode', 'countryName', 'transCountryName', 'cityCode', 'cityName', 'transCityName',
  'stateCode', 'stateName', 'transStateName'];
const MAX_ADDRESS_PART = 200;
const MAX_ADDRESS = 1000;

const blank = (v) => typeof v !== 'string' || v.trim() === '';

// The statuses a request moves through, and where each may go: completed and rejected are final;
// a status this server does not know may still be moved on.
const STATUSES = new Set(['new', 'inprogress', 'completed', 'rejected']);
const MAX_NOTES = 1000;
function movesFrom(status) {
  if (status === 'completed' || status === 'rejected') return [];
  if (status === 'inprogress') return ['completed', 'rejected'];
  return ['inprogress', 'completed', 'rejected'];
}

function coordinateError(value, limit) {
  if (blank(value)) return 'is required';
  if (!DECIMAL.test(value.trim())) return 'must be a decimal number';
  return Math.abs(Number(value)) > limit ? `must be between -${limit} and ${limit}` : '';
}

// The lead to keep for a body, or the field errors that refuse it.
function leadOf(body, errors) {
  const lead = {};
  for (const { key, required, max } of TEXTS) {
    const value = body[key] === undefined ? '' : body[key];
    if (typeof value !== 'string') errors[key] = 'must be text';
    else if (required && value.trim() === '') errors[key] = 'is required';
    else if (value.length > max) errors[key] = `must be at most ${max} characters`;
    else lead[key] = value;
  }
  if (typeof body.contactNumber !== 'string' || !PHONE.test(body.contactNumber)) {
    errors.contactNumber = 'must be a phone number in international form';
  } else lead.contactNumber = body.contactNumber;
  const alternative = body.alternativeNumber === undefined ? '' : body.alternativeNumber;
  if (typeof alternative !== 'string' || (alternative !== '' && !PHONE.test(alternative))) {
    errors.alternativeNumber = 'must be empty or a phone number in international form';
  } else lead.alternativeNumber = alternative;
  // What only the platform's team writes cannot be chosen by the sender.
  if (body.status !== undefined && body.status !== 'new') errors.status = 'must be new';
  if (body.notes !== undefined && body.notes !== '') errors.notes = 'must be empty';
  if (body.statusLogs !== undefined && !(Array.isArray(body.statusLogs) && body.statusLogs.length === 0)) {
    errors.statusLogs = 'must be empty';
  }

  const place = body.addressInfo;
  if (!isPlainObject(place)) {
    errors.addressInfo = 'is required';
    return lead;
  }
  const address = {};
  for (const key of ADDRESS_TEXTS) {
    const value = place[key] === undefined ? '' : place[key];
    if (typeof value !== 'string' || value.length > MAX_ADDRESS_PART) errors[`addressInfo.${key}`] = 'must be short text';
    else address[key] = value;
  }
  if (blank(place.address)) errors['addressInfo.address'] = 'is required';
  else if (place.address.length > MAX_ADDRESS) errors['addressInfo.address'] = `must be at most ${MAX_ADDRESS} characters`;
  else address.address = place.address;
  for (const [key, limit] of [['latitude', 90], ['longitude', 180]]) {
    const problem = coordinateError(place[key], limit);
    if (problem) errors[`addressInfo.${key}`] = problem;
    else address[key] = place[key].trim();
  }
  lead.addressInfo = address;
  return lead;
}

function addLeadRoutes(router, { store, authenticate, sourceOf }) {
  const leads = () => store.state.leads || (store.state.leads = []);
  const sent = new Map(); // source address → times of its recent requests

  function admitSource(source) {
    const now = store.now();
    const recent = (sent.get(source) || []).filter((at) => now - at < WINDOW_MS);
    if (recent.length >= MAX_PER_WINDOW) {
      const seconds = Math.ceil((WINDOW_MS - (now - recent[0])) / 1000);
      throw new HttpError(429, 'LEAD_RATE_LIMIT_EXCEEDED', 'Too many requests were sent. Please try again later.',
        { retryAfterSeconds: seconds }, { 'retry-after': String(seconds) });
    }
    recent.push(now);
    sent.set(source, recent);
  }

  const reader = (req) => requirePlatformTask(store, authenticate(req), 'SA_LEADS_VIEW');
  const manager = (req) => requirePlatformTask(store, authenticate(req), 'SA_LEADS_MANAGE');

  router.add('POST', 'leads', async ({ req, body }) => {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const fields = leadOf(body, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    admitSource(sourceOf(req));
    const created = {
      id: `lead-${crypto.randomUUID()}`,
      createdDate: new Date(store.now()).toISOString(),
      status: 'new',
      notes: '',
      statusLogs: [],
      ...fields,
    };
    store.commit(() => {
      leads().push(created);
      return () => leads().splice(leads().indexOf(created), 1);
    });
    return { data: { Lead: { ...created } } };
  });

  router.add('GET', 'leads', async ({ req, query }) => {
    reader(req);
    const status = (query.get('status') || '').trim().toLowerCase();
    const words = (query.get('search') || '').trim().toLowerCase().split(/\s+/).filter(Boolean);
    const matches = (lead) => {
      if (status && status !== 'all' && String(lead.status || '').toLowerCase() !== status) return false;
      const place = lead.addressInfo || {};
      const text = [lead.restaurantName, lead.userName, lead.contactNumber, lead.alternativeNumber, lead.businessType,
        place.cityName, place.address].filter((v) => typeof v === 'string').join(' ').toLowerCase();
      return words.every((w) => text.includes(w));
    };
    const newest = leads().filter(matches).sort((a, b) => b.createdDate.localeCompare(a.createdDate));
    const page = paginate(newest, query);
    return { data: { Leads: page.data }, meta: page.meta };
  });

  router.add('GET', 'leads/:id', async ({ req, params }) => {
    reader(req);
    const lead = leads().find((l) => l.id === params.id);
    if (!lead) throw new HttpError(404, 'NOT_FOUND', 'This partner request was not found.');
    return { data: { Lead: structuredClone(lead) } };
  });

  // A move of a request's status, logged with the member who made it.
  router.add('PUT', 'leads/:id/status', async ({ req, params, body }) => {
    const user = manager(req);
    const lead = leads().find((l) => l.id === params.id);
    if (!lead) throw new HttpError(404, 'NOT_FOUND', 'This partner request was not found.');
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const errors = {};
    const next = typeof body.newStatus === 'string' ? body.newStatus.trim().toLowerCase() : '';
    if (!STATUSES.has(next)) errors.newStatus = `must be one of ${[...STATUSES].join(', ')}`;
    if (body.notes !== undefined && (typeof body.notes !== 'string' || body.notes.length > MAX_NOTES)) {
      errors.notes = `must be text of at most ${MAX_NOTES} characters`;
    }
    if (Object.keys(errors).length) throw validationError(errors);
    const current = String(lead.status || '').toLowerCase();
    if (!movesFrom(current).includes(next)) {
      throw new HttpError(409, 'LEAD_STATUS_NOT_ALLOWED', `A ${current || 'blank'} request cannot be moved to ${next}.`);
    }
    const entry = {
      changedDate: new Date(store.now()).toISOString(),
      changedBy: user.id,
      changedByName: user.name || user.userId || '',
      oldStatus: lead.status,
      newStatus: next,
      notes: typeof body.notes === 'string' ? body.notes.trim() : '',
    };
    const before = { status: lead.status, statusLogs: lead.statusLogs };
    store.commit(() => {
      lead.status = next;
      lead.statusLogs = [...(lead.statusLogs || []), entry];
      return () => { lead.status = before.status; lead.statusLogs = before.statusLogs; };
    });
    return { data: { Lead: structuredClone(lead) } };
  });
}

module.exports = { addLeadRoutes, MAX_PER_WINDOW, WINDOW_MS };
