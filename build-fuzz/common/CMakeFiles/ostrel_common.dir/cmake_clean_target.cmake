file(REMOVE_RECURSE
  "libostrel_common.a"
)
