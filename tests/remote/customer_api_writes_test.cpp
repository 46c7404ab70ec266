// The customer record's own calls over real HTTP: the body a create and an update send (which
// keys, which left out), the path an id goes into, and the refusals made before anything is sent,
// in the order they are checked.
#include "area_test_support.h"

#include "data/remote/v1/customers/customer_api.h"

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class CustomerApiWritesTest : public AreaTest {};

CustomerInfo formCustomer()
{
    CustomerInfo c;
    c.name = QStringLiteral(" Ayesha ");
    c.phoneNo = QStringLiteral(" 03001234567 ");
    c.email = QStringLiteral("");
    c.address = QStringLiteral(" 5 Mall Rd ");
    return c;
}

template <typename T>
QString outcome(const std::optional<ApiResult<T>>& r)
{
    if (!r)
        return QStringLiteral("TIMEOUT");
    if (r->isFailure())
        return QStringLiteral("ERR:%1|%2|%3").arg(r->error()->code(), r->error()->message(), r->error()->userMessage());
    return QStringLiteral("ok");
}

TEST_F(CustomerApiWritesTest, ACreateAndAnUpdateSendTheirOwnBodiesUnderTheEncodedId)
{
    CustomerInfo walkIn = formCustomer();
    walkIn.phoneNo.clear();
    walkIn.walkInCounterCustomer = true;
    walkIn.defaultWalkInCounterCustomer = true;
    walkIn.status = QStringLiteral(" inactive ");
    walkIn.imageUrl = QStringLiteral(" https://img/a.png ");
    // A default flag on a customer who is no walk-in customer: the create sends it for the back
    // end to judge, the update never claims it.
    CustomerInfo notWalkIn = formCustomer();
    notWalkIn.defaultWalkInCounterCustomer = true;
    std::vector<OperationCase> cases = {
        {"create_blank_texts_kept_status_active", "POST", "/api/v1/customers", R"({"id":"n1"})",
         [&] { return outcome(await(CustomerApi::create(notWalkIn, QStringLiteral(" b1 ")))); }, "/api/v1/customers",
         R"({"name":"Ayesha","phoneNo":"03001234567","email":"","address":"5 Mall Rd","imageUrl":"","status":"active",)"
         R"("businessId":"b1","walkInCounterCustomer":false,"defaultWalkInCounterCustomer":true})",
         "ok"},
        {"create_walk_in_with_picture_and_status", "POST", "/api/v1/customers", R"({"id":"n2"})",
         [&] { return outcome(await(CustomerApi::create(walkIn, QStringLiteral("b1")))); }, "/api/v1/customers",
         R"({"name":"Ayesha","phoneNo":"","email":"","address":"5 Mall Rd","imageUrl":"https://img/a.png","status":"inactive",)"
         R"("businessId":"b1","walkInCounterCustomer":true,"defaultWalkInCounterCustomer":true})",
         "ok"},
        {"update_clears_texts_and_leaves_out_a_blank_picture_and_status", "PUT", "/api/v1/customers/c%2F1%20x", R"({"id":"c/1 x"})",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral(" c/1 x "), notWalkIn, QStringLiteral("b1")))); },
         "/api/v1/customers/c%2F1%20x",
         R"({"name":"Ayesha","phoneNo":"03001234567","email":"","address":"5 Mall Rd","businessId":"b1",)"
         R"("walkInCounterCustomer":false,"defaultWalkInCounterCustomer":false})",
         "ok"},
        {"update_walk_in_with_picture_and_status", "PUT", "/api/v1/customers/c1", R"({"id":"c1"})",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral("c1"), walkIn, QStringLiteral("b1")))); },
         "/api/v1/customers/c1",
         R"({"name":"Ayesha","phoneNo":"","email":"","address":"5 Mall Rd","imageUrl":"https://img/a.png","status":"inactive",)"
         R"("businessId":"b1","walkInCounterCustomer":true,"defaultWalkInCounterCustomer":true})",
         "ok"},
        {"read_by_encoded_id", "GET", "/api/v1/customers/a%20b", R"({"id":"a b"})",
         [&] { return outcome(await(CustomerApi::getById(QStringLiteral(" a b ")))); }, "/api/v1/customers/a%20b", "", "ok"},
        {"delete_by_encoded_id", "DELETE", "/api/v1/customers/a%2Fb", "{}",
         [&] { return outcome(await(CustomerApi::remove(QStringLiteral("a/b"), QStringLiteral(" b1 ")))); },
         "/api/v1/customers/a%2Fb?businessId=b1", "", "ok"},
    };
    runOperationCases(*this, backend, cases);
}

TEST_F(CustomerApiWritesTest, ABadArgumentIsRefusedByItsFirstFailingCheckWithoutARequest)
{
    CustomerInfo nameless = formCustomer();
    nameless.name = QStringLiteral("  ");
    CustomerInfo phoneless = formCustomer();
    phoneless.phoneNo = QStringLiteral(" ");
    const QString businessMissing = QStringLiteral("ERR:BUSINESS_ID_REQUIRED|businessId is empty|Please select a business first.");
    const QString nameMissing = QStringLiteral("ERR:VALIDATION_ERROR|name is required|Customer name is required.");
    const QString phoneMissing = QStringLiteral("ERR:VALIDATION_ERROR|phoneNo is required|Phone number is required.");
    struct Case {
        const char* name;
        std::function<QString()> call;
        QString expected;
    } cases[] = {
        {"read_blank_id", [] { return outcome(await(CustomerApi::getById(QStringLiteral("  ")))); },
         QStringLiteral("ERR:BAD_REQUEST|id is empty|Customer id is required.")},
        {"update_blank_id_before_the_business_and_name",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral(" "), nameless, QString()))); },
         QStringLiteral("ERR:BAD_REQUEST|id is empty|Customer id is required for update.")},
        {"update_blank_business_before_the_name",
         [&] { return outcome(await(CustomerApi::update(QStringLiteral("c1"), nameless, QStringLiteral(" ")))); }, businessMissing},
        {"update_blank_name_before_the_phone",
         [&] {
             CustomerInfo neither = nameless;
             neither.phoneNo.clear();
             return outcome(await(CustomerApi::update(QStringLiteral("c1"), neither, QStringLiteral("b1"))));
         },
         nameMissing},
        {"update_blank_phone", [&] { return outcome(await(CustomerApi::update(QStringLiteral("c1"), phoneless, QStringLiteral("b1")))); },
         phoneMissing},
        {"create_blank_business_before_the_name",
         [&] { return outcome(await(CustomerApi::create(nameless, QStringLiteral("")))); }, businessMissing},
        {"create_blank_phone", [&] { return outcome(await(CustomerApi::create(phoneless, QStringLiteral("b1")))); }, phoneMissing},
        {"delete_blank_id_before_the_business", [] { return outcome(await(CustomerApi::remove(QStringLiteral(" "), QString()))); },
         QStringLiteral("ERR:BAD_REQUEST|id is empty|Customer id is required for delete.")},
        {"delete_blank_business", [] { return outcome(await(CustomerApi::remove(QStringLiteral("c1"), QString()))); },
         businessMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_TRUE(backend.requests().empty());
    }

    // A walk-in customer needs no phone: the same form without one is sent.
    CustomerInfo walkIn = phoneless;
    walkIn.walkInCounterCustomer = true;
    backend.on("POST", "/api/v1/customers", ScriptedReply::json(201, envelope(R"({"id":"w1"})")));
    backend.clearRequests();
    EXPECT_EQ(outcome(await(CustomerApi::create(walkIn, QStringLiteral("b1")))), QStringLiteral("ok"));
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(CustomerApiWritesTest, AListPageAsksForTheBusinessPageSizeSortThenItsSearchViewAndFilters)
{
    auto ids = [](const PaginatedList<CustomerInfo>& page) {
        QStringList out;
        for (const auto& c : page.items)
            out << c.id;
        if (!page.pagination)
            return out.join(u',') + QStringLiteral("|no paging");
        return out.join(u',') + QStringLiteral("|p%1/%2").arg(page.pagination->page).arg(page.pagination->totalPages);
    };
    jsonio::JsonMap filters;
    filters.get()["defaultWalkInCounterCustomer"] = true;
    filters.get()["blank"] = "  ";
    filters.get()["none"] = nullptr;
    filters.get()["sortDir"] = "asc";
    std::vector<OperationCase> cases = {
        {"defaults_for_page_and_size_blank_search_left_out", "GET", "/api/v1/customers", R"([{"id":"c1"},7,{"id":"c2"}])",
         [&] {
             return describeResult(await(CustomerApi::list(QStringLiteral(" b1 "), 0, 0, QStringLiteral("createdDate"),
                                                           QStringLiteral("desc"), {}, QStringLiteral("  "), QStringLiteral("summary"))),
                                   ids);
         },
         "/api/v1/customers?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary", "", "c1,c2|p1/0"},
        {"filters_last_and_replacing_a_key", "GET", "/api/v1/customers", "[]",
         [&] {
             return describeResult(await(CustomerApi::list(QStringLiteral("b1"), 10, 2, QStringLiteral("name"), QStringLiteral("desc"),
                                                           filters, QStringLiteral(" Ali "))),
                                   ids);
         },
         "/api/v1/customers?businessId=b1&page=2&limit=10&sortBy=name&sortDir=asc&search=Ali&defaultWalkInCounterCustomer=true", "",
         "|p1/0"},
    };
    runOperationCases(*this, backend, cases);
    backend.clearRequests();
    EXPECT_EQ(describeResult(await(CustomerApi::list(QStringLiteral(" "), 10, 1, QString(), QString())), ids),
              QStringLiteral("ERR:BUSINESS_ID_REQUIRED"));
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
