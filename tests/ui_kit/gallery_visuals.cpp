// Gallery sections of the visual pieces: loading skeletons, images, the map preview, avatars and
// badges. Pictures and map replies come from a fake back end kept by the section; the section
// waits (when it shows) until what it loads has arrived, so the picture shows each end state.
#include "app/core/ui/image_cache.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/business_office_type_pill.h"
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui_images/image_test_support.h"
#include "ui_kit/gallery/gallery.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// A caption under a piece (our own fixed text).
QWidget* visualsCaptioned(QWidget* piece, const QString& caption)
{
    // Wraps the piece and its caption in a new box, which takes ownership of both.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Left alignment keeps the piece at its own width; without it the layout would stretch it to
    // the width of a longer caption.
    column->addWidget(piece, 0, Qt::AlignLeft);
    auto* label = new QLabel(caption);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    // The colour is read once, when the caption is built, so a change of theme shows only after
    // the section is built again.
    palette.setColor(QPalette::WindowText, AppColors::instance().shade600);
    label->setPalette(palette);
    column->addWidget(label);
    return box;
}

// Shows the top of a tall piece: the piece at `width`, cut at `height`.
QWidget* visualsClipped(QWidget* piece, int width, int height)
{
    // The frame takes ownership of the piece and, as its parent, cuts whatever reaches past its
    // edges.
    auto* frame = new QWidget;
    frame->setFixedSize(width, height);
    piece->setParent(frame);
    // The piece is never squeezed below its minimum height: with a height of 230, a piece needing
    // 400 is laid out at 400 and its top 230 show, while one needing 100 is stretched to 230.
    piece->setGeometry(0, 0, width, std::max(height, piece->minimumHeight()));
    return frame;
}

// Waits, when first shown, until `done` holds (bounded), so the picture shows loaded states.
class VisualsGalleryWait final : public QWidget {
public:
    // One pixel is enough: the widget draws nothing, but it must be in the layout and visible to
    // receive its show event.
    explicit VisualsGalleryWait(std::function<bool()> done) : m_done(std::move(done)) { setFixedSize(1, 1); }

protected:
    void showEvent(QShowEvent*) override
    {
        // The flag is set before the wait begins, so a further show event, even one arriving
        // during the wait, returns at once.
        if (std::exchange(m_waited, true))
            return;
        // The result is not used: if five seconds pass first, the section is shown in whatever
        // state it has reached.
        testsupport::waitUntil(m_done, std::chrono::seconds(5));
    }

private:
    std::function<bool()> m_done;
    bool m_waited = false;
};

// A fake back end for a section, with the REST root bound to the newest one while any lives;
// the root from before the first comes back when the last goes.
struct VisualsGalleryBackend {
    testsupport::FakeBackend backend;
    // Shared by all instances: the count tells the first one to save the root and the last one to
    // restore it.
    static inline int alive = 0;
    static inline QString rootBefore;
    VisualsGalleryBackend()
    {
        // The server has to be running before its base address is read below.
        backend.start();
        // Only the first instance saves the root. With two alive, the second finds the count at 1
        // and skips this; otherwise it would save the first one's fake root as the one to restore.
        if (alive++ == 0)
            rootBefore = UrlContants::V1_BASE();
        UrlContants::rebindFromApiRoot(backend.baseUrl() + QStringLiteral("/api"));
        // Reset after the rebinding, so the client does not go on with what it had set up for the
        // previous root.
        remote::V1DioClient::instance().reset();
        Session::userLoginInState().set(true);
    }
    ~VisualsGalleryBackend()
    {
        // Earlier departures only lower the count; the shared login state, root and client are put
        // back when it reaches zero.
        if (--alive == 0) {
            Session::userLoginInState().set(false);
            // The saved value is the versioned root, while rebinding starts from the part before
            // it, so the last three characters are cut: a root ending in "/api/v1" is passed on
            // ending in "/api".
            if (rootBefore.endsWith(QStringLiteral("/v1")))
                UrlContants::rebindFromApiRoot(rootBefore.chopped(3));
            remote::V1DioClient::instance().reset();
        }
        // Kept by the gallery's box, so this runs while its widgets are being destroyed.
        backend.stop(testsupport::FakeBackend::ClientWait::WithoutRunningEvents);
    }
};

// The program's English texts while a section lives.
struct VisualsGalleryTexts {
    VisualsGalleryTexts() { l10n::installTranslations(); }
    ~VisualsGalleryTexts() { fw::Translations::instance().clear(); }
};

// A dish-like picture: a plate on a coloured table.
std::string visualsDishPng(QSize size, QColor table)
{
    return imagetest::pngBody(size, table, QColor(0xFFF7ED));
}

} // namespace

KIT_GALLERY_SECTION(skeleton_cards, "Loading skeletons: order cards")
{
    using V = ShimmerCustomOrderWidget1::Variant;
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    const std::pair<V, const char*> variants[] = {
        {V::heldOrdersMobile, "Held orders"},
        {V::customerOrdersMobile, "Customer orders (whole card)"},
        {V::workflowBoardMobile, "Workflow board"},
        {V::refundOrders, "Refund orders"},
        {V::customerOrdersDesktop, "Customer orders, desktop"},
    };
    int index = 0;
    for (const auto& [variant, caption] : variants) {
        // Three cards to a row: index 2 goes to row 0, column 2, and index 4 to row 1, column 1.
        grid->addWidget(
            visualsCaptioned(visualsClipped(new ShimmerCustomOrderWidget1(variant), 380, 230), QString::fromLatin1(caption)),
            index / 3, index % 3);
        ++index;
    }
    // The cards use columns 0 to 2. Giving all the stretch to the unused column 3 makes it absorb
    // spare width and keeps the cards together on the left.
    const int column = 3;
    grid->setColumnStretch(column, 1);
    return box;
}

KIT_GALLERY_SECTION(skeleton_lists, "Loading skeletons: credit book and list rows")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    auto* invoice = new ShimmerCreditBookRightPanelList(true);
    invoice->setFixedSize(380, 480);
    row->addWidget(visualsCaptioned(invoice, QStringLiteral("Credit book, invoices")));
    auto* received = new ShimmerCreditBookRightPanelList(false);
    received->setFixedSize(380, 480);
    row->addWidget(visualsCaptioned(received, QStringLiteral("Credit book, received")));
    auto* pieces = new QWidget;
    pieces->setFixedWidth(360);
    auto* column = new QVBoxLayout(pieces);
    for (int i = 0; i < 3; ++i)
        column->addWidget(new ShimmerListRow);
    auto* blocks = new QHBoxLayout;
    blocks->addWidget(new ShimmerBox(48, 48, 10));
    blocks->addWidget(new ShimmerBox(0, 16, 4));
    column->addLayout(blocks);
    // Takes up the height left over, so the rows and boxes stay together at the top.
    column->addStretch(1);
    row->addWidget(visualsCaptioned(pieces, QStringLiteral("List rows and boxes")), 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}

KIT_GALLERY_SECTION(images, "Images")
{
    auto* box = new QWidget;
    // Kept by the box rather than held locally, because the images are requested after this
    // function has returned.
    auto& server = kitgallery::keep<VisualsGalleryBackend>(box);
    // The routes are set up before the views that ask for them are made.
    server.backend.on("GET", "/img/dish.png", {200, visualsDishPng(QSize(240, 160), QColor(0x9A3412)), "image/png"});
    server.backend.on("GET", "/img/wide.png", {200, visualsDishPng(QSize(300, 100), QColor(0x166534)), "image/png"});
    // A valid reply whose delay of 20 seconds is longer than the 5 second wait, so its view is
    // still loading when the picture is taken.
    testsupport::ScriptedReply never{200, visualsDishPng(QSize(10, 10), Qt::black), "image/png"};
    never.delay = std::chrono::seconds(20); // cut short when the section's server stops
    server.backend.on("GET", "/img/slow.png", never);
    const QString base = server.backend.baseUrl();
    // The picture travels inside the source string itself, so this view needs no route on the
    // server.
    const QString inlineData =
        QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(
            imagetest::pngBytes(imagetest::picture(QSize(120, 120), QColor(0x1D4ED8), QColor(0xFACC15))).toBase64());
    auto* row = new QHBoxLayout(box);
    std::vector<CachedNetworkImageCustomer*> views;
    const auto add = [&](CachedNetworkImageCustomer::Options options, const char* caption) {
        auto* view = new CachedNetworkImageCustomer(std::move(options));
        views.push_back(view);
        row->addWidget(visualsCaptioned(view, QString::fromLatin1(caption)), 0, Qt::AlignTop);
    };
    add({.source = base + QStringLiteral("/img/dish.png"), .width = 120, .height = 120}, "Web, cover");
    add({.source = base + QStringLiteral("/img/wide.png"), .width = 120, .height = 120, .fit = ImageFit::contain},
        "Web, contain");
    // A radius of 60 is half of the 120 side, which turns the square into a circle.
    add({.source = inlineData, .width = 120, .height = 120, .radius = CornerRadii::all(60)}, "Inline, round");
    add({.source = base + QStringLiteral("/img/slow.png"), .width = 120, .height = 120}, "Loading");
    // The source holds only blanks, not zero characters, so it covers the case where text is
    // present but names nothing.
    add({.source = QStringLiteral("  "), .width = 120, .height = 120}, "Empty source");
    // With the escapes resolved, this is a path beginning with two backslashes, as used for
    // network shares. The view must leave the loading state without it, or the wait below would
    // run to its limit.
    add({.source = QStringLiteral("\\\\server\\share\\a.png"), .width = 120, .height = 120}, "Share path refused");
    // The list is captured by value: the callback runs when the section is shown, long after the
    // local vector has gone. The pointers stay usable because the box owns the views.
    row->addWidget(new VisualsGalleryWait([views] {
        int loading = 0;
        for (CachedNetworkImageCustomer* v : views)
            loading += v->state() == CachedNetworkImageCustomer::State::loading;
        return loading <= 1; // all but the one that never arrives
    }));
    row->addStretch(1);
    return box;
}

KIT_GALLERY_SECTION(map_preview, "Map preview")
{
    auto* box = new QWidget;
    // The texts are installed before any preview is made, since components read them when built.
    kitgallery::keep<VisualsGalleryTexts>(box);
    auto& server = kitgallery::keep<VisualsGalleryBackend>(box);
    // The map service answers with an address, not a picture. It points back to the same fake
    // server, so the preview makes a second request for the image.
    const std::string map = "{\"success\":true,\"data\":{\"url\":\"" + server.backend.baseUrl().toStdString() + "/maps/a.png\"}}";
    const std::string path = "/api/v1/integrations/maps/static-map";
    const std::string query = "&zoom=17&width=600&height=180";
    // The route includes the query, so the order of the parameters and the way the numbers are
    // written must match the preview's request. The size asked for is 600 by 180, whatever height
    // the preview has on the page.
    server.backend.on("GET", path + "?centerLat=31.5204&centerLng=74.3587" + query + "&markerLat=31.5204&markerLng=74.3587",
                      testsupport::ScriptedReply::json(200, map));
    // A successful reply whose data has no address: the preview finishes loading but has no
    // picture to fetch.
    server.backend.on("GET", path + "?centerLat=24.86&centerLng=67.01" + query + "&markerLat=24.86&markerLng=67.01",
                      testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, map);
    slow.delay = std::chrono::seconds(20);
    // Registered without a query, this answers the point that has no route of its own, 40.0 and
    // 20.0. The delay outlasts the wait, so that preview stays in its loading state.
    server.backend.on("GET", path, slow);
    QImage street(600, 180, QImage::Format_RGB32);
    street.fill(QColor(0xE8EEE4));
    {
        // The inner block ends the painter before the image is encoded; a painter should not be
        // active on an image that is being read.
        QPainter p(&street);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(380, 20, 160, 90), QColor(0xC8E6C9));
        p.setPen(QPen(Qt::white, 14));
        p.drawLine(0, 120, 600, 60);
        p.drawLine(220, 0, 330, 180);
        p.setPen(QPen(QColor(0xFFE082), 8));
        p.drawLine(0, 30, 600, 160);
    }
    const QByteArray png = imagetest::pngBytes(street);
    // The length is given explicitly because PNG data contains zero bytes, at which a string built
    // from the pointer alone would stop.
    server.backend.on("GET", "/maps/a.png", {200, std::string(png.constData(), size_t(png.size())), "image/png"});

    auto* grid = new QGridLayout(box);
    std::vector<PlatformMapPreview*> previews;
    const auto add = [&](PlatformMapPreview::Config config, const char* caption, int r, int c) {
        auto* preview = new PlatformMapPreview(config);
        preview->setFixedWidth(380);
        previews.push_back(preview);
        grid->addWidget(visualsCaptioned(preview, QString::fromLatin1(caption)), r, c);
    };
    add({.latitude = 31.5204, .longitude = 74.3587, .height = 130, .zoom = 17}, "Static map with the pin", 0, 0);
    // Latitude and longitude both zero stand for no point, and no route is prepared for them.
    add({.latitude = 0, .longitude = 0, .height = 130, .zoom = 17}, "No point", 0, 1);
    add({.latitude = 24.86, .longitude = 67.01, .height = 130, .zoom = 17}, "No map address", 1, 0);
    add({.latitude = 40.0, .longitude = 20.0, .height = 118, .zoom = 17, .corners = CornerRadii{9, 9, 0, 0}},
        "Loading (top corners only)", 1, 1);
    // Waits for the first and third previews only. The second has no point to load, and the fourth
    // is meant to stay loading, so waiting for it would use up the full five seconds.
    grid->addWidget(new VisualsGalleryWait([previews] {
                        // The image widget may not exist until the map's address has arrived. The
                        // search then gives null, the cast of null stays null, and the test below
                        // reads that as not ready.
                        const auto* image = dynamic_cast<CachedNetworkImageCustomer*>(
                            previews[0]->findChild<QWidget*>(QStringLiteral("cachedNetworkImage")));
                        return !previews[2]->isLoading() && image && image->state() != CachedNetworkImageCustomer::State::loading;
                    }),
                    2, 0);
    // Columns 0 and 1 hold the previews; the empty column 2 takes the spare width.
    grid->setColumnStretch(2, 1);
    return box;
}

KIT_GALLERY_SECTION(avatars_badges, "Avatars, office pills and opening badges")
{
    auto* box = new QWidget;
    kitgallery::keep<VisualsGalleryTexts>(box);
    auto& server = kitgallery::keep<VisualsGalleryBackend>(box);
    server.backend.on("GET", "/img/logo.png",
                      {200, imagetest::pngBody(QSize(96, 96), QColor(0x0F766E), QColor(0xFDE68A)), "image/png"});
    const QString logo = server.backend.baseUrl() + QStringLiteral("/img/logo.png");
    auto* column = new QVBoxLayout(box);
    auto* avatars = new QHBoxLayout;
    std::vector<BusinessProfileListAvatar*> withPictures;
    const auto avatar = [&](const QString& address, bool business, bool selected, const char* caption) {
        auto* a = new BusinessProfileListAvatar(48, address, business, selected);
        // Only avatars that have a picture are recorded, so the wait below can use picture()
        // without testing it.
        if (a->hasPicture())
            withPictures.push_back(a);
        avatars->addWidget(visualsCaptioned(a, QString::fromLatin1(caption)));
    };
    avatar(logo, true, false, "Logo");
    avatar(logo, true, true, "Logo, selected");
    avatar(QString(), true, false, "Business");
    avatar(QString(), true, true, "Business, selected");
    avatar(QStringLiteral(" "), false, false, "Person");
    // No route exists for this address, so the request fails and the avatar shows what it falls
    // back to. A failed picture no longer counts as loading and does not hold up the wait.
    avatar(server.backend.baseUrl() + QStringLiteral("/img/gone.png"), false, false, "Photo failed");
    avatars->addStretch(1);
    column->addLayout(avatars);

    auto* pills = new QHBoxLayout;
    Business head = Business::empty(BusinessConfigDefaults::builtIn());
    // Equal codes make a head office. The next business has ORG1 with LOC7, which differ and make
    // a branch, and the third sets only the first code, for which the pill shows nothing.
    head.orgaCode = head.locaCode = QStringLiteral("ORG1");
    Business branch = Business::empty(BusinessConfigDefaults::builtIn());
    branch.orgaCode = QStringLiteral("ORG1");
    branch.locaCode = QStringLiteral("LOC7");
    Business neither = Business::empty(BusinessConfigDefaults::builtIn());
    neither.orgaCode = QStringLiteral("ORG1");
    pills->addWidget(visualsCaptioned(new BusinessOfficeTypePill(head), QStringLiteral("Head office")));
    pills->addWidget(visualsCaptioned(new BusinessOfficeTypePill(branch), QStringLiteral("Branch")));
    pills->addWidget(visualsCaptioned(new BusinessOfficeTypePill(neither), QStringLiteral("Neither (nothing)")));
    pills->addSpacing(40);
    pills->addWidget(new OpeningStatusBadge(QStringLiteral("Open now"), true, false));
    pills->addWidget(new OpeningStatusBadge(QStringLiteral("Temporarily closed"), false, true));
    pills->addWidget(new OpeningStatusBadge(QStringLiteral("Closed · opens at 11:00"), false, false));
    auto* narrow = new OpeningStatusBadge(QStringLiteral("Closed · opens tomorrow at 11:00"), false, false);
    // Narrower than the text needs, to show how the badge shortens a long label.
    narrow->setFixedWidth(130);
    pills->addWidget(visualsCaptioned(narrow, QStringLiteral("Cut to 130")));
    pills->addStretch(1);
    column->addLayout(pills);
    // Made after all the avatars, because the callback copies the list as it stands at this point.
    column->addWidget(new VisualsGalleryWait([withPictures] {
        for (BusinessProfileListAvatar* a : withPictures)
            if (a->picture()->state() == CachedNetworkImageCustomer::State::loading)
                return false;
        // Reached when no recorded picture is loading; an empty list would also end the wait at
        // once.
        return true;
    }));
    return box;
}
