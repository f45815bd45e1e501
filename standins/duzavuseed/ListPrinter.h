// The app list as text, one tab-separated record a line, in display order:
//   item    <index> <id> <name> <path> <arguments>
//   folder  <index> <id> <name> <child count>
//   child   <index> <id> <name> <path> <arguments>   (after its folder)
#pragma once

#include <string>

#include "contracts/AppManager.h"

std::wstring DescribeAppList(IAppManager* manager);
