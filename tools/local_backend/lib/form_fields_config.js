'use strict';
// The platform's form field settings (which fields a form offers and which it requires), kept in
// the application configuration under "formFieldsConfig". Only the system administrator changes
// them, only that part of the configuration, and only in its known shape; each change raises the
// configuration's revision, so every program picks it up at its next sync.

const { HttpError, isPlainObject, validationError } = require('./http_util');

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

function addFormFieldsConfigRoutes(router, { store, authenticate }) {
  router.add('PUT', 'app-configs/:id', async ({ req, params, body }) => {
    const user = authenticate(req);
    if (String(user.role || '') !== 'SYSTEM_ADMIN') {
      throw new HttpError(403, 'FORBIDDEN', 'Only the system administrator changes the application configuration.');
    }
    const config = store.state.appConfig;
    if (!config || config.id !== params.id) throw new HttpError(404, 'APP_CONFIG_NOT_FOUND', 'Application configuration not found.');
    if (!isPlainObject(body) || Object.keys(body).length === 0) throw validationError({ body: 'has no fields' }, 'No fields to update.');
    const errors = {};
    for (const key of Object.keys(body)) if (key !== 'formFieldsConfig') errors[key] = 'cannot be changed here';
    if (body.formFieldsConfig !== undefined) Object.assign(errors, formFieldsErrors(body.formFieldsConfig));
    if (Object.keys(errors).length) throw validationError(errors);
    const next = {
      ...config,
      formFieldsConfig: { ...(config.formFieldsConfig || {}), ...structuredClone(body.formFieldsConfig) },
      configRevision: (Number(config.configRevision) || 0) + 1,
    };
    store.commit(() => {
      store.state.appConfig = next;
      return () => { store.state.appConfig = config; };
    });
    return { data: next };
  });
}

module.exports = { addFormFieldsConfigRoutes, formFieldsErrors };
