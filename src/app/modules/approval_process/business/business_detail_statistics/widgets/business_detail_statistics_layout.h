// The business detail page's small kit: the card every panel sits on (with a stripe in its
// section's colour), a section heading with its icon badge, columns that stand side by side once
// there is room, a pulsing placeholder block and the entry motion each block plays when a load
// has finished (instant while the framework's animations are off).
#pragma once

#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;

namespace bds {

// Outside text as plain text in the page's font.
QLabel* text(const QString& value, qreal size, int weight, const QColor& color, int maxLines = 1, QWidget* parent = nullptr);
QColor mainText();
QColor mutedText();
QColor cardColor();
QColor lightSurface();
QColor borderGrey();

// A rounded square washed with `color`, holding `icon` in it.
QWidget* iconBadge(const QColor& color, char16_t icon, int iconSize, int boxSize);

// The card of every panel: rounded, bordered, on the card colour; with an accent, a stripe of it
// runs down the left edge.
class BdsSurfaceCard : public QWidget {
public:
    BdsSurfaceCard(QWidget* child, std::optional<QColor> accentColor = std::nullopt, std::optional<QMargins> padding = std::nullopt,
                   QWidget* parent = nullptr);
    const std::optional<QColor>& accentColor() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_accent;
};

// `strip`, a row wider than the page may be, in a frameless box `height` high that scrolls it
// sideways and never up or down; the box is named `name` and shows the page behind it.
QWidget* sideScroller(QWidget* strip, const QString& name, int height);

// Icon badge, title and (only when not empty) subtitle.
QWidget* sectionHeader(const QString& title, const QString& subtitle, char16_t icon, const QColor& color, bool compact);

// The children side by side in proportion to `flex` (1 for a child without a factor) when the
// width reaches `minWidth` and there is more than one child; else stacked at full width.
class BdsResponsiveColumns : public QWidget {
public:
    BdsResponsiveColumns(std::vector<QWidget*> children, double minWidth, int spacing, std::vector<int> flex = {},
                         QWidget* parent = nullptr);
    static bool sideBySide(double width, double minWidth, size_t children);
    static int flexAt(const std::vector<int>& flex, size_t index);
    bool isSideBySide() const { return m_row; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool row);
    std::vector<QWidget*> m_children;
    std::vector<int> m_flex;
    double m_minWidth;
    int m_spacing;
    QBoxLayout* m_layout;
    bool m_row = false;
};

// A placeholder block; without a width it fills the width it is given.
QWidget* shimmerBlock(int height, std::optional<int> width = std::nullopt, int radius = 10);

// The block fading in, rising 18 into place and growing from 97 % after index × 40 ms over
// 480 ms, or the block itself when `animate` is false.
QWidget* enter(QWidget* block, int index, bool animate);
int enterDelayMs(int index);

// How a figure's block enters: after `delayMs` it goes from transparent to opaque, rises into
// place from `slideOffset` below and grows from `startScale` to full size, over `durationMs` on
// an ease-out cubic curve.
struct FadeSlide {
    int delayMs = 0;
    int durationMs = 340;
    double slideOffset = 8;
    double startScale = 0.98;
};
// Gives `block` that entry (nothing while animations are off) and returns it. Once in place the
// block draws itself plainly again; a block removed before its start never starts.
QWidget* fadeSlide(QWidget* block, const FadeSlide& motion);
// A figure's text that fades in and rises 6 into place over 550 ms after `delayMs` (at once
// without `animate`); the text is whole and formatted from the first frame.
QWidget* animatedValue(QWidget* label, bool animate, int delayMs);
// How far an entering block is on its way (0 not started, 1 in place or never moved).
double entryProgress(const QWidget* block);
// The entry an entering block plays (its delay left out); nothing once it is in place.
std::optional<FadeSlide> entryMotion(const QWidget* block);

// While one lives, the blocks made enter no motion at all: a page built again for its width
// shows the blocks its load already brought in, standing where they are.
class StillEntries {
public:
    StillEntries();
    ~StillEntries();
    StillEntries(const StillEntries&) = delete;
    StillEntries& operator=(const StillEntries&) = delete;
    static bool active();
};

} // namespace bds
