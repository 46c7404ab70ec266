/*
 * Runs a picture cache against a scripted local backend and checks what comes back, what is kept
 * and how many requests went out. A test registers replies on the backend, builds a source, starts
 * a load, waits for the task and then compares the result, the cache's contents and the backend's
 * request log. That log grows through a whole test, so request counts are running totals and
 * depend on the order of the loads. The precaching test works on the process-wide cache and clears
 * it before and after, while the last suite exercises the disk store directly, with no backend.
 */
#include "app/core/ui/image_cache.h"
#include "app/core/ui/image_disk_cache.h"
#include "app/core/ui/image_storage_utils.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui_images/image_test_support.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::FakeBackend;
using testsupport::ScriptedReply;

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // backend that is not listening.
    void SetUp() override { ASSERT_TRUE(backend.start()); }

    // Needs the started backend, since the address is built from its base URL. The path is joined
    // as text, so a query string can be passed along with it.
    ImageSource network(const std::string& path) const
    {
        ImageSource source;
        source.kind = ImageSource::Kind::network;
        source.url = QUrl(backend.baseUrl() + QString::fromStdString(path));
        return source;
    }

    // Carries the encoded picture in the source itself, so loading it needs no backend. Pictures
    // of different fill have different bytes, which is what gives the eviction test its distinct
    // keys.
    static ImageSource inlinePicture(QSize size, QColor fill)
    {
        ImageSource source;
        source.kind = ImageSource::Kind::bytes;
        source.bytes = imagetest::pngBytes(imagetest::picture(size, fill, Qt::white));
        return source;
    }

    // Declared before the cache, so it is destroyed after it: the cache goes away while the
    // backend still exists.
    FakeBackend backend;
    ImageCache cache; // its own cache, so tests do not share pictures
};

} // namespace

TEST_F(ImageCacheTest, ConcurrentLoadsOfOneKeyShareOneAnonymousRequest)
{
    ScriptedReply reply{200, imagetest::pngBody(QSize(40, 30)), "image/png"};
    // Path=/ would make this cookie apply to /img/b.png too, so the later load of that picture
    // shows whether it was remembered.
    reply.headers.emplace("Set-Cookie", "session=abc; Path=/");
    // The late reply keeps the first load unfinished while the second asks for the same key.
    reply.delay = std::chrono::milliseconds(100);
    backend.on("GET", "/img/a.png", reply);
    backend.on("GET", "/img/b.png", ScriptedReply{200, imagetest::pngBody(QSize(8, 8)), "image/png"});

    // Both loads start before either is awaited. Awaiting the first one here would turn the second
    // into a plain hit in memory and leave the sharing untested.
    auto first = cache.load(network("/img/a.png"));
    auto second = cache.load(network("/img/a.png"));
    EXPECT_EQ(ImageCacheProbe::loadsInFlight(cache), 1);
    // Two layers are checked: the outer value is empty when no answer arrived, and ok() tells
    // whether the answer is a picture.
    const auto a = await(std::move(first));
    const auto b = await(std::move(second));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->ok()) << a->error.toStdString();
    ASSERT_TRUE(b->ok()) << b->error.toStdString();
    EXPECT_EQ(a->image.size(), QSize(40, 30));
    EXPECT_EQ(b->image.size(), QSize(40, 30));
    // The middle of a 40 by 30 picture lies inside the disc, which pngBody draws in red on blue by
    // default, so this proves that the pixels were decoded and not just the size.
    EXPECT_EQ(a->image.pixelColor(20, 15), QColor(Qt::red));
    EXPECT_EQ(backend.requestsTo("GET", "/img/a.png").size(), 1u);
    EXPECT_EQ(ImageCacheProbe::loadsInFlight(cache), 0);
    EXPECT_TRUE(cache.contains(ImageCache::keyFor(network("/img/a.png"))));

    // A later load is served from memory.
    const auto again = await(cache.load(network("/img/a.png")));
    ASSERT_TRUE(again && again->ok());
    EXPECT_EQ(backend.requestsTo("GET", "/img/a.png").size(), 1u);

    // The cookie the first reply set is neither kept nor sent; no credentials go out.
    ASSERT_TRUE(await(cache.load(network("/img/b.png"))).value().ok());
    for (const auto& request : backend.requests()) {
        EXPECT_FALSE(request.hasHeader("cookie")) << request.target;
        EXPECT_FALSE(request.hasHeader("authorization")) << request.target;
    }
}

TEST_F(ImageCacheTest, FailedLoadsAreValuesAndNotKept)
{
    // The error text is matched as a prefix, so a message may carry more detail after it.
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* error; // empty: the load succeeds
    };
    ScriptedReply toAnotherHost{302, "", "text/plain"};
    toAnotherHost.headers.emplace("Location", "http://example.com/a.png");
    ScriptedReply toThisHost{302, "", "text/plain"};
    // A Location without a host is resolved against the address asked for, so this redirect stays
    // on the backend.
    toThisHost.headers.emplace("Location", "/img/ok.png");
    ScriptedReply toItself{302, "", "text/plain"};
    // This path must equal "/case/" plus the name of the loop case in the table below, otherwise
    // the redirect leads to another address and no loop arises.
    toItself.headers.emplace("Location", "/case/redirect-loop");
    backend.on("GET", "/img/ok.png", ScriptedReply{200, imagetest::pngBody(QSize(5, 5)), "image/png"});
    // The oversize body is a single byte over the limit. It is no picture either, so the expected
    // message also shows that the size is judged before any decoding.
    const Case cases[] = {
        {"missing", ScriptedReply{404, "{}", "application/json"}, "HTTP status 404"},
        {"oversize", ScriptedReply{200, std::string(size_t(ImageCache::kMaxBodyBytes) + 1, 'x'), "image/png"}, "image too large"},
        {"not-an-image", ScriptedReply{200, "hello", "image/png"}, "not a readable image"},
        {"redirect-to-plain-http-elsewhere", toAnotherHost, "redirect refused"},
        {"redirect-on-this-host", toThisHost, ""},
        {"redirect-loop", toItself, "too many redirects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a path of its own and therefore a key of its own, so no case can be
        // answered by what an earlier one left in the cache.
        const std::string path = std::string("/case/") + c.name;
        backend.on("GET", path, c.reply);
        const auto result = await(cache.load(network(path)));
        ASSERT_TRUE(result);
        // Success needs its own branch, because every text starts with the empty string and the
        // prefix check would prove nothing.
        if (*c.error == '\0') {
            EXPECT_TRUE(result->ok()) << result->error.toStdString();
            EXPECT_TRUE(result->error.isEmpty());
        } else {
            EXPECT_FALSE(result->ok());
            EXPECT_TRUE(result->error.startsWith(QLatin1String(c.error))) << result->error.toStdString();
        }
        // One comparison covers both directions: a good picture is kept and a failure is not. For
        // the redirect that succeeds, the key is the address first asked for, not the one it led
        // to.
        EXPECT_EQ(cache.contains(ImageCache::keyFor(network(path))), result->ok());
        EXPECT_EQ(ImageCacheProbe::loadsInFlight(cache), 0);
    }
    // Nothing loads this path directly, so its one request comes from following the redirect.
    EXPECT_EQ(backend.requestsTo("GET", "/img/ok.png").size(), 1u);
    // The first request and five redirects followed, no more.
    EXPECT_EQ(backend.requestsTo("GET", "/case/redirect-loop").size(), 6u);
}

TEST_F(ImageCacheTest, RefusedSourcesFailAtOnceWithoutARequest)
{
    ImageSource plainHttpElsewhere;
    plainHttpElsewhere.kind = ImageSource::Kind::network;
    plainHttpElsewhere.url = QUrl(QStringLiteral("http://example.com/a.png"));
    ImageSource withCredentials = network("/img/a.png");
    // The host is still the backend, so the user info is the only thing that sets this source
    // apart from one that loads.
    withCredentials.url.setUserInfo(QStringLiteral("user:secret"));
    const std::pair<const char*, ImageSource> cases[] = {
        {"plain http to another host", plainHttpElsewhere},
        {"credentials in the address", withCredentials},
        {"a path from a record", ImageStorageUtils::resolveDisplaySource(QStringLiteral("/etc/hosts"))},
        {"a share from a record", ImageStorageUtils::resolveDisplaySource(QStringLiteral("\\\\host\\share\\a.png"))},
        {"a file url from a record", ImageStorageUtils::resolveDisplaySource(QStringLiteral("file:///etc/hosts"))},
    };
    for (const auto& [name, source] : cases) {
        auto task = cache.load(source);
        // Nothing was sent: the refusal is known before the event loop runs again.
        EXPECT_TRUE(task.isReady()) << name;
        const auto result = await(std::move(task));
        ASSERT_TRUE(result) << name;
        EXPECT_FALSE(result->ok()) << name;
    }
    // The backend only logs requests made to itself, so for the other host it is the ready task
    // above that shows the refusal came at once.
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(cache.count(), 0);
}

TEST_F(ImageCacheTest, GivesUpAfterItsTimeLimitOnTheClock)
{
    // Installed before the load starts, so the load's time limit is measured on this clock and
    // moves only when the test advances it.
    fw::ScopedVirtualClock clock;
    ScriptedReply slow{200, imagetest::pngBody(QSize(4, 4)), "image/png"};
    slow.delay = std::chrono::seconds(5);
    backend.on("GET", "/img/slow.png", slow);

    auto task = cache.load(network("/img/slow.png"));
    // The clock is moved only once the request has arrived, so the limit runs out on a load that
    // is really under way.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/img/slow.png").size() == 1; }));
    // One millisecond short of the limit the load must still be pending. The next step reaches the
    // limit exactly, which pins the boundary from both sides.
    clock->advance(ImageCache::kLoadTimeout - std::chrono::milliseconds(1));
    EXPECT_FALSE(task.isReady());
    clock->advance(std::chrono::milliseconds(1));
    const auto result = await(std::move(task), std::chrono::seconds(2));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, QStringLiteral("timed out"));
    // Stopped by hand while the virtual clock is still in force: the clock is a local and is
    // destroyed before the fixture's backend.
    backend.stop();
}

TEST_F(ImageCacheTest, KeepsTheMostRecentWithinItsCountAndByteBudget)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    std::vector<ImageSource> sources;
    for (const QColor& colour : colours)
        sources.push_back(inlinePicture(QSize(10, 10), colour));
    auto load = [&](size_t i) { return await(cache.load(sources[i])).value(); };
    auto kept = [&](size_t i) { return cache.contains(ImageCache::keyFor(sources[i])); };

    // With the byte budget left at its default, only the count of two decides what is dropped in
    // this part.
    cache.setLimits(2, ImageCache::kDefaultMaxBytes);
    // All four pictures measure 10 by 10, so the decoded size of one serves as the unit for the
    // byte budget below. At four bytes a pixel it is 400.
    const qint64 cost = load(0).image.sizeInBytes();
    load(1);
    load(2);
    EXPECT_FALSE(kept(0));
    EXPECT_TRUE(kept(1) && kept(2));
    EXPECT_FALSE(cache.cached(ImageCache::keyFor(sources[1])).isNull()); // used: now the most recent
    // After the use of picture 1 the order from oldest is 2, 1, so loading 3 pushes out 2. Without
    // that use it would have pushed out 1.
    load(3);
    EXPECT_TRUE(kept(1) && kept(3));
    EXPECT_FALSE(kept(2));

    // Room for one and a half pictures: at 400 bytes each the budget is 600 and two would need
    // 800. The new limits apply at once, without waiting for another load.
    cache.setLimits(10, cost + cost / 2);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(kept(3));
    EXPECT_EQ(cache.bytes(), cost);

    // A picture larger than the whole budget is shown but not kept.
    const ImageResult big = await(cache.load(inlinePicture(QSize(40, 40), Qt::black))).value();
    EXPECT_TRUE(big.ok());
    // The 40 by 40 picture has sixteen times the pixels of the others. Refusing to keep it must
    // not cost the picture already held.
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(kept(3));
}

TEST_F(ImageCacheTest, DecodesSmallerWhenAsked)
{
    backend.on("GET", "/img/wide.png", ScriptedReply{200, imagetest::pngBody(QSize(100, 50)), "image/png"});
    // A zero height follows from the picture's proportions: 100 by 50 at width 20 gives height 10.
    const auto byWidth = await(cache.load(network("/img/wide.png"), QSize(20, 0))).value();
    // With both sides given the result has exactly that size, even though 30 by 30 does not match
    // the 2:1 proportions.
    const auto bySize = await(cache.load(network("/img/wide.png"), QSize(30, 30))).value();
    const auto larger = await(cache.load(network("/img/wide.png"), QSize(400, 0))).value();
    EXPECT_EQ(byWidth.image.size(), QSize(20, 10));
    EXPECT_EQ(bySize.image.size(), QSize(30, 30));
    EXPECT_EQ(larger.image.size(), QSize(100, 50)); // never decoded larger than it is
    // The requested size is part of the key, so a reduced picture is never handed out where the
    // full one was asked for.
    EXPECT_NE(ImageCache::keyFor(network("/img/wide.png"), QSize(20, 0)), ImageCache::keyFor(network("/img/wide.png")));
}

TEST_F(ImageCacheTest, PrecachingFillsTheSharedCacheAndNeverFails)
{
    // This cache is shared by the whole program, so pictures left by other tests are cleared
    // first; otherwise the count below would be off.
    ImageCache& shared = ImageCache::instance();
    shared.clear();
    backend.on("GET", "/img/cover.png", ScriptedReply{200, imagetest::pngBody(QSize(12, 12)), "image/png"});
    const QString cover = backend.baseUrl() + QStringLiteral("/img/cover.png");
    const QString missing = backend.baseUrl() + QStringLiteral("/img/missing.png");

    EXPECT_TRUE(await(ImageCache::tryPrecacheImage(cover)));
    EXPECT_TRUE(shared.contains(ImageCache::keyFor(ImageStorageUtils::resolveImageProvider(cover))));
    // No reply is scripted for this path. It adds a request but no entry, hence two requests and
    // one picture at the end.
    EXPECT_TRUE(await(ImageCache::tryPrecacheImage(missing)));
    EXPECT_TRUE(await(ImageCache::tryPrecacheImage(QStringLiteral("products/a.png"))));
    EXPECT_TRUE(await(ImageCache::tryPrecacheImage(std::nullopt)));
    EXPECT_EQ(shared.count(), 1);
    EXPECT_EQ(backend.requests().size(), 2u); // the object key and the empty reference load nothing
    shared.clear();
}

// A web picture is kept on disk, in files named by a hash of its address and kept size (so no
// address steers a path), and a later run shows it from there without asking the network. A
// source that names a size keeps the picture at that size; a kept file that is no picture is a
// miss and the picture is fetched again.
TEST_F(ImageCacheTest, WebPicturesAreKeptOnDiskUnderHashedNamesAndShownFromThereLater)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The subfolder does not exist yet, so the permissions checked below are those it was created
    // with.
    const QString pictures = QDir(folder.path()).filePath(QStringLiteral("pictures"));
    backend.on("GET", "/img/a.png", ScriptedReply{200, imagetest::pngBody(QSize(40, 30)), "image/png"});
    backend.on("GET", "/img/big.png", ScriptedReply{200, imagetest::pngBody(QSize(400, 300)), "image/png"});
    // Returns an invalid size when no answer came, which fails the caller's comparison. The check
    // inside is a non-fatal one, since a fatal assertion cannot be used in a function that returns
    // a value.
    const auto fetchedWith = [&](ImageCache& from, ImageSource source) {
        const auto result = await(from.load(std::move(source)));
        EXPECT_TRUE(result && result->ok()) << (result ? result->error.toStdString() : "no answer");
        return result ? result->image.size() : QSize();
    };
    ImageSource odd = network("/img/a.png?name=../../../etc/passwd");
    ImageSource small = network("/img/big.png");
    // Affects only the copy on disk: 400 by 300 is shown in full on the first load and stored 40
    // wide, hence 40 by 30 later.
    small.storeSize = QSize(40, 0);

    cache.setDiskCache(pictures);
    EXPECT_EQ(fetchedWith(cache, odd), QSize(40, 30));
    EXPECT_EQ(fetchedWith(cache, small), QSize(400, 300)) << "shown as fetched this time";
    const size_t asked = backend.requests().size();
    EXPECT_EQ(asked, 2u);

    const QStringList kept = QDir(pictures).entryList(QDir::Files, QDir::Name);
    QStringList expected{ImageDiskCache::fileNameFor(odd.url, {}), ImageDiskCache::fileNameFor(small.url, small.storeSize)};
    // The order of hashed names cannot be foretold, so the expected names are sorted to match the
    // listing.
    expected.sort();
    EXPECT_EQ(kept, expected);
    for (const QString& name : kept)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}\\.img$")).match(name).hasMatch()) << name.toStdString();
    // The mask picks out the permissions that must be absent, and comparing with an empty set
    // means not one of them is granted.
    EXPECT_EQ(QFileInfo(pictures).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    EXPECT_EQ(QFileInfo(QDir(pictures).filePath(kept.front())).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    // The next run (a cache of its own over the same folder) asks nothing.
    ImageCache nextRun;
    nextRun.setDiskCache(pictures);
    // A new cache has nothing in memory, so with no further request the picture can only have come
    // from the folder.
    EXPECT_EQ(fetchedWith(nextRun, odd), QSize(40, 30));
    EXPECT_EQ(fetchedWith(nextRun, small), QSize(40, 30)) << "kept at the size the source names";
    EXPECT_EQ(backend.requests().size(), asked);

    // A kept file that is no picture is fetched again.
    QFile broken(QDir(pictures).filePath(ImageDiskCache::fileNameFor(odd.url, {})));
    // Truncating keeps the file name, so the next lookup still finds the file and has to judge its
    // content.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    // Closing flushes the text to the file before the next cache reads it.
    broken.close();
    ImageCache third;
    third.setDiskCache(pictures);
    EXPECT_EQ(fetchedWith(third, odd), QSize(40, 30));
    EXPECT_EQ(backend.requests().size(), asked + 1);

    // Without a disk folder nothing is written.
    ImageCache none;
    none.setDiskCache(QString());
    EXPECT_TRUE(none.diskFolder().isEmpty());
}

// The folder keeps to its byte budget: past it, the pictures used longest ago go first, and
// reading a picture counts as using it.
TEST(ImageDiskCacheBudget, ThePicturesUsedLongestAgoGoFirst)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two bodies of 100 bytes fit into 250 and a third makes 300, so the third write must remove
    // exactly one.
    const ImageDiskCache disk(folder.path(), 250);
    const QByteArray body(100, 'x');
    const auto url = [](const char* name) { return QUrl(QStringLiteral("https://cdn.example/") + QString::fromLatin1(name)); };
    // Sets the modification time back, which gives the files a clear order of use without waiting
    // between the writes.
    const auto age = [&](const char* name, int secondsAgo) {
        QFile file(QDir(folder.path()).filePath(ImageDiskCache::fileNameFor(url(name), {})));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(disk.write(url("a"), {}, body));
    age("a", 300);
    ASSERT_TRUE(disk.write(url("b"), {}, body));
    age("b", 200);
    ASSERT_TRUE(disk.read(url("a"), {}, 1000).has_value()); // "a" used now
    // At this point "a" has just been read and "b" is 200 seconds old, so "b" is removed and 200
    // bytes remain. Without the read, "a" at 300 seconds would have been the one to go.
    ASSERT_TRUE(disk.write(url("c"), {}, body));
    EXPECT_TRUE(disk.read(url("a"), {}, 1000).has_value());
    EXPECT_FALSE(disk.read(url("b"), {}, 1000).has_value()) << "used longest ago";
    EXPECT_TRUE(disk.read(url("c"), {}, 1000).has_value());
    EXPECT_LE(disk.bytesKept(), 250);
    EXPECT_FALSE(disk.read(url("c"), {}, 50).has_value()) << "a file over the reader's limit is a miss";
    EXPECT_FALSE(disk.write(url("d"), {}, QByteArray(300, 'x'))) << "larger than the whole budget";
}
