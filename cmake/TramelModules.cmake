# tramel_module(NAME DIR DEPS...): one static library of the .cpp files directly in DIR (not its
# windows/ folder, nor sub-folders that are modules of their own), linking DEPS publicly.
function(tramel_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  if(dir STREQUAL "src/platform")
    file(GLOB net_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/net/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/net/*.h)
    list(APPEND sources ${net_sources})
  endif()
  add_library(${name} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# tramel_test(NAME GLOB LIBS...): one GoogleTest executable of the .cpp files matching tests/GLOB.
function(tramel_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} tramel_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
endfunction()
