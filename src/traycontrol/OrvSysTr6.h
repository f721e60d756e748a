#pragma once

// Public interface of the tray icon control library libOrvSysTr6.so: the
// identifiers of its one control class, the dispatch ids of its members, the
// class factory and the four component entry points. Qt only; a host program
// includes this header and nothing else of the library.

#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>
#include <cstdint>

#define ORVSYSTR6_EXPORT __attribute__((visibility("default")))

struct OrvGuid
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const OrvGuid& a, const OrvGuid& b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    QString toString() const
    {
        QString s = QStringLiteral("{%1-%2-%3-").arg(Data1, 8, 16, QLatin1Char('0'))
                        .arg(Data2, 4, 16, QLatin1Char('0')).arg(Data3, 4, 16, QLatin1Char('0'));
        for (int i = 0; i < 8; ++i) {
            if (i == 2)
                s += QLatin1Char('-');
            s += QStringLiteral("%1").arg(Data4[i], 2, 16, QLatin1Char('0'));
        }
        return (s + QLatin1Char('}')).toUpper();
    }
};

// Fixed once for this library; the program's window data refers to them.
inline constexpr OrvGuid LIBID_orvSysTray6 = {0x6A3D1C20, 0x58B4, 0x4E1F, {0x9B, 0x27, 0x1D, 0x40, 0xC2, 0x7E, 0x93, 0x01}};
inline constexpr OrvGuid CLSID_orvSysTray = {0x6A3D1C21, 0x58B4, 0x4E1F, {0x9B, 0x27, 0x1D, 0x40, 0xC2, 0x7E, 0x93, 0x01}};
inline constexpr OrvGuid IID__orvSysTray = {0x6A3D1C22, 0x58B4, 0x4E1F, {0x9B, 0x27, 0x1D, 0x40, 0xC2, 0x7E, 0x93, 0x01}};
inline constexpr OrvGuid DIID___orvSysTray = {0x6A3D1C23, 0x58B4, 0x4E1F, {0x9B, 0x27, 0x1D, 0x40, 0xC2, 0x7E, 0x93, 0x01}};
// The platform's standard interfaces.
inline constexpr OrvGuid IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr OrvGuid IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr OrvGuid IID_IPictureDisp = {0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

inline constexpr const char* kOrvSysTrayProgID = "orvSysTray6.orvSysTray";
inline constexpr const char* kOrvSysTrayTypeLibName = "orvSysTray6";
inline constexpr const char* kOrvSysTrayTypeLibVersion = "12.1";
inline constexpr const char* kOrvSysTrayDescription = "Orvane System Tray Icon Control";
inline constexpr const char* kOrvSysTrayLibraryFile = "libOrvSysTr6.so";
// The library's own version, the one a host built with this header expects.
// The registry records it beside the library's path: an entry left by another
// build names a library this host was not built with.
inline constexpr int kOrvSysTrayVersionMajor = 1;
inline constexpr int kOrvSysTrayVersionMinor = 0;
inline constexpr int kOrvSysTrayVersionPatch = 29;
inline QString OrvSysTrayVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kOrvSysTrayVersionMajor).arg(kOrvSysTrayVersionMinor).arg(kOrvSysTrayVersionPatch);
}
// OLEMISC status flags of the class.
inline constexpr std::uint32_t kOrvSysTrayMiscStatus = 0x24591;

// Dispatch ids of _orvSysTray. Here they are Qt meta-object names: the host
// sets the property or invokes the method with the name beside each id.
inline constexpr std::int32_t DISPID_TrayIcon = 0x68030000;     // "TrayIcon" (QIcon)
inline constexpr std::int32_t DISPID_InTray = 0x68030001;       // "InTray" (bool)
inline constexpr std::int32_t DISPID_TrayTip = 0x68030002;      // "TrayTip" (QString)
inline constexpr std::int32_t DISPID_ShowAboutBox = -552;       // "ShowAboutBox()"
inline constexpr std::int32_t DISPID_Refresh = 0x6003000F;      // "Refresh()"
// Events of __orvSysTray (signals with a Button of 1 left, 2 right, 4 middle).
inline constexpr std::int32_t DISPID_MouseClick = 1;            // "MouseClick(int)"
inline constexpr std::int32_t DISPID_MouseDblClick = 2;         // "MouseDblClick(int)"
inline constexpr std::int32_t DISPID_MouseUp = 3;               // "MouseUp(int)"
inline constexpr std::int32_t DISPID_MouseDown = 4;             // "MouseDown(int)"
inline constexpr std::int32_t DISPID_MouseMove = 5;             // "MouseMove()"
// This platform's addition: the host's tray menu, exported with the icon where
// the tray host shows its own menu (StatusNotifierItem). Property "TrayMenu" (QObject*, a QMenu).
// And the icon's place on screen, read-only "IconGeometry" (QRect, empty where
// the host does not tell), for learning the host's icon order.

// Results of the entry points and the factory, HRESULT style.
using OrvResult = std::int32_t;
inline constexpr OrvResult ORV_S_OK = 0;
inline constexpr OrvResult ORV_S_FALSE = 1;
inline constexpr OrvResult ORV_E_NOINTERFACE = std::int32_t(0x80004002u);
inline constexpr OrvResult ORV_E_POINTER = std::int32_t(0x80004003u);
inline constexpr OrvResult ORV_E_FAIL = std::int32_t(0x80004005u);
inline constexpr OrvResult ORV_E_OUTOFMEMORY = std::int32_t(0x8007000Eu);
inline constexpr OrvResult ORV_CLASS_E_CLASSNOTAVAILABLE = std::int32_t(0x80040111u);
inline constexpr OrvResult ORV_SELFREG_E_CLASS = std::int32_t(0x80040201u);

// The class factory DllGetClassObject hands out (IID_IClassFactory). Every
// successful DllGetClassObject or QueryInterface is balanced by Release.
class IOrvClassFactory
{
public:
    virtual OrvResult QueryInterface(const OrvGuid& riid, void** ppv) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    // For IID__orvSysTray or IID_IUnknown, *ppv receives a new control as a
    // QObject* owned by the caller (or by parent when one is given).
    virtual OrvResult CreateInstance(QObject* parent, const OrvGuid& riid, void** ppv) = 0;
    virtual OrvResult LockServer(bool lock) = 0;

protected:
    ~IOrvClassFactory() = default;
};

using DllRegisterServerFn = OrvResult (*)();
using DllUnregisterServerFn = OrvResult (*)();
using DllGetClassObjectFn = OrvResult (*)(const OrvGuid* rclsid, const OrvGuid* riid, void** ppv);
using DllCanUnloadNowFn = OrvResult (*)();
using OrvSysTrayRequestCountFn = int (*)();

extern "C" {
ORVSYSTR6_EXPORT OrvResult DllRegisterServer();
ORVSYSTR6_EXPORT OrvResult DllUnregisterServer();
ORVSYSTR6_EXPORT OrvResult DllGetClassObject(const OrvGuid* rclsid, const OrvGuid* riid, void** ppv);
ORVSYSTR6_EXPORT OrvResult DllCanUnloadNow();
// Requests all controls of this library have sent to the tray host since it
// was loaded: what measuring the idle cost of a host program reads.
ORVSYSTR6_EXPORT int OrvSysTrayRequestCount();
}

// The per-user component registry, an INI file:
//   [ProgIDs]   <ProgID>=<class id>
//   [Classes]   <class id>/ProgID, /InprocServer (library path), /Version (the library's,
//               "1.0.29"), /TypeLib, /Control, /MiscStatus
//   [TypeLibs]  <libid>/Name, /Version, /HelpString, /Control
//   [Interfaces] <iid>/Name, /TypeLib
inline QString OrvComponentRegistryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Orvane Systems/components.ini");
}
