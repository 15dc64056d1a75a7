# Per-target include folders. Sources include headers by their path from the project root
# ("engine/node.h", "game/frame/mini_game.h"). A target does not get the whole root on its include
# path: each layer folder it owns is staged under the binary folder, at the same path as in the
# source tree, and only that staging folder is the target's include folder. A target therefore
# sees the headers of the layers it links and no others.
#
#   minichores_layer_includes(<target> <folder>...)
#     <folder> is relative to the project root, e.g. engine, game/frame, hosts/sim. Stages
#     <bin>/layers/<target>/<folder> -> <src>/<folder> (a symbolic link; a copy where links cannot
#     be made) and adds <bin>/layers/<target> as the target's include folder (PUBLIC for
#     libraries, PRIVATE for programs; installed headers live under include/).
#
#   minichores_install_layers(<target>...)
#     installs the targets into the minichoresTargets export set, with the headers of the folders
#     staged for them.
include_guard(GLOBAL)
include(GNUInstallDirs)

function(minichores_layer_includes target)
  if(NOT ARGN)
    message(FATAL_ERROR "minichores_layer_includes(${target}): no folder given")
  endif()
  set(stage ${minichores_BINARY_DIR}/layers/${target})
  foreach(folder IN LISTS ARGN)
    set(source ${minichores_SOURCE_DIR}/${folder})
    if(NOT IS_DIRECTORY ${source})
      message(FATAL_ERROR "minichores_layer_includes(${target}): no folder ${source}")
    endif()
    set(link ${stage}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(NOT current STREQUAL source)
        file(REMOVE ${link})
      endif()
    endif()
    if(NOT EXISTS ${link})
      file(CREATE_LINK ${source} ${link} SYMBOLIC COPY_ON_ERROR)
    endif()
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${stage})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${stage}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  else()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${stage}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY MINICHORES_LAYER_FOLDERS ${ARGN})
endfunction()

function(minichores_install_layers)
  foreach(target IN LISTS ARGN)
    install(TARGETS ${target} EXPORT minichoresTargets
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    get_target_property(folders ${target} MINICHORES_LAYER_FOLDERS)
    foreach(folder IN LISTS folders)
      install(DIRECTORY ${minichores_SOURCE_DIR}/${folder}/
              DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
              FILES_MATCHING PATTERN "*.h")
    endforeach()
  endforeach()
endfunction()

# The settings every target of the project shares: C++20 as a requirement of the target (not of
# whoever embeds the project), no compiler extensions.
function(minichores_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
endfunction()
