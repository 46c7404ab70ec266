/*
 * Checks how an overlay host wraps pages in a frame that outlives them, by navigating step by step
 * and inspecting the widget tree after each step. Each test registers routes, hands the host a
 * function that builds the frame, navigates, and lets Qt process pending events before it reads
 * visibility or geometry. The frame value carries the outer widget, the slot pages go into and, in
 * one test, a function that picks the slot from the route. Probe calls read the host's current
 * frame and slot, while QPointers reveal whether a widget was deleted.
 */
#include "app/shell/root_window.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A shell like the large-screen one: a side menu on the left, a sync bar and a connection
// banner above the page slot.
fw::PageFrame buildShell()
{
    auto* shell = new QWidget;
    shell->setObjectName("shell");
    // The id selector keeps this background on the shell alone; a bare rule would cascade to the
    // children.
    shell->setStyleSheet("#shell { background:#E2E8F0; }");
    auto* row = new QHBoxLayout(shell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* menu = new QWidget;
    menu->setObjectName("sideMenu");
    // The width checks after a resize subtract this 200, so the two must change together.
    menu->setFixedWidth(200);
    menu->setStyleSheet("#sideMenu { background:#0F172A; } QLabel { color:#CBD5E1; font-size:14px; padding:10px 18px; }");
    auto* menuColumn = new QVBoxLayout(menu);
    for (const char* item : {"Dashboard", "Orders", "Menu", "Inventory", "Reports"})
        menuColumn->addWidget(new QLabel(item));
    menuColumn->addStretch();
    row->addWidget(menu);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* sync = new QLabel("Synced 2 minutes ago");
    sync->setObjectName("syncBar");
    sync->setStyleSheet("background:#DCFCE7; color:#166534; padding:6px 16px;");
    auto* banner = new QLabel("Offline: changes are kept on this device");
    banner->setObjectName("connectionBanner");
    banner->setStyleSheet("background:#FEF3C7; color:#92400E; padding:6px 16px;");
    // The slot gets no layout, so a page's size inside it has to be set by whoever places it
    // there. Tests find this widget by its object name.
    auto* slot = new QWidget;
    slot->setObjectName("pageSlot");
    right->addWidget(sync);
    right->addWidget(banner);
    // Only the slot has a stretch factor, so it takes the height the two labels leave over.
    right->addWidget(slot, 1);
    row->addLayout(right, 1);
    // No slot-choosing function is given, so pages have just this one slot to go to.
    return {shell, slot};
}

// Builds a page without a parent, so the host can put it in a slot or directly in itself.
QWidget* listPage(const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(title);
    page->setStyleSheet("background:#F8FAFC;");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 22, 28, 22);
    auto* heading = new QLabel(title);
    heading->setStyleSheet("font-size:24px; font-weight:600; color:#0F172A;");
    column->addWidget(heading);
    for (const char* line :
         {"#2051  Table 2  Preparing  1,640", "#2052  Delivery  Accepted  980", "#2053  Takeaway  Ready  420"}) {
        auto* label = new QLabel(line);
        label->setStyleSheet("background:white; border:1px solid #CBD5E1; border-radius:8px; padding:12px; color:#334155;");
        column->addWidget(label);
    }
    column->addStretch();
    return page;
}

} // namespace

// The frame is built once and stays while pages change inside it; a page it does not wrap fills
// the host on its own, and the frame comes back under the next page it wraps.
TEST(PageFrame, ShellStaysWhilePagesChangeInsideIt)
{
    // Locals are destroyed in reverse order, so the host goes first, then the navigator it points
    // to, then the registry.
    fw::Registry registry;
    fw::Navigator nav{&registry};
    fw::OverlayHost host{&nav};
    for (const char* path : {"/dashboard", "/orders", "/signin"})
        nav.routes().add({.path = path, .page = [](const fw::RouteContext& ctx) { return listPage(ctx.name); }});
    // Counts calls of the builder, since a rebuilt frame could otherwise look just like the first
    // one.
    int built = 0;
    host.setPageFrame(
        [&built] {
            ++built;
            return buildShell();
        },
        [](const fw::RouteInfo& route) { return route.name != "/signin"; });
    host.resize(1100, 700);
    host.show();
    EXPECT_EQ(fw::OverlayHostProbe::pageFrame(host), nullptr) << "built only for a page it wraps";

    struct Step {
        std::function<void()> go;
        const char* page;
        bool framed;
    };
    // The stack runs dashboard, then orders in its place, then orders with signin on top, then
    // orders again. The last step shows that the frame returns after an unframed page.
    const std::vector<Step> steps = {
        {[&] { nav.toNamed("/dashboard"); }, "/dashboard", true},
        {[&] { nav.offNamed("/orders"); }, "/orders", true},
        {[&] { nav.toNamed("/signin"); }, "/signin", false},
        {[&] { nav.back(); }, "/orders", true},
    };
    QPointer<QWidget> shell;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        step.go();
        QCoreApplication::processEvents();
        // Picked up on the first step and kept for comparison. If the frame were deleted midway,
        // the QPointer would go null and take the new one here, so the build count after the loop
        // is needed as well.
        if (!shell)
            shell = fw::OverlayHostProbe::pageFrame(host);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(fw::OverlayHostProbe::pageFrame(host), shell.data());
        QWidget* page = nav.widget(nav.top()->id);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        // On /signin the shell must still exist but be hidden, with the page outside it.
        EXPECT_EQ(shell->isVisible(), step.framed);
        EXPECT_EQ(shell->isAncestorOf(page), step.framed);
        QWidget* slot = shell->findChild<QWidget*>("pageSlot");
        // A widget's geometry is relative to its parent, so filling the parent means being equal
        // to the parent's rect, which starts at 0,0.
        EXPECT_EQ(page->geometry(), step.framed ? slot->rect() : host.rect());
    }
    EXPECT_EQ(built, 1);

    // The page follows the slot when the window changes size.
    host.resize(1300, 800);
    QCoreApplication::processEvents();
    QWidget* slot = shell->findChild<QWidget*>("pageSlot");
    // The row has no margins or spacing, so the menu alone takes width: 1300 - 200 = 1100.
    EXPECT_EQ(slot->width(), 1300 - 200);
    EXPECT_EQ(nav.widget(nav.top()->id)->geometry(), slot->rect());
}

TEST(PageFrame, ScreenshotOfADialogOverAFramedPage)
{
    RootWindow window;
    fw::Navigator& nav = window.navigator();
    // No page filter is passed, and /orders is still expected to be framed.
    window.overlayHost().setPageFrame(buildShell);
    nav.routes().add({.path = "/orders", .page = [](const fw::RouteContext&) { return listPage("Orders"); }});
    nav.toNamed("/orders");
    // Opened after the page, so the picture has the dialog above a page that already sits in the
    // frame.
    nav.openDialog([](const fw::RouteContext& ctx) {
        auto* frame = new QFrame;
        // QLabel derives from QFrame, so the first rule also gives the labels a white background.
        frame->setStyleSheet("QFrame { background:white; border-radius:12px; } QLabel { color:#0F172A; }"
                             "QPushButton { padding:8px 18px; }");
        frame->setFixedSize(420, 180);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(26, 22, 26, 22);
        auto* title = new QLabel("Cancel order #2052?");
        title->setStyleSheet("font-size:18px; font-weight:700;");
        column->addWidget(title);
        column->addWidget(new QLabel("The customer will be told by message."));
        column->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* keep = new QPushButton("Keep");
        // The handle is copied into the lambda because ctx is a reference to the builder's
        // argument and a click comes after the builder has returned.
        QObject::connect(keep, &QPushButton::clicked, [handle = ctx.dialog()] { handle.close(false); });
        auto* cancel = new QPushButton("Cancel order");
        cancel->setDefault(true);
        QObject::connect(cancel, &QPushButton::clicked, [handle = ctx.dialog()] { handle.close(true); });
        buttons->addWidget(keep);
        buttons->addWidget(cancel);
        column->addLayout(buttons);
        return frame;
    });
    window.show();
    QCoreApplication::processEvents();

    ASSERT_NE(fw::OverlayHostProbe::pageFrame(window.overlayHost()), nullptr);
    const QString path = testsupport::saveScreenshot(&window, QStringLiteral("page_frame_dialog"));
    // An empty path counts as a failed save, and the file must also have content.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 0);
}

namespace {

// A frame with two areas: its own slot (bare pages) and the slot of an inner shell with a side
// menu, which the frame shows only for pages that ask for it. Counts how often the inner shell
// and its menu are built.
struct TwoAreaFrame {
    int innerBuilt = 0;
    // Both pointers go null by themselves when the outer shell is deleted, as these widgets are
    // its descendants.
    QPointer<QWidget> inner;
    QPointer<QWidget> innerSlot;

    // The returned slot function captures this, so the object must stay alive and in place for as
    // long as that function can be called.
    fw::PageFrame build()
    {
        auto* shell = new QWidget;
        shell->setObjectName("outerShell");
        auto* column = new QVBoxLayout(shell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* bar = new QLabel("Synced");
        bar->setFixedHeight(30);
        column->addWidget(bar);
        auto* slot = new QWidget;
        slot->setObjectName("bareSlot");
        column->addWidget(slot, 1);
        // This layout exists for the inner shell, which is added to it later and fills the slot
        // edge to edge.
        auto* slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        return {shell, slot, [this, slot](const fw::RouteInfo& route) -> QWidget* {
                    // A route that sets no frameSlot, such as /welcome, takes this branch too.
                    if (route.frameSlot != "side") {
                        // The inner shell is null until a "side" route has come up. It is hidden
                        // and not deleted, so its menu survives, and it must not cover the bare
                        // page that shares this slot.
                        if (inner)
                            inner->hide();
                        return slot;
                    }
                    if (!inner) {
                        ++innerBuilt;
                        inner = new QWidget;
                        inner->setObjectName("innerShell");
                        auto* row = new QHBoxLayout(inner);
                        row->setContentsMargins(0, 0, 0, 0);
                        row->setSpacing(0);
                        auto* menu = new QWidget;
                        menu->setObjectName("sideMenu");
                        menu->setFixedWidth(180);
                        row->addWidget(menu);
                        innerSlot = new QWidget;
                        innerSlot->setObjectName("innerSlot");
                        row->addWidget(innerSlot, 1);
                        // Adding it to the layout makes the slot its parent, so it is deleted
                        // along with the outer shell.
                        slot->layout()->addWidget(inner);
                    }
                    // Undoes the hide from an earlier bare page; without it, going from /welcome
                    // back to /orders would leave the page invisible.
                    inner->show();
                    return innerSlot;
                }};
    }
};

} // namespace

// Pages move between the frame's bare area and an inner shell's area as they come to the top; the
// inner shell is built once and its side menu is the same widget whichever page it frames.
TEST(PageFrame, PagesMoveBetweenTheBareAreaAndAnInnerShellThatStays)
{
    fw::Registry registry;
    fw::Navigator nav{&registry};
    fw::OverlayHost host{&nav};
    nav.routes().add({.path = "/welcome", .page = [](const fw::RouteContext& ctx) { return listPage(ctx.name); }});
    for (const char* path : {"/orders", "/stock"})
        nav.routes().add(
            {.path = path, .page = [](const fw::RouteContext& ctx) { return listPage(ctx.name); }, .frameSlot = "side"});
    TwoAreaFrame frame;
    host.setPageFrame([&frame] { return frame.build(); });
    host.resize(1000, 600);
    host.show();

    struct Step {
        std::function<void()> go;
        const char* page;
        bool inInner;
    };
    // The stack is welcome, welcome and orders, welcome and stock, welcome, then welcome and
    // orders. The last step enters the inner area a second time, after it has been hidden.
    const std::vector<Step> steps = {
        {[&] { nav.toNamed("/welcome"); }, "/welcome", false}, {[&] { nav.toNamed("/orders"); }, "/orders", true},
        {[&] { nav.offNamed("/stock"); }, "/stock", true},     {[&] { nav.back(); }, "/welcome", false},
        {[&] { nav.toNamed("/orders"); }, "/orders", true},
    };
    QPointer<QWidget> shell;
    QPointer<QWidget> menu;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        step.go();
        QCoreApplication::processEvents();
        ASSERT_TRUE(nav.top().has_value());
        ASSERT_EQ(nav.top()->name, step.page);
        if (!shell)
            shell = fw::OverlayHostProbe::pageFrame(host);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(fw::OverlayHostProbe::pageFrame(host), shell.data()) << "the outer shell is never rebuilt";
        QWidget* page = nav.widget(nav.top()->id);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        // Read after the step has run, because innerSlot is null until /orders first builds the
        // inner shell.
        QWidget* expectedSlot = step.inInner ? frame.innerSlot.data() : shell->findChild<QWidget*>("bareSlot");
        ASSERT_NE(expectedSlot, nullptr);
        // Compares the direct parent: the bare slot is also an ancestor of the inner slot, so an
        // ancestor check could not tell the two areas apart.
        EXPECT_EQ(page->parentWidget(), expectedSlot);
        EXPECT_EQ(fw::OverlayHostProbe::currentPageSlot(host), expectedSlot);
        EXPECT_EQ(page->geometry(), expectedSlot->rect()) << "the page fills the area it sits in";
        // Skipped for the first /welcome, when there is no inner shell yet.
        if (frame.inner) {
            EXPECT_EQ(frame.inner->isVisible(), step.inInner);
            QWidget* currentMenu = frame.inner->findChild<QWidget*>("sideMenu");
            if (!menu)
                menu = currentMenu;
            EXPECT_EQ(currentMenu, menu.data()) << "the side menu is the same widget after switching pages";
        }
    }
    EXPECT_EQ(frame.innerBuilt, 1);
    // The inner menu is 180 wide, which leaves 1000 - 180 = 820.
    EXPECT_EQ(frame.innerSlot->width(), 1000 - 180);

    // The page in the inner area follows it when the window changes size.
    host.resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(nav.widget(nav.top()->id)->geometry(), frame.innerSlot->rect());
    EXPECT_EQ(frame.innerSlot->width(), 1200 - 180);

    // Replacing the frame hands every page, the ones in the inner area too, back to the host
    // before the old shell goes: no page dies with it.
    std::vector<QPointer<QWidget>> pages;
    // The stack now holds /welcome and /orders, one page from each area, so both cases are
    // covered.
    for (const fw::RouteInfo& route : nav.stack())
        pages.emplace_back(nav.widget(route.id));
    host.setPageFrame(buildShell);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell, nullptr);
    for (const QPointer<QWidget>& page : pages)
        EXPECT_NE(page, nullptr);
    // The new frame has a single slot, so /orders lands there although its route still asks for
    // "side".
    EXPECT_EQ(fw::OverlayHostProbe::currentPageSlot(host),
              fw::OverlayHostProbe::pageFrame(host)->findChild<QWidget*>("pageSlot"));
}
