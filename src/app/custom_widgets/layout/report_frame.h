// The frame of a report page: the bar (back, title, the export menu and refresh) and the period
// chips with the period line under them. It stays while the report's body reloads. A screen
// hands in what the report offers; the frame lays it out in the kit's look, on a large window
// with words and on a phone with short words and icon buttons.
//
// Object names: <names>Back, <names>Title, <names>Export (with <names>ExportSpinner in it while an
// export runs), <names>ExportMenu (its actions named by their text without spaces: "ExportPDF"),
// <names>Refresh (with <names>RefreshSpinner in it on a large window while a load runs), each chip
// by its own name, and <names>PeriodLine (and <names>ComparePeriodLine under the compare chips).
#pragma once

#include <QtCore/QString>
#include <QtGui/QRgb>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class KitSpinner;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kit {

struct ReportChip {
    int id = 0; // the screen's own value for the period
    QString text;
    QString objectName;
    QRgb accent = 0; // 0: the palette's primary colour
    // A date-range icon before the text on a large window (the chip that opens the range picker).
    bool rangeIcon = false;
};

struct ReportExportEntry {
    QString text; // "Export PDF"
    std::function<void()> onPick;
    // A glyph of the icon font before the text, in `iconColour` (0: the palette's text colour);
    // 0: none.
    char16_t icon = 0;
    QRgb iconColour = 0;
};

struct ReportFrameOptions {
    QString names = QStringLiteral("report");
    QString title;
    bool phone = false;
    std::function<void()> onBack;
    std::vector<ReportExportEntry> exports;
    std::function<void()> onRefresh;
    std::vector<ReportChip> chips;
    std::function<void(int id)> onChip;
    // A second period set beside the first (a comparison): its own chips and period line under
    // the first's, with a heading over each row. No compare chips: one row without headings.
    QString chipsHeading;
    QString compareHeading;
    std::vector<ReportChip> compareChips;
    std::function<void(int id)> onCompareChip;
    // The chips and their period lines in a part of their own (chipsPanel) that the screen places
    // itself, under what it shows first (a report's scope and filter over its periods); the frame
    // then holds the bar alone.
    bool chipsApart = false;
};

class ReportFrame : public QWidget {
public:
    explicit ReportFrame(ReportFrameOptions options, QWidget* parent = nullptr);

    void setSelectedChip(int id);
    void setPeriodLine(const QString& text);
    void setSelectedCompareChip(int id);
    void setComparePeriodLine(const QString& text);
    // Export is offered only when there is something to export and no export runs.
    void setExportState(bool enabled, bool exporting);
    void setRefreshEnabled(bool enabled);
    // With chipsApart: the chips' part, for the screen to place (null otherwise).
    QWidget* chipsPanel() const { return m_chipsPanel; }

private:
    ReportFrameOptions m_options;
    void paintChips(const std::vector<ReportChip>& chips, const std::vector<QPushButton*>& buttons, int id);

    std::vector<QPushButton*> m_chips;
    std::vector<QPushButton*> m_compareChips;
    QPushButton* m_export = nullptr;
    KitSpinner* m_exportSpinner = nullptr;  // in the export button while an export runs
    QPushButton* m_refresh = nullptr;
    KitSpinner* m_refreshSpinner = nullptr; // in the refresh button while a load runs (large window)
    QLabel* m_periodLine = nullptr;
    QLabel* m_comparePeriodLine = nullptr;
    QWidget* m_chipsPanel = nullptr;
    std::vector<QScrollArea*> m_chipStrips; // a phone's chip rows
    int m_selected = -1;
    int m_compareSelected = -1;
};

} // namespace kit
