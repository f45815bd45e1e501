/*
 * Loads the box's element tree from the package, creates its window, fills in the caller's strings
 * and runs it modally. QueryElement's reference keeps the box alive from there on, and each later
 * return releases it.
 */
#include "msgbox/ShowMessageBox.h"

#include "builder/XmlBuilder.h"
#include "msgbox/LayerdMessageBox.h"

namespace {
const wchar_t kBoxFile[] = L"\\MsgBox\\LayerdMessageBox.xml";
const char kBoxElement[] = "LayerdMessageBox";
}  // namespace

int ShowLayeredMessageBox(const wchar_t* text, int flags, const wchar_t* caption,
                          const wchar_t* okText, const wchar_t* cancelText,
                          const wchar_t* reminderText, int* reminderState, HWND owner) {
    CXElement* element = nullptr;
    if (LoadElementFromFile(kBoxFile, kBoxElement, &element, L"") != S_OK || !element) {
        if (element) element->Release();
        return -1;
    }
    CLayerdMessageBox* box = QueryElement<CLayerdMessageBox>(element);
    element->Release();
    if (!box) return -1;

    // Creating the window binds the parts and reads the flag word, so flags go in before Create
    // and the texts after it.
    box->SetFlags(flags);
    const RECT rc = box->GetCreateRect();
    if (!box->Create(owner, &rc, L"", WS_POPUP, CLayerdMessageBox::kExStyle)) {
        box->Release();
        return -1;
    }
    if (text) box->SetText(text);
    if (caption) box->SetCaption(caption);
    if (okText) box->SetOkText(okText);
    if (cancelText) box->SetCancelText(cancelText);
    if (reminderText) box->SetCheckText(reminderText);
    if (reminderState) box->SetCheck(*reminderState);

    const int result = box->DoModal(owner, TRUE, SW_SHOW);
    // Read before the release, while the box still holds its parts. An empty reminder text leaves
    // the caller's state unchanged.
    if (reminderState && reminderText && *reminderText) *reminderState = box->GetReminderState();
    box->Release();
    return result;
}
