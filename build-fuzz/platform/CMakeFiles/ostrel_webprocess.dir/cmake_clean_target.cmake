file(REMOVE_RECURSE
  "libostrel_webprocess.a"
)
