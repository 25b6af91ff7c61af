file(REMOVE_RECURSE
  "libostrel_client.a"
)
