// The receipt printer settings sheet: one card per receipt station with its auto-print switch
// and, when the system lists printers, the station's printer; Save stores them for the business.
// A thin view over ReceiptPrinterSettingsController.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ReceiptPrinterSettingsController;
class QVBoxLayout;
class QWidget;
namespace fw {
class Navigator;
class DialogHandle;
} // namespace fw

class ReceiptPrinterSettingsSheet : public QFrame {
public:
    ReceiptPrinterSettingsSheet(std::shared_ptr<ReceiptPrinterSettingsController> controller, std::function<void()> close,
                                QWidget* parent = nullptr);
    ~ReceiptPrinterSettingsSheet() override;

    // Opens the sheet for the business as a modal dialog and completes when it closes. Builds
    // that are neither desktop nor web only say that the settings are not available there.
    static QCoro::Task<> show(fw::Navigator& navigator, QString businessId);

private:
    void rebuildBody();

    std::shared_ptr<ReceiptPrinterSettingsController> m_controller;
    std::function<void()> m_close;
    QVBoxLayout* m_body = nullptr;
    std::vector<fw::Subscription> m_bindings;
};
