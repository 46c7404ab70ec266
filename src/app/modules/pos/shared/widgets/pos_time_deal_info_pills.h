// The time-deal card of the product pop-ups: when a time-deal product can be sold, as a date
// range, its hours (one window, or one line per window with the days that have it) and its
// available days. What the card holds is decided by PosTimeDealCardContent, apart from drawing.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "app/theme/material_icon.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

struct Product;

struct PosTimeDealCardContent {
    bool visible = false;
    QString dateRange;                                      // empty: no "Date range" block
    QString sharedHours;                                    // one window for every enabled day
    std::vector<std::pair<QString, QStringList>> hourLines; // per window when the days differ
    QStringList availableDays;                              // only beside a shared window

    static PosTimeDealCardContent of(const Product& product);
};

// A block of the card: the icon in a small bordered square beside the title in upper case and
// the content under it.
class PosInfoBlock : public QWidget {
public:
    PosInfoBlock(MaterialIcon icon, const QString& label, QWidget* child, QWidget* parent = nullptr);
};

// A fully rounded pill; an accent pill is tinted with the brand colour, a muted one neutral.
class PosValuePill : public QWidget {
public:
    PosValuePill(QString text, bool muted, QWidget* parent = nullptr);
    const QString& text() const { return m_text; }
    bool muted() const { return m_muted; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_muted;
};

class PosTimeDealInfoPills : public kitcards::ThemedCard {
public:
    explicit PosTimeDealInfoPills(const Product& product, QWidget* parent = nullptr);
    const PosTimeDealCardContent& content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PosTimeDealCardContent m_content;
};
