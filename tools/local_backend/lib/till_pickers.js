'use strict';
// The reads and writes behind the till's pickers: customers and their addresses, tables and
// promo codes of a business (see pos_customers.js, pos_tables.js, pos_promos.js).

const { addPosCustomerRoutes, customerForMember } = require('./pos_customers');
const { addPosTableRoutes } = require('./pos_tables');
const { addPosPromoRoutes, staffPromoList } = require('./pos_promos');

function addTillPickerRoutes(router, { store, authenticate, requireMember, requireTask }) {
  addPosCustomerRoutes(router, { store, authenticate, requireMember, requireTask });
  addPosTableRoutes(router, { store, authenticate, requireMember });
  addPosPromoRoutes(router, { store, authenticate, requireMember, requireTask });
  return {
    // Staff keep the addresses of their business's customers when their role may update customers.
    mayKeepAddressFor(user, ownerId) {
      const customer = customerForMember(store, user, ownerId);
      if (!customer) return false;
      requireTask(user, store.businessById(customer.businessId), 'CUSTOMERS_UPDATE');
      return true;
    },
    staffPromoList: (user, query) => staffPromoList(store, { user, query, requireMember, requireTask }),
  };
}

module.exports = { addTillPickerRoutes };
