// The lowest layer links no board, so the board's headers are not found from it: the
// compiler would refuse the include. The header is there (found by its path from this file), and
// the probe sees its own library's headers, so nothing else makes the answer.
#if !__has_include("../../src/board/Board.h")
#error "the probe names a header that is gone"
#elif !__has_include("common/Numbers.h")
#error "the probe does not find the headers its target may see"
#elif __has_include("board/Board.h")
#error "board/Board.h is found from a target that links k8055_common"
#endif
