// The game library's version, as the project's build states it (MAJOR.MINOR.PATCH).
#pragma once

extern "C" const char* minichores_library_version();
