// The colours a restaurant table is drawn in, by its state, in the light and the dark look: the
// state pill of a table, the card of the table screen and the node of the floor plan. Read at each
// draw, so a change of theme shows at the next paint.
#pragma once

#include "app/theme/app_colors.h"

#include <QtGui/QColor>
#include <QtCore/QString>

namespace table_look {

// The pill of a state code, compared exactly as stored: the four known states have their own
// colours, any other code (also "available" in lower case) the neutral pair.
ResolvedStatusPillColors statusPill(const QString& statusCode);

struct CardTheme {
    QColor accent, accentSoft, headerBg, border, glow, pillText, pillBg;
};
// Inactive first, then occupied, then free ("AVAILABLE" after trimming and upper-casing), then
// any other state.
CardTheme card(bool inactive, bool occupied, const QString& statusCode);

// The till's table picker's card, by the first of its states that holds: in use by another order,
// chosen and free to take, free and "AVAILABLE", free in any other state, the order's own table
// in use. The pills take the colours of the table's `statusCode` where the state says so.
enum class PickerCardState { Blocked, Chosen, Available, Free, OwnOccupied };
CardTheme pickerCard(PickerCardState state, const QString& statusCode);
// The guests figure of the order's own table in use, the same in both themes.
QColor pickerGuestsInk();

enum class NodeKind { Inactive, Occupied, Reserved, MergePrimary, Free };
struct NodeStyle {
    QColor fill, border, title, subtitle;
};
// `marked`: the table is chosen while merge mode is on.
NodeStyle node(NodeKind kind, bool marked);

// The frame of the floor plan.
QColor canvasFill();
QColor canvasBorder();

} // namespace table_look
