// The address search sheet, opened from a narrow address bar: a search waits 400 ms after the
// last change (virtual clock), blank text asks nothing, the clear icon resets the sheet, and a
// chosen row is resolved by the bar before the sheet closes.
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/address_bar.h"
#include "app/shell/location/address_search_sheet.h"
#include "app/shell/location/address_suggestion_list.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "ui_kit/address_test_page.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <thread>

namespace {

using testsupport::ScriptedReply;
using namespace std::chrono_literals;

// A row under the pointer: the floating card's rows take their hover colour; the sheet's rows,
// which have only a tap ripple, stay as they are.
TEST(AddressSuggestionRows, OnlyTheFloatingCardsRowsHaveAHoverFill)
{
    fw::RxList<kit::PlacePrediction> rows;
    kit::PlacePrediction one;
    one.description = QStringLiteral("Main Boulevard, Block B, Lahore");
    rows.set({one});
    const struct {
        const char* name;
        kit::SuggestionLook look;
        bool hovered;
        bool filled;
    } cases[] = {{"floating, under the pointer", kit::SuggestionLook::Floating, true, true},
                 {"floating, at rest", kit::SuggestionLook::Floating, false, false},
                 {"sheet, under the pointer", kit::SuggestionLook::Sheet, true, false},
                 {"sheet, at rest", kit::SuggestionLook::Sheet, false, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        kit::AddressSuggestionList list(row.look, rows, {});
        QImage image(320, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option;
        // initFrom copies the viewport's palette, font and state into the option, so it has to
        // come first; the rect and state set next replace what it put there. The state is assigned
        // whole, which lets a row count as hovered without a real pointer over it.
        option.initFrom(list.viewport());
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | (row.hovered ? QStyle::State_MouseOver : QStyle::State_None);
        {
            // The inner scope ends the painter before the image is read. The image started fully
            // transparent, so any alpha found afterwards was painted by the delegate.
            QPainter painter(&image);
            list.itemDelegate()->paint(&painter, option, list.model()->index(0, 0));
        }
        // The row's left padding, clear of the pin's circle and the text.
        EXPECT_EQ(image.pixelColor(3, 32).alpha() > 0, row.filled);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners stay rounded";
    }
}

// Each test starts with the sheet already open over a page that holds a compact address bar. The
// form field and the two result lists live in the fixture because the bar's callbacks write to
// them by reference for as long as the page stands. The platform flag is shared by the whole
// process, so its old value is kept and put back at the end.
class AddressSearchSheetView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        // The root ends in /api and the scripted paths begin with /api/v1. This has to succeed
        // before the bar is built, or its requests would not reach the scripted backend.
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        m_largeScreenWas = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        window()->setFixedSize(800, 700);
        kit::AddressBarOptions options;
        // With this option a chosen row counts as a submission too, which is why the first test
        // expects one entry in submitted as well as one in selected.
        options.submitOnSelection = true;
        bar = kittest::showAddressBarPage(*this, text, std::move(options), selected, submitted);
        // The tap target and the sheet belong to the narrow form of the bar, so the test stops
        // here if the 800 pixel window did not produce it.
        ASSERT_TRUE(bar->isCompact());
        click(QStringLiteral("addressTapTarget"));
        settle();
        ASSERT_NE(dynamic_cast<kit::AddressSearchSheet*>(find<QWidget>(QStringLiteral("addressSearchSheet"))), nullptr);
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = m_largeScreenWas;
        fw::Translations::instance().clear();
    }

    // Counts the requests that reached the backend, not the searches the sheet has planned, so it
    // stays at 0 while the sheet is still waiting to send.
    size_t searches() { return backend().requestsTo("GET", "/api/v1/geo/autocomplete").size(); }
    QString message() { return find<QLabel>(QStringLiteral("addressSheetMessage"))->text(); }

    fw::FormField text;
    kit::AutoCompleteAddressBar* bar = nullptr;
    std::vector<AddressResult> selected;
    std::vector<AddressResult> submitted;

private:
    bool m_largeScreenWas = false;
};

TEST_F(AddressSearchSheetView, QuickTypingSendsOneSearch400MsAfterTheLastKey)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"OK","predictions":[
                     {"description":"Main Boulevard, Block B, Lahore","place_id":"p1"},{"description":"Main Market"}]}})"));
    backend().on(
        "GET", "/api/v1/geo/place-details",
        ScriptedReply::json(
            200, R"({"success":true,"data":{"status":"OK","result":{"geometry":{"location":{"lat":31.5,"lng":74.25}}}}})"));
    EXPECT_EQ(message(), QStringLiteral("Type to search for your address"));
    QLineEdit* input = find<QLineEdit>(QStringLiteral("addressSheetInput"));
    EXPECT_TRUE(input->hasFocus()) << "the keyboard goes to the search box at once";
    // Each key comes 300 ms after the one before, less than the 400 ms wait, so each restarts it.
    // The loop ends 300 ms after the last key: 99 ms more makes 399 and nothing is sent, 2 more
    // makes 401 and the search is due.
    for (const Qt::Key k : {Qt::Key_M, Qt::Key_A, Qt::Key_I, Qt::Key_N}) {
        QTest::keyClick(input, k);
        settle(300ms);
    }
    // The searching sign is up from the typing on, before any request has gone out; the count of 0
    // just below confirms it.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressSheetSearching"))->isVisible());
    settle(99ms);
    EXPECT_EQ(searches(), 0u);
    settle(2ms);
    // The reply comes from the backend in its own time, which the virtual clock does not drive. So
    // the test polls, and each pass lets the sheet handle what has arrived.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(1ms);
        return find<QWidget>(QStringLiteral("addressSheetList"))->isVisible();
    }));
    const auto sent = backend().requestsTo("GET", "/api/v1/geo/autocomplete");
    ASSERT_EQ(sent.size(), 1u);
    // Keys pressed without Shift type small letters, so M, A, I, N arrive as "main". One request
    // with the whole word shows that no shorter prefix was searched.
    EXPECT_TRUE(sent[0].target.ends_with("?input=main")) << sent[0].target;
    screenshot(QStringLiteral("address_sheet_results"));

    auto* list = dynamic_cast<kit::AddressSuggestionList*>(find<QListView>(QStringLiteral("addressSheetList")));
    // A press shows the tap ripple inside the row's rounded corners.
    QWidget* sheet = find<QWidget>(QStringLiteral("addressSearchSheet"));
    const QRect row = list->rowRect(0);
    // Two sample points in the sheet's coordinates: one 4 pixels in from the row's left edge at
    // mid height, where the ripple must show, and one at the very corner of the row's rectangle,
    // which the rounded shape leaves out.
    const QPoint inside = list->viewport()->mapTo(sheet, QPoint(row.left() + 4, row.center().y()));
    const QPoint corner = list->viewport()->mapTo(sheet, row.topLeft());
    const auto pixels = [&] {
        const QImage shot = sheet->grab().toImage();
        // The grabbed image is measured in device pixels, so the points are scaled first: at a
        // ratio of 2, the point (10, 20) is read at (20, 40).
        const qreal ratio = shot.devicePixelRatio();
        return std::pair{shot.pixelColor(inside * ratio), shot.pixelColor(corner * ratio)};
    };
    const auto atRest = pixels();
    // Press and release are sent apart so that the picture can be taken while the button is down.
    // The resting colours must be read before this press.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row.center());
    settle();
    const auto pressed = pixels();
    EXPECT_GT(pressed.first.lightness(), atRest.first.lightness()) << "the ripple lights the pressed row";
    EXPECT_EQ(pressed.second, atRest.second) << "the ripple keeps to the row's rounded corners";
    screenshot(QStringLiteral("address_sheet_row_pressed"));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row.center());
    // Checked straight after the release, with no settling between, since the cover is there while
    // the place is being looked up and goes away with the sheet.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressSheetCover"))->isVisible());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !navigator().top() || navigator().top()->kind != fw::RouteKind::Sheet;
    })) << "the sheet closes once the bar has resolved the place";
    EXPECT_EQ(text.text.value(), QStringLiteral("Main Boulevard, Block B, Lahore"));
    ASSERT_EQ(selected.size(), 1u);
    // The suggestions carry no coordinates. This latitude can come only from the place-details
    // reply, so it shows that the bar looked the place up before reporting it.
    EXPECT_EQ(selected[0].latitude, 31.5);
    EXPECT_EQ(submitted.size(), 1u);
}

// The sheet is closed by dragging it down (or by a tap outside): a short pull puts it back, a
// pull past half its height closes it and reports nothing.
TEST_F(AddressSearchSheetView, DraggingTheSheetDownClosesIt)
{
    QWidget* sheet = find<QWidget>(QStringLiteral("addressSearchSheet"));
    QWidget* grip = find<QLabel>(QStringLiteral("addressSheetMessage")); // takes no press of its own
    const QPoint rest = sheet->mapTo(window(), QPoint());
    // The pointer stands still over the window while the sheet moves under it: each event is
    // given at the same point of the window, in the grip's coordinates of the moment.
    const QPoint press = grip->mapTo(window(), grip->rect().center());
    // Worked out afresh for every event, because the grip moves with the sheet. A point kept from
    // the start would add the sheet's own movement to the pointer's.
    const auto at = [&](int dy) { return grip->mapFrom(window(), press + QPoint(0, dy)); };
    const auto pull = [&](int down) {
        QTest::mousePress(grip, Qt::LeftButton, {}, at(0));
        for (int step = 1; step <= 4; ++step) {
            settle(200ms); // slowly: no fling
            // Multiplying before dividing makes the last step land exactly on the full distance.
            // For a pull of 150 the steps are 37, 75, 112 and 150, so the position check that
            // follows can be exact.
            QTest::mouseMove(grip, at(down * step / 4));
        }
        EXPECT_EQ(sheet->mapTo(window(), QPoint()), rest + QPoint(0, down)) << "the sheet follows the pointer";
        QTest::mouseRelease(grip, Qt::LeftButton, {}, at(down));
        settle();
    };
    const auto sheetOpen = [&] { return navigator().top() && navigator().top()->kind == fw::RouteKind::Sheet; };
    // A quarter of the height stays under the halfway mark and two thirds goes past it: for a
    // sheet 600 high, 150 and 400 against 300.
    pull(sheet->height() / 4);
    ASSERT_TRUE(sheetOpen());
    EXPECT_EQ(sheet->mapTo(window(), QPoint()), rest) << "back in its place";
    pull(sheet->height() * 2 / 3);
    EXPECT_FALSE(sheetOpen());
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(submitted.empty());
}

TEST_F(AddressSearchSheetView, BlankTextAsksNothingAndTheClearIconResets)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"ZERO_RESULTS"}})"));
    type(QStringLiteral("addressSheetInput"), QStringLiteral("   "));
    // Longer than the 400 ms wait, so a search for the blanks would have gone out by now. The
    // clear icon goes by the raw text and shows for blanks too.
    settle(500ms);
    EXPECT_EQ(searches(), 0u);
    EXPECT_EQ(message(), QStringLiteral("Type to search for your address"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressSheetClear"))->isVisible());

    type(QStringLiteral("addressSheetInput"), QStringLiteral("zz"));
    settle(400ms);
    // The searching flag is already up while the sheet waits to send, so its fall means that the
    // answer has been handled. An empty answer shows no list to wait for.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(1ms);
        return !dynamic_cast<kit::AddressSearchSheet*>(find<QWidget>(QStringLiteral("addressSearchSheet")))->searching.value();
    }));
    EXPECT_EQ(message(), QStringLiteral("No results found"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("addressSheetMessage"))->isVisible());

    click(QStringLiteral("addressSheetClear"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("addressSheetInput"))->text(), QString());
    EXPECT_EQ(message(), QStringLiteral("Type to search for your address"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("addressSheetClear"))->isVisible());
}

TEST_F(AddressSearchSheetView, TheHintIsSmallAndRegularTheTypedTextBold)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"ZERO_RESULTS"}})"));
    auto* input = find<QLineEdit>(QStringLiteral("addressSheetInput"));
    ASSERT_NE(input, nullptr);
    struct Step {
        const char* name;
        std::function<void()> act;
        int size;
        int weight;
    };
    // The steps run in order on one input and each builds on the last: the icon can be clicked in
    // the third because the second has typed something.
    const Step steps[] = {
        {"empty: the hint", [] {}, 14, QFont::Normal},
        {"typed", [&] { type(QStringLiteral("addressSheetInput"), QStringLiteral("Gul")); }, 15, QFont::Bold},
        {"cleared by the icon", [&] { click(QStringLiteral("addressSheetClear")); }, 14, QFont::Normal},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        // A line edit draws its placeholder in its own font, so the hint's look is read from the
        // same font as the typed text.
        EXPECT_EQ(input->font().pixelSize(), qRound(customSizeScaler(step.size)));
        EXPECT_EQ(input->font().weight(), step.weight);
    }
}

TEST_F(AddressSearchSheetView, ASearchAnsweredAfterTheTextChangedIsDropped)
{
    // Written by the request handler and read by the polling below; being atomic, it may be shared
    // between threads.
    std::atomic<bool> oldAnswered{false};
    backend().onRequest("GET", "/api/v1/geo/autocomplete", [&](const testsupport::RecordedRequest& r) {
        // The target for "main" ends in "input=main", which does not match here, so only the first
        // search is slowed down.
        const bool isOld = r.target.ends_with("input=ma");
        if (isOld)
            std::this_thread::sleep_for(600ms);
        ScriptedReply reply =
            ScriptedReply::json(200,
                                std::string(R"({"success":true,"data":{"status":"OK","predictions":[{"description":")")
                                    + (isOld ? "Old Road" : "Main Market") + R"("}]}})");
        if (isOld)
            oldAnswered = true;
        return reply;
    });
    auto* sheet = dynamic_cast<kit::AddressSearchSheet*>(find<QWidget>(QStringLiteral("addressSearchSheet")));
    type(QStringLiteral("addressSheetInput"), QStringLiteral("ma"));
    settle(400ms); // "ma" is sent and answers slowly
    type(QStringLiteral("addressSheetInput"), QStringLiteral("in"));
    settle(400ms);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(1ms);
        return oldAnswered && !sheet->searching.value();
    }));
    // The flag is set just before the old reply is handed back, so that reply may still be on its
    // way. This waits up to 300 ms for it to do damage and stops early if the list changes.
    // Running out of time is the good outcome, so the result is not checked.
    testsupport::waitUntil(
        [&] {
            settle(1ms);
            return sheet->suggestions.empty() || sheet->suggestions[0].description != QStringLiteral("Main Market");
        },
        300ms);
    ASSERT_EQ(sheet->suggestions.size(), 1u);
    EXPECT_EQ(sheet->suggestions[0].description, QStringLiteral("Main Market"));
}

} // namespace
