// The large-screen way to choose a delivery point: an address search with place suggestions, a
// "Use current location" action and the back end's static map picture of the chosen point (no
// interactive map exists in this build). It is a component its opener puts in a dialog, with a
// starting position and a confirm callback; the opener closes the dialog once the callback ran.
//
// Each resolution (the starting point, a chosen suggestion, the device's position) clears the
// current result first. When two overlap, the one started last is the one kept: an answer of an
// older one is dropped, so a slow position fix never replaces a place the user chose after it.
//
// Object names: "desktopAddressPicker" (the view), "desktopPickerSearch" (the address bar),
// "desktopPickerUseLocation", "desktopPickerLocating", "desktopPickerPreview",
// "desktopPickerPreviewSpinner", "desktopPickerFallback", "desktopPickerImage",
// "desktopPickerAddress", "desktopPickerConfirm".
#pragma once

#include "app/core/services/place_pick.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

// What the picker asks of the program: a pick result for an address search result, the device's
// position (its prompts shown over the given widget), and the static map picture's address.
struct DesktopAddressPickerPorts {
    std::function<QCoro::Task<std::optional<PickResult>>(AddressResult)> pickResultFromAddressResult;
    std::function<QCoro::Task<std::optional<GeoCoordinates>>(QWidget* context)> currentLocation;
    std::function<QCoro::Task<std::optional<QString>>(double latitude, double longitude)> staticMapUrl;

    // The address selection service, the location service and the back end's static map.
    static DesktopAddressPickerPorts program();
};

class DesktopAddressPickerState : public fw::Controller {
public:
    using OnConfirm = std::function<void(PickResult)>;

    DesktopAddressPickerState(GeoCoordinates start, OnConfirm onConfirm,
                              DesktopAddressPickerPorts ports = DesktopAddressPickerPorts::program());

    static constexpr int kPreviewZoom = 15;
    static inline const QString kCannotResolve = QStringLiteral("Could not resolve this address. Try another search.");
    static inline const QString kNoPosition = QStringLiteral("Could not get your current location.");
    static inline const QString kNothingChosen = QStringLiteral("Please search and select a delivery address first.");
    static inline const QString kFallbackText = QStringLiteral("Search for your address above to see a map preview.");

    const GeoCoordinates start;
    fw::FormField searchText;
    fw::Rx<std::optional<PickResult>> currentResult;
    fw::Rx<std::optional<QString>> previewLink;
    fw::Rx<bool> resolving{false};
    fw::Rx<bool> locating{false};

    // The starting position, resolved once the view first shows.
    QCoro::Task<void> loadInitialPreview();
    // A point: its address by reverse geocoding, else the coordinates as the address.
    QCoro::Task<void> applyCoordinates(double latitude, double longitude);
    // A chosen suggestion: the place's details, else its point; nothing resolved is a toast.
    QCoro::Task<void> applyAddressResult(AddressResult result);
    // The device's position through the location service, then applyCoordinates.
    QCoro::Task<void> useCurrentLocation(QWidget* context);
    // Runs the confirm callback with the current result, or says there is none.
    void confirmSelection();

private:
    QCoro::Task<void> resolvePoint(double latitude, double longitude, fw::RequestGuard::Ticket ticket);
    QCoro::Task<std::optional<PickResult>> lookUp(AddressResult result);
    QCoro::Task<void> applyPickResult(PickResult pick, fw::RequestGuard::Ticket ticket);
    void beginResolving();

    OnConfirm m_onConfirm;
    DesktopAddressPickerPorts m_ports;
    fw::RequestGuard m_guard{this};
};

class DesktopAddressPickerView final : public QWidget {
public:
    DesktopAddressPickerView(std::shared_ptr<DesktopAddressPickerState> state, QWidget* parent = nullptr);
    ~DesktopAddressPickerView() override;

    DesktopAddressPickerState& state() { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPreview();
    void showResult();
    void showLocating();

    std::shared_ptr<DesktopAddressPickerState> m_state;
    bool m_shownOnce = false;
    QWidget* m_useLocation = nullptr;
    QWidget* m_locatingRing = nullptr;
    QWidget* m_locationIcon = nullptr;
    QWidget* m_preview = nullptr;
    QWidget* m_previewContent = nullptr;
    QString m_previewFor;
    class QLabel* m_address = nullptr;
    std::vector<fw::Subscription> m_bindings;
};

// Opens the picker in a dialog (640 × 520, scaled) over the root navigator,
// starting at `start`; answers the confirmed result once the dialog has closed, nothing when it
// was closed without one.
QCoro::Task<std::optional<PickResult>>
openDesktopAddressPicker(GeoCoordinates start, DesktopAddressPickerPorts ports = DesktopAddressPickerPorts::program());
