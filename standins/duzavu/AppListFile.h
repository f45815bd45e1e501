// "Quenlow\DUZavuAppMgr.dat": the app list in display order.
#pragma once

#include <string>

#include "AppStore.h"

std::string EncodeAppList(const AppStore& store);
// Fills the store; false (with a reason, the store left empty) for a file
// that cannot be read completely.
bool DecodeAppList(const std::string& bytes, AppStore& store, std::wstring& reason);
