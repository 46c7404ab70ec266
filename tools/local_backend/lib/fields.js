'use strict';
// What a business PATCH may carry, with the JSON type each member must have. A body is checked
// whole before anything is stored, so a refused PATCH changes nothing.

const { isPlainObject } = require('./http_util');

const isText = (v) => typeof v === 'string';
const isFiniteNumber = (v) => typeof v === 'number' && Number.isFinite(v);
const isWhole = (v) => Number.isSafeInteger(v);
const isBool = (v) => typeof v === 'boolean';
const isListOf = (check) => (v) => Array.isArray(v) && v.every(check);

const KINDS = {
  text: { check: isText, says: 'must be a text' },
  number: { check: isFiniteNumber, says: 'must be a finite number' },
  whole: { check: isWhole, says: 'must be a whole number' },
  bool: { check: isBool, says: 'must be true or false' },
  map: { check: isPlainObject, says: 'must be an object' },
  maps: { check: isListOf(isPlainObject), says: 'must be a list of objects' },
  texts: { check: isListOf(isText), says: 'must be a list of texts' },
};

// The members an owner may change, by kind.
const OWNER_FIELDS = {
  text: ['name', 'phoneNo', 'imageUrl', 'coverImageUrl', 'businessType', 'taxType', 'orgaCode', 'locaCode', 'timezone',
    'status', 'description', 'inactiveReason'],
  number: ['salesTaxOnCash', 'taxOnCardOrBankTransfer'],
  whole: ['minOrderAmount', 'freeDeliveryAbovePkr', 'totalTablesCount', 'activeReservationsCount', 'totalProductsCount'],
  bool: ['useStandardDeliveryCharges', 'reservationsEnabled', 'izExistOnSocialMedia', 'izTaxAppliedOnProducts',
    'izSellOnline', 'izFavourite', 'checkAndUpdateInventory', 'checkInventoryState', 'updateInventoryState',
    'lowInventoryStockMessage', 'isTemporarilyClosed', 'isPopular', 'useCopiedOrdersMode', 'loyaltyProgramEnabled',
    'creditBookEnabled'],
  map: ['addressInfo', 'dashboardSideMenus', 'businessDashboardAccess', 'senderReceiverOrderNotifications',
    'senderReceiverReservationNotifications', 'serviceChargeConfig', 'inventoryConfig', 'posSettings'],
  maps: ['businessTimings', 'areaInfoList', 'businessSubCategories'],
  texts: ['categoryIds'],
};

// Members only the platform sets (approval, ranking and what customers said). A body from a
// business may carry them unchanged, as an edit form that sends the whole record does.
const PLATFORM_FIELDS = new Set(['approvalStatus', 'isTopBrand', 'rating', 'reviews']);

const KIND_OF = new Map();
for (const [kind, names] of Object.entries(OWNER_FIELDS)) for (const name of names) KIND_OF.set(name, KINDS[kind]);

// Equal as JSON values, whatever the order of object members.
function sameJson(a, b) {
  if (a === b) return true;
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((item, i) => sameJson(item, b[i]));
  }
  if (!isPlainObject(a) || !isPlainObject(b)) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((k) => Object.hasOwn(b, k) && sameJson(a[k], b[k]));
}

// The field errors of a PATCH body against the business it would change; empty when it may be
// applied as it is.
function businessPatchErrors(body, business) {
  const errors = {};
  for (const key of Object.keys(body)) {
    const value = body[key];
    if (PLATFORM_FIELDS.has(key)) {
      if (!sameJson(value, business[key])) errors[key] = 'is set by the platform only';
      continue;
    }
    const kind = KIND_OF.get(key);
    if (!kind) errors[key] = 'cannot be changed';
    else if (!kind.check(value)) errors[key] = kind.says;
  }
  if (typeof body.name === 'string' && body.name.trim() === '') errors.name = 'cannot be empty';
  if (typeof body.status === 'string' && body.status !== '01' && body.status !== '02') errors.status = 'must be "01" or "02"';
  return errors;
}

module.exports = { businessPatchErrors, PLATFORM_FIELDS, sameJson };
