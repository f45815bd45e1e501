// Log lines of the component: to the debugger and appended to
// "Quenlow\DUZavu.log" under the user's application-data folder.
#pragma once

// Never throws.
void LogLine(const wchar_t* format, ...);
