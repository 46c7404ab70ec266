/*
 * Answers requests of the older form by translating them into calls of the collection protocol.
 * handle() offers a request to the customer handler first; route() then asks resolve() which table
 * row the URL belongs to and runs the matching helper: a read, a write, a batch or a fixed local
 * reply. The helpers build address and body, exchange them through send() and wrap the outcome in
 * a ServerResponse. Faults during routing travel as exceptions up to handle(), which turns them
 * into failure replies. Writes pass the caller's idempotency key down to send().
 */
#include "data/remote/source/mongo_rest_request_handler.h"

#include "app/base/json/json_write.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <QtCore/QStringDecoder>

using legacyjson::text;
using legacyjson::textOrEmpty;

namespace {

using A = RouteAction;

// The routes by name, in the order resolve() tries them. The first fitting row wins, so the order
// decides between rows that share an address and accept the same method. resolve() hands out
// pointers to these rows, which is why the table is static and const. The number in front is not
// just a label: resolve() singles out row 18 by it.
const std::vector<RouteRow>& rows()
{
    // A null collection marks a row whose target is chosen at run time (orders), comes from the
    // body (batch) or does not exist (local rows). A LocalRead row must have a fixed reply that is
    // the text of a JSON object, because route() parses it without a check.
    static const std::vector<RouteRow> r = {
        {1, "GET_APP_CONFIG", A::ConfigRead, "configurations", "AppConfig", {}, nullptr},
        {2, "UPDATE_APP_CONFIG", A::ConfigWrite, "configurations", nullptr, {}, nullptr},
        {3, "GET_ALL_USERS", A::List, "users", "Users", {}, nullptr},
        {4, "GET_USER_BY_ID", A::GetOrList, "users", "Users", {"userId", "id"}, nullptr},
        {5, "GET_USERS_BY_BUSINESS_ID", A::List, "users", "Users", {}, nullptr},
        {6, "GET_USERS_BY_BUSINESS_AND_ROLE", A::List, "users", "Users", {}, nullptr},
        {7, "GET_USERS_BY_PHONE", A::List, "users", "Users", {}, nullptr},
        {8, "GET_USER_BY_LINKED_EMAIL_ID", A::List, "users", "Users", {}, nullptr},
        {9, "ADD_USER", A::Add, "users", "Users", {}, nullptr},
        {10, "UPDATE_USER", A::Update, "users", nullptr, {}, nullptr},
        {11, "DELETE_USER", A::Delete, "users", nullptr, {"userId", "id"}, nullptr},
        {12, "DASHBOARD_GET_ALL_NEW_USERS", A::List, "users", "Users", {}, nullptr},
        {13, "GET_ALL_BUSINESSES", A::List, "businesses", "Businesses", {}, nullptr},
        {14, "GET_BUSINESSES_BY_LOCATION", A::List, "businesses", "Businesses", {}, nullptr},
        {15, "GET_BUSINESS_BY_ID", A::GetOrList, "businesses", "Businesses", {"businessId", "id"}, nullptr},
        {16, "GET_BUSINESS_BY_PHONE", A::List, "businesses", "Businesses", {}, nullptr},
        {17, "ADD_BUSINESS", A::Add, "businesses", "Businesses", {}, nullptr},
        {18, "UPDATE_BUSINESS_DASHBOARD_ACCESS", A::Update, "businesses", nullptr, {}, nullptr},
        {19, "UPDATE_BUSINESS", A::Update, "businesses", nullptr, {}, nullptr},
        {20, "GET_ALL_PRODUCTS", A::List, "products", "Products", {}, nullptr},
        {21, "GET_PRODUCT_BY_ID", A::Get, "products", "Products", {"productId", "id"}, nullptr},
        {22, "BULK_ADD_PRODUCTS", A::BulkAdd, "products", nullptr, {}, nullptr},
        {23, "GET_ALL_ORDERS", A::OrderListSender, nullptr, "Orders", {}, nullptr},
        {24, "GET_ALL_ORDERS_IN_TMIME_RANGE", A::OrderListSender, nullptr, "Orders", {}, nullptr},
        {25, "GET_ORDERS_BY_RECEIVER", A::OrderListReceiver, nullptr, "Orders", {}, nullptr},
        {26, "GET_ORDERS_BY_DELIVERY_PERSON", A::OrderListSender, nullptr, "Orders", {}, nullptr},
        {27, "GET_ORDERS_BY_PREPARING_PERSON", A::OrderListSender, nullptr, "Orders", {}, nullptr},
        {28, "GET_HOLD_ORDERS", A::List, "order_hold_management", "HoldOrders", {}, nullptr},
        {29, "CHANGE_ORDER_STATUS", A::OrderUpdate, nullptr, nullptr, {}, nullptr},
        {30, "UPDATE_ORDER_SUMMARY", A::Update, "orders_summary", nullptr, {}, nullptr},
        {31, "GET_ALL_CUSTOMERS", A::List, "customers", "Customers", {}, nullptr},
        {32, "GET_CUSTOMERS_BY_PHONES", A::List, "customers", "Customers", {}, nullptr},
        {33, "ADD_CUSTOMER", A::Add, "customers", "Customers", {}, nullptr},
        {34, "BULK_ADD_CUSTOMERS", A::BulkAdd, "customers", nullptr, {}, nullptr},
        {35, "UPDATE_CUSTOMER", A::Update, "customers", nullptr, {}, nullptr},
        {36, "DELETE_CUSTOMER", A::Delete, "customers", nullptr, {"customerId", "id"}, nullptr},
        {37, "GET_ALL_VENDORS", A::List, "vendors", "Vendors", {}, nullptr},
        {38, "ADD_VENDOR", A::Add, "vendors", "Vendors", {}, nullptr},
        {39, "UPDATE_VENDOR", A::Update, "vendors", nullptr, {}, nullptr},
        {40, "DELETE_VENDOR", A::Delete, "vendors", nullptr, {"vendorId", "id"}, nullptr},
        {41, "GET_ALL_EXPENSES", A::List, "expenses", "Expenses", {}, nullptr},
        {42, "GET_ALL_EXPENSES_IN_DATE_RANGE", A::List, "expenses", "Expenses", {}, nullptr},
        {43, "ADD_NEW_EXPENSE", A::Add, "expenses", "Expenses", {}, nullptr},
        {44, "UPDATE_EXPENSE", A::Update, "expenses", nullptr, {}, nullptr},
        {45, "GET_ALL_PROMO_CODES", A::List, "promo_codes", "PromoCodes", {}, nullptr},
        {46, "ADD_PROMO_CODE", A::Add, "promo_codes", "PromoCodes", {}, nullptr},
        {47, "UPDATE_PROMO_CODE", A::Update, "promo_codes", nullptr, {}, nullptr},
        {48, "GET_PROMO_CODE_BY_CODE", A::List, "promo_codes", "PromoCodes", {}, nullptr},
        {49, "GET_PROMO_TOTAL", A::List, "promo_code_usages", "PromoTotals", {}, nullptr},
        {50, "GET_ALL_SHIPPING_ADDRESSES", A::List, "shipping_addresses", "ShippingAddresses", {}, nullptr},
        {51, "ADD_SHIPPING_ADDRESS", A::Add, "shipping_addresses", "ShippingAddresses", {}, nullptr},
        {52, "UPDATE_SHIPPING_ADDRESS", A::Update, "shipping_addresses", nullptr, {}, nullptr},
        {53, "DELETE_SHIPPING_ADDRESS", A::Delete, "shipping_addresses", nullptr, {"addressId", "id"}, nullptr},
        {54, "GET_ALL_SHIFTS", A::List, "shifts", "Shifts", {}, nullptr},
        {55, "ADD_SHIFT", A::Add, "shifts", "Shifts", {}, nullptr},
        {56, "UPDATE_SHIFT", A::Update, "shifts", nullptr, {}, nullptr},
        {57, "GET_ALL_ATTENDANCES", A::List, "attendance", "Attendances", {}, nullptr},
        {58, "ADD_ATTENDANCE", A::Add, "attendance", "Attendances", {}, nullptr},
        {59, "UPDATE_ATTENDANCE", A::Update, "attendance", nullptr, {}, nullptr},
        {60, "GET_ALL_LEAVES", A::List, "employee_leaves", "Leaves", {}, nullptr},
        {61, "ADD_LEAVE", A::Add, "employee_leaves", "Leaves", {}, nullptr},
        {62, "UPDATE_LEAVE", A::Update, "employee_leaves", nullptr, {}, nullptr},
        {63, "GET_ALL_PAYROLLS", A::List, "payrolls", "Payrolls", {}, nullptr},
        {64, "ADD_PAYROLL", A::Add, "payrolls", "Payrolls", {}, nullptr},
        {65, "UPDATE_PAYROLL", A::Update, "payrolls", nullptr, {}, nullptr},
        {66, "GET_ALL_LEAVE_BALANCES", A::List, "leave_balances", "LeaveBalances", {}, nullptr},
        {67, "GET_LEAVE_BALANCE_BY_ID", A::Get, "leave_balances", "LeaveBalances", {"leaveBalanceId", "id"}, nullptr},
        {68, "ADD_LEAVE_BALANCE", A::Add, "leave_balances", "LeaveBalances", {}, nullptr},
        {69, "UPDATE_LEAVE_BALANCE", A::Update, "leave_balances", nullptr, {}, nullptr},
        {70, "DELETE_LEAVE_BALANCE", A::Delete, "leave_balances", nullptr, {"leaveBalanceId", "id"}, nullptr},
        {71, "GET_ATTENDANCE_WITH_LEAVES", A::LocalRead, nullptr, nullptr, {}, R"({"Attendances":[],"Leaves":[]})"},
        {72, "GET_ALL_REVIEWS", A::List, "reviews", "Reviews", {}, nullptr},
        {73, "GET_ALL_COMPLAINTS", A::List, "complaints", "Complaints", {}, nullptr},
        {74, "ADD_COMPLAINT", A::Add, "complaints", "Complaints", {}, nullptr},
        {75, "EXECUTE_BATCH_OPERATION", A::Batch, nullptr, nullptr, {}, nullptr},
        {76, "GET_ALL_INVENTORY_HISTORY_IN_DATE_RANGE", A::List, "inventory_history", "InventoryHistory", {}, nullptr},
        {77, "GET_BACKUP_DOCUMENTS", A::LocalRead, nullptr, nullptr, {}, R"({"BackupDocuments":[]})"},
        {78, "BACKUP_BUSINESS_COLLECTIONS", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {79, "DELETE_DOCUMENTS_BY_FIELD", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {80, "GET_FIREBASE_CUSTOM_TOKEN", A::LocalRead, nullptr, nullptr, {}, R"({"customToken":""})"},
        {81, "REGISTER_DEVICE_TOKEN", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {82, "LOGOUT_DEVICE", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {83, "GET_DEVICE_TOKENS_FOR_USER", A::LocalRead, nullptr, nullptr, {}, R"({"tokens":[]})"},
        {84, "GET_PRODUCTS_AND_DEALS", A::LocalRead, nullptr, nullptr, {}, R"({"Products":[],"Deals":[],"Inventory":[]})"},
        {85,
         "GET_PRODUCTS_DEALS_AND_INVENTORY",
         A::LocalRead,
         nullptr,
         nullptr,
         {},
         R"({"Products":[],"Deals":[],"Inventory":[]})"},
        {86, "GET_PRODUCTS_WITH_INVENTORY_INFO", A::LocalRead, nullptr, nullptr, {}, R"({"Products":[],"InventoryInfo":{}})"},
        {87, "GET_PRODUCTS_WITH_BUSINESSES", A::LocalRead, nullptr, nullptr, {}, R"({"Products":[],"Businesses":[]})"},
        {88, "GET_USERS_AND_BUSINESSES", A::LocalRead, nullptr, nullptr, {}, R"({"Users":[],"Businesses":[]})"},
        {89, "GET_INVENTORY_INFO", A::LocalRead, nullptr, nullptr, {}, R"({"InventoryInfo":{}})"},
        {90, "GET_ORDERS_SUMMARY", A::LocalRead, nullptr, nullptr, {}, R"({"OrdersSummary":[]})"},
        {91, "GET_ALL_RESERVATIONS", A::List, "reservations", "Reservations", {}, nullptr},
        {92, "CREATE_RESERVATION", A::Add, "reservations", "Reservations", {}, nullptr},
        {93, "GET_RESERVATION_BY_ID", A::Get, "reservations", "Reservations", {"reservationId", "id"}, nullptr},
        {94, "UPDATE_RESERVATION", A::Update, "reservations", nullptr, {}, nullptr},
        {95, "APPROVE_RESERVATION", A::Update, "reservations", nullptr, {}, nullptr},
        {96, "REJECT_RESERVATION", A::Update, "reservations", nullptr, {}, nullptr},
        {97, "CANCEL_RESERVATION", A::Update, "reservations", nullptr, {}, nullptr},
        {98, "MARK_RESERVATION_SEATED", A::Update, "reservations", nullptr, {}, nullptr},
        {99, "MARK_RESERVATION_FINISHED", A::Update, "reservations", nullptr, {}, nullptr},
        {100, "MARK_RESERVATION_NO_SHOW", A::Update, "reservations", nullptr, {}, nullptr},
        {101, "DELETE_RESERVATION", A::Delete, "reservations", nullptr, {"reservationId", "id"}, nullptr},
        {102, "GET_RESERVATION_SETTINGS", A::LocalRead, nullptr, nullptr, {}, R"({"ReservationSettings":{}})"},
        {103, "CREATE_RESERVATION_SETTINGS", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {104, "UPDATE_RESERVATION_SETTINGS", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {105, "GET_AVAILABLE_TIME_SLOTS", A::LocalRead, nullptr, nullptr, {}, R"({"AvailableSlots":[]})"},
        {106, "CHECK_TABLE_AVAILABILITY", A::LocalRead, nullptr, nullptr, {}, R"({"AvailableSlots":[]})"},
        {107, "GET_RESERVATION_AVAILABILITY", A::LocalRead, nullptr, nullptr, {}, R"({"AvailableSlots":[]})"},
        {108, "GET_WAITLIST", A::LocalRead, nullptr, nullptr, {}, R"({"Waitlist":[]})"},
        {109, "ADD_TO_WAITLIST", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {110, "REMOVE_FROM_WAITLIST", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {111, "CONVERT_WAITLIST_TO_RESERVATION", A::LocalWrite, nullptr, nullptr, {}, "{}"},
        {112, "GET_ALL_TABLES", A::List, "restaurant_tables", "Tables", {}, nullptr},
        {113, "GET_TABLE_BY_ID", A::Get, "restaurant_tables", "Tables", {"tableId", "id"}, nullptr},
        {114, "CREATE_TABLE", A::Add, "restaurant_tables", "Tables", {}, nullptr},
        {115, "UPDATE_TABLE_STATUS", A::Update, "restaurant_tables", nullptr, {}, nullptr},
        {116, "UPDATE_TABLE", A::Update, "restaurant_tables", nullptr, {}, nullptr},
        {117, "DELETE_TABLE", A::Delete, "restaurant_tables", nullptr, {"tableId", "id"}, nullptr},
        {118, "APPROVE_BUSINESS", A::Update, "businesses", nullptr, {}, nullptr},
        {119, "REJECT_BUSINESS", A::Update, "businesses", nullptr, {}, nullptr},
        {120, "ACTIVATE_BUSINESS", A::Update, "businesses", nullptr, {}, nullptr},
        {121, "DEACTIVATE_BUSINESS", A::Update, "businesses", nullptr, {}, nullptr},
        {122, "TOGGLE_BUSINESS_STATUS", A::Update, "businesses", nullptr, {}, nullptr},
        {123, "APPROVE_PRODUCT", A::Update, "products", nullptr, {}, nullptr},
        {124, "REJECT_PRODUCT", A::Update, "products", nullptr, {}, nullptr},
        {125, "UPDATE_PRODUCT_AVAILABILITY", A::Update, "products", nullptr, {}, nullptr},
    };
    return r;
}

// Addresses of single documents, tried before the rows above and only for absolute URLs. The
// constant's name does not limit what a row serves: route() goes by the request's method, so a row
// named after an update also answers a GET or a DELETE at that address. The two flags at the end
// matter for GET alone.
const std::vector<DocPrefixRow>& docRows()
{
    static const std::vector<DocPrefixRow> r = {
        {"GET_USER_BY_ID", "users", "Users", {"userId", "id"}, true, true},
        {"GET_BUSINESS_BY_ID", "businesses", "Businesses", {"businessId", "id"}, true, true},
        {"GET_PRODUCT_BY_ID", "products", "Products", {"productId", "id"}, true, false},
        {"CHANGE_ORDER_STATUS", "pos_orders", "Orders", {"orderId", "id"}, true, false},
        {"UPDATE_ORDER_SUMMARY", "orders_summary", "OrdersSummary", {"orderId", "id", "businessId"}, false, false},
        {"UPDATE_CUSTOMER", "customers", "Customers", {"customerId", "id"}, true, false},
        {"UPDATE_VENDOR", "vendors", "Vendors", {"vendorId", "id"}, true, false},
        {"UPDATE_SHIPPING_ADDRESS", "shipping_addresses", "ShippingAddresses", {"addressId", "id"}, true, false},
        {"UPDATE_SHIFT", "shifts", "Shifts", {"shiftId", "id"}, true, false},
        {"UPDATE_ATTENDANCE", "attendance", "Attendances", {"attendanceId", "id"}, true, false},
        {"UPDATE_LEAVE", "employee_leaves", "Leaves", {"leaveId", "id"}, true, false},
        {"UPDATE_PAYROLL", "payrolls", "Payrolls", {"payrollId", "id"}, true, false},
        {"GET_LEAVE_BALANCE_BY_ID", "leave_balances", "LeaveBalances", {"leaveBalanceId", "id"}, true, false},
        {"GET_RESERVATION_BY_ID", "reservations", "Reservations", {"reservationId", "id"}, true, false},
        {"GET_TABLE_BY_ID", "restaurant_tables", "Tables", {"tableId", "id"}, true, false},
        {"UPDATE_PROMO_CODE", "promo_codes", "PromoCodes", {"promoCodeId", "id", "code"}, true, false},
        {"UPDATE_EXPENSE", "expenses", "Expenses", {"expenseId", "id"}, true, false},
    };
    return r;
}

bool isAbsolute(const QString& url)
{
    return url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"));
}

// Absolute collection URLs are shared by several rows; the method picks the one that fits, so
// a POST never lists and a GET never adds.
bool methodFits(RouteAction a, HttpMethod m)
{
    // Without a default label a compiler can warn when a new action is missing here; an action
    // that slips through fits no method. A multipart request counts as a POST, and local rows take
    // whatever method comes.
    switch (a) {
    case A::List:
    case A::Get:
    case A::GetOrList:
    case A::ConfigRead:
    case A::OrderListSender:
    case A::OrderListReceiver: return m == HttpMethod::GET;
    case A::Add:
    case A::BulkAdd:
    case A::Batch: return m == HttpMethod::POST || m == HttpMethod::MULTILPART;
    case A::Update:
    case A::OrderUpdate:
    case A::ConfigWrite: return m == HttpMethod::PUT || m == HttpMethod::POST || m == HttpMethod::MULTILPART;
    case A::Delete: return m == HttpMethod::DELETE_;
    case A::LocalRead:
    case A::LocalWrite: return true;
    }
    return false;
}

// Looks for the same two keys that bulkOperations() reads, so a new list key has to be added in
// both places. An empty list still counts as a list.
bool carriesItemList(const boost::json::value& body)
{
    if (!body.is_object())
        return false;
    for (const char* key : {"products", "items"})
        if (const auto* v = body.as_object().if_contains(key); v && v->is_array())
            return true;
    return false;
}

// The code is the text "200" whatever the back end answered, so a delete that met a 404 and a
// purely local reply look the same to the caller as an ordinary success.
ServerResponse success(boost::json::object data)
{
    ServerResponse r;
    r.data = std::move(data);
    r.success = true;
    r.message = QStringLiteral("success");
    r.code = QStringLiteral("200");
    return r;
}

// Leaves httpStatus at its default. That is how a failure found before or without an answer from
// the back end, such as a missing document ID, differs from one built by answeredWith().
ServerResponse failure(const QString& message, const QString& code = QStringLiteral("500"))
{
    qCDebug(lcRemote).noquote() << "[MONGO_REST] ERROR: " + message;
    ServerResponse r;
    r.success = false;
    r.message = message;
    r.code = code;
    return r;
}

// The back end answered, and not with success: the code stays the gateway's one failure code, and
// the HTTP status goes with it so a caller can tell a server error (5xx: the write was not taken,
// and may go again under its key) from a refusal (4xx: it never will be taken as it is).
ServerResponse answeredWith(int status, const QString& message)
{
    ServerResponse r = failure(message);
    r.httpStatus = status;
    return r;
}

// Throws when the text is not JSON or not an object.
boost::json::object parseObject(const char* text)
{
    return boost::json::parse(text).as_object();
}

// The exchange broke off (not reached, timed out, cut) or a proxy in front of the back end gave up
// on it (502, 504): whether the back end took the request is not known, so it is not answered as a
// failure the user would repeat as a second write; the same request under the same idempotency
// key goes again once the back end answers. A 503 says the request was not taken and is answered
// as the operation's failure, as is a 500, an answer of the back end itself, so one write it
// cannot take never holds up the writes behind it for ever.
struct GatewayUnreachable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Chooses between the two exceptions send() can throw for a missing response: true leads to
// GatewayUnreachable and the NETWORK_ERROR reply, false to a plain runtime_error and a failure
// with code 500.
bool gatewayOutOfReach(const remote::HttpError& error)
{
    switch (error.kind) {
    case remote::HttpErrorKind::ConnectionTimeout:
    case remote::HttpErrorKind::SendTimeout:
    case remote::HttpErrorKind::ReceiveTimeout:
    case remote::HttpErrorKind::ConnectionError: return true;
    // An error of unknown kind counts as out of reach only when a socket caused it; without that
    // sign it is answered as a failure of the operation.
    case remote::HttpErrorKind::Unknown: return error.socketCause;
    default: return false;
    }
}

// The reply with its body in UTF-8: a reply that names another charset is read in that charset
// (the JSON reader takes UTF-8 only). One that names none is read as UTF-8, whatever its type, so
// a UTF-8 text served under a loose type keeps its letters.
remote::HttpResponse inUtf8(remote::HttpResponse reply)
{
    // Lower case makes both the search for "charset=" and the comparison with "utf-8" independent
    // of how the server writes them.
    const QByteArray type = reply.contentType.toLower();
    const qsizetype at = type.indexOf("charset=");
    if (at < 0)
        return reply;
    // Skips the 8 characters of "charset=", then cuts at the next parameter and drops quotes. From
    // text/plain; charset="ISO-8859-1"; x=1 this leaves iso-8859-1.
    QByteArray name = type.mid(at + 8);
    if (const qsizetype end = name.indexOf(';'); end >= 0)
        name.truncate(end);
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty() || name == "utf-8" || name == "utf8")
        return reply;
    QStringDecoder decoder(name.constData());
    // A charset Qt has no decoder for leaves the body as it came; the JSON reader then decides
    // whether it can be used.
    if (!decoder.isValid())
        return reply;
    // Only these four fields reach the converted reply, so a field added to HttpResponse that
    // callers need must be copied here as well. The content type still names the old charset while
    // the body is UTF-8 by now, so a second pass over the result would decode it wrongly.
    remote::HttpResponse out;
    out.status = reply.status;
    out.contentType = reply.contentType;
    out.location = reply.location;
    const QString text = decoder(reply.body);
    out.body = text.toUtf8();
    return out;
}

// One request of the collection protocol through the gateway client (its credentials step adds
// the token and the business only for the API root); a transport error reaches handle(), which
// answers it.
// A write carries the idempotency key it was parked under, so a repetition is the same write.
QCoro::Task<remote::HttpResponse> send(QByteArray method, QString url, std::optional<boost::json::value> body,
                                       QByteArray idempotencyKey = {})
{
    remote::HttpRequest req;
    req.method = method;
    req.path = url;
    // Reads pass no key and so send no such header; a write without a key is sent without one too,
    // and a repetition of it cannot then be recognised by key.
    if (!idempotencyKey.isEmpty())
        req.setHeader(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
    if (body)
        req.body = jsonio::toJsonText(*body);
    auto client = remote::directClient(remote::DirectClient::Gateway);
    auto task = client->send(std::move(req));
    remote::HttpOutcome outcome = co_await std::move(task);
    // Relies on an outcome holding either a response or an error: the error is read here without a
    // check of its own.
    if (!outcome.response) {
        if (gatewayOutOfReach(*outcome.error))
            throw GatewayUnreachable(("the server could not be reached: " + outcome.error->message).toStdString());
        throw std::runtime_error(("request failed: " + outcome.error->message).toStdString());
    }
    const int status = outcome.response->status;
    // These two statuses are thrown and so never reach the helpers. Any other status, 500 and 503
    // included, is returned as a normal reply, which is why each helper has to check the status
    // itself before it reads the body.
    if (status == 502 || status == 504)
        throw GatewayUnreachable(QStringLiteral("the server is unavailable (HTTP %1)").arg(status).toStdString());
    co_return inUtf8(std::move(*outcome.response));
}

// The reply as a JSON object; a reply of any other shape is a fault of the exchange.
const boost::json::object& replyObject(const remote::HttpResponse& r)
{
    // The reference points into the response passed in, so the caller must keep that response in a
    // variable for as long as it uses the object. Throwing here lets handle() answer a malformed
    // reply in the same way as other faults.
    const boost::json::value* v = r.json();
    if (!v || !v->is_object())
        throw std::runtime_error("reply is not a JSON object");
    return v->as_object();
}

// Reads one document and puts it under responseKey, either as a list of one or as the bare object.
// A document that does not exist is a success with an empty value, not a failure, so callers tell
// the two apart by the content and not by the success flag.
QCoro::Task<ServerResponse> getDoc(QString collection, QString id, QString responseKey, bool wrapAsList)
{
    const std::string rk = responseKey.toStdString();
    // Keeps the shape the caller expects when there is nothing to show: {"Users":[]} for a wrapped
    // read, {"AppConfig":{}} for an unwrapped one.
    auto emptyReply = [&] {
        boost::json::object o;
        if (wrapAsList)
            o[rk] = boost::json::array();
        else
            o[rk] = boost::json::object();
        return success(std::move(o));
    };
    // An empty ID is answered without a request to the back end.
    if (id.isEmpty())
        co_return emptyReply();
    const auto url = UrlContants::mongoCollectionDocUrl(collection, id);
    if (!url)
        co_return failure(QStringLiteral("GET ") + collection + QStringLiteral(": invalid document ID"));
    auto reply = co_await send(QByteArrayLiteral("GET"), *url, std::nullopt);
    if (reply.status != 200)
        co_return answeredWith(reply.status, QStringLiteral("GET %1/%2 failed: %3").arg(collection, id).arg(reply.status));
    const auto& o = replyObject(reply);
    // Only a literal true counts. A reply with no "exists", or with one of another type, is
    // treated as a missing document.
    const auto* exists = o.if_contains("exists");
    if (!exists || !exists->is_bool() || !exists->as_bool())
        co_return emptyReply();
    // A document reported as existing but without "data" gives null under the key, not the empty
    // reply.
    const boost::json::value data = o.contains("data") ? o.at("data") : boost::json::value();
    boost::json::object out;
    if (wrapAsList)
        out[rk] = boost::json::array{data};
    else
        out[rk] = data;
    co_return success(std::move(out));
}

QString millisId()
{
    // Distinct decimal ids even for several documents within one millisecond.
    static qint64 last = 0;
    // If the last ID was 5000 and the clock reads 4998 or 5000, the result is 5001, so IDs keep
    // rising even when the clock is set back. The counter lives in this process, so the IDs are
    // distinct only within one run of it.
    qint64 now = fw::Clock::instance().now().toMSecsSinceEpoch();
    if (now <= last)
        now = last + 1;
    last = now;
    return QString::number(now);
}

// Body builders stay outside coroutines (GCC 12 mishandles braced literals inside them).
boost::json::array buildFilters(const boost::json::object& query)
{
    // Turns every query parameter into an equality filter, except the display flag and those whose
    // text is empty. {"businessId":"b1","role":"","showLoading":true} gives the single filter
    // businessId == "b1". Any other control parameter added to a request would be sent as a field
    // to match, and so has to be skipped here too.
    boost::json::array filters;
    for (const auto& kv : query) {
        if (kv.key() == "showLoading")
            continue;
        if (text(&kv.value()).isEmpty())
            continue;
        boost::json::object f;
        f["field"] = kv.key();
        f["op"] = "==";
        // The value keeps its JSON type, so a number is compared as a number; the text form is
        // used only for the check on emptiness.
        f["value"] = kv.value();
        filters.push_back(std::move(f));
    }
    return filters;
}

boost::json::value wrap(const char* key, boost::json::array list)
{
    boost::json::object o;
    o[key] = std::move(list);
    return o;
}

// Makes one "set" operation for each object in the body's list. "products" is preferred and
// "items" is read only when that key is absent. Entries that are not objects are left out, and a
// body without a list gives no operations at all.
boost::json::array bulkOperations(const QString& collectionPath, const boost::json::value& body)
{
    boost::json::array ops;
    if (!body.is_object())
        return ops;
    const auto& o = body.as_object();
    const boost::json::value* items = o.if_contains("products");
    if (!items)
        items = o.if_contains("items");
    if (!items || !items->is_array())
        return ops;
    for (const auto& item : items->as_array()) {
        if (!item.is_object())
            continue;
        // The record's own ID comes first, then "_docId", then a generated one.
        // {"_docId":"7","name":"A"} is therefore written as document 7, and repeating the same
        // list writes to the same documents as long as the records bring their IDs.
        QString id = textOrEmpty(item.as_object().if_contains("id"));
        if (id.isEmpty())
            id = textOrEmpty(item.as_object().if_contains("_docId"));
        if (id.isEmpty())
            id = millisId();
        boost::json::object op;
        op["type"] = "set";
        op["collectionPath"] = collectionPath.toStdString();
        op["docId"] = id.toStdString();
        op["data"] = item;
        ops.push_back(std::move(op));
    }
    return ops;
}

// Works in two passes: normalizeOperations() settles the different spellings of the keys, then the
// loop copies just the five known keys. A new operation key must be added in both places or it
// will not reach the back end. A body without "operations" gives an empty list.
boost::json::array rebuildBatch(const boost::json::value& body)
{
    boost::json::array ops;
    if (body.is_object())
        if (const auto* list = body.as_object().if_contains("operations")) {
            // Thrown, not answered, because this helper returns plain JSON; handle() turns it into
            // a failure and nothing is sent.
            if (!list->is_array())
                throw std::runtime_error("operations is not a list");
            ops = list->as_array();
        }
    boost::json::array rebuilt;
    for (const auto& n : MongoBatchUtils::normalizeOperations(ops)) {
        const auto& op = n.as_object();
        boost::json::object r;
        r["type"] = op.contains("type") ? op.at("type") : boost::json::value("set");
        r["collectionPath"] = op.contains("collectionPath") ? op.at("collectionPath") : boost::json::value("");
        r["docId"] = op.contains("docId") ? op.at("docId") : boost::json::value("");
        // An operation such as a delete may have no data, so the key is left out when there is
        // none; it is not filled with an empty object.
        if (const auto* d = op.if_contains("data"); d && d->is_object())
            r["data"] = *d;
        if (const auto* inc = op.if_contains("incrementFields"); inc && inc->is_object())
            r["incrementFields"] = *inc;
        rebuilt.push_back(std::move(r));
    }
    return rebuilt;
}

// Lists a collection in one of two ways: parameters that survive buildFilters() go as a POST to
// the query address, and without any the whole collection is fetched by GET. A query whose values
// are all empty therefore reads everything, not nothing.
QCoro::Task<ServerResponse> getAll(QString collection, QString responseKey, boost::json::object query)
{
    const boost::json::array filters = buildFilters(query);
    remote::HttpResponse reply;
    if (!filters.empty()) {
        reply =
            co_await send(QByteArrayLiteral("POST"), UrlContants::mongoCollectionQueryUrl(collection), wrap("filters", filters));
        if (reply.status != 200)
            co_return answeredWith(reply.status, QStringLiteral("QUERY %1 failed: %2").arg(collection).arg(reply.status));
    } else {
        reply = co_await send(QByteArrayLiteral("GET"), UrlContants::mongoCollectionListUrl(collection), std::nullopt);
        if (reply.status != 200)
            co_return answeredWith(reply.status, QStringLiteral("GET %1 failed: %2").arg(collection).arg(reply.status));
    }
    boost::json::object out;
    // A reply without "records" still gives an empty list under the key, so the reader of the
    // response always finds it.
    const auto* records = replyObject(reply).if_contains("records");
    if (records)
        out[responseKey.toStdString()] = *records;
    else
        out[responseKey.toStdString()] = boost::json::array();
    co_return success(std::move(out));
}

// Writes the whole document with PUT under its ID. The ID has to be settled before the request is
// built, since it is both part of the address and stored in the document; a record that brings
// none gets one from millisId().
QCoro::Task<ServerResponse> addDoc(QString collection, boost::json::value body, QString responseKey, QByteArray key = {})
{
    boost::json::object doc;
    if (body.is_object())
        doc = body.as_object();
    QString id = textOrEmpty(doc.if_contains("id"));
    if (id.isEmpty())
        id = textOrEmpty(doc.if_contains("_docId"));
    if (id.isEmpty())
        id = millisId();
    // "_docId" always ends up equal to the ID in the address, while an "id" the record already has
    // is left alone. {"name":"A"} gets both keys, {"_docId":"7"} gets "id":"7" added.
    doc["_docId"] = id.toStdString();
    if (!doc.contains("id"))
        doc["id"] = id.toStdString();
    const auto url = UrlContants::mongoCollectionDocUrl(collection, id);
    if (!url)
        co_return failure(QStringLiteral("ADD ") + collection + QStringLiteral(": invalid document ID"));
    auto reply = co_await send(QByteArrayLiteral("PUT"), *url, boost::json::value(doc), key);
    if (reply.status != 200)
        co_return answeredWith(reply.status, QStringLiteral("ADD %1 failed: %2").arg(collection).arg(reply.status));
    boost::json::object out;
    // The reply is made from the document that was sent, not from what the back end returned, so
    // fields the server might fill in do not show here. The ID stands beside the list so that a
    // caller can read a generated one directly.
    out[responseKey.toStdString()] = boost::json::array{doc};
    out["id"] = id.toStdString();
    co_return success(std::move(out));
}

// Changes fields of one document with PATCH. The ID is looked for in the body as "id", "_docId"
// and "documentId", in that order, and only then taken from the end of the URL. Without an ID
// nothing is sent, and the failure has code 500 but no HTTP status.
QCoro::Task<ServerResponse> updateDoc(QString collection, boost::json::value body, QString trailingId, QByteArray key = {})
{
    boost::json::object copy;
    if (body.is_object())
        copy = body.as_object();
    QString id = textOrEmpty(copy.if_contains("id"));
    if (id.isEmpty())
        id = textOrEmpty(copy.if_contains("_docId"));
    if (id.isEmpty())
        id = textOrEmpty(copy.if_contains("documentId"));
    if (id.isEmpty())
        id = trailingId;
    if (id.isEmpty())
        co_return failure(QStringLiteral("UPDATE ") + collection + QStringLiteral(": no document ID"));
    // With an "updateFields" object only its content is sent, so
    // {"id":"7","updateFields":{"status":"open"}} patches document 7 with just the status.
    // Otherwise the whole body is the patch, the ID included.
    boost::json::object fields = copy;
    if (const auto* uf = copy.if_contains("updateFields"); uf && uf->is_object())
        fields = uf->as_object();
    const auto url = UrlContants::mongoCollectionDocUrl(collection, id);
    if (!url)
        co_return failure(QStringLiteral("UPDATE ") + collection + QStringLiteral(": invalid document ID"));
    auto reply = co_await send(QByteArrayLiteral("PATCH"), *url, boost::json::value(fields), key);
    if (reply.status != 200)
        co_return answeredWith(reply.status, QStringLiteral("UPDATE %1/%2 failed: %3").arg(collection, id).arg(reply.status));
    co_return success({});
}

// Writes the same single document that the ConfigRead action reads, configurations/app_configs; if
// one of the two names changes, the other has to change with it.
QCoro::Task<ServerResponse> putConfig(boost::json::value body, QByteArray key = {})
{
    boost::json::value doc = boost::json::object();
    if (body.is_object())
        doc = body;
    // The address is dereferenced without a check because both names are constants here; the
    // helpers that take an ID from a request have to test it.
    auto reply = co_await send(
        QByteArrayLiteral("PUT"),
        *UrlContants::mongoCollectionDocUrl(QStringLiteral("configurations"), QStringLiteral("app_configs")), doc, key);
    if (reply.status != 200)
        co_return answeredWith(reply.status, QStringLiteral("PUT configurations/app_configs failed: %1").arg(reply.status));
    co_return success({});
}

QCoro::Task<ServerResponse> deleteDoc(QString collection, QString id, QByteArray key = {})
{
    // Stops before an address is built: a delete must name one document.
    if (id.isEmpty())
        co_return failure(QStringLiteral("DELETE ") + collection + QStringLiteral(": no document ID"));
    const auto url = UrlContants::mongoCollectionDocUrl(collection, id);
    if (!url)
        co_return failure(QStringLiteral("DELETE ") + collection + QStringLiteral(": invalid document ID"));
    auto reply = co_await send(QByteArrayLiteral("DELETE"), *url, std::nullopt, key);
    // A document already gone (404) or deleted without a body (204) is deleted: a replayed
    // offline delete must not fail because it already took effect.
    if (!MongoApiOperations::deleteCompleted(reply.status))
        co_return answeredWith(reply.status, QStringLiteral("DELETE %1/%2 failed: %3").arg(collection, id).arg(reply.status));
    co_return success({});
}

// Sends the whole list as one batch. It is not split here, so keeping it to a size the back end
// accepts is up to the caller.
QCoro::Task<ServerResponse> batchAddDocs(QString collectionPath, boost::json::value body, QByteArray key = {})
{
    const boost::json::array ops = bulkOperations(collectionPath, body);
    auto reply = co_await send(QByteArrayLiteral("POST"), UrlContants::EXECUTE_BATCH_OPERATION(), wrap("operations", ops), key);
    if (reply.status != 200)
        co_return answeredWith(reply.status, QStringLiteral("BULK ADD %1 failed: %2").arg(collectionPath).arg(reply.status));
    co_return success({});
}

// Uses the same address and envelope as batchAddDocs(), but with operations the caller wrote,
// which may mix types and collections. The key covers the batch as a whole, not its single
// operations.
QCoro::Task<ServerResponse> executeBatch(boost::json::value body, QByteArray key = {})
{
    const boost::json::array rebuilt = rebuildBatch(body);
    auto reply =
        co_await send(QByteArrayLiteral("POST"), UrlContants::EXECUTE_BATCH_OPERATION(), wrap("operations", rebuilt), key);
    if (reply.status != 200)
        co_return answeredWith(reply.status, QStringLiteral("BATCH failed: %1").arg(reply.status));
    co_return success({});
}

// Where an order request goes. A list uses both members, and getAll() turns the query into
// filters; an order update uses only the collection.
struct OrdersTarget {
    QString collection;
    boost::json::object query;
};

// Picks the order collection and adds the owner's ID to a copy of the query, so the request itself
// stays as it was. The receiver's orders live in one collection, while the sender's are split by
// "orderDataMode": "copy", in any letter case, selects pos_orders_copy, and anything else, a
// missing value included, selects pos_orders.
OrdersTarget ordersListTarget(const RequestAttr& req, bool receiverScope)
{
    OrdersTarget t{{}, req.queryParams};
    const bool copyMode = textOrEmpty(t.query.if_contains("orderDataMode")).toLower() == QLatin1String("copy");
    if (receiverScope) {
        QString id = textOrEmpty(t.query.if_contains("receiverId")).trimmed();
        if (id.isEmpty())
            id = textOrEmpty(t.query.if_contains("receiverInfoId")).trimmed();
        // An entry in the query is enough to restrict the list, because getAll() makes a filter of
        // it. Without a receiver ID the entry is not added and the list is not limited to one
        // parent.
        if (!id.isEmpty())
            t.query["_parentDocId"] = id.toStdString();
        t.collection = QStringLiteral("receivers__orders");
        return t;
    }
    QString id = textOrEmpty(t.query.if_contains("businessId")).trimmed();
    // Older names for the same business are accepted in turn: {"senderId":"b1"} adds
    // "businessId":"b1". An explicit businessId that is not blank wins over both.
    if (id.isEmpty())
        id = textOrEmpty(t.query.if_contains("senderId")).trimmed();
    if (id.isEmpty())
        id = textOrEmpty(t.query.if_contains("senderInfoId")).trimmed();
    if (!id.isEmpty())
        t.query["businessId"] = id.toStdString();
    t.collection = copyMode ? QStringLiteral("pos_orders_copy") : QStringLiteral("pos_orders");
    return t;
}

// Collections that live below a business document. resolveCollectionPath() uses the set to decide
// whether a bare name needs the businesses/<id>/ prefix. The comparison is exact, letter case
// included, and a name not listed here stays at the top level even when the operation names a
// business.
const QSet<QString>& businessScopedCollections()
{
    static const QSet<QString> s = {QStringLiteral("products"),
                                    QStringLiteral("vendors"),
                                    QStringLiteral("orders"),
                                    QStringLiteral("reservations"),
                                    QStringLiteral("business_reservation_notifications"),
                                    QStringLiteral("expenses"),
                                    QStringLiteral("promo_codes"),
                                    QStringLiteral("promo_usage_tracking"),
                                    QStringLiteral("promo_code_usages"),
                                    QStringLiteral("orderNotifications"),
                                    QStringLiteral("appOrderNotifications"),
                                    QStringLiteral("my_order_notifications")};
    return s;
}

} // namespace

// ---- batch normaliser ----

QString MongoBatchUtils::resolveCollectionPath(const boost::json::object& op)
{
    // A path that already contains a slash is complete and is taken as it is, whatever
    // "collection" and "businessId" say.
    const QString path = textOrEmpty(op.if_contains("collectionPath")).trimmed();
    if (path.contains(QLatin1Char('/')))
        return path;
    QString collection = textOrEmpty(op.if_contains("collection")).trimmed();
    // A path without a slash stands in for the collection name. With business b1, "products"
    // becomes "businesses/b1/products", while "customers", which is not in the set, stays
    // "customers". If neither key is given, the result is empty.
    if (collection.isEmpty())
        collection = path;
    const QString business = textOrEmpty(op.if_contains("businessId")).trimmed();
    if (!collection.isEmpty() && !business.isEmpty() && businessScopedCollections().contains(collection))
        return QStringLiteral("businesses/") + business + QLatin1Char('/') + collection;
    return collection;
}

// Brings one operation to a single spelling: type, collectionPath and docId are always present,
// possibly as empty text for the last two, while data and incrementFields appear only when they
// are objects with content. An operation already in this form comes out the same, so normalising
// twice does no harm.
boost::json::object MongoBatchUtils::normalizeOperation(const boost::json::object& op)
{
    boost::json::object out;
    QString type = textOrEmpty(op.if_contains("type"));
    if (type.isEmpty())
        type = QStringLiteral("set");
    out["type"] = type.toStdString();
    out["collectionPath"] = resolveCollectionPath(op).toStdString();
    // "documentId" is preferred over "docId" when both have text; the result is called "docId"
    // either way.
    QString docId = textOrEmpty(op.if_contains("documentId"));
    if (docId.isEmpty())
        docId = textOrEmpty(op.if_contains("docId"));
    out["docId"] = docId.toStdString();
    const boost::json::value* data = op.if_contains("data");
    // "updateFields" is a second name for the data and is read only when "data" is missing or
    // null.
    if (!data || data->is_null())
        data = op.if_contains("updateFields");
    if (data && data->is_object() && !data->as_object().empty())
        out["data"] = *data;
    // Counters changed by an amount travel with the operation too.
    if (const auto* inc = op.if_contains("incrementFields"); inc && inc->is_object() && !inc->as_object().empty())
        out["incrementFields"] = *inc;
    return out;
}

// Keeps the order of the operations. A single entry that is not an object rejects the entire batch
// by an exception, before any of it is sent, so a batch is never shortened silently.
boost::json::array MongoBatchUtils::normalizeOperations(const boost::json::array& ops)
{
    boost::json::array out;
    for (const auto& op : ops) {
        if (!op.is_object())
            throw std::runtime_error("batch operation is not a map");
        out.push_back(normalizeOperation(op.as_object()));
    }
    return out;
}

// ---- entry and routing ----

MongoRestRequestHandler::MongoRestRequestHandler(std::shared_ptr<CustomerRequestHandler> customers)
    : m_customers(std::move(customers))
{}

// The order of idKeys outranks the place an ID is found in: each key is tried in the query and
// then in the path parameters before the next key. With keys userId and id, a query {"id":"7"} and
// path parameters {"userId":"3"} give "3". The body comes after all of these, and the fallback,
// which is the end of the URL, comes last.
QString MongoRestRequestHandler::extractIdWithFallback(const RequestAttr& req, const std::vector<const char*>& idKeys,
                                                       const QString& fallback)
{
    // A key holding null names no id: it is passed over like a missing one, never read as a
    // document called "null".
    for (const char* k : idKeys) {
        const boost::json::value* v = req.queryParams.if_contains(k);
        if (!v || v->is_null())
            v = req.pathParams.if_contains(k);
        if (!textOrEmpty(v).isEmpty())
            return textOrEmpty(v);
    }
    if (req.body.is_object())
        for (const char* k : idKeys)
            if (const QString id = textOrEmpty(req.body.as_object().if_contains(k)); !id.isEmpty())
                return id;
    return fallback;
}

// Splits the URL into a base and a trailing ID, then looks for the base in the tables. Absolute
// URLs are compared with the address behind each route name; anything else is compared with the
// name itself. The row pointers in the result refer to the static tables and stay valid after the
// call.
ResolvedRoute MongoRestRequestHandler::resolve(const RequestAttr& req)
{
    ResolvedRoute r;
    const bool absolute = isAbsolute(req.url);
    if (absolute) {
        const MongoRouteParts parts = UrlContants::splitRoute(req.url);
        r.baseUrl = parts.baseUrl;
        r.trailingId = parts.urlTrailingId;
    } else {
        // "GET_USER_BY_ID/42" gives the base "GET_USER_BY_ID" and the ID "42". With no slash, or
        // with one at the very start, the entire text is the base and there is no ID.
        const int i = req.url.indexOf(QLatin1Char('/'));
        if (i <= 0) {
            r.baseUrl = req.url;
        } else {
            r.baseUrl = req.url.left(i);
            r.trailingId = req.url.mid(i + 1);
        }
    }
    if (absolute) {
        // Document addresses go first and are matched without regard to the method, since route()
        // branches on the method afterwards. An address found here never reaches the rows below.
        for (const auto& d : docRows()) {
            if (r.baseUrl == UrlContants::routeBase(UrlContants::legacy(QLatin1String(d.routeConstant)))) {
                r.kind = ResolvedRoute::Kind::DocPrefix;
                r.docRow = &d;
                return r;
            }
        }
    }
    for (const auto& row : rows()) {
        const QString name = QLatin1String(row.name);
        // This row is recognised by the pattern of its address, not by its name, and only for URLs
        // that are not absolute. The continue keeps it out of the ordinary comparison below.
        if (row.seq == 18) {
            if (!absolute && UrlContants::isBusinessDashboardAccessPatchBaseUrl(r.baseUrl)) {
                r.kind = ResolvedRoute::Kind::Row;
                r.row = &row;
                return r;
            }
            continue;
        }
        // A bulk add shares its address with the list and takes only a body that carries a list:
        // a single record posted there is not a bulk add of nothing.
        const bool absoluteMatch = absolute && r.baseUrl == UrlContants::routeBase(UrlContants::legacy(name))
            && methodFits(row.action, req.requestType) && (row.action != A::BulkAdd || carriesItemList(req.body));
        // A route name already says which operation is meant, so the method is not checked for it,
        // unlike for an absolute address.
        const bool namedMatch = !absolute && r.baseUrl == name;
        if (absoluteMatch || namedMatch) {
            r.kind = ResolvedRoute::Kind::Row;
            r.row = &row;
            return r;
        }
    }
    return r;
}

QCoro::Task<ServerResponse> MongoRestRequestHandler::handle(RequestAttr request)
{
    // The customer handler is optional. It gets a copy or a view of the request, not the moved
    // object, because an empty answer means it declined and the request is still needed below.
    if (m_customers) {
        auto taken = co_await m_customers->handle(request);
        if (taken)
            co_return std::move(*taken);
    }
    // Created only once the customer handler has declined. As a scope object it ends on every way
    // out, the failure replies included.
    fw::LoaderScope loader(request.isDialogRequired);
    try {
        ServerResponse r = co_await route(request);
        co_return r;
    } catch (const GatewayUnreachable& e) {
        qCDebug(lcRemote).noquote() << "[MONGO_REST] OUT OF REACH url=" + request.url + " " + QString::fromUtf8(e.what());
        co_return failure(QStringLiteral("No internet connection"), QStringLiteral("NETWORK_ERROR"));
    } catch (const std::exception& e) {
        qCDebug(lcRemote).noquote() << "[MONGO_REST] ERROR url=" + request.url + " ex=" + QString::fromUtf8(e.what());
        // Collects the remaining faults, such as a reply that is not a JSON object or a batch
        // entry that is not a map. No HTTP status goes with them, even when the back end did
        // answer.
        co_return failure(QStringLiteral("MongoRestRequestHandler error: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<ServerResponse> MongoRestRequestHandler::route(RequestAttr req)
{
    const ResolvedRoute r = resolve(req);
    QByteArray key;
    // A missing key, or one that is not text, leaves the variable empty, and send() then leaves
    // the header out.
    if (const auto* k = req.headers.if_contains("Idempotency-Key"); k && k->is_string())
        key = QByteArray(k->as_string().data(), qsizetype(k->as_string().size()));
    if (r.kind == ResolvedRoute::Kind::DocPrefix) {
        const DocPrefixRow& d = *r.docRow;
        const QString collection = QLatin1String(d.collection);
        const QString rk = QLatin1String(d.responseKey);
        switch (req.requestType) {
        case HttpMethod::GET: {
            const QString id = extractIdWithFallback(req, d.idKeys, r.trailingId);
            // Without an ID the row's flag decides: either the whole collection is listed, or
            // getDoc() answers with its empty reply and no request is sent.
            if (id.isEmpty() && d.getAllOnEmptyIdGet)
                co_return co_await getAll(collection, rk, req.queryParams);
            co_return co_await getDoc(collection, id, rk, d.wrapGetList);
        }
        case HttpMethod::DELETE_:
            co_return co_await deleteDoc(collection, extractIdWithFallback(req, d.idKeys, r.trailingId), key);
        // Every method other than GET and DELETE is an update here, so a POST to a document's
        // address patches that document and does not add one.
        default: co_return co_await updateDoc(collection, req.body, r.trailingId, key);
        }
    }
    if (r.kind == ResolvedRoute::Kind::NotFound) {
        qCDebug(lcRemote).noquote() << "[MONGO_REST] UNHANDLED url=" + req.url + " (base=" + r.baseUrl + ")";
        co_return failure(QStringLiteral("The requested route was not found."), QStringLiteral("ROUTE_NOT_FOUND"));
    }
    const RouteRow& row = *r.row;
    // Rows may have null in these columns; they become empty strings here, and the actions of such
    // rows do not use them.
    const QString collection = row.collection ? QString::fromLatin1(row.collection) : QString();
    const QString rk = row.responseKey ? QString::fromLatin1(row.responseKey) : QString();
    switch (row.action) {
    case A::List: co_return co_await getAll(collection, rk, req.queryParams);
    // The last argument wraps the document in a list, so callers read a single record in the same
    // form as the result of a list request.
    case A::Get: co_return co_await getDoc(collection, extractIdWithFallback(req, row.idKeys, r.trailingId), rk, true);
    case A::GetOrList: {
        const QString id = extractIdWithFallback(req, row.idKeys, r.trailingId);
        if (id.isEmpty())
            co_return co_await getAll(collection, rk, req.queryParams);
        co_return co_await getDoc(collection, id, rk, true);
    }
    case A::Add: co_return co_await addDoc(collection, req.body, rk, key);
    case A::BulkAdd: co_return co_await batchAddDocs(collection, req.body, key);
    case A::Update: co_return co_await updateDoc(collection, req.body, r.trailingId, key);
    case A::Delete: co_return co_await deleteDoc(collection, extractIdWithFallback(req, row.idKeys, r.trailingId), key);
    case A::Batch: co_return co_await executeBatch(req.body, key);
    case A::ConfigRead:
        // Read unwrapped, unlike the other document rows of this table: the caller gets
        // {"AppConfig":{...}} with the object itself under the key.
        co_return co_await getDoc(QStringLiteral("configurations"), QStringLiteral("app_configs"), QStringLiteral("AppConfig"),
                                  false);
    case A::ConfigWrite: co_return co_await putConfig(req.body, key);
    case A::OrderListSender:
    case A::OrderListReceiver: {
        const OrdersTarget t = ordersListTarget(req, row.action == A::OrderListReceiver);
        co_return co_await getAll(t.collection, QStringLiteral("Orders"), t.query);
    }
    // Uses the sender's rule for the collection, so "orderDataMode" has to be among the query
    // parameters for an update to reach the copied orders; the same name in the body is not looked
    // at.
    case A::OrderUpdate: {
        const OrdersTarget t = ordersListTarget(req, false);
        co_return co_await updateDoc(t.collection, req.body, r.trailingId, key);
    }
    // Parsed anew for each request, so the caller owns its reply and may change it. No request
    // goes out.
    case A::LocalRead: co_return success(parseObject(row.fixedReply));
    case A::LocalWrite:
        // Not served by the gateway: the write would be lost, so it is not reported as done.
        co_return failure(QStringLiteral("Operation %1 is not supported").arg(QLatin1String(row.name)),
                          QStringLiteral("NOT_SUPPORTED"));
    }
    co_return failure(QStringLiteral("The requested route was not found."), QStringLiteral("ROUTE_NOT_FOUND"));
}
