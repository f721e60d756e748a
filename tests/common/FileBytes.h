#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Byte-level helpers for the data file tests.
namespace FileBytes {

// A 16-bit little-endian length followed by the bytes.
inline QByteArray text(const QByteArray& bytes)
{
    return QByteArray(1, char(bytes.size() & 0xff)) + QByteArray(1, char(bytes.size() >> 8)) + bytes;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace FileBytes
