'use strict';
// A business's own sub-categories are edited by reading the whole list, changing one entry and
// writing the list back, so two editors working from one list would overwrite each other. The
// list therefore carries a version: a write that changes it names the version it was read at; it
// is refused when the list has moved on since, and raises the version by one when accepted.

const { HttpError, validationError } = require('./http_util');
const { sameJson } = require('./fields');

const VERSION_KEY = 'businessSubCategoriesVersion';
const STALE_MESSAGE = 'These sub-categories were changed by someone else since you read them.';

function storedVersion(business) {
  return Number.isSafeInteger(business[VERSION_KEY]) ? business[VERSION_KEY] : 0;
}

// The body without the version it names (which is never stored as sent), and that version.
function splitVersion(body) {
  const fields = { ...body };
  const named = Object.hasOwn(fields, VERSION_KEY);
  const version = fields[VERSION_KEY];
  delete fields[VERSION_KEY];
  return { fields, named, version };
}

// The list's next version for an accepted write of `fields` to `business`, or undefined when the
// write leaves the list as it is (an edit form that sends the whole record back unchanged).
// Throws the refusal of a write without a version, with a malformed one, or with a stale one.
function nextSubCategoryVersion({ fields, named, version }, business) {
  if (!Object.hasOwn(fields, 'businessSubCategories')) {
    if (named) throw validationError({ [VERSION_KEY]: 'is sent only with businessSubCategories' });
    return undefined;
  }
  if (sameJson(fields.businessSubCategories, business.businessSubCategories || [])) return undefined;
  if (!named) {
    throw validationError({ [VERSION_KEY]: 'must be the version the sub-categories were read at' },
      'Sub-categories are saved with the version they were read at.');
  }
  if (!Number.isSafeInteger(version) || version < 0) throw validationError({ [VERSION_KEY]: 'must be a whole number' });
  if (version !== storedVersion(business)) throw new HttpError(409, 'VERSION_CONFLICT', STALE_MESSAGE);
  return storedVersion(business) + 1;
}

module.exports = { splitVersion, nextSubCategoryVersion, storedVersion, VERSION_KEY, STALE_MESSAGE };
