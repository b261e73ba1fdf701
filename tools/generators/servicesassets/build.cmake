# Copies the services' shipped files (the settings asset and the local default table) from
# assets-src/services into the shipped folder, keeping their folders.
file(GLOB_RECURSE plinkora_services_assets CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets-src/services
  ${CMAKE_SOURCE_DIR}/assets-src/services/*)
set(plinkora_services_outputs)
foreach(f ${plinkora_services_assets})
  add_custom_command(
    OUTPUT ${PLINKORA_ASSETS_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets-src/services/${f} ${PLINKORA_ASSETS_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets-src/services/${f}
    VERBATIM)
  list(APPEND plinkora_services_outputs ${PLINKORA_ASSETS_DIR}/${f})
endforeach()
add_custom_target(plinkora_services_assets DEPENDS ${plinkora_services_outputs})
add_dependencies(assets plinkora_services_assets)
