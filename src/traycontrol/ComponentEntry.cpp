// The library's four component entry points, its class factory and the
// per-user component registry.
#include "OrvSysTr6.h"
#include "QtTrayShell.h"
#include "orvSysTray.h"
#include "shared/IniText.h"
#include "shared/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <atomic>
#include <dlfcn.h>

namespace {

// Raised and lowered by LockServer(); DllCanUnloadNow() refuses while it is above zero.
std::atomic<int> g_serverLocks{0};

// The one factory, shared by all callers. Its reference count does not control its lifetime, but
// DllCanUnloadNow() reads it, so a missing Release keeps the library from reporting that it can be
// unloaded.
class orvSysTrayFactory final : public IOrvClassFactory
{
public:
    OrvResult QueryInterface(const OrvGuid& riid, void** ppv) override
    {
        if (!ppv)
            return ORV_E_POINTER;
        *ppv = nullptr;
        if (!(riid == IID_IClassFactory) && !(riid == IID_IUnknown))
            return ORV_E_NOINTERFACE;
        // The reference handed out here belongs to the caller, who gives it back with Release().
        AddRef();
        *ppv = static_cast<IOrvClassFactory*>(this);
        return ORV_S_OK;
    }
    std::uint32_t AddRef() override { return std::uint32_t(++m_refs); }
    std::uint32_t Release() override
    {
        // The factory is a static object; only its count goes down.
        const int refs = --m_refs;
        // A surplus Release would leave -1; the count is put back to 0 because DllCanUnloadNow()
        // compares it with exactly 0.
        return std::uint32_t(refs < 0 ? (m_refs = 0) : refs);
    }
    OrvResult CreateInstance(QObject* parent, const OrvGuid& riid, void** ppv) override
    {
        if (!ppv)
            return ORV_E_POINTER;
        *ppv = nullptr;
        if (!(riid == IID__orvSysTray) && !(riid == IID_IUnknown))
            return ORV_E_NOINTERFACE;
        auto* control = new orvSysTray(parent);
        *ppv = static_cast<QObject*>(control);
        return ORV_S_OK;
    }
    OrvResult LockServer(bool lock) override
    {
        if (lock)
            ++g_serverLocks;
        else if (g_serverLocks > 0)
            --g_serverLocks;
        return ORV_S_OK;
    }
    int refs() const { return m_refs; }

private:
    std::atomic<int> m_refs{0};
};

orvSysTrayFactory g_factory;

// Asks the loader which file contains one of this library's own functions, so the path is right
// wherever the library was installed. It is made absolute because the registry's readers may run
// in another directory. Empty when the loader cannot tell.
QString libraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// For CLSID_orvSysTray and "ProgID" this gives
// "Classes/{6A3D1C21-58B4-4E1F-9B27-1D40C27E9301}/ProgID".
QString classKey(const OrvGuid& guid, const char* value)
{
    return QStringLiteral("Classes/") + guid.toString() + QLatin1Char('/') + QLatin1String(value);
}

// The registry file, written whole through the safe path: QSettings' own save
// can leave it empty on a full disk and still report success.
struct Registry
{
    IniEntries entries;
    // Values are stored as text: true becomes "true" and the status flags 0x24591 become decimal
    // "148881".
    void setValue(const QString& key, const QVariant& value) { setIniValue(entries, key, value.toString()); }
    // Handles both shapes of key: the ProgID is a single entry named exactly `key`, while a class,
    // type library or interface id is the prefix of several entries.
    void remove(const QString& key)
    {
        entries.removeIf([&](const auto& e) { return e.first == key; });
        removeIniGroup(entries, key);
    }
    bool save(const QString& path) const { return writeFileAtomically(path, iniText(entries), nullptr); }
};

} // namespace

extern "C" {

// Loads the registry's entries, sets this library's own among them and writes the whole list back,
// so entries of other components are carried along. The registry file is not written before
// save(), and each failure gives the same error code.
OrvResult DllRegisterServer()
{
    const QString path = libraryPath();
    if (path.isEmpty())
        return ORV_SELFREG_E_CLASS;
    const QString registryPath = OrvComponentRegistryPath();
    // The folder may not exist yet for this user, and the file cannot be created without it.
    if (!QDir().mkpath(QFileInfo(registryPath).absolutePath()))
        return ORV_SELFREG_E_CLASS;
    Registry reg{readIniEntries(registryPath)};
    const QString clsid = CLSID_orvSysTray.toString();
    const QString libid = LIBID_orvSysTray6.toString();
    reg.setValue(QStringLiteral("ProgIDs/") + QLatin1String(kOrvSysTrayProgID), clsid);
    reg.setValue(classKey(CLSID_orvSysTray, "ProgID"), QLatin1String(kOrvSysTrayProgID));
    reg.setValue(classKey(CLSID_orvSysTray, "Name"), QStringLiteral("orvSysTray"));
    reg.setValue(classKey(CLSID_orvSysTray, "InprocServer"), path);
    reg.setValue(classKey(CLSID_orvSysTray, "Version"), OrvSysTrayVersionText());
    reg.setValue(classKey(CLSID_orvSysTray, "TypeLib"), libid);
    reg.setValue(classKey(CLSID_orvSysTray, "Control"), true);
    reg.setValue(classKey(CLSID_orvSysTray, "MiscStatus"), kOrvSysTrayMiscStatus);
    reg.setValue(QStringLiteral("TypeLibs/") + libid + QStringLiteral("/Name"), QLatin1String(kOrvSysTrayTypeLibName));
    reg.setValue(QStringLiteral("TypeLibs/") + libid + QStringLiteral("/Version"), QLatin1String(kOrvSysTrayTypeLibVersion));
    reg.setValue(QStringLiteral("TypeLibs/") + libid + QStringLiteral("/HelpString"), QLatin1String(kOrvSysTrayDescription));
    reg.setValue(QStringLiteral("TypeLibs/") + libid + QStringLiteral("/Control"), true);
    reg.setValue(QStringLiteral("TypeLibs/") + libid + QStringLiteral("/Path"), path);
    // The two interface names differ by one underscore: "_orvSysTray" holds the properties and
    // methods, "__orvSysTray" the events.
    reg.setValue(QStringLiteral("Interfaces/") + IID__orvSysTray.toString() + QStringLiteral("/Name"), QStringLiteral("_orvSysTray"));
    reg.setValue(QStringLiteral("Interfaces/") + IID__orvSysTray.toString() + QStringLiteral("/TypeLib"), libid);
    reg.setValue(QStringLiteral("Interfaces/") + DIID___orvSysTray.toString() + QStringLiteral("/Name"), QStringLiteral("__orvSysTray"));
    reg.setValue(QStringLiteral("Interfaces/") + DIID___orvSysTray.toString() + QStringLiteral("/TypeLib"), libid);
    return reg.save(registryPath) ? ORV_S_OK : ORV_SELFREG_E_CLASS;
}

// Undoes DllRegisterServer(). A further value under one of these ids goes with its group, but a
// key registered outside them needs its own remove() here.
OrvResult DllUnregisterServer()
{
    const QString registryPath = OrvComponentRegistryPath();
    // With no registry file there is nothing to remove, which counts as success and avoids
    // creating one.
    if (!QFileInfo::exists(registryPath))
        return ORV_S_OK;
    Registry reg{readIniEntries(registryPath)};
    reg.remove(QStringLiteral("ProgIDs/") + QLatin1String(kOrvSysTrayProgID));
    reg.remove(QStringLiteral("Classes/") + CLSID_orvSysTray.toString());
    reg.remove(QStringLiteral("TypeLibs/") + LIBID_orvSysTray6.toString());
    reg.remove(QStringLiteral("Interfaces/") + IID__orvSysTray.toString());
    reg.remove(QStringLiteral("Interfaces/") + DIID___orvSysTray.toString());
    return reg.save(registryPath) ? ORV_S_OK : ORV_SELFREG_E_CLASS;
}

// `ppv` is checked and cleared first, so every later failure leaves the caller with null. Success
// adds a factory reference that the caller must release.
OrvResult DllGetClassObject(const OrvGuid* rclsid, const OrvGuid* riid, void** ppv)
{
    if (!ppv)
        return ORV_E_POINTER;
    *ppv = nullptr;
    if (!rclsid || !riid)
        return ORV_E_POINTER;
    if (!(*rclsid == CLSID_orvSysTray))
        return ORV_CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(*riid, ppv);
}

// Unloading is allowed only with no live control, no server lock and no factory reference. "Not
// yet" is ORV_S_FALSE, which is 1 and not negative, so callers must compare with ORV_S_OK instead
// of testing the sign.
OrvResult DllCanUnloadNow()
{
    return orvSysTray::LiveCount() == 0 && g_serverLocks == 0 && g_factory.refs() == 0
        ? ORV_S_OK
        : ORV_S_FALSE;
}

int OrvSysTrayRequestCount()
{
    return QtTrayShell::instance()->RequestCount();
}

} // extern "C"
