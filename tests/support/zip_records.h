#pragma once
// The central directory of a ZIP file as stored, read byte by byte without
// any archive library: what zipinfo and the archive tools of Windows show of
// each entry (the system it was made on, its attributes, its DOS time).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtEndian>

#include <ctime>
#include <utility>

namespace testing_support {

struct ZipCentralRecord {
    quint8 host = 0;       // "version made by", high byte: 0 DOS, 3 Unix
    quint32 external = 0;  // external attributes
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 localOffset = 0;
    quint32 unixMode() const { return external >> 16; }
    quint8 dosAttributes() const { return quint8(external & 0xFF); }
};

// The records by name (UTF-8); empty when the file has no end record where
// a ZIP without a comment has it.
inline QMap<QString, ZipCentralRecord> zipCentralRecords(const QByteArray& zip)
{
    QMap<QString, ZipCentralRecord> out;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    const qsizetype end = zip.size() - 22;
    if (end < 0 || u32(end) != 0x06054b50u) return out;
    qsizetype at = u32(end + 16);
    for (int i = 0; i < u16(end + 10) && at + 46 <= end && u32(at) == 0x02014b50u; ++i) {
        ZipCentralRecord r;
        r.host = quint8(u16(at + 4) >> 8);
        r.dosTime = u16(at + 12);
        r.dosDate = u16(at + 14);
        r.external = u32(at + 38);
        r.localOffset = u32(at + 42);
        const quint16 nameLength = u16(at + 28);
        out.insert(QString::fromUtf8(zip.mid(at + 46, nameLength)), r);
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return out;
}

// The DOS date and time fields (local time, in steps of two seconds) of a
// time in seconds since 1970: {date, time}.
inline std::pair<quint16, quint16> dosDateTime(qint64 seconds)
{
    const time_t t = time_t(seconds);
    tm local{};
    localtime_r(&t, &local);
    const quint16 date = quint16((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    const quint16 time = quint16(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return {date, time};
}

}  // namespace testing_support
