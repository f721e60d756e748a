#pragma once

#include <QString>

// What the About window names: the product of the deliverable it is built into.
struct AboutProduct
{
    QString ProductName;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    // Text between the minor number and " (Build " in the version line.
    QString Edition;
};
