#pragma once

#include "OrvSysTr6.h"
#include "about/AboutProduct.h"

// The control library's own product data for its About window.
AboutProduct LibraryAboutProduct();
// Six characters written right after the minor number in the version line.
inline constexpr const char* kLibraryEditionTag = "SysTr6";
