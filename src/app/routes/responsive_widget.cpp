#include "app/routes/responsive_widget.h"

#include "app/core/utils/screen_size_utils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace AppPages {

namespace {

// Holds one page at exactly its own size. No layout: a layout would pass the page's minimum size
// up to the window; here the page is given the box and what does not fit is clipped.
class ResponsivePageBox final : public QWidget {
public:
    explicit ResponsivePageBox(QWidget* page) : m_page(page)
    {
        setObjectName(QStringLiteral("responsivePageBox"));
        page->setParent(this);
        page->move(0, 0);
    }

    QSize sizeHint() const override { return m_page ? m_page->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (m_page)
            m_page->setGeometry(rect());
    }

private:
    QPointer<QWidget> m_page;
};

} // namespace

ResponsiveMode responsiveMode()
{
    return ScreenSizeUtils::isDesktopWebLikeMode() ? ResponsiveMode::largeScreen : ResponsiveMode::smallScreenScaled;
}

QWidget* responsiveWidget(QWidget* page)
{
    if (!page)
        return nullptr;
    return new ResponsivePageBox(page);
}

const std::array<DesignWidthBand, 40>& designWidthBands()
{
    static const std::array<DesignWidthBand, 40> bands{{
        {0, 320, 360},      {321, 340, 370},    {341, 360, 390},    {361, 375, 410},    {376, 384, 430},    {385, 393, 450},
        {394, 400, 470},    {401, 420, 490},    {421, 440, 510},    {441, 480, 530},    {481, 500, 550},    {501, 540, 570},
        {541, 600, 590},    {601, 640, 670},    {641, 720, 690},    {721, 768, 710},    {769, 800, 730},    {801, 834, 750},
        {835, 900, 770},    {901, 960, 790},    {961, 1024, 810},   {1025, 1080, 830},  {1081, 1200, 850},  {1201, 1280, 870},
        {1281, 1366, 890},  {1367, 1440, 910},  {1441, 1500, 930},  {1501, 1600, 950},  {1601, 1680, 970},  {1681, 1800, 990},
        {1801, 1920, 1010}, {1921, 2048, 1030}, {2049, 2560, 1050}, {2561, 2880, 1070}, {2881, 3200, 1090}, {3201, 3840, 1110},
        {3841, 4096, 1130}, {4097, 4320, 1150}, {4321, 5120, 1170}, {5121, 7680, 1190},
    }};
    return bands;
}

int designWidthFor(double screenWidth)
{
    const auto& bands = designWidthBands();
    // Widest first: the first band starting at or below the width holds it (or, between two
    // bands, is the narrower neighbour).
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        if (screenWidth >= band->from)
            return band->designWidth;
    }
    return bands.front().designWidth;
}

} // namespace AppPages
