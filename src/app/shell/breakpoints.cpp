/*
 * Keeps a window's width, orientation and named width band as observable values. A filter on the
 * watched window passes its size to setSize() at each resize or show, and the width is looked up
 * in a fixed table of bands. The window owns the filter, not the provider, so watch() cuts the
 * link between the two before it takes another window or none.
 */
#include "app/shell/breakpoints.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

const std::vector<WidthBand>& widthBands()
{
    static const std::vector<WidthBand> bands = [] {
        const struct {
            const char* name;
            int max;
        } upper[] = {{"xs1", 320},  {"xs2", 340},  {"xs3", 360},  {"s1", 375},    {"s2", 384},    {"s3", 393},   {"s4", 400},
                     {"m1", 412},   {"m2", 414},   {"m3", 450},   {"m4", 480},    {"l1", 512},    {"l2", 540},   {"l3", 600},
                     {"xst1", 640}, {"xst2", 720}, {"st1", 768},  {"st2", 800},   {"st3", 834},   {"mt1", 900},  {"mt2", 960},
                     {"lt1", 1024}, {"lt2", 1080}, {"lt3", 1200}, {"xsl1", 1280}, {"xsl2", 1366}, {"sl1", 1440}, {"sl2", 1500},
                     {"sl3", 1600}, {"ml1", 1680}, {"ml2", 1800}, {"ll1", 1920},  {"ll2", 2048},  {"ll3", 2560}, {"xl1", 2880},
                     {"xl2", 3200}, {"xl3", 3840}, {"ul1", 4096}, {"ul2", 4320},  {"ul3", 5120},  {"ul4", 7680}};
        // Each band starts one above the end of the one before it.
        std::vector<WidthBand> out;
        // So xs1 covers 0 to 320 and xs2 covers 321 to 340. The table has to stay in ascending
        // order, or a band would end before it starts and never match.
        int min = 0;
        for (const auto& band : upper) {
            out.push_back({QString::fromLatin1(band.name), min, band.max});
            min = band.max + 1;
        }
        return out;
    }();
    return bands;
}

std::optional<QString> widthBandOf(int width)
{
    // Both ends belong to the band: 768 is st1 and 769 is st2. A negative width, or one above
    // 7680, has no band.
    for (const WidthBand& band : widthBands())
        if (width >= band.min && width <= band.max)
            return band.name;
    return std::nullopt;
}

class BreakpointProviderFilter final : public QObject {
public:
    BreakpointProviderFilter(BreakpointProvider* provider, QWidget* window) : QObject(window), m_provider(provider)
    {
        window->installEventFilter(this);
    }
    // Deletion is deferred, so events can still reach the filter after the provider has let go of
    // it; the null pointer makes it ignore them.
    void detach() { m_provider = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_provider && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            auto* widget = static_cast<QWidget*>(watched);
            m_provider->setSize(widget->width(), widget->height());
        }
        // The filter only observes; the window still handles the event itself.
        return false;
    }

private:
    BreakpointProvider* m_provider;
};

BreakpointProvider::BreakpointProvider(QWidget* window)
{
    watch(window);
}

BreakpointProvider::~BreakpointProvider()
{
    watch(nullptr);
}

void BreakpointProvider::watch(QWidget* window)
{
    if (m_filter) {
        static_cast<BreakpointProviderFilter*>(m_filter.data())->detach();
        m_filter->deleteLater();
        m_filter = nullptr;
    }
    if (!window)
        return;
    m_filter = new BreakpointProviderFilter(this, window);
    // Events tell only of later changes, so the present size is taken over at once.
    setSize(window->width(), window->height());
}

void BreakpointProvider::setSize(int width, int height)
{
    m_width.set(width);
    // A square window does not count as landscape.
    m_landscape.set(width > height);
    m_band.set(widthBandOf(width));
}

BreakpointProvider& BreakpointProvider::root()
{
    static BreakpointProvider provider;
    return provider;
}
