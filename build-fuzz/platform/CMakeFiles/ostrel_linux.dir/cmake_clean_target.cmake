file(REMOVE_RECURSE
  "libostrel_linux.a"
)
