// Pulling a phone list down from its top: how far a drag goes decides whether it refreshes, a
// drag that started lower in the list or during a load does nothing, a pull never also taps
// what it started on, a short press stays a tap, and the line over the list follows the load.
#include "app/custom_widgets/layout/pull_to_refresh.h"
#include "support/screen_fixture.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace pull_to_refresh_test {

class PullToRefreshTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            m_area = new QScrollArea;
            m_area->setObjectName(QStringLiteral("list"));
            m_area->setWidgetResizable(true);
            auto* content = new QWidget;
            auto* rows = new QVBoxLayout(content);
            for (int i = 0; i < 30; ++i) {
                auto* b = new QPushButton(QStringLiteral("Order %1").arg(i));
                b->setObjectName(QStringLiteral("row%1").arg(i));
                b->setMinimumHeight(48);
                QObject::connect(b, &QPushButton::clicked, b, [this, i] { tapped << i; });
                rows->addWidget(b);
            }
            m_area->setWidget(content);
            column->addWidget(m_area);
            page->resize(360, 480);
            return page;
        });
        m_pull = kit::addPullToRefresh(
            m_area,
            [this] {
                ++refreshes;
                busy.set(true);
            },
            &busy);
        settle();
    }

    // A press on the row, a drag of `dy` pixels down in steps, the release; every event goes
    // through the application as a finger's would.
    void drag(const QString& rowName, int dy)
    {
        auto* row = m_area->findChild<QPushButton*>(rowName);
        ASSERT_NE(row, nullptr);
        const QPointF local = QPointF(row->rect().center());
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, at, row->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(row, &e);
        };
        send(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, local + QPointF(0, dy * i / steps), Qt::NoButton, Qt::LeftButton);
        seenWhilePulling = m_pull->indicator()->isVisible() ? m_pull->indicator()->text() : QString();
        send(QEvent::MouseButtonRelease, local + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
        settle();
    }

    QScrollArea* m_area = nullptr;
    kit::PullToRefresh* m_pull = nullptr;
    fw::Rx<bool> busy{false};
    int refreshes = 0;
    QList<int> tapped;
    QString seenWhilePulling;
};

TEST_F(PullToRefreshTest, HowFarTheListIsPulledDecidesAndAPullIsNeverATap)
{
    const struct {
        const char* name;
        int dy;
        int refreshes;
        bool tapped;
        const char* whilePulling; // the line just before the release ("" when none shows)
    } rows[] = {
        {"a press that hardly moves stays a tap", 4, 0, true, ""},
        {"a short pull springs back", kit::PullToRefresh::kThreshold - 10, 0, false, "↓ Pull to refresh"},
        {"far enough: one refresh", kit::PullToRefresh::kThreshold + 20, 1, false, "↑ Release to refresh"},
        {"a drag upwards is the list's own", -120, 0, false, ""},
    };
    for (const auto& row : rows) {
        refreshes = 0;
        tapped.clear();
        busy.set(false);
        m_area->verticalScrollBar()->setValue(0);
        drag(QStringLiteral("row1"), row.dy);
        EXPECT_EQ(refreshes, row.refreshes) << row.name;
        EXPECT_EQ(!tapped.isEmpty(), row.tapped) << row.name;
        EXPECT_EQ(seenWhilePulling, QString::fromUtf8(row.whilePulling)) << row.name;
        EXPECT_FALSE(m_pull->pulling()) << row.name << ": the release ends the pull";
    }
}

TEST_F(PullToRefreshTest, OnlyAListAtItsTopAndNotLoadingIsPulled)
{
    // Scrolled down, the same drag only scrolls.
    m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->maximum());
    drag(QStringLiteral("row29"), kit::PullToRefresh::kThreshold + 40);
    EXPECT_EQ(refreshes, 0);

    // At the top: one refresh, and the line says so while the load runs.
    m_area->verticalScrollBar()->setValue(0);
    drag(QStringLiteral("row1"), kit::PullToRefresh::kThreshold + 40);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(m_pull->indicator()->isVisible());
    EXPECT_EQ(m_pull->indicator()->text(), QStringLiteral("⟳ Refreshing…"));

    // A second pull during the load starts nothing more.
    drag(QStringLiteral("row1"), kit::PullToRefresh::kThreshold + 40);
    EXPECT_EQ(refreshes, 1);

    // The load ended: the line goes, and the list can be pulled again.
    busy.set(false);
    EXPECT_FALSE(m_pull->indicator()->isVisible());
    drag(QStringLiteral("row1"), kit::PullToRefresh::kThreshold + 40);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(tapped.isEmpty());
}

TEST_F(PullToRefreshTest, TheAreaGetsItOnce)
{
    EXPECT_EQ(kit::addPullToRefresh(m_area, [] {}, nullptr), m_pull);
    EXPECT_EQ(m_area->findChildren<QObject*>(QStringLiteral("pullToRefresh")).size(), 1);
}

} // namespace pull_to_refresh_test
