// A layout that follows its host's width: a row from the width given, a column below it, set at
// once and again at each resize; following again moves to the new layout, and a layout that was
// deleted is left alone.
#include "app/custom_widgets/layout/width_direction.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

void resizeTo(QWidget& host, int width)
{
    host.resize(width, 100);
    // A hidden widget's resize event is sent at once by resize() only while it is visible.
    QResizeEvent event(host.size(), QSize());
    QCoreApplication::sendEvent(&host, &event);
}

// A host of `width` holding an empty layout in `direction`.
QBoxLayout* hostedLayout(QWidget& host, QBoxLayout::Direction direction, int width)
{
    auto* outer = host.layout() ? static_cast<QVBoxLayout*>(host.layout()) : new QVBoxLayout(&host);
    auto* inner = new QBoxLayout(direction);
    outer->addLayout(inner);
    host.resize(width, 100);
    return inner;
}

TEST(WidthDirection, RowFromTheWidthGivenColumnBelowIt)
{
    const struct {
        int width;
        QBoxLayout::Direction direction;
    } cases[] = {
        {519, QBoxLayout::TopToBottom},
        {520, QBoxLayout::LeftToRight},
        {900, QBoxLayout::LeftToRight},
        {120, QBoxLayout::TopToBottom},
    };
    QWidget host;
    QBoxLayout* row = hostedLayout(host, QBoxLayout::LeftToRight, 300);
    kit::followWidth(&host, row, 520);
    EXPECT_EQ(row->direction(), QBoxLayout::TopToBottom) << "set at once for the width the host has";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        resizeTo(host, c.width);
        EXPECT_EQ(row->direction(), c.direction);
    }
}

TEST(WidthDirection, FollowingAgainMovesToTheNewLayoutAndADeletedOneIsLeftAlone)
{
    QWidget host;
    QBoxLayout* first = hostedLayout(host, QBoxLayout::LeftToRight, 800);
    kit::followWidth(&host, first, 520);
    QBoxLayout* second = hostedLayout(host, QBoxLayout::TopToBottom, 800);
    kit::followWidth(&host, second, 1000);
    EXPECT_EQ(second->direction(), QBoxLayout::TopToBottom);
    resizeTo(host, 1200);
    EXPECT_EQ(second->direction(), QBoxLayout::LeftToRight);
    resizeTo(host, 300);
    EXPECT_EQ(first->direction(), QBoxLayout::LeftToRight) << "the layout no longer followed keeps its direction";
    EXPECT_EQ(second->direction(), QBoxLayout::TopToBottom);
    host.layout()->removeItem(second);
    delete second;
    resizeTo(host, 1200); // must not touch the deleted layout
    EXPECT_EQ(first->direction(), QBoxLayout::LeftToRight);
}

} // namespace
