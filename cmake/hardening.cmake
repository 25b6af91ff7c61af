# The hardening flags Debian's dpkg-buildflags gives a package (with
# hardening=+all), for every build of every target:
#   -fstack-protector-strong, -D_FORTIFY_SOURCE=2 (optimised builds only: it
#   needs the optimiser), -Wformat -Werror=format-security, position-
#   independent executables, -Wl,-z,relro and -Wl,-z,now;
# and where the compiler has them, -fstack-clash-protection and
# -fcf-protection, which later Debian releases add to the same set.
# Sanitizer and fuzzing builds leave out _FORTIFY_SOURCE: its checked copies
# of the string functions would hide the calls from the sanitizers' own
# checks.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "OSTREL_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()

if(NOT OSTREL_SANITIZE AND NOT OSTREL_FUZZ)
  # Only where the build optimises; an -O0 build would get glibc's warning
  # that the checks are off.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
