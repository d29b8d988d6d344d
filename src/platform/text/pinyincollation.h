#pragma once

#include <QByteArrayView>

struct sqlite3;

// Text in pinyin order, as Chinese readers expect names to be listed (阿莫西林 before 板蓝根,
// 冷藏 before 常温), where code point order puts them in the order of the character tables.
//
// Characters are compared one by one: a Han character by the rank of its Mandarin reading
// (letters, then tone), after every other character; other characters as SQLite's NOCASE
// compares them (ASCII letters without case, the rest by code point). Texts equal so far are
// ordered as NOCASE orders them, so characters of one reading (张, 章) end up by code point.

// < 0, 0 or > 0 as a sorts before, with or after b; both UTF-8.
int ComparePinyin(QByteArrayView a, QByteArrayView b);

// Registers the collation "PINYIN" on a connection, for "order by spmc collate PINYIN".
bool RegisterPinyinCollation(sqlite3 *db);
