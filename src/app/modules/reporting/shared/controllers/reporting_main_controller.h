// The reports home: it loads nothing; it shows its placeholder for a moment after it appears
// and opens a report's route on top of itself, so the report's back button returns here.
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <vector>

namespace fw {
class Navigator;
}

struct ReportHomeItem {
    QString title;
    QString subtitle;
    QString route;
    QString phoneRoute; // empty: the phone has no such report
    QString glyph;      // the report's symbol
    QString task;       // the right the back end asks for before it answers the report
};

class ReportingMainController : public BaseController {
public:
    static constexpr fw::Millis kPlaceholderTime{650};

    explicit ReportingMainController(fw::Navigator* navigator);

    fw::Rx<bool> isLoading{true};

    // The large-screen cards, in order.
    static std::vector<ReportHomeItem> basicReports();
    static std::vector<ReportHomeItem> advancedReports();

    void open(const QString& route);
    // True when the program has a page at `route`: a card whose report has none is left out
    // rather than leading to "Page not found".
    bool opens(const QString& route) const;
    // The card is shown: its report has a page on this layout and the signed-in role may read it
    // (a card the back end would refuse leads nowhere).
    bool offers(const ReportHomeItem& item, bool phone) const;

protected:
    void onReady() override;

private:
    fw::Navigator* m_navigator;
    fw::Timer m_placeholder;
};
