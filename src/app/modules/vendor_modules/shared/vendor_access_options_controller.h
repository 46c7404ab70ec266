// The operator's catalogue tools in one menu: bulk upload, the platform's businesses and products,
// its users and the product form settings. The business the operator works on travels with every
// tool as the argument "business", comes back from a tool that returns one, and goes back to the
// screen that opened the menu.
#pragma once

#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <any>
#include <functional>

namespace fw {
class Navigator;
}

// One option of the menu.
struct CustomAllocationItem {
    QString id;
    QString icon; // an asset path of an SVG picture
    QString title;
    QString description;

    QString toString() const;
    bool operator==(const CustomAllocationItem&) const = default;
};

class VendorAccessOptionsController : public BaseController {
public:
    static inline const QString kUploadBulkProducts = QStringLiteral("01");
    static inline const QString kAllBusinesses = QStringLiteral("02");
    static inline const QString kAllProducts = QStringLiteral("03");
    static inline const QString kAllUsers = QStringLiteral("05");
    static inline const QString kProductConfigurations = QStringLiteral("06");

    // Shows the product form settings over the menu and completes when they close.
    using ConfigurationsPopup = std::function<QCoro::Task<void>()>;

    VendorAccessOptionsController(fw::Navigator* navigator, std::any arguments, ConfigurationsPopup showConfigurations);

    fw::Rx<bool> isFromSignUp{false};
    fw::RxList<CustomAllocationItem> options;
    const Business& business() const { return m_business; }

    // The menu's options, in the order shown.
    static std::vector<CustomAllocationItem> allOptions();
    // The route an option opens; empty for the pop-up option and for unknown ids.
    static QString routeOf(const QString& optionId);

    QCoro::Task<void> onSelectedOption(CustomAllocationItem option);
    // Leaves with {"business": the business}, so the opener gets it back.
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;

protected:
    void onReady() override;

private:
    fw::Navigator* m_navigator = nullptr;
    std::any m_arguments;
    ConfigurationsPopup m_showConfigurations;
    Business m_business;
};
