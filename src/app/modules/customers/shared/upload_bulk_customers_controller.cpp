/*
 * Turns a CSV file or a workbook into rows held in `entries` and sends them to the back end in one
 * upsert. Picking a file leads to readFile, which replaces `entries` once the file has been read;
 * the upload takes its rows from there, so reading has to come first. The upload's checks run in a
 * fixed order: rows present, task permission, phone numbers, the user's confirmation, then a
 * business id. `entries` is emptied after an upload that did not fail as a whole, before the
 * completion action runs or the route is closed.
 */
#include "app/modules/customers/shared/upload_bulk_customers_controller.h"

#include "app/core/export/export_saver.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/chosen_file.h"
#include "data/remote/v1/customers/customer_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtCore/QFileInfo>

using CustomerManagementLogic::SampleCustomerData;

UploadBulkCustomersController::UploadBulkCustomersController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator,
                                                             Business business, std::shared_ptr<ImportFileChooser> chooser)
    : m_dialogs(std::move(dialogs)),
      m_navigator(navigator),
      m_business(std::move(business)),
      m_chooser(std::move(chooser))
{}

UploadBulkCustomersController::~UploadBulkCustomersController() = default;

QCoro::Task<void> UploadBulkCustomersController::pickAndReadFile()
{
    // The constructor's chooser is optional; without one the action ends silently.
    if (!m_chooser)
        co_return;
    auto choosing = m_chooser->chooseImportFile();
    // An empty path ends the action here, so the loaded rows stay as they were.
    const std::optional<QString> path = chosen_file::pathOrTell(co_await fw::guarded(lifeToken(), std::move(choosing)));
    if (!path)
        co_return;
    readFile(*path);
}

void UploadBulkCustomersController::readFile(const QString& path)
{
    using CustomerManagementLogic::ImportFormat;
    using Failure = CustomerManagementLogic::WorkbookRows::Failure;
    // The file name alone decides the format: "/tmp/list.csv" is judged as "list.csv", and
    // whatever is not Csv goes to the workbook reader below.
    const ImportFormat format = CustomerManagementLogic::importFormatOf(QFileInfo(path).fileName());
    const std::optional<QByteArray> read = chosen_file::readOrTell(path, CustomerManagementLogic::kMaxImportBytes);
    if (!read)
        return;
    // A reference into `read`, which lives until the function ends; the inner variables of the
    // same name hide it but do not change it.
    const QByteArray& bytes = *read;
    // The rows are read into a list of their own first: a file that fails keeps what was loaded.
    std::vector<SampleCustomerData> rows;
    if (format == ImportFormat::Csv) {
        auto read = CustomerManagementLogic::readCsvRows(bytes);
        if (!read) {
            fw::toastError(QStringLiteral("Failed to process CSV file. Please check the file format."));
            return;
        }
        rows = std::move(*read);
    } else {
        CustomerManagementLogic::WorkbookRows read = CustomerManagementLogic::readWorkbookRows(bytes);
        // Each failure returns before `entries` is touched; None alone goes on to take the rows.
        switch (read.failure) {
        case Failure::None: break;
        case Failure::SheetMissing:
            fw::toastError(QStringLiteral(
                "Sheet with the name 'Data To Upload' not found. Please ensure the sheet is named 'Data To Upload'."));
            return;
        // A sheet past the reader's bound is refused like any workbook that cannot be read.
        case Failure::TooLarge:
        case Failure::NotAWorkbook:
            fw::toastError(QStringLiteral("Failed to process Excel file. Please check the file format."));
            return;
        }
        rows = std::move(read.rows);
    }
    // Counted before the move below, after which the size of `rows` can no longer be relied on.
    const size_t count = rows.size();
    // A file that was read but held no rows still replaces the list, so an earlier preview
    // disappears and the error toast follows.
    entries.set(std::move(rows));
    if (count == 0)
        fw::toastError(QStringLiteral("No valid customer data found in the file."));
    else
        fw::toastSuccess(QStringLiteral("%1 customers loaded successfully").arg(count));
}

void UploadBulkCustomersController::downloadExampleFile()
{
    const QByteArray bytes = CustomerManagementLogic::exampleWorkbook();
    // Empty bytes mean that no workbook was built, so nothing is written.
    if (bytes.isEmpty()) {
        fw::toastError(QStringLiteral("Error generating example file"));
        return;
    }
    const QString folder = export_saver::downloadsFolder();
    if (folder.isEmpty()) {
        fw::toastError(QStringLiteral("Failed to download example file. Please try again."));
        return;
    }
    const export_saver::Saved saved =
        export_saver::save(folder, QStringLiteral("customers_import_example"), QStringLiteral("xlsx"), bytes);
    if (!saved.ok()) {
        // The cause goes to the log; the user sees the same words as for a missing folder.
        qCWarning(lcBusiness) << "customers import example not saved:" << saved.failure;
        fw::toastError(QStringLiteral("Failed to download example file. Please try again."));
        return;
    }
    fw::toastSuccess(QStringLiteral("Example file downloaded successfully"));
}

QCoro::Task<void> UploadBulkCustomersController::uploadCustomersToDatabase()
{
    if (m_uploading)
        co_return;
    if (entries.value().empty()) {
        fw::toastError(QStringLiteral("No data available to upload"));
        co_return;
    }
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("CUSTOMERS_IMPORT_BULK"), m_business)) {
        const QString configured =
            RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("CUSTOMERS_IMPORT_BULK"), m_business).value_or(QString());
        // A configured message that is missing or blank gives way to the general one, so the toast
        // is not empty.
        fw::toastError(configured.trimmed().isEmpty() ? QStringLiteral("Operation not allowed") : configured);
        co_return;
    }
    // The numbers of all loaded rows are checked together: one bad number holds back the whole
    // upload, not just its own row.
    const QStringList errors = CustomerManagementLogic::phoneErrors(entries.value());
    if (!errors.isEmpty()) {
        fw::toastError(CustomerManagementLogic::phoneErrorSummary(errors));
        co_return;
    }
    auto asking = m_dialogs->confirm(QStringLiteral("Confirmation"),
                                     QStringLiteral("Are you sure you want to upload %1 customers?").arg(entries.value().size()),
                                     QStringLiteral("Yes, Upload"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!yes)
        co_return;
    auto uploading = prepareAndUploadCustomers();
    co_await fw::guarded(lifeToken(), std::move(uploading));
}

// Builds a record for each loaded row and sends them in a single call. It repeats none of the
// checks of uploadCustomersToDatabase, so it has to be reached through that method.
QCoro::Task<void> UploadBulkCustomersController::prepareAndUploadCustomers()
{
    if (m_business.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Please select a business first."));
        co_return;
    }
    std::vector<CustomerInfo> records;
    for (const SampleCustomerData& row : entries.value()) {
        CustomerInfo c;
        c.businessId = m_business.id;
        c.name = row.name;
        const PhoneValidationResult checked = PhoneNumberUtils::validateAndFormat(row.phoneNo);
        // The formatted number is preferred, and the number as read stands in when the validator
        // gives none. The upsert goes by phone, so the spelling chosen here matters for which
        // customer a row meets.
        c.phoneNo = (checked.formatted.isEmpty() ? row.phoneNo : checked.formatted).trimmed();
        c.email = row.email;
        c.address = row.address;
        c.status = QStringLiteral("01");
        records.push_back(std::move(c));
    }
    // Set once the records are built and cleared as soon as the reply is here, before it is
    // examined, so that a failed upload can be tried again.
    m_uploading = true;
    auto sending = CustomerApi::bulkUpsertByPhone(m_business.id, std::move(records));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
    m_uploading = false;
    if (reply.isFailure()) {
        fw::toastError(QStringLiteral("Error uploading customers: ") + reply.error()->userMessage());
        co_return;
    }
    const BulkUpsertResult& result = *reply.data();
    // A failed row is named by its phone number with the back end's reason, the first three only.
    auto failureLines = [&result] {
        QStringList lines;
        for (const BulkRowFailure& f : result.failures) {
            // With five failures the toast's heading says 5 while three lines follow it.
            if (lines.size() == 3)
                break;
            lines << QStringLiteral("\u2022 %1: %2").arg(f.phone, f.error.userMessage());
        }
        return lines.join(QLatin1Char('\n'));
    };
    if (result.isFullFailure()) {
        // Nothing was stored: the rows stay loaded to be mended and sent again.
        fw::toastError(QStringLiteral("All %1 rows failed:\n").arg(result.failures.size()) + failureLines());
        co_return;
    }
    // A partly failed upload shows both toasts: first the created and updated counts, then the
    // rows that were refused.
    fw::toastSuccess(CustomerManagementLogic::importSuccessText(result.created, result.updated));
    if (!result.failures.empty())
        fw::toastError(QStringLiteral("%1 row(s) failed:\n").arg(result.failures.size()) + failureLines());
    // Empties the whole preview, rows that failed included, so a second Save does not send the
    // stored ones again.
    entries.set({});
    // The completion action takes the place of navigation; running both would also close the route
    // that hosts the panel.
    if (onCompleted) {
        onCompleted();
        co_return;
    }
    if (m_navigator) {
        // This map hides the outer `result`; its "result" entry tells the page underneath that
        // customers were imported.
        fw::ArgMap result;
        result[QStringLiteral("result")] = true;
        m_navigator->back(std::any(result));
    }
}
