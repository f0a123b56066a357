# Links between engine modules beyond engine_core. Every link to an engine module uses the whole-archive feature
# (CMake refuses to mix it with plain links of the same library).
if(TARGET engine_ui)
  foreach(dep engine_render engine_input)
    if(TARGET ${dep})
      target_link_libraries(engine_ui PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endif()
  endforeach()
endif()
