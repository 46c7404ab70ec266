// The search box of the lists of named things (businesses, profiles, shifts, employees): a part
// of the name in any case keeps the item, the list's order is kept, every item while the box is
// empty, none for a name nobody bears; a list of any kind (a QList as well as a vector).
#include "app/base/named_like.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

namespace named_like_test {

struct Named {
    QString id;
    QString name;
};

TEST(NamedLike, KeepsWhatHoldsTheTextInAnyCaseInTheListsOrder)
{
    const std::vector<Named> all = {{QStringLiteral("b-1"), QStringLiteral("Zeytin Evi")},
                                    {QStringLiteral("b-2"), QStringLiteral("ÇAY BAHÇESİ")},
                                    {QStringLiteral("b-3"), QStringLiteral("Bahçe Kafe")},
                                    {QStringLiteral("b-4"), QString()}};
    const QList<Named> asList(all.begin(), all.end());
    const std::vector<std::pair<QString, QStringList>> rows = {
        {QString(), {"b-1", "b-2", "b-3", "b-4"}},
        {QStringLiteral("BAHÇE"), {"b-2", "b-3"}},
        {QStringLiteral("çay"), {"b-2"}},
        {QStringLiteral("e k"), {"b-3"}},
        {QStringLiteral("evi "), {}},
        {QStringLiteral("pizza"), {}},
    };
    const auto idsOf = [](const std::vector<Named>& kept) {
        return std::accumulate(kept.begin(), kept.end(), QStringList{}, [](QStringList ids, const Named& n) {
            ids << n.id;
            return ids;
        });
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(idsOf(named_like::kept(all, text)), expected) << text.toStdString();
        EXPECT_EQ(idsOf(named_like::kept(asList, text)), expected) << "from a QList: " << text.toStdString();
    }
}

} // namespace named_like_test
