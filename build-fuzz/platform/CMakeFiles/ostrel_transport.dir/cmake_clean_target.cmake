file(REMOVE_RECURSE
  "libostrel_transport.a"
)
