#include "ControlLoader.h"

#include "shared/IniText.h"
#include "traycontrol/OrvSysTr6.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>

namespace {

// The libraries this program knows without a registry entry.
struct KnownClass
{
    const char* progId;
    OrvGuid clsid;
    const char* file;
};
const KnownClass kKnownClasses[] = {
    {kOrvSysTrayProgID, CLSID_orvSysTray, kOrvSysTrayLibraryFile},
};

bool parseGuid(const QString& text, OrvGuid* guid)
{
    QString hex = text;
    hex.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    if (hex.size() != 32)
        return false;
    bool ok = true;
    bool part = false;
    guid->Data1 = hex.mid(0, 8).toUInt(&part, 16);
    ok &= part;
    guid->Data2 = std::uint16_t(hex.mid(8, 4).toUInt(&part, 16));
    ok &= part;
    guid->Data3 = std::uint16_t(hex.mid(12, 4).toUInt(&part, 16));
    ok &= part;
    for (int i = 0; i < 8; ++i) {
        guid->Data4[i] = std::uint8_t(hex.mid(16 + 2 * i, 2).toUInt(&part, 16));
        ok &= part;
    }
    return ok;
}

const KnownClass* knownClass(const QString& progId)
{
    for (const KnownClass& k : kKnownClasses) {
        if (progId == QLatin1String(k.progId))
            return &k;
    }
    return nullptr;
}

} // namespace

LoadedControl::LoadedControl(QObject* object, std::shared_ptr<QLibrary> library)
    : m_object(object)
    , m_library(std::move(library))
{
}

LoadedControl::~LoadedControl()
{
    reset();
}

LoadedControl::LoadedControl(LoadedControl&& other) noexcept
    : m_object(std::exchange(other.m_object, nullptr))
    , m_library(std::move(other.m_library))
{
}

LoadedControl& LoadedControl::operator=(LoadedControl&& other) noexcept
{
    if (this != &other) {
        reset();
        m_object = std::exchange(other.m_object, nullptr);
        m_library = std::move(other.m_library);
    }
    return *this;
}

QString LoadedControl::libraryPath() const
{
    return m_library ? m_library->fileName() : QString();
}

void LoadedControl::reset()
{
    if (m_object) {
        // The control terminates itself (its icon goes) as it is destroyed.
        delete m_object;
        m_object = nullptr;
    }
    // The library stays loaded: Qt keeps type and resource data of it that
    // may outlive the control.
    m_library.reset();
}

ControlLoader::ControlLoader()
{
    RegistryPath = OrvComponentRegistryPath();
    FallbackFolders << QCoreApplication::applicationDirPath();
#ifdef TAVRIN_BINDIR_TO_LIBDIR
    // An installed tree moved or installed under another prefix.
    FallbackFolders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" TAVRIN_BINDIR_TO_LIBDIR));
#endif
#ifdef TAVRIN_LIBDIR
    FallbackFolders << QStringLiteral(TAVRIN_LIBDIR);
#endif
}

QString ControlLoader::LibraryFor(const QString& progId, QString* clsidText, bool* registered) const
{
    if (registered)
        *registered = false;
    // A pipe in the registry's place would hang the reader: taken as empty.
    const IniEntries reg = readIniEntries(RegistryPath);
    const auto value = [&reg](const QString& key) {
        for (const auto& [k, v] : reg) {
            if (k == key)
                return v;
        }
        return QString();
    };
    // The registry's library, when the entry still names a file.
    QString entryPath;
    QString entryVersion;
    const QString clsid = value(QStringLiteral("ProgIDs/") + progId);
    if (!clsid.isEmpty()) {
        const QString classKey = QStringLiteral("Classes/") + clsid;
        const QString path = value(classKey + QStringLiteral("/InprocServer"));
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            entryPath = path;
            entryVersion = value(classKey + QStringLiteral("/Version"));
        }
    }
    const auto fromEntry = [&] {
        if (clsidText)
            *clsidText = clsid;
        if (registered)
            *registered = true;
        return entryPath;
    };
    const KnownClass* known = knownClass(progId);
    if (!known)
        return entryPath.isEmpty() ? QString() : fromEntry();
    // An entry of this very version wins; one left by another build (an
    // older one records no version) must not win over the library installed
    // with the program.
    if (!entryPath.isEmpty() && entryVersion == OrvSysTrayVersionText())
        return fromEntry();
    for (const QString& folder : FallbackFolders) {
        const QString path = QDir(folder).filePath(QLatin1String(known->file));
        if (QFileInfo(path).isFile()) {
            if (clsidText)
                *clsidText = known->clsid.toString();
            return path;
        }
    }
    // Nothing installed with the program: another version of the same
    // interface still serves.
    if (!entryPath.isEmpty() && entryVersion.section(QLatin1Char('.'), 0, 0) == QString::number(kOrvSysTrayVersionMajor))
        return fromEntry();
    return {};
}

LoadedControl ControlLoader::Create(const QString& progId, const QVariantMap& propertyBag)
{
    LastError.clear();
    QString clsidText;
    bool registered = false;
    const QString path = LibraryFor(progId, &clsidText, &registered);
    if (path.isEmpty()) {
        LastError = QStringLiteral("No library is registered or installed for ") + progId;
        return {};
    }
    OrvGuid clsid{};
    if (!parseGuid(clsidText, &clsid)) {
        LastError = QStringLiteral("Bad class identifier for ") + progId;
        return {};
    }
    auto library = std::make_shared<QLibrary>(path);
    if (!library->load()) {
        LastError = library->errorString();
        return {};
    }
    // The library knows only the per-user registry.
    if (!registered && RegisterFoundLibrary && RegistryPath == OrvComponentRegistryPath()) {
        // Found without the registry: the library enters itself, so the
        // registry knows the control from now on. Creating it does not
        // depend on that succeeding.
        auto registerServer = reinterpret_cast<DllRegisterServerFn>(library->resolve("DllRegisterServer"));
        if (!registerServer || registerServer() != ORV_S_OK)
            qWarning("TavrinCal: %s could not register itself", qPrintable(path));
    }
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(library->resolve("DllGetClassObject"));
    if (!getClassObject) {
        LastError = QStringLiteral("No class objects in ") + path;
        return {};
    }
    void* factoryPtr = nullptr;
    OrvResult hr = getClassObject(&clsid, &IID_IClassFactory, &factoryPtr);
    if (hr != ORV_S_OK || !factoryPtr) {
        LastError = QStringLiteral("Class not available: %1 (0x%2)").arg(progId).arg(quint32(hr), 8, 16, QLatin1Char('0'));
        return {};
    }
    auto* factory = static_cast<IOrvClassFactory*>(factoryPtr);
    void* objectPtr = nullptr;
    hr = factory->CreateInstance(nullptr, IID__orvSysTray, &objectPtr);
    factory->Release();
    if (hr != ORV_S_OK || !objectPtr) {
        LastError = QStringLiteral("The control could not be created (0x%1)").arg(quint32(hr), 8, 16, QLatin1Char('0'));
        return {};
    }
    auto* object = static_cast<QObject*>(objectPtr);
    QMetaObject::invokeMethod(object, "ReadProperties", Qt::DirectConnection, Q_ARG(QVariantMap, propertyBag));
    return LoadedControl(object, std::move(library));
}
