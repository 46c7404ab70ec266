// A flat layout: no margins of its own, the spacing asked, on its holder or free for nesting, so
// its items sit at the holder's edge and the given distance apart.
#include "app/custom_widgets/layout/flat_layout.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two fixed blocks in `layout` on a holder of 300 x 200, laid out.
template <typename Layout>
std::pair<QRect, QRect> laidOut(QWidget& holder, Layout* layout)
{
    auto* a = new QWidget;
    auto* b = new QWidget;
    a->setFixedSize(40, 30);
    b->setFixedSize(40, 30);
    if constexpr (std::is_same_v<Layout, QGridLayout>) {
        layout->addWidget(a, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(b, 0, 1, Qt::AlignLeft | Qt::AlignTop);
        layout->setColumnStretch(2, 1);
    } else {
        layout->addWidget(a, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(b, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch(1);
    }
    holder.resize(300, 200);
    layout->activate();
    layout->setGeometry(QRect(0, 0, 300, 200));
    return {a->geometry(), b->geometry()};
}

TEST(FlatLayout, ItemsStartAtTheHoldersEdgeAndStandTheSpacingApart)
{
    {
        QWidget holder;
        auto* row = kit::flatLayout<QHBoxLayout>(&holder, 7);
        EXPECT_EQ(holder.layout(), row);
        const auto [a, b] = laidOut(holder, row);
        EXPECT_EQ(a.topLeft(), QPoint(0, 0));
        EXPECT_EQ(b.left(), 40 + 7);
    }
    {
        QWidget holder;
        auto* column = kit::flatLayout<QVBoxLayout>(&holder, 11);
        const auto [a, b] = laidOut(holder, column);
        EXPECT_EQ(a.topLeft(), QPoint(0, 0));
        EXPECT_EQ(b.top(), 30 + 11);
    }
    {
        QWidget holder;
        auto* grid = kit::flatLayout<QGridLayout>(&holder, 5);
        EXPECT_EQ(grid->horizontalSpacing(), 5);
        EXPECT_EQ(grid->verticalSpacing(), 5);
        const auto [a, b] = laidOut(holder, grid);
        EXPECT_EQ(a.topLeft(), QPoint(0, 0));
        EXPECT_EQ(b.left(), 40 + 5);
    }
}

TEST(FlatLayout, WithoutAHolderItNestsInAnotherLayoutAtItsPlace)
{
    QWidget holder;
    auto* outer = new QVBoxLayout(&holder);
    outer->setContentsMargins(9, 9, 9, 9);
    std::unique_ptr<QHBoxLayout> check(kit::flatLayout<QHBoxLayout>(nullptr, 3));
    EXPECT_EQ(check->parent(), nullptr);
    EXPECT_EQ(check->contentsMargins(), QMargins());
    EXPECT_EQ(check->spacing(), 3);
    auto* inner = kit::flatLayout<QHBoxLayout>(nullptr, 4);
    outer->addLayout(inner);
    auto* a = new QWidget;
    a->setFixedSize(20, 20);
    inner->addWidget(a, 0, Qt::AlignLeft | Qt::AlignTop);
    inner->addStretch(1);
    outer->addStretch(1);
    holder.resize(200, 100);
    outer->activate();
    outer->setGeometry(QRect(0, 0, 200, 100));
    // The outer layout's margins only: the nested one adds none.
    EXPECT_EQ(a->geometry().topLeft(), QPoint(9, 9));
}

} // namespace
