// BaseController: what every screen controller shares.
//   - The ready hook refreshes the signed-in flag and starts the realtime order listener for a
//     business profile or a rider. A subclass that overrides onReady calls this one first.
//   - The back action closes the top route, or else sends the user to their dashboard (nothing on
//     a dashboard itself).
//   - Small shared rules: the search match of list filters, time-of-day text, bracket texts, the
//     offer label of a business, and the promo-usage step around order notifications.
//   - The entry points of the image source sheet (pick, compress, upload) and the time picker.
#pragma once

#include "app/core/services/place_pick.h"
#include "app/models/shipping_address.h"
#include "app/models/stored_object.h"
#include "framework/controller.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <any>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct Order;

enum class ImageSourceKind { camera, gallery };

// Where a picked image comes from: returns the chosen file's path, or none when the user
// cancelled. Handed to the controller by whoever builds it; without one the program's own file
// chooser (images only) runs.
class ImagePickerSource {
public:
    virtual ~ImagePickerSource() = default;
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSourceKind source) = 0;
};

class BaseController : public fw::Controller {
public:
    using PickedImage = std::function<void(const QString& displayReference)>;
    using StoredFile = std::function<void(const StoredObject&)>;
    using SendStep = std::function<void()>;

    explicit BaseController(std::shared_ptr<ImagePickerSource> imagePicker = {});

    // Closes the top route with `result` (default: an empty map); on a dashboard with nothing to
    // close does nothing; elsewhere routes the signed-in user to their dashboard.
    virtual QCoro::Task<void> handleBackClicked(std::any result = {});

    // Every word of the query (lower case, split on blanks) occurs in the text with its blanks
    // removed; an empty query matches everything.
    static bool matchesSearchQuery(const QString& query, const QString& text);
    // "HH:mm", 24-hour, both parts zero-padded.
    static QString convertTimeOfDayToString(const QTime& time);
    // The first "( … )" group's inner text, trimmed; empty when there is none.
    static QString extractInsideBrackets(const QString& text);
    // The text before the first "(", trimmed (all of it when there is none).
    static QString extractBeforeBrackets(const QString& text);

    // The time picker at `initial`, in the light or dark look in force when it opens.
    static QCoro::Task<std::optional<QTime>> showThemedTimePicker(QTime initial);

    // The place picker (or the saved-address list) over `context`; the chosen place or address
    // reaches its callback after the dialog has closed.
    QCoro::Task<void> showPlacePickerDialog(QWidget* context, GeoCoordinates initialPosition,
                                            std::function<void(PickResult)> onPlacePicked,
                                            std::function<void(ShippingAddress)> onAddressPicked,
                                            bool fetchCurrentLocationBefore = false, bool showPreviousShippingAddress = true);

    // On the desktop build the gallery pick starts at once; elsewhere the image source sheet
    // opens. Either way the pick, compression and upload then run in this controller.
    void showImagePickerBottomSheet(QString folder, PickedImage onPicked, StoredFile onStoredObject = {},
                                    bool showPopUpOnRightSide = false);
    // Pick, compress, upload (loader shown only during the upload), then the stored-file callback
    // and the picked-image callback. Never fails outwards: failures end in a toast.
    QCoro::Task<void> captureImage(ImageSourceKind source, QString folder, PickedImage onPicked, StoredFile onStoredObject);
    // The bytes to upload: on the desktop build the file as it is (re-encoded to WebP only when it
    // is above the upload cap); elsewhere re-encoded to WebP, falling back to the file's bytes.
    // None (with `error` set when given) for a file that cannot be read or is not an image.
    static std::optional<QByteArray> compressImage(const QString& path, QString* error = nullptr);

    // The promo-usage step (when the order's cart carries a promo code) and then `send`.
    QCoro::Task<void> prepareAndSendNotificationFromReceiver(Order order, SendStep send);
    QCoro::Task<void> prepareAndSendNotificationFromSender(Order order, SendStep send, bool promoFlag);
    // A reservation carries no promo: only `send` runs.
    QCoro::Task<void> prepareAndSendReservationNotificationFromReceiver(SendStep send);
    // Counts the order's promo use; a failure is only logged.
    QCoro::Task<void> updatePromoUsageForOrder(Order order);

    void handlePrivacyPolicyClick();
    void handleChangeLanguageClick();

protected:
    void onReady() override;

private:
    std::shared_ptr<ImagePickerSource> m_imagePicker;
};
