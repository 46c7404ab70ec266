// The figures and the information of the business detail page, drawn from the controller's plain
// records: a statistics section in the form its width allows (a table, a list of cards or a grid
// of small tiles), a hero figure tile, and the labelled rows, tag strips and week of opening hours
// of the information panel. Each shown value is named "bdsValue:<section key>:<label>" ("hero"
// for the hero tiles) and each growth chip "bdsGrowth:<section key>:<label>", so a person's reading
// can be checked against the back end's figures.
#pragma once

#include "app/modules/approval_process/business/business_detail_statistics/models/business_detail_stat_models.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <vector>

struct TimeSchedule;

namespace bds {

enum class SectionForm { Table, CardList, TileGrid };
// Sales, finance and customers are tables from 480 wide and cards below; the rest small tiles.
SectionForm sectionForm(const QString& key, double width);
// The minimum tile width of a tile grid (140 from 480 wide, else 120).
double minimumTileWidth(double width);

QString valueName(const QString& sectionKey, const QString& label);

QWidget* sectionCard(const BdsStatSection& section, int index, bool animate, double width);
// A hero figure's tile; with `animate` it enters after `delayMs` and its figure rises in with it.
QWidget* kpiTile(const BdsHeroMetric& metric, int delayMs = 0, bool animate = false);

struct InfoRow {
    QString label;
    QString value;
    char16_t icon = 0;
};
// Nothing (a null widget) for no rows.
QWidget* infoGroup(const QString& title, char16_t icon, const QColor& color, const std::vector<InfoRow>& rows);
QWidget* infoTile(const InfoRow& row, bool shaded, bool isLast);
QWidget* inlineSection(const QString& title, char16_t icon, const QColor& color, QWidget* content);
// The first twelve tags; nothing for none.
QWidget* tagCloud(const QStringList& tags, const QColor& color, char16_t icon);
constexpr int kMaxTags = 12;
// One cell a day; nothing for no days.
QWidget* timingsGrid(const std::vector<TimeSchedule>& timings);
// "Thu" for Thursday; an open day's hours as "09:00–23:00", a closed day "Closed".
QString dayShortName(const QString& dayName);
QString timingText(const TimeSchedule& day);

} // namespace bds
