#include "LibraryAbout.h"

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
