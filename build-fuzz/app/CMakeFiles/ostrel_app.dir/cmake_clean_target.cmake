file(REMOVE_RECURSE
  "libostrel_app.a"
)
