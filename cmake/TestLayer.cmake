# The layer a test folder below tests/ exercises (tests/engine/scene -> engine):
# its executable links that layer, and the layer check (CheckLayers.cmake)
# allows its sources that layer and the layers below it.
function(velmora_test_layer rel out)
  if(rel MATCHES "^engine/skeleton(/|$)")
    set(${out} skeleton PARENT_SCOPE)
  elseif(rel MATCHES "^engine(/|$)")
    set(${out} engine PARENT_SCOPE)
  elseif(rel MATCHES "^(platform|toolkit|ui|scenes|app)(/|$)")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} app PARENT_SCOPE)
  endif()
endfunction()
