// Defines one global integer, set to 0, and nothing else.
int fh_game_placeholder = 0;
