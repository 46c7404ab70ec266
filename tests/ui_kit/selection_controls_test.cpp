#include "app/custom_widgets/controls/selection_controls.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace selection_controls_test {

class SelectionControlsTest : public testsupport::ScreenTest {};

TEST_F(SelectionControlsTest, RowAsksForTheOppositeAndShowsOnlyWhatTheCallerStores)
{
    std::vector<bool> asked;
    bool stored = false;
    GenericCheckbox* storing = nullptr;
    GenericCheckbox* ignoring = nullptr;
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        storing = new GenericCheckbox(QStringLiteral("Available"), stored, [&](bool v) {
            asked.push_back(v);
            stored = v;
            storing->setValue(v);
        });
        storing->setObjectName(QStringLiteral("availableRow"));
        ignoring =
            new GenericCheckbox(QStringLiteral("<b>Configure Advanced Options</b> for every size, extra and side of this dish"),
                                true, [&](bool v) { asked.push_back(v); });
        ignoring->setObjectName(QStringLiteral("advancedRow"));
        column->addWidget(storing);
        column->addWidget(ignoring);
        column->addWidget(new CustomRadioSelection(true));
        column->addWidget(new CustomRadioSelection(false));
        column->addStretch();
        p->setFixedWidth(300);
        return p;
    });
    click(QStringLiteral("availableRow"));
    click(QStringLiteral("availableRow"));
    click(QStringLiteral("advancedRow"));
    EXPECT_EQ(asked, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(storing->box()->selected());
    EXPECT_TRUE(ignoring->box()->selected()) << "a caller that keeps the old value keeps the box as it was";

    // Outside text stays plain, wraps, and the box stays at the end, centred on the row.
    EXPECT_EQ(ignoring->labelWidget()->textFormat(), Qt::PlainText);
    EXPECT_GT(ignoring->labelWidget()->height(), storing->labelWidget()->height());
    const QRect box = ignoring->box()->geometry();
    EXPECT_EQ(box.right(), ignoring->contentsRect().right());
    EXPECT_NEAR(box.center().y(), ignoring->rect().center().y(), 1);
    screenshot(QStringLiteral("selection_controls_light"), page);
    applyAppTheme(false, true);
    settle();
    EXPECT_EQ(storing->labelWidget()->palette().color(QPalette::WindowText), QColor(Qt::white));
    screenshot(QStringLiteral("selection_controls_dark"), page);
    applyAppTheme(false, false);
}

} // namespace selection_controls_test
