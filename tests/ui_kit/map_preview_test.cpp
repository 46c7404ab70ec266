// The map preview: which points are usable, what it shows in each state, when it asks the back
// end for the static map (and with what), and that a stale reply never replaces a newer one.
#include "app/core/ui/image_cache.h"
#include "app/core/session/session.h"
#include "app/theme/custom_font_style.h"
#include "app/shell/location/platform_map_preview.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "ui_images/image_test_support.h"
#include "support/widget_probes.h"

#include <QtWidgets/QVBoxLayout>

namespace {

using View = PlatformMapPreview::View;
using testsupport::ScriptedReply;

// Serves both to script the reply and to look up the requests sent. It holds the path alone,
// though the requests found through it carry a query.
const char* const kStaticMap = "/api/v1/integrations/maps/static-map";

// Looks the picture widget up by object name, then checks its type. The result is null when no
// such child exists or it is of another class, so callers assert on it before reading its state.
CachedNetworkImageCustomer* mapPreviewImage(PlatformMapPreview* preview)
{
    return dynamic_cast<CachedNetworkImageCustomer*>(preview->findChild<QWidget*>(QStringLiteral("cachedNetworkImage")));
}

TEST(MapPreviewPoint, ValidOnlyInsideTheRangesAndNotAtZeroZero)
{
    struct Row {
        double latitude, longitude;
        bool valid;
    };
    // The limits themselves count as valid: 90, 180 passes while 90.0001, 10 does not. Only both
    // coordinates at zero mean unset, so 0, 12.5 on the equator is still a point. NaN and infinity
    // are refused as well.
    const Row rows[] = {
        {0, 0, false},       {0, 12.5, true},           {12.5, 0, true},       {90, 180, true},
        {-90, -180, true},   {90.0001, 10, false},      {10, -180.5, false},   {-90.5, 10, false},
        {10, 180.01, false}, {std::nan(""), 10, false}, {10, INFINITY, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PlatformMapPreview::isValidPoint(row.latitude, row.longitude), row.valid)
            << row.latitude << ", " << row.longitude;
}

// The API root, the client, the login state, the image cache and the translations are shared by
// the whole process, so SetUp points them at the scripted back end and TearDown undoes that for
// the tests that follow.
class MapPreviewView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // Must be read before the rebind below, which replaces the value TearDown needs.
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        // Reset after the rebind, so that no client set up for the earlier root is carried into
        // the test.
        remote::V1DioClient::instance().reset();
        Session::userLoginInState().set(true);
        ImageCache::instance().clear();
        l10n::installTranslations();
        // The picture has the 600 by 180 size that the preview asks for. Of the picture paths the
        // tests name, only this one is scripted here; gone.png and old.png are not.
        backend().on("GET", "/maps/a.png", {200, imagetest::pngBody(QSize(600, 180), QColor(0xE8EEE4), Qt::gray), "image/png"});
    }
    void TearDown() override
    {
        fw::Translations::instance().clear();
        Session::userLoginInState().set(false);
        // The saved base ends in the version part but the rebind takes the root without it, so
        // three characters come off: ".../api/v1" goes back in as ".../api".
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        remote::V1DioClient::instance().reset();
        ImageCache::instance().clear();
    }
    // The address is put between the quotes unescaped, so it must hold no quote or backslash.
    static std::string mapReply(const QString& address)
    {
        return "{\"success\":true,\"data\":{\"url\":\"" + address.toStdString() + "\"}}";
    }
    // The pointer is filled in by the page builder, so this relies on showPage running it before
    // returning. The page is the preview's parent, and the pointer is good only as long as that
    // page lives.
    PlatformMapPreview* show(PlatformMapPreview::Config config)
    {
        PlatformMapPreview* preview = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            preview = new PlatformMapPreview(config, page);
            column->addWidget(preview);
            column->addStretch(1);
            return page;
        });
        return preview;
    }
    // Waits for the address lookup to end, whether it succeeded or failed; false means it was
    // still loading when the wait ran out. The picture's own download comes later and has to be
    // awaited separately through the image's state.
    bool settled(PlatformMapPreview* preview)
    {
        return testsupport::waitUntil([&] {
            settle();
            return !preview->isLoading();
        });
    }
    QString m_rootBefore;
};

TEST_F(MapPreviewView, AnUnsetPointAsksNothingAndInvitesToSelectAnAddress)
{
    PlatformMapPreview* preview = show({.latitude = 0, .longitude = 0, .height = 130, .zoom = 17});
    settle();
    EXPECT_EQ(preview->view(), View::invalidPoint);
    EXPECT_EQ(preview->message(), QStringLiteral("Select an address to preview the map."));
    EXPECT_FALSE(PlatformMapPreviewProbe::pinShown(*preview));
    EXPECT_TRUE(backend().requestsTo("GET", kStaticMap).empty());
    // The configured height is in design units, so 130 is scaled and rounded to whole pixels
    // before comparing.
    EXPECT_EQ(preview->height(), qRound(customSizeScaler(130)));
}

TEST_F(MapPreviewView, ShowsTheStaticMapWithThePinAndReloadsOnlyWhenThePointMoves)
{
    backend().on("GET", kStaticMap, ScriptedReply::json(200, mapReply(backend().baseUrl() + "/maps/a.png")));
    PlatformMapPreview* preview = show({.latitude = 24.86, .longitude = 67.01, .height = 130, .zoom = 17});
    ASSERT_TRUE(settled(preview));
    EXPECT_EQ(preview->view(), View::image);
    EXPECT_TRUE(PlatformMapPreviewProbe::pinShown(*preview));
    auto* image = mapPreviewImage(preview);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return image->state() == CachedNetworkImageCustomer::State::image;
    }));
    auto sent = backend().requestsTo("GET", kStaticMap);
    ASSERT_EQ(sent.size(), 1u);
    // Each part is searched for on its own, so their order in the query doesn't matter here. The
    // requested size stays 600 by 180 although the preview's height is configured as 130.
    for (const char* part :
         {"centerLat=24.86", "centerLng=67.01", "zoom=17", "width=600", "height=180", "markerLat=24.86", "markerLng=67.01"})
        EXPECT_NE(sent[0].target.find(part), std::string::npos) << part << " in " << sent[0].target;
    screenshot(QStringLiteral("ui_kit_map_preview_image"));

    // Zoom, height and corners alone keep the image.
    preview->setConfig({.latitude = 24.86, .longitude = 67.01, .height = 118, .zoom = 15, .corners = CornerRadii{9, 9, 0, 0}});
    // Gives a wrongly sent request time to reach the back end; without it the count below could
    // pass too early.
    settle();
    EXPECT_EQ(preview->view(), View::image);
    EXPECT_EQ(backend().requestsTo("GET", kStaticMap).size(), 1u);
    // A moved point asks again.
    preview->setConfig({.latitude = 24.8601, .longitude = 67.01, .height = 118, .zoom = 15});
    // Read without settling first: setConfig itself must switch to loading and take the pin away,
    // before any reply arrives. A move of 0.0001 degrees is enough.
    EXPECT_EQ(preview->view(), View::loading);
    EXPECT_FALSE(PlatformMapPreviewProbe::pinShown(*preview));
    ASSERT_TRUE(settled(preview));
    sent = backend().requestsTo("GET", kStaticMap);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].target.find("centerLat=24.8601"), std::string::npos);
    // Back to an unset point: nothing asked, the invitation shown.
    preview->setConfig({.latitude = 0, .longitude = 0, .height = 118, .zoom = 15});
    settle();
    EXPECT_EQ(preview->view(), View::invalidPoint);
    EXPECT_EQ(backend().requestsTo("GET", kStaticMap).size(), 2u);
}

TEST_F(MapPreviewView, FailuresShowThePlaceholderWithThePin)
{
    struct Row {
        const char* name;
        ScriptedReply reply;
    };
    // Three ways to end up without a usable address: an HTTP error, a successful reply lacking the
    // url, and a url that is the number 5 instead of a string.
    const Row rows[] = {
        {"error reply", ScriptedReply::json(500, R"({"success":false,"error":{"code":"X"}})")},
        {"no url", ScriptedReply::json(200, R"({"success":true,"data":{"other":1}})")},
        {"url is not text", ScriptedReply::json(200, R"({"success":true,"data":{"url":5}})")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend().on("GET", kStaticMap, row.reply);
        PlatformMapPreview* preview = show({.latitude = 31.52, .longitude = 74.35, .height = 130, .zoom = 17});
        ASSERT_TRUE(settled(preview));
        EXPECT_EQ(preview->view(), View::unavailable);
        EXPECT_EQ(preview->message(), QStringLiteral("Map preview unavailable"));
        // The point itself is valid, so the pin stays even without a map, unlike for an unset
        // point.
        EXPECT_TRUE(PlatformMapPreviewProbe::pinShown(*preview));
    }
    // An address whose picture cannot be downloaded: the placeholder in the image's place.
    backend().on("GET", kStaticMap, ScriptedReply::json(200, mapReply(backend().baseUrl() + "/maps/gone.png")));
    PlatformMapPreview* preview = show({.latitude = 31.52, .longitude = 74.35, .height = 130, .zoom = 17});
    ASSERT_TRUE(settled(preview));
    auto* image = mapPreviewImage(preview);
    ASSERT_NE(image, nullptr);
    // The lookup succeeded here, so the failure shows only in the image widget's state, once its
    // download has been refused.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return image->state() == CachedNetworkImageCustomer::State::failed;
    }));
    EXPECT_EQ(preview->message(), QStringLiteral("Map preview unavailable"));
    EXPECT_TRUE(PlatformMapPreviewProbe::pinShown(*preview));
    screenshot(QStringLiteral("ui_kit_map_preview_unavailable"));
}

TEST_F(MapPreviewView, AReplyForAnEarlierPointNeverReplacesTheLatest)
{
    ScriptedReply slow = ScriptedReply::json(200, mapReply(backend().baseUrl() + "/maps/old.png"));
    slow.delay = std::chrono::milliseconds(300);
    // The full query ties the delayed reply to latitude 10, and the plain path scripted next
    // answers latitude 11 at once. The text must match the preview's query exactly, including
    // parameter order and number format, or the first request would not get the slow reply.
    backend().on(
        "GET",
        "/api/v1/integrations/maps/static-map?centerLat=10&centerLng=20&zoom=15&width=600&height=180&markerLat=10&markerLng=20",
        slow);
    backend().on("GET", kStaticMap, ScriptedReply::json(200, mapReply(backend().baseUrl() + "/maps/a.png")));
    PlatformMapPreview* preview = show({.latitude = 10, .longitude = 20, .height = 130, .zoom = 15});
    settle();
    EXPECT_EQ(preview->view(), View::loading);
    preview->setConfig({.latitude = 11, .longitude = 20, .height = 130, .zoom = 15});
    // Both conditions are needed: two requests show that the second point was asked for, and the
    // end of loading shows that its reply was taken in.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return backend().requestsTo("GET", kStaticMap).size() == 2 && !preview->isLoading();
    }));
    // Let the slow reply for the first point arrive too.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(500));
    // The slow reply was due 300 ms after its request, so the 500 ms wait above outlasts it; this
    // lets the preview handle it before the address is checked.
    settle();
    ASSERT_TRUE(preview->imageAddress().has_value());
    EXPECT_EQ(*preview->imageAddress(), backend().baseUrl() + "/maps/a.png");
}

} // namespace
