# The mini-games are played through the whole game as a player reaches them:
# the scenario tests launch the application shell, which sits above the scenes.
target_link_libraries(${VELMORA_TEST_TARGET} PRIVATE app)
