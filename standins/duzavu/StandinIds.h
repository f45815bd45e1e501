// Interface ids of the component's item objects. The program reaches items
// only through the manager's out-pointers, so these are the component's own.
#pragma once

#include <windows.h>

// {C3A61F52-7B0E-4D8C-9E41-2F5D8A6B0C11}
inline const GUID IID_DUZavuAppItem = {
    0xc3a61f52, 0x7b0e, 0x4d8c, {0x9e, 0x41, 0x2f, 0x5d, 0x8a, 0x6b, 0x0c, 0x11}};
// {C3A61F52-7B0E-4D8C-9E41-2F5D8A6B0C12}
inline const GUID IID_DUZavuProcessItem = {
    0xc3a61f52, 0x7b0e, 0x4d8c, {0x9e, 0x41, 0x2f, 0x5d, 0x8a, 0x6b, 0x0c, 0x12}};
