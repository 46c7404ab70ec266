// The address forms' place search box against the fake back end on the virtual clock: which
// typing sends a search and with what text, "Searching..." while it is out, an answer for an
// older text dropped, a failure that ends in a word, and a chosen suggestion read as a place
// whose street, city and point reach the form.
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/shell/location/place_search_box.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <boost/json.hpp>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

using testsupport::ScriptedReply;
using namespace std::chrono_literals;

// Both descriptions have "Markaz" at offset 4 with length 6, after a four-character prefix such as
// "F-7 ". The order matters to the tests that click: row 0 is plc-1 and row 1 is plc-3.
constexpr const char* kTwoPlaces = R"({"success":true,"data":{"status":"OK","predictions":[
    {"description":"F-7 Markaz, Islamabad","place_id":"plc-1","matched_substrings":[{"offset":4,"length":6}]},
    {"description":"G-9 Markaz, Islamabad","place_id":"plc-3","matched_substrings":[{"offset":4,"length":6}]}]}})";

// Shows one search box above a plain line edit and records each place the box reports, already
// turned into a PlaceFill. The tests type with keys(), move the virtual clock with settle(), wait
// for answers with idle(), then look at the box's state, the named widgets and the requests the
// back end recorded.
class PlaceSearchBoxView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The address is rebound before the box exists, so its requests go to the fake back end. A
        // failed ASSERT here keeps the test body from running against some other address.
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        window()->setFixedSize(600, 500);
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            box = new kit::PlaceSearchBox(
                QStringLiteral("place"), std::make_shared<kit::SearchProvider>(),
                [this](PickResult p) { picked.push_back(kit::placeFillOf(p)); }, page);
            column->addWidget(box);
            // A second field gives the keyboard somewhere to go when a test takes focus away from
            // the box.
            auto* other = new QLineEdit(page);
            other->setObjectName(QStringLiteral("elsewhere"));
            column->addWidget(other);
            column->addStretch(1);
            return page;
        });
        input()->setFocus(Qt::OtherFocusReason);
    }

    QLineEdit* input() { return find<QLineEdit>(QStringLiteral("placeInput")); }
    std::vector<std::string> searched()
    {
        std::vector<std::string> out;
        // The query is kept as it was sent, still percent-encoded, so a test can check the
        // encoding too. A target without '?' comes back whole, because npos + 1 wraps to 0.
        for (const auto& r : backend().requestsTo("GET", "/api/v1/geo/autocomplete"))
            out.push_back(r.target.substr(r.target.find('?') + 1));
        return out;
    }
    void keys(const QString& text)
    {
        QTest::keyClicks(input(), text);
        // This millisecond counts towards the 500 ms rest: a test that goes on with settle(501ms)
        // looks 502 ms after the last key.
        settle(1ms);
    }
    // Waits for both kinds of request: a search not yet answered and a chosen suggestion still
    // being resolved to a place. Each poll moves the virtual clock by 1 ms, so timings should be
    // checked before this call and not counted across it.
    bool idle()
    {
        return testsupport::waitUntil([&] {
            settle(1ms);
            return !box->state().awaitingAnswer() && !box->state().resolving.value();
        });
    }
    // The widget must exist even while it is hidden, since the result of find is used without a
    // null check.
    bool shown(const QString& name) { return find<QWidget>(name)->isVisible(); }

    kit::PlaceSearchBox* box = nullptr;
    std::vector<kit::PlaceFill> picked;
};

TEST_F(PlaceSearchBoxView, TypingSendsOneSearchOfTheRestedTextAndNoneForBlankRepeatedOrTrailingSpaceText)
{
    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(200, kTwoPlaces));
    struct Step {
        const char* typed;               // keys added to the field
        bool focusAway;                  // then the keyboard leaves the field
        std::chrono::milliseconds pause; // before the next step
    };
    // In the first row "z" comes 301 ms after "piz" and the check follows 499 ms later, at 800 ms.
    // A pause that "z" did not restart would have sent "piz" by then. In the second row the 600 ms
    // after the space outlast the pause, so a search for "pizza" would show if the space had left
    // it pending. In the fourth row a bare '&' would start another parameter and a bare '#' would
    // end the query, so both must be encoded.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    } rows[] = {
        {"a fourth letter within the pause: one search, for all four",
         {{"piz", false, 300ms}, {"z", false, 0ms}},
         {"input=pizz"}},
        {"a trailing space drops the pending search; the next letter searches the whole text",
         {{"pizza", false, 300ms}, {" ", false, 600ms}, {"h", false, 0ms}},
         {"input=pizza%20h"}},
        {"spaces only never search", {{"   ", false, 0ms}}, {}},
        {"the text is one query value, whatever it holds", {{"F-7&key=x+1;#", false, 0ms}}, {"input=F-7%26key%3Dx%2B1%3B%23"}},
        {"the keyboard leaving within the pause drops the search", {{"markaz", true, 0ms}}, {}},
    };
    for (const auto& row : rows) {
        // Clearing the field and letting more than one pause go by ends whatever the row before
        // left pending; the recorded requests are cleared after that, so they belong to this row
        // alone.
        input()->clear();
        settle(600ms);
        backend().clearRequests();
        for (const Step& step : row.steps) {
            keys(QString::fromLatin1(step.typed));
            if (step.focusAway)
                find<QLineEdit>(QStringLiteral("elsewhere"))->setFocus(Qt::OtherFocusReason);
            settle(step.pause);
        }
        // With the 1 ms from keys() this makes 499 ms since the last key when that step has no
        // pause of its own. The 3 ms below then carry the clock past 500.
        settle(498ms);
        EXPECT_TRUE(searched().empty()) << row.name << ": nothing goes before the text rests 500 ms";
        settle(3ms);
        ASSERT_TRUE(idle()) << row.name;
        // A further full pause after the answer would bring out a second search, which the
        // comparison of the whole list then catches.
        settle(600ms);
        EXPECT_EQ(searched(), row.sent) << row.name;
        // The last row leaves focus in the other field, and the typing after the loop needs it
        // back here.
        input()->setFocus(Qt::OtherFocusReason);
    }

    // A cursor move inside a text already searched asks nothing new.
    input()->clear();
    keys(QStringLiteral("markaz"));
    settle(501ms);
    ASSERT_TRUE(idle());
    backend().clearRequests();
    input()->setCursorPosition(2);
    // The cursor goes from 2 to the end by a real key press, which leaves the text as it was; the
    // 600 ms that follow are longer than the pause.
    QTest::keyClick(input(), Qt::Key_End);
    settle(600ms);
    EXPECT_TRUE(searched().empty());
}

TEST_F(PlaceSearchBoxView, SearchingShowsUntilTheAnswerAndStaysAfterAFailedOne)
{
    // The answer waits until the box was seen searching: a quick machine answered within the
    // settle, before the first look (seen in a clean Debian run).
    auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    // A shared_future can be copied along with the handler, which a plain future could not. The
    // wait is capped at 30 seconds, so the handler ends even if the promise is not set.
    backend().onRequest("GET", "/api/v1/geo/autocomplete", [released](const testsupport::RecordedRequest&) {
        released.wait_for(std::chrono::seconds(30));
        return ScriptedReply::json(200, kTwoPlaces);
    });
    keys(QStringLiteral("markaz"));
    settle(501ms);
    EXPECT_TRUE(shown(QStringLiteral("placeSearching")));
    release->set_value();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(shown(QStringLiteral("placeSearching")));
    ASSERT_TRUE(shown(QStringLiteral("placeSuggestions")));
    EXPECT_EQ(box->state().suggestions.size(), 2u);
    EXPECT_FALSE(shown(QStringLiteral("placeMessage")));
    screenshot(QStringLiteral("place_search_suggestions"));

    // A failed or refused search says nothing and leaves "Searching..." showing; one that found
    // nothing shows an empty list and no word. A later search starts afresh either way.
    const struct {
        const char* name;
        int status;
        const char* body;
        bool searchingStays;
    } answers[] = {
        {"the proxy refuses", 500, R"({"success":false})", true},
        {"the proxy answers without success", 200, R"({"success":false,"data":{"status":"OK","predictions":[]}})", true},
        {"the provider refuses", 200,
         R"({"success":true,"data":{"status":"REQUEST_DENIED","predictions":[{"description":"x"}]}})", true},
        {"the provider names an error", 200,
         R"({"success":true,"data":{"status":"INVALID_REQUEST","error_message":"bad input","predictions":[{"description":"x"}]}})",
         true},
        {"nothing found", 200, R"({"success":true,"data":{"status":"ZERO_RESULTS","predictions":[]}})", false},
    };
    // Two of the refusals carry a prediction, yet the suggestions must stay empty: the status
    // decides, not the list beside it. ZERO_RESULTS counts as a proper answer, which is why it
    // alone takes the searching row away.
    for (const auto& row : answers) {
        backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(row.status, row.body));
        // Every pass types the same word, so the field is emptied first; a text already searched
        // would not be sent again.
        input()->clear();
        keys(QStringLiteral("clifton"));
        settle(501ms);
        ASSERT_TRUE(idle()) << row.name;
        EXPECT_EQ(shown(QStringLiteral("placeSearching")), row.searchingStays) << row.name;
        EXPECT_FALSE(shown(QStringLiteral("placeSuggestions"))) << row.name;
        EXPECT_FALSE(shown(QStringLiteral("placeMessage"))) << row.name;
        EXPECT_TRUE(box->state().suggestions.empty()) << row.name;
    }
    screenshot(QStringLiteral("place_search_nothing_found"));

    // After a failure the row stays until the field is emptied: the clear control takes it and
    // itself away.
    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(500, R"({"success":false})"));
    input()->clear();
    keys(QStringLiteral("saddar"));
    settle(501ms);
    ASSERT_TRUE(idle());
    // Five seconds of virtual time show that no timer takes the row away.
    settle(5s);
    EXPECT_TRUE(shown(QStringLiteral("placeSearching"))) << "a failed search still shows its searching row";
    EXPECT_FALSE(shown(QStringLiteral("placeMessage")));
    screenshot(QStringLiteral("place_search_failed"));
    click(QStringLiteral("placeClear"));
    EXPECT_EQ(input()->text(), QString());
    EXPECT_FALSE(shown(QStringLiteral("placeSearching")));
    EXPECT_FALSE(shown(QStringLiteral("placeMessage")));
    EXPECT_FALSE(shown(QStringLiteral("placeClear")));
}

// In a form that scrolls, with the box at the foot of what shows and a bar under the scrolled
// part, the suggestions that open are brought into the visible part instead of under the bar.
TEST_F(PlaceSearchBoxView, SuggestionsOpenedAtTheFootOfAScrolledFormAreBroughtIntoView)
{
    QScrollArea* area = nullptr;
    kit::PlaceSearchBox* low = nullptr;
    // This page takes the place of the one from SetUp, so the test works through low and leaves
    // box alone, idle() included. The window is 500 high and the bar takes 80, which leaves the
    // area 420 at most; after the 360 of the spacer no more than 60 remain for the search box, too
    // little for the field and an open list without scrolling.
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        area = new QScrollArea(page);
        area->setWidgetResizable(true);
        auto* body = new QWidget(area);
        auto* rows = new QVBoxLayout(body);
        auto* above = new QWidget(body);
        above->setFixedHeight(360);
        rows->addWidget(above);
        low = new kit::PlaceSearchBox(QStringLiteral("low"), std::make_shared<kit::SearchProvider>(), [](PickResult) {}, body);
        rows->addWidget(low);
        rows->addStretch(1);
        area->setWidget(body);
        column->addWidget(area, 1);
        auto* bar = new QWidget(page);
        bar->setFixedHeight(80);
        column->addWidget(bar);
        return page;
    });
    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(200, kTwoPlaces));
    auto* field = find<QLineEdit>(QStringLiteral("lowInput"));
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, QStringLiteral("markaz"));
    settle(501ms);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(1ms);
        return !low->state().searching.value() && low->suggestionList()->isVisible();
    }));
    // One more turn after the list becomes visible, before its position is measured.
    settle(1ms);
    QWidget* list = low->suggestionList();
    const QRect shownPart = area->viewport()->rect();
    // The list is mapped into the viewport's own coordinates, where the visible part starts at (0,
    // 0). The check wants the whole list inside, not just its top edge.
    const QRect listAt(list->mapTo(area->viewport(), QPoint(0, 0)), list->size());
    EXPECT_TRUE(shownPart.contains(listAt)) << "the suggestions at " << listAt.top() << ".." << listAt.bottom()
                                            << " beyond the visible " << shownPart.bottom();
    screenshot(QStringLiteral("place_search_suggestions_scrolled_into_view"));
}

TEST_F(PlaceSearchBoxView, AnAnswerForAnOlderTextIsDropped)
{
    // Atomic because the back end's handler does not run on the test's thread, which goes on
    // typing while the handler sleeps.
    std::atomic<bool> oldAnswered{false};
    backend().onRequest("GET", "/api/v1/geo/autocomplete", [&](const testsupport::RecordedRequest& r) {
        const bool isOld = r.target.ends_with("input=saddar");
        // The older request is held back for 400 ms of real time so that the newer one, sent
        // meanwhile, can be answered first.
        if (isOld)
            std::this_thread::sleep_for(400ms);
        ScriptedReply reply =
            ScriptedReply::json(200,
                                std::string(R"({"success":true,"data":{"status":"OK","predictions":[{"description":")")
                                    + (isOld ? "Saddar, Rawalpindi" : "G-9 Markaz, Islamabad") + R"(","place_id":"p"}]}})");
        if (isOld)
            oldAnswered = true;
        return reply;
    });
    keys(QStringLiteral("saddar"));
    settle(501ms);
    input()->clear();
    keys(QStringLiteral("g-9"));
    settle(501ms);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(1ms);
        return oldAnswered.load() && !box->state().searching.value();
    }));
    // The flag is raised just before the older reply is returned, so that reply may still be on
    // its way when the wait ends. This gives it a chance to arrive and, if it were not dropped, to
    // replace the newer suggestion.
    settle(50ms);
    ASSERT_EQ(box->state().suggestions.size(), 1u);
    EXPECT_EQ(box->state().suggestions.at(0).description, QStringLiteral("G-9 Markaz, Islamabad"));
}

TEST_F(PlaceSearchBoxView, AChosenSuggestionIsReadAsAPlaceWhoseStreetCityAndPointReachTheForm)
{
    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(200, kTwoPlaces));
    backend().on("GET", "/api/v1/geo/place-details", ScriptedReply::json(200, R"({"success":true,"data":{"status":"OK","result":{
                     "place_id":"plc-1","formatted_address":"F-7 Markaz,   Islamabad",
                     "geometry":{"location":{"lat":33.721,"lng":73.056}},
                     "address_components":[
                       {"long_name":"12","types":["street_number"]},{"long_name":"Bhitai Road","types":["route"]},
                       {"long_name":"F-7","types":["sublocality","political"]},
                       {"long_name":"Islamabad","types":["locality","political"]},
                       {"long_name":"Pakistan","types":["country","political"]}]}}})"));
    keys(QStringLiteral("markaz"));
    settle(501ms);
    ASSERT_TRUE(idle());
    auto* list = box->suggestionList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
    // Checked before idle(), so the field has to empty on the click itself and not when the
    // details arrive.
    EXPECT_EQ(input()->text(), QString()) << "the field empties at once";
    EXPECT_FALSE(input()->hasFocus());
    ASSERT_TRUE(idle());
    ASSERT_EQ(picked.size(), 1u);
    // The street joins the number and the route, "12" and "Bhitai Road"; the run of three spaces
    // in the formatted address shrinks to one; the numeric coordinates arrive as text.
    EXPECT_EQ(picked[0],
              (kit::PlaceFill{QStringLiteral("F-7 Markaz, Islamabad"), QStringLiteral("12 Bhitai Road"), QStringLiteral("F-7"),
                              QStringLiteral("Islamabad"), QStringLiteral("Pakistan"), QStringLiteral("33.721"),
                              QStringLiteral("73.056")}));
    const auto asked = backend().requestsTo("GET", "/api/v1/geo/place-details");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].target.ends_with("?placeId=plc-1")) << asked[0].target;

    // A place the proxy cannot give: nothing reaches the form, and nothing is said.
    backend().on("GET", "/api/v1/geo/place-details",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"NOT_FOUND"}})"));
    keys(QStringLiteral("markaz"));
    settle(501ms);
    ASSERT_TRUE(idle());
    list = box->suggestionList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    ASSERT_TRUE(idle());
    // The one entry is the pick from the first half of the test; NOT_FOUND adds none.
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_FALSE(shown(QStringLiteral("placeMessage")));
}

// A suggestion's title: the first matched part bolder than the rest, read from the answer's
// "matched_substrings"; a match the answer placed outside the description is cut to it.
TEST_F(PlaceSearchBoxView, ASuggestionsTitleIsBoldWhereItsFirstMatchLies)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"OK","predictions":[
        {"description":"Jinnah Avenue, Blue A","place_id":"p1","matched_substrings":[{"offset":7,"length":4},{"offset":0,"length":2}]},
        {"description":"Jinnah Avenue, Blue A","place_id":"p2"},
        {"description":"Jinnah Avenue, Blue A","place_id":"p3","matched_substrings":[{"offset":-1,"length":4}]}]}})"));
    // The provider is a temporary that lives until the end of this statement, and await gets the
    // answer within it. No box takes part here: the parsing is tested on its own.
    const auto answered = testsupport::await(kit::SearchProvider().fetchSuggestions(QStringLiteral("Ave")));
    ASSERT_TRUE(answered);
    const std::vector<kit::PlacePrediction>& found = *answered;
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].firstMatch, (kit::PlaceMatch{7, 4})) << "the first match only";
    EXPECT_EQ(found[1].firstMatch, std::nullopt);
    EXPECT_EQ(found[2].firstMatch, std::nullopt) << "an offset that is no place in the text";

    using Runs = std::vector<kit::TextRun>;
    const QString twentyOne = QStringLiteral("Jinnah Avenue, Blue A");
    // The runs below are worked out from this length, so a changed text has to stop the test here.
    ASSERT_EQ(twentyOne.size(), 21);
    // A run is start, length and weight, 500 for the match and 300 for the rest. For {7, 4} the
    // last run starts at 7 + 4 = 11 and has 21 - 11 = 10 characters. For {17, 40} the match is cut
    // to 21 - 17 = 4. For {20, 2147483647} start plus length no longer fits a 32-bit int, yet the
    // cut must still give 1. A match of no length leaves two light runs that meet at 5, not one
    // merged run.
    const struct {
        const char* name;
        std::optional<kit::PlaceMatch> match;
        Runs runs;
    } rows[] = {
        {"no match: all light", std::nullopt, Runs{{0, 21, 300}}},
        {"at the start", kit::PlaceMatch{0, 6}, Runs{{0, 6, 500}, {6, 15, 300}}},
        {"inside", kit::PlaceMatch{7, 4}, Runs{{0, 7, 300}, {7, 4, 500}, {11, 10, 300}}},
        {"at the end: no last run", kit::PlaceMatch{17, 4}, Runs{{0, 17, 300}, {17, 4, 500}}},
        {"running past the end: cut to it", kit::PlaceMatch{17, 40}, Runs{{0, 17, 300}, {17, 4, 500}}},
        {"starting past the end: nothing bold", kit::PlaceMatch{30, 2}, Runs{{0, 21, 300}}},
        {"of no length: nothing bold", kit::PlaceMatch{5, 0}, Runs{{0, 5, 300}, {5, 16, 300}}},
        {"of a length near the largest whole number", kit::PlaceMatch{20, 2147483647}, Runs{{0, 20, 300}, {20, 1, 500}}},
    };
    for (const auto& row : rows) {
        kit::PlacePrediction p;
        p.description = twentyOne;
        p.firstMatch = row.match;
        EXPECT_EQ(kit::titleRuns(p), row.runs) << row.name;
    }
    kit::PlacePrediction none;
    EXPECT_TRUE(kit::titleRuns(none).empty()) << "no description, nothing to draw";
}

TEST(PlaceFill, APlaceGivesWhatItNamesAndNothingElse)
{
    // Takes the same path as a pick in the box, from the details object through PickResult to
    // PlaceFill, but without a screen or a back end.
    auto place = [](const char* json) {
        const boost::json::value v = boost::json::parse(json);
        return kit::placeFillOf(PickResult::fromPlaceDetailResult(v.as_object()));
    };
    // In the second row the city stays empty although the address says "Islamabad": it comes from
    // the address components, and this place has none. In the last row a latitude that is text,
    // with no longitude beside it, gives an empty fill and no error.
    const struct {
        const char* name;
        const char* details;
        kit::PlaceFill fill;
    } rows[] = {
        {"a road without a number, a city, no point",
         R"({"formatted_address":"Bank Road, Saddar","address_components":[{"long_name":"Bank Road","types":["route"]},
            {"long_name":"Rawalpindi","types":["locality"]}]})",
         {QStringLiteral("Bank Road, Saddar"), QStringLiteral("Bank Road"), {}, QStringLiteral("Rawalpindi"), {}, {}, {}}},
        {"a plus code and an unnamed road dropped from the address; a point without a city",
         R"({"formatted_address":"8J4G+2X Unnamed Road, Islamabad","geometry":{"location":{"lat":-33.5,"lng":151.25}}})",
         {QStringLiteral("Islamabad"), {}, {}, {}, {}, QStringLiteral("-33.5"), QStringLiteral("151.25")}},
        {"nothing readable", R"({"geometry":{"location":{"lat":"x"}}})", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(place(row.details), row.fill) << row.name;
}

} // namespace
