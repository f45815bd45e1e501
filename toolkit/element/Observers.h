// The three observer interfaces through which objects hear of element events,
// named notifications and window messages routed to frames.
#pragma once
#include <windows.h>

#include <string>

class CXElement;
class CXFrame;

class IEventObserver {
public:
    // Frames call the first, every other element the second.
    virtual int OnFrameEvent(int id, CXFrame* sender, int param) = 0;
    virtual int OnElementEvent(int id, CXElement* sender, int param) = 0;
    virtual ~IEventObserver() {}
};

class IGeneralObserver {
public:
    virtual int OnNotify(std::wstring name, int param) = 0;
    virtual ~IGeneralObserver() {}
};

class IMessageObserver {
public:
    virtual int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                          BOOL* handled) = 0;
    virtual ~IMessageObserver() {}
};
