// One cipher seals record after record with the context it keyed once: each sealed record must
// still be an ordinary AES-256-GCM message under its own nonce, which a cipher that never sealed
// anything opens, and nothing of one record may carry over into the next.
#include "app/core/storage/box_cipher.h"

#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace box_cipher_test {

using storage::BoxCipher;

TEST(BoxCipherReuse, EachRecordOfOneSealerOpensUnderAFreshCipherAndNoOther)
{
    const QByteArray key(BoxCipher::KeySize, 'k');
    const BoxCipher sealer(key);
    struct Row {
        const char* name;
        QByteArray plain;
        QByteArray associated;
    };
    const Row rows[] = {
        {"short record", "first", "key1"},
        {"empty value", "", "key2"},
        {"longer than one block, no associated data", "a value longer than sixteen bytes, several blocks of it", ""},
        {"same value again", "first", "key1"},
    };
    QSet<QByteArray> nonces;
    std::vector<BoxCipher::Sealed> sealed;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto one = sealer.seal(row.plain, row.associated);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->nonce.size(), BoxCipher::NonceSize);
        EXPECT_FALSE(nonces.contains(one->nonce)) << "a nonce was used twice";
        nonces.insert(one->nonce);
        const BoxCipher fresh(key);
        EXPECT_EQ(fresh.open(one->nonce, one->data, row.associated), row.plain);
        EXPECT_EQ(sealer.open(one->nonce, one->data, row.associated), row.plain);
        EXPECT_FALSE(fresh.open(one->nonce, one->data, row.associated + "x").has_value());
        EXPECT_FALSE(BoxCipher(QByteArray(BoxCipher::KeySize, 'o')).open(one->nonce, one->data, row.associated).has_value());
        sealed.push_back(*one);
    }
    // The same value sealed twice under fresh nonces differs.
    EXPECT_NE(sealed.front().data, sealed.back().data);
    // Every earlier record still opens after later seals.
    for (size_t i = 0; i < sealed.size(); ++i)
        EXPECT_EQ(BoxCipher(key).open(sealed[i].nonce, sealed[i].data, rows[i].associated), rows[i].plain) << rows[i].name;
}

TEST(BoxCipherReuse, AKeyOfTheWrongSizeSealsNothing)
{
    const BoxCipher cipher(QByteArray(16, 'k'));
    EXPECT_FALSE(cipher.seal("value", "key").has_value());
    EXPECT_FALSE(cipher.seal("value", "key").has_value());
}

} // namespace box_cipher_test
