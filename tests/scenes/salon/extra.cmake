# The rooms are played inside the whole game (its shell opens the title and
# routes between the rooms), so these tests link the application layer too.
target_link_libraries(${VELMORA_TEST_TARGET} PRIVATE app)
