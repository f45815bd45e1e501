// Opening of mark-up link addresses. Link texts come from skins and from
// names the user or the app manager supply, so an address must never start a
// program, a file or a network path: only web addresses are handed on.
#pragma once
#include <string>

// True for an "http://" or "https://" address (scheme in any case) with
// something after the scheme and no double quote or control character.
bool IsOpenableLinkAddress(const std::wstring& address);

// The one opener every link uses: an openable address goes to the current
// launcher and gives true; any other opens nothing, is logged and gives false.
bool OpenLinkAddress(const std::wstring& address);

// What an accepted address is handed to; null restores the default, which
// opens it with ShellExecuteW. Returns the launcher it replaced.
typedef void (*LinkLauncher)(const std::wstring& address);
LinkLauncher SetLinkLauncher(LinkLauncher launcher);
