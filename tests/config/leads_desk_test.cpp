// The leads desk's controller against the fake back end: what a page asks for, who may read and
// move a request, what a move sends and refuses, and which reply owns the open panel.
#include "app/modules/customer_support/leads/controllers/leads_controller.h"
#include "app/modules/customer_support/leads/views/leads_view.h"
#include "config/console_fixture.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidgetAction>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QTableView>
#include <QtTest/QTest>
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>

#include <boost/json.hpp>

namespace leads_desk_test {

using testsupport::ScriptedReply;

// The default list reply. The tests lean on its order and its gaps: lead-2 is the second row and
// has no contact number, and neither row carries a status log.
const char* kPage = R"({"data":{"Leads":[
  {"id":"lead-1","status":"new","restaurantName":"Sana's Kitchen","userName":"Sana","contactNumber":"+923001234567"},
  {"id":"lead-2","status":"Completed","restaurantName":"Lahore Grill","userName":"Omar"}]},
  "meta":{"pagination":{"page":1,"limit":10,"total":2,"totalPages":1}}})";
// The fetched record for lead-1. Its log runs oldest first and its first entry names nobody, so
// the screen test can tell that the panel turns the order round and fills in the missing name. The
// description is long enough to have to wrap.
const char* kLead = R"({"data":{"Lead":{"id":"lead-1","status":"new","restaurantName":"Sana's Kitchen",
  "restaurantDescription":"Home-style karahi and BBQ with a family hall, rooftop seating and a takeaway counter","statusLogs":[
  {"changedDate":"2026-06-01T10:00:00Z","changedByName":"","oldStatus":"","newStatus":"new"},
  {"changedDate":"2026-06-02T03:05:00Z","changedByName":"Hina","oldStatus":"new","newStatus":"inprogress"}]}}})";

// Signs in an administrator and scripts the list and lead-1's record before each test. A test that
// needs another answer scripts the same method and path again and expects its own reply from then
// on. Requests pile up in the back end over a whole test, so the looping tests compare counts from
// before and after a step.
class LeadsDesk : public console_test::ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // The display name matters too: the body of a saved move is expected to carry it as
        // changedByName.
        signInAs(QStringLiteral("SYSTEM_ADMIN"), QStringLiteral("Platform Admin"));
        backend.on("GET", "/api/v1/leads", ScriptedReply::json(200, kPage));
        backend.on("GET", "/api/v1/leads/lead-1", ScriptedReply::json(200, kLead));
    }
    // Takes the query of the newest list request. Without a question mark indexOf gives -1, so mid
    // starts at 0 and the whole target is parsed as one key; a lookup for status or search still
    // finds nothing.
    QUrlQuery lastListQuery() const
    {
        const auto sent = backend.requestsTo("GET", "/api/v1/leads");
        // Before any request the answer is an empty query, in which every parameter looks absent.
        // A test expecting an absent parameter therefore also has to show that a load took place,
        // for instance by its row count.
        if (sent.empty())
            return {};
        const QString target = QString::fromStdString(sent.back().target);
        return QUrlQuery(target.mid(target.indexOf(u'?') + 1));
    }
};

TEST_F(LeadsDesk, APageSendsTheStatusFilterOnlyWhenOneIsChosenAndTheSearchTrimmed)
{
    struct Case {
        const char* name;
        QString filter;
        QString search;
        const char* status; // nullptr: not sent
        const char* sentSearch;
    };
    // "all" is a choice of the desk and not a status of the back end, so it has to vanish from the
    // query. The search is trimmed first and then judged: three blanks become nothing and are left
    // out, while "  karahi " goes out as "karahi".
    const Case cases[] = {
        {"every status", QStringLiteral("all"), QString(), nullptr, nullptr},
        {"contacted", QStringLiteral("inprogress"), QString(), "inprogress", nullptr},
        {"blanks only", QStringLiteral("all"), QStringLiteral("   "), nullptr, nullptr},
        {"a padded search", QStringLiteral("new"), QStringLiteral("  karahi "), "new", "karahi"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LeadsController c;
        // The filter and the search are put straight into the list and not through filterList, so
        // reload sends them without waiting for the typing to rest.
        c.leads.tab.set(k.filter);
        c.leads.search.set(k.search);
        ASSERT_TRUE(finish(c.leads.reload()));
        const QUrlQuery q = lastListQuery();
        // Presence is checked apart from the value, because queryItemValue gives an empty string
        // both for a missing parameter and for one sent empty.
        EXPECT_EQ(q.hasQueryItem(QStringLiteral("status")), k.status != nullptr);
        if (k.status) {
            EXPECT_EQ(q.queryItemValue(QStringLiteral("status")), QString::fromUtf8(k.status));
        }
        EXPECT_EQ(q.hasQueryItem(QStringLiteral("search")), k.sentSearch != nullptr);
        if (k.sentSearch) {
            EXPECT_EQ(q.queryItemValue(QStringLiteral("search")), QString::fromUtf8(k.sentSearch));
        }
        // Two rows prove that the request went out and its reply was read, which the checks for
        // absent parameters cannot show alone.
        EXPECT_EQ(c.leads.rows.value().size(), 2u);
    }
}

// The back end's limit becomes the desk's page size when the pager offers it, without a second
// request; a limit the pager does not offer, or a reply without paging, leaves the size asked.
TEST_F(LeadsDesk, TheRepliesLimitIsThePageSizeWhenThePagerOffersIt)
{
    const struct {
        const char* name;
        const char* meta;
        int pageSize;
    } cases[] = {
        {"limit 20 though 10 was asked", R"("meta":{"pagination":{"page":1,"limit":20,"total":2,"totalPages":1}})", 20},
        {"limit 25, not offered", R"("meta":{"pagination":{"page":1,"limit":25,"total":2,"totalPages":1}})", 10},
        {"no paging", R"("meta":{})", 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The text is joined from three pieces: the data with a trailing comma, the case's own
        // meta member, and the brace that closes the whole object. A case's meta must therefore be
        // one complete member without a comma after it.
        backend.on("GET", "/api/v1/leads",
                   ScriptedReply::json(200, std::string(R"({"data":{"Leads":[{"id":"lead-1","status":"new","restaurantName":"A"}]},)") +
                                                k.meta + "}"));
        LeadsController c;
        // The last two cases expect 10 to survive, which means something only if a new controller
        // starts at 10.
        ASSERT_EQ(c.leads.pageSize.value(), 10);
        const size_t before = backend.requestsTo("GET", "/api/v1/leads").size();
        ASSERT_TRUE(finish(c.leads.reload()));
        // Lets anything queued by the change of page size run first, so that a second request
        // would already be in the count below.
        QCoreApplication::processEvents();
        // The request left before the reply was known, so even the case that ends at 20 must have
        // asked for 10.
        EXPECT_EQ(lastListQuery().queryItemValue(QStringLiteral("limit")), QStringLiteral("10")) << "asked with its own size";
        EXPECT_EQ(c.leads.pageSize.value(), k.pageSize);
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/leads").size(), before + 1) << "taken without asking again";
        EXPECT_EQ(c.leads.rows.value().size(), 1u);
    }
}

TEST_F(LeadsDesk, ABurstOfTypingLoadsPageOneOnceTheTextHasRested)
{
    // Declared before the controller, so the virtual time is in place when the controller is built
    // and is still there when it is destroyed.
    fw::ScopedVirtualClock clock;
    LeadsController c;
    ASSERT_TRUE(finish(c.leads.reload()));
    c.leads.setPage(1);
    ASSERT_TRUE(finish(c.leads.reload()));
    const size_t before = backend.requestsTo("GET", "/api/v1/leads").size();
    // Five texts, each followed by 250 ms, make 1250 ms without a request, so each text has to
    // start the wait afresh. After the last one 250 ms pass here and 60 ms below: the load is due
    // somewhere after 250 ms and by 310 ms of rest.
    for (const char* typed : {"k", "ka", "kar", "kara", "karah"}) {
        c.filterList(QString::fromUtf8(typed));
        clock->advance(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/leads").size(), before) << "nothing while typing";
    clock->advance(std::chrono::milliseconds(60));
    // Advancing the clock only lets the waiting load begin; its reply still has to come in before
    // the list stops loading.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.leads.loading.value(); }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/leads").size(), before + 1);
    const QUrlQuery q = lastListQuery();
    // Only the last text may be sent; the four shorter ones must leave no request behind.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("search")), QStringLiteral("karah"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
}

TEST_F(LeadsDesk, OnlyRolesHoldingTheDeskTasksReadOrMoveARequest)
{
    struct Case {
        const char* role;
        bool reads;
        bool moves;
    };
    const Case cases[] = {{"SYSTEM_ADMIN", true, true}, {"SA_SALES_EXECUTIVE", true, true}, {"SA_SUPPORT", false, false}};
    backend.on("PUT", "/api/v1/leads/lead-1/status", ScriptedReply::json(200, kLead));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.role);
        // The role is changed before the controller is built, so each case gets a controller that
        // has known no other role.
        signInAs(QString::fromUtf8(k.role), QString());
        const size_t lists = backend.requestsTo("GET", "/api/v1/leads").size();
        const size_t moves = backend.requestsTo("PUT", "/api/v1/leads/lead-1/status").size();
        LeadsController c;
        ASSERT_TRUE(finish(c.leads.reload()));
        // A role without the task still gets a reload that finishes; it is the request that must
        // be missing, not the end of the call.
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/leads").size() - lists, k.reads ? 1u : 0u);
        ASSERT_TRUE(finish(c.handleViewDetail(QStringLiteral("lead-1"))));
        EXPECT_EQ(c.selectedRequest().has_value(), k.reads);
        // With no request open there is nothing to move, so the case ends here.
        if (!k.reads)
            continue;
        // lead-1 is "new" in the scripted record, and from there "inprogress" is a move the desk
        // accepts. A refused status would send nothing and hide the effect of the role.
        c.selectedNewStatus.text.set(QStringLiteral("inprogress"));
        ASSERT_TRUE(finish(c.saveStatusChange()));
        EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/leads/lead-1/status").size() - moves, k.moves ? 1u : 0u);
    }
}

TEST_F(LeadsDesk, AMoveIsCheckedBeforeItIsSentAndThenReloadsTheListAndThePanel)
{
    backend.on("PUT", "/api/v1/leads/lead-1/status", ScriptedReply::json(200, kLead));
    LeadsController c;
    ASSERT_TRUE(finish(c.leads.reload()));
    ASSERT_TRUE(finish(c.handleViewDetail(QStringLiteral("lead-1"))));
    ASSERT_TRUE(c.selectedRequest());
    // The rows of the list reply have no log at all, so two entries can only come from the detail
    // reply.
    ASSERT_EQ(c.selectedRequest()->statusLogs.size(), 2u) << "the fetched record, with its log, replaces the row";

    // The number in sent serves twice: as the count of PUT requests and as the count of list
    // reloads, since only a saved move may cause either.
    struct Case {
        const char* name;
        QString status;
        const char* toast;
        size_t sent;
    };
    // The accepted move comes last, so both refusals run against the record as first opened and
    // the form is left in its cleared state for the check at the end.
    const Case cases[] = {
        {"none picked", QString(), "Please select a new status", 0},
        {"back to new", QStringLiteral("new"), "Invalid status transition", 0},
        {"contacted", QStringLiteral("inprogress"), "Status updated successfully", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this a toast from an earlier case could satisfy the search for the expected
        // text.
        toasts.clear();
        const size_t before = backend.requestsTo("PUT", "/api/v1/leads/lead-1/status").size();
        const size_t lists = backend.requestsTo("GET", "/api/v1/leads").size();
        // Both fields are filled again in every round, because a saved move empties the form and a
        // round must not depend on what the one before left in it.
        c.selectedNewStatus.text.set(k.status);
        c.statusNotes.text.set(QStringLiteral("  called  "));
        ASSERT_TRUE(finish(c.saveStatusChange()));
        EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/leads/lead-1/status").size() - before, k.sent);
        EXPECT_TRUE(toastTexts().contains(QString::fromUtf8(k.toast))) << toastTexts().join(u'|').toStdString();
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/leads").size() - lists, k.sent) << "a saved move reloads the page";
    }
    // The two refused cases sent nothing, so the last PUT is the accepted move. Its notes were
    // typed as "  called  " and must arrive trimmed.
    const auto body = boost::json::parse(backend.requestsTo("PUT", "/api/v1/leads/lead-1/status").back().body).as_object();
    EXPECT_EQ(body.at("newStatus"), "inprogress");
    EXPECT_EQ(body.at("notes"), "called");
    EXPECT_EQ(body.at("changedByName"), "Platform Admin");
    EXPECT_TRUE(c.selectedNewStatus.text.value().isEmpty()) << "the form is cleared after a saved move";
}

TEST_F(LeadsDesk, AReplyForARequestNoLongerOpenIsDropped)
{
    // The fixture scripts a record only for lead-1, so the second request needs its own here.
    backend.on("GET", "/api/v1/leads/lead-2", ScriptedReply::json(200, R"({"data":{"Lead":{"id":"lead-2","status":"completed"}}})"));
    LeadsController c;
    ASSERT_TRUE(finish(c.leads.reload()));
    // Called but not waited for, so lead-1 is still being opened when lead-2 takes over the panel.
    // Waiting for it afterwards makes sure its reply has been dealt with before the checks, in
    // whatever order the two replies came.
    auto first = c.handleViewDetail(QStringLiteral("lead-1"));
    ASSERT_TRUE(finish(c.handleViewDetail(QStringLiteral("lead-2"))));
    ASSERT_TRUE(finish(std::move(first)));
    ASSERT_TRUE(c.selectedRequest());
    EXPECT_EQ(c.selectedRequest()->id, QStringLiteral("lead-2"));
    EXPECT_FALSE(PartnerRequest::canChangeStatus(c.selectedRequest()->status));
    // The dropped reply must not leave the panel marked as loading either.
    EXPECT_FALSE(c.isLoadingDetail.value());
}

// The desk beside the open side menu at 1280 x 800 (the page about 1,020 wide): the detail
// panel's hint reads whole on the lines it takes before a lead is chosen.
class LeadsDeskScreen : public LeadsDesk, public testsupport::ScreenFixture {};

TEST_F(LeadsDeskScreen, TheDetailPanelsHintReadsWholeBesideTheOpenSideMenu)
{
    // The size is fixed before the page is opened, so the page is laid out at this width from the
    // start.
    window()->setFixedSize(1020, 800);
    // The binding puts the controller into the registry when the route is opened, which is where
    // the other screen tests look it up to follow the page's state.
    navigator().routes().add(
        {.path = QStringLiteral("/leads-desk"),
         .title = QStringLiteral("Leads"),
         .page = &leadsPage,
         .bindings = {[](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<LeadsController>()); }}});
    navigator().toNamed(QStringLiteral("/leads-desk"));
    // A sent list request is enough to wait for: the hint belongs to the panel with no lead chosen
    // and does not depend on the rows.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !LeadsDesk::backend.requestsTo("GET", "/api/v1/leads").empty();
    }));
    settle();
    auto* hint = find<QLabel>(QStringLiteral("leadDetailHint"));
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isVisible());
    // If the label did not wrap, its height for a width would be that of the unwrapped text, and
    // the comparison below would say nothing about a cut last line.
    ASSERT_TRUE(hint->wordWrap());
    EXPECT_LE(hint->heightForWidth(hint->contentsRect().width()), hint->contentsRect().height()) << "the hint's last line is cut";
    // geometry() is given in the parent's coordinates, so its right edge can be compared directly
    // with the parent's contents.
    EXPECT_LE(hint->geometry().right(), hint->parentWidget()->contentsRect().right()) << "the hint runs past its panel";
    screenshot(QStringLiteral("leads_desk_1020x800"));
}

TEST_F(LeadsDeskScreen, AFailedReloadIsToldAndKeepsTheRowsTheFilterIsABoxAndTheOpenStatusAPill)
{
    navigator().routes().add(
        {.path = QStringLiteral("/leads-desk"),
         .title = QStringLiteral("Leads"),
         .page = &leadsPage,
         .bindings = {[](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<LeadsController>()); }}});
    navigator().toNamed(QStringLiteral("/leads-desk"));
    // The same controller the page uses, so the waits and checks below see the state behind the
    // screen.
    auto controller = registry().find<LeadsController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return controller->leads.rows.value().size() == 2u && !controller->leads.loading.value();
    }));
    EXPECT_EQ(find<QWidget>(QStringLiteral("leadsStatusFilter"))->isVisible(), true);
    // Each row ends in the worded "View" on the primary colour, and only that opens the request.
    {
        auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("leadsTable")));
        ASSERT_NE(area, nullptr);
        auto* t = area->table();
        // Model row 1 is lead-2 and the last column holds the actions.
        const QModelIndex last = t->model()->index(1, t->model()->columnCount() - 1);
        const std::optional<grid::GridCell> cell = grid::gridCellAt(last);
        // A missing cell and a cell of another kind both end as a null pointer, so the one
        // assertion below covers both.
        const auto* actions = cell ? std::get_if<grid::ActionsCell>(&cell->content) : nullptr;
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->worded);
        ASSERT_EQ(actions->actions.size(), 1u);
        EXPECT_EQ(actions->actions[0].label, QStringLiteral("View"));
        EXPECT_EQ(actions->actions[0].tone, grid::ButtonTone::Primary);
        // visualRect answers in viewport coordinates. The last column can lie beyond the right
        // edge, and a click worked out before scrolling would miss the viewport.
        t->scrollTo(last);
        settle();
        // The button's place comes from the delegate that draws it, so the click follows the
        // drawing and not a guessed position.
        const std::vector<QRect> rects = area->cellDelegate()->actionRects(t->visualRect(last), *actions);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_GE(rects[0].width(), t->fontMetrics().horizontalAdvance(QStringLiteral("View"))) << "the word fits its button";
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rects[0].center());
        // No record is scripted for lead-2 in this test, so the wait asks only which request was
        // chosen and that its loading has ended.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !controller->isLoadingDetail.value() && controller->selectedRequestId.value() == QStringLiteral("lead-2");
        })) << "the second row's View opens the second request";
    }

    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* toast; // nullptr: none
    };
    // The two failures are told differently: the 500 shows the back end's own message, while for
    // the 403 "Not for you" is replaced by a fixed sentence.
    const Case cases[] = {
        {"a server failure", 500, R"({"success":false,"error":{"code":"INTERNAL","message":"Leads are down"}})", "Leads are down"},
        {"a refusal by the back end", 403, R"({"success":false,"error":{"code":"FORBIDDEN","message":"Not for you"}})",
         "You do not have permission to perform this action."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LeadsDesk::backend.on("GET", "/api/v1/leads", ScriptedReply::json(k.status, k.body));
        // The wait below ends on any toast, so an old one would end it before the refresh had
        // failed.
        LeadsDesk::toasts.clear();
        click(QStringLiteral("leadsRefresh"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !LeadsDesk::toasts.empty() && !controller->leads.loading.value();
        }));
        EXPECT_EQ(LeadsDesk::toasts.back().message, QString::fromUtf8(k.toast));
        // These are the rows of the first load; neither failed reply may empty them.
        EXPECT_EQ(controller->leads.rows.value().size(), 2u) << "the rows shown stay";
        auto* table = find<QWidget>(QStringLiteral("leadsTable"));
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->isVisible()) << "the table stays in place of an error text";
    }

    // A short window, where the request's cards are taller than its panel.
    window()->setFixedSize(1280, 560);
    fw::spawn(controller->handleViewDetail(QStringLiteral("lead-1")), QStringLiteral("test.view"));
    // The loading flag can also be down before the read has begun, so the wait asks for the status
    // label of the request as well.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !controller->isLoadingDetail.value() && window()->findChild<QLabel*>(QStringLiteral("leadRequest_Status"));
    }));
    settle();
    auto* pill = find<QLabel>(QStringLiteral("leadRequest_Status"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->text(), QStringLiteral("NEW"));
    // QColor::name() writes the colour in lower case, "#2196f3", and contains() minds the case, so
    // the literal alone would not do for the search.
    EXPECT_TRUE(pill->styleSheet().contains(QColor(QStringLiteral("#2196F3")).name())) << pill->styleSheet().toStdString();
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("busyCover")), nullptr) << "no cover once the request is read";
    // A long message wraps whole beside its caption; the cards scroll rather than squeeze it.
    auto* message = find<QLabel>(QStringLiteral("leadBusiness_Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the message's last lines are cut";
    QWidget* panel = message->window();
    // The message's right edge is carried into the window's coordinates, because the two widths
    // belong to different origins.
    EXPECT_LE(message->mapTo(panel, QPoint(message->width(), 0)).x(), panel->width()) << "the message runs past the window";

    // The log, last change first, each dated on the business's clock with a 24-hour figure and
    // its marker.
    auto* logs = find<QWidget>(QStringLiteral("leadStatusLogs"));
    ASSERT_NE(logs, nullptr);
    QStringList dates;
    QStringList changedBy;
    // The labels come in the order of the widget tree, so the lists below also check that the
    // newest change is placed first. A date is known by its colon and two hyphens, as in
    // "02-06-2026 08:05 AM"; the names are taken out earlier by object name.
    for (QLabel* label : logs->findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("leadLogChangedBy"))
            changedBy << label->text();
        else if (label->text().contains(u':') && label->text().count(u'-') == 2)
            dates << label->text();
    }
    // The business's clock is five hours ahead of the stored times: 03:05Z becomes 08:05 and
    // 10:00Z becomes 15:00. The marker is added to the 24-hour figure, hence "15:00 PM".
    EXPECT_EQ(dates, (QStringList{"02-06-2026 08:05 AM", "01-06-2026 15:00 PM"}));
    // The oldest entry has an empty name in the record and is shown as "Unknown".
    EXPECT_EQ(changedBy, (QStringList{"Changed by: Hina", "Changed by: Unknown"}));
}

// The rows are as the desk draws them: 58 high, each column as wide as given (the table scrolls
// sideways rather than squeeze them), plain texts on up to two lines, the business with its
// address under its name. The filter's menu marks its choice in the primary colour; the status
// form's notes carry no placeholder and a wheel over "New Status" leaves the pick alone.
TEST_F(LeadsDeskScreen, TheTableKeepsItsColumnsAndTheStatusFormChangesOnlyByAPick)
{
    // The default page with an address on lead-1 only, padded with blanks, so one reply shows both
    // a trimmed address line and a row without one.
    const char* withAddress = R"({"data":{"Leads":[
      {"id":"lead-1","status":"new","restaurantName":"Sana's Kitchen","userName":"Sana","contactNumber":"+923001234567",
       "addressInfo":{"address":"  Shop 4, Block C, Main Boulevard, Gulberg III, Lahore, near the flyover  "}},
      {"id":"lead-2","status":"Completed","restaurantName":"Lahore Grill","userName":"Omar"}]},
      "meta":{"pagination":{"page":1,"limit":10,"total":2,"totalPages":1}}})";
    LeadsDesk::backend.on("GET", "/api/v1/leads", ScriptedReply::json(200, withAddress));
    window()->setFixedSize(1020, 800);
    navigator().routes().add(
        {.path = QStringLiteral("/leads-desk"),
         .title = QStringLiteral("Leads"),
         .page = &leadsPage,
         .bindings = {[](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<LeadsController>()); }}});
    navigator().toNamed(QStringLiteral("/leads-desk"));
    auto controller = registry().find<LeadsController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return controller->leads.rows.value().size() == 2u && !controller->leads.loading.value();
    }));
    settle();

    auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("leadsTable")));
    ASSERT_NE(area, nullptr);
    QTableView* t = area->table();
    // The expected sizes go through the same scaler as the design figures, so the check holds at
    // other scales.
    EXPECT_EQ(t->rowHeight(0), qRound(customSizeScaler(58)));
    const struct {
        int column;
        qreal width;
    } widths[] = {{0, 220}, {1, 120}, {2, 130}, {3, 150}, {4, 140}, {5, 120}, {6, 120}};
    // One pixel is allowed for rounding. The seven widths add up to 1000 before scaling, and the
    // window of 1020 also has to hold the detail panel, which is why the table must scroll.
    for (const auto& w : widths)
        EXPECT_GE(t->columnWidth(w.column), qRound(customSizeScaler(w.width)) - 1) << "column " << w.column;
    EXPECT_GT(t->horizontalScrollBar()->maximum(), 0) << "the columns are wider than the pane: it scrolls sideways";

    const std::optional<grid::GridCell> business = grid::gridCellAt(t->model()->index(0, 0));
    const auto* name = business ? std::get_if<grid::TextCell>(&business->content) : nullptr;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, QStringLiteral("Sana's Kitchen"));
    EXPECT_EQ(name->maxLines, 1);
    EXPECT_EQ(name->details, QStringList{QStringLiteral("Shop 4, Block C, Main Boulevard, Gulberg III, Lahore, near the flyover")});
    EXPECT_EQ(name->detailLines, 2);
    const std::optional<grid::GridCell> bare = grid::gridCellAt(t->model()->index(1, 0));
    ASSERT_TRUE(bare && std::get_if<grid::TextCell>(&bare->content));
    EXPECT_TRUE(std::get_if<grid::TextCell>(&bare->content)->details.isEmpty()) << "no address, no line for it";
    // Column 0 has its own limits above, and column 5 is not held to the two-line rule.
    for (int column : {1, 2, 3, 4, 6}) {
        const std::optional<grid::GridCell> cell = grid::gridCellAt(t->model()->index(0, column));
        const auto* text = cell ? std::get_if<grid::TextCell>(&cell->content) : nullptr;
        ASSERT_NE(text, nullptr) << column;
        EXPECT_EQ(text->maxLines, 2) << column;
    }
    screenshot(QStringLiteral("leads_desk_rows"));

    // The filter's menu: its choice in the primary colour, none of the drop-down's own indigo.
    auto* filter = dynamic_cast<kit::ProfessionalFilterDropdown*>(find<QWidget>(QStringLiteral("leadsStatusFilter")));
    ASSERT_NE(filter, nullptr);
    filter->showMenu();
    settle();
    ASSERT_NE(filter->openMenu(), nullptr);
    QWidget* chosen = nullptr;
    // The entries are widgets inside widget actions, and the chosen one carries a dynamic
    // property. Where the property is missing it reads as false, and an action of another kind is
    // passed over.
    for (QAction* a : filter->openMenu()->actions())
        if (auto* wa = qobject_cast<QWidgetAction*>(a); wa && wa->defaultWidget()->property("filterSelected").toBool())
            chosen = wa->defaultWidget();
    ASSERT_NE(chosen, nullptr);
    const QImage drawn = chosen->grab().toImage();
    // Compares the sum of the three channel differences and ignores alpha: 10, 10 and 0 make 20
    // and count as near, 10 on every channel makes 30 and does not. This takes in the blended
    // pixels at the edges of text.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 30;
    };
    int primary = 0, indigo = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb px = drawn.pixel(x, y);
            primary += near(px, AppColors::primary().rgb());
            indigo += near(px, qRgb(0x4F, 0x46, 0xE5)) || near(px, qRgb(0xE9, 0xE8, 0xFF));
        }
    // More than ten pixels are asked for so that a few stray ones do not pass as the colour, while
    // a single indigo pixel is already too many.
    EXPECT_GT(primary, 10) << "the chosen entry is drawn in the primary colour";
    EXPECT_EQ(indigo, 0);
    filter->openMenu()->close();
    settle();

    fw::spawn(controller->handleViewDetail(QStringLiteral("lead-1")), QStringLiteral("test.view"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !controller->isLoadingDetail.value() && window()->findChild<QComboBox*>(QStringLiteral("leadNewStatus"));
    }));
    settle();
    auto* notes = find<QPlainTextEdit>(QStringLiteral("leadStatusNotesInput"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->placeholderText(), QString());
    auto* box = find<QComboBox>(QStringLiteral("leadNewStatus"));
    ASSERT_NE(box, nullptr);
    // With a single entry the wheel could not move the choice, and the check below would pass
    // without proving anything.
    ASSERT_GE(box->count(), 2);
    // A pick, as the list's entry chosen by a tap.
    box->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the tap's signal is sent by hand.
    Q_EMIT box->activated(0);
    settle();
    const QString picked = controller->selectedNewStatus.text.value();
    ASSERT_FALSE(picked.isEmpty());
    // One notch down, one up, one down. A box that followed the wheel would go from entry 0 to 1,
    // back to 0 and end at 1, so the odd number of notches keeps the change visible.
    for (const int delta : {-120, 120, -120}) {
        const QPointF at(box->width() / 2.0, box->height() / 2.0);
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
        settle();
    }
    EXPECT_EQ(box->currentIndex(), 0);
    // The controller's value is compared as well as the box, so a wheel that changed only the form
    // behind it would also be noticed.
    EXPECT_EQ(controller->selectedNewStatus.text.value(), picked);
}

} // namespace leads_desk_test
