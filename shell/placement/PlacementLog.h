#pragma once
// The placement's lines in the debug log: "--- Fun(<function>) Working :"
// and the text, with the empty tag.
void PlacementLog(const wchar_t* fun, const wchar_t* format, ...);
