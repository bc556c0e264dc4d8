# The game's texts are CP949 bytes, the launcher's CP932 bytes, as in their
# data files; sources stay UTF-8.
function(varnholt_game_charset target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP949)
endfunction()
function(varnholt_launcher_charset target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
endfunction()
