// One cipher seals record after record with the context it keyed once: each sealed record must
// still be an ordinary AES-256-GCM message under its own nonce, which a cipher that never sealed
// anything opens, and nothing of one record may carry over into the next.
#include "app/core/storage/box_cipher.h"

#include <QtCore/QSet>
#include <optional>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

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

// Opening reuses one keyed context too: a record that fails to authenticate (a changed byte, a
// wrong nonce, another record's associated data) must leave nothing behind for the next.
TEST(BoxCipherReuse, AnOpenThatFailsLeavesTheNextRecordOpening)
{
    const QByteArray key(BoxCipher::KeySize, 'k');
    const BoxCipher sealer(key);
    const auto first = sealer.seal("first value", "key1");
    const auto second = sealer.seal("a second value, longer than one block of sixteen", "key2");
    ASSERT_TRUE(first && second);
    QByteArray changed = first->data;
    changed[2] = char(changed[2] ^ 0x01);
    QByteArray changedTag = first->data;
    changedTag[changedTag.size() - 1] = char(changedTag[changedTag.size() - 1] ^ 0x01);
    struct Fault {
        const char* name;
        QByteArray nonce;
        QByteArray data;
        QByteArray associated;
    };
    const Fault faults[] = {
        {"a changed byte", first->nonce, changed, "key1"},
        {"a changed tag", first->nonce, changedTag, "key1"},
        {"the other record's nonce", second->nonce, first->data, "key1"},
        {"the other record's associated data", first->nonce, first->data, "key2"},
        {"too short for a tag", first->nonce, first->data.left(BoxCipher::TagSize - 1), "key1"},
    };
    const BoxCipher reader(key);
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        EXPECT_FALSE(reader.open(fault.nonce, fault.data, fault.associated).has_value());
        EXPECT_EQ(reader.open(first->nonce, first->data, "key1"), QByteArray("first value"));
        EXPECT_FALSE(reader.open(fault.nonce, fault.data, fault.associated).has_value());
        EXPECT_EQ(reader.open(second->nonce, second->data, "key2"),
                  QByteArray("a second value, longer than one block of sixteen"));
    }
}

// An opening of many records opens each into one buffer it keeps: the buffer must hold exactly the
// record just opened (never the tail of a longer one before it), and nothing at all of a record
// that does not authenticate, since what GCM decrypts before its tag is checked is not to be
// trusted.
TEST(BoxCipherReuse, OneBufferHoldsOnlyTheRecordJustOpenedAndNothingOfOneThatFails)
{
    const QByteArray key(BoxCipher::KeySize, 'k');
    const BoxCipher sealer(key);
    const QByteArray longPlain = "a record of several blocks, far longer than the one after it";
    const auto longer = sealer.seal(longPlain, "key1");
    const auto shorter = sealer.seal("short", "key2");
    const auto empty = sealer.seal("", "key3");
    ASSERT_TRUE(longer && shorter && empty);
    QByteArray changed = longer->data;
    changed[3] = char(changed[3] ^ 0x01);
    struct Step {
        const char* name;
        QByteArray nonce;
        QByteArray data;
        QByteArray associated;
        std::optional<QByteArray> expected; // nothing: refused
    };
    const Step steps[] = {
        {"the long record", longer->nonce, longer->data, "key1", longPlain},
        {"a shorter one after it", shorter->nonce, shorter->data, "key2", QByteArray("short")},
        {"the long one again", longer->nonce, longer->data, "key1", longPlain},
        {"a changed byte of it", longer->nonce, changed, "key1", std::nullopt},
        {"the shorter one after the refusal", shorter->nonce, shorter->data, "key2", QByteArray("short")},
        {"another record's associated data", shorter->nonce, shorter->data, "key1", std::nullopt},
        {"an empty record", empty->nonce, empty->data, "key3", QByteArray()},
    };
    const BoxCipher reader(key);
    QByteArray buffer;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const bool opened = reader.openInto(step.nonce, step.data, step.associated, buffer);
        EXPECT_EQ(opened, step.expected.has_value());
        EXPECT_EQ(buffer, step.expected.value_or(QByteArray()));
        // The buffered form and the one-off form agree on every record.
        EXPECT_EQ(reader.open(step.nonce, step.data, step.associated), step.expected);
    }
}

// The row ids of the records a box already holds are these digests: one computed any other way
// would no longer find them. The expected values are HMAC-SHA-256 worked out apart from this
// program (the names' key is HMAC-SHA-256 of "morvessa-box/record-names-v1" under the box key,
// each id HMAC-SHA-256 of the name under that), asked in turn and again, so no digest leaks
// into the next.
TEST(BoxCipherNames, EachNameDigestIsTheKeyedDigestOfThatNameAlone)
{
    const BoxCipher cipher(QByteArray(BoxCipher::KeySize, 'k'));
    const std::pair<QByteArray, QByteArray> known[] = {
        {"session.token", "dbf284ba42acff53d45df06f7a85b6984e6a790b8b2b66156634bfeb07e382a3"},
        {"", "87816b7932a8a94d3d8f4818f8981c4ffbf1ea1b29521f13ad39dd62d48799ef"},
        {QByteArray(200, 'k'), "6602bd6cc3300f5e0e86a3a92fdfc6d2ababff85ce0a8a0dbc05b31db0ace734"},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, digest] : known)
            EXPECT_EQ(cipher.nameDigest(name).toHex(), digest) << name.left(20).constData();
    EXPECT_NE(BoxCipher(QByteArray(BoxCipher::KeySize, 'o')).nameDigest("session.token").toHex(), known[0].second);
    EXPECT_TRUE(BoxCipher(QByteArray(16, 'k')).nameDigest("session.token").isEmpty());
}

QByteArray libraryHmac(const QByteArray& key, const QByteArray& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char*>(data.constData()),
         size_t(data.size()), out, &len);
    return QByteArray(reinterpret_cast<const char*>(out), int(len));
}

// Names of every length around SHA-256's block edges (where the padding of the last block moves
// to a block of its own), digested one after another by one cipher, each equal to the library's
// HMAC under the names' key.
TEST(BoxCipherNames, EveryLengthOfNameDigestsAsTheLibrarysHmac)
{
    const QByteArray key(BoxCipher::KeySize, 'n');
    const BoxCipher cipher(key);
    const QByteArray namesKey = libraryHmac(key, "morvessa-box/record-names-v1");
    for (const int length : {1, 31, 32, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000}) {
        QByteArray name(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            name[i] = char('a' + (i * 7 + length) % 26);
        const QByteArray expected = libraryHmac(namesKey, name);
        EXPECT_EQ(cipher.nameDigest(name).toHex(), expected.toHex()) << length;
    }
}

TEST(BoxCipherReuse, AKeyOfTheWrongSizeSealsNothing)
{
    const BoxCipher cipher(QByteArray(16, 'k'));
    EXPECT_FALSE(cipher.seal("value", "key").has_value());
    EXPECT_FALSE(cipher.seal("value", "key").has_value());
}

} // namespace box_cipher_test
