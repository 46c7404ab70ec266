// ScrollableTabBar: a horizontal strip of pill tabs. The caller owns the selected index and
// passes it back in; taps on a new tab are reported through a callback. When the tabs do not fit
// (more than 120 per tab), rounded arrow buttons at both ends step the strip on a tap and keep
// stepping while held. The bar brings the selected tab into view after every change. The strip
// moves only through the bar's own handlers: a sideways drag, the wheel (vertical turns move it
// sideways) and the arrows.
#pragma once

#include "framework/clock.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QScrollArea;

struct ScrollableTabItem {
    QString text;
    QIcon icon;
};

// Where the strip must scroll so that tab `index` is in view, from widths estimated by the
// character count of each text; nothing when it is already in view or the index is out of range.
std::optional<qreal> scrollableTabTarget(const std::vector<QString>& texts, int index, qreal offset, qreal viewport,
                                         qreal reserve);

class ScrollableTabBar : public QWidget {
public:
    static constexpr int kOverflowWidthPerTab = 120;

    ScrollableTabBar(std::vector<ScrollableTabItem> tabs, std::function<void(int)> onTap, int initialIndex = 0,
                     std::optional<int> selectedIndex = std::nullopt, Qt::Alignment alignment = Qt::AlignCenter,
                     QWidget* parent = nullptr);
    ~ScrollableTabBar() override;

    // The parent's new selected index; nothing changes when it is absent or already selected.
    void setSelectedIndex(std::optional<int> index);
    // The parent's rebuild with new tabs (new texts or badges) and tap action: the strip keeps
    // where it is scrolled to and its selection.
    void setTabs(std::vector<ScrollableTabItem> tabs, std::function<void(int)> onTap);

    // The bar named `name` that `slot` already holds, rebuilt with these tabs and this selection;
    // or, when the slot holds anything else, the slot emptied and a new bar put in it.
    static ScrollableTabBar* showIn(QBoxLayout* slot, const QString& name, std::vector<ScrollableTabItem> tabs,
                                    std::function<void(int)> onTap, int selected, Qt::Alignment alignment, QWidget* parent);
    // Empties a slot of the parent's layout; its widgets leave the screen now.
    static void clearSlot(QBoxLayout* slot);

    int selected() const { return m_selected; }
    bool overflowing() const { return m_overflow; }
    qreal offset() const;

    // Arrow handlers, also reached by the arrows' clicks and holds.
    void stepBy(qreal delta, int durationMs);
    void holdStart(int direction); // -1 left, +1 right
    void holdEnd();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct ScrollableTabBarProbe; // reads how far the strip can scroll
    bool dragEvent(QEvent* event);
    void dragBy(qreal dx);
    void tapped(int index);
    void scrollToTab(int index);
    void updateOverflow();
    void applyOverflow(bool overflow);
    void placeArrows();
    void fitHeight();
    void refreshPills();
    void makePills();

    std::vector<ScrollableTabItem> m_tabs;
    std::function<void(int)> m_onTap;
    Qt::Alignment m_alignment;
    int m_selected = 0;
    bool m_overflow = false;
    QScrollArea* m_scroll;
    QWidget* m_strip;
    QHBoxLayout* m_stripLayout;
    std::vector<QWidget*> m_pills;
    QWidget* m_left;
    QWidget* m_right;
    fw::Timer m_hold;
    std::optional<QPointF> m_dragFrom; // where the left button went down, globally
    qreal m_dragLastX = 0;
    bool m_dragging = false;
    bool m_started = false; // the first show has run the start step
};
