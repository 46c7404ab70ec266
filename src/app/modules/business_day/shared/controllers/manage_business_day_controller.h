// The state and actions of the business-day screens: starting a day with an opening balance and
// an end-of-day mode, ending it with the counted closing balance, the end-of-day report of the
// day just closed, and the latest days. Every day it loads goes to the business-day gate, and it
// follows the gate while the screen is open, so a day closed on another device empties the
// screen too.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/models/business_day.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QDateTime>

#include <boost/json/fwd.hpp>

#include <optional>

#include <qcoro/qcorotask.h>

class BusinessDayGateService;

class ManageBusinessDayController : public fw::Controller {
public:
    static inline const QString kStartMenu = QStringLiteral("ID_BD_START_OF_DAY");
    static inline const QString kEndMenu = QStringLiteral("ID_BD_END_OF_DAY");

    // `largeScreen` keeps the history loaded beside the forms; the mobile screen folds it.
    ManageBusinessDayController(BusinessDayScreenFlow flow, bool largeScreen);
    ~ManageBusinessDayController() override;

    const BusinessDayScreenFlow screenFlow;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isSubmitting{false};
    fw::Rx<QString> loadError;
    fw::Rx<BusinessDay> activeDay{BusinessDay::empty()};
    fw::Rx<bool> hasActiveDay{false};
    fw::RxList<BusinessDay> history;
    fw::Rx<bool> isHistoryLoading{false};
    fw::Rx<bool> showHistory{false};
    fw::Rx<int64_t> historyTotal{0};
    fw::FormField openingBalance;
    fw::FormField openingNotes;
    fw::FormField closingBalance;
    fw::FormField closingNotes;
    fw::Rx<QString> eodMode{QStringLiteral("manual")};
    fw::Rx<std::optional<QDateTime>> scheduledEodAt;

    // The end-of-day report of a closed day.
    fw::Rx<bool> showEodReport{false};
    fw::Rx<BusinessDay> eodReport{BusinessDay::empty()};
    fw::Rx<QString> eodReportDayId;
    // Where report files go; the user's Downloads folder when empty.
    QString exportFolder;

    bool canOpenDay() const;
    bool canCloseDay() const;
    QCoro::Task<void> loadData();
    QCoro::Task<void> openDay();
    QCoro::Task<void> closeDay();
    QCoro::Task<void> loadHistory();
    void toggleHistory();
    void refresh();
    void presentEodReport(const BusinessDay& day);
    void dismissEodReport();
    // A history day's report: shown at once when the day is closed with its figures, else the
    // full day is fetched first.
    QCoro::Task<void> viewHistoryReport(BusinessDay day);

    // Exports of the shown report, one at a time: a press while one runs is dropped silently.
    const fw::Rx<bool>& isEodExporting() const { return m_exports.isExporting(); }
    // "pdf", "excel" or "csv" from the report's export menu; anything else does nothing.
    void onEodExportSelected(const QString& kind);
    QCoro::Task<void> exportEodPdf();
    QCoro::Task<void> exportEodExcel();
    QCoro::Task<void> exportEodCsv();

    // The request bodies, from the forms and the session; nothing when the balance is refused.
    std::optional<boost::json::object> openBody() const;
    std::optional<boost::json::object> closeBody() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void syncFromGate();
    void dayClosedElsewhere();
    void clearOpenForm();
    void clearCloseForm();
    enum class ExportKind { pdf, excel, csv };
    QCoro::Task<void> exportEod(ExportKind kind);

    const bool m_largeScreen;
    std::shared_ptr<BusinessDayGateService> m_gate;
    fw::SubscriptionBag m_gateWorker;
    fw::RequestGuard m_loads{this};
    report_export::ExportGuard m_exports;
};
