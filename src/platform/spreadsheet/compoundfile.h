#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One stream of a compound file, the container that Office 97 family programs save their
// documents in (.xls, .doc): a header, sectors chained through the file allocation table
// (FAT, its own sectors listed by the DIFAT), a directory of storages and streams, and the
// mini stream with its own table for streams smaller than the cut-off (usually 4096 bytes).
//
// Streams are looked up among the entries at the top of the directory tree, by name without
// letter case; of several names the first one present wins. Every offset, length and sector
// number is checked against the file, and no sector is visited twice in one chain, so a
// damaged file gives nothing (error says why) and what is read never exceeds the file.
std::optional<QByteArray> ReadCompoundStream(const QByteArray &file, const QStringList &names, QString *error = nullptr);

// True when the bytes start with the compound-file signature.
bool IsCompoundFile(const QByteArray &file);
