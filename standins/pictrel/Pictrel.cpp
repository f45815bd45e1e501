// Stand-in for the screenshot tool: records how it was started and ends.
#include "../common/StartRecord.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return RecordStart() ? 0 : 1;
}
