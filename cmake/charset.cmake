# The game's texts are CP949 bytes, the launcher's CP932 bytes, as in their
# data files; sources stay UTF-8.
#
# Note: with CP949 as the execution charset, <chrono> and <format> do not
# compile (their "µs" literal has no CP949 form); game code takes time from
# platform::Ticks() and waits through the platform, and threads use <thread>.
#
# clang (used only for the fuzzing build) knows no other execution charset;
# there the texts stay UTF-8, which the readers under test do not look at.
function(varnholt_game_charset target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP949)
  endif()
endfunction()
function(varnholt_launcher_charset target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
  endif()
endfunction()
