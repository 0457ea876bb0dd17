# Included by the top list before the product's directories: libFuzzer's coverage and the
# sanitizers go on every library, so the fuzz targets see into the whole program.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
