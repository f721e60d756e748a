#include "LibraryAbout.h"

// Hosts learn the version from the public header, the About window from the build.
static_assert(kOrvSysTrayVersionMajor == ORVSYSTR6_VERSION_MAJOR && kOrvSysTrayVersionMinor == ORVSYSTR6_VERSION_MINOR
                  && kOrvSysTrayVersionPatch == ORVSYSTR6_VERSION_PATCH,
              "the version in OrvSysTr6.h differs from the project's");

AboutProduct LibraryAboutProduct()
{
    AboutProduct product;
    product.ProductName = QStringLiteral("Orvane System Tray Icon Control");
    product.Major = ORVSYSTR6_VERSION_MAJOR;
    product.Minor = ORVSYSTR6_VERSION_MINOR;
    product.Revision = ORVSYSTR6_VERSION_PATCH;
    product.Edition = QLatin1String(kLibraryEditionTag);
    return product;
}
