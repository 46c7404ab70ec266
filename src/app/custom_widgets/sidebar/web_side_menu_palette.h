// WebSideMenuPalette: the colours and sizes the large-screen sidebar columns share. Every member
// is computed when it is read, from the theme mode in force, so a column that reads them while
// painting follows a theme switch. Sizes are logical pixels, already scaled.
#pragma once

#include "framework/clock.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class SidebarMenuIcon;

struct WebSideMenuPalette {
    static QColor surface();            // the page surface: background of the whole column
    static QColor selectedForeground(); // the brand colour (its light tone in dark mode)
    static QColor hoverBackground();
    static QColor inkHighlight(); // pressed highlight of rows
    static QColor inkSplash();    // tap ripple of rows
    static QColor unselectedLabel();
    static QColor unselectedIcon();
    static QColor toggleIcon() { return unselectedIcon(); }
    static QColor flyoutLabel();
    static QColor border();
    static QColor userSectionBackground();
    static QColor dividerColor(); // the line between the upper and the lower entries
    static qreal menuIconSize();
    static qreal menuIconBoxSize();
    static qreal menuItemSideInset();

    // The side-menu list's settings for the open or the compact display mode.
    struct SideMenuTheme {
        bool open = true;
        qreal openWidth = 0, compactWidth = 0;
        qreal itemHeight = 0;
        qreal itemRadius = 0;
        qreal itemOuterInsetX = 0, itemOuterInsetY = 0;
        qreal titleSize = 0;
    };
    static SideMenuTheme themeData(bool open);

    // The compact tooltips: colours, frame, corner, text and the wait before they show.
    struct TooltipStyle {
        QColor background, frame, text;
        qreal radius = 0;
        qreal textSize = 0;
        int textWeight = 500;
        fw::Millis wait{400};
    };
    static TooltipStyle tooltipTheme();

    // The flyout of child entries: panel and entry look.
    struct FlyoutStyle {
        QColor background, shadow, frame, label, hover;
        qreal elevation = 10;
        qreal minWidth = 0, maxWidth = 0, maxHeight = 0;
        qreal entryInsetX = 0, entryInsetY = 0;
        qreal entryTextSize = 0;
        qreal offsetX = 0; // right of the row's right edge
    };
    static FlyoutStyle flyoutStyle();

    // The menu icon of a path at that size and colour: the outlined circle for an empty path,
    // else the asset icon.
    static SidebarMenuIcon* sidebarMenuIcon(const QString& iconPath, const QColor& color, qreal size, QWidget* parent = nullptr);

    // In compact mode, and only for a title that is not blank, gives `row` a tooltip of the trimmed
    // title shown above it after the tooltip wait; otherwise leaves it as it is. Returns `row`.
    static QWidget* wrapCompactMenuTooltip(QWidget* row, bool compact, const QString& title);
};

// The hover tooltip of the sidebars: a small dark label shown above its owner after the wait,
// on the owner's window (so it draws above the page), hidden when the pointer leaves or the
// owner is pressed, hidden or destroyed. Owned by the widget it watches.
class SidebarHoverTip : public QObject {
public:
    SidebarHoverTip(QWidget* owner, QString text);
    ~SidebarHoverTip() override;

    const QString& text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The tip shown now (object name "sidebarTooltip"); null while hidden.
    QWidget* shown() const;

    // The tip attached to `owner`, or null.
    static SidebarHoverTip* of(const QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void hide();

    QWidget* m_owner;
    QString m_text;
    bool m_enabled = true;
    fw::Timer m_timer;
    QPointer<QWidget> m_tip;
};
