// LocationService: the device's position through a fixed permission flow with explanatory
// prompts, and a delivery address from a pair of coordinates by reverse geocoding through the
// back end's geography proxy. It keeps no state; callers create their own.
//
// GeoSource is the platform's side (Qt Positioning in the program, a fake in tests);
// LocationPrompts shows the prompts (the dialog kit in the program).
#pragma once

#include "app/core/utils/app_utils.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/models/shipping_address.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

enum class GeoPermission { denied, deniedForever, whileInUse, always, unableToDetermine };

class GeoSource {
public:
    virtual ~GeoSource() = default;
    virtual bool isLocationServiceEnabled() = 0;
    virtual GeoPermission checkPermission() = 0;
    virtual QCoro::Task<GeoPermission> requestPermission() = 0;
    // A high-accuracy fix; nothing and `error` when it fails.
    virtual QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString* error) = 0;
    // Whether this platform has an app page of the system settings that openAppSettings opens;
    // the desktop has none.
    virtual bool canOpenAppSettings() const { return false; }
    virtual void openAppSettings() = 0;
    virtual void openLocationSettings() = 0;
};

// Qt Positioning's default source. Qt has no permission API: a refused fix (access error) reads
// as denied, a second one after asking as denied for good.
std::shared_ptr<GeoSource> makeQtGeoSource();

enum class LocationPrompt { error, serviceDisabled, permissionDeniedTemporary, permissionDeniedPermanent };

struct LocationPromptTexts {
    QString title;
    QString message;
    QStringList buttons; // in order; the one that opens settings is named "Open Settings"
};
// The texts of a prompt in its mobile or large-screen form.
LocationPromptTexts locationPromptTexts(LocationPrompt prompt, bool largeScreen);

class LocationPrompts {
public:
    virtual ~LocationPrompts() = default;
    // Shows the prompt over `context`; the text of the button pressed (empty when dismissed).
    virtual QCoro::Task<QString> show(QWidget* context, LocationPromptTexts texts) = 0;
};

class LocationService {
public:
    // The registered GeoSource and LocationPrompts when none are given.
    explicit LocationService(std::shared_ptr<GeoSource> geo = nullptr, std::shared_ptr<LocationPrompts> prompts = nullptr);

    // Nothing when the service is off, permission is refused or the fix fails (each with its
    // prompt; the error prompt is not waited for).
    QCoro::Task<std::optional<GeoCoordinates>> getCurrentLocation(QWidget* context);
    // Never nothing: the fallback address has latitude and longitude "0.0".
    QCoro::Task<ShippingAddress> getShippingAdressUsingCurrentLocation(QWidget* context, QString latitude, QString longitude);

    // The city and country map of one geocoding result ("city", "country", "sublocality",
    // "route", "street_number").
    static QMap<QString, QString> getCityAndCountry(const std::vector<PlaceAddressComponent>& components);
    // Points per component: street number 10, route 8, sublocality 6, premise 5, locality 4,
    // region 2, country 1; the highest sum wins, the earlier result on a tie.
    static int scoreOf(const std::vector<PlaceAddressComponent>& components);
    // Index of the best result; nothing for an empty list.
    static std::optional<size_t> selectBestGeocodingResult(const std::vector<std::vector<PlaceAddressComponent>>& results);

    // Whether a position may be read now: the service is on and permission granted (asked for
    // when needed), each refusal with its prompt over `context`.
    QCoro::Task<bool> handleLocationPermission(QWidget* context);

private:

    std::shared_ptr<GeoSource> m_geo;
    std::shared_ptr<LocationPrompts> m_prompts;
};
