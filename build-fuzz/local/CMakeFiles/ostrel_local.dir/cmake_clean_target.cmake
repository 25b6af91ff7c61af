file(REMOVE_RECURSE
  "libostrel_local.a"
)
