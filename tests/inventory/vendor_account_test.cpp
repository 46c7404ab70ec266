// The supplier's payment form against the fake back end: the amount typed is sent as the whole
// number of rupees it says, never scaled; an amount that is no whole number above 0 or does not
// fit 64 bits sends nothing; a refused payment keeps the form as typed.
#include "inventory/inventory_fixture.h"

#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "support/async.h"

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class VendorAccount : public invtest::InventoryFixture {};

TEST_F(VendorAccount, ThePaymentSentIsTheWholeAmountTyped)
{
    const struct {
        const char* typed;
        int64_t sent; // 0: nothing sent
    } rows[] = {{"600", 600},
                {"12.50", 0}, // refused: it was once stripped to 1250 and sent a hundred times over
                {"12,50", 0},
                {"6a00", 0},
                {"-5", 0},
                {"1,250", 1250},
                {" 700 ", 700},
                {"0", 0},
                {"", 0},
                {"9223372036854775807", 9223372036854775807LL},
                {"9223372036854775808", 0},
                {"99999999999999999999", 0}};
    backend.on("POST", "/api/v1/vendors/ven-1/payments",
               ScriptedReply::json(200, invtest::envelope(R"({"id":"pay-1","amountMinor":1,"paymentMethod":"CASH"})")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        backend.clearRequests();
        auto form = std::make_shared<VendorPaymentFormController>(business, QStringLiteral("ven-1"));
        form->amount.input(QString::fromLatin1(row.typed)); // as typed or pasted
        form->reference.text.set(QStringLiteral(" R-9 "));
        const auto finished = await(form->submit());
        ASSERT_TRUE(finished.has_value());
        const std::optional<VendorPaymentRecord>& saved = *finished;
        const auto sent = backend.requestsTo("POST", "/api/v1/vendors/ven-1/payments");
        if (row.sent == 0) {
            EXPECT_FALSE(saved.has_value());
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(saved.has_value());
        const auto body = boost::json::parse(sent[0].body).as_object();
        EXPECT_EQ(body.at("amountMinor").to_number<int64_t>(), row.sent);
        EXPECT_EQ(body.at("paymentMethod"), "CASH");
        EXPECT_EQ(body.at("referenceNumber"), "R-9");
        EXPECT_EQ(body.at("notes"), "");
        EXPECT_EQ(std::string(body.at("businessId").as_string()), business.id.toStdString());
    }
}

TEST_F(VendorAccount, ARefusedPaymentIsNoSuccessAndKeepsWhatWasTyped)
{
    backend.on("POST", "/api/v1/vendors/ven-1/payments",
               ScriptedReply::json(422, R"({"error":{"code":"VALIDATION_ERROR","message":"Enter a valid payment amount."}})"));
    auto form = std::make_shared<VendorPaymentFormController>(business, QStringLiteral("ven-1"));
    form->amount.text.set(QStringLiteral("700"));
    form->method.text.set(QStringLiteral("BANK_TRANSFER"));
    const auto finished = await(form->submit());
    ASSERT_TRUE(finished.has_value());
    EXPECT_FALSE(finished->has_value());
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/vendors/ven-1/payments").size(), 1u);
    EXPECT_EQ(form->amount.text.value(), QStringLiteral("700"));
    EXPECT_EQ(form->method.text.value(), QStringLiteral("BANK_TRANSFER"));
}

} // namespace
