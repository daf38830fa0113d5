cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE=DIR -DOUT=FILE -P build_id.cmake: writes FILE, a header naming the commit the
# build is made from ("" when DIR is not a git work tree), for the `made-by` line of the
# recordings. Run at every build; the file is rewritten only when the commit changes.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} describe --always --dirty=-modified --abbrev=8
            --exclude=*
    OUTPUT_VARIABLE commit
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT "#define VORTANIX_COMMIT \"@commit@\"\n" @ONLY)
