# Icons come from the Material Symbols package that tools/setup.sh installs,
# or from third_party/material-symbols-0.8.0 for the few it no longer carries.
# Every name listed in assets/icons/*.txt (one per line) is copied into a Qt
# resource in its outlined and filled forms: ":/icons/<name>.svg" and
# ":/icons/<name>-fill.svg".
set(TALVORIN_ICON_SOURCE ${CMAKE_SOURCE_DIR}/third_party/node_modules/@material-symbols/svg-400/outlined
    CACHE PATH "Folder of the outlined Material Symbols SVGs")

# Glyphs the current package no longer carries, kept from an older release of it.
set(TALVORIN_KEPT_ICON_SOURCE ${CMAKE_SOURCE_DIR}/third_party/material-symbols-0.8.0/outlined)

function(talvorin_icon_resource target)
    file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/icons/*.txt)
    set(names)
    foreach(list IN LISTS lists)
        file(STRINGS ${list} lines)
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            if(line AND NOT line MATCHES "^#")
                list(APPEND names ${line})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(files)
    foreach(name IN LISTS names)
        foreach(variant "${name}" "${name}-fill")
            set(src ${TALVORIN_ICON_SOURCE}/${variant}.svg)
            if(NOT EXISTS ${src})
                set(src ${TALVORIN_KEPT_ICON_SOURCE}/${variant}.svg)
            endif()
            if(NOT EXISTS ${src})
                message(FATAL_ERROR "Icon ${variant} not found in ${TALVORIN_ICON_SOURCE} (run tools/setup.sh)")
            endif()
            set(dst ${CMAKE_BINARY_DIR}/icons/${variant}.svg)
            configure_file(${src} ${dst} COPYONLY)
            list(APPEND files ${dst})
        endforeach()
    endforeach()
    qt_add_resources(${target} "material_icons" PREFIX "/icons" BASE ${CMAKE_BINARY_DIR}/icons FILES ${files})
endfunction()
