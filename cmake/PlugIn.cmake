# The plug-in and its test host are Windows programs: src/plugin is built as
# a project of its own, once with each mingw-w64 cross compiler, into
# lib/velquin/win32 and lib/velquin/win64 of the build tree (the shape of
# the installed tree, so the launcher finds them the same way in both).

include(ExternalProject)

set(VELQUIN_PLUGIN_ARCHS win32 win64)
set(VELQUIN_PLUGIN_TRIPLET_win32 i686)
set(VELQUIN_PLUGIN_TRIPLET_win64 x86_64)

foreach(arch ${VELQUIN_PLUGIN_ARCHS})
    set(triplet ${VELQUIN_PLUGIN_TRIPLET_${arch}})
    foreach(tool g++ windres)
        find_program(VELQUIN_MINGW_${triplet}_${tool} ${triplet}-w64-mingw32-${tool})
        if(NOT VELQUIN_MINGW_${triplet}_${tool})
            message(FATAL_ERROR "${triplet}-w64-mingw32-${tool} is needed to build the plug-in "
                "(Debian: g++-mingw-w64-${triplet}, or -DVELQUIN_BUILD_PLUGIN=OFF)")
        endif()
    endforeach()
    set(out ${CMAKE_BINARY_DIR}/lib/velquin/${arch})
    set(tests_dir "")
    if(VELQUIN_BUILD_TESTS)
        set(tests_dir ${CMAKE_SOURCE_DIR}/tests/plugin/driver)
    endif()
    ExternalProject_Add(plugin-${arch}
        SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/plugin
        BINARY_DIR ${CMAKE_BINARY_DIR}/plugin-${arch}
        CMAKE_GENERATOR ${CMAKE_GENERATOR}
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-${triplet}.cmake
            -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
            -DVELQUIN_PLUGIN_OUTPUT_DIR=${out}
            -DVELQUIN_PLUGIN_TESTS_DIR=${tests_dir}
            -DVELQUIN_WERROR=${VELQUIN_WERROR}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${out}/ExecuteTARDO.dll ${out}/tardo-plugin-host.exe
        USES_TERMINAL_BUILD ON)
    install(FILES ${out}/ExecuteTARDO.dll ${out}/tardo-plugin-host.exe
            DESTINATION lib/velquin/${arch})
endforeach()

# The launcher that runs the test host under Wine.
configure_file(${CMAKE_SOURCE_DIR}/src/plugin/tardo-plugin-host.sh
               ${CMAKE_BINARY_DIR}/bin/tardo-plugin-host COPYONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/bin/tardo-plugin-host DESTINATION ${CMAKE_INSTALL_BINDIR})
