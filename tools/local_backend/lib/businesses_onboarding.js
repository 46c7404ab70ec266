'use strict';
// Creating and editing businesses from the business form, and the reference reads the form and
// the system administrator's create flow use: the geography lists, the head-office search, code
// availability and the phone check.
//
// Rights come from the token, never from the body: only a system administrator creates a
// business or edits any business; a member edits their own business when their role may; the
// approval, the organization and location codes and the platform's own fields are the server's.
// A business's own super administrator edits the operational fields only. A create sent with an
// Idempotency-Key is answered once per key (the shared write guard of the server).

const { createStatusEvents } = require('./status_events');
const { announceBusinessChanged } = require('./room_events');
const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { businessPatchErrors, PLATFORM_FIELDS } = require('./fields');
const { withoutAccess } = require('./team_access');
const { linkBranchToHeadOfficeOwners } = require('./business_admin');

const EDITOR_ROLES = new Set(['SUPER_ADMIN', 'ADMIN', 'OWNER']);
// What the business's own super administrator may not change: the system administrator sets them.
const SYSTEM_MANAGED = ['status', 'inactiveReason', 'creditBookEnabled', 'inventoryConfig', 'checkAndUpdateInventory',
  'checkInventoryState', 'updateInventoryState', 'lowInventoryStockMessage', 'isPopular', 'izSellOnline'];
const NO_CODES = '00000';
// The texts of the business form that may be left empty.
const OPTIONAL_TEXTS = ['description', 'phoneNo', 'imageUrl', 'coverImageUrl'];

const GEOGRAPHY = {
  countries: [
    { id: 'PK', iso2: 'PK', name: 'Pakistan', defaultTimezone: 'Asia/Karachi', subdivisionLabel: 'Province', hasSubdivisions: true },
    { id: 'AE', iso2: 'AE', name: 'United Arab Emirates', defaultTimezone: 'Asia/Dubai', subdivisionLabel: 'Emirate', hasSubdivisions: true },
  ],
  subdivisions: {
    PK: [{ id: 'PK-PB', code: 'PB', name: 'Punjab' }, { id: 'PK-SD', code: 'SD', name: 'Sindh' }],
    AE: [{ id: 'AE-DU', code: 'DU', name: 'Dubai' }],
  },
  cities: {
    PK: [
      { id: 'LHE', code: 'LHE', name: 'Lahore', subdivisionCode: 'PB', timezone: 'Asia/Karachi' },
      { id: 'KHI', code: 'KHI', name: 'Karachi', subdivisionCode: 'SD', timezone: '' },
    ],
    AE: [{ id: 'DXB', code: 'DXB', name: 'Dubai', subdivisionCode: 'DU', timezone: 'Asia/Dubai' }],
  },
  // The delivery areas of each city, by the city's code: the sub areas a customer chooses.
  areas: {
    LHE: [
      { id: 'LHE-GUL', code: 'LHE-GUL', name: 'Gulberg' },
      { id: 'LHE-DHA', code: 'LHE-DHA', name: 'DHA Phase 5' },
      { id: 'LHE-JT', code: 'LHE-JT', name: 'Johar Town' },
    ],
    KHI: [
      { id: 'KHI-CLF', code: 'KHI-CLF', name: 'Clifton' },
      { id: 'KHI-PEC', code: 'KHI-PEC', name: 'PECHS' },
    ],
    DXB: [{ id: 'DXB-MAR', code: 'DXB-MAR', name: 'Dubai Marina' }],
  },
};

function text(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function sameJson(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

function addBusinessOnboardingRoutes(router, { store, authenticate, requireMember, io }) {
  const businesses = () => store.state.businesses || (store.state.businesses = []);
  const isSystemAdmin = (user) => user.role === 'SYSTEM_ADMIN';

  function requireSystemAdmin(user) {
    if (!isSystemAdmin(user)) throw new HttpError(403, 'PERMISSION_DENIED', 'Business creation is managed by system admin.');
  }

  // The body's own fields checked as a business edit would check them. The form sends the whole
  // record; what the platform owns (approval, ranking, what customers said) stays the server's,
  // so whatever the client sent for it is dropped first.
  // A new business may bring its first access settings; a saved one changes them by a patch only.
  function checkedFields(body, current, { creating = false } = {}) {
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' }, 'The request body must be a JSON object.');
    const fields = structuredClone(body);
    if (!creating) withoutAccess(fields);
    for (const key of PLATFORM_FIELDS) delete fields[key];
    delete fields.createdDate;
    delete fields.id;
    const errors = businessPatchErrors(fields, current);
    if (Object.keys(errors).length) throw validationError(errors);
    return fields;
  }

  function codeTaken(field, code, exceptId) {
    return businesses().some((b) => b.id !== exceptId && text(b[field]) !== '' && text(b[field]) !== NO_CODES && text(b[field]) === code);
  }

  router.add('GET', 'geography/countries', async ({ req }) => {
    authenticate(req);
    return { data: GEOGRAPHY.countries };
  });

  router.add('GET', 'geography/subdivisions', async ({ req, query }) => {
    authenticate(req);
    const country = text(query.get('countryCode')).toUpperCase();
    if (!country) throw validationError({ countryCode: 'is required' });
    return { data: GEOGRAPHY.subdivisions[country] || [] };
  });

  router.add('GET', 'geography/cities', async ({ req, query }) => {
    authenticate(req);
    const country = text(query.get('countryCode')).toUpperCase();
    if (!country) throw validationError({ countryCode: 'is required' });
    const state = text(query.get('subdivisionCode'));
    const search = text(query.get('search')).toLowerCase();
    const found = (GEOGRAPHY.cities[country] || [])
      .filter((c) => !state || c.subdivisionCode === state)
      .filter((c) => !search || c.name.toLowerCase().includes(search));
    return { data: found };
  });

  router.add('GET', 'geography/areas', async ({ req, query }) => {
    authenticate(req);
    const city = text(query.get('cityCode')).toUpperCase();
    if (!city) throw validationError({ cityCode: 'is required' });
    if (!Object.prototype.hasOwnProperty.call(GEOGRAPHY.areas, city)) return { data: [] };
    return { data: GEOGRAPHY.areas[city] };
  });

  // Head offices (a business whose organization code is its location code), for the system
  // administrator choosing the head office of a new branch.
  router.add('POST', 'businesses/search-head-offices', async ({ req, body }) => {
    requireSystemAdmin(authenticate(req));
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const name = text(body.name).toLowerCase();
    const orga = text(body.orgaCode).toLowerCase();
    const phone = text(body.ownerPhoneNo);
    const limit = Math.min(Math.max(Number.isSafeInteger(body.limit) ? body.limit : 25, 1), 100);
    const found = businesses()
      .filter((b) => text(b.orgaCode) !== '' && text(b.orgaCode) === text(b.locaCode) && text(b.orgaCode) !== NO_CODES)
      .filter((b) => !name || text(b.name).toLowerCase().includes(name))
      .filter((b) => !orga || text(b.orgaCode).toLowerCase().includes(orga))
      .filter((b) => !phone || text(b.phoneNo).endsWith(phone.replace(/^0+/, '')))
      .slice(0, limit);
    return { data: found };
  });

  router.add('GET', 'businesses/check-codes', async ({ req, query }) => {
    requireSystemAdmin(authenticate(req));
    const orga = text(query.get('orgaCode'));
    const loca = text(query.get('locaCode'));
    const data = {};
    // A head office's organization code is taken by any business that carries it; a location
    // code belongs to one business only.
    if (orga) data.orgaCode = { code: orga, available: !codeTaken('orgaCode', orga) };
    if (loca) data.locaCode = { code: loca, available: !codeTaken('locaCode', loca) };
    return { data };
  });

  // Who holds a phone number. Sign-up asks before anyone is signed in, so the check is open; it
  // tells only the ids of the holders, never their names or details.
  router.add('POST', 'users/auth/check-phone', async ({ body }) => {
    const phone = isPlainObject(body) ? text(body.phoneNumber) : '';
    if (!phone) throw validationError({ phoneNumber: 'is required' });
    const users = (store.state.users || []).filter((u) => text(u.phoneNo) === phone).map((u) => ({ id: u.id }));
    const holders = businesses().filter((b) => text(b.phoneNo) === phone).map((b) => ({ id: b.id }));
    return { data: { Users: users, Businesses: holders } };
  });

  router.add('POST', 'businesses', async ({ req, body }) => {
    const user = authenticate(req);
    requireSystemAdmin(user);
    const fields = checkedFields(body, {}, { creating: true });
    const errors = {};
    const name = text(fields.name);
    if (!name) errors.name = 'is required';
    const orga = text(fields.orgaCode) || NO_CODES;
    const loca = text(fields.locaCode) || NO_CODES;
    if (loca !== NO_CODES && codeTaken('locaCode', loca)) errors.locaCode = 'is already in use';
    if (orga !== loca) {
      // A branch joins an existing head office.
      const head = businesses().find((b) => text(b.orgaCode) === orga && text(b.locaCode) === orga);
      if (!head) errors.orgaCode = 'names no head office';
    } else if (orga !== NO_CODES && codeTaken('orgaCode', orga)) {
      errors.orgaCode = 'is already in use';
    }
    if (Object.keys(errors).length) throw validationError(errors);
    const created = {
      ...fields,
      id: `biz-${crypto.randomUUID()}`,
      name,
      orgaCode: orga,
      locaCode: loca,
      status: fields.status === '02' ? '02' : '01',
      approvalStatus: '01',
      isTopBrand: false,
      rating: { totalVoters: 0, totalRating: 0, star1: 0, star2: 0, star3: 0, star4: 0, star5: 0, average: 0 },
      reviews: [],
      createdDate: new Date(store.now()).toISOString(),
      createdBy: user.id,
    };
    store.commit(() => {
      businesses().push(created);
      const unlink = linkBranchToHeadOfficeOwners(store, created);
      return () => {
        unlink();
        businesses().splice(businesses().indexOf(created), 1);
      };
    });
    return { data: created };
  });

  router.add('PUT', 'businesses/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    const current = isSystemAdmin(user) ? store.businessById(params.id) : requireMember(user, params.id);
    if (!current) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
    if (!isSystemAdmin(user) && !EDITOR_ROLES.has(user.role)) {
      throw new HttpError(403, 'PERMISSION_DENIED', 'Your role cannot change this business.');
    }
    const fields = checkedFields(body, current);
    if (Object.keys(fields).length === 0) throw validationError({ body: 'has no fields' }, 'No business fields to update.');
    // The app leaves a blank text out of an update instead of sending it empty, so each optional
    // text of the business form that the update does not carry is cleared.
    for (const key of OPTIONAL_TEXTS) if (fields[key] === undefined) fields[key] = '';
    const errors = {};
    for (const code of ['orgaCode', 'locaCode']) {
      if (code in fields && text(fields[code]) !== text(current[code])) errors[code] = 'cannot be changed after the business is created';
    }
    if (user.role === 'SUPER_ADMIN') {
      for (const key of SYSTEM_MANAGED) {
        if (key in fields && !sameJson(fields[key], current[key] === undefined ? fields[key] : current[key])) {
          errors[key] = 'is set by the system administrator';
        }
      }
    }
    if (Object.keys(errors).length) throw validationError(errors);
    const next = {
      ...current,
      ...fields,
      // Every edit by the business itself goes back to the platform for approval.
      approvalStatus: isSystemAdmin(user) ? '01' : '10',
      updatedDate: new Date(store.now()).toISOString(),
    };
    if (next.status !== '02') next.inactiveReason = '';
    store.replaceRecord('businesses', current, next);
    announceBusinessChanged(io(), next);
    createStatusEvents(io).businessSaved(current, next);
    return { data: next };
  });
}

module.exports = { addBusinessOnboardingRoutes, GEOGRAPHY };
