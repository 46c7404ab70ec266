// A collapsible report section: a bordered box whose header (title, optional subtitle and an arrow
// in the primary colour) opens and closes the content under a divider. The open state is kept in
// the caller's key-value store under the key the caller gives, so a section opens as it was left
// on the next visit and after a restart; an empty key keeps it on screen only. The section is
// open when nothing is stored, and nothing is written before the first tap.
//
// Object names, with the section named "riderPayments": "riderPaymentsHeader" (the tap target),
// "riderPaymentsBody" (hidden while closed), "riderPaymentsArrow", "riderPaymentsTitle" and
// "riderPaymentsSubtitle"; the section itself is "riderPaymentsSection".
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// Where the open states live; the owner of the screen passes the program's store in.
struct ReportSectionStore {
    std::function<std::optional<bool>(const QString& key)> read;
    std::function<void(const QString& key, bool open)> write;
};

class ReportExpandableSection : public QWidget {
public:
    // Takes ownership of `content`.
    ReportExpandableSection(const QString& name, const QString& title, const QString& subtitle, QWidget* content,
                            QString storageKey, ReportSectionStore store, QWidget* parent = nullptr);

    // Open with an empty key; else what the store holds under the key, open when it holds nothing.
    static bool readInitialExpanded(const QString& storageKey, const ReportSectionStore& store);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
};
