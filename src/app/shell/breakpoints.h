// The breakpoint provider: the window's width, orientation and named width band, for the pages
// and the page wrapper. Bands are inclusive ranges of logical pixels from "xs1" (0-320) to "ul4"
// (5121-7680); a wider window is in no band. Layouts read the width and the orientation; the
// band names are there for pages that want them.
#pragma once

#include "framework/rx.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>
#include <vector>

class QWidget;

struct WidthBand {
    QString name;
    int min = 0; // inclusive
    int max = 0; // inclusive
};

// The bands in ascending order.
const std::vector<WidthBand>& widthBands();
// The band a width falls in; none above 7680 (and for a negative width).
std::optional<QString> widthBandOf(int width);

class BreakpointProvider {
public:
    // Follows `window`'s size from its resize events (null: nothing yet).
    explicit BreakpointProvider(QWidget* window = nullptr);
    ~BreakpointProvider();
    BreakpointProvider(const BreakpointProvider&) = delete;
    BreakpointProvider& operator=(const BreakpointProvider&) = delete;

    void watch(QWidget* window);

    const fw::Rx<int>& width() const { return m_width; }
    const fw::Rx<bool>& landscape() const { return m_landscape; }
    const fw::Rx<std::optional<QString>>& band() const { return m_band; }

    // The window's provider (the root window points it at itself).
    static BreakpointProvider& root();

private:
    friend class BreakpointProviderFilter;
    void setSize(int width, int height);

    fw::Rx<int> m_width{0};
    fw::Rx<bool> m_landscape{false};
    fw::Rx<std::optional<QString>> m_band{widthBandOf(0)};
    QPointer<QObject> m_filter; // a BreakpointProviderFilter, owned by the watched window
};
