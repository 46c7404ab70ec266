// PinnedBlockScroll: a scrolling page of three parts in one column. What stands above scrolls
// away first; then a block of a fixed height (a search field over tabs, say) scrolls up with it
// until it reaches the top of the view, where it stays while the body goes on scrolling beneath
// it. The block never shrinks: it keeps its height whether it is pinned or not.
//
// The block is drawn over the body on a ground of the colour its caller gives (the page's, read
// at each paint so it follows a switch of the light or dark look); the area itself draws no
// frame and no background. Object names: the content holder "pinnedBlockContent", the block's
// place in the column "pinnedBlockSlot", the ground under the block "pinnedBlockGround".
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QScrollArea>

#include <functional>

class QVBoxLayout;

namespace kit {

class PinnedBlockScroll : public QScrollArea {
public:
    explicit PinnedBlockScroll(QWidget* parent = nullptr);
    ~PinnedBlockScroll() override;

    // What scrolls away above the block, and the body that scrolls beneath it.
    QVBoxLayout* above() const { return m_above; }
    QVBoxLayout* below() const { return m_below; }
    // The block, `height` high across the view, on `ground` (none: nothing under it); a block
    // set before is deleted.
    void setPinned(QWidget* block, int height, std::function<QColor()> ground = {});
    QWidget* pinned() const { return m_block; }

    // Where the block's top stands in the view: its place in the column while what is above it
    // still shows (at the top of the page, the height of what stands above it), 0 once pinned.
    int pinnedTop() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* m_content;
    QVBoxLayout* m_above;
    QWidget* m_slot;
    QVBoxLayout* m_below;
    class Ground;
    Ground* m_ground;
    QWidget* m_block = nullptr;
};

} // namespace kit
