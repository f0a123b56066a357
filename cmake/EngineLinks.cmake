# Links between engine modules beyond engine_core.
if(TARGET engine_ui)
  foreach(dep engine_render engine_input)
    if(TARGET ${dep})
      target_link_libraries(engine_ui PUBLIC ${dep})
    endif()
  endforeach()
endif()
