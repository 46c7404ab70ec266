// The page checks the route walk relies on: each fault a person would see is found, and a page
// laid out whole gives none, so a walk that passes means the pages read whole.
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/text/custom_text.h"
#include "support/layout_check.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each page here is built in a 400×300 window and handed to testsupport::layoutFaults, and the
// joined fault list must hold one expected fragment or be empty. The table of cases drives one
// parameterised test, which builds, shows, processes events and only then checks, so the geometry
// is settled. Faults name a widget by the path of its object names, such as page/title, so the
// names set in the cases are part of what is checked. Two tests outside the table cover exempted
// widgets and pop-up menus with windows of their own.
const QString kLong = QStringLiteral("Assign to Another Preparing Person");

// The fragment is looked for inside the fault list, so further faults do not fail a case that
// expects one. The name also becomes the test's name and must stay unique once its punctuation and
// spaces have turned into underscores.
struct Case {
    const char* name;
    // Builds the page's content inside `page` (400×300, shown); empty `expected`: no fault.
    std::function<void(QWidget* page)> build;
    const char* expected; // a fragment every fault list of the case must hold, or "" for none
};

// Sets minimum and maximum size together, which resizes the widget at once. The widgets passed
// here sit in no layout, so nothing else would give them this size, and they stay at the parent's
// top left corner.
void fixed(QWidget* w, int width, int height)
{
    w->setFixedSize(width, height);
}

// A kit table with no rows, as a listing shows it before its rows come or when there are none.
class NoRows final : public grid::DataGridSource {
public:
    using DataGridSource::DataGridSource;
    int rowCount() const override { return 0; }
    grid::DataGridRow rowAt(int) const override { return {}; }
};
// Both flags live as long as the program, so a table handed one by reference cannot outlast it.
const fw::Rx<bool> kLoading{true};
const fw::Rx<bool> kLoaded{false};

// A kit table area of `columns` columns of 120 px each in a 380 px wide panel.
void kitTable(QWidget* page, int columns, const fw::Rx<bool>& loading, bool fitToContent)
{
    grid::DataTableAreaOptions options;
    for (int c = 0; c < columns; ++c) {
        const QString name = QStringLiteral("c%1").arg(c);
        // The width and the column below carry the same name, which ties them together. Five
        // columns ask for 600 px and overrun the 380 px panel, while three ask for 360 px and fit.
        options.widths.push_back({name, 120});
        grid::GridColumn column;
        column.columnName = name;
        column.label = QStringLiteral("Col %1").arg(c);
        options.columns.push_back(column);
    }
    options.emptyWidget = new QLabel(QStringLiteral("No Record Found"));
    // With this set, the same five columns that overrun the panel are expected to give no fault.
    options.fitToContent = fitToContent;
    auto* area = new grid::DataTableArea(new NoRows(page), loading, std::move(options), page);
    // 380 px stays inside the 400 px page, so the page itself cuts nothing off and a fault can
    // only come from the columns.
    area->setGeometry(0, 0, 380, 250);
}

// Many faulty pages have a near twin that must give no fault, so the check is held both to finding
// faults and to staying silent. Widgets and models hang below the page and are deleted with it.
const Case kCases[] = {
    {"a short label in a wide box",
     [](QWidget* page) {
         auto* l = new QLabel(QStringLiteral("Refund"), page);
         l->setObjectName(QStringLiteral("title"));
         fixed(l, 200, 30);
     },
     ""},
    {"a long one-line label in a narrow box",
     [](QWidget* page) {
         auto* l = new QLabel(kLong, page);
         l->setObjectName(QStringLiteral("title"));
         fixed(l, 60, 30);
     },
     "cut text: page/title"},
    {"a wrapped label lower than its lines",
     [](QWidget* page) {
         auto* l = new QLabel(kLong + QLatin1Char(' ') + kLong, page);
         l->setWordWrap(true);
         l->setObjectName(QStringLiteral("notes"));
         // The 69 characters need several lines at 80 px, and 16 px of height has no room for
         // them.
         fixed(l, 80, 16);
     },
     "cut text: page/notes"},
    {"a wrapped label with room for its lines",
     [](QWidget* page) {
         auto* l = new QLabel(kLong + QLatin1Char(' ') + kLong, page);
         l->setWordWrap(true);
         l->setFixedWidth(120);
         // The height is asked for the same 120 px the label is fixed to, so the box holds exactly
         // the wrapped lines. Word wrap must already be on, or the answer would be the height of a
         // single line.
         l->setFixedHeight(l->heightForWidth(120));
     },
     ""},
    {"a label elided by the program with the whole text in its tooltip",
     [](QWidget* page) {
         auto* l = new QLabel(QStringLiteral("Assign to Another Preparing P…"), page);
         // The shortened text fits its 390 px box, so nothing is cut by geometry. The longer text
         // in the tooltip is what sets this label apart from the "Loading…" one in the next case.
         l->setToolTip(kLong);
         l->setObjectName(QStringLiteral("board"));
         fixed(l, 390, 30);
     },
     "elided text: page/board"},
    {"a text that ends in an ellipsis of its own",
     [](QWidget* page) {
         auto* l = new QLabel(QStringLiteral("Loading…"), page);
         fixed(l, 200, 30);
     },
     ""},
    {"a push button narrower than its text",
     [](QWidget* page) {
         auto* b = new QPushButton(QStringLiteral("Delete product"), page);
         b->setObjectName(QStringLiteral("remove"));
         fixed(b, 30, 30);
     },
     "cut button: page/remove"},
    {"a two-line push button as wide as its wider line",
     [](QWidget* page) {
         auto* b = new QPushButton(QStringLiteral("Products (0)\nGeneral · Deal · Time Deal"), page);
         b->setObjectName(QStringLiteral("family"));
         const QFontMetrics metrics = b->fontMetrics();
         // Measured with the button's own font, so the case holds whatever font is installed. Only
         // the wider line counts, and the 40 px on top leave room for the button's padding.
         fixed(b, metrics.horizontalAdvance(QStringLiteral("General · Deal · Time Deal")) + 40, 56);
     },
     ""},
    {"a two-line push button narrower than its second line",
     [](QWidget* page) {
         auto* b = new QPushButton(QStringLiteral("Products (0)\nGeneral · Deal · Time Deal"), page);
         b->setObjectName(QStringLiteral("family"));
         const QFontMetrics metrics = b->fontMetrics();
         // Wide enough for the first line but not for the second, so a check that measured the
         // first line alone would miss this fault.
         fixed(b, metrics.horizontalAdvance(QStringLiteral("Products (0)")) + 20, 56);
     },
     "cut button: page/family"},
    {"a kit button narrower than its label",
     [](QWidget* page) {
         auto* b = new CustomButtonNew(
             QStringLiteral("Add to cart  Rs. 12,450"), [] {}, {}, page);
         b->setObjectName(QStringLiteral("addToCart"));
         fixed(b, 70, 40);
     },
     "cut button: page/addToCart"},
    {"a kit text cut short of its last line",
     [](QWidget* page) {
         CustomTextOptions options;
         options.maxLines = 1;
         // The kit text shortens itself while drawing and its text stays whole, so the fault
         // expected is "cut text" and not "elided text".
         options.overflow = TextOverflow::Ellipsis;
         auto* t = new CustomText(kLong, options, page);
         t->setObjectName(QStringLiteral("status"));
         fixed(t, 70, 30);
     },
     "cut text: page/status"},
    {"a label that runs past the right edge of its box",
     [](QWidget* page) {
         auto* box = new QWidget(page);
         box->setObjectName(QStringLiteral("card"));
         box->setGeometry(0, 0, 100, 40);
         auto* l = new QLabel(QStringLiteral("Next"), box);
         l->setObjectName(QStringLiteral("next"));
         // The label runs from 80 to 140 px in a box 100 px wide, so its last 40 px are hidden.
         // Its height fits, as it ends at 35 of 40 px.
         l->setGeometry(80, 5, 60, 30);
     },
     "clipped: page/card/next"},
    {"a label below the fold of a scroll area",
     [](QWidget* page) {
         auto* area = new QScrollArea(page);
         area->setGeometry(0, 0, 300, 100);
         auto* content = new QWidget;
         content->setFixedSize(280, 600);
         auto* l = new QLabel(QStringLiteral("Logout"), content);
         // The label starts at 560 px in an area 100 px high, but scrolling down reaches it, so it
         // is no fault.
         l->setGeometry(0, 560, 100, 30);
         // The content was made without a parent; the scroll area takes ownership of it here.
         area->setWidget(content);
     },
     ""},
    {"a label past the side of a scroll area with no sideways bar",
     [](QWidget* page) {
         auto* area = new QScrollArea(page);
         area->setObjectName(QStringLiteral("list"));
         area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         area->setGeometry(0, 0, 200, 100);
         auto* content = new QWidget;
         content->setFixedSize(500, 80);
         auto* l = new QLabel(QStringLiteral("Usage"), content);
         l->setObjectName(QStringLiteral("usage"));
         // The label spans 400 to 490 px in an area 200 px wide, and with the bar off a user has
         // no bar to bring it into view.
         l->setGeometry(400, 0, 90, 30);
         area->setWidget(content);
     },
     "cut sideways by the scroll area list"},
    {"a table wider than its panel",
     [](QWidget* page) {
         auto* model = new QStandardItemModel(3, 6, page);
         auto* view = new QTableView(page);
         view->setObjectName(QStringLiteral("promos"));
         view->setModel(model);
         view->setGeometry(0, 0, 300, 200);
         // Six columns of 120 px make 720 px in a view 300 px wide.
         for (int c = 0; c < 6; ++c)
             view->setColumnWidth(c, 120);
     },
     "sideways scroll: page/promos"},
    {"a table whose columns run past it with the scroll bar turned off",
     [](QWidget* page) {
         auto* model = new QStandardItemModel(3, 6, page);
         auto* view = new QTableView(page);
         view->setObjectName(QStringLiteral("refunds"));
         // The columns are as wide as in the case before; only this policy turns the expected
         // fault from a sideways scroll into columns out of reach.
         view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         view->setModel(model);
         view->setGeometry(0, 0, 300, 200);
         for (int c = 0; c < 6; ++c)
             view->setColumnWidth(c, 120);
     },
     "columns out of reach: page/refunds"},
    {"a table header too narrow for its title",
     [](QWidget* page) {
         auto* model = new QStandardItemModel(1, 2, page);
         model->setHorizontalHeaderLabels({QStringLiteral("Amount"), QStringLiteral("Order Refund Reasons")});
         auto* view = new QTableView(page);
         view->setModel(model);
         view->setGeometry(0, 0, 390, 200);
         // A stretched last column would grow to fill the 390 px view and its title would fit;
         // unstretched, it keeps the 50 px set below.
         view->horizontalHeader()->setStretchLastSection(false);
         view->setColumnWidth(0, 100);
         view->setColumnWidth(1, 50);
     },
     "column \"Order Refund Reasons\""},
    {"a table that fits its panel",
     [](QWidget* page) {
         auto* model = new QStandardItemModel(2, 2, page);
         model->setHorizontalHeaderLabels({QStringLiteral("Amount"), QStringLiteral("Status")});
         auto* view = new QTableView(page);
         view->setModel(model);
         view->setGeometry(0, 0, 390, 200);
         view->setColumnWidth(0, 120);
         view->setColumnWidth(1, 120);
     },
     ""},
    {"an empty kit table whose design columns are wider than its panel", [](QWidget* page) { kitTable(page, 5, kLoaded, false); },
     "sideways scroll: page/dataTableArea"},
    {"a loading kit table whose design columns are wider than its panel",
     [](QWidget* page) { kitTable(page, 5, kLoading, false); }, "sideways scroll: page/dataTableArea"},
    {"an empty kit table whose columns fit its panel", [](QWidget* page) { kitTable(page, 3, kLoaded, false); }, ""},
    {"an empty kit table that fits its columns to their content", [](QWidget* page) { kitTable(page, 5, kLoaded, true); }, ""},
    {"two widgets of one layout on the same spot",
     [](QWidget* page) {
         auto* grid = new QGridLayout(page);
         auto* a = new QLabel(QStringLiteral("Date"));
         a->setObjectName(QStringLiteral("date"));
         auto* b = new QLabel(QStringLiteral("Customer"));
         b->setObjectName(QStringLiteral("customer"));
         grid->addWidget(a, 0, 0);
         // Both labels share cell 0,0, so the grid lays them over each other. Adding them to the
         // grid also makes them children of the page, which gives them their page/ paths.
         grid->addWidget(b, 0, 0);
     },
     "overlap: page/date and page/customer"},
    {"an input squeezed below the height of its text",
     [](QWidget* page) {
         auto* edit = new QLineEdit(QStringLiteral("Work Handover Notes"), page);
         edit->setObjectName(QStringLiteral("notes"));
         fixed(edit, 200, 8);
     },
     "squeezed input: page/notes"},
    {"two texts the screen placed over each other",
     [](QWidget* page) {
         auto* a = new QLabel(QStringLiteral("30 Dec 2026"), page);
         a->setObjectName(QStringLiteral("date"));
         a->setGeometry(10, 10, 120, 20);
         auto* b = new QLabel(QStringLiteral("Ayesha Khan"), page);
         b->setObjectName(QStringLiteral("customer"));
         // The first label covers x 10 to 130 and y 10 to 30, this one x 40 to 160 and y 12 to 32,
         // so they share an area of 90×18 px.
         b->setGeometry(40, 12, 120, 20);
     },
     "overlap: page/date and page/customer"},
    {"a row of whole labels",
     [](QWidget* page) {
         auto* row = new QHBoxLayout(page);
         row->addWidget(new QLabel(QStringLiteral("Date")));
         row->addWidget(new QLabel(QStringLiteral("Customer")));
         row->addWidget(new QPushButton(QStringLiteral("View")));
     },
     ""},
};

class LayoutCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCheck, FindsWhatAPersonSeesCutAndNothingElse)
{
    const Case& c = GetParam();
    QWidget window;
    window.resize(400, 300);
    auto* page = new QWidget(&window);
    // This name is the first part of every path the cases expect.
    page->setObjectName(QStringLiteral("page"));
    page->setGeometry(0, 0, 400, 300);
    // Built before the window is shown, so the new children appear with it and need no show() of
    // their own.
    c.build(page);
    window.show();
    // Lets the pending show and layout events run; without it, widgets in layouts could be checked
    // before they have their final places.
    QApplication::processEvents();
    const QStringList faults = testsupport::layoutFaults(page, &window);
    // An empty fragment is contained in any text, so these cases need their own branch, or they
    // would pass with faults present.
    if (!*c.expected)
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    else
        EXPECT_TRUE(faults.join(u'\n').contains(QString::fromUtf8(c.expected))) << "expected \"" << c.expected << "\" in:\n"
                                                                                << faults.join(u'\n').toStdString();
}

// Test names may hold only letters, digits and underscores, so "a two-line push button" starts its
// name as a_two_line_push_button.
INSTANTIATE_TEST_SUITE_P(Pages, LayoutCheck, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(LayoutCheckExempt, AWidgetTheScreenExemptsIsPassedOverWithWhatItHolds)
{
    QWidget window;
    window.resize(400, 300);
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 400, 300);
    auto* chips = new QWidget(page);
    chips->setObjectName(QStringLiteral("chips"));
    chips->setGeometry(0, 0, 100, 40);
    auto* chip = new QLabel(kLong, chips);
    chip->setGeometry(0, 0, 300, 30);
    window.show();
    QApplication::processEvents();
    // Shows first that the page is faulty without the exemption, so the empty list at the end can
    // only come from the option.
    ASSERT_FALSE(testsupport::layoutFaults(page, &window).isEmpty());
    testsupport::LayoutCheckOptions options;
    // Only the box is matched. The 300 px label that overruns it has no name and does not match,
    // so an empty list proves that the children are passed over too.
    options.exempt = [](const QWidget* w) { return w->objectName() == QLatin1String("chips"); };
    EXPECT_TRUE(testsupport::layoutFaults(page, &window, options).isEmpty());
}

TEST(LayoutCheckPopups, AMenuReachingPastTheWindowIsNamedAndOneInsideIsNot)
{
    QWidget window;
    window.setGeometry(0, 0, 400, 300);
    window.show();
    QApplication::processEvents();
    QMenu menu;
    menu.setObjectName(QStringLiteral("rowMenu"));
    menu.addAction(QStringLiteral("Delete business"));
    menu.addAction(QStringLiteral("Restore"));
    // Menus are placed in screen coordinates, so the position starts from the window's frame.
    // show() returns at once, where exec() would block the test.
    menu.move(window.frameGeometry().topLeft() + QPoint(10, 10));
    menu.show();
    QApplication::processEvents();
    EXPECT_TRUE(testsupport::popupsOutside(&window).isEmpty()) << testsupport::popupsOutside(&window).join(u'\n').toStdString();
    // Puts the menu's left edge 20 px short of the window's right edge and 10 px below its top, so
    // a menu wider than that reaches outside.
    menu.move(window.frameGeometry().topRight() - QPoint(20, -10));
    QApplication::processEvents();
    const QStringList outside = testsupport::popupsOutside(&window);
    // Stops the test here when the list is empty, since front() below needs an entry.
    ASSERT_EQ(outside.size(), 1);
    EXPECT_TRUE(outside.front().contains(QLatin1String("rowMenu")));
}

} // namespace
