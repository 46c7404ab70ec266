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

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <atomic>
#include <thread>

namespace {

using testsupport::ScriptedReply;
using namespace std::chrono_literals;

class AddressSearchSheetView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        m_largeScreenWas = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        window()->setFixedSize(800, 700);
        kit::AddressBarOptions options;
        options.submitOnSelection = true;
        bar = kittest::showAddressBarPage(*this, text, std::move(options), selected, submitted);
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
    for (const Qt::Key k : {Qt::Key_M, Qt::Key_A, Qt::Key_I, Qt::Key_N}) {
        QTest::keyClick(input, k);
        settle(300ms);
    }
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressSheetSearching"))->isVisible());
    settle(99ms);
    EXPECT_EQ(searches(), 0u);
    settle(2ms);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(1ms);
        return find<QWidget>(QStringLiteral("addressSheetList"))->isVisible();
    }));
    const auto sent = backend().requestsTo("GET", "/api/v1/geo/autocomplete");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].target.ends_with("?input=main")) << sent[0].target;
    screenshot(QStringLiteral("address_sheet_results"));

    auto* list = dynamic_cast<kit::AddressSuggestionList*>(find<QListView>(QStringLiteral("addressSheetList")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressSheetCover"))->isVisible());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !navigator().top() || navigator().top()->kind != fw::RouteKind::Sheet;
    })) << "the sheet closes once the bar has resolved the place";
    EXPECT_EQ(text.text.value(), QStringLiteral("Main Boulevard, Block B, Lahore"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].latitude, 31.5);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(AddressSearchSheetView, BlankTextAsksNothingAndTheClearIconResets)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 ScriptedReply::json(200, R"({"success":true,"data":{"status":"ZERO_RESULTS"}})"));
    type(QStringLiteral("addressSheetInput"), QStringLiteral("   "));
    settle(500ms);
    EXPECT_EQ(searches(), 0u);
    EXPECT_EQ(message(), QStringLiteral("Type to search for your address"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("addressSheetClear"))->isVisible());

    type(QStringLiteral("addressSheetInput"), QStringLiteral("zz"));
    settle(400ms);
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
    const Step steps[] = {
        {"empty: the hint", [] {}, 14, QFont::Normal},
        {"typed", [&] { type(QStringLiteral("addressSheetInput"), QStringLiteral("Gul")); }, 15, QFont::Bold},
        {"cleared by the icon", [&] { click(QStringLiteral("addressSheetClear")); }, 14, QFont::Normal},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_EQ(input->font().pixelSize(), qRound(customSizeScaler(step.size)));
        EXPECT_EQ(input->font().weight(), step.weight);
    }
}

TEST_F(AddressSearchSheetView, ASearchAnsweredAfterTheTextChangedIsDropped)
{
    std::atomic<bool> oldAnswered{false};
    backend().onRequest("GET", "/api/v1/geo/autocomplete", [&](const testsupport::RecordedRequest& r) {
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
