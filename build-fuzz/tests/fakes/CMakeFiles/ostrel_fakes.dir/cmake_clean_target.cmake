file(REMOVE_RECURSE
  "libostrel_fakes.a"
)
