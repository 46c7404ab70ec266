// The raw-items pop-up of the listing for a role that holds only the raw-item rights.
#include "inventory/inventory_fixture.h"

#include "app/models/config/access_config.h"
#include "app/modules/products_listing/shared/controllers/raw_material_quick_add.h"
#include "support/async.h"

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class RawItemRights : public invtest::InventoryFixture {};

// A role the business gives only the raw-item rights may save a raw item from the listing's
// pop-up; a role with neither right may not.
TEST_F(RawItemRights, RawItemRightsAloneSaveARawItem)
{
    backend.onRequest("POST", "/api/v1/products", [](const testsupport::RecordedRequest& r) {
        auto body = boost::json::parse(r.body).as_object();
        body["id"] = "rm-1";
        return ScriptedReply::json(200, invtest::envelope(boost::json::serialize(body)));
    });
    // The business gives the pantry clerk's role (CASHIER here) the raw-item create right only.
    const auto menus = boost::json::parse(R"({"pantry":{"id":"pantry","permissions":[
        {"optionId":"RAW_ITEMS_CREATE","permissionsByRoles":["CASHIER"]},
        {"optionId":"PRODUCTS_CREATE","permissionsByRoles":["ADMIN"]}]}})")
                           .as_object();
    business.businessDashboardAccess = std::make_shared<BusinessDashboardAccessConfig>(jsonio::JsonMap(menus));
    const struct {
        const char* role;
        bool saved;
    } rows[] = {{"CASHIER", true}, {"RIDER", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.role);
        backend.clearRequests();
        User user = Session::getLoggedInUser();
        user.role = QString::fromLatin1(row.role);
        session->user = user;
        Session::storeLoggedInUser(user);
        auto quick = std::make_shared<RawMaterialQuickAdd>(business, std::nullopt, nullptr);
        quick->name = QStringLiteral("Flour");
        quick->priceText = QStringLiteral("90");
        quick->unitCode = QStringLiteral("kg");
        EXPECT_EQ(quick->check().has_value(), !row.saved);
        const auto result = await(quick->save());
        EXPECT_EQ(result.has_value() && result->has_value(), row.saved);
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/products").size(), row.saved ? 1u : 0u);
    }
}

} // namespace
