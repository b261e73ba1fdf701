# A subsystem folder is one static library built from every .cpp under it.
# Folders that have no sources yet become interface libraries so the chain still links.
function(plinkora_module name)
  set(deps ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  # Content generators are programs of their own, not part of the game.
  list(FILTER srcs EXCLUDE REGEX "/tools/generators/")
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

# Test binaries: tests/<top>/*.cpp -> test_<top>; tests/<top>/<sub>/**.cpp -> test_<top>_<sub>.
# Engine tests link the engine alone, everything else links the whole game.
function(plinkora_test_binary name srcs libs)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    PLINKORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLINKORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PLINKORA_GAME_EXE="$<TARGET_FILE:plinkora>")
  # Game tests read the shipped content (tables, bundles) that the assets target writes.
  if(NOT libs STREQUAL "plinkora_engine")
    add_dependencies(${name} assets)
  endif()
  # Only tests that launch the game wait for it; engine tests build on the engine alone.
  foreach(src ${srcs})
    file(STRINGS "${src}" launches REGEX "PLINKORA_GAME_EXE")
    if(launches)
      add_dependencies(${name} plinkora)
      break()
    endif()
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:dummy")
endfunction()

function(plinkora_test_folder folder)
  if(folder STREQUAL "engine")
    set(libs plinkora_engine)
  else()
    set(libs plinkora_entry)
  endif()
  file(GLOB direct CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(direct)
    plinkora_test_binary(test_${folder} "${direct}" "${libs}")
  endif()
  file(GLOB subs RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*)
  foreach(sub ${subs})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${sub})
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${sub}/*.cpp)
      if(srcs)
        plinkora_test_binary(test_${folder}_${sub} "${srcs}" "${libs}")
      endif()
    endif()
  endforeach()
endfunction()
