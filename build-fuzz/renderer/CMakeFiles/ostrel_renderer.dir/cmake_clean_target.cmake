file(REMOVE_RECURSE
  "libostrel_renderer.a"
)
