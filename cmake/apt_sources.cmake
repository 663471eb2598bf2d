# render_apt_source_options(ETC_DIR APT_DIR OUT_VAR)
#
# A private apt configuration under APT_DIR for fetching source packages: the
# source lists of ETC_DIR (normally /etc/apt) with every binary entry turned
# into a source entry, read in the order apt reads the originals (the main
# sources.list before sources.list.d/, whose one-line and deb822 files keep
# their names), so that what the machine's apt accepts is accepted here too.
# Sets OUT_VAR to the apt-get options that select it.
function(render_apt_source_options etc_dir apt_dir out_var)
  file(REMOVE_RECURSE ${apt_dir}/sources)
  file(MAKE_DIRECTORY ${apt_dir}/sources ${apt_dir}/lists/partial
       ${apt_dir}/cache)
  set(main_list /dev/null)
  if(EXISTS ${etc_dir}/sources.list)
    set(main_list ${apt_dir}/sources.list)
    render_apt_one_line_sources(${etc_dir}/sources.list ${main_list})
  endif()
  file(GLOB parts ${etc_dir}/sources.list.d/*.list
                  ${etc_dir}/sources.list.d/*.sources)
  foreach(part IN LISTS parts)
    get_filename_component(name ${part} NAME)
    if(name MATCHES "\\.list$")
      render_apt_one_line_sources(${part} ${apt_dir}/sources/${name})
    else()
      file(READ ${part} text)
      string(REGEX REPLACE "Types: deb\n" "Types: deb-src\n" text "${text}")
      file(WRITE ${apt_dir}/sources/${name} "${text}")
    endif()
  endforeach()
  set(${out_var}
      -o Dir::Etc::SourceList=${main_list}
      -o Dir::Etc::SourceParts=${apt_dir}/sources
      -o Dir::State::Lists=${apt_dir}/lists
      -o Dir::Cache=${apt_dir}/cache
      PARENT_SCOPE)
endfunction()

# Writes the "deb " lines of the one-line list FROM to TO as "deb-src " lines.
function(render_apt_one_line_sources from to)
  file(STRINGS ${from} lines REGEX "^deb ")
  list(TRANSFORM lines REPLACE "^deb " "deb-src ")
  list(JOIN lines "\n" text)
  file(WRITE ${to} "${text}\n")
endfunction()
