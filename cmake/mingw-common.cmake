set(CMAKE_C_COMPILER ${QL_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QL_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QL_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QL_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Every binary links the C and C++ runtimes statically: the hook library runs
# inside Explorer and nothing may need a mingw DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec.sh)
