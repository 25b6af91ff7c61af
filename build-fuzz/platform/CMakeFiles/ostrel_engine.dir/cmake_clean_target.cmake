file(REMOVE_RECURSE
  "libostrel_engine.a"
)
