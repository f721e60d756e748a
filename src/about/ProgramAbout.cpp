/*
 * Supplies the calendar's name, compiled-in version numbers and product page for the About window.
 */
#include "ProgramAbout.h"

#include "AboutSettings.h"

AboutProduct ProgramAboutProduct(const QString& EditionText)
{
    AboutProduct product;
    product.ProductName = QStringLiteral("Tavrin Calendar");
    product.Major = TAVRIN_VERSION_MAJOR;
    product.Minor = TAVRIN_VERSION_MINOR;
    product.Revision = TAVRIN_VERSION_REVISION;
    // VersionLine adds no blank of its own after the minor number.
    product.Edition = QStringLiteral(" ") + EditionText;
    return product;
}

QString ProgramProductWeb()
{
    return MakerWebSite() + QStringLiteral("/tavrin_calendar/");
}
