// The document store's folder tree as the back end answers it: module groups, their folders and
// each folder's years with the number of documents filed there. The readers never fail: a missing
// or malformed part gives empty texts and lists, "grid" and 0.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <vector>

struct DocumentYearBucket {
    int year = 0;
    int64_t count = 0;

    static DocumentYearBucket fromJson(const jsonio::Object& map);
};

struct DocumentFolderDefinition {
    QString key;
    QString label;
    QString moduleLabel;
    QString viewMode = QStringLiteral("grid");
    std::vector<DocumentYearBucket> years;

    static DocumentFolderDefinition fromJson(const jsonio::Object& map);
    // Only "table", exactly, asks for the table.
    bool isGridView() const { return viewMode != QLatin1String("table"); }
};

struct DocumentModuleGroup {
    QString key;
    QString label;
    std::vector<DocumentFolderDefinition> folders;

    static DocumentModuleGroup fromJson(const jsonio::Object& map);
};

struct DocumentTreePayload {
    int64_t totalDocuments = 0;
    std::vector<DocumentModuleGroup> modules;
    std::vector<DocumentFolderDefinition> catalog;

    // Data that is not an object gives the empty tree.
    static DocumentTreePayload fromJson(const jsonio::Value& data);
    bool isEmpty() const { return modules.empty() || totalDocuments < 1; }
    // The folders of every module, module by module.
    std::vector<DocumentFolderDefinition> allFolders() const;
};
