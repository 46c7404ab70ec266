// The small display pieces report bodies are assembled from: the section heading, the one-line
// summary strip, the card around a group of parts and the panel of a period without records.
// Each draws only what it is given and loads nothing; the calling screen decides when it shows.
// Colours come from the report palette and the palette's roles, so each reads in both looks.
//
// Object names: "reportSectionTitle" (the heading's title), "reportSummaryStripText",
// "reportSummaryStripTrailing", "reportNoRecords" (the zero state), "reportGlance" (its card)
// and "reportGlanceLine" (each of its lines); a figure row's tiles "<names>Kpi_<key>" and their
// amounts "<names>KpiValue_<key>".
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QMargins>
#include <QtCore/QStringList>

#include <vector>
#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QWidget>

class QLabel;
class QPainter;
enum class MaterialIcon : char16_t;

// A plain-text label at a design size (scaled) and weight, in `colour`: the report pieces' text.
QLabel* reportText(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent);

// A figure card's face over `rect`: the card surface under a `tint` (10 % unless told) of
// `accent`, a rounded accent border and the accent bar at the left that marks the card's figure.
void paintAccentFigureCard(QPainter& p, const QRect& rect, const QColor& accent, qreal tint = 0.10);

// A figure's icon tile: a 42 × 42 square with corners of 10 in the primary colour, the glyph
// centred on it at 32 × 32 in white. Object name "reportIconTile".
class ReportIconTile : public QWidget {
public:
    explicit ReportIconTile(MaterialIcon glyph, QWidget* parent = nullptr);
    MaterialIcon glyph() const { return m_glyph; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_glyph;
};

// The thin bar at a figure card's leading edge, 4 × 48 in `colour`, that tells the cards apart.
// Object name "reportAccentBar".
class ReportAccentBar : public QWidget {
public:
    explicit ReportAccentBar(const QColor& colour, QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

// A heading, with its subtitle under it when the subtitle is not blank.
class ReportSectionTitle : public QWidget {
public:
    ReportSectionTitle(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);
};

// One full-width line: an information mark, `text`, a short divider and `trailingText`.
class ReportSummaryStrip : public QWidget {
public:
    ReportSummaryStrip(const QString& text, const QString& trailingText, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();
    QLabel* m_mark;
    QLabel* m_text;
    QLabel* m_trailing;
    QWidget* m_divider;
    fw::Subscription m_look;
};

// One figure of a figure row: its key, its title and its amount in whole currency units as the
// owner holds it ("1250"); the row writes the currency before it, and an empty amount reads 0.
struct ReportKpiRowItem {
    QString key;
    QString title;
    QString value;
};

// The figures of a report side by side in one row of equal tiles that does not scroll: each tile
// has a bar in the report's accent colours (taken in turn by position) across its top, its title
// on up to two lines and its amount with the currency under it on one line ("Rs. 0" for none).
// No figures: no space at all. Over an observable list the row lays itself out again whenever
// the list changes, without its owner building it again.
class ReportHorizontalKpiRow : public QWidget {
public:
    ReportHorizontalKpiRow(const std::vector<ReportKpiRowItem>& items, const QString& names, QWidget* parent = nullptr);
    ReportHorizontalKpiRow(const fw::Rx<std::vector<ReportKpiRowItem>>& items, const QString& names, QWidget* parent = nullptr);

private:
    void rebuild(const std::vector<ReportKpiRowItem>& items);
    void applyColours();
    QString m_names;
    std::vector<QLabel*> m_titles;
    std::vector<QLabel*> m_values;
    fw::Subscription m_look;
    fw::Subscription m_items;
};

// A full-width card on the card surface around `child`, `padding` (already scaled) inside its edges.
class ReportSectionCard : public QWidget {
public:
    ReportSectionCard(QWidget* child, QMargins padding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The panel of a period without records: the no-record picture, `title` and `message`, and,
// when `summaryLines` is not empty, a card of them headed `glanceTitle` ("At a glance").
class ReportZeroState : public QWidget {
public:
    ReportZeroState(const QString& title, const QString& message, const QStringList& summaryLines,
                    const QString& glanceTitle = QStringLiteral("At a glance"), QWidget* parent = nullptr);
};
