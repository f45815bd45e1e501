// The panel's small pop-ups, registered for skin descriptions; nothing in
// the program opens them but the loading pop-up.
#pragma once

// Registers "CLoadingWnd", "CInstructionWnd", "CUrlEditWnd" and
// "CLiveInstallDlg".
void RegisterPopupClasses();
