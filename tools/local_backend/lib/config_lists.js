'use strict';
// The lists of the application configuration that businesses choose from: the seven lists of
// choices (expense categories, order rejection and refund reasons, waste reasons, leave types and
// statuses, payroll statuses), the measuring units with their sub-units, and the product category
// tree of each business type.
//
// The configuration editor writes each of them whole. A list is refused as a whole when one of
// its entries is not of its shape, so a half-checked list never reaches every installation; the
// fields an entry carries beyond the ones checked here are kept as sent. The readers of this back
// end (expense categories, waste reasons) take the stored list once the configuration holds one,
// else the built-in list.

const fs = require('node:fs');
const path = require('node:path');
const { isPlainObject } = require('./http_util');

const CHOICE_LISTS = ['expenseCategories', 'orderRejectionReasons', 'orderRefundReasons', 'productWasteReasons', 'leaveTypes', 'leaveStatuses', 'payrollStatuses'];
const MAX_ENTRIES = 200;
const MAX_CATEGORIES = 500;
const MAX_ID = 80;
const MAX_TEXT = 200;
const MAX_BUSINESS_TYPES = 20;
const BUSINESS_TYPE = /^[A-Z][A-Z_]{0,39}$/;

const blank = (v) => typeof v !== 'string' || v.trim() === '';
const tooLong = (v, max) => typeof v === 'string' && v.length > max;

// An entry's identity: a text of at most MAX_ID characters, not blank and not seen before in
// its list.
function idError(entry, seen) {
  if (blank(entry.id)) return 'must be a text that is not blank';
  if (tooLong(entry.id, MAX_ID)) return `must be at most ${MAX_ID} characters`;
  if (seen.has(entry.id)) return 'is used by another entry of the list';
  seen.add(entry.id);
  return null;
}

function orderAndFlagErrors(entry, at, errors) {
  if (entry.showOrder !== undefined && (!Number.isSafeInteger(entry.showOrder) || entry.showOrder < 0)) errors[`${at}.showOrder`] = 'must be a whole number of at least 0';
  if (entry.isAvailable !== undefined && typeof entry.isAvailable !== 'boolean') errors[`${at}.isAvailable`] = 'must be true or false';
}

// A named entry: its text key and name texts that are not blank, within their length.
function namedErrors(entry, at, errors, { keyField, nameField }) {
  if (blank(entry[keyField])) errors[`${at}.${keyField}`] = 'must be a text that is not blank';
  else if (tooLong(entry[keyField], MAX_TEXT)) errors[`${at}.${keyField}`] = `must be at most ${MAX_TEXT} characters`;
  if (blank(entry[nameField])) errors[`${at}.${nameField}`] = 'must be a text that is not blank';
  else if (tooLong(entry[nameField], MAX_TEXT)) errors[`${at}.${nameField}`] = `must be at most ${MAX_TEXT} characters`;
}

function arrayErrors(value, at, max, errors) {
  if (!Array.isArray(value)) { errors[at] = 'must be a list'; return false; }
  if (value.length > max) { errors[at] = `may hold at most ${max} entries`; return false; }
  return true;
}

// One list of choices: each entry names itself by "label" (or "name") and its text key by
// "transId" (or "key"), as the readers of every installation take them.
function choiceListErrors(key, value) {
  const errors = {};
  if (!arrayErrors(value, key, MAX_ENTRIES, errors)) return errors;
  const seen = new Set();
  value.forEach((entry, i) => {
    const at = `${key}.${i}`;
    if (!isPlainObject(entry)) { errors[at] = 'must be an object'; return; }
    const id = idError(entry, seen);
    if (id) errors[`${at}.id`] = id;
    namedErrors(entry, at, errors, { keyField: 'transId' in entry ? 'transId' : 'key', nameField: 'label' in entry ? 'label' : 'name' });
    orderAndFlagErrors(entry, at, errors);
  });
  return errors;
}

function unitEntryErrors(entry, at, seen, errors) {
  if (!isPlainObject(entry)) { errors[at] = 'must be an object'; return false; }
  const id = idError(entry, seen);
  if (id) errors[`${at}.id`] = id;
  namedErrors(entry, at, errors, { keyField: 'key', nameField: 'name' });
  orderAndFlagErrors(entry, at, errors);
  return true;
}

// The measuring units, each with its own sub-units one level deep; ids are unique among the
// units and among one unit's sub-units.
function unitsErrors(value) {
  const errors = {};
  if (!arrayErrors(value, 'appUnits', MAX_ENTRIES, errors)) return errors;
  const seen = new Set();
  value.forEach((unit, i) => {
    const at = `appUnits.${i}`;
    if (!unitEntryErrors(unit, at, seen, errors) || unit.subUnits === undefined) return;
    if (!arrayErrors(unit.subUnits, `${at}.subUnits`, MAX_ENTRIES, errors)) return;
    const seenSub = new Set();
    unit.subUnits.forEach((sub, j) => {
      const subAt = `${at}.subUnits.${j}`;
      if (unitEntryErrors(sub, subAt, seenSub, errors) && sub.subUnits !== undefined) errors[`${subAt}.subUnits`] = 'a sub-unit has no sub-units of its own';
    });
  });
  return errors;
}

// A category picture: none, an https address, or the address this server serves a category
// picture of the platform at (`isOwnPicture`).
function imageError(v, isOwnPicture) {
  if (v === undefined || v === '') return null;
  if (typeof v === 'string' && isOwnPicture && isOwnPicture(v)) return null;
  if (typeof v !== 'string' || tooLong(v, 2000) || !/^https:\/\/\S+$/.test(v)) return 'must be empty or an https address';
  return null;
}

// The category tree of each business type: categories with their sub-categories, one level deep.
function productCategoriesErrors(value, isOwnPicture) {
  const errors = {};
  if (!isPlainObject(value)) return { productCategories: 'must be an object' };
  const types = Object.entries(value);
  if (types.length > MAX_BUSINESS_TYPES) return { productCategories: `may hold at most ${MAX_BUSINESS_TYPES} business types` };
  for (const [type, tree] of types) {
    const at = `productCategories.${type}`;
    if (!BUSINESS_TYPE.test(type)) { errors[at] = 'is not a business type'; continue; }
    if (!isPlainObject(tree)) { errors[at] = 'must be an object'; continue; }
    if (tree.businessType !== undefined && tree.businessType !== type) errors[`${at}.businessType`] = 'must name the business type it is kept under';
    if (tree.lastUpdated !== undefined && !Number.isSafeInteger(tree.lastUpdated) && typeof tree.lastUpdated !== 'string') errors[`${at}.lastUpdated`] = 'must be a time';
    const categories = tree.categories === undefined ? [] : tree.categories;
    if (!arrayErrors(categories, `${at}.categories`, MAX_CATEGORIES, errors)) continue;
    const seen = new Set();
    categories.forEach((category, i) => {
      const cat = `${at}.categories.${i}`;
      if (!isPlainObject(category)) { errors[cat] = 'must be an object'; return; }
      const id = idError(category, seen);
      if (id) errors[`${cat}.id`] = id;
      namedErrors(category, cat, errors, { keyField: 'key', nameField: 'name' });
      orderAndFlagErrors(category, cat, errors);
      const image = imageError(category.imageUrl, isOwnPicture);
      if (image) errors[`${cat}.imageUrl`] = image;
      if (category.subCategories === undefined) return;
      if (!arrayErrors(category.subCategories, `${cat}.subCategories`, MAX_CATEGORIES, errors)) return;
      const seenSub = new Set();
      category.subCategories.forEach((sub, j) => {
        const subAt = `${cat}.subCategories.${j}`;
        if (!isPlainObject(sub)) { errors[subAt] = 'must be an object'; return; }
        const subId = idError(sub, seenSub);
        if (subId) errors[`${subAt}.id`] = subId;
        namedErrors(sub, subAt, errors, { keyField: 'key', nameField: 'name' });
        orderAndFlagErrors(sub, subAt, errors);
        if (sub.emoji !== undefined && (typeof sub.emoji !== 'string' || tooLong(sub.emoji, 16))) errors[`${subAt}.emoji`] = 'must be a short text';
      });
    });
  }
  return errors;
}

// The errors of one list section of an editor's body, or null when `key` is not one of them.
// `options.isOwnPicture`: whether an address is one of this server's stored category pictures.
function listSectionErrors(key, value, options = {}) {
  if (CHOICE_LISTS.includes(key)) return choiceListErrors(key, value);
  if (key === 'appUnits') return unitsErrors(value);
  if (key === 'productCategories') return productCategoriesErrors(value, options.isOwnPicture);
  return null;
}

const CONFIG_FILE = path.join(__dirname, '..', '..', '..', 'assets', 'config', 'default_config.json');
let builtIn = null;

// The list under `key` as the platform holds it now: the stored configuration's once it has one,
// else the built-in one.
function configuredList(store, key) {
  const stored = store.state.appConfig && store.state.appConfig[key];
  if (Array.isArray(stored)) return stored;
  if (!builtIn) builtIn = JSON.parse(fs.readFileSync(CONFIG_FILE, 'utf8'));
  return Array.isArray(builtIn[key]) ? builtIn[key] : [];
}

// The ids of a list of choices, as texts.
function configuredIds(store, key) {
  return new Set(configuredList(store, key).filter(isPlainObject).map((entry) => String(entry.id)).filter((id) => id !== ''));
}

module.exports = { CHOICE_LISTS, listSectionErrors, configuredList, configuredIds };
