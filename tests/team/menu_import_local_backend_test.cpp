// The menu import's batch as the program sends it, against the local back end: a pasted menu of
// the owner's business lands in its catalogue with whole-unit prices, and a cashier's import of the
// same menu is refused with nothing written.
#include "app/core/services/menu_import_services.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/models/business.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_sign_in.h"
#include "remote/remote_fixture.h"
#include "support/local_backend.h"
#include "support/test_box.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <map>

namespace menu_import_local_backend_test {

// The fence around the JSON is part of the input, so the parser has to get past it. Two prices
// carry fractions, one on each side of a half: 349.6 must end as 350 and 180.4 as 180.
const char* kPastedMenu = R"(```json
{"menuAnalysis":{"restaurantName":"Pasted","products":[
  {"productName":"Pasted Karahi","description":"Slow cooked","basePrice":349.6,"subCategory":"Pasted Curries"},
  {"productName":"Pasted Lassi","basePrice":150,"hasVariations":true,"variations":{"variants":[
    {"combination":"Small","price":120},{"combination":"Large","price":180.4}]}}]}}
```)";

class MenuImportAtTheBackEnd : public remotetest::RemoteFixture {
protected:
    // The order counts: the API root is read once the back end has started, and the shared client
    // is reset after the address has changed, before the first request goes out.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        businessId = QStringLiteral("biz-demo-001");
        ASSERT_TRUE(local.start()) << local.error().toStdString();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(local.apiRoot()));
        remote::V1DioClient::instance().reset();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        business.id = businessId;
        business.name = QStringLiteral("Demo Grill House");
    }
    void TearDown() override
    {
        local.stop();
        RemoteFixture::TearDown();
    }

    // Returns void because a fatal gtest assertion leaves its function with a plain return.
    // Signing in again replaces the user that later requests act for.
    void signIn(const QString& loginId)
    {
        auto signedIn = testsupport::await(journey::signInWithPin(loginId, testsupport::LocalBackend::demoPin(loginId)),
                                           std::chrono::seconds(30));
        ASSERT_TRUE(signedIn && signedIn->isSuccess());
    }

    // The business's catalogue as the back end holds it: product name → selling price and the
    // variant prices.
    std::map<QString, std::vector<int64_t>> catalogue()
    {
        remote::HttpRequest request;
        request.path = QStringLiteral("pos/catalog");
        request.addQuery(QStringLiteral("businessId"), businessId);
        remote::V1ApiInvoker::Parser<std::map<QString, std::vector<int64_t>>> parse = [](const boost::json::value& data,
                                                                                         const boost::json::value&) {
            std::map<QString, std::vector<int64_t>> out;
            for (const auto& item : data.at("items").as_array()) {
                // The selling price comes first and the variant prices follow in the reply's
                // order, so a product without variants yields a single number.
                std::vector<int64_t> prices{item.at("sellingPrice").to_number<int64_t>()};
                if (const auto* v = item.as_object().if_contains("variations"); v && v->is_object())
                    if (const auto* list = v->as_object().if_contains("combinedVariants"); list && list->is_array())
                        for (const auto& variant : list->as_array())
                            prices.push_back(variant.at("price").to_number<int64_t>());
                // Keyed by name: two items of one name would fold into the later one, so the map's
                // size counts distinct names.
                out[QString::fromStdString(std::string(item.at("productName").as_string()))] = prices;
            }
            return out;
        };
        auto reply = testsupport::await(
            remote::V1ApiInvoker::invoke(std::move(request), std::move(parse), QStringLiteral("test.catalogue")),
            std::chrono::seconds(30));
        // A reply that never came and one that failed both fail the test here; the line below then
        // returns an empty map instead of reading through an empty optional.
        EXPECT_TRUE(reply && reply->isSuccess());
        return reply && reply->isSuccess() ? *reply->data() : std::map<QString, std::vector<int64_t>>{};
    }

    QCoro::Task<MenuImportResult> importPasted()
    {
        const MenuAnalysisResult parsed = AIMenuAnalysisService::parseMenuText(QString::fromUtf8(kPastedMenu));
        EXPECT_EQ(parsed.products.size(), 2u) << parsed.error.value_or(QString()).toStdString();
        // With no co_await in it, this is an ordinary function: parsing and the count check run at
        // the call, and the service's own task is handed on for the caller to await. The service
        // is a fixture member, so it outlives that task.
        return service.importProductsBatch(business,
                                           ProductBatchCreatorService::createProductsFromAIFormat(parsed.products, business));
    }

    testsupport::LocalBackend local;
    Business business;
    ProductBatchCreatorService service;
};

TEST_F(MenuImportAtTheBackEnd, TheOwnersPastedMenuLandsWholeAndACashiersIsRefused)
{
    // Registered ahead of the import that is to be refused.
    local.expectRefusal({"POST", "batch", 403, "the cashier's import, refused"});

    signIn(QStringLiteral("cashier"));
    const auto before = catalogue();
    // A failed read also gives an empty map, and two empty maps would compare equal below, so the
    // starting catalogue must hold something.
    ASSERT_FALSE(before.empty());
    auto refused = testsupport::await(importPasted(), std::chrono::seconds(30));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->successCount, 0);
    EXPECT_EQ(catalogue(), before);

    // The owner goes second: the cashier's attempt left the catalogue as it was, so the first
    // reading still serves as the base for counting.
    signIn(QStringLiteral("owner"));
    auto imported = testsupport::await(importPasted(), std::chrono::seconds(30));
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->success) << imported->message.toStdString();
    EXPECT_EQ(imported->successCount, 2);
    auto after = catalogue();
    EXPECT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after[QStringLiteral("Pasted Karahi")], (std::vector<int64_t>{350}));
    // A product with variations has -1 as its selling price, and its base price of 150 shows up
    // nowhere in the list. Were the name missing, operator[] would give an empty list and the
    // comparison would fail.
    EXPECT_EQ(after[QStringLiteral("Pasted Lassi")], (std::vector<int64_t>{-1, 120, 180}));
}

} // namespace menu_import_local_backend_test
