// The document of the page that hosts the program: its title and the elements of its head. In a
// browser this is the page itself; the desktop program has no hosting page, so this in-memory
// model stands in for it: writes succeed and nothing shows (the window keeps its own title).
#pragma once

#include <QtCore/QString>

#include <utility>
#include <vector>

struct HostPageElement {
    QString tag;                                         // "meta", "link", ...
    std::vector<std::pair<QString, QString>> attributes; // in the order they were set

    QString attribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);
};

class HostPageDocument {
public:
    // The one document of this process.
    static HostPageDocument& current();

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // A page may lack a head; then nothing can be appended to it.
    bool hasHead() const { return m_hasHead; }
    const std::vector<HostPageElement>& headElements() const { return m_head; }
    // The first head element with that tag whose "name" is `name`; null when there is none.
    HostPageElement* findByName(const QString& tag, const QString& name);
    // Appends to the head; null (nothing appended) when the document has no head.
    HostPageElement* appendToHead(HostPageElement element);

    // Back to an empty page with an empty head.
    void clear();

private:
    friend struct HostPageDocumentProbe; // a page without a head
    QString m_title;
    bool m_hasHead = true;
    std::vector<HostPageElement> m_head;
};
