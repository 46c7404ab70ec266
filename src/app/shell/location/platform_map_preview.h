// PlatformMapPreview: where a point lies, as a small still map with a pin in the middle. This
// build shows the back end's static map image for the point (no map view exists here); without a
// usable point, or when the image cannot be had, it shows a placeholder with a map icon and a
// short text. It takes no input. The image address is asked for when the preview first shows
// and again whenever the point changes; a reply that arrives after a newer request, or after
// the preview is gone, is dropped.
#pragma once

#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class PlatformMapPreview : public QWidget {
public:
    struct Config {
        double latitude = 0;
        double longitude = 0;
        qreal height = 130; // design length, scaled; the width is what the parent gives
        int zoom = 15;
        std::optional<CornerRadii> corners; // design lengths; absent: 10 on every corner
    };

    enum class View { invalidPoint, loading, image, unavailable };

    explicit PlatformMapPreview(Config config, QWidget* parent = nullptr);
    ~PlatformMapPreview() override;

    // Rebuilds with a new configuration. The image is asked for again only when the latitude or
    // the longitude differs (exactly) from the previous one; zoom, height or corners alone keep it.
    void setConfig(Config config);
    const Config& config() const { return m_config; }

    // Not latitude 0 with longitude 0 (an unset point), latitude within ±90, longitude within ±180.
    static bool isValidPoint(double latitude, double longitude);

    View view() const;
    bool isLoading() const { return m_loading; }
    const std::optional<QString>& imageAddress() const { return m_address; }
    // The placeholder's text now (empty when no placeholder shows).
    QString message() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct PlatformMapPreviewProbe; // tells whether the pin shows
    static QCoro::Task<void> fetch(QPointer<PlatformMapPreview> view, quint64 ticket, double latitude, double longitude,
                                   int zoom);
    void reload();
    void rebuild();
    CornerRadii corners() const;

    Config m_config;
    bool m_shownOnce = false;
    bool m_loading = false;
    std::optional<QString> m_address;
    quint64 m_ticket = 0;

    QWidget* m_placeholder = nullptr;
    QWidget* m_spinnerBox = nullptr;
    CachedNetworkImageCustomer* m_image = nullptr;
    QString m_imageFor; // the address and corners m_image was built for
    CornerRadii m_imageCorners;
    QWidget* m_pin = nullptr;
    fw::Subscription m_theme;
};
