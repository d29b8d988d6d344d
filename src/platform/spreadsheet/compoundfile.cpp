#include "platform/spreadsheet/compoundfile.h"

#include <QBitArray>
#include <QVector>
#include <QtEndian>

namespace {

constexpr quint32 kLastRegularSector = 0xFFFFFFFA; // higher numbers mark free or ends of chains
constexpr quint32 kNoEntry = 0xFFFFFFFF;
constexpr int kHeaderDifatEntries = 109;
constexpr int kEntrySize = 128;
constexpr quint8 kStreamEntry = 2;
constexpr quint8 kRootEntry = 5;

const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

quint32 Word32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 Word16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

class Container {
public:
    explicit Container(const QByteArray &file) : m_file(file) {}

    // Reads header, FAT, directory and mini stream; false with m_error set when damaged.
    bool open();
    std::optional<QByteArray> stream(const QStringList &names);
    QString error() const { return m_error; }

private:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }
    // The bytes of regular sector `sector`; a last sector cut short by the end of the file is
    // filled with zeros. Nothing when the sector lies outside the file.
    std::optional<QByteArray> sector(quint32 sector) const;
    // The sectors of a chain in the FAT, read until its end or until `size` bytes are there
    // (size < 0: to the end of the chain). Nothing when the chain leaves the file, loops, or
    // ends before `size` bytes.
    std::optional<QByteArray> chain(quint32 start, qint64 size) const;
    // The same through the mini FAT, in the mini stream.
    std::optional<QByteArray> miniChain(quint32 start, qint64 size) const;
    bool readFat();
    // Names and positions of the streams at the top of the tree (children of the root).
    QVector<int> topEntries() const;
    QString entryName(int entry) const;
    qint64 entrySize(int entry) const;

    const QByteArray &m_file;
    QString m_error;
    int m_version = 0;
    qsizetype m_sectorSize = 512;
    qsizetype m_miniSectorSize = 64;
    quint32 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    QVector<quint32> m_fat;
    QVector<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

std::optional<QByteArray> Container::sector(quint32 sector) const
{
    if (sector >= m_sectorCount)
        return std::nullopt;
    const qsizetype at = (static_cast<qsizetype>(sector) + 1) * m_sectorSize;
    QByteArray bytes = m_file.mid(at, m_sectorSize);
    bytes.append(QByteArray(m_sectorSize - bytes.size(), '\0'));
    return bytes;
}

std::optional<QByteArray> Container::chain(quint32 start, qint64 size) const
{
    QByteArray bytes;
    QBitArray visited(m_fat.size());
    quint32 current = start;
    while (size < 0 || bytes.size() < size) {
        if (current > kLastRegularSector)
            break; // the end of the chain
        if (current >= static_cast<quint32>(m_fat.size()) || visited.testBit(static_cast<qsizetype>(current)))
            return std::nullopt;
        visited.setBit(static_cast<qsizetype>(current));
        const std::optional<QByteArray> data = sector(current);
        if (!data)
            return std::nullopt;
        bytes.append(*data);
        current = m_fat.at(current);
    }
    if (size >= 0) {
        if (bytes.size() < size)
            return std::nullopt;
        bytes.truncate(static_cast<qsizetype>(size));
    }
    return bytes;
}

std::optional<QByteArray> Container::miniChain(quint32 start, qint64 size) const
{
    QByteArray bytes;
    QBitArray visited(m_miniFat.size());
    quint32 current = start;
    while (bytes.size() < size) {
        if (current >= static_cast<quint32>(m_miniFat.size()) || visited.testBit(static_cast<qsizetype>(current)))
            return std::nullopt;
        visited.setBit(static_cast<qsizetype>(current));
        const qsizetype at = static_cast<qsizetype>(current) * m_miniSectorSize;
        if (at + m_miniSectorSize > m_miniStream.size())
            return std::nullopt;
        bytes.append(m_miniStream.mid(at, m_miniSectorSize));
        current = m_miniFat.at(current);
    }
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

bool Container::readFat()
{
    const quint32 fatSectors = Word32(m_file, 0x2C);
    if (fatSectors == 0 || fatSectors > m_sectorCount)
        return fail(QStringLiteral("the allocation table does not fit the file"));
    QVector<quint32> fatList;
    for (int i = 0; i < kHeaderDifatEntries && static_cast<quint32>(fatList.size()) < fatSectors; ++i)
        fatList.append(Word32(m_file, 0x4C + 4 * i));
    // The rest of the list is in DIFAT sectors, each ending with the number of the next one.
    QBitArray visited(static_cast<qsizetype>(m_sectorCount));
    quint32 difat = Word32(m_file, 0x44);
    const qsizetype perSector = m_sectorSize / 4 - 1;
    while (static_cast<quint32>(fatList.size()) < fatSectors) {
        if (difat >= m_sectorCount || visited.testBit(difat))
            return fail(QStringLiteral("the allocation table list is broken"));
        visited.setBit(difat);
        const QByteArray bytes = *sector(difat);
        for (qsizetype i = 0; i < perSector && static_cast<quint32>(fatList.size()) < fatSectors; ++i)
            fatList.append(Word32(bytes, 4 * i));
        difat = Word32(bytes, 4 * perSector);
    }
    m_fat.reserve(fatList.size() * (m_sectorSize / 4));
    for (quint32 s : fatList) {
        const std::optional<QByteArray> bytes = sector(s);
        if (!bytes)
            return fail(QStringLiteral("an allocation table sector lies outside the file"));
        for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
            m_fat.append(Word32(*bytes, 4 * i));
    }
    return true;
}

bool Container::open()
{
    if (!IsCompoundFile(m_file) || m_file.size() < 512)
        return fail(QStringLiteral("not a compound file"));
    m_version = Word16(m_file, 0x1A);
    const int sectorShift = Word16(m_file, 0x1E);
    const int miniShift = Word16(m_file, 0x20);
    if (Word16(m_file, 0x1C) != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || miniShift != 6)
        return fail(QStringLiteral("the compound file header is damaged"));
    m_sectorSize = qsizetype(1) << sectorShift;
    m_miniSectorSize = qsizetype(1) << miniShift;
    if (m_file.size() <= m_sectorSize)
        return fail(QStringLiteral("the compound file holds no sectors"));
    m_sectorCount = static_cast<quint32>((m_file.size() - 1) / m_sectorSize); // the header fills the first
    m_miniCutoff = Word32(m_file, 0x38);
    if (!readFat())
        return false;

    const std::optional<QByteArray> directory = chain(Word32(m_file, 0x30), -1);
    if (!directory || directory->size() < kEntrySize)
        return fail(QStringLiteral("the directory is damaged"));
    m_directory = *directory;
    if (static_cast<quint8>(m_directory.at(0x42)) != kRootEntry)
        return fail(QStringLiteral("the directory has no root"));

    const quint32 miniFatStart = Word32(m_file, 0x3C);
    if (miniFatStart <= kLastRegularSector) {
        const std::optional<QByteArray> miniFat = chain(miniFatStart, -1);
        if (!miniFat)
            return fail(QStringLiteral("the mini allocation table is damaged"));
        for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
            m_miniFat.append(Word32(*miniFat, i));
        const qint64 miniSize = entrySize(0);
        if (miniSize > m_file.size())
            return fail(QStringLiteral("the mini stream is larger than the file"));
        const std::optional<QByteArray> miniStream = chain(Word32(m_directory, 0x74), miniSize);
        if (!miniStream)
            return fail(QStringLiteral("the mini stream is damaged"));
        m_miniStream = *miniStream;
    }
    return true;
}

qint64 Container::entrySize(int entry) const
{
    const qsizetype at = static_cast<qsizetype>(entry) * kEntrySize;
    // Version 3 files may leave garbage in the high half of the size.
    const quint64 high = m_version >= 4 ? Word32(m_directory, at + 0x7C) : 0;
    const quint64 size = (high << 32) | Word32(m_directory, at + 0x78);
    return size > static_cast<quint64>(m_file.size()) ? m_file.size() + 1 : static_cast<qint64>(size);
}

QString Container::entryName(int entry) const
{
    const qsizetype at = static_cast<qsizetype>(entry) * kEntrySize;
    const int bytes = Word16(m_directory, at + 0x40);
    if (bytes < 2 || bytes > 64 || bytes % 2)
        return QString();
    QString name;
    for (int i = 0; i < bytes / 2 - 1; ++i)
        name.append(QChar(Word16(m_directory, at + 2 * i)));
    return name;
}

QVector<int> Container::topEntries() const
{
    const int count = static_cast<int>(m_directory.size() / kEntrySize);
    QVector<int> found;
    QBitArray visited(count);
    QVector<quint32> pending{Word32(m_directory, 0x4C)}; // the root's child
    while (!pending.isEmpty()) {
        const quint32 entry = pending.takeLast();
        if (entry == kNoEntry || entry >= static_cast<quint32>(count) || visited.testBit(entry))
            continue;
        visited.setBit(entry);
        found.append(static_cast<int>(entry));
        const qsizetype at = static_cast<qsizetype>(entry) * kEntrySize;
        pending << Word32(m_directory, at + 0x44) << Word32(m_directory, at + 0x48); // left and right siblings
    }
    return found;
}

std::optional<QByteArray> Container::stream(const QStringList &names)
{
    const QVector<int> entries = topEntries();
    for (const QString &name : names) {
        for (int entry : entries) {
            const qsizetype at = static_cast<qsizetype>(entry) * kEntrySize;
            if (static_cast<quint8>(m_directory.at(at + 0x42)) != kStreamEntry
                || entryName(entry).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const qint64 size = entrySize(entry);
            const quint32 start = Word32(m_directory, at + 0x74);
            std::optional<QByteArray> bytes;
            if (size > m_file.size())
                bytes = std::nullopt;
            else if (size < m_miniCutoff)
                bytes = miniChain(start, size);
            else
                bytes = chain(start, size);
            if (!bytes)
                m_error = QStringLiteral("the stream %1 is damaged").arg(name);
            return bytes;
        }
    }
    m_error = QStringLiteral("the file holds no stream named %1").arg(names.join(QStringLiteral(" or ")));
    return std::nullopt;
}

} // namespace

bool IsCompoundFile(const QByteArray &file)
{
    return file.startsWith(kSignature);
}

std::optional<QByteArray> ReadCompoundStream(const QByteArray &file, const QStringList &names, QString *error)
{
    Container container(file);
    std::optional<QByteArray> bytes;
    if (container.open())
        bytes = container.stream(names);
    if (!bytes && error)
        *error = container.error();
    return bytes;
}
