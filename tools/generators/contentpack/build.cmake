# Packs assets-src/levels into the level bundles and copies the CSV tables into
# the shipped folder (${PLINKORA_ASSETS_DIR}/Level/*.zip, ${PLINKORA_ASSETS_DIR}/Table/*.csv).
add_executable(plinkora_contentpack ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(plinkora_contentpack PRIVATE PkgConfig::LIBZIP)
target_compile_options(plinkora_contentpack PRIVATE -fno-sanitize=all -O2)
target_link_options(plinkora_contentpack PRIVATE -fno-sanitize=all)

file(GLOB_RECURSE plinkora_content_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets-src/levels/*.txt
  ${CMAKE_SOURCE_DIR}/assets-src/tables/*.csv)
set(plinkora_content_stamp ${CMAKE_CURRENT_BINARY_DIR}/contentpack.stamp)
add_custom_command(
  OUTPUT ${plinkora_content_stamp}
  COMMAND plinkora_contentpack ${CMAKE_SOURCE_DIR}/assets-src ${PLINKORA_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${plinkora_content_stamp}
  DEPENDS plinkora_contentpack ${plinkora_content_sources}
  COMMENT "Packing level bundles and tables into ${PLINKORA_ASSETS_DIR}"
  VERBATIM)
add_custom_target(plinkora_content DEPENDS ${plinkora_content_stamp})
add_dependencies(assets plinkora_content)

if(PLINKORA_TESTS)
  enable_testing()
  add_test(NAME contentpack_output_is_deterministic
    COMMAND ${CMAKE_COMMAND}
      -DPACKER=$<TARGET_FILE:plinkora_contentpack>
      -DSOURCE=${CMAKE_SOURCE_DIR}/assets-src
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/contentpack_check
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckDeterministic.cmake)
endif()
