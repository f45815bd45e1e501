# Staging lays the deliverables out in one folder the way a user installs
# them. Targets register with ql_stage(); ql_finish_stage() makes the "stage"
# target that copies them all.
set_property(GLOBAL PROPERTY QL_STAGE_COMMANDS "")
set_property(GLOBAL PROPERTY QL_STAGE_DEPENDS "")

# ql_stage(<target> [DEST <subfolder>])
function(ql_stage target)
  cmake_parse_arguments(A "" "DEST" "" ${ARGN})
  set(dest "${QL_STAGE_DIR}")
  if(A_DEST)
    set(dest "${QL_STAGE_DIR}/${A_DEST}")
  endif()
  set_property(GLOBAL APPEND PROPERTY QL_STAGE_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dest}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${target}>" "${dest}/")
  set_property(GLOBAL APPEND PROPERTY QL_STAGE_DEPENDS ${target})
endfunction()

# ql_stage_file(<file> [DEST <subfolder>] [DEPENDS <target>...]) for generated files.
function(ql_stage_file file)
  cmake_parse_arguments(A "" "DEST" "DEPENDS" ${ARGN})
  set(dest "${QL_STAGE_DIR}")
  if(A_DEST)
    set(dest "${QL_STAGE_DIR}/${A_DEST}")
  endif()
  set_property(GLOBAL APPEND PROPERTY QL_STAGE_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dest}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${dest}/")
  if(A_DEPENDS)
    set_property(GLOBAL APPEND PROPERTY QL_STAGE_DEPENDS ${A_DEPENDS})
  endif()
endfunction()

function(ql_finish_stage)
  get_property(cmds GLOBAL PROPERTY QL_STAGE_COMMANDS)
  get_property(deps GLOBAL PROPERTY QL_STAGE_DEPENDS)
  add_custom_target(stage
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QL_STAGE_DIR}"
    ${cmds}
    COMMENT "Staging into ${QL_STAGE_DIR}"
    VERBATIM)
  if(deps)
    add_dependencies(stage ${deps})
  endif()
endfunction()
