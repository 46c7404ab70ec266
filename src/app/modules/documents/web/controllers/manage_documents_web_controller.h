// The document manager of the default business: its folder tree by module, folder and year, the
// documents of the chosen folder and year a page at a time with a search, uploads of picked
// files into that folder and year, previews, downloads, new names, share links and deletions. Every load needs the view
// right and every change its own right; a reply that a newer request of its kind superseded is
// dropped.
#pragma once

#include "app/models/business.h"
#include "app/models/business_document.h"
#include "app/models/document_tree.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/workers.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

// Where the files to upload come from: the chosen paths (none: cancelled).
class DocumentFileChooser {
public:
    virtual ~DocumentFileChooser() = default;
    virtual QCoro::Task<QStringList> chooseDocuments() = 0;
};

// Shows one document in the preview dialog, without waiting for it; the dialog's Download runs
// `download`.
class DocumentPreviewer {
public:
    virtual ~DocumentPreviewer() = default;
    virtual void preview(const BusinessDocument& document, std::function<void()> download) = 0;
};

// Asks the person for a document's new name, the field filled with `current`; none when the
// dialog was cancelled or dismissed.
class DocumentNamePrompt {
public:
    virtual ~DocumentNamePrompt() = default;
    virtual QCoro::Task<std::optional<QString>> askName(QString current) = 0;
};

// Whose documents and which rights: the session's default business and its task rights, read
// at each use.
struct DocumentsScope {
    std::function<Business()> business;
    std::function<bool(const QString& task)> allowed;
    static DocumentsScope ofSession();
};

class ManageDocumentsWebController : public fw::Controller {
public:
    static constexpr int64_t kMaxUploadBytes = 26214400; // 25 MiB; exactly this much is accepted

    ManageDocumentsWebController(std::shared_ptr<ControllerDialogs> dialogs, std::shared_ptr<DocumentFileChooser> chooser,
                                 std::shared_ptr<DocumentPreviewer> previewer, DocumentsScope scope = DocumentsScope::ofSession(),
                                 std::shared_ptr<DocumentNamePrompt> namePrompt = nullptr,
                                 std::function<void(const QString&)> copyText = {});
    ~ManageDocumentsWebController() override;

    fw::Rx<bool> isBootstrapping{true};
    fw::Rx<bool> isListLoading{false};
    fw::Rx<bool> isUploading{false};
    fw::Rx<std::vector<DocumentModuleGroup>> modules;
    fw::Rx<std::vector<DocumentFolderDefinition>> folders;
    fw::Rx<std::vector<BusinessDocument>> documents;
    std::optional<DocumentYearCounts> yearCounts;
    fw::Rx<QString> selectedFolderKey;
    fw::Rx<int> selectedYear;
    fw::Rx<QSet<QString>> expandedFolderKeys;
    fw::Rx<int> currentPageIndex{0};
    fw::Rx<int> rowsPerPage{20};
    fw::Rx<int> listTotal{0};
    fw::Rx<QString> searchQuery;
    // The pager's page (from 0) and page size; a page the pager writes loads that page.
    fw::Rx<int> listPage{0};
    fw::Rx<int> listRowsPerPage{20};

    QString businessId() const;
    QString businessName() const;
    bool canView() const;
    bool canUpload() const;
    bool canDelete() const;
    bool canShare() const;
    // Rename and share are offered only where the screen gave the name dialog and the clipboard.
    bool offersRename() const { return m_namePrompt != nullptr && canUpload(); }
    bool offersShare() const { return bool(m_copyText) && canShare(); }
    std::optional<DocumentFolderDefinition> selectedFolder() const;
    bool isGridView() const;
    QStringList breadcrumbSegments() const;
    int totalPages() const;
    std::vector<int> yearsForFolder(const QString& folderKey) const;
    int64_t countForYear(const QString& folderKey, int year) const;

    QCoro::Task<void> bootstrap();
    QCoro::Task<void> refreshTree(bool selectFirst = true);
    QCoro::Task<void> loadDocuments(std::optional<int> page = std::nullopt);
    void onSearchChanged(const QString& text);
    void onListRowsPerPageChanged(int rows);
    void onToggleFolder(const QString& folderKey);
    QCoro::Task<void> onSelectFolder(QString folderKey);
    QCoro::Task<void> onSelectYear(QString folderKey, int year);
    QCoro::Task<void> pickAndUploadFiles();
    void openPreview(const BusinessDocument& document);
    QCoro::Task<void> downloadDocument(BusinessDocument document);
    QCoro::Task<void> deleteDocument(BusinessDocument document);
    // A new name asked for in a dialog; an empty or unchanged one sends nothing.
    QCoro::Task<void> renameDocument(BusinessDocument document);
    // A share link from the back end, put on the clipboard as plain text.
    QCoro::Task<void> shareDocument(BusinessDocument document);

    // The type a picked file is sent as, by its lower-cased extension.
    static QString guessMime(const QString& fileName);
    // "—", "500 B", "1.5 KB", "1.0 MB".
    static QString formatSize(int64_t bytes);

protected:
    void onInit() override;
    void onClose() override;

private:
    void selectFirstFolder();
    void expand(const QString& folderKey);
    QCoro::Task<bool> uploadOne(QString path, QString folderKey, int year);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<DocumentFileChooser> m_chooser;
    std::shared_ptr<DocumentPreviewer> m_previewer;
    DocumentsScope m_scope;
    std::shared_ptr<DocumentNamePrompt> m_namePrompt;
    std::function<void(const QString&)> m_copyText;
    fw::RequestGuard m_treeGuard{this};
    fw::RequestGuard m_listGuard{this};
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(350)};
    std::vector<fw::Subscription> m_subscriptions;
};
