// Stand-in for the security product's crash reporter: records how it was
// started (the dump's path is its one argument) and ends.
#include "../common/StartRecord.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return RecordStart() ? 0 : 1;
}
