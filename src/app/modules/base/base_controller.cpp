/*
 * Supplies the steps that controllers share: the start-up check, going back, the place, time and
 * image dialogs, and the promo count that precedes an order's notification. The longest path is
 * the image one, where a source is chosen, captureImage has a file picked, compressImage turns it
 * into bytes, the storage service uploads them and the caller's callbacks receive the stored
 * result. Dialogs and uploads can outlast the controller, so waits that lead back into it are tied
 * to its life token. Cancelling is a normal outcome and shows no error.
 */
#include "app/modules/base/base_controller.h"
#include "app/core/constants/routes.h"
#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/core/inventory/pos_cart_validation_texts.h"

#include "app/core/navigation/app_landing.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/services/image_storage_service.h"
#include "app/core/services/order_realtime_port.h"
#include "app/core/services/promo_usage_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/core/ui/image_storage_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/url_utils.h"
#include "app/core/session/session.h"
#include "app/models/order.h"
#include "app/modules/base/widgets/image_source_sheet.h"
#include "app/modules/base/widgets/time_picker_sheet.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/dialog_wait.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "place_picker/place_picker_dialog.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QFileDialog>

#include <qcoro/qcorosignal.h>

namespace base_controller_detail {

const QString kProcessFailed = QStringLiteral("Failed to process image. Please try again.");
const QString kUploadFailed = QStringLiteral("Failed to upload image. Please try again.");
// Re-encoded images keep at most this many pixels on their longer side.
constexpr int kMaxImageSide = 2048;
constexpr int kWebpQuality = 80;

// The program's own picker: the gallery is the file chooser, limited to images; there is no
// camera on the desktop.
class FileDialogImagePicker final : public ImagePickerSource {
public:
    // An unsupported source gives the same empty answer as a cancelled dialog, so the caller needs
    // no separate case for it.
    QCoro::Task<std::optional<QString>> pickImage(ImageSourceKind source) override
    {
        if (source == ImageSourceKind::camera)
            co_return std::nullopt;
        auto* dialog = new QFileDialog(nullptr, QStringLiteral("Select Image"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
        // The dialog may be destroyed while the coroutine waits. The guarded pointer then turns
        // null, which is why it is tested before the selected files are read.
        QPointer<QFileDialog> guard(dialog);
        auto closed = fw::dialogResult(dialog);
        const int code = co_await std::move(closed);
        if (code != QDialog::Accepted || !guard || guard->selectedFiles().isEmpty())
            co_return std::nullopt;
        co_return guard->selectedFiles().constFirst();
    }
};

// Returns nothing both when the file cannot be decoded and when it cannot be written as WebP;
// compressImage then falls back to the file's own bytes.
std::optional<QByteArray> reencodeAsWebp(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file's metadata, so the pixels come out upright and
    // the new file need not carry that mark.
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // A 4096x3072 image is read as 2048x1536, while 1000x800 is left alone because images are
    // never enlarged. The box is square, so a quarter turn from the orientation does not alter the
    // limit. A file whose size is not known before decoding is read at full size.
    if (size.isValid() && std::max(size.width(), size.height()) > kMaxImageSide) {
        size.scale(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes WebP through an image format plugin, so saving can fail even though the picture
    // was read correctly.
    if (!image.save(&buffer, "WEBP", kWebpQuality) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// Both parts are needed: a promo discount with an empty code has nothing to count.
bool orderCarriesPromo(const Order& order)
{
    return order.cart.discountType == QLatin1String("PROMO_CODE") && !order.cart.promoCode.code.isEmpty();
}

} // namespace base_controller_detail

// A null picker is replaced by the file dialog, so m_imagePicker starts out set and captureImage
// can use it without a test.
BaseController::BaseController(std::shared_ptr<ImagePickerSource> imagePicker)
    : m_imagePicker(imagePicker ? std::move(imagePicker) : std::make_shared<base_controller_detail::FileDialogImagePicker>())
{}

// The order listener is added for a business or a delivery person only, and only when a listener
// port is registered; for others this ends after the login check.
void BaseController::onReady()
{
    AppLanding::checkUserLoginStatus();
    const bool business = SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness;
    const bool rider = Session::getLoggedInUser().role == QLatin1String("DELIVERY_PERSON");
    if (business || rider)
        if (const auto listener = fw::pending<OrderRealtimeListenerPort>())
            listener->addListener();
}

QCoro::Task<void> BaseController::handleBackClicked(std::any result)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    if (navigator->canPop()) {
        // A caller that passes no result still sends an empty JSON object back, so the page below
        // receives a value of a known type.
        navigator->back(result.has_value() ? std::move(result) : std::any(jsonio::Object()));
        co_return;
    }
    const QString current = navigator->currentRoute();
    // With nothing to pop, a dashboard is already the end of the way back, so staying put avoids
    // opening it again. From another page, such as one opened directly, the step leads to the
    // dashboard.
    if (current == NavHandlingUtils::kBusinessDashboardWeb || current == NavHandlingUtils::kBusinessDashboardMobile
        || current == Routes::BUSINESS_DASHBOARD)
        co_return;
    auto moving = AppLanding::moveToDashboard(nullptr);
    co_await fw::guarded(lifeToken(), std::move(moving));
}

bool BaseController::matchesSearchQuery(const QString& query, const QString& text)
{
    return order_workflow_listing::matchesSearchWords(query, text);
}

QString BaseController::convertTimeOfDayToString(const QTime& time)
{
    // Pads both parts to two digits, so five past nine becomes "09:05".
    return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString BaseController::extractInsideBrackets(const QString& text)
{
    return PosCartValidationTexts::extractInsideBrackets(text);
}

QString BaseController::extractBeforeBrackets(const QString& text)
{
    // "Cola (500ml)" gives "Cola". Text without a bracket comes back whole apart from trimmed
    // spaces, and text that begins with one gives an empty string.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    return (open < 0 ? text : text.left(open)).trimmed();
}

QCoro::Task<void> BaseController::showPlacePickerDialog(QWidget* context, GeoCoordinates initialPosition,
                                                        std::function<void(PickResult)> onPlacePicked,
                                                        std::function<void(ShippingAddress)> onAddressPicked,
                                                        bool fetchCurrentLocationBefore, bool showPreviousShippingAddress)
{
    // The leading :: selects the free function; without it the name would mean this method, which
    // would call itself.
    auto opening = ::showPlacePickerDialog(context, initialPosition, std::move(onPlacePicked), std::move(onAddressPicked),
                                           fetchCurrentLocationBefore, showPreviousShippingAddress);
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QCoro::Task<std::optional<QTime>> BaseController::showThemedTimePicker(QTime initial)
{
    const fw::DialogHandle handle = TimePickerSheet::open(initial);
    // A sheet that could not be opened has no outcome to wait for, so it is reported like a
    // cancelled one.
    if (!handle.isOpen())
        co_return std::nullopt;
    const fw::TypedRouteResult<QTime> closing = handle.outcome<QTime>();
    const fw::RouteOutcome<QTime> outcome = co_await closing;
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return *outcome.value;
}

void BaseController::showImagePickerBottomSheet(QString folder, PickedImage onPicked, StoredFile onStoredObject,
                                                bool showPopUpOnRightSide)
{
    // These platforms skip the source sheet and go straight to the gallery, which the default
    // picker answers with a file dialog.
    if (AppPlateform::isWebOrDesktopPlateform) {
        fw::spawn(captureImage(ImageSourceKind::gallery, folder, std::move(onPicked), std::move(onStoredObject)),
                  QStringLiteral("captureImage"));
        return;
    }
    const fw::DialogHandle sheet = ImageSourceSheet::open(showPopUpOnRightSide);
    if (!sheet.isOpen())
        return;
    // The sheet closes as soon as a source is chosen; the pick and upload go on here.
    fw::spawn(
        [](BaseController* self, fw::LifeToken life, fw::DialogHandle handle, QString folder, PickedImage onPicked,
           StoredFile onStored) -> QCoro::Task<void> {
            // The lambda captures nothing, and what it needs arrives as parameters, which are kept
            // in the coroutine's frame. Captures would vanish with the temporary lambda while this
            // wait is still open.
            const fw::TypedRouteResult<ImageSourceKind> closing = handle.outcome<ImageSourceKind>();
            const fw::RouteOutcome<ImageSourceKind> chosen = co_await closing;
            // The life token has to be checked before self is used, because the controller may
            // have gone while the sheet was open.
            if (!chosen.hasValue() || !life.alive())
                co_return;
            auto capturing = self->captureImage(*chosen.value, folder, std::move(onPicked), std::move(onStored));
            co_await std::move(capturing);
        }(this, lifeToken(), sheet, folder, std::move(onPicked), std::move(onStoredObject)),
        QStringLiteral("imageSourceSheet"));
}

// The callbacks run only after a successful upload, and either may be empty. A failed read or
// upload ends in a toast instead, and details go to the debug log.
QCoro::Task<void> BaseController::captureImage(ImageSourceKind source, QString folder, PickedImage onPicked,
                                               StoredFile onStoredObject)
{
    using namespace base_controller_detail;
    auto picking = m_imagePicker->pickImage(source);
    const std::optional<QString> path = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!path)
        co_return; // cancelled: nothing is called, nothing is shown

    QString error;
    const std::optional<QByteArray> bytes = compressImage(*path, &error);
    if (!bytes || bytes->isEmpty()) {
        if (!error.isEmpty())
            qCDebug(lcUi).noquote() << "captureImage compress failed: " + error;
        fw::toastError(kProcessFailed);
        co_return;
    }

    // Created after the file has been picked and read, so the loader does not stand over the file
    // dialog.
    fw::LoaderScope loader(true);
    auto uploading = ImageStorageService::instance().uploadStoredObject(*bytes, folder, QStringLiteral("image_upload"));
    const ImageUploadResult uploaded = co_await fw::guarded(lifeToken(), std::move(uploading));
    if (!uploaded.ok()) {
        qCDebug(lcUi).noquote() << "captureImage upload failed"
                                << (uploaded.status ? QStringLiteral("with status %1").arg(uploaded.status) : uploaded.error);
        fw::toastError(kUploadFailed);
        co_return;
    }
    // onStoredObject runs before onPicked, so an exception in the first skips the second. An
    // exception from either is reported with the same message as a failed upload.
    try {
        if (onStoredObject)
            onStoredObject(*uploaded.stored);
        if (onPicked)
            onPicked(ImageStorageUtils::resolveStoredObject(*uploaded.stored));
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << "captureImage upload failed: " + QString::fromUtf8(e.what());
        fw::toastError(kUploadFailed);
    }
}

// On the desktop the file's own bytes are returned; elsewhere WebP is tried first and those bytes
// are the fallback. The error text is filled only by the raw read and may be left out by passing
// null.
std::optional<QByteArray> BaseController::compressImage(const QString& path, QString* error)
{
    using namespace base_controller_detail;
    // The file as it is. It is read no further than one byte past the upload's cap, so a huge
    // pick never sits whole in memory; the upload then refuses it as too large. Bytes that are no
    // picture of a kind known here are refused: they would be stored and served as an image.
    const auto raw = [&path, error]() -> std::optional<QByteArray> {
        const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
            if (error)
                *error = why;
            return std::nullopt;
        };
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        QByteArray bytes = file.read(ImageStorageService::kMaxImageBytes + 1);
        // The kind is judged by content, not by file name, so a text file renamed to "photo.png"
        // is refused here.
        if (!ImageKind::sniff(bytes).isKnown())
            return fail(QStringLiteral("%1 is not a PNG, JPEG, WebP, GIF or BMP image").arg(QFileInfo(path).fileName()));
        return bytes;
    };
    if (AppPlateform::isDesktopPlateform)
        return raw();
    if (std::optional<QByteArray> webp = reencodeAsWebp(path); webp && !webp->isEmpty())
        return webp;
    qCDebug(lcUi) << "compressImage webp failed, falling back to raw bytes";
    return raw();
}

// The promo count is awaited before the send step, so the notification goes out after the attempt.
// A count that is not applied is only logged and does not hold the send back.
QCoro::Task<void> BaseController::prepareAndSendNotificationFromReceiver(Order order, SendStep send)
{
    if (base_controller_detail::orderCarriesPromo(order))
        co_await updatePromoUsageForOrder(order);
    if (send)
        send();
}

QCoro::Task<void> BaseController::prepareAndSendNotificationFromSender(Order order, SendStep send, bool promoFlag)
{
    // A false promoFlag skips the count even when the order carries a code, and the send step
    // still runs.
    if (promoFlag && base_controller_detail::orderCarriesPromo(order))
        co_await updatePromoUsageForOrder(order);
    if (send)
        send();
}

QCoro::Task<void> BaseController::prepareAndSendReservationNotificationFromReceiver(SendStep send)
{
    if (send)
        send();
    // Nothing is awaited here, so this statement is what makes the function a coroutine that
    // callers can await like its neighbours.
    co_return;
}

QCoro::Task<void> BaseController::updatePromoUsageForOrder(Order order)
{
    // The sender's id goes first and the receiver's last. Callers test the code beforehand through
    // orderCarriesPromo, as it is not checked here.
    auto updating = PromoUsageService::instance().updatePromoUsage(order.senderInfo.id, order.id, order.cart.promoCode.code,
                                                                   order.receiverInfo.id);
    const bool counted = co_await std::move(updating);
    if (!counted)
        qCDebug(lcUi) << "Promo usage update failed: the batch was not applied";
}

void BaseController::handlePrivacyPolicyClick()
{
    const QString address = UrlUtils::privacyPolicyAddress();
    if (address.isEmpty()) {
        qCDebug(lcUi) << "handlePrivacyPolicyClick: no site address is configured";
        return;
    }
    // The optional holds a value on failure and is empty on success, so this branch is the failed
    // launch.
    if (const std::optional<QString> failure = UrlUtils::launchURLInBrowser(address))
        qCDebug(lcUi).noquote() << "Could not launch " + address;
}

void BaseController::handleChangeLanguageClick()
{
    AppSettings::changeTheme();
}
