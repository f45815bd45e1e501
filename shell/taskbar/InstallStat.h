// The one-time report that the program was installed and has run: a flag
// under the machine's Tolvane\stat key and [Quenly] ZQInstall.
#pragma once

// Sets "vorvane" under HKLM "SOFTWARE\Tolvane\stat" to 1 unless it already
// reads 1, and writes ZQInstall "1" unless it reads non-zero.
void ReportInstallStat();
