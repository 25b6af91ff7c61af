file(REMOVE_RECURSE
  "libostrel_services.a"
)
