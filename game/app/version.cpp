/*
 * Returns the version macro's text; without the macro the build stops.
 */
#include "game/app/version.h"

#ifndef MINICHORES_VERSION
#error "the version comes from project() in the top-level CMakeLists.txt"
#endif

extern "C" const char* minichores_library_version() {
  return MINICHORES_VERSION;
}
