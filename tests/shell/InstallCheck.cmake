# Installs the build into a throw-away prefix and checks what a desktop
# finds there: the program, its desktop entry and the icon that entry names.
# Run as: cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P InstallCheck.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
if(NOT EXISTS "${PREFIX}/bin/orvanel")
  message(FATAL_ERROR "no bin/orvanel")
endif()
file(STRINGS "${PREFIX}/share/applications/orvanel.desktop" icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=orvanel")
  message(FATAL_ERROR "the desktop entry names no icon orvanel: '${icon}'")
endif()
if(NOT EXISTS "${PREFIX}/share/pixmaps/orvanel.png")
  message(FATAL_ERROR "no icon at share/pixmaps/orvanel.png")
endif()
file(REMOVE_RECURSE "${PREFIX}")
