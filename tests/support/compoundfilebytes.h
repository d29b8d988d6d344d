#pragma once

#include <QByteArray>
#include <QString>

// Workbook bytes built record by record in a test, for cases no spreadsheet program writes on
// request (a BIFF5 workbook in code page 936, texts split across CONTINUE records, damage).

// One BIFF record: type word, length word, body.
QByteArray BiffRecord(quint16 type, const QByteArray &body = QByteArray());
QByteArray Le16(int value);
QByteArray Le32(quint32 value);
QByteArray LeDouble(double value);

// A compound file (version 3, 512-byte sectors) holding one stream: sector 0 the FAT, sector 1
// the directory, then, for a stream under 4096 bytes, the mini FAT in sector 2 and the mini
// stream from sector 3 on, else the stream itself from sector 2 on. At most 60000 bytes.
QByteArray CompoundFileBytes(const QString &streamName, const QByteArray &stream);

// A workbook saved with a password to open, as spreadsheet programs write it: BOF, FILEPASS
// and then records whose bodies are enciphered. BIFF8 (RC4, stream "Workbook") or BIFF5 (the
// XOR obfuscation, stream "Book").
QByteArray PasswordWorkbookBytes(bool biff8 = true);
