// Which business-day card a dashboard shows, with its texts and actions, decided from the gate's
// values and "now" alone, so every case is checked without a screen.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business_day.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

namespace business_day_banner {

enum class Card { none, inProgress, schedule, active, start };

// Where an action button leads; the screen picks the large-screen or mobile route itself.
enum class Destination { endOfDay, manage, startOfDay };

struct Action {
    QString label;
    Destination destination = Destination::endOfDay;
};

// What the gate holds at one moment.
struct GateView {
    std::optional<bool> isDayOpen;
    bool pendingEodCompletion = false;
    bool showEodWarning = false;
    QString gateMessage;
    BusinessDay activeDay;
};

struct CardContent {
    Card card = Card::none;
    QColor accent;
    QString title;
    QString subtitle;
    std::optional<Action> primary;
    std::optional<Action> secondary;
};

inline const QString kStartDefaultText =
    QStringLiteral("No business day is open. POS, orders, and other operations stay paused until you start the day.");

// The day's opening time in business-local time ("EEE, d MMM · hh:mm a"); empty when unset.
QString formatOpenedAt(const BusinessDay& day);
// The day's scheduled end in business-local time ("hh:mm a"); empty when unset.
QString formatScheduledEod(const BusinessDay& day);
// The actor's name, trimmed, or else its role, trimmed.
QString personLabel(const jsonio::JsonMap& actor);

// Whole minutes (truncated) from `now` to the scheduled end; 0 when unset or under a second away.
int minutesUntilAutoEod(const BusinessDay& day, const QDateTime& now);
// The day's known facts joined with " · ", or "Day is running" when none is known.
QString openSubtitle(const BusinessDay& day);
QString closingSubtitle(const BusinessDay& day, const QDateTime& now);

// The card for the gate's values; Card::none when the banner stays empty.
CardContent chooseCard(const GateView& gate, const QDateTime& now);

} // namespace business_day_banner
