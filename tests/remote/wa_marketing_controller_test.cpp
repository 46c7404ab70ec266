// The WhatsApp marketing controller's templates against the fake back end: rights refused before
// any request, the draft's required inputs checked before sending, what a draft and a submit send,
// the list reloaded after each, and a failure shown without clearing what was typed.
#include "remote_fixture.h"

#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "support/async.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace wa_marketing_controller_test {

const char* kList = R"({"data":{"records":[{"id":"t1","name":"friday_offer","status":"DRAFT","bodyText":"Hi {{1}}"},
                                            {"id":"t2","name":"welcome","status":"APPROVED"}]}})";
const char* kListPath = "/api/v1/whatsapp-marketing/templates";

class WaMarketingControllerTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        business.id = QStringLiteral("b 1");
        backend.on("GET", kListPath, ScriptedReply::json(200, kList));
    }
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        RemoteFixture::TearDown();
    }
    WhatsAppMarketingController& open()
    {
        BusinessTaskScope scope{[this] { return business; }, [this](const QString& task) { return rights.contains(task); }};
        controller = std::make_shared<WhatsAppMarketingController>(scope);
        controller->start();
        return *controller;
    }
    WhatsAppMarketingController& openLoaded()
    {
        auto& c = open();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c.templates.value().size() == 2; }));
        backend.clearRequests();
        return c;
    }
    size_t sent(const std::string& method, const std::string& path) const { return backend.requestsTo(method, path).size(); }

    Business business;
    QSet<QString> rights{WhatsAppMarketingController::kViewTask, WhatsAppMarketingController::kManageTask};
    std::shared_ptr<WhatsAppMarketingController> controller;
};

TEST_F(WaMarketingControllerTest, OpeningListsTheBusinessTemplatesWithTheLimit)
{
    auto& c = openLoaded();
    ASSERT_EQ(c.templates.value().size(), 2u);
    EXPECT_EQ(c.templates.value()[0].name, QStringLiteral("friday_offer"));
    EXPECT_EQ(c.templates.value()[1].status, QStringLiteral("APPROVED"));
    EXPECT_TRUE(toasts.empty());
    controller->close();
    controller.reset();
    backend.clearRequests();
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent("GET", kListPath) == 1; }));
    const std::string target = backend.requestsTo("GET", kListPath).front().target;
    EXPECT_NE(target.find("businessId=b%201"), std::string::npos) << target;
    EXPECT_NE(target.find("limit=100"), std::string::npos) << target;
}

TEST_F(WaMarketingControllerTest, WithoutTheViewRightNothingIsAskedAndOneRefusalIsShown)
{
    rights.remove(WhatsAppMarketingController::kViewTask);
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{WhatsAppMarketingController::kViewRefusal});
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(c.templates.value().empty());
}

TEST_F(WaMarketingControllerTest, WithoutTheManageRightNoChangeIsSent)
{
    rights.remove(WhatsAppMarketingController::kManageTask);
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QStringLiteral("x"));
    c.templateDraftBodyInput.text.set(QStringLiteral("y"));
    await(c.createTemplate());
    await(c.submitTemplate(c.templates.value().front()));
    EXPECT_EQ(toastTexts(fw::ToastKind::Error),
              (QStringList{WhatsAppMarketingController::kManageRefusal, WhatsAppMarketingController::kManageRefusal}));
    EXPECT_TRUE(backend.requests().empty());
}

struct DraftCase {
    const char* name;
    const char* templateName;
    const char* body;
};

class DraftInputs : public WaMarketingControllerTest, public ::testing::WithParamInterface<DraftCase> {};

TEST_P(DraftInputs, ABlankNameOrBodyIsRefusedBeforeSending)
{
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QString::fromUtf8(GetParam().templateName));
    c.templateDraftBodyInput.text.set(QString::fromUtf8(GetParam().body));
    await(c.createTemplate());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("Name and body required")});
    EXPECT_EQ(sent("POST", kListPath), 0u);
    EXPECT_EQ(c.templateDraftNameInput.text.value(), QString::fromUtf8(GetParam().templateName));
}

INSTANTIATE_TEST_SUITE_P(Rows, DraftInputs,
                         ::testing::Values(DraftCase{"NoName", "", "Hello"}, DraftCase{"SpacesName", "   ", "Hello"},
                                           DraftCase{"NoBody", "offer", ""}, DraftCase{"SpacesBody", "offer", " \n "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaMarketingControllerTest, ADraftSendsTrimmedTextsInEnglishAsMarketingThenReloads)
{
    backend.on("POST", kListPath, ScriptedReply::json(200, R"({"data":{"id":"t3","name":"new_one","status":"DRAFT"}})"));
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QStringLiteral("  new_one "));
    c.templateDraftBodyInput.text.set(QStringLiteral(" Hi {{1}}, <b>20%</b> off \n"));
    await(c.createTemplate());
    ASSERT_EQ(sent("POST", kListPath), 1u);
    const auto body = boost::json::parse(backend.requestsTo("POST", kListPath).front().body).as_object();
    EXPECT_EQ(body, boost::json::parse(R"({"businessId":"b 1","name":"new_one","bodyText":"Hi {{1}}, <b>20%</b> off",
                                           "language":"en","category":"MARKETING"})")
                        .as_object());
    EXPECT_EQ(sent("GET", kListPath), 1u);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Template draft saved")});
    EXPECT_TRUE(c.templateDraftNameInput.text.value().isEmpty());
    EXPECT_TRUE(c.templateDraftBodyInput.text.value().isEmpty());
}

TEST_F(WaMarketingControllerTest, ARefusedDraftShowsTheServerMessageAndKeepsTheTexts)
{
    backend.on("POST", kListPath,
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"TEMPLATE_EXISTS","message":"A template named \"offer\" already exists."}})"));
    auto& c = openLoaded();
    c.templateDraftNameInput.text.set(QStringLiteral("offer"));
    c.templateDraftBodyInput.text.set(QStringLiteral("Hello"));
    await(c.createTemplate());
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("A template named \"offer\" already exists.")});
    EXPECT_TRUE(toastTexts(fw::ToastKind::Success).empty());
    EXPECT_EQ(sent("GET", kListPath), 0u);
    EXPECT_EQ(c.templateDraftNameInput.text.value(), QStringLiteral("offer"));
    EXPECT_EQ(c.templateDraftBodyInput.text.value(), QStringLiteral("Hello"));
}

TEST_F(WaMarketingControllerTest, SubmittingPostsToTheTemplatesOwnPathThenReloads)
{
    const std::string submitPath = "/api/v1/whatsapp-marketing/templates/t%2F1/submit";
    backend.on("POST", submitPath, ScriptedReply::json(200, R"({"data":{"id":"t/1","status":"PENDING"}})"));
    auto& c = openLoaded();
    WaTemplate draft;
    draft.id = QStringLiteral("t/1");
    await(c.submitTemplate(draft));
    ASSERT_EQ(sent("POST", submitPath), 1u);
    EXPECT_EQ(boost::json::parse(backend.requestsTo("POST", submitPath).front().body).as_object(),
              boost::json::parse(R"({"businessId":"b 1"})").as_object());
    EXPECT_EQ(sent("GET", kListPath), 1u);
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Submitted for Meta approval")});
}

TEST_F(WaMarketingControllerTest, AFailedSubmitShowsTheErrorAndDoesNotReload)
{
    backend.on("POST", "/api/v1/whatsapp-marketing/templates/t1/submit",
               ScriptedReply::json(409, R"({"success":false,"error":{"code":"TEMPLATE_STATE","message":"A pending template cannot be submitted."}})"));
    auto& c = openLoaded();
    await(c.submitTemplate(c.templates.value().front()));
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("A pending template cannot be submitted.")});
    EXPECT_EQ(sent("GET", kListPath), 0u);
}

TEST_F(WaMarketingControllerTest, AFailedReloadKeepsTheListShown)
{
    auto& c = openLoaded();
    backend.on("GET", kListPath, ScriptedReply::json(500, R"({"success":false,"error":{"code":"X","message":"down"}})"));
    await(c.loadTemplates());
    EXPECT_EQ(c.templates.value().size(), 2u);
    EXPECT_TRUE(toasts.empty());
}

} // namespace wa_marketing_controller_test
