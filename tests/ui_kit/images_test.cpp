// The kit's image component: which kind a source is and what it ends in (picture, or the error
// view with its reason), what may be opened (server data never opens a local path), builders and
// their fall-backs, the sizes it sets, and log lines that never carry a path, query or payload.
#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "app/core/ui/image_storage_utils.h"
#include "support/screen_fixture.h"
#include "ui_images/image_test_support.h"
#include "support/row_image_painter_probe.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <memory>
#include <optional>

namespace {

using Kind = CachedNetworkImageCustomer::Kind;
using State = CachedNetworkImageCustomer::State;
using testsupport::ScriptedReply;

// Paints a blue and red picture, encodes it as PNG and wraps the base64 text in a data address, so
// a test can get a readable picture without any request to the back end.
QString imagesTestInline(QSize size = QSize(8, 6))
{
    return QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(imagetest::pngBytes(imagetest::picture(size, Qt::blue, Qt::red)).toBase64());
}

// Collects the debug lines written while it lives.
class ImagesTestLog {
public:
    // Qt's message handler is a plain function pointer and can't carry an object, so the list is
    // reached through a static pointer. It is set before the handler goes in, so the first message
    // already finds its list. Only one collector may live at a time: a second would redirect the
    // lines of the first, and its end would clear the pointer for both.
    ImagesTestLog()
    {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&ImagesTestLog::handle);
    }
    // Undone in reverse: the former handler is back before the pointer is cleared, so later
    // messages go where they went before.
    ~ImagesTestLog()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    // Keeps the bare message text of every severity and drops the type and context. Nothing is
    // passed on to the former handler, so these lines don't appear in the test output while the
    // collector lives.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (s_lines)
            s_lines->append(message);
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// The fixture for tests that need the scripted back end and an event loop. Tests of pure functions
// further down use plain TEST and do without it.
class ImagesComponent : public testsupport::ScreenTest {
protected:
    // The picture cache is one instance for the whole process. A picture left by another test
    // would be shown at once, which would spoil the checks on the loading state and on how many
    // requests were made.
    void SetUp() override { ImageCache::instance().clear(); }
    void TearDown() override { ImageCache::instance().clear(); }

    // A component with `options`, parented to a shown page, settled until it stops loading.
    CachedNetworkImageCustomer* make(CachedNetworkImageCustomer::Options options)
    {
        // The component is created without a parent and owned by m_keep from the next line on. The
        // returned pointer is only borrowed, but it stays valid for the whole test body, even when
        // the vector grows, since the vector moves the owners and not the components.
        auto* view = new CachedNetworkImageCustomer(std::move(options));
        m_keep.emplace_back(view);
        // The condition runs settle() on each check, so replies and timers get their turn while
        // waiting. The result of the wait is not looked at: a source that never finishes shows up
        // in the caller as a state that is still loading.
        testsupport::waitUntil([&] {
            settle();
            return view->state() != State::loading;
        });
        return view;
    }
    // `path` must begin with a slash, as it is joined to the base address without a separator.
    QString url(const char* path) { return backend().baseUrl() + QString::fromLatin1(path); }

    // Destroyed with the fixture, after TearDown has run but before the base class's own members,
    // so the components go while what the base holds is still there.
    std::vector<std::unique_ptr<CachedNetworkImageCustomer>> m_keep;
};

TEST_F(ImagesComponent, EachSourceEndsInAPictureOrTheErrorViewWithItsReason)
{
    // Three kinds of answer: a real picture, an error status, and a 200 that claims image/png but
    // carries text. The last shows that the content, not the declared type, decides whether there
    // is a picture.
    backend().on("GET", "/img/dish.png", {200, imagetest::pngBody(QSize(40, 20)), "image/png"});
    backend().on("GET", "/img/missing.png", {404, "no", "text/plain"});
    backend().on("GET", "/img/text.png", {200, "not a picture", "image/png"});
    // These are all valid base64 characters, but without a data prefix the text is taken as an
    // address, and it then fails for having no scheme or host.
    const QString raw79 = QString(79, QLatin1Char('A'));
    // Success rows leave `error` empty. Failure rows give only the beginning of the reason, so a
    // longer text with details still matches.
    struct Row {
        QString name, source;
        Kind kind;
        State state;
        QString error; // a prefix of the reason
    };
    // The kind is decided by the form of the source, before it is known whether the source opens;
    // that is why failing rows still have a definite kind. In the size row, 28,100,000 characters
    // would decode to 28,100,000 / 4 * 3 = 21,075,000 bytes, and the reason given is the same as
    // for data that is no picture.
    const Row rows[] = {
        {"empty", "", Kind::empty, State::failed, "empty image source"},
        {"blanks only", "   \t ", Kind::empty, State::failed, "empty image source"},
        {"inline data", imagesTestInline(), Kind::inlineData, State::image, ""},
        {"inline without a comma", "data:image/png;base64AAAA", Kind::inlineData, State::failed,
         "base64 decode returned empty bytes"},
        {"inline beyond the size cap", QStringLiteral("data:image/png;base64,") + QString(28'100'000, QLatin1Char('A')),
         Kind::inlineData, State::failed, "not a readable image"},
        {"inline that is no picture", "data:image/png;base64,QUJDRA==", Kind::inlineData, State::failed, "not a readable image"},
        {"raw base64 of 79 characters is an address", raw79, Kind::web, State::failed, "not a web address"},
        {"web address with blanks around", "  " + url("/img/dish.png") + " ", Kind::web, State::image, ""},
        {"web address answering 404", url("/img/missing.png"), Kind::web, State::failed, "HTTP status 404"},
        {"web address answering no picture", url("/img/text.png"), Kind::web, State::failed, "not a readable image"},
        // The program's own pictures are no web addresses: named by data they fail, even where
        // the picture is bundled.
        {"a bundled resource's name", ":/assets/common/svgs/ic_youtube.svg", Kind::web, State::failed, "not a web address"},
        {"a bundled resource's address", "qrc:/assets/common/svgs/ic_youtube.svg", Kind::web, State::failed,
         "not a web address"},
        {"a bundled asset's path", "assets/common/svgs/ic_youtube.svg", Kind::web, State::failed, "not a web address"},
        {"drive path from server data", "C:\\photos\\a.png", Kind::localFile, State::failed, "local file refused"},
        {"absolute path from server data", "/etc/passwd", Kind::localFile, State::failed, "local file refused"},
        {"network share from server data", "\\\\server\\share\\a.png", Kind::localFile, State::failed, "local file refused"},
        {"app file scheme from server data", "morvessa-file:///tmp/a.png", Kind::localFile, State::failed, "local file refused"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        // The kind is asked twice: from the static function, with no component involved, and from
        // the finished component below. Both must agree, so a caller can classify a source without
        // building a view.
        EXPECT_EQ(CachedNetworkImageCustomer::kindOf(row.source), row.kind);
        // No origin is given here, and the local path rows expect a refusal, so the default origin
        // is not that of a file the user picked. The named fields must stay in the order in which
        // Options declares them, or this won't compile.
        CachedNetworkImageCustomer* view = make({.source = row.source, .width = 60, .height = 40});
        EXPECT_EQ(view->kind(), row.kind);
        EXPECT_EQ(view->state(), row.state);
        // Every string starts with the empty string, so a prefix check would pass for any error at
        // all. Success rows therefore check that the reason is really empty.
        if (row.error.isEmpty()) {
            EXPECT_TRUE(view->error().isEmpty()) << view->error().toStdString();
        } else {
            EXPECT_TRUE(view->error().startsWith(row.error)) << view->error().toStdString();
        }
        // A picture is held exactly when the state is image; a failed load must not leave one
        // behind.
        EXPECT_EQ(view->image().isNull(), row.state != State::image);
    }
    // One row alone asks for this path, with blanks on both sides of the address. A count of 1
    // shows that the request arrived under the trimmed path and was not repeated.
    EXPECT_EQ(backend().requestsTo("GET", "/img/dish.png").size(), 1u) << "the trimmed address was fetched";
}

// Every address is a web address to load, plain http to another host as well; only what has no
// scheme or host to fetch from is none.
TEST(ImagesWebAddress, PlainHttpAndHttpsToAnyHostAreWebAddresses)
{
    const std::pair<const char*, bool> rows[] = {
        {"http://example.com/a.png", true}, {"https://cdn.example.com/a.png", true}, {"HTTP://Example.com/a.png", true},
        {"example.com/a.png", false},       {"ftp://example.com/a.png", false},      {"http:///a.png", false},
    };
    for (const auto& [address, web] : rows)
        EXPECT_EQ(ImageStorageUtils::isWebImageAddress(QUrl(QString::fromLatin1(address), QUrl::TolerantMode)), web) << address;
}

// A file the user picked is shown wherever it is; one named by server data only from the
// program's own folders (a link out of them counts as outside), never read elsewhere.
TEST_F(ImagesComponent, ALocalFileOpensForTheUsersPickAndFromOurFoldersForServerData)
{
    // value(0) gives an empty string for an empty list, where at(0) would stop the program, so the
    // next line can report it as a test failure.
    const QString folder = CachedNetworkImageCustomer::ownFolders().value(0);
    ASSERT_FALSE(folder.isEmpty());
    // The preparation uses ASSERT because the rows mean nothing without these files: a missing one
    // would turn an expected picture into "not found".
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/picked")));
    const QString inside = folder + QStringLiteral("/picked/kit_images_test.png");
    ASSERT_TRUE(imagetest::picture(QSize(10, 10), Qt::green, Qt::black).save(inside));
    // Lies outside the program's folders and removes itself with its contents at the end of the
    // test, so the picture in it needs no removal by hand.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(imagetest::picture(QSize(10, 10), Qt::green, Qt::black).save(outside));
    const QString linkOut = folder + QStringLiteral("/picked/kit_images_link.png");
    // QFile::link fails when the name is already taken, so a link left by an interrupted run has
    // to go first.
    QFile::remove(linkOut);
    ASSERT_TRUE(QFile::link(outside, linkOut));

    struct Row {
        const char* name;
        QString source;
        ImageOrigin origin;
        State state;
        QString error;
    };
    // The same three files are tried with both origins. The one in our folder opens for both; the
    // one outside and the link to it open only for localPick. The climbing row begins with our
    // folder's own path, so comparing the beginnings of the texts would accept it; the path has to
    // be resolved first. mid(1) drops the leading slash, because the part before it already ends
    // in one. Refusal, not "not found", is expected there, whether or not a file lies at the
    // resolved place.
    const Row rows[] = {
        {"picked, in our folder", inside, ImageOrigin::localPick, State::image, ""},
        {"picked, app scheme", QStringLiteral("morvessa-file://") + inside, ImageOrigin::localPick, State::image, ""},
        {"picked, file scheme", QStringLiteral("file://") + inside, ImageOrigin::localPick, State::image, ""},
        {"picked, outside our folders", outside, ImageOrigin::localPick, State::image, ""},
        {"picked, a link out of our folder", linkOut, ImageOrigin::localPick, State::image, ""},
        {"picked, missing", folder + QStringLiteral("/picked/none.png"), ImageOrigin::localPick, State::failed,
         QStringLiteral("local file not found: ") + folder + QStringLiteral("/picked/none.png")},
        {"from server data, in our folder", inside, ImageOrigin::serverRecord, State::image, ""},
        {"from server data, missing in our folder", QStringLiteral("file://") + folder + QStringLiteral("/picked/none.png"),
         ImageOrigin::serverRecord, State::failed, QStringLiteral("local file not found: ") + folder + QStringLiteral("/picked/none.png")},
        {"from server data, outside our folders", outside, ImageOrigin::serverRecord, State::failed, "local file refused"},
        {"from server data, climbing out with ..", folder + QStringLiteral("/picked/../../../") + outside.mid(1),
         ImageOrigin::serverRecord, State::failed, "local file refused"},
        {"from server data, a link out of our folder", linkOut, ImageOrigin::serverRecord, State::failed, "local file refused"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CachedNetworkImageCustomer* view = make({.source = row.source, .origin = row.origin});
        EXPECT_EQ(view->kind(), Kind::localFile);
        EXPECT_EQ(view->state(), row.state);
        EXPECT_EQ(view->error(), row.error);
    }
    // These two were put into the program's real folder, which outlives the test. Removing the
    // link leaves its target alone.
    QFile::remove(inside);
    QFile::remove(linkOut);
}

TEST_F(ImagesComponent, BuildersAreUsedWhereTheyApplyAndFallBackWhenTheyReturnNothing)
{
    // The delay keeps a component in its loading state long enough to be inspected after
    // construction. The reply is copied for each path, so all three are equally slow.
    ScriptedReply slow{200, imagetest::pngBody(QSize(20, 20)), "image/png"};
    slow.delay = std::chrono::milliseconds(150);
    backend().on("GET", "/img/slow.png", slow);
    // Pictures never asked for before: the first one's copy may reach the disk cache at any moment.
    backend().on("GET", "/img/slow-placeholder.png", slow);
    backend().on("GET", "/img/slow-bare.png", slow);
    // Counts over both components below. The final value of 1 shows that the web picture called
    // the builder once and the inline one did not add a call.
    int built = 0;
    const auto imageBuilder = [&built](const QImage&, QWidget* parent) -> QWidget* {
        ++built;
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("builtImage"));
        return label;
    };
    // A web picture goes to the image builder, an inline one does not.
    CachedNetworkImageCustomer* web = make({.source = url("/img/slow.png"), .imageBuilder = imageBuilder});
    EXPECT_EQ(web->state(), State::image);
    ASSERT_NE(web->content(), nullptr);
    EXPECT_EQ(web->content()->objectName(), QStringLiteral("builtImage"));
    CachedNetworkImageCustomer* inlined = make({.source = imagesTestInline(), .imageBuilder = imageBuilder});
    EXPECT_EQ(inlined->state(), State::image);
    // A null content() next to a state of image means there is no child view and the component
    // paints the picture itself. The placeholder and error checks below read null the same way.
    EXPECT_EQ(inlined->content(), nullptr) << "drawn by the component itself";
    EXPECT_EQ(built, 1);

    // The placeholder builder's view shows while loading; one that returns nothing leaves the grey box.
    ImageCache::instance().clear();
    QString placeholderFor;
    // Constructed directly and not through make(), which would wait until loading is over and the
    // placeholder gone.
    auto* loading = new CachedNetworkImageCustomer(
        {.source = url("/img/slow-placeholder.png"), .placeholderBuilder = [&](const QString& source, QWidget* parent) -> QWidget* {
             placeholderFor = source;
             return new QLabel(QStringLiteral("…"), parent);
         }});
    m_keep.emplace_back(loading);
    // No event loop runs between the construction and these checks, so the loading state and the
    // builder's view must be there as soon as the constructor returns.
    EXPECT_EQ(loading->state(), State::loading);
    EXPECT_NE(qobject_cast<QLabel*>(loading->content()), nullptr);
    EXPECT_EQ(placeholderFor, url("/img/slow-placeholder.png"));
    ImageCache::instance().clear();
    auto* bare = new CachedNetworkImageCustomer(
        {.source = url("/img/slow-bare.png"), .placeholderBuilder = [](const QString&, QWidget*) -> QWidget* { return nullptr; }});
    m_keep.emplace_back(bare);
    EXPECT_EQ(bare->state(), State::loading);
    EXPECT_EQ(bare->content(), nullptr);

    // The error builder gets the source and the reason; one that returns nothing leaves the default view.
    QString reason;
    // A source of blanks fails as empty without any request, so this needs no scripted reply. The
    // captured reason is the same text that error() gives for such a source.
    CachedNetworkImageCustomer* failed = make(
        {.source = QStringLiteral(" "), .errorBuilder = [&](const QString&, const QString& error, QWidget* parent) -> QWidget* {
             reason = error;
             return new QLabel(QStringLiteral("x"), parent);
         }});
    EXPECT_EQ(reason, QStringLiteral("empty image source"));
    EXPECT_NE(failed->content(), nullptr);
    CachedNetworkImageCustomer* fallback =
        make({.source = QString(), .errorBuilder = [](const QString&, const QString&, QWidget*) -> QWidget* { return nullptr; }});
    // The state is still failed although the builder gave nothing: the builder changes only what
    // is shown, not how the load ended.
    EXPECT_EQ(fallback->state(), State::failed);
    EXPECT_EQ(fallback->content(), nullptr);
}

TEST_F(ImagesComponent, SizesAreSetOnlyWhereGiven)
{
    // Equal minimum and maximum fix the size, so a layout can neither stretch nor squeeze the
    // component.
    CachedNetworkImageCustomer* both = make({.source = imagesTestInline(), .width = 70, .height = 30});
    EXPECT_EQ(both->minimumSize(), QSize(70, 30));
    EXPECT_EQ(both->maximumSize(), QSize(70, 30));
    // With only a width given, the height keeps Qt's default maximum and stays free for the
    // layout.
    CachedNetworkImageCustomer* widthOnly = make({.source = imagesTestInline(), .width = 70});
    EXPECT_EQ(widthOnly->minimumWidth(), 70);
    EXPECT_EQ(widthOnly->maximumWidth(), 70);
    EXPECT_EQ(widthOnly->maximumHeight(), QWIDGETSIZE_MAX);
    // Neither side given: both limits must still be those of an untouched widget, 0 below and
    // QWIDGETSIZE_MAX above.
    CachedNetworkImageCustomer* free = make({.source = imagesTestInline()});
    EXPECT_EQ(free->minimumSize(), QSize(0, 0));
    EXPECT_EQ(free->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(ImagesComponent, DefaultPlaceholderAndErrorViewFollowTheThemeLive)
{
    ScriptedReply slow{200, imagetest::pngBody(QSize(10, 10)), "image/png"};
    // Long enough to outlast all four colour checks. Once the picture arrived, the placeholder's
    // colour could no longer be read.
    slow.delay = std::chrono::seconds(3);
    backend().on("GET", "/img/slow.png", slow);
    CachedNetworkImageCustomer* failed = make({.source = QString(), .width = 60, .height = 40});
    auto* loading = new CachedNetworkImageCustomer({.source = url("/img/slow.png"), .width = 60, .height = 40});
    m_keep.emplace_back(loading);
    // Reads a pixel at half the height but near the left edge. A mark 32 across, centred in a box
    // 60 wide, covers x from 14 to 46, so x = 8 shows the plain background. The mask drops the
    // alpha byte so that the value compares with a plain RGB number.
    const auto middle = [](QWidget* w) { return w->grab().toImage().pixelColor(8, 20).rgb() & 0xFFFFFF; };
    EXPECT_EQ(middle(failed), 0xE2E8F0u);
    EXPECT_EQ(middle(loading), 0xCBD5E1u);
    // The mode changes first and the colours are cleared after it, before anything is painted. The
    // same two components are then grabbed again without being rebuilt, so the new colours show
    // that none were fixed at construction.
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    EXPECT_EQ(middle(failed), 0x334155u);
    EXPECT_EQ(middle(loading), 0x475569u);
    // Theme and colours are shared by the whole process; left dark, they would carry over into the
    // tests that follow.
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
}

TEST_F(ImagesComponent, LogLinesNameTheKindSchemeAndHostButNeverPathQueryOrPayload)
{
    backend().on("GET", "/img/private-name.png", {200, imagetest::pngBody(QSize(10, 10)), "image/png"});
    // Installed before the first component is made, as the line for a load's start is among those
    // expected.
    ImagesTestLog log;
    // The words to look for are planted where a leak would show: "private" in the path and the
    // token in the query.
    make({.source = url("/img/private-name.png") + QStringLiteral("?token=S3CRET")});
    // No reply is scripted for this path; the back end answers 404, which yields the FAILED line
    // checked below.
    make({.source = url("/img/gone-private.png?sig=S3CRET")});
    // Kept in a variable because the expected line contains its length: the logged `len` counts
    // the characters of the whole data address, prefix included, not the decoded bytes.
    const QString data = imagesTestInline();
    make({.source = data});
    make({.source = QStringLiteral("/home/someone/private-photo.png")});
    const QString text = log.all();
    EXPECT_TRUE(text.contains(QStringLiteral("[IMAGE-LOAD] mode=network url=http://127.0.0.1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[IMAGE-LOAD] network OK url=http://127.0.0.1"))) << text.toStdString();
    // The error follows directly after the host, so neither the port nor any part of the path may
    // stand between them.
    EXPECT_TRUE(text.contains(QStringLiteral("[IMAGE-LOAD] network FAILED url=http://127.0.0.1 error=HTTP status 404")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[IMAGE-LOAD] mode=base64 len=%1").arg(data.size()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[IMAGE-LOAD] mode=local"))) << text.toStdString();
    // Each word occurs in at least one source used above, so its absence from the log means
    // something. "private" covers the two web paths and the local one.
    for (const char* secret : {"S3CRET", "private", "iVBOR" /* the PNG payload */})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret << " in\n" << text.toStdString();
}

TEST_F(ImagesComponent, RowPainterLoadsEachPictureOnceAndRepaintsWhenItArrives)
{
    backend().on("GET", "/img/row.png", {200, imagetest::pngBody(QSize(64, 64)), "image/png"});
    QListView view;
    // Declared after the view it works for, so it is destroyed first and never outlives it.
    RowImagePainter painter(&view, QSize(40, 40));
    QImage canvas(40, 40, QImage::Format_ARGB32);
    // Each call uses its own QPainter, which ends when the call returns, like one paint of a row.
    // The last argument is the corner radius.
    const auto paintOnce = [&](const QString& reference) {
        QPainter p(&canvas);
        return painter.paint(p, QRectF(0, 0, 40, 40), reference, 6);
    };
    EXPECT_EQ(paintOnce(url("/img/row.png")), RowImagePainter::Drawn::placeholder);
    // The second paint comes while the first load is still pending, as no events have run in
    // between. It must join that load and not start another, which the request count of 1 below
    // confirms.
    EXPECT_EQ(paintOnce(url("/img/row.png")), RowImagePainter::Drawn::placeholder);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return RowImagePainterProbe::loadsPending(painter) == 0;
    }));
    EXPECT_EQ(paintOnce(url("/img/row.png")), RowImagePainter::Drawn::picture);
    EXPECT_EQ(backend().requestsTo("GET", "/img/row.png").size(), 1u);
    // A refused path is an error on its very first paint: there is nothing to wait for, so no
    // placeholder comes first.
    EXPECT_EQ(paintOnce(QStringLiteral("/etc/passwd")), RowImagePainter::Drawn::error);
    EXPECT_EQ(paintOnce(url("/img/none.png")), RowImagePainter::Drawn::placeholder);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return RowImagePainterProbe::loadsPending(painter) == 0;
    }));
    // The failure is remembered. If it were not, this paint would start a new load and give the
    // placeholder again, and a list would ask for the broken picture on every repaint.
    EXPECT_EQ(paintOnce(url("/img/none.png")), RowImagePainter::Drawn::error);
}

// A list may ask for a spinner on the grey box while a picture loads and a mark of its own where
// there is none; without asking it keeps the plain box and the broken-picture mark.
TEST_F(ImagesComponent, RowPainterDrawsTheLookItsListAsksFor)
{
    // Despite the path's name the reply has no delay. The picture counts as loading below simply
    // because no event loop runs between starting the load and comparing the canvases.
    backend().on("GET", "/img/slow.png", {200, imagetest::pngBody(QSize(64, 64)), "image/png"});
    QListView view;
    // Each call makes a new painter, so no look or load state is carried over. With std::nullopt
    // setLook() isn't called at all, which tests the true default and not a default look passed
    // in.
    const auto drawn = [&](const std::optional<RowImagePainter::Look>& look, const QString& reference) {
        RowImagePainter painter(&view, QSize(40, 40));
        if (look)
            painter.setLook(*look);
        QImage canvas(80, 80, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        const RowImagePainter::Drawn kind = painter.paint(p, QRectF(0, 0, 80, 80), reference, 6);
        return std::pair(kind, canvas);
    };
    // A missingIconSize of 0 leaves the size to the painter, which takes half the box: 40 in the
    // box of 80 checked below.
    const RowImagePainter::Look asked{.spinnerWhileLoading = true, .missingIcon = MaterialIcon::restaurant, .missingIconSize = 0};
    const auto [plainKind, plainLoading] = drawn(std::nullopt, url("/img/slow.png"));
    const auto [spinnerKind, spinnerLoading] = drawn(asked, url("/img/slow.png"));
    EXPECT_EQ(plainKind, RowImagePainter::Drawn::placeholder);
    EXPECT_EQ(spinnerKind, RowImagePainter::Drawn::placeholder);
    // The centre and a point 20 above it have the same colour, so nothing is drawn in the middle
    // of the plain box. This makes the next comparison a test of the spinner alone.
    EXPECT_EQ(plainLoading.pixel(40, 40), plainLoading.pixel(40, 20)) << "the plain box is one grey";
    EXPECT_NE(spinnerLoading, plainLoading) << "no spinner while loading";
    // An empty reference is an error at once, without a load, so the missing mark can be compared
    // without waiting.
    const auto [missingKind, missing] = drawn(asked, QString());
    const auto [defaultKind, defaultMissing] = drawn(std::nullopt, QString());
    EXPECT_EQ(missingKind, RowImagePainter::Drawn::error);
    EXPECT_EQ(defaultKind, RowImagePainter::Drawn::error);
    for (const QString& bundled : {QStringLiteral(":/assets/common/svgs/ic_youtube.svg"), QStringLiteral("assets/common/svgs/ic_youtube.svg")}) {
        const auto [bundledKind, bundledMissing] = drawn(std::nullopt, bundled);
        EXPECT_EQ(bundledKind, RowImagePainter::Drawn::error) << bundled.toStdString() << ": a bundled picture named by data";
        // The whole canvas must match, so a bundled name gives exactly the look of an empty
        // reference, with no trace of the bundled picture.
        EXPECT_EQ(bundledMissing, defaultMissing) << bundled.toStdString();
    }
    // The light box with one mark centred on it, `side` across.
    const auto errorView = [](MaterialIcon mark, int side) {
        // Draws the expected view by hand with the same size, white ground and radius as drawn(),
        // since the images are compared pixel by pixel.
        QImage expected(80, 80, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, 80, 80), 6, 6);
        p.fillPath(clip, AppColors::instance().shade200);
        // Centres the mark: for a side of 40 it starts at (80 - 40) / 2 = 20, for 32 at 24.
        const int left = (80 - side) / 2;
        p.drawPixmap(QRect(left, left, side, side), materialicons::pixmap(mark, side, AppColors::instance().shade600));
        return expected;
    };
    EXPECT_EQ(missing, errorView(MaterialIcon::restaurant, 40)) << "not the asked mark, half the box, on the light box";
    // The default stands in for the image component's error view: its mark is 32 across in any
    // box that holds it, not half the box.
    EXPECT_EQ(defaultMissing, errorView(MaterialIcon::imageNotSupported, 32)) << "not the component's 32 mark";
    {
        RowImagePainter painter(&view, QSize(40, 40));
        // The box of 20 can't hold the usual mark of 32, so the mark shrinks to 20 and fills it.
        // The radius is 0, so the expected box is a plain fill without rounded corners.
        QImage small(20, 20, QImage::Format_RGB32);
        small.fill(Qt::white);
        QPainter p(&small);
        EXPECT_EQ(painter.paint(p, QRectF(0, 0, 20, 20), QString(), 0), RowImagePainter::Drawn::error);
        p.end();
        QImage expected(20, 20, QImage::Format_RGB32);
        expected.fill(AppColors::instance().shade200);
        QPainter e(&expected);
        e.drawPixmap(QRect(0, 0, 20, 20), materialicons::pixmap(MaterialIcon::imageNotSupported, 20, AppColors::instance().shade600));
        e.end();
        EXPECT_EQ(small, expected) << "a box smaller than the mark holds it whole";
    }
    settle(); // the loads started above end before the fixture's back end goes
}

// A glyph asked again in another colour, size or pixel ratio is drawn as asked, not handed back
// as it was drawn for an earlier ask (a list draws its missing-picture mark in every row).
TEST(MaterialIconPixmap, EachAskIsDrawnInItsOwnColourSizeAndRatio)
{
    // Without the font there are no glyphs to compare, so the test is skipped and not failed.
    if (!materialicons::isAvailable())
        GTEST_SKIP() << "the icon font is not bundled in this build";
    // The glyph's own colour: the colour of its most opaque pixel.
    const auto ink = [](const QPixmap& pm) {
        // The format has unmultiplied colour channels, so a pixel's red, green and blue are the
        // ink's own. Edge pixels are only partly covered, hence the search for the highest alpha.
        // The result leaves the alpha out so that it equals the opaque colour asked for.
        const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        QRgb best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                    best = image.pixel(x, y);
        return QColor::fromRgb(qRed(best), qGreen(best), qBlue(best));
    };
    struct Ask {
        QColor colour;
        int side;
        qreal ratio;
    };
    // Each ask differs from the one before in one thing: colour, then size, then ratio. The last
    // repeats the first after the others, so a copy kept from a later ask would show.
    const Ask asks[] = {{QColor(0xC0, 0x10, 0x10), 24, 1.0},
                        {QColor(0x10, 0x10, 0xC0), 24, 1.0},
                        {QColor(0x10, 0x10, 0xC0), 40, 1.0},
                        {QColor(0x10, 0x10, 0xC0), 40, 2.0},
                        {QColor(0xC0, 0x10, 0x10), 24, 1.0}};
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.colour.name().toStdString() + " " + std::to_string(ask.side) + " x" + std::to_string(ask.ratio));
        const QPixmap pm = materialicons::pixmap(MaterialIcon::restaurant, ask.side, ask.colour, ask.ratio);
        // The pixmap's size is in device pixels: a side of 40 at ratio 2 gives 80 x 80, which
        // still takes up 40 x 40 on the page because the pixmap carries its ratio.
        EXPECT_EQ(pm.size(), QSize(ask.side, ask.side) * ask.ratio);
        EXPECT_EQ(pm.devicePixelRatio(), ask.ratio);
        EXPECT_EQ(ink(pm), ask.colour);
    }
    // Asked twice, the same pixels.
    EXPECT_EQ(materialicons::pixmap(MaterialIcon::restaurant, 32, Qt::black).toImage(),
              materialicons::pixmap(MaterialIcon::restaurant, 32, Qt::black).toImage());
}

} // namespace
