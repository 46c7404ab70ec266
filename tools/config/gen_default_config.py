#!/usr/bin/env python3
"""Writes assets/config/default_config.json: the configuration the program carries inside itself.

The tables below are the built-in contents; the script expands the repeated parts (role lists,
per-role tab lists, sub-category keys, receipt items) so the resource holds plain JSON in the
order the readers walk it. Run from the repository root:

    python3 tools/config/gen_default_config.py
"""
import hashlib
import json
import os
import re
import sys
import unicodedata

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "config", "default_config.json")

SVGS = "assets/common/svgs/"
IMAGES = "assets/common/images/"
RESTAURANT = ["RESTAURANT"]
BOTH = {"web": True, "mobile": True}

# ---------------------------------------------------------------------------- side menus

def side_menu(id_, icon, title, allocation, show_in, dynamic):
    return {"id": id_, "icon": SVGS + icon, "title": title, "allocation": allocation,
            "businessTypes": list(RESTAURANT), "showIn": show_in, "isAvailable": dict(BOTH),
            "isDynamic": dynamic}

SIDE_MENUS = {
    "user": [
        side_menu("ID_CDSM_MY_ORDERS", "ic_sidebar_my_orders.svg", "My Order", ["CUSTOMER"], "top", True),
        side_menu("ID_CDSM_SETTINGS", "ic_sidebar_settings.svg", "Settings", ["ALL_ROLES"], "bottom", False),
        side_menu("ID_CDSM_LOGOUT", "ic_sidebar_logout.svg", "Logout", ["ALL_ROLES"], "bottom", False),
    ],
    "business": [
        side_menu("ID_BDSM_CHANGE_PROFILE", "ic_sidebar_switch_profile.svg", "Switch Profile", ["SUPER_ADMIN"], "top", True),
        side_menu("ID_BDSM_MANAGE_BUSINESS", "ic_sidebar_manage_business.svg", "Manage businesses", ["SUPER_ADMIN"], "top", True),
        side_menu("ID_BDSM_SETTINGS", "ic_sidebar_settings.svg", "Settings", ["ALL_ROLES"], "bottom", False),
        side_menu("ID_BDSM_LOGOUT", "ic_sidebar_logout.svg", "Logout", ["ALL_ROLES"], "bottom", False),
    ],
}

# ---------------------------------------------------------------------------- notifications

# status, title, description, online (side, showOrder, allocation) or None, offline (showOrder, allocation) or None
ORDER_RULES = [
    ("PENDING", "New Order Received", "A new order is waiting for your confirmation. Tap to view details.",
     ("fromReceiver", 0, ["SUPER_ADMIN"]), None),
    ("ACCEPTED", "Order Confirmed", "Your order has been accepted and is being prepared. Tap to view details.",
     ("fromSender", 1, ["CUSTOMER"]), (1, ["CUSTOMER"])),
    ("REJECTED_BY_ADMIN", "Order Rejected", "Your order could not be accepted. Tap to view details.",
     ("fromSender", 2, ["CUSTOMER"]), (2, ["CUSTOMER"])),
    ("ASSIGNED_TO_PREPARING", "Order in Kitchen", "Your order has been assigned to the kitchen and preparation has started. Tap to view details.",
     ("fromSender", 3, ["CUSTOMER", "ORDER_PREPARATION"]), (3, ["CUSTOMER", "ORDER_PREPARATION"])),
    ("PREPARING", "Preparing Your Order", "We are preparing your order. Tap to view details.",
     ("fromSender", 4, ["CUSTOMER"]), (4, ["CUSTOMER"])),
    ("PREPARING_COMPLETED", "Preparation Complete", "Your order is ready and will be packaged next. Tap to view details.",
     ("fromSender", 5, ["SUPER_ADMIN", "CUSTOMER"]), (5, ["SUPER_ADMIN", "CUSTOMER"])),
    ("REJECTED_BY_PREPARING", "Kitchen Rejected", "The kitchen could not prepare this order. Tap to view details.",
     ("fromSender", 6, ["SUPER_ADMIN"]), (6, ["SUPER_ADMIN"])),
    ("PACKAGING", "Packaging Your Order", "Your order is being packed for delivery. Tap to view details.",
     ("fromSender", 7, ["CUSTOMER"]), (7, ["CUSTOMER"])),
    ("ASSIGNED_TO_PACKAGING", "Assigned to Packaging", "Your order has been sent for packaging. Tap to view details.",
     ("fromSender", 8, ["CUSTOMER", "ORDER_PACKAGING"]), (8, ["CUSTOMER", "ORDER_PACKAGING"])),
    ("PACKAGING_COMPLETED", "Order Packed", "Your order is packed and ready for delivery. Tap to view details.",
     ("fromSender", 9, ["SUPER_ADMIN", "CUSTOMER"]), (9, ["SUPER_ADMIN", "CUSTOMER"])),
    ("REJECTED_BY_PACKAGING", "Packaging Rejected", "There was an issue during packaging. Tap to view details.",
     ("fromSender", 10, ["SUPER_ADMIN"]), (10, ["SUPER_ADMIN"])),
    ("ASSIGNED_TO_ORDER_TAKER", "Assigned to Order Taker", "Your order has been assigned to an order taker. Tap to view details.",
     None, (11, ["CUSTOMER", "ORDER_TAKER"])),
    ("ASSIGNED_TO_DELIVERY_PERSON", "Rider Assigned", "A rider has been assigned and your order is on its way. Tap to track.",
     ("fromSender", 11, ["CUSTOMER", "DELIVERY_PERSON"]), (12, ["CUSTOMER", "DELIVERY_PERSON"])),
    ("REJECTED_BY_DELIVERY_PERSON", "Rider Not Assigned", "We could not assign a rider for this order. Tap to view details.",
     ("fromSender", 12, ["SUPER_ADMIN"]), (13, ["SUPER_ADMIN", "CUSTOMER"])),
    ("HOME_DELIVERY", "Out for Delivery", "Your order is on the way to you. Tap to track delivery.",
     ("fromSender", 13, ["SUPER_ADMIN", "CUSTOMER"]), (14, ["SUPER_ADMIN", "CUSTOMER"])),
    ("SERVED", "Order Served", "Your order has been served at your table. Tap to view details.",
     ("fromSender", 14, ["SUPER_ADMIN", "CUSTOMER"]), (15, ["SUPER_ADMIN", "CUSTOMER"])),
    ("DELIVERED", "Order Delivered", "Your order has been delivered. Thank you for your order. Tap to view details.",
     ("fromSender", 15, ["SUPER_ADMIN", "CUSTOMER"]), (16, ["SUPER_ADMIN", "CUSTOMER"])),
    ("REFUNDED", "Order Refunded", "Your order has been refunded. Tap to view refund details.",
     ("fromSender", 16, ["CUSTOMER"]), (17, ["CUSTOMER"])),
]


def rule(show_order, title, description, allocation):
    return {"showOrder": show_order, "title": title, "description": description, "allocation": allocation}


def order_rules():
    online = {"fromReceiver": {}, "fromSender": {}}
    offline = {"fromSender": {}}
    for status, title, desc, on, off in ORDER_RULES:
        if on:
            side, order, alloc = on
            online[side][status] = rule(order, title, desc, list(alloc))
        if off:
            order, alloc = off
            offline["fromSender"][status] = rule(order, title, desc, list(alloc))
    return {"ONLINE": online, "OFFLINE": offline}


WORDING_RECIPIENTS = [
    ("ACCEPTED", "CSL"), ("REJECTED_BY_ADMIN", "CSL"), ("ASSIGNED_TO_PREPARING", "CASL"),
    ("PREPARING", "CASL"), ("PREPARING_COMPLETED", "CSL"), ("REJECTED_BY_PREPARING", "SL"),
    ("ASSIGNED_TO_PACKAGING", "CASL"), ("PACKAGING", "CASL"), ("PACKAGING_COMPLETED", "CSL"),
    ("REJECTED_BY_PACKAGING", "SL"), ("ASSIGNED_TO_ORDER_TAKER", "CASL"), ("SERVED", "CSL"),
    ("ASSIGNED_TO_DELIVERY_PERSON", "CASL"), ("REJECTED_BY_DELIVERY_PERSON", "CSL"),
    ("HOME_DELIVERY", "CSL"), ("DELIVERED", "CSL"), ("REFUNDED", "CSL"),
]
RECIPIENT = {"C": "CUSTOMER", "A": "ASSIGNED_USER", "S": "SUPER_ADMIN", "L": "LINKED_USER"}

WORDING = {
    ("ACCEPTED", "SUPER_ADMIN"): ("Order Accepted", "An order was accepted and is in the queue. Tap to assign or view."),
    ("ACCEPTED", "LINKED_USER"): ("Order Accepted", "An order has been accepted. Tap to view details."),
    ("REJECTED_BY_ADMIN", "SUPER_ADMIN"): ("Order Rejected", "An order was rejected. Tap to view details."),
    ("REJECTED_BY_ADMIN", "LINKED_USER"): ("Order Rejected", "An order has been rejected. Tap to view details."),
    ("ASSIGNED_TO_PREPARING", "ASSIGNED_USER"): ("New Order for Preparation", "You have been assigned an order for preparation. Open to view and start."),
    ("ASSIGNED_TO_PREPARING", "SUPER_ADMIN"): ("Order Assigned to Preparation", "Order has been assigned to kitchen. Monitor in orders."),
    ("ASSIGNED_TO_PREPARING", "LINKED_USER"): ("Order Assigned to Preparation", "An order has been assigned to preparation. Tap to view details."),
    ("PREPARING", "ASSIGNED_USER"): ("Order in Preparation", "Order is being prepared. Tap to update status."),
    ("PREPARING", "SUPER_ADMIN"): ("Order Preparing", "An order is being prepared. Tap to view details."),
    ("PREPARING", "LINKED_USER"): ("Order Preparing", "An order is currently being prepared. Tap to view status."),
    ("PREPARING_COMPLETED", "SUPER_ADMIN"): ("Preparation Completed", "Order preparation is complete. Tap to assign packaging or view."),
    ("PREPARING_COMPLETED", "LINKED_USER"): ("Preparation Completed", "Preparation for an order has been completed. Tap to view details."),
    ("REJECTED_BY_PREPARING", "SUPER_ADMIN"): ("Order Rejected by Kitchen", "The kitchen rejected this order. Tap to view details."),
    ("REJECTED_BY_PREPARING", "LINKED_USER"): ("Order Rejected by Preparation", "An order was rejected during preparation. Tap to view details."),
    ("ASSIGNED_TO_PACKAGING", "ASSIGNED_USER"): ("New Order for Packaging", "You have been assigned an order for packaging. Open to view and pack."),
    ("ASSIGNED_TO_PACKAGING", "SUPER_ADMIN"): ("Order Assigned to Packaging", "Order has been assigned to packaging. Monitor in orders."),
    ("ASSIGNED_TO_PACKAGING", "LINKED_USER"): ("Order Assigned to Packaging", "An order has been assigned to packaging. Tap to view details."),
    ("PACKAGING", "ASSIGNED_USER"): ("Order in Packaging", "Order is being packaged. Tap to update status."),
    ("PACKAGING", "SUPER_ADMIN"): ("Order Packaging", "An order is being packaged. Tap to view details."),
    ("PACKAGING", "LINKED_USER"): ("Order Packaging", "An order is currently being packaged. Tap to view status."),
    ("PACKAGING_COMPLETED", "SUPER_ADMIN"): ("Packaging Completed", "Order packaging is complete. Tap to assign delivery or view."),
    ("PACKAGING_COMPLETED", "LINKED_USER"): ("Packaging Completed", "Packaging for an order has been completed. Tap to view details."),
    ("REJECTED_BY_PACKAGING", "SUPER_ADMIN"): ("Order Rejected by Packaging", "Packaging rejected this order. Tap to view details."),
    ("REJECTED_BY_PACKAGING", "LINKED_USER"): ("Order Rejected During Packaging", "An order was rejected during packaging. Tap to view details."),
    ("ASSIGNED_TO_ORDER_TAKER", "ASSIGNED_USER"): ("New Order Assigned", "You have been assigned an order. Open to view and process."),
    ("ASSIGNED_TO_ORDER_TAKER", "SUPER_ADMIN"): ("Order Assigned to Order Taker", "Order has been assigned to order taker. Monitor in orders."),
    ("ASSIGNED_TO_ORDER_TAKER", "LINKED_USER"): ("Order Assigned to Order Taker", "An order has been assigned to order taker. Tap to view details."),
    ("SERVED", "SUPER_ADMIN"): ("Order Served", "Order has been served at the table. Tap to mark completed when the customer is done."),
    ("SERVED", "LINKED_USER"): ("Order Served", "An order has been served at the table. Tap to view details."),
    ("ASSIGNED_TO_DELIVERY_PERSON", "ASSIGNED_USER"): ("New Delivery Assigned", "You have been assigned a delivery. Open to view order and navigate."),
    ("ASSIGNED_TO_DELIVERY_PERSON", "SUPER_ADMIN"): ("Order Assigned to Rider", "Order has been assigned to delivery. Monitor status in orders."),
    ("ASSIGNED_TO_DELIVERY_PERSON", "LINKED_USER"): ("Order Out for Delivery", "An order has been assigned to a rider. Tap to view details."),
    ("REJECTED_BY_DELIVERY_PERSON", "SUPER_ADMIN"): ("Delivery Rejected", "Rider rejected or could not take this delivery. Tap to reassign or view."),
    ("REJECTED_BY_DELIVERY_PERSON", "LINKED_USER"): ("Order Rejected by Rider", "An order was rejected by the delivery person. Tap to view details."),
    ("HOME_DELIVERY", "SUPER_ADMIN"): ("Order In Transit", "Order is out for delivery. Tap to monitor."),
    ("HOME_DELIVERY", "LINKED_USER"): ("Order In Transit", "An order is currently in transit. Tap to view status."),
    ("DELIVERED", "SUPER_ADMIN"): ("Order Delivered", "Order has been delivered. Tap to view details."),
    ("DELIVERED", "LINKED_USER"): ("Order Delivered", "An order has been delivered. Tap to view details."),
    ("REFUNDED", "SUPER_ADMIN"): ("Order Refunded", "A refund was issued for an order. Tap to view details."),
    ("REFUNDED", "LINKED_USER"): ("Order Refunded", "An order has been refunded. Tap to view details."),
}


def order_wording():
    customer = {s: (t, d) for s, t, d, _, _ in ORDER_RULES}
    out = {}
    for status, kinds in WORDING_RECIPIENTS:
        entry = {}
        for k in kinds:
            who = RECIPIENT[k]
            title, desc = customer[status] if who == "CUSTOMER" else WORDING[(status, who)]
            entry[who] = {"title": title, "description": desc}
        out[status] = entry
    assert len(WORDING) == sum(1 for _, k in WORDING_RECIPIENTS for c in k if c != "C")
    return out


RESERVATION_RULES = {
    "ONLINE": {
        "fromReceiver": {
            "PENDING": rule(0, "New Reservation Request", "A new reservation is waiting for your response. Tap to view details.", ["SUPER_ADMIN"]),
        },
        "fromSender": {
            "CREATED_BY_BUSINESS": rule(0, "Reservation Created", "A reservation was created at Point of Sale. Tap to view details.", ["SUPER_ADMIN", "ADMIN"]),
            "ACCEPTED": rule(1, "Reservation Confirmed", "Your reservation has been confirmed. Tap to view details.", ["CUSTOMER"]),
            "REJECTED": rule(2, "Reservation Rejected", "Your reservation could not be confirmed. Tap to view details.", ["CUSTOMER"]),
        },
    },
    "OFFLINE": {},
}

# ---------------------------------------------------------------------------- own-order tabs

MY_ORDER_ROLES = ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "ASSISTANT_STORE_MANAGER", "SALES_MANAGER", "CASHIER",
                  "INVENTORY_MANAGER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON", "CUSTOMER"]
MY_ORDER_TABS = [
    ("PENDING", "Pending", "textPending"), ("ACCEPTED", "Accepted", "textAccepted"),
    ("PREPARING", "Preparing", "textPreparing"), ("PACKAGING", "Packaging", "textPackaging"),
    ("SERVED", "Served", "textServed"), ("HOME_DELIVERY", "In Delivery", "textInDelivery"),
    ("DELIVERED", "Delivered", "textDelivered"), ("REJECTED_BY_ADMIN", "Rejected-Admin", "textRejected"),
    ("REFUNDED", "Refunded", "textRefunded"),
]


def my_order_status_map():
    return {role: [{"key": k, "label": l, "transId": t} for k, l, t in MY_ORDER_TABS] for role in MY_ORDER_ROLES}

# ---------------------------------------------------------------------------- code lists

def code_list(rows):
    return [{"id": i, "label": l, "transId": t, "showOrder": n} for n, (i, l, t) in enumerate(rows)]

EXPENSE_CATEGORIES = code_list([
    ("001", "Rent", "textRent"), ("002", "Salaries", "textSalaries"), ("003", "RAW Material", "textRawMaterials"),
    ("004", "Advertising/Marketing Local", "textAdvertisingOrMarketingLocal"), ("005", "Tax", "textTax"),
    ("006", "Royalty/Marketing Fee", "textRoyaltyOrMarketingFee"), ("007", "Electric Bill", "textElectricBill"),
    ("008", "Internet Bill", "textInternetBill"), ("009", "Gas Bill", "textGasBill"),
    ("010", "Transportation", "textTransportation"), ("011", "Fuel", "textFuel"),
    ("012", "Repair and Maintenance", "textRepairAndMaintenance"), ("013", "Misc", "textMisc"),
])
REJECTION_REASONS = code_list([
    ("001", "Incorrect/Limited Order", "textIncorrectOrLimitedOrder"), ("002", "Out of Stock items", "textOutOfStockItems"),
    ("003", "Delivery Area Restriction", "textDeliveryAreaRestriction"),
    ("004", "Order Cancellation by the Customer", "textOrderCancellationByTheCustomer"),
    ("005", "High Order Volume/ Peak hours", "textHighOrderVolumeOrPeakHours"),
    ("006", "Suspicious or Fraudulent Order", "textSuspiciousOrFraudulentOrder"),
    ("007", "Technical Issues", "textTechnicalIssues"), ("008", "Customer Behavior", "textCustomerBehavior"),
])
REFUND_REASONS = code_list([
    ("001", "Poor Food Quality", "textPoorFoodQuality"), ("002", "Incorrect Orders", "textIncorrectOrders"),
    ("003", "Late Delivery", "textLateDelivery"), ("004", "Pricing Error", "textPricingError"),
    ("005", "Technical Issues", "textTechnicalIssues"), ("006", "Order Cancellations", "textOrderCancellations"),
])
WASTE_REASONS = code_list([
    ("001", "Technical Issues", "textTechnicalIssues"), ("002", "Poor Inventory Management", "textPoorInventoryManagement"),
    ("003", "Incorrect Order", "textIncorrectOrder"), ("004", "Unpredictable Demand", "textUnpredictabledemand"),
    ("005", "Staff Negligence", "textStaffNegligence"),
    ("006", "Health and Safety Regulations", "textHealthAndSafetyRegulations"),
    ("FROM_REFUND", "From Refund", "textWasteReasonFromRefund"),
])


def state(id_, name, trans, desc, **extra):
    out = {"id": id_, "name": name, "transId": trans, "description": desc}
    out.update(extra)
    return out

LEAVE_TYPES = [
    state("CL", "Casual Leave", "textCasualLeave", "Leave for personal matters, emergencies, or short breaks."),
    state("SL", "Sick Leave", "textSickLeave", "Leave for health-related issues, illness, or injury."),
    state("PL", "Paid Leave / Earned Leave", "textPaidLeave", "Accrued leave used for vacations or personal reasons."),
    state("UL", "Unpaid Leave", "textUnpaidLeave", "Leave without pay when other leaves are exhausted.", isPaid=False),
    state("ML", "Maternity Leave", "textMaternityLeave", "Leave for female employees during pregnancy and childbirth."),
    state("PLV", "Paternity Leave", "textPaternityLeave", "Leave for male employees after childbirth."),
    state("MLV", "Marriage Leave", "textMarriageLeave", "Leave granted for marriage or wedding events."),
    state("CO", "Compensatory Off", "textCompensatoryOff", "Leave for extra hours or days worked."),
    state("HDL", "Half Day Leave", "textHalfDayLeave", "Leave for half a working day."),
]
LEAVE_STATUSES = [
    state("PENDING", "Pending", "textLeavePending", "Leave request is submitted and awaiting approval."),
    state("APPROVED", "Approved", "textLeaveApproved", "Leave request has been approved."),
    state("REJECTED", "Rejected", "textLeaveRejected", "Leave request has been rejected."),
    state("CANCELLED", "Cancelled", "textLeaveCancelled", "Leave request was cancelled by user or admin."),
    state("TAKEN", "Taken", "textLeaveTaken", "Leave has been utilized or availed."),
    state("UNDER_REVIEW", "Under Review", "textLeaveUnderReview", "Leave request is under review before decision."),
]
PAYROLL_STATUSES = [
    state("PENDING", "Pending", "textPayrollPending", "Payroll is prepared and awaiting payment."),
    state("PAID", "Paid", "textPayrollPaid", "Payroll has been paid."),
]

# ---------------------------------------------------------------------------- images, switches, slides

SLIDERS = [{"ID": "SLIDER_%d" % n, "icon": "assets/morvessa/images/img_dashboard_banner_1.png", "allocation": []} for n in (1, 2, 3)]
APP_IMAGES = {k: [dict(s, allocation=[]) for s in SLIDERS] for k in ("businessDashboardSliders", "userDashboardSliders", "onboardingImages")}
OTP_ROLES = ["SUPER_ADMIN", "SYSTEM_ADMIN", "ADMIN", "STORE_MANAGER", "ASSISTANT_STORE_MANAGER", "SALES_MANAGER", "CASHIER",
             "INVENTORY_MANAGER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON", "CUSTOMER",
             "MARKETING_MANAGER", "SUPPORT_STAFF", "HR_MANAGER", "FINANCE_MANAGER", "IT_ADMIN", "VENDOR_MANAGER",
             "COMPLIANCE_OFFICER", "TRAINING_COORDINATOR"]
ONBOARDING = [
    {"icon": "assets/morvessa/images/ic_onboarding_1.png", "title": "Exclusive Deals", "description": ""},
    {"icon": "assets/morvessa/images/ic_onboarding_2.png", "title": "Fast Delivery", "description": ""},
    {"icon": "assets/morvessa/images/ic_onboarding_3.png", "title": "Dine-in & Takeaway", "description": ""},
]

# ---------------------------------------------------------------------------- categories

RESTAURANT_CATEGORIES = [
    ("1723279029017j172327", "textCategoryRestaurants", "Local Dishes", 8, [
        ("16090M6IwH31i8697B58", "textSubCategoryBiryani", "Biryani", "🍛"),
        ("16090M6IwH31i8697B59", "textSubCategoryHaleem", "Haleem", "🥘"),
        ("MY16Kf906o31869T7a60", "textSubCategoryKarahiAndHandi", "Karahi & Handi", "🔥"),
        ("16nbUS90631P7869F760", "textSubCategoryNihari", "Nihari", "🍖"),
        ("1mJN690631kj860M9761", "textSubCategoryPulao", "Pulao", "🍚"),
        ("169h0563W18P697Q7D62", "textSubCategoryQeema", "Qeema", "🥩"),
        ("l1690vVr631869787o62", "textSubCategoryHalwaPuri", "Halwa Puri", "🍳"),
        ("f16y98e063e718697q63", "textSubCategoryParatha", "Paratha", "🫓"),
        ("1y69506g381869D7qQ64", "textSubCategorySamosa", "Samosa", "🥟")]),
    ("172327902g017j172328", "textCategoryFastFood", "Fast Food", 9, [
        ("16090M6IwH31i8697B56", "textSubCategoryBurgers", "Burgers", "🍔"),
        ("16090M6IwH31i8697B55", "textSubCategoryPizza", "Pizza", "🍕"),
        ("MY16Kf906o31869T5a60", "textSubCategoryShawarma", "Shawarma", "🥙"),
        ("16nbUS90631u7869F760", "textSubCategoryWrapsAndRolls", "Wraps & Rolls", "🌯"),
        ("1mJN670631kj860M9761", "textSubCategoryBroast", "Broast", "🍗"),
        ("169h0563W18i697Q7D62", "textSubCategorySandwiches", "Sandwiches", "🥪"),
        ("l1690vtr631869787o62", "textSubCategoryFries", "Fries", "🍟"),
        ("f16y98e063j718697q63", "textSubCategoryPasta", "Pasta", "🍝"),
        ("f16y98e06jj718697q63", "textSubSnacks", "Snacks", "🥡")]),
    ("1723279029017z172328", "textCategoryTraditionalAndBBQ", "Traditional & BBQ", 10, [
        ("16090M6IwH31i8697d56", "textSubCategoryPakistani", "Pakistani", "🍛"),
        ("16090M6IwH31i8697h55", "textSubCategoryBBQ", "BBQ", "🔥"),
        ("MY16Kf906o31869T5l60", "textSubCategoryMiddle Eastern", "Middle Eastern", "🥙")]),
    ("1723279029017j172328", "textCategoryGlobalCuisine", "Global Cuisine", 11, [
        ("16090M6IwHh1i8697B56", "textSubCategoryChinese", "Chinese", "🥡"),
        ("16090M6IwH3ki8697B55", "textSubCategoryContinental", "Continental", "🥘"),
        ("MY16Kf906o3186dT5a60", "textSubCategoryThai", "Thai", "🍜"),
        ("16nbUS90631q7869F760", "textSubCategoryJapanese", "Japanese", "🍱"),
        ("1mJN670631km860M9761", "textSubCategoryAmerican", "American", "🍔")]),
    ("172327902901hj172328", "textCategorySweetsAndDrinks", "Sweets & Drinks", 12, [
        ("16090M6IwHhdi8697B56", "textSubCategoryDesserts", "Desserts", "🍰"),
        ("16090M6IwH3ki8o97B55", "textSubCategoryIceCream", "Ice Cream", "🍦"),
        ("MY16Kfh06o3186dT5a60", "textSubCategoryCakesAndBakery", "Cakes & Bakery", "🧁"),
        ("16nbUS90631q7669F760", "textSubCategoryTeaAndCoffee", "Tea & Coffee", "☕"),
        ("1mJN6w0631km860d9761", "textSubCategoryShakes", "Shakes", "🥤"),
        ("1mJN67063ekm860M97k1", "textSubCategoryBeverages", "Beverages", "🧃")]),
    ("1723279u2901hj172328", "textCategoryHealthyAndSpecialties", "Healthy & Specialties", 13, [
        ("16090M6IwHhdi8u97B56", "textSubCategoryHealthy Food", "Healthy Food", "🥗"),
        ("16090x6IwH3ki8o97B55", "textSubCategorySeafood", "Seafood", "🐟"),
        ("MY16Kfh06o3186qT5a60", "textSubCategorySteak", "Steak", "🥩")]),
]

RETAIL_CATEGORIES = [
    ("165T90z6R318lR698K35", "textCategoryLuggage", "Luggage", 0, ["Carry-ons", "Backpacks", "Garment bags", "Travel Totes", "Luggage Sets", "Laptop Bags", "Suitcases", "Kids Luggage", "Messenger Bags", "Umbrellas", "Travel Accessories"]),
    ("1690086E318jp69vh839", "textCategorySoftware", "Software", 1, ["Accounting & Finance", "Antivirus & Security", "Business & Office", "Children's", "Design & Illustration", "Digital Software", "Education & Reference", "Games", "Lifestyle & Hobbies", "Music", "Networking & Servers", "Operating Systems", "Photography", "Programming & Web Development"]),
    ("1690Z6O3qn18mc69o844", "textCategoryToolsHomeImprovement", "Tools & Home Improvement", 2, ["Appliances", "Building Supplies", "Electrical", "Hardware", "Kitchen & Bath Fixtures", "Light Bulbs", "Lighting & Ceiling Fans", "Measuring & Layout Tools", "Painting Supplies & Wall Treatments", "Power & Hand Tools", "Rough Plumbing", "Safety & Security", "Storage & Home Organization", "Welding & Soldering"]),
    ("169W0gE63l18Y69Z8k27", "textCategoryHomeAndKitchen", "Home and Kitchen", 3, ["Bedding", "Bath", "Furniture", "Home Décor", "Wall Art", "Lighting & Ceiling Fans", "Seasonal Décor", "Event & Party Supplies", "Heating, Cooling & Air Quality", "Irons & Steamers", "Vacuums & Floor Care", "Storage & Organization", "Cleaning Supplies"]),
    ("169b06I7z3Ny18Y69867", "textCategoryVideoGames", "Video Games", 4, ["PlayStation 4", "PlayStation 3", "Xbox One", "Xbox 360", "Nintendo Switch", "PC", "Mobile", "VR", "Accessories"]),
    ("169d0J1631F8S698WT62", "textCategoryToysAndGames", "Toys and Games", 5, ["Action Figures & Statues", "Baby & Toddler Toys", "Building Toys", "Dolls & Accessories", "Dress Up & Pretend Play", "Kids' Electronics", "Games", "Hobbies", "Kids' Furniture, Décor & Storage", "Learning & Education", "Novelty & Gag Toys", "Party Supplies", "Puppets", "Puzzles", "Sports & Outdoor Play", "Stuffed Animals & Plush Toys", "Toy Remote Control & Play Vehicles", "Tricycles, Scooters & Wagons"]),
    ("169zyl06M318z6u9y803", "textCategoryArtsCrafts", "Arts & Crafts", 6, ["Painting, Drawing & Art Supplies", "Beading & Jewelry Making", "Crafting", "Fabric", "Fabric Decorating", "Knitting & Crochet", "Needlework", "Organization, Storage & Transport", "Printmaking", "Scrapbooking & Stamping", "Sewing", "Party Decorations & Supplies", "Gift Wrapping Supplies"]),
    ("16I9gw0E631Pb8f69837", "textCategoryPetSupplies", "Pet Supplies", 7, ["Dogs", "Cats", "Fish & Aquatic Pets", "Birds", "Horses", "Small Animals"]),
    ("1C06190Q631b869oA795", "textCategorySmartHome", "Smart Home", 9, ["Smart Home Lighting", "Smart Locks and Entry", "Security Cameras and Systems", "Plugs and Outlets", "New Smart Devices", "Heating and Cooling", "Detectors and Sensors", "Home Entertainment", "Voice Assistants and Hubs", "Kitchen", "Vacuums and Mops", "Lawn and Garden", "WIFI and Networking", "Smart Home Automation"]),
    ("169k0b3g6318d69K9t02", "textCategoryMensFashion", "Men's Fashion", 10, ["Clothing", "Shoes", "Watches", "Accessories"]),
    ("1690B0b63T1p8j96zF02", "textCategoryAutomotive", "Automotive", 11, ["Car Care", "Automotive Electronics", "Performance Parts", "Tires & Wheels", "Interior Accessories", "Exterior Accessories", "Repair Tools", "Tools & Equipment"]),
    ("1690W6l3G1n1I68j9E02", "textCategoryGroceries", "Groceries", 12, ["Fruits & Vegetables", "Bakery", "Meat & Seafood", "Dairy", "Pasta & Grains", "Frozen Foods", "Snacks", "Beverages"]),
    ("16l9B90T6x1U5hY6Wq02", "textCategorySportsOutdoors", "Sports and Outdoors", 13, ["Outdoor Recreation", "Sports & Fitness"]),
    ("1jU69l9H6nV6U8698W02", "textCategoryComputers", "Computers", 14, ["Computer Accessories", "Computer Components", "Tablets"]),
    ("1690Z9H0x1A681T0fT02", "textCategoryWomensFashion", "Women's Fashion", 15, ["Clothing", "Shoes", "Jewelry", "Handbags", "Accessories"]),
    ("1690J2g6x1Vx1M9W8d02", "textCategoryHealthHousehold", "Health and Household", 16, ["Baby Care", "Health Care", "Medical Supplies", "Personal Care"]),
    ("1690yC6T6I9G1eQ8Wk02", "textCategoryBaby", "Baby", 17, ["Activity & Entertainment", "Apparel", "Baby Safety", "Baby Gear", "Feeding", "Nursery", "Strollers & Car Seats", "Diapering"]),
    ("16Y0X0Q6g6H9G9y5Qk02", "textCategoryIndustrialScientific", "Industrial and Scientific", 18, ["Additive Manufacturing", "Food Service Equipment", "Lab Products", "Industrial Supplies"]),
    ("SG16QO90631A869z8H20", "textCategoryBeautyPersonalCare", "Beauty and Personal Care", 19, ["Makeup", "Skin Care", "Hair Care", "Fragrance", "Foot, Hand & Nail Care", "Tools & Accessories", "Personal Care", "Oral Care"]),
    ("Z15G69076318694Og772", "textCategoryElectronics", "Electronics", 20, ["Accessories & Supplies", "Camera & Photo", "Car & Vehicle Electronics", "Cell Phones & Accessories", "GPS & Navigation", "Headphones", "Home Audio", "Office Electronics", "Portable Audio & Video", "Security & Surveillance", "Service Plans", "Television & Video", "Video Game Consoles & Accessories", "Video Projectors", "Wearable Technology"]),
]

ALNUM = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def retail_sub_key(name):
    folded = unicodedata.normalize("NFKD", name)
    folded = "".join(c for c in folded if not unicodedata.combining(c))
    folded = folded.replace("'", "").replace("\u2019", "")
    words = [w for w in re.findall(r"[A-Za-z0-9]+", folded) if w.lower() != "and"]
    return "textSubCategory" + "".join(w[0].upper() + w[1:] for w in words)


def retail_sub_id(category_id, position, name):
    # Stable opaque ids of 20 letters and digits, derived from the category and position.
    digest = hashlib.sha256(("%s/%d/%s" % (category_id, position, name)).encode()).digest()
    n = int.from_bytes(digest, "big")
    chars = []
    for _ in range(20):
        n, r = divmod(n, len(ALNUM))
        chars.append(ALNUM[r])
    return "".join(chars)


def build_category_tree():
    restaurant = []
    for cid, key, name, order, subs in RESTAURANT_CATEGORIES:
        restaurant.append({"id": cid, "key": key, "name": name, "imageUrl": "", "showOrder": order, "isAvailable": True,
                           "subCategories": [{"id": sid, "key": skey, "name": sname, "emoji": emoji, "showOrder": n,
                                              "isAvailable": True}
                                             for n, (sid, skey, sname, emoji) in enumerate(subs)]})
    retail = []
    for cid, key, name, order, subs in RETAIL_CATEGORIES:
        retail.append({"id": cid, "key": key, "name": name, "imageUrl": "", "showOrder": order, "isAvailable": True,
                       "subCategories": [{"id": retail_sub_id(cid, n, sname), "key": retail_sub_key(sname), "name": sname,
                                          "showOrder": n, "isAvailable": True}
                                         for n, sname in enumerate(subs)]})
    return restaurant, retail


def product_categories(restaurant, retail):
    types = [("RESTAURANT", 1764398501098, restaurant), ("FOOD", 1764398501099, []),
             ("DISTRIBUTOR_WAREHOUSE", 1764398501099, []), ("WHOLESALER", 1764398501100, []),
             ("RETAILER", 1764398501100, retail), ("MANUFACTURER", 1764398501100, [])]
    return {t: {"businessType": t, "lastUpdated": stamp, "categories": cats} for t, stamp, cats in types}


def app_category(cat, types):
    return {"id": cat["id"], "key": cat["key"], "name": cat["name"], "imageUrl": "", "showOrder": cat["showOrder"],
            "isAvailable": True, "allocatedBusiness": [], "businessTypes": list(types),
            "subCategories": [{"id": s["id"], "key": s["key"], "name": s["name"], "showOrder": s["showOrder"],
                               "isAvailable": s["isAvailable"], "allocatedBusiness": []} for s in cat["subCategories"]]}


def app_categories(restaurant, retail):
    return ([app_category(c, []) for c in retail[:8]] + [app_category(c, RESTAURANT) for c in restaurant]
            + [app_category(c, []) for c in retail[8:]])

# ---------------------------------------------------------------------------- units

UNITS = [
    ("UNIT_WEIGHT", "Weight", True, [("UNIT_GRAM", "Gram (g)", True), ("UNIT_KILOGRAM", "Kilogram (kg)", True),
                                      ("UNIT_MILLIGRAM", "Milligram (mg)", True), ("UNIT_POUND", "Pound (lb)", False),
                                      ("UNIT_OUNCE", "Ounce (oz)", False), ("UNIT_TON", "Ton (t)", False)]),
    ("UNIT_VOLUME", "Volume", True, [("UNIT_MILLILITER", "Milliliter (ml)", True), ("UNIT_LITER", "Liter (L)", True),
                                      ("UNIT_FLUID_OUNCE", "Fluid Ounce (fl oz)", False), ("UNIT_GALLON", "Gallon (gal)", False),
                                      ("UNIT_PINT", "Pint (pt)", False), ("UNIT_QUART", "Quart (qt)", False),
                                      ("UNIT_CUBIC_METER", "Cubic Meter (m\u00b3)", False),
                                      ("UNIT_CUBIC_CENTIMETER", "Cubic Centimeter (cm\u00b3)", False)]),
    ("UNIT_LENGTH", "Length/Size", False, [("UNIT_MILLIMETER", "Millimeter (mm)", True), ("UNIT_CENTIMETER", "Centimeter (cm)", True),
                                           ("UNIT_METER", "Meter (m)", True), ("UNIT_INCH", "Inch (in)", True),
                                           ("UNIT_FOOT", "Foot (ft)", True), ("UNIT_YARD", "Yard (yd)", True)]),
    ("UNIT_QUANTITY", "Quantity", True, [("UNIT_PIECE", "Piece (pcs)", True), ("UNIT_PACK", "Pack (pack)", True),
                                          ("UNIT_BOX", "Box (box)", True), ("UNIT_SET", "Set (set)", True),
                                          ("UNIT_DOZEN", "Dozen (dz)", True), ("UNIT_PAIR", "Pair (pr)", True)]),
    ("UNIT_DIGITAL", "Digital/Storage", False, [("UNIT_MEGABYTE", "Megabyte (MB)", True), ("UNIT_GIGABYTE", "Gigabyte (GB)", True),
                                                ("UNIT_TERABYTE", "Terabyte (TB)", True)]),
    ("UNIT_TIME", "Time", False, [("UNIT_HOUR", "Hour (hr)", True), ("UNIT_DAY", "Day (day)", True), ("UNIT_WEEK", "Week (wk)", True),
                                  ("UNIT_MONTH", "Month (mo)", True), ("UNIT_YEAR", "Year (yr)", True)]),
]


def unit_key(code):
    return "textUnit" + "".join(w.capitalize() for w in code.split("_")[1:])


def app_units():
    out = []
    for n, (uid, name, avail, subs) in enumerate(UNITS):
        out.append({"id": uid, "key": unit_key(uid), "name": name, "showOrder": n, "isAvailable": avail,
                    "subUnits": [{"id": sid, "key": unit_key(sid), "name": sname, "showOrder": k, "isAvailable": savail}
                                 for k, (sid, sname, savail) in enumerate(subs)]})
    return out

# ---------------------------------------------------------------------------- order status options

MANAGERS = ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER"]
RECEIPT_DESCRIPTION = {"CUSTOMER": "Print Customer Receipt", "PREPARING": "Print Kitchen Receipt",
                       "PACKAGING": "Print Packaging Receipt"}


def receipts(ids):
    return [{"description": RECEIPT_DESCRIPTION[i.split("_")[0]], "id": i, "isOptionAvailable": True} for i in ids]


def opt(title, to, handler=None, delivery=None, role=None, rc=None, label=None):
    """A status option; rc is None for no receipts key, [] for an empty list, or receipt ids."""
    out = {"title": title, "description": "", "changeStatusTo": to}
    if handler:
        out["selectRoleFromFunction"] = handler
    if label:
        out["labelText"] = label
    if delivery:
        out["deliveryType"] = delivery
    if role:
        out["availableForRole"] = role
    if rc is not None:
        out["receiptPrinting"] = receipts(rc)
    return out


def prep(rc=None, another=False):
    return opt("Assign to Another Preparing Person" if another else "Assign to Preparing Person", "ASSIGNED_TO_PREPARING",
               "selectPreparingPerson", label="Select Preparing Person", rc=rc)


def pack(rc=None, another=False):
    return opt("Assign to Another Packaging Person" if another else "Assign to Packaging Person", "ASSIGNED_TO_PACKAGING",
               "selectPackagingPerson", label="Select Packaging Person", rc=rc)


def taker():
    return opt("Assign to Taker", "ASSIGNED_TO_ORDER_TAKER", "selectOrderTakerPerson", label="Select Taker", role="ORDER_TAKER")


def rider(rc=None, another=False):
    return opt("Assign to Another Rider" if another else "Assign to Rider", "ASSIGNED_TO_DELIVERY_PERSON",
               "selectDeliveryPerson", label="Select Rider", delivery="HOME_DELIVERY", rc=rc)


def served():
    return opt("Served", "SERVED", delivery="IN_STORE")


def delivered(rc=None):
    return opt("Delivered", "DELIVERED", rc=rc)


def self_delivery(rc=None):
    return opt("Self Delivery", "HOME_DELIVERY", delivery="HOME_DELIVERY", rc=rc)


def modify():
    return opt("Modify Order", "MODIFY_ORDER", rc=["CUSTOMER_FROM_MODIFY_ORDER"])


def entry(status, allocation, radios, assignments="absent"):
    out = {"status": status, "allocation": list(allocation), "radioButtonOptions": radios}
    if assignments != "absent":
        out["orderAssignmentOptions"] = assignments
    return out

C_DEL = ["CUSTOMER_FROM_DELIVERED"]
C_RIDER = ["CUSTOMER_FROM_ASSIGNED_TO_DELIVERY_PERSON"]
C_HOME = ["CUSTOMER_FROM_HOME_DELIVERY"]
P_PREP = ["PREPARING_FROM_PREPARING"]
P_APREP = ["PREPARING_FROM_ASSIGNED_TO_PREPARING"]
K_PACK = ["PACKAGING_FROM_PACKAGING"]
K_APACK = ["PACKAGING_FROM_ASSIGNED_TO_PACKAGING"]


def order_status_options():
    e = [
        entry("PENDING", MANAGERS, [opt("Accept Order", "ACCEPTED", "handleAcceptOrder", rc=[]),
                                    opt("Reject Order", "REJECTED_BY_ADMIN", "handleRejectOrder", rc=[])], []),
        entry("POS_ACCEPTED", MANAGERS, [opt("Accept Order", "ACCEPTED", rc=["CUSTOMER_FROM_ACCEPTED"]),
                                         opt("Self Preparing", "PREPARING", rc=P_PREP),
                                         opt("Prepare & Packaging", "PACKAGING", rc=K_PACK), delivered(C_DEL), served()],
              [prep(P_APREP), pack(K_APACK), rider(C_RIDER)]),
        entry("POS_ACCEPTED_ORDER_TAKER", ["ORDER_TAKER"], [opt("Accept Order", "ACCEPTED", rc=[])], [prep(P_APREP)]),
        entry("ACCEPTED", MANAGERS, [opt("Self Preparing", "PREPARING", rc=P_PREP), opt("Prepare & Packaging", "PACKAGING", rc=K_PACK),
                                     delivered(C_DEL), served(), modify()],
              [prep(P_APREP), pack(K_APACK), taker(), rider(C_RIDER)]),
        entry("ASSIGNED_TO_PREPARING", MANAGERS, [opt("Self Preparing", "PREPARING", rc=P_PREP)], [prep(P_APREP, another=True)]),
        entry("ASSIGNED_TO_PREPARING", ["ORDER_PREPARATION"], [opt("Accept and Start Preparing", "PREPARING"),
                                                              opt("Reject Order", "REJECTED_BY_PREPARING")], []),
        entry("PREPARING", ["ORDER_PREPARATION"], [opt("Self Packaging", "PACKAGING"), delivered(), served(),
                                                  opt("Complete Preparation", "PREPARING_COMPLETED")],
              [pack(), taker(), rider()]),
        entry("PREPARING", MANAGERS, [opt("Self Packaging", "PACKAGING", rc=K_PACK), delivered(C_DEL), served(), modify()],
              [pack(K_APACK), taker(), rider(C_RIDER)]),
        entry("PREPARING_COMPLETED", ["ORDER_PREPARATION"], [opt("Self Packaging", "PACKAGING"), delivered(), served()],
              [pack(), taker(), rider()]),
        entry("PREPARING_COMPLETED", MANAGERS, [opt("Self Packaging", "PACKAGING", rc=K_PACK), delivered(C_DEL), served()],
              [pack(K_APACK), taker(), rider(C_RIDER)]),
        entry("REJECTED_BY_PREPARING", MANAGERS, [opt("Self Preparing", "PREPARING", rc=P_PREP),
                                                  opt("Prepare & Packaging", "PACKAGING", rc=K_PACK), delivered(C_DEL), served()],
              [prep(P_APREP), pack(K_APACK), taker(), rider(C_RIDER)]),
        entry("ASSIGNED_TO_PACKAGING", ["ORDER_PACKAGING"], [opt("Accept and Start packaging", "PACKAGING"),
                                                            opt("Reject Order", "REJECTED_BY_PACKAGING")], []),
        entry("ASSIGNED_TO_PACKAGING", MANAGERS, [opt("Self Packaging", "PACKAGING", rc=K_PACK)], [pack(K_APACK, another=True)]),
        entry("PACKAGING", ["ORDER_PACKAGING"], [self_delivery(), delivered(), served(),
                                                opt("Complete Packaging", "PACKAGING_COMPLETED")], [taker(), rider()]),
        entry("PACKAGING", MANAGERS, [self_delivery(C_HOME), delivered(C_DEL), served(), modify()], [taker(), rider(C_RIDER)]),
        entry("PACKAGING_COMPLETED", MANAGERS + ["ORDER_PACKAGING"], [self_delivery(C_HOME), delivered(C_DEL), served()],
              [taker(), rider(["CUSTOMER_ASSIGNED_TO_DELIVERY_PERSON"])]),
        entry("ASSIGNED_TO_ORDER_TAKER", MANAGERS + ["ORDER_TAKER"], [delivered(C_DEL), served()]),
        entry("SERVED", MANAGERS + ["ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING"],
              [opt("Completed", "DELIVERED", delivery="IN_STORE", rc=C_DEL)], []),
        entry("REJECTED_BY_PACKAGING", MANAGERS, [opt("Self Packaging", "PACKAGING", rc=K_PACK), delivered(C_DEL), served()],
              [pack(K_APACK, another=True), rider(C_RIDER)]),
        entry("ASSIGNED_TO_DELIVERY_PERSON", MANAGERS, [self_delivery(C_HOME), delivered(C_DEL)], [rider(C_RIDER, another=True)]),
        entry("ASSIGNED_TO_DELIVERY_PERSON", ["DELIVERY_PERSON"], [opt("Accept and Start Delivery", "HOME_DELIVERY", delivery="HOME_DELIVERY"),
                                                                  opt("Reject Order", "REJECTED_BY_DELIVERY_PERSON")], []),
        entry("REJECTED_BY_DELIVERY_PERSON", MANAGERS + ["ORDER_PACKAGING"], [self_delivery(C_HOME), delivered(C_DEL)],
              [rider(C_RIDER, another=True)]),
        entry("HOME_DELIVERY", MANAGERS + ["DELIVERY_PERSON"], [opt("Delivered", "DELIVERED", delivery="HOME_DELIVERY", rc=C_DEL)], []),
        {"status": "DELIVERED", "allocation": list(MANAGERS), "staticListener": "refundOrder"},
    ]
    assert len(e) == 24
    return e

# ---------------------------------------------------------------------------- order status tabs

TOP_TABS = [
    (0, "TAKE_AWAY", "Take Away", "textTakeAway", MANAGERS + ["ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING"]),
    (1, "IN_STORE", "In Store", "textInStore", MANAGERS + ["ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING"]),
    (3, "HOME_DELIVERY", "Home Delivery", "textHomeDelivery",
     MANAGERS + ["ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"]),
]
ALL3 = ("TAKE_AWAY", "IN_STORE", "HOME_DELIVERY")
RECEIVED = ("Received", "textReceived")
# showOrder, id, title, transId, roleWise, allocation, under, online only
SECOND_TABS = [
    (-1, "PENDING", "Pending", "textPending", None, MANAGERS, ALL3, True),
    (0, "ACCEPTED", "Accepted", "textAccepted", None, MANAGERS, ALL3, False),
    (1, "ASSIGNED_TO_PREPARING", "Assigned to Preparation", "textAssignedToPreparation", RECEIVED, MANAGERS + ["ORDER_PREPARATION"], ALL3, False),
    (2, "PREPARING", "Preparing", "textPreparing", None, MANAGERS + ["ORDER_PREPARATION"], ALL3, False),
    (3, "PREPARING_COMPLETED", "Preparing Completed", "textPreparingCompleted", None, MANAGERS + ["ORDER_PREPARATION"], ALL3, False),
    (4, "ASSIGNED_TO_PACKAGING", "Assigned to Packaging", "textAssignedToPackaging", RECEIVED, MANAGERS + ["ORDER_PACKAGING"], ALL3, False),
    (5, "PACKAGING", "Packaging", "textPackaging", None, MANAGERS + ["ORDER_PACKAGING"], ALL3, False),
    (6, "PACKAGING_COMPLETED", "Packaging Completed", "textPackagingCompleted", None, MANAGERS + ["ORDER_PACKAGING"], ALL3, False),
    (7, "ASSIGNED_TO_ORDER_TAKER", "Assigned to Taker", "textAssignedToTaker", RECEIVED, MANAGERS + ["ORDER_TAKER"], ALL3, False),
    (8, "ASSIGNED_TO_DELIVERY_PERSON", "Assigned to Rider", "textAssignedToRider", RECEIVED, MANAGERS + ["DELIVERY_PERSON"], ("HOME_DELIVERY",), False),
    (9, "SERVED", "Served", "textServed", None, MANAGERS + ["ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING"], ("IN_STORE",), False),
    (9, "HOME_DELIVERY", "In Delivery", "textInDelivery", None, MANAGERS + ["DELIVERY_PERSON"], ("HOME_DELIVERY",), False),
    (10, "DELIVERED", "Delivered", "textDelivered", None, MANAGERS, ("TAKE_AWAY",), False),
    (10, "DELIVERED", "Completed", "textCompleted", None, MANAGERS, ("IN_STORE",), False),
    (10, "DELIVERED", "Delivered", "textDelivered", None, MANAGERS + ["DELIVERY_PERSON"], ("HOME_DELIVERY",), False),
    (11, "REJECTED_BY_PREPARING", "Rejected-Kitchen", "textRejectedByPreparing", None, MANAGERS, ALL3, False),
    (12, "REJECTED_BY_PACKAGING", "Rejected-Packaging", "textRejectedByPackaging", None, MANAGERS, ALL3, False),
    (13, "REJECTED_BY_DELIVERY_PERSON", "Rejected-Rider", "textRejectedByRider", None, MANAGERS, ("HOME_DELIVERY",), False),
    (14, "REJECTED_BY_ADMIN", "Rejected-Admin", "textRejectedByAdmin", None, MANAGERS, ALL3, False),
    (15, "REFUNDED", "Refunded", "textRefunded", None, MANAGERS, ALL3, False),
    (16, "ORDER_HISTORY_FOR_TAKER", "Track Order", "textTrackOrder", ("Track Order", "textTrackOrder"), ["ORDER_TAKER"], ALL3, False),
]


def order_status_tabs():
    def channel(online):
        tops = []
        for order, tid, title, trans, alloc in TOP_TABS:
            seconds = []
            for s_order, sid, stitle, strans, rolewise, salloc, under, online_only in SECOND_TABS:
                if tid not in under or (online_only and not online):
                    continue
                tab = {"showOrder": s_order, "id": sid, "title": stitle, "transId": strans}
                if rolewise:
                    tab["roleWiseTitle"], tab["roleWiseTransId"] = rolewise
                tab["allocation"] = list(salloc)
                tab["isSelected"] = True
                seconds.append(tab)
            tops.append({"showOrder": order, "id": tid, "title": title, "transId": trans, "allocation": list(alloc),
                         "secondLevelTabs": seconds})
        return tops
    return {"OFFLINE": channel(False), "ONLINE": channel(True)}

# ---------------------------------------------------------------------------- FAQs

FAQS = [
    ("How do I track my order?", ["You can track your order through the 'My Orders' section in your account.",
                                  "A tracking ID will be shared with you via email and SMS after your order is shipped."]),
    ("What payment methods are supported?", ["We accept credit/debit cards, digital wallets, net banking, and cash on delivery.",
                                             "EMI options are also available for eligible orders."]),
    ("What is the return policy?", ["You can return products within 7-30 days of delivery, depending on the category.",
                                    "Ensure the product is unused and in its original packaging."]),
    ("How do I cancel an order?", ["Visit 'My Orders' in your account and select the order you wish to cancel.",
                                   "If the order has already been shipped, cancellation might not be possible."]),
    ("Do you offer free shipping?", ["Free shipping is available for orders above a specific amount, depending on your location.",
                                     "For orders below the threshold, standard shipping charges apply."]),
    ("What should I do if I receive a damaged product?", ["If you receive a damaged product, contact our customer support within 48 hours of delivery.",
                                                          "Share photos of the damaged product to initiate a replacement or refund."]),
    ("Are my payment details secure?", ["Yes, we use secure encryption to protect your payment information.",
                                        "We adhere to global data security standards to ensure your safety."]),
    ("Can I change my delivery address after placing an order?", ["You can request a change in delivery address before the order is shipped.",
                                                                  "Contact customer support for help with address changes."]),
    ("Do you offer international shipping?", ["Yes, we offer international shipping to select countries.",
                                              "Shipping charges and delivery times vary based on the destination."]),
    ("How can I redeem a discount or promo code?", ["Enter the promo code during checkout in the 'Apply Coupon' section.",
                                                    "Ensure the code is valid and meets the terms and conditions for redemption."]),
]

# ---------------------------------------------------------------------------- product form fields

# field id, label, isAvailable, isRequired, isModifiable (None: absent)
FORM_FIELDS = [
    ("PRODUCTS_FILED_IMAGE", "Product Image", None, True, True),
    ("PRODUCTS_FILED_NAME", "Product Name", True, True, False),
    ("PRODUCTS_FILED_DESCRIPTION", "Product Description", True, True, True),
    ("PRODUCTS_TYPE_GENERAL", "Product Type General", True, None, True),
    ("PRODUCTS_TYPE_COMPOSITE", "Product Type Composite", True, None, True),
    ("PRODUCTS_FILED_CONTAIN_VARIATION", "Product Contain Variation", True, None, True),
    ("PRODUCTS_FILED_CODE", "Product Code", True, False, True),
    ("PRODUCTS_FILED_BARCODE", "Product Barcode", False, True, True),
    ("PRODUCTS_FILED_BATCH_NUMBER", "Product Batch Number", False, False, True),
    ("PRODUCTS_FILED_SHELF_NUMBER", "Product Shelf Number", False, False, True),
    ("PRODUCTS_FILED_EXPIRY_DATE", "Product Expiry Date", False, False, True),
    ("PRODUCT_VARIATION_FILED_PRICE", "Product Variation Price", True, True, True),
    ("PRODUCT_VARIATION_FILED_DESCRIPTION", "Product Variation Description", True, False, True),
    ("PRODUCT_VARIATION_FILED_PRODUCT_CODE", "Product Variation Product Code", True, False, True),
    ("PRODUCT_VARIATION_FILED_PRODUCT_BARCODE", "Product Variation Product Barcode", False, False, True),
    ("PRODUCT_VARIATION_FILED_PRODUCT_BATCH_NUMBER", "Product Variation Product Batch Number", False, False, True),
    ("PRODUCT_VARIATION_FILED_PRODUCT_SHELF_NUMBER", "Product Variation Product Shelf Number", False, False, True),
    ("PRODUCT_VARIATION_FILED_PRODUCT_EXPIRY_DATE", "Product Variation Product Expiry Date", False, False, True),
    ("PRODUCTS_FILED_SELL_ONLINE", "Product Sell Online", True, None, True),
    ("PRODUCTS_FILED_TAX_APPLIED", "Product Tax Applied", True, None, True),
]


def form_fields():
    fields = {}
    for n, (fid, label, avail, req, mod) in enumerate(FORM_FIELDS):
        f = {"label": label}
        if mod is not None:
            f["isModifiable"] = mod
        if avail is not None:
            f["isAvailable"] = avail
        if req is not None:
            f["isRequired"] = req
        f["showOrder"] = n
        fields[fid] = f
    return {"productFormFields": fields}

# ---------------------------------------------------------------------------- business access template

ROLES = {
    "A": ["SUPER_ADMIN", "ADMIN"],
    "B": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER"],
    "C": ["SUPER_ADMIN", "ADMIN", "CASHIER"],
    "D": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER"],
    "E": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "ORDER_TAKER"],
    "F": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "INVENTORY_MANAGER"],
    "G": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_TAKER"],
    "H": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER", "INVENTORY_MANAGER"],
    "I": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER", "INVENTORY_MANAGER", "ORDER_TAKER"],
    "J": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_TAKER", "ORDER_PREPARATION"],
    "K": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"],
    "L": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"],
    "M": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "ASSISTANT_STORE_MANAGER", "SALES_MANAGER", "CASHIER", "INVENTORY_MANAGER"],
    "N": ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "ASSISTANT_STORE_MANAGER", "SALES_MANAGER", "CASHIER", "ORDER_TAKER",
          "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"],
    "P": ["ALL_ROLES"],
}
ROLES["O"] = ROLES["N"] + ["INVENTORY_MANAGER"]
ROLES["Q"] = ["SUPER_ADMIN", "ADMIN", "STORE_MANAGER", "HR_MANAGER"]
# The platform operator's catalogue tools, opened inside a business by the system administrator only.
ROLES["R"] = ["SYSTEM_ADMIN"]

# key, id, title, icon, isActionable, showIn, showOrder, web, mobile, isDynamic, allocation
PARENTS = [
    ("dashboardData", "ID_BD_PARENT_DASHBOARD", "Dashboard", "ic_sidebar_dashboard.svg", True, "top", -1, True, False, True, "B"),
    ("salesAndService", "ID_BD_PARENT_SALES_AND_SERVICE", "Sales & service", "ic_sidebar_sales_service.svg", False, "top", 1, True, True, True, "G"),
    ("ordersAndFulfilment", "ID_BD_PARENT_ORDERS_AND_FULFILMENT", "Orders & fulfilment", "ic_sidebar_orders.svg", False, "top", 2, True, True, True, "O"),
    ("catalogAndStock", "ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT", "Catalog & stock", "ic_sidebar_catalog.svg", False, "top", 3, True, True, True, "J"),
    ("financialManagement", "ID_BD_PARENT_FINANCIAL_MANAGEMENT", "Money", "ic_sidebar_money.svg", False, "top", 4, True, True, True, "D"),
    ("marketingAndPromotions", "ID_BD_PARENT_MARKETING_AND_PROMOTION", "Marketing", "ic_sidebar_marketing.svg", False, "top", 5, True, True, True, "D"),
    ("employeeAndRoleManagement", "ID_BD_PARENT_EMPLOYEE_AND_ROLE_MANAGEMENT", "People & access", "ic_sidebar_people_access.svg", False, "top", 6, True, True, True, "D"),
    ("humanResources", "ID_BD_PARENT_HUMAN_RESOURCES", "Human resources", "ic_sidebar_hr.svg", False, "top", 6, True, True, True, "Q"),
    ("customers", "ID_BD_PARENT_CUSTOMER_MANAGEMENT", "Customers", "ic_sidebar_customers.svg", False, "top", 7, True, True, True, "G"),
    ("suppliers", "ID_BD_PARENT_SUPPLIERS", "Suppliers", "ic_sidebar_suppliers.svg", False, "top", 8, True, True, True, "D"),
    ("insights", "ID_BD_PARENT_INSIGHTS", "Insights", "ic_sidebar_insights.svg", False, "top", 9, True, True, True, "D"),
    ("communications", "ID_BD_PARENT_COMMUNICATIONS", "Communications", "ic_sidebar_communications.svg", False, "top", 10, True, True, True, "D"),
    ("appSettings", "ID_BD_PARENT_SETTINGS", "Settings", "ic_sidebar_settings.svg", True, "bottom", 10, True, True, False, "P"),
    ("logoutOption", "ID_BD_PARENT_LOGOUT", "Logout", "ic_sidebar_logout.svg", True, "bottom", 11, True, True, False, "P"),
    ("_orphanFeatures", "_orphan_parent", "Other modules", None, False, "top", 999, False, False, True, "A"),
]

# parent key, id, title, showOrder, allocation, web, mobile, isDynamic, featureName, featureDescription
ITEMS = [
    ("salesAndService", "ID_BD_POS", "Point Of Sales", 0, "G", True, True, True, "Point of Sale", "Offline sales, checkout, hold/resume orders, discounts and payments."),
    ("salesAndService", "ID_BD_MANAGE_TABLES", "Manage Tables", 1, "B", True, True, True, None, None),
    ("salesAndService", "ID_BD_CUSTOMER_LOYALTY_POINTS", "Customer's Loyalty Points", 2, "D", True, False, True, None, None),
    ("salesAndService", "ID_BD_RESERVATIONS", "Reservations", 3, "G", True, True, True, "Reservations", "Manage table or slot reservations."),
    ("ordersAndFulfilment", "ID_BD_ORDERS", "Orders", 0, "L", True, True, True, "Order Workflow", "Manage order status, assign to preparing/packaging/rider, reject, modify and refund."),
    ("ordersAndFulfilment", "ID_BD_MANAGE_ON_HOLD_ORDERS", "Manage On-Hold Orders", 1, "G", True, True, True, "Manage On Hold Orders", "View held orders and resume them in POS."),
    ("ordersAndFulfilment", "ID_BDSM_ORDERS_HISTORY", "Sales History", 2, "D", True, True, True, None, None),
    ("ordersAndFulfilment", "ID_BD_REFUND", "Refund", 3, "M", True, True, True, "Refund", "Process refunds for delivered or in-progress orders. Supports full, partial, replacement and add-item refund types."),
    ("catalogAndStock", "ID_BD_MANAGE_PRODUCTS", "Manage Products", 0, "D", True, True, True, "Products", "Create, edit and manage product catalog."),
    ("catalogAndStock", "ID_BD_MANAGE_RAW_ITEMS", "Raw Items", 1, "D", True, True, True, "Raw Items", "Create, edit and manage raw material items."),
    ("catalogAndStock", "ID_BD_INVENTORY", "Inventory", 2, "D", True, True, True, "Inventory", "Manage stock levels and view inventory history."),
    ("catalogAndStock", "ID_BD_MANAGE_WASTE", "Manage Waste", 3, "J", True, True, True, "Waste", "Record and manage product waste entries with reason and quantity."),
    ("catalogAndStock", "ID_BD_QUOTATIONS", "Supplier Access Options", 4, "R", True, False, True, "Supplier Access Options", "Manage access with streamlined options: bulk product upload, the platform's businesses, products and users, and the product form settings."),
    ("financialManagement", "ID_BD_CREDIT_BOOK", "Credit Book", 0, "D", True, True, True, "Credit Book", "Manage receivables and payables, record payments and view credit history."),
    ("financialManagement", "ID_BD_MANAGE_EXPENSE", "Manage Expense", 1, "D", True, True, True, "Expense", "Record and manage business expenses by category and date."),
    ("financialManagement", "ID_BD_MANAGE_DOCUMENTS", "Document Manager", 2, "B", True, False, True, "Documents", "Centralized document storage by module and year, with backend S3 upload."),
    ("marketingAndPromotions", "ID_BD_PROMO_CODE", "Promo Codes", 0, "D", True, True, True, "Promo Code", "Create and manage discount promo codes."),
    ("marketingAndPromotions", "ID_BD_LOYALTY_SETTINGS", "Loyalty Program", 1, "B", True, False, False, None, None),
    ("marketingAndPromotions", "ID_BD_CUSTOMER_REACH", "Customer Reach", 2, "B", True, True, True, "Customer Reach", "Send offers to customer groups via WhatsApp, SMS, or Email."),
    ("marketingAndPromotions", "ID_BD_WHATSAPP_MARKETING", "WhatsApp Marketing", 3, "B", True, True, True, "WhatsApp Marketing", "WhatsApp Business API inbox, broadcasts, templates, contacts, and automation."),
    ("employeeAndRoleManagement", "ID_BD_MANAGE_ROLES", "Role Management", 0, "D", True, True, True, "Roles / Team", "Manage team members, roles and menu permissions per role."),
    ("employeeAndRoleManagement", "ID_BD_ROLE_PERMISSIONS", "Role's Permissions", 1, "D", True, True, True, None, None),
    ("humanResources", "ID_BD_HR_LEAVE_MANAGEMENT", "Leave Management", 0, "Q", True, True, True, None, None),
    ("humanResources", "ID_BD_HR_LEAVE_BALANCE_MANAGEMENT", "Leave Balance Management", 0, "Q", True, False, True, None, None),
    ("humanResources", "ID_BD_HR_PAYROLL_MANAGEMENT", "Payroll Management", 1, "Q", True, True, True, None, None),
    ("humanResources", "ID_BD_HR_EMPLOYEE_MANAGEMENT", "Employee Management", 2, "Q", True, True, True, None, None),
    ("humanResources", "ID_BD_HR_ATTENDANCE_MANAGEMENT", "Attendance Management", 4, "Q", True, True, True, None, None),
    ("humanResources", "ID_BD_HR_DASHBOARD", "HR Dashboard", 5, "Q", True, True, True, None, None),
    ("customers", "ID_BD_MANAGE_CUSTOMERS", "Manage Customers", 0, "G", True, True, True, "Customers", "Manage customer profiles and contacts."),
    ("suppliers", "ID_BD_MANAGE_VENDORS", "Manage Suppliers", 0, "D", True, True, True, "Suppliers", "Manage supplier profiles."),
    ("suppliers", "ID_BD_SUPPLIER_DEMANDS", "Supplier Demands", 1, "D", True, False, True, "Supplier Demands", "Create AI-assisted purchase demands for suppliers based on stock and history."),
    ("insights", "ID_BD_REPORT", "Reports", 0, "D", True, True, True, "Reports", "View and export sales, expense, waste and order reports."),
    ("communications", "ID_BD_ORDER_NOTIFICATION_MANAGEMENT", "Order Notifications", 0, "D", True, True, True, None, None),
]

# item id -> [(optionId, role letter)]
TASKS = {
    "ID_BD_POS": [(o, "G") for o in ("POS_CREATE_ORDER", "POS_HOLD", "POS_RESUME_HOLD", "POS_DISCOUNT_PERCENTAGE", "POS_DISCOUNT_FIXED",
                                     "POS_PROMO_APPLY", "POS_PARTIAL_PAYMENT", "POS_SPLIT_BILL", "POS_EDIT_CART", "POS_MODIFY_ORDER")],
    "ID_BD_RESERVATIONS": [(o, "D") for o in ("RESERVATIONS_VIEW", "RESERVATIONS_CREATE", "RESERVATIONS_UPDATE", "RESERVATIONS_CANCEL")],
    "ID_BD_ORDERS": [("ORDERS_VIEW", "O"), ("ORDERS_CHANGE_STATUS", "N"), ("ORDERS_ASSIGN_PREPARING", "L"), ("ORDERS_ASSIGN_PACKAGING", "L"),
                     ("ORDERS_ASSIGN_TAKER", "L"), ("ORDERS_ASSIGN_RIDER", "L"), ("ORDERS_REJECT", "K"), ("ORDERS_MODIFY", "L"),
                     ("ORDERS_CHANGE_PAYMENT_METHOD", "L"), ("ORDERS_PRINT_RECEIPT", "L"), ("ORDERS_REFUND", "L")],
    "ID_BD_MANAGE_ON_HOLD_ORDERS": [("ON_HOLD_VIEW", "G"), ("ON_HOLD_RESUME", "G")],
    "ID_BD_REFUND": [("REFUND_VIEW", "M"), ("REFUND_PERFORM", "M")],
    "ID_BD_MANAGE_PRODUCTS": [("PRODUCTS_VIEW", "F"), ("PRODUCTS_CREATE", "B"), ("PRODUCTS_UPDATE", "B"), ("PRODUCTS_DELETE", "A"),
                              ("PRODUCTS_CREATE_UPDATE_RESERVATION", "B")],
    "ID_BD_MANAGE_RAW_ITEMS": [("RAW_ITEMS_VIEW", "F"), ("RAW_ITEMS_CREATE", "B"), ("RAW_ITEMS_UPDATE", "B"), ("RAW_ITEMS_DELETE", "A")],
    "ID_BD_INVENTORY": [(o, "H") for o in ("INVENTORY_VIEW", "INVENTORY_ADD_UPDATE", "INVENTORY_VIEW_HISTORY")],
    "ID_BD_QUOTATIONS": [],
    "ID_BD_MANAGE_WASTE": [("WASTE_VIEW", "I"), ("WASTE_CREATE", "I"), ("WASTE_UPDATE", "I"), ("WASTE_DELETE", "G")],
    "ID_BD_CREDIT_BOOK": [("CREDIT_BOOK_VIEW_RECEIVED", "G"), ("CREDIT_BOOK_VIEW_PAID", "G"), ("CREDIT_BOOK_VIEW_CLIENT_ORDERS", "G"),
                          ("CREDIT_BOOK_RECORD_PAYMENT", "G"), ("CREDIT_BOOK_SEND_REMINDER", "E"), ("CREDIT_BOOK_VIEW_HISTORY", "G")],
    "ID_BD_MANAGE_EXPENSE": [("EXPENSE_VIEW", "D"), ("EXPENSE_CREATE", "D"), ("EXPENSE_UPDATE", "D"), ("EXPENSE_DELETE", "C"),
                             ("EXPENSE_MARK_AS_PAID", "D")],
    "ID_BD_MANAGE_DOCUMENTS": [("DOCUMENTS_VIEW", "B"), ("DOCUMENTS_UPLOAD", "B"), ("DOCUMENTS_DELETE", "A"), ("DOCUMENTS_SHARE", "B")],
    "ID_BD_PROMO_CODE": [("PROMO_VIEW", "B"), ("PROMO_CREATE", "B"), ("PROMO_UPDATE", "B"), ("PROMO_DELETE", "A"),
                         ("PROMO_APPLY_TO_SPECIFIC_PRODUCTS", "B")],
    "ID_BD_CUSTOMER_REACH": [("CUSTOMER_REACH_VIEW", "B"), ("CUSTOMER_REACH_MANAGE", "B")],
    "ID_BD_WHATSAPP_MARKETING": [("WHATSAPP_MARKETING_VIEW", "B"), ("WHATSAPP_MARKETING_MANAGE", "B")],
    "ID_BD_MANAGE_ROLES": [("ROLES_VIEW", "D"), ("ROLES_CREATE", "C"), ("ROLES_UPDATE", "C"), ("ROLES_DELETE", "C")],
    "ID_BD_MANAGE_CUSTOMERS": [("CUSTOMERS_VIEW", "G"), ("CUSTOMERS_CREATE", "D"), ("CUSTOMERS_UPDATE", "D"), ("CUSTOMERS_DELETE", "A"),
                               ("CUSTOMERS_IMPORT_BULK", "B")],
    "ID_BD_MANAGE_VENDORS": [("VENDORS_VIEW", "D"), ("VENDORS_CREATE", "D"), ("VENDORS_UPDATE", "D"), ("VENDORS_DELETE", "C"),
                             ("VENDORS_VIEW_PURCHASE_HISTORY", "D")],
    "ID_BD_SUPPLIER_DEMANDS": [("SUPPLIER_DEMAND_VIEW", "D"), ("SUPPLIER_DEMAND_CREATE", "D"), ("SUPPLIER_DEMAND_UPDATE", "D"),
                               ("SUPPLIER_DEMAND_DELETE", "C")],
    "ID_BD_REPORT": [("REPORTS_VIEW_SALES", "B"), ("REPORTS_VIEW_EXPENSE", "B"), ("REPORTS_VIEW_WASTE", "F"), ("REPORTS_VIEW_ORDERS", "B"),
                     ("REPORTS_EXPORT", "B")],
}

# optionId -> (optionName, description, action phrase of the refusal)
TASK_TEXTS = {
    "POS_CREATE_ORDER": ("Create order (checkout)", "Place and complete a new offline order at checkout.", "create order"),
    "POS_HOLD": ("Hold order", "Put the current order on hold to resume it later.", "hold order"),
    "POS_RESUME_HOLD": ("Resume held order", "Resume a held order in the point of sale.", "resume hold order"),
    "POS_DISCOUNT_PERCENTAGE": ("Percentage discount", "Apply a percentage discount to the order.", "apply percentage discount"),
    "POS_DISCOUNT_FIXED": ("Fixed discount", "Apply a fixed amount discount to the order.", "apply fixed discount"),
    "POS_PROMO_APPLY": ("Apply promo code", "Apply a promo code to the order at checkout.", "apply promo code"),
    "POS_PARTIAL_PAYMENT": ("Partial payment", "Take a partial or advance payment for the order.", "take partial payment"),
    "POS_SPLIT_BILL": ("Split bill (dine-in)", "Split a dine-in check equally, by item, by seat, or by custom amount.", "split bills"),
    "POS_EDIT_CART": ("Edit cart", "Change quantities and remove items in the cart.", "edit cart"),
    "POS_MODIFY_ORDER": ("Modify existing order (e.g. from workflow)", "Modify an existing order that came from order workflow.", "modify order"),
    "RESERVATIONS_VIEW": ("View reservations", "View the list and details of reservations.", "view reservations"),
    "RESERVATIONS_CREATE": ("Create reservation", "Create a new reservation for a customer.", "create reservation"),
    "RESERVATIONS_UPDATE": ("Update reservation", "Change the details or status of a reservation.", "update reservation"),
    "RESERVATIONS_CANCEL": ("Cancel reservation", "Cancel an existing reservation.", "cancel reservation"),
    "ORDERS_VIEW": ("View order workflow / listing", "View orders list and workflow tabs (online/offline, by status).", "view orders"),
    "ORDERS_CHANGE_STATUS": ("Change order status", "Move order to next status (e.g. Accept, Preparing, Delivered).", "change order status"),
    "ORDERS_ASSIGN_PREPARING": ("Assign preparing person", "Assign the order to a kitchen staff member.", "assign preparing person"),
    "ORDERS_ASSIGN_PACKAGING": ("Assign packaging person", "Assign the order to a packaging staff member.", "assign packaging person"),
    "ORDERS_ASSIGN_TAKER": ("Assign order taker", "Assign the order to an order taker.", "assign order taker"),
    "ORDERS_ASSIGN_RIDER": ("Assign rider", "Assign the order to a delivery rider.", "assign rider"),
    "ORDERS_REJECT": ("Reject order", "Reject the order (admin, preparing, packaging or delivery rejection).", "reject order"),
    "ORDERS_MODIFY": ("Modify order", "Open an order in the point of sale to change it.", "modify order"),
    "ORDERS_CHANGE_PAYMENT_METHOD": ("Change payment method", "Change the payment method of an order.", "change payment method"),
    "ORDERS_PRINT_RECEIPT": ("Print receipt", "Print customer, kitchen and packaging receipts of an order.", "print receipt"),
    "ORDERS_REFUND": ("Refund order", "Refund a delivered order.", "refund order"),
    "ON_HOLD_VIEW": ("View hold orders", "View the list of held orders.", "view hold orders"),
    "ON_HOLD_RESUME": ("Resume order (navigate to POS)", "Resume a hold order and open it in POS.", "resume hold order"),
    "REFUND_VIEW": ("View refunds", "View the refund desk and refund history.", "view refunds"),
    "REFUND_PERFORM": ("Perform refund", "Process any refund type (full / partial / replacement / add-items) with inventory or waste disposition.", "perform refund"),
    "PRODUCTS_VIEW": ("View products", "View the product catalog.", "view products"),
    "PRODUCTS_CREATE": ("Create product", "Add a new product to the catalog.", "create product"),
    "PRODUCTS_UPDATE": ("Update product", "Edit an existing product of the catalog.", "update product"),
    "PRODUCTS_DELETE": ("Delete product", "Remove a product from the catalog.", "delete product"),
    "PRODUCTS_CREATE_UPDATE_RESERVATION": ("Create/update reservation (from product)", "Enable reservation on a product and set reservation rules when creating or updating product.", "create or update reservation from product"),
    "RAW_ITEMS_VIEW": ("View raw items", "View the raw material items.", "view raw items"),
    "RAW_ITEMS_CREATE": ("Create raw item", "Add a new raw material item.", "create raw item"),
    "RAW_ITEMS_UPDATE": ("Update raw item", "Edit an existing raw material item.", "update raw item"),
    "RAW_ITEMS_DELETE": ("Delete raw item", "Remove a raw material item.", "delete raw item"),
    "INVENTORY_VIEW": ("View inventory", "View stock levels of products and raw items.", "view inventory"),
    "INVENTORY_ADD_UPDATE": ("Add / update stock", "Add stock or correct stock levels.", "add or update stock"),
    "INVENTORY_VIEW_HISTORY": ("View inventory history", "View the history of stock changes.", "view inventory history"),
    "WASTE_VIEW": ("View waste", "View recorded waste entries.", "view waste"),
    "WASTE_CREATE": ("Record waste", "Record a new waste entry with reason and quantity.", "record waste"),
    "WASTE_UPDATE": ("Update waste", "Edit a recorded waste entry.", "update waste"),
    "WASTE_DELETE": ("Delete waste", "Remove a recorded waste entry.", "delete waste"),
    "CREDIT_BOOK_VIEW_RECEIVED": ("View to be received", "View amounts to be received from customers.", "view to be received"),
    "CREDIT_BOOK_VIEW_PAID": ("View to be paid", "View amounts to be paid to others.", "view to be paid"),
    "CREDIT_BOOK_VIEW_CLIENT_ORDERS": ("View client orders", "View the credit orders of a client.", "view client orders"),
    "CREDIT_BOOK_RECORD_PAYMENT": ("Record payment", "Record a payment against a credit account.", "record payment"),
    "CREDIT_BOOK_SEND_REMINDER": ("Send reminder", "Send a payment reminder to a client.", "send reminder"),
    "CREDIT_BOOK_VIEW_HISTORY": ("View credit history", "View the history of a credit account.", "view credit history"),
    "EXPENSE_VIEW": ("View expenses", "View recorded business expenses.", "view expenses"),
    "EXPENSE_CREATE": ("Create expense", "Record a new business expense.", "create expense"),
    "EXPENSE_UPDATE": ("Update expense", "Edit a recorded business expense.", "update expense"),
    "EXPENSE_DELETE": ("Delete expense", "Remove a recorded business expense.", "delete expense"),
    "EXPENSE_MARK_AS_PAID": ("Mark expense as paid", "Change expense status from pending to paid.", "mark expense as paid"),
    "DOCUMENTS_VIEW": ("View documents", "View stored business documents.", "view documents"),
    "DOCUMENTS_UPLOAD": ("Upload documents", "Upload documents to storage.", "upload documents"),
    "DOCUMENTS_DELETE": ("Delete documents", "Soft-delete documents from storage.", "delete documents"),
    "DOCUMENTS_SHARE": ("Share documents", "Create time-limited share links.", "share documents"),
    "PROMO_VIEW": ("View promo codes", "View the promo codes of the business.", "view promo codes"),
    "PROMO_CREATE": ("Create promo code", "Create a new promo code.", "create promo code"),
    "PROMO_UPDATE": ("Update promo code", "Edit an existing promo code.", "update promo code"),
    "PROMO_DELETE": ("Delete promo code", "Remove a promo code.", "delete promo code"),
    "PROMO_APPLY_TO_SPECIFIC_PRODUCTS": ("Apply to specific products", "Limit a promo code to chosen products.", "apply promo code to specific products"),
    "CUSTOMER_REACH_VIEW": ("View Customer Reach", "View customer groups and sent offers.", "view Customer Reach"),
    "CUSTOMER_REACH_MANAGE": ("Manage Customer Reach", "Create groups and send offers to customers.", "manage Customer Reach"),
    "WHATSAPP_MARKETING_VIEW": ("View WhatsApp Marketing", "View the WhatsApp inbox, campaigns and contacts.", "view WhatsApp Marketing"),
    "WHATSAPP_MARKETING_MANAGE": ("Manage WhatsApp Marketing", "Connect WhatsApp, send campaigns, reply in inbox, and manage automation.", "manage WhatsApp Marketing"),
    "ROLES_VIEW": ("View roles / team", "View team members and their roles.", "view roles or team"),
    "ROLES_CREATE": ("Create role / member", "Add a new team member or role.", "create role or member"),
    "ROLES_UPDATE": ("Update role / member", "Edit a team member or role.", "update role or member"),
    "ROLES_DELETE": ("Delete role / member", "Remove a team member or role.", "delete role or member"),
    "CUSTOMERS_VIEW": ("View customers", "View customer profiles and contacts.", "view customers"),
    "CUSTOMERS_CREATE": ("Create customer", "Add a new customer profile.", "create customer"),
    "CUSTOMERS_UPDATE": ("Update customer", "Edit a customer profile.", "update customer"),
    "CUSTOMERS_DELETE": ("Delete customer", "Remove a customer profile.", "delete customer"),
    "CUSTOMERS_IMPORT_BULK": ("Import bulk customers", "Upload and import customers in bulk via file.", "import bulk customers"),
    "VENDORS_VIEW": ("View suppliers", "View supplier profiles.", "view suppliers"),
    "VENDORS_CREATE": ("Create supplier", "Add a new supplier profile.", "create supplier"),
    "VENDORS_UPDATE": ("Update supplier", "Edit a supplier profile.", "update supplier"),
    "VENDORS_DELETE": ("Delete supplier", "Remove a supplier profile.", "delete supplier"),
    "VENDORS_VIEW_PURCHASE_HISTORY": ("View purchase history", "View supplier purchase/inventory history.", "view supplier purchase history"),
    "SUPPLIER_DEMAND_VIEW": ("View supplier demands", "View supplier demands and their states.", "view supplier demands"),
    "SUPPLIER_DEMAND_CREATE": ("Create supplier demand", "Create a new purchase demand for a supplier.", "create supplier demands"),
    "SUPPLIER_DEMAND_UPDATE": ("Update supplier demand", "Edit a supplier demand or change its state.", "update supplier demands"),
    "SUPPLIER_DEMAND_DELETE": ("Delete supplier demand", "Delete draft supplier demands.", "delete supplier demands"),
    "REPORTS_VIEW_SALES": ("View sales report", "View the sales report.", "view sales report"),
    "REPORTS_VIEW_EXPENSE": ("View expense report", "View the expense report.", "view expense report"),
    "REPORTS_VIEW_WASTE": ("View waste report", "View the waste report.", "view waste report"),
    "REPORTS_VIEW_ORDERS": ("View orders report", "View the orders report.", "view orders report"),
    "REPORTS_EXPORT": ("Export report", "Export report (e.g. PDF or Excel).", "export report"),
}


def business_access():
    menus = {}
    for key, pid, title, icon, actionable, show_in, order, web, mobile, dynamic, alloc in PARENTS:
        menus[key] = {"id": pid, "title": title, "icon": SVGS + icon if icon else "", "isActionable": actionable, "items": [],
                      "allocation": list(ROLES[alloc]), "businessTypes": list(RESTAURANT), "showIn": show_in,
                      "showOrder": order, "isAvailable": {"web": web, "mobile": mobile}, "isDynamic": dynamic}
    count = 0
    for parent, iid, title, order, alloc, web, mobile, dynamic, fname, fdesc in ITEMS:
        item = {"id": iid, "title": title, "icon": "", "allocation": list(ROLES[alloc]), "businessTypes": list(RESTAURANT),
                "showOrder": order, "isAvailable": {"web": web, "mobile": mobile}, "isDynamic": dynamic}
        if fname is not None:
            item["featureName"] = fname
            item["featureDescription"] = fdesc
            item["permissions"] = []
            for option, letter in TASKS[iid]:
                name, desc, action = TASK_TEXTS[option]
                item["permissions"].append({"optionId": option, "optionName": name, "description": desc,
                                            "errorMessage": "You are not allowed to %s." % action,
                                            "permissionsByRoles": list(ROLES[letter])})
                count += 1
        menus[parent]["items"].append(item)
    assert count == 92 and len(TASK_TEXTS) == 92 and len(menus) == 15 and len(ITEMS) == 33
    return menus

# ---------------------------------------------------------------------------- system administrator template

ALL_SA = ["SYSTEM_ADMIN", "SA_CTO", "SA_CO_FOUNDER", "SA_SALES_EXECUTIVE", "SA_SUPPORT", "SA_FINANCE", "SA_OPERATIONS", "SA_ENGINEERING"]
CORE4 = ["SYSTEM_ADMIN", "SA_CTO", "SA_CO_FOUNDER", "SA_OPERATIONS"]
ENG3 = ["SYSTEM_ADMIN", "SA_CTO", "SA_ENGINEERING"]
SA = ["SYSTEM_ADMIN"]


def sa_perm(option, name, roles):
    return {"optionId": option, "optionName": name, "description": name,
            "errorMessage": "You do not have permission for this action.", "permissionsByRoles": list(roles)}


def sa_item(title, id_, icon, order, allocation, permissions, available=True, mobile=None):
    return {"title": title, "icon": IMAGES + icon, "id": id_, "allocation": list(allocation), "showOrder": order,
            "isAvailable": {"web": available, "mobile": available if mobile is None else mobile}, "isDynamic": False,
            "permissions": permissions}


def sa_section(id_, title, icon, items, actionable, allocation, show_in, order, web, mobile, dynamic=None):
    out = {"id": id_, "title": title, "icon": SVGS + icon, "items": items, "isActionable": actionable,
           "allocation": list(allocation), "showIn": show_in, "showOrder": order, "isAvailable": {"web": web, "mobile": mobile}}
    if dynamic is not None:
        out["isDynamic"] = dynamic
    return out


def system_admin_access():
    platform = [
        sa_item("All Businesses", "BUSINESS_APPROVALS", "ic_business_approval.png", 0, ALL_SA, [
            sa_perm("SA_BUSINESSES_VIEW", "View businesses", ALL_SA), sa_perm("SA_BUSINESSES_APPROVE", "Approve / reject business", CORE4),
            sa_perm("SA_BUSINESSES_CREATE", "Onboard new business", SA), sa_perm("SA_BUSINESSES_EDIT", "Edit business details", CORE4)]),
        sa_item("All Products", "PRODUCTS_APPROVALS", "ic_product_approval.png", 1, CORE4 + ["SA_ENGINEERING"], [
            sa_perm("SA_PRODUCTS_VIEW", "View product approvals", ALL_SA), sa_perm("SA_PRODUCTS_APPROVE", "Approve products", CORE4 + ["SA_ENGINEERING"])]),
        sa_item("All Orders", "ALL_ORDERS_LISTING", "ic_all_orders.png", 2, ALL_SA, [sa_perm("SA_ORDERS_VIEW", "View all orders", ALL_SA)]),
        sa_item("All Users", "ALL_USERS", "ic_all_users.png", 3, CORE4 + ["SA_SUPPORT"], [
            sa_perm("SA_USERS_VIEW", "View platform users", CORE4 + ["SA_SUPPORT"]), sa_perm("SA_USERS_MANAGE", "Manage user status", CORE4)]),
    ]
    cs_orders = ["SYSTEM_ADMIN", "SA_SUPPORT", "SA_OPERATIONS"]
    cs_leads = ["SYSTEM_ADMIN", "SA_CO_FOUNDER", "SA_SALES_EXECUTIVE", "SA_OPERATIONS"]
    success = [
        sa_item("New Online Order", "CS_ORDERS_BY_BUSINESS", "ic_online_orders.png", 0, cs_orders, [sa_perm("SA_CS_ORDERS_VIEW", "View support orders", cs_orders)]),
        sa_item("Leads", "LEADS", "ic_leads.png", 1, cs_leads, [sa_perm("SA_LEADS_VIEW", "View leads", cs_leads), sa_perm("SA_LEADS_MANAGE", "Update lead status", cs_leads)]),
    ]
    config = [
        sa_item("App Config", "MANAGE_APP_CONFIG", "ic_settings.png", 0, ENG3, [
            sa_perm("SA_APP_CONFIG_VIEW", "View app config", ENG3), sa_perm("SA_APP_CONFIG_EDIT", "Edit app config", SA)]),
        sa_item("Loyalty Settings", "MANAGE_LOYALTY_SETTINGS", "ic_promo_code.png", 1, ENG3 + ["SA_CO_FOUNDER"], [
            sa_perm("SA_LOYALTY_MANAGE", "Manage global loyalty", SA)]),
        sa_item("Enterprise Tools", "ENTERPRISE_TOOLS", "ic_settings.png", 2, ENG3, [
            sa_perm("SA_ENTERPRISE_TOOLS_VIEW", "View enterprise tools", ENG3), sa_perm("SA_ENTERPRISE_TOOLS_RUN", "Run enterprise admin actions", SA)]),
        sa_item("Product Form Config", "PRODUCT_FORM_CONFIG", "ic_all_users.png", 3, ENG3, [
            sa_perm("SA_PRODUCT_FORM_CONFIG", "Product form config", ENG3)], mobile=False),
        sa_item("Bulk Upload", "BUSINESS_LISTING_FOR_BULK_UPLOAD", "ic_upload_products.png", 4, ENG3, [
            sa_perm("SA_BULK_UPLOAD", "Bulk product upload", ENG3)], mobile=False),
    ]
    people = [
        sa_item("Platform Team", "SA_PLATFORM_TEAM", "ic_all_users.png", 0, SA, [
            sa_perm("SA_TEAM_VIEW", "View platform team", SA), sa_perm("SA_TEAM_CREATE", "Create team members", SA),
            sa_perm("SA_TEAM_ASSIGN_ROLE", "Assign team roles", SA)]),
        sa_item("Role Allocations", "SA_ROLE_ALLOCATIONS", "ic_settings.png", 1, SA, [
            sa_perm("SA_ALLOCATIONS_VIEW", "View menu allocations", SA), sa_perm("SA_ALLOCATIONS_EDIT", "Edit menu allocations", SA)]),
        sa_item("Permissions", "SA_ROLE_PERMISSIONS", "ic_settings.png", 2, SA, [
            sa_perm("SA_PERMISSIONS_VIEW", "View feature permissions", SA), sa_perm("SA_PERMISSIONS_EDIT", "Edit feature permissions", SA)]),
    ]
    success_alloc = [r for item in success for r in item["allocation"]]
    return {
        "dashboardData": sa_section("ID_SA_PARENT_DASHBOARD", "Dashboard", "ic_sidebar_dashboard.svg", [], True, ALL_SA, "top", -1, True, False, False),
        "platformManagement": sa_section("ID_SA_PARENT_PLATFORM", "Platform", "ic_sidebar_sales_service.svg", platform, False, ALL_SA, "top", 0, True, True),
        "customerSuccess": sa_section("ID_SA_PARENT_CS", "Customer success", "ic_sidebar_orders.svg", success, False, success_alloc, "top", 1, True, True),
        "configuration": sa_section("ID_SA_PARENT_CONFIG", "Configuration", "ic_sidebar_settings.svg", config, False, ENG3 + ["SA_CO_FOUNDER"], "top", 2, True, False),
        "peopleAndAccess": sa_section("ID_SA_PARENT_PEOPLE", "People & access", "ic_sidebar_people_access.svg", people, False, SA, "top", 3, True, False),
        "settingsData": sa_section("ID_SA_PARENT_SETTINGS", "Settings", "ic_sidebar_settings.svg", [], True, ALL_SA, "bottom", 98, True, True, False),
        "logoutData": sa_section("ID_SA_PARENT_LOGOUT", "Logout", "ic_sidebar_logout.svg", [], True, ALL_SA, "bottom", 99, True, True, False),
    }

# ---------------------------------------------------------------------------- the document


def build():
    restaurant, retail = build_category_tree()
    ids = [c["id"] for c in restaurant + retail] + [s["id"] for c in restaurant + retail for s in c["subCategories"]]
    assert len(ids) == 242 and len(set(ids)) == 242, "category ids must be distinct"
    assert sum(len(c["subCategories"]) for c in retail) == 181
    # Fields in the record's declaration order; "appTranslations" is the program's own text table
    # and is filled in at run time, the two access templates follow the fields.
    return {
        "customerDashboardSideMenus": SIDE_MENUS,
        "senderReceiverOrderNotifications": order_rules(),
        "orderNotificationMessagesByRecipient": order_wording(),
        "senderReceiverReservationNotifications": RESERVATION_RULES,
        "myOrderStatusMap": my_order_status_map(),
        "expenseCategories": EXPENSE_CATEGORIES,
        "orderRejectionReasons": REJECTION_REASONS,
        "orderRefundReasons": REFUND_REASONS,
        "productWasteReasons": WASTE_REASONS,
        "appImagesData": APP_IMAGES,
        "oneTimePasswordConfig": {r: False for r in OTP_ROLES},
        "onBoardingData": ONBOARDING,
        "leaveTypes": LEAVE_TYPES,
        "leaveStatuses": LEAVE_STATUSES,
        "payrollStatuses": PAYROLL_STATUSES,
        "productCategories": product_categories(restaurant, retail),
        "appCategories": app_categories(restaurant, retail),
        "appUnits": app_units(),
        "orderStatusOptions": order_status_options(),
        "orderStatusTabs": order_status_tabs(),
        "faqs": [{"question": q, "answers": a} for q, a in FAQS],
        "formFieldsConfig": form_fields(),
        "businessDashboardAccess": business_access(),
        "systemAdminDashboardAccess": system_admin_access(),
    }


def main():
    text = json.dumps(build(), ensure_ascii=False, indent=2) + "\n"
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("default_config.json is out of date; run tools/config/gen_default_config.py")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
