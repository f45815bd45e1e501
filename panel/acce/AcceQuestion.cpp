/*
 * Holds one replaceable function pointer for the process and sends each question through it, using
 * ShowLayeredMessageBox while the pointer is null. A replacement takes effect from the next
 * question on.
 */
#include "AcceQuestion.h"

#include "msgbox/ShowMessageBox.h"

namespace {

AcceQuestionFn& QuestionFn() {
    static AcceQuestionFn fn = nullptr;
    return fn;
}

}  // namespace

void SetAcceQuestionFn(AcceQuestionFn fn) {
    QuestionFn() = fn;
}

int AskAcceQuestion(const wchar_t* text, int flags, const wchar_t* caption, const wchar_t* okText,
                    const wchar_t* cancelText, const wchar_t* reminderText, int* reminderState,
                    HWND owner) {
    AcceQuestionFn fn = QuestionFn() ? QuestionFn() : &ShowLayeredMessageBox;
    return fn(text, flags, caption, okText, cancelText, reminderText, reminderState, owner);
}
