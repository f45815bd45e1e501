#include "AcceQuestion.h"

namespace {

AcceQuestionFn& QuestionFn() {
    static AcceQuestionFn fn = nullptr;
    return fn;
}

// The program has no layered message box yet: no box can be built.
int NoMessageBox(const wchar_t*, int, const wchar_t*, const wchar_t*, const wchar_t*,
                 const wchar_t*, int*, HWND) {
    return -1;
}

}  // namespace

void SetAcceQuestionFn(AcceQuestionFn fn) {
    QuestionFn() = fn;
}

int AskAcceQuestion(const wchar_t* text, int flags, const wchar_t* caption, const wchar_t* okText,
                    const wchar_t* cancelText, const wchar_t* reminderText, int* reminderState,
                    HWND owner) {
    AcceQuestionFn fn = QuestionFn() ? QuestionFn() : &NoMessageBox;
    return fn(text, flags, caption, okText, cancelText, reminderText, reminderState, owner);
}
