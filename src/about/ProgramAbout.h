#pragma once

#include "AboutProduct.h"

// The calendar program's own product data for its About window. The edition
// part is one blank followed by the program-wide edition text.
AboutProduct ProgramAboutProduct(const QString& EditionText);

// The calendar program's product page (the About window's product button).
QString ProgramProductWeb();
