# tramel_module(NAME DIR DEPS... [TOPICS FOLDER...]): one static library of the .cpp files directly in
# DIR and in its topic folders (not its windows/ folder, nor sub-folders that are modules of their own),
# linking DEPS publicly.
function(tramel_module name dir)
  cmake_parse_arguments(PARSE_ARGV 2 MODULE "" "" "TOPICS")
  set(folders ${dir})
  foreach(topic IN LISTS MODULE_TOPICS)
    list(APPEND folders ${dir}/${topic})
  endforeach()
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${MODULE_UNPARSED_ARGUMENTS})
endfunction()

# tramel_test(NAME GLOB LIBS...): one GoogleTest executable of the .cpp files matching tests/GLOB.
function(tramel_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/NoSessionBus.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} tramel_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # One variable only: the discovered tests' properties are a flat list, so a second one would be read
  # as a property name. The tests run in any locale, and with the sanitizers' leak check on.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
