#include "framework/window_size.h"

#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>

TEST(WindowSize, WidthClassesCutAtTheBreakpoints)
{
    struct Case {
        int width;
        fw::WidthClass expected;
    };
    for (const Case& c :
         {Case{0, fw::WidthClass::Below600}, Case{599, fw::WidthClass::Below600}, Case{600, fw::WidthClass::From600},
          Case{719, fw::WidthClass::From600}, Case{720, fw::WidthClass::From720}, Case{999, fw::WidthClass::From720},
          Case{1000, fw::WidthClass::From1000}, Case{1079, fw::WidthClass::From1000}, Case{1080, fw::WidthClass::From1080},
          Case{2560, fw::WidthClass::From1080}}) {
        EXPECT_EQ(fw::widthClassOf(c.width), c.expected) << c.width;
    }
}

// The watcher follows resizes; only a crossed breakpoint announces a new class; it stops when it
// goes and survives the widget going first.
TEST(WindowSize, WatcherFollowsAWidgetsWidth)
{
    auto widget = std::make_unique<QWidget>();
    widget->resize(500, 400);
    widget->show();
    auto watcher = std::make_unique<fw::WidthWatcher>(widget.get());
    EXPECT_EQ(watcher->width().value(), 500);
    EXPECT_EQ(watcher->widthClass().value(), fw::WidthClass::Below600);

    std::vector<fw::WidthClass> classes;
    auto listening = watcher->widthClass().subscribe([&](fw::WidthClass c) { classes.push_back(c); });
    for (int width : {650, 700, 1000, 1200, 1100})
        widget->resize(width, 400);
    EXPECT_EQ(classes, (std::vector{fw::WidthClass::From600, fw::WidthClass::From1000, fw::WidthClass::From1080}));
    EXPECT_EQ(watcher->width().value(), 1100);
    EXPECT_TRUE(watcher->atLeast(1080));
    EXPECT_FALSE(watcher->atLeast(1101));

    // Watching another widget takes its width at once; the first one is no longer followed.
    QWidget other;
    other.resize(640, 300);
    watcher->watch(&other);
    EXPECT_EQ(watcher->widthClass().value(), fw::WidthClass::From600);
    widget->resize(300, 400);
    EXPECT_EQ(watcher->width().value(), 640);

    // The watched widget may go first, and resizing after the watcher went is harmless.
    fw::WidthWatcher survivor(widget.get());
    widget.reset();
    EXPECT_EQ(survivor.width().value(), 300);
    listening.cancel();
    watcher.reset();
    other.resize(900, 300);
}
