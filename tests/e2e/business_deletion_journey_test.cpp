// The platform administrator deletes a business with its backup and restores it, in the whole
// program against the local back end, by clicks on the window: "All Businesses" lists the other
// business, its row's "Delete" asks the step's password (a wrong one is refused by the server and
// the dialog stays), the progress dialog deletes it; the back end then holds none of its records
// outside the backup. The dialog's "Restore", with its own password, puts every record back: the
// back end's saved state holds, in every collection, the same records of the business as before.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <map>
#include <set>

namespace business_deletion_journey {

const char* const kBusiness = "biz-other-002";

// The other business with records of every kind: a product, a sale, a customer, an address linked
// to it, an expense, its order numbers; its own owner, and the demo owner as a member too.
QString seedWithABusinessFullOfRecords()
{
    return journey::seededFixture([](boost::json::value& seed) {
        auto& s = seed.as_object();
        s["products"].as_array().push_back(boost::json::parse(
            R"({"id":"prd-other-soup","productName":"Other Soup","displayName":"Other Soup","businessId":"biz-other-002","productType":"SIMPLE","status":"01","sellingPrice":400})"));
        s["posOrders"] = boost::json::parse(R"([{"id":"pos-other-0001","businessId":"biz-other-002","orderNo":77,"status":"confirmed",
            "lines":[{"productId":"prd-other-soup","name":"Other Soup","qty":2,"sellingPrice":400,"lineTotal":800,"meta":{"options":["Hot"]}}],
            "totals":{"items":800,"discount":0,"tax":128,"serviceCharge":0,"total":928,"paid":928,"change":0},
            "payment":{"method":"CASH","status":"paid","txnRef":""},"placedAt":"2026-06-01T10:00:00.000Z"}])");
        s["customers"].as_array().push_back(boost::json::parse(
            R"({"id":"cus-other-1","businessId":"biz-other-002","name":"Hina Aslam","phoneNo":"+923009990001","email":"","address":"","imageUrl":""})"));
        s["shippingAddresses"].as_array().push_back(
            boost::json::parse(R"({"id":"addr-other-1","linkedWithId":"biz-other-002","fullName":"Front desk","contactNo":"+923009990002"})"));
        s["expenses"] = boost::json::parse(R"([{"id":"exp-other-1","businessId":"biz-other-002","amount":2500,"title":"Gas"}])");
        s["sequences"] = boost::json::parse(R"({"biz-other-002":{"pos":77}})");
        // Its own head office, so that the listing gives it a row.
        for (auto& business : s["businesses"].as_array())
            if (business.at("id") == "biz-other-002")
                business.as_object()["locaCode"] = "OTHER";
        for (auto& user : s["users"].as_array())
            if (user.at("userId") == "owner")
                user.as_object()["allowedBusinessIds"].as_array().push_back("biz-other-002");
    });
}

QString stateFileIn(const QTemporaryDir& folder)
{
    return folder.path() + QStringLiteral("/state.json");
}

class BusinessDeletionJourney : public journey::ApprovalJourney {
protected:
    BusinessDeletionJourney()
        : journey::ApprovalJourney(testsupport::LocalBackend::Options{.fixture = seedWithABusinessFullOfRecords(), .stateFile = stateFileIn(m_folder)},
                                   QStringLiteral("businessApprovalsTable"))
    {}

    // Every record the back end holds that carries the business's id, per collection (outside
    // the backup store), each as its text, in one order.
    std::map<std::string, std::multiset<std::string>> recordsOfTheBusiness()
    {
        QFile file(stateFileIn(m_folder));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const boost::json::value state = boost::json::parse(file.readAll().toStdString());
        const std::string needle = std::string("\"") + kBusiness + "\"";
        std::map<std::string, std::multiset<std::string>> out;
        for (const auto& [key, value] : state.as_object()) {
            if (key == "deletedBusinessBackups")
                continue;
            if (value.is_array()) {
                for (const auto& record : value.as_array())
                    if (const std::string text = boost::json::serialize(record); text.find(needle) != std::string::npos)
                        out[std::string(key)].insert(text);
            } else if (value.is_object() && value.as_object().contains(kBusiness)) {
                out[std::string(key)].insert(boost::json::serialize(value.as_object().at(kBusiness)));
            }
        }
        return out;
    }
    size_t backupEntries()
    {
        QFile file(stateFileIn(m_folder));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const boost::json::value state = boost::json::parse(file.readAll().toStdString());
        const auto* backups = state.as_object().if_contains("deletedBusinessBackups");
        return backups && backups->is_object() ? backups->as_object().size() : 0;
    }
    QString heading()
    {
        QLabel* label = shown<QLabel>(QStringLiteral("businessDeletionProgressHeading"));
        return label ? label->text() : QString();
    }

    static inline QTemporaryDir m_folder;
};

TEST_F(BusinessDeletionJourney, TheAdministratorDeletesABusinessWithItsBackupAndRestoresEveryRecord)
{
    m_backend.expectRefusal({"POST", "admin/confirmations/check", 403, "the wrong step password the journey types first"});

    const auto before = recordsOfTheBusiness();
    for (const char* collection : {"businesses", "users", "products", "posOrders", "customers", "shippingAddresses", "expenses", "sequences"})
        ASSERT_TRUE(before.contains(collection)) << collection;
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("BUSINESS_APPROVALS"),
                                             [&] { return rowOf(QStringLiteral("Another Kitchen"), columnOf(QStringLiteral("Name"))) >= 0; }))
        << toastText().toStdString();

    // A business is deleted from its detail page, which its row's "View Details" opens.
    ASSERT_NO_FATAL_FAILURE(rowAction(rowOf(QStringLiteral("Another Kitchen"), columnOf(QStringLiteral("Name"))), QStringLiteral("details")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DETAIL_STATISTICS && shown(QStringLiteral("businessDetailDelete")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("businessDetailDelete"));
    // The restore password does not confirm a deletion: the server refuses it and the dialog stays.
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("BizRestore202")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("incorrect password")); })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("passwordConfirmPrimary")), nullptr);
    EXPECT_EQ(recordsOfTheBusiness(), before) << "a refused password changes nothing";
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("BizDelete2026")));

    ASSERT_TRUE(settleUntil([&] { return heading() == QStringLiteral("Deletion Successful"); })) << heading().toStdString();
    {
        // The band is the dialog's heading: no title row, no close icon; only OK closes it.
        EXPECT_EQ(shown(QStringLiteral("businessDeletionProgressClose")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("businessDeletionProgressTitle")), nullptr);
        auto* log = shown<QListWidget>(QStringLiteral("businessDeletionProgressLog"));
        ASSERT_NE(log, nullptr);
        QStringList texts;
        for (int i = 0; i < log->count(); ++i)
            texts << log->item(i)->text().section(QStringLiteral(" - "), 1);
        EXPECT_EQ(texts.value(0), QStringLiteral("?? Starting business deletion for: Another Kitchen"));
        for (const char* line : {"🔵 Step 1: Creating backup...", "🟢 Step 2: Starting deletion process...", "🔴 Step 3: Deleting business document...",
                                 "✅ Business document deleted successfully", "? Business deletion completed successfully!"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(line))) << line << "\n" << texts.join(QLatin1Char('\n')).toStdString();
        auto* banner = shown<QLabel>(QStringLiteral("businessDeletionProgressOutcome"));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->text(), QStringLiteral("Business and all related data deleted successfully"));
    }
    screenshot(QStringLiteral("journey_business_deletion_progress"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_business_deletion_progress_dark"));
    setDarkLook(false);

    // Nothing of the business is left outside its backup, which holds a copy of every record.
    EXPECT_TRUE(recordsOfTheBusiness().empty());
    size_t copies = 0;
    for (const auto& [collection, records] : before)
        copies += records.size();
    EXPECT_EQ(backupEntries(), copies);

    click(QStringLiteral("businessDeletionProgressRestore"));
    ASSERT_NO_FATAL_FAILURE(confirmWith(QStringLiteral("BizRestore202")));
    // The restore's message says what came back; its OK closes the progress dialog too.
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        QWidget* told = shown(QStringLiteral("successDialog"));
        for (QAbstractButton* b : told ? told->findChildren<QAbstractButton*>() : QList<QAbstractButton*>{})
            if (b->isVisible() && b->text() == QStringLiteral("OK"))
                ok = b;
        return ok != nullptr;
    })) << toastText().toStdString();
    auto* title = shown(QStringLiteral("successDialog"))->findChild<dialog_parts::TextBlock*>(QStringLiteral("dialogTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Restore Successful"));
    screenshot(QStringLiteral("journey_business_deletion_restored"));
    click(ok);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDeletionProgress")) == nullptr; }));

    // Every record is back, in every collection, as it was.
    EXPECT_EQ(recordsOfTheBusiness(), before);
}

} // namespace business_deletion_journey
