file(REMOVE_RECURSE
  "libostrel_dispatcher.a"
)
