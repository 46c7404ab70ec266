/*
 * Drives the document manager: a tree of folders and years, and a paged, searchable list for the
 * chosen folder and year. onInit connects pager and search to loadDocuments and starts bootstrap,
 * which goes through refreshTree to pick a folder and load its first page. Selections and
 * successful changes end in a reload, so the observable fields follow the server. Tree and list
 * loads each take a ticket from their own guard, so a late reply cannot replace a newer one.
 * Upload, delete, rename and share check the member's permission before anything is sent.
 */
#include "app/modules/documents/web/controllers/manage_documents_web_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/business_context.h"
#include "app/core/utils/url_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/documents/documents_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <boost/json.hpp>

#include <algorithm>

using remote::ApiPagination;

namespace {

// Says why the signed-in member may not do it, and answers true then.
bool refusedUnless(bool allowed, const QString& refusal)
{
    if (!allowed)
        fw::toastError(refusal);
    return !allowed;
}

int currentYear()
{
    return BusinessDateTime::today().year();
}

const QString kViewRefusal = QStringLiteral("You are not allowed to view documents.");

} // namespace

DocumentsScope DocumentsScope::ofSession()
{
    // Hands out functions, not values: the business is looked up at each call, so a controller
    // that stays open sees a switch of business.
    return {&BusinessContext::getDefaultBusiness, [](const QString& task) {
                return RoleBasedPermissions::hasTaskPermission(task, BusinessContext::getDefaultBusiness());
            }};
}

// namePrompt and copyText may be empty, as renameDocument and shareDocument test them before use.
// The dialogs, chooser, previewer and scope functions are used untested and must be set.
ManageDocumentsWebController::ManageDocumentsWebController(std::shared_ptr<ControllerDialogs> dialogs,
                                                           std::shared_ptr<DocumentFileChooser> chooser,
                                                           std::shared_ptr<DocumentPreviewer> previewer, DocumentsScope scope,
                                                           std::shared_ptr<DocumentNamePrompt> namePrompt,
                                                           std::function<void(const QString&)> copyText)
    : selectedYear(currentYear()),
      m_dialogs(std::move(dialogs)),
      m_chooser(std::move(chooser)),
      m_previewer(std::move(previewer)),
      m_scope(std::move(scope)),
      m_namePrompt(std::move(namePrompt)),
      m_copyText(std::move(copyText))
{
}

ManageDocumentsWebController::~ManageDocumentsWebController() = default;

void ManageDocumentsWebController::onInit()
{
    // A page the pager writes loads that page; the controller writes it only after setting
    // currentPageIndex to the same value, so its own writes start nothing.
    m_subscriptions.push_back(listPage.subscribe([this](const int& page) {
        // Going from page 1 to 2, the pager writes 2 while currentPageIndex is still 1, so a load
        // starts. That load sets currentPageIndex to 2 before it writes listPage, and the test
        // then stops a second one.
        if (page != currentPageIndex.value())
            fw::spawn(loadDocuments(page), QStringLiteral("documents.page"));
    }));
    // A new search starts at page 0, because the page shown now may not exist among fewer matches.
    m_subscriptions.push_back(searchQuery.subscribe([this](const QString&) {
        m_searchDebounce.run([this] { fw::spawn(loadDocuments(0), QStringLiteral("documents.search")); });
    }));
    fw::spawn(bootstrap(), QStringLiteral("documents.bootstrap"));
}

void ManageDocumentsWebController::onClose()
{
    // The delayed search captures this, so it is cancelled here along with the subscriptions.
    m_searchDebounce.cancel();
    m_subscriptions.clear();
}

QString ManageDocumentsWebController::businessId() const
{
    // An id made only of blanks becomes empty and counts as no business, which is what bootstrap
    // and loadDocuments test for.
    return m_scope.business().id.trimmed();
}

QString ManageDocumentsWebController::businessName() const
{
    const QString name = m_scope.business().name.trimmed();
    return name.isEmpty() ? QStringLiteral("Business") : name;
}

bool ManageDocumentsWebController::canView() const
{
    // Asked of the scope at each call and not stored in the controller, as with the three checks
    // below.
    return m_scope.allowed(QStringLiteral("DOCUMENTS_VIEW"));
}

bool ManageDocumentsWebController::canUpload() const
{
    return m_scope.allowed(QStringLiteral("DOCUMENTS_UPLOAD"));
}

bool ManageDocumentsWebController::canDelete() const
{
    return m_scope.allowed(QStringLiteral("DOCUMENTS_DELETE"));
}

bool ManageDocumentsWebController::canShare() const
{
    return m_scope.allowed(QStringLiteral("DOCUMENTS_SHARE"));
}

// Empty both when no folder is chosen and when the chosen key is no longer in the tree.
// refreshTree relies on the second case to pick another folder.
std::optional<DocumentFolderDefinition> ManageDocumentsWebController::selectedFolder() const
{
    for (const DocumentFolderDefinition& f : folders.value())
        if (f.key == selectedFolderKey.value())
            return f;
    return std::nullopt;
}

bool ManageDocumentsWebController::isGridView() const
{
    const auto folder = selectedFolder();
    // With no folder selected the grid is the default.
    return !folder || folder->isGridView();
}

QStringList ManageDocumentsWebController::breadcrumbSegments() const
{
    const auto folder = selectedFolder();
    // Without a folder the trail is the business alone; with one it is business, year, module and
    // folder.
    if (!folder)
        return {businessName()};
    return {businessName(), QString::number(selectedYear.value()), folder->moduleLabel, folder->label};
}

int ManageDocumentsWebController::totalPages() const
{
    const int total = listTotal.value();
    // Rounds up without floating point: 21 documents at 10 a page give 20 / 10 + 1 = 3 pages, and
    // 20 give 19 / 10 + 1 = 2. std::max keeps a page size of 0 from dividing by zero.
    return total <= 0 ? 0 : (total - 1) / std::max(rowsPerPage.value(), 1) + 1;
}

std::vector<int> ManageDocumentsWebController::yearsForFolder(const QString& folderKey) const
{
    for (const DocumentFolderDefinition& f : folders.value()) {
        if (f.key != folderKey)
            continue;
        std::vector<int> years;
        for (const DocumentYearBucket& b : f.years)
            years.push_back(b.year);
        // A folder found in the tree settles the answer, even with no years. yearCounts is asked
        // only for a key the tree lacks.
        return years;
    }
    return yearCounts ? yearCounts->yearsForFolder(folderKey) : std::vector<int>{};
}

int64_t ManageDocumentsWebController::countForYear(const QString& folderKey, int year) const
{
    for (const DocumentFolderDefinition& f : folders.value()) {
        if (f.key != folderKey)
            continue;
        for (const DocumentYearBucket& b : f.years)
            if (b.year == year)
                return b.count;
        // As in yearsForFolder, a folder in the tree is final: a year it does not list counts 0.
        return 0;
    }
    return yearCounts ? yearCounts->countFor(folderKey, year) : 0;
}

QCoro::Task<void> ManageDocumentsWebController::bootstrap()
{
    isBootstrapping.set(true);
    const fw::LifeToken life = lifeToken();
    if (businessId().isEmpty()) {
        fw::toastError(QStringLiteral("Please select a business first."));
    } else if (!canView()) {
        fw::toastError(kViewRefusal);
    } else {
        auto refreshing = refreshTree(true);
        co_await fw::guarded(life, std::move(refreshing));
    }
    // Lowered after the two refusals as well as after a load, so the flag does not stay up when
    // nothing was fetched.
    isBootstrapping.set(false);
}

void ManageDocumentsWebController::selectFirstFolder()
{
    // front() needs at least one folder; refreshTree returns early on an empty list before it
    // calls this.
    const DocumentFolderDefinition& first = folders.value().front();
    selectedFolderKey.set(first.key);
    // Replaces the whole set, so other open folders are closed. expand, in contrast, adds to it.
    expandedFolderKeys.set(QSet<QString>{first.key});
    const std::vector<int> years = yearsForFolder(first.key);
    selectedYear.set(years.empty() ? currentYear() : years.front());
}

void ManageDocumentsWebController::expand(const QString& folderKey)
{
    // Returning here avoids publishing a new set when nothing would change.
    if (expandedFolderKeys.value().contains(folderKey))
        return;
    QSet<QString> keys = expandedFolderKeys.value();
    keys.insert(folderKey);
    expandedFolderKeys.set(std::move(keys));
}

QCoro::Task<void> ManageDocumentsWebController::refreshTree(bool selectFirst)
{
    if (refusedUnless(canView(), kViewRefusal))
        co_return;
    // Two refreshes may overlap, for example after an upload and a delete. Only the one with the
    // latest ticket goes on past the wait.
    const auto ticket = m_treeGuard.next();
    auto loading = DocumentsApi::tree(businessId());
    auto result = co_await std::move(loading);
    if (!ticket.isCurrent())
        co_return;
    if (result.isFailure()) {
        // A failed load empties the tree and the list, so nothing from the earlier tree stays on
        // show beside the error.
        fw::toastError(result.error()->userMessage());
        modules.set({});
        folders.set({});
        documents.set({});
        co_return;
    }
    const DocumentTreePayload& tree = *result.data();
    modules.set(tree.modules);
    folders.set(tree.allFolders());
    // The counts are gathered in a local and moved into yearCounts at once, so lookups never meet
    // a half-filled table.
    DocumentYearCounts counts;
    for (const DocumentFolderDefinition& f : folders.value()) {
        std::vector<std::pair<int, int64_t>> years;
        for (const DocumentYearBucket& b : f.years)
            years.emplace_back(b.year, b.count);
        counts.setFolder(f.key, years);
    }
    yearCounts = std::move(counts);
    if (tree.isEmpty()) {
        selectedFolderKey.set(QString());
        documents.set({});
        listTotal.set(0);
        expandedFolderKeys.set({});
        co_return;
    }
    // A tree of modules without a single folder leaves nothing to choose: no folder, no list.
    if (folders.value().empty()) {
        selectedFolderKey.set(QString());
        documents.set({});
        listTotal.set(0);
        co_return;
    }
    // Callers passing false keep the user's folder as long as the new tree still has it; bootstrap
    // passes true to start at the first folder. Either way the list restarts at page 0.
    if (selectFirst || !selectedFolder())
        selectFirstFolder();
    auto listing = loadDocuments(0);
    co_await fw::guarded(lifeToken(), std::move(listing));
}

// Without a page it reloads the one at currentPageIndex, which suits a change that leaves the user
// where they are.
QCoro::Task<void> ManageDocumentsWebController::loadDocuments(std::optional<int> page)
{
    if (businessId().isEmpty())
        co_return;
    if (selectedFolderKey.value().isEmpty()) {
        // Taking a ticket makes any running load outdated, so its reply cannot refill the list
        // just cleared. That load will then return without lowering isListLoading, so it is
        // lowered here.
        m_listGuard.next();
        isListLoading.set(false);
        documents.set({});
        listTotal.set(0);
        co_return;
    }
    if (page) {
        // This order matters: writing listPage first would make the subscription in onInit see a
        // different page and start another load.
        currentPageIndex.set(*page);
        listPage.set(*page);
    }
    const auto ticket = m_listGuard.next();
    isListLoading.set(true);
    // The request counts pages from 1 and the controller from 0, so index 0 asks for page 1.
    auto loading = DocumentsApi::list(businessId(), selectedFolderKey.value(), selectedYear.value(),
                                      searchQuery.value().trimmed(), currentPageIndex.value() + 1, rowsPerPage.value());
    auto result = co_await std::move(loading);
    // A newer load (another page, folder, year or search) owns the list now.
    if (!ticket.isCurrent())
        co_return;
    if (result.isSuccess()) {
        const auto& pageData = *result.data();
        documents.set(std::vector<BusinessDocument>(pageData.items.begin(), pageData.items.end()));
        const ApiPagination paging = pageData.pagination.value_or(ApiPagination::emptyPaging());
        listTotal.set(paging.total);
        // The page the server reports wins over the one asked for: page 3 becomes index 2, and
        // anything below 1 becomes 0. currentPageIndex is again written before listPage.
        const int index = paging.page < 1 ? 0 : paging.page - 1;
        currentPageIndex.set(index);
        listPage.set(index);
    } else {
        fw::toastError(result.error()->userMessage());
        documents.set({});
        listTotal.set(0);
    }
    // Reached only by the latest load. An outdated one returned above and left the flag to its
    // successor.
    isListLoading.set(false);
}

void ManageDocumentsWebController::onSearchChanged(const QString& text)
{
    searchQuery.set(text);
}

void ManageDocumentsWebController::onListRowsPerPageChanged(int rows)
{
    // rowsPerPage feeds the request and totalPages, and listRowsPerPage is kept equal to it. The
    // list goes back to page 0 because an index means other rows under a new size: index 3 starts
    // at row 30 with 10 a page, but at row 150 with 50.
    rowsPerPage.set(rows);
    listRowsPerPage.set(rows);
    fw::spawn(loadDocuments(0), QStringLiteral("documents.pageSize"));
}

void ManageDocumentsWebController::onToggleFolder(const QString& folderKey)
{
    QSet<QString> keys = expandedFolderKeys.value();
    // QSet::remove says whether the key was there, so one call both closes an open folder and
    // detects a closed one. The selection is not touched.
    if (!keys.remove(folderKey))
        keys.insert(folderKey);
    expandedFolderKeys.set(std::move(keys));
}

// The key is taken by value because the coroutine may still need it after the caller's string is
// gone.
QCoro::Task<void> ManageDocumentsWebController::onSelectFolder(QString folderKey)
{
    selectedFolderKey.set(folderKey);
    expand(folderKey);
    const std::vector<int> years = yearsForFolder(folderKey);
    // The chosen year is kept if the folder has it. With 2023 chosen and years 2025 and 2024, the
    // year becomes 2025; a folder without years leaves it at 2023.
    if (!years.empty() && std::find(years.begin(), years.end(), selectedYear.value()) == years.end())
        selectedYear.set(years.front());
    auto listing = loadDocuments(0);
    co_await fw::guarded(lifeToken(), std::move(listing));
}

QCoro::Task<void> ManageDocumentsWebController::onSelectYear(QString folderKey, int year)
{
    // Folder and year are both set before the load, which reads them from these fields.
    selectedFolderKey.set(folderKey);
    selectedYear.set(year);
    expand(folderKey);
    auto listing = loadDocuments(0);
    co_await fw::guarded(lifeToken(), std::move(listing));
}

QString ManageDocumentsWebController::guessMime(const QString& fileName)
{
    // The back end judges a file by its contents; this type only labels the upload's file part:
    // the upload's own table by extension, with Word's older ".doc" named too.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the exact extension matches, in either case: "report.DOC" is caught here, while
    // "report.docx" goes on to the shared table.
    if (dot >= 0 && fileName.mid(dot + 1).toLower() == QLatin1String("doc"))
        return QStringLiteral("application/msword");
    return documents_form::mediaTypeFrom(QString(), fileName);
}

QString ManageDocumentsWebController::formatSize(int64_t bytes)
{
    if (bytes <= 0)
        return QStringLiteral("—");
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    // One decimal, rounded half up, in whole tenths: no binary fraction decides the digit.
    const auto tenths = [bytes](int64_t unit) {
        // Adding half a unit before dividing does the rounding. For 1536 bytes, (15360 + 512) /
        // 1024 is 15, shown as "1.5 KB". Just under a megabyte, 1048575 bytes give 10240 tenths
        // and so "1024.0 KB", as the unit is chosen before rounding.
        const int64_t t = (bytes * 10 + unit / 2) / unit;
        return QString::number(t / 10) + QLatin1Char('.') + QString::number(t % 10);
    };
    if (bytes < 1048576)
        return tenths(1024) + QStringLiteral(" KB");
    return tenths(1048576) + QStringLiteral(" MB");
}

// Sends one file and shows its own error, so the batch only needs the true or false.
QCoro::Task<bool> ManageDocumentsWebController::uploadOne(QString path, QString folderKey, int year)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The size is asked before anything is read, so a huge file is refused without loading it.
    if (info.size() > kMaxUploadBytes) {
        fw::toastError(name + QStringLiteral(" exceeds 25 MB limit."));
        co_return false;
    }
    QFile file(path);
    QByteArray bytes;
    // Reads at most one byte past the limit, enough to notice a file that has grown without
    // loading all of it.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(kMaxUploadBytes + 1);
    // A file that would not open and a file with no content both end here with the same message.
    if (bytes.isEmpty()) {
        fw::toastError(QStringLiteral("Could not read ") + name);
        co_return false;
    }
    if (bytes.size() > kMaxUploadBytes) { // grew since it was measured
        fw::toastError(name + QStringLiteral(" exceeds 25 MB limit."));
        co_return false;
    }
    DocumentUpload upload{businessId(), m_scope.business().name.trimmed(), std::move(bytes), name,
                          folderKey, guessMime(name), year};
    auto sending = DocumentsApi::upload(std::move(upload));
    auto result = co_await std::move(sending);
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> ManageDocumentsWebController::pickAndUploadFiles()
{
    if (refusedUnless(canUpload(), QStringLiteral("You are not allowed to upload documents.")))
        co_return;
    // A batch runs to its end before another one starts.
    if (isUploading.value())
        co_return;
    const fw::LifeToken life = lifeToken();
    // Folder and year are fixed before the chooser opens, so a selection made meanwhile does not
    // redirect the batch. No folder means "misc/other", and a year before 2000 gives way to the
    // current one.
    const QString target = selectedFolderKey.value().trimmed().isEmpty() ? QStringLiteral("misc/other")
                                                                         : selectedFolderKey.value().trimmed();
    const int year = selectedYear.value() < 2000 ? currentYear() : selectedYear.value();
    auto choosing = m_chooser->chooseDocuments();
    const QStringList paths = co_await fw::guarded(life, std::move(choosing));
    if (paths.isEmpty())
        co_return;
    isUploading.set(true);
    int uploaded = 0;
    // Files go up one after another, and a failed one does not stop the rest. With three picked
    // and one refused, the count ends at 2.
    for (const QString& path : paths) {
        auto one = uploadOne(path, target, year);
        if (co_await fw::guarded(life, std::move(one)))
            ++uploaded;
    }
    // With nothing uploaded, the tree, list and selection stay as they were. Otherwise the
    // selection moves to the target first, so that refreshTree(false) can keep it and list the new
    // files.
    if (uploaded > 0) {
        fw::toastSuccess(uploaded == 1 ? QStringLiteral("Document uploaded")
                                       : QString::number(uploaded) + QStringLiteral(" documents uploaded"));
        selectedFolderKey.set(target);
        selectedYear.set(year);
        expand(target);
        auto refreshing = refreshTree(false);
        co_await fw::guarded(life, std::move(refreshing));
    }
    isUploading.set(false);
}

// The callback keeps its own copy of the document, since the reference may no longer be valid when
// Download is pressed.
void ManageDocumentsWebController::openPreview(const BusinessDocument& document)
{
    // The dialog may outlive the screen: its Download does nothing once the controller is gone.
    m_previewer->preview(document, [this, life = lifeToken(), document] {
        if (life.alive())
            fw::spawn(downloadDocument(document), QStringLiteral("documents.download"));
    });
}

QCoro::Task<void> ManageDocumentsWebController::downloadDocument(BusinessDocument document)
{
    QString address = document.previewUrl();
    // The server is asked for an address only when the document does not carry one.
    if (address.isEmpty()) {
        auto asking = DocumentsApi::downloadUrl(document.id, businessId());
        auto result = co_await fw::guarded(lifeToken(), std::move(asking));
        if (result.isFailure()) {
            fw::toastError(result.error()->userMessage());
            co_return;
        }
        // A missing "url" and a JSON null both end as an empty address, which the next test
        // reports.
        const boost::json::value* url = result.data()->if_contains("url");
        address = url && !url->is_null() ? jsonio::textForm(*url).trimmed() : QString();
    }
    if (address.isEmpty()) {
        fw::toastError(QStringLiteral("Download URL unavailable."));
        co_return;
    }
    // Only a web address the program opens from data (https, or http to this machine): a file
    // path or another program's scheme named by the server is never handed to the system.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        || !UrlUtils::isAllowedLink(url)) {
        fw::toastError(QStringLiteral("Invalid download URL."));
        co_return;
    }
    if (UrlUtils::launchURLInBrowser(address))
        fw::toastError(QStringLiteral("Could not open download link."));
}

QCoro::Task<void> ManageDocumentsWebController::deleteDocument(BusinessDocument document)
{
    if (refusedUnless(canDelete(), QStringLiteral("You are not allowed to delete documents.")))
        co_return;
    const fw::LifeToken life = lifeToken();
    auto asking = m_dialogs->confirm(QStringLiteral("Delete document"),
                                     QStringLiteral("Delete ") + fw::quoted(document.name) + QLatin1Char('?'),
                                     QStringLiteral("Delete"));
    // Nothing has been sent yet at this point, so a refusal leaves everything unchanged.
    if (!co_await fw::guarded(life, std::move(asking)))
        co_return;
    auto removing = DocumentsApi::remove(businessId(), document.id);
    auto result = co_await fw::guarded(life, std::move(removing));
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Document deleted"));
    // The tree is reloaded too, because its counts per year include the deleted document.
    auto refreshing = refreshTree(false);
    co_await fw::guarded(life, std::move(refreshing));
    auto listing = loadDocuments();
    co_await fw::guarded(life, std::move(listing));
}

QCoro::Task<void> ManageDocumentsWebController::renameDocument(BusinessDocument document)
{
    // Renaming goes by the upload permission; there is no separate one for it here.
    if (refusedUnless(canUpload(), QStringLiteral("You are not allowed to rename documents.")))
        co_return;
    if (!m_namePrompt)
        co_return;
    const fw::LifeToken life = lifeToken();
    auto asking = m_namePrompt->askName(document.name);
    const std::optional<QString> answer = co_await fw::guarded(life, std::move(asking));
    // A cancelled prompt and a blank answer both become an empty name. Those, and a name left as
    // it was, end here without a request.
    const QString name = answer ? answer->trimmed() : QString();
    if (name.isEmpty() || name == document.name)
        co_return;
    auto renaming = DocumentsApi::rename(businessId(), document.id, name);
    auto result = co_await fw::guarded(life, std::move(renaming));
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Document renamed"));
    // A new name changes no count, so only the list is reloaded, on its current page.
    auto listing = loadDocuments();
    co_await fw::guarded(life, std::move(listing));
}

QCoro::Task<void> ManageDocumentsWebController::shareDocument(BusinessDocument document)
{
    if (refusedUnless(canShare(), QStringLiteral("You are not allowed to share documents.")))
        co_return;
    auto sharing = DocumentsApi::createShareLink(businessId(), document.id);
    auto result = co_await fw::guarded(lifeToken(), std::move(sharing));
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return;
    }
    const boost::json::value* link = result.data()->if_contains("shareUrl");
    const QString address = link && !link->is_null() ? jsonio::textForm(*link).trimmed() : QString();
    // The copy function may be unset, and calling an empty std::function would throw, so it is
    // tested along with the address.
    if (address.isEmpty() || !m_copyText) {
        fw::toastError(QStringLiteral("Share link unavailable."));
        co_return;
    }
    m_copyText(address);
    fw::toastSuccess(QStringLiteral("Share link copied to clipboard"));
}
