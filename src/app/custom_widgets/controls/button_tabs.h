// Tab-like controls: DetailCustomButtonTabs, a compact row of pill buttons over a tab controller
// for segmented choices, ModernTabStyles, the shared measures of chip-style tabs, and the track
// and chip painting that draws chip tabs through those measures.
#pragma once

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QPainter;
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

// Paints `d` over `box`: its shadow (around `box`, so the surface must reach past it) unless
// `withShadow` is off, then its fill and border.
void paintChipDecoration(QPainter& painter, const QRectF& box, const ChipDecoration& d, bool withShadow = true);
// Paints only the shadow of `d` around `box`.
void paintChipShadow(QPainter& painter, const QRectF& box, const ChipDecoration& d);

// The rounded track a row of chip tabs stands in, drawn from ModernTabStyles::trackDecoration;
// its row holds the chips ModernTabStyles::trackPadding in from the track's edge and chipGap apart,
// and it draws the shadow of each chip of its own around that chip.
class ChipTabTrack : public QWidget {
public:
    explicit ChipTabTrack(QWidget* parent = nullptr);
    QHBoxLayout* row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    fw::Subscription m_theme;
};

// One chip of a track: its size is its content's plus ModernTabStyles::chipPadding, and it paints
// ModernTabStyles::chipDecoration for its state (the track under it draws the shadow) (a flagged chip shows the error look, whether
// selected or not). What it shows inside is the subclass's; `contentRect` is the room for it.
class ChipTab : public QWidget {
public:
    void setChipState(bool selected, bool error);
    bool isChipSelected() const { return m_selected; }
    bool isChipError() const { return m_error; }
    // The look painted now.
    ChipDecoration decoration() const;

protected:
    explicit ChipTab(QWidget* parent = nullptr);
    // The chip's size for content of `content` (the padding is added).
    void setContentSize(QSizeF content);
    QRectF contentRect() const;
    // The decoration first, then the content.
    void paintEvent(QPaintEvent* event) override;
    virtual void paintContent(QPainter& painter, const QRectF& content) = 0;
    // The label's font of the tab style (ModernTabStyles::labelStyle) with its letter spacing.
    static QFont labelFont(const ChipLabelStyle& style);

private:
    bool m_selected = false;
    bool m_error = false;
    fw::Subscription m_theme;
};

