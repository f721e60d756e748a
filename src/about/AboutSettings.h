#pragma once

#include <QString>

// Build settings shared by both deliverables (CMake cache variables).
inline QString MakerWebSite() { return QStringLiteral(ORVANE_MAKER_WEB_SITE); }
inline QString SuggestionsAddress() { return QStringLiteral(ORVANE_SUGGESTIONS_ADDRESS); }
inline QString SupportAddress() { return QStringLiteral(ORVANE_SUPPORT_ADDRESS); }
