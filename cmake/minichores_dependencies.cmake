# The libraries the engine and the game link (minichoresConfig.cmake looks for the same ones).
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
