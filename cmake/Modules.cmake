# A subsystem folder is one static library built from every .cpp under it.
# Folders that have no sources yet become interface libraries so the chain still links.
function(plinkora_module name)
  set(deps ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  if(srcs)
    add_library(plinkora_${name} STATIC ${srcs})
    target_include_directories(plinkora_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(plinkora_${name} PUBLIC ${deps})
  else()
    add_library(plinkora_${name} INTERFACE)
    target_include_directories(plinkora_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(plinkora_${name} INTERFACE ${deps})
  endif()
endfunction()

# One test binary per top folder under tests/ (tests/engine -> test_engine).
function(plinkora_test_folder folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${folder} ${srcs})
  target_link_libraries(test_${folder} PRIVATE plinkora_entry GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(test_${folder} PRIVATE
    PLINKORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLINKORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PLINKORA_GAME_EXE="$<TARGET_FILE:plinkora>")
  add_dependencies(test_${folder} plinkora)
  gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1")
endfunction()
