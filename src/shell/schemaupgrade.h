#pragma once

class DbConnection;

// Brings a file made by an earlier version of the program, or written by another tool, to
// the layout and the stored keys of this version, at its opening:
//   - indexes the schema no longer has, or defines differently now, are dropped (cheap);
//   - tables, columns and triggers the file lacks are added (the columns appended, empty);
//   - the goods' pinyin keys (x_spmcb.pypx) are made for every row that has none, and for
//     every row when the file's stamp of the pinyin order is not this version's;
//   - the indexes the file lacks are built, after telling the operator how much the file grows
//     when that is a noticeable amount.
// Long steps run under a progress window that keeps painting. Throws DbError when the file
// cannot be written (read-only): what was done by then stays.
void UpgradeDatabase(DbConnection &connection);

// Records in the file that its pinyin keys are made in this version's order (a new file, the
// keys just made).
void StorePinyinStamp(DbConnection &connection);

// The name under which x_xtcsb keeps the stamp of the pinyin order of the stored keys.
inline constexpr char kPinyinStampSetting[] = "pinyin_order";
