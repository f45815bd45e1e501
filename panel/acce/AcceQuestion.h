// The desktop-menu question of the acceleration window goes through one
// replaceable call with the layered message box's arguments and results
// (1 OK, 2 Cancel or Close, 0 closed otherwise, -1 no box could be built).
#pragma once
#include <windows.h>

typedef int (*AcceQuestionFn)(const wchar_t* text, int flags, const wchar_t* caption,
                              const wchar_t* okText, const wchar_t* cancelText,
                              const wchar_t* reminderText, int* reminderState, HWND owner);
// Null restores the program's message box.
void SetAcceQuestionFn(AcceQuestionFn fn);
int AskAcceQuestion(const wchar_t* text, int flags, const wchar_t* caption, const wchar_t* okText,
                    const wchar_t* cancelText, const wchar_t* reminderText, int* reminderState,
                    HWND owner);
