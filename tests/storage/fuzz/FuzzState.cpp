/*
 * Keeps one program state for the whole process, created on the first instance() call, and moves
 * bytes between the fuzz targets and its temporary folder. A helper that cannot open or write its
 * file ends the process through fuzzFail.
 */
#include "FuzzState.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

QString scratchRoot()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

} // namespace

// Members are built in the header's order, so the folder exists before the settings path is taken
// from it.
FuzzState::FuzzState()
    : m_dir(scratchRoot() + QStringLiteral("/tavrin-fuzz-XXXXXX"))
    , m_settings(m_dir.path() + QStringLiteral("/settings.ini"))
    , m_state(m_clock, m_settings)
{
    if (!m_dir.isValid())
        fuzzFail("no temporary folder");
    m_state.DataFolder = m_dir.path();
}

FuzzState& FuzzState::instance()
{
    static FuzzState state;
    return state;
}

void FuzzState::writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fuzzFail("cannot write the input file");
}

QByteArray FuzzState::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fuzzFail("cannot read the saved file");
    return file.readAll();
}

void FuzzState::removeDamagedCopies()
{
    QDir dir(m_dir.path());
    for (const QString& name : dir.entryList({QStringLiteral("*.damaged-*")}, QDir::Files))
        dir.remove(name);
}

void fuzzFail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Abort skips destructors, so the temporary folder stays behind after a failed check.
    std::abort();
}
