# Checks of the generated pictures and sounds, run by CTest as cmake -P scripts.
#   MODE=verify         GEN, WORK: one run that reads every file back (--verify); a rerun drops retired files
#   MODE=deterministic  GEN, WORK: two runs into fresh folders give identical files
#   MODE=names          ASSETS: the shipped folder holds every name the game loads

function(run_generator dir)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${GEN} ${dir} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "plinkora_assetgen ${dir} failed (${rc}):\n${out}${err}")
  endif()
endfunction()

function(manifest_values dir key out_var)
  if(NOT EXISTS ${dir}/manifest.json)
    message(FATAL_ERROR "${dir}/manifest.json is missing; build the assets target first")
  endif()
  file(READ ${dir}/manifest.json text)
  string(REGEX MATCHALL "\"${key}\": \"[^\"]*\"" found "${text}")
  set(values "")
  foreach(f ${found})
    string(REGEX REPLACE "^\"${key}\": \"([^\"]*)\"$" "\\1" v "${f}")
    list(APPEND values "${v}")
  endforeach()
  set(${out_var} "${values}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "verify")
  run_generator(${WORK} --verify)
  # A file the last run listed and this run does not make is removed; other files stay.
  file(WRITE ${WORK}/Textures/UI/retired.png "old")
  file(WRITE ${WORK}/keep.txt "not ours")
  file(READ ${WORK}/manifest.json text)
  string(REPLACE "\"files\": [" "\"files\": [\n    {\"path\": \"Textures/UI/retired.png\", \"kind\": \"picture\"}," text "${text}")
  file(WRITE ${WORK}/manifest.json "${text}")
  execute_process(COMMAND ${GEN} ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0 OR EXISTS ${WORK}/Textures/UI/retired.png OR NOT EXISTS ${WORK}/keep.txt)
    message(FATAL_ERROR "a second run into ${WORK} did not remove exactly the retired file")
  endif()

elseif(MODE STREQUAL "deterministic")
  run_generator(${WORK}/a)
  run_generator(${WORK}/b)
  manifest_values(${WORK}/a path files)
  list(LENGTH files count)
  if(count LESS 100)
    message(FATAL_ERROR "only ${count} files listed in the manifest")
  endif()
  set(differ "")
  foreach(f manifest.json ${files})
    if(NOT EXISTS ${WORK}/b/${f})
      list(APPEND differ "${f} (missing in the second run)")
      continue()
    endif()
    file(SHA256 ${WORK}/a/${f} ha)
    file(SHA256 ${WORK}/b/${f} hb)
    if(NOT ha STREQUAL hb)
      list(APPEND differ "${f}")
    endif()
  endforeach()
  if(differ)
    string(REPLACE ";" "\n  " differ "${differ}")
    message(FATAL_ERROR "two runs differ in:\n  ${differ}")
  endif()
  message(STATUS "${count} files identical across two runs")

elseif(MODE STREQUAL "names")
  manifest_values(${ASSETS} resource have)
  set(need
    # reward icons, looked up by exact name in the interface pool
    Textures/UI/icon_diamond_medium Textures/UI/Icon_plane_small Textures/UI/Icon_flat_small
    Textures/UI/icon_addball_small Textures/UI/icon_bouncex2_small Textures/UI/Icon_iron_small
    Textures/UI/img_dice_small Textures/UI/Img_AimProp_small Textures/UI/Icon_time_small
    Textures/UI/Icon_Physic_small
    # button click and the reward-animation effects, by file name without extension
    Sound/btn_click Sound/match Sound/pickup Sound/se_blockani Sound/se_blockdown Sound/se_blockreset
    Sound/se_blockup Sound/se_blockwrong Sound/se_btnclick Sound/se_clearpopup Sound/se_dailyreward
    Sound/se_gethint Sound/se_hintin Sound/se_packageclear Sound/se_questcomp Sound/se_questreward
    Sound/se_usehint
    # the sound-effect player's 30 clips
    Sound/get_gift Sound/shoot Sound/next_floor Sound/hit_brick Sound/hit_ball Sound/hit_coin
    Sound/hit_double_life Sound/hit_faker Sound/hit_laser Sound/break_brick Sound/clean_brick
    Sound/hit_dead_line Sound/game_win Sound/game_lose Sound/get_star Sound/new_checkpoint Sound/bomb
    Sound/rocket_shoot Sound/rocket_crush Sound/electricity Sound/ice_shoot Sound/ice_crush Sound/plane
    Sound/rocket Sound/gift_box Sound/boom_ball Sound/click_prop Sound/buy Sound/get_coin Sound/start_roll
    # the special bricks' faces and marks, their effects and the aim markers
    Textures/Game/Brick/Triangle1 Textures/Game/Brick/Triangle2 Textures/Game/Brick/Triangle3
    Textures/Game/Brick/Triangle4 Textures/Game/Brick/Bomb Textures/Game/Brick/LaserRow
    Textures/Game/Brick/LaserColumn Textures/Game/Brick/LaserCross Textures/Game/Brick/BigBoom
    Textures/Game/Brick/GiantBoom Textures/Game/Brick/Iron Textures/Game/Brick/IronLockClosed
    Textures/Game/Brick/IronLockOpen Textures/Game/Brick/RocketOne Textures/Game/Brick/RocketFive
    Textures/Game/Brick/IceOne Textures/Game/Brick/IceFive Textures/Game/Brick/MarkLightning
    Textures/Game/Brick/MarkDiamond Textures/Game/Effect/Rocket Textures/Game/Effect/IceShot
    Textures/Game/Effect/Shard Textures/Game/Effect/Spark Textures/Game/Effect/AroundHit
    Textures/Game/Effect/Lightning0 Textures/Game/Effect/LaserBeam Textures/Game/Effect/LaserBeamColumn
    Textures/Game/Effect/Tail Textures/Game/Effect/Blast Textures/Game/Base/AimRocket Textures/Game/Base/AimIce)
  foreach(i RANGE 1 100)
    if(i LESS 10)
      list(APPEND need ColorfulPic/0${i})
    else()
      list(APPEND need ColorfulPic/${i})
    endif()
  endforeach()
  foreach(i RANGE 0 38)
    if(i LESS 10)
      list(APPEND need Textures/Skin/Skin0${i})
    else()
      list(APPEND need Textures/Skin/Skin${i})
    endif()
  endforeach()
  set(missing "")
  foreach(n ${need})
    list(FIND have "${n}" at)
    if(at EQUAL -1)
      list(APPEND missing ${n})
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" "\n  " missing "${missing}")
    message(FATAL_ERROR "missing from ${ASSETS}:\n  ${missing}")
  endif()
  # The skin list and the bonus list are whole folders: their size is the number of skins and levels.
  foreach(folder_count "Textures/Skin/;39" "ColorfulPic/;100")
    list(GET folder_count 0 folder)
    list(GET folder_count 1 expected)
    set(n 0)
    foreach(r ${have})
      string(FIND "${r}" "${folder}" pos)
      if(pos EQUAL 0)
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
    if(NOT n EQUAL expected)
      message(FATAL_ERROR "${folder} holds ${n} pictures, the game expects ${expected}")
    endif()
  endforeach()
  list(LENGTH need count)
  message(STATUS "all ${count} required names present")

else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
