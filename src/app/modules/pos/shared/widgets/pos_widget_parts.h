// Parts the point-of-sale checkout and catalogue components share: their neutral colours in
// both modes, a tinted icon well, a small switch and the title row of the till's small panels.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/theme/material_icon.h"
#include "framework/subscription.h"

struct Product;

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QHBoxLayout;

namespace pos_ui {

using kitcards::ModeColor;

inline const ModeColor kStrongText{QColor(0xFF0F172A), QColor(0xFFF8FAFC)};
inline const ModeColor kMutedText{QColor(0xFF64748B), QColor(0xFF94A3B8)};
inline const ModeColor kBorder{QColor(0xFFE2E8F0), QColor(0xFF334155)};
inline const ModeColor kSurface{QColor(0xFFFFFFFF), QColor(0xFF1E293B)};
inline const ModeColor kNeutralFill{QColor(0xFFF1F5F9), QColor(0xFF334155)};

// The brand colour at `opacity` in both modes.
ModeColor primaryAt(qreal opacity);
ModeColor primary();

// A rounded square tinted with `fill` holding one glyph.
class IconWell : public QWidget {
public:
    IconWell(MaterialIcon icon, qreal designSize, qreal designIconSize, ModeColor iconColor, ModeColor fill, qreal designRadius,
             QWidget* parent = nullptr);
    MaterialIcon icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_icon;
    qreal m_size;
    qreal m_iconSize;
    ModeColor m_iconColor;
    ModeColor m_fill;
    qreal m_radius;
};

// A sale line's first picture, `designSize` units square and cropped to fill; without one, the
// placeholder of `businessType` (the default placeholder when empty).
QWidget* linePicture(const Product& line, const QString& businessType, qreal designSize = 50);

// A small on/off switch; a click flips it and reports the new value through `toggled`.
class PosSwitch : public QAbstractButton {
public:
    explicit PosSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The row a small panel of the till opens with (the status dialog, the held orders panel): a
// bold title taking the width, `titleScale` times the panel's own font, and a "✕" named
// `closeName` that runs `onClose` while `owner` lives.
QHBoxLayout* panelTitleRow(QWidget* owner, const QString& title, qreal titleScale, const QString& closeName,
                           std::function<void()> onClose);

// The till's panels are padded alike all round: `designPad` design pixels on every side and,
// when given, `designSpacing` between the items, both scaled to the screen.
void padLayout(QBoxLayout* layout, qreal designPad, std::optional<qreal> designSpacing = std::nullopt);

} // namespace pos_ui
