// The bulk import of customers: an example file to fill in, a file picked and read into a
// preview, every phone checked, a confirmation, then one upsert by phone. Serves the import
// screen and the import panel of the desktop customer screen (which sets the completion action).
#pragma once

#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/customers/shared/customer_management_logic.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;
namespace fw {
class Navigator;
}

// Where the import file comes from: the chosen file's path, or nothing when cancelled.
class ImportFileChooser {
public:
    virtual ~ImportFileChooser() = default;
    virtual QCoro::Task<std::optional<QString>> chooseImportFile() = 0;
};

class UploadBulkCustomersController : public BaseController {
public:
    using SampleCustomerData = CustomerManagementLogic::SampleCustomerData;

    UploadBulkCustomersController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator, Business business,
                                  std::shared_ptr<ImportFileChooser> chooser = {});
    ~UploadBulkCustomersController() override;

    static inline const QStringList kHeaders{QStringLiteral("Name"), QStringLiteral("Phone No"), QStringLiteral("Email"),
                                             QStringLiteral("Address")};

    fw::Rx<std::vector<SampleCustomerData>> entries;
    // Run after a successful import instead of closing the route (the desktop screen's panel).
    std::function<void()> onCompleted;

    bool hasChooser() const { return m_chooser != nullptr; }
    void setChooser(std::shared_ptr<ImportFileChooser> chooser) { m_chooser = std::move(chooser); }

    QCoro::Task<void> pickAndReadFile();
    // Reads the file at `path` into the entries; a file that cannot be read leaves them as they were.
    void readFile(const QString& path);
    // Writes the example file to the Downloads folder.
    void downloadExampleFile();
    // The Save action: permission, phone checks, confirmation, upload.
    QCoro::Task<void> uploadCustomersToDatabase();

private:
    QCoro::Task<void> prepareAndUploadCustomers();

    std::shared_ptr<ControllerDialogs> m_dialogs;
    fw::Navigator* m_navigator = nullptr;
    Business m_business;
    std::shared_ptr<ImportFileChooser> m_chooser;
    bool m_uploading = false;
};
