// SvgColorChanger: one asset picture, usually an SVG icon, drawn in one tint colour. In dark mode
// the two standard icon colours of our SVG set are swapped for dark-mode ones before drawing. A
// raster asset (.png, .webp, .jpg, .jpeg) is drawn as it is, never tinted. A missing or unreadable
// asset shows the "image not supported" icon.
//
// The SVG text is read and recoloured once, when the widget is made, for the theme of that moment:
// a later theme switch keeps its colours until a new one is made.
#pragma once

#include "app/custom_widgets/images/image_fit.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QSvgRenderer;

class SvgColorChanger : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString assetPath;             // "assets/…" (read from the program's resources), ":/…" or absolute
        std::optional<int> width;      // absent: the picture's own size
        std::optional<int> height;
        std::optional<QColor> color;   // absent: drawn in its own colours
        ImageFit fit = ImageFit::contain;
        bool alwaysSvg = false;        // read the path as SVG text whatever its ending
    };

    enum class State { svg, raster, failed };

    explicit SvgColorChanger(Options options, QWidget* parent = nullptr);
    ~SvgColorChanger() override;

    State state() const { return m_state; }
    // The SVG text drawn (after the dark-mode swap when made in dark mode); empty for raster and
    // failed assets.
    const QString& svgText() const;

    // True when the path names a raster picture (by its ending, in any letter case).
    static bool isRasterPath(const QString& assetPath);
    // The dark-mode form of an icon's SVG text: a two-tone icon (light fill #EEF2F6 with dark
    // stroke #1C274C) becomes #595959 / #000000; a one-tone #1C274C icon becomes white; any other
    // text is returned unchanged.
    static QString recolourForDarkMode(const QString& svgText);
    // The resource path an asset path is read from.
    static QString resourcePath(const QString& assetPath);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFallback(QPainter& painter);
    QSvgRenderer* renderer() const { return m_renderer; }

    Options m_options;
    State m_state = State::failed;
    QString m_text; // as recoloured for the theme of the moment it was made
    QPixmap m_raster;
    QSvgRenderer* m_renderer = nullptr;
    fw::Subscription m_theme;
};
