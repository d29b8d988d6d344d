/*
 * Builds byte images of small compound files and BIFF streams for tests, writing every integer
 * little-endian through Le16, Le32 and LeDouble. CompoundFileBytes lays the file out in a fixed
 * order: header, one FAT sector, one directory sector, a mini FAT sector for small streams, then
 * the data. PasswordWorkbookBytes chains BiffRecord records into one stream and wraps it that way.
 */
#include "support/compoundfilebytes.h"

#include <QtEndian>
#include <bit>

namespace {

constexpr int kSector = 512;
constexpr int kMiniSector = 64;
constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;

// A table of sector numbers, one chain of `count` sectors from `first` on, then free entries
// to the end of the sector.
void appendChain(QByteArray &table, quint32 first, int count)
{
    // Each entry points to the next sector and the last one holds kEnd, so first 5 with count 3
    // gives 6, 7, kEnd.
    for (int i = 0; i < count; ++i)
        table += Le32(i + 1 < count ? first + i + 1 : kEnd);
}

QByteArray padded(QByteArray bytes, int unit, char fill = '\0')
{
    // Fills up to the next multiple of unit; an empty array or an exact multiple stays as it is,
    // while 100 bytes at unit 64 get 28 more.
    if (bytes.size() % unit)
        bytes.append(QByteArray(unit - bytes.size() % unit, fill));
    return bytes;
}

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e;
    // The name is written as UTF-16 into a 64-byte field and then given its byte length with the
    // terminator counted; each entry comes to 128 bytes, four to a sector.
    for (QChar c : name)
        e += Le16(c.unicode());
    e.append(QByteArray(64 - e.size(), '\0'));
    e += Le16(name.isEmpty() ? 0 : (name.size() + 1) * 2);
    e.append(static_cast<char>(type));
    e.append('\x01');
    e += Le32(kFree) + Le32(kFree) + Le32(child);
    e.append(QByteArray(36, '\0'));
    e += Le32(start) + Le32(size) + Le32(0);
    return e;
}

} // namespace

QByteArray Le16(int value)
{
    QByteArray b(2, '\0');
    qToLittleEndian(static_cast<quint16>(value), b.data());
    return b;
}

QByteArray Le32(quint32 value)
{
    QByteArray b(4, '\0');
    qToLittleEndian(value, b.data());
    return b;
}

QByteArray LeDouble(double value)
{
    QByteArray b(8, '\0');
    qToLittleEndian(std::bit_cast<quint64>(value), b.data());
    return b;
}

QByteArray BiffRecord(quint16 type, const QByteArray &body)
{
    return Le16(type) + Le16(static_cast<int>(body.size())) + body;
}

QByteArray CompoundFileBytes(const QString &streamName, const QByteArray &stream)
{
    // Streams under 4096 bytes go into 64-byte mini sectors inside the root entry's stream, and
    // larger ones take 512-byte sectors of their own. A 100-byte stream pads to 128, which is two
    // mini sectors in one sector.
    const bool mini = stream.size() < 4096;
    const QByteArray data = padded(stream, mini ? kMiniSector : kSector);
    const int dataSectors = static_cast<int>(padded(data, kSector).size() / kSector);
    // Sector 0 holds the FAT and sector 1 the directory, and the mini FAT takes sector 2 when
    // there is one, so data starts at 3 or 2, matching the order of the returned parts.
    const quint32 firstData = mini ? 3 : 2;

    QByteArray header = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    header += Le16(0x3E) + Le16(3) + Le16(0xFFFE) + Le16(9) + Le16(6) + QByteArray(6, '\0');
    header += Le32(0) + Le32(1) + Le32(1) + Le32(0) + Le32(4096);
    header += Le32(mini ? 2 : kEnd) + Le32(mini ? 1 : 0) + Le32(kEnd) + Le32(0);
    header += Le32(0);
    while (header.size() < kSector)
        header += Le32(kFree);

    // Entry 1, and entry 2 in a mini file, end the one-sector chains of the directory and the mini
    // FAT; the data chain follows from firstData.
    QByteArray fat = Le32(0xFFFFFFFD) + Le32(kEnd);
    if (mini)
        fat += Le32(kEnd);
    appendChain(fat, firstData, dataSectors);
    fat = padded(fat, kSector, '\xFF');

    QByteArray directory;
    if (mini) {
        directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, firstData, static_cast<quint32>(data.size()));
        directory += directoryEntry(streamName, 2, kFree, 0, static_cast<quint32>(stream.size()));
    } else {
        directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
        directory += directoryEntry(streamName, 2, kFree, firstData, static_cast<quint32>(stream.size()));
    }
    directory = padded(directory, kSector);

    QByteArray miniFat;
    if (mini) {
        appendChain(miniFat, 0, static_cast<int>(data.size() / kMiniSector));
        miniFat = padded(miniFat, kSector, '\xFF');
    }
    return header + fat + directory + miniFat + padded(data, kSector);
}

QByteArray PasswordWorkbookBytes(bool biff8)
{
    const QByteArray bof = biff8 ? Le16(0x0600) + Le16(0x0005) + Le16(0x0DBB) + Le16(0x07CC) + Le32(0) + Le32(6)
                                 : Le16(0x0500) + Le16(0x0005) + Le16(0x0DBB) + Le16(0x07CC);
    // RC4: type 1, version 1.1, salt, verifier and its hash; XOR: key and verifier.
    const QByteArray filePass = biff8 ? Le16(1) + Le16(1) + Le16(1) + QByteArray(48, '\x5A') : Le16(0x1234) + Le16(0xABCD);
    // Enciphered bodies: the record headers stay readable, the bodies do not.
    const QByteArray stream = BiffRecord(0x0809, bof) + BiffRecord(0x002F, filePass)
                            + BiffRecord(0x0042, QByteArray::fromHex("9C7E"))
                            + BiffRecord(0x0085, QByteArray::fromHex("3E1FA07755C2D0019E4B"))
                            + BiffRecord(0x000A);
    // The stream is only a few records, well under 4096 bytes, so it always lands in the mini
    // stream.
    return CompoundFileBytes(biff8 ? QStringLiteral("Workbook") : QStringLiteral("Book"), stream);
}
