// The installed theme reaches the toolkit's own widgets: each is rendered in each mode and the
// pixel where a themed part is drawn must show the theme's colour.
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace theme_install {

// A shown page on the page background holding one widget; pixels are read from the whole page,
// so what shows through the widget is the page.
class ProbePage {
public:
    // The widget must be created with new: adding it to the layout makes it a child of the page,
    // which deletes it. Its state must be set before this call, because the picture is taken once
    // here and later changes to the widget don't reach it. Events are processed after show() so
    // that pending layout and paint work is done before the grab.
    explicit ProbePage(QWidget* w) : m_widget(w)
    {
        m_page.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&m_page);
        layout->addWidget(w);
        m_page.resize(320, 260);
        m_page.show();
        QCoreApplication::processEvents();
        m_image = m_page.grab().toImage();
    }
    // The colour at a point in the widget's own coordinates.
    QColor at(QPoint p) const { return m_image.pixelColor(m_widget->mapTo(&m_page, p)); }

private:
    QWidget m_page;
    QWidget* m_widget;
    QImage m_image;
};

// Asks the button's own style where it puts the indicator, so the probes don't depend on fixed
// pixel positions. The result is in the button's coordinates, as ProbePage::at() expects, and the
// button must already be laid out.
QRect indicatorRect(QAbstractButton* button, QStyle::SubElement element)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    // initFrom() fills in general widget state such as enabled and size, but not whether the
    // button is checked, so that is added by hand.
    opt.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    return button->style()->subElementRect(element, &opt, button);
}

struct Probe {
    const char* name;
    // Builds the widget, renders it, and gives the pixel read and the colour expected there.
    std::function<std::pair<QColor, QColor>(const AppTheme&)> run;
};

// A checked box expects the fill at the edge as well as in the centre, so atEdge changes the
// expected colour only for an empty box: border at the edge, page background in the centre.
std::pair<QColor, QColor> checkBoxProbe(const AppTheme& t, bool checked, bool atEdge)
{
    auto* box = new QCheckBox(QStringLiteral("Takeaway"));
    box->setChecked(checked);
    const ProbePage page(box);
    const QRect r = indicatorRect(box, QStyle::SE_CheckBoxIndicator);
    // The edge point is the leftmost pixel column at mid-height, away from the corners, where
    // rounding could let the page show.
    const QPoint at = atEdge ? QPoint(r.left(), r.center().y()) : r.center();
    const QColor expected = checked ? t.checkBox.checkedFill : atEdge ? t.checkBox.border : t.pageBackground;
    return {page.at(at), expected};
}

// The centre is enough for both cases: the dot covers it when selected, and otherwise the page
// shows through the ring.
std::pair<QColor, QColor> radioProbe(const AppTheme& t, bool checked)
{
    auto* radio = new QRadioButton(QStringLiteral("Dine in"));
    radio->setChecked(checked);
    const ProbePage page(radio);
    const QRect r = indicatorRect(radio, QStyle::SE_RadioButtonIndicator);
    return {page.at(r.center()), checked ? t.radio.selected : t.pageBackground};
}

} // namespace theme_install

// The parameter is the dark flag passed to applyAppTheme. The test applies its own mode, so only
// the way back to light is handled here.
class ThemeInstall : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { applyAppTheme(false, false); }
};

TEST_P(ThemeInstall, ToolkitWidgetsDrawTheThemeColours)
{
    using namespace theme_install;
    // The theme is applied before any widget exists, so each one is created, laid out and drawn
    // under the mode being tested.
    applyAppTheme(false, GetParam());
    const AppTheme t = appTheme();
    const Probe probes[] = {
        {"checked box is all fill", [](const AppTheme& t) { return checkBoxProbe(t, true, true); }},
        {"empty box has the border", [](const AppTheme& t) { return checkBoxProbe(t, false, true); }},
        {"empty box shows the page through", [](const AppTheme& t) { return checkBoxProbe(t, false, false); }},
        {"selected radio has the dot", [](const AppTheme& t) { return radioProbe(t, true); }},
        {"other radio is hollow", [](const AppTheme& t) { return radioProbe(t, false); }},
        {"scroll handle",
         [](const AppTheme& t) -> std::pair<QColor, QColor> {
             auto* bar = new QScrollBar(Qt::Vertical);
             // A range of 100 with a page step of 20 gives a handle shorter than the groove, and
             // the value stays at 0, its minimum.
             bar->setRange(0, 100);
             bar->setPageStep(20);
             bar->setFixedHeight(200);
             const ProbePage page(bar);
             QStyleOptionSlider opt;
             opt.initFrom(bar);
             // The option has to carry the same range, step and position as the bar, because the
             // style works out the handle's rectangle from it and not from the widget.
             opt.orientation = Qt::Vertical;
             opt.minimum = bar->minimum();
             opt.maximum = bar->maximum();
             opt.pageStep = bar->pageStep();
             opt.sliderPosition = bar->sliderPosition();
             opt.sliderValue = bar->value();
             const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
             return {page.at(handle.center()), t.scrollHandle};
         }},
        {"pop-up menu",
         [](const AppTheme& t) -> std::pair<QColor, QColor> {
             // A menu is a window of its own, so it is grabbed directly instead of being put on a
             // page. It is polished first so that adjustSize() measures it with the theme's style.
             // The pixel read is near the top at mid-width and must hold plain background, clear
             // of border and item text.
             QMenu menu;
             menu.addAction(QStringLiteral("Copy"));
             menu.addAction(QStringLiteral("Paste"));
             menu.ensurePolished();
             menu.adjustSize();
             const QImage image = menu.grab().toImage();
             return {image.pixelColor(image.width() / 2, 3), t.popupMenuBackground};
         }},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        const auto [seen, expected] = probe.run(t);
        // Compared as #AARRGGBB text, so a failure prints readable colours and a difference in
        // alpha counts too.
        EXPECT_EQ(seen.name(QColor::HexArgb).toStdString(), expected.name(QColor::HexArgb).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ThemeInstall, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });
