# Empty custom commands generated dependencies file for ostrel_page.
# This may be replaced when dependencies are built.
