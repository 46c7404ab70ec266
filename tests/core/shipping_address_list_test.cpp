// The address lists of both brands over the fake back end: the profile whose addresses load,
// newest first with the search still applied, a failed load that keeps the list, the delete
// question and what reaches the back end, and the form each brand opens for add and edit (the
// second brand's route with its arguments, reloading only when the form says it saved).
#include "app/base/json/json_map.h"
#include "app/core/constants/routes.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "core/session_fixture.h"
#include "support/answering_dialogs.h"
#include "support/scoped_default_business.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace shipping_address_list_test {

using testsupport::ScriptedReply;

// Makes one list row as JSON text. Each row gets the same address, "Street 1", and the same owner,
// u1; the shared address is what lets the search case for "street" show that a match in the
// address text does not count.
std::string addressRow(const char* id, const char* name, const char* contact, const char* created)
{
    boost::json::object a{{"id", id},          {"fullName", name},        {"contactNo", contact},
                          {"address", "Street 1"}, {"createdDate", created}, {"linkedWithId", "u1"}};
    return boost::json::serialize(a);
}

// Wraps rows that are already serialized in the reply envelope of the list request. They are
// spliced in as they stand, so each must be valid JSON; with no rows the result is still well
// formed, with an empty array.
std::string page(std::initializer_list<std::string> rows)
{
    std::string out = R"({"success":true,"data":{"ShippingAddresses":[)";
    bool first = true;
    for (const std::string& r : rows) {
        // The separator goes in front of each row but the first, so two rows A and B give "A,B"
        // with no stray comma, which the JSON parser would reject.
        out += (first ? "" : ",") + r;
        first = false;
    }
    return out + "]}}";
}

// Keeps the list's order, so comparing the result with expected ids checks the sorting and the
// filtering in one step.
QStringList idsOf(const std::vector<ShippingAddress>& list)
{
    QStringList out;
    for (const ShippingAddress& a : list)
        out << a.id;
    return out;
}

// One request to open a form, as noted by the openers in dolvane() and morvessa(). Tests read the
// route and its arguments from here instead of from a real navigator.
struct OpenedForm {
    QString path;
    fw::ArgMap arguments;
};

class ShippingAddressListTest : public sessiontest::SessionOverBox {
protected:
    void SetUp() override
    {
        // The base set-up runs before the session is written to, so the user stored below is the
        // one the controllers find.
        SessionOverBox::SetUp();
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.name = QStringLiteral("Sara Khan");
        u.phoneNo = QStringLiteral("+923001112223");
        u.role = QStringLiteral("CUSTOMER");
        Session::storeLoggedInUser(u);
        Session::userLoginInState().set(true);
        // The signed-in person is the active profile by default, so list requests carry
        // linkedWithId=u1. The business test switches this state to "business" and back.
        SharedPrefQuery::setDefaultState(QStringLiteral("user"));
        // The rows come back as old, new, mid, neither ascending nor descending by date, so the
        // expected order cannot appear unless the controller sorts. The middle row's name is in
        // capitals for the search in another case.
        backend.on("GET", "/api/v1/shipping-addresses",
                   ScriptedReply::json(200, page({addressRow("a-old", "Sara Khan", "+923001112223", "2026-01-01T10:00:00Z"),
                                                  addressRow("a-new", "Office Desk", "+923334445556", "2026-03-01T10:00:00Z"),
                                                  addressRow("a-mid", "AHMED", "+923007778889", "2026-02-01T10:00:00Z")})));
        // The single record has a street, which the rows of the list reply lack. The edit test
        // uses that to tell a fresh read by id from a reused row.
        backend.on("GET", "/api/v1/shipping-addresses/a-mid",
                   ScriptedReply::json(200, R"({"success":true,"data":{"id":"a-mid","fullName":"AHMED","contactNo":"+923007778889",)"
                                            R"("address":"Street 1","street":"Canal Road","createdDate":"2026-02-01T10:00:00Z"}})"));
    }

    // Builds the second brand's controller with an opener that notes the request and at once
    // returns the given answer as the form's result. An empty std::any stands for a form closed
    // without an answer. The captures live in the lambda and not in the coroutine frame, so the
    // lambda must outlive the running body.
    std::shared_ptr<ManageShippingAddressDolvaneController> dolvane(std::any answer)
    {
        return std::make_shared<ManageShippingAddressDolvaneController>(
            dialogs, [this, answer](QString path, fw::ArgMap arguments) -> QCoro::Task<std::any> {
                opened.push_back({std::move(path), std::move(arguments)});
                co_return answer;
            });
    }
    // The first brand's counterpart of dolvane(), with the same recording opener, so one table of
    // cases can drive both brands and compare what they ask for.
    std::shared_ptr<ManageShippingAddressMorvessaController> morvessa(std::any answer)
    {
        return std::make_shared<ManageShippingAddressMorvessaController>(
            dialogs, [this, answer](QString path, fw::ArgMap arguments) -> QCoro::Task<std::any> {
                opened.push_back({std::move(path), std::move(arguments)});
                co_return answer;
            });
    }
    // Counts reads of the list, not of single records: an edit reads /a-mid once, and the edit
    // answered with another value still expects 0 here. The count runs on until clearRequests(),
    // so tests either clear first or compare with an earlier count.
    size_t listRequests() const { return backend.requestsTo("GET", "/api/v1/shipping-addresses").size(); }

    // Shared with the controllers, so a test can set the next answer and read the questions asked
    // after the controller has been built.
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::vector<OpenedForm> opened;
};

TEST_F(ShippingAddressListTest, LoadsTheProfilesAddressesNewestFirstAndKeepsTheSearchAcrossReloads)
{
    // One controller serves all the cases, so each row also proves that a new load replaces what
    // the previous search left. No form opens here, hence the empty answer.
    auto c = dolvane({});
    struct Case {
        const char* name;
        const char* search;
        QStringList shown;
    };
    // "4445" is found inside +923334445556 and in neither of the other numbers, so just a-new
    // remains.
    const Case cases[] = {
        {"no search: every address, newest first", "", {"a-new", "a-mid", "a-old"}},
        {"a name in another case", "ahmed", {"a-mid"}},
        {"part of a contact number", "4445", {"a-new"}},
        {"the address text is not searched", "street", {}},
    };
    for (const Case& row : cases) {
        // The search text is set before the load, so the freshly fetched rows must pass through it
        // without a separate call to filterList().
        c->searchText.text.set(QString::fromLatin1(row.search));
        testsupport::await(c->fetchDataFromServer());
        EXPECT_EQ(idsOf(c->shippingAddressList.value()), row.shown) << row.name;
        EXPECT_FALSE(c->isLoading.value()) << row.name;
        // An empty filter brings back three rows even after "street" matched none: the search
        // hides rows and does not drop them from what was loaded.
        c->filterList(QString());
        EXPECT_EQ(idsOf(c->shippingAddressList.value()).size(), 3) << row.name;
    }
    // The first recorded request belongs to the first load and must name the signed-in user as the
    // owner of the addresses.
    const auto sent = backend.requestsTo("GET", "/api/v1/shipping-addresses");
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.front().target.find("linkedWithId=u1"), std::string::npos) << sent.front().target;

    // A failed load says so and keeps what was shown.
    backend.on("GET", "/api/v1/shipping-addresses", ScriptedReply::json(500, R"({"success":false,"message":"Server down"})"));
    // The last filterList() call left three rows showing, and the same three must survive the
    // failure. The loading flag has to drop on this path too, or the screen would keep waiting.
    testsupport::await(c->fetchDataFromServer());
    EXPECT_EQ(idsOf(c->shippingAddressList.value()).size(), 3);
    EXPECT_FALSE(c->loadError.value().isEmpty());
    EXPECT_FALSE(c->isLoading.value());
}

// On the business profile the list is the business's own, kept by its owner and administrators:
// the rest of its staff are told they may not, and nothing is asked of the back end for them.
TEST_F(ShippingAddressListTest, TheBusinessesAddressesAreReadOnlyByItsOwnerAndAdministrators)
{
    // The business must stay the default one for the whole test, because its id, biz-1, is the
    // owner expected in the query of each permitted role.
    const testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1"));
    SharedPrefQuery::setDefaultState(QStringLiteral("business"));
    struct Case {
        const char* role;
        bool reads;
    };
    const Case cases[] = {
        {"SUPER_ADMIN", true},       {"ADMIN", true},          {"STORE_MANAGER", false}, {"CASHIER", false},
        {"ORDER_PREPARATION", false}, {"DELIVERY_PERSON", false}, {"ORDER_TAKER", false},
    };
    // The role is stored before the controller is made, and each row gets a new controller, so an
    // empty list for a refused role cannot be mistaken for rows left by an earlier one.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.role);
        User u = Session::getLoggedInUser();
        u.role = QString::fromLatin1(row.role);
        Session::storeLoggedInUser(u);
        auto c = morvessa({});
        // Requests pile up over the rows in this test, so each row compares with the count taken
        // just before its own load.
        const size_t before = listRequests();
        testsupport::await(c->fetchDataFromServer());
        EXPECT_FALSE(c->isLoading.value());
        if (row.reads) {
            // Fatal on purpose: the next check takes back() of the recorded requests, which is
            // undefined on an empty list.
            ASSERT_EQ(listRequests(), before + 1);
            EXPECT_NE(backend.requestsTo("GET", "/api/v1/shipping-addresses").back().target.find("linkedWithId=biz-1"),
                      std::string::npos);
            EXPECT_EQ(idsOf(c->shippingAddressList.value()).size(), 3);
            EXPECT_TRUE(c->loadError.value().isEmpty());
        } else {
            EXPECT_EQ(listRequests(), before);
            EXPECT_TRUE(c->shippingAddressList.value().empty());
            EXPECT_EQ(c->loadError.value(), QStringLiteral("Operation not allowed"));
        }
    }
    // As a person, whatever their role, the list is their own.
    SharedPrefQuery::setDefaultState(QStringLiteral("user"));
    // The role is still ORDER_TAKER from the last row, which was refused for the business. The
    // same user now gets a request through, with u1 as the owner.
    auto c = morvessa({});
    const size_t before = listRequests();
    testsupport::await(c->fetchDataFromServer());
    ASSERT_EQ(listRequests(), before + 1);
    EXPECT_NE(backend.requestsTo("GET", "/api/v1/shipping-addresses").back().target.find("linkedWithId=u1"), std::string::npos);
}

TEST_F(ShippingAddressListTest, DeletingAsksFirstAndReloadsOnlyAfterTheBackEndTookIt)
{
    struct Case {
        const char* name;
        bool confirmed;
        int status;
        size_t deletes;
        size_t reloads;
        bool toast;
    };
    const Case cases[] = {
        {"cancelled: nothing is sent", false, 200, 0, 0, false},
        {"confirmed and deleted: the list loads again", true, 200, 1, 1, false},
        {"confirmed but refused: the refusal is shown, no reload", true, 403, 1, 0, true},
    };
    for (const Case& row : cases) {
        // The expected numbers are absolute, so requests, toasts and dialog messages of the
        // previous row are cleared first.
        backend.clearRequests();
        toasts.clear();
        dialogs->answer = row.confirmed;
        dialogs->messages.clear();
        backend.on("DELETE", "/api/v1/shipping-addresses/a-mid",
                   ScriptedReply::json(row.status, row.status == 200 ? R"({"success":true,"data":{}})"
                                                                     : R"({"success":false,"message":"Not yours"})"));
        auto c = dolvane({});
        // Just the id is filled in, which is enough for the DELETE path. The question must
        // therefore read the same with no name or address in the record.
        ShippingAddress target = ShippingAddress::empty();
        target.id = QStringLiteral("a-mid");
        testsupport::await(c->onDeleteClick(target));
        EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("Are you sure you want to delete this Shipping Address?")})
            << row.name;
        // The cancelled row is scripted with status 200, so a DELETE sent by mistake would succeed
        // and show up here as 1 instead of 0.
        EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/shipping-addresses/a-mid").size(), row.deletes) << row.name;
        EXPECT_EQ(listRequests(), row.reloads) << row.name;
        EXPECT_EQ(toastTexts(fw::ToastKind::Error).size(), row.toast ? 1 : 0) << row.name;
    }
}

TEST_F(ShippingAddressListTest, EachBrandOpensItsCustomerFormRouteAndReloadsOnlyOnASave)
{
    // The same "result" flag as in the fw::ArgMap answers, but held in a JSON map, so the
    // controller has to recognise a save in either type.
    boost::json::object saved{{"result", true}};
    struct Case {
        const char* name;
        bool firstBrand;
        bool create;
        std::any answer;
        size_t reloads;
    };
    // Not saved covers several shapes: no answer, an empty map, a false flag and a value of
    // another type. None of them may throw or cause a reload.
    const Case cases[] = {
        {"second brand, add, closed without an answer", false, true, std::any{}, 0},
        {"second brand, add, answered not saved", false, true, std::any(fw::ArgMap{{QStringLiteral("result"), false}}), 0},
        {"second brand, add, answered saved", false, true, std::any(fw::ArgMap{{QStringLiteral("result"), true}}), 1},
        {"second brand, edit, answered saved as a map of the back end", false, false, std::any(jsonio::JsonMap(saved)), 1},
        {"second brand, edit, answered with another value", false, false, std::any(QStringLiteral("done")), 0},
        {"first brand, add, closed by back (an empty map)", true, true, std::any(fw::ArgMap{}), 0},
        {"first brand, add, answered saved", true, true, std::any(fw::ArgMap{{QStringLiteral("result"), true}}), 1},
        {"first brand, edit, closed without an answer", true, false, std::any{}, 0},
        {"first brand, edit, answered saved", true, false, std::any(fw::ArgMap{{QStringLiteral("result"), true}}), 1},
    };
    for (const Case& row : cases) {
        backend.clearRequests();
        opened.clear();
        // Both brands are driven through their common base, so what differs between the rows comes
        // from the brand's own overrides and the answer.
        std::shared_ptr<ShippingAddressListController> c;
        if (row.firstBrand)
            c = morvessa(row.answer);
        else
            c = dolvane(row.answer);
        // The summary holds nothing but the id, so the street checked further down can come only
        // from the single-record reply.
        ShippingAddress summary = ShippingAddress::empty();
        summary.id = QStringLiteral("a-mid");
        if (row.create)
            testsupport::await(c->addNewDeliveryAddresss());
        else
            testsupport::await(c->onEditClick(summary));
        // Fatal, since the checks below index opened[0]; it also catches a form opened twice.
        ASSERT_EQ(opened.size(), 1u) << row.name;
        EXPECT_EQ(opened[0].path,
                  row.firstBrand ? Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA
                                 : Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE)
            << row.name;
        // The optional is compared whole, so a missing isCreate fails even for an edit, where the
        // expected value is false.
        EXPECT_EQ(fw::argValue<bool>(std::any(opened[0].arguments), QStringLiteral("isCreate")), std::optional<bool>(row.create))
            << row.name;
        // The first brand's list tells its form to save a new address; the second brand's form
        // is never told.
        const std::optional<bool> toSave =
            fw::argValue<bool>(std::any(opened[0].arguments), QStringLiteral("isRequiredToSaveOnServer"));
        // For the other rows the key must be absent, not merely false, which is why they count the
        // key instead of reading its value.
        if (row.firstBrand && row.create)
            EXPECT_EQ(toSave, std::optional<bool>(true)) << row.name;
        else
            EXPECT_EQ(opened[0].arguments.count(QStringLiteral("isRequiredToSaveOnServer")), 0u) << row.name;
        const auto address = fw::argValue<ShippingAddress>(std::any(opened[0].arguments), QStringLiteral("shippingAddress"));
        ASSERT_TRUE(address.has_value()) << row.name;
        if (row.create) {
            // A blank address: the form fills in the profile's name and number.
            EXPECT_TRUE(address->id.isEmpty()) << row.name;
            EXPECT_TRUE(address->fullName.isEmpty() && address->contactNo.isEmpty()) << row.name;
        } else {
            // The whole record, read by its id, not the list's summary row.
            EXPECT_EQ(address->street, QStringLiteral("Canal Road")) << row.name;
            EXPECT_EQ(backend.requestsTo("GET", "/api/v1/shipping-addresses/a-mid").size(), 1u) << row.name;
        }
        // The list itself writes nothing: the form saves.
        EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/shipping-addresses").empty()) << row.name;
        // The reload follows the form's answer alone: both add and edit give 1 when saved and 0
        // otherwise.
        EXPECT_EQ(listRequests(), row.reloads) << row.name;
    }

    // A record that cannot be read is not edited: the form does not open.
    backend.on("GET", "/api/v1/shipping-addresses/a-gone", ScriptedReply::json(404, R"({"success":false,"message":"Not found"})"));
    opened.clear();
    toasts.clear();
    // The opener would answer "saved", so a form opened by mistake would leave an entry in opened
    // and could not pass unnoticed.
    auto c = dolvane(std::any(fw::ArgMap{{QStringLiteral("result"), true}}));
    ShippingAddress gone = ShippingAddress::empty();
    gone.id = QStringLiteral("a-gone");
    testsupport::await(c->onEditClick(gone));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error).size(), 1u);
}

} // namespace shipping_address_list_test
