# Each library exposes only its own folder of src/: a folder in the build tree
# holds one link named after the library, so "engine/..." is found only by
# targets that link engine, and an include against the arrows fails to
# compile.
function(varnholt_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(folder ${PROJECT_SOURCE_DIR}/src/${target})
  set(current "")
  if(IS_SYMLINK ${root}/${target})
    file(READ_SYMLINK ${root}/${target} current)
  endif()
  # Made again when the source tree has moved.
  if(NOT current STREQUAL folder)
    file(REMOVE ${root}/${target})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${target} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
