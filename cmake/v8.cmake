# V8 as Debian's libnode-dev ships it: the headers under include/node and
# the engine inside libnode.
find_path(V8_INCLUDE_DIR v8.h PATH_SUFFIXES node REQUIRED)
find_library(V8_LIBRARY NAMES node REQUIRED)
add_library(V8::V8 INTERFACE IMPORTED)
target_include_directories(V8::V8 SYSTEM INTERFACE ${V8_INCLUDE_DIR})
target_link_libraries(V8::V8 INTERFACE ${V8_LIBRARY})

# libnode is built without RTTI, so its objects fail UBSan's vptr check; and
# inline library code compiled into our programs (std::shared_ptr's release,
# say) runs on them once the dynamic linker picks the program's copy.
if(RENDER_SANITIZE)
  add_compile_options(-fno-sanitize=vptr)
endif()
