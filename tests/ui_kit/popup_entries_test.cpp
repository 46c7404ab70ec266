// Pop-up lists and menus draw their entries whole in the program's style: a combo box's list opens
// wide enough for its longest entry, even from a narrow box, and stays inside the box's window; a
// menu is as wide as its entries are drawn. Whole is read from the pixels: the ink of the entry
// spans as wide as the same text drawn alone.
#include "app/custom_widgets/windows/popup_windows.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <cstdlib>

namespace popup_entries_test {

// The width of the columns in `area` holding a pixel unlike `ground`.
int inkSpan(const QImage& image, const QRect& area, QRgb ground)
{
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb c = image.pixel(x, y);
            if (std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) + std::abs(qBlue(c) - qBlue(ground)) > 90) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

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

// How wide the ink of `text` in `font` is, drawn alone on white.
int inkWidthAlone(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(20, metrics.ascent() + 5, text);
    }
    return inkSpan(image, image.rect(), qRgb(255, 255, 255));
}

class PopupEntries : public testsupport::ScreenTest {
protected:
    void SetUp() override { installed_theme::apply(false); }
};

TEST_F(PopupEntries, AComboListOpensWideEnoughForItsLongestEntryAndInsideTheWindow)
{
    // Each box is as wide as its own longest entry asks, as a filter beside a search is: the list's
    // rows also hold the room of the chosen entry's check, so a list only as wide as its box cut them.
    const QString longest = QStringLiteral("Demo Order Taker");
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
        QAbstractItemView* view = box->view();
        const QImage drawn = view->viewport()->grab().toImage().scaled(view->viewport()->size());
        const QRect row = view->visualRect(box->model()->index(1, 0)).intersected(view->viewport()->rect());
        const QRgb ground = drawn.pixel(row.right() - 1, row.top() + 1);
        EXPECT_GE(inkSpan(drawn, row, ground), inkWidthAlone(longest, view->font()) - 1)
            << "the longest entry is drawn whole, in a list " << list->width() << " wide from a box " << box->width()
            << " wide";
        const QRect window(page->window()->mapToGlobal(QPoint(0, 0)), page->window()->size());
        const QRect shown(list->mapToGlobal(QPoint(0, 0)), list->size());
        EXPECT_TRUE(window.contains(shown)) << "the list stays inside the window";
        box->hidePopup();
        settle();
    }
}

TEST_F(PopupEntries, AMenuIsAsWideAsItsEntriesAreDrawn)
{
    const QString longest = QStringLiteral("Restore the business and its branches");
    QMenu menu;
    menu.addAction(QStringLiteral("Edit"));
    QAction* entry = menu.addAction(longest);
    QAction* checkable = menu.addAction(QStringLiteral("Show deleted"));
    checkable->setCheckable(true);
    menu.popup(QPoint(40, 40));
    settle();
    ASSERT_TRUE(menu.isVisible());
    const QImage drawn = menu.grab().toImage().scaled(menu.size());
    const QRect row = menu.actionGeometry(entry);
    const QRgb ground = drawn.pixel(row.right() - 2, row.top() + 1);
    EXPECT_GE(inkSpan(drawn, row, ground), inkWidthAlone(longest, menu.font()) - 1)
        << "the entry is drawn whole in a menu " << menu.width() << " wide";
    menu.close();
}

} // namespace popup_entries_test

