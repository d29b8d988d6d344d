#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <initializer_list>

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

// The pinyin order as bytes: the key of texts compared one after another (a name, then its
// package size) whose plain byte order is the order of ComparePinyin on the first text, then on
// the second, and so on; texts equal under ComparePinyin get equal keys. A column holding it
// orders under SQLite's own BINARY collation, so an index over it is usable by any tool that
// opens the file, not only by a connection that knows the collation PINYIN.
QByteArray PinyinSortKey(std::initializer_list<QByteArrayView> texts);
// Registers pinyinkey(text, ...), the same key as a BLOB, for the program's own statements
// ("set pypx=pinyinkey(spmc,xhgg)"). Nothing stored in the file may call it: other tools that
// open the file do not have it.
bool RegisterPinyinSortKey(sqlite3 *db);

// Changes whenever the order changes (a new reading table, another layout of the key): keys
// stored under another stamp must be made again.
QByteArray PinyinSortKeyStamp();
