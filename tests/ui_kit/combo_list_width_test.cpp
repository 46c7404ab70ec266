// A combo box's list opens wide enough for its longest entry, even from a narrow box: first where
// the widened list goes inside the box's window, then real boxes opened in the program's style.
#include "app/custom_widgets/windows/popup_windows.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>

#include <gtest/gtest.h>

namespace combo_list_width_test {

TEST(ComboListWidth, AWidenedListStaysInsideTheBoxsWindow)
{
    struct Case {
        const char* name;
        QRect list;
        int needed;
        QRect expected;
    };
    const QRect window(100, 50, 1000, 600);
    const Case cases[] = {
        {"wide enough already: as Qt placed it", {300, 200, 160, 80}, 120, {300, 200, 160, 80}},
        {"room on the right: widened from the box's left edge", {300, 200, 100, 80}, 180, {300, 200, 180, 80}},
        {"at the window's right edge: ends at the box's right edge", {1000, 200, 100, 80}, 180, {920, 200, 180, 80}},
        {"wider than the window: the window's width, from its left edge", {600, 200, 100, 80}, 1400, {100, 200, 1000, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::widenedComboList(c.list, c.needed, window), c.expected) << c.name;
}

class ComboList : public testsupport::ScreenTest {
protected:
    void SetUp() override { installed_theme::apply(false); }
};

TEST_F(ComboList, OpensWideEnoughForItsLongestEntryAndInsideTheWindow)
{
    // Each box is as wide as its own longest entry asks, as a filter beside a search is: the list's
    // rows also hold the check of the chosen entry, so a list only as wide as its box cuts them.
    const QString longest = QStringLiteral("Point Of Sale");
    QComboBox* left = nullptr;
    QComboBox* right = nullptr;
    QWidget* page = showPage([&] {
        auto* host = new QWidget;
        auto* row = new QHBoxLayout(host);
        for (QComboBox** box : {&left, &right}) {
            *box = new QComboBox(host);
            (*box)->addItems({QStringLiteral("All"), longest});
        }
        row->addWidget(left);
        row->addStretch(1);
        row->addWidget(right);
        return host;
    });
    for (QComboBox* box : {left, right}) {
        box->showPopup();
        settle();
        QWidget* list = box->view()->window();
        ASSERT_TRUE(list->isVisible());
        // The rows' own measure of what they need: the check's room, the text and the margins.
        EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0))
            << "the longest entry is drawn whole, in a list " << list->width() << " wide from a box "
            << box->width() << " wide";
        const QRect window(page->window()->mapToGlobal(QPoint(0, 0)), page->window()->size());
        const QRect shown(list->mapToGlobal(QPoint(0, 0)), list->size());
        EXPECT_TRUE(window.contains(shown)) << "the list stays inside the window";
        box->hidePopup();
        settle();
    }
}

} // namespace combo_list_width_test
