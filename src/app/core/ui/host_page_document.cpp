/*
 * Keeps a page title and a list of head elements in memory, searched linearly, with one shared
 * document created on first use.
 */
#include "app/core/ui/host_page_document.h"

QString HostPageElement::attribute(const QString& name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

void HostPageElement::setAttribute(const QString& name, const QString& value)
{
    for (auto& [key, existing] : attributes)
        if (key == name) {
            // Replacing in place keeps the attribute's position and leaves one entry per name.
            existing = value;
            return;
        }
    attributes.emplace_back(name, value);
}

HostPageDocument& HostPageDocument::current()
{
    static HostPageDocument document;
    return document;
}

HostPageElement* HostPageDocument::findByName(const QString& tag, const QString& name)
{
    // An element without a "name" attribute matches an empty `name`.
    for (HostPageElement& element : m_head)
        if (element.tag == tag && element.attribute(QStringLiteral("name")) == name)
            return &element;
    return nullptr;
}

HostPageElement* HostPageDocument::appendToHead(HostPageElement element)
{
    if (!m_hasHead)
        return nullptr;
    m_head.push_back(std::move(element));
    // The pointer refers into the vector, so a later append or clear() can invalidate it.
    return &m_head.back();
}

void HostPageDocument::clear()
{
    m_title.clear();
    m_hasHead = true;
    m_head.clear();
}
