// The large-screen shells every business and console page is shown in, and the parts they share.
//
// WebShellLayoutBase lays out, on large screens (the large-screen platform flag):
//   - the top band, webTopBandHeight high: the band fill, a bottom line in the soft border colour
//     at 85 % and a soft shadow below it, holding the signed-in header embedded in it;
//   - shellHorizontalDivider;
//   - a row of the sidebar box (300 scaled wide while the sidebar is open, 94 scaled when it is
//     closed, on the page surface, holding the sidebar column) and the page area: the alert bars
//     (the business-day alert bar above the order notification bar) above
//     the page slot on the page surface;
//   - over all of it the sidebar's vertical rule (shellSidebarVerticalRule).
// The sidebar's open state and the theme mode are followed in place: the box and the rule move,
// nothing is rebuilt, so the sidebar column stays the same widget for the shell's whole life.
//
// The page slot is where the page frame puts the current page (web_shell_page_frame.h); a shell
// built with a page holds that page in its slot instead. A shell may keep its pages a margin
// inside the page area (insetPageSlot), so none of them stands on the sidebar's edge.
//
// WebAppMainLayout is the business shell: the business sidebar column, its header's menu button
// toggling the business sidebar. Without the large-screen flag it is a column of the signed-in
// header, the alert bars and the page. On a large screen its pages keep pageRoom() between their
// content and the sidebar, and the window's right edge: a page that keeps less room of its own is
// moved in by what it lacks, one that keeps as much or more stands where it is (fitPageRoom).
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QLayout;
class TopBarMenuController;

class WebShellLayoutBase : public QWidget {
public:
    // 300 scaled (open) or 94 scaled (closed).
    static int sidebarWidthFor(bool open);

    QWidget* pageSlot() const { return m_slot; }
    // Large screens only (null otherwise).
    QWidget* topBand() const { return m_band; }
    QWidget* sidebarBox() const { return m_sidebarBox; }
    QWidget* sidebarColumn() const { return m_sidebarColumn; }
    QWidget* verticalRule() const { return m_rule; }
    QWidget* header() const { return m_header; }
    // The sidebar box's width now; 0 without a sidebar.
    int sidebarWidth() const;

protected:
    explicit WebShellLayoutBase(QWidget* parent);

    // The large-screen layout around `header` and `sidebarColumn`, following `sidebarOpen`;
    // `owner` (the sidebar controller holding it) is kept alive as long as the shell.
    void buildLarge(QWidget* header, QWidget* sidebarColumn, const fw::Rx<bool>& sidebarOpen, std::shared_ptr<const void> owner);
    // A column of the header (may be null), the alert bars when asked, and the page slot.
    void buildSmall(QWidget* header, bool alertBars);
    // Replaces the sidebar column (the old one is deleted).
    void replaceSidebarColumn(QWidget* column);
    // Puts `page` into the slot, filling it.
    void holdPage(QWidget* page);
    // Pages stand `margins` inside the page area from here on: the slot becomes a widget that
    // much inside it, on the same surface. Called once, right after the layout is built.
    void insetPageSlot(const QMargins& margins);
    // The slot's margins inside the page area from now on (after insetPageSlot; nothing before it).
    void setPageSlotInset(const QMargins& margins);

    void resizeEvent(QResizeEvent* event) override;

private:
    void applySidebarWidth(bool open);
    void placeOverlays();

    QWidget* m_slot = nullptr;
    QLayout* m_slotInset = nullptr; // the layout holding the slot inside the page area
    QWidget* m_band = nullptr;
    QWidget* m_bandShadow = nullptr;
    QWidget* m_sidebarBox = nullptr;
    QWidget* m_sidebarColumn = nullptr;
    QWidget* m_rule = nullptr;
    QWidget* m_header = nullptr;
    std::shared_ptr<const void> m_owner;
    std::vector<fw::Subscription> m_subscriptions;
};

class WebAppMainLayout final : public WebShellLayoutBase {
public:
    // `page` (may be null) is held in the slot; the page frame leaves it null and places pages
    // itself.
    explicit WebAppMainLayout(QWidget* page = nullptr, QWidget* parent = nullptr);
    // `topBarMenu` feeds the header's quick options (none: no quick options).
    explicit WebAppMainLayout(std::shared_ptr<TopBarMenuController> topBarMenu, QWidget* page = nullptr,
                              QWidget* parent = nullptr);

    // The room every page's content keeps from the sidebar: 16, as on the console's pages.
    static int pageRoom();
    // The room the page shown in the slot keeps of its own at its left and right edges: where its
    // outermost visible texts, controls, fields, lists or cards stand, bands across its whole
    // width aside; a page showing none keeps room enough.
    static QMargins ownRoomOf(QWidget* page);
    // Moves the page area's edges in by what the page shown lacks of pageRoom() at the sidebar
    // and at the window's right edge; run once the page is laid out, and again after the page
    // lays itself out anew (a list that came in, a state that changed). Nothing on the phone
    // layout, which has no sidebar.
    void fitPageRoom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_fitPending = false;
};
