# 32-bit Windows, the architecture of the worksheet host.
set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Scalar arithmetic in SSE2 registers, so that every double is rounded to
# double precision as on the 64-bit and native builds (the x87 unit would
# keep intermediates in extended precision).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
