# Precompiled headers. Nearly every file includes the same Qt and standard headers, and every test
# GoogleTest's; parsing them is most of the build. Each kind of target (Qt Core or Qt Widgets, test
# or not) shares one precompiled set, built once by a small object library of that kind and reused
# by every target of that kind (the reusing targets have the same options; the definitions they
# add their own are not used by these headers).
#
# Test code is compiled without optimisation: it is most of the files and gains nothing from it
# (the tests run against a database), while the product's code keeps the build type's flags. The
# precompiled sets of the tests are compiled the same way, or they could not be used.
#
# A compiler cache (CMAKE_CXX_COMPILER_LAUNCHER=ccache) keeps working: it is told to accept
# precompiled headers, which it needs the headers' preprocessed form for.

set(NERP_PCH_CORE <QByteArray> <QDateTime> <QList> <QObject> <QString> <QStringList> <algorithm> <functional> <memory>
    <optional> <vector>)
set(NERP_PCH_WIDGETS ${NERP_PCH_CORE} <QAction> <QApplication> <QBoxLayout> <QGridLayout> <QKeyEvent> <QLabel> <QLineEdit>
    <QPainter> <QPointer> <QPushButton> <QTimer> <QWidget>)

if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  add_compile_options(-fpch-preprocess)
endif()

set(nerp_pch_source "${CMAKE_BINARY_DIR}/nerp_pch.cpp")
file(CONFIGURE OUTPUT "${nerp_pch_source}" CONTENT "// The precompiled headers' own translation unit.\n")

function(nerp_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

function(nerp_pch_kind kind qt gtest headers)
  add_library(nerp_pch_${kind} OBJECT "${nerp_pch_source}")
  target_link_libraries(nerp_pch_${kind} PRIVATE ${qt} ${gtest})
  target_precompile_headers(nerp_pch_${kind} PRIVATE ${headers})
  if(gtest)
    nerp_test_code(nerp_pch_${kind})
  endif()
endfunction()
nerp_pch_kind(core Qt6::Core "" "${NERP_PCH_CORE}")
nerp_pch_kind(widgets Qt6::Widgets "" "${NERP_PCH_WIDGETS}")
nerp_pch_kind(core_tests Qt6::Core GTest::gtest "${NERP_PCH_CORE};<gtest/gtest.h>")
nerp_pch_kind(widgets_tests Qt6::Widgets GTest::gtest "${NERP_PCH_WIDGETS};<gtest/gtest.h>")

# The libraries whose headers a target compiles against: those it links itself, and those that
# our own libraries among them pass on to their users (a privately linked one passes nothing on).
# With LINK, every library its link line gets instead: also those a static library links
# privately and those an imported library brings in.
function(nerp_linked_libraries target out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "LINK" "" "")
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current MATCHES "^\\$<LINK_ONLY:(.*)>$")
      if(NOT arg_LINK)
        continue()
      endif()
      set(current "${CMAKE_MATCH_1}")
    endif()
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface AND (arg_LINK OR NOT imported))
      list(APPEND pending ${interface})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives every target below the folder the precompiled set of its kind.
function(nerp_precompile_headers folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^nerp_pch_")
      continue()
    endif()
    nerp_linked_libraries(${target} linked)
    if("Qt6::Widgets" IN_LIST linked)
      set(kind widgets)
    elseif("Qt6::Core" IN_LIST linked OR "Qt6::Gui" IN_LIST linked)
      set(kind core)
    else()
      continue()
    endif()
    if("GTest::gtest" IN_LIST linked OR "GTest::gtest_main" IN_LIST linked)
      string(APPEND kind _tests)
      nerp_test_code(${target})
    endif()
    target_precompile_headers(${target} REUSE_FROM nerp_pch_${kind})
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    nerp_precompile_headers(${subfolder})
  endforeach()
endfunction()
