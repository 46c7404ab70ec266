// What the approval listings share: the wording of the password steps on a record and its backup,
// the business filter's pick, the search and status tabs, the table over the shown rows, the row
// actions' steps, and the sideways strip of the business detail page.
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"
#include "app/modules/approval_process/models/backup_step.h"
#include "app/modules/approval_process/models/business_pick.h"
#include "app/modules/approval_process/views/approval_listing_parts.h"
#include "app/modules/approval_process/widgets/confirmation_password.h"
#include "app/theme/custom_font_style.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace approval_shared_steps_test {

// A refused password reads "Incorrect password" on the order steps and "incorrect password" on
// the business and product steps, each of the nine.
TEST(ApprovalPasswordRefusal, IsWordedForTheStepsRecordKind)
{
    const std::vector<std::pair<QString, QString>> rows = {
        {"businessDeletePassword", "incorrect password"},  {"businessRestorePassword", "incorrect password"},
        {"businessPermanentDeletePassword", "incorrect password"}, {"productDeletePassword", "incorrect password"},
        {"productRestorePassword", "incorrect password"},   {"productPermanentDeletePassword", "incorrect password"},
        {"orderDeletePassword", "Incorrect password"},      {"orderRestorePassword", "Incorrect password"},
        {"orderPermanentDeletePassword", "Incorrect password"}};
    for (const auto& [setting, text] : rows)
        EXPECT_EQ(confirmation_password_detail::wrongPasswordText(setting), text) << setting.toStdString();
}

// One call and the whole step it must give. The expected step is filled by position (title,
// message, setting, told, failed), so two strings swapped in a row still compile and show up only
// as a failed comparison.
struct StepCase {
    approval::BackupStep (*make)(const QString&);
    QString record;
    approval::BackupStep expected;
};

// The lower-case record word comes back in three forms: with "order", restoreStep gives the title
// "Restore Order", a message ending in "restore this order" and the setting
// "orderRestorePassword". The permanent step's title leaves the record out, while its message and
// its success text name the backup.
TEST(ApprovalBackupSteps, WordEachStepForItsRecord)
{
    const std::vector<StepCase> cases{
        {&approval::deleteStep, QStringLiteral("product"),
         {QStringLiteral("Delete Product"), QStringLiteral("Enter password to delete this product"), QStringLiteral("productDeletePassword"),
          QStringLiteral("Product has been deleted successfully"), QStringLiteral("Error deleting product")}},
        {&approval::restoreStep, QStringLiteral("product"),
         {QStringLiteral("Restore Product"), QStringLiteral("Enter password to restore this product"), QStringLiteral("productRestorePassword"),
          QStringLiteral("Product has been restored successfully"), QStringLiteral("Error restoring product")}},
        {&approval::restoreStep, QStringLiteral("order"),
         {QStringLiteral("Restore Order"), QStringLiteral("Enter password to restore this order"), QStringLiteral("orderRestorePassword"),
          QStringLiteral("Order has been restored successfully"), QStringLiteral("Error restoring order")}},
        {&approval::permanentDeleteStep, QStringLiteral("product"),
         {QStringLiteral("Permanently Delete"), QStringLiteral("Enter password to permanently delete this product from backup"),
          QStringLiteral("productPermanentDeletePassword"), QStringLiteral("Product has been permanently deleted from backup"),
          QStringLiteral("Error permanently deleting product")}},
        {&approval::permanentDeleteStep, QStringLiteral("order"),
         {QStringLiteral("Permanently Delete"), QStringLiteral("Enter password to permanently delete this order from backup"),
          QStringLiteral("orderPermanentDeletePassword"), QStringLiteral("Order has been permanently deleted from backup"),
          QStringLiteral("Error permanently deleting order")}},
    };
    for (const StepCase& c : cases) {
        const approval::BackupStep step = c.make(c.record);
        SCOPED_TRACE(c.expected.setting.toStdString());
        EXPECT_EQ(step.title, c.expected.title);
        EXPECT_EQ(step.message, c.expected.message);
        EXPECT_EQ(step.setting, c.expected.setting);
        EXPECT_EQ(step.told, c.expected.told);
        EXPECT_EQ(step.failed, c.expected.failed);
    }
}

// An option whose label follows from its id, "b1" giving "B1", so a check can tell that the whole
// option came back and not just its id.
DropDown business(const char* id)
{
    DropDown d;
    d.id = QString::fromLatin1(id);
    d.label = d.id.toUpper();
    return d;
}

struct PickCase {
    const char* what;
    std::vector<DropDown> options;
    bool canAsk;
    std::optional<QString> answer; // the id the person picks; none: the picker closed
    int asked;                     // how many times the person was asked
    std::optional<QString> picked;
    bool toldNone; // "No businesses available"
};

// A fake picker answers for the person and counts its calls. An empty option list and an empty
// picker must end the same way: nobody asked, nothing picked, and the message told.
TEST(ApprovalBusinessPick, OffersTheBusinessesOnlyWhenThereAreSomeToAskAbout)
{
    // The last two rows carry the answer "b1" although no question may be put. A picker called by
    // mistake would raise the count to 1, even where it finds no matching option.
    const std::vector<PickCase> cases{
        {"picked", {business("b1"), business("b2")}, true, QStringLiteral("b2"), 1, QStringLiteral("b2"), false},
        {"closed without a choice", {business("b1")}, true, std::nullopt, 1, std::nullopt, false},
        {"no business offered", {}, true, QStringLiteral("b1"), 0, std::nullopt, true},
        {"nobody to ask", {business("b1")}, false, QStringLiteral("b1"), 0, std::nullopt, true},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::CaughtToasts toasts;
        // Kept alive until the end of the pass, since a LifeToken whose owner has gone ends the
        // pick with OwnerGone, as the next test shows.
        auto owner = std::make_shared<const bool>(true);
        int asked = 0;
        std::vector<DropDown> offered;
        approval::BusinessPick pick;
        if (c.canAsk)
            pick = [&asked, &offered, answer = c.answer](std::vector<DropDown> options) -> QCoro::Task<std::optional<DropDown>> {
                ++asked;
                offered = options;
                for (const DropDown& d : options)
                    if (answer && d.id == *answer)
                        co_return d;
                co_return std::nullopt;
            };
        // The outer optional tells whether the wait gave a result, the inner one whether a
        // business was picked; "closed without a choice" is a filled outer one around an empty
        // inner one.
        const std::optional<std::optional<DropDown>> result =
            testsupport::await(approval::pickBusiness(fw::LifeToken(owner), pick, c.options));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(asked, c.asked);
        if (c.asked > 0) {
            EXPECT_EQ(offered.size(), c.options.size());
        }
        ASSERT_EQ(result->has_value(), c.picked.has_value());
        if (c.picked) {
            EXPECT_EQ((*result)->id, *c.picked);
            EXPECT_EQ((*result)->label, c.picked->toUpper());
        }
        EXPECT_EQ(toasts.caught.contains(QStringLiteral("No businesses available")), c.toldNone) << toasts.said();
    }
}

// The picker does return a valid business, but its owner goes first. The pick must then throw
// OwnerGone at the co_await instead of handing the answer to code that belongs to a closed
// listing.
TEST(ApprovalBusinessPick, AnOwnerClosedWhileThePersonChoosesGetsNoAnswer)
{
    auto owner = std::make_shared<const bool>(true);
    // Taken by reference so that reset drops the test's own pointer; a captured copy would keep
    // the owner alive and the pick would go through.
    approval::BusinessPick pick = [&owner](std::vector<DropDown> options) -> QCoro::Task<std::optional<DropDown>> {
        owner.reset(); // the listing closed while its picker was open
        co_return options.front();
    };
    bool resumed = false;
    bool gone = false;
    // The exception is caught inside the coroutine and turned into a flag. Two flags tell three
    // endings apart: answered, owner gone, and never finished, where both stay false.
    auto waiting = [&]() -> QCoro::Task<void> {
        try {
            // The temporary token and option list die with this statement, before the co_await, so
            // the task may not keep references to them.
            auto picking = approval::pickBusiness(fw::LifeToken(owner), pick, {business("b1")});
            co_await std::move(picking);
            resumed = true;
        } catch (const fw::OwnerGone&) {
            gone = true;
        }
    };
    testsupport::await(waiting());
    EXPECT_TRUE(gone);
    EXPECT_FALSE(resumed);
}

struct ListedRow {
    QString recordId;
};

// A listing's controller as the row actions see it: its shown rows and its steps on a record.
struct Listing {
    std::vector<ListedRow> rows;
    QStringList done;
    std::vector<ListedRow> shownRows() const { return rows; }
    // The id is taken by value so that the coroutine's frame owns it. With nothing to wait for,
    // the co_return is what makes the body a coroutine.
    QCoro::Task<void> open(QString id)
    {
        done << QStringLiteral("open ") + id;
        co_return;
    }
    QCoro::Task<void> remove(QString id)
    {
        done << QStringLiteral("remove ") + id;
        co_return;
    }
};

// A listing's controller as its table sees it: the rows of the page shown, its paging, its load.
struct PagedListing {
    std::vector<ListedRow> rows;
    // The table is given the addresses of these Rx fields, so the listing must stay in place and
    // outlive the table.
    fw::Rx<bool> isLoading{false};
    fw::Rx<int> page{0};
    fw::Rx<int> rowsPerPage{10};
    std::vector<int> tapped;
    int rowsPerPageSet = 0;
    std::vector<ListedRow> shownRows() const { return rows; }
    void handleTapOnRow(int i) { tapped.push_back(i); }
    // Fixed at 3 although two rows at ten a page would fill one, so the test can tell that the
    // table asks the controller and does no sum of its own.
    int totalPages() const { return 3; }
    void setRowsPerPage(int n) { rowsPerPageSet = n; }
};

TEST(ApprovalShownRows, TheTableDrawsTapsAndPagesTheControllersShownRows)
{
    PagedListing listing;
    listing.rows = {{QStringLiteral("r1")}, {QStringLiteral("r2")}};
    kit::ListingTable table;
    // Puts the record's id in the last cell's columnName as a mark, so the checks can see which
    // record a drawn row was built from.
    approval_view::showShownRows(table, &listing, [](const ListedRow& r) {
        grid::DataGridRow row;
        row.cells.push_back(grid::GridCell{});
        row.cells.push_back(grid::GridCell{});
        row.cells.back().columnName = r.recordId;
        return row;
    });
    EXPECT_EQ(table.loading, &listing.isLoading);
    ASSERT_TRUE(table.rowCount && table.rowAt && table.onRowTap && table.pages);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.rowAt(1).cells.back().columnName, QStringLiteral("r2"));
    listing.rows.pop_back(); // the controller's page changed: the table reads it again
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.rowAt(0).cells.back().columnName, QStringLiteral("r1"));
    table.onRowTap(0);
    EXPECT_EQ(listing.tapped, std::vector<int>{0});
    EXPECT_EQ(table.pages->page, &listing.page);
    EXPECT_EQ(table.pages->rowsPerPage, &listing.rowsPerPage);
    EXPECT_EQ(table.pages->totalPages(), 3);
    table.pages->onRowsPerPage(25);
    EXPECT_EQ(listing.rowsPerPageSet, 25);
}

struct StatusTab {
    QString key;
    QString label;
};

// A listing's controller as its search and tabs see it.
struct SearchedListing {
    fw::Rx<QString> searchText;
    fw::Rx<QString> selectedTab{QStringLiteral("all")};
    std::vector<StatusTab> tabs{{QStringLiteral("all"), QStringLiteral("All")}, {QStringLiteral("pending"), QStringLiteral("Pending")}};
    QStringList filtered;
    const std::vector<StatusTab>& statusTabs() const { return tabs; }
    QString tabLabel(const StatusTab& tab) const { return tab.label + QStringLiteral(" (1)"); }
    void filterList(const QString& q) { filtered << q; }
};

TEST(ApprovalSearchAndTabs, FilterTheRowsAndShowTheControllersTabsWithTheirCounts)
{
    SearchedListing listing;
    QStringList chosen;
    kit::ListingPageOptions o;
    listing.searchText.set(QStringLiteral("bu"));
    const auto search =
        approval_view::searchAndStatusTabs(o, &listing, &SearchedListing::statusTabs, [&chosen](const QString& key) { chosen << key; });
    EXPECT_EQ(o.searchPlaceholder, QStringLiteral("Search..."));
    ASSERT_NE(search, nullptr);
    // The options hold only the address of the field, so whoever keeps the options must keep the
    // returned search object as long.
    EXPECT_EQ(o.searchBinding, &search->field);
    EXPECT_EQ(search->field.text.value(), QStringLiteral("bu")) << "the field starts from the controller's search";
    ASSERT_TRUE(o.onSearch && o.tabs && o.selectedTab && o.onTab);
    o.onSearch(QStringLiteral("burg"));
    EXPECT_EQ(listing.filtered, QStringList{QStringLiteral("burg")});
    listing.searchText.set(QString()); // the controller cleared its search: the field shows it
    EXPECT_EQ(search->field.text.value(), QString());
    const std::vector<kit::ListingTab> tabs = o.tabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[1].id, QStringLiteral("pending"));
    EXPECT_EQ(tabs[1].label, QStringLiteral("Pending (1)"));
    listing.tabs.pop_back(); // the tabs are read each time they are drawn
    EXPECT_EQ(o.tabs().size(), 1u);
    listing.selectedTab.set(QStringLiteral("pending"));
    EXPECT_EQ(o.selectedTab(), QStringLiteral("pending"));
    o.onTab(QStringLiteral("all"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("all")});
}

TEST(ApprovalRowSteps, StartTheActionsStepOnTheTappedRowsRecord)
{
    struct Case {
        const char* what;
        int row;
        QString action;
        QStringList done;
    };
    // With three rows the valid indexes are 0 to 2, so 3 and -1 are the nearest ones outside;
    // these and an unknown action must be dropped without starting a step.
    const std::vector<Case> cases{
        {"first step, first row", 0, QStringLiteral("open"), {QStringLiteral("open r1")}},
        {"second step, last row", 2, QStringLiteral("remove"), {QStringLiteral("remove r3")}},
        {"an action not listed", 1, QStringLiteral("archive"), {}},
        {"a row past the end", 3, QStringLiteral("open"), {}},
        {"a row before the first", -1, QStringLiteral("remove"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing listing{{{QStringLiteral("r1")}, {QStringLiteral("r2")}, {QStringLiteral("r3")}}, {}};
        const auto onAction = approval_view::rowSteps(&listing, &ListedRow::recordId,
                                                      std::vector<approval_view::RowStep<Listing>>{
                                                          {QStringLiteral("open"), &Listing::open, QStringLiteral("test.open")},
                                                          {QStringLiteral("remove"), &Listing::remove, QStringLiteral("test.remove")}});
        // Checked straight after the call with no waiting: open and remove never suspend, so their
        // entry is in done by the time onAction returns.
        onAction(c.row, c.action);
        EXPECT_EQ(listing.done, c.done);
    }
}

TEST(BusinessDetailSideScroller, ScrollsAWideStripSidewaysInItsFixedHeight)
{
    struct Case {
        QString name;
        int height;
    };
    for (const Case& c : {Case{QStringLiteral("bdsTagCloud"), 38}, Case{QStringLiteral("bdsBranchStrip"), 132}}) {
        SCOPED_TRACE(c.name.toStdString());
        // Made without a parent: the scroll area takes it over, so deleting box deletes the strip
        // as well and it must not be deleted here.
        auto* strip = new QWidget;
        strip->setMinimumWidth(2000);
        std::unique_ptr<QWidget> box(bds::sideScroller(strip, c.name, c.height));
        auto* scroll = qobject_cast<QScrollArea*>(box.get());
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->objectName(), c.name);
        EXPECT_EQ(scroll->widget(), strip);
        box->resize(400, c.height);
        box->show();
        EXPECT_EQ(box->height(), c.height);
        EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0); // the strip wider than the box scrolls
        // QScrollArea::setWidget turns autoFillBackground on for the widget it takes, so it has to
        // be turned off after that call for what lies behind to show through.
        EXPECT_FALSE(strip->autoFillBackground());
        EXPECT_FALSE(scroll->viewport()->autoFillBackground());
    }
}

// The detail page's placeholder block: as high as asked, as wide as asked or as its space, in the
// base grey (#CBD5E1) where the still highlight has not reached and lighter towards it.
TEST(BusinessDetailShimmerBlock, FillsItsSizeWithTheBaseGreyAndTheHighlightTowardsItsRightEdge)
{
    std::unique_ptr<QWidget> fixed(bds::shimmerBlock(40, 200, 0));
    // The hint is raised to at least 10 by 10, so a block without a usable hint still has
    // something to draw; a hint of 200 by 40 is left as it is.
    fixed->resize(fixed->sizeHint().expandedTo(QSize(10, 10)));
    fixed->show();
    EXPECT_EQ(fixed->height(), 40);
    EXPECT_EQ(fixed->width(), 200);
    const QImage shot = fixed->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Turns a logical x into a device pixel on row 20, halfway down the block: at a ratio of 2, x
    // 196 is read at pixel (392, 40).
    const auto at = [&](int x) { return shot.pixelColor(QPoint(int(x * ratio), int(20 * ratio))); };
    EXPECT_EQ(at(20), QColor::fromRgb(0xCBD5E1));
    EXPECT_GT(at(196).lightness(), at(20).lightness()) << "lighter towards the highlight";

    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    // Without margins the column gives the block the holder's full 300. The holder's 60 of height
    // is more than the block may take, so its 18 is really tested.
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* free = bds::shimmerBlock(18);
    column->addWidget(free);
    holder.resize(300, 60);
    holder.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(free->width(), 300);
    EXPECT_EQ(free->height(), 18);
}

// The business filter names the chosen business on one line: a long name is cut with an ellipsis
// (whole on hover), a short one shown whole; a new choice redraws it and a press opens the picker.
TEST(ApprovalBusinessFilter, NamesTheChosenBusinessOnOneLineAndOpensThePicker)
{
    fw::Rx<DropDown> chosen{DropDown(QStringLiteral("b-1"), QStringLiteral("Grill"), QString())};
    int opened = 0;
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    column->addWidget(approval_view::businessFilter(QStringLiteral("test"), chosen, [&opened] { ++opened; }, &holder));
    holder.show();
    // The one drawn last (a redrawn one goes away later).
    const auto button = [&holder] {
        // Looked up afresh at each call, because a new choice replaces the button and a pointer
        // kept from before could dangle.
        const auto all = holder.findChildren<QPushButton*>(QStringLiteral("testBusiness"));
        return all.isEmpty() ? nullptr : all.back();
    };
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->text(), QStringLiteral("🏢 Grill ▾"));
    const QString longName = QStringLiteral("The Very Long Harbour Side Grill And Seafood Kitchen Of The Old Town Quay");
    chosen.set(DropDown(QStringLiteral("b-2"), longName, QString()));
    QCoreApplication::processEvents();
    // processEvents does not by itself carry out deleteLater when no event loop is running, so the
    // pending deletions are sent here and the replaced button is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->text().endsWith(QStringLiteral("… ▾"))) << button()->text().toStdString();
    EXPECT_LE(button()->maximumWidth(), qRound(customSizeScaler(240)));
    EXPECT_EQ(button()->toolTip(), longName);
    button()->click();
    EXPECT_EQ(opened, 1);
}

} // namespace approval_shared_steps_test
