// A view's rebuild queued from its own bindings: asked for many times in one event it runs once,
// after that event; asked for again it runs again; a view closed before then never runs it.
#include "framework/queued_rebuild.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// As the views hold it: a member of the widget it rebuilds.
struct CountingView : QWidget {
    explicit CountingView(int& runs) : rebuild(this, [&runs] { ++runs; }) {}
    fw::QueuedRebuild rebuild;
};

void finishCurrentEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(QueuedRebuild, RunsOnceAfterTheEventThatAskedAndAgainWhenAskedAgain)
{
    int runs = 0;
    CountingView view(runs);
    view.rebuild.request();
    view.rebuild.request();
    view.rebuild.request();
    EXPECT_EQ(runs, 0); // never inside the event that asked: the tapped button is still in use
    finishCurrentEvents();
    EXPECT_EQ(runs, 1);
    finishCurrentEvents();
    EXPECT_EQ(runs, 1);
    view.rebuild.request();
    finishCurrentEvents();
    EXPECT_EQ(runs, 2);
}

TEST(QueuedRebuild, AViewClosedBeforeTheRebuildRanNeverRunsIt)
{
    int runs = 0;
    auto view = std::make_unique<CountingView>(runs);
    view->rebuild.request();
    view.reset();
    finishCurrentEvents();
    EXPECT_EQ(runs, 0);
}
