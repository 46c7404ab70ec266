// The demo customer's online order the journeys place through the storefront: two burgers with
// fries and a tikka roll, delivered 1 km away, as the storefront sends it: 3,670 of dishes, taxed
// with their options: 587 of tax (16 % in cash, 587.2 cut) and 150 of delivery, 4,407 in all.
#pragma once

#include <boost/json.hpp>

namespace journey {

inline boost::json::value demoOnlineOrderBody()
{
    return boost::json::parse(R"({
      "businessId": "biz-demo-001",
      "order": {
        "deliveryType": "HOME_DELIVERY", "paymentMethod": "CASH",
        "shippingAddress": {"id": "a1", "fullName": "Demo Customer", "contactNo": "+923001110004", "address": "House 12",
                            "latitude": "33.7296", "longitude": "73.0553"},
        "cart": {
          "productsList": [
            {"id": "prd-001_opt_abc", "productName": "Classic Beef Burger", "selectedQuantity": 2, "sellingPrice": 650,
             "selectedOptionGroups": [{"id": "og-001-meal", "options": [{"id": "meal-fries", "isSelected": true, "price": 350}]}]},
            {"id": "prd-018_opt_def", "productName": "Chicken Tikka", "selectedQuantity": 1, "sellingPrice": 1550,
             "selectedOptionGroups": [{"id": "og-018-serving", "options": [{"id": "serve-roll", "isSelected": true, "price": 120}]}]}],
          "dealsList": [], "productsTotalAmount": 3670, "taxCalculatedAmount": 587, "deliveryCharges": 150, "discount": 0,
          "cartGrandTotalAmount": 4407},
        "settlementAmount": 4407}})");
}

} // namespace journey
