file(REMOVE_RECURSE
  "libostrel_gtk.a"
)
