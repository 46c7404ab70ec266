// kit::TabStrip: a row of tabs that reads like a row of outlined buttons, painted by one widget
// (a menu with fifty sections draws fifty tabs without fifty buttons to polish, lay out and
// paint). One tab is chosen: drawn with a thicker outline and bold text in the chosen colour; with
// an underline in the look, every tab stands on a bar instead of an outline and the chosen one is
// filled in the chosen colour, its top corners rounded and its text in `chosenFaceInk`. A
// click on a tab, or Space or Enter on the tab that has the keyboard's focus, chooses it and
// reports its id. The strip is one stop of the Tab key; the arrow keys, Home and End move the
// focus between its tabs, and a sideways scroller around the strip follows the focused tab.
// Screen readers see a list of page tabs, each named by its text, the chosen one selected.
#pragma once

#include "app/theme/theme_tokens.h"

#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QScrollArea;

namespace kit {

struct TabStripLook {
    QColor face;      // each tab's fill
    QColor edge;      // an unchosen tab's outline
    QColor ink;       // an unchosen tab's text
    QColor chosenInk; // the chosen tab's outline and text
    int radius = theme::radius::well;
    int edgeWidth = 1;
    int chosenEdgeWidth = 2;
    QMargins padding{14, 6, 14, 6}; // around a tab's text, inside its outline
    int minimumHeight = 34;
    int gap = theme::space::s; // between two tabs
    // Above 0: underlined tabs. Each tab has a bar this wide along its bottom, in `edge`; the chosen
    // tab's bar and its fill are in `chosenInk`, its top corners rounded by `radius`.
    int underline = 0;
    QColor chosenFaceInk = Qt::white; // the chosen underlined tab's text
};

// Q_OBJECT: screen readers' factory knows the strip by its own class name.
class TabStrip : public QWidget {
    Q_OBJECT

public:
    struct Tab {
        QString id;
        QString text; // shown as it stands: an "&" is no shortcut mark
        // Drawn before the text, 24 square, in the text's colour (none: the text alone).
        QIcon icon = {};
    };
    static constexpr int kIconSide = 24;
    static constexpr int kIconGap = 8;

    explicit TabStrip(TabStripLook look, QWidget* parent = nullptr);
    ~TabStrip() override;

    // New tabs; `chosen` names the chosen one (none when no tab has that id).
    void setTabs(std::vector<Tab> tabs, const QString& chosen);
    // Marks a tab chosen without reporting it (the owner chose it itself).
    void setChosen(const QString& id);
    QString chosen() const { return m_chosen; }

    int count() const { return int(m_tabs.size()); }
    const Tab& tab(int index) const { return m_tabs.at(size_t(index)); }
    int indexOf(const QString& id) const;
    // Where tab `index` is drawn, in the strip's coordinates; empty out of range.
    QRect tabRect(int index) const;
    // The tab under `point`, or -1.
    int tabAt(const QPoint& point) const;
    // The tab the keyboard's focus is on (Space or Enter chooses it), or -1.
    int focusedTab() const { return m_focused; }

    // Heard when the user chooses a tab (click, Space, Enter or a screen reader's press).
    void setOnChosen(std::function<void(const QString& id)> onChosen) { m_onChosen = std::move(onChosen); }
    // Chooses tab `index` as a click on it does: marks it chosen and reports it.
    void choose(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TabStripAccessible;
    void layoutTabs();
    void moveFocusTo(int index);
    // Scrolls a scroller around the strip so that tab `index` is wholly in view.
    void bringIntoView(int index);
    void tellScreenReaders(int index, int what) const;
    const QImage& outlineSlices(bool chosen, int height, qreal dpr) const;
    int outlineCap() const;

    TabStripLook m_look;
    std::vector<Tab> m_tabs;
    std::vector<QRect> m_rects; // each tab's place, in order
    QSize m_content;            // what the tabs need, side by side
    QString m_chosen;
    int m_focused = -1;
    int m_pressed = -1;
    bool m_keyboardFocus = false; // the focus ring shows only for focus taken by the keyboard
    std::function<void(const QString&)> m_onChosen;
    // The outlines painted once, unchosen and chosen, for the strip's height and scale.
    struct OutlineSlices {
        QImage image;
        int height = 0;
        qreal dpr = 0;
    };
    mutable OutlineSlices m_slices[2];
};

// The strip inside a sideways scroller `height` high. A tab bar draws no scroll bar: tabs past
// the edge are reached by a sideways drag, by the wheel (a vertical turn moves the tabs
// sideways), by the keys, and the chosen tab is brought into view whenever it changes.
QScrollArea* scrolledTabStrip(TabStrip* strip, int height, QWidget* parent);

} // namespace kit
