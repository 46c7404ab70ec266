// The address autocomplete bar against the fake back end's geo proxy: suggestions as the user
// types (stale answers dropped), choosing a suggestion, "Find Food", locate-me, the floating
// list's placement and the narrow layout's tap target.
#include "app/core/services/location_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/address_bar.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "app/theme/theme_state.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "ui_kit/address_test_page.h"
#include "ui_kit/kept_fields.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

using testsupport::ScriptedReply;

struct AddressBarGeo final : GeoSource {
    std::optional<GeoCoordinates> position = GeoCoordinates{31.5204, 74.3587};
    bool isLocationServiceEnabled() override { return true; }
    GeoPermission checkPermission() override { return GeoPermission::whileInUse; }
    QCoro::Task<GeoPermission> requestPermission() override { co_return GeoPermission::whileInUse; }
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString* error) override
    {
        if (!position && error)
            *error = QStringLiteral("no fix");
        co_return position;
    }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

std::string predictionsReply(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::string list;
    for (const auto& [description, placeId] : rows) {
        if (!list.empty())
            list += ',';
        list += std::string(R"({"description":")") + description + '"';
        if (placeId)
            list += std::string(R"(,"place_id":")") + placeId + '"';
        list += '}';
    }
    return R"({"success":true,"data":{"status":"OK","predictions":[)" + list + "]}}";
}

class AddressBarView : protected kittest::KeptFields, public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        m_largeScreenWas = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = m_largeScreenWas;
        fw::Translations::instance().clear();
    }

    kit::AutoCompleteAddressBar* showBar(kit::AddressBarOptions options)
    {
        return kittest::showAddressBarPage(*this, text, std::move(options), selected, submitted);
    }

    // Waits (in real time) for the proxy's answer to reach the bar.
    bool waitForSuggestions(kit::AutoCompleteAddressBar* bar)
    {
        return testsupport::waitUntil([&] {
            settle();
            return !bar->model().loadingSuggestions.value() && bar->floatingList();
        });
    }

    void clickRow(int row)
    {
        auto* list = dynamic_cast<kit::AddressSuggestionList*>(find<QListView>(QStringLiteral("addressSuggestionList")));
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
        settle();
    }

    fw::FormField& text = keepField(); // outlives the pages
    std::vector<AddressResult> selected;
    std::vector<AddressResult> submitted;

private:
    bool m_largeScreenWas = false;
};

TEST_F(AddressBarView, EveryEditAsksAtOnceWithTheTextEncodedAsOneValue)
{
    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(200, predictionsReply({})));
    showBar({});
    const QString typed = QStringLiteral("a+b;c&d=e#f g");
    type(QStringLiteral("addressFieldInput"), typed);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return backend().requestsTo("GET", "/api/v1/geo/autocomplete").size() == size_t(typed.size());
    })) << "one request per key, with no debounce";
    // Requests run side by side, so the whole text's one may not be the last to arrive.
    const auto sent = backend().requestsTo("GET", "/api/v1/geo/autocomplete");
    const auto whole = std::find_if(sent.begin(), sent.end(), [](const testsupport::RecordedRequest& r) {
        return r.target.ends_with("?input=a%2Bb%3Bc%26d%3De%23f%20g");
    });
    ASSERT_NE(whole, sent.end());
    for (const auto& r : sent) {
        EXPECT_EQ(r.target.find('#'), std::string::npos) << r.target;
        EXPECT_FALSE(r.hasHeader("authorization"));
    }
}

TEST_F(AddressBarView, TypedInputIsCutAt100Characters)
{
    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(200, predictionsReply({})));
    text.text.set(QString(99, QLatin1Char('a')));
    showBar({});
    type(QStringLiteral("addressFieldInput"), QStringLiteral("bc"));
    EXPECT_EQ(text.text.value(), QString(99, QLatin1Char('a')) + QLatin1Char('b'));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("addressFieldInput"))->text(), text.text.value());
}

TEST_F(AddressBarView, AnAnswerForATextNoLongerCurrentIsDropped)
{
    // Each case types "old" then "new"; whichever answer comes first, only the one for "new" is
    // ever shown, and the busy state ends with it.
    struct Case {
        const char* name;
        int oldDelayMs;
        int newDelayMs;
    };
    for (const Case& c : {Case{"old answer arrives last", 700, 0}, Case{"old answer arrives first", 0, 700}}) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> oldAnswered{false};
        backend().onRequest("GET", "/api/v1/geo/autocomplete", [&](const testsupport::RecordedRequest& r) {
            const bool isOld = r.target.find("input=old") != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(isOld ? c.oldDelayMs : c.newDelayMs));
            ScriptedReply reply = ScriptedReply::json(200,
                                                      isOld ? predictionsReply({{"Old Road, Lahore", "p-old"}})
                                                            : predictionsReply({{"New Road, Lahore", "p-new"}}));
            if (isOld)
                oldAnswered = true;
            return reply;
        });
        fw::FormField field;
        kit::AddressBarModel model(field, std::nullopt, {}, false);
        std::vector<std::vector<kit::PlacePrediction>> shown;
        auto watching = model.suggestions.onChange([&](const auto&) {
            if (!model.suggestions.empty())
                shown.push_back(model.suggestions.value());
        });
        field.input(QStringLiteral("old"));
        model.textEdited(field.text.value());
        field.input(QStringLiteral("new"));
        model.textEdited(field.text.value());
        ASSERT_TRUE(testsupport::waitUntil([&] { return oldAnswered && !model.loadingSuggestions.value(); }));
        // Give a late answer for "old" time to arrive; it must change nothing.
        testsupport::waitUntil([&] { return shown.size() > 1; }, std::chrono::milliseconds(300));
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].size(), 1u);
        EXPECT_EQ(shown[0][0].description, QStringLiteral("New Road, Lahore"));
        EXPECT_FALSE(model.searching.value());
        EXPECT_TRUE(model.buttonEnabled.value());
    }
}

TEST_F(AddressBarView, ChoosingASuggestionResolvesItAndFindFoodSubmitsOnlyWithCoordinates)
{
    struct Case {
        const char* name;
        const char* placeId; // null: a suggestion without a place id
        const char* details; // the place-details reply
        bool submitOnSelection;
        bool wantCoordinates;
    };
    const char* located =
        R"({"success":true,"data":{"status":"OK","result":{"geometry":{"location":{"lat":31.5,"lng":74.25}}}}})";
    const char* failed = R"({"success":true,"data":{"status":"NOT_FOUND"}})";
    const Case cases[] = {
        {"resolved, Find Food submits", "p1", located, false, true},
        {"resolved, submitted on selection", "p1", located, true, true},
        {"details fail: no coordinates", "p1", failed, true, false},
        {"no place id: no details asked", nullptr, located, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selected.clear();
        submitted.clear();
        backend().clearRequests();
        text.text.set(QString());
        backend().on("GET", "/api/v1/geo/autocomplete",
                     ScriptedReply::json(200, predictionsReply({{"Main Boulevard, Block B, Lahore", c.placeId}})));
        backend().on("GET", "/api/v1/geo/place-details", ScriptedReply::json(200, c.details));
        kit::AddressBarOptions options;
        options.submitOnSelection = c.submitOnSelection;
        auto* bar = showBar(std::move(options));
        type(QStringLiteral("addressFieldInput"), QStringLiteral("Main"));
        ASSERT_TRUE(waitForSuggestions(bar));
        clickRow(0);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !bar->model().fetchingDetails.value();
        }));
        EXPECT_EQ(text.text.value(), QStringLiteral("Main Boulevard, Block B, Lahore"));
        EXPECT_EQ(bar->floatingList(), nullptr);
        EXPECT_EQ(backend().requestsTo("GET", "/api/v1/geo/place-details").size(), c.placeId ? 1u : 0u);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0].address, QStringLiteral("Main Boulevard, Block B, Lahore"));
        EXPECT_EQ(selected[0].latitude.has_value(), c.wantCoordinates);
        if (c.wantCoordinates) {
            EXPECT_EQ(selected[0].latitude, 31.5);
            EXPECT_EQ(selected[0].longitude, 74.25);
            EXPECT_EQ(selected[0].placeId, QStringLiteral("p1"));
        }
        EXPECT_EQ(submitted.size(), c.submitOnSelection && c.wantCoordinates ? 1u : 0u);
        if (!c.submitOnSelection) {
            click(QStringLiteral("addressFindFood"));
            EXPECT_EQ(submitted.size(), c.wantCoordinates ? 1u : 0u);
        }
    }
}

TEST_F(AddressBarView, FindFoodRefusesATypedAddressAndAcceptsTheCallersLocatedOne)
{
    AddressResult current{QStringLiteral("Mall Road, Lahore"), QStringLiteral("p9"), 31.55, 74.33};
    text.text.set(*current.address);
    kit::AddressBarOptions options;
    options.currentAddress = current;
    auto* bar = showBar(std::move(options));
    click(QStringLiteral("addressFindFood"));
    ASSERT_EQ(submitted.size(), 1u) << "a current address with coordinates is submitted before any typing";
    EXPECT_EQ(submitted[0].placeId, QStringLiteral("p9"));

    backend().on("GET", "/api/v1/geo/autocomplete", ScriptedReply::json(200, predictionsReply({})));
    type(QStringLiteral("addressFieldInput"), QStringLiteral("x"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !bar->model().loadingSuggestions.value();
    }));
    std::vector<std::pair<fw::ToastKind, QString>> toasts;
    const fw::FeedbackSink previous = fw::setFeedbackSink(
        {[&](fw::ToastKind kind, const QString&, const QString& message) { toasts.emplace_back(kind, message); }, {}, {}});
    click(QStringLiteral("addressFindFood"));
    fw::setFeedbackSink(previous);
    EXPECT_EQ(submitted.size(), 1u) << "typing made the choice a text without coordinates";
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, fw::ToastKind::Error);
    EXPECT_EQ(toasts[0].second, QStringLiteral("Please select a valid address from the list or use Locate me"));

    // Putting the caller's address back into the field makes it the choice again.
    text.text.set(*current.address);
    click(QStringLiteral("addressFindFood"));
    EXPECT_EQ(submitted.size(), 2u);
}

TEST_F(AddressBarView, LocateMeShowsTheAddressFoundAndNeverSubmits)
{
    testsupport::Registered<GeoSource, AddressBarGeo> geo;
    backend().on("GET", "/api/v1/geo/reverse-geocode",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"OK","results":[
                     {"formatted_address":"Unnamed Road, Gulberg, Lahore","address_components":[{"types":["sublocality"]}]}]}})"));
    kit::AddressBarOptions options;
    options.showLocateMe = true;
    options.submitOnSelection = true;
    auto* bar = showBar(std::move(options));
    click(QStringLiteral("addressLocateMe"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !bar->model().locating.value();
    }));
    EXPECT_EQ(text.text.value(), QStringLiteral("Gulberg, Lahore"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].latitude, 31.5204);
    EXPECT_FALSE(selected[0].placeId.has_value());
    EXPECT_TRUE(submitted.empty());

    geo->position.reset();
    click(QStringLiteral("addressLocateMe"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !bar->model().locating.value();
    }));
    EXPECT_EQ(selected.size(), 1u) << "no position: nothing more happens";
}

TEST_F(AddressBarView, AnswersArrivingAfterTheBarIsGoneTouchNothing)
{
    // Each case starts work that waits on the proxy, then destroys the bar before the answer.
    testsupport::Registered<GeoSource, AddressBarGeo> geo;
    const auto slow = [](const char* body) {
        ScriptedReply reply = ScriptedReply::json(200, body);
        reply.delay = std::chrono::milliseconds(150);
        return reply;
    };
    backend().on("GET", "/api/v1/geo/autocomplete",
                 slow(R"({"success":true,"data":{"status":"OK","predictions":[{"description":"A","place_id":"p"}]}})"));
    backend().on("GET", "/api/v1/geo/place-details", slow(R"({"success":true,"data":{"status":"OK","result":{}}})"));
    backend().on("GET", "/api/v1/geo/reverse-geocode", slow(R"({"success":true,"data":{"status":"OK","results":[]}})"));
    struct Case {
        const char* name;
        const char* path;
        std::function<void(kit::AutoCompleteAddressBar*)> start;
    };
    const Case cases[] = {
        {"suggestions", "/api/v1/geo/autocomplete",
         [](kit::AutoCompleteAddressBar* bar) { bar->model().textEdited(QStringLiteral("A")); }},
        {"place details", "/api/v1/geo/place-details",
         [](kit::AutoCompleteAddressBar* bar) {
             fw::spawn(bar->model().selectFromList({QStringLiteral("A"), QStringLiteral("p")}));
         }},
        {"locate me", "/api/v1/geo/reverse-geocode",
         [](kit::AutoCompleteAddressBar* bar) { fw::spawn(bar->model().locateMe(bar->window())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend().clearRequests();
        kit::AddressBarOptions options;
        options.showLocateMe = true;
        auto* bar = showBar(std::move(options));
        c.start(bar);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !backend().requestsTo("GET", c.path).empty(); }));
        delete bar;
        // The answer arrives (150 ms) and is handled while the bar is gone.
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(300));
        settle();
        EXPECT_TRUE(selected.empty());
        EXPECT_TRUE(submitted.empty());
    }
}

TEST_F(AddressBarView, LosingFocusHidesTheListAfter150Ms)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 ScriptedReply::json(200, predictionsReply({{"Main Boulevard, Lahore", "p1"}, {"Main Market", "p2"}})));
    auto* bar = showBar({});
    type(QStringLiteral("addressFieldInput"), QStringLiteral("Main"));
    ASSERT_TRUE(waitForSuggestions(bar));
    auto* list = dynamic_cast<kit::AddressSuggestionList*>(find<QListView>(QStringLiteral("addressSuggestionList")));
    QTest::mouseMove(list->viewport(), list->rowRect(1).center());
    settle();
    screenshot(QStringLiteral("address_bar_suggestions"));
    bar->input()->clearFocus();
    settle(std::chrono::milliseconds(120));
    EXPECT_NE(bar->floatingList(), nullptr) << "a click on a row may still land";
    settle(std::chrono::milliseconds(40));
    EXPECT_EQ(bar->floatingList(), nullptr);
    EXPECT_TRUE(bar->model().suggestions.empty());

    // Emptying the field closes the list at once.
    bar->input()->setFocus();
    type(QStringLiteral("addressFieldInput"), QStringLiteral("x"));
    ASSERT_TRUE(waitForSuggestions(bar));
    QTest::keyClick(bar->input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(bar->input(), Qt::Key_Backspace);
    EXPECT_EQ(bar->floatingList(), nullptr);
}

// A text the proxy has nothing for shows no list: not on the first search, and not after a list
// was open for the text before it (the card went with its rows, rather than hanging empty under
// the field); a refused request counts as nothing found.
TEST_F(AddressBarView, ASearchWithoutSuggestionsShowsNoList)
{
    backend().onRequest("GET", "/api/v1/geo/autocomplete", [](const testsupport::RecordedRequest& r) {
        if (r.target.ends_with("input=Main"))
            return ScriptedReply::json(200, predictionsReply({{"Main Boulevard, Lahore", "p1"}, {"Main Market", "p2"}}));
        if (r.target.ends_with("input=Mainq"))
            return ScriptedReply::json(500, R"({"success":false})");
        return ScriptedReply::json(200, predictionsReply({}));
    });
    struct Case {
        const char* name;
        const char* before; // typed first, its list shown; empty for none
        const char* typed;  // added to it, with nothing found
    };
    for (const Case& c : {Case{"a first search with no answer", "", "zzz"}, Case{"a list open, then no answer", "Main", "x"},
                          Case{"a list open, then a refused request", "Main", "q"}}) {
        SCOPED_TRACE(c.name);
        text.text.set({});
        auto* bar = showBar({});
        bar->input()->setFocus();
        if (*c.before) {
            type(QStringLiteral("addressFieldInput"), QString::fromLatin1(c.before));
            ASSERT_TRUE(waitForSuggestions(bar));
            ASSERT_EQ(bar->model().suggestions.size(), 2u);
        }
        const size_t asked = backend().requestsTo("GET", "/api/v1/geo/autocomplete").size();
        type(QStringLiteral("addressFieldInput"), QString::fromLatin1(c.typed));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return backend().requestsTo("GET", "/api/v1/geo/autocomplete").size() >= asked + std::strlen(c.typed)
                && !bar->model().loadingSuggestions.value();
        }));
        settle();
        EXPECT_TRUE(bar->model().suggestions.empty());
        EXPECT_EQ(bar->floatingList(), nullptr) << "a list with no rows is shown";
        auto* card = bar->window()->findChild<QWidget*>(QStringLiteral("addressSuggestionCard"));
        EXPECT_TRUE(!card || !card->isVisible()) << "the card of the list before is still up";
        if (*c.before)
            screenshot(QStringLiteral("address_bar_no_suggestions"));
    }
}

// The white card keeps black texts in both modes; the field is the filled style's own, its fill
// and its border grey those of the mode, and its caret #1E293B.
TEST_F(AddressBarView, KeepsBlackTextsOnTheFilledStylesFillAndBorderGreyOfTheMode)
{
    struct Case {
        const char* name;
        bool dark;
        QRgb restingLine;
        QRgb focusedLine;
        QRgb fill;
    };
    const Case cases[] = {
        {"light", false, 0xFFCBD5E1, 0xFF64748B, 0xFFE2E8F0},
        {"dark", true, 0xFF475569, 0xFF94A3B8, 0xFF334155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemeState::instance().setMode(c.dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        text.text.set(QString());
        auto* bar = showBar({.showLocateMe = true});
        kit::TextInputField* field = nullptr;
        for (QWidget* w : bar->findChildren<QWidget*>())
            if (auto* f = dynamic_cast<kit::TextInputField*>(w))
                field = f;
        ASSERT_NE(field, nullptr);
        QLineEdit* input = bar->input();

        // At rest: the palette's border grey of the mode, 1 wide.
        input->clearFocus();
        settle();
        EXPECT_EQ(field->currentBorder().shape, kit::FieldBorder::Shape::Underline);
        EXPECT_EQ(field->currentBorder().color.rgba(), c.restingLine);
        EXPECT_EQ(field->currentBorder().width, 1);
        // The filled style's fill of the mode: a pixel inside the frame, away from the texts.
        const QImage picture = field->grab().toImage();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, 2).rgb(), c.fill);
        EXPECT_EQ(field->cursorColor().rgb(), 0xFF1E293Bu) << "the caret";
        // Black texts: the typed text at half strength, the hint at 55 %, the hint in the base's
        // hint style (14, regular) and the text at 18.
        const QPalette palette = input->palette();
        EXPECT_EQ(palette.color(QPalette::Text).rgb(), 0xFF000000u);
        EXPECT_NEAR(palette.color(QPalette::Text).alphaF(), 0.50, 0.01);
        EXPECT_EQ(palette.color(QPalette::PlaceholderText).rgb(), 0xFF000000u);
        EXPECT_NEAR(palette.color(QPalette::PlaceholderText).alphaF(), 0.55, 0.01);
        EXPECT_EQ(input->font().pixelSize(), qRound(customSizeScaler(14)));
        EXPECT_EQ(input->font().weight(), QFont::Normal);

        // Focused: the base's focused border colour of the mode, 2 wide.
        input->setFocus();
        settle();
        EXPECT_EQ(field->currentBorder().color.rgba(), c.focusedLine);
        EXPECT_DOUBLE_EQ(field->currentBorder().width, customSizeScaler(2));

        type(QStringLiteral("addressFieldInput"), "Gulberg");
        EXPECT_EQ(input->font().pixelSize(), qRound(customSizeScaler(18)));
        EXPECT_EQ(input->font().weight(), QFont::Medium);
        screenshot(QStringLiteral("address_bar_typed_%1").arg(QLatin1String(c.name)));
    }
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
}

TEST_F(AddressBarView, NarrowLargeScreenWindowsShowTheTapTarget)
{
    struct Case {
        bool largeScreen;
        int width;
        bool compact;
    };
    for (const Case& c : {Case{true, 899, true}, Case{true, 900, false}, Case{false, 600, false}}) {
        EXPECT_EQ(kit::AutoCompleteAddressBar::compactFor(c.largeScreen, c.width), c.compact) << c.width;
    }
    auto* bar = showBar({});
    EXPECT_FALSE(bar->isCompact());
    window()->setFixedSize(899, 700);
    settle();
    EXPECT_TRUE(bar->isCompact());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressTapTarget"))->isVisible());
    window()->setFixedSize(900, 700);
    settle();
    EXPECT_FALSE(bar->isCompact());
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("addressFieldInput"))->isVisible());
}

// The typed text and the hint start 20 in from the field's edge, with or without locate-me (the
// field holds the side inset; the editor adds none of its own).
TEST_F(AddressBarView, TextStartsTwentyInFromTheFieldsEdge)
{
    for (const bool locateMe : {false, true}) {
        SCOPED_TRACE(locateMe ? "with locate-me" : "without locate-me");
        text.text.set(QString());
        auto* bar = showBar({.showLocateMe = locateMe});
        kit::TextInputField* field = nullptr;
        for (QWidget* w : bar->findChildren<QWidget*>())
            if (auto* f = dynamic_cast<kit::TextInputField*>(w))
                field = f;
        ASSERT_NE(field, nullptr);
        QLineEdit* input = bar->input();
        input->setFocus();
        input->setCursorPosition(0);
        settle();
        const QRect caret = input->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int start = input->mapTo(field, caret.topLeft()).x() + caret.width() / 2;
        EXPECT_NEAR(start, customSizeScaler(20), 3) << "text starts " << start << " in";
    }
}

// A row is as tall as its content: a description without a comma has one line and a lower row;
// the floating list has no space of its own above or below its rows.
TEST_F(AddressBarView, SuggestionRowsAreAsTallAsTheirContent)
{
    fw::RxList<kit::PlacePrediction> rows;
    for (const char* description : {"Main Market", "Main Boulevard, Gulberg, Lahore"}) {
        kit::PlacePrediction row;
        row.description = QString::fromLatin1(description);
        rows.append(row);
    }
    kit::AddressSuggestionList* list = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        list = new kit::AddressSuggestionList(kit::SuggestionLook::Floating, rows, {}, page);
        list->setFixedSize(400, 300);
        column->addWidget(list);
        column->addStretch(1);
        return page;
    });
    settle();
    const QRect one = list->rowRect(0);
    const QRect two = list->rowRect(1);
    EXPECT_LT(one.height(), two.height()) << "a one-line row keeps the two-line height";
    EXPECT_GE(one.height(), int(customSizeScaler(32)) + 2 * int(customSizeScaler(6))) << "lower than its circle";
    EXPECT_EQ(one.top(), 0) << "space above the first row";
    EXPECT_EQ(two.top(), one.bottom() + 1);
    EXPECT_EQ(list->contentHeight(), one.height() + two.height());
}

TEST(AddressFloatingList, PlacementKeepsTheListOnScreen)
{
    struct Case {
        const char* name;
        QRect bar;
        int listWidth;
        int inset;
        QPoint want;
    };
    const Case cases[] = {
        {"fits under the bar", QRect(100, 50, 500, 60), 500, 0, QPoint(100, 110)},
        {"near the right edge", QRect(1180, 50, 100, 60), 400, 0, QPoint(872, 110)},
        {"wider than the screen", QRect(10, 50, 100, 60), 1400, 0, QPoint(0, 110)},
        {"keyboard up, list moves up", QRect(100, 420, 500, 60), 500, 100, QPoint(100, 460)},
        {"keyboard up, never above the bar", QRect(100, 300, 500, 60), 500, 300, QPoint(100, 360)},
    };
    for (const Case& c : cases) {
        kit::FloatingListPlacement in;
        in.bar = c.bar;
        in.listWidth = c.listWidth;
        in.offsetBelowTop = c.bar.height();
        in.screenWidth = 1280;
        in.screenHeight = 800;
        in.keyboardInset = c.inset;
        const kit::FloatingListGeometry got = kit::placeFloatingList(in);
        EXPECT_EQ(got.topLeft, c.want) << c.name;
        EXPECT_EQ(got.maxWidth, 1280 - c.want.x() - 16) << c.name;
    }
}

TEST(AddressSuggestionLines, DescriptionSplitsAtItsFirstComma)
{
    struct Case {
        std::optional<QString> description;
        const char* main;
        const char* second;
    };
    const Case cases[] = {
        {QStringLiteral(" Main Boulevard, Block B, Lahore "), "Main Boulevard", "Block B, Lahore"},
        {QStringLiteral("Lahore"), "Lahore", ""},
        {QStringLiteral("Lahore,  "), "Lahore", ""},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const kit::PlacePrediction p{c.description, std::nullopt};
        EXPECT_EQ(p.mainLine(), QString::fromUtf8(c.main));
        EXPECT_EQ(p.secondLine(), QString::fromUtf8(c.second));
    }
}

} // namespace
