// How a phone report's figure cards lead: the accent bar of their place (when the report has
// them), then the icon tile, then the title over the value, each beside the one before.
#pragma once

#include "app/custom_widgets/cards/report_components.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/report_theme.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <vector>

namespace orderhistorytest {

inline void expectFigureCardsLead(QWidget* page, const QString& names, const std::vector<QString>& keys, bool bars)
{
    const QSize tileSize(qRound(customSizeScaler(42)), qRound(customSizeScaler(42)));
    const QSize barSize(qRound(customSizeScaler(4)), qRound(customSizeScaler(48)));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        auto* card = page->findChild<QWidget*>(names + QStringLiteral("Kpi_") + keys[i]);
        ASSERT_NE(card, nullptr);
        // The pieces carry no meta-object of their own: found by name, then known by type.
        auto* tile = dynamic_cast<ReportIconTile*>(card->findChild<QWidget*>(QStringLiteral("reportIconTile")));
        ASSERT_NE(tile, nullptr) << "each figure has its icon tile";
        EXPECT_TRUE(tile->isVisible());
        EXPECT_EQ(tile->size(), tileSize);
        auto* value = card->findChild<QLabel*>(names + QStringLiteral("KpiValue_") + keys[i]);
        ASSERT_NE(value, nullptr);
        EXPECT_GT(value->mapTo(card, QPoint(0, 0)).x(), tile->geometry().right()) << "the texts stand beside the tile";
        auto* bar = dynamic_cast<ReportAccentBar*>(card->findChild<QWidget*>(QStringLiteral("reportAccentBar")));
        if (!bars) {
            EXPECT_EQ(bar, nullptr);
            continue;
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->size(), barSize);
        EXPECT_EQ(bar->colour(), ReportTheme::kpiAccentAt(int(i))) << "each place has its own accent";
        EXPECT_LT(bar->geometry().right(), tile->geometry().left()) << "the bar leads the card";
    }
}

} // namespace orderhistorytest
