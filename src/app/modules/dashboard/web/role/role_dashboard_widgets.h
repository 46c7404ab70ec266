// The parts the staff dashboards are built from: the greeting header with its Refresh, the
// check-in card, the urgent banners, the stat cards, the section header with "View All", the
// recent-order row with its status chip, the empty box, the order detail panel and the loading
// skeleton. They keep no state and open nothing: values and actions come from the caller.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace role_widgets {

// A rounded tile drawn from colours: a fill (or a gradient to a second colour), a border, and a
// tap action when given.
class RoleTile : public QWidget {
public:
    struct Look {
        QColor fill;
        QColor fillTo; // invalid: plain fill
        QColor border; // invalid: no border
        qreal radius = 12;
        QColor hoverFill; // invalid: the same fill under the pointer
    };
    RoleTile(Look look, std::function<void()> onTap = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Look m_look;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

// "Good Morning" before 12:00, "Good Afternoon" before 17:00, else "Good Evening"; the workspace
// header writes the second word in lower case.
QString greetingFor(int hour, bool capitalised = true);
// The order number shown: "#" and six digits, else "#" and 8 characters of the id, else "—".
QString orderNumberText(const Order& order);
// The status with every "_" as a blank, as stored.
QString statusText(const QString& state);
// The chip's background and label colours for a status.
std::pair<QColor, QColor> statusChipColors(const QString& state);

QWidget* header(const QColor& accent, char16_t glyph, const QString& title, std::function<void()> onRefresh);
// A workspace's own header card: the name's initial on a teal tile, "<greeting>, <name>" (the
// signed-in user's name trimmed, or `fallbackName`) over the `workspace` line, and a tinted
// Refresh that runs `onRefresh`; `compact` puts Refresh under the title block rather than at its
// right; `refreshHover` deepens its tint under the pointer. Widgets: <prefix>Header,
// <prefix>Initial, <prefix>Greeting, <prefix>Workspace, <prefix>Refresh.
QWidget* workspaceHeader(const QString& prefix, const QString& fallbackName, const QString& workspace,
                         std::function<void()> onRefresh, bool compact, bool refreshHover = false);
// The attendance card: "On shift" in green when checked in ("Checked in at <time>" under it when
// the time is known), else "Start your shift" in teal; the whole card is one tap target that runs
// `onTap`. Widgets: <prefix>ShiftCard, <prefix>ShiftTitle, <prefix>ShiftSubtitle.
QWidget* shiftCard(const QString& prefix, bool checkedIn, const QString& checkInTime, std::function<void()> onTap);
// Where the day stands: "Checked In" over "Since <time>" in green when checked in, else "Not
// Checked In" in `accent`, "Tap to check in" under it whenever no time is known; the whole card,
// ending in a forward arrow, is one tap target that runs `onOpen` in both states.
QWidget* checkInCard(bool checkedIn, const QString& since, const QColor& accent, std::function<void()> onOpen);
// Nothing (null) at a count of 0.
QWidget* urgentBanner(const QColor& accent, int count, char16_t glyph, const QString& title, const QString& name,
                      std::function<void()> onTap);
QWidget* statCard(const QString& label, const QString& value, char16_t glyph, const QColor& accent, const QString& name);
// A full-width raised strip: the glyph on a tile of `accent`, the label, and the value at the
// right end.
QWidget* amountStrip(const QString& label, const QString& value, char16_t glyph, const QColor& accent, const QString& name);
// Without an action the title stands alone; a subtitle, when given, stands under the title.
// With `tile`: the header starts with that glyph in white on a gradient of `tileColour`, and
// the link is a tinted button (primary at 10 %, 18 % under the pointer) ending in a forward arrow.
struct SectionHeaderTile {
    char16_t glyph = 0;
    QColor colour;
};
QWidget* sectionHeader(const QString& title, const QString& name, std::function<void()> onViewAll,
                       const QString& linkText = QStringLiteral("View All"), const QString& subtitle = {},
                       std::optional<SectionHeaderTile> tile = std::nullopt);
// The inbox icon over the message and, when given, a second line under it.
QWidget* emptyState(const QString& message, const QString& detail = {});
QWidget* statusChip(const QString& state);
// `compact`: the phone's two lines (number and total, then the customer and the time, which wrap
// rather than widen the page).
QWidget* orderRow(const Order& order, bool selected, const QString& name, std::function<void()> onTap, bool compact = false);
struct DetailOptions {
    char16_t glyph = 0xe8b0;
    QColor accent;
    bool showPayment = true;
    bool showAddress = true;
    // Off in a sheet, whose own head already holds the number and the close.
    bool topBar = true;
};
// The order's rows, its product and deal lines (each its price times its quantity) and the
// order's own total.
QWidget* detailPanel(const Order& order, const DetailOptions& options, std::function<void()> onClose);
QWidget* shimmer();
// The cashier's own placeholder: header, shift, four figure cards across and two pairs of charts.
QWidget* cashierShimmer();

} // namespace role_widgets
