# The level generator. Its output is committed under assets-src/levels and is not
# regenerated at build time; the tests below show when the generator and the
# committed levels have drifted apart.
file(GLOB plinkora_levelgen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(plinkora_levelgen ${plinkora_levelgen_sources})
# A build tool: the sanitizers of the debug preset only slow it down.
# Fixed floating-point contraction keeps the output the same on every compiler and target.
target_compile_options(plinkora_levelgen PRIVATE -fno-sanitize=all -O2 -ffp-contract=off)
target_link_options(plinkora_levelgen PRIVATE -fno-sanitize=all)
# The tuning the level proof taught, and the proof itself, sit beside the committed levels.
target_compile_definitions(plinkora_levelgen PRIVATE PLINKORA_LEVELS_DIR="${CMAKE_SOURCE_DIR}/assets-src/levels")

if(PLINKORA_TESTS)
  enable_testing()
  set(plinkora_levels_dir ${CMAKE_SOURCE_DIR}/assets-src/levels)
  # A change of the generator must come with the regenerated levels.
  add_test(NAME levelgen_output_matches_committed_levels
    COMMAND ${CMAKE_COMMAND}
      -DGENERATOR=$<TARGET_FILE:plinkora_levelgen>
      -DCOMMITTED=${plinkora_levels_dir}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levelgen_fresh
      -P ${CMAKE_CURRENT_LIST_DIR}/CompareWithCommitted.cmake)
  add_test(NAME levelgen_committed_levels_pass_the_check
    COMMAND plinkora_levelgen --check ${plinkora_levels_dir})

  # Broken sources that the check must refuse, each for its own reason.
  set(plinkora_levelgen_cases ${CMAKE_SOURCE_DIR}/tests/tools/levelgen/cases)
  foreach(case
      "main;seven_fields;record has 7 fields"
      "main;bad_integer;field 4 is not an integer"
      "main;shape_mismatch;row 1 has 11 type cells and 10 value cells"
      "main;fixed_in_top_row;stands in the top row or in a row that enters later"
      "main;fixed_in_entering_row;stands in the top row or in a row that enters later"
      "main;anchor_not_empty;covered by piece 89 at \\(0,2\\) is not empty"
      "main;outside_columns;reaches outside the columns"
      "main;brick_without_value;brick 1 at \\(1,3\\) has value 0"
      "main;no_plain_bricks;no plain bricks"
      "main;wrong_board_rows;board of 12 rows for 11 columns"
      "main;unknown_code;unknown cell code 38"
      "main;lonely_portal;do not pair up"
      "main;iron_drop_near_dead_line;piece 81 at \\(1,4\\) falls over piece 100 at \\(0,4\\) next to the dead line"
      "main;iron_shuts_every_brick_away;iron leaves fewer than two open columns under every brick"
      "bonus;missing_colour;has colour '0'"
      "bonus;too_tall;does not fit the board"
      "block;fixed_piece;fixed piece 24 in a building block"
      "block;twelve_rows;building block has 12 rows")
    list(GET case 0 kind)
    list(GET case 1 name)
    list(GET case 2 expected)
    add_test(NAME levelgen_refuses_${kind}_${name}
      COMMAND plinkora_levelgen --check-file ${kind} ${plinkora_levelgen_cases}/${kind}/${name}.txt)
    set_tests_properties(levelgen_refuses_${kind}_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${expected}"
      FAIL_REGULAR_EXPRESSION ": ok$")
  endforeach()
  add_test(NAME levelgen_accepts_a_good_main_level
    COMMAND plinkora_levelgen --check-file main ${plinkora_levelgen_cases}/main/good.txt)
  # Iron low on the board that still leaves the falling pieces and the balls room.
  add_test(NAME levelgen_accepts_iron_that_leaves_room
    COMMAND plinkora_levelgen --check-file main ${plinkora_levelgen_cases}/main/iron_with_room.txt)
endif()
