// One entry of a restaurant's online menu: the products of one base product (the base itself, or
// its variations). The same entries are held by the "All" tab, their own tab, the tab shown, its
// search result and the groups drawn, so they share one read-only list instead of copying every
// product into each of them; a copy of an entry costs a reference count. An entry of a product
// that lists itself points into the menu reply's own list, which it keeps alive, so filing a large
// menu copies no product at all.
#pragma once

#include "app/models/product.h"

#include <initializer_list>
#include <memory>
#include <vector>

class MenuEntry {
public:
    using const_iterator = const Product*;

    MenuEntry() = default;
    // Implicit, so that an entry can be written as its list of products.
    MenuEntry(std::vector<Product> products) // NOLINT(google-explicit-constructor)
    {
        if (products.empty())
            return;
        auto held = std::make_shared<const std::vector<Product>>(std::move(products));
        m_first = held->data();
        m_count = held->size();
        m_owner = std::move(held);
    }
    MenuEntry(std::initializer_list<Product> products) : MenuEntry(std::vector<Product>(products)) {}
    // Product `index` of `products` alone, read where it is.
    MenuEntry(std::shared_ptr<const std::vector<Product>> products, size_t index)
        : m_owner(std::move(products)),
          m_first(m_owner->data() + index),
          m_count(1)
    {}

    // A list of its own, for a screen that keeps or changes what it is handed.
    std::vector<Product> toVector() const { return std::vector<Product>(begin(), end()); }

    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    const Product& front() const { return *m_first; }
    const Product& operator[](size_t i) const { return m_first[i]; }
    const_iterator begin() const { return m_first; }
    const_iterator end() const { return m_first + m_count; }

private:
    std::shared_ptr<const std::vector<Product>> m_owner;
    const Product* m_first = nullptr;
    size_t m_count = 0;
};
