# plinkora_assetgen draws and synthesises every picture and sound the game loads
# by name, straight into the shipped folder. Nothing is downloaded and two runs
# give the same bytes.
file(GLOB assetgen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(plinkora_assetgen ${assetgen_sources})
target_link_libraries(plinkora_assetgen PRIVATE nlohmann_json::nlohmann_json)
set(plinkora_bonus_levels_dir ${CMAKE_SOURCE_DIR}/assets-src/levels/colorful)
target_compile_definitions(plinkora_assetgen PRIVATE
  PLINKORA_ASSETGEN_FONT="/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  PLINKORA_ASSETGEN_BONUS_LEVELS="${plinkora_bonus_levels_dir}")
# The bonus-level pictures are drawn from the bonus levels' colour grids.
file(GLOB plinkora_bonus_level_sources CONFIGURE_DEPENDS ${plinkora_bonus_levels_dir}/*.txt)
# A build tool: optimised and without the sanitizers, so the sanitized debug build stays quick.
target_compile_options(plinkora_assetgen PRIVATE -O2 -fno-sanitize=all)
target_link_options(plinkora_assetgen PRIVATE -fno-sanitize=all)

add_custom_command(
  OUTPUT ${PLINKORA_ASSETS_DIR}/manifest.json
  COMMAND plinkora_assetgen ${PLINKORA_ASSETS_DIR}
  DEPENDS plinkora_assetgen ${plinkora_bonus_level_sources}
  COMMENT "Generating pictures and sounds into ${PLINKORA_ASSETS_DIR}"
  VERBATIM)
add_custom_target(assets_generated DEPENDS ${PLINKORA_ASSETS_DIR}/manifest.json)
add_dependencies(assets assets_generated)

if(PLINKORA_TESTS)
  # This folder is read before the top level enables testing; tests declared here need it on.
  enable_testing()
  set(assetgen_check ${CMAKE_SOURCE_DIR}/tests/tools/assetgen/CheckAssets.cmake)
  set(assetgen_work ${CMAKE_CURRENT_BINARY_DIR}/assetgen_check)
  add_test(NAME assetgen_verify
    COMMAND ${CMAKE_COMMAND} -DMODE=verify -DGEN=$<TARGET_FILE:plinkora_assetgen> -DWORK=${assetgen_work}/verify
            -P ${assetgen_check})
  add_test(NAME assetgen_deterministic
    COMMAND ${CMAKE_COMMAND} -DMODE=deterministic -DGEN=$<TARGET_FILE:plinkora_assetgen> -DWORK=${assetgen_work}/twice
            -P ${assetgen_check})
  add_test(NAME assetgen_names
    COMMAND ${CMAKE_COMMAND} -DMODE=names -DASSETS=${PLINKORA_ASSETS_DIR} -P ${assetgen_check})
endif()
