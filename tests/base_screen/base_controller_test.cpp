// The base screen controller: its shared rules as tables, the ready hook, the back action, the
// promo step around notifications, and the image capture against the fake back end; the image
// source sheet and the time picker on the screen fixture.
#include "app/core/services/image_storage_service.h"
#include "app/core/services/order_realtime_port.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/animation.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtGui/QImage>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <boost/json.hpp>

namespace {

using std::chrono::milliseconds;
using testsupport::ScriptedReply;

// ---- rules ------------------------------------------------------------------------------------

TEST(BaseControllerRules, SearchMatchAndBrackets)
{
    // A blank query matches any text, but a real query never matches an empty text. Case and word
    // order are ignored, yet every word has to be found, so "chicken pizza" fails on the missing
    // "pizza". Spaces do not have to line up either: "chickenbur" is found in "Chicken Burger",
    // and so is "n b", though neither piece is a whole word.
    const std::tuple<const char*, const char*, bool> searches[] = {
        {"", "anything", true},
        {"   ", "anything", true},
        {"Burger CHICKEN", "Chicken Burger Deluxe", true},
        {"chicken pizza", "Chicken Burger", false},
        {"n b", "Chicken Burger", true},
        {"chickenbur", "Chicken Burger", true},
        {"burger", "", false},
    };
    for (const auto& [query, text, expected] : searches)
        EXPECT_EQ(BaseController::matchesSearchQuery(QString::fromUtf8(query), QString::fromUtf8(text)), expected)
            << query << " / " << text;

    // Hours and minutes are padded to two digits and seconds are cut off, not rounded: 12:30:45
    // gives "12:30".
    const std::pair<QTime, const char*> times[] = {
        {QTime(0, 0), "00:00"}, {QTime(23, 59), "23:59"}, {QTime(9, 5), "09:05"}, {QTime(12, 30, 45), "12:30"}, {QTime(10, 0), "10:00"}};
    for (const auto& [time, text] : times)
        EXPECT_EQ(BaseController::convertTimeOfDayToString(time), QString::fromUtf8(text)) << text;

    // The first bracket pair decides both results, so "a (b) (c)" gives "b" and "a". Both are
    // trimmed. Without brackets the inside is empty and the whole trimmed text counts as the part
    // before; with "(kg)" it is the other way round.
    const std::tuple<const char*, const char*, const char*> brackets[] = {
        {"Kilogram ( kg )", "kg", "Kilogram"}, {"Litre", "", "Litre"}, {"a (b) (c)", "b", "a"}, {"()", "", ""},
        {"Pack (12 pcs)", "12 pcs", "Pack"},   {"  Box  ", "", "Box"}, {"(kg)", "kg", ""},
    };
    for (const auto& [text, inside, before] : brackets) {
        EXPECT_EQ(BaseController::extractInsideBrackets(QString::fromUtf8(text)), QString::fromUtf8(inside)) << text;
        EXPECT_EQ(BaseController::extractBeforeBrackets(QString::fromUtf8(text)), QString::fromUtf8(before)) << text;
    }
}

// ---- controller against the fake back end ----------------------------------------------------

struct CountingListener final : OrderRealtimeListenerPort {
    // Borrowed, not owned: it points at the fixture's counter, which has to outlive any call to
    // addListener.
    int* count;
    explicit CountingListener(int* c) : count(c) {}
    void addListener() override { ++*count; }
};

// Hands out one prepared file, or a cancel; records the sources asked for.
struct ScriptedPicker final : ImagePickerSource {
    // An empty value plays the user's cancel. The picker keeps its copy, so asking it again gives
    // the same answer.
    std::optional<QString> path;
    std::vector<ImageSourceKind>* asked;
    ScriptedPicker(std::optional<QString> p, std::vector<ImageSourceKind>* a) : path(std::move(p)), asked(a) {}
    QCoro::Task<std::optional<QString>> pickImage(ImageSourceKind source) override
    {
        // Recorded before the answer is given, so a cancelled pick shows up in the list too. The
        // sheet tests depend on this, as their picker cancels every time.
        asked->push_back(source);
        co_return path;
    }
};

// Gives the tests a way to run onReady at a moment they choose. Without a picker a null pointer
// goes to BaseController, which then opens the program's own file dialog; the file dialog test
// relies on that default.
class ReadyableController : public BaseController {
public:
    explicit ReadyableController(std::shared_ptr<ImagePickerSource> picker = {}) : BaseController(std::move(picker)) {}
    void ready() { onReady(); }
};

// Each test starts with an opened test store, a reset session, held tokens, a counting listener in
// the registry and both platform flags on, so the desktop paths run unless a test turns a flag
// off. The flags are static and outlive the fixture, which is why they are saved in SetUp and put
// back in TearDown.
class BaseControllerTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future());
        // Registered under the port's type, since that is how the controller can find it; the
        // count then shows whether the ready hook started the listener.
        fw::Registry::instance().put<OrderRealtimeListenerPort>(std::make_shared<CountingListener>(&listeners));
        // Saved before the two assignments below, or TearDown would put back the test's own
        // values.
        flags = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform};
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true;
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = flags.first;
        AppPlateform::isDesktopPlateform = flags.second;
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    // Writes a flat-coloured picture into the temporary folder, which is deleted with the fixture.
    // The format is passed explicitly, so the file's bytes do not depend on the extension in its
    // name. A failed save is reported with EXPECT, because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    QString writeImage(const char* name, const char* format, QSize size = QSize(8, 6))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 80, 40));
        const QString path = files.path() + QLatin1Char('/') + QString::fromUtf8(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Ties the picker to this fixture's list, so a test can read the sources asked for after the
    // controller is done.
    std::shared_ptr<ImagePickerSource> scriptedPicker(std::optional<QString> path)
    {
        return std::make_shared<ScriptedPicker>(std::move(path), &asked);
    }

    int listeners = 0;
    std::pair<bool, bool> flags;
    QTemporaryDir files;
    std::vector<ImageSourceKind> asked;
};

TEST_F(BaseControllerTest, ReadyHookRefreshesTheSignInFlagAndStartsTheListenerForBusinessesAndRiders)
{
    struct Row {
        const char* name;
        const char* userId;
        const char* role;
        // Chooses which default profile is stored, apart from the user's role: the rider listens
        // with a user profile, the cashier with a business one.
        bool businessProfile;
        bool signedIn;
        bool listens;
    };
    // An id alone is not a sign-in: "u4" without a role stays signed out. A customer is signed in
    // but gets no listener.
    const Row rows[] = {
        {"nobody stored", "", "", false, false, false},        {"customer", "u1", "CUSTOMER", false, true, false},
        {"rider", "u2", "DELIVERY_PERSON", false, true, true}, {"business staff", "u3", "CASHIER", true, true, true},
        {"id without role", "u4", "", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        User user = User::empty();
        user.id = QString::fromUtf8(row.userId);
        user.role = QString::fromUtf8(row.role);
        Session::storeLoggedInUser(user);
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        // One of the two is written for every row, because the stored default survives from the
        // row before; skipping the user case would leave a business profile behind.
        if (row.businessProfile)
            SharedPrefQuery::setBusinessAsDefault(b);
        else
            SharedPrefQuery::setUserAsDefault();
        // The counter is shared by all rows, so it goes back to zero to make the expected 0 or 1
        // belong to this controller alone.
        listeners = 0;
        ReadyableController controller;
        controller.ready();
        EXPECT_EQ(Session::userLoginInState().value(), row.signedIn);
        EXPECT_EQ(listeners, row.listens ? 1 : 0);
    }
}

TEST_F(BaseControllerTest, PromoUsageIsCountedOnlyForPromoOrdersAndTheSendStepAlwaysRuns)
{
    // The document keys are built from the order below: sender "b1", code "SAVE10" and receiver
    // "c1" give "b1_SAVE10_c1" for this customer's use, while "b1_SAVE10" leaves the customer out.
    // Both answer that nothing is stored yet, so the count starts from a first use.
    backend.on("GET", "/api/collections/promo_usage_tracking/docs/b1_SAVE10_c1", ScriptedReply::json(200, R"({"exists":false})"));
    backend.on("GET", "/api/collections/promo_code_usages/docs/b1_SAVE10", ScriptedReply::json(200, R"({"exists":false})"));
    backend.on("POST", "/api/batch", ScriptedReply::json(200, R"({"success":true})"));
    struct Row {
        const char* name;
        const char* discountType;
        const char* code;
        bool sender;
        // Only the sender's call takes this flag. The receiver rows leave it false, and the first
        // of them still counts, since that path decides from the discount type and the code.
        bool promoFlag;
        bool counts;
    };
    // The receiver path needs both the PROMO_CODE type and a code that is not empty. On the sender
    // path the last two rows differ in the flag alone, which shows that the order's own promo data
    // is not enough there.
    const Row rows[] = {
        {"receiver with promo", "PROMO_CODE", "SAVE10", false, false, true},
        {"receiver with empty code", "PROMO_CODE", "", false, false, false},
        {"receiver with fixed discount", "FIXED", "SAVE10", false, false, false},
        {"sender with flag", "PROMO_CODE", "SAVE10", true, true, true},
        {"sender without flag", "PROMO_CODE", "SAVE10", true, false, false},
    };
    ReadyableController controller;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The back end is shared by the rows; without this the batch posted by the first row would
        // be counted again in the later ones.
        backend.clearRequests();
        Order order = Order::empty();
        order.id = QStringLiteral("o1");
        order.senderInfo.id = QStringLiteral("b1");
        order.receiverInfo.id = QStringLiteral("c1");
        order.cart.discountType = QString::fromUtf8(row.discountType);
        order.cart.promoCode.code = QString::fromUtf8(row.code);
        int sent = 0;
        // Captures the local counter by reference, which holds because the call is awaited before
        // the row ends.
        auto send = [&sent] { ++sent; };
        if (row.sender)
            testsupport::await(controller.prepareAndSendNotificationFromSender(order, send, row.promoFlag));
        else
            testsupport::await(controller.prepareAndSendNotificationFromReceiver(order, send));
        EXPECT_EQ(sent, 1);
        // The batch post is the sign that a use was counted, while the send step above has to run
        // once in every row, counted or not.
        EXPECT_EQ(backend.requestsTo("POST", "/api/batch").size(), row.counts ? 1u : 0u);
    }
    // A refused batch is only logged: the send step still runs.
    backend.on("POST", "/api/batch", ScriptedReply::json(500, R"({"success":false,"message":"busy"})"));
    // The same order as the first row of the table, which did post a batch, so the only change is
    // the back end's answer of 500.
    Order order = Order::empty();
    order.cart.discountType = QStringLiteral("PROMO_CODE");
    order.cart.promoCode.code = QStringLiteral("SAVE10");
    order.senderInfo.id = QStringLiteral("b1");
    order.receiverInfo.id = QStringLiteral("c1");
    int sent = 0;
    testsupport::await(controller.prepareAndSendNotificationFromReceiver(order, [&sent] { ++sent; }));
    EXPECT_EQ(sent, 1);
}

TEST_F(BaseControllerTest, ReservationNotificationRunsOnlyItsSendStep)
{
    ReadyableController controller;
    int sent = 0;
    testsupport::await(controller.prepareAndSendReservationNotificationFromReceiver([&sent] { ++sent; }));
    EXPECT_EQ(sent, 1);
    // Nothing else is asked of the back end, and no step is no error.
    EXPECT_TRUE(backend.requests().empty());
    // An empty function is a valid argument and has to be checked before the call, since calling
    // an empty std::function throws.
    testsupport::await(controller.prepareAndSendReservationNotificationFromReceiver({}));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(BaseControllerTest, CaptureUploadsThePickedImageAndHandsBackTheStoredFileUnderTheLoader)
{
    // The reply wraps the stored object in "data"; the key checked below comes from there and not
    // from the local file name.
    backend.on("POST", "/api/v1/uploads/image",
               ScriptedReply::json(
                   201, R"({"data":{"key":"b1/categories/1.png","bucket":"media","url":"https://cdn.example.org/1.png"}})"));
    const QString path = writeImage("dish.png", "PNG");
    ReadyableController controller(scriptedPicker(path));
    std::optional<StoredObject> stored;
    QString reference;
    // Two callbacks report the pick: the first gets a text reference to the picked image, the
    // second the stored object from the upload's reply. Both are expected to have run by the time
    // the task is done.
    testsupport::await(controller.captureImage(
        ImageSourceKind::gallery, QStringLiteral("platform/systemCategories"), [&](const QString& r) { reference = r; },
        [&](const StoredObject& s) { stored = s; }));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->key, QStringLiteral("b1/categories/1.png"));
    EXPECT_FALSE(reference.isEmpty());
    // Shown and hidden are counted apart, so a loader left on the screen would be noticed.
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
    EXPECT_TRUE(toasts.empty());
    const auto sent = backend.requestsTo("POST", "/api/v1/uploads/image");
    ASSERT_EQ(sent.size(), 1u);
    // The folder travels as the first form part and the file as the last.
    EXPECT_EQ(sent[0].formParts.front().content, "platform/systemCategories");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent[0].formParts.back().content, file.readAll().toStdString()); // the desktop sends the file as it is
    EXPECT_EQ(sent[0].formParts.back().contentType, "image/png");
}

// The program's own picker, with no script in between: the file dialog the user answers opens,
// the file chosen in it is what is uploaded, a cancel uploads nothing, and both come back.
TEST_F(BaseControllerTest, TheFileDialogsChoiceIsUploadedAndItsCancelUploadsNothing)
{
    backend.on("POST", "/api/v1/uploads/image", ScriptedReply::json(201, R"({"data":{"key":"b1/dish.png","bucket":"media"}})"));
    const QString path = writeImage("dish.png", "PNG");
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "chosen" : "cancelled");
        // Requests pile up over both rounds, so each round compares with its own starting count:
        // the chosen file takes it from 0 to 1 and the cancel leaves it at 1.
        const size_t sentBefore = backend.requestsTo("POST", "/api/v1/uploads/image").size();
        ReadyableController controller;
        std::optional<StoredObject> stored;
        // Started but not awaited yet: the task stays suspended while the dialog is open, and the
        // test has to answer the dialog before it can finish. The empty first callback shows that
        // a caller may leave it out.
        auto capturing = controller.captureImage(ImageSourceKind::gallery, QStringLiteral("b1/products"), {},
                                                 [&](const StoredObject& s) { stored = s; });
        QFileDialog* dialog = nullptr;
        // The dialog is not handed out by the controller, so it is looked for among the
        // application's top-level windows while events are being processed.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        })) << "no file dialog opened";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Image"));
        // Turns null when the dialog is deleted, so the last check can ask about it without
        // touching a dead object.
        QPointer<QFileDialog> alive(dialog);
        if (choose) {
            dialog->selectFile(path);
            // The cast is needed because accept is protected in QFileDialog and public in QDialog.
            // The call is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept(); // what its Open button does
        } else {
            dialog->reject();
        }
        // The task can only be moved, and it has to finish here, before the locals its callback
        // writes to go out of scope.
        ASSERT_TRUE(testsupport::await(std::move(capturing))) << "the pick never came back";
        const auto sent = backend.requestsTo("POST", "/api/v1/uploads/image");
        ASSERT_EQ(sent.size(), sentBefore + (choose ? 1u : 0u));
        if (choose) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->key, QStringLiteral("b1/dish.png"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(sent.back().formParts.back().content, file.readAll().toStdString());
        } else {
            EXPECT_FALSE(stored);
        }
        EXPECT_TRUE(toasts.empty());
        EXPECT_TRUE(testsupport::waitUntil([&] {
            // Objects released with deleteLater wait for a deferred delete event, which ordinary
            // event processing may hold back at this loop level. It is delivered by hand so that
            // the wait can see the dialog go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return alive.isNull();
        })) << "the dialog was left behind";
    }
}

TEST_F(BaseControllerTest, CaptureFailuresEndInTheirToastAndCallNothingTheyShouldNot)
{
    backend.on("POST", "/api/v1/uploads/image", ScriptedReply::json(201, R"({"data":{"key":"k","bucket":"media"}})"));
    const QString image = writeImage("ok.png", "PNG");
    // Named like a picture but filled with plain text, so only a look at the bytes can tell that
    // it is none.
    const QString text = files.path() + QStringLiteral("/notes.png");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image at all");
    }
    struct Row {
        const char* name;
        std::optional<QString> path;
        int uploadStatus;
        bool storedThrows;
        const char* toast; // null: none
        bool storedCalled;
        bool pickedCalled;
        // Expected number of times the loader is shown and also hidden. Zero means the capture
        // ended before the upload stage, one means it got that far.
        int loaderShows;
    };
    // The rows follow the capture from step to step: pick, reading the file, upload, stored
    // callback. The last one also fixes the order of the callbacks: the stored one runs first, and
    // when it throws the picked one is not called at all.
    const Row rows[] = {
        {"cancelled", std::nullopt, 201, false, nullptr, false, false, 0},
        // Bytes that are no picture would be stored and served as one: refused before the upload.
        {"not an image", text, 201, false, "Failed to process image. Please try again.", false, false, 0},
        {"missing file", files.path() + QStringLiteral("/gone.png"), 201, false, "Failed to process image. Please try again.",
         false, false, 0},
        {"upload refused", image, 500, false, "Failed to upload image. Please try again.", false, false, 1},
        {"stored callback throws", image, 201, true, "Failed to upload image. Please try again.", true, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        loaderShown = loaderHidden = 0;
        // Set again for each row, because the 500 of the refused upload would otherwise still
        // answer the next row, which needs a 201 to reach its stored callback.
        backend.on(
            "POST", "/api/v1/uploads/image",
            ScriptedReply::json(row.uploadStatus, row.uploadStatus == 201 ? R"({"data":{"key":"k","bucket":"media"}})" : "{}"));
        bool storedCalled = false, pickedCalled = false;
        ReadyableController controller(scriptedPicker(row.path));
        const bool throws = row.storedThrows;
        testsupport::await(controller.captureImage(
            ImageSourceKind::gallery, QStringLiteral("f"), [&](const QString&) { pickedCalled = true; },
            [&storedCalled, throws](const StoredObject&) {
                storedCalled = true;
                // The exception must stay inside captureImage and come out as the upload toast;
                // the await around it would otherwise fail the test.
                if (throws)
                    throw std::runtime_error("field refused the image");
            }));
        if (row.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
            EXPECT_EQ(toasts[0].message, QString::fromUtf8(row.toast));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        EXPECT_EQ(storedCalled, row.storedCalled);
        EXPECT_EQ(pickedCalled, row.pickedCalled);
        EXPECT_EQ(loaderShown, row.loaderShows);
        EXPECT_EQ(loaderHidden, row.loaderShows);
    }
}

TEST_F(BaseControllerTest, CompressionSendsWebpOffTheDesktopAndTheRawFileOnIt)
{
    const QString png = writeImage("photo.png", "PNG", QSize(64, 48));
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();

    EXPECT_EQ(BaseController::compressImage(png), std::optional<QByteArray>(raw)); // desktop: as it is

    // From here the same file takes the path of a build that is not desktop; the flag alone
    // switches between raw bytes and re-encoding.
    AppPlateform::isDesktopPlateform = false;
    const auto webp = BaseController::compressImage(png);
    ASSERT_TRUE(webp);
    // Judged from the leading bytes of the result, as the file itself is still named .png.
    EXPECT_EQ(ImageKind::sniff(*webp).mimeType, QStringLiteral("image/webp"));
    // Bytes that are no picture go nowhere, on either build.
    const QString text = files.path() + QStringLiteral("/notes.png");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image at all");
    }
    EXPECT_EQ(BaseController::compressImage(text), std::nullopt);
    AppPlateform::isDesktopPlateform = true;
    EXPECT_EQ(BaseController::compressImage(text), std::nullopt);

    // A desktop pick above the cap is not re-encoded: its raw bytes are read only one past the
    // cap, so the upload refuses it whole instead of the program holding all of it.
    const QString huge = writeImage("huge.bmp", "BMP", QSize(2600, 1400));
    // The file has to be larger than the cap plus one byte; at exactly that size a complete read
    // and a cut one would look the same below.
    ASSERT_GT(QFileInfo(huge).size(), ImageStorageService::kMaxImageBytes + 1);
    const auto read = BaseController::compressImage(huge);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), ImageStorageService::kMaxImageBytes + 1);
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(*read, hugeFile.read(ImageStorageService::kMaxImageBytes + 1));
    EXPECT_EQ(BaseController::compressImage(files.path() + QStringLiteral("/gone.png")), std::nullopt);
}

TEST_F(BaseControllerTest, BackClosesTheTopRouteOrGoesToTheDashboardButNeverFromADashboard)
{
    // A navigator of its own, with its own registry, takes the place of the root, since the
    // controller's back action goes through the root navigator.
    fw::Registry routeRegistry;
    fw::Navigator nav(&routeRegistry);
    // Both possible customer homes are registered, so whichever the controller picks has a page to
    // open.
    for (const char* path : {"/dashboard", "/orders", "/detail", "/restaurants", "/app/restaurants/listing"})
        nav.routes().add({.path = QString::fromLatin1(path),
                          .title = QString::fromLatin1(path),
                          .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});
    fw::Navigator* previous = fw::Navigator::root();
    fw::Navigator::setRoot(&nav);
    ReadyableController controller;

    nav.toNamed(QStringLiteral("/orders"));
    // Kept so the test can see what the closed route hands back to the code that opened it.
    fw::RouteResult detail = nav.toNamed(QStringLiteral("/detail"));
    testsupport::await(controller.handleBackClicked());
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/orders"));
    ASSERT_TRUE(detail.isReady());
    // The pointer form of any_cast below gives null for another type instead of throwing, so a
    // wrong result is a plain failed check.
    const std::any handedBack = detail.value();
    EXPECT_TRUE(std::any_cast<jsonio::Object>(&handedBack)); // the empty map by default

    // Replaces the whole stack, so there is no route left to close and only the dashboard rule can
    // decide.
    nav.offAllNamed(QStringLiteral("/dashboard"));
    testsupport::await(controller.handleBackClicked());
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/dashboard"));

    // Again a single route, but not a dashboard: with nothing beneath it the back action has to
    // choose a home by itself.
    nav.offAllNamed(QStringLiteral("/orders"));
    testsupport::await(controller.handleBackClicked());
    EXPECT_NE(nav.currentRoute(), QStringLiteral("/orders")); // nobody signed in: the customer home
    EXPECT_TRUE(nav.currentRoute() == QStringLiteral("/restaurants")
                || nav.currentRoute() == QStringLiteral("/app/restaurants/listing"))
        << nav.currentRoute().toStdString();
    nav.offAllNamed(QStringLiteral("/dashboard"));
    // The root pointer must not keep pointing at the local navigator once this test returns.
    fw::Navigator::setRoot(previous);
}

// ---- sheets on the screen -----------------------------------------------------------------------

class BaseSheets : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // Starts from an empty table, so the label texts compared below come from the installed
        // translations and not from entries left by another test.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        flags = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform};
        // This flag decides whether the sheet is shown at all; with it on, the gallery pick starts
        // straight away, as the first sheet test checks at its end.
        AppPlateform::isWebOrDesktopPlateform = false;
        navigator().routes().add({.path = QStringLiteral("/form"),
                                  .title = QStringLiteral("Form"),
                                  .page = [](const fw::RouteInfo&) { return new QLabel(QStringLiteral("Category form")); }});
        navigator().toNamed(QStringLiteral("/form"));
        // Every pick is a cancel, so a tile can be clicked without an image file or an upload.
        picker = std::make_shared<ScriptedPicker>(std::nullopt, &asked);
        settle();
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = flags.first;
        AppPlateform::isDesktopPlateform = flags.second;
    }
    // Counts the popup routes on the stack; the form page beneath is a normal route and is left
    // out, so 0 means that the sheet is closed.
    int popups()
    {
        int n = 0;
        for (const auto& r : navigator().stack())
            n += r.isPopup() ? 1 : 0;
        return n;
    }
    std::pair<bool, bool> flags;
    // Declared before the picker, which holds a pointer to it: members are destroyed in reverse
    // order, so the list outlives its user.
    std::vector<ImageSourceKind> asked;
    std::shared_ptr<ImagePickerSource> picker;
};

TEST_F(BaseSheets, ImageSourceSheetSitsAtTheBottomAndATileStartsThePickAndClosesIt)
{
    ReadyableController controller(picker);
    controller.showImagePickerBottomSheet(QStringLiteral("f"), [](const QString&) {});
    settle();
    ASSERT_EQ(popups(), 1);
    QWidget* sheet = find<QWidget>(QStringLiteral("imageSourceSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), kWindowSize.width());
    // Qt's bottom() is the last row inside the rectangle, top + height - 1, hence the minus one
    // for a sheet that touches the window's edge.
    EXPECT_EQ(sheet->geometry().bottom(), kWindowSize.height() - 1);
    EXPECT_EQ(find<QLabel>(QStringLiteral("imageSourceTitle"))->text(), QStringLiteral("Select Image"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("cameraTileText"))->text(), QStringLiteral("Select Camera"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("galleryTileText"))->text(), QStringLiteral("Select Gallery"));
    screenshot(QStringLiteral("image_source_sheet"));
    click(QStringLiteral("cameraTile"));
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(asked, std::vector<ImageSourceKind>{ImageSourceKind::camera});

    // On the right: a third of the width at the bottom right; the barrier closes it with no pick.
    controller.showImagePickerBottomSheet(
        QStringLiteral("f"), [](const QString&) {}, {}, true);
    settle();
    sheet = find<QWidget>(QStringLiteral("imageSourceSheet"));
    ASSERT_NE(sheet, nullptr);
    // The share is 0.3, rounded to a whole pixel: a window 1366 wide would give 410.
    EXPECT_EQ(sheet->width(), qRound(kWindowSize.width() * 0.3));
    EXPECT_EQ(sheet->geometry().right(), kWindowSize.width() - 1);
    screenshot(QStringLiteral("image_source_sheet_right"));
    // The point lies near the top left corner, away from the sheet at the bottom right, so the
    // click lands on the barrier.
    QTest::mouseClick(fw::OverlayHostProbe::barrierOf(host(), navigator().top()->id), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(asked.size(), 1u);

    // The desktop build shows no sheet: the gallery pick starts at once.
    AppPlateform::isWebOrDesktopPlateform = true;
    controller.showImagePickerBottomSheet(QStringLiteral("f"), [](const QString&) {});
    settle();
    EXPECT_EQ(popups(), 0);
    EXPECT_EQ(asked.back(), ImageSourceKind::gallery);
}

TEST_F(BaseSheets, ImageSourceSheetSlidesUpFromTheBottomEdge)
{
    // Switched on for this test only and off again at its end, because the setting is global and
    // the other sheet tests expect the sheet in place right after settle.
    fw::setAnimationsEnabled(true);
    ReadyableController controller(picker);
    controller.showImagePickerBottomSheet(QStringLiteral("f"), [](const QString&) {});
    settle();
    QWidget* sheet = find<QWidget>(QStringLiteral("imageSourceSheet"));
    ASSERT_NE(sheet, nullptr);
    // Resting position of the top edge when the sheet's bottom meets the window's. Both
    // comparisons below are strict, so a sheet that jumps straight to its place, or never leaves
    // the edge, fails the first wait.
    const int finalTop = kWindowSize.height() - sheet->height();
    // Part of the way up after a moment (real time: Qt's animations run on the wall clock).
    EXPECT_TRUE(testsupport::waitUntil([&] { return sheet->y() > finalTop && sheet->y() < kWindowSize.height(); },
                                       std::chrono::milliseconds(250)));
    EXPECT_TRUE(testsupport::waitUntil([&] { return sheet->y() == finalTop; }, std::chrono::milliseconds(1000)));
    fw::setAnimationsEnabled(false);
}

TEST_F(BaseSheets, TimePickerGivesTheChosenTimeOrNoneAndKeepsTheLookItOpenedWith)
{
    // The outer optional tells whether the picker has come back, the inner one holds the chosen
    // time or nothing. A cancel therefore differs from a picker that is still open.
    std::optional<std::optional<QTime>> result;
    // The coroutine reaches the result through the lambda's capture, so the lambda has to live as
    // long as the tasks it starts; as a local declared before them it does.
    auto pick = [&result](QTime initial) -> QCoro::Task<void> {
        result = co_await BaseController::showThemedTimePicker(initial);
    };
    auto first = pick(QTime(9, 5));
    settle();
    EXPECT_EQ(find<QSpinBox>(QStringLiteral("timePickerHour"))->text(), QStringLiteral("09"));
    EXPECT_EQ(find<QSpinBox>(QStringLiteral("timePickerMinute"))->text(), QStringLiteral("05"));
    screenshot(QStringLiteral("time_picker_light"));
    // Typed values and arrow buttons are mixed: 22 and one step up give 23, then 0 and one step
    // down give 59. The wrap does not carry into the hour, so the result is 23:59.
    find<QSpinBox>(QStringLiteral("timePickerHour"))->setValue(22);
    click(QStringLiteral("timePickerHourUp"));
    find<QSpinBox>(QStringLiteral("timePickerMinute"))->setValue(0);
    click(QStringLiteral("timePickerMinuteDown")); // wraps to 59
    click(QStringLiteral("timePickerOk"));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::optional<QTime>(QTime(23, 59)));

    AppSettings::isDarkMode().set(true);
    applyAppTheme(false, true);
    // Clears the first answer, so the check after the cancel can only be met by the second picker.
    result.reset();
    auto second = pick(QTime(0, 0));
    settle();
    // Taken while dark mode is on and compared after the switch to light: the open picker keeps
    // the style it was built with.
    const QString darkStyle = find<QWidget>(QStringLiteral("timePicker"))->styleSheet();
    AppSettings::isDarkMode().set(false);
    applyAppTheme(false, false); // the mode changes while it is open
    settle();
    EXPECT_EQ(find<QWidget>(QStringLiteral("timePicker"))->styleSheet(), darkStyle);
    screenshot(QStringLiteral("time_picker_dark"));
    click(QStringLiteral("timePickerCancel"));
    ASSERT_TRUE(result);
    // Outer value present, inner one empty. The picker was opened at 00:00, so this also shows
    // that a cancel gives no time at all and does not hand back the initial one.
    EXPECT_FALSE(*result);
}

} // namespace
