#include "platform/text/pinyincollation.h"

#include "platform/text/pinyinordertable.h"

#include <QCryptographicHash>
#include <QList>
#include <algorithm>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr char32_t kAfterAllCodePoints = 0x110000;

// The next code point of UTF-8 text at *i; a byte that starts no valid sequence stands for
// itself, so broken text still sorts the same way every time.
char32_t nextCodePoint(QByteArrayView text, qsizetype *i)
{
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(*i);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || *i + length > text.size()) {
        ++*i;
        return lead;
    }
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(*i + k);
        if ((c & 0xC0) != 0x80) {
            ++*i;
            return lead;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    *i += length;
    return cp;
}

char32_t foldAscii(char32_t cp)
{
    return cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
}

bool isHan(char32_t cp)
{
    return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

quint16 readingRank(char32_t cp)
{
    if (cp >= 0x3400 && cp <= 0x9FFF)
        return kPinyinRankDense0[cp - 0x3400];
    if (cp >= 0xF900 && cp <= 0xFAFF)
        return kPinyinRankDense1[cp - 0xF900];
    const quint32 *end = kPinyinRankOtherCodes + kPinyinRankOtherCount;
    const quint32 *found = std::lower_bound(kPinyinRankOtherCodes, end, static_cast<quint32>(cp));
    return found != end && *found == cp ? kPinyinRankOthers[found - kPinyinRankOtherCodes] : 0;
}

// The first level: non-Han characters as NOCASE sees them, then Han characters by reading,
// those without a known reading last.
char32_t primaryKey(char32_t cp)
{
    if (cp < 0x3400)
        return foldAscii(cp);
    if (const quint16 rank = readingRank(cp))
        return kAfterAllCodePoints + rank;
    return isHan(cp) ? kAfterAllCodePoints + kPinyinRankCount + 1 : cp;
}

template <typename Key>
int compareBy(QByteArrayView a, QByteArrayView b, Key key)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = key(nextCodePoint(a, &i));
        const char32_t y = key(nextCodePoint(b, &j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (i < a.size()) - (j < b.size());
}

int collate(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return ComparePinyin(QByteArrayView(static_cast<const char *>(a), lengthA),
                         QByteArrayView(static_cast<const char *>(b), lengthB));
}

} // namespace

int ComparePinyin(QByteArrayView a, QByteArrayView b)
{
    // Names in a sorted list mostly share their first characters (阿莫西林胶囊 0.25g, 阿莫西林胶囊
    // 0.5g): a common prefix orders nothing, so both comparisons start at the character where
    // the bytes first differ.
    qsizetype start = 0;
    const qsizetype shorter = std::min(a.size(), b.size());
    while (start < shorter && a[start] == b[start])
        ++start;
    auto continuation = [](QByteArrayView t, qsizetype i) {
        return i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80;
    };
    while (start > 0 && (continuation(a, start) || continuation(b, start)))
        --start;
    a = a.sliced(start);
    b = b.sliced(start);
    if (const int byReading = compareBy(a, b, primaryKey))
        return byReading;
    return compareBy(a, b, foldAscii);
}

bool RegisterPinyinCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, "PINYIN", SQLITE_UTF8, nullptr, &collate, nullptr) == SQLITE_OK;
}

namespace {

// Bumped when the layout of the key below changes.
constexpr char kSortKeyLayout[] = "pinyin-key-2";

// A weight below 0x7F (ASCII, which most package sizes and batch numbers are) takes one byte,
// itself plus one; every other weight takes 0x80 and three bytes, big end first. No byte that
// starts a weight is 0: the 0 that ends a level then sorts before any further weight, which puts
// a text before every longer text it starts, and one-byte weights sort before longer ones as
// their values do.
void appendWeight(QByteArray *key, char32_t weight)
{
    if (weight < 0x7F) {
        key->append(char(weight + 1));
        return;
    }
    key->append(char(0x80));
    key->append(char((weight >> 16) & 0xFF));
    key->append(char((weight >> 8) & 0xFF));
    key->append(char(weight & 0xFF));
}

// ComparePinyin's two levels one after the other. The second level only decides between texts
// whose first levels are equal: those have their Han characters (the only ones whose first-level
// weight is not their NOCASE one) at the same places, so the code points of the Han characters
// alone order them as the whole second level does.
void appendText(QByteArray *key, QByteArrayView text)
{
    QList<char32_t> han;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = nextCodePoint(text, &i);
        const char32_t weight = primaryKey(cp);
        appendWeight(key, weight);
        if (weight >= kAfterAllCodePoints)
            han << cp;
    }
    key->append('\0');
    for (char32_t cp : han)
        appendWeight(key, cp);
    key->append('\0');
}

} // namespace

QByteArray PinyinSortKey(std::initializer_list<QByteArrayView> texts)
{
    QByteArray key;
    for (QByteArrayView text : texts)
        appendText(&key, text);
    return key;
}

namespace {

void sqlSortKey(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QByteArray key;
    for (int i = 0; i < argc; ++i) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        appendText(&key, QByteArrayView(text, text ? sqlite3_value_bytes(argv[i]) : 0));
    }
    sqlite3_result_blob(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

} // namespace

bool RegisterPinyinSortKey(sqlite3 *db)
{
    return sqlite3_create_function(db, "pinyinkey", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqlSortKey,
                                   nullptr, nullptr)
           == SQLITE_OK;
}

QByteArray PinyinSortKeyStamp()
{
    static const QByteArray stamp = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(QByteArrayView(kSortKeyLayout));
        const auto add = [&hash](const auto &table, qsizetype count) {
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(table), count * qsizetype(sizeof(*table))));
        };
        add(kPinyinRankDense0, std::size(kPinyinRankDense0));
        add(kPinyinRankDense1, std::size(kPinyinRankDense1));
        add(kPinyinRankOtherCodes, kPinyinRankOtherCount);
        add(kPinyinRankOthers, kPinyinRankOtherCount);
        return QByteArray(kSortKeyLayout) + ':' + hash.result().toHex().left(16);
    }();
    return stamp;
}
