file(REMOVE_RECURSE
  "libcleanup_core.a"
)
