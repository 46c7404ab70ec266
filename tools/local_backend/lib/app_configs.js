'use strict';
// The platform's application configuration when the back end holds none yet: only the system
// administrator may put the built-in one in place, and only once, so a configuration already in
// force is never overwritten by the defaults.

const { HttpError } = require('./http_util');

// The configuration a fresh platform starts from: no categories of its own yet, no forced update.
function defaultAppConfig() {
  return {
    id: 'app_configs',
    configRevision: 1,
    appVersion: '0.0.1',
    forceLogoutOnConfigSync: false,
    desktopUpdateUrl: '',
    minDesktopVersion: '',
    forceDesktopUpdate: false,
    desktopReleaseNotes: '',
    productCategories: {},
  };
}

function addAppConfigRoutes(router, { store, authenticate }) {
  router.add('POST', 'app-configs/seed-defaults', async ({ req }) => {
    const user = authenticate(req);
    if (String(user.role || '') !== 'SYSTEM_ADMIN') {
      throw new HttpError(403, 'FORBIDDEN', 'Only the system administrator inserts the application configuration.');
    }
    if (store.state.appConfig) {
      throw new HttpError(409, 'APP_CONFIG_ALREADY_EXISTS', 'The application configuration is already in the database.');
    }
    const config = defaultAppConfig();
    store.commit(() => {
      store.state.appConfig = config;
      return () => { delete store.state.appConfig; };
    });
    return { data: config };
  });
}

module.exports = { addAppConfigRoutes, defaultAppConfig };
