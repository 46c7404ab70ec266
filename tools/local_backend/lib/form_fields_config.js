'use strict';
// The platform's form field settings (which fields a form offers and which it requires), kept in
// the application configuration under "formFieldsConfig". Only the system administrator changes
// them, only that part of the configuration, and only in its known shape; each change raises the
// configuration's revision, so every program picks it up at its next sync.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { listSectionErrors } = require('./config_lists');
const { platformPictureKey } = require('./uploads');

const MAX_FORMS = 20;
const MAX_FIELDS = 200;
const MAX_LABEL = 100;
const ID = /^[A-Za-z0-9_]{1,80}$/;
const FLAGS = ['isAvailable', 'isRequired', 'isModifiable'];

function formFieldsErrors(value) {
  const errors = {};
  if (!isPlainObject(value)) return { formFieldsConfig: 'must be an object' };
  const forms = Object.entries(value);
  if (forms.length > MAX_FORMS) errors.formFieldsConfig = `may hold at most ${MAX_FORMS} forms`;
  for (const [form, fields] of forms) {
    const at = `formFieldsConfig.${form}`;
    if (!ID.test(form)) errors[at] = 'is not a form name';
    else if (!isPlainObject(fields)) errors[at] = 'must be an object';
    else if (Object.keys(fields).length > MAX_FIELDS) errors[at] = `may hold at most ${MAX_FIELDS} fields`;
    else {
      for (const [field, settings] of Object.entries(fields)) {
        const fat = `${at}.${field}`;
        if (!ID.test(field)) { errors[fat] = 'is not a field id'; continue; }
        if (!isPlainObject(settings)) { errors[fat] = 'must be an object'; continue; }
        for (const [key, v] of Object.entries(settings)) {
          if (FLAGS.includes(key)) { if (typeof v !== 'boolean') errors[`${fat}.${key}`] = 'must be true or false'; }
          else if (key === 'label') { if (typeof v !== 'string' || v.length > MAX_LABEL) errors[`${fat}.label`] = `must be a text of at most ${MAX_LABEL} characters`; }
          else if (key === 'showOrder') { if (!Number.isSafeInteger(v)) errors[`${fat}.showOrder`] = 'must be a whole number'; }
          else errors[`${fat}.${key}`] = 'is not a field setting';
        }
      }
    }
  }
  return errors;
}

// The sections the configuration editor writes whole, each with the kind of JSON value it holds.
// The lists of choices, units and category trees are checked entry by entry (lib/config_lists.js).
const EDITED_SECTIONS = {
  customerDashboardSideMenus: 'object',
  businessDashboardAccess: 'object',
  systemAdminDashboardAccess: 'object',
  myOrderStatusMap: 'object',
  senderReceiverOrderNotifications: 'object',
  orderNotificationMessagesByRecipient: 'object',
  senderReceiverReservationNotifications: 'object',
  appImagesData: 'object',
  appTranslations: 'object',
  oneTimePasswordConfig: 'switches',
  onBoardingData: 'slides',
};

// What only the first configuration brings along: the published version, the desktop update
// settings and the app categories, which the editor never changes afterwards.
const CREATED_ONLY = {
  appCategories: 'list',
  appVersion: 'string',
  desktopUpdateUrl: 'string',
  minDesktopVersion: 'string',
  forceDesktopUpdate: 'boolean',
  desktopReleaseNotes: 'string',
};
const SLIDE_FIELDS = ['icon', 'title', 'description'];
const MAX_SLIDES = 20;
const MAX_SLIDE_TEXT = 500;

function kindErrors(key, kind, value) {
  const errors = {};
  if (kind === 'object') {
    if (!isPlainObject(value)) errors[key] = 'must be an object';
  } else if (kind === 'switches') {
    if (!isPlainObject(value)) errors[key] = 'must be an object';
    else for (const [role, on] of Object.entries(value)) if (typeof on !== 'boolean') errors[`${key}.${role}`] = 'must be true or false';
  } else if (kind === 'slides') {
    if (!Array.isArray(value)) errors[key] = 'must be a list';
    else if (value.length > MAX_SLIDES) errors[key] = `may hold at most ${MAX_SLIDES} slides`;
    else value.forEach((slide, i) => {
      if (!isPlainObject(slide)) { errors[`${key}.${i}`] = 'must be an object'; return; }
      for (const [field, text] of Object.entries(slide)) {
        if (!SLIDE_FIELDS.includes(field)) errors[`${key}.${i}.${field}`] = 'is not a slide field';
        else if (typeof text !== 'string' || text.length > MAX_SLIDE_TEXT) errors[`${key}.${i}.${field}`] = `must be a text of at most ${MAX_SLIDE_TEXT} characters`;
      }
    });
  } else if (kind === 'list') {
    if (!Array.isArray(value)) errors[key] = 'must be a list';
  } else if (typeof value !== kind) {
    errors[key] = kind === 'boolean' ? 'must be true or false' : 'must be a text';
  }
  return errors;
}

// Field errors of an editor's body: known sections of the right kind only; the two access
// templates hold one object per section.
// `options.isOwnPicture` as listSectionErrors takes it; `options.creating`: the first configuration,
// which also brings its version and desktop update settings.
function editedSectionErrors(body, options = {}) {
  const errors = {};
  for (const [key, value] of Object.entries(body)) {
    const listErrors = listSectionErrors(key, value, options);
    if (listErrors) Object.assign(errors, listErrors);
    else if (key === 'formFieldsConfig') Object.assign(errors, formFieldsErrors(value));
    else if (key === 'forceLogoutOnConfigSync') { if (typeof value !== 'boolean') errors[key] = 'must be true or false'; }
    else if (options.creating && key in CREATED_ONLY) Object.assign(errors, kindErrors(key, CREATED_ONLY[key], value));
    else if (!(key in EDITED_SECTIONS)) errors[key] = 'cannot be changed here';
    else if (EDITED_SECTIONS[key] !== 'object') Object.assign(errors, kindErrors(key, EDITED_SECTIONS[key], value));
    else if (!isPlainObject(value)) errors[key] = 'must be an object';
    else if (key === 'businessDashboardAccess' || key === 'systemAdminDashboardAccess') {
      for (const [section, entry] of Object.entries(value)) if (!isPlainObject(entry)) errors[`${key}.${section}`] = 'must be an object';
    }
  }
  return errors;
}

function refuseUnlessSystemAdmin(user) {
  if (String(user.role || '') !== 'SYSTEM_ADMIN') {
    throw new HttpError(403, 'FORBIDDEN', 'Only the system administrator changes the application configuration.');
  }
}

function addFormFieldsConfigRoutes(router, { store, authenticate }) {
  // A category may show a picture the administrator uploaded here, at the address this server serves it.
  const sectionOptions = (req) => ({
    isOwnPicture: (address) => platformPictureKey(store, 'systemCategories', address, req.headers.host) !== null,
  });
  // The first configuration, written by the editor when the back end holds none yet.
  router.add('POST', 'app-configs', async ({ req, body }) => {
    refuseUnlessSystemAdmin(authenticate(req));
    if (store.state.appConfig) throw new HttpError(409, 'APP_CONFIG_ALREADY_EXISTS', 'The application configuration is already in the database.');
    if (!isPlainObject(body)) throw validationError({ body: 'must be a JSON object' });
    const errors = editedSectionErrors(body, { ...sectionOptions(req), creating: true });
    if (Object.keys(errors).length) throw validationError(errors);
    const { defaultAppConfig } = require('./app_configs');
    const created = { ...defaultAppConfig(), ...structuredClone(body), id: 'app_configs', configRevision: 1 };
    store.commit(() => {
      store.state.appConfig = created;
      return () => { delete store.state.appConfig; };
    });
    return { data: created };
  });

  router.add('PUT', 'app-configs/:id', async ({ req, params, body }) => {
    refuseUnlessSystemAdmin(authenticate(req));
    const config = store.state.appConfig;
    if (!config || config.id !== params.id) throw new HttpError(404, 'APP_CONFIG_NOT_FOUND', 'Application configuration not found.');
    if (!isPlainObject(body) || Object.keys(body).length === 0) throw validationError({ body: 'has no fields' }, 'No fields to update.');
    const errors = editedSectionErrors(body, sectionOptions(req));
    if (Object.keys(errors).length) throw validationError(errors);
    const next = {
      ...config,
      ...structuredClone(body),
      configRevision: (Number(config.configRevision) || 0) + 1,
    };
    if (body.formFieldsConfig !== undefined) {
      next.formFieldsConfig = { ...(config.formFieldsConfig || {}), ...structuredClone(body.formFieldsConfig) };
    }
    store.commit(() => {
      store.state.appConfig = next;
      return () => { store.state.appConfig = config; };
    });
    return { data: next };
  });
}

module.exports = { addFormFieldsConfigRoutes, formFieldsErrors, EDITED_SECTIONS };
