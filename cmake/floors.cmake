# The floors of the program's folders and their check.
#
# Included by CMakeLists.txt, which calls
#   bg_check_floors(<top of the sources> <Qt's QtWidgets include folder>)
# when the build is configured; also runnable alone on another tree (the
# floor check's test builds small trees that break each rule):
#   cmake -DROOT=<tree> -DQT_WIDGETS_DIR=<folder> -P cmake/floors.cmake
#
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
# The floors, from the ground up (the README's layout): a folder includes
# only itself and the folders listed for it, every one of them on a lower
# floor, so that no two folders stand on each other. CMakeLists.txt makes
# the libraries' dependencies from the same lists.
set(BG_FLOORS platform core ui tools estimate prices
    documents/paper documents/method documents/rab documents/recap documents/tender
    schedule progress app)
set(BG_USES_platform "")
set(BG_USES_core platform)
set(BG_USES_ui core platform)
set(BG_USES_tools core ui platform)
set(BG_USES_estimate core ui platform)
set(BG_USES_prices core ui estimate platform)
set(BG_USES_documents/paper core ui estimate platform)
set(BG_USES_documents/method core ui estimate prices documents/paper platform)
set(BG_USES_documents/rab core ui estimate prices documents/paper documents/method platform)
set(BG_USES_documents/recap core ui estimate prices documents/paper documents/method platform)
set(BG_USES_documents/tender core ui estimate prices documents/paper platform)
set(BG_USES_schedule core ui estimate documents/paper platform)
set(BG_USES_progress core ui tools estimate documents/paper documents/tender schedule platform)
set(BG_USES_app core ui tools estimate prices documents/paper documents/method documents/rab documents/recap
    documents/tender schedule progress platform)
# The program's folders: every file in them stands on a floor.
set(BG_FOLDERS platform core ui tools estimate prices documents schedule progress app)
# The folders of the sources that are not the program: its code never
# includes them.
set(BG_OTHER_FOLDERS tests bench scripts data translations)

# The floor of a path from the top of the sources: the longest floor name
# it starts with (documents/rab, not documents), or empty.
function(bg_floor_of path out)
  set(found "")
  foreach(fl ${BG_FLOORS})
    string(LENGTH "${fl}" n)
    string(LENGTH "${found}" m)
    string(FIND "${path}" "${fl}/" at)
    if(at EQUAL 0 AND n GREATER m)
      set(found "${fl}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Checks the floors of the sources under `root`:
# - each floor uses only floors below it (BG_FLOORS);
# - every source (.cpp, .h) of the program's folders stands in a floor's
#   folder (or a sub-folder of it), not directly in documents/ nor
#   elsewhere;
# - every #include in it, quoted or in angle brackets: a quoted include is
#   the file beside the including one when it starts with ../ or ./ or that
#   file exists, else the path from the top of the sources; an include in
#   angle brackets is checked as such a path when its first folder is one of
#   the sources' (<estimate/main_window.h>). What it names lies in the
#   including file's own floor or a floor it uses, never in tests/, bench/
#   or any other folder of the sources that is no floor, nor above the
#   sources; a quoted name of no folder that is no file of the sources (a
#   header the build generates) is let through;
# - core/ (with its sub-folders) is the widget-free layer every subsystem
#   stands on: none of its files includes a header of Qt Widgets (the
#   headers in `widgets_dir`; windows live in their subsystem's folder,
#   shared widget helpers in ui/).
# The first fault found ends the configuration with a message naming it.
function(bg_check_floors root widgets_dir)
  string(REPLACE ";" " " _floor_names "${BG_FLOORS}")
  set(_below "")
  foreach(fl ${BG_FLOORS})
    foreach(dep ${BG_USES_${fl}})
      if(NOT dep IN_LIST _below)
        message(FATAL_ERROR "${fl} may use ${dep}, which is not on a lower floor (BG_FLOORS)")
      endif()
    endforeach()
    list(APPEND _below ${fl})
  endforeach()

  file(GLOB _qt_widget_headers RELATIVE "${widgets_dir}" "${widgets_dir}/*")
  if(NOT widgets_dir OR NOT _qt_widget_headers)
    message(FATAL_ERROR "Qt Widgets headers not found for the core/ include check (${widgets_dir})")
  endif()
  # file(GLOB) notes its folders for the build to look at again only when
  # the build is configured, not in a script.
  set(_again CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(_again "")
  endif()

  set(_top_folders ${BG_FOLDERS} ${BG_OTHER_FOLDERS})
  foreach(folder ${BG_FOLDERS})
    file(GLOB_RECURSE _files ${_again} ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
    foreach(f ${_files})
      file(RELATIVE_PATH rel ${root} ${f})
      bg_floor_of("${rel}" fl)
      if(fl STREQUAL "")
        message(FATAL_ERROR "${rel} stands in no floor's folder (${_floor_names})")
      endif()
      get_filename_component(_dir "${rel}" DIRECTORY)
      file(STRINGS ${f} _incs REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
      foreach(line ${_incs})
        string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">].*" "\\1" hdr "${line}")
        if(fl STREQUAL "core")
          string(REGEX REPLACE "^QtWidgets/" "" _qh "${hdr}")
          if(line MATCHES "<QtWidgets" OR (line MATCHES "<" AND _qh IN_LIST _qt_widget_headers))
            message(FATAL_ERROR "${rel} includes the Qt Widgets header <${_qh}>; core/ stays free of widgets")
          endif()
        endif()
        # The path from the top of the sources the include names.
        if(line MATCHES "<")
          string(REGEX REPLACE "/.*" "" _first "${hdr}")
          if(NOT hdr MATCHES "/" OR NOT _first IN_LIST _top_folders)
            continue()
          endif()
          set(target "${hdr}")
        elseif(hdr MATCHES "^\\.\\.?/" OR EXISTS "${root}/${_dir}/${hdr}")
          set(target "${_dir}/${hdr}")
        else()
          set(target "${hdr}")
        endif()
        cmake_path(NORMAL_PATH target)
        bg_floor_of("${target}" other)
        if(other STREQUAL "")
          if(target MATCHES "^\\.\\./" OR target MATCHES "^/")
            message(FATAL_ERROR "${rel} includes ${hdr}, which lies outside the sources")
          endif()
          if(NOT target MATCHES "/" AND NOT EXISTS "${root}/${target}")
            continue()
          endif()
          message(FATAL_ERROR "${rel} includes ${hdr} (${target}), which is on no floor: the program's code "
                              "includes only its floors' folders (${_floor_names})")
        endif()
        if(other STREQUAL fl OR other IN_LIST BG_USES_${fl})
          continue()
        endif()
        if(BG_USES_${fl})
          string(REPLACE ";" " " _uses "${BG_USES_${fl}}")
          message(FATAL_ERROR "${rel} includes ${hdr} (${target}): ${fl}/ stands only on ${_uses}")
        endif()
        message(FATAL_ERROR "${rel} includes ${hdr} (${target}): ${fl}/ is the ground floor and includes no other folder")
      endforeach()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  bg_check_floors("${ROOT}" "${QT_WIDGETS_DIR}")
  message(STATUS "floors: ${ROOT} keeps every floor")
endif()
