// The phone's list of promo codes over the fake back end: while a page loads, pills in the tabs'
// place and fifteen placeholder cards; once loaded, the cards, the tabs held in the middle of
// their row and the pager with its "Previous" and "Next"; a reply that counts no code, or a
// failed one (said in a toast), leaves the empty view alone, with neither tabs nor pager. The
// search loads its first page 300 ms after the last keystroke, once.
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/models/user.h"
#include "app/modules/promos/mobile/promo_mob_controllers.h"
#include "app/modules/promos/mobile/promo_mob_views.h"
#include "app/modules/promos/shared/manage_promo_code_web_controller.h"
#include "app/modules/promos/web/manage_promo_code_web_view.h"
#include "app/core/session/session.h"
#include "base_screen/promo_fixture.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/scoped_default_business.h"
#include "support/screen_fixture.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <future>

namespace promo_phone_list_test {

using testsupport::ScriptedReply;

// Both the scripted replies and the request counts go by this one path, so a test always counts
// the requests it has scripted.
const char* const kListPath = "/api/v1/promo-codes";
const QString kRoute = QStringLiteral("/test/promos");

// `count` fixed-amount codes of which the back end counts `total`.
std::string promoPage(int count, int total)
{
    // The two arguments are independent: `count` is how many rows this page carries, `total` what
    // the pagination block claims. (10, 12) makes a full first page of a longer list, and (0, 0) a
    // successful reply with nothing in it.
    std::string rows;
    for (int i = 0; i < count; ++i) {
        // The comma goes before every row but the first, since JSON allows none after the last.
        if (i > 0)
            rows += ",";
        // Row i has the code CODEi, which the tests use to find a card, as in promoCard_CODE0. The
        // limits are -1, the value the promo form also keeps for a limit left blank.
        rows += R"({"id":"p)" + std::to_string(i) + R"(","code":"CODE)" + std::to_string(i)
            + R"(","discountTypeCode":"01","discount":50,"minOrderAmount":-1,"maxOrderCountForSameUser":-1,
               "startedDate":"2026-01-01T00:00:00Z","endDate":"2026-12-31T00:00:00Z"})";
    }
    // Rounds up to whole pages of ten: 12 codes give 21 / 10 = 2 pages, 3 codes give 12 / 10 = 1,
    // and none gives 0.
    const int pages = total == 0 ? 0 : (total + 9) / 10;
    return R"({"success":true,"data":{"PromoCodes":[)" + rows + R"(]},"meta":{"pagination":{"page":1,"limit":10,"total":)"
        + std::to_string(total) + R"(,"totalPages":)" + std::to_string(pages) + "}}}";
}

// Joins the scripted back end to a window the tests can click in. A test either opens a route and
// looks at its widgets, or makes a controller by hand and looks at its state; both then check what
// reached the back end through listQueries.
class PromoPhoneList : public promotest::PromoFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        // This override replaces the promo fixture's own, so it has to call it; the box, the texts
        // and the back end are set up there.
        PromoFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        User admin = User::empty();
        admin.id = QStringLiteral("u1");
        admin.role = QStringLiteral("SYSTEM_ADMIN");
        Session::storeLoggedInUser(admin);
        // A fixed size keeps the measurements below repeatable: the centred tabs and the pager's
        // fit both depend on the window's width.
        window()->setFixedSize(412, 860);
        // The binding runs only when the route is opened, after SetUp has returned, so it takes
        // this pointer by value and not a reference to a local.
        fw::Navigator* nav = &navigator();
        navigator().routes().add({.path = kRoute,
                                  .title = QStringLiteral("Manage Promo Code"),
                                  .page = fw::viewPage<ManagePromoCodeView, ManagePromoCodeController>(),
                                  .bindings = {[nav](const fw::RouteContext& ctx) {
                                      // Each opening puts a new controller in the route's
                                      // registry, so one case's list state does not carry over
                                      // into the next.
                                      ctx.registry().put(std::make_shared<ManagePromoCodeController>(nav));
                                  }}});
    }
    // Looks through every widget of the application, not just the window's children. A widget that
    // exists but is hidden, or sits in a hidden parent, counts as absent, so null serves both to
    // wait for a part to go and to check that it is not shown.
    static QWidget* visible(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
    // Lets pending work run before each look at the condition; without that, a reply that has
    // arrived might not yet have reached the widgets. The result must be checked, as a wait that
    // gives up returns false.
    bool settledUntil(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }
    std::vector<QUrlQuery> listQueries() const
    {
        std::vector<QUrlQuery> out;
        // A recorded target is only a path with its query, so a placeholder host is put before it
        // to make a full URL. The tests take the last entry as the latest request.
        for (const auto& r : RemoteFixture::backend.requestsTo("GET", kListPath))
            out.emplace_back(QUrl(QString::fromStdString("http://x" + r.target)).query());
        return out;
    }

    // A reply the back end holds until the test lets it go (at the latest when the test ends).
    struct HeldReply {
        std::promise<void> gate;
        // Initialised from `gate`, so it must stay declared after it. A shared future can be
        // copied into the handler and waited on more than once; once opened it stays open, and
        // later requests pass straight through.
        std::shared_future<void> opened = gate.get_future().share();
        bool released = false;
        void release()
        {
            // A promise can be set only once and throws the second time. The flag lets a test
            // release the reply itself and the destructor call this again.
            if (!released) {
                released = true;
                gate.set_value();
            }
        }
        // A failed ASSERT leaves the test early; without this release the handler would go on
        // waiting for a gate nobody opens.
        ~HeldReply() { release(); }
    };

    // Being a member, it is in place before SetUp runs and lasts until the fixture is destroyed.
    testsupport::ScopedDefaultBusiness m_business{QStringLiteral("b1")};
};

TEST_F(PromoPhoneList, EachStateShowsItsOwnParts)
{
    // `status`, `rows` and `total` script the reply; the four flags say which parts must show once
    // it has arrived. The first case sends 10 rows of 12, so that the pager has a second page to
    // offer.
    struct Case {
        const char* name;
        int status;
        int rows, total;
        bool cards, tabs, pager, empty;
        const char* toast; // empty: none
    };
    const Case cases[] = {
        {"a page of twelve codes", 200, 10, 12, true, true, true, false, ""},
        {"no code at all", 200, 0, 0, false, false, false, true, ""},
        {"a failed load", 500, 0, 0, false, false, false, true, "The promo codes are not available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case waits for exactly one list request, so those of the case before must not
        // count.
        RemoteFixture::backend.clearRequests();
        HeldReply held;
        const ScriptedReply reply =
            c.status == 200 ? ScriptedReply::json(200, promoPage(c.rows, c.total))
                            : ScriptedReply::json(c.status, R"({"success":false,"error":{"code":"DOWN","message":"The promo codes are not available."}})");
        // The handler copies the future and the finished reply, so it depends on no local of this
        // loop. Its wait keeps the page in its loading state for as long as the checks below need.
        RemoteFixture::backend.onRequest("GET", kListPath, [opened = held.opened, reply](const testsupport::RecordedRequest&) {
            opened.wait();
            return reply;
        });
        // Set up before the page opens, so a toast raised by the first load is caught, and anew
        // for each case, so the list starts empty.
        testsupport::CaughtToasts toasts;
        navigator().offAllNamed(kRoute);
        // The request has arrived but is unanswered, so the loading state checked next cannot be
        // over already.
        ASSERT_TRUE(settledUntil([&] { return RemoteFixture::backend.requestsTo("GET", kListPath).size() == 1u; }));

        // Loading: pills in the tabs' place, fifteen placeholder cards, no pager and nothing said.
        ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("shimmerOrderCards")) != nullptr; }));
        auto* skeleton = dynamic_cast<ShimmerCustomOrderWidget1*>(visible(QStringLiteral("shimmerOrderCards")));
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->variant(), ShimmerCustomOrderWidget1::Variant::promoCodesMobile);
        EXPECT_EQ(skeleton->cards(380).size(), 15u);
        EXPECT_NE(visible(QStringLiteral("promosMobTabSkeleton")), nullptr);
        EXPECT_EQ(visible(QStringLiteral("promosMobTabStrip")), nullptr);
        EXPECT_EQ(visible(QStringLiteral("promosMobPages")), nullptr);
        EXPECT_EQ(visible(QStringLiteral("promosMobNoRecord")), nullptr);
        // Compares pointers, not text: `c` refers into `cases`, so only the first case matches and
        // the loading picture is taken once.
        if (c.name == cases[0].name)
            screenshot(QStringLiteral("promo_phone_list_loading"));

        held.release();
        // The placeholders leaving is the sign that the reply was taken in, whether it succeeded
        // or failed.
        ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("shimmerOrderCards")) == nullptr; }));
        EXPECT_EQ(visible(QStringLiteral("promoCard_CODE0")) != nullptr, c.cards);
        EXPECT_EQ(visible(QStringLiteral("promosMobTabStrip")) != nullptr, c.tabs);
        EXPECT_EQ(visible(QStringLiteral("promosMobTabSkeleton")), nullptr);
        EXPECT_EQ(visible(QStringLiteral("promosMobPages")) != nullptr, c.pager);
        EXPECT_EQ(visible(QStringLiteral("promosMobNoRecord")) != nullptr, c.empty);
        EXPECT_EQ(visible(QStringLiteral("promosMobMessage")), nullptr) << "a failure is no text in the cards' place";
        // `*c.toast` is the first character, and the terminator of an empty string means no toast.
        // Comparing whole lists also fails when the same message is said twice.
        EXPECT_EQ(toasts.caught, *c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{}) << toasts.said();
        screenshot(QStringLiteral("promo_phone_list_") + QString::fromLatin1(c.name).replace(u' ', u'_'));
        // The details, tabs and pager exist only where codes were loaded, so the other two cases
        // end here.
        if (!c.tabs)
            continue;

        // A card's details: the title with the status pill beside it, the rows 10 apart.
        click(QStringLiteral("promoCard_CODE0"));
        ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoDetailsStatus")) != nullptr; }));
        auto* title = qobject_cast<QLabel*>(visible(QStringLiteral("promoDetailsTitle")));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Promo Code Details"));
        QWidget* pill = visible(QStringLiteral("promoDetailsStatus"));
        // Positions are mapped to the window because the two labels may have different parents.
        // The pill's top must lie above the title's bottom edge, and the next check puts its left
        // edge at or past the title's right edge.
        EXPECT_EQ(pill->mapTo(window(), QPoint(0, 0)).y() < title->mapTo(window(), QPoint(0, title->height())).y(), true)
            << "the pill stands in the title's row";
        EXPECT_GT(pill->mapTo(window(), QPoint(0, 0)).x(), title->mapTo(window(), QPoint(title->width(), 0)).x() - 1);
        // Starts at 1 because each row is measured against the one above: eight rows, 0 to 7, give
        // seven gaps. The limit of 12 leaves two pixels over the intended 10.
        for (int row = 1; row < 8; ++row) {
            QWidget* above = visible(QStringLiteral("promoDetail%1").arg(row - 1));
            QWidget* below = visible(QStringLiteral("promoDetail%1").arg(row));
            ASSERT_TRUE(above && below) << row;
            const int gap = below->mapTo(window(), QPoint(0, 0)).y() - above->mapTo(window(), QPoint(0, above->height())).y();
            EXPECT_LE(gap, 12) << "row " << row << " stands " << gap << " under the one above";
        }
        screenshot(QStringLiteral("promo_phone_details"));
        click(QStringLiteral("promoDetailsClose"));
        // The details must be gone before the list beneath is measured.
        ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promoDetailsStatus")) == nullptr; }));

        // The four tabs stand in the middle of their row.
        QWidget* strip = visible(QStringLiteral("promosMobTabStrip"));
        QWidget* first = visible(QStringLiteral("promosMobTab_00"));
        QWidget* last = visible(QStringLiteral("promosMobTab_03"));
        ASSERT_TRUE(strip && first && last);
        // `left` is the free space before the first tab and `strip->width() - right` that after
        // the last. In a strip 400 wide, tabs from 50 to 350 leave 50 on each side; a difference
        // of up to 2 allows for rounding.
        const int left = first->mapTo(strip, QPoint(0, 0)).x();
        const int right = last->mapTo(strip, QPoint(last->width(), 0)).x();
        EXPECT_GT(left, 8) << "not at the row's start";
        EXPECT_LE(std::abs(left - (strip->width() - right)), 2) << left << " left, " << strip->width() - right << " right";

        // The pager says "Previous" and "Next" in words.
        QWidget* pages = visible(QStringLiteral("promosMobPages"));
        ASSERT_NE(pages, nullptr);
        for (const char* part : {"paginationPrevious", "paginationNext"}) {
            auto* button = pages->findChild<QAbstractButton*>(QString::fromLatin1(part));
            ASSERT_NE(button, nullptr) << part;
            EXPECT_TRUE(button->isVisible()) << part;
            // "pagination" has ten letters, so dropping them from the object name leaves the word
            // expected on the button, "Previous" or "Next".
            EXPECT_EQ(button->text(), QString::fromLatin1(part).mid(10)) << part;
        }
        // Both page buttons stand whole between the words, within the strip's viewport.
        auto* strip2 = pages->findChild<QAbstractScrollArea*>(QStringLiteral("paginationStrip"));
        ASSERT_NE(strip2, nullptr);
        for (const char* number : {"paginationPage_1", "paginationPage_2"}) {
            auto* button = pages->findChild<QWidget*>(QString::fromLatin1(number));
            ASSERT_NE(button, nullptr) << number;
            // findChild also returns a button that is scrolled out of sight, so its rectangle is
            // compared with the viewport's; `contains` needs all of it inside, not just a part.
            const QRect at(button->mapTo(strip2->viewport(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(strip2->viewport()->rect().contains(at)) << number << " lies past the strip's edge";
        }
    }
}

// Typing "ab" then "abc" within 300 ms reads one page, of "abc", from page 1; a search of spaces
// sends no search at all; the query itself follows every keystroke at once.
TEST_F(PromoPhoneList, TheSearchLoadsOnce300MsAfterTheLastKeystroke)
{
    RemoteFixture::backend.on("GET", kListPath, ScriptedReply::json(200, promoPage(3, 3)));
    // Made without a route or page, so the requests counted here come from the search calls alone.
    auto c = std::make_shared<ManagePromoCodeController>(&navigator());
    c->filterPromoListByQuery(QStringLiteral("ab"));
    EXPECT_EQ(c->promos.search.value(), QStringLiteral("ab"));
    settle(std::chrono::milliseconds(200));
    c->filterPromoListByQuery(QStringLiteral("abc"));
    EXPECT_EQ(c->promos.search.value(), QStringLiteral("abc"));
    // This is 499 ms after "ab" and 299 after "abc". A delay that was not restarted by the second
    // keystroke would have sent "ab" at 300 ms and failed the next check.
    settle(std::chrono::milliseconds(299));
    EXPECT_TRUE(listQueries().empty()) << "nothing before 300 ms have passed since the last keystroke";
    settle(std::chrono::milliseconds(1));
    ASSERT_TRUE(settledUntil([&] { return !c->promos.loading.value() && listQueries().size() == 1u; }));
    EXPECT_EQ(listQueries()[0].queryItemValue(QStringLiteral("search")), QStringLiteral("abc"));
    EXPECT_EQ(listQueries()[0].queryItemValue(QStringLiteral("page")), QStringLiteral("1"));

    // A blank query still loads the list, hence a second request; only the search parameter is
    // left out.
    c->filterPromoListByQuery(QStringLiteral("   "));
    settle(std::chrono::milliseconds(300));
    ASSERT_TRUE(settledUntil([&] { return !c->promos.loading.value() && listQueries().size() == 2u; }));
    EXPECT_FALSE(listQueries()[1].hasQueryItem(QStringLiteral("search")));
    // Waits well past the delay so that a late duplicate load would be counted.
    settle(std::chrono::milliseconds(1000));
    EXPECT_EQ(listQueries().size(), 2u) << "each burst loads once";
}

// The desk's list fails as the phone's does: the toast, then the empty view in the table's place
// with no tab row; a page of codes brings the tabs back.
TEST_F(PromoPhoneList, TheDesksFailedLoadIsAToastOverTheEmptyViewWithoutTabs)
{
    window()->setFixedSize(1280, 800);
    fw::Navigator* nav = &navigator();
    navigator().routes().add({.path = QStringLiteral("/test/promo-desk"),
                              .title = QStringLiteral("Manage Promos"),
                              .page = fw::viewPage<ManagePromoCodeWebView, ManagePromoCodeWebController>(),
                              .bindings = {[nav](const fw::RouteContext& ctx) {
                                  ctx.registry().put(std::make_shared<ManagePromoCodeWebController>(
                                      std::make_shared<testsupport::AnsweringDialogs>(), nav));
                              }}});
    // Replies are handed out in order: the page's own first load fails, and the refresh click
    // below gets the three codes.
    RemoteFixture::backend.onSequence(
        "GET", kListPath,
        {ScriptedReply::json(500, R"({"success":false,"error":{"code":"DOWN","message":"The promo codes are not available."}})"),
         ScriptedReply::json(200, promoPage(3, 3))});
    testsupport::CaughtToasts toasts;
    navigator().offAllNamed(QStringLiteral("/test/promo-desk"));
    ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promosNoRecord")) != nullptr; }));
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("The promo codes are not available.")});
    EXPECT_EQ(visible(QStringLiteral("promosTabStrip")), nullptr);
    EXPECT_EQ(visible(QStringLiteral("promosMessage")), nullptr);
    screenshot(QStringLiteral("promo_desk_failed_load"));
    // Shows that the failure was not final: the same page, not opened again, recovers its tabs and
    // drops the empty view.
    click(QStringLiteral("promosRefresh"));
    ASSERT_TRUE(settledUntil([&] { return visible(QStringLiteral("promosTabStrip")) != nullptr; }));
    EXPECT_EQ(visible(QStringLiteral("promosNoRecord")), nullptr);
}

// A tab tapped loads its first page, the tab shown too. On the phone the search stays through a
// tab change; the desk empties its search box and the query with it. A promo opened on the desk
// empties the box while the list keeps the query it was read with.
TEST_F(PromoPhoneList, TabsLoadTheirFirstPageAndTheDeskEmptiesItsSearchBox)
{
    RemoteFixture::backend.on("GET", kListPath, ScriptedReply::json(200, promoPage(3, 3)));
    // The check for an empty list comes first because back() on an empty vector is undefined.
    const auto lastQuery = [&] { return listQueries().empty() ? QUrlQuery() : listQueries().back(); };
    // The record is not cleared in this test, so counts run on across both controllers: 1 to 3 are
    // the phone's, 4 to 6 the desk's. A count rises when a request arrives, before its reply is
    // handled, which is why the steps also wait for `loading` to fall.
    const auto loaded = [&](size_t count) {
        return settledUntil([&] { return listQueries().size() == count; });
    };

    auto phone = std::make_shared<ManagePromoCodeController>(&navigator());
    phone->filterPromoListByQuery(QStringLiteral("ab"));
    settle(std::chrono::milliseconds(300));
    ASSERT_TRUE(loaded(1));
    ASSERT_TRUE(settledUntil([&] { return !phone->promos.loading.value(); }));
    phone->onPromoTabClicked(QStringLiteral("02"));
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("search")), QStringLiteral("ab")) << "the phone keeps its search";
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("discountTypeCode")), QStringLiteral("02"));
    ASSERT_TRUE(settledUntil([&] { return !phone->promos.loading.value(); }));
    phone->onPromoTabClicked(QStringLiteral("02"));
    ASSERT_TRUE(loaded(3)) << "the tab shown, tapped again, loads again";
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    ASSERT_TRUE(settledUntil([&] { return !phone->promos.loading.value(); }));

    auto desk = std::make_shared<ManagePromoCodeWebController>(std::make_shared<testsupport::AnsweringDialogs>(), &navigator());
    // The box's text and the list's query are separate values, so both are set here, as typing
    // would leave them; the checks below tell which of the two was emptied.
    desk->searchBox.set(QStringLiteral("sa"));
    desk->filterPromoListByQuery(QStringLiteral("sa"));
    settle(std::chrono::milliseconds(300));
    ASSERT_TRUE(loaded(4));
    ASSERT_TRUE(settledUntil([&] { return !desk->promos.loading.value(); }));
    PromoCode opened = PromoCode::empty(QTimeZone::utc());
    opened.code = QStringLiteral("SAVE10");
    ASSERT_TRUE(testsupport::await(desk->updatePromoCode(opened)));
    EXPECT_EQ(desk->searchBox.value(), QString()) << "opening a promo empties the box";
    EXPECT_EQ(desk->promos.search.value(), QStringLiteral("sa")) << "the list keeps its query";
    // The fifth request. It shows that the kept query is really sent, not just still held in the
    // field.
    ASSERT_TRUE(testsupport::await(desk->promos.reload()));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("search")), QStringLiteral("sa"));

    // Opening the promo emptied the box, so it is filled again; otherwise the check after the tab
    // change would pass even if the tab left the box alone.
    desk->searchBox.set(QStringLiteral("sa"));
    desk->onPromoTabClicked(QStringLiteral("03"));
    ASSERT_TRUE(loaded(6));
    EXPECT_EQ(desk->searchBox.value(), QString());
    EXPECT_FALSE(lastQuery().hasQueryItem(QStringLiteral("search"))) << "a tab on the desk reads its codes unsearched";
    // Tab 03 is asked for by `endTo`, where tab 02 went out as a `discountTypeCode`; the two
    // parameters are not sent together.
    EXPECT_TRUE(lastQuery().hasQueryItem(QStringLiteral("endTo")));
    EXPECT_FALSE(lastQuery().hasQueryItem(QStringLiteral("discountTypeCode")));
    // Lets the last load finish, so none is still running when the controllers are destroyed.
    ASSERT_TRUE(settledUntil([&] { return !desk->promos.loading.value(); }));
}

} // namespace promo_phone_list_test
