// The leads desk in the whole program against the local back end, by clicks on the window. A
// restaurant owner sends a partner request; the system administrator opens "Leads" from the
// console's side menu, opens the request beside the table and marks it contacted with a note. The
// back end holds the new status and a log entry naming the administrator, whatever the program
// might have claimed.
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

namespace leads_desk_journey {

class LeadsDeskJourney : public journey::ProgramJourney {};

TEST_F(LeadsDeskJourney, TheAdministratorMarksARequestContactedAndTheBackEndLogsWhoDidIt)
{
    e2e::SecondTill sender(m_backend.apiRoot());
    const boost::json::value request{
        {"userName", "Sana Malik"},
        {"contactNumber", "+923001234567"},
        {"alternativeNumber", ""},
        {"restaurantName", "Sana's Kitchen"},
        {"businessType", "Restaurant"},
        {"restaurantDescription", "Home-style karahi and BBQ."},
        {"addressInfo",
         {{"countryCode", "PK"}, {"countryName", "Pakistan"}, {"cityName", "Islamabad"}, {"address", "F-7 Markaz, Islamabad"},
          {"latitude", "33.7210"}, {"longitude", "73.0560"}}}};
    const auto [sent, created] = sender.call("POST", QStringLiteral("leads"), &request);
    ASSERT_EQ(sent, 200) << boost::json::serialize(created);
    const std::string id(created.at("data").at("Lead").at("id").as_string());

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CS"), QStringLiteral("LEADS"), [&] {
        return shown(QStringLiteral("leadsTable")) != nullptr;
    }));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ GET /api/v1/leads 200")); }));
    screenshot(QStringLiteral("journey_leads"));

    // The row's "View", pressed where it is drawn: the request opens beside the table.
    ASSERT_TRUE(settleUntil([&] {
        auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("leadsTable")));
        if (!area || area->table()->model()->rowCount() < 1)
            return false;
        QTableView* t = area->table();
        const QModelIndex last = t->model()->index(0, t->model()->columnCount() - 1);
        t->scrollTo(last);
        settle();
        const std::optional<grid::GridCell> cell = grid::gridCellAt(last);
        const auto* actions = cell ? std::get_if<grid::ActionsCell>(&cell->content) : nullptr;
        const std::vector<QRect> rects = actions ? area->cellDelegate()->actionRects(t->visualRect(last), *actions) : std::vector<QRect>{};
        if (rects.empty())
            return false;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rects.front().center());
        return settleUntil([&] { return shown(QStringLiteral("leadStatusChange")) != nullptr; }, std::chrono::seconds(3));
    })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("leadNewStatus"), QStringLiteral("inprogress")));
    auto* notes = find<QPlainTextEdit>(QStringLiteral("leadStatusNotesInput"));
    ASSERT_NE(notes, nullptr);
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Called, visiting on Friday"));
    settle();
    screenshot(QStringLiteral("journey_leads_detail"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_leads_detail_dark"));
    setDarkLook(false);
    click(QStringLiteral("leadSaveStatus"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ PUT /api/v1/leads/")); })) << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("leadStatusLogs")) != nullptr; })) << toastText().toStdString();

    // What the back end holds.
    e2e::SecondTill administrator(m_backend.apiRoot());
    ASSERT_TRUE(administrator.signIn(QStringLiteral("sysadmin")));
    const auto [read, lead] = administrator.call("GET", QStringLiteral("leads/") + QString::fromStdString(id));
    ASSERT_EQ(read, 200);
    const auto& record = lead.at("data").at("Lead").as_object();
    EXPECT_EQ(record.at("status"), "inprogress");
    const auto& logs = record.at("statusLogs").as_array();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].at("oldStatus"), "new");
    EXPECT_EQ(logs[0].at("newStatus"), "inprogress");
    EXPECT_EQ(logs[0].at("notes"), "Called, visiting on Friday");
    EXPECT_EQ(logs[0].at("changedByName"), "Demo Administrator");
}

} // namespace leads_desk_journey
