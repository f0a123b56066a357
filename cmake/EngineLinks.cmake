# Links between engine modules beyond engine_core. Every link to an engine module uses the whole-archive feature
# (CMake refuses to mix it with plain links of the same library).
if(TARGET engine_ui)
  foreach(dep engine_render engine_input)
    if(TARGET ${dep})
      target_link_libraries(engine_ui PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    endif()
  endforeach()
endif()
# Renderers, the animator and sound players register themselves with the scene module's component registry.
foreach(user render audio)
  if(TARGET engine_${user} AND TARGET engine_scene)
    target_link_libraries(engine_${user} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine_scene>")
  endif()
endforeach()
# Input subscribes to the window's event delivery (engine/render/Window.hpp).
if(TARGET engine_input AND TARGET engine_render)
  target_link_libraries(engine_input PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine_render>")
endif()
# A sound player can be played by a key (engine/audio/SoundOnKey).
if(TARGET engine_audio AND TARGET engine_input)
  target_link_libraries(engine_audio PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,engine_input>")
endif()
