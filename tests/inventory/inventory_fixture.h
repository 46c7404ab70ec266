// A signed-in owner of business b1 (stock tracked) against the fake back end, and small JSON
// builders for products and replies.
#pragma once

#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/models/business.h"
#include "framework/registry.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace invtest {

// A table row's texts as shown: a text cell's text, a status pill's label.
inline QStringList cellTexts(const grid::DataGridRow& row)
{
    // Cells of any other kind are skipped without a placeholder, so a position in the result
    // equals the column number only when no such cell comes before it.
    QStringList texts;
    for (const auto& cell : row.cells) {
        if (const auto* t = std::get_if<grid::TextCell>(&cell.content))
            texts << t->text;
        else if (const auto* pill = std::get_if<grid::StatusCell>(&cell.content))
            texts << pill->label;
    }
    return texts;
}

// The data is pasted in as raw JSON, so it must already be valid: "[]" gives
// {"success":true,"data":[]}, and a plain text would need its own quotes.
inline std::string envelope(const std::string& data)
{
    return R"({"success":true,"data":)" + data + "}";
}

// Set an id and a name; the other members have defaults that json() can write as they are. The
// business id is fixed to "b1", the same one the fixture below signs in with, and the selling
// price is always 100.
struct ProductJson {
    std::string id;
    std::string name;
    std::string type = "G";
    int orderIndex = 0;
    std::string created = "2026-01-01T10:00:00Z";
    std::string subId;
    std::string subName;
    // Unlike the optional members below and above it, this is written even when left at -1.
    int lowAlert = -1;
    std::string image; // the first of its imageUrls; none when empty
    std::vector<std::string> variantIds; // its combined variations' ids; none when empty

    // Optional parts are left out altogether when empty, so a reader meets a missing key rather
    // than an empty value.
    std::string json() const
    {
        boost::json::object o{{"id", id},
                              {"productName", name},
                              {"productType", type},
                              {"orderIndex", orderIndex},
                              {"createdDate", created},
                              {"businessId", "b1"},
                              {"sellingPrice", 100},
                              {"lowInventoryAlert", lowAlert}};
        // The id decides whether the sub-category is written; a subName without a subId is
        // dropped.
        if (!subId.empty())
            o["subCategory"] = boost::json::object{{"id", subId}, {"name", subName}};
        if (!image.empty())
            o["imageUrls"] = boost::json::array{boost::json::value(image)};
        if (!variantIds.empty()) {
            boost::json::array variants;
            // Each id also makes the title, so "m" becomes "Size m", and every variant costs 100.
            for (const std::string& v : variantIds)
                variants.push_back(boost::json::object{{"id", v}, {"combinedTitle", "Size " + v}, {"price", 100}});
            o["variations"] = boost::json::object{{"combinedVariants", std::move(variants)}};
        }
        return boost::json::serialize(o);
    }
};

// A page of the products list with its paging block.
inline std::string productPage(const std::vector<ProductJson>& products, int page, bool hasNext)
{
    // The comma goes before each product except the first, so an empty vector gives "[]".
    std::string list = "[";
    for (size_t i = 0; i < products.size(); ++i)
        list += (i ? "," : "") + products[i].json();
    list += "]";
    // The paging values are taken as given and not worked out from the products, so a test can
    // claim a next page after a list of any length. The limit stays at 100.
    return R"({"success":true,"data":)" + list + R"(,"meta":{"pagination":{"page":)" + std::to_string(page)
        + R"(,"limit":100,"hasNext":)" + (hasNext ? "true" : "false") + "}}}";
}

// The page number of a recorded request's query.
inline int pageOf(const testsupport::RecordedRequest& r)
{
    const auto at = r.target.find("page=");
    // The 5 skips over "page=", and atoi stops at the first character that is not a digit, so
    // "page=2&limit=10" gives 2. A target without a page gives -1.
    return at == std::string::npos ? -1 : std::atoi(r.target.c_str() + at + 5);
}

class InventoryFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the steps below use its store, its directory and its
        // token helper.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        // If the box does not open, the assertion ends SetUp and GoogleTest skips the test body,
        // so no test runs on a half-built session.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.name = QStringLiteral("Owner");
        u.role = QStringLiteral("SUPER_ADMIN");
        // The user is set in two places, on the session object the tests hold and through the
        // static Session call.
        session->user = u;
        Session::storeLoggedInUser(u);
        business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        business.checkAndUpdateInventory = true;
        session->business = business;
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp, with the base fixture last.
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    // Tests may edit this before handing it to a controller, as the blank-id test of the listing
    // does.
    Business business;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
};

} // namespace invtest
