# Empty compiler generated dependencies file for ostrel_preview_bench_server.
# This may be replaced when dependencies are built.
