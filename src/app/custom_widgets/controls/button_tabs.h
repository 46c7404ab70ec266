// Tab-like controls: DetailCustomButtonTabs, a compact row of pill buttons over a tab controller
// for segmented choices, and ModernTabStyles, the shared measures of chip-style tabs.
#pragma once

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/clock.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QScrollArea;

// A tab controller: a length, a current index and an animated move to another index. While a
// move runs, changing() is true; listeners hear the start and the end of every move.
class TabController {
public:
    TabController(int length, int initialIndex);
    ~TabController();
    TabController(const TabController&) = delete;
    TabController& operator=(const TabController&) = delete;

    int length() const { return m_length; }
    int index() const { return m_index; }
    bool changing() const { return m_changing; }
    // Starts a move to `index` (ignored out of range or when already there); with animations
    // off the move ends before this returns.
    void animateTo(int index);
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }
    // How far tab `index` is drawn towards its selected look: 1 for the current tab at rest, 0
    // for the others, and in between for the two tabs of a running move.
    qreal selectedness(int index) const;
    // Heard on every frame of a move's fade (the pills repaint).
    void setFrameListener(std::function<void()> listener) { m_frameListener = std::move(listener); }

private:
    void notify();

    int m_length;
    int m_index;
    int m_previous = -1;
    bool m_changing = false;
    fw::Timer m_move;
    KitMotion m_fade;
    std::function<void()> m_listener;
    std::function<void()> m_frameListener;
};

class DetailCustomButtonTabs : public QWidget {
public:
    // Pills get the object names "<objectName>Tab<i>".
    DetailCustomButtonTabs(QStringList labels, int selectedIndex, std::function<void(int)> onChanged, bool centerContent = true,
                           QWidget* parent = nullptr);
    ~DetailCustomButtonTabs() override;

    // The parent's new configuration: a new label count replaces the controller; a new selected
    // index starts a move to it (reported through the change callback when it ends).
    void setConfiguration(QStringList labels, int selectedIndex);

    const TabController& controller() const { return *m_controller; }
    int pillCount() const { return int(m_pills.size()); }

private:
    void createController(int selectedIndex);
    void rebuildPills();
    void namePills();

    QStringList m_labels;
    std::function<void(int)> m_onChanged;
    bool m_centerContent;
    std::unique_ptr<TabController> m_controller;
    QScrollArea* m_scroll;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
    std::vector<QWidget*> m_pills;
};

// The look of a chip: fill, border and shadow.
struct ChipDecoration {
    QColor fill;
    QColor border; // invalid: no border
    qreal borderWidth = 0;
    QColor shadow; // invalid: no shadow
    QPointF shadowOffset;
    qreal shadowBlur = 0;
    qreal radius = 0;
};

struct ChipLabelStyle {
    TextStyle text;
    qreal letterSpacing = 0;
    qreal lineHeight = 1;
};

struct ModernTabStyles {
    static qreal chipGap();
    static qreal trackPadding();
    static qreal chipRadius();
    static QMarginsF chipPadding();
    static ChipDecoration trackDecoration();
    // The error look wins over the selected look.
    static ChipDecoration chipDecoration(bool error, bool selected);
    static ChipLabelStyle labelStyle(bool selected, bool compact = false);
};
