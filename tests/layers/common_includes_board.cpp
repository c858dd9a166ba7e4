// Must not compile: the lowest layer links no board, so the board's headers are not found.
#include "board/Board.h"
